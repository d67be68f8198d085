// The deals between two dates and the deals by bank on the seeded database
// (100,000 deals), each action from the click to the grid filled and drawn,
// beside the mariadb client running the statement that action sent, round by
// round (medians of five), with the peak resident memory above the main window's:
//  - frmListaNegocios2Fechas: opening (its activation lists every deal),
//    "Mostrar" of a month right after that opening and the same "Mostrar"
//    repeated, "Mostrar" of a year;
//  - frmListaNegociosBanco: opening (every deal), a bank picked, and the index
//    the bank's statement reads.
#include "app/frmPrincipal.h"
#include "data/ModConexion.h"
#include "listings/deals/ListadoNegocios.h"
#include "listings/deals/frmListaNegocios2Fechas.h"
#include "listings/deals/frmListaNegociosBanco.h"
#include "platform/Form.h"
#include "platform/MessageService.h"
#include "support/BenchKit.h"

#include <QApplication>
#include <cstdio>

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
        platform::form<frmPrincipal>().showMain();
        QApplication::processEvents();
        const long principal = benchkit::residentKiB();
        std::printf("main window shown: %.0f MiB resident\n", double(principal) / 1024);

        using benchkit::Figure;
        // The statement of "Mostrar" for a range, with its values.
        const auto mostrarSql = [](const RangoFechas& r) {
            return benchkit::withValues(frmListaNegocios2Fechas::ConsultaNegocios(CondicionRango(r)), ValoresRango(r));
        };
        const QString marzo = mostrarSql(RangoFechas{QDate(2024, 3, 1), QDate(2024, 3, 31)});
        Figure apertura("2 dates: opening (every deal)", frmListaNegocios2Fechas::ConsultaNegocios({}));
        Figure primerMes("2 dates: \"Mostrar\" a month after the opening", marzo);
        Figure otroMes("2 dates: the same \"Mostrar\" repeated", marzo);
        Figure unAnio("2 dates: \"Mostrar\" a year", mostrarSql(RangoFechas{QDate(2024, 1, 1), QDate(2024, 12, 31)}));
        const auto mostrar = [&](frmListaNegocios2Fechas& f, Figure& figura, const char* inicio, const char* fin) {
            f.txtFechaIni->setText(QString::fromLatin1(inicio));
            f.txtFechaFin->setText(QString::fromLatin1(fin));
            figura.time(principal, [&] { f.cmdMostrar_Click(); });
            figura.rows = f.negocios.cantidad();
        };
        for (int i = 0; i < benchkit::rounds(); ++i) {
            apertura.start();
            benchkit::openModal<frmListaNegocios2Fechas>([&](frmListaNegocios2Fechas& f) {
                apertura.stop(principal);
                apertura.rows = f.negocios.cantidad();
                mostrar(f, primerMes, "01/03/2024", "31/03/2024");
                mostrar(f, otroMes, "01/03/2024", "31/03/2024");
                mostrar(f, unAnio, "01/01/2024", "31/12/2024");
            });
            for (Figure* f : {&apertura, &primerMes, &otroMes, &unAnio})
                f->timeClient(client);
        }
        for (const Figure* f : {&apertura, &primerMes, &otroMes, &unAnio})
            f->print();

        const QString banco = QStringLiteral("BBVA");
        const QString sqlBanco = benchkit::withValues(frmListaNegociosBanco::ConsultaBanco({}),
                                                      frmListaNegociosBanco::ValoresBanco(banco));
        Figure aperturaBanco("by bank: opening (every deal)", frmListaNegociosBanco::Consulta({}));
        Figure elegido("by bank: " + banco + " picked", sqlBanco);
        for (int i = 0; i < benchkit::rounds(); ++i) {
            aperturaBanco.start();
            benchkit::openModal<frmListaNegociosBanco>([&](frmListaNegociosBanco& f) {
                aperturaBanco.stop(principal);
                aperturaBanco.rows = f.negocios.cantidad();
                f.Combo7->setEditText(banco);
                elegido.time(principal, [&] { f.Combo7_Click(); });
                elegido.rows = f.negocios.cantidad();
            });
            aperturaBanco.timeClient(client);
            elegido.timeClient(client);
        }
        odbc::Connection c;
        c.open(benchkit::connectionString(base));
        auto plan = c.execute(QStringLiteral("explain ") + sqlBanco);
        elegido.note = QStringLiteral(", index %1, %2")
                           .arg((*plan)[QStringLiteral("key")].toString(), (*plan)[QStringLiteral("Extra")].toString());
        aperturaBanco.print();
        elegido.print();

        for (const auto& m : mensajes->records())
            std::fprintf(stderr, "message shown: %s\n", qPrintable(m.text));
        return mensajes->records().empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_listas_negocios: %s\n", e.what());
        return 1;
    }
}
