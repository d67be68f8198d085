#pragma once
// The defaulters: the active customers with a positive peso or dollar balance
// (Clientes.CuentaP, CuentaD) whose newest payment is more than 60 days before
// today, with both balances, the last payment and the two balance totals.
// Filled at every activation. "Realizar Pago" opens the account-movement
// window for the selected customer as a payment received; "Estado de Cuenta"
// opens his account statement. The list prints nothing.

#include "listings/debts/VentanaDeudores.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class frmMorosos : public VentanaDeudores {
public:
    enum Columna { kIdent, kNombre, kCuentaP, kCuentaD, kUltimoPago };

    // A customer is listed from this many days after his last payment plus one.
    static constexpr int kDiasDeGracia = 60;

    frmMorosos();

    QPointer<QLineEdit> Text1;   // peso total
    QPointer<QLineEdit> Text2;   // dollar total
    QPointer<QPushButton> Command1;   // "Realizar Pago", always enabled

    void Command1_Click();
    void Command2_Click();

    // The row "Realizar Pago" acts on: the selected row, or the first data row
    // while none is selected (an empty row when the list is empty).
    int filaDePago() const;

protected:
    void buildPie() override;

private:
    void llenar() override;
};
