// The settings file and the connection string built from it.
#include "data/Settings.h"
#include "support/QtPrinters.h"
#include "platform/Printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <sys/stat.h>

#include <utility>
#include <vector>

using namespace data;

namespace {

using KeyValues = std::vector<std::pair<QString, QString>>;

// Reads a connection string back as an ODBC driver does: key=value pairs ended
// by ";", a value that starts with "{" runs to the "}" that is not doubled, and
// "}}" inside it stands for "}".
KeyValues parseOdbc(const QString& s)
{
    // Trace for "A={x}}y};B=2": the key A is read up to the '=', the braced value gives "x}y", the
    // ';' is skipped, and then B gets "2". The loop ends when no '=' is left. A key is taken up to
    // the next '=' with no regard for braces.
    KeyValues out;
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype eq = s.indexOf(QLatin1Char('='), i);
        if (eq < 0)
            break;
        const QString key = s.mid(i, eq - i);
        i = eq + 1;
        QString value;
        // In a braced value, "}}" adds one '}' and a single '}' ends the value. A value whose
        // brace is never closed runs to the end of the text.
        if (i < s.size() && s[i] == QLatin1Char('{')) {
            ++i;
            while (i < s.size()) {
                if (s[i] == QLatin1Char('}')) {
                    if (i + 1 < s.size() && s[i + 1] == QLatin1Char('}')) {
                        value += QLatin1Char('}');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += s[i++];
            }
        } else {
            // An unbraced value runs to the next ';' or to the end of the text.
            const qsizetype semi = s.indexOf(QLatin1Char(';'), i);
            value = s.mid(i, semi < 0 ? -1 : semi - i);
            i = semi < 0 ? s.size() : semi;
        }
        out.emplace_back(key, value);
        if (i < s.size() && s[i] == QLatin1Char(';'))
            ++i;
    }
    return out;
}

// It writes, closes and only then sets the permissions. Inside a helper, a failing ASSERT_TRUE
// returns only from the helper, so the calling test goes on.
void writeFile(const QString& path, const QByteArray& content, QFile::Permissions perms)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    f.close();
    ASSERT_TRUE(QFile::setPermissions(path, perms));
}

int modeOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // Keeps all permission bits, special ones included, so that 0600 matches only owner
    // read/write. It returns -1 when stat fails, which never equals a mode.
    return int(st.st_mode & 07777);
}

// Owner read and write only, the mode 0600.
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The settings module is pointed at a file in a fresh temporary folder. The file does not
        // exist until a test writes it.
        path = dir.filePath(QStringLiteral("Dravona.conf"));
        setSettingsFilePath(path);
    }
    // Clears the override, so the path of the temporary folder, removed along with dir, is not
    // left set for later tests.
    void TearDown() override { setSettingsFilePath(QString()); }

    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST(ConnectionString, HasTheKeysInOrderWithEveryValueBraced)
{
    ServerSettings s;
    s.host = QStringLiteral("db.example");
    s.password = QStringLiteral("secreto");
    // Fields left unset take the defaults: the driver, port 3306, the database, the user and
    // option 16387. Every value is braced, and the keys come in a fixed order, each ended by ';'.
    EXPECT_EQ(buildConnectionString(s),
              "Driver={MySQL ODBC 3.51 Driver};Server={db.example};Port={3306};"
              "Database={vantry_dravona};User={vantry_usudravona};Password={secreto};"
              "Option={16387};");
}

TEST(ConnectionString, HostileValuesCannotAddOrChangeKeys)
{
    const QStringList hostile = {
        QStringLiteral(";"),
        QStringLiteral("}"),
        QStringLiteral("="),
        QStringLiteral("a;Server=evil.example;"),
        QStringLiteral("x};Database={otra"),
        QStringLiteral("}}};Option=0;{"),
        QStringLiteral("{abc}"),
        QStringLiteral("=;=;}{"),
        QStringLiteral(""),
        QString::fromUtf8("contraseña ñ"),
    };
    const QStringList expectedKeys = {"Driver", "Server", "Port", "Database", "User", "Password",
                                      "Option"};
    // Each field gets the hostile text combined with more characters, and the password ends in
    // ";Option=1" as a try at a second Option key.
    for (const QString& h : hostile) {
        ServerSettings s;
        s.host = QStringLiteral("h;") + h;
        s.user = h + QStringLiteral("u");
        s.database = h;
        s.password = QStringLiteral("p=") + h + QStringLiteral(";Option=1");
        const KeyValues kv = parseOdbc(buildConnectionString(s));
        QStringList keys;
        for (const auto& [k, v] : kv)
            keys << k;
        // ASSERT rather than EXPECT: the seven keys must be there before kv[0] to kv[6] are
        // indexed. Each value must then parse back exactly, so the braces and the doubled '}' keep
        // every character inside its own value.
        ASSERT_EQ(keys, expectedKeys) << h.toStdString();
        EXPECT_EQ(kv[0].second, "MySQL ODBC 3.51 Driver");
        EXPECT_EQ(kv[1].second, s.host);
        EXPECT_EQ(kv[2].second, "3306");
        EXPECT_EQ(kv[3].second, s.database);
        EXPECT_EQ(kv[4].second, s.user);
        EXPECT_EQ(kv[5].second, s.password);
        EXPECT_EQ(kv[6].second, "16387");
    }
}

// The driver itself reads the braces the same way: a user whose password holds
// ";", "}", "=" and "{" logs in with the string built for it.
TEST(ConnectionString, TheDriverLogsInWithAHostilePassword)
{
    const QString host = qEnvironmentVariable("DRAVONA_TEST_HOST");
    // It runs only when the test script provides a server.
    if (host.isEmpty())
        GTEST_SKIP() << "no test server (run through scripts/test.sh)";

    auto connect = [](const QString& cs, SQLHDBC* dbc) {
        // The environment handle is made once, for every call of the lambda, with ODBC 3
        // behaviour. Each call makes a new connection handle, and NOPROMPT keeps the driver from
        // opening a dialog. The completed string written to out is not used.
        static SQLHENV env = [] {
            SQLHENV e = SQL_NULL_HENV;
            SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &e);
            SQLSetEnvAttr(e, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
            return e;
        }();
        SQLAllocHandle(SQL_HANDLE_DBC, env, dbc);
        const QByteArray utf8 = cs.toUtf8();
        SQLCHAR out[1024];
        SQLSMALLINT outLen = 0;
        return SQLDriverConnect(*dbc, nullptr, (SQLCHAR*)utf8.constData(), SQL_NTS, out,
                                sizeof out, &outLen, SQL_DRIVER_NOPROMPT);
    };
    // It reports success for SQL_SUCCESS and SQL_SUCCESS_WITH_INFO alike, and always frees the
    // statement handle.
    auto exec = [](SQLHDBC dbc, const QString& sql) {
        SQLHSTMT st = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
        const QByteArray utf8 = sql.toUtf8();
        const SQLRETURN rc = SQLExecDirect(st, (SQLCHAR*)utf8.constData(), SQL_NTS);
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        return SQL_SUCCEEDED(rc);
    };
    auto disconnect = [](SQLHDBC dbc) {
        // The handle is freed too, so the next connect call on dbc makes a new one.
        SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    };

    ServerSettings admin;
    admin.driver = qEnvironmentVariable("DRAVONA_TEST_DRIVER", admin.driver);
    admin.host = host;
    // toInt gives 0 when the variable is unset.
    admin.port = qEnvironmentVariable("DRAVONA_TEST_PORT").toInt();
    admin.database = QString();
    admin.user = qEnvironmentVariable("DRAVONA_TEST_USER");
    admin.password = qEnvironmentVariable("DRAVONA_TEST_PASSWORD");
    SQLHDBC root = SQL_NULL_HDBC;
    ASSERT_TRUE(SQL_SUCCEEDED(connect(buildConnectionString(admin), &root)));

    // The process id in the name keeps concurrent runs from using the same user.
    const QString user = QStringLiteral("hostil_%1").arg(QCoreApplication::applicationPid());
    const QString password = QStringLiteral("a;b}c=d{e};Server=x");   // a constant of this test
    // Apostrophes are doubled for the SQL literal; this password has none, so quoted equals
    // password.
    const QString quoted = QString(password).replace(QLatin1Char('\''), QStringLiteral("''"));
    // CREATE OR REPLACE replaces any user of the same name left on the server.
    ASSERT_TRUE(exec(root, QStringLiteral("CREATE OR REPLACE USER '%1'@'%2' IDENTIFIED BY '%3'")
                               .arg(user, host, quoted)));

    ServerSettings s = admin;
    s.user = user;
    s.password = password;
    SQLHDBC dbc = SQL_NULL_HDBC;
    EXPECT_TRUE(SQL_SUCCEEDED(connect(buildConnectionString(s), &dbc)));
    disconnect(dbc);

    // A password cut before its last characters must fail to log in. That proves the driver
    // received the whole braced value, rather than stopping at an inner '}' or ';'.
    s.password = QStringLiteral("a;b}c=d{e}");   // what a string cut at "}" or ";" would send
    EXPECT_FALSE(SQL_SUCCEEDED(connect(buildConnectionString(s), &dbc)));
    disconnect(dbc);

    // The result is ignored here. Any failing ASSERT above returns from the test before this
    // point, so such a user is left behind until the next run replaces it.
    exec(root, QStringLiteral("DROP USER '%1'@'%2'").arg(user, host));
    disconnect(root);
}

TEST_F(SettingsFile, AMissingFileGivesTheDeliveredValues)
{
    const Settings s = loadSettings();
    EXPECT_EQ(s.server.driver, "MySQL ODBC 3.51 Driver");
    EXPECT_EQ(s.server.host, "");
    EXPECT_EQ(s.server.port, 3306);
    EXPECT_EQ(s.server.database, "vantry_dravona");
    EXPECT_EQ(s.server.user, "vantry_usudravona");
    EXPECT_EQ(s.server.password, "");
    EXPECT_EQ(s.server.option, 16387);
    // Both file paths are built under dataFolder().
    EXPECT_EQ(s.localFilePath, dataFolder() + "/Dravona.mdb");
    EXPECT_EQ(s.localFilePassword, "");
    EXPECT_EQ(s.regional.shortDate, "dd/MM/yyyy");
    EXPECT_EQ(s.regional.decimalSeparator, QLatin1Char(','));
    EXPECT_FALSE(s.printing.toPdf);
    EXPECT_EQ(s.letterhead.logo, dataFolder() + "/logoNegroQuorvel.jpg");
    EXPECT_EQ(s.letterhead.address, "");
}

TEST_F(SettingsFile, ReadsTheFileTheStartScriptWrites)
{
    // The layout that the start script writes: a [Servidor] section whose numbers are read as
    // integers, and a password that ends up braced in the connection string.
    writeFile(path,
              "[Servidor]\nDriver=MySQL ODBC 3.51 Driver\nHost=127.0.0.1\nPort=33066\n"
              "Database=vantry_dravona\nUser=vantry_usudravona\nPassword=Xy7abc\nOption=16387\n",
              kOwnerOnly);
    const Settings s = loadSettings();
    EXPECT_EQ(s.server.host, "127.0.0.1");
    EXPECT_EQ(s.server.port, 33066);
    EXPECT_EQ(s.server.password, "Xy7abc");
    EXPECT_EQ(buildConnectionString(s.server),
              "Driver={MySQL ODBC 3.51 Driver};Server={127.0.0.1};Port={33066};"
              "Database={vantry_dravona};User={vantry_usudravona};Password={Xy7abc};"
              "Option={16387};");
}

TEST_F(SettingsFile, SavedSettingsReadBackExactlyFromAPrivateFile)
{
    Settings s = defaultSettings();
    s.server.host = QStringLiteral("db.example");
    s.server.port = 3307;
    // The texts hold characters that a settings file format treats specially (';', ',', '=', '}',
    // quotes, '#', '\\', non-ASCII). The pdfFolder and phone values do the same, and all of them
    // must read back exactly.
    s.server.password = QString::fromUtf8("a;b,c}=d \"q\" #x ñ \\z");
    s.localFilePath = QStringLiteral("/datos/Dravona.mdb");
    s.localFilePassword = QStringLiteral("local;pw");
    s.commissionImportPath = QStringLiteral("/datos/Comisiones.mdb");
    s.regional.decimalSeparator = QLatin1Char('.');
    s.regional.shortDate = QStringLiteral("d/M/yyyy");
    s.printing.toPdf = true;
    s.printing.pdfFolder = QStringLiteral("/tmp/pdf, salida");
    s.letterhead = {QStringLiteral("/datos/logo.png"), QStringLiteral("Av. Italia 1234, Montevideo"),
                    QStringLiteral("Tel. 2600 0000; Cel. 099 000 000"), QStringLiteral("ventas@example.com"),
                    QStringLiteral("dravona.autos")};
    saveSettings(s);

    EXPECT_EQ(modeOf(path), 0600);
    const Settings r = loadSettings();
    EXPECT_EQ(r.server.host, s.server.host);
    EXPECT_EQ(r.server.port, 3307);
    EXPECT_EQ(r.server.password, s.server.password);
    EXPECT_EQ(r.localFilePath, s.localFilePath);
    EXPECT_EQ(r.localFilePassword, s.localFilePassword);
    EXPECT_EQ(r.commissionImportPath, s.commissionImportPath);
    EXPECT_EQ(r.regional.decimalSeparator, QLatin1Char('.'));
    EXPECT_EQ(r.regional.shortDate, "d/M/yyyy");
    EXPECT_TRUE(r.printing.toPdf);
    EXPECT_EQ(r.printing.pdfFolder, s.printing.pdfFolder);
    EXPECT_EQ(r.letterhead.logo, s.letterhead.logo);
    EXPECT_EQ(r.letterhead.address, s.letterhead.address);
    EXPECT_EQ(r.letterhead.phone, s.letterhead.phone);
    EXPECT_EQ(r.letterhead.email, s.letterhead.email);
    EXPECT_EQ(r.letterhead.instagram, s.letterhead.instagram);

    // Saving over a file that others could read makes it private first.
    ASSERT_TRUE(QFile::setPermissions(path, kOwnerOnly | QFile::ReadGroup | QFile::ReadOther));
    saveSettings(s);
    EXPECT_EQ(modeOf(path), 0600);
}

TEST_F(SettingsFile, AFileWithAPasswordThatOthersCanReadIsRefused)
{
    // A non-empty password in any section ([Servidor] or [Local]) is refused when the group or
    // others can read the file. With no password, or an empty one, any mode is accepted. The error
    // must name the path and the chmod 600 command, and never show the password.
    const struct {
        const char* content;
        QFile::Permissions perms;
        bool refused;
    } cases[] = {
        {"[Servidor]\nHost=h\nPassword=Secreto123\n", kOwnerOnly | QFile::ReadOther, true},
        {"[Servidor]\nHost=h\nPassword=Secreto123\n", kOwnerOnly | QFile::ReadGroup, true},
        {"[Local]\nPassword=Secreto123\n", kOwnerOnly | QFile::ReadGroup, true},
        {"[Servidor]\nHost=h\nPassword=Secreto123\n", kOwnerOnly, false},
        {"[Servidor]\nHost=h\nPassword=\n", kOwnerOnly | QFile::ReadGroup | QFile::ReadOther, false},
        {"[Servidor]\nHost=h\n", kOwnerOnly | QFile::ReadGroup | QFile::ReadOther, false},
    };
    for (const auto& c : cases) {
        writeFile(path, c.content, c.perms);
        // The catch checks the refused cases. An accepted case still checks that Host was read,
        // and a load that succeeds where it should refuse fails on EXPECT_FALSE.
        try {
            const Settings s = loadSettings();
            EXPECT_FALSE(c.refused) << c.content;
            EXPECT_EQ(s.server.host, "h");
        } catch (const SettingsError& e) {
            EXPECT_TRUE(c.refused) << c.content;
            const QString m = e.message();
            EXPECT_TRUE(m.contains(path)) << m.toStdString();
            EXPECT_TRUE(m.contains(QStringLiteral("chmod 600 ") + path)) << m.toStdString();
            EXPECT_FALSE(m.contains(QStringLiteral("Secreto123"))) << m.toStdString();
        }
    }
}

TEST_F(SettingsFile, ValuesOfTheWrongKindAreRefusedNamingTheKey)
{
    // The cases break a different rule each: a non-numeric port, a port above 65535, a negative
    // option, ';' as the decimal separator, a two-digit year format, and a PDF value that is not a
    // boolean. Each error must name the key and the file.
    const struct {
        const char* content;
        const char* key;
    } cases[] = {
        {"[Servidor]\nPort=abc\n", "Port"},
        {"[Servidor]\nPort=70000\n", "Port"},
        {"[Servidor]\nOption=-1\n", "Option"},
        {"[Regional]\nSeparadorDecimal=;\n", "SeparadorDecimal"},
        {"[Regional]\nFechaCorta=dd/MM/yy\n", "FechaCorta"},
        {"[Impresion]\nPDF=quizas\n", "PDF"},
    };
    for (const auto& c : cases) {
        writeFile(path, c.content, kOwnerOnly);
        try {
            loadSettings();
            // ADD_FAILURE records the failure and lets the loop try the remaining cases.
            ADD_FAILURE() << "accepted: " << c.content;
        } catch (const SettingsError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.key))) << e.what();
            EXPECT_TRUE(e.message().contains(path)) << e.what();
        }
    }
}

TEST(SettingsPaths, FollowTheXdgFolders)
{
    // The variables are saved first and put back at the end of the test.
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/cfg-x");
    qputenv("XDG_DATA_HOME", "/tmp/data-x");
    EXPECT_EQ(defaultSettingsFilePath(), "/tmp/cfg-x/Dravona/Dravona.conf");
    EXPECT_EQ(dataFolder(), "/tmp/data-x/Dravona");
    // This test has no fixture, so no override is set, and settingsFilePath gives the default
    // path.
    EXPECT_EQ(settingsFilePath(), "/tmp/cfg-x/Dravona/Dravona.conf");
    // A relative XDG_CONFIG_HOME is ignored and the path falls back to ~/.config. An unset
    // XDG_DATA_HOME falls back to ~/.local/share.
    qputenv("XDG_CONFIG_HOME", "relativo");
    EXPECT_EQ(defaultSettingsFilePath(), QDir::homePath() + "/.config/Dravona/Dravona.conf");
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(dataFolder(), QDir::homePath() + "/.local/share/Dravona");
    qputenv("XDG_CONFIG_HOME", oldConfig);
    qputenv("XDG_DATA_HOME", oldData);
}

TEST_F(SettingsFile, RegionalFormatsOfTheFileReachTheRegionalService)
{
    writeFile(path, "[Regional]\nSeparadorDecimal=.\n", kOwnerOnly);
    // The file's '.' separator must reach the shared Regional instance: "2,675" comes out with two
    // decimals and a point.
    applyRegionalSettingsAtStart();
    EXPECT_EQ(platform::Regional::instance().fixed(QStringLiteral("2,675")), "2.68");

    // A file that cannot be used leaves the defaults.
    platform::Regional::instance().setFormats(platform::RegionalFormats{});
    writeFile(path, "[Regional]\nSeparadorDecimal=xx\n", kOwnerOnly);
    applyRegionalSettingsAtStart();
    EXPECT_EQ(platform::Regional::instance().fixed(QStringLiteral("2,675")), "2,68");
    // Reset once more, so later tests in the process see the defaults.
    platform::Regional::instance().setFormats(platform::RegionalFormats{});
}

TEST_F(SettingsFile, PrintSettingsOfTheFileReachThePrinter)
{
    // The printer settings are process-wide: they are saved here and put back at the end. The same
    // start call also applies the [Impresion] section.
    const platform::PrinterSettings saved = platform::printerSettings();
    writeFile(path, "[Impresion]\nPDF=true\nCarpetaPDF=/tmp/informes\n", kOwnerOnly);
    applyRegionalSettingsAtStart();
    EXPECT_TRUE(platform::printerSettings().toPdf);
    EXPECT_EQ(platform::printerSettings().pdfFolder, "/tmp/informes");
    platform::setPrinterSettings(saved);
}
