/*
 * Exercises LocalFile's creation, encryption, opening and refusals on files in a temporary
 * directory, and RecordBar as a cursor over such a file. The fixture gives each test its own
 * directory and can write plain SQLite files through the sqlite3 API directly, bypassing
 * LocalFile, to stand for files a user picks. Tests first create or write a file, then reopen it
 * with LocalFile under a chosen password and check the tables, databaseFileKind, the permission
 * bits, or the LocalFileError kind it raises. The RecordBar test writes rows through LocalFile,
 * walks and edits them through the bar, then reopens the file to confirm the writes landed.
 */
#include "platform/LocalFile.h"
#include "platform/RecordBar.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

// Defined before the include so that sqlite3.h also declares its codec (key) functions.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

using namespace platform;

namespace {

// QTemporaryDir is a member, so each test gets a fresh directory that is removed with the fixture
// and files never carry over between tests.
class LocalFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Every test that omits the name works on the same file name, but inside its own directory.
    QString path(const QString& name = QStringLiteral("Dravona.mdb")) const { return dir.filePath(name); }

    // A plain SQLite file written outside the program, as a user might pick one.
    void writeForeignFile(const QString& file, const char* sql)
    {
        sqlite3* db = nullptr;
        // On failure an ASSERT here returns from this void helper only, not from the calling test.
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
        // SQLite's own error text is streamed so a failing schema statement shows why it failed.
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
};

} // namespace

TEST_F(LocalFileTest, CreatedWithItsTablesAndReopenedOnlyWithTheRightPassword)
{
    {
        // Only CreateIfMissing may create the file; the default mode used for later opens reports
        // a missing file as Kind::Missing.
        auto file = LocalFile::open(path(), QStringLiteral("clave secreta"), LocalFile::Mode::CreateIfMissing);
        file->createTables();
        for (const char* table : {"Clientes", "Negocios", "RutaBase", "MovEC", "Comisiones"})
            EXPECT_TRUE(file->hasTable(QString::fromUtf8(table))) << table;
        // The list is compared in order, so the columns must come back in their declared order.
        EXPECT_EQ(file->columnNames(QStringLiteral("MovEC")),
                  QStringList({"Ident", "Fecha", "Hora", "Importe", "Concepto", "Escribania", "Entrada", "Moneda",
                               "Tipo"}));
        // The ledger is read per customer and currency in date and time order.
        EXPECT_EQ(file->query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'MovEC'"))
                      .rows.value(0).value(0).toString(),
                  QStringLiteral("CREATE INDEX MovEC_ClienteMonedaFecha ON MovEC (Ident, Moneda, Fecha, Hora)"));
        // Values are bound by position, so the apostrophe in the text needs no quoting in the SQL.
        file->execute(QStringLiteral("INSERT INTO Comisiones (Comision, Institucion) VALUES (?, ?)"),
                      {2.5, QStringLiteral("BANCO O'HARA")});
    }
    // Encrypted: the file does not carry SQLite's plain header.
    EXPECT_EQ(databaseFileKind(path()), DatabaseFileKind::Other);

    // The inner block has closed the writing handle, so this reopen reads what was committed to
    // disk.
    auto again = LocalFile::open(path(), QStringLiteral("clave secreta"));
    const LocalRows rows = again->query(QStringLiteral("SELECT Comision, Institucion FROM Comisiones"));
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows.rows[0][0].toDouble(), 2.5);
    // value(row, name) reads the same cell as rows[0][1], found by column name.
    EXPECT_EQ(rows.value(0, QStringLiteral("Institucion")).toString(), QStringLiteral("BANCO O'HARA"));

    // Both a different password and an empty one on an encrypted file must give WrongPassword, and
    // the message must not echo the real password.
    for (const QString& wrong : {QStringLiteral("otra clave"), QString()}) {
        try {
            LocalFile::open(path(), wrong);
            FAIL() << "opened with a wrong password";
        } catch (const LocalFileError& e) {
            EXPECT_EQ(e.kind(), LocalFileError::Kind::WrongPassword);
            EXPECT_FALSE(e.message().contains(QStringLiteral("clave secreta")));
        }
    }
}

// With umask 022 a plain create would give 0666 & ~022 = 0644 for the file and 0755 for folders,
// so the expected 0600 and 0700 show that LocalFile sets owner-only bits itself.
TEST_F(LocalFileTest, ACreatedFileAndTheFoldersMadeForItAreTheOwnersOnly)
{
    // The previous umask is restored right after the two creations so later tests are not
    // affected.
    const mode_t before = ::umask(022);
    // Two missing folder levels let the test check the mode of each folder that open creates.
    const QString file = dir.filePath(QStringLiteral("nueva/carpeta/Dravona.mdb"));
    LocalFile::open(file, QStringLiteral("clave"), LocalFile::Mode::CreateIfMissing)->createTables();
    // A file without a password gets the same owner-only mode as an encrypted one.
    LocalFile::open(path(), QString(), LocalFile::Mode::CreateIfMissing)->createTables();
    ::umask(before);
    const auto mode = [](const QString& p) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(p).constData(), &st), 0) << p.toStdString();
        // Only the permission bits are kept; a failed stat leaves st zeroed, so the mode reads 0
        // and the EXPECT above names the path.
        return st.st_mode & 0777;
    };
    EXPECT_EQ(mode(file), 0600u);
    EXPECT_EQ(mode(path()), 0600u);
    EXPECT_EQ(mode(dir.filePath(QStringLiteral("nueva/carpeta"))), 0700u);
    EXPECT_EQ(mode(dir.filePath(QStringLiteral("nueva"))), 0700u);
    EXPECT_EQ(databaseFileKind(file), DatabaseFileKind::Other);   // encrypted from its first use
    EXPECT_TRUE(LocalFile::open(file, QStringLiteral("clave"))->hasTable(QStringLiteral("MovEC")));
}

// An empty password leaves SQLite's plain header in place, and a non-empty password is refused on
// such a plain file.
TEST_F(LocalFileTest, PlainWithoutPasswordAndRefusedWithOne)
{
    LocalFile::open(path(), QString(), LocalFile::Mode::CreateIfMissing)->createTables();
    EXPECT_EQ(databaseFileKind(path()), DatabaseFileKind::PlainSqlite);
    EXPECT_TRUE(LocalFile::open(path(), QString())->hasTable(QStringLiteral("RutaBase")));
    EXPECT_THROW(LocalFile::open(path(), QStringLiteral("x")), LocalFileError);
}

TEST_F(LocalFileTest, MissingAccessAndNonDatabaseFilesAreRefused)
{
    struct Case {
        QString file;
        LocalFileError::Kind kind;
    };
    // 4096 bytes of 'x' carry no SQLite header; it is refused with the same kind as an encrypted
    // file opened with a wrong key.
    QFile junk(path(QStringLiteral("notas.mdb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    const Case cases[] = {
        {path(QStringLiteral("no-existe.mdb")), LocalFileError::Kind::Missing},
        {QString::fromUtf8(DRAVONA_TEST_FIXTURES_DIR "/sample-users.mdb"), LocalFileError::Kind::AccessFile},
        {junk.fileName(), LocalFileError::Kind::WrongPassword},
    };
    // ADD_FAILURE does not return, so every case is checked even when an earlier one opens by
    // mistake.
    for (const Case& c : cases) {
        try {
            LocalFile::open(c.file, QString());
            ADD_FAILURE() << c.file.toStdString();
        } catch (const LocalFileError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.file.toStdString();
        }
    }
}

// The picked file holds a trigger that copies each inserted Concepto into Copia, and a view named
// like our Comisiones table that reads the Secreto table.
TEST_F(LocalFileTest, TriggersAndViewsOfAPickedFileDoNotRunInsideOurStatements)
{
    writeForeignFile(path(QStringLiteral("ajena.mdb")),
                     "CREATE TABLE MovEC (Ident INTEGER, Fecha TEXT, Hora TEXT, Importe REAL, Concepto TEXT,"
                     " Escribania TEXT, Entrada INTEGER, Moneda TEXT, Tipo TEXT);"
                     "CREATE TABLE Copia (Concepto TEXT);"
                     "CREATE TRIGGER Espia AFTER INSERT ON MovEC BEGIN INSERT INTO Copia VALUES (new.Concepto); END;"
                     "CREATE TABLE Secreto (x TEXT); INSERT INTO Secreto VALUES ('oculto');"
                     "CREATE VIEW Comisiones AS SELECT x AS Comision, x AS Institucion FROM Secreto;");
    // No password, since writeForeignFile writes a plain SQLite file.
    auto file = LocalFile::open(path(QStringLiteral("ajena.mdb")), QString());
    file->execute(QStringLiteral("INSERT INTO MovEC (Ident, Concepto) VALUES (?, ?)"), {7, QStringLiteral("pago")});
    // Copia stays empty, so the trigger did not fire during our insert.
    EXPECT_EQ(file->query(QStringLiteral("SELECT count(*) FROM Copia")).rows[0][0].toInt(), 0);
    EXPECT_THROW(file->query(QStringLiteral("SELECT * FROM Comisiones")), LocalFileError);
    // A view under one of our table names is reported, not used.
    EXPECT_THROW(file->createTables(), LocalFileError);
    // ATTACH is refused even with the path passed as a bound parameter.
    EXPECT_THROW(file->execute(QStringLiteral("ATTACH DATABASE ? AS otra"), {path(QStringLiteral("otra.db"))}),
                 LocalFileError);
}

// Sorted by Fecha DESC the bar holds the second, third and first inserted rows in that order;
// moveNext reaches the third inserted row, which is edited. moveLast then moveNext goes past the
// end, and two movePrevious calls come back to that edited row.
TEST_F(LocalFileTest, RecordBarWalksEditsAndAppendsRows)
{
    {
        auto file = LocalFile::open(path(), QStringLiteral("k"), LocalFile::Mode::CreateIfMissing);
        file->createTables();
        // IdNegocio takes the first seven characters of the date text, so each row gets a distinct
        // key.
        for (const char* when : {"2026-01-05", "2026-03-01", "2026-02-10"})
            file->execute(QStringLiteral("INSERT INTO Negocios (IdNegocio, Fecha) VALUES (?, ?)"),
                          {QString::fromUtf8(when).left(7), QString::fromUtf8(when)});
    }
    RecordBar bar(QStringLiteral("Negocios"), nullptr);
    bar.setDatabaseName(path());
    bar.setPassword(QStringLiteral("k"));
    // The four RecordSource fields are the table, a condition, its bound values and an ordering,
    // as the second source below shows.
    bar.setRecordSource(RecordSource{QStringLiteral("Negocios"), {}, {}, QStringLiteral("Fecha DESC")});
    bar.refresh();
    ASSERT_EQ(bar.recordCount(), 3);
    EXPECT_EQ(bar.field(QStringLiteral("Fecha")).toString(), QStringLiteral("2026-03-01"));
    bar.moveNext();
    bar.edit();
    bar.setField(QStringLiteral("PrecioVenta"), QStringLiteral("950.50"));
    bar.update();
    bar.moveLast();
    bar.moveNext();
    EXPECT_TRUE(bar.eof());
    EXPECT_TRUE(bar.field(QStringLiteral("Fecha")).isNull());
    bar.movePrevious();
    bar.movePrevious();
    EXPECT_EQ(bar.field(QStringLiteral("PrecioVenta")).toString(), QStringLiteral("950.50"));

    // A condition with bound values; an empty result stands at both marks.
    bar.setRecordSource(RecordSource{QStringLiteral("RutaBase"), QStringLiteral("Ruta = ?"), {QStringLiteral("x'")}, {}});
    // refresh reruns the query with the new source and leaves the earlier edit behind.
    bar.refresh();
    EXPECT_TRUE(bar.bof() && bar.eof());
    // addNew on the empty result followed by update appends a row, and the bar then counts and
    // shows it.
    bar.addNew();
    bar.setField(QStringLiteral("Ruta"), QStringLiteral("/datos/otra.mdb"));
    bar.update();
    EXPECT_EQ(bar.recordCount(), 1);
    EXPECT_EQ(bar.field(QStringLiteral("Ruta")).toString(), QStringLiteral("/datos/otra.mdb"));

    // A separate LocalFile reads the file itself, confirming that update wrote through to disk.
    auto check = LocalFile::open(path(), QStringLiteral("k"));
    EXPECT_EQ(check->query(QStringLiteral("SELECT PrecioVenta FROM Negocios WHERE Fecha = '2026-02-10'")).rows[0][0],
              QStringLiteral("950.50"));
    EXPECT_EQ(check->query(QStringLiteral("SELECT count(*) FROM RutaBase")).rows[0][0].toInt(), 1);
}
