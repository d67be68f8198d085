// The three deal lists on the seeded database (100,000 deals), each beside the
// mariadb client running the window's own statement (medians of five runs):
//  - opening frmListaNegocios, frmBusNegocios and frmBusPermutas (load, first
//    fill, first paint) and the peak resident memory above the main window's;
//  - "Mostrar" of frmListaNegocios for one year, and the index its statement uses;
//  - a search of frmBusPermutas, and the grid's rows after it.
#include "app/frmPrincipal.h"
#include "data/ModConexion.h"
#include "deals/frmBusNegocios.h"
#include "deals/frmBusPermutas.h"
#include "deals/frmListaNegocios.h"
#include "platform/Form.h"
#include "platform/MessageService.h"
#include "support/BenchKit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRounds = 5;

// The statement with its values written in, for the client (the values here
// are the benchmark's own: dates and plain words).
QString conValores(QString sql, const QVariantList& valores)
{
    for (const QVariant& v : valores) {
        const int i = sql.indexOf(QLatin1Char('?'));
        const QString texto = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
        sql.replace(i, 1, QLatin1Char('\'') + texto + QLatin1Char('\''));
    }
    return sql;
}

struct Resultado {
    double ms = 0;        // the window (median)
    double cliente = 0;   // the client running sql (median)
    double picoMiB = 0;   // the highest peak above base
};

// Opens window F modally rounds times, each followed by the client running sql
// (so both see the same load on a shared machine). accion runs in the window
// once it has filled and painted, and gives the milliseconds it measured
// (without one: the opening itself).
template <class F>
Resultado abrir(long base, const benchkit::Client& client, const QString& sql,
                const std::function<double(F&)>& accion = {})
{
    std::vector<double> tiempos, cliente;
    double pico = 0;
    for (int i = 0; i < kRounds; ++i) {
        F& f = platform::form<F>();
        QElapsedTimer reloj;
        benchkit::resetPeak();
        platform::Form::setModalHook([&](platform::Form&) {
            QApplication::processEvents();
            double ms = double(reloj.nsecsElapsed()) / 1e6;
            if (accion)
                ms = accion(f);
            tiempos.push_back(ms);
            pico = std::max(pico, double(benchkit::peakResidentKiB() - base) / 1024);
        });
        reloj.start();
        f.showModal();
        cliente.push_back(client.time(sql));
    }
    platform::Form::setModalHook({});
    if (qEnvironmentVariableIsSet("DRAVONA_BENCH_VERBOSE")) {
        for (double t : tiempos)
            std::fprintf(stderr, " %.0f", t);
        std::fprintf(stderr, " |");
        for (double t : cliente)
            std::fprintf(stderr, " %.0f", t);
        std::fprintf(stderr, "\n");
    }
    return {benchkit::median(tiempos), benchkit::median(cliente), pico};
}

void linea(const char* que, double nuestra, double cliente, const QString& extra = {})
{
    std::printf("%-34s %7.0f ms, client %7.0f ms, ratio %.2f (goal at most 1.50)%s\n", que, nuestra, cliente,
                nuestra / cliente, qPrintable(extra));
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
        benchkit::Client client(base);

        platform::form<frmPrincipal>().showMain();
        QApplication::processEvents();
        const long principal = benchkit::residentKiB();
        std::printf("main window shown: %.0f MiB resident\n", double(principal) / 1024);
        auto pico = [](const Resultado& r) {
            return QStringLiteral(", peak +%1 MiB (goal at most 200)").arg(r.picoMiB, 0, 'f', 0);
        };

        const Resultado lista = abrir<frmListaNegocios>(principal, client, frmListaNegocios::SentenciaLista());
        linea("frmListaNegocios opening", lista.ms, lista.cliente, pico(lista));
        const Resultado busqueda = abrir<frmBusNegocios>(principal, client, frmBusNegocios::SentenciaLista());
        linea("frmBusNegocios opening", busqueda.ms, busqueda.cliente, pico(busqueda));
        const Resultado permutas = abrir<frmBusPermutas>(principal, client, frmBusPermutas::SentenciaTodas());
        linea("frmBusPermutas opening", permutas.ms, permutas.cliente, pico(permutas));

        // "Mostrar" for one year.
        const QDate inicio(2020, 1, 1), fin(2020, 12, 31);
        const QString sqlAnio = conValores(frmListaNegocios::SentenciaFechas(), {inicio, fin});
        int filasAnio = 0;
        const Resultado mostrar = abrir<frmListaNegocios>(principal, client, sqlAnio, [&](frmListaNegocios& f) {
            f.txtFechaIni->setText(QStringLiteral("01/01/2020"));
            f.txtFechaFin->setText(QStringLiteral("31/12/2020"));
            QElapsedTimer t;
            t.start();
            f.cmdMostrar->click();
            QApplication::processEvents();
            filasAnio = f.listado.count();
            return double(t.nsecsElapsed()) / 1e6;
        });
        odbc::Connection c;
        c.open(benchkit::connectionString(base));
        auto plan = c.execute(QStringLiteral("explain ") + sqlAnio);
        linea("frmListaNegocios \"Mostrar\" 2020", mostrar.ms, mostrar.cliente,
              QStringLiteral(", %1 rows, index %2").arg(filasAnio).arg((*plan)[QStringLiteral("key")].toString()));

        // A search of trade-ins.
        const QString opcion = QStringLiteral("Matricula"), texto = QStringLiteral("SAC 12");
        const QString sqlBusqueda =
            conValores(frmBusPermutas::SentenciaBusqueda(opcion), frmBusPermutas::ValoresBusqueda(texto));
        int filasBusqueda = 0, filasGrilla = 0;
        const Resultado buscar = abrir<frmBusPermutas>(principal, client, sqlBusqueda, [&](frmBusPermutas& f) {
            f.Combo1->setEditText(opcion);
            f.Text1->setText(texto);
            QElapsedTimer t;
            t.start();
            f.Text1_Enter();
            QApplication::processEvents();
            filasBusqueda = f.listado.count();
            filasGrilla = f.MSFlexGrid1->rows();
            return double(t.nsecsElapsed()) / 1e6;
        });
        linea("frmBusPermutas search", buscar.ms, buscar.cliente,
              QStringLiteral(", %1 rows, grid of %2 rows after it").arg(filasBusqueda).arg(filasGrilla));

        // Where an opening's time goes: the record set alone, for the first list.
        const double soloRs = benchkit::median(
            benchkit::times(kRounds, [&] { c.execute(frmListaNegocios::SentenciaLista()); }));
        std::printf("(frmListaNegocios' statement into a record set alone: %.0f ms)\n", soloRs);

        for (const auto& m : mensajes->records())
            std::fprintf(stderr, "message shown: %s\n", qPrintable(m.text));
        return mensajes->records().empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_deal_lists: %s\n", e.what());
        return 1;
    }
}
