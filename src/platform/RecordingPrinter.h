#pragma once
// A printer backend that keeps every finished document instead of printing it:
// for tests and for measuring the printing engine alone. Its metrics are fixed
// unless others are given; a failure can be scripted for the next document.

#include "platform/Printer.h"

#include <QSizeF>
#include <memory>
#include <vector>

namespace platform {

class RecordingPrinterBackend : public PrinterBackend {
public:
    // The printable area of an A4 page with 1/6-inch margins, in twips.
    static constexpr double kA4Width = 11426;
    static constexpr double kA4Height = 16358;

    explicit RecordingPrinterBackend(std::shared_ptr<FontMetricsSource> metrics = std::make_shared<FixedMetrics>(),
                                     QSizeF portraitArea = QSizeF(kA4Width, kA4Height));

    std::unique_ptr<PrintTarget> openTarget() override;

    // The next document fails with this reason (as a rejected job would).
    void failNext(const QString& why) { failure_ = why; }

    const std::vector<PrintDocument>& documents() const { return documents_; }
    // The printer choice each kept document was opened with.
    const std::vector<PrinterChoice>& choices() const { return choices_; }
    const PrintDocument& last() const { return documents_.back(); }
    void clear()
    {
        documents_.clear();
        choices_.clear();
    }

private:
    friend class RecordingPrintTarget;
    std::shared_ptr<FontMetricsSource> metrics_;
    QSizeF area_;
    QString failure_;
    std::vector<PrintDocument> documents_;
    std::vector<PrinterChoice> choices_;
};

// Installs a recording backend on the program's printer for the lifetime of
// the object and puts the previous one back afterwards.
class ScopedRecordingPrinter {
public:
    explicit ScopedRecordingPrinter(std::shared_ptr<RecordingPrinterBackend> backend =
                                        std::make_shared<RecordingPrinterBackend>());
    ~ScopedRecordingPrinter();
    ScopedRecordingPrinter(const ScopedRecordingPrinter&) = delete;
    ScopedRecordingPrinter& operator=(const ScopedRecordingPrinter&) = delete;

    RecordingPrinterBackend& backend() { return *backend_; }
    RecordingPrinterBackend* operator->() { return backend_.get(); }

private:
    std::shared_ptr<RecordingPrinterBackend> backend_;
    std::shared_ptr<PrinterBackend> previous_;
};

} // namespace platform
