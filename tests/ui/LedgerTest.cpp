// The ledger of account movements against a fresh local file: entering
// movements, the refusals of "Guardar", the statement by currency with its
// running balance in cents, and its printing. The windows are opened as the
// defaulters' listing opens them (debe, Text1, Text2).
#include "app/frmPrincipal.h"
#include "customers/frmListaClientes.h"
#include "data/Settings.h"
#include "platform/Clock.h"
#include "platform/LocalFile.h"
#include "platform/RecordingPrinter.h"
#include "platform/Regional.h"
#include "receivables/ModMovEC.h"
#include "receivables/frmEstadoCuenta.h"
#include "receivables/frmMovEC.h"
#include "support/GridRows.h"
#include "support/QtPrinters.h"
#include "support/WindowDatabaseTest.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Password for the local ledger file, stored in the fixture's settings and used by file().
const QString kPassword = QStringLiteral("clave del libro");

// One movement as typed into the movement window. debe is assigned to the window before load, and
// in this file debe = false is expected to be stored as Entrada 1 (a credit).
struct Movimiento {
    bool debe;
    QString ident, fecha, importe, moneda, tipo, concepto;
    QTime hora;   // the clock when "Guardar" is pressed
};

// Each test gets a settings file pointing at datos/Dravona.mdb inside a temporary folder, default
// regional formats, a clock that reads the member now, and a recording printer.
class Ledger : public WindowTest {
protected:
    QTemporaryDir dir;
    std::function<QDateTime()> previousClock;
    QDateTime now{QDate(2026, 12, 14), QTime(10, 0, 0)};
    ScopedRecordingPrinter printer;

    void SetUp() override
    {
        WindowTest::SetUp();
        data::Settings s = data::defaultSettings();
        s.localFilePath = localFile();
        s.localFilePassword = kPassword;
        data::saveSettings(s, dir.filePath(QStringLiteral("Dravona.conf")));
        data::setSettingsFilePath(dir.filePath(QStringLiteral("Dravona.conf")));
        Regional::instance().setFormats(RegionalFormats{});
        // The lambda reads now through this, so later changes to now, such as the save time set in
        // ingresar, move the clock the windows see.
        previousClock = installClock([this] { return now; });
    }
    void TearDown() override
    {
        installClock(previousClock);
        data::setSettingsFilePath(QString());
        WindowTest::TearDown();
    }

    // The datos folder is only created by file(). Until then the configured path points into a
    // folder that does not exist.
    QString localFile() const { return dir.filePath(QStringLiteral("datos/Dravona.mdb")); }
    // Creates the folder if needed, opens or creates the file with kPassword, ensures the tables
    // exist, and returns a new handle each time.
    std::shared_ptr<LocalFile> file()
    {
        QDir().mkpath(dir.filePath(QStringLiteral("datos")));
        auto f = LocalFile::open(localFile(), kPassword, LocalFile::Mode::CreateIfMissing);
        f->createTables();
        return f;
    }
    int rowCount() { return file()->query(QStringLiteral("SELECT COUNT(*) FROM MovEC")).rows[0][0].toInt(); }

    // Opens the movement window as its opener does and runs accion in it.
    void abrirMovimiento(bool debe, const QString& ident, const QString& nombre,
                         const std::function<void(frmMovEC&)>& accion)
    {
        // debe is assigned before load and the customer fields after it. showModal then runs
        // accion through the modal hook.
        frmMovEC& f = form<frmMovEC>();
        f.debe = debe;
        f.load();
        f.Text1->setText(ident);
        f.Text2->setText(nombre);
        modal->then<frmMovEC>(accion);
        f.showModal();
    }

    // Fills every field and sets the clock to m.hora just before Guardar, so the stored Hora is
    // that time. A successful save is expected to close the window.
    void ingresar(const Movimiento& m)
    {
        abrirMovimiento(m.debe, m.ident, QStringLiteral("ANA"), [&](frmMovEC& f) {
            f.Text3->setText(m.fecha);
            f.Text4->setText(m.importe);
            f.Combo1->setEditText(m.moneda);
            f.Combo2->setEditText(m.tipo);
            f.Text5->setPlainText(m.concepto);
            f.Text6->setText(QStringLiteral("ESCRIBANIA SUR"));
            now.setTime(m.hora);
            f.Command1->click();
            EXPECT_FALSE(f.isLoaded());
        });
    }

    void abrirEstado(const QString& ident, const QString& nombre, const std::function<void(frmEstadoCuenta&)>& accion)
    {
        frmEstadoCuenta& f = form<frmEstadoCuenta>();
        f.load();
        f.Text1->setText(ident);
        f.Text2->setText(nombre);
        modal->then<frmEstadoCuenta>(accion);
        f.showModal();
    }

    // Selects the currency and then calls Combo1_Click directly, so the listing is rebuilt even
    // when the same currency is picked twice in a row.
    static void elegir(frmEstadoCuenta& f, const QString& moneda)
    {
        f.Combo1->setCurrentIndex(f.Combo1->findText(moneda));
        f.Combo1_Click();
    }
};

// Same-date movements are ordered by time. "3/3/2026" at 08:15 lists before the 11:00 credit of
// the same day. The peso movement and customer 8 stay out of the dollar listing.
TEST_F(Ledger, MovementsAreListedByCurrencyInDateAndTimeOrderWithTheirRunningBalance)
{
    const Movimiento movimientos[] = {
        {true, "7", "05/03/2026", "30", "U$S", "CREDITO", "devolución", QTime(9, 0)},
        {true, "7", "01/03/2026", "100", "U$S", "CUOTA", "cuota 1", QTime(9, 30)},
        {false, "7", "03/03/2026", "0,10", "U$S", "ENTREGA A CUENTA", "tarde", QTime(11, 0)},
        {true, "7", "3/3/2026", "0.20", "U$S", "VALE", "temprano", QTime(8, 15)},
        {true, "7", "02/03/2026", "1500,5", "$", "CUOTA", "en pesos", QTime(12, 0)},
        {true, "8", "01/03/2026", "999", "U$S", "CUOTA", "otro cliente", QTime(12, 0)},
        {false, "7", "06/03/2026", "-1,01", "U$S", "CREDITO", "negativo", QTime(12, 30)},
        {true, "8", "02/03/2026", "-9999999999999,99", "$", "CREDITO", "el mayor", QTime(12, 0)},
    };
    for (const auto& m : movimientos)
        ingresar(m);
    // All eight movements, including the negative ones and the 13-digit peso amount, are expected
    // to save.
    EXPECT_EQ(messages->texts().count(QStringLiteral("El movimiento se ingreso con éxito")), 8);

    // What the file holds: every column of the first movement; the time is the one of saving.
    const LocalRows rows = file()->query(QStringLiteral(
        "SELECT Ident, Fecha, Hora, Importe, Concepto, Escribania, Entrada, Moneda, Tipo FROM MovEC ORDER BY rowid"));
    ASSERT_EQ(rows.rows.size(), 8);
    // Fecha is stored as ISO text and Hora as the clock time at saving. Entrada is 0 for a
    // movement entered with debe = true.
    EXPECT_EQ(rows.rows[0], (QVariantList{7, "2026-03-05", "09:00:00", 30.0, QString::fromUtf8("devolución"),
                                          "ESCRIBANIA SUR", 0, "U$S", "CREDITO"}));
    EXPECT_EQ(rows.rows[2][6].toInt(), 1);          // "Realizar Pago" enters a credit
    EXPECT_EQ(rows.rows[6][3].toDouble(), -1.01);
    // CentavosDe turns the stored amount into whole cents, so -9999999999999,99 becomes
    // -999999999999999.
    EXPECT_EQ(CentavosDe(rows.rows[7][3]), -999999999999999);   // the largest the file keeps exactly

    // Dollar balance trace: 100,00, then +0,20 = 100,20, then the 0,10 credit gives 100,10, then
    // +30 = 130,10. The credit of -1,01 subtracts a negative and gives 131,11.
    abrirEstado("7", "ANA", [](frmEstadoCuenta& f) {
        // The window opens on PESOS with an empty grid, and nothing is listed until elegir runs.
        EXPECT_EQ(f.Combo1->currentText(), "PESOS");
        EXPECT_EQ(gridRows(*f.MSFlexGrid1), QStringList());   // nothing until a currency is picked
        elegir(f, "DOLARES");
        EXPECT_EQ(gridRows(*f.MSFlexGrid1),
                  (QStringList{"01/03/2026|CUOTA|cuota 1|100,00||100,00",
                               "03/03/2026|VALE|temprano|0,20||100,20",
                               "03/03/2026|ENTREGA A CUENTA|tarde||0,10|100,10",
                               QString::fromUtf8("05/03/2026|CREDITO|devolución|30,00||130,10"),
                               "06/03/2026|CREDITO|negativo||-1,01|131,11"}));
        EXPECT_EQ(f.Text5->text(), "131,11");
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(0, 5), "Saldo");
        elegir(f, "PESOS");
        EXPECT_EQ(gridRows(*f.MSFlexGrid1), QStringList{"02/03/2026|CUOTA|en pesos|1500,50||1500,50"});
        EXPECT_EQ(f.Text5->text(), "1500,50");
    });
    // A customer with no movements gives an empty grid and a balance of 0,00.
    abrirEstado("9", "NADIE", [](frmEstadoCuenta& f) {
        elegir(f, "DOLARES");
        EXPECT_EQ(gridRows(*f.MSFlexGrid1), QStringList());
        EXPECT_EQ(f.Text5->text(), "0,00");
    });
}

// Each case must produce one Warning, keep the window open and write nothing. The date, amount and
// kind checks are covered case by case.
TEST_F(Ledger, GuardarRefusesIncompleteOrImpossibleInput)
{
    const struct {
        const char* caso;
        QString ident, fecha, importe, tipo;
    } casos[] = {
        {"no kind", "7", "14/12/2026", "10", ""},
        {"no customer", "", "14/12/2026", "10", "CUOTA"},
        {"customer that is no number", "7a", "14/12/2026", "10", "CUOTA"},
        {"amount that is no number", "7", "14/12/2026", "10 pesos", "CUOTA"},
        {"no amount", "7", "14/12/2026", "", "CUOTA"},
        {"a third decimal", "7", "14/12/2026", "1,005", "CUOTA"},
        {"less than a cent", "7", "14/12/2026", "0,001", "CUOTA"},
        {"more than the column holds", "7", "14/12/2026", "99999999999999999999", "CUOTA"},
        {"more than the file keeps exactly", "7", "14/12/2026", "10000000000000", "CUOTA"},
        {"31st of February", "7", "31/02/2026", "10", "CUOTA"},
        {"no date", "7", "", "10", "CUOTA"},
        {"date that is no date", "7", "ayer", "10", "CUOTA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        messages->clear();
        abrirMovimiento(true, c.ident, "ANA", [&](frmMovEC& f) {
            f.Text3->setText(c.fecha);
            f.Text4->setText(c.importe);
            f.Combo2->setEditText(c.tipo);
            f.Command1->click();
            EXPECT_TRUE(f.isLoaded());
        });
        EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8("Atención hay errores en los datos")});
        EXPECT_EQ(messages->records()[0].icon, MsgIcon::Warning);
    }
    EXPECT_EQ(rowCount(), 0);

    // Answered No: nothing written and the window stays open.
    messages->clear();
    // Index 1 picks a kind and the date stays at today, so the input is valid. Only the question
    // is expected, and the No keeps the window open with nothing written.
    messages->answerNext(MsgAnswer::No);
    abrirMovimiento(false, "7", "ANA", [](frmMovEC& f) {
        f.Text4->setText("10");
        f.Combo2->setCurrentIndex(1);
        f.Command1->click();
        EXPECT_TRUE(f.isLoaded());
    });
    EXPECT_EQ(messages->texts(), QStringList{"Desea ingresar el movimiento"});
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(Ledger, TheMovementWindowStartsWithTodayPesosAndNoKindAndKeepsAConceptOf250Characters)
{
    // now is set before the window opens, so its default date is 02/01/2027.
    now = QDateTime(QDate(2027, 1, 2), QTime(8, 0));
    abrirMovimiento(true, "7", "ANA", [](frmMovEC& f) {
        EXPECT_EQ(f.window()->windowTitle(), "Movimientos de Cuenta");
        EXPECT_EQ(f.Text3->text(), "02/01/2027");
        EXPECT_EQ(f.Combo1->currentText(), "$");
        EXPECT_EQ(f.Combo2->currentText(), "");
        EXPECT_FALSE(f.Text1->isEnabled());
        EXPECT_EQ(f.DataMEC->caption(), "MovEC");
        // 300 characters are typed, and the concept field keeps 250.
        f.Text5->setPlainText(QString(300, QLatin1Char('c')));
        EXPECT_EQ(f.Text5->toPlainText().size(), 250);
        f.mnuSalir->trigger();
        EXPECT_FALSE(f.isLoaded());
    });
    EXPECT_EQ(rowCount(), 0);
}

// "1.000" typed where the decimal separator is "," is a thousand; a text
// grouped the other way round is refused.
TEST_F(Ledger, AnAmountIsReadWithTheRegionalDigitGrouping)
{
    // With "," as the decimal separator and "." grouping thousands, "1.000" is 100000 cents and
    // "1.234.567,89" is 123456789 cents.
    ingresar({false, "7", "05/03/2026", "1.000", "$", "CUOTA", "mil", QTime(9, 0)});
    ingresar({false, "7", "06/03/2026", "1.234.567,89", "$", "CUOTA", "grande", QTime(9, 0)});
    EXPECT_EQ(messages->texts().count(QStringLiteral("El movimiento se ingreso con éxito")), 2);
    abrirMovimiento(false, "7", "ANA", [&](frmMovEC& f) {
        f.Text3->setText("07/03/2026");
        // The opposite grouping is expected to be refused, so the window stays open and is closed
        // through mnuSalir.
        f.Text4->setText("1,000.5");
        f.Combo2->setEditText("CUOTA");
        f.Command1->click();
        EXPECT_TRUE(f.isLoaded());
        f.mnuSalir->trigger();
    });
    EXPECT_TRUE(messages->texts().contains(QStringLiteral("Atención hay errores en los datos")));
    const LocalRows rows = file()->query(QStringLiteral("SELECT Importe FROM MovEC ORDER BY rowid"));
    ASSERT_EQ(rows.rows.size(), 2);
    EXPECT_EQ(CentavosDe(rows.rows[0][0]), 100000);
    EXPECT_EQ(CentavosDe(rows.rows[1][0]), 123456789);
}

// Builds rows directly in the file to check that each balance adds the cents the row displays, not
// the raw stored value.
TEST_F(Ledger, BalancesAddTheCentsEachRowShows)
{
    // Rows another tool may have written: a float sum, a third decimal, a text, a Null and an empty text.
    auto f = file();
    // Six peso debits: 0.1, 0.2, 1.005, the text "2,50", a Null and an empty text.
    const QVariantList importes{0.1, 0.2, 1.005, QStringLiteral("2,50"), QVariant(), QString()};
    for (const QVariant& importe : importes)
        f->execute(QStringLiteral("INSERT INTO MovEC (Ident, Fecha, Hora, Importe, Entrada, Moneda, Tipo)"
                                  " VALUES (7, '2026-01-01', ?, ?, 0, '$', 'CUOTA')"),
                   {QStringLiteral("10:00:%1").arg(f->query("SELECT COUNT(*) FROM MovEC").rows[0][0].toInt(), 2, 10,
                                                   QLatin1Char('0')),
                    importe});
    // A credit of 0.3 with no date and Entrada -1. It is expected to sort first and be treated as
    // a credit.
    f->execute(QStringLiteral("INSERT INTO MovEC (Ident, Fecha, Hora, Importe, Entrada, Moneda, Tipo)"
                              " VALUES (7, NULL, '11:00:00', 0.3, -1, '$', NULL)"));
    abrirEstado("7", "ANA", [](frmEstadoCuenta& f) {
        elegir(f, "PESOS");
        QStringList saldos;
        for (int r = 1; r <= 7; ++r)
            saldos << f.MSFlexGrid1->textMatrix(r, 3) + "/" + f.MSFlexGrid1->textMatrix(r, 4) + "/"
                    + f.MSFlexGrid1->textMatrix(r, 5);
        // The row without a date sorts first; Entrada -1 (an Access yes) is a credit.
        EXPECT_EQ(saldos, (QStringList{"/0,30/-0,30", "0,10//-0,20", "0,20//0,00", "1,01//1,01", "2,50//3,51",
                                       "0,00//3,51", "0,00//3,51"}));
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(1, 0), "");
        EXPECT_EQ(f.Text5->text(), "3,51");
    });
}

// 10,050 dollar debits of 0,01. Hora is printf('%05d', i), and that text sorts in insertion order.
TEST_F(Ledger, EveryMovementIsListedPastTheOldGridCapacity)
{
    // 10,050 dollar debits of 0,01 in one statement.
    file()->execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10050)"
        " INSERT INTO MovEC (Ident, Fecha, Hora, Importe, Concepto, Escribania, Entrada, Moneda, Tipo)"
        " SELECT 7, '2026-01-01', printf('%05d', i), 0.01, 'c' || i, '', 0, 'U$S', 'CUOTA' FROM n"));
    abrirEstado("7", "ANA", [](frmEstadoCuenta& f) {
        elegir(f, "DOLARES");
        // Every row is expected in the listing, the last being c10050 with a running balance of
        // 10050 × 0,01 = 100,50.
        EXPECT_EQ(f.listado().count(), 10050);
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(10050, 2), "c10050");
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(10050, 5), "100,50");
        EXPECT_EQ(f.Text5->text(), "100,50");
    });
}

// 61 dollar debits of 1. Page 1 is expected to hold rows m1 to m60 and page 2 to begin with m61.
TEST_F(Ledger, ImprimirPrintsTheListedMovementsAndStartsAPageAtThe61st)
{
    file()->execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 61)"
        " INSERT INTO MovEC (Ident, Fecha, Hora, Importe, Concepto, Escribania, Entrada, Moneda, Tipo)"
        " SELECT 7, '2026-01-01', printf('%05d', i), 1, '  m' || i, '', 0, 'U$S', 'CUOTA' FROM n"));
    abrirEstado("7", "ana", [](frmEstadoCuenta& f) {
        // Right after opening: "PESOS", no movement and an empty balance.
        f.Command1->click();
        elegir(f, "DOLARES");
        f.Command1->click();
    });
    EXPECT_EQ(messages->texts(),
              (QStringList{"Desea imprimir el estado de cuenta del cliente", QString::fromUtf8("El listado se imprimió con éxito"),
                           "Desea imprimir el estado de cuenta del cliente", QString::fromUtf8("El listado se imprimió con éxito")}));
    ASSERT_EQ(printer->documents().size(), 2u);
    const PrintDocument& vacio = printer->documents()[0];
    EXPECT_EQ(vacio.pageCount(), 1);
    EXPECT_TRUE(vacio.pageTexts(1).contains("MONEDA : PESOS"));
    EXPECT_EQ(vacio.pageTexts(1).last(), "SALDO :  ");

    const PrintDocument& doc = printer->documents()[1];
    ASSERT_EQ(doc.pageCount(), 2);
    const QStringList pagina1 = doc.pageTexts(1);
    // The name typed as "ana" prints upper-cased in the title.
    EXPECT_EQ(pagina1.mid(3, 2), (QStringList{"ESTADO DE CUENTA DEL CLIENTE - ANA", "MONEDA : DOLARES"}));
    EXPECT_TRUE(pagina1.contains("  m60"));    // the cells print untrimmed
    EXPECT_FALSE(pagina1.contains("  m61"));
    const QStringList pagina2 = doc.pageTexts(2);
    EXPECT_EQ(pagina2[0], "Pagina : 2");
    EXPECT_TRUE(pagina2.contains("  m61"));
    // The last line of page 2 carries the balance of the 61 rows: 61,00.
    EXPECT_EQ(pagina2.last(), "SALDO :  61,00");
}

TEST_F(Ledger, APrinterFailureGetsNoConfirmation)
{
    // The print fails at once. Only the question and a Critical message are expected, with no
    // success message.
    printer->failNext("sin papel");
    abrirEstado("7", "ANA", [](frmEstadoCuenta& f) { f.Command1->click(); });
    ASSERT_EQ(messages->records().size(), 2u);
    EXPECT_EQ(messages->records()[1].icon, MsgIcon::Critical);
    EXPECT_FALSE(messages->texts().contains(QString::fromUtf8("El listado se imprimió con éxito")));
}

// Dollar balance: a 100 debit and a 30 credit, giving 70,00. Each case makes the file unreadable
// while the window is open and then restores it.
TEST_F(Ledger, AListingThatCouldNotReadTheFileShowsNoBalanceAndPrintsNothing)
{
    file()->execute(QStringLiteral(
        "INSERT INTO MovEC (Ident, Fecha, Hora, Importe, Concepto, Escribania, Entrada, Moneda, Tipo)"
        " VALUES (7, '2026-01-01', '09:00:00', 100, 'c', '', 0, 'U$S', 'CUOTA'),"
        " (7, '2026-01-02', '09:00:00', 30, 'p', '', 1, 'U$S', 'CREDITO')"));
    // A copy is taken first because escribir overwrites the local file in place. The good bytes
    // are read back from this copy.
    const QString copia = dir.filePath(QStringLiteral("copia.mdb"));
    ASSERT_TRUE(QFile::copy(localFile(), copia));
    // Rewrites the settings with another password, keeping every other setting.
    auto conClave = [this](const QString& clave) {
        data::Settings s = data::loadSettings();
        s.localFilePassword = clave;
        data::saveSettings(s, dir.filePath(QStringLiteral("Dravona.conf")));
    };
    auto escribir = [this](const QByteArray& bytes) {   // in place, as a damage or a repair does
        QFile f(localFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    QFile original(copia);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray sano = original.readAll();
    const struct {
        const char* causa;
        std::function<void()> romper;
        std::function<void()> arreglar;
    } casos[] = {
        {"wrong password", [&] { conClave(QStringLiteral("otra clave")); }, [&] { conClave(kPassword); }},
        {"damaged file", [&] { escribir(QByteArray(sano.size(), 'x')); }, [&] { escribir(sano); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.causa);
        messages->clear();
        // After the break, picking again must empty the grid and the balance and disable printing.
        // Even a direct Command1_Click must print nothing and ask no question.
        abrirEstado("7", "ANA", [&](frmEstadoCuenta& f) {
            elegir(f, "DOLARES");
            EXPECT_EQ(f.Text5->text(), "70,00");
            c.romper();
            elegir(f, "DOLARES");   // the file cannot be read now
            EXPECT_EQ(gridRows(*f.MSFlexGrid1), QStringList());
            EXPECT_EQ(f.Text5->text(), "");
            EXPECT_FALSE(f.Command1->isEnabled());
            f.Command1_Click();
            EXPECT_EQ(printer->documents().size(), 0u);
            // Readable again: the next pick lists and prints.
            c.arreglar();
            elegir(f, "DOLARES");
            EXPECT_EQ(f.Text5->text(), "70,00");
            f.Command1->click();
            EXPECT_EQ(printer->documents().size(), 1u);
        });
        // Three records: a Critical from the failed read, then the question and the success of the
        // single print after the repair.
        ASSERT_EQ(messages->records().size(), 3u);
        EXPECT_EQ(messages->records()[0].icon, MsgIcon::Critical);
        EXPECT_EQ(messages->records()[1].text, "Desea imprimir el estado de cuenta del cliente");
        EXPECT_EQ(messages->records()[2].text, QString::fromUtf8("El listado se imprimió con éxito"));
        // Clears the printer so the next case again expects zero and then one document.
        printer->clear();
    }
}

// The path set on frmPrincipal.baseDatos is expected to take precedence over the file named in the
// settings.
TEST_F(Ledger, TheWindowsUseTheFileChosenInTheLocatorAndReportOneTheyCannotOpen)
{
    // Chosen in the locator: the movement goes there, not to the settings' file.
    const QString elegido = dir.filePath(QStringLiteral("elegido.mdb"));
    {
        // The inner block lets the creating handle go out of scope before the window writes to the
        // file.
        auto f = LocalFile::open(elegido, kPassword, LocalFile::Mode::CreateIfMissing);
        f->createTables();
    }
    form<frmPrincipal>().baseDatos = elegido;
    ingresar({true, "7", "01/03/2026", "5", "U$S", "CUOTA", "", QTime(9, 0)});
    EXPECT_EQ(LocalFile::open(elegido, kPassword)->query("SELECT COUNT(*) FROM MovEC").rows[0][0].toInt(), 1);

    // A file that is no database: reported at load and again at "Guardar", never "con éxito".
    const QString roto = dir.filePath(QStringLiteral("roto.mdb"));
    QFile texto(roto);
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("esto no es una base de datos");
    texto.close();
    // The file holds plain text, so it is no database. The expected sequence is a Critical at
    // load, the question at Guardar, then a Critical for the failed write, with the window left
    // open.
    form<frmPrincipal>().baseDatos = roto;
    messages->clear();
    abrirMovimiento(true, "7", "ANA", [](frmMovEC& f) {
        f.Text4->setText("5");
        f.Combo2->setCurrentIndex(0);
        f.Command1->click();
        EXPECT_TRUE(f.isLoaded());
    });
    ASSERT_EQ(messages->records().size(), 3u);
    EXPECT_EQ(messages->records()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages->records()[1].text, "Desea ingresar el movimiento");
    EXPECT_EQ(messages->records()[2].icon, MsgIcon::Critical);
}

// Uses the server database for the customer listing. The settings name a local file but no
// password.
class LedgerCustomerSearch : public WindowDatabaseTest {
protected:
    QTemporaryDir dir;
    void SetUp() override
    {
        WindowDatabaseTest::SetUp();
        data::Settings s = data::defaultSettings();
        s.localFilePath = dir.filePath(QStringLiteral("Dravona.mdb"));
        data::saveSettings(s, dir.filePath(QStringLiteral("Dravona.conf")));
        data::setSettingsFilePath(dir.filePath(QStringLiteral("Dravona.conf")));
    }
    void TearDown() override
    {
        data::setSettingsFilePath(QString());
        WindowDatabaseTest::TearDown();
    }
};

TEST_F(LedgerCustomerSearch, BuscarPicksTheCustomerOfTheMovement)
{
    db->exec("INSERT INTO Clientes SET Ident = 31, Nombre = 'Rita Lema', Activo = 1");
    frmMovEC& f = form<frmMovEC>();
    f.debe = false;
    // Nested hooks: the inner action runs when Command2 opens the customer listing, which is
    // expected to carry lugar "MovEC". Clicking the cell at (1, 1) is expected to fill in the
    // customer id and name.
    modal->then<frmMovEC>([&](frmMovEC& w) {
        modal->then<frmListaClientes>([](frmListaClientes& l) {
            EXPECT_EQ(l.lugar, "MovEC");
            l.MSFlexGridClientes->clickCell(1, 1);
        });
        w.Command2->click();
        EXPECT_EQ(w.Text1->text(), "31");
        EXPECT_EQ(w.Text2->text(), "Rita Lema");
    });
    f.showModal();
}

} // namespace
