/*
 * Lists unpaid vouchers or instalments due in a date range, each with the customer's mobile phone,
 * through the shared dates window. It adds a checkbox that orders the rows by name and relists on
 * each click. After a successful listing it keeps the listed row count in fila for the printout.
 */
#include "listings/debts/frmListadoDeudasFechas.h"

#include "listings/debts/FilasDeudas.h"
#include "listings/frmCalendario.h"
#include "platform/Appearance.h"
#include "platform/MessageService.h"

using namespace platform;
using namespace deudas;

namespace {

// The grid shows its design rows until the first listing, which sets it to
// the header and one row per record.
constexpr int kFilasDiseno = 10000;

// Telefono holds Clientes.Celular from the join.
std::vector<ListingColumn> Columnas()
{
    return {{QStringLiteral("Vencimiento"), 1500}, {QStringLiteral("Cliente"), 1000},
            {QStringLiteral("Nombre"), 4000},      {QStringLiteral("Monto"), 2000},
            {QStringLiteral("Moneda"), 1000},      {QStringLiteral("Telefono"), 1800}};
}

} // namespace

// Zero design rows go to the base; onLoad then sets the grid's rows itself.
frmListadoDeudasFechas::frmListadoDeudasFechas()
    : VentanaCuotasValesFechas({QStringLiteral("LD2F"), 12600, 5160, 10200, 7680, 1815}, Columnas(), 0)
{
    frmCalendario::registrar<frmListadoDeudasFechas>(QStringLiteral("LD2F"));
}

void frmListadoDeudasFechas::buildExtra()
{
    Check1 = control<QCheckBox>(client(), QStringLiteral("Check1"), 10320, 480, 2040, 375);
    Check1->setText(QString::fromUtf8("Orden Albético"));
    // A click relists at once, so a bad range shows the warning here too.
    QObject::connect(Check1, &QCheckBox::clicked, window(), [this] { cmdMostrar_Click(); });
}

void frmListadoDeudasFechas::onLoad()
{
    VentanaCuotasValesFechas::onLoad();
    // Set after the base onLoad so its own setup cannot override the row count.
    MSFlexGrid1->setRows(kFilasDiseno);
}

void frmListadoDeudasFechas::cmdMostrar_Click()
{
    const auto fechas = RangoEnVigor(txtFechaIni, txtFechaFin);
    if (!fechas) {
        msgWarning(QStringLiteral("Fechas incorrectas"));
        return;
    }
    // Only the exact text "VALE" selects the Vales table; anything else reads Cuotas.
    const bool vales = tipo == QLatin1String("VALE");
    // The left join keeps debts whose customer has no Clientes row, with a null phone. Id breaks
    // ties inside equal names and dates.
    const QString sql = QStringLiteral("select v.Vencimiento, v.Cliente, v.Nombre, v.Monto, v.Moneda, c.Celular from ")
                        + (vales ? QStringLiteral("Vales") : QStringLiteral("Cuotas"))
                        + QStringLiteral(" v left join Clientes c on c.Ident = v.Cliente where v.Pago = 0 and ")
                        + CondicionDias(QStringLiteral("v.Vencimiento"), fechas->fin) + QStringLiteral(" order by ")
                        + (Check1->isChecked() ? QStringLiteral("v.Nombre, v.Vencimiento, v.Id")
                                               : QStringLiteral("v.Vencimiento, v.Id"));
    // Only the day values are bound; the table and the order are chosen in the SQL text itself.
    const bool listo = listar(vales, sql, ValoresDias(fechas->inicio, fechas->fin), [this](const odbc::RecordSet& r) {
        listado.set(0, TextoFecha(r.at(0)));
        listado.set(1, r.text(1));
        listado.set(2, r.text(2));
        listado.set(3, MontoPlano(r.text(3)));
        listado.set(4, r.text(4));
        listado.set(5, r.text(5));
    });
    // fila changes only when listar reports success, so a failed listing leaves the previous count
    // for printing.
    if (listo)
        fila = listado.count();
}
