// Fill and scroll figures of the listing grid: 100,000 rows of 10 columns.
// Prints the fill time of each fill style, the resident memory the filled grid
// adds, and the time to paint the view at several scroll positions. Each style
// runs in a process of its own so that the memory figures do not mix.
//   build/bench/bench_grid_fill            (offscreen unless QT_QPA_PLATFORM says otherwise)

#include "platform/FlexGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRecords = 100000;
constexpr int kCols = 10;

long residentKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Cells of the size a deal listing shows: names, dates, amounts.
QString cellText(int record, int col)
{
    switch (col % 5) {
    case 0: return QString::number(record);
    case 1: return QStringLiteral("CLIENTE NUMERO %1 DEL SUR").arg(record);
    case 2: return QStringLiteral("14/12/2026");
    case 3: return QStringLiteral("%1,50").arg(record % 9973);
    default: return QStringLiteral("TOYOTA - COROLLA");
    }
}

void header(platform::FlexGrid& grid)
{
    grid.setCols(kCols);
    for (int c = 0; c < kCols; ++c) {
        grid.setTextMatrix(0, c, QStringLiteral("Columna %1").arg(c));
        grid.setColWidth(c, 1500);
    }
}

enum class Style { GrowingRedrawOn, GrowingRedrawOff, FixedDesignRows };

void run(Style style, const char* name)
{
    const long before = residentKiB();
    auto grid = std::make_unique<platform::FlexGrid>();
    grid->resize(1200, 700);
    grid->show();
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    if (style == Style::FixedDesignRows) {
        grid->setRows(kRecords + 1);
        header(*grid);
        grid->setRedraw(false);
        for (int r = 1; r <= kRecords; ++r)
            for (int c = 0; c < kCols; ++c)
                grid->setTextMatrix(r, c, cellText(r, c));
        grid->setRedraw(true);
    } else {
        grid->setRows(1);
        header(*grid);
        if (style == Style::GrowingRedrawOff)
            grid->setRedraw(false);
        for (int r = 1; r <= kRecords; ++r) {
            const int row = grid->addRow();
            for (int c = 0; c < kCols; ++c)
                grid->setTextMatrix(row, c, cellText(r, c));
        }
        grid->setRedraw(true);
    }
    QApplication::processEvents();
    const qint64 fillMs = timer.elapsed();
    const long after = residentKiB();

    // Paint at the top, the middle, the bottom and back.
    QScrollBar* bar = grid->verticalScrollBar();
    qint64 worstPaintMs = 0;
    for (int step = 0; step <= 20; ++step) {
        const int value = step <= 10 ? bar->maximum() * step / 10 : bar->maximum() * (20 - step) / 10;
        timer.restart();
        bar->setValue(value);
        grid->viewport()->repaint();
        worstPaintMs = std::max(worstPaintMs, timer.elapsed());
    }
    timer.restart();
    grid->clickCell(kRecords, 0);
    const qint64 clickMs = timer.elapsed();

    std::printf("%-22s fill %5lld ms   memory +%6.1f MiB   worst scroll paint %3lld ms   click last row %3lld ms\n",
                name, static_cast<long long>(fillMs), (after - before) / 1024.0,
                static_cast<long long>(worstPaintMs), static_cast<long long>(clickMs));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString style = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (style == "growing-off")
        run(Style::GrowingRedrawOff, "growing, redraw off");
    else if (style == "fixed-off")
        run(Style::FixedDesignRows, "fixed, redraw off");
    else if (style == "growing-on")
        run(Style::GrowingRedrawOn, "growing, redraw on");
    else {
        std::printf("%d rows x %d columns\n", kRecords, kCols);
        std::fflush(stdout);
        for (const char* each : {"growing-off", "fixed-off", "growing-on"})
            QProcess::execute(QApplication::applicationFilePath(), {QString::fromLatin1(each)});
    }
    return 0;
}
