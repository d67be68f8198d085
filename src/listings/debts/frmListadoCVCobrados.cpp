/*
 * Lists the voucher or instalment payments recorded in PagosCliente whose payment date falls in
 * the chosen range. The shared dates window supplies the range boxes, the grid and the totals. The
 * payment date comes first and the amount is shown in the regional fixed format.
 */
#include "listings/debts/frmListadoCVCobrados.h"

#include "listings/debts/FilasDeudas.h"
#include "listings/frmCalendario.h"
#include "platform/Regional.h"

using namespace platform;
using namespace deudas;

namespace {

// The column order must match the set() indexes in cmdMostrar_Click.
std::vector<ListingColumn> Columnas()
{
    // The first header stands over the payment date.
    return {{QStringLiteral("Vencimiento"), 1500}, {QStringLiteral("Cliente"), 1000},
            {QStringLiteral("Nombre"), 4700},      {QStringLiteral("Monto"), 2000},
            {QStringLiteral("Moneda"), 1000}};
}

} // namespace

// The window key "LCV2F", the sizes and 10000 design rows go to the base. The same key registers
// this form with frmCalendario.
frmListadoCVCobrados::frmListadoCVCobrados()
    : VentanaCuotasValesFechas({QStringLiteral("LCV2F"), 11400, 5040, 9720, 8400, 1455}, Columnas(), 10000)
{
    frmCalendario::registrar<frmListadoCVCobrados>(QStringLiteral("LCV2F"));
}

void frmListadoCVCobrados::cmdMostrar_Click()
{
    // A missing or invalid range returns quietly with no message, unlike frmListadoDeudasFechas,
    // which warns.
    const auto fechas = RangoEnVigor(txtFechaIni, txtFechaFin);
    if (!fechas)
        return;
    // Only the exact text "VALE COBRADO" selects vouchers. Any other tipo, an empty one included,
    // lists instalments.
    const bool vales = tipo == QLatin1String("VALE COBRADO");
    const QString sql = QStringLiteral("select FechaPago, IdCliente, Nombre, Monto, Moneda from PagosCliente "
                                       "where Tipo = ? and ")
                        + CondicionDias(QStringLiteral("FechaPago"), fechas->fin)
                        + QStringLiteral(" order by FechaPago, Id");
    // The Tipo value must come first, because its placeholder stands before the day condition's
    // placeholders in the SQL.
    const QVariantList valores = QVariantList{vales ? QStringLiteral("VALE") : QStringLiteral("CUOTA")}
                                 + ValoresDias(fechas->inicio, fechas->fin);
    listar(vales, sql, valores, [this](const odbc::RecordSet& r) {
        listado.set(0, TextoFecha(r.at(0)));
        listado.set(1, r.text(1));
        listado.set(2, r.text(2));
        // A null amount stays blank instead of going through the fixed format.
        listado.set(3, r.isNull(3) ? QString() : Regional::instance().fixed(r.text(3)));
        listado.set(4, r.text(4));
    });
}
