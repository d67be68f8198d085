#pragma once
// The program's printer laying reports out on real paper: the target of the
// system back end for a PDF page of the chosen size (its printable area and the
// metrics of the fonts it draws with), keeping each finished document instead
// of writing the file. Faces can be swapped while measuring, so a report can be
// laid out as it would be in another face.

#include "platform/PrintMetrics.h"
#include "platform/Printer.h"

#include <QHash>
#include <QPageSize>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace paper {

// Measures a font of one face as another face of the same size and style.
class SwappedFaces : public platform::FontMetricsSource {
public:
    SwappedFaces(const platform::FontMetricsSource& inner, QHash<QString, QString> faces)
        : inner_(inner), faces_(std::move(faces))
    {
    }
    double averageCharWidth(const platform::PrintFont& f) const override { return inner_.averageCharWidth(swap(f)); }
    double textWidth(const platform::PrintFont& f, const QString& t) const override
    {
        return inner_.textWidth(swap(f), t);
    }
    double lineHeight(const platform::PrintFont& f) const override { return inner_.lineHeight(swap(f)); }
    double ascent(const platform::PrintFont& f) const override { return inner_.ascent(swap(f)); }

private:
    platform::PrintFont swap(platform::PrintFont f) const
    {
        f.name = faces_.value(f.name, f.name);
        return f;
    }
    const platform::FontMetricsSource& inner_;
    QHash<QString, QString> faces_;
};

class Backend : public platform::PrinterBackend {
public:
    std::unique_ptr<platform::PrintTarget> openTarget() override
    {
        class Target : public platform::PrintTarget {
        public:
            Target(Backend& owner, std::unique_ptr<platform::PrintTarget> real)
                : owner_(owner), real_(std::move(real)), metrics_(real_->metrics(), owner.faces)
            {
            }
            const platform::FontMetricsSource& metrics() const override { return metrics_; }
            QSizeF printableArea(platform::PageOrientation o) const override { return real_->printableArea(o); }
            platform::PrintResult output(const platform::PrintDocument& document) override
            {
                owner_.documents.push_back(document);
                return {};
            }

        private:
            Backend& owner_;
            std::unique_ptr<platform::PrintTarget> real_;
            SwappedFaces metrics_;
        };
        return std::make_unique<Target>(*this, system_->openTarget());
    }

    // Face name -> the face it is measured as, for the next documents.
    QHash<QString, QString> faces;
    std::vector<platform::PrintDocument> documents;

private:
    std::shared_ptr<platform::PrinterBackend> system_ = platform::makeSystemPrinterBackend();
};

// Installs a paper back end on the program's printer, printing PDF pages of
// the given size in portrait, and puts everything back afterwards.
class ScopedPaper {
public:
    explicit ScopedPaper(QPageSize::PageSizeId size)
        : settings_(platform::printerSettings()), choice_(platform::printerChoice())
    {
        platform::setPrinterSettings({true, folder_.path()});
        platform::PrinterChoice choice;
        choice.paper = size;
        platform::setPrinterChoice(choice);
        previous_ = platform::installPrinterBackend(backend_);
    }
    ~ScopedPaper()
    {
        platform::installPrinterBackend(previous_);
        platform::setPrinterChoice(choice_);
        platform::setPrinterSettings(settings_);
    }
    ScopedPaper(const ScopedPaper&) = delete;
    ScopedPaper& operator=(const ScopedPaper&) = delete;

    Backend& backend() { return *backend_; }
    const platform::PrintDocument& last() const { return backend_->documents.back(); }

private:
    QTemporaryDir folder_;
    platform::PrinterSettings settings_;
    platform::PrinterChoice choice_;
    std::shared_ptr<Backend> backend_ = std::make_shared<Backend>();
    std::shared_ptr<platform::PrinterBackend> previous_;
};

} // namespace paper
