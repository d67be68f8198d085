// The deal lists on the seeded database (100,000 deals), each action from the
// opening or the click to the grid filled and drawn, beside the mariadb client
// running the statement that action sent, round by round (medians of five),
// with the peak resident memory above the main window's:
//  - opening frmListaNegocios, frmBusNegocios and frmBusPermutas (load, first
//    fill, first drawing);
//  - "Mostrar" of frmListaNegocios for one year, and the index its statement uses;
//  - the searches of frmBusNegocios by registration and by register number;
//  - a search of frmBusPermutas, and the grid's rows after it.
#include "app/frmPrincipal.h"
#include "data/Listado.h"
#include "data/ModConexion.h"
#include "deals/frmBusNegocios.h"
#include "deals/frmBusPermutas.h"
#include "deals/frmListaNegocios.h"
#include "platform/Form.h"
#include "platform/MessageService.h"
#include "support/BenchKit.h"

#include <QApplication>
#include <cstdio>
#include <functional>

namespace {

// Opens window F rounds times, timing the opening as figure apertura, then
// runs accion in the open window; after each round the client runs the
// statement of every figure once.
template <class F>
void medir(long base, const benchkit::Client& client, benchkit::Figure& apertura,
           const std::function<void(F&)>& accion, std::initializer_list<benchkit::Figure*> otras = {})
{
    for (int i = 0; i < benchkit::rounds(); ++i) {
        apertura.start();
        benchkit::openModal<F>([&](F& f) {
            apertura.stop(base);
            apertura.rows = f.listado.count();
            if (accion)
                accion(f);
        });
        apertura.timeClient(client);
        for (benchkit::Figure* f : otras)
            f->timeClient(client);
    }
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
        using benchkit::Figure;
        benchkit::Client client(base);
        odbc::Connection c;
        c.open(benchkit::connectionString(base));
        auto indice = [&](const QString& sql) {
            auto plan = c.execute(QStringLiteral("explain ") + sql);
            return (*plan)[QStringLiteral("key")].toString();
        };

        platform::form<frmPrincipal>().showMain();
        QApplication::processEvents();
        const long principal = benchkit::residentKiB();
        std::printf("main window shown: %.0f MiB resident\n", double(principal) / 1024);

        // The all-deals list, and its "Mostrar" for one year.
        Figure lista("frmListaNegocios opening", frmListaNegocios::SentenciaLista());
        const QString sqlAnio =
            benchkit::withValues(frmListaNegocios::SentenciaFechas(QDate(2020, 12, 31)),
                                 frmListaNegocios::ValoresFechas(QDate(2020, 1, 1), QDate(2020, 12, 31)));
        Figure anio("frmListaNegocios \"Mostrar\" 2020", sqlAnio);
        medir<frmListaNegocios>(principal, client, lista, [&](frmListaNegocios& f) {
            f.txtFechaIni->setText(QStringLiteral("01/01/2020"));
            f.txtFechaFin->setText(QStringLiteral("31/12/2020"));
            anio.time(principal, [&] { f.cmdMostrar->click(); });
            anio.rows = f.listado.count();
        }, {&anio});
        anio.note = QStringLiteral(", index ") + indice(sqlAnio);
        lista.print();
        anio.print();

        // The search by registration or register number: its opening and one search of each.
        Figure busqueda("frmBusNegocios opening", frmBusNegocios::SentenciaLista());
        const std::pair<QString, QString> buscados[] = {{QStringLiteral("Matricula"), QStringLiteral("SAB 12")},
                                                        {QStringLiteral("Padron"), QStringLiteral("P12")}};
        std::vector<Figure> porTexto;
        for (const auto& [opcion, texto] : buscados)
            porTexto.emplace_back("frmBusNegocios by " + opcion + " \"" + texto + "\"",
                                  benchkit::withValues(frmBusNegocios::SentenciaBusqueda(opcion), {Contiene(texto)}));
        medir<frmBusNegocios>(principal, client, busqueda, [&](frmBusNegocios& f) {
            for (std::size_t i = 0; i < porTexto.size(); ++i) {
                f.Combo1->setEditText(buscados[i].first);
                f.Text1->setText(buscados[i].second);
                porTexto[i].time(principal, [&] { f.Text1_Enter(); });
                porTexto[i].rows = f.listado.count();
            }
        }, {&porTexto[0], &porTexto[1]});
        busqueda.print();
        for (const Figure& f : porTexto)
            f.print();

        // The trade-in search: its opening and a search by registration.
        Figure permutas("frmBusPermutas opening", frmBusPermutas::SentenciaTodas());
        const QString opcion = QStringLiteral("Matricula"), texto = QStringLiteral("SAC 12");
        Figure buscar("frmBusPermutas by Matricula \"SAC 12\"",
                      benchkit::withValues(frmBusPermutas::SentenciaBusqueda(opcion),
                                           frmBusPermutas::ValoresBusqueda(texto)));
        int filasGrilla = 0;
        medir<frmBusPermutas>(principal, client, permutas, [&](frmBusPermutas& f) {
            f.Combo1->setEditText(opcion);
            f.Text1->setText(texto);
            buscar.time(principal, [&] { f.Text1_Enter(); });
            buscar.rows = f.listado.count();
            filasGrilla = f.MSFlexGrid1->rows();
        }, {&buscar});
        buscar.note = QStringLiteral(", grid of %1 rows after it").arg(filasGrilla);
        permutas.print();
        buscar.print();

        // Where an opening's time goes: the record set alone, for the first list.
        const double soloRs = benchkit::median(
            benchkit::times(benchkit::rounds(), [&] { c.execute(frmListaNegocios::SentenciaLista()); }));
        std::printf("(frmListaNegocios' statement into a record set alone: %.0f ms)\n", soloRs);

        for (const auto& m : mensajes->records())
            std::fprintf(stderr, "message shown: %s\n", qPrintable(m.text));
        return mensajes->records().empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_deal_lists: %s\n", e.what());
        return 1;
    }
}
