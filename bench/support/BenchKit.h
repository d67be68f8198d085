#pragma once
// What the benchmark programs share: the server the bench script started
// (DRAVONA_TEST_*), the large seeded database (DRAVONA_BENCH_DATABASE, see
// bench/seed), medians, resident memory, and the `mariadb` client running a
// statement to /dev/null as the yardstick.
//
//   odbc::Connection c;
//   c.open(benchkit::connectionString(benchkit::seededDatabase()));
//   benchkit::Client client(benchkit::seededDatabase());
//   double clientMs = benchkit::median(benchkit::times(5, [&] { client.run(sql); }));

#include "data/Settings.h"

#include <QString>
#include <QTemporaryDir>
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

} // namespace benchkit
