#pragma once
// The customer pick list: the active customers by name, narrowed by a name
// search; a click on a customer writes it into the boxes of the window that
// opened the list, chosen by the opener's tag in lugar, and closes the list.
//
// Tags and the boxes they write (grid columns: 0 number, 1 name, 3 phone):
//   "Negocio"         frmNegociosCliente        Text1 ← 0, Text2 ← 1
//   "Refinanciacion"  frmRefinanciacionCliente  Text1 ← 0, Text2 ← 1
//   "MovEC"           frmMovEC                  Text1 ← 0, Text2 ← 1
//   "LDC"             frmListadoDeudaCliente    Text1 ← 0, Text2 ← 1, Text6 ← 3
//   "AltaCliente"     frmClientes               nine particulars read afresh
// A window is found open by its name and its boxes by theirs, so an opener only
// has to set lugar and show the list, and the list knows none of its callers
// (they stand in higher layers). Any other tag writes nothing.

#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Listing.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QVariantList>

class frmListaClientes : public platform::Form {
public:
    frmListaClientes();

    // The tag of the window that opened the list; set by every opener.
    QString lugar;

    QPointer<platform::FlexGrid> MSFlexGridClientes;
    QPointer<QLineEdit> txtBC1;   // txtBC(1), the name search box
    QPointer<QAction> mnuSalir;

    platform::Listing& listado() { return listado_; }

    // Enter in the search box.
    void txtBC_Enter();
    // A click on the grid: the pick.
    void MSFlexGridClientes_Click();

protected:
    void build() override;
    void onLoad() override;
    void onActivate() override;

private:
    // Fills the list with the customers that condicion (WHERE and ORDER BY) selects.
    bool llenar(const QString& condicion, const QVariantList& valores);
    void elegir(int fila);

    platform::Listing listado_;
};
