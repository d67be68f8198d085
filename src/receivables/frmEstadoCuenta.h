#pragma once
// "Estado de Cuenta del Cliente": a customer's ledger movements in one currency
// (the local file's MovEC), with debit, credit and running balance columns and
// the final balance. The opener loads the window, writes the customer's number
// and name into Text1 and Text2 and shows it; nothing is listed until a
// currency is picked in Combo1 ("PESOS" lists "$", "DOLARES" lists "U$S").
// Every movement is listed (the grid grows with them); amounts and balances
// are added in whole cents. "Imprimir" prints the listing (ImprimirEstadoCuenta).
// A pick that cannot read the local file reports it, shows no balance and
// leaves "Imprimir" off until a pick lists again.

#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Listing.h"
#include "platform/RecordBar.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class frmEstadoCuenta : public platform::Form {
public:
    frmEstadoCuenta();

    QPointer<QLineEdit> Text1;        // customer number, written by the opener
    QPointer<QLineEdit> Text2;        // customer name, written by the opener
    QPointer<QComboBox> Combo1;       // "PESOS", "DOLARES"
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QLineEdit> Text5;        // the final balance
    QPointer<QPushButton> Command1;   // "Imprimir"
    QPointer<platform::RecordBar> DataMEC;
    QPointer<QAction> mnuSalir;

    // The running balance of the current listing, in cents.
    qint64 saldoCorriente = 0;
    platform::Listing& listado() { return listado_; }

    void Combo1_Click();
    void Command1_Click();

protected:
    void build() override;
    void onLoad() override;

private:
    platform::Listing listado_;
    bool fallido_ = false;   // the last pick could not read the local file
};
