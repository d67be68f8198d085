#pragma once
// "Movimientos de Cuenta": enters one movement of a customer's ledger in the
// local file. The opener sets debe (true: a debit; false: a credit), loads the
// window, writes the customer's number and name into Text1 and Text2 and shows
// it; "Buscar" picks another customer from the pick list (tag "MovEC").
// "Guardar" checks the kind, the customer, the amount (CentavosAGuardar) and
// the date, asks, and appends the movement (IngresarMovimientoEC); the window
// then closes.

#include "platform/Form.h"
#include "platform/RecordBar.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

class frmMovEC : public platform::Form {
public:
    // True: the movement is a debit (Entrada no); false: a credit (Entrada yes).
    bool debe = false;

    QPointer<QLineEdit> Text1;        // customer number, filled by the opener or "Buscar"
    QPointer<QLineEdit> Text2;        // customer name, not stored
    QPointer<QPushButton> Command2;   // "Buscar"
    QPointer<QLineEdit> Text3;        // date, today at load
    QPointer<QLineEdit> Text4;        // amount
    QPointer<QComboBox> Combo1;       // currency: "$", "U$S"
    QPointer<QPlainTextEdit> Text5;   // concept, at most 250 characters
    QPointer<QComboBox> Combo2;       // kind: "CUOTA", "VALE", "ENTREGA A CUENTA", "CREDITO"
    QPointer<QLineEdit> Text6;        // notary office
    QPointer<QPushButton> Command1;   // "Guardar"
    QPointer<platform::RecordBar> DataMEC;
    QPointer<QAction> mnuSalir;

    static constexpr int kLargoConcepto = 250;

    void Command1_Click();
    void Command2_Click();

protected:
    void build() override;
    void onLoad() override;
};
