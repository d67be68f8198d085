// The debtor listings on the seeded database: the fill of frmDeudores from its
// action to the grid filled beside the mariadb client running the same
// statement to /dev/null (medians of five runs each), and the fills of
// frmDeudoresVencido and frmMorosos.
#include "data/ModConexion.h"
#include "listings/debts/Deudores.h"
#include "listings/debts/frmDeudores.h"
#include "listings/debts/frmDeudoresVencido.h"
#include "listings/debts/frmMorosos.h"
#include "platform/MessageService.h"
#include "support/BenchKit.h"

#include <QApplication>
#include <cstdio>

namespace {

constexpr int kRounds = 5;

// Times the fill a window runs at its activation, with the window loaded once.
template <class F>
double llenado(int& filas)
{
    F& f = platform::form<F>();
    f.load();
    const double ms = benchkit::median(benchkit::times(kRounds, [&] {
        f.listado.cargado = false;
        f.activate();
    }));
    filas = f.listado.count();
    f.unload();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    benchkit::offscreen();
    QApplication app(argc, argv);
    const auto mensajes = benchkit::ventanas(benchkit::seededDatabase());
    if (!mensajes)
        return 2;
    try {
        int filas = 0;
        const double deudores = llenado<frmDeudores>(filas);
        if (!mensajes->records().empty()) {
            std::fprintf(stderr, "the fill failed: %s\n", qPrintable(mensajes->texts().join(" / ")));
            return 1;
        }
        benchkit::Client client(benchkit::seededDatabase());
        const QString sql = deudores::SentenciaDeudores(true);
        const double cliente = benchkit::median(benchkit::times(kRounds, [&] { client.run(sql); }));
        std::printf("frmDeudores fill, %d rows (median of %d): %.0f ms; mariadb client, same statement: %.0f ms; "
                    "ratio %.2f (goal at most 1.5)\n",
                    filas, kRounds, deudores, cliente, deudores / cliente);

        const double vencido = llenado<frmDeudoresVencido>(filas);
        std::printf("frmDeudoresVencido fill, %d rows: %.0f ms\n", filas, vencido);
        const double morosos = llenado<frmMorosos>(filas);
        std::printf("frmMorosos fill, %d rows: %.0f ms\n", filas, morosos);
        if (!mensajes->records().empty()) {
            std::fprintf(stderr, "a fill failed: %s\n", qPrintable(mensajes->texts().join(" / ")));
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
