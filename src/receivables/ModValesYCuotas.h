#pragma once
// The receivables records: a customer's instalments (table Cuotas), vouchers
// (table Vales) and the payments received (table PagosCliente). An instalment
// or a voucher is a "document" below.
//
// Each procedure runs exactly one statement in a fixed slot of the caller's
// open connection (replacing what the caller held there) and neither opens nor
// closes the connection: the window opens it, calls one or more of them (a
// payment inside one transaction) and closes it.
//
// Values arrive as the texts of the windows' boxes and grid cells:
//  - customer number, name, currency, kind: stored as given;
//  - amounts: read by the regional rule (Regional::parseAmount; "1500,50" is
//    1500.5 and "1.500" is 1500 under a decimal comma) and bound as numbers; stored amounts are
//    compared exactly, as decimals; an amount is taken only as whole cents
//    that the Monto columns hold (Importe::aGuardar), so none is ever rounded;
//  - dates: read day first in the short date form (Regional::parseDate) and
//    bound as dates.
// An amount or a date that cannot be read (an amount with a third decimal or
// too large for its column included) throws std::invalid_argument before any
// statement is sent; a statement the server refuses throws odbc::Error.
//
// Addressing. The forms that take the value address alone (due date, customer
// and amount for a document; customer, amount, payment day and document due
// date for a payment) act on every row that matches it. The forms with a
// trailing id act on exactly the row with that key, and only while it still
// matches the rest of the address, a document also only while it is unpaid:
// the row a window listed, not one that another workstation paid, lowered or
// deleted meanwhile. They reach the row through its key alone, so they lock
// that row and nothing beside it. An empty date there is a listed row without
// one (a Null or zero date of an older database), matched while it still has
// none. Both return the rows matched; 0 means nothing was written.
//
// Slots: aux2 IngresarVale, IngresarCuota, IngresarCuotas, PagarCuota, PagarVale, EliminarPago;
// aux3 EliminarVale, EliminarCuota, IngresarPago; aux4 ModificarMontoCuota,
// ModificarMontoVale, IngresarValePagado, IngresarCuotaPagada.

#include "data/Moneda.h"

#include <QDate>
#include <QString>
#include <vector>

// Document kinds as payments record them.
inline const QString kTipoCuota = QStringLiteral("CUOTA");
inline const QString kTipoVale = QStringLiteral("VALE");

// Inserts one unpaid document.
void IngresarVale(const QString& cliente, const QString& nombre, const QString& monto,
                  const QString& vencimiento, const QString& moneda);
void IngresarCuota(const QString& cliente, const QString& nombre, const QString& monto,
                   const QString& vencimiento, const QString& moneda);

// Inserts one unpaid instalment per due date, in the order given: the rows
// IngresarCuota would insert one by one, keys in the same order, written by
// statements of many rows each ("Generar"). Nothing for an empty list.
void IngresarCuotas(const QString& cliente, const QString& nombre, const QString& monto,
                    const std::vector<QDate>& vencimientos, const QString& moneda);

// Marks documents paid.
qint64 PagarCuota(const QString& cliente, const QString& vencimiento, const QString& monto);
qint64 PagarCuota(const QString& cliente, const QString& vencimiento, const QString& monto, qint64 id);
qint64 PagarVale(const QString& cliente, const QString& vencimiento, const QString& monto);
qint64 PagarVale(const QString& cliente, const QString& vencimiento, const QString& monto, qint64 id);

// Deletes documents (by the value address, paid or not).
qint64 EliminarVale(const QString& cliente, const QString& vencimiento, const QString& monto);
qint64 EliminarVale(const QString& cliente, const QString& vencimiento, const QString& monto, qint64 id);
qint64 EliminarCuota(const QString& cliente, const QString& vencimiento, const QString& monto);
qint64 EliminarCuota(const QString& cliente, const QString& vencimiento, const QString& monto, qint64 id);

// Gives documents a new amount (computed by the caller); they stay unpaid.
qint64 ModificarMontoCuota(const QString& vencimiento, const QString& montoAnterior, const QString& montoNuevo,
                           const QString& cliente);
qint64 ModificarMontoCuota(const QString& vencimiento, const QString& montoAnterior, const QString& montoNuevo,
                           const QString& cliente, qint64 id);
qint64 ModificarMontoVale(const QString& vencimiento, const QString& montoAnterior, const QString& montoNuevo,
                          const QString& cliente);
qint64 ModificarMontoVale(const QString& vencimiento, const QString& montoAnterior, const QString& montoNuevo,
                          const QString& cliente, qint64 id);

// Inserts one document already paid (the paid part of a payment on account).
void IngresarValePagado(const QString& cliente, const QString& nombre, const QString& monto,
                        const QString& vencimiento, const QString& moneda);
void IngresarCuotaPagada(const QString& cliente, const QString& nombre, const QString& monto,
                         const QString& vencimiento, const QString& moneda);

// Inserts one payment; fechaCuota is the due date of the document paid (empty:
// a document without one, stored as Null), tipo kTipoCuota or kTipoVale.
void IngresarPago(const QDate& fechaPago, const QString& cliente, const QString& nombre, const QString& fechaCuota,
                  const QString& monto, const QString& moneda, const QString& tipo);

// Deletes payments. The documents they paid stay as they are.
qint64 EliminarPago(const QString& fechaPago, const QString& cliente, const QString& fechaCuota,
                    const QString& monto);
qint64 EliminarPago(const QString& fechaPago, const QString& cliente, const QString& fechaCuota,
                    const QString& monto, qint64 id);
