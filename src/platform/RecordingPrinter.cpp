/*
 * Gives out print targets that keep each finished document, with the printer choice it was opened
 * with, in the backend instead of printing it. A failure set by failNext is reported once and then
 * cleared. ScopedRecordingPrinter installs such a backend and puts the previous one back when
 * destroyed.
 */
#include "platform/RecordingPrinter.h"

namespace platform {

class RecordingPrintTarget : public PrintTarget {
public:
    RecordingPrintTarget(RecordingPrinterBackend& owner, PrinterChoice choice)
        : owner_(owner), choice_(std::move(choice))
    {
    }

    const FontMetricsSource& metrics() const override { return *owner_.metrics_; }

    QSizeF printableArea(PageOrientation orientation) const override
    {
        const QSizeF a = owner_.area_;
        // Landscape swaps the portrait sides: the default 11426 x 16358 twips becomes 16358 x
        // 11426.
        return orientation == PageOrientation::Portrait ? a : QSizeF(a.height(), a.width());
    }

    PrintResult output(const PrintDocument& document) override
    {
        PrintResult result;
        if (!owner_.failure_.isEmpty()) {
            result.ok = false;
            result.error = owner_.failure_;
            // Cleared so that only the next document fails; a failed document is not kept.
            owner_.failure_.clear();
            return result;
        }
        owner_.documents_.push_back(document);
        owner_.choices_.push_back(choice_);
        result.printer = choice_.printerName.isEmpty() ? QStringLiteral("(predeterminada)") : choice_.printerName;
        return result;
    }

private:
    // A reference, so the backend must outlive every target it opened.
    RecordingPrinterBackend& owner_;
    PrinterChoice choice_;
};

RecordingPrinterBackend::RecordingPrinterBackend(std::shared_ptr<FontMetricsSource> metrics, QSizeF portraitArea)
    : metrics_(std::move(metrics)), area_(portraitArea)
{
}

std::unique_ptr<PrintTarget> RecordingPrinterBackend::openTarget()
{
    return std::make_unique<RecordingPrintTarget>(*this, printerChoice());
}

ScopedRecordingPrinter::ScopedRecordingPrinter(std::shared_ptr<RecordingPrinterBackend> backend)
    : backend_(std::move(backend)), previous_(installPrinterBackend(backend_))
{
}

ScopedRecordingPrinter::~ScopedRecordingPrinter() { installPrinterBackend(previous_); }

} // namespace platform
