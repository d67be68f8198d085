// The deal lists and searches on a small fixture of deals, customers and
// refinancings: their queries, filters, columns and where "Detalles" goes.
#include "deals/Detalles.h"
#include "deals/frmBusNegocios.h"
#include "deals/frmBusPermutas.h"
#include "deals/frmHistorialVehiculo.h"
#include "deals/frmListaNegocios.h"
#include "deals/frmListaNegociosCliente.h"
#include "deals/frmNegociosCliente.h"
#include "platform/Form.h"
#include "platform/MessageService.h"
#include "support/TestDatabase.h"

#include <QTest>
#include <functional>
#include <type_traits>
#include <gtest/gtest.h>

namespace {

// The only text the message service is expected to record in these tests: it is shown when a
// search or history lookup runs with an empty box, and each test compares the whole recorded list
// against it.
const QString kPrimero = QStringLiteral("Primero ingrese un texto");

// Each test starts with the database from DatabaseTest plus five deals, a message service that
// records instead of showing, and deal and refinancing openers that only log to abiertos. TearDown
// puts every replaced hook back, so one test's lambdas, which capture this fixture, never run in
// the next.
class ListasNegocios : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        mensajes = std::make_shared<platform::RecordingMessageService>();
        // install returns the service it replaced, which is kept so TearDown can reinstall it.
        previos = platform::MessageService::install(mensajes);
        // Both setters hand back the opener they replace, kept for TearDown. Each logged entry is
        // "<kind> <number> <customer>", so a test can check which window Detalles would open and
        // for which deal and customer.
        negocioPrevio = setAbrirNegocio([this](const QString& n, const QString& c) {
            abiertos << QStringLiteral("negocio %1 %2").arg(n, c);
        });
        refiPrevio = setAbrirRefinanciacion([this](const QString& n, const QString& c) {
            abiertos << QStringLiteral("refinanciacion %1 %2").arg(n, c);
        });
        // The price is a QVariant so a deal can store a null price (QVariant()), an empty one or
        // text that is not a number; year and instalment count are the same for every deal.
        auto n = [this](const char* numero, int cliente, const char* nombre, const char* marca, const char* modelo,
                        const char* fecha, const QVariant& precio, const char* padron, const char* matricula) {
            db->exec(QStringLiteral("insert into Negocios set IdNegocio = ?, IdCliente = ?, NombreCliente = ?, "
                                    "Marca = ?, Modelo = ?, `Año` = '2020', Fecha = ?, PrecioVenta = ?, "
                                    "Padron = ?, Matricula = ?, CantCuotas = '12'"),
                     {QString::fromUtf8(numero), cliente, QString::fromUtf8(nombre), QString::fromUtf8(marca),
                      QString::fromUtf8(modelo), QString::fromUtf8(fecha), precio, QString::fromUtf8(padron),
                      QString::fromUtf8(matricula)});
        };
        // By date: 310 is newest (5 March), 100000 and A100000 share 1 February, then 210 (10
        // January) and 99999 (31 December 2024); customer 1 owns 210 and 100000.
        n("210", 1, "ANA", "FORD", "KA", "2025-01-10", QStringLiteral("1500"), "P-100", "SAB 1234");
        n("310", 2, "BETO", "CHEVROLET", "ONIX", "2025-03-05", QVariant(), "P-200", "XXX 1");
        // The lists show this one as REFINANCIACION and Detalles sends it to the refinancing
        // opener; its brand, model, register and plate are empty.
        n("100000", 1, "ANA", "", "", "2025-02-01", QStringLiteral(""), "", "");
        n("99999", 3, "CARLA", "FIAT", "UNO", "2024-12-31", QStringLiteral("abc"), "Q-1", "SBC 1");
        n("A100000", 3, "CARLA", "VW", "GOL", "2025-02-01", QStringLiteral("2000,5"), "Q-2", "SBC 2");
    }
    void TearDown() override
    {
        setAbrirNegocio(negocioPrevio);
        setAbrirRefinanciacion(refiPrevio);
        // Clears the hook set by abrir, whose lambda refers to locals of a finished test.
        platform::Form::setModalHook({});
        platform::FormRegistry::reset();
        platform::MessageService::install(previos);
        DatabaseTest::TearDown();
    }

    // Opens window F modally and runs accion while it is shown.
    template <class F>
    void abrir(const std::function<void(F&)>& accion, const std::function<void(F&)>& antes = {})
    {
        // The same F instance is returned for the same type, so antes can set fields such as idcli
        // before showModal loads the list from them.
        F& f = platform::form<F>();
        if (antes)
            antes(f);
        // The hook fires for every modal window, so the address check keeps accion from running
        // again for a child shown from inside accion, such as VentanaHija.
        platform::Form::setModalHook([&](platform::Form& shown) {
            if (&shown == &f)
                accion(f);
        });
        f.showModal();
    }

    // Column col of every filled row.
    static QStringList columna(const platform::Listing& l, int col)
    {
        QStringList c;
        // Row 0 is the header and l.fila is the first unfilled row, so trailing empty design rows
        // are left out: with two deals fila is 3 and rows 1 and 2 are read.
        for (int r = 1; r < l.fila; ++r)
            c << l.grid()->textMatrix(r, col);
        return c;
    }

    // Typing the option into the combo's edit field lets the tests try options that are not among
    // its items, such as lower case "negocio"; Return in the box runs the search.
    static void buscar(QComboBox* opcion, QLineEdit* caja, const QString& o, const QString& t)
    {
        opcion->setEditText(o);
        caja->setText(t);
        QTest::keyClick(caja, Qt::Key_Return);
    }

    std::shared_ptr<platform::RecordingMessageService> mensajes;
    std::shared_ptr<platform::MessageService> previos;
    AbrirNegocioFn negocioPrevio, refiPrevio;
    QStringList abiertos;
};

TEST_F(ListasNegocios, DealsOfACustomerNewestFirstAndDetallesByNumber)
{
    abrir<frmListaNegociosCliente>(
        [this](frmListaNegociosCliente& f) {
            // Customer 1's deals, newest first, with dates shown as dd/MM/yyyy.
            EXPECT_EQ(columna(f.listado, 1), (QStringList{"100000", "210"}));
            EXPECT_EQ(columna(f.listado, 0), (QStringList{"01/02/2025", "10/01/2025"}));
            EXPECT_EQ(columna(f.listado, 4), (QStringList{"REFINANCIACION", "FORD"}));
            // An empty price shows nothing, while 1500 shows with two decimals and a comma.
            EXPECT_EQ(columna(f.listado, 7), (QStringList{"", "1500,00"}));
            // Detalles stays disabled until a filled row is clicked.
            EXPECT_FALSE(f.Command1->isEnabled());
            // Row 1 is 100000, so this goes to the refinancing opener; row 2 (210) goes to the
            // deal opener, both with customer 1.
            f.MSFlexGrid1->clickCell(1, 3);
            f.Command1->click();
            f.MSFlexGrid1->clickCell(2, 3);
            f.Command1->click();
            f.MSFlexGrid1->clickCell(3, 3);   // below the rows: nothing to open
            EXPECT_FALSE(f.Command1->isEnabled());
        },
        [](frmListaNegociosCliente& f) { f.idcli = QStringLiteral("1"); });
    EXPECT_EQ(abiertos, (QStringList{"refinanciacion 100000 1", "negocio 210 1"}));
}

TEST_F(ListasNegocios, DetallesStaysOffForARefinancingWithoutAnOpener)
{
    // With no refinancing opener, Detalles is disabled on the refinancing row but still enabled on
    // a plain deal, in both the customer list and the search window.
    setAbrirRefinanciacion({});
    abrir<frmListaNegociosCliente>(
        [](frmListaNegociosCliente& f) {
            f.MSFlexGrid1->clickCell(1, 3);   // 100000
            EXPECT_FALSE(f.Command1->isEnabled());
            f.MSFlexGrid1->clickCell(2, 3);   // 210
            EXPECT_TRUE(f.Command1->isEnabled());
        },
        [](frmListaNegociosCliente& f) { f.idcli = QStringLiteral("1"); });
    abrir<frmBusNegocios>([](frmBusNegocios& f) {
        for (int r = 1; r < f.listado.fila; ++r) {
            f.MSFlexGrid1->clickCell(r, 0);
            // Enabled on exactly the rows whose number is not 100000.
            EXPECT_EQ(f.Command1->isEnabled(), f.MSFlexGrid1->textMatrix(r, 0) != "100000") << r;
        }
    });
}

TEST_F(ListasNegocios, DealListSearchesAndDates)
{
    abrir<frmListaNegocios>([this](frmListaNegocios& f) {
        // Newest first; the two deals of 1 February in the server's order.
        QStringList todos = columna(f.listado, 0);
        ASSERT_EQ(todos.size(), 5);
        EXPECT_EQ(todos[0], QStringLiteral("310"));
        // 100000 and A100000 share a date, so only their presence in the middle two rows is
        // checked.
        EXPECT_TRUE(todos.mid(1, 2).contains(QStringLiteral("A100000")));
        EXPECT_EQ(todos.mid(3), (QStringList{"210", "99999"}));
        EXPECT_TRUE(columna(f.listado, 3).contains(QStringLiteral("REFINANCIACION")));
        EXPECT_EQ(columna(f.listado, 6).first(), QString());   // Null price

        // ordenado false means the result order is not fixed, so results are sorted before
        // comparing. Negocio "10" matches numbers containing 10, not 99999. Vehiculo "O" goes by
        // model: ONIX, GOL and UNO match, KA does not, though FORD has an O. The option name must
        // match exactly: "negocio" and "Otro" find nothing.
        const struct { const char* opcion; const char* texto; QStringList negocios; bool ordenado; } casos[] = {
            {"Negocio", "10", {"100000", "210", "310", "A100000"}, false},
            {"Nombre", "ANA", {"100000", "210"}, true},
            {"Vehiculo", "O", {"310", "A100000", "99999"}, true},
            {"negocio", "10", {}, true},
            {"Otro", "10", {}, true},
        };
        for (const auto& c : casos) {
            buscar(f.Combo1, f.Text1, QString::fromUtf8(c.opcion), QString::fromUtf8(c.texto));
            QStringList hallados = columna(f.listado, 0);
            if (!c.ordenado)
                hallados.sort();
            EXPECT_EQ(hallados, c.negocios) << c.opcion << " " << c.texto;
            // Search results never show REFINANCIACION, even for 100000, which the full list
            // labels so.
            EXPECT_FALSE(columna(f.listado, 3).contains(QStringLiteral("REFINANCIACION")));
            // This window keeps the search text, unlike the search and trade-in windows.
            EXPECT_EQ(f.Text1->text(), QString::fromUtf8(c.texto));
        }
        buscar(f.Combo1, f.Text1, QStringLiteral("Nombre"), QString());
        // An empty search adds one message and changes nothing else.
        EXPECT_EQ(mensajes->texts(), QStringList{kPrimero});

        // Both ends are inclusive and d/M without leading zeros is accepted: 10 January to 1
        // February gives 210, 100000 and A100000, this time oldest first.
        f.txtFechaIni->setText(QStringLiteral("10/01/2025"));
        f.txtFechaFin->setText(QStringLiteral("1/2/2025"));
        f.cmdMostrar->click();
        QStringList hallados = columna(f.listado, 0);
        EXPECT_EQ(hallados.first(), QStringLiteral("210"));   // oldest first
        hallados.sort();
        EXPECT_EQ(hallados, (QStringList{"100000", "210", "A100000"}));
        // A start after the end gives an empty list.
        f.txtFechaIni->setText(QStringLiteral("2/2/2025"));
        f.txtFechaFin->setText(QStringLiteral("1/2/2025"));
        f.cmdMostrar->click();
        EXPECT_TRUE(columna(f.listado, 0).isEmpty());
        // 31 February is not a date, so cmdMostrar leaves the empty list as it was and adds no
        // message.
        f.txtFechaIni->setText(QStringLiteral("31/02/2025"));
        f.txtFechaFin->setText(QStringLiteral("1/3/2025"));
        f.cmdMostrar->click();                                 // not a date: nothing changes
        EXPECT_TRUE(columna(f.listado, 0).isEmpty());
        EXPECT_EQ(mensajes->texts().size(), 1);
    });
}

TEST_F(ListasNegocios, SearchByRegistrationRegisterNumberOrName)
{
    abrir<frmBusNegocios>([this](frmBusNegocios& f) {
        EXPECT_EQ(columna(f.listado, 0).first(), QStringLiteral("310"));
        // A null price shows empty on the first fill but "0,00" in search results, as checked
        // further down.
        EXPECT_EQ(columna(f.listado, 6).first(), QString());   // Null price, first fill

        // "SBC" matches "SBC 1" and "SBC 2" but not "SAB 1234"; "P-" matches P-100 and P-200 but
        // not the Q- registers. Hits come in order of the number as text, so "100000" comes before
        // "210" and "99999" before "A100000". Lower case "matricula" finds nothing.
        const struct { const char* opcion; const char* texto; QStringList negocios; } casos[] = {
            {"Matricula", "XXX", {"310"}},
            {"Matricula", "SBC", {"99999", "A100000"}},
            {"Padron", "P-", {"210", "310"}},
            {"Nombre", "ANA", {"100000", "210"}},
            {"matricula", "XXX", {}},
        };
        for (const auto& c : casos) {
            buscar(f.Combo1, f.Text1, QString::fromUtf8(c.opcion), QString::fromUtf8(c.texto));
            EXPECT_EQ(columna(f.listado, 0), c.negocios) << c.opcion << " " << c.texto;
            // The box is emptied after every search here.
            EXPECT_EQ(f.Text1->text(), QString());
        }
        buscar(f.Combo1, f.Text1, QStringLiteral("Padron"), QStringLiteral("P-200"));
        EXPECT_EQ(columna(f.listado, 6), QStringList{"0,00"});   // Null price, search
        buscar(f.Combo1, f.Text1, QStringLiteral("Nombre"), QStringLiteral("ANA"));
        // Unlike frmListaNegocios, search results here do label 100000 as a refinancing.
        EXPECT_EQ(columna(f.listado, 3), (QStringList{"REFINANCIACION", "FORD"}));
        // Row 1 is 100000, so this logs the refinancing entry; the Return that follows finds the
        // box already emptied and adds kPrimero.
        f.MSFlexGrid1->clickCell(1, 0);
        f.Command1->click();
        QTest::keyClick(f.Text1, Qt::Key_Return);
        EXPECT_EQ(mensajes->texts(), QStringList{kPrimero});
    });
    EXPECT_EQ(abiertos, QStringList{"refinanciacion 100000 1"});
}

TEST_F(ListasNegocios, VehicleHistoryNewestFirstWithTheNewestVehicle)
{
    // Puts deal 310 on register P-100 with a new vehicle, so two deals share that register.
    db->exec(QStringLiteral("update Negocios set Padron = 'P-100', Matricula = 'NUEVA', Marca = 'RENAULT', "
                            "Modelo = 'CLIO' where IdNegocio = '310'"));
    abrir<frmHistorialVehiculo>([this](frmHistorialVehiculo& f) {
        // The history stays empty until a search is run.
        EXPECT_TRUE(columna(f.listado, 0).isEmpty());
        // "100" matches register P-100, giving 310 then 210, newest first. Column 4 counts down
        // from the number of deals, and the vehicle boxes take the newest deal's brand, model and
        // plate.
        f.Text1->setText(QStringLiteral("100"));
        QTest::keyClick(f.Text1, Qt::Key_Return);
        EXPECT_EQ(columna(f.listado, 1), (QStringList{"310", "210"}));
        EXPECT_EQ(columna(f.listado, 2), (QStringList{"VENTA", "VENTA"}));
        EXPECT_EQ(columna(f.listado, 4), (QStringList{"2", "1"}));
        EXPECT_EQ(f.Text2->text(), QStringLiteral("RENAULT"));
        EXPECT_EQ(f.Text3->text(), QStringLiteral("CLIO"));
        EXPECT_EQ(f.Text5->text(), QStringLiteral("NUEVA"));
        // With no hit the list empties, but the vehicle boxes keep the values from the last hit.
        f.Text1->setText(QStringLiteral("ZZZ"));
        QTest::keyClick(f.Text1, Qt::Key_Return);
        EXPECT_TRUE(columna(f.listado, 0).isEmpty());
        EXPECT_EQ(f.Text2->text(), QStringLiteral("RENAULT"));   // kept from the last hit
        f.Text1->clear();
        QTest::keyClick(f.Text1, Qt::Key_Return);
        EXPECT_EQ(mensajes->texts(), QStringList{kPrimero});
    });
}

TEST_F(ListasNegocios, VehicleHistoryDetallesOpensEveryListedDealInTheDealWindow)
{
    // A sale deal whose typed number would pass for a refinancing number.
    db->exec(QStringLiteral("insert into Negocios set IdNegocio = '150000', IdCliente = 4, NombreCliente = 'DINO', "
                            "Fecha = '2025-06-01', Padron = 'P-150', Matricula = 'SCC 3'"));
    // Records place, deal and customer of each frmNegociosCliente shown, since the history opens
    // that window itself instead of going through the openers.
    QStringList ventanas;
    platform::Form::setModalHook([&](platform::Form& shown) {
        if (auto* n = dynamic_cast<frmNegociosCliente*>(&shown))
            ventanas << QStringLiteral("%1 %2 %3").arg(n->lugar, n->idneg, n->idcli);
    });
    // Loaded without showModal, so the clicks and Command1_Click run directly on the window in
    // this test.
    frmHistorialVehiculo& f = platform::form<frmHistorialVehiculo>();
    f.load();
    // "P-1" matches P-150 and P-100 (deal 210) but not P-200, newest first.
    f.Text1->setText(QStringLiteral("P-1"));
    QTest::keyClick(f.Text1, Qt::Key_Return);
    ASSERT_EQ(columna(f.listado, 1), (QStringList{"150000", "210"}));
    for (int fila : {1, 2, 3}) {   // row 3 is below the list: nothing opens
        f.MSFlexGrid1->clickCell(fila, 0);
        EXPECT_EQ(f.Command1->isEnabled(), fila < 3);
        // Called directly so that row 3 also shows that nothing opens without a filled row,
        // whatever the button's state.
        f.Command1_Click();
    }
    EXPECT_EQ(ventanas, (QStringList{"Edicion 150000 4", "Edicion 210 1"}));
    EXPECT_TRUE(abiertos.isEmpty());   // no refinancing test on the way
    EXPECT_EQ(columna(f.listado, 1), (QStringList{"150000", "210"}));   // not refilled on return
}

// A window shown over a list, standing for the deal window.
class VentanaHija : public platform::Form {
protected:
    // Its only job is to be shown modally over a list, which then becomes active again when it
    // closes.
    void build() override { setClientSize(1500, 1500); }
};

TEST_F(ListasNegocios, AfterDetallesOnlyTheCustomersDealsRefill)
{
    // The deal window changes the model of the deal it opened and closes again.
    int abiertas = 0;
    // Counts the calls, changes the opened deal's model in the database, then shows a child
    // modally, so the list is active again by the time Detalles returns.
    setAbrirNegocio([&](const QString& numero, const QString&) {
        ++abiertas;
        db->exec(QStringLiteral("update Negocios set Modelo = 'KA NUEVO' where IdNegocio = ?"), {numero});
        platform::form<VentanaHija>().showModal();
    });
    // Opens the list, clicks the row of deal 210 and "Detalles"; the models shown afterwards.
    auto modelos = [this](auto tipo, int colNegocio, int colModelo, auto antes) {
        using F = typename decltype(tipo)::type;
        QStringList vistos;
        abrir<F>(
            [&](F& f) {
                // Clicks deal 210's row wherever the window's order puts it.
                for (int r = 1; r < f.listado.fila; ++r)
                    if (f.MSFlexGrid1->textMatrix(r, colNegocio) == QLatin1String("210"))
                        f.MSFlexGrid1->clickCell(r, colNegocio);
                f.Command1->click();
                for (int r = 1; r < f.listado.fila; ++r)
                    if (f.MSFlexGrid1->textMatrix(r, colNegocio) == QLatin1String("210"))
                        vistos << f.MSFlexGrid1->textMatrix(r, colModelo);
            },
            antes);
        // Puts the model back to KA, so each window starts from the same data.
        db->exec(QStringLiteral("update Negocios set Modelo = 'KA' where IdNegocio = '210'"));
        return vistos;
    };
    auto nada = [](auto&) {};
    // Only the customer list refills on return and shows the new model; the other two keep showing
    // KA. All three Detalles clicks reach the opener.
    EXPECT_EQ(modelos(std::type_identity<frmListaNegociosCliente>{}, 1, 5,
                      [](frmListaNegociosCliente& f) { f.idcli = QStringLiteral("1"); }),
              QStringList{"KA NUEVO"});
    EXPECT_EQ(modelos(std::type_identity<frmListaNegocios>{}, 0, 4, nada), QStringList{"KA"});
    EXPECT_EQ(modelos(std::type_identity<frmBusNegocios>{}, 0, 4, nada), QStringList{"KA"});
    EXPECT_EQ(abiertas, 3);
}

TEST_F(ListasNegocios, TradeInsOneRowEachAndTheSearchInCapitals)
{
    // Removes the fixture deals, so only the four below are listed.
    db->exec(QStringLiteral("delete from Negocios"));
    // Each deal has two trade-in slots switched on by Permuta and Permuta2. The second slot always
    // has price 300 in "$"; the first slot has currency U$S and the price given.
    auto p = [this](const char* numero, int cliente, const char* fecha, int p1, const char* d1, int p2, const char* d2,
                    const QVariant& precio1) {
        db->exec(QStringLiteral("insert into Negocios set IdNegocio = ?, IdCliente = ?, Fecha = ?, Permuta = ?, "
                                "DatosPermuta = ?, PrecioPermuta = ?, MonedaPer = 'U$S', PadronPerm = 'PP1', "
                                "MatPerm = 'MM1', Permuta2 = ?, DatosPerm2 = ?, PrecioPerm2 = '300', "
                                "MonedaPerm2 = '$', PadronPerm2 = 'PP2', MatPerm2 = 'MM2'"),
                 {QString::fromUtf8(numero), cliente, QString::fromUtf8(fecha), p1, QString::fromUtf8(d1), precio1,
                  p2, QString::fromUtf8(d2)});
    };
    // Deal 20 has both slots, 10 only the second, and 100001 and 30 only the first; 30's price is
    // text.
    p("20", 5, "2025-05-01", 1, "fiat uno", 1, "FIAT PALIO", QStringLiteral("1000"));
    p("10", 6, "2025-04-01", 0, "", 1, "Fiat duna", QVariant());
    p("100001", 7, "2025-03-01", 1, "Fiat 147", 0, "", QVariant());
    p("30", 8, "2025-02-01", 1, "PEUGEOT", 0, "", QStringLiteral("precio a convenir"));
    abrir<frmBusPermutas>([this](frmBusPermutas& f) {
        // The first fill lists deal 20 once per slot and leaves out deal 10, whose only trade-in
        // is in the second slot; the searches below do find it.
        EXPECT_EQ(columna(f.listado, 0), (QStringList{"20", "20", "100001", "30"}));
        EXPECT_EQ(columna(f.listado, 1), (QStringList{"fiat uno", "FIAT PALIO", "Fiat 147", "PEUGEOT"}));
        // 1000 gets two decimals, a null price shows "0,00" and text that is not a number shows as
        // it is.
        EXPECT_EQ(columna(f.listado, 2), (QStringList{"1000,00", "300,00", "0,00", "precio a convenir"}));
        EXPECT_EQ(columna(f.listado, 3), (QStringList{"U$S", "$", "U$S", "U$S"}));

        // With "Fiat", the first-slot pass finds only "Fiat 147" of 100001. The second-slot pass
        // finds 10's "Fiat duna", then 20's "FIAT PALIO" through the capitals. "mm1" finds MM1
        // through the capitals, but not for deal 10, whose first slot is off.
        const struct { const char* opcion; const char* texto; QStringList datos; } casos[] = {
            {"Datos", "fiat", {"fiat uno", "FIAT PALIO"}},            // as typed or in capitals
            // Each pass in deal-number order as text: "10" < "100001" < "20" < "30".
            {"Datos", "Fiat", {"Fiat 147", "Fiat duna", "FIAT PALIO"}},
            {"Padron", "PP2", {"Fiat duna", "FIAT PALIO"}},
            {"Matricula", "mm1", {"Fiat 147", "fiat uno", "PEUGEOT"}},
            {"datos", "fiat", {}},
        };
        for (const auto& c : casos) {
            buscar(f.Combo1, f.Text1, QString::fromUtf8(c.opcion), QString::fromUtf8(c.texto));
            EXPECT_EQ(columna(f.listado, 1), c.datos) << c.opcion << " " << c.texto;
            EXPECT_EQ(f.Text1->text(), QString());
        }
        buscar(f.Combo1, f.Text1, QStringLiteral("Todos"), QStringLiteral("x"));
        EXPECT_EQ(columna(f.listado, 0).size(), 4);
        EXPECT_EQ(f.Text1->text(), QStringLiteral("x"));

        // The only hit for "duna" is deal 10, which goes to the deal opener with customer 6; "147"
        // finds 100001, which goes to the refinancing opener with customer 7.
        buscar(f.Combo1, f.Text1, QStringLiteral("Datos"), QStringLiteral("duna"));
        f.MSFlexGrid1->clickCell(1, 0);
        f.Command1->click();
        buscar(f.Combo1, f.Text1, QStringLiteral("Datos"), QStringLiteral("147"));
        f.MSFlexGrid1->clickCell(1, 0);
        f.Command1->click();
    });
    EXPECT_EQ(abiertos, (QStringList{"negocio 10 6", "refinanciacion 100001 7"}));
}

} // namespace
