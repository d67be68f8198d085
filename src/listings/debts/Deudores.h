#pragma once
// What the two debtor listings share: their statement, the currency of a
// document and the cells of a debtor row; totals are exact (platform::Importe).
//
// A debtor row is one customer in one currency: a document is in dollars when
// its Moneda is exactly "U$S", otherwise in pesos, and the amounts of the two
// currencies are never added together. A customer who owes in both currencies
// has two rows, the dollar row first; the last payment is the customer's
// newest payment in either currency, the same on both rows.

#include "platform/Odbc.h"

#include <QString>
#include <QStringList>

namespace deudores {

inline const QString kDolares = QStringLiteral("U$S");
inline const QString kPesos = QStringLiteral("$");

// The debtors statement: the active customers whose folder number does not
// hold "EMBARGO", one row per customer and currency where the unpaid
// instalments and vouchers add up to more than 0, ordered by name, customer
// number and dollars first. Columns Ident, Nombre, Telefono, Celular, Dolares
// (1 for the dollar row), Vencido (unpaid, due before the server's today),
// PorVencer (due today or later; only with conPorVencer) and UltimoPago.
// conPorVencer false: the overdue statement, which keeps only the rows whose
// Vencido is greater than 0.
QString SentenciaDeudores(bool conPorVencer);

// "Telefono - Celular", each Null as nothing.
QString Telefonos(const odbc::RecordSet& rs);
// The currency text of a row of the statement.
QString MonedaDeFila(const odbc::RecordSet& rs);
// A date in the short date form; "" for Null.
QString FechaCorta(const odbc::Value& fecha);

} // namespace deudores

class QLabel;
class QLineEdit;
class QWidget;

namespace deudores {

// A count or total box of the debtor windows: red, bold, centred text in an
// ordinary editable box.
QLineEdit* CajaTotal(QWidget* padre, const QString& nombre, int x, int y, int ancho);
// A label left of a box, or the small currency label after one.
QLabel* Etiqueta(QWidget* padre, const QString& texto, int x, int y, int ancho);

} // namespace deudores
