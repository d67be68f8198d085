#include "support/TestDatabase.h"

#include "data/Schema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QRandomGenerator>

namespace {

QString env(const char* name, const QString& fallback = {})
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

QString braced(const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

QString buildConnectionString(const QString& database)
{
    if (qEnvironmentVariableIsEmpty("DRAVONA_TEST_HOST"))
        throw odbc::Error(QStringLiteral("DRAVONA_TEST_HOST is not set: run the tests with scripts/test.sh"));
    QString cs = QStringLiteral("Driver=%1;Server=%2;Port=%3;")
                     .arg(braced(env("DRAVONA_TEST_DRIVER", QStringLiteral("MySQL ODBC 3.51 Driver"))),
                          braced(env("DRAVONA_TEST_HOST")), braced(env("DRAVONA_TEST_PORT", QStringLiteral("3306"))));
    if (!database.isEmpty())
        cs += QStringLiteral("Database=%1;").arg(braced(database));
    cs += QStringLiteral("User=%1;Password=%2;Option=%3;")
              .arg(braced(env("DRAVONA_TEST_USER")), braced(env("DRAVONA_TEST_PASSWORD")), braced(QStringLiteral("16387")));
    return cs;
}

} // namespace

TestDatabase::TestDatabase()
{
    static QAtomicInt counter;
    name_ = QStringLiteral("dravona_t%1_%2_%3")
                .arg(QCoreApplication::applicationPid())
                .arg(counter.fetchAndAddRelaxed(1))
                .arg(QRandomGenerator::global()->bounded(1000000));
    {
        odbc::Connection server;
        server.open(serverConnectionString());
        schema::CrearBaseDeDatos(server, name_);
    }
    check_ = connect();
    schema::Aplicar(*check_);
    const QString cs = connectionString();
    setConnectionStringProvider([cs] { return cs; });
}

TestDatabase::~TestDatabase()
{
    try {
        CerrarConexion();
    } catch (...) {
    }
    setConnectionStringProvider({});
    check_.reset();
    try {
        odbc::Connection server;
        server.open(serverConnectionString());
        server.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(schema::identificador(name_)));
    } catch (const std::exception& e) {
        ADD_FAILURE() << "could not drop the test database: " << e.what();
    }
}

QString TestDatabase::connectionString() const { return buildConnectionString(name_); }

QString TestDatabase::serverConnectionString() { return buildConnectionString({}); }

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

odbc::Value TestDatabase::scalar(const QString& sql, const QVariantList& params)
{
    auto rs = check_->execute(sql, params);
    if (!rs->isOpen() || rs->BOF())
        return odbc::Value::null();
    rs->MoveFirst();
    return rs->at(0);
}
