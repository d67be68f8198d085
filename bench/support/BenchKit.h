#pragma once
// What the benchmark programs share: the server the bench script started
// (DRAVONA_TEST_*), the large seeded database (DRAVONA_BENCH_DATABASE, see
// bench/seed), medians, resident memory, the load average, the `mariadb`
// client running a statement to /dev/null as the yardstick, and the figures
// of a window's actions taken beside the client's.
//
//   odbc::Connection c;
//   c.open(benchkit::connectionString(benchkit::seededDatabase()));
//   benchkit::Client client(benchkit::seededDatabase());
//   double clientMs = benchkit::median(benchkit::times(5, [&] { client.run(sql); }));
//
// A window's action against the client, round by round (ours, then the
// client's run of the statement the action sent), so both see the same load:
//
//   benchkit::Figure pick("bank picked", sql);
//   for (int i = 0; i < benchkit::rounds(); ++i) {
//       benchkit::openModal<frmX>([&](frmX& f) { pick.time(base, [&] { f.Combo7_Click(); }); });
//       pick.timeClient(client);
//   }
//   pick.print();

#include "data/Settings.h"
#include "platform/Form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class RecordingMessageService;
}

namespace benchkit {

// The server of DRAVONA_TEST_*; database may be empty (the server alone).
data::ServerSettings server(const QString& database);
QString connectionString(const QString& database);
// False (with a line on stderr) when the bench script did not start a server.
bool serverGiven();

// Window benchmarks. Before the QApplication is made: windows run on the
// offscreen platform unless QT_QPA_PLATFORM names another, whose notice that it
// cannot raise a window is kept off stderr.
void offscreen();
// After it: the program's connection goes to database and message boxes are
// recorded (each answered Yes) instead of shown. nullptr, with a line on
// stderr, when the bench script started no server.
std::shared_ptr<platform::RecordingMessageService> ventanas(const QString& database);

// The name of the large seeded database (DRAVONA_BENCH_DATABASE, default
// "dravona_bench"). The bench script seeds it before the benchmarks run.
QString seededDatabase();

double median(std::vector<double> v);
// Runs fn rounds times and gives each run's wall time in milliseconds.
std::vector<double> times(int rounds, const std::function<void()>& fn);
// The rounds of a measurement: 5, or DRAVONA_BENCH_ROUNDS (1 for a profiler's run).
int rounds();

// The machine's load average over the last minute (from /proc/loadavg).
double loadAverage();

// The statement with its values written in, for the client (the benchmarks'
// values are dates and plain words: no quotes to escape).
QString withValues(QString sql, const QVariantList& values);

// Resident memory of this process now, and its peak so far (KiB, from /proc).
long residentKiB();
long peakResidentKiB();
// Resets the peak to the current resident size (Linux clear_refs), so a
// later peakResidentKiB() measures one step. False when the kernel refuses.
bool resetPeak();

// The `mariadb` command-line client on the same server, over the same
// loopback port, its output to /dev/null.
class Client {
public:
    explicit Client(const QString& database);
    ~Client();
    // Runs one statement; throws odbc::Error when the client fails.
    void run(const QString& sql) const;
    // Milliseconds of one run.
    double time(const QString& sql) const;

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString defaults_;
};

// One action of a window beside the client running the statement it sends:
// the times of both, the rows it listed, and the highest resident memory above
// a base while ours ran.
class Figure {
public:
    Figure(QString what, QString sql) : what_(std::move(what)), sql_(std::move(sql)) {}

    // Times action up to the end of the events it posted (the grid drawn).
    void time(long baseKiB, const std::function<void()>& action);
    // The same for an action that ends elsewhere (an opening ends in the modal
    // hook): start() before it, stop() where it has ended.
    void start();
    void stop(long baseKiB);
    // One run of the statement by the client.
    void timeClient(const Client& client);

    int rows = 0;
    QString note;

    double ours() const { return median(ours_); }
    double client() const { return median(client_); }
    // One line: both medians, their ratio against the goal of 1.5, the rows,
    // the peak memory and the load average now. With DRAVONA_BENCH_VERBOSE,
    // every run on stderr, and the processor time and page faults of both.
    void print() const;

private:
    QString what_, sql_;
    std::vector<double> ours_, client_;
    std::vector<double> oursCpu_, clientCpu_;         // processor time of each run
    std::vector<double> oursFaults_, clientFaults_;   // page faults of each run
    double cpuAtStart_ = 0, faultsAtStart_ = 0;
    double peakMiB_ = 0;
    QElapsedTimer clock_;
};

// Opens window F modally; inside runs once the window has shown and drawn.
template <class F>
void openModal(const std::function<void(F&)>& inside)
{
    platform::Form::setModalHook([&](platform::Form&) {
        QApplication::processEvents();
        inside(platform::form<F>());
    });
    platform::form<F>().showModal();
    platform::Form::setModalHook({});
}

} // namespace benchkit
