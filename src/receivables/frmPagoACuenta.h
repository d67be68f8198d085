#pragma once
// "Pago a cuenta": a payment on account of the document the debt window
// chose. The debt window fills Text1 (today), Text2 (the document's amount),
// Text3 (its currency) and the variables below, then shows it modally.
//
// "Guardar" takes an amount of whole cents (Importe::aGuardar) greater than
// zero and not greater than the document's, and a real date; otherwise it warns and the window stays open.
// After "Desea entregar a cuenta ..." it lowers the document, adds a paid row
// for the part paid (due on the date in Text1) and records the payment, in one
// transaction, and closes. A document paid, changed or deleted since it was
// listed gets "Atención el documento ya no existe" and nothing is written.

#include "platform/Form.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>

class frmPagoACuenta : public platform::Form {
public:
    QString fechaant;   // due date of the document, as listed
    QString montoant;   // its amount, as listed
    QString tipo;       // "cuota": an instalment; anything else: a voucher
    qint64 id = 0;      // its key

    QPointer<QLineEdit> Text1;   // "Fecha :" due date of the part paid
    QPointer<QLineEdit> Text2;   // "Monto :" amount paid
    QPointer<QLineEdit> Text3;   // "Moneda :"
    QPointer<QPushButton> Command1;   // "Guardar"
    QPointer<QAction> mnuSalir;

    void Command1_Click();

protected:
    void build() override;
};
