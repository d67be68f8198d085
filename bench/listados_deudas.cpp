// The dues and collections listings on the seeded database, from the action to
// the grid filled, beside the mariadb client running the same statements to
// /dev/null over the same loopback port (medians of five runs each):
//  - a month of collections (frmListadoCobranzaMensual, March 2024);
//  - a quarter of instalments due (frmListadoDeudasFechas, July to September 2026).
// Also the index each statement uses.
#include "data/ModConexion.h"
#include "listings/debts/frmListadoCobranzaMensual.h"
#include "listings/debts/frmListadoDeudasFechas.h"
#include "platform/Form.h"
#include "platform/MessageService.h"
#include "support/BenchKit.h"

#include <QApplication>
#include <cstdio>

namespace {

// Each window time and each client time is the median of this many runs.
constexpr int kRounds = 5;

// The statements as the windows send them, with their values written in.
const QString kCobranza = QStringLiteral(
    "select Nombre, Monto, Moneda, FechaPago from PagosCliente where Tipo = '%1' and FechaPago >= '2024-03-01' "
    "and FechaPago < '2024-04-01' order by FechaPago, Id");
// The left join keeps instalments whose customer has no row in Clientes. The upper bound, 1
// October, is exclusive, so the quarter ends with 30 September.
const QString kDeudas = QStringLiteral(
    "select v.Vencimiento, v.Cliente, v.Nombre, v.Monto, v.Moneda, c.Celular from Cuotas v left join Clientes c "
    "on c.Ident = v.Cliente where v.Pago = 0 and v.Vencimiento >= '2026-07-01' and v.Vencimiento < '2026-10-01' "
    "order by v.Vencimiento, v.Id");

// Runs EXPLAIN and joins one "table:key" entry per plan row, for example two entries for the join
// in kDeudas. A table read without an index shows an empty key after its colon.
QString indices(odbc::Connection& c, const QString& sql)
{
    QStringList out;
    auto rs = c.execute(QStringLiteral("explain ") + sql);
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        out << (*rs)["table"].toString() + QLatin1Char(':') + (*rs)["key"].toString();
    return out.join(QStringLiteral(", "));
}

// The ratio is window time over client time, so 1.2 means the window took 20% longer. The goal is
// only printed, never enforced.
void informar(const char* que, int filas, double nuestra, double cliente)
{
    std::printf("%s, %d rows (median of %d): window %.0f ms, mariadb client %.0f ms, ratio %.2f (goal at most 1.5)\n",
                que, filas, kRounds, nuestra, cliente, nuestra / cliente);
}

} // namespace

int main(int argc, char** argv)
{
    benchkit::offscreen();
    QApplication app(argc, argv);
    const QString base = benchkit::seededDatabase();
    const auto mensajes = benchkit::ventanas(base);
    if (!mensajes)
        return 2;
    try {
        odbc::Connection c;
        c.open(benchkit::connectionString(base));
        benchkit::Client client(base);

        // The window is loaded once, and every timed run reuses the same instance.
        auto& cobranza = platform::form<frmListadoCobranzaMensual>();
        cobranza.load();
        cobranza.cboOpciones[0]->setCurrentIndex(2);   // MARZO
        cobranza.cboOpciones[1]->setEditText(QStringLiteral("2024"));
        // The click on the second combo runs the listing for the month and year already chosen.
        const double mes = benchkit::median(benchkit::times(kRounds, [&] { cobranza.cboOpciones_Click(1); }));
        // The client gets the statement for both types, CUOTA and VALE, joined by a semicolon in
        // one call. The index line explains only the CUOTA statement.
        const QString ambas = kCobranza.arg(QStringLiteral("CUOTA")) + QStringLiteral("; ")
                              + kCobranza.arg(QStringLiteral("VALE"));
        const double mesCliente = benchkit::median(benchkit::times(kRounds, [&] { client.run(ambas); }));
        informar("monthly collection", cobranza.listado.count(), mes, mesCliente);
        std::printf("  indexes: %s\n", qPrintable(indices(c, kCobranza.arg(QStringLiteral("CUOTA")))));

        auto& deudas = platform::form<frmListadoDeudasFechas>();
        // The type is set before load, ahead of anything the load does.
        deudas.tipo = QStringLiteral("CUOTA");
        deudas.load();
        deudas.txtFechaIni->setText(QStringLiteral("01/07/2026"));
        deudas.txtFechaFin->setText(QStringLiteral("30/09/2026"));
        const double trimestre = benchkit::median(benchkit::times(kRounds, [&] { deudas.cmdMostrar_Click(); }));
        const double trimestreCliente = benchkit::median(benchkit::times(kRounds, [&] { client.run(kDeudas); }));
        // The window's fila member gives the row count.
        informar("instalments due in a quarter", deudas.fila, trimestre, trimestreCliente);
        std::printf("  indexes: %s\n", qPrintable(indices(c, kDeudas)));

        // Any recorded message, such as a database error, makes the run fail even though its times
        // were printed.
        if (!mensajes->records().empty()) {
            std::fprintf(stderr, "bench_listados_deudas: %s\n", qPrintable(mensajes->texts().join(QLatin1Char('\n'))));
            return 1;
        }
        platform::FormRegistry::reset();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_listados_deudas: %s\n", e.what());
        return 1;
    }
}
