#pragma once
// What the two debtor listings share: their statement, the currency of a
// document, the cells of a debtor row and the exact sums of their totals.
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

// An exact sum of amounts read as decimal text (as the server sends DECIMAL).
class Suma {
public:
    // Adds the amount as it stands.
    void sumar(const QString& importe);
    // Adds the amount rounded to two decimals (half away from zero), as a
    // cell written with two decimals shows it.
    void sumarRedondeado(const QString& importe);
    // The sum rounded to two decimals: as decimal text with a point
    // ("-1500.05"), and in the regional fixed form.
    QString decimal() const;
    QString texto() const;
    void reiniciar() { valor_ = 0; }

private:
    // Units of 10^-kEscala.
    static constexpr int kEscala = 9;
    static __int128 leer(const QString& importe);
    static __int128 redondear(__int128 valor, int decimales);
    __int128 valor_ = 0;
};

// An amount read as decimal text in the regional two-decimal form.
QString DosDecimales(const QString& importe);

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
