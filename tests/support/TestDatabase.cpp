/*
 * Gives each test a database of its own on the test server, with a name that cannot clash,
 * optionally filled by copying the tables of a template built once from the schema files. The
 * program's connection provider points at it for the instance's lifetime, and the destructor
 * closes the connection and drops the database. check_ is a separate connection used by exec and
 * scalar, and waitForLockWait watches the server's transactions on this database.
 */
#include "support/TestDatabase.h"

#include "data/Schema.h"
#include "data/Settings.h"

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QFile>
#include <QCoreApplication>
#include <QRandomGenerator>

#include <chrono>
#include <thread>

namespace {

// An empty variable counts as unset and yields the fallback.
QString env(const char* name, const QString& fallback = {})
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

// The server settings of the test server, in the program's own form.
data::ServerSettings serverSettings(const QString& database)
{
    // Without a host, every connection string would be unusable, so building one throws instead.
    if (qEnvironmentVariableIsEmpty("DRAVONA_TEST_HOST"))
        throw odbc::Error(QStringLiteral("DRAVONA_TEST_HOST is not set: run the tests with scripts/test.sh"));
    data::ServerSettings s;
    // The driver defaults to the one ServerSettings already holds.
    s.driver = env("DRAVONA_TEST_DRIVER", s.driver);
    s.host = env("DRAVONA_TEST_HOST");
    // The port defaults to 3306; a value that is not a number becomes 0 through toInt.
    s.port = env("DRAVONA_TEST_PORT", QStringLiteral("3306")).toInt();
    s.database = database;
    s.user = env("DRAVONA_TEST_USER");
    s.password = env("DRAVONA_TEST_PASSWORD");
    return s;
}

QString buildConnectionString(const QString& database)
{
    return data::buildConnectionString(serverSettings(database));
}

} // namespace

TestDatabase::TestDatabase(Schema schema)
{
    static QAtomicInt counter;
    // Process id, per-process counter and a random number below 1000000 keep concurrent test
    // programs, and instances within one program, from choosing the same name.
    name_ = QStringLiteral("dravona_t%1_%2_%3")
                .arg(QCoreApplication::applicationPid())
                .arg(counter.fetchAndAddRelaxed(1))
                .arg(QRandomGenerator::global()->bounded(1000000));
    {
        // The server connection lives only in this block and is gone before check_ connects to the
        // new database.
        odbc::Connection server;
        server.open(serverConnectionString());
        schema::CrearBaseDeDatos(server, name_);
        // Without Schema::Applied the database is left with no tables.
        if (schema == Schema::Applied)
            copyTemplate(server, name_);
    }
    check_ = connect();
    const QString cs = connectionString();
    // The provider returns a copy of this database's connection string, taken by value.
    setConnectionStringProvider([cs] { return cs; });
}

// Applying the schema files takes about a second (each ALTER rebuilds a table);
// copying the tables of a database that already has them takes a fraction. The
// template is built once per server and per version of the schema files, under
// a server lock so that test programs running at once build it only once.
void TestDatabase::copyTemplate(odbc::Connection& server, const QString& target)
{
    // The template's name carries the first 12 hex digits of a SHA-1 over the schema files'
    // contents, so any change to them selects a new template.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& file : schema::archivos()) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw odbc::Error(QStringLiteral("cannot read %1").arg(file));
        hash.addData(f.readAll());
    }
    const QString tpl = QStringLiteral("dravona_tpl_") + QString::fromLatin1(hash.result().toHex().left(12));
    const QString lock = QStringLiteral("dravona_test_template");

    // GET_LOCK waits up to 300 seconds and returns 1 only when the lock was taken; a timeout's 0
    // or a NULL both fail this check.
    auto got = server.execute(QStringLiteral("SELECT GET_LOCK(?, 300)"), {lock});
    if (got->at(0).toInt() != 1)
        throw odbc::Error(QStringLiteral("could not take the template lock"));
    try {
        auto exists = server.execute(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"), {tpl});
        // No row means the template does not exist yet and must be built.
        if (exists->BOF()) {
            schema::CrearBaseDeDatos(server, tpl);
            try {
                odbc::Connection c;
                c.open(buildConnectionString(tpl));
                schema::Aplicar(c);
            } catch (...) {
                // A half-built template is dropped, so a later run rebuilds it rather than copying
                // incomplete tables.
                server.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(schema::identificador(tpl)));
                throw;
            }
        }
    } catch (...) {
        // The lock is released on any failure before rethrowing, so other test programs are not
        // kept waiting.
        server.execute(QStringLiteral("SELECT RELEASE_LOCK(?)"), {lock});
        throw;
    }
    server.execute(QStringLiteral("SELECT RELEASE_LOCK(?)"), {lock});

    // Copying happens after the lock is released; only base tables are listed, so views are not
    // copied.
    auto tables = server.execute(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?"
                                                " AND TABLE_TYPE = 'BASE TABLE'"), {tpl});
    const QString from = schema::identificador(tpl), to = schema::identificador(target);
    for (tables->MoveFirst(); !tables->Eof(); tables->MoveNext()) {
        const QString t = schema::identificador(tables->at(0).toString());
        // CREATE TABLE ... LIKE copies the columns and indexes, then the INSERT copies the rows.
        server.exec(QStringLiteral("CREATE TABLE %1.%3 LIKE %2.%3").arg(to, from, t));
        server.exec(QStringLiteral("INSERT INTO %1.%3 SELECT * FROM %2.%3").arg(to, from, t));
    }
}

TestDatabase::~TestDatabase()
{
    try {
        // The calling thread's program connection is closed before the database is dropped; errors
        // from that close are ignored.
        CerrarConexion();
    } catch (...) {
    }
    // Clearing the provider keeps later connections from aiming at the dropped database.
    setConnectionStringProvider({});
    check_.reset();
    try {
        odbc::Connection server;
        server.open(serverConnectionString());
        server.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(schema::identificador(name_)));
    } catch (const std::exception& e) {
        // A failed drop is reported as a test failure instead of being thrown from the destructor.
        ADD_FAILURE() << "could not drop the test database: " << e.what();
    }
}

data::ServerSettings TestDatabase::settings() const { return serverSettings(name_); }

QString TestDatabase::connectionString() const { return buildConnectionString(name_); }

// A string to a database that does not exist, for tests that need a connection to fail.
QString TestDatabase::lostConnectionString() const { return buildConnectionString(QStringLiteral("dravona_no_hay_tal_base")); }

// An empty database name gives a connection to the server with no database selected, used to
// create and drop databases.
QString TestDatabase::serverConnectionString() { return buildConnectionString({}); }

// A new connection on each call, owned by the caller.
std::unique_ptr<odbc::Connection> TestDatabase::connect() const
{
    auto c = std::make_unique<odbc::Connection>();
    c->open(connectionString());
    return c;
}

qint64 TestDatabase::exec(const QString& sql, const QVariantList& params)
{
    return check_->exec(sql, params);
}

// Returns true once any transaction on a connection to this database is in LOCK WAIT; it gives up
// after 50 looks 200 ms apart, about 10 seconds.
bool TestDatabase::waitForLockWait() const
{
    auto c = connect();
    // The server refreshes its list of transactions for a reader at most every
    // tenth of a second: each look waits longer than that first.
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        auto rs = c->execute(QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX t"
                                            " JOIN information_schema.PROCESSLIST p ON p.ID = t.trx_mysql_thread_id"
                                            " WHERE t.trx_state = 'LOCK WAIT' AND p.DB = ?"),
                             {name_});
        if (rs->at(0).toInt() > 0)
            return true;
    }
    return false;
}

odbc::Value TestDatabase::scalar(const QString& sql, const QVariantList& params)
{
    auto rs = check_->execute(sql, params);
    // A closed result set or an empty one yields a null value instead of reading a row.
    if (!rs->isOpen() || rs->BOF())
        return odbc::Value::null();
    rs->MoveFirst();
    return rs->at(0);
}
