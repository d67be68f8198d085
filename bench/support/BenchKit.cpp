#include "support/BenchKit.h"

#include "data/ModConexion.h"
#include "platform/MessageService.h"
#include "platform/Odbc.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdio>

namespace benchkit {

data::ServerSettings server(const QString& database)
{
    data::ServerSettings s;
    s.driver = qEnvironmentVariable("DRAVONA_TEST_DRIVER", s.driver);
    s.host = qEnvironmentVariable("DRAVONA_TEST_HOST");
    s.port = qEnvironmentVariable("DRAVONA_TEST_PORT", "3306").toInt();
    s.database = database;
    s.user = qEnvironmentVariable("DRAVONA_TEST_USER");
    s.password = qEnvironmentVariable("DRAVONA_TEST_PASSWORD");
    return s;
}

QString connectionString(const QString& database)
{
    return data::buildConnectionString(server(database));
}

bool serverGiven()
{
    if (!qEnvironmentVariableIsEmpty("DRAVONA_TEST_HOST"))
        return true;
    std::fprintf(stderr, "DRAVONA_TEST_HOST is not set: run scripts/bench.sh\n");
    return false;
}

void offscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        if (!m.contains(QLatin1String("raise()")))
            std::fprintf(stderr, "%s\n", qPrintable(m));
    });
}

std::shared_ptr<platform::RecordingMessageService> ventanas(const QString& database)
{
    if (!serverGiven())
        return nullptr;
    setConnectionStringProvider([database] { return connectionString(database); });
    auto mensajes = std::make_shared<platform::RecordingMessageService>();
    platform::MessageService::install(mensajes);
    return mensajes;
}

QString seededDatabase()
{
    return qEnvironmentVariable("DRAVONA_BENCH_DATABASE", QStringLiteral("dravona_bench"));
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<double> times(int rounds, const std::function<void()>& fn)
{
    std::vector<double> out;
    QElapsedTimer t;
    for (int i = 0; i < rounds; ++i) {
        t.start();
        fn();
        out.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return out;
}

namespace {
long statusKiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray k(key);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(k))
            return line.mid(k.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}
} // namespace

long residentKiB() { return statusKiB("VmRSS:"); }
long peakResidentKiB() { return statusKiB("VmHWM:"); }

bool resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write("5") == 1;
}

Client::Client(const QString& database) : dir_(std::make_unique<QTemporaryDir>())
{
    defaults_ = dir_->filePath(QStringLiteral("client.cnf"));
    QFile f(defaults_);
    if (!f.open(QIODevice::WriteOnly))
        throw odbc::Error(QStringLiteral("cannot write the client's options file"));
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const data::ServerSettings s = server(database);
    f.write(QStringLiteral("[client]\nhost=%1\nport=%2\nuser=%3\npassword=\"%4\"\ndatabase=%5\n")
                .arg(s.host).arg(s.port).arg(s.user, s.password, database)
                .toUtf8());
}

Client::~Client() = default;

void Client::run(const QString& sql) const
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("mariadb"), {QStringLiteral("--defaults-file=") + defaults_, QStringLiteral("-e"), sql});
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw odbc::Error(QStringLiteral("mariadb client failed: %1")
                              .arg(QString::fromLocal8Bit(p.readAllStandardError())));
}

double Client::time(const QString& sql) const
{
    QElapsedTimer t;
    t.start();
    run(sql);
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace benchkit
