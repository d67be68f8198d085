#pragma once
// "Revendedores oficiales": the official resellers, listed, entered under the
// next reseller number and deleted.

#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Listing.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class frmRevendedores : public platform::Form {
public:
    frmRevendedores();

    QPointer<QLineEdit> Text1;        // the next reseller number (read-only)
    QPointer<QLineEdit> Text2;        // the new reseller's name
    QPointer<QPushButton> Command1;   // "Ingresar"
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QPushButton> Command2;   // "Eliminar"

    platform::Listing listado;

    void MostrarNumero();
    void Listar();
    // After an insert or a delete: the list, the next number, an empty name box.
    void Actualizar();
    void Command1_Click();
    void Command2_Click();

protected:
    void build() override;
    void onLoad() override;
    void onActivate() override;
};
