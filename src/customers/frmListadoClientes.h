#pragma once
// The customer listing: the active customers (lugar "ACTIVOS", button
// "Desactivar") or the deactivated ones (lugar "BORRADOS", button "Activar") by
// name, a search by number, name or address, and the button that moves the
// selected customer to the other list.

#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Listing.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVariantList>

class frmListadoClientes : public platform::Form {
public:
    frmListadoClientes();

    // The mode, set by the opener with the caption of Command1.
    QString lugar;

    QPointer<platform::FlexGrid> MSFlexGridClientes;
    QPointer<QLabel> SkinLabel1;          // "Buscar por :"
    QPointer<QComboBox> cboBusClientes;   // "Ident", "Nombre", "Direccion"
    QPointer<QLabel> SkinLabel2;          // "Texto :"
    QPointer<QLineEdit> txtBusClientes;
    QPointer<QPushButton> Command1;       // "Desactivar" or "Activar"
    QPointer<QAction> mnuSalir;

    platform::Listing& listado() { return listado_; }

    void txtBusClientes_Enter();
    void Command1_Click();

protected:
    void build() override;
    void onLoad() override;
    void onActivate() override;

private:
    // Fills the grid with the customers of the mode that meet condicion
    // (an SQL condition over Clientes, its values in valores).
    void llenar(const QString& condicion = {}, const QVariantList& valores = {});

    platform::Listing listado_;
};
