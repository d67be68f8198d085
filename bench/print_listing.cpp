// The printing engine on a 5,000-row listing (the customer search report, 66
// pages): the time the engine takes to lay the pages out with the real font
// metrics of a PDF device (the document kept in memory), beside the time of the
// whole report written to a PDF file. Prints the figures and the file's path.
//   build/bench/bench_print_listing [folder]      (default: a temporary folder)

#include "platform/GridSource.h"
#include "platform/MessageService.h"
#include "platform/RecordingPrinter.h"
#include "printing/ModImpresion.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kRows = 5000;

platform::TextGrid listing()
{
    platform::TextGrid grid;
    grid.addRow({"Ident.", "Nombres", "Vehículo", "Teléfono", "Dirección", "Localidad", "Carpeta", "Fecha"});
    for (int r = 1; r <= kRows; ++r)
        grid.addRow({QString::number(r), QStringLiteral("CLIENTE NUMERO %1 Y SEÑORA DEL SUR").arg(r),
                     QStringLiteral("CHEVROLET - ONIX LT %1").arg(r % 7), QStringLiteral("09%1").arg(r * 7919 % 10000000),
                     QStringLiteral("AVENIDA GENERAL RIVERA %1 APTO 2").arg(r), QStringLiteral("MONTEVIDEO"),
                     QString::number(1000 + r), QStringLiteral("14/12/2026")});
    return grid;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::MessageService::install(std::make_shared<platform::RecordingMessageService>());
    QTemporaryDir temp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();

    const platform::TextGrid grid = listing();

    // The engine alone: real metrics of a PDF device, pages kept in memory.
    QPrinter device(QPrinter::HighResolution);
    device.setOutputFormat(QPrinter::PdfFormat);
    auto recording = std::make_shared<platform::RecordingPrinterBackend>(
        std::make_shared<platform::DeviceMetrics>(&device));
    platform::installPrinterBackend(recording);
    QElapsedTimer timer;
    int pagina = 1;
    timer.start();
    const bool laidOut = ImprimirBusquedaClientes(grid, kRows, pagina);
    const double engineMs = timer.nsecsElapsed() / 1e6;

    // The whole report to a PDF file.
    platform::setPrinterSettings({true, folder});
    platform::installPrinterBackend(platform::makeSystemPrinterBackend());
    pagina = 1;
    timer.restart();
    const bool printed = ImprimirBusquedaClientes(grid, kRows, pagina);
    const double pdfMs = timer.nsecsElapsed() / 1e6;
    const QString file = platform::printer().lastResult().file;

    if (!laidOut || !printed) {
        std::fprintf(stderr, "printing failed\n");
        return 1;
    }
    std::printf("rows %d, pages %d (%zu operations)\n", kRows, pagina, recording->last().ops.size());
    std::printf("engine alone (layout, real metrics): %8.1f ms\n", engineMs);
    std::printf("to a PDF file:                       %8.1f ms  (%lld KiB)\n", pdfMs,
                static_cast<long long>(QFileInfo(file).size() / 1024));
    if (argc > 1)
        std::printf("file: %s\n", qPrintable(file));
    return 0;
}
