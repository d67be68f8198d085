#include "platform/PrinterDialog.h"

#include "platform/DialogService.h"
#include "platform/ServiceSlot.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace platform {

namespace {

// The copies, pages and sides the dialog left on the printer.
PrintJob jobOf(const QPrinter& printer)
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
    return job;
}

class SystemPrinterDialog : public PrinterDialogService {
public:
    bool showPrinterSetup() override
    {
        const PrinterChoice before = printerChoice();
        QPrinter printer(QPrinter::HighResolution);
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

        if (!DialogService::current().printerSetup(printer))
            return false;

        PrinterChoice chosen;
        chosen.toPdf = printer.outputFormat() == QPrinter::PdfFormat;
        chosen.outputFile = chosen.toPdf ? printer.outputFileName() : QString();
        chosen.printerName = chosen.toPdf ? QString() : printer.printerName();
        chosen.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? PageOrientation::Landscape
                                                                                          : PageOrientation::Portrait;
        chosen.paper = printer.pageLayout().pageSize().id();
        chosen.job = jobOf(printer);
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
