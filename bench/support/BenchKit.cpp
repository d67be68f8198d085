/*
 * Helpers shared by the benchmarks: server settings read from DRAVONA_TEST_* variables, timing and
 * medians, Linux readings of memory, processor time and page faults, and a Client that runs the
 * mariadb command-line client as the reference. Client writes its connection options once to an
 * owner-only file in a temporary directory that lives as long as the object. It runs each query as
 * a child process with its output discarded. Figure gathers samples: start and stop (or time,
 * which wraps them) bracket our own action, timeClient times the client on sql_, and print reports
 * both side by side.
 */
#include "support/BenchKit.h"

#include "data/ModConexion.h"
#include "platform/MessageService.h"
#include "platform/Odbc.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace benchkit {

// Only two settings have defaults: the driver keeps ServerSettings' own value unless
// DRAVONA_TEST_DRIVER is set, and the port falls back to 3306 (a non-numeric port reads as 0).
// Host, user and password are empty when unset.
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

// An empty name connects to the server without a default database, as the callers do to create or
// drop databases.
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

// The platform must be chosen before the QApplication is built; an already set QT_QPA_PLATFORM is
// kept. The handler prints every Qt message to stderr except those containing raise().
void offscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        if (!m.contains(QLatin1String("raise()")))
            std::fprintf(stderr, "%s\n", qPrintable(m));
    });
}

// Returns null without a server. Otherwise it points the connection string provider at database
// and installs a recording message service, handing it back to the caller.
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

// Works on a copy. For an even count it returns the upper of the two middle values: {4, 1, 3, 2}
// sorts to {1, 2, 3, 4} and gives v[2] = 3.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each call is timed on its own, in milliseconds converted from nanoseconds, so runs under a
// millisecond keep their fraction.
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

int rounds()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("DRAVONA_BENCH_ROUNDS", &ok);
    // Unset, non-numeric, zero or negative values all give 5.
    return ok && n > 0 ? n : 5;
}

double loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The first field of /proc/loadavg, the one-minute average; -1 where the file cannot be
    // opened.
    return f.readAll().split(' ').value(0).toDouble();
}

// Replaces the ?s from left to right, one per value, each wrapped in single quotes; dates are
// written as yyyy-MM-dd, other values through toString.
QString withValues(QString sql, const QVariantList& values)
{
    for (const QVariant& v : values) {
        const qsizetype i = sql.indexOf(QLatin1Char('?'));
        const QString text = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
        sql.replace(i, 1, QLatin1Char('\'') + text + QLatin1Char('\''));
    }
    return sql;
}

namespace {
// Returns the first number on the line starting with key, which the kernel reports in kB; -1 when
// the file cannot be read or no line matches.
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

// On Linux, writing 5 to clear_refs resets the VmHWM peak to the current resident size, so a later
// peakResidentKiB covers only what follows. Returns false where the file cannot be written, and
// the peak then keeps counting from the process start.
bool resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write("5") == 1;
}

// The [client] group is read through --defaults-file, which keeps the password off the command
// line. The file is narrowed to its owner before anything is written, and it lives in dir_,
// removed with the Client.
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

// Waits without limit. Output goes to the null device, so the time covers fetching every row but
// not storing it. A crash or non-zero exit throws with the client's stderr.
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

namespace {
// Processor time (user and system) of this process or of its finished children, in milliseconds.
double cpuMs(int who)
{
    rusage u{};
    getrusage(who, &u);
    // Seconds become milliseconds and microseconds are divided by 1000. User 1 s 250000 µs plus
    // system 0 s 500000 µs gives 1000 + 750 = 1750 ms.
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3)
        + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Page faults of this process or of its finished children (pages it touched
// for the first time, most of them).
double faults(int who)
{
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_minflt + u.ru_majflt);
}
} // namespace

void Figure::time(long baseKiB, const std::function<void()>& action)
{
    // processEvents lets events the action posted run inside the measured span, before stop reads
    // the clock.
    start();
    action();
    QApplication::processEvents();
    stop(baseKiB);
}

void Figure::start()
{
    // The peak is reset first so stop's reading covers only this action; the clock starts last, so
    // the /proc write and getrusage calls fall outside the timing.
    resetPeak();
    cpuAtStart_ = cpuMs(RUSAGE_SELF);
    faultsAtStart_ = faults(RUSAGE_SELF);
    clock_.start();
}

void Figure::stop(long baseKiB)
{
    ours_.push_back(double(clock_.nsecsElapsed()) / 1e6);
    oursCpu_.push_back(cpuMs(RUSAGE_SELF) - cpuAtStart_);
    oursFaults_.push_back(faults(RUSAGE_SELF) - faultsAtStart_);
    // baseKiB is the resident size before the action; peakMiB_ keeps the largest rise across all
    // rounds.
    peakMiB_ = std::max(peakMiB_, double(peakResidentKiB() - baseKiB) / 1024);
}

void Figure::timeClient(const Client& client)
{
    // RUSAGE_CHILDREN counts only children already waited for. run waits for the client, so the
    // difference covers exactly this query's process.
    const double before = cpuMs(RUSAGE_CHILDREN), faultsBefore = faults(RUSAGE_CHILDREN);
    client_.push_back(client.time(sql_));
    clientCpu_.push_back(cpuMs(RUSAGE_CHILDREN) - before);
    clientFaults_.push_back(faults(RUSAGE_CHILDREN) - faultsBefore);
}

void Figure::print() const
{
    const double a = ours(), b = client();
    // The ratio reads 0 when the client time is 0, instead of dividing by it.
    std::printf("%-46s %6.0f ms, client %6.0f ms, ratio %.2f (goal at most 1.50), %d rows, peak +%.0f MiB, "
                "load %.1f%s\n",
                qPrintable(what_), a, b, b > 0 ? a / b : 0.0, rows, peakMiB_, loadAverage(), qPrintable(note));
    std::fflush(stdout);
    // Per-round times and the processor and fault medians go to stderr only when
    // DRAVONA_BENCH_VERBOSE is set, leaving stdout with one line per figure.
    if (qEnvironmentVariableIsSet("DRAVONA_BENCH_VERBOSE")) {
        std::fprintf(stderr, "%s:", qPrintable(what_));
        for (double t : ours_)
            std::fprintf(stderr, " %.0f", t);
        std::fprintf(stderr, " | client");
        for (double t : client_)
            std::fprintf(stderr, " %.0f", t);
        std::fprintf(stderr, " | processor time: ours %.0f ms, the client's %.0f ms; page faults: ours %.0f, "
                     "the client's %.0f (medians)\n", median(oursCpu_), median(clientCpu_), median(oursFaults_),
                     median(clientFaults_));
    }
}

} // namespace benchkit
