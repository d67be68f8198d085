#pragma once
// Every file, folder and printer set-up dialog of the program goes through this
// service, like the message boxes. The program installs the service that shows
// the real dialogs; tests install one that records every dialog and answers from
// a script, so no test ever blocks on a modal dialog.

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;

namespace platform {

enum class DialogKind { OpenFile, Folder, PrinterSetup };

struct DialogRecord {
    DialogKind kind;
    QString title;
    QString filter;      // open-file dialog: the Qt name filter ("Imágenes (*.jpg *.bmp)")
    QString startPath;
    bool accepted;       // false when the dialog was cancelled
    QString path;        // the file or folder chosen
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // The open-file dialog; no value when the user cancels.
    virtual std::optional<QString> openFile(const QString& title, const QString& filter,
                                            const QString& startPath) = 0;
    // The folder dialog; no value when the user cancels.
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& startPath) = 0;
    // The printer set-up dialog over printer; true when the user confirms, and
    // printer then carries the choice.
    virtual bool printerSetup(QPrinter& printer) = 0;

    static DialogService& current();
    // Replaces the current service; the previous one is returned so a test can restore it.
    static std::shared_ptr<DialogService> install(std::shared_ptr<DialogService> service);
};

// Records every dialog and answers from its scripts. File and folder dialogs
// are cancelled when their script is empty; the printer set-up is confirmed
// unless a default answer says otherwise. For tests.
class RecordingDialogService : public DialogService {
public:
    std::optional<QString> openFile(const QString& title, const QString& filter,
                                    const QString& startPath) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& startPath) override;
    bool printerSetup(QPrinter& printer) override;

    // The next file or folder dialog answers path (no value: cancel).
    void answerNextPath(std::optional<QString> path) { paths_.push_back(std::move(path)); }
    // The next printer set-up dialog is confirmed (true) or cancelled (false).
    void answerNextPrinter(bool confirm) { printers_.push_back(confirm); }
    void setDefaultPrinterAnswer(bool confirm) { defaultPrinter_ = confirm; }
    const std::vector<DialogRecord>& records() const { return records_; }
    void clear() { records_.clear(); paths_.clear(); printers_.clear(); }
    // Called for each dialog after it is recorded.
    std::function<void(const DialogRecord&)> onShow;

private:
    std::optional<QString> answerPath(DialogKind kind, const QString& title, const QString& filter,
                                      const QString& startPath);
    std::vector<DialogRecord> records_;
    std::vector<std::optional<QString>> paths_;
    std::vector<bool> printers_;
    bool defaultPrinter_ = true;
};

} // namespace platform
