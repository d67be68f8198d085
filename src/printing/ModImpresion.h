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

// The firm's letterhead: the logo and the four lines at the foot of each page.
struct Membrete {
    QString logo;        // picture file; one missing or unreadable is left out
    QString direccion;   // footer line 1
    QString telefono;    // footer line 2
    QString mail;        // footer line 3, after "E-mail: "
    QString instagram;   // footer line 4, after "Instagram: "
};

// What the letterhead statement prints, as the customer's debt window shows it.
// The totals are the window's texts; each grid's listed rows are printed, rows
// 1 to its count (a document without a due date too).
struct DatosEstadoCuenta {
    QString nombre;                                  // printed in capitals
    QString telefono;
    QString vehiculo;                                // printed in capitals
    QString deudaDolares, pagosDolares;              // "Total Deuda (U$S): ", "Total Pagos (U$S): "
    QString deudaPesos, pagosPesos;                  // printed when a peso document or payment is listed
    const platform::GridSource* cuotas = nullptr;    // date, amount, currency
    const platform::GridSource* vales = nullptr;     // date, amount, currency
    const platform::GridSource* pagos = nullptr;     // date 0, amount 4, currency 5, kind 6
    // The rows listed in each grid; kTodas: every row of the grid.
    static constexpr int kTodas = -1;
    int filasCuotas = kTodas, filasVales = kTodas, filasPagos = kTodas;
};

// The customer's account statement on the letterhead, every text at its own
// place on the page (twips). A statement longer than a page continues on
// further pages, each with the letterhead lines at its foot.
bool ImprimirEstadoCuentaMembrete(const DatosEstadoCuenta& datos, const Membrete& membrete);

// Deals by notary office (frmBusNegEscr): Calibri, a bold title naming the
// office and, when a year is shown, a year line; 50 deals on the first page
// and 51 on each later page; "CANTIDAD : " and the count.
bool ImprimirNegociosEscribania(const platform::GridSource& grid, int filas, int& pagina, const QString& cantidad,
                                const QString& escribania, const QString& anio);

// Deals of one transfer agent between two dates (frmListadoNegociosTraslado):
// 50 deals on the first page, 51 on each later page; "CANTIDAD : " and the count.
bool ImprimirNegociosTraslado(const platform::GridSource& grid, int filas, int& pagina, const QString& fechaIni,
                              const QString& fechaFin, const QString& cantidad, const QString& traslado);

// Deals of one reseller with each customer's debt (frmListadoNegociosRevendedores).
// The dollar debt prints under "DEUDA"; a customer's peso debt (grid column
// kColumnaDeudaPesosRevendedor) prints below it as "<debt> $" on the row's next
// line. The peso total, when not empty, prints on a line of its own after the
// dollar total.
constexpr int kColumnaDeudaPesosRevendedor = 10;
bool ImprimirNegociosRevendedor(const platform::GridSource& grid, int filas, int& pagina, const QString& deuda,
                                const QString& revendedor, const QString& deudaPesos = QString());

// Commissions of a make or a bank between two dates (frmListadoComisiones):
// CHEVROLET prints the maker's price (grid column 8) under "PRECIO CH.", any
// other institution its name in the title and, in its price column, the
// price its commissions and amount rest on: a bank's (grid column 7) under
// "PRECIO", another maker's (BYD: grid column 8) under "PRECIO <MAKER>". 65
// deals on the first page and 66 on each later page; the dollar totals, and
// on the line below them the peso totals when pesos holds any (a sale in pesos
// listed with its sale price).
struct ComisionesEnPesos {
    QString monto;
    QString comisiones;
    bool vacio() const { return monto.isEmpty() && comisiones.isEmpty(); }
};
enum class PrecioComisiones { Banco, Marca };
bool ImprimirComisionesChevrolet(const platform::GridSource& grid, int filas, int& pagina, const QString& fechaIni,
                                 const QString& fechaFin, const QString& comisiones, const QString& monto,
                                 const ComisionesEnPesos& pesos = {});
bool ImprimirComisiones(const platform::GridSource& grid, int filas, int& pagina, const QString& fechaIni,
                        const QString& fechaFin, const QString& comisiones, const QString& monto,
                        const QString& institucion, PrecioComisiones precio = PrecioComisiones::Banco,
                        const ComisionesEnPesos& pesos = {});

// ---- Deal listings ---------------------------------------------------------

// Each dated printer has an undated twin for a listing whose
// date boxes do not both hold dates; the dated one puts the caller's two date
// texts, as typed, into the title.

// frmListaNegocios2Fechas: date, deal number, name, make, model, year and
// price, 63 deals on the first page and 64 on each later page, then the count.
// A category text that is not empty is added to the title in capitals.
bool ImprimirNegocios2Fechas(const platform::GridSource& grid, int filas, int& pagina, const QString& fechaIni,
                             const QString& fechaFin, const QString& cantidad, const QString& categoria);
bool ImprimirNegocios(const platform::GridSource& grid, int filas, int& pagina, const QString& cantidad,
                      const QString& categoria);

// frmListadoNegociosLeasing: the same columns, 50 deals on the first page and
// 51 on each later page, then the count.
bool ImprimirNegociosLeasing2Fechas(const platform::GridSource& grid, int filas, int& pagina,
                                    const QString& fechaIni, const QString& fechaFin, const QString& cantidad);
bool ImprimirNegociosLeasing(const platform::GridSource& grid, int filas, int& pagina, const QString& cantidad);

// frmListaNegociosBanco: date, deal number, name, model, year, bank, bank price
// and financing type, 65 deals on the first page and 66 on each later page,
// then the count and the bank-price total.
bool ImprimirNegociosBanco2Fechas(const platform::GridSource& grid, int filas, int& pagina, const QString& fechaIni,
                                  const QString& fechaFin, const QString& cantidad, const QString& total);
bool ImprimirNegociosBanco(const platform::GridSource& grid, int filas, int& pagina, const QString& cantidad,
                           const QString& total);

// frmListado0KM: date, deal number, name, phone, model, year and make, 65 deals
// on the first page and 66 on each later page, then the count and the dollar
// amount; montoPesos, when not empty, adds a line with the peso amount under
// the dollar amount.
bool ImprimirNegocios0KM2Fechas(const platform::GridSource& grid, int filas, int& pagina, const QString& fechaIni,
                                const QString& fechaFin, const QString& cantidad, const QString& monto,
                                const QString& montoPesos);
bool ImprimirNegocios0KM(const platform::GridSource& grid, int filas, int& pagina, const QString& cantidad,
                         const QString& monto, const QString& montoPesos);

// ---- Debtor reports ---------------------------------------------------------

// The debtors (frmDeudores): name, phones, overdue, not yet due and total
// balance, last payment and currency of each row, 25 rows on the first page
// and 26 on each later page; the totals line with the count and the three
// dollar totals, then, when any peso total is given (the listing had a peso
// row), the three peso totals on a line of their own, each followed by " $".
bool ImprimirDeudores(const platform::GridSource& grid, int filas, int& pagina, const QString& cantidad,
                      const QString& vencido, const QString& porVencer, const QString& total,
                      const QString& vencidoPesos, const QString& porVencerPesos, const QString& totalPesos);

// The debtors with an overdue balance (frmDeudoresVencido): name, phones,
// overdue balance, last payment and currency, 28 rows on the first page and 29
// on each later page; the dollar overdue total, then the peso one when given.
bool ImprimirDeudoresVencido(const platform::GridSource& grid, int filas, int& pagina, const QString& vencido,
                             const QString& vencidoPesos);

// Dues and collections (ImpresionCuotasVales.cpp). Amounts in pesos and in
// dollars are never added together: where a report has one total, it is the
// dollar total, and the peso figures come as the last arguments ("" when the
// listing has no peso row); only then the report adds a peso line below.

// A customer's unpaid instalments and vouchers side by side (frmListadoDeudaCliente),
// 65 row numbers on the first page and 66 on each later page; moneda follows
// the dollar totals and the balance. With peso figures, every printed amount
// is followed by its currency and a peso line follows each totals line.
bool ImprimirDeudaCliente(const platform::GridSource& cuotas, const platform::GridSource& vales, int& pagina,
                          const QString& cliente, const QString& nombre, const QString& saldo,
                          const QString& totalCuotas, const QString& totalVales, const QString& moneda,
                          int filasCuotas, int filasVales, const QString& telefono,
                          const QString& saldoPesos = {}, const QString& cuotasPesos = {},
                          const QString& valesPesos = {});

// Dues or collections between two dates (frmListadoDeudasFechas,
// frmListadoCVCobrados): the title by tipo, 31 rows on the first page and 32
// on each later page, a blank line under each row, the peso and dollar totals.
bool ImprimirCuotasValesFechas(const platform::GridSource& grid, int filas, int& pagina, const QString& fechaIni,
                               const QString& fechaFin, const QString& totalPesos, const QString& totalDolares,
                               const QString& tipo);

// Dues of one amount (frmListadoPorValor): 65 rows on the first page and 66
// on each later page, the count and the total.
bool ImprimirListadoPorValor(const platform::GridSource& grid, int filas, int& pagina, const QString& fechaIni,
                             const QString& fechaFin, const QString& cantidad, const QString& total);

// The collection of a month (frmListadoCobranzaMensual): 55 rows on the first
// page and 56 on each later page, the count and the dollar total, and the peso
// total on a line of its own when totalPesos is not empty.
bool ImprimirCobranzaMensual(const platform::GridSource& grid, int filas, int& pagina, const QString& mes,
                             const QString& anio, const QString& cantidad, const QString& total,
                             const QString& totalPesos = {});
