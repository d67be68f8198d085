// "Importar datos de Access": the rates of the import file are appended to the
// server's Comisiones; a source that cannot be read inserts nothing.
#include "data/Settings.h"
#include "platform/LocalFile.h"
#include "support/TestDatabase.h"
#include "support/WindowTest.h"
#include "tools/ModImportacion.h"

#include <QTemporaryDir>

using namespace platform;

namespace {

// Password written into every settings file by useSource, and used to create the import source.
const QString kPassword = QStringLiteral("clave local");

class ImportacionComisiones : public WindowTest {
protected:
    QTemporaryDir dir;
    std::unique_ptr<TestDatabase> db;

    void SetUp() override
    {
        WindowTest::SetUp();
        db = std::make_unique<TestDatabase>();
        // tasas.mdb does not exist until writeSource creates it, so a test that skips writeSource
        // imports from a missing file.
        useSource(dir.filePath(QStringLiteral("tasas.mdb")));
    }
    void TearDown() override
    {
        data::setSettingsFilePath(QString());
        db.reset();
        WindowTest::TearDown();
    }
    // Every call rewrites the same settings file with default values plus this path. The password
    // therefore returns to kPassword, and the last call wins.
    void useSource(const QString& path)
    {
        data::Settings s = data::defaultSettings();
        s.localFilePath = dir.filePath(QStringLiteral("Dravona.mdb"));
        s.localFilePassword = kPassword;
        s.commissionImportPath = path;
        const QString conf = dir.filePath(QStringLiteral("Dravona.conf"));
        data::saveSettings(s, conf);
        data::setSettingsFilePath(conf);
    }
    // A source file of our own format with the given rows.
    void writeSource(const QList<QVariantList>& rows, const QString& password = kPassword)
    {
        // CreateIfMissing reopens an existing file, and rows written to it are added to those
        // already there. The partial-failure test removes the file before each rewrite for this
        // reason.
        auto file = LocalFile::open(dir.filePath(QStringLiteral("tasas.mdb")), password,
                                    LocalFile::Mode::CreateIfMissing);
        file->createTables();
        for (const QVariantList& r : rows)
            file->execute(QStringLiteral("INSERT INTO Comisiones (Comision, Institucion) VALUES (?, ?)"), r);
    }
    // Server rows as "name=rate", sorted by institution and then rate, so duplicate imports sit
    // next to each other.
    QStringList serverRows()
    {
        QStringList all;
        auto conn = db->connect();
        auto rs = conn->execute(QStringLiteral("select Institucion, Comision from Comisiones order by Institucion, Comision"));
        // One "name=rate" text per row.
        if (rs->BOF())
            return all;
        // An empty result is reported through BOF and returned before MoveFirst is called.
        rs->MoveFirst();
        while (!rs->Eof()) {
            all << (*rs)["Institucion"].toString() + QLatin1Char('=') + (*rs)["Comision"].toString();
            rs->MoveNext();
        }
        return all;
    }
};

// The server already holds BANCO A=4. Each of the two runs appends all four source rows, giving 1
// + 4 × 2 = 9 rows.
TEST_F(ImportacionComisiones, AppendsEveryRateEachTimeItRuns)
{
    db->exec(QStringLiteral("insert into Comisiones set Comision = 4, Institucion = 'BANCO A'"));
    const QVariant null;
    writeSource({{2.5, QStringLiteral("BANCO A")},
                 {QStringLiteral("1,5"), QStringLiteral("O'HARA FINANZAS")},
                 {null, QStringLiteral("SIN TASA")},
                 {3, null}});
    ImportarDatosDeAccess();
    ImportarDatosDeAccess();
    // The null rate is expected as 0.0000 and the null institution as an empty name, which sorts
    // first. "1,5" is read as 1.5, and the apostrophe in the name is stored unchanged.
    EXPECT_EQ(serverRows(), QStringList({"=3.0000", "=3.0000", "BANCO A=2.5000", "BANCO A=2.5000", "BANCO A=4.0000",
                                         "O'HARA FINANZAS=1.5000", "O'HARA FINANZAS=1.5000", "SIN TASA=0.0000",
                                         "SIN TASA=0.0000"}));
    EXPECT_EQ(messages->texts(),
              QStringList({"Desea copiar los datos a la base de datos mysql", QString::fromUtf8("Importación finalizada"),
                           "Desea copiar los datos a la base de datos mysql", QString::fromUtf8("Importación finalizada")}));
}

// An empty source table still completes the question-and-finished exchange, and the server stays
// empty.
TEST_F(ImportacionComisiones, AnEmptySourceTableInsertsNothingAndStillCloses)
{
    writeSource({});
    ImportarDatosDeAccess();
    EXPECT_EQ(messages->texts(), QStringList({"Desea copiar los datos a la base de datos mysql",
                                              QString::fromUtf8("Importación finalizada")}));
    EXPECT_TRUE(serverRows().isEmpty());
}

// One readable source exists. Each case then points the import at something unreadable and expects
// the question followed by a single Critical message.
TEST_F(ImportacionComisiones, ASourceThatCannotBeReadInsertsNothing)
{
    writeSource({{2.5, QStringLiteral("BANCO A")}});
    struct Case {
        const char* what;
        QString source;
        std::function<void()> prepare;
    };
    // Sources tried: a path that does not exist, a fixture file that lacks the Comisiones table,
    // and the right file opened with a different password.
    const std::vector<Case> cases = {
        {"missing file", dir.filePath(QStringLiteral("no-existe.mdb")), [] {}},
        {"Access file without Comisiones", QString::fromUtf8(DRAVONA_TEST_FIXTURES_DIR "/sample-users.mdb"), [] {}},
        {"wrong password", dir.filePath(QStringLiteral("tasas.mdb")),
         [this] {
             // Reloads the settings useSource just wrote and changes only the password, so the
             // source path stays on tasas.mdb.
             data::Settings s = data::loadSettings();
             s.localFilePassword = QStringLiteral("otra");
             data::saveSettings(s, data::settingsFilePath());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useSource(c.source);
        c.prepare();
        messages->clear();
        ImportarDatosDeAccess();
        ASSERT_EQ(messages->records().size(), 2u);
        EXPECT_EQ(messages->records()[1].icon, MsgIcon::Critical);
        // The error text must not repeat the password that was set.
        EXPECT_FALSE(messages->records()[1].text.contains(QStringLiteral("otra")));
        EXPECT_TRUE(serverRows().isEmpty());
    }

    // A No to the question reads and writes nothing.
    useSource(dir.filePath(QStringLiteral("tasas.mdb")));
    messages->clear();
    messages->answerNext(MsgAnswer::No);
    ImportarDatosDeAccess();
    // Only the question is recorded, so no error and no completion message follow a No.
    EXPECT_EQ(messages->records().size(), 1u);
    EXPECT_TRUE(serverRows().isEmpty());
}

// Each refused rate sits in the middle row. The first row is copied, the second stops the import,
// and the message is expected to report 1 of 3.
TEST_F(ImportacionComisiones, AFailurePartWaySaysHowManyRowsWereCopied)
{
    // "1.500,75", "2.5%" and "12a" the server refuses with a mere "success with information".
    for (const QString& tasa : {QStringLiteral("uno y medio"), QStringLiteral("1.500,75"), QStringLiteral("2.5%"),
                                QStringLiteral("12a")}) {
        SCOPED_TRACE(tasa.toStdString());
        // Clears the server and the recorded messages so that each rate is checked from zero rows.
        db->exec(QStringLiteral("delete from Comisiones"));
        messages->clear();
        // Removing the source before writing keeps the rows of earlier iterations from piling up
        // in tasas.mdb.
        QFile::remove(dir.filePath(QStringLiteral("tasas.mdb")));
        writeSource({{1, QStringLiteral("PRIMERO")}, {tasa, QStringLiteral("SEGUNDO")}, {3, QStringLiteral("TERCERO")}});
        ImportarDatosDeAccess();
        ASSERT_EQ(messages->records().size(), 2u);
        EXPECT_EQ(messages->records()[1].icon, MsgIcon::Critical);
        EXPECT_TRUE(messages->records()[1].text.contains(QStringLiteral("Se copiaron 1 de 3 comisiones")));
        EXPECT_FALSE(messages->texts().contains(QStringLiteral("Importación finalizada")));
        // Only PRIMERO remains, so the import stops at the bad row instead of skipping it.
        EXPECT_EQ(serverRows(), QStringList{"PRIMERO=1.0000"});
    }
}

} // namespace
