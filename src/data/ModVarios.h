#pragma once
// Procedures that several windows share: the counters that number customers,
// refinancings and resellers, a one-month date step, month names, splitting of
// pick-list texts, the file name at the end of a path and the value forms in
// which numbers and texts are bound to statements.

#include <QChar>
#include <QString>
#include <QVariant>

// Counters (table Contadores). They run inside the caller's open connection.
// The reading routines give the number the next row is expected to get; the
// taking routines hand out the number and raise the counter in one step that no
// other workstation can come between.
int LeerContadorClientes();
int LeerContadorRevendedores();
int LeerContadorRefinanciacion();
int SumarContadorClientes();
int SumarContadorRefinanciacion();
int SumarContadorRevendedores();
// Inside a transaction: holds the counters' row (made when missing) until the
// transaction ends, so that workstations doing the same wait their turn. Call
// it before anything else the transaction reads: a plain read after it then
// sees every row the previous holder stored.
void BloquearContadores();

// The same day one month later, from a date in the short date form; a day the
// next month lacks becomes that month's last day. Result "d/m/yyyy"; "" when
// fecha is not a date.
QString SumarUnMes(const QString& fecha);
// Spanish month name to 1..12 (upper-cased, exact), else 0.
int NumeroDeMes(const QString& mes);
// Splits a pick-list entry such as "12- AUTOS DEL SUR": parte 1 the number part,
// any other parte the rest.
QString SepararTexto(const QString& texto, int parte);
// The text after the last occurrence of separador; "" when it does not occur.
QString TextoTrasUltimo(const QString& texto, QChar separador);

// Value forms. A null QVariant stands for a database Null.
// "0" for Null or empty; otherwise the text with every "," turned into ".".
QString NumeroSQL(const QVariant& valor);
// "" for Null; otherwise the text unchanged.
QString TextoSQL(const QVariant& valor);
// porDefecto when valor is Null or the empty text; otherwise valor.
QVariant ValorPorDefecto(const QVariant& valor, const QVariant& porDefecto);

// Commission rates (table Comisiones: Comision, the percentage, per financing
// institution Institucion; no key, so two rows may name the same institution).
// They run inside the caller's open connection. A rate is typed with a decimal
// comma or point (the regional reading of amounts) and stored exactly.
// A comision that is not a number throws std::invalid_argument and writes nothing.
// Inserts one row. Slot aux.
void IngresarComision(const QString& institucion, const QString& comision);
// Sets the rate of every row of that institution; returns the rows matched.
// Slot aux.
int ModificarComision(const QString& institucion, const QString& comision);
// The rate of the first row of that institution as its exact decimal text
// with a point ("1.5"), "0" when there is none. Slot aux2.
QString ComisionDeInstitucion(const QString& institucion);
// A stored rate as the windows show it: the exact value in the system's number
// format, without trailing zeros ("1.5000" gives "1,5"); "" for Null.
QString TextoComision(const QVariant& comision);
