#pragma once
// The report printers. Each lays a listing window's grid out on the printer in
// character columns, page by page, and sends the pages as one document. The
// page counter starts at the caller's value (1) and goes up by one at each new
// page. A printer returns true when the document went out; on a printer
// failure the user has already been told (error box) and the caller shows no
// confirmation. Row counts past the grid's last row stop at that row.

#include "platform/GridSource.h"

// Payments of a customer (frmDeudaCliente, frmPagosClientes): seven columns,
// 55 payments on the first page and 56 on each later page. The page counter
// comes before the row count.
bool ImprimirPagosCliente(const platform::GridSource& grid, int& pagina, int filas);

// The customer search (frmBusClientes): name, vehicle, phone, address, town and
// folder number, 75 deals on the first page and 76 on each later page.
bool ImprimirBusquedaClientes(const platform::GridSource& grid, int filas, int& pagina);

// ---- Account statements ----------------------------------------------------

// A customer's ledger movements in one currency (frmEstadoCuenta): date, kind,
// concept, debit, credit and running balance, printed whole and untrimmed, 60
// movements on the first page and 61 on each later page, then the balance.
// filas is the number of movements listed; nombre and moneda ("PESOS" or
// "DOLARES") print in capitals, saldo as given.
bool ImprimirEstadoCuenta(const platform::GridSource& grid, int filas, int& pagina, const QString& nombre,
                          const QString& moneda, const QString& saldo);
