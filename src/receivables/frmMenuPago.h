#pragma once
// "Forma de Pago": the choice between a payment in full and a payment on
// account, asked by "Realizar Pago" of the debt window. Each opening starts
// with "Pago Total" chosen; the choice goes into frmDeudaCliente::acuenta.
// "Aceptar" and the close box both close it with the choice in force.

#include "platform/Form.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

class frmMenuPago : public platform::Form {
public:
    QPointer<QLabel> Label1;
    QPointer<QRadioButton> Option1;   // "Pago Total"
    QPointer<QRadioButton> Option2;   // "Pago a Cuenta"
    QPointer<QPushButton> Command1;   // "Aceptar"

    void Option1_Click();
    void Option2_Click();
    void Command1_Click();

protected:
    void build() override;
    void onLoad() override;
};
