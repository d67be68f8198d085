// The commission, notary-office, reseller and transfer listings against the
// real database on one small seed: their statements, cells, totals, picks,
// "Detalles" and printing; and the commission arithmetic as one table.
#include "app/frmPrincipal.h"
#include "deals/Detalles.h"
#include "deals/frmNegociosCliente.h"
#include "listings/deals/frmBusNegEscr.h"
#include "listings/deals/frmListadoComisiones.h"
#include "listings/deals/frmListadoNegociosRevendedores.h"
#include "listings/deals/frmListadoNegociosTraslado.h"
#include "listings/frmCalendario.h"
#include "platform/RecordingPrinter.h"
#include "support/Cajas.h"
#include "support/GridRows.h"
#include "support/WindowDatabaseTest.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using platform::MsgAnswer;

namespace {

// One deal of the seed.
struct Negocio {
    QString numero;
    int cliente = 1;
    // Fields left unset stay null QVariants and reach the row as Null, not as empty text; the
    // notary-office test depends on that, since one seeded office is Null and another is the empty
    // string.
    QVariant fecha, marca = QStringLiteral("CHEVROLET"), precio, moneda = QStringLiteral("U$S"), padron,
                    matricula = QStringLiteral("SAB"), banco, precioBanco, precioCh, comisionCh, precioByd,
                    comisionByd, escribania, traslado, revendedor;
};

// An explicit null QVariant, written where a field or a document column must be Null rather than
// empty, so the seed reads the same either way it is set.
const QVariant kNulo;

// Fixture over the real database. It records which deal or refinancing a "Detalles" button asks to
// open, instead of opening a window, so tests can compare `abiertos` with the expected "negocio N
// C" or "refinanciacion N C" strings.
class ListadosVarios : public WindowDatabaseTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first so the database and window doubles exist before the open
        // hooks are swapped.
        WindowDatabaseTest::SetUp();
        // The previous hook is kept so TearDown can put it back; a recorder left installed would
        // leak into later tests.
        previoNegocio =
            setAbrirNegocio([this](const QString& n, const QString& c) { abiertos << "negocio " + n + " " + c; });
        previoRefi = setAbrirRefinanciacion(
            [this](const QString& n, const QString& c) { abiertos << "refinanciacion " + n + " " + c; });
    }
    void TearDown() override
    {
        // Restored before the base tear-down, the reverse of SetUp's order.
        setAbrirNegocio(previoNegocio);
        setAbrirRefinanciacion(previoRefi);
        WindowDatabaseTest::TearDown();
    }

    // Writes one deal row. Model 'M', year '2024', 12 instalments and 2 vouchers are fixed, which
    // is why every expected grid row reads "M|2024" and the notary rows end in "12|2".
    void insertar(const Negocio& n)
    {
        // The customer's name comes from its number: 1, 2 and 3 pick the three seed names, index 0
        // is empty, and QStringList::value turns any other number into an empty name instead of
        // failing.
        db->exec(QStringLiteral(
                     "insert into Negocios set IdNegocio = ?, IdCliente = ?, NombreCliente = ?, Marca = ?, "
                     "Modelo = 'M', `Año` = '2024', Fecha = ?, PrecioVenta = ?, MonedaPV = ?, Padron = ?, "
                     "Matricula = ?, Banco = ?, PrecioBanco = ?, PrecioChevrolet = ?, ComisionChevrolet = ?, "
                     "PrecioBYD = ?, ComisionBYD = ?, Escribania = ?, Traslado = ?, Revendedor = ?, "
                     "CantCuotas = '12', CantVales = '2'"),
                 {n.numero, n.cliente, QStringList{"", "ANA", "BETO", "CARLA"}.value(n.cliente), n.marca, n.fecha,
                  n.precio, n.moneda, n.padron, n.matricula, n.banco, n.precioBanco, n.precioCh, n.comisionCh,
                  n.precioByd, n.comisionByd, n.escribania, n.traslado, n.revendedor});
    }

    // Adds one debt document to Cuotas or Vales. The table name is spliced into the text while
    // customer, amount, payment state and currency are bound, so a Null currency or payment state
    // reaches the column as Null.
    void documento(const char* tabla, const char* cliente, const char* monto, const QVariant& moneda,
                   const QVariant& pago)
    {
        db->exec(QStringLiteral("insert into %1 set Cliente = ?, Nombre = 'X', Monto = ?, Vencimiento = '2025-06-01', "
                                "Pago = ?, Moneda = ?")
                     .arg(QLatin1String(tabla)),
                 {QString::fromUtf8(cliente), QString::fromUtf8(monto), pago, moneda});
    }

    // Customer 1 has two deals of reseller 7 and owes in both currencies;
    // customer 2 owes pesos only; customer 3 owes nothing.
    void sembrar()
    {
        // Builds a deal with the struct defaults (a new CHEVROLET in dollars) and only number,
        // customer and date set.
        auto n = [](const char* numero, int cliente, QDate fecha) {
            Negocio x;
            x.numero = QString::fromUtf8(numero);
            x.cliente = cliente;
            x.fecha = fecha;
            return x;
        };
        Negocio n1 = n("N1", 1, QDate(2025, 3, 10));
        // Maker price 18000 at 2.5 % gives 450; the bank price 10000 at the bank's 1.5 % gives
        // 150.
        n1.precio = "20000", n1.padron = "XXX1", n1.precioCh = "18000", n1.comisionCh = "2.5", n1.banco = "BBVA";
        n1.precioBanco = "10000", n1.escribania = "QUORVEL LTDA", n1.traslado = "ANSELVO", n1.revendedor = "7";
        Negocio n2 = n("N2", 1, QDate(2025, 3, 20));
        // Sale price with a decimal comma and no maker price: the commission falls back to the
        // sale price, 3 % of 15000.5 = 450.015, shown as 450,02.
        n2.precio = "15000,5", n2.matricula = "OK", n2.comisionCh = "3", n2.escribania = "QUENDA MIRVEL";
        n2.traslado = "RODAVEX", n2.revendedor = "7";
        Negocio n3 = n("N3", 2, QDate(2025, 3, 15));   // a used car
        n3.precio = "8000", n3.padron = "P3", n3.banco = "BBVA", n3.escribania = "QUENDAVIA OSTRAL Y P.BRAVIK";
        n3.revendedor = "7";
        // Number 100000 with an empty make: the listings show it as a refinancing. Its bank price
        // "abc" is no number, so its commission is 0.
        Negocio n4 = n("100000", 2, QDate(2025, 3, 31));   // a refinancing
        n4.marca = "", n4.matricula = "", n4.padron = "", n4.precio = "500", n4.banco = "SANTANDER";
        n4.precioBanco = "abc", n4.escribania = "OTRAS", n4.traslado = "PEREZ", n4.revendedor = "3";
        Negocio n5 = n("N5", 3, QDate(2025, 4, 1));
        // Empty maker price: no maker cell and no commission. The office is Null, unlike N6's
        // empty office.
        n5.precio = "1000", n5.matricula = "XX", n5.precioCh = "", n5.comisionCh = "2", n5.escribania = kNulo;
        Negocio n6 = n("N6", 3, QDate(2025, 3, 1));
        // Percentage "x" is no number, so the commission is 0 and the percentage cell is empty.
        n6.precio = "600", n6.matricula = "AOKB", n6.precioCh = "500", n6.comisionCh = "x", n6.escribania = "";
        n6.revendedor = "7";
        // Dated in February, so it falls outside every March range used below.
        Negocio n7 = n("N7", 3, QDate(2025, 2, 28));
        n7.matricula = "OK", n7.precio = "900", n7.escribania = "QUENDA MIRVEL";
        for (const Negocio& x : {n1, n2, n3, n4, n5, n6, n7})
            insertar(x);

        // Customer 1's unpaid dollar debt is 200 in Cuotas plus 25.5 in Vales = 225.5. The paid
        // 50, the Null-state 40 and the "01" row are left out. The 100 in "$" and the 30 in "u$s"
        // make 130 in pesos.
        documento("Cuotas", "1", "100", "$", 0);
        documento("Cuotas", "1", "200", "U$S", 0);
        documento("Cuotas", "1", "50", "U$S", 1);       // paid
        documento("Cuotas", "1", "40", "U$S", kNulo);   // no payment state: not unpaid
        documento("Cuotas", "1", "30", "u$s", 0);       // not exactly "U$S": pesos
        documento("Cuotas", "01", "999", "U$S", 0);     // another customer number as text
        documento("Vales", "1", "25.5", "U$S", 0);
        // Customer 2's only debt: 70 with a Null currency, counted as pesos.
        documento("Vales", "2", "70", kNulo, 0);        // no currency: pesos
        // Resellers list as "Ident- Nombre" in the reseller combo; deals refer to them by the
        // Ident as text.
        db->exec("insert into Revendedores set Ident = 7, Nombre = 'ANA-MARIA'");
        db->exec("insert into Revendedores set Ident = 3, Nombre = 'AUTOMOTORA SUR'");
        // Institution rates. The bank listing takes the rate from this table by the institution
        // named in the combo.
        db->exec("insert into Comisiones set Institucion = 'BBVA', Comision = 1.5");
        db->exec("insert into Comisiones set Institucion = 'SANTANDER', Comision = 2");
    }

    // The action is queued on the modal double before showModal, so it runs while the form is
    // open. Every expectation inside it is checked before the window closes.
    template <class F>
    void abrir(const std::function<void(F&)>& accion)
    {
        modal->then<F>(accion);
        platform::form<F>().showModal();
    }

    // Reads one column of a listing from row 1 up to, but not including, `l.fila`. Row 0 holds the
    // headers.
    static QStringList columna(const platform::Listing& l, int col)
    {
        QStringList c;
        for (int r = 1; r < l.fila; ++r)
            c << l.grid()->textMatrix(r, col);
        return c;
    }

    AbrirNegocioFn previoNegocio, previoRefi;
    QStringList abiertos;
};

// ---- Commissions -----------------------------------------------------------

struct CasoComision {
    // Label for SCOPED_TRACE, so a failing row names its case.
    const char* caso;
    // Chooses FilaMarca (maker) when true, FilaBanco (bank) when false.
    bool marca;
    odbc::Value venta, precio, porcentaje;   // precio: the maker's price or the financed amount
    const char* tasa;                          // the bank's rate
    // Expected cells as the grid shows them with decimal commas; `monto` and `suma` are the texts
    // of the amount and commission as summed, with a decimal point and trailing zeros dropped.
    const char *celdaPrecio, *celdaMarca, *comision, *celdaPorcentaje, *monto, *suma;
};

// Each row runs one price/percentage pair through the same row builders the listing uses. Each
// expectation is traced here: 2.5 % of 18000 = 450, and 1 % of 0,5 = 0.005, rounded half away from
// zero to 0,01. 1.25 % of 1234567,89 = 15432.098625, which gives 15432,10, while the sum text
// drops the trailing zero to "15432.1".
TEST(ComisionFila, MakerAndBankRowsAsTheListingComputesThem)
{
    using V = odbc::Value;
    // Builds a text Value; V() is a null Value, the "no price" cases.
    const auto t = [](const char* s) { return V::fromText(QString::fromUtf8(s)); };
    const CasoComision casos[] = {
        {"maker price", true, t("20000"), t("18000"), t("2.5"), "", "20000,00", "18000,00", "450,00", "2.5",
         "18000", "450"},
        {"no maker price: the sale price", true, t("15000,5"), V(), t("3"), "", "15000,50", "15000,50", "450,02",
         "3", "15000.5", "450.02"},
        {"empty maker price: no commission", true, t("1000"), t(""), t("2"), "", "1000,00", "", "0", "2", "1000",
         "0"},
        {"percent no number", true, t("600"), t("500"), t("x"), "", "600,00", "500,00", "0", "", "500", "0"},
        {"neither price a number", true, t("abc"), t("def"), t("2"), "", "abc", "def", "0", "2", "", "0"},
        {"commission on the shown price", true, t("1"), t("100,555"), t("10"), "", "1,00", "100,56", "10,06",
         "10", "100.56", "10.06"},
        {"bank price", false, t("20000"), t("10000"), V(), "1.5", "10000,00", "", "150,00", "1,5", "10000", "150"},
        {"no bank price: the sale price", false, t("8000"), V(), V(), "1.5", "8000,00", "", "120,00", "1,5", "8000",
         "120"},
        {"bank price no number", false, t("500"), t("abc"), V(), "2", "abc", "", "0", "2", "", "0"},
        {"no rate", false, t("500"), t("333,33"), V(), "0", "333,33", "", "0,00", "0", "333.33", "0"},
        {"half a cent away from zero", false, t("0"), t("0,5"), V(), "1", "0,50", "", "0,01", "1", "0.5", "0.01"},
        // Prices as typed read their digit grouping; the percentage, stored
        // with a decimal point, is the decimal it is.
        {"grouped prices, percent with a point", true, t("25.000"), t("20.000"), t("1.250"), "", "25000,00",
         "20000,00", "250,00", "1.250", "20000", "250"},
        {"grouped bank price", false, t("25.000"), t("1.234.567,89"), V(), "1.25", "1234567,89", "", "15432,10",
         "1,25", "1234567.89", "15432.1"},
    };
    // One pass per case; SCOPED_TRACE tags any failure with the case label.
    for (const CasoComision& c : casos) {
        SCOPED_TRACE(c.caso);
        // The maker builder takes the percentage as a Value from the deal, the bank builder takes
        // the rate as text from Comisiones, so the two paths read their percentage differently.
        const auto f = c.marca ? frmListadoComisiones::FilaMarca(c.venta, c.precio, c.porcentaje)
                               : frmListadoComisiones::FilaBanco(c.venta, c.precio, QString::fromUtf8(c.tasa));
        EXPECT_EQ(f.precio, QString::fromUtf8(c.celdaPrecio));
        EXPECT_EQ(f.precioMaker, QString::fromUtf8(c.celdaMarca));
        EXPECT_EQ(f.comision, QString::fromUtf8(c.comision));
        EXPECT_EQ(f.porcentaje, QString::fromUtf8(c.celdaPorcentaje));
        // The amount is absent when neither price is a number; the expectation then is the empty
        // string.
        EXPECT_EQ(f.monto ? f.monto->texto() : QString(), QString::fromUtf8(c.monto));
        // The commission added to the totals: "0" when nothing could be computed, never absent.
        EXPECT_EQ(f.sumaComision.texto(), QString::fromUtf8(c.suma));
    }
}

TEST_F(ListadosVarios, CommissionsOfAMakerTheirTotalsAndPrintout)
{
    // Full seed; the listing below sees only the deals of its make, range and new-car condition.
    sembrar();
    platform::ScopedRecordingPrinter impresora;
    abrir<frmListadoComisiones>([&](frmListadoComisiones& f) {
        EXPECT_EQ(f.caption(), "Listado de Comisiones");
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(0, 8), "Precio CH.");
        // Nothing listed yet: printing prints no rows.
        f.Command1->click();
        ASSERT_EQ(impresora->documents().size(), 1u);
        EXPECT_FALSE(impresora->last().pageTexts(1).contains("N1"));

        // The start box is written with leading zeros and the end box without; the printed title
        // below repeats both as typed.
        fechas(f.txtFechaIni, f.txtFechaFin, "01/03/2025", "1/4/2025");
        // With no institution picked, no listing is made and the total stays empty rather than
        // "0,00".
        f.cmdMostrar->click();   // no institution: nothing
        EXPECT_EQ(f.Text1->text(), "");
        elegir(f.Combo7, "CHEVROLET");
        // An impossible date makes no range, so nothing is listed.
        f.txtFechaFin->setText("31/02/2025");
        f.cmdMostrar->click();   // no valid range: nothing
        EXPECT_EQ(f.negocios.cantidad(), 0);
        f.txtFechaFin->setText("1/4/2025");
        f.cmdMostrar->click();
        // New CHEVROLET cars of the range, newest first; the used N3 and the
        // February N7 are left out.
        EXPECT_EQ(gridRows(*f.MSFlexGrid1),
                  (QStringList{"01/04/2025|N5|3|CARLA|CHEVROLET|M|2024|1000,00||0|2",
                               "20/03/2025|N2|1|ANA|CHEVROLET|M|2024|15000,50|15000,50|450,02|3",
                               "10/03/2025|N1|1|ANA|CHEVROLET|M|2024|20000,00|18000,00|450,00|2.5",
                               "01/03/2025|N6|3|CARLA|CHEVROLET|M|2024|600,00|500,00|0|"}));
        // Amount total: N5's sale price 1000 plus 15000,50 plus 18000 plus 500 = 34500,50, each
        // deal counted at the price its commission rests on.
        EXPECT_EQ(f.Text2->text(), "34500,50");
        // Commission total: 0 + 450,02 + 450,00 + 0 = 900,02.
        EXPECT_EQ(f.Text1->text(), "900,02");

        f.Command1->click();
        const QStringList textos = impresora->last().pageTexts(1);
        EXPECT_TRUE(textos.contains("LISTADO DE COMISIONES CHEVROLET ENTRE 01/03/2025  -  1/4/2025"));
        // The last printed line carries both totals in dollars.
        EXPECT_EQ(textos.last(), "MONTO : 34500,50 U$S        COMISIONES : 900,02 U$S");
        // A cancelled set-up dialog cancels the print.
        dialogs->answerNextPrinter(false);
        f.Command1->click();
        EXPECT_EQ(impresora->documents().size(), 2u);

        elegir(f.Combo7, "BYD");
        f.cmdMostrar->click();
        EXPECT_EQ(f.negocios.cantidad(), 0);
        EXPECT_EQ(f.Text1->text(), "0,00");
        EXPECT_EQ(f.Text2->text(), "0,00");
        // Typed lower case names no entry, since the make is compared exactly.
        f.Combo7->setEditText("chevrolet");   // typed: the entries are compared exactly
        f.cmdMostrar->click();
        EXPECT_EQ(f.negocios.cantidad(), 0);
    });
    // Two successful prints, two messages; the cancelled print gives none.
    EXPECT_EQ(messages->texts().count(QString::fromUtf8("El listado se imprimió con éxito")), 2);
}

// A maker's percentage and a bank's rate stored as "1.250" count as 1.25 when
// the decimal separator is ","; the prices typed with grouping at their value.
TEST_F(ListadosVarios, AStoredRateOrPercentageIsTheDecimalItIs)
{
    // Prices written with thousands grouping; percentage and rate written with a decimal point.
    Negocio ch;
    ch.numero = "C1", ch.fecha = QDate(2025, 3, 10), ch.precio = "25.000", ch.padron = "XXX";
    ch.precioCh = "20.000", ch.comisionCh = "1.250", ch.banco = "HSBC", ch.precioBanco = "30.000";
    insertar(ch);
    // The rate is stored as a number, so "1.250" here is 1.25.
    db->exec("insert into Comisiones set Institucion = 'HSBC', Comision = 1.250");
    abrir<frmListadoComisiones>([&](frmListadoComisiones& f) {
        fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "31/3/2025");
        elegir(f.Combo7, "CHEVROLET");
        f.cmdMostrar->click();
        // 1.25 % of the maker price 20.000 (20000) = 250. The percentage cell shows the stored
        // text "1.250".
        EXPECT_EQ(gridRows(*f.MSFlexGrid1),
                  QStringList{"10/03/2025|C1|1|ANA|CHEVROLET|M|2024|25000,00|20000,00|250,00|1.250"});
        EXPECT_EQ(f.Text2->text(), "20000,00");
        EXPECT_EQ(f.Text1->text(), "250,00");
        elegir(f.Combo7, "HSBC");
        f.cmdMostrar->click();
        // The bank row: the bank price 30.000 read as 30000, 1.25 % = 375. The rate cell is the
        // rate with a decimal comma.
        EXPECT_EQ(gridRows(*f.MSFlexGrid1),
                  QStringList{"10/03/2025|C1|1|ANA|CHEVROLET|M|2024|30000,00||375,00|1,25"});
        EXPECT_EQ(f.Text1->text(), "375,00");
    });
}

// A maker's percentage edited in the deal window as the window shows it
// ("1.175" over "1.125", "1.250" over "2.5") is the percentage the commission
// listing computes with, never a thousand times more.
TEST_F(ListadosVarios, APercentageEditedInTheDealWindowIsThePercentageListed)
{
    // A CHEVROLET deal with a maker percentage and a BYD copy with the maker fields nulled and the
    // BYD price and percentage set.
    Negocio ch;
    ch.numero = "C1", ch.fecha = QDate(2025, 3, 10), ch.precio = "25000", ch.padron = "XXX", ch.matricula = "XXX";
    ch.banco = "BBVA", ch.precioCh = "20000", ch.comisionCh = "1.125";
    Negocio byd = ch;
    byd.numero = "B1", byd.marca = "BYD", byd.precioCh = kNulo, byd.comisionCh = kNulo;
    byd.precioByd = "30000", byd.comisionByd = "2.5";
    insertar(ch);
    insertar(byd);
    // Opens the deal window in edit mode for one deal of customer 1. The mode, deal and customer
    // are set before showModal, so the form loads that deal when shown. The queued action edits a
    // box and clicks the button that saves.
    const auto editar = [&](const QString& numero, const std::function<void(frmNegociosCliente&)>& cambiar) {
        frmNegociosCliente& f = platform::form<frmNegociosCliente>();
        f.lugar = QStringLiteral("Edicion");
        f.idneg = numero;
        f.idcli = QStringLiteral("1");
        modal->then<frmNegociosCliente>([&](frmNegociosCliente& v) {
            cambiar(v);
            v.Command2->click();
        });
        f.showModal();
    };
    editar("C1", [](frmNegociosCliente& f) {
        // The window shows the stored maker percentage as text.
        EXPECT_EQ(f.Text28->text(), "1.125");
        f.Text28->setText("1.175");
    });
    editar("B1", [](frmNegociosCliente& f) {
        // The BYD percentage sits in its own box.
        EXPECT_EQ(f.Text33->text(), "2.5");
        f.Text33->setText("1.250");
    });
    // Each save gives one success message, two in all.
    EXPECT_EQ(messages->texts().count(QString::fromUtf8("El Negocio se editó con éxito")), 2);

    abrir<frmListadoComisiones>([&](frmListadoComisiones& f) {
        fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "31/3/2025");
        elegir(f.Combo7, "CHEVROLET");
        f.cmdMostrar->click();
        // 1.175 % of 20000,00.
        EXPECT_EQ(gridRows(*f.MSFlexGrid1),
                  QStringList{"10/03/2025|C1|1|ANA|CHEVROLET|M|2024|25000,00|20000,00|235,00|1.175"});
        EXPECT_EQ(f.Text1->text(), "235,00");
        elegir(f.Combo7, "BYD");
        f.cmdMostrar->click();
        // 1.25 % of 30000,00.
        EXPECT_EQ(gridRows(*f.MSFlexGrid1),
                  QStringList{"10/03/2025|B1|1|ANA|BYD|M|2024|25000,00|30000,00|375,00|1.250"});
        EXPECT_EQ(f.Text1->text(), "375,00");
    });
}

TEST_F(ListadosVarios, CommissionsOfABankTakeTheRateOfTheInstitutionWrittenAtShowTime)
{
    sembrar();
    platform::ScopedRecordingPrinter impresora;
    abrir<frmListadoComisiones>([&](frmListadoComisiones& f) {
        fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "31/3/2025");
        // Picking an institution loads its rate into `porcentajeComision` at once.
        elegir(f.Combo7, "SANTANDER");
        EXPECT_EQ(f.porcentajeComision, "2");
        // Typing another name after the pick changes the rate used: the listing takes BBVA's 1.5
        // from the name in the box when "Mostrar" runs.
        f.Combo7->setEditText("BBVA");   // typed after the pick
        f.cmdMostrar->click();
        // N3 has no bank price, so its sale price counts: 1.5 % of 8000 = 120. N1: 1.5 % of 10000
        // = 150. Totals are 18000 and 270.
        EXPECT_EQ(gridRows(*f.MSFlexGrid1),
                  (QStringList{"15/03/2025|N3|2|BETO|CHEVROLET|M|2024|8000,00||120,00|1,5",
                               "10/03/2025|N1|1|ANA|CHEVROLET|M|2024|10000,00||150,00|1,5"}));
        EXPECT_EQ(f.Text2->text(), "18000,00");
        EXPECT_EQ(f.Text1->text(), "270,00");

        // A refinancing of the bank: its make as stored; "Detalles" opens it
        // in the refinancing window; a fill disables "Detalles" again.
        elegir(f.Combo7, "SANTANDER");
        f.cmdMostrar->click();
        // The refinancing's bank price "abc" is shown as it is, yields no commission, and adds
        // nothing to the amount total.
        EXPECT_EQ(gridRows(*f.MSFlexGrid1), QStringList{"31/03/2025|100000|2|BETO||M|2024|abc||0|2"});
        EXPECT_EQ(f.Text2->text(), "0,00");
        // Clicking a data row enables "Detalles".
        f.MSFlexGrid1->clickCell(1, 3);
        ASSERT_TRUE(f.Command2->isEnabled());
        f.Command2->click();
        // A number the listings treat as a refinancing opens the refinancing hook with the deal
        // number and customer number.
        EXPECT_EQ(abiertos, QStringList{"refinanciacion 100000 2"});
        elegir(f.Combo7, "HSBC");
        f.cmdMostrar->click();
        // A new fill clears the selection, so "Detalles" is disabled again even though nothing was
        // clicked.
        EXPECT_FALSE(f.Command2->isEnabled());
        EXPECT_EQ(f.negocios.cantidad(), 0);
        EXPECT_EQ(f.Text1->text(), "0,00");

        f.Command1->click();
        // The title names the institution and the range as typed.
        EXPECT_TRUE(impresora->last().pageTexts(1).contains(
            "LISTADO DE COMISIONES HSBC ENTRE 1/3/2025  -  31/3/2025"));
    });
}

TEST_F(ListadosVarios, CommissionsOfASaleInPesosStayApartFromTheDollars)
{
    // New CHEVROLET cars: a sale in dollars and one in pesos without a maker
    // price, a sale in pesos with one (the maker's price is in dollars).
    const auto nuevo = [](const char* numero, QDate fecha, const char* precio, const char* moneda) {
        // A new CHEVROLET at 1 % through BBVA, with no maker or bank price unless set.
        Negocio x;
        x.numero = QString::fromUtf8(numero);
        x.fecha = fecha;
        x.precio = QString::fromUtf8(precio);
        x.moneda = QString::fromUtf8(moneda);
        x.matricula = "OK";
        x.comisionCh = "1";
        x.banco = "BBVA";
        return x;
    };
    Negocio dolares = nuevo("D1", QDate(2025, 5, 10), "100", "U$S");
    Negocio pesos = nuevo("P1", QDate(2025, 5, 11), "200000", "$");
    Negocio conPrecio = nuevo("P2", QDate(2025, 5, 12), "50000", "$");
    // P2 is sold in pesos but has a maker price, so its commission of 2 % of 30000 = 600 counts in
    // dollars.
    conPrecio.precioCh = "30000", conPrecio.comisionCh = "2";
    conPrecio.precioBanco = "10000";   // the bank's price: dollars too
    for (const Negocio& x : {dolares, pesos, conPrecio})
        insertar(x);
    db->exec("insert into Comisiones set Institucion = 'BBVA', Comision = 1.5");

    platform::ScopedRecordingPrinter impresora;
    abrir<frmListadoComisiones>([&](frmListadoComisiones& f) {
        // Each dollar total and its peso twin.
        QLineEdit* montoPesos = f.window()->findChild<QLineEdit*>("txtMontoPesos");
        QLineEdit* comisionPesos = f.window()->findChild<QLineEdit*>("txtComisionPesos");
        const auto texto = [](QLineEdit* c) { return c ? c->text() : QStringLiteral("(no box)"); };
        const auto cajas = [&] {
            return QStringList{f.Text2->text(), f.Text1->text(), texto(montoPesos), texto(comisionPesos)};
        };
        // One flag per peso box: present and not hidden.
        const auto vistas = [&] {
            return QList<bool>{montoPesos && !montoPesos->isHidden(), comisionPesos && !comisionPesos->isHidden()};
        };
        fechas(f.txtFechaIni, f.txtFechaFin, "1/5/2025", "31/5/2025");
        elegir(f.Combo7, "CHEVROLET");
        f.cmdMostrar->click();
        // Newest first: P2 600,00 (dollars), P1 1 % of 200000 = 2000,00 (pesos), D1 1 % of 100 =
        // 1,00 (dollars).
        EXPECT_EQ(columna(f.negocios.listado, 9), (QStringList{"600,00", "2000,00", "1,00"}));
        // Dollars: 30000 + 100 = 30100 and 600 + 1 = 601. Pesos: 200000 and 2000, kept apart.
        EXPECT_EQ(cajas(), (QStringList{"30100,00", "601,00", "200000,00", "2000,00"}));
        EXPECT_EQ(vistas(), (QList<bool>{true, true}));
        f.Command1->click();
        QStringList textos = impresora->last().pageTexts(1);
        // With peso amounts the print adds a second totals line in "$" after the dollar line.
        EXPECT_EQ(textos.mid(textos.size() - 2),
                  (QStringList{"MONTO : 30100,00 U$S        COMISIONES : 601,00 U$S",
                               "MONTO : 200000,00 $        COMISIONES : 2000,00 $"}));

        // A bank: a deal without a bank price is listed with its sale price, in pesos.
        elegir(f.Combo7, "BBVA");
        f.cmdMostrar->click();
        // BBVA at 1.5 %: P2's bank price 10000 gives 150, P1 with no bank price gives 3000 on its
        // peso sale price, and D1 gives 1,50.
        EXPECT_EQ(columna(f.negocios.listado, 9), (QStringList{"150,00", "3000,00", "1,50"}));
        // Dollars 10000 + 100 = 10100 and 150 + 1,50 = 151,50; pesos 200000 and 3000.
        EXPECT_EQ(cajas(), (QStringList{"10100,00", "151,50", "200000,00", "3000,00"}));

        // Dollars only: no peso boxes, no peso line.
        fechas(f.txtFechaIni, f.txtFechaFin, "10/5/2025", "10/5/2025");
        f.cmdMostrar->click();
        EXPECT_EQ(f.Text2->text(), "100,00");
        EXPECT_EQ(vistas(), (QList<bool>{false, false}));
        f.Command1->click();
        textos = impresora->last().pageTexts(1);
        EXPECT_EQ(textos.last(), "MONTO : 100,00 U$S        COMISIONES : 1,50 U$S");
    });
}

TEST_F(ListadosVarios, TheBydPrintoutShowsThePriceItsCommissionsRestOn)
{
    // A BYD deal sold at 32000 whose BYD price is 30000 at 2 %.
    Negocio byd;
    byd.numero = "B1";
    byd.fecha = QDate(2025, 6, 2);
    byd.marca = "BYD";
    byd.matricula = "OK";
    byd.precio = "32000";
    byd.precioByd = "30000";
    byd.comisionByd = "2";
    insertar(byd);

    platform::ScopedRecordingPrinter impresora;
    abrir<frmListadoComisiones>([&](frmListadoComisiones& f) {
        fechas(f.txtFechaIni, f.txtFechaFin, "1/6/2025", "30/6/2025");
        elegir(f.Combo7, "BYD");
        f.cmdMostrar->click();
        // 2 % of 30000 = 600; the grid shows both the sale price and the BYD price.
        EXPECT_EQ(gridRows(*f.MSFlexGrid1), QStringList{"02/06/2025|B1|1|ANA|BYD|M|2024|32000,00|30000,00|600,00|2"});
        f.Command1->click();
    });
    ASSERT_EQ(impresora->documents().size(), 1u);
    // `pageLines` joins each printed row into one line, so whole rows and the header can be
    // matched.
    const QStringList lineas = impresora->last().pageLines(1);
    EXPECT_TRUE(lineas.contains("FECHA NEGOCIO CLIENTE MODELO PRECIO BYD COMISION %")) << lineas.join('\n').toStdString();
    // The printed row carries the BYD price 30000,00, not the sale price.
    EXPECT_TRUE(lineas.contains("02/06/2025 B1 ANA M 30000,00 600,00 2")) << lineas.join('\n').toStdString();
    EXPECT_EQ(lineas.last(), "MONTO : 30000,00 U$S        COMISIONES : 600,00 U$S");
}

// ---- Deals by notary office -----------------------------------------------

TEST_F(ListadosVarios, NotaryOfficeListsEveryDealThenAnOfficeThenAMonth)
{
    sembrar();
    platform::ScopedRecordingPrinter impresora;
    abrir<frmBusNegEscr>([&](frmBusNegEscr& f) {
        EXPECT_EQ(f.caption(), QString::fromUtf8("Busqueda de negocios por Escribanía"));
        // On opening, every deal is listed, newest first, the February deal included. Text1 counts
        // the rows.
        EXPECT_EQ(columna(f.negocios.listado, 0), (QStringList{"N5", "100000", "N2", "N3", "N1", "N6", "N7"}));
        EXPECT_EQ(f.Text1->text(), "7");
        // The deal numbered 100000 shows "REFINANCIACION" where the make would be.
        EXPECT_EQ(gridRows(*f.MSFlexGrid1)[1], "100000|2|BETO|REFINANCIACION|M|2024|500,00|12|2|");

        elegir(f.Combo1, "QUENDA MIRVEL");
        EXPECT_EQ(columna(f.negocios.listado, 0), (QStringList{"N2", "N7"}));
        // Selecting a row enables "Detalles", which opens the deal hook with number and customer.
        f.MSFlexGrid1->clickCell(1, 2);
        ASSERT_TRUE(f.Command1->isEnabled());
        f.Command1->click();
        EXPECT_EQ(abiertos, QStringList{"negocio N2 1"});

        // The year alone does not refilter, so the earlier selection and "Detalles" survive.
        elegir(f.Combo2, "2025");   // a year without a month: nothing changes
        EXPECT_EQ(f.negocios.cantidad(), 2);
        EXPECT_TRUE(f.Command1->isEnabled());
        // Year plus month refilters, and the refill disables "Detalles".
        elegir(f.Combo3, "MARZO");
        EXPECT_EQ(columna(f.negocios.listado, 0), QStringList{"N2"});
        EXPECT_FALSE(f.Command1->isEnabled());
        // Month names are matched in any letter case.
        elegir(f.Combo3, "febrero");   // typed: any letter case
        EXPECT_EQ(columna(f.negocios.listado, 0), QStringList{"N7"});
        // A partial month name matches no month and gives an empty listing.
        elegir(f.Combo3, "MARZ");
        EXPECT_EQ(f.Text1->text(), "0");
        elegir(f.Combo3, "MARZO");
        // A year that is no number gives an empty listing and raises no message.
        elegir(f.Combo2, "dos mil");   // a year that is no number matches nothing
        EXPECT_EQ(f.Text1->text(), "0");
        EXPECT_TRUE(messages->records().empty());

        // The empty office: the deals whose office is empty (not Null).
        f.Combo1->setEditText("");
        elegir(f.Combo2, "2025");
        EXPECT_EQ(columna(f.negocios.listado, 0), QStringList{"N6"});
        // The office is matched literally: "%" gives no prefix match.
        elegir(f.Combo1, "QUENDA%");   // typed: "%" is no wildcard
        EXPECT_EQ(f.Text1->text(), "0");
        elegir(f.Combo1, "OTRAS");
        EXPECT_EQ(columna(f.negocios.listado, 0), QStringList{"100000"});

        // An office picked lists every year: its printout names none.
        f.Command2->click();
        QStringList textos = impresora->last().pageTexts(1);
        EXPECT_TRUE(textos.contains("LISTADO DE NEGOCIOS - ESCRIBANIA :OTRAS"));
        EXPECT_TRUE(textos.filter(QString::fromUtf8("AÑO :")).isEmpty());
        EXPECT_TRUE(textos.contains("100000"));
        EXPECT_EQ(textos.last(), "CANTIDAD : 1");
        // After a month is picked again, the print adds the year line.
        elegir(f.Combo3, "MARZO");
        f.Command2->click();
        textos = impresora->last().pageTexts(1);
        EXPECT_TRUE(textos.contains("LISTADO DE NEGOCIOS - ESCRIBANIA :OTRAS"));
        EXPECT_TRUE(textos.contains(QString::fromUtf8("AÑO : 2025")));
        EXPECT_TRUE(textos.contains("100000"));
    });
    // No printer dialog was shown in any of these prints.
    EXPECT_TRUE(dialogs->records().empty());
}

// ---- Deals by reseller -----------------------------------------------------

TEST_F(ListadosVarios, ResellerDealsShowEachCustomersDebtPerCurrencyAndCountItOnce)
{
    sembrar();
    platform::ScopedRecordingPrinter impresora;
    abrir<frmListadoNegociosRevendedores>([&](frmListadoNegociosRevendedores& f) {
        EXPECT_EQ(f.caption(), "Listado de Negocios por Revendedor");
        // Entries are "Ident- Nombre", ordered by Ident.
        QStringList entradas;
        for (int i = 0; i < f.Combo15->count(); ++i)
            entradas << f.Combo15->itemText(i);
        EXPECT_EQ(entradas, (QStringList{"3- AUTOMOTORA SUR", "7- ANA-MARIA"}));
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(0, 10), "Deuda($)");

        // Printing before any listing of this opening: no rows.
        f.Command1->click();
        ASSERT_EQ(impresora->documents().size(), 1u);
        EXPECT_EQ(impresora->last().pageTexts(1).last(), "MONTO TOTAL DE DEUDA(U$S) : ");

        elegir(f.Combo15, "7- ANA-MARIA");
        // Per row: the dollar debt total, its Cuotas and Vales parts, then the peso debt. For
        // customer 1, 200 + 25,50 = 225,5 and 100 + 30 = 130; for customer 2, 70 in pesos.
        EXPECT_EQ(gridRows(*f.MSFlexGrid1),
                  (QStringList{"20/03/2025|N2|1|ANA|CHEVROLET|M|2024|225,5|200,00|25,50|130",
                               "15/03/2025|N3|2|BETO|CHEVROLET|M|2024|0|0,00|0,00|70",
                               "10/03/2025|N1|1|ANA|CHEVROLET|M|2024|225,5|200,00|25,50|130",
                               "01/03/2025|N6|3|CARLA|CHEVROLET|M|2024|0|0,00|0,00|0"}));
        // Customer 1's debt once; the pesos beside the dollars.
        EXPECT_EQ(f.Text2->text(), "225,50");
        EXPECT_FALSE(f.pesos.caja->isHidden());
        // Pesos: 130 for customer 1 (once) plus 70 for customer 2 = 200.
        EXPECT_EQ(f.pesos.caja->text(), "200,00");

        // N6's customer owes nothing and is dropped; the totals stay the same.
        f.Check1->click();   // only deals whose customer owes, in either currency
        EXPECT_EQ(columna(f.negocios.listado, 1), (QStringList{"N2", "N3", "N1"}));
        EXPECT_EQ(f.Text2->text(), "225,50");
        f.Command1->click();
        QStringList textos = impresora->last().pageTexts(1);
        EXPECT_TRUE(textos.contains("LISTADO DE NEGOCIOS POR REVENDEDOR - ANA-MARIA"));
        EXPECT_EQ(textos.mid(textos.size() - 2),
                  (QStringList{"MONTO TOTAL DE DEUDA(U$S) : 225,50", "MONTO TOTAL DE DEUDA($) : 200,00"}));

        // A pick lists every deal even with the box checked.
        elegir(f.Combo15, "3- AUTOMOTORA SUR");
        ASSERT_TRUE(f.Check1->isChecked());
        EXPECT_EQ(gridRows(*f.MSFlexGrid1),
                  QStringList{"31/03/2025|100000|2|BETO|REFINANCIACION|M|2024|0|0,00|0,00|70"});
        EXPECT_EQ(f.Text2->text(), "0,00");
        EXPECT_EQ(f.pesos.caja->text(), "70,00");

        // A reseller whose customers owe no pesos: the dollar box alone.
        db->exec("insert into Revendedores set Ident = 9, Nombre = 'SOLO'");
        db->exec("insert into Negocios set IdNegocio = 'N9', IdCliente = 1, Revendedor = '9', Fecha = '2025-01-01'");
        db->exec("delete from Cuotas where Moneda = '$' or binary Moneda = 'u$s'");
        // Typed text, not a pick; unchecking the box relists from it.
        f.Combo15->setEditText("9-SOLO");
        f.Check1->click();   // unchecked: every deal of the reseller in the box
        EXPECT_EQ(columna(f.negocios.listado, 1), QStringList{"N9"});
        // Customer 1 still owes 225,50 in dollars; with no peso debt the peso box is hidden.
        EXPECT_EQ(f.Text2->text(), "225,50");
        EXPECT_TRUE(f.pesos.caja->isHidden());
        f.Command1->click();
        textos = impresora->last().pageTexts(1);
        // With no pesos the dollar line is the printout's last line.
        EXPECT_EQ(textos.last(), "MONTO TOTAL DE DEUDA(U$S) : 225,50");
    });
    EXPECT_TRUE(dialogs->records().empty());
}

TEST_F(ListadosVarios, ResellerStatementMatchesTheDocumentsOfEachCustomer)
{
    // The one statement against the documents summed customer by customer.
    sembrar();
    // Expected rows: for each deal of reseller 7, newest first, the unpaid Cuotas and Vales of its
    // customer in exactly "U$S". The customer number is cast to text in the comparison collation,
    // since the document tables keep the customer as text.
    const QStringList esperado = tableRows(
        *db, "select n.IdNegocio, "
             "(select coalesce(sum(Monto), 0) from Cuotas where Cliente = cast(n.IdCliente as char character set utf8mb4) collate utf8mb4_unicode_ci and Pago = 0 "
             "  and binary Moneda = 'U$S'), "
             "(select coalesce(sum(Monto), 0) from Vales where Cliente = cast(n.IdCliente as char character set utf8mb4) collate utf8mb4_unicode_ci and Pago = 0 "
             "  and binary Moneda = 'U$S') "
             "from Negocios n where Revendedor = '7' order by Fecha desc, IdNeg desc");
    QStringList obtenido;
    auto c = db->connect();
    // Runs the listing's own statement with reseller "7" as its only parameter.
    const auto rs = c->execute(frmListadoNegociosRevendedores::Consulta(), {"7"});
    // Columns 1, 9 and 11 hold the number and the dollar Cuotas and Vales debts; a Null debt is
    // compared as "0.00", the coalesced sum's text.
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        obtenido << rs->at(1).toString() + "=" + (rs->at(9).isNull() ? "0.00" : rs->at(9).toString()) + "=" +
                        (rs->at(11).isNull() ? "0.00" : rs->at(11).toString());
    EXPECT_EQ(obtenido, esperado);
}

// ---- Transfers -------------------------------------------------------------

TEST_F(ListadosVarios, TransfersOfAnAgentOrEveryDealOfTheRange)
{
    sembrar();
    platform::ScopedRecordingPrinter impresora;
    abrir<frmListadoNegociosTraslado>([&](frmListadoNegociosTraslado& f) {
        EXPECT_EQ(f.caption(), "Listado de traslados de los vehiculos");
        // The window lists nothing until "Mostrar".
        EXPECT_EQ(f.negocios.cantidad(), 0);   // nothing until "Mostrar"
        fechas(f.txtFechaIni, f.txtFechaFin, "1/3/2025", "31/3/2025");
        // Printing with nothing listed asks the print question and then prints nothing.
        f.Command1->click();   // nothing listed between two dates: the question, then nothing
        EXPECT_TRUE(impresora->documents().empty());
        // No agent: no listing, the count stays empty.
        f.cmdMostrar->click();   // no agent: nothing
        EXPECT_EQ(f.Text1->text(), "");
        elegir(f.Combo13, "ANSELVO");
        f.cmdMostrar->click();
        EXPECT_EQ(gridRows(*f.MSFlexGrid1), QStringList{"10/03/2025|N1|1|ANA|CHEVROLET|M|2024|20000,00|ANSELVO"});
        EXPECT_EQ(f.Text1->text(), "1");
        // "OTROS" lists every deal of the range whatever its agent; the 1 March and 31 March deals
        // show that both ends are included.
        elegir(f.Combo13, "OTROS");
        f.cmdMostrar->click();   // every deal of the range, both ends included
        EXPECT_EQ(columna(f.negocios.listado, 1), (QStringList{"100000", "N2", "N3", "N1", "N6"}));
        EXPECT_EQ(columna(f.negocios.listado, 4)[0], "REFINANCIACION");
        // Deals without an agent show an empty cell.
        EXPECT_EQ(columna(f.negocios.listado, 8), (QStringList{"PEREZ", "RODAVEX", "", "ANSELVO", ""}));
        EXPECT_EQ(f.Text1->text(), "5");

        f.Command1->click();
        QStringList textos = impresora->last().pageTexts(1);
        EXPECT_TRUE(textos.contains("LISTADO DE TRASLADO DE OTROS ENTRE 1/3/2025  -  31/3/2025"));
        EXPECT_EQ(textos.last(), "CANTIDAD : 5");
        // A date box emptied after the listing: the listing's dates title it.
        f.txtFechaIni->setText("");
        f.Command1->click();
        ASSERT_EQ(impresora->documents().size(), 2u);
        EXPECT_TRUE(impresora->last().pageTexts(1).contains("LISTADO DE TRASLADO DE OTROS ENTRE 1/3/2025  -  31/3/2025"));
        // A start after the end lists nothing.
        fechas(f.txtFechaIni, f.txtFechaFin, "1/4/2025", "31/3/2025");
        f.cmdMostrar->click();
        EXPECT_EQ(f.Text1->text(), "0");

        // "Calendario" with no box clicked: the end box, under the window's tag.
        modal->then<frmCalendario>([](frmCalendario& c) {
            c.CalendarTelmor->setValue(QDate(2025, 5, 7));
            c.CalendarTelmor_Click();
        });
        f.cmdCalendario->click();
        // The main window records the tag of the window that asked for the calendar; with no box
        // clicked first, the date goes to the end box.
        EXPECT_EQ(platform::form<frmPrincipal>().calendarioEn, "LNT");
        EXPECT_EQ(f.txtFechaFin->text(), "07/05/2025");
        EXPECT_EQ(f.Text1->text(), "0");   // nothing listed on return
    });
    // Three print questions for the three print clicks, the empty one included; only the two with
    // rows succeed.
    EXPECT_EQ(messages->texts().count(QString::fromUtf8("Desea imprimir el listado")), 3);
    EXPECT_EQ(messages->texts().count(QString::fromUtf8("El listado se imprimió con éxito")), 2);
}

} // namespace
