#pragma once
// The ledger of account movements: the table MovEC of the local file, one row
// per movement, only ever appended. A row with Entrada no (0) is a debit and
// adds to the customer's balance; Entrada yes (any other value) is a credit
// and subtracts from it. Amounts are shown and added in whole cents, so a
// balance never drifts by floating-point sums.

#include "platform/RecordBar.h"

#include <QString>
#include <QVariant>
#include <optional>

// The record source of a window that only appends movements: the table with
// its columns and none of its rows.
platform::RecordSource MovimientosParaIngresar();

// The movements of one customer in one currency ("$" or "U$S"), in date and
// time order, those of the same moment in the order they were entered.
platform::RecordSource MovimientosDelCliente(qlonglong ident, const QString& moneda);

// A typed amount as the ledger keeps it, in cents: whole cents by the program's
// rule for stored amounts (Importe::aGuardar), and no more than the file's
// floating-point column keeps exactly (fifteen digits: 9999999999999,99 either
// way). No value otherwise.
std::optional<qint64> CentavosAGuardar(const QString& importe);

// Appends one movement through the record bar bound to MovEC: Ident (customer
// number), Fecha (short date form), Hora (the program's clock now), Importe
// (typed amount, CentavosAGuardar), Concepto, Escribania, Entrada (1 yes, 0 no), Moneda, Tipo,
// in this order. Throws std::invalid_argument for a customer number, date or
// amount that cannot be read (the window checks them first) and
// platform::LocalFileError when the file refuses the row.
void IngresarMovimientoEC(const QString& ident, const QString& fecha, const QString& importe,
                          const QString& concepto, const QString& escribania, const QString& moneda, int entrada,
                          platform::RecordBar& datos, const QString& tipo);

// An amount of the file in whole cents, rounded half away from zero on its
// shortest decimal form; Null, an empty text or a text that is no amount is 0.
qint64 CentavosDe(const QVariant& importe);
// Cents in the regional two-decimal form ("-1500,50").
QString TextoCentavos(qint64 centavos);
// Whether a movement of the file is a credit (Entrada yes).
bool EsEntrada(const QVariant& entrada);
// A date of the file ('yyyy-mm-dd', a time after it allowed) in the short date
// form; another text is shown as it is, Null as an empty text.
QString FechaMovimiento(const QVariant& fecha);
