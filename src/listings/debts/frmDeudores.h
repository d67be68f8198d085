#pragma once
// The debtors: every active customer who still owes on his instalments and
// vouchers, one row per customer and currency, with the overdue amount, the
// amount not yet due, their sum and the last payment; the number of customers
// and the three totals per currency. Filled at every activation, so a return
// from the debt window shows the payments recorded there. "Estado de Cuenta"
// opens the debt window of the selected customer; "Imprimir" prints the list.

#include "listings/debts/Deudores.h"
#include "listings/debts/VentanaDeudores.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class frmDeudores : public VentanaDeudores {
public:
    enum Columna { kIdent, kNombre, kTelefonos, kVencido, kPorVencer, kTotal, kUltimoPago, kMoneda };

    frmDeudores();

    QPointer<QLineEdit> Text1;   // customers listed
    QPointer<QLineEdit> Text2;   // overdue, dollars
    QPointer<QLineEdit> Text3;   // not yet due, dollars
    QPointer<QLineEdit> Text4;   // total owed, dollars
    QPointer<QLineEdit> Text5;   // overdue, pesos
    QPointer<QLineEdit> Text6;   // not yet due, pesos
    QPointer<QLineEdit> Text7;   // total owed, pesos
    QPointer<QPushButton> Command3;   // "Imprimir"

    void Command2_Click();
    void Command3_Click();

protected:
    void buildPie() override;

private:
    void llenar() override;

    // Whether the last fill listed a peso row (the report then prints the peso totals).
    bool hayPesos_ = false;
};
