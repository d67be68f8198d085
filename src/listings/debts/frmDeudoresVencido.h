#pragma once
// The debtors with an overdue balance: one row per customer and currency whose
// unpaid instalments and vouchers due before today add up to more than 0, with
// the last payment, and the overdue total per currency. Filled at the first
// activation of each opening only: a return from the debt window shows the
// list unchanged. "Estado de Cuenta" opens the debt window of the selected
// customer; "Imprimir" prints the list.

#include "listings/debts/Deudores.h"
#include "listings/debts/VentanaDeudores.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

// cargado lives in the listing: cleared at load, set by any fill that runs to
// its end (one that fails leaves it clear for the next activation).
class frmDeudoresVencido : public VentanaDeudores {
public:
    enum Columna { kIdent, kNombre, kTelefonos, kVencido, kUltimoPago, kMoneda };

    frmDeudoresVencido();

    QPointer<QLineEdit> Text2;   // overdue, dollars
    QPointer<QLineEdit> Text3;   // overdue, pesos
    QPointer<QPushButton> Command3;   // "Imprimir"

    void Command2_Click();
    void Command3_Click();

protected:
    void buildPie() override;

private:
    void llenar() override;

    bool hayPesos_ = false;
};
