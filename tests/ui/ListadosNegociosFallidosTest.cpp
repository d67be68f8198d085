// The deal listings, deal lists and customer search when a fill fails (the
// server lost, a table that cannot be read): what "Imprimir" then prints (the
// names, rows and totals of one fill: the listing shown before) and that a
// window filling once per opening fills again at its next activation. And
// what a printout names when the boxes changed after a listing: the listing's
// own selection.
#include "customers/frmBusClientes.h"
#include "data/ModConexion.h"
#include "deals/Detalles.h"
#include "deals/frmBusNegocios.h"
#include "deals/frmBusPermutas.h"
#include "deals/frmListaNegocios.h"
#include "listings/deals/frmBusNegEscr.h"
#include "listings/deals/frmListaNegocios2Fechas.h"
#include "listings/deals/frmListaNegociosBanco.h"
#include "listings/deals/frmListado0KM.h"
#include "listings/deals/frmListadoComisiones.h"
#include "listings/deals/frmListadoNegociosLeasing.h"
#include "listings/deals/frmListadoNegociosRevendedores.h"
#include "listings/deals/frmListadoNegociosTraslado.h"
#include "platform/Clock.h"
#include "platform/RecordingPrinter.h"
#include "support/Cajas.h"
#include "support/GridRows.h"
#include "support/WindowDatabaseTest.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Fixture in which every connection a window opens reads its string from the conexion member, so a
// test can make only the connections opened inside one action fail.
class ListadosFallidos : public WindowDatabaseTest {
protected:
    void SetUp() override
    {
        WindowDatabaseTest::SetUp();
        // Keep the working string; sinServidor swaps it out and puts it back.
        conexion = db->connectionString();
        // The provider reads conexion on every call rather than copying it here, so a later change
        // to conexion reaches the next connection a window opens.
        setConnectionStringProvider([this] { return conexion; });
    }
    void TearDown() override
    {
        // Cleared before the base teardown so nothing after this fixture calls a provider whose
        // captured this no longer exists.
        setConnectionStringProvider({});
        WindowDatabaseTest::TearDown();
    }

    // Deals of two offices, resellers, agents, banks and categories, all in
    // March 2025 but the new car N4 in April; each with a trade-in, and one
    // of today (the customer search's opening list).
    void sembrar()
    {
        // Two customers; the deals below name them by Ident 1 and 2.
        db->exec("insert into Clientes set Ident = 1, Nombre = 'ANA', Activo = 1");
        db->exec("insert into Clientes set Ident = 2, Nombre = 'BETO', Activo = 1");
        // Inserts one deal with fixed prices: bank price 800, Chevrolet price 900 at 2, BYD price
        // 950 at 3, a trade-in 'GOL' of 100. The customer's name follows from cliente: 1 gives
        // ANA, any other gives BETO.
        const auto negocio = [this](const char* numero, int cliente, const QDate& fecha, const char* marca,
                                    const char* matricula, const char* banco, const char* escribania,
                                    const char* revendedor, const char* traslado, int leasing) {
            // The values bind to the placeholders in order, so this list must follow the column
            // order of the statement.
            db->exec(QStringLiteral(
                         "insert into Negocios set IdNegocio = ?, IdCliente = ?, NombreCliente = ?, Marca = ?, "
                         "Modelo = 'M', `Año` = '2024', Fecha = ?, PrecioVenta = '1000', MonedaPV = 'U$S', "
                         "Padron = 'P', Matricula = ?, Banco = ?, PrecioBanco = '800', PrecioChevrolet = '900', "
                         "ComisionChevrolet = '2', PrecioBYD = '950', ComisionBYD = '3', Escribania = ?, "
                         "Revendedor = ?, Traslado = ?, Leasing = ?, CantCuotas = '12', CantVales = '2', "
                         "Permuta = 1, DatosPermuta = 'GOL', PrecioPermuta = '100', MonedaPer = 'U$S'"),
                     {QString::fromUtf8(numero), cliente, cliente == 1 ? "ANA" : "BETO", marca, fecha, matricula,
                      banco, escribania, revendedor, traslado, leasing});
        };
        // N1 and N4 share notary QUENDA MIRVEL, reseller 7 and agent ANSELVO. N2 and N3 share
        // OTRAS, reseller 3 and RODAVEX. So the QUENDA MIRVEL listing counts 2.
        negocio("N1", 1, QDate(2025, 3, 5), "CHEVROLET", "XX1", "BBVA", "QUENDA MIRVEL", "7", "ANSELVO", 1);
        negocio("N2", 2, QDate(2025, 3, 10), "BYD", "OK2", "SANTANDER", "OTRAS", "3", "RODAVEX", 0);
        // N1 and N3 are the BBVA deals of March: at 800 each they give "TOTAL PRECIO BANCO :
        // 1600,00 U$S", and at a rate of 1,5 they give a commission of 24,00.
        negocio("N3", 2, QDate(2025, 3, 20), "FIAT", "SAB 3", "BBVA", "OTRAS", "3", "RODAVEX", 1);
        // The only deal in April, so a March range leaves it out while an April range finds it.
        negocio("N4", 1, QDate(2025, 4, 2), "BYD", "XX4", "SANTANDER", "QUENDA MIRVEL", "7", "ANSELVO", 0);
        // Dated the day the test runs; the customer search lists it when the search opens.
        negocio("N5", 1, platform::currentDate(), "FIAT", "SAB 5", "HSBC", "OTRAS", "7", "RODAVEX", 0);
        // Reseller names as the reseller box shows them, prefixed by their Ident: "7- ANA-MARIA".
        db->exec("insert into Revendedores set Ident = 7, Nombre = 'ANA-MARIA'");
        db->exec("insert into Revendedores set Ident = 3, Nombre = 'AUTOMOTORA SUR'");
        // Rates the commission listing reads after the deals; SANTANDER's is only read in the test
        // that renames this table.
        db->exec("insert into Comisiones set Institucion = 'BBVA', Comision = 1.5");
        db->exec("insert into Comisiones set Institucion = 'SANTANDER', Comision = 2");
    }

    // Runs accion with the server lost: every connection it opens fails.
    void sinServidor(const std::function<void()>& accion)
    {
        // Only connections opened during accion get the lost string; the working one is restored
        // afterwards so later fills succeed.
        const QString buena = conexion;
        conexion = db->lostConnectionString();
        accion();
        conexion = buena;
    }

    // Every page of a printout, its lines in order.
    // Every page's texts but the time of printing in its header, which two
    // printouts a second apart do not share.
    static QStringList paginas(const platform::PrintDocument& d)
    {
        // Pages are numbered from 1, so the loop runs up to and including pageCount.
        QStringList t;
        for (int p = 1; p <= d.pageCount(); ++p)
            for (const QString& texto : d.pageTexts(p))
                if (!texto.startsWith(QLatin1String("Hora :")))
                    t << texto;
        return t;
    }

    // Read by the provider installed in SetUp; switched by sinServidor and by the tests that open
    // a window with the server lost.
    QString conexion;
};

// One listing window: listar shows a listing; cambiar changes what is to be
// listed and asks for it (run with the server lost unless servidorPerdido is
// false); imprimir clicks "Imprimir". nombra: texts the listing's printout
// holds; ajenas: texts of the selection asked for that it must not hold.
template <class F>
struct Caso {
    // Printed by SCOPED_TRACE so a failing expectation names the case.
    const char* nombre;
    std::function<void(F&)> listar, cambiar, imprimir;
    // nombra texts must appear in both printouts; ajenas texts must appear in neither, in
    // particular not in the printout after the failure.
    QStringList nombra, ajenas;
    // False when the failure comes from romper breaking a table, with the server left working.
    bool servidorPerdido = true;
};

// ---- After a failed fill "Imprimir" prints the listing shown before ---------

class ImpresionTrasFallo : public ListadosFallidos {
protected:
    // Lists, prints, makes a second fill fail, and prints again. The second printout must equal
    // the first, the grid must keep its rows, and exactly one critical message box must appear.
    template <class F>
    void comprobar(const Caso<F>& c, const std::function<void()>& romper = {})
    {
        SCOPED_TRACE(c.nombre);
        // Records every printout made while it lives, so documents() counts the prints of this
        // case only.
        platform::ScopedRecordingPrinter impresora;
        // The message count is compared before and after the failing fill, so earlier boxes must
        // not be counted.
        messages->clear();
        // The callback runs while showModal below has the window open, so the locals it captures
        // by reference are still alive.
        modal->then<F>([&](F& f) {
            c.listar(f);
            // The rows shown before the failure. They must not be empty, or the later comparison
            // would pass trivially.
            const QStringList filas = gridRows(*f.MSFlexGrid1);
            ASSERT_FALSE(filas.isEmpty());
            c.imprimir(f);
            ASSERT_EQ(impresora->documents().size(), 1u);
            // The reference printout of the listing that succeeded.
            const QStringList antes = paginas(impresora->last());
            for (const QString& n : c.nombra)
                EXPECT_TRUE(antes.join('\n').contains(n)) << n.toStdString() << "\n" << antes.join('\n').toStdString();

            // Counted after the first print, so the only new box can be the error of the failing
            // fill.
            const auto mensajes = messages->records().size();
            // Breaks something with the server still reachable, before the fill that must fail.
            if (romper)
                romper();
            if (c.servidorPerdido)
                sinServidor([&] { c.cambiar(f); });
            else
                c.cambiar(f);
            ASSERT_EQ(messages->records().size(), mensajes + 1);   // the error box
            EXPECT_EQ(messages->records().back().icon, platform::MsgIcon::Critical);
            // The failed fill must leave the grid exactly as it was, with no half-written rows.
            EXPECT_EQ(gridRows(*f.MSFlexGrid1), filas);

            c.imprimir(f);
            ASSERT_EQ(impresora->documents().size(), 2u);
            const QStringList despues = paginas(impresora->last());
            // The whole printout, titles and totals included, must be that of the earlier fill,
            // not a mix with the selection that failed.
            EXPECT_EQ(despues, antes);
            for (const QString& a : c.ajenas)
                EXPECT_FALSE(despues.join('\n').contains(a)) << a.toStdString();
        });
        // Opens the window modally; all the checks above run inside this call.
        platform::form<F>().showModal();
    }
};

TEST_F(ImpresionTrasFallo, EveryDealListingPrintsTheNamesRowsAndTotalsOfOneFill)
{
    // Each comprobar opens its window afresh, and between cases the shared seed is left as it is.
    sembrar();
    // QUENDA MIRVEL holds N1 and N4, so the count is 2. Picking OTRAS fails, and the printout must
    // not name it.
    comprobar<frmBusNegEscr>({"notary office picked",
                              [](frmBusNegEscr& f) { elegir(f.Combo1, "QUENDA MIRVEL"); },
                              [](frmBusNegEscr& f) { elegir(f.Combo1, "OTRAS"); },
                              [](frmBusNegEscr& f) { f.Command2->click(); },
                              {"ESCRIBANIA :QUENDA MIRVEL", "CANTIDAD : 2"},
                              {"OTRAS"}});
    // OTRAS in March 2025 holds N2 and N3, so the count is 2. Asking for 2026 fails, and its year
    // must not be printed.
    comprobar<frmBusNegEscr>({"notary office's month",
                              [](frmBusNegEscr& f) {
                                  elegir(f.Combo1, "OTRAS");
                                  elegir(f.Combo2, "2025");
                                  elegir(f.Combo3, "MARZO");
                              },
                              [](frmBusNegEscr& f) { elegir(f.Combo2, "2026"); },
                              [](frmBusNegEscr& f) { f.Command2->click(); },
                              {"ESCRIBANIA :OTRAS", QString::fromUtf8("AÑO : 2025"), "CANTIDAD : 2"},
                              {QString::fromUtf8("AÑO : 2026")}});
    // Reseller 7 holds N1, N4 and N5, and the printout names N4 among them. The failing pick of
    // reseller 3 must not leave "AUTOMOTORA" in it.
    comprobar<frmListadoNegociosRevendedores>({"reseller picked",
                                               [](frmListadoNegociosRevendedores& f) {
                                                   elegir(f.Combo15, "7- ANA-MARIA");
                                               },
                                               [](frmListadoNegociosRevendedores& f) {
                                                   elegir(f.Combo15, "3- AUTOMOTORA SUR");
                                               },
                                               [](frmListadoNegociosRevendedores& f) { f.Command1->click(); },
                                               {"REVENDEDOR - ANA-MARIA", "N4"},
                                               {"AUTOMOTORA"}});
    // Picking the category lists it between the typed dates, and the count of 3 is printed. Then
    // "Mostrar" for the same dates fails; ajenas is empty because it asks for nothing the first
    // listing lacks.
    comprobar<frmListaNegocios2Fechas>({"category, then every deal between the dates",
                                        [](frmListaNegocios2Fechas& f) {
                                            fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "30/4/2025");
                                            elegir(f.Combo1, "0 KM");
                                        },
                                        [](frmListaNegocios2Fechas& f) { f.cmdMostrar->click(); },
                                        [](frmListaNegocios2Fechas& f) { f.Command1->click(); },
                                        {"ENTRE 1/3/2025  -  30/4/2025      CAT: 0 KM", "CANTIDAD : 3"},
                                        {}});
    // The category pick alone fills the listing, so picking USADOS with the server lost is the
    // fill that fails.
    comprobar<frmListaNegocios2Fechas>({"category, then the other category",
                                        [](frmListaNegocios2Fechas& f) { elegir(f.Combo1, "0 KM"); },
                                        [](frmListaNegocios2Fechas& f) { elegir(f.Combo1, "USADOS"); },
                                        [](frmListaNegocios2Fechas& f) { f.Command1->click(); },
                                        {"CAT: 0 KM"},
                                        {"USADOS"}});
    // Leasing deals of March are N1 and N3, so the count is 2. The January 2024 range fails, and
    // its dates must not be printed.
    comprobar<frmListadoNegociosLeasing>({"leasing deals of other dates",
                                          [](frmListadoNegociosLeasing& f) {
                                              fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "31/3/2025");
                                              f.cmdMostrar->click();
                                          },
                                          [](frmListadoNegociosLeasing& f) {
                                              fechas(f.txtFechaIni, f.txtFechaFin, "1/1/2024", "31/1/2024");
                                              f.cmdMostrar->click();
                                          },
                                          [](frmListadoNegociosLeasing& f) { f.Command1->click(); },
                                          {"ENTRE 1/3/2025  -  31/3/2025", "CANTIDAD : 2"},
                                          {"31/1/2024"}});
    comprobar<frmListaNegociosBanco>({"a bank between dates, then every bank",
                                      [](frmListaNegociosBanco& f) {
                                          elegir(f.Combo7, "BBVA");
                                          fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "31/3/2025");
                                          f.cmdMostrar->click();
                                      },
                                      [](frmListaNegociosBanco& f) { elegir(f.Combo7, "TODOS"); },
                                      [](frmListaNegociosBanco& f) { f.Command1->click(); },
                                      {"ENTRE 1/3/2025  -  31/3/2025", "CANTIDAD : 2",
                                       "TOTAL PRECIO BANCO : 1600,00 U$S"},
                                      {}});
    // Every make in March gives two sales of 1000 each, so MONTO is 2000,00. The failing BYD pick
    // must leave that line as it is.
    comprobar<frmListado0KM>({"new cars between dates, then a make of every date",
                              [](frmListado0KM& f) {
                                  elegir(f.Combo7, "TODOS");
                                  fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "31/3/2025");
                                  f.cmdMostrar->click();
                              },
                              [](frmListado0KM& f) { elegir(f.Combo7, "BYD"); },
                              [](frmListado0KM& f) { f.Command1->click(); },
                              {"ENTRE 1/3/2025  -  31/3/2025", "CANTIDAD : 2        MONTO : 2000,00 U$S"},
                              {}});
    // ANSELVO in March has only N1, since N4 is in April. The failing OTROS listing for April must
    // leave out both its agent and its dates.
    comprobar<frmListadoNegociosTraslado>({"transfers of another agent and dates",
                                           [](frmListadoNegociosTraslado& f) {
                                               elegir(f.Combo13, "ANSELVO");
                                               fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "31/3/2025");
                                               f.cmdMostrar->click();
                                           },
                                           [](frmListadoNegociosTraslado& f) {
                                               elegir(f.Combo13, "OTROS");
                                               fechas(f.txtFechaIni, f.txtFechaFin, "1/4/2025", "30/4/2025");
                                               f.cmdMostrar->click();
                                           },
                                           [](frmListadoNegociosTraslado& f) { f.Command1->click(); },
                                           {"TRASLADO DE ANSELVO ENTRE 1/3/2025  -  31/3/2025", "CANTIDAD : 1"},
                                           {"OTROS", "30/4/2025"}});
    // BBVA in March gives N1 and N3: 800 + 800 = 1600,00 at a rate of 1,5, so 1600 × 1,5 / 100 =
    // 24,00.
    comprobar<frmListadoComisiones>({"commissions of a bank, then of a maker",
                                     [](frmListadoComisiones& f) {
                                         elegir(f.Combo7, "BBVA");
                                         fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "31/3/2025");
                                         f.cmdMostrar->click();
                                     },
                                     [](frmListadoComisiones& f) {
                                         f.Combo7->setEditText("BYD");   // typed: no rate is read
                                         fechas(f.txtFechaIni, f.txtFechaFin, "1/4/2025", "30/4/2025");
                                         f.cmdMostrar->click();
                                     },
                                     [](frmListadoComisiones& f) { f.Command1->click(); },
                                     {"COMISIONES BBVA ENTRE 1/3/2025  -  31/3/2025",
                                      "MONTO : 1600,00 U$S        COMISIONES : 24,00 U$S"},
                                     {"BYD", "30/4/2025"}});
}

// The rate of the bank is read after the deals: a rate that cannot be read
// must not leave the grid half-written beside the totals of the listing before.
TEST_F(ImpresionTrasFallo, CommissionsWhoseRateCannotBeReadKeepTheListingBefore)
{
    sembrar();
    // In March only N1 is a CHEVROLET. Its maker price of 900 at 2 gives 18,00. The second fill
    // asks for SANTANDER, whose rate is read from the renamed table.
    Caso<frmListadoComisiones> c{"commissions of another bank, its rate unreadable",
                                 [](frmListadoComisiones& f) {
                                     elegir(f.Combo7, "CHEVROLET");
                                     fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "31/3/2025");
                                     f.cmdMostrar->click();
                                 },
                                 [](frmListadoComisiones& f) {
                                     f.Combo7->setEditText("SANTANDER");
                                     f.cmdMostrar->click();
                                 },
                                 [](frmListadoComisiones& f) { f.Command1->click(); },
                                 {"COMISIONES CHEVROLET ENTRE", "MONTO : 900,00 U$S        COMISIONES : 18,00 U$S"},
                                 {"SANTANDER"},
                                 false};
    // Run after the first print, with the server working: only the read of the rate can fail,
    // after the deals have already been read.
    comprobar(c, [this] { db->exec("rename table Comisiones to ComisionesAparte"); });
}

// ---- What a printout names is what was listed -------------------------------

TEST_F(ListadosFallidos, TheCommissionPrintoutFollowsTheInstitutionListedNotTheBox)
{
    sembrar();
    // One printout is expected, made after the boxes were changed without a new listing.
    platform::ScopedRecordingPrinter impresora;
    modal->then<frmListadoComisiones>([&](frmListadoComisiones& f) {
        fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "31/3/2025");
        elegir(f.Combo7, "BBVA");
        f.cmdMostrar->click();
        // Newest first. Price 800,00 is the bank price; commission 12,00 is 800 × 1,5 / 100; the
        // last cell is the rate.
        ASSERT_EQ(gridRows(*f.MSFlexGrid1),
                  (QStringList{"20/03/2025|N3|2|BETO|FIAT|M|2024|800,00||12,00|1,5",
                               "05/03/2025|N1|1|ANA|CHEVROLET|M|2024|800,00||12,00|1,5"}));
        // Another institution picked and other dates typed, not shown.
        elegir(f.Combo7, "BYD");
        fechas(f.txtFechaIni, f.txtFechaFin, "1/4/2025", "30/4/2025");
        // Prints with BYD and April in the boxes, without "Mostrar"; the title must still say BBVA
        // and March.
        f.Command1->click();
    });
    platform::form<frmListadoComisiones>().showModal();
    ASSERT_EQ(impresora->documents().size(), 1u);
    const QStringList lineas = impresora->last().pageLines(1);
    const QString todo = lineas.join('\n');
    EXPECT_TRUE(lineas.contains("LISTADO DE COMISIONES BBVA ENTRE 1/3/2025  -  31/3/2025")) << todo.toStdString();
    // The bank's price column, with every price.
    EXPECT_TRUE(lineas.contains("FECHA NEGOCIO CLIENTE MODELO PRECIO COMISION %")) << todo.toStdString();
    EXPECT_TRUE(lineas.contains("20/03/2025 N3 BETO M 800,00 12,00 1,5")) << todo.toStdString();
    EXPECT_TRUE(lineas.contains("05/03/2025 N1 ANA M 800,00 12,00 1,5")) << todo.toStdString();
    // Nothing of the unshown selection leaks into the printout.
    EXPECT_FALSE(todo.contains("BYD"));
}

// A sale in pesos without a price that reads as a number adds no amount: no
// peso commission of 0,00 is shown or printed without its peso amount.
TEST_F(ListadosFallidos, ThePesoCommissionShowsOnlyWithItsPesoAmount)
{
    // A peso sale whose price "a convenir" is no number; the dollar sale D1 gives the only amount
    // of the month.
    db->exec("insert into Negocios set IdNegocio = 'P1', IdCliente = 1, NombreCliente = 'ANA', Marca = 'CHEVROLET', "
             "Fecha = '2025-05-10', PrecioVenta = 'a convenir', MonedaPV = '$', Matricula = 'OK', "
             "ComisionChevrolet = '2', Banco = 'BBVA'");
    db->exec("insert into Negocios set IdNegocio = 'D1', IdCliente = 1, NombreCliente = 'ANA', Marca = 'CHEVROLET', "
             "Fecha = '2025-05-11', PrecioVenta = '100', MonedaPV = 'U$S', Matricula = 'OK', "
             "ComisionChevrolet = '2', Banco = 'BBVA'");
    db->exec("insert into Comisiones set Institucion = 'BBVA', Comision = 1.5");
    platform::ScopedRecordingPrinter impresora;
    modal->then<frmListadoComisiones>([&](frmListadoComisiones& f) {
        fechas(f.txtFechaIni, f.txtFechaFin, "1/5/2025", "31/5/2025");
        // The same deals are listed first under a maker and then under a bank, and each listing is
        // checked for peso boxes.
        for (const char* institucion : {"CHEVROLET", "BBVA"}) {
            SCOPED_TRACE(institucion);
            elegir(f.Combo7, QString::fromUtf8(institucion));
            f.cmdMostrar->click();
            // Both deals are listed even though only one adds to the totals.
            ASSERT_EQ(f.negocios.cantidad(), 2);
            // With no peso amount, the peso amount box, the peso commission box and its label all
            // stay hidden.
            EXPECT_TRUE(f.montoPesos.caja->isHidden());
            EXPECT_TRUE(f.comisionPesos.caja->isHidden());
            EXPECT_TRUE(f.comisionPesos.etiqueta->isHidden());
            f.Command1->click();
            const QStringList textos = impresora->last().pageTexts(1);
            // The closing line starts with the dollar amount of D1 alone.
            EXPECT_TRUE(textos.last().startsWith("MONTO : 100,00 U$S")) << textos.last().toStdString();
            // No text of the printout names pesos at all.
            EXPECT_TRUE(textos.filter(" $").isEmpty()) << textos.join('\n').toStdString();
        }
    });
    platform::form<frmListadoComisiones>().showModal();
    // One printout for each of the two listings.
    EXPECT_EQ(impresora->documents().size(), 2u);
}

// ---- A window that fills once per opening fills again after a failure -------

struct CasoPrimeraActivacion {
    const char* nombre;
    // Wraps a generic lambda instantiated for one window type, so windows of different types sit
    // in one array.
    std::function<void()> abrir;   // opens the window; the check runs inside
};

TEST_F(ListadosFallidos, AFirstActivationThatFailedFillsAtTheNextActivation)
{
    sembrar();
    // Opens F with the server lost, then activates it again with the server back.
    const auto caso = [this]<class F>(F*) {
        return [this] {
            modal->then<F>([this](F& f) {
                // The string is switched before showModal below, so the fill at opening has
                // already failed with one message when this runs.
                ASSERT_EQ(messages->records().size(), 1u);   // the opening's fill failed
                EXPECT_TRUE(gridRows(*f.MSFlexGrid1).isEmpty());
                // Server back before the second activation, which must fill now that the first one
                // failed.
                conexion = db->connectionString();
                f.activate();
                EXPECT_FALSE(gridRows(*f.MSFlexGrid1).isEmpty());
                const QStringList filas = gridRows(*f.MSFlexGrid1);
                // Once filled, the window must not refill at each activation, and no new message
                // may appear.
                f.activate();   // filled: later activations change nothing
                EXPECT_EQ(gridRows(*f.MSFlexGrid1), filas);
                EXPECT_EQ(messages->records().size(), 1u);
            });
            // Set after the callback is registered and before the window opens, so the opening
            // fill gets the lost string.
            conexion = db->lostConnectionString();
            platform::form<F>().showModal();
        };
    };
    // Each entry builds its opener now and runs it in the loop below.
    const CasoPrimeraActivacion casos[] = {
        {"frmBusNegEscr", caso(static_cast<frmBusNegEscr*>(nullptr))},
        {"frmBusClientes", caso(static_cast<frmBusClientes*>(nullptr))},
        {"frmListaNegocios", caso(static_cast<frmListaNegocios*>(nullptr))},
        {"frmBusNegocios", caso(static_cast<frmBusNegocios*>(nullptr))},
        {"frmBusPermutas", caso(static_cast<frmBusPermutas*>(nullptr))},
    };
    for (const CasoPrimeraActivacion& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each opener expects exactly one message, that of its own failed opening.
        messages->clear();
        c.abrir();
    }
}

// When the opening's fill failed, the person's own search that listed its rows
// counts as the window's fill: a return to the window (from "Ver Negocios" or
// any window opened from it) leaves the rows found.
TEST_F(ListadosFallidos, APersonsSearchAfterAFailedOpeningIsKeptOnReturn)
{
    sembrar();
    // Gives N3 a trade-in text of its own, so searching trade-ins by "UNO" finds one row.
    db->exec("update Negocios set DatosPermuta = 'UNO' where IdNegocio = 'N3'");
    // Opens F with the server lost, searches with the server back, activates again.
    const auto caso = [this]<class F>(F*, auto buscar, QStringList encontrados) {
        return [this, buscar, encontrados] {
            modal->then<F>([this, buscar, encontrados](F& f) {
                ASSERT_EQ(messages->records().size(), 1u);   // the opening's fill failed
                conexion = db->connectionString();
                buscar(f);
                const QStringList filas = gridRows(*f.MSFlexGrid1);
                // Sizes first, so the loop below indexes both lists within range.
                ASSERT_EQ(filas.size(), encontrados.size()) << filas.join('\n').toStdString();
                for (int i = 0; i < filas.size(); ++i)
                    EXPECT_TRUE(filas[i].contains(encontrados[i])) << filas[i].toStdString();
                // Activating again stands in for coming back from any window opened from this one.
                f.activate();   // the return
                EXPECT_EQ(gridRows(*f.MSFlexGrid1), filas);
                EXPECT_EQ(messages->records().size(), 1u);
            });
            conexion = db->lostConnectionString();
            platform::form<F>().showModal();
        };
    };
    // Types a text under an option of the search and presses Enter.
    const auto buscarPor = [](const char* opcion, const char* texto) {
        // Generic, so one search helper serves every window that has Combo1 and Text1.
        return [opcion, texto](auto& f) {
            f.Combo1->setEditText(opcion);
            f.Text1->setText(texto);
            emit f.Text1->returnPressed();
        };
    };
    const auto escribania = [](frmBusNegEscr& f) {
        f.Combo1->setEditText("QUENDA MIRVEL");
        // Calls the pick handler directly, as a pick in the box would.
        f.Combo1_Click();
    };
    const auto cliente = [](frmBusClientes& f) {
        f.cboBusClientes->setEditText("Nombre");
        f.txtBusClientes->setText("BETO");
        emit f.txtBusClientes->returnPressed();
    };
    const CasoPrimeraActivacion casos[] = {
        {"frmBusNegEscr", caso(static_cast<frmBusNegEscr*>(nullptr), escribania, {"N4", "N1"})},
        {"frmBusClientes", caso(static_cast<frmBusClientes*>(nullptr), cliente, {"BETO", "BETO"})},
        {"frmListaNegocios", caso(static_cast<frmListaNegocios*>(nullptr), buscarPor("Nombre", "BETO"), {"N2", "N3"})},
        {"frmBusNegocios", caso(static_cast<frmBusNegocios*>(nullptr), buscarPor("Nombre", "BETO"), {"N2", "N3"})},
        {"frmBusPermutas", caso(static_cast<frmBusPermutas*>(nullptr), buscarPor("Datos", "UNO"), {"UNO"})},
    };
    for (const CasoPrimeraActivacion& c : casos) {
        SCOPED_TRACE(c.nombre);
        messages->clear();
        c.abrir();
    }
}

// A trade-in search whose statement fails keeps the trade-ins shown.
TEST_F(ListadosFallidos, AFailedTradeInSearchKeepsTheRowsShown)
{
    sembrar();
    modal->then<frmBusPermutas>([&](frmBusPermutas& f) {
        // All five seeded deals carry a trade-in, so the opening lists five.
        const QStringList filas = gridRows(*f.MSFlexGrid1);
        ASSERT_EQ(filas.size(), 5);
        f.Combo1->setEditText("Datos");
        f.Text1->setText("GOL");
        // Only the search's statement runs with the lost string; the rows were already listed.
        sinServidor([&] { emit f.Text1->returnPressed(); });
        EXPECT_EQ(messages->records().size(), 1u);
        EXPECT_EQ(gridRows(*f.MSFlexGrid1), filas);
        // The search text is kept, so the person can search again.
        EXPECT_EQ(f.Text1->text(), "GOL");
    });
    platform::form<frmBusPermutas>().showModal();
}

} // namespace
