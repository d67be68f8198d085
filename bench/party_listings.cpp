// Two deal listings on a copy of the seeded database (100,000 deals,
// 1,000,000 instalments, 100,000 vouchers), each beside the mariadb client
// running the window's own statement (medians of five runs):
//  - frmListadoNegociosRevendedores: the pick of a reseller with 5,000 deals,
//    every deal with its customer's unpaid instalments and vouchers per currency;
//  - frmListadoComisiones: "Mostrar" of the CHEVROLET commissions over a year,
//    and of the BBVA commissions over a year.
// The copy gets the reseller (deal rows renumbered to it), so the seeded
// database stays as the other benchmarks expect it.
#include "data/ModConexion.h"
#include "data/Schema.h"
#include "listings/deals/frmListadoComisiones.h"
#include "listings/deals/frmListadoNegociosRevendedores.h"
#include "platform/Form.h"
#include "platform/MessageService.h"
#include "support/BenchKit.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRounds = 5;

// Opens window F modally rounds times and gives the median of what accion
// measured in it (milliseconds).
template <class F>
double medir(const std::function<double(F&)>& accion)
{
    std::vector<double> tiempos;
    for (int i = 0; i < kRounds; ++i) {
        platform::Form::setModalHook([&](platform::Form&) {
            QApplication::processEvents();
            tiempos.push_back(accion(platform::form<F>()));
        });
        platform::form<F>().showModal();
    }
    platform::Form::setModalHook({});
    return benchkit::median(tiempos);
}

double cronometrar(const std::function<void()>& fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    QApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e6;
}

void linea(const char* que, double nuestra, double cliente, const QString& extra)
{
    std::printf("%-40s %7.0f ms, client %7.0f ms, ratio %.2f (goal at most 1.50)%s\n", que, nuestra, cliente,
                nuestra / cliente, qPrintable(extra));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (!benchkit::serverGiven())
        return 2;
    const QString semilla = benchkit::seededDatabase();
    const QString base = QStringLiteral("dravona_bench_party_%1").arg(QCoreApplication::applicationPid());
    auto mensajes = std::make_shared<platform::RecordingMessageService>();
    platform::MessageService::install(mensajes);
    odbc::Connection servidor;
    servidor.open(benchkit::connectionString({}));
    int status = 0;
    try {
        schema::CrearBaseDeDatos(servidor, base);
        {
            odbc::Connection c;
            c.open(benchkit::connectionString(base));
            schema::Aplicar(c);
            const QString origen = schema::identificador(semilla);
            for (const char* tabla : {"Negocios", "Cuotas", "Vales", "Comisiones", "Revendedores"})
                c.exec(QStringLiteral("insert into %1 select * from %2.%1").arg(QLatin1String(tabla), origen));
            // Reseller 99: every twentieth deal, 5,000 deals of about as many customers.
            c.exec("insert into Revendedores set Ident = 99, Nombre = 'BENCH'");
            c.exec("update Negocios set Revendedor = '99' where IdNeg % 20 = 0");
            c.exec("analyze table Negocios, Cuotas, Vales");
        }
        setConnectionStringProvider([base] { return benchkit::connectionString(base); });
        benchkit::Client client(base);
        auto cliente = [&](const QString& sql) {
            return benchkit::median(benchkit::times(kRounds, [&] { client.run(sql); }));
        };

        int filas = 0;
        const double revendedor = medir<frmListadoNegociosRevendedores>([&](frmListadoNegociosRevendedores& f) {
            f.Combo15->setEditText(QStringLiteral("99- BENCH"));
            const double ms = cronometrar([&] { f.Combo15_Click(); });
            filas = f.negocios.cantidad();
            return ms;
        });
        linea("reseller with 5,000 deals", revendedor,
              cliente(benchkit::withValues(frmListadoNegociosRevendedores::Consulta(), {"99"})),
              QStringLiteral(", %1 rows").arg(filas));

        const QDate inicio(2025, 1, 1), fin(2025, 12, 31);
        for (const char* institucion : {"CHEVROLET", "BBVA"}) {
            const QString nombre = QString::fromUtf8(institucion);
            const double ms = medir<frmListadoComisiones>([&](frmListadoComisiones& f) {
                f.Combo7->setEditText(nombre);
                f.txtFechaIni->setText(QStringLiteral("01/01/2025"));
                f.txtFechaFin->setText(QStringLiteral("31/12/2025"));
                const double t = cronometrar([&] { f.cmdMostrar_Click(); });
                filas = f.negocios.cantidad();
                return t;
            });
            const QString sql = benchkit::withValues(frmListadoComisiones::Consulta(nombre, RangoFechas{inicio, fin}),
                                                     QVariantList{nombre} + ValoresRango(RangoFechas{inicio, fin}));
            odbc::Connection c;
            c.open(benchkit::connectionString(base));
            auto plan = c.execute(QStringLiteral("explain ") + sql);
            linea(qPrintable(QStringLiteral("commissions %1 2025").arg(nombre)), ms, cliente(sql),
                  QStringLiteral(", %1 rows, index %2").arg(filas).arg((*plan)[QStringLiteral("key")].toString()));
        }
        for (const auto& m : mensajes->records())
            std::fprintf(stderr, "message shown: %s\n", qPrintable(m.text));
        status = mensajes->records().empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_party_listings: %s\n", e.what());
        status = 1;
    }
    try {
        servidor.exec(QStringLiteral("drop database if exists %1").arg(schema::identificador(base)));
    } catch (const std::exception&) {
    }
    return status;
}
