#pragma once
// The payments of one customer, newest payment date first: a payment can be
// undone ("Eliminar") and the list printed ("Imprimir"). The opener writes the
// customer number into Text1 and the name into Text2 before showing it.

#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Listing.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <vector>

class frmPagosClientes : public platform::Form {
public:
    frmPagosClientes();

    QPointer<QLineEdit> Text1;   // "Ident : ", the key of the listing
    QPointer<QLineEdit> Text2;   // "Nombre : ", shown only
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QPushButton> Command1;   // "Eliminar"
    QPointer<QPushButton> Command2;   // "Imprimir"
    QPointer<QAction> mnuSalir;

    platform::Listing& listado() { return listado_; }

    void Command1_Click();   // "Eliminar"
    void Command2_Click();   // "Imprimir"

protected:
    void build() override;
    void onLoad() override;
    void onActivate() override;

private:
    void listar();

    platform::Listing listado_;
    // The Id of the payment listed in each grid row (index = grid row).
    std::vector<qint64> ids_;
};

// Opens the payments of customer ident, whose name is shown as nombre, modally.
void AbrirPagosCliente(const QString& ident, const QString& nombre);
