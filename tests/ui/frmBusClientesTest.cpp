// The customer search against the real database: the opening list of the last
// 365 days, the cells of a row, each criterion, "Todos" with its limit of 999
// deals, the checks of the search, "Desativar" and "Ver Datos".
#include "customers/frmBusClientes.h"
#include "customers/frmClientes.h"
#include "deals/frmListaNegociosCliente.h"
#include "platform/Clock.h"
#include "platform/RecordingPrinter.h"
#include "support/QtPrinters.h"
#include "support/WindowDatabaseTest.h"

#include <QDate>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using platform::MsgAnswer;
using platform::MsgIcon;

namespace {

// Fixture whose SetUp seeds four customers and seven deals. Each test then opens the search window
// through abrir and checks its grid, messages, dialogs or printed pages against that data.
class CustomerSearch : public WindowDatabaseTest {
protected:
    void SetUp() override
    {
        WindowDatabaseTest::SetUp();
        // Ana has both a mobile and a landline, and her row shows "091". The mobile wins over the
        // landline when it is present.
        cliente(1, "Ana", "Pedro", "091", "2601", "Rambla 1", "Salto", "C-1", 1);
        cliente(2, "Beto", "", "", "2602", "Calle 2", "Rivera", "C-2", 1);       // empty mobile: empty phone
        // Nullptr becomes SQL NULL rather than "". With a NULL mobile the phone cell falls back to
        // the landline "2603", unlike Beto's empty mobile.
        cliente(3, "Carla", nullptr, nullptr, "2603", "Rambla 3", "Salto", "C-3", 0);   // deactivated
        // The "C-40" folder lets the Carpeta case "C-4" show that the criterion matches part of
        // the value. Dario also has no landline.
        cliente(4, "Dario", nullptr, nullptr, nullptr, "Av 4", "Paysandú", "C-40", 1);
        negocio("N1", 1, 0, "FIAT", "UNO");
        negocio("N2", 2, -10, "FORD", "KA");
        // Deal dates are relative to the real current date, not the program clock. The clock test
        // can therefore move "today" past these deals.
        negocio("N3", 3, -365, "FIAT", "PALIO");          // the oldest day that still opens
        negocio("N4", 4, -366, "VW", "GOL");              // one day too old
        negocio("N5", 9, -20, "RENAULT", "CLIO");         // no customer row
        negocio("N6", 1, 1, "FIAT", "ARGO");              // dated after today
        negocio("N7", 2, -30, "CHERY", nullptr);          // a make without a model
    }

    void cliente(int ident, const char* nombre, const char* referido, const char* celular, const char* telefono,
                 const char* direccion, const char* ciudad, const char* numero, int activo)
    {
        // Maps nullptr to a null QVariant and text to UTF-8, so "" and NULL stay different and
        // "Paysandú" keeps its accent.
        const auto t = [](const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
        db->exec("INSERT INTO Clientes SET Ident = ?, Nombre = ?, Referido = ?, Celular = ?, Telefono = ?,"
                 " Direccion = ?, Ciudad = ?, Numero = ?, Activo = ?",
                 {ident, t(nombre), t(referido), t(celular), t(telefono), t(direccion), t(ciudad), t(numero), activo});
    }

    void negocio(const char* id, int cliente, int dias, const char* marca, const char* modelo)
    {
        // A nullptr modelo is stored as NULL. N7 uses this to show that a make without a model
        // leaves the vehicle cell blank.
        db->exec("INSERT INTO Negocios SET IdNegocio = ?, IdCliente = ?, Fecha = ?, Marca = ?, Modelo = ?",
                 {QString::fromLatin1(id), cliente, QDate::currentDate().addDays(dias), QString::fromLatin1(marca),
                  modelo ? QVariant(QString::fromLatin1(modelo)) : QVariant()});
    }

    // Runs accion on the search window while it is open modally. The action is queued before
    // showModal is called, so it is in place when the window opens.
    void abrir(const std::function<void(frmBusClientes&)>& accion)
    {
        frmBusClientes& f = platform::form<frmBusClientes>();
        modal->then<frmBusClientes>(accion);
        f.showModal();
    }

    // The first column (the customer number) of every row.
    static QStringList idents(const frmBusClientes& f)
    {
        QStringList out;
        // Row 0 holds the headings, so data rows start at 1.
        for (int r = 1; r < f.MSFlexGrid1->rows(); ++r)
            out << f.MSFlexGrid1->textMatrix(r, 0);
        return out;
    }

    static QStringList fila(const frmBusClientes& f, int r)
    {
        QStringList out;
        // Eight columns, matching the eight headings checked in the first test.
        for (int c = 0; c < 8; ++c)
            out << f.MSFlexGrid1->textMatrix(r, c);
        return out;
    }

    static void buscar(frmBusClientes& f, const QString& criterio, const QString& texto)
    {
        // Setting the edit text, rather than choosing an item, lets a test use criteria that are
        // not in the list, such as "nombre" or "".
        f.cboBusClientes->setEditText(criterio);
        f.txtBusClientes->setText(texto);
        // Enter in the text box is what starts the search.
        QTest::keyClick(f.txtBusClientes, Qt::Key_Return);
    }

    // Same dd/MM/yyyy form as the grid's date column, so expected cells can be built from an
    // offset in days.
    static QString dia(int dias) { return QDate::currentDate().addDays(dias).toString("dd/MM/yyyy"); }
};

TEST_F(CustomerSearch, OpensWithTheDealsOfTheLast365DaysAndBuildsEachCell)
{
    abrir([](frmBusClientes& f) {
        EXPECT_EQ(f.caption(), "Busqueda de Clientes");
        EXPECT_EQ(fila(f, 0), QStringList({"Ident.", "Nombres", "Vehículo", "Teléfono", "Dirección", "Localidad",
                                           "Carpeta", "Fecha"}));
        // Five of the seven deals fall in [today-365, today]. N4 (-366) and N6 (+1) fall outside.
        // Five deals plus the heading row give 6 rows.
        ASSERT_EQ(f.MSFlexGrid1->rows(), 6);   // grows to one row per deal
        // Nombre and Referido are joined with " Y ", and make and model with " - ".
        EXPECT_EQ(fila(f, 1), QStringList({"1", "Ana Y Pedro", "FIAT - UNO", "091", "Rambla 1", "Salto", "C-1", dia(0)}));
        EXPECT_EQ(fila(f, 2), QStringList({"2", "Beto", "FORD - KA", "", "Calle 2", "Rivera", "C-2", dia(-10)}));
        // Customer 9 has no Clientes row. Only the deal's own cells are filled: ident, vehicle and
        // date.
        EXPECT_EQ(fila(f, 3), QStringList({"9", "", "RENAULT - CLIO", "", "", "", "", dia(-20)}));
        // CHERY with a NULL model leaves the vehicle cell empty, not "CHERY - ".
        EXPECT_EQ(fila(f, 4), QStringList({"2", "Beto", "", "", "Calle 2", "Rivera", "C-2", dia(-30)}));
        EXPECT_EQ(fila(f, 5), QStringList({"3", "Carla", "FIAT - PALIO", "2603", "Rambla 3", "Salto", "C-3", dia(-365)}));
        EXPECT_EQ(f.Check1->isChecked(), false);
        EXPECT_EQ(f.cboBusClientes->currentText(), "Nombre");
    });
}

TEST_F(CustomerSearch, TheLast365DaysCountFromTheProgramsToday)
{
    // With "today" at -300, the window is [-665, -300]. Only N3 (-365) and N4 (-366) fall in it,
    // newest first.
    const auto previous = platform::installClock(
        [] { return QDateTime(QDate::currentDate().addDays(-300), QTime(12, 0)); });
    abrir([](frmBusClientes& f) { EXPECT_EQ(idents(f), QStringList({"3", "4"})); });
    // Restores the clock that installClock returned, so later tests see the real date again.
    platform::installClock(previous);
}

// On the DATETIME Fecha of an older database the 365 days are whole days: a
// deal of today later than midnight is in, and so is one at the first moment of
// the oldest day; one of the day before it or of tomorrow is not.
TEST_F(CustomerSearch, TheLast365DaysAreWholeDaysOnADateWithATimeOfDay)
{
    // Removes the SetUp deals, which are dated from the real date. Only the four rows below,
    // placed around the fixed day, are then counted.
    db->exec("DELETE FROM Negocios");
    db->exec("ALTER TABLE Negocios MODIFY Fecha DATETIME NULL");
    const QDate hoy(2025, 6, 15);
    const struct {
        const char* id;
        int cliente;
        QDateTime fecha;
    } negocios[] = {
        {"HOY", 1, QDateTime(hoy, QTime(15, 30))},
        {"PRIMERO", 2, QDateTime(hoy.addDays(-365), QTime(0, 0))},
        {"VIEJO", 3, QDateTime(hoy.addDays(-366), QTime(23, 59, 59))},
        {"MANANA", 4, QDateTime(hoy.addDays(1), QTime(0, 0))},
    };
    for (const auto& n : negocios)
        db->exec("INSERT INTO Negocios SET IdNegocio = ?, IdCliente = ?, Fecha = ?, Marca = 'FIAT', Modelo = 'UNO'",
                 {QString::fromLatin1(n.id), n.cliente, n.fecha.toString("yyyy-MM-dd HH:mm:ss")});
    // The clock reads 16:00 on hoy. HOY at 15:30 and PRIMERO at 00:00 on 2024-06-15 are in the
    // window. VIEJO at 23:59:59 on 2024-06-14 and MANANA are out.
    const auto previous = platform::installClock([hoy] { return QDateTime(hoy, QTime(16, 0)); });
    abrir([](frmBusClientes& f) {
        EXPECT_EQ(idents(f), QStringList({"1", "2"}));
        // The date cell drops the time part of a DATETIME value.
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(1, 7), "15/06/2025");
    });
    platform::installClock(previous);
}

TEST_F(CustomerSearch, EachCriterionSelectsItsDeals)
{
    const struct {
        const char* criterio;
        const char* texto;
        QStringList idents;
        bool textoQueda;
    } casos[] = {
        {"Ident", "1", {"1", "1"}, true},
        {"Ident", "3", {"3"}, true},                        // deactivated customers too
        {"Nombre", "a", {"1", "1", "4"}, false},            // active only: not Carla
        {"Nombre", "Pedro", {"1", "1"}, false},             // the second holder's name too
        {"Referido", "Ped", {"1", "1"}, false},
        {"Direccion", "Rambla", {"1", "1"}, false},
        {"Localidad", "Paysand", {"4"}, false},
        {"Carpeta", "C-4", {"4"}, false},
        {"Vehiculo", "PALIO", {"3"}, true},                 // deactivated customers' deals too
        {"Marca", "FIAT", {"1", "1", "3"}, true},
        {"Marca", "RENAULT", {"9"}, true},                  // a deal without a customer row
    };
    // Unlike the opening list, a criterion search ignores the 365-day window. Ana's "1, 1"
    // includes N6 dated tomorrow, and Dario's "4" is N4 at -366.
    abrir([&](frmBusClientes& f) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.criterio) + " / " + c.texto);
            // Ticking Check1 first shows that each search clears the tick again, as checked below.
            f.Check1->setChecked(true);
            buscar(f, QString::fromLatin1(c.criterio), QString::fromLatin1(c.texto));
            EXPECT_EQ(idents(f), c.idents);
            // Ident, Vehiculo and Marca keep the typed text in the box. The other five criteria
            // clear it.
            EXPECT_EQ(f.txtBusClientes->text(), c.textoQueda ? QString::fromLatin1(c.texto) : QString());
            EXPECT_FALSE(f.Check1->isChecked());
        }
        // Newest first, then by customer number.
        buscar(f, QStringLiteral("Marca"), QStringLiteral("FIAT"));
        // N6, dated tomorrow, is the newest FIAT deal, so its "FIAT - ARGO" heads the list.
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(1, 2), "FIAT - ARGO");
    });
    // None of the eleven searches shows a message box.
    EXPECT_TRUE(messages->records().empty());
}

TEST_F(CustomerSearch, ASearchThatCannotRunLeavesTheRowsShown)
{
    abrir([&](frmBusClientes& f) {
        // The rows of the opening list, which every failed or ignored search below must leave
        // unchanged.
        const QStringList antes = idents(f);
        const struct {
            const char* criterio;
            const char* texto;
            const char* mensaje;
        } casos[] = {
            {"Ident", "12a", "Error al ingresar el numero"},
            {"Ident", "abc", "Error al ingresar el numero"},
            {"Ident", "5x", "Error al ingresar el numero"},
            {"Ident", "1,5", "Error al ingresar el numero"},
            {"Ident", "1.5", "Error al ingresar el numero"},
            {"Ident", "", "Primero ingrese un texto"},
            {"Nombre", "", "Primero ingrese un texto"},
            {"nombre", "Ana", nullptr},     // not one of the eight
            {"", "Ana", nullptr},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.criterio) + " / " + c.texto);
            // Cleared on each pass, so each case is checked against its own message or its lack of
            // one.
            messages->clear();
            buscar(f, QString::fromLatin1(c.criterio), QString::fromLatin1(c.texto));
            EXPECT_EQ(idents(f), antes);
            // A non-integer Ident or an empty text shows exactly one message. A criterion that is
            // not an exact match shows none.
            EXPECT_EQ(messages->texts(), c.mensaje ? QStringList({QString::fromUtf8(c.mensaje)}) : QStringList());
        }
    });
}

TEST_F(CustomerSearch, TodosShowsThe999NewestDeals)
{
    // Removes the seven SetUp deals so the count below is exactly 1500 + 1.
    db->exec("DELETE FROM Negocios");
    // 1500 deals, one a day back from today, each of its own customer number.
    db->exec("INSERT INTO Negocios (IdNegocio, IdCliente, Fecha, Marca, Modelo)"
             " SELECT CONCAT('D', n), n, DATE_SUB(CURDATE(), INTERVAL n DAY), 'M', 'X' FROM"
             " (SELECT a.d + 10 * b.d + 100 * c.d + 1000 * e.d AS n FROM"
             " (SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL"
             "  SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) a,"
             " (SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL"
             "  SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) b,"
             " (SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL"
             "  SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) c,"
             " (SELECT 0 d UNION ALL SELECT 1) e) s WHERE n < 1500");
    // Two deals on the newest day: the greater deal number first.
    db->exec("INSERT INTO Negocios SET IdNegocio = 'D0b', IdCliente = 7777, Fecha = CURDATE(), Marca = 'M', Modelo = 'X'");
    // The digit cross join yields n from 0 to 1999, and n < 1500 keeps 1500 rows. With D0b that
    // makes 1501.
    ASSERT_EQ(db->scalar("SELECT COUNT(*) FROM Negocios").toInt(), 1501);
    abrir([](frmBusClientes& f) {
        // Days 0 to 365 hold 366 numbered deals, plus D0b on day 0, plus the heading row, for 368
        // rows.
        EXPECT_EQ(f.MSFlexGrid1->rows(), 368);     // the opening list: days 0 to 365, two on day 0
        f.Check1->click();
        ASSERT_EQ(f.MSFlexGrid1->rows(), 1000);    // 999 deals and the header row
        // D0b and D0 share today's date. "D0b" sorts above "D0", so customer 7777 comes first.
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(1, 0), "7777");
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(2, 0), "0");
        // From row 2 on, row r holds deal n = r - 2, so row 999 is n = 997. Deals 998 to 1499 are
        // left out.
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(999, 0), "997");
        EXPECT_EQ(f.listado().count(), 999);
        // Unticking does not bring the 365-day list back, so the 999 rows stay.
        f.Check1->click();                         // clearing the tick lists nothing new
        EXPECT_EQ(f.MSFlexGrid1->rows(), 1000);
    });
}

TEST_F(CustomerSearch, DesativarDeactivatesAndBlanksTheGrid)
{
    abrir([&](frmBusClientes& f) {
        // Command1 stays disabled until a grid cell is clicked.
        EXPECT_FALSE(f.Command1->isEnabled());
        // Clicking an inactive customer still enables the buttons.
        f.MSFlexGrid1->clickCell(5, 1);   // Carla, already deactivated: deactivated again
        EXPECT_TRUE(f.Command1->isEnabled());
        EXPECT_TRUE(f.Command2->isEnabled());
        EXPECT_TRUE(f.Command4->isEnabled());
        EXPECT_TRUE(f.Command5->isEnabled());
        EXPECT_TRUE(f.Command6->isEnabled());
        f.MSFlexGrid1->clickCell(2, 1);   // Beto
        // Answering No to the confirmation leaves Activo at 1. The second click takes the default
        // answer and sets it to 0.
        messages->answerNext(MsgAnswer::No);
        f.Command1->click();
        EXPECT_EQ(db->scalar("SELECT Activo FROM Clientes WHERE Ident = 2").toInt(), 1);
        f.Command1->click();
        EXPECT_EQ(db->scalar("SELECT Activo FROM Clientes WHERE Ident = 2").toInt(), 0);
        // Once the customer is deactivated the whole grid is blanked, the heading row too, and the
        // criterion and text are emptied.
        EXPECT_EQ(fila(f, 0), QStringList(8, QString()));   // blank, headers included
        EXPECT_EQ(fila(f, 2), QStringList(8, QString()));
        EXPECT_EQ(f.cboBusClientes->currentText(), "");
        EXPECT_EQ(f.txtBusClientes->text(), "");
        EXPECT_FALSE(f.Command1->isEnabled());
        // With no criterion, Enter runs nothing.
        f.txtBusClientes->setText(QStringLiteral("Ana"));
        QTest::keyClick(f.txtBusClientes, Qt::Key_Return);
        // The criterion is empty, so the grid stays blank.
        EXPECT_EQ(fila(f, 1), QStringList(8, QString()));
    });
    EXPECT_EQ(messages->texts(), QStringList({"Desea dar de baja al cliente", "Desea dar de baja al cliente",
                                              "El cliente se dió de baja con éxito"}));
    // Carla from SetUp plus Beto deactivated here.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Clientes WHERE Activo = 0").toInt(), 2);
}

TEST_F(CustomerSearch, AfterDesativarImprimirPrintsNoRowUntilTheNextFill)
{
    // More deals than one page holds, so blank rows left over would take a second sheet.
    for (int i = 0; i < 80; ++i)
        negocio(qPrintable(QStringLiteral("M%1").arg(i)), 4, -1, "FIAT", "UNO");
    // Records documents instead of printing them, for the scope of this test.
    platform::ScopedRecordingPrinter impresora;
    abrir([&](frmBusClientes& f) {
        f.Command7->click();
        ASSERT_EQ(impresora->documents().size(), 1u);
        // 85 rows in the opening list: five from SetUp and 80 at -1 day for Dario.
        EXPECT_EQ(impresora->last().pageCount(), 2);

        f.MSFlexGrid1->clickCell(2, 1);   // Beto
        f.Command1->click();
        f.Command7->click();
        ASSERT_EQ(impresora->documents().size(), 2u);
        // The blank grid prints the headings and no rows, so a single page.
        EXPECT_EQ(impresora->last().pageCount(), 1);
        EXPECT_TRUE(impresora->last().pageTexts(1).contains("NOMBRE"));
        EXPECT_FALSE(impresora->last().pageTexts(1).contains("Dario"));

        // The next fill prints its rows again.
        buscar(f, QStringLiteral("Marca"), QStringLiteral("FORD"));
        // The Marca search finds Beto's FORD deal even though Beto is now inactive, and the print
        // shows its row again.
        f.Command7->click();
        ASSERT_EQ(impresora->documents().size(), 3u);
        EXPECT_TRUE(impresora->last().pageTexts(1).contains("Beto"));
    });
}

TEST_F(CustomerSearch, VerDatosOpensTheCustomerForEditingAndTheListStays)
{
    abrir([&](frmBusClientes& f) {
        // A click in column 0 of row 1 selects Ana.
        f.MSFlexGrid1->clickCell(1, 0);
        modal->then<frmClientes>([](frmClientes& c) {
            EXPECT_TRUE(c.editar);
            EXPECT_EQ(c.caption(), "Modificar Cliente");
            EXPECT_EQ(c.Text12->text(), "1");
            EXPECT_EQ(c.Text1->text(), "Ana");
            EXPECT_EQ(c.Text8->text(), "Pedro");
        });
        negocio("N8", 4, 0, "NUEVO", "NUEVO");   // not shown: the list fills at the first activation only
        f.Command2->click();
        // After the customer window closes, the grid is the same five deals and N8 is not among
        // them.
        EXPECT_EQ(idents(f), QStringList({"1", "2", "9", "2", "3"}));

        f.MSFlexGrid1->clickCell(3, 0);          // the deal without a customer row
        modal->then<frmClientes>([](frmClientes& c) {
            // For the deal without a customer row, the edit window opens with empty fields.
            EXPECT_EQ(c.Text12->text(), "");
            EXPECT_EQ(c.Text1->text(), "");
        });
        f.Command2->click();
    });
    // Each Ver Datos click opened one customer window, after the search window itself.
    EXPECT_EQ(modal->shown(), QStringList({"frmBusClientes", "frmClientes", "frmClientes"}));
}

TEST_F(CustomerSearch, VerNegociosListsTheDealsOfTheSelectedCustomer)
{
    abrir([&](frmBusClientes& f) {
        f.MSFlexGrid1->clickCell(2, 3);   // Beto
        modal->then<frmListaNegociosCliente>([](frmListaNegociosCliente& n) {
            EXPECT_EQ(n.idcli, "2");
            // Beto has two deals in SetUp, N2 and N7, and the list holds both.
            EXPECT_EQ(n.listado.count(), 2);
            EXPECT_EQ(n.MSFlexGrid1->textMatrix(1, 2), "2");
        });
        f.Command4->click();
    });
    EXPECT_EQ(modal->shown(), QStringList({"frmBusClientes", "frmListaNegociosCliente"}));
}

TEST_F(CustomerSearch, ImprimirPrintsTheDealsShownThroughTheReportPrinter)
{
    platform::ScopedRecordingPrinter impresora;
    abrir([&](frmBusClientes& f) {
        // Printing asks for confirmation, shows the printer setup dialog, prints, then reports
        // success. Both runs below add these messages, checked at the end.
        f.Command7->click();
        ASSERT_EQ(impresora->documents().size(), 1u);
        const QStringList textos = impresora->last().pageTexts(1);
        EXPECT_EQ(impresora->last().pageCount(), 1);
        EXPECT_TRUE(textos.contains("REPORTE DE BUSQUEDA"));
        for (const char* t : {"Ana Y Pedro", "FIAT - UNO", "091", "Rambla 1", "Salto", "C-1", "RENAULT - CLIO", "Carla"})
            EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
        EXPECT_FALSE(textos.contains(dia(-10)));   // the date column is not printed
        // Beto has two rows, N2 and N7, so his name prints twice.
        EXPECT_EQ(textos.count("Beto"), 2);

        // A search that finds nothing prints the page header and headings only.
        buscar(f, QStringLiteral("Marca"), QStringLiteral("NINGUNA"));
        f.Command7->click();
        ASSERT_EQ(impresora->documents().size(), 2u);
        EXPECT_EQ(impresora->last().pageCount(), 1);
        // A search with no match still prints a page with the headings.
        EXPECT_TRUE(impresora->last().pageTexts(1).contains("NOMBRE"));
        EXPECT_FALSE(impresora->last().pageTexts(1).contains("Beto"));
    });
    EXPECT_EQ(messages->texts(), QStringList({"Desea imprimir el listado", "El listado se imprimió con éxito",
                                              "Desea imprimir el listado", "El listado se imprimió con éxito"}));
    // One printer setup dialog per print. The kind is checked on the first.
    EXPECT_EQ(dialogs->records().size(), 2u);
    EXPECT_EQ(dialogs->records()[0].kind, platform::DialogKind::PrinterSetup);
}

TEST_F(CustomerSearch, ImprimirPrintsNothingOnNoACancelledSetUpOrAFailedPrinter)
{
    platform::ScopedRecordingPrinter impresora;
    abrir([&](frmBusClientes& f) {
        // No at the confirmation stops before the printer setup dialog.
        messages->answerNext(MsgAnswer::No);
        f.Command7->click();
        // A cancelled setup dialog prints nothing.
        dialogs->answerNextPrinter(false);
        f.Command7->click();
        // The recorder's next print fails, which shows a critical message in place of the success
        // message.
        impresora->failNext(QStringLiteral("sin papel"));
        f.Command7->click();
    });
    EXPECT_TRUE(impresora->documents().empty());
    // The setup dialog appeared for the second and third clicks only.
    EXPECT_EQ(dialogs->records().size(), 2u);   // not shown after No
    ASSERT_EQ(messages->records().size(), 4u);
    EXPECT_EQ(messages->texts().count("Desea imprimir el listado"), 3);
    // The fourth message is the print failure. The other three are the confirmations.
    EXPECT_EQ(messages->records()[3].icon, MsgIcon::Critical);
    EXPECT_FALSE(messages->texts().contains("El listado se imprimió con éxito"));
}

} // namespace
