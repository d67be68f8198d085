#include "platform/PrinterDialog.h"

#include "platform/DialogService.h"
#include "platform/ServiceSlot.h"

#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace platform {

namespace {

// The print engine property in which Qt keeps the options a printer hands to
// CUPS, name and value in turn (QCUPSSupport's key; a file's engine keeps none).
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
const QString kPageSet = QStringLiteral("page-set");
const QString kPageRanges = QStringLiteral("page-ranges");

class SystemPrinterDialog : public PrinterDialogService {
public:
    bool showPrinterSetup() override
    {
        const PrinterChoice before = printerChoice();
        auto configured = std::make_shared<QPrinter>(QPrinter::HighResolution);
        QPrinter& printer = *configured;
        // "Print to file" proposes a new file in the PDF folder, so a report
        // never replaces an earlier one unless the user types that name.
        printer.setOutputFileName(newPdfFile(pdfFolder(printerSettings())));
        // The printer chosen before, else the system's default, stays selected
        // (the proposed file goes with it for "print to file").
        if (!before.toPdf) {
            const QString name =
                before.printerName.isEmpty() ? QPrinterInfo::defaultPrinterName() : before.printerName;
            if (!name.isEmpty())
                printer.setPrinterName(name);
        }
        if (before.fromDialog)
            printer.setPageSize(QPageSize(before.paper));
        printer.setPageOrientation(before.orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                                    : QPageLayout::Portrait);
        // Without a printer the dialog starts on a file: its page shows the
        // margins every PDF of the program gets.
        if (printer.outputFormat() == QPrinter::PdfFormat)
            setPdfMargins(printer);

        if (!DialogService::current().printerSetup(printer))
            return false;

        PrinterChoice chosen;
        chosen.toPdf = printer.outputFormat() == QPrinter::PdfFormat;
        chosen.outputFile = chosen.toPdf ? printer.outputFileName() : QString();
        chosen.printerName = chosen.toPdf ? QString() : printer.printerName();
        chosen.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? PageOrientation::Landscape
                                                                                          : PageOrientation::Portrait;
        chosen.paper = printer.pageLayout().pageSize().id();
        chosen.job = takePrintJob(printer);
        chosen.configured = configured;
        chosen.fromDialog = true;
        setPrinterChoice(chosen);
        return true;
    }
};

using Slot = ServiceSlot<PrinterDialogService, SystemPrinterDialog>;

} // namespace

PrinterDialogService& PrinterDialogService::current() { return Slot::current(); }

std::shared_ptr<PrinterDialogService> PrinterDialogService::install(std::shared_ptr<PrinterDialogService> service)
{
    return Slot::install(std::move(service));
}

bool showPrinterSetup() { return PrinterDialogService::current().showPrinterSetup(); }

PrintJob takePrintJob(QPrinter& printer)
{
    PrintJob job;
    job.copies = std::max(1, printer.copyCount());
    job.collate = printer.collateCopies();
    if (printer.printRange() == QPrinter::PageRange)
        job.pages = printer.pageRanges();
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        job.twoSided = TwoSided::OneSided;
        break;
    case QPrinter::DuplexLongSide:
        job.twoSided = TwoSided::LongEdge;
        break;
    case QPrinter::DuplexShortSide:
        job.twoSided = TwoSided::ShortEdge;
        break;
    case QPrinter::DuplexAuto:
        job.twoSided = TwoSided::PrinterDefault;
        break;
    }
    job.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;

    // The options a printer hands to CUPS, as name and value in turn (a file
    // has none).
    const QStringList options = printer.printEngine()->property(kCupsOptions).toStringList();
    QStringList kept;
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options[i] == kPageSet) {
            if (options[i + 1] == QLatin1String("odd"))
                job.pageSet = PageSet::Odd;
            else if (options[i + 1] == QLatin1String("even"))
                job.pageSet = PageSet::Even;
        } else if (options[i] != kPageRanges) {
            kept << options[i] << options[i + 1];
        }
    }
    // The dialog counts odd and even from the first page asked for, as CUPS
    // counts the sheets it is sent: for a range from an even page it swapped
    // them. The back end counts by the pages' own numbers.
    if (job.pageSet != PageSet::All && !job.pages.isEmpty() && job.pages.firstPage() % 2 == 0)
        job.pageSet = job.pageSet == PageSet::Odd ? PageSet::Even : PageSet::Odd;
    if (kept.size() != options.size())
        printer.printEngine()->setProperty(kCupsOptions, kept);
    return job;
}

bool ScriptedPrinterDialog::showPrinterSetup()
{
    ++shown_;
    if (script_.empty())
        return true;
    const auto next = script_.front();
    script_.pop_front();
    if (!next)
        return false;
    PrinterChoice choice = *next;
    choice.fromDialog = true;
    setPrinterChoice(choice);
    return true;
}

} // namespace platform
