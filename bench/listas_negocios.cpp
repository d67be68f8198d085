// The deals between two dates on the seeded database (100,000 deals): the
// window opening (its activation lists every deal) and a one-month "Mostrar",
// each from the action to the grid filled and drawn, beside the mariadb
// client running the same statement to /dev/null (medians of five runs).
#include "data/ModConexion.h"
#include "listings/deals/ListadoNegocios.h"
#include "listings/deals/frmListaNegocios2Fechas.h"
#include "platform/Form.h"
#include "platform/MessageService.h"
#include "support/BenchKit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

constexpr int kRounds = 5;

// The statement with its two dates written in, for the client.
QString conFechas(QString sql, const QString& inicio, const QString& fin)
{
    sql.replace(sql.indexOf(QLatin1Char('?')), 1, QLatin1Char('\'') + inicio + QLatin1Char('\''));
    sql.replace(sql.indexOf(QLatin1Char('?')), 1, QLatin1Char('\'') + fin + QLatin1Char('\''));
    return sql;
}

void informar(const char* que, double nuestra, double cliente, int filas)
{
    std::printf("%s, %d deals (median of %d): window %.0f ms, mariadb client %.0f ms, ratio %.2f (goal at most 1.50)\n",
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
        const benchkit::Client client(base);
        frmListaNegocios2Fechas& f = platform::form<frmListaNegocios2Fechas>();

        // Opening: load, activation fill, first drawing.
        std::vector<double> apertura, mostrar;
        int todos = 0, mes = 0;
        QElapsedTimer t;
        platform::Form::setModalHook([&](platform::Form&) {
            QApplication::processEvents();
            apertura.push_back(double(t.nsecsElapsed()) / 1e6);
            todos = f.negocios.cantidad();
            // A one-month "Mostrar" in the open window.
            f.txtFechaIni->setText(QStringLiteral("01/03/2024"));
            f.txtFechaFin->setText(QStringLiteral("31/03/2024"));
            t.start();
            f.cmdMostrar_Click();
            QApplication::processEvents();
            mostrar.push_back(double(t.nsecsElapsed()) / 1e6);
            mes = f.negocios.cantidad();
        });
        for (int i = 0; i < kRounds; ++i) {
            t.start();
            f.showModal();
        }
        if (!mensajes->texts().isEmpty())
            throw odbc::Error(mensajes->texts().join(QLatin1Char('\n')));
        const QString sqlTodos = frmListaNegocios2Fechas::ConsultaNegocios({});
        const QString sqlMes = conFechas(frmListaNegocios2Fechas::ConsultaNegocios(CondicionRango()),
                                         QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"));
        const double clienteTodos = benchkit::median(benchkit::times(kRounds, [&] { client.run(sqlTodos); }));
        const double clienteMes = benchkit::median(benchkit::times(kRounds, [&] { client.run(sqlMes); }));
        informar("frmListaNegocios2Fechas opening", benchkit::median(apertura), clienteTodos, todos);
        informar("frmListaNegocios2Fechas one-month Mostrar", benchkit::median(mostrar), clienteMes, mes);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_listas_negocios: %s\n", e.what());
        return 1;
    }
}
