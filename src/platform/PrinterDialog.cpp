#include "platform/PrinterDialog.h"

#include "platform/DialogService.h"
#include "platform/ServiceSlot.h"

#include <QPrinter>

namespace platform {

namespace {

class SystemPrinterDialog : public PrinterDialogService {
public:
    bool showPrinterSetup() override
    {
        const PrinterChoice before = printerChoice();
        QPrinter printer(QPrinter::HighResolution);
        if (before.toPdf) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(before.outputFile);
        } else if (!before.printerName.isEmpty()) {
            printer.setPrinterName(before.printerName);
        }
        if (before.fromDialog)
            printer.setPageSize(QPageSize(before.paper));
        printer.setPageOrientation(before.orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                                    : QPageLayout::Portrait);

        if (!DialogService::current().printerSetup(printer))
            return false;

        PrinterChoice chosen;
        chosen.outputFile = printer.outputFileName();
        chosen.toPdf = printer.outputFormat() == QPrinter::PdfFormat || !chosen.outputFile.isEmpty();
        chosen.printerName = chosen.toPdf ? QString() : printer.printerName();
        chosen.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? PageOrientation::Landscape
                                                                                          : PageOrientation::Portrait;
        chosen.paper = printer.pageLayout().pageSize().id();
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
