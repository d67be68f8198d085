#pragma once
// The printer set-up dialog: the user picks the printer, paper and orientation
// for the reports printed afterwards in the same run, and the copies, pages
// and sides of the report printed next (PrinterChoice::job), which is printed
// on the printer as the dialog left it, with every other choice made there
// (PrinterChoice::configured). A confirmed choice is kept
// in the program (platform::setPrinterChoice), never in the system's settings,
// so the system's default printer stays as it was. A cancelled dialog changes
// nothing; the caller then cancels its print.
//
// The program's service shows the print dialog through the dialog service
// (platform/DialogService.h) and keeps what the user chose there; tests
// install ScriptedPrinterDialog, which answers from a script.

#include "platform/Printer.h"

#include <deque>
#include <memory>
#include <optional>

namespace platform {

class PrinterDialogService {
public:
    virtual ~PrinterDialogService() = default;
    // Shows the dialog; true when the user confirmed a choice.
    virtual bool showPrinterSetup() = 0;

    static PrinterDialogService& current();
    static std::shared_ptr<PrinterDialogService> install(std::shared_ptr<PrinterDialogService> service);
};

// Shorthand for the current service: true when confirmed (go on printing).
bool showPrinterSetup();

// What the print dialog left on printer for the job: copies, pages, page set,
// page order and sides. Qt leaves the pages asked for and their order to the
// program, and hands the odd or even pages (and a list typed under "Pages") to
// CUPS as options counted over the sheets it is sent; as the back end picks
// and orders the sheets itself, those two options are taken off printer.
PrintJob takePrintJob(QPrinter& printer);

class ScriptedPrinterDialog : public PrinterDialogService {
public:
    // The next showing confirms this choice.
    void confirmNext(const PrinterChoice& choice) { script_.push_back(choice); }
    // The next showing is cancelled.
    void cancelNext() { script_.push_back(std::nullopt); }
    // With an empty script the dialog is confirmed with the choice in effect.
    bool showPrinterSetup() override;
    int shown() const { return shown_; }

private:
    std::deque<std::optional<PrinterChoice>> script_;
    int shown_ = 0;
};

} // namespace platform
