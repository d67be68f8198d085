// The tools of the local file: the spreadsheet import of customers, the
// locator and the price correction, on real local files in a throw-away folder.
#include "app/frmPrincipal.h"
#include "data/Settings.h"
#include "platform/LocalFile.h"
#include "support/WindowTest.h"
#include "support/Workbooks.h"
#include "tools/frmCorregirPrecios.h"
#include "tools/frmImportacionClientes.h"
#include "tools/frmLocalizador.h"

#include <QDir>
#include <QTemporaryDir>

using namespace platform;

namespace {

// Password used for every local file the fixture creates and for the settings it writes; a test
// that needs a file the tools cannot open creates one with a different password.
const QString kPassword = QStringLiteral("clave del archivo local");

// Gives each test its own temporary folder and points the program's settings at a settings file
// inside it, so the tools under test read and write only files under that folder.
class LocalFileTools : public WindowTest {
protected:
    // Removed with its contents when the fixture is destroyed, so each test starts from an empty
    // folder; every path in these tests is built from it.
    QTemporaryDir dir;

    void SetUp() override
    {
        WindowTest::SetUp();
        // The local file named here does not exist yet; the locator test relies on the tool
        // creating it on first use.
        useSettings(dir.filePath(QStringLiteral("datos/Dravona.mdb")), kPassword);
    }
    void TearDown() override
    {
        // Clears the settings path set in SetUp before the base tear-down, so it does not outlive
        // this test's temporary folder.
        data::setSettingsFilePath(QString());
        WindowTest::TearDown();
    }
    // Saves a full default settings record with only the local file path and password replaced,
    // then makes it the active settings file. Calling it again overwrites the same Dravona.conf,
    // which is how a test switches the tools to another local file.
    void useSettings(const QString& localFile, const QString& password)
    {
        data::Settings s = data::defaultSettings();
        s.localFilePath = localFile;
        s.localFilePassword = password;
        const QString conf = dir.filePath(QStringLiteral("Dravona.conf"));
        data::saveSettings(s, conf);
        data::setSettingsFilePath(conf);
    }
    // Must match the path given in SetUp; the tools write here while no other local file has been
    // chosen.
    QString settingsFile() const { return dir.filePath(QStringLiteral("datos/Dravona.mdb")); }

    // A local file of the program with its tables.
    std::shared_ptr<LocalFile> makeLocalFile(const QString& name)
    {
        // CreateIfMissing makes the file when it is absent, and createTables then adds the
        // program's tables, so the returned file is ready for the tools.
        auto file = LocalFile::open(dir.filePath(name), kPassword, LocalFile::Mode::CreateIfMissing);
        file->createTables();
        return file;
    }
    LocalRows rowsOf(const QString& file, const QString& sql, const QString& password = kPassword)
    {
        // Opens a new handle for each query, so the check reads what the tools left in the file.
        // Pass an empty password for files that were created without one.
        return LocalFile::open(file, password)->query(sql);
    }
};

// ---- Spreadsheet import ----------------------------------------------------

TEST_F(LocalFileTools, SpreadsheetRowsBecomeCustomersNumberedFromOneOnEveryRun)
{
    // The workbook goes in planillas; otra stays empty, so switching to it afterwards shows that
    // the earlier selection is kept.
    QDir(dir.path()).mkdir(QStringLiteral("planillas"));
    QDir(dir.path()).mkdir(QStringLiteral("otra"));
    const QString libro = dir.filePath(QStringLiteral("planillas/socios.xls"));
    // A1..A3 filled, B1 and B3 only; an empty A4 ends the import before A5.
    ASSERT_TRUE(testsupport::writeXls(libro, {{{"ANA PÉREZ", "1"}, {"BETO"}, {"CARLA", "x"}, {}, {"DIEGO", "y"}}}));

    // The callback is queued to run while the next window of that type is shown modally. It must
    // be queued before showModal, which returns only when the window closes.
    modal->then<frmImportacionClientes>([&](frmImportacionClientes& w) {
        // The folder box opens at the user's home directory, and the file list filters on the .xls
        // pattern.
        EXPECT_EQ(w.dirImportar->path(), QDir(QDir::homePath()).absolutePath());
        EXPECT_EQ(w.filImportar->pattern(), QStringLiteral("*.xls"));
        w.dirImportar->setPath(dir.filePath(QStringLiteral("planillas")));
        ASSERT_TRUE(w.filImportar->selectFile(QStringLiteral("socios.xls")));
        // The click records the selected workbook path in the window before the folder is changed.
        w.filImportar_Click();
        // Another folder without a new click: the file chosen first is imported.
        w.dirImportar->setPath(dir.filePath(QStringLiteral("otra")));
        w.cmdImportar->click();
        // A successful import unloads the window.
        EXPECT_FALSE(w.isLoaded());
    });
    form<frmImportacionClientes>().showModal();
    // Exactly two messages: the confirmation question and the success notice.
    EXPECT_EQ(messages->texts(),
              QStringList({"Desea importar la planilla", QString::fromUtf8("La planilla se importo con éxito")}));

    // The chosen file outlives the window: "Aceptar" at once imports it again.
    modal->then<frmImportacionClientes>([](frmImportacionClientes& w) { w.cmdImportar->click(); });
    // Nothing is chosen this time, so the stored path must survive the window being unloaded and
    // shown again.
    form<frmImportacionClientes>().showModal();

    // ORDER BY rowid gives insertion order, so rows 0 to 2 come from the first run and rows 3 to 5
    // from the second.
    const LocalRows rows = rowsOf(settingsFile(),
                                  QStringLiteral("SELECT Ident, Nombre, Cedula, Ciudad, Rut, Direccion, Telefono, Mail,"
                                                 " Celular, Numero, CuentaP, CuentaD, Activo FROM Clientes ORDER BY rowid"));
    // Three rows per run: A1 to A3 are read and the empty A4 stops the import, so DIEGO in A5 is
    // never written; two runs give 6.
    ASSERT_EQ(rows.rows.size(), 6);
    const QStringList names = {QString::fromUtf8("ANA PÉREZ"), QStringLiteral(" "), QStringLiteral("CARLA")};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const QVariantList& r = rows.rows[i];
        // Ident restarts at 1 on each run. For example, i = 4 gives 4 % 3 + 1 = 2, the second row
        // of the second run, so both runs hold Idents 1 to 3.
        EXPECT_EQ(r[0].toInt(), i % 3 + 1);
        // The second workbook row has no second cell, and it is expected with a single-space
        // Nombre instead of its A text; rows 1 and 3 have both cells and keep their A text.
        EXPECT_EQ(r[1].toString(), names[i % 3]);
        // Columns 2 to 9 (Cedula to Numero) hold the fixed text xx on every imported row, whatever
        // the workbook contains.
        for (int c = 2; c <= 9; ++c)
            EXPECT_EQ(r[c].toString(), QStringLiteral("xx")) << rows.columns[c].toStdString();
        // CuentaP and CuentaD start at 0, and Activo starts at 1.
        EXPECT_EQ(r[10].toInt(), 0);
        EXPECT_EQ(r[11].toInt(), 0);
        EXPECT_EQ(r[12].toInt(), 1);
    }
}

TEST_F(LocalFileTools, SpreadsheetImportThatFailsPartWaySaysHowManyRowsItWrote)
{
    // A local file whose Clientes refuses the third name.
    const QString ajeno = dir.filePath(QStringLiteral("ajeno.mdb"));
    // Created without a password and with a Clientes table whose CHECK rejects the name CARLA, so
    // the third insert fails after two rows have been written.
    LocalFile::open(ajeno, QString(), LocalFile::Mode::CreateIfMissing)
        ->execute(QStringLiteral("CREATE TABLE Clientes (Ident INTEGER, Nombre TEXT CHECK (Nombre <> 'CARLA'),"
                                 " Cedula TEXT, Ciudad TEXT, Celular TEXT, Direccion TEXT, Telefono TEXT, Mail TEXT,"
                                 " Activo INTEGER, Rut TEXT, CuentaP NUMERIC, CuentaD NUMERIC, Numero TEXT)"));
    // Switches the settings to this file and its empty password, so the import writes here and not
    // into the default file.
    useSettings(ajeno, QString());
    const QString libro = dir.filePath(QStringLiteral("socios.xls"));
    ASSERT_TRUE(testsupport::writeXls(libro, {{{"ANA", "1"}, {"BETO"}, {"CARLA", "x"}, {"DIEGO", "y"}}}));

    auto& w = form<frmImportacionClientes>();
    // Sets the chosen workbook directly, without using the folder and file boxes.
    w.archivo = libro;
    modal->then<frmImportacionClientes>([](frmImportacionClientes& f) {
        f.cmdImportar->click();
        // After a failure the window stays loaded.
        EXPECT_TRUE(f.isLoaded());
    });
    w.showModal();
    // The confirmation plus one critical message that counts the rows already written.
    ASSERT_EQ(messages->records().size(), 2u);
    EXPECT_EQ(messages->records()[1].icon, MsgIcon::Critical);
    EXPECT_TRUE(messages->records()[1].text.contains(QStringLiteral("se importaron 2 filas")));
    // The two rows written before the refusal remain, and the DIEGO row after it is absent, so the
    // import stops at the first refused row.
    EXPECT_EQ(rowsOf(ajeno, QStringLiteral("SELECT count(*) FROM Clientes"), QString()).rows[0][0].toInt(), 2);

    // A workbook that cannot be read writes nothing.
    messages->clear();
    // No file exists at this path, so reading fails before any insert and the count stays at the 2
    // rows from before.
    w.archivo = dir.filePath(QStringLiteral("no-existe.xls"));
    modal->then<frmImportacionClientes>([](frmImportacionClientes& f) { f.cmdImportar->click(); });
    w.showModal();
    ASSERT_EQ(messages->records().size(), 2u);
    EXPECT_EQ(messages->records()[1].icon, MsgIcon::Critical);
    EXPECT_EQ(rowsOf(ajeno, QStringLiteral("SELECT count(*) FROM Clientes"), QString()).rows[0][0].toInt(), 2);
}

TEST_F(LocalFileTools, SpreadsheetImportReadsRowsPastTheOldSixteenBitLimit)
{
    // 32770 is above 32767, the largest signed 16-bit value, so a row counter or Ident held in 16
    // bits would wrap before the last row.
    const int filas = 32770;
    testsupport::SheetRows hoja;
    for (int i = 1; i <= filas; ++i)
        hoja.append(i == filas ? QStringList{QStringLiteral("ULTIMO"), QStringLiteral("x")}
                               : QStringList{QStringLiteral("N%1").arg(i)});
    const QString libro = dir.filePath(QStringLiteral("grande.xls"));
    ASSERT_TRUE(testsupport::writeXls(libro, {hoja}));

    auto& w = form<frmImportacionClientes>();
    w.archivo = libro;
    modal->then<frmImportacionClientes>([](frmImportacionClientes& f) { f.cmdImportar->click(); });
    w.showModal();
    EXPECT_EQ(messages->texts().last(), QString::fromUtf8("La planilla se importo con éxito"));
    const LocalRows rows =
        rowsOf(settingsFile(), QStringLiteral("SELECT count(*), max(Ident) FROM Clientes"));
    // The count and the largest Ident both equal 32770, so every row was read and numbering ran
    // from 1 without wrapping.
    EXPECT_EQ(rows.rows[0][0].toInt(), filas);
    EXPECT_EQ(rows.rows[0][1].toInt(), filas);
    // Finding ULTIMO under Ident 32770 shows that the last row received the last number.
    EXPECT_EQ(rowsOf(settingsFile(), QStringLiteral("SELECT Nombre FROM Clientes WHERE Ident = 32770")).rows[0][0],
              QStringLiteral("ULTIMO"));
}

// ---- Locator ----------------------------------------------------------------

TEST_F(LocalFileTools, LocatorRecordsTheChoiceInTheFileBoundBeforeIt)
{
    // Two separate local files with the program's tables, each with an empty RutaBase.
    makeLocalFile(QStringLiteral("uno.mdb"));
    makeLocalFile(QStringLiteral("dos.mdb"));
    const QString uno = dir.filePath(QStringLiteral("uno.mdb"));
    const QString dos = dir.filePath(QStringLiteral("dos.mdb"));
    // One locator session: Aceptar with nothing selected must leave the window open, then the
    // chosen file is accepted and the window unloads.
    auto choose = [&](const QString& name) {
        modal->then<frmLocalizador>([&, name](frmLocalizador& w) {
            EXPECT_EQ(w.dirLocalizador->path(), QDir(QDir::homePath()).absolutePath());
            w.dirLocalizador->setPath(dir.path());
            // cmdLocalizador is indexed: 0 accepts the selection and 1 is Volver, which the last
            // block shows changes nothing.
            w.cmdLocalizador[0]->click();            // nothing selected: nothing happens
            EXPECT_TRUE(w.isLoaded());
            ASSERT_TRUE(w.filLocalizador->selectFile(name));
            w.cmdLocalizador[0]->click();
            EXPECT_FALSE(w.isLoaded());
        });
        form<frmLocalizador>().showModal();
    };
    // Lists every Ruta stored in a file's RutaBase, to show which file received each choice.
    auto rutas = [&](const QString& file) {
        QStringList all;
        for (const QVariantList& r : rowsOf(file, QStringLiteral("SELECT Ruta FROM RutaBase")).rows)
            all << r[0].toString();
        return all;
    };

    // Nothing chosen yet: the file of the settings is created and takes the first choice.
    choose(QStringLiteral("uno.mdb"));
    // The chosen path becomes the main window's current database.
    EXPECT_EQ(form<frmPrincipal>().baseDatos, uno);
    // With no database bound yet, the route goes into the settings' local file, which the tool
    // creates on this first use.
    EXPECT_EQ(rutas(settingsFile()), QStringList{uno});
    EXPECT_EQ(messages->texts().last(), QString::fromUtf8("La ruta se guardo con éxito"));

    // The second choice goes into the first file; the second file is not touched.
    choose(QStringLiteral("dos.mdb"));
    EXPECT_EQ(form<frmPrincipal>().baseDatos, dos);
    EXPECT_EQ(rutas(uno), QStringList{dos});
    EXPECT_TRUE(rutas(dos).isEmpty());

    // Choosing uno while dos is bound writes uno into dos.
    choose(QStringLiteral("uno.mdb"));
    choose(QStringLiteral("dos.mdb"));   // the filled RutaBase of uno has its row overwritten
    // Each list holds one path, so an existing row is replaced rather than a new one added.
    EXPECT_EQ(rutas(dos), QStringList{uno});
    EXPECT_EQ(rutas(uno), QStringList{dos});

    // "Volver" changes nothing.
    modal->then<frmLocalizador>([&](frmLocalizador& w) {
        w.dirLocalizador->setPath(dir.path());
        w.filLocalizador->selectFile(QStringLiteral("uno.mdb"));
        w.cmdLocalizador[1]->click();
    });
    form<frmLocalizador>().showModal();
    EXPECT_EQ(form<frmPrincipal>().baseDatos, dos);
    EXPECT_EQ(rutas(dos), QStringList{uno});
}

// ---- Price correction ---------------------------------------------------------

TEST_F(LocalFileTools, PriceCorrectionTurnsCommasIntoPointsWhereADecidingColumnHasOne)
{
    // One Negocios row per case: before holds the inserted values, after holds only the columns
    // expected to change, and columns in neither stay Null.
    struct Case {
        const char* id;
        QVariantMap before;
        QVariantMap after;   // columns that change
    };
    // A default QVariant binds as SQL Null, which leaves PrecioVenta empty in the third case.
    const QVariant null;
    // A comma in PrecioVenta or PrecioPermuta converts every amount of the row. Commas in Saldo
    // and PrecioBanco alone convert nothing, as the second case shows. With PrecioVenta Null, a
    // comma in Entrega, PrecioChevrolet or PrecioPerm2 is enough. Every comma in a value is
    // replaced, so 1,000,5 becomes 1.000.5.
    const std::vector<Case> cases = {
        {"venta-y-saldo", {{"PrecioVenta", "950,50"}, {"Saldo", "300,5"}},
         {{"PrecioVenta", "950.50"}, {"Saldo", "300.5"}}},
        {"solo-saldo-y-banco", {{"PrecioVenta", "100"}, {"Saldo", "1,5"}, {"PrecioBanco", "2,5"}}, {}},
        {"venta-vacia", {{"PrecioVenta", null}, {"Entrega", "1,000,5"}, {"PrecioChevrolet", "7,7"},
                         {"PrecioPerm2", "3,3"}},
         {{"Entrega", "1.000.5"}, {"PrecioChevrolet", "7.7"}, {"PrecioPerm2", "3.3"}}},
        {"permuta", {{"PrecioPermuta", "5,5"}, {"Saldo", "2,2,2"}}, {{"PrecioPermuta", "5.5"}, {"Saldo", "2.2.2"}}},
    };
    auto file = makeLocalFile(QStringLiteral("negocios.mdb"));
    // Gives each row a distinct Fecha, one day later than the previous row's, written with
    // two-digit days.
    int day = 1;
    for (const Case& c : cases) {
        QStringList names = {QStringLiteral("IdNegocio"), QStringLiteral("Fecha")};
        QVariantList values = {QString::fromUtf8(c.id), QStringLiteral("2026-01-%1").arg(day++, 2, 10, QLatin1Char('0'))};
        QStringList marks = {QStringLiteral("?"), QStringLiteral("?")};
        // QVariantMap iterates in key order, and names and values are appended in the same pass,
        // so the positional placeholders stay aligned with their columns.
        for (auto it = c.before.begin(); it != c.before.end(); ++it) {
            names << it.key();
            values << it.value();
            marks << QStringLiteral("?");
        }
        file->execute(QStringLiteral("INSERT INTO Negocios (%1) VALUES (%2)").arg(names.join(','), marks.join(',')),
                      values);
    }
    // The correction works on the main window's current database, not on the settings' local file.
    form<frmPrincipal>().baseDatos = file->path();

    modal->then<frmCorregirPrecios>([](frmCorregirPrecios& w) {
        // All four rows are loaded into the window's data control before the run.
        EXPECT_EQ(w.DataN->recordCount(), 4);
        w.Command1->click();
    });
    form<frmCorregirPrecios>().showModal();
    EXPECT_EQ(messages->texts(),
              QStringList({"Desea corregir los precios de la base de datos", "El ajuste se realizo con exito"}));

    const QStringList amounts = {"PrecioVenta", "PrecioChevrolet", "PrecioPermuta", "PrecioPerm2",
                                 "PrecioBanco", "Entrega", "Saldo"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const LocalRows row = file->query(QStringLiteral("SELECT * FROM Negocios WHERE IdNegocio = ?"),
                                          {QString::fromUtf8(c.id)});
        ASSERT_EQ(row.rows.size(), 1);
        for (const QString& col : amounts) {
            // A column outside after must still equal its inserted value, including Null for
            // columns never set.
            const QVariant expected = c.after.contains(col) ? c.after[col] : c.before.value(col);
            EXPECT_EQ(row.value(0, col), expected) << col.toStdString();
        }
    }
}

TEST_F(LocalFileTools, PriceCorrectionAnsweredNoOrOnAnEmptyTableChangesNothing)
{
    auto file = makeLocalFile(QStringLiteral("vacio.mdb"));
    form<frmPrincipal>().baseDatos = file->path();
    // Only the next question is answered No; the question that follows gets the default answer.
    messages->answerNext(MsgAnswer::No);
    modal->then<frmCorregirPrecios>([](frmCorregirPrecios& w) {
        w.Command1->click();   // No: nothing is read or written
        w.Command1->click();   // Yes on a table without rows
    });
    form<frmCorregirPrecios>().showModal();
    // The question appears twice but the success notice only once, after the second click; a table
    // without rows still reports success.
    EXPECT_EQ(messages->texts(),
              QStringList({"Desea corregir los precios de la base de datos", "Desea corregir los precios de la base de datos",
                           "El ajuste se realizo con exito"}));
}

TEST_F(LocalFileTools, PriceCorrectionOnAFileItCannotOpenNeverReportsSuccess)
{
    const QString otra = QStringLiteral("otra clave secreta");
    // Created with tables but with a password other than the settings' one, so the tool cannot
    // open it.
    LocalFile::open(dir.filePath(QStringLiteral("ajeno.mdb")), otra, LocalFile::Mode::CreateIfMissing)->createTables();
    form<frmPrincipal>().baseDatos = dir.filePath(QStringLiteral("ajeno.mdb"));
    modal->then<frmCorregirPrecios>([](frmCorregirPrecios& w) { w.Command1->click(); });
    form<frmCorregirPrecios>().showModal();

    ASSERT_FALSE(messages->records().empty());
    // The run ends on a critical message, and no message may show either password.
    EXPECT_EQ(messages->records().back().icon, MsgIcon::Critical);
    for (const auto& r : messages->records()) {
        EXPECT_NE(r.text, QStringLiteral("El ajuste se realizo con exito"));
        EXPECT_FALSE(r.text.contains(otra));
        EXPECT_FALSE(r.text.contains(kPassword));
    }
}

TEST_F(LocalFileTools, PriceCorrectionThatFailsPartWaySaysHowManyDealsItCorrected)
{
    // A local file whose Negocios refuses a point in Saldo: the older deal cannot be saved.
    const QString ajeno = dir.filePath(QStringLiteral("negocios-ajeno.mdb"));
    {
        // Saldo is declared with a CHECK that refuses any value containing a point.
        auto file = LocalFile::open(ajeno, kPassword, LocalFile::Mode::CreateIfMissing);
        file->execute(QStringLiteral(
            "CREATE TABLE Negocios (IdNegocio TEXT, Fecha TEXT, PrecioVenta TEXT, PrecioChevrolet TEXT,"
            " PrecioPermuta TEXT, PrecioPerm2 TEXT, PrecioBanco TEXT, Entrega TEXT,"
            " Saldo TEXT CHECK (Saldo NOT LIKE '%.%'))"));
        // NUEVO has only PrecioVenta, so its converted row passes the CHECK; VIEJO also has a
        // Saldo whose converted value the CHECK refuses.
        file->execute(QStringLiteral("INSERT INTO Negocios (IdNegocio, Fecha, PrecioVenta) VALUES ('NUEVO', '2026-02-01', '1,5')"));
        file->execute(QStringLiteral(
            "INSERT INTO Negocios (IdNegocio, Fecha, PrecioVenta, Saldo) VALUES ('VIEJO', '2026-01-01', '2,5', '3,5')"));
    }
    form<frmPrincipal>().baseDatos = ajeno;
    modal->then<frmCorregirPrecios>([](frmCorregirPrecios& w) { w.Command1->click(); });
    form<frmCorregirPrecios>().showModal();

    // The confirmation plus one critical message counting the deals already corrected.
    ASSERT_EQ(messages->records().size(), 2u);
    EXPECT_EQ(messages->records()[1].icon, MsgIcon::Critical);
    EXPECT_TRUE(messages->records()[1].text.contains(QString::fromUtf8("se corrigieron 1 negocios")))
        << messages->records()[1].text.toStdString();
    // ORDER BY Fecha DESC puts the newer deal, NUEVO, first.
    const LocalRows rows = rowsOf(ajeno, QStringLiteral("SELECT IdNegocio, PrecioVenta, Saldo FROM Negocios ORDER BY Fecha DESC"));
    ASSERT_EQ(rows.rows.size(), 2);
    EXPECT_EQ(rows.rows[0][1].toString(), QStringLiteral("1.5"));   // the newest deal was saved before the failure
    EXPECT_EQ(rows.rows[1][1].toString(), QStringLiteral("2,5"));   // the refused deal is left as it was
    EXPECT_EQ(rows.rows[1][2].toString(), QStringLiteral("3,5"));
}

TEST_F(LocalFileTools, SalirClosesTheImportAndTheCorrectionWindows)
{
    auto salir = [](Form& w) {
        // The Salir menu action is found by its object name in the window.
        auto* item = w.window()->findChild<QAction*>(QStringLiteral("mnuSalir"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QStringLiteral("&Salir"));
        // Triggering the action must unload the window.
        item->trigger();
        EXPECT_FALSE(w.isLoaded());
    };
    modal->then<frmImportacionClientes>([&](frmImportacionClientes& w) { salir(w); });
    form<frmImportacionClientes>().showModal();
    modal->then<frmCorregirPrecios>([&](frmCorregirPrecios& w) { salir(w); });
    form<frmCorregirPrecios>().showModal();
    // Closing through Salir asks nothing and reports nothing.
    EXPECT_TRUE(messages->texts().isEmpty());
}

} // namespace
