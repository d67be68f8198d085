// The deal listings between two dates, by bank, of new cars and of leasing
// deals against the real database: their fills, picks, cells, totals per
// currency, "Detalles", the date picker and printing; and, on a broad seed,
// that every fill lists exactly the rows that the whole table filtered by the
// window's own tests gives, in the same order. And on the tables of a database
// of the older program (latin1 or utf8mb3, a DATETIME Fecha): the trade-in and
// notary searches compare letter for letter, and the deal listings keep a deal
// whose time of day falls on the last day of the range, the calendar's last day too.
#include "deals/Detalles.h"
#include "deals/ModClientesNegocios.h"
#include "deals/frmBusPermutas.h"
#include "deals/frmListaNegocios.h"
#include "deals/frmNegociosCliente.h"
#include "receivables/frmRefinanciacionCliente.h"
#include "listings/deals/frmBusNegEscr.h"
#include "listings/deals/frmListaNegocios2Fechas.h"
#include "listings/deals/frmListaNegociosBanco.h"
#include "listings/deals/frmListado0KM.h"
#include "listings/deals/frmListadoClientesEscribania.h"
#include "listings/deals/frmListadoComisiones.h"
#include "listings/deals/frmListadoNegociosLeasing.h"
#include "listings/deals/frmListadoNegociosTraslado.h"
#include "listings/frmCalendario.h"
#include "platform/Clock.h"
#include "platform/RecordingPrinter.h"
#include "platform/Regional.h"
#include "support/Cajas.h"
#include "support/GridRows.h"
#include "support/WindowDatabaseTest.h"

#include <QAbstractItemView>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using platform::MsgAnswer;

namespace {

// One deal of the seeds.
struct Negocio {
    // Fields left as null QVariants are inserted as SQL NULL, which is how the seeds get deals
    // without a date, a bank or a flag.
    QString numero;
    int cliente = 1;
    QString nombre = QStringLiteral("ANA");
    QVariant marca, modelo = QStringLiteral("M"), fecha, precio, moneda = QStringLiteral("U$S"), padron, matricula,
                    banco, precioBanco, leasing, tasaCero, electrico;
    // Defaults give every deal 12 instalments and 2 vouchers unless a seed says otherwise.
    QVariant cuotas = QStringLiteral("12"), vales = QStringLiteral("2");
};

// Fixture that replaces the openers of the deal and refinancing windows with recorders that append
// to abiertos, so "Detalles" opens no real window unless a test puts the saved openers back.
class Listados : public WindowDatabaseTest {
protected:
    void SetUp() override
    {
        WindowDatabaseTest::SetUp();
        // setAbrirNegocio returns the opener it replaces, which TearDown puts back.
        previoNegocio = setAbrirNegocio([this](const QString& n, const QString& c) { abiertos << "negocio " + n + " " + c; });
        previoRefi = setAbrirRefinanciacion(
            [this](const QString& n, const QString& c) { abiertos << "refinanciacion " + n + " " + c; });
    }
    void TearDown() override
    {
        setAbrirNegocio(previoNegocio);
        setAbrirRefinanciacion(previoRefi);
        WindowDatabaseTest::TearDown();
    }

    // Binds every Negocio field to its column in statement order; the year is always 2024.
    void insertar(const Negocio& n)
    {
        db->exec(QStringLiteral("insert into Negocios set IdNegocio = ?, IdCliente = ?, NombreCliente = ?, Marca = ?, "
                                "Modelo = ?, `Año` = '2024', Fecha = ?, PrecioVenta = ?, MonedaPV = ?, Padron = ?, "
                                "Matricula = ?, Banco = ?, PrecioBanco = ?, Leasing = ?, TasaCero = ?, "
                                "Electrico = ?, CantCuotas = ?, CantVales = ?"),
                 {n.numero, n.cliente, n.nombre, n.marca, n.modelo, n.fecha, n.precio, n.moneda, n.padron,
                  n.matricula, n.banco, n.precioBanco, n.leasing, n.tasaCero, n.electrico, n.cuotas, n.vales});
    }

    // The small seed: two customers, six deals (a refinancing among them).
    void sembrar()
    {
        db->exec(QStringLiteral("insert into Clientes set Ident = 1, Nombre = 'ANA', Celular = '091', Activo = 1"));
        db->exec(QStringLiteral("insert into Clientes set Ident = 2, Nombre = 'BETO', Telefono = '2601', Activo = 1"));
        // A null QVariant, used to make instalments and currency SQL NULL.
        const QVariant nulo;
        auto n = [](const char* numero) {
            Negocio x;
            x.numero = QString::fromUtf8(numero);
            return x;
        };
        Negocio n1 = n("N1");
        // N1: a dollar CHEVROLET sale of 1500 on 1 March, financed by BBVA at 1000, marked as
        // leasing, zero rate and electric.
        n1.marca = "CHEVROLET", n1.modelo = "ONIX", n1.fecha = QDate(2025, 3, 1), n1.precio = "1500";
        n1.padron = "XXX1", n1.matricula = "SAB 1", n1.banco = "BBVA", n1.precioBanco = "1000", n1.leasing = 1;
        n1.tasaCero = 1, n1.electrico = 1;
        Negocio n2 = n("N2");
        // N2: a peso sale of 2000,50 whose bank is "BB%A", with the % stored as text, and whose
        // bank price "abc" is no number. Its null instalments show as an empty cell.
        n2.cliente = 2, n2.nombre = "BETO", n2.marca = "FIAT", n2.fecha = QDate(2025, 3, 15), n2.precio = "2000,5";
        n2.moneda = "$", n2.padron = "P-2", n2.matricula = "SAB 2", n2.banco = "BB%A", n2.precioBanco = "abc";
        n2.tasaCero = 1, n2.cuotas = nulo;
        Negocio n3 = n("100000");
        // Number 100000 with empty make, model and price is listed as "REFINANCIACION".
        n3.marca = "", n3.modelo = "", n3.fecha = QDate(2025, 3, 31), n3.precio = "", n3.padron = "";
        n3.matricula = "", n3.banco = "SANTANDER", n3.leasing = 1;
        Negocio n4 = n("N4");
        // Customer 9 is not among the seeded customers. The null currency is summed with the
        // dollars, so 30000 + 1500 + 100 gives 31600,00.
        n4.cliente = 9, n4.nombre = "CARLA", n4.marca = "BYD", n4.fecha = QDate(2025, 4, 1), n4.precio = "30000";
        n4.matricula = "OK", n4.banco = "BBVA", n4.precioBanco = "500", n4.moneda = nulo;
        Negocio n5 = n("N5");
        // N5's price "word" is shown as stored and adds nothing to the totals.
        n5.cliente = 2, n5.nombre = "BETO", n5.marca = "HYUNDAI", n5.fecha = QDate(2025, 2, 28), n5.precio = "word";
        n5.matricula = "SAB 5", n5.leasing = 1, n5.precioBanco = "0";
        Negocio n6 = n("N6");
        // N6 has no date, so it is listed last.
        n6.marca = "CHEVROLET", n6.modelo = "CRUZE", n6.precio = "100", n6.padron = "xx", n6.matricula = "ok";
        n6.banco = "BBVA";
        for (const Negocio& x : {n1, n2, n3, n4, n5, n6})
            insertar(x);
    }

    // Registers accion for when F opens and shows F; accion runs before showModal returns.
    template <class F>
    void abrir(const std::function<void(F&)>& accion)
    {
        modal->then<F>(accion);
        platform::form<F>().showModal();
    }

    // The deal numbers (column 1) a deal listing shows after accion.
    template <class F>
    QStringList numerosTras(const std::function<void(F&)>& accion)
    {
        // Filled inside the callback, which has run by the time abrir returns.
        QStringList r;
        abrir<F>([&](F& f) {
            accion(f);
            r = columna(f.negocios.listado, 1);
        });
        return r;
    }

    static QStringList columna(const platform::Listing& l, int col)
    {
        QStringList c;
        // Reads rows 1 up to fila − 1, leaving out header row 0 and any rows left from an earlier,
        // longer listing.
        for (int r = 1; r < l.fila; ++r)
            c << l.grid()->textMatrix(r, col);
        return c;
    }

    // Saved in SetUp so TearDown, and the test that needs the real windows, can put the original
    // openers back.
    AbrirNegocioFn previoNegocio, previoRefi;
    QStringList abiertos;
};

// ---- Deals between two dates ----------------------------------------------

TEST_F(Listados, BetweenTwoDatesListsEveryDealThenTheRangeThenACategory)
{
    sembrar();
    abrir<frmListaNegocios2Fechas>([&](frmListaNegocios2Fechas& f) {
        EXPECT_EQ(f.caption(), "Listado de Negocios entre 2 Fechas");
        // Newest first, the deal without a date last.
        EXPECT_EQ(columna(f.negocios.listado, 1), (QStringList{"N4", "100000", "N2", "N1", "N5", "N6"}));
        EXPECT_EQ(columna(f.negocios.listado, 4),
                  (QStringList{"BYD", "REFINANCIACION", "FIAT", "CHEVROLET", "HYUNDAI", "CHEVROLET"}));
        // Stored numbers are shown with two decimals; "word" is shown as stored and the empty
        // price stays empty.
        EXPECT_EQ(columna(f.negocios.listado, 7), (QStringList{"30000,00", "", "2000,50", "1500,00", "word", "100,00"}));
        EXPECT_EQ(columna(f.negocios.listado, 8), (QStringList{"12", "12", "", "12", "12", "12"}));
        EXPECT_EQ(columna(f.negocios.listado, 0).first(), "01/04/2025");
        EXPECT_EQ(columna(f.negocios.listado, 0).last(), "");
        EXPECT_EQ(f.Text1->text(), "6");
        // Dollars in Text2, the peso deal beside them.
        EXPECT_EQ(f.Text2->text(), "31600,00");
        EXPECT_TRUE(f.pesos.caja->isVisibleTo(f.window()));
        EXPECT_EQ(f.pesos.caja->text(), "2000,50");

        // "Mostrar" needs both dates; it lists the range and empties the category.
        elegir(f.Combo1, "0 KM");
        // An empty end date makes "Mostrar" do nothing, so the category pick is left standing.
        fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "");
        f.cmdMostrar->click();
        EXPECT_EQ(f.Combo1->currentText(), "0 KM");   // nothing happened
        fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "31/3/2025");
        f.cmdMostrar->click();
        // The range 1–31 March holds 100000, N2 and N1. Its dollar total is N1's 1500; 100000 has
        // no price and N2 is in pesos.
        EXPECT_EQ(columna(f.negocios.listado, 1), (QStringList{"100000", "N2", "N1"}));
        EXPECT_EQ(f.Combo1->currentText(), "");
        EXPECT_EQ(f.Text1->text(), "3");
        EXPECT_EQ(f.Text2->text(), "1500,00");
        // Row 4 held a deal of the longer listing before and must now be blank.
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(4, 1), "");   // cleared below the range

        // A category with the range in force, then over every date.
        elegir(f.Combo1, "USADOS");
        // USADOS within the range: N1 drops out. No dollar deal remains, while N2 keeps 2000,50 in
        // pesos.
        EXPECT_EQ(columna(f.negocios.listado, 1), (QStringList{"100000", "N2"}));
        EXPECT_EQ(f.Text2->text(), "0,00");
        EXPECT_EQ(f.pesos.caja->text(), "2000,50");
        // An end that is no date makes the next pick list every date, while the text is left in
        // the box.
        fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "no");
        elegir(f.Combo1, "0 KM");
        EXPECT_EQ(columna(f.negocios.listado, 1), (QStringList{"N4", "N1"}));
        // N4 and N1 are both in dollars, so the peso box is hidden.
        EXPECT_FALSE(f.pesos.caja->isVisibleTo(f.window()));   // all dollars: the Part's boxes only
        EXPECT_EQ(f.txtFechaFin->text(), "no");

        // An end before the start lists nothing.
        fechas(f.txtFechaIni, f.txtFechaFin, "2/3/2025", "1/3/2025");
        f.cmdMostrar->click();
        EXPECT_EQ(f.Text1->text(), "0");
        EXPECT_EQ(f.Text2->text(), "0,00");
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(1, 1), "");
    });
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(Listados, BetweenTwoDatesTheDatePickerFillsABoxAndTheListComesBackWhole)
{
    sembrar();
    abrir<frmListaNegocios2Fechas>([&](frmListaNegocios2Fechas& f) {
        fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "1/3/2025");
        f.cmdMostrar->click();
        // The one-day range leaves a single deal, so the refill after the picker shows up as a
        // count of 6.
        ASSERT_EQ(f.Text1->text(), "1");
        // No box clicked yet: the end box. The picker's day 15 of the month it shows.
        const auto elegirDia = [&] {
            // Clicks the first cell that reads "15" in the calendar's table view.
            modal->then<frmCalendario>([](frmCalendario& c) {
                auto* view = c.CalendarTelmor->findChild<QTableView*>();
                for (int r = 0; r < view->model()->rowCount(); ++r)
                    for (int k = 0; k < view->model()->columnCount(); ++k) {
                        const QModelIndex i = view->model()->index(r, k);
                        if (i.data().toString() == "15") {
                            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(i).center());
                            return;
                        }
                    }
            });
            f.cmdCalendario->click();
        };
        elegirDia();
        // The picker opens on today's month.
        const QDate hoy = platform::currentDate();
        // The expected text comes from the same regional short date the window writes.
        const QString dia15 = platform::Regional::instance().shortDate(QDate(hoy.year(), hoy.month(), 15));
        EXPECT_EQ(f.txtFechaFin->text(), dia15);
        EXPECT_EQ(f.txtFechaIni->text(), "1/3/2025");
        EXPECT_EQ(f.Text1->text(), "6");   // the activation lists every deal again
        QTest::mouseClick(f.txtFechaIni, Qt::LeftButton);
        // Clicking the start box marks it as the one the picker fills next; caja1 is false again
        // once the end box is clicked.
        EXPECT_TRUE(f.caja1);
        elegirDia();
        EXPECT_EQ(f.txtFechaIni->text(), dia15);
        QTest::mouseClick(f.txtFechaFin, Qt::LeftButton);
        EXPECT_FALSE(f.caja1);
    });
    // The listing, then the picker once for each box.
    EXPECT_EQ(modal->shown(), (QStringList{"frmListaNegocios2Fechas", "frmCalendario", "frmCalendario"}));
}

TEST_F(Listados, BetweenTwoDatesPrintsTheDatesAndCategoryOfTheListing)
{
    sembrar();
    platform::ScopedRecordingPrinter impresora;
    abrir<frmListaNegocios2Fechas>([&](frmListaNegocios2Fechas& f) {
        // Any category text other than "USADOS" lists new cars, so this lists N4 and N1.
        elegir(f.Combo1, "usados");   // typed: any text but "USADOS" asks for new cars
        EXPECT_EQ(columna(f.negocios.listado, 1), (QStringList{"N4", "N1"}));
        f.Command1->click();
        ASSERT_EQ(impresora->documents().size(), 1u);
        QStringList textos = impresora->last().pageTexts(1);
        // Text 3 of the page is the title; with no range in force it names only the category.
        EXPECT_EQ(textos[3], "LISTADO DE NEGOCIOS       CAT: USADOS");
        EXPECT_TRUE(textos.contains("N4"));
        EXPECT_EQ(textos.last(), "CANTIDAD : 2");
        // Dates typed but not listed: the title names what the rows were listed for.
        fechas(f.txtFechaIni, f.txtFechaFin, "01/03/2025", "1/4/2025");
        f.Command1->click();
        EXPECT_EQ(impresora->last().pageTexts(1)[3], "LISTADO DE NEGOCIOS       CAT: USADOS");
        // The category listed with the range in force: the dated title.
        elegir(f.Combo1, "USADOS");
        f.Command1->click();
        EXPECT_EQ(impresora->last().pageTexts(1)[3],
                  "LISTADO DE NEGOCIOS ENTRE 01/03/2025  -  1/4/2025      CAT: USADOS");
        // A cancelled set-up dialog cancels the print.
        dialogs->answerNextPrinter(false);
        f.Command1->click();
        EXPECT_EQ(impresora->documents().size(), 3u);
    });
    // One success box for each document printed.
    EXPECT_EQ(messages->texts().count("El listado se imprimió con éxito"), 3);
    // Each of the four prints opened a printer set-up dialog, the cancelled one included.
    EXPECT_EQ(dialogs->records().size(), 4u);
}

// ---- Deals by bank ---------------------------------------------------------

TEST_F(Listados, ByBankListsTheBankColumnsAndPicksLiterally)
{
    sembrar();
    platform::ScopedRecordingPrinter impresora;
    abrir<frmListaNegociosBanco>([&](frmListaNegociosBanco& f) {
        EXPECT_EQ(columna(f.negocios.listado, 1), (QStringList{"N4", "100000", "N2", "N1", "N5", "N6"}));
        // Column 8 is the bank as stored, the "%" of N2 included, and empty for N5's null bank.
        EXPECT_EQ(columna(f.negocios.listado, 8), (QStringList{"BBVA", "SANTANDER", "BB%A", "BBVA", "", "BBVA"}));
        // Stored numbers get two decimals ("0" becomes "0,00"); a null or unreadable bank price
        // shows "0".
        EXPECT_EQ(columna(f.negocios.listado, 9), (QStringList{"500,00", "0", "0", "1000,00", "0,00", "0"}));
        EXPECT_EQ(columna(f.negocios.listado, 10),
                  (QStringList{"CREDITO", "LEASING", "TASA CERO", "LEASING", "LEASING", "CREDITO"}));
        EXPECT_EQ(f.Text1->text(), "6");
        // Bank prices of 500 (N4) and 1000 (N1) add to 1500,00; "abc" adds nothing.
        EXPECT_EQ(f.Text2->text(), "1500,00");

        fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "31/3/2025");
        // The pick lists the bank over every date even though dates are typed; the boxes keep
        // them.
        elegir(f.Combo7, "BBVA");   // all of the bank's deals, the dates kept
        EXPECT_EQ(columna(f.negocios.listado, 1), (QStringList{"N4", "N1", "N6"}));
        EXPECT_EQ(f.txtFechaIni->text(), "1/3/2025");
        f.cmdMostrar->click();
        // Of BBVA's deals only N1 falls in March: N4 is in April and N6 has no date.
        EXPECT_EQ(columna(f.negocios.listado, 1), QStringList{"N1"});
        EXPECT_EQ(f.Text2->text(), "1000,00");
        // Neither _ nor % is taken as a pattern: "BB_A" finds nothing, and "BB%A" finds only the
        // deal stored with that text.
        elegir(f.Combo7, "BB_A");   // typed: "_" is no wildcard
        EXPECT_EQ(f.Text1->text(), "0");
        EXPECT_EQ(f.Text2->text(), "0,00");
        elegir(f.Combo7, "BB%A");
        EXPECT_EQ(columna(f.negocios.listado, 1), QStringList{"N2"});
        elegir(f.Combo7, "TODOS");
        EXPECT_EQ(f.txtFechaIni->text(), "");
        EXPECT_EQ(f.Text1->text(), "6");

        // "Mostrar" with "TODOS": every bank in the range; the dates stay.
        fechas(f.txtFechaIni, f.txtFechaFin, "31/3/2025", "1/4/2025");
        f.cmdMostrar->click();
        // Every bank from 31 March to 1 April gives N4 and 100000.
        EXPECT_EQ(columna(f.negocios.listado, 1), (QStringList{"N4", "100000"}));
        EXPECT_EQ(f.txtFechaIni->text(), "31/3/2025");
        f.Combo7->setEditText("");
        // With no bank chosen, "Mostrar" keeps the two rows listed.
        f.cmdMostrar->click();   // no bank: nothing changes
        EXPECT_EQ(f.Text1->text(), "2");

        // No set-up dialog; the dated title names no bank, the totals close.
        f.Command1->click();
        const QStringList textos = impresora->last().pageTexts(1);
        EXPECT_EQ(textos[3], "LISTADO DE NEGOCIOS ENTRE 31/3/2025  -  1/4/2025");
        // The last two lines are the count and N4's bank price of 500,00.
        EXPECT_EQ(textos.mid(textos.size() - 2), (QStringList{"CANTIDAD : 2", "TOTAL PRECIO BANCO : 500,00 U$S"}));
    });
    // Printing from this window never opened a set-up dialog.
    EXPECT_TRUE(dialogs->records().empty());
}

// Prices stored as typed with the regional digit grouping count at their value
// in the cells, the totals and the printout; a text grouped the other way
// round is no number and shows as stored.
TEST_F(Listados, PricesTypedWithDigitGroupingCountAtTheirValue)
{
    // One dollar FIAT sale financed by BBVA on day dia of March, with price and bank price stored
    // as the given texts.
    const auto negocio = [](const char* numero, int dia, const char* precio, const char* banco) {
        Negocio n;
        n.numero = QString::fromUtf8(numero);
        n.marca = "FIAT", n.fecha = QDate(2025, 3, dia), n.precio = QString::fromUtf8(precio);
        n.banco = "BBVA", n.precioBanco = QString::fromUtf8(banco);
        return n;
    };
    // "25.000" uses the regional thousands point and reads as 25000.
    insertar(negocio("G1", 1, "25.000", "15.000"));
    insertar(negocio("G2", 2, "1.234.567,89", "1.000,5"));
    // A comma for thousands and a point for decimals is not the regional form, so these prices are
    // no numbers.
    insertar(negocio("G3", 3, "1,500.75", "2,000.5"));
    platform::ScopedRecordingPrinter impresora;
    abrir<frmListaNegocios2Fechas>([&](frmListaNegocios2Fechas& f) {
        // Newest first: G3 as stored, G2 as 1234567,89, G1 as 25000,00.
        EXPECT_EQ(columna(f.negocios.listado, 7), (QStringList{"1,500.75", "1234567,89", "25000,00"}));
        // 1234567,89 + 25000 = 1259567,89; G3 adds nothing.
        EXPECT_EQ(f.Text2->text(), "1259567,89");
    });
    abrir<frmListaNegociosBanco>([&](frmListaNegociosBanco& f) {
        EXPECT_EQ(columna(f.negocios.listado, 9), (QStringList{"0", "1000,50", "15000,00"}));
        // 15000 + 1000,50 = 16000,50; G3's "2,000.5" shows "0" and adds nothing.
        EXPECT_EQ(f.Text2->text(), "16000,50");
        f.Command1->click();
        EXPECT_EQ(impresora->last().pageTexts(1).last(), "TOTAL PRECIO BANCO : 16000,50 U$S");
    });
}

// ---- New-car sales ---------------------------------------------------------

TEST_F(Listados, NewCarsListOnlyWhenAskedByMakeAndDates)
{
    sembrar();
    Negocio n7;
    // N7: a peso CHEVROLET with register number "AOKB", not electric.
    n7.numero = "N7", n7.marca = "CHEVROLET", n7.fecha = QDate(2025, 3, 10), n7.precio = "700", n7.moneda = "$";
    n7.padron = "AOKB", n7.electrico = 0;
    insertar(n7);
    Negocio n8;
    // N8: a make that is no entry of the box, with no price.
    n8.numero = "N8", n8.marca = "TATA", n8.fecha = QDate(2025, 3, 11), n8.padron = "XX";
    insertar(n8);
    abrir<frmListado0KM>([&](frmListado0KM& f) {
        // Only the header row exists until a make is picked.
        EXPECT_EQ(f.MSFlexGrid1->rows(), 1);   // nothing listed on opening
        EXPECT_EQ(f.Text1->text(), "");
        fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "1/4/2025");
        // "Mostrar" needs a make; with none the grid keeps its single row.
        f.cmdMostrar->click();   // no make: nothing
        EXPECT_EQ(f.MSFlexGrid1->rows(), 1);

        const struct {
            const char* marca;
            QStringList negocios;
        } picks[] = {
            {"CHEVROLET", {"N7", "N1"}},              // electric or not; N6's lower-case markers are no new car
            {"CHEVROLET ELECTRICOS", {"N1"}},
            {"OTROS", {"N4", "N8"}},                  // BYD and a make of no entry
            {"TODOS", {"N4", "N8", "N7", "N1"}},
            {"BYD ELECTRICOS", {}},
            {"TATA", {"N8"}},                         // typed
            {"TATA ELECTRICOS", {}},
        };
        for (const auto& p : picks) {
            // Dates are typed before each pick to show that the pick clears them and lists every
            // date.
            fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "2/3/2025");
            elegir(f.Combo7, QString::fromUtf8(p.marca));
            EXPECT_EQ(columna(f.negocios.listado, 1), p.negocios) << p.marca;
            // The grid grows to exactly one row per sale plus the header, so an empty pick leaves
            // only the header.
            EXPECT_EQ(f.MSFlexGrid1->rows(), int(p.negocios.size()) + 1) << p.marca;   // grown to the sales
            EXPECT_EQ(f.txtFechaIni->text(), "");   // a pick empties the dates
        }
        // In date order the sales are N4 (1 April), N8 (11 March), N7 (10 March) and N1 (1 March).
        elegir(f.Combo7, "TODOS");
        EXPECT_EQ(columna(f.negocios.listado, 4), (QStringList{"", "091", "091", "091"}));   // no customer: no phone
        EXPECT_EQ(columna(f.negocios.listado, 5), (QStringList{"BYD", "TATA", "CHEVROLET", "CHEVROLET"}));
        // The bank column shows the stored bank, empty where none was set.
        EXPECT_EQ(columna(f.negocios.listado, 9), (QStringList{"BBVA", "", "", "BBVA"}));
        EXPECT_EQ(f.Text1->text(), "4");
        // Dollars 30000 (N4) + 1500 (N1) = 31500,00; N8 has no price; N7's 700 goes to the peso
        // box.
        EXPECT_EQ(f.Text2->text(), "31500,00");
        EXPECT_EQ(f.pesos.caja->text(), "700,00");

        // "Mostrar" with both dates; one empty box lists every date; a bad date stops.
        fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "10/3/2025");
        f.cmdMostrar->click();
        // Only N7 and N1 fall between 1 and 10 March.
        EXPECT_EQ(columna(f.negocios.listado, 1), (QStringList{"N7", "N1"}));
        fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "");
        f.cmdMostrar->click();
        EXPECT_EQ(f.Text1->text(), "4");
        // An impossible day stops "Mostrar", and the four sales stay listed.
        fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "32/3/2025");
        f.cmdMostrar->click();
        EXPECT_EQ(f.Text1->text(), "4");
        // Reversed dates list nothing and shrink the grid back to the header.
        fechas(f.txtFechaIni, f.txtFechaFin, "2/3/2025", "1/3/2025");
        f.cmdMostrar->click();
        EXPECT_EQ(f.Text1->text(), "0");
        EXPECT_EQ(f.Text2->text(), "0,00");
        EXPECT_EQ(f.MSFlexGrid1->rows(), 1);
    });
}

TEST_F(Listados, NewCarsDetallesOpensTheDealWindowOrTheRefinancingWindow)
{
    sembrar();
    // Gives the refinancing a new-car register number, so it is listed among the new cars.
    db->exec(QStringLiteral("update Negocios set Padron = 'XX' where IdNegocio = '100000'"));
    // The windows themselves, not the test's openers.
    setAbrirNegocio(previoNegocio);
    setAbrirRefinanciacion(previoRefi);
    abrir<frmListado0KM>([&](frmListado0KM& f) {
        elegir(f.Combo7, "TODOS");
        ASSERT_EQ(columna(f.negocios.listado, 1), (QStringList{"N4", "100000", "N1"}));
        // 100000 has no make, so column 5 names it REFINANCIACION.
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(2, 5), "REFINANCIACION");
        // "Detalles" is disabled until a row is selected.
        EXPECT_FALSE(f.Command2->isEnabled());
        f.MSFlexGrid1->clickCell(2, 0);
        ASSERT_TRUE(f.Command2->isEnabled());
        // The refinancing row opens the refinancing window in edit mode, with the deal and its
        // customer.
        modal->then<frmRefinanciacionCliente>([](frmRefinanciacionCliente& r) {
            EXPECT_EQ(r.lugar, "Edicion");
            EXPECT_EQ(r.idneg, "100000");
            EXPECT_EQ(r.idcli, "1");
        });
        f.Command2->click();
        // Row 3 is N1, an ordinary sale, which opens the deal window instead.
        f.MSFlexGrid1->clickCell(3, 0);
        modal->then<frmNegociosCliente>([](frmNegociosCliente& n) {
            EXPECT_EQ(n.lugar, "Edicion");
            EXPECT_EQ(n.idneg, "N1");
            EXPECT_EQ(n.idcli, "1");
        });
        f.Command2->click();
        EXPECT_EQ(columna(f.negocios.listado, 1), (QStringList{"N4", "100000", "N1"}));   // not refilled
        // A new listing clears the selection and "Detalles".
        elegir(f.Combo7, "BYD");
        EXPECT_FALSE(f.Command2->isEnabled());
        // Called directly with nothing selected; the shown windows below prove it opened none.
        f.Command2_Click();
    });
    EXPECT_EQ(modal->shown(), (QStringList{"frmListado0KM", "frmRefinanciacionCliente", "frmNegociosCliente"}));
}

TEST_F(Listados, NewCarsPrintTheListedSalesAndNothingBeforeAListing)
{
    sembrar();
    platform::ScopedRecordingPrinter impresora;
    abrir<frmListado0KM>([&](frmListado0KM& f) {
        elegir(f.Combo7, "TODOS");
        // With the small seed the new cars are N4 and N1.
        ASSERT_EQ(f.cantNegocios(), 2);
        f.Command1->click();
        const QStringList textos = impresora->last().pageTexts(1);
        EXPECT_EQ(textos[3], "LISTADO DE NEGOCIOS");
        // Both sales are in dollars: 30000 + 1500 = 31500,00, and no peso line follows.
        EXPECT_EQ(textos.last(), "CANTIDAD : 2        MONTO : 31500,00 U$S");   // no peso line
        EXPECT_EQ(textos.filter("01/04/2025").size(), 1);
    });
    // A later opening prints no rows of the earlier listing.
    abrir<frmListado0KM>([&](frmListado0KM& f) {
        f.Command1->click();
        const QStringList textos = impresora->last().pageTexts(1);
        EXPECT_FALSE(textos.contains("01/04/2025"));
        // Nothing listed: the counts print empty, eight blanks apart.
        EXPECT_EQ(textos.last(), "CANTIDAD : " + QString(8, QLatin1Char(' ')) + "MONTO :  U$S");
        // Pesos among the sales: the peso line after the totals.
        db->exec(QStringLiteral("update Negocios set MonedaPV = '$' where IdNegocio = 'N1'"));
        fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "31/3/2025");
        // The CHEVROLET pick lists every date and empties the dates typed just before.
        elegir(f.Combo7, "CHEVROLET");
        // Dates typed after a pick of every date: the title names no dates.
        fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "31/3/2025");
        f.Command1->click();
        // Dates typed after that listing do not date the title.
        EXPECT_EQ(impresora->last().pageTexts(1)[3], "LISTADO DE NEGOCIOS");
        f.cmdMostrar->click();
        f.Command1->click();
        const QStringList conPesos = impresora->last().pageTexts(1);
        EXPECT_EQ(conPesos[3], "LISTADO DE NEGOCIOS ENTRE 1/3/2025  -  31/3/2025");
        // N1, now in pesos, leaves the dollar amount at 0,00 and adds the peso line with its 1500.
        EXPECT_EQ(conPesos.mid(conPesos.size() - 2),
                  (QStringList{"CANTIDAD : 1        MONTO : 0,00 U$S", "MONTO : 1500,00 $"}));
        dialogs->answerNextPrinter(false);
        f.Command1->click();
    });
    // Five clicks, the last one cancelled at set-up, give four documents.
    EXPECT_EQ(impresora->documents().size(), 4u);
    EXPECT_EQ(messages->texts().count("El listado se imprimió con éxito"), 4);
}

// ---- Leasing deals ---------------------------------------------------------

TEST_F(Listados, LeasingListsTheLeasingDealsAndTheirRange)
{
    sembrar();
    platform::ScopedRecordingPrinter impresora;
    abrir<frmListadoNegociosLeasing>([&](frmListadoNegociosLeasing& f) {
        // Only leasing deals: 100000, N1 and N5, newest first.
        EXPECT_EQ(columna(f.negocios.listado, 1), (QStringList{"100000", "N1", "N5"}));
        EXPECT_EQ(columna(f.negocios.listado, 4), (QStringList{"REFINANCIACION", "CHEVROLET", "HYUNDAI"}));
        EXPECT_EQ(f.Text1->text(), "3");
        // Of the three only N1 has a dollar price that reads as a number.
        EXPECT_EQ(f.Text2->text(), "1500,00");
        EXPECT_FALSE(f.pesos.caja->isVisibleTo(f.window()));
        // One empty box makes "Mostrar" do nothing, and all three stay listed.
        fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "");
        f.cmdMostrar->click();
        EXPECT_EQ(f.Text1->text(), "3");
        fechas(f.txtFechaIni, f.txtFechaFin, "28/2/2025", "1/3/2025");
        f.cmdMostrar->click();
        // From 28 February to 1 March: N1 and N5. Row 3, left over from the listing of three, is
        // cleared.
        EXPECT_EQ(columna(f.negocios.listado, 1), (QStringList{"N1", "N5"}));
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(3, 1), "");
        f.Command1->click();
        const QStringList textos = impresora->last().pageTexts(1);
        EXPECT_EQ(textos[3], "LISTADO DE NEGOCIOS POR LEASING ENTRE 28/2/2025  -  1/3/2025");
        EXPECT_EQ(textos.last(), "CANTIDAD : 2");
        // A box emptied after the listing: its dates still title it; the
        // activation's listing of every date has none.
        f.txtFechaFin->clear();
        f.Command1->click();
        EXPECT_EQ(impresora->last().pageTexts(1)[3], "LISTADO DE NEGOCIOS POR LEASING ENTRE 28/2/2025  -  1/3/2025");
        // The activation lists every leasing deal without dates, and its printout says so.
        f.activate();
        f.Command1->click();
        EXPECT_EQ(impresora->last().pageTexts(1)[3], "LISTADO DE NEGOCIOS POR LEASING");
        EXPECT_EQ(impresora->last().pageTexts(1).last(), "CANTIDAD : 3");
    });
    EXPECT_TRUE(dialogs->records().empty());
    EXPECT_EQ(impresora->documents().size(), 3u);
}

TEST_F(Listados, ListingsOnAnEmptyTableShowEmptyBoxes)
{
    abrir<frmListaNegocios2Fechas>([&](frmListaNegocios2Fechas& f) {
        // On opening an empty table, the count and total boxes stay empty rather than showing 0.
        EXPECT_EQ(f.Text1->text(), "");
        EXPECT_EQ(f.Text2->text(), "");
        fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "2/3/2025");
        f.cmdMostrar->click();
        // "Mostrar" writes the counts even when it finds no rows.
        EXPECT_EQ(f.Text1->text(), "0");
        EXPECT_EQ(f.Text2->text(), "0,00");
    });
    platform::ScopedRecordingPrinter impresora;
    abrir<frmListaNegociosBanco>([&](frmListaNegociosBanco& f) {
        EXPECT_EQ(f.Text1->text(), "");
        f.Command1->click();
        const QStringList textos = impresora->last().pageTexts(1);
        EXPECT_TRUE(textos.contains("FECHA"));
        // With nothing listed, the column header is still printed and the total is empty.
        EXPECT_EQ(textos.last(), "TOTAL PRECIO BANCO :  U$S");
    });
}

// ---- The same rows as the window's own tests -------------------------------

// One row of the whole table, as the windows' tests read it.
struct Fila {
    QString numero;
    // Kept as odbc::Value rather than text so a null make can be told apart from an empty one, as
    // OTROS below needs.
    odbc::Value marca;
    QString banco;
    QDate fecha;
    // Register number and registration stay values, because EsUsadoListado takes them as stored.
    odbc::Value padron, matricula;
    bool leasing = false, electrico = false;
};

TEST_F(Listados, EveryFillListsTheRowsOfTheWholeTableThatTheWindowsTestsKeep)
{
    // Every mix of markers, dates, banks, makes and flags that the tests tell apart.
    const QVariant nulo;
    // Null, empty, lower-case and upper-case markers, so every case the category tests tell apart
    // appears.
    const QVariantList padrones{nulo, "", "xx1", "AXXB", "OK", "ok", "P-1"};
    const QVariantList matriculas{nulo, "SAB", "XX", "aokb", "AOKB"};
    const QVariantList dias{nulo, QDate(2025, 2, 28), QDate(2025, 3, 1), QDate(2025, 3, 15), QDate(2025, 3, 31),
                            QDate(2025, 4, 1)};
    const QVariantList bancos{nulo, "BBVA", "bbva", "SANTANDER", "BROU UXA", ""};
    const QVariantList marcas{nulo, "CHEVROLET", "BYD", "HYUNDAI", "FIAT", "chevrolet", "TATA", ""};
    const QVariantList banderas{nulo, 0, 1};
    // The indices use different periods for each column, so the 420 deals mix every marker, date,
    // bank, make and flag. For example, i = 10 gives "AXXB", "SAB", no date, "BBVA", "chevrolet",
    // leasing 1, electric 1.
    for (int i = 0; i < 420; ++i) {
        Negocio n;
        n.numero = QStringLiteral("G%1").arg(i);
        n.padron = padrones[i % padrones.size()];
        n.matricula = matriculas[(i / 7) % matriculas.size()];
        n.fecha = dias[(i * 7 + i / 5) % dias.size()];
        n.banco = bancos[(i * 3 + 1) % bancos.size()];
        n.marca = marcas[(i * 5 + i / 3) % marcas.size()];
        n.leasing = banderas[(i / 2) % 3];
        n.electrico = banderas[(i / 4) % 3];
        n.precio = QString::number(i);
        insertar(n);
    }
    // The whole table in the listings' order.
    std::vector<Fila> tabla;
    {
        auto conexion = db->connect();
        // The listings' order: date descending, with ties ordered by the IdNeg column descending.
        auto rs = conexion->execute(QStringLiteral("select IdNegocio, Marca, Banco, Fecha, Padron, Matricula, "
                                                   "Leasing, Electrico from Negocios order by Fecha desc, IdNeg desc"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            tabla.push_back({rs->at(0).toString(), rs->at(1), rs->at(2).toString(), rs->at(3).toDate(),
                             rs->at(4), rs->at(5), rs->at(6).toInt() == 1, rs->at(7).toInt() == 1});
    }
    // The deal numbers of the whole table that pasa keeps, in the table's order, so a listing must
    // match both the rows and their order.
    const auto esperados = [&](const std::function<bool(const Fila&)>& pasa) {
        QStringList out;
        for (const Fila& f : tabla)
            if (pasa(f))
                out << f.numero;
        return out;
    };
    const RangoFechas marzo{QDate(2025, 3, 1), QDate(2025, 3, 31)};
    // A one-day range checks that a range's last day is kept.
    const RangoFechas unDia{QDate(2025, 3, 31), QDate(2025, 3, 31)};
    const auto ceroKm = [](const Fila& f) { return EsCeroKmListado(f.padron.toString(), f.matricula.toString()); };
    const auto usado = [](const Fila& f) { return EsUsadoListado(f.padron, f.matricula); };
    // The server compares makes and banks in the column's collation, as the fixed statements did.
    const auto igual = [](const QString& a, const char* b) {
        // "bbva" counts as BBVA, so the expected rows include deals stored in lower case.
        return a.compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
    };

    abrir<frmListaNegocios2Fechas>([&](frmListaNegocios2Fechas& f) {
        const auto lista = [&] { return columna(f.negocios.listado, 1); };
        EXPECT_EQ(lista(), esperados([](const Fila&) { return true; }));
        // Each range is listed by "Mostrar"; the category picks then keep it.
        for (const RangoFechas& r : {marzo, unDia}) {
            f.txtFechaIni->setText(platform::Regional::instance().shortDate(r.inicio));
            f.txtFechaFin->setText(platform::Regional::instance().shortDate(r.fin));
            f.cmdMostrar->click();
            EXPECT_EQ(lista(), esperados([&](const Fila& x) { return r.contiene(x.fecha); }));
            elegir(f.Combo1, "USADOS");
            EXPECT_EQ(lista(), esperados([&](const Fila& x) { return r.contiene(x.fecha) && usado(x); }));
            elegir(f.Combo1, "0 KM");
            EXPECT_EQ(lista(), esperados([&](const Fila& x) { return r.contiene(x.fecha) && ceroKm(x); }));
        }
        // Clearing the end box makes the next picks list every date.
        f.txtFechaFin->clear();
        elegir(f.Combo1, "USADOS");
        EXPECT_EQ(lista(), esperados(usado));
        elegir(f.Combo1, "0 KM");
        EXPECT_EQ(lista(), esperados(ceroKm));
    });

    abrir<frmListaNegociosBanco>([&](frmListaNegociosBanco& f) {
        const auto lista = [&] { return columna(f.negocios.listado, 1); };
        EXPECT_EQ(lista(), esperados([](const Fila&) { return true; }));
        for (const char* banco : {"BBVA", "SANTANDER", "BROU UXA"}) {
            elegir(f.Combo7, QString::fromUtf8(banco));
            // Picking a bank lists all its deals, on any date.
            EXPECT_EQ(lista(), esperados([&](const Fila& x) { return igual(x.banco, banco); })) << banco;
            fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "31/03/2025");
            f.cmdMostrar->click();
            // "Mostrar" with the same bank narrows the rows to March.
            EXPECT_EQ(lista(), esperados([&](const Fila& x) { return igual(x.banco, banco) && marzo.contiene(x.fecha); }));
        }
        elegir(f.Combo7, "TODOS");
        fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "31/03/2025");
        f.cmdMostrar->click();
        EXPECT_EQ(lista(), esperados([&](const Fila& x) { return marzo.contiene(x.fecha); }));
    });

    abrir<frmListado0KM>([&](frmListado0KM& f) {
        const auto lista = [&] { return columna(f.negocios.listado, 1); };
        // OTROS is any make outside these eight and not null: an empty make counts as another
        // make.
        static const QStringList ocho{"CHEVROLET", "FIAT", "VOLKSWAGEN", "SUZUKI", "NISSAN", "RENAULT", "TOYOTA", "FAW"};
        const std::pair<const char*, std::function<bool(const Fila&)>> marcas[] = {
            {"CHEVROLET", [&](const Fila& x) { return igual(x.marca.toString(), "CHEVROLET"); }},
            {"CHEVROLET ELECTRICOS",
             [&](const Fila& x) { return igual(x.marca.toString(), "CHEVROLET") && x.electrico; }},
            {"BYD ELECTRICOS", [&](const Fila& x) { return igual(x.marca.toString(), "BYD") && x.electrico; }},
            {"OTROS",
             [&](const Fila& x) {
                 return !x.marca.isNull() && !ocho.contains(x.marca.toString(), Qt::CaseInsensitive);
             }},
            {"TODOS", [](const Fila&) { return true; }},
            {"TATA", [&](const Fila& x) { return igual(x.marca.toString(), "TATA"); }},
        };
        for (const auto& par : marcas) {
            const char* marca = par.first;
            const auto& pasa = par.second;
            elegir(f.Combo7, QString::fromUtf8(marca));
            // Every make choice is also limited to new cars.
            EXPECT_EQ(lista(), esperados([&](const Fila& x) { return pasa(x) && ceroKm(x); })) << marca;
            fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "31/03/2025");
            f.cmdMostrar->click();
            EXPECT_EQ(lista(), esperados([&](const Fila& x) { return pasa(x) && ceroKm(x) && marzo.contiene(x.fecha); }))
                << marca;
        }
    });

    abrir<frmListadoNegociosLeasing>([&](frmListadoNegociosLeasing& f) {
        const auto lista = [&] { return columna(f.negocios.listado, 1); };
        // Only deals whose leasing flag is 1; null and 0 are left out.
        EXPECT_EQ(lista(), esperados([](const Fila& x) { return x.leasing; }));
        fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "31/03/2025");
        f.cmdMostrar->click();
        EXPECT_EQ(lista(), esperados([&](const Fila& x) { return x.leasing && marzo.contiene(x.fecha); }));
    });
}


TEST_F(Listados, ByBankTheIndexedStatementGivesTheRowsOfTheLiteralMatch)
{
    // Banks the equality and the LIKE tell apart (trailing and leading blanks,
    // "ß" against "ss"), wildcards and the escape character stored as text,
    // accents, letter case, Null and empty banks; deals without a date, and
    // several deals of one date.
    const QVariant nulo;
    // Banks that equality and LIKE could tell apart, with the escape character and the wildcards
    // stored as plain text.
    const QVariantList bancos{nulo,     "",        "BBVA",    "bbva",   "BBVA ", " BBVA", "BBVÁ",
                              "BB%A",   "BB_A",    "BBxA",    "B!VA",   "STRAßE", "STRASSE",
                              "strasse", "100%",   "1000",    "100_",   "%",      "_"};
    const QVariantList dias{nulo, QDate(2025, 3, 1), QDate(2025, 3, 15), QDate(2025, 3, 31), QDate(2024, 12, 31)};
    // 3 × 19 × 5 = 285 deals. The date index is shifted by i / 19, so each bank meets every date,
    // null included.
    for (int i = 0; i < 3 * int(bancos.size() * dias.size()); ++i) {
        Negocio n;
        n.numero = QStringLiteral("B%1").arg(i);
        n.banco = bancos[i % bancos.size()];
        n.fecha = dias[(i / bancos.size() + i) % dias.size()];
        insertar(n);
    }
    auto conexion = db->connect();
    const auto numeros = [&](const QString& sql, const QVariantList& valores) {
        QStringList out;
        auto rs = conexion->execute(sql, valores);
        // An empty result is at BOF, so MoveFirst is not called on it.
        if (!rs->BOF())
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                out << rs->text(kIdNegocio);
        return out;
    };
    // The reference: a LIKE on the bank whose pattern escapes its wildcards, kEscapeLiteral naming
    // the escape character.
    const QString literal = QStringLiteral("Banco like ?") + kEscapeLiteral;
    const RangoFechas rango{QDate(2025, 3, 1), QDate(2025, 3, 31)};
    const QVariantList marzo = ValoresRango(rango);
    // Every stored bank but null, plus texts that match no row ("BB!A", "!", "ß") and an accented
    // lower-case "bbvá".
    QVariantList elegidos = bancos.mid(1);
    elegidos << "BB!A" << "!" << "ß" << "bbvá";
    for (const QVariant& b : elegidos) {
        const QString banco = b.toString();
        const QStringList todos = numeros(frmListaNegociosBanco::Consulta(literal), {PatronLiteral(banco)});
        // The indexed statement with its own values must give the same deal numbers, in the same
        // order, as the escaped LIKE.
        EXPECT_EQ(numeros(frmListaNegociosBanco::ConsultaBanco({}), frmListaNegociosBanco::ValoresBanco(banco)), todos)
            << qPrintable(banco);
        // With the March range added to both statements, the two must still agree.
        EXPECT_EQ(numeros(frmListaNegociosBanco::ConsultaBanco(CondicionRango(rango)),
                          marzo + frmListaNegociosBanco::ValoresBanco(banco)),
                  numeros(frmListaNegociosBanco::Consulta(CondicionRango(rango) + QStringLiteral(" and ") + literal),
                          marzo + QVariantList{PatronLiteral(banco)}))
            << qPrintable(banco);
    }
    // The bank's deals come from its index, in the listing's order (no sort).
    auto plan = conexion->execute(QStringLiteral("explain ") + frmListaNegociosBanco::ConsultaBanco({}),
                                  frmListaNegociosBanco::ValoresBanco(QStringLiteral("BBVA")));
    // The plan names the bank-and-date index as its key, and "Extra" shows no filesort, so the
    // order comes from the index.
    EXPECT_EQ(plan->field("key").toString(), "IxNegociosBancoFecha");
    EXPECT_FALSE(plan->field("Extra").toString().contains("filesort"));
}

// ---- A database of the older program ----------------------------------------

// The character sets of the older program's tables, and the program's own.
const char* const kJuegos[] = {"utf8mb4", "latin1", "utf8mb3"};

TEST_F(Listados, TradeInSearchComparesLetterForLetterInEveryCharacterSet)
{
    // Each pass empties the table and converts it, so the searches run once per character set.
    for (const char* juego : kJuegos) {
        SCOPED_TRACE(juego);
        db->exec(QStringLiteral("delete from Negocios"));
        // Converts the table's text columns to the given character set, as in the older program's
        // database.
        db->exec(QStringLiteral("alter table Negocios convert to character set %1").arg(QLatin1String(juego)));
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
        abrir<frmBusPermutas>([&](frmBusPermutas& f) {
            for (const auto& b : busquedas) {
                SCOPED_TRACE(b.texto);
                f.Combo1->setEditText(QString::fromUtf8(b.opcion));
                f.Text1->setText(QString::fromUtf8(b.texto));
                // Calls the search handler directly, as pressing Enter in the box would.
                f.Text1_Enter();
                EXPECT_EQ(columna(f.listado, 0), b.negocios);
            }
            EXPECT_EQ(f.listado.grid()->textMatrix(1, 1), QString());   // the last search listed nothing
        });
        // No conversion or search produced a message box.
        EXPECT_EQ(messages->texts(), QStringList());
    }
}

TEST_F(Listados, CustomersByNotaryOfficeMatchTheKeyLetterForLetterInEveryCharacterSet)
{
    for (const char* juego : kJuegos) {
        SCOPED_TRACE(juego);
        db->exec(QStringLiteral("delete from Clientes"));
        // The customer table is converted for each pass, like the deal table above.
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
        for (const auto& c : clientes)
            db->exec(QStringLiteral("insert into Clientes set Ident = ?, Nombre = 'Núñez', Escribano = ?, Activo = 1"),
                     {c.ident, c.escribano});
        abrir<frmListadoClientesEscribania>([&](frmListadoClientesEscribania& f) {
            // All four customers are listed on opening.
            EXPECT_EQ(f.Text1->text(), "4");
            elegir(f.Combo1, QStringLiteral("QUENDA MIRVEL"));
            // The pick lists customers 3 and 1: not the lower-case "quenda mirvel", nor the
            // customer with a Null notary office.
            EXPECT_EQ(f.Text1->text(), "2");
            EXPECT_EQ(f.MSFlexGrid1->textMatrix(1, 0), "3");
            EXPECT_EQ(f.MSFlexGrid1->textMatrix(1, 1), QString::fromUtf8("Núñez"));
            EXPECT_EQ(f.MSFlexGrid1->textMatrix(2, 0), "1");
        });
        EXPECT_EQ(messages->texts(), QStringList());
    }
}

TEST_F(Listados, DealListingsKeepADealWithATimeOfDayOnTheLastDayOfTheRange)
{
    // A DATETIME column gives the deals a time of day, as in the older program.
    db->exec(QStringLiteral("alter table Negocios modify Fecha datetime"));
    const struct {
        const char* numero;
        const char* fecha;
    } negocios[] = {
        {"ANTES", "2025-02-28 23:59:59"},
        {"PRIMERO", "2025-03-01 00:00:00"},
        {"ULTIMO", "2025-03-31 18:30:00"},
        {"DESPUES", "2025-04-01 00:00:00"},
        {"VISPERA", "9999-11-30 23:59:59"},
        {"DICIEMBRE", "9999-12-01 00:00:00"},
        {"FIN", "9999-12-31 23:59:59"},   // the calendar's last day has no day after it
    };
    // Each deal is of every kind the listings select: a new Chevrolet, financed
    // by BBVA, by leasing, moved by ANSELVO, through the notary office OTRAS.
    for (const auto& n : negocios)
        db->exec(QStringLiteral("insert into Negocios set IdNegocio = ?, Fecha = ?, Marca = 'CHEVROLET', "
                                "Padron = 'XXX1', Matricula = 'SAB 1', Banco = 'BBVA', PrecioBanco = '1000', "
                                "Leasing = 1, Traslado = 'ANSELVO', Escribania = 'OTRAS', PrecioVenta = '100', "
                                "MonedaPV = 'U$S'"),
                 {QString::fromUtf8(n.numero), QString::fromUtf8(n.fecha)});
    // Each range is also a month of the notary office's month and year pick.
    const struct {
        const char* inicio;
        const char* fin;
        const char* mes;
        const char* anio;
        const char* ultimoListado;   // the date cell of the newest deal listed
        QStringList enElRango;       // newest first
    } rangos[] = {
        {"1/3/2025", "31/3/2025", "MARZO", "2025", "31/03/2025", {"ULTIMO", "PRIMERO"}},
        {"1/12/9999", "31/12/9999", "DICIEMBRE", "9999", "31/12/9999", {"FIN", "DICIEMBRE"}},
    };
    // A pointer that the loop below moves, so the lambdas, which capture by reference, always read
    // the current range.
    const auto* rango = &rangos[0];

    // Generic, so one helper types the range and presses "Mostrar" in every window that has those
    // boxes.
    const auto mostrar = [&](auto& f) {
        fechas(f.txtFechaIni, f.txtFechaFin, rango->inicio, rango->fin);
        f.cmdMostrar->click();
    };
    const struct {
        const char* ventana;
        std::function<QStringList()> listar;
    } listados[] = {
        {"between two dates",
         [&] {
             return numerosTras<frmListaNegocios2Fechas>([&](frmListaNegocios2Fechas& f) {
                 mostrar(f);
                 // The cell shows only the date of ULTIMO, not its time.
                 EXPECT_EQ(f.MSFlexGrid1->textMatrix(1, 0), rango->ultimoListado);   // the date part
             });
         }},
        {"between two dates, new cars",
         [&] {
             return numerosTras<frmListaNegocios2Fechas>([&](frmListaNegocios2Fechas& f) {
                 fechas(f.txtFechaIni, f.txtFechaFin, rango->inicio, rango->fin);
                 elegir(f.Combo1, "0 KM");
             });
         }},
        {"by bank, every bank",
         [&] {
             return numerosTras<frmListaNegociosBanco>([&](frmListaNegociosBanco& f) {
                 f.Combo7->setEditText("TODOS");
                 mostrar(f);
             });
         }},
        {"by bank, one bank",
         [&] {
             return numerosTras<frmListaNegociosBanco>([&](frmListaNegociosBanco& f) {
                 elegir(f.Combo7, "BBVA");
                 mostrar(f);
             });
         }},
        {"new cars",
         [&] {
             return numerosTras<frmListado0KM>([&](frmListado0KM& f) {
                 elegir(f.Combo7, "CHEVROLET");
                 mostrar(f);
             });
         }},
        {"leasing", [&] { return numerosTras<frmListadoNegociosLeasing>(mostrar); }},
        {"commissions of a maker",
         [&] {
             return numerosTras<frmListadoComisiones>([&](frmListadoComisiones& f) {
                 elegir(f.Combo7, "CHEVROLET");
                 mostrar(f);
             });
         }},
        {"commissions of a bank",
         [&] {
             return numerosTras<frmListadoComisiones>([&](frmListadoComisiones& f) {
                 elegir(f.Combo7, "BBVA");
                 mostrar(f);
             });
         }},
        {"transfers of an agent",
         [&] {
             return numerosTras<frmListadoNegociosTraslado>([&](frmListadoNegociosTraslado& f) {
                 elegir(f.Combo13, "ANSELVO");
                 mostrar(f);
             });
         }},
        {"notary office, month and year",
         [&] {
             QStringList r;
             abrir<frmBusNegEscr>([&](frmBusNegEscr& f) {
                 elegir(f.Combo1, "OTRAS");
                 elegir(f.Combo2, QString::fromUtf8(rango->anio));
                 elegir(f.Combo3, QString::fromUtf8(rango->mes));
                 // The notary listing shows the deal number in column 0.
                 r = columna(f.negocios.listado, 0);
             });
             return r;
         }},
        {"deal list, oldest first",
         [&] {
             QStringList r;
             abrir<frmListaNegocios>([&](frmListaNegocios& f) {
                 fechas(f.txtFechaIni, f.txtFechaFin, rango->inicio, rango->fin);
                 f.cmdMostrar_Click();
                 // The deal list shows the oldest first, so prepending turns it to newest first
                 // for the comparison.
                 for (const QString& n : columna(f.listado, 0))
                     r.prepend(n);
             });
             return r;
         }},
    };
    // Both ranges run through every listing; the pointer is set before the lambdas read it.
    for (const auto& rangoActual : rangos) {
        rango = &rangoActual;
        for (const auto& l : listados) {
            SCOPED_TRACE(std::string(l.ventana) + " " + rango->inicio + "-" + rango->fin);
            messages->clear();
            // Each listing must give both deals of its month, newest first, and no deal outside
            // it.
            EXPECT_EQ(l.listar(), rango->enElRango);
            EXPECT_EQ(messages->texts(), QStringList());
        }
    }
}

// Deals of an older database (a DATETIME Fecha, Null columns) edited in the
// deal window keep their place in the listings: the commission listings still
// fall back on the sale price where the bank or maker price is Null, and a
// deal with no register number or registration is still not a used car.
TEST_F(Listados, AnEditOfAnOlderDealKeepsItsCommissionsAndItsCategory)
{
    db->exec(QStringLiteral("alter table Negocios modify Fecha datetime"));
    // VIEJO has no register number, registration, bank price or maker price: the columns left out
    // of the insert stay as the table makes them.
    db->exec(QStringLiteral("insert into Negocios set IdNegocio = 'VIEJO', IdCliente = 1, NombreCliente = 'ANA', "
                            "Marca = 'FORD', Modelo = 'KA', Fecha = '2025-03-10 18:30:00', PrecioVenta = '15000', "
                            "MonedaPV = 'U$S', Banco = 'BBVA', Color = 'ROJO'"));
    db->exec(QStringLiteral("insert into Negocios set IdNegocio = 'NUEVO', IdCliente = 1, NombreCliente = 'ANA', "
                            "Marca = 'CHEVROLET', Modelo = 'ONIX', Fecha = '2025-03-20 10:00:00', "
                            "PrecioVenta = '20000', MonedaPV = 'U$S', Padron = 'XXX1', ComisionChevrolet = '2', "
                            "Banco = 'BBVA', Color = 'ROJO'"));
    // BBVA's rate of 1,5 gives the bank commissions: 20000 × 1,5 / 100 = 300 and 15000 × 1,5 / 100
    // = 225.
    db->exec(QStringLiteral("insert into Comisiones set Institucion = 'BBVA', Comision = 1.5"));

    // The rows of the BBVA and CHEVROLET commission listings and of the used
    // and new cars between two dates.
    const auto listar = [&] {
        QStringList filas;
        abrir<frmListadoComisiones>([&](frmListadoComisiones& f) {
            fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "31/3/2025");
            for (const char* institucion : {"BBVA", "CHEVROLET"}) {
                elegir(f.Combo7, QString::fromLatin1(institucion));
                f.cmdMostrar->click();
                // For each institution: its name, its rows, then Text2 and Text1, which are the
                // amount and the commission totals.
                filas << QString::fromLatin1(institucion) << gridRows(*f.MSFlexGrid1) << f.Text2->text()
                      << f.Text1->text();
            }
        });
        abrir<frmListaNegocios2Fechas>([&](frmListaNegocios2Fechas& f) {
            fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "31/3/2025");
            for (const char* categoria : {"USADOS", "0 KM"}) {
                elegir(f.Combo1, QString::fromLatin1(categoria));
                filas << QString::fromLatin1(categoria) << columna(f.negocios.listado, 1);
            }
        });
        return filas;
    };
    // The rows before the edits, which the rows after must equal.
    const QStringList antes = listar();
    // The sale price stands in for the Null bank and maker prices; neither
    // deal is a used car.
    EXPECT_EQ(antes,
              (QStringList{"BBVA", "20/03/2025|NUEVO|1|ANA|CHEVROLET|ONIX||20000,00||300,00|1,5",
                           "10/03/2025|VIEJO|1|ANA|FORD|KA||15000,00||225,00|1,5", "35000,00", "525,00",
                           "CHEVROLET", "20/03/2025|NUEVO|1|ANA|CHEVROLET|ONIX||20000,00|20000,00|400,00|2",
                           "20000,00", "400,00", "USADOS", "0 KM", "NUEVO"}));

    for (const char* numero : {"VIEJO", "NUEVO"}) {
        SCOPED_TRACE(numero);
        // The window's fields are set before showModal, so it opens the deal in edit mode.
        frmNegociosCliente& f = platform::form<frmNegociosCliente>();
        f.lugar = QStringLiteral("Edicion");
        f.idneg = QString::fromLatin1(numero);
        f.idcli = QStringLiteral("1");
        modal->then<frmNegociosCliente>([](frmNegociosCliente& v) {
            // Changes one text and saves. The count of 'VERDE' rows below shows that both deals
            // were saved through this window.
            v.Text35->setText(QStringLiteral("VERDE"));
            v.Command2->click();
        });
        f.showModal();
    }
    EXPECT_EQ(messages->texts().count(QString::fromUtf8("El Negocio se editó con éxito")), 2);
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from Negocios where Color = 'VERDE'")).toInt(), 2);
    // After both edits the commissions and categories of both deals list exactly as before.
    EXPECT_EQ(listar(), antes);
}

} // namespace
