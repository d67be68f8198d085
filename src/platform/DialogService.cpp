/*
 * Dialogs shown through a swappable service. WidgetDialogService shows the real Qt dialogs over
 * the active window and turns an empty answer (a cancel) into no value. Slot pairs the
 * DialogService interface with that class. RecordingDialogService answers from first-in, first-out
 * scripts, stores a DialogRecord for each dialog and calls onShow after storing it.
 */
#include "platform/DialogService.h"

#include "platform/ServiceSlot.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>

namespace platform {

namespace {

// The print dialog's "Properties" offer the print queue's job options
// (holding the job, its priority, billing, banner pages) for "print to file"
// too, where no queue takes them: while a file is chosen that tab is off.
class FileJobOptionsOff : public QObject {
public:
    FileJobOptionsOff(QPrintDialog& dialog, const QPrinter& printer) : dialog_(dialog), printer_(printer)
    {
        // The Properties dialog is created by the print dialog itself while it runs, so the filter
        // is installed application-wide. It stays only while this object lives.
        qApp->installEventFilter(this);
    }
    ~FileJobOptionsOff() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* properties = qobject_cast<QDialog*>(watched);
        // The filter acts only when a dialog whose parent is this print dialog is shown while the
        // output is a PDF file. It returns false in every case, so no event is ever consumed.
        if (event->type() != QEvent::Show || !properties || properties->parent() != &dialog_
            || printer_.outputFormat() != QPrinter::PdfFormat)
            return false;
        for (QTabWidget* tabs : properties->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->inherits("QCupsJobWidget"))
                    tabs->setTabEnabled(i, false);
        return false;
    }

private:
    QPrintDialog& dialog_;
    const QPrinter& printer_;
};

class WidgetDialogService : public DialogService {
public:
    std::optional<QString> openFile(const QString& title, const QString& filter,
                                    const QString& startPath) override
    {
        const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), title,
                                                          startPath, filter);
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }

    std::optional<QString> chooseFolder(const QString& title, const QString& startPath) override
    {
        const QString path = QFileDialog::getExistingDirectory(QApplication::activeWindow(), title,
                                                               startPath);
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }

    bool printerSetup(QPrinter& printer) override
    {
        // The dialog refuses a proposed file whose folder is missing.
        if (!printer.outputFileName().isEmpty())
            QDir().mkpath(QFileInfo(printer.outputFileName()).absolutePath());
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        // Declared after the dialog, so it is destroyed first and removes its filter before the
        // dialog goes away.
        FileJobOptionsOff fileJobOptionsOff(dialog, printer);
        // "Pages" with a list ("2,3,5"): this Qt checks the printer's page
        // ranges before it takes the list from the box, so it would refuse
        // every list. The printer follows the box as it is typed.
        if (auto* pages = dialog.findChild<QLineEdit*>(QStringLiteral("pagesLineEdit")))
            QObject::connect(pages, &QLineEdit::textChanged, &dialog, [&printer](const QString& text) {
                printer.setPageRanges(QPageRanges::fromString(text));
            });
        return dialog.exec() == QDialog::Accepted;
    }
};

using Slot = ServiceSlot<DialogService, WidgetDialogService>;

} // namespace

DialogService& DialogService::current() { return Slot::current(); }

std::shared_ptr<DialogService> DialogService::install(std::shared_ptr<DialogService> service)
{
    return Slot::install(std::move(service));
}

std::optional<QString> RecordingDialogService::answerPath(DialogKind kind, const QString& title,
                                                          const QString& filter,
                                                          const QString& startPath)
{
    std::optional<QString> answer;
    // The next scripted path is taken from the front. An empty script and a scripted no-value both
    // count as a cancel, and the record is marked accepted only when a path is returned.
    if (!paths_.empty()) {
        answer = paths_.front();
        paths_.erase(paths_.begin());
    }
    records_.push_back(DialogRecord{kind, title, filter, startPath, answer.has_value(),
                                    answer.value_or(QString())});
    // onShow runs after the record is added, so the callback already sees it in records().
    if (onShow)
        onShow(records_.back());
    return answer;
}

std::optional<QString> RecordingDialogService::openFile(const QString& title, const QString& filter,
                                                        const QString& startPath)
{
    return answerPath(DialogKind::OpenFile, title, filter, startPath);
}

std::optional<QString> RecordingDialogService::chooseFolder(const QString& title,
                                                            const QString& startPath)
{
    // A folder dialog has no filter, so its record holds an empty one.
    return answerPath(DialogKind::Folder, title, QString(), startPath);
}

bool RecordingDialogService::printerSetup(QPrinter&)
{
    // A scripted answer is used first. Without one, the default answer applies, which stays true
    // until setDefaultPrinterAnswer changes it.
    bool confirm = defaultPrinter_;
    if (!printers_.empty()) {
        confirm = printers_.front();
        printers_.erase(printers_.begin());
    }
    records_.push_back(DialogRecord{DialogKind::PrinterSetup, QString(), QString(), QString(),
                                    confirm, QString()});
    if (onShow)
        onShow(records_.back());
    return confirm;
}

} // namespace platform
