// A database carried over from the older program: its tables were made in
// latin1 or utf8mb3 and its deal dates may be DATETIME with a time of day. The
// case-sensitive searches (trade-ins, customers by notary office) find the same
// rows in every character set, and the deal listings keep a deal whose time of
// day falls on the last day of the range.
#include "deals/frmBusPermutas.h"
#include "deals/frmListaNegocios.h"
#include "listings/deals/frmListaNegocios2Fechas.h"
#include "listings/deals/frmListaNegociosBanco.h"
#include "listings/deals/frmListado0KM.h"
#include "listings/deals/frmListadoClientesEscribania.h"
#include "listings/deals/frmListadoComisiones.h"
#include "listings/deals/frmListadoNegociosLeasing.h"
#include "listings/deals/frmListadoNegociosTraslado.h"
#include "support/WindowDatabaseTest.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Window tests on a fresh database whose tables each test first reshapes into the older program's
// forms, then fills.
class BaseAnterior : public WindowDatabaseTest {
public:   // the table of listings below reaches them through the fixture
    // Queues the action for window F on the modal script, then shows F modally; the script runs
    // the action while F is open, so it must be queued first, and it has run by the time abrir
    // returns, which the listing lambdas rely on when they return what they read.
    template <class F>
    void abrir(const std::function<void(F&)>& accion)
    {
        modal->then<F>(accion);
        platform::form<F>().showModal();
    }

    // Reads column col from row 1 up to row l.fila - 1, taking row 0 as the header and fila as one
    // past the last filled row: with fila 3, rows 1 and 2.
    static QStringList columna(const platform::Listing& l, int col)
    {
        QStringList c;
        for (int r = 1; r < l.fila; ++r)
            c << l.grid()->textMatrix(r, col);
        return c;
    }

    // Picks the item with this text, or types it when the list lacks it, then emits activated by
    // hand, because Qt emits that signal only for user choices and the windows act on it.
    static void elegir(QComboBox* lista, const QString& texto)
    {
        const int i = lista->findText(texto);
        if (i >= 0)
            lista->setCurrentIndex(i);
        else
            lista->setEditText(texto);
        emit lista->activated(lista->currentIndex());
    }

    // The whole of March 2025 in day/month/year form; its last day is the one the datetime test
    // puts a time of day on.
    static void fechas(QLineEdit* ini, QLineEdit* fin)
    {
        ini->setText(QStringLiteral("1/3/2025"));
        fin->setText(QStringLiteral("31/3/2025"));
    }
};

// The character sets of the older program's tables, and the program's own.
const char* const kJuegos[] = {"utf8mb4", "latin1", "utf8mb3"};

TEST_F(BaseAnterior, TradeInSearchComparesLetterForLetterInEveryCharacterSet)
{
    // Each pass empties the table before converting it, so the conversion has no rows to carry
    // over and each character set starts from the same five deals.
    for (const char* juego : kJuegos) {
        SCOPED_TRACE(juego);
        db->exec(QStringLiteral("delete from Negocios"));
        db->exec(QStringLiteral("alter table Negocios convert to character set %1").arg(QLatin1String(juego)));
        // P1 to P4 are first-slot trade-ins that differ only in accents and capitals; P5 has its
        // text in the second slot only.
        const struct {
            const char* numero;
            int permuta, permuta2;
            const char* datos;
            const char* padron;
            const char* matricula;
            const char* datos2;
        } negocios[] = {
            {"P1", 1, 0, "Camión ñandú rojo", "pé-1", "SÁB 1", ""},
            {"P2", 1, 0, "CAMIÓN ÑANDÚ", "PÉ-2", "sáb 2", ""},
            {"P3", 1, 0, "Camion nandu", "pe-3", "SAB 3", ""},
            {"P4", 1, 0, "camión Ñandú", "Pé-4", "Sáb 4", ""},
            {"P5", 0, 1, "", "", "", "ñandú azul"},
        };
        for (const auto& n : negocios)
            db->exec(QStringLiteral("insert into Negocios set IdNegocio = ?, Permuta = ?, Permuta2 = ?, "
                                    "DatosPermuta = ?, PadronPerm = ?, MatPerm = ?, DatosPerm2 = ?, Fecha = '2025-03-01'"),
                     {QString::fromUtf8(n.numero), n.permuta, n.permuta2, QString::fromUtf8(n.datos),
                      QString::fromUtf8(n.padron), QString::fromUtf8(n.matricula), QString::fromUtf8(n.datos2)});
        // pé finds P1 and P2 but not P4's Pé; SÁB, already in capitals, finds only P1, so P2's sáb
        // is left out.
        const struct {
            const char* opcion;
            const char* texto;
            QStringList negocios;
        } busquedas[] = {
            {"Datos", "ñandú", {"P1", "P2", "P5"}},   // as typed or in capitals; "Ñandú" and "nandu" are not it
            {"Datos", "Camión", {"P1", "P2"}},
            {"Datos", "ÑANDÚ", {"P2"}},
            {"Padron", "pé", {"P1", "P2"}},
            {"Matricula", "SÁB", {"P1"}},
            {"Datos", "Ωmega", {}},                   // a letter latin1 lacks finds nothing and fails nothing
        };
        // One opening runs all six searches, so each search must replace the previous listing
        // rather than add to it, or columna would read the older rows too.
        abrir<frmBusPermutas>([&](frmBusPermutas& f) {
            for (const auto& b : busquedas) {
                SCOPED_TRACE(b.texto);
                f.Combo1->setEditText(QString::fromUtf8(b.opcion));
                f.Text1->setText(QString::fromUtf8(b.texto));
                // Runs the search as pressing Enter in the text box would, with the option typed
                // into the combo's edit text.
                f.Text1_Enter();
                EXPECT_EQ(columna(f.listado, 0), b.negocios);
            }
            // columna stops at fila, so this checks the grid cell itself: a row left over from the
            // search before would still show here.
            EXPECT_EQ(f.listado.grid()->textMatrix(1, 1), QString());   // the last search listed nothing
        });
        // No search raised a box in this character set, the Ωmega one included.
        EXPECT_EQ(messages->texts(), QStringList());
    }
}

TEST_F(BaseAnterior, CustomersByNotaryOfficeMatchTheKeyLetterForLetterInEveryCharacterSet)
{
    for (const char* juego : kJuegos) {
        SCOPED_TRACE(juego);
        db->exec(QStringLiteral("delete from Clientes"));
        // As above, the table is emptied before the conversion so each pass inserts the same four
        // customers into the converted table.
        db->exec(QStringLiteral("alter table Clientes convert to character set %1").arg(QLatin1String(juego)));
        const struct {
            int ident;
            QVariant escribano;
        } clientes[] = {
            {1, QStringLiteral("QUENDAVIA OSTRAL Y P.BRAVIK")},
            {2, QStringLiteral("quenda mirvel")},
            {3, QStringLiteral("Escribanía QUENDA Núñez")},
            {4, QVariant()},
        };
        // Customer 4 gets a Null notary text alongside three texts that differ in capitals and
        // accents.
        for (const auto& c : clientes)
            db->exec(QStringLiteral("insert into Clientes set Ident = ?, Nombre = 'Núñez', Escribano = ?, Activo = 1"),
                     {c.ident, c.escribano});
        abrir<frmListadoClientesEscribania>([&](frmListadoClientesEscribania& f) {
            EXPECT_EQ(f.Text1->text(), "4");
            // The capitalised text lists customers 3 and 1, whose stored texts carry QUENDA in
            // capitals, and leaves out customer 2, whose text is the choice in lower case; Text1
            // counts the two.
            elegir(f.Combo1, QStringLiteral("QUENDA MIRVEL"));
            EXPECT_EQ(f.Text1->text(), "2");
            EXPECT_EQ(f.MSFlexGrid1->textMatrix(1, 0), "3");
            EXPECT_EQ(f.MSFlexGrid1->textMatrix(1, 1), QString::fromUtf8("Núñez"));
            EXPECT_EQ(f.MSFlexGrid1->textMatrix(2, 0), "1");
        });
        EXPECT_EQ(messages->texts(), QStringList());
    }
}

TEST_F(BaseAnterior, DealListingsKeepADealWithATimeOfDayOnTheLastDayOfTheRange)
{
    // Turns Fecha into DATETIME as the older program had it; MySQL compares such a column with a
    // bare date such as 2025-03-31 as midnight of that day, so 18:30 on it would fall outside a
    // plain <= range.
    db->exec(QStringLiteral("alter table Negocios modify Fecha datetime"));
    // The four deals straddle both ends of March: a second before its first day, its first
    // midnight, evening of its last day and the midnight after it.
    const struct {
        const char* numero;
        const char* fecha;
    } negocios[] = {
        {"ANTES", "2025-02-28 23:59:59"},
        {"PRIMERO", "2025-03-01 00:00:00"},
        {"ULTIMO", "2025-03-31 18:30:00"},
        {"DESPUES", "2025-04-01 00:00:00"},
    };
    // Each deal is of every kind the listings select: a new Chevrolet, financed
    // by BBVA, by leasing, moved by ANSELVO.
    for (const auto& n : negocios)
        db->exec(QStringLiteral("insert into Negocios set IdNegocio = ?, Fecha = ?, Marca = 'CHEVROLET', "
                                "Padron = 'XXX1', Matricula = 'SAB 1', Banco = 'BBVA', PrecioBanco = '1000', "
                                "Leasing = 1, Traslado = 'ANSELVO', PrecioVenta = '100', MonedaPV = 'U$S'"),
                 {QString::fromUtf8(n.numero), QString::fromUtf8(n.fecha)});
    const QStringList enElRango{"ULTIMO", "PRIMERO"};   // newest first

    // Each entry opens its window, sets the range and returns the deal numbers it lists; the
    // lambdas capture nothing and get the fixture as a parameter to call abrir.
    const struct {
        const char* ventana;
        std::function<QStringList(BaseAnterior&)> listar;
    } listados[] = {
        {"between two dates",
         [](BaseAnterior& t) {
             QStringList r;
             t.abrir<frmListaNegocios2Fechas>([&](frmListaNegocios2Fechas& f) {
                 fechas(f.txtFechaIni, f.txtFechaFin);
                 f.cmdMostrar->click();
                 r = columna(f.negocios.listado, 1);
                 // The date cell shows the day only, without the stored time.
                 EXPECT_EQ(f.MSFlexGrid1->textMatrix(1, 0), "31/03/2025");
             });
             return r;
         }},
        {"between two dates, new cars",
         [](BaseAnterior& t) {
             QStringList r;
             t.abrir<frmListaNegocios2Fechas>([&](frmListaNegocios2Fechas& f) {
                 fechas(f.txtFechaIni, f.txtFechaFin);
                 // Choosing the new-car kind in the combo lists at once, so no click on cmdMostrar
                 // follows.
                 elegir(f.Combo1, QStringLiteral("0 KM"));
                 r = columna(f.negocios.listado, 1);
             });
             return r;
         }},
        {"by bank, every bank",
         [](BaseAnterior& t) {
             QStringList r;
             t.abrir<frmListaNegociosBanco>([&](frmListaNegociosBanco& f) {
                 fechas(f.txtFechaIni, f.txtFechaFin);
                 f.Combo7->setEditText(QStringLiteral("TODOS"));
                 f.cmdMostrar->click();
                 r = columna(f.negocios.listado, 1);
             });
             return r;
         }},
        {"by bank, one bank",
         [](BaseAnterior& t) {
             QStringList r;
             t.abrir<frmListaNegociosBanco>([&](frmListaNegociosBanco& f) {
                 elegir(f.Combo7, QStringLiteral("BBVA"));
                 fechas(f.txtFechaIni, f.txtFechaFin);
                 f.cmdMostrar->click();
                 r = columna(f.negocios.listado, 1);
             });
             return r;
         }},
        {"new cars",
         [](BaseAnterior& t) {
             QStringList r;
             t.abrir<frmListado0KM>([&](frmListado0KM& f) {
                 // The click after typing the range is what limits the result to the two March
                 // deals.
                 elegir(f.Combo7, QStringLiteral("CHEVROLET"));   // every date
                 fechas(f.txtFechaIni, f.txtFechaFin);
                 f.cmdMostrar->click();
                 r = columna(f.negocios.listado, 1);
             });
             return r;
         }},
        {"leasing",
         [](BaseAnterior& t) {
             QStringList r;
             t.abrir<frmListadoNegociosLeasing>([&](frmListadoNegociosLeasing& f) {
                 fechas(f.txtFechaIni, f.txtFechaFin);
                 f.cmdMostrar->click();
                 r = columna(f.negocios.listado, 1);
             });
             return r;
         }},
        {"commissions of a maker",
         [](BaseAnterior& t) {
             QStringList r;
             t.abrir<frmListadoComisiones>([&](frmListadoComisiones& f) {
                 elegir(f.Combo7, QStringLiteral("CHEVROLET"));
                 fechas(f.txtFechaIni, f.txtFechaFin);
                 f.cmdMostrar->click();
                 r = columna(f.negocios.listado, 1);
             });
             return r;
         }},
        {"commissions of a bank",
         [](BaseAnterior& t) {
             QStringList r;
             t.abrir<frmListadoComisiones>([&](frmListadoComisiones& f) {
                 elegir(f.Combo7, QStringLiteral("BBVA"));
                 fechas(f.txtFechaIni, f.txtFechaFin);
                 f.cmdMostrar->click();
                 r = columna(f.negocios.listado, 1);
             });
             return r;
         }},
        {"transfers of an agent",
         [](BaseAnterior& t) {
             QStringList r;
             t.abrir<frmListadoNegociosTraslado>([&](frmListadoNegociosTraslado& f) {
                 elegir(f.Combo13, QStringLiteral("ANSELVO"));
                 fechas(f.txtFechaIni, f.txtFechaFin);
                 f.cmdMostrar->click();
                 r = columna(f.negocios.listado, 1);
             });
             return r;
         }},
        {"deal list, oldest first",
         [](BaseAnterior& t) {
             QStringList r;
             t.abrir<frmListaNegocios>([&](frmListaNegocios& f) {
                 fechas(f.txtFechaIni, f.txtFechaFin);
                 f.cmdMostrar_Click();
                 // This window lists oldest first in column 0, so the column is read backwards to
                 // compare with the newest-first expectation.
                 for (int i = columna(f.listado, 0).size() - 1; i >= 0; --i)
                     r << columna(f.listado, 0)[i];
             });
             return r;
         }},
    };
    for (const auto& l : listados) {
        SCOPED_TRACE(l.ventana);
        // Cleared per listing so each check of the record sees only that window's boxes.
        messages->clear();
        EXPECT_EQ(l.listar(*this), enElRango);
        EXPECT_EQ(messages->texts(), QStringList());
    }
}

} // namespace
