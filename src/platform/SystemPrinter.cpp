// The printer backend of the program: Qt's print support. A document goes to
// the printer chosen in the set-up dialog, else the system's default printer;
// it is written to a PDF file instead when the settings ask for files, when the
// dialog chose a file, or when no printer is installed. The copies, pages and
// sides the dialog asked for the document are honoured: a printer makes the
// copies when it can, a PDF file holds them.

#include "platform/Printer.h"

#include <QDir>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <vector>

namespace platform {

namespace {

// The margins of a PDF page: what a printer typically cannot reach (1/6 inch).
constexpr double kPdfMarginTwips = 240;

QPageLayout::Orientation qtOrientation(PageOrientation o)
{
    return o == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPrinter::DuplexMode qtDuplex(TwoSided sides)
{
    switch (sides) {
    case TwoSided::OneSided:
        return QPrinter::DuplexNone;
    case TwoSided::LongEdge:
        return QPrinter::DuplexLongSide;
    case TwoSided::ShortEdge:
        return QPrinter::DuplexShortSide;
    case TwoSided::PrinterDefault:
        break;
    }
    return QPrinter::DuplexAuto;
}

class SystemPrintTarget : public PrintTarget {
public:
    SystemPrintTarget(const PrinterChoice& choice, const PrinterSettings& settings)
        : printer_(QPrinter::HighResolution), settings_(settings),
          namedFile_(choice.toPdf ? choice.outputFile : QString()), job_(choice.job)
    {
        QString name;
        if (!choice.toPdf && !settings.toPdf) {
            const QStringList names = QPrinterInfo::availablePrinterNames();
            if (!choice.printerName.isEmpty() && names.contains(choice.printerName))
                name = choice.printerName;
            if (name.isEmpty())
                name = QPrinterInfo::defaultPrinterName();
            if (name.isEmpty() && !names.isEmpty())
                name = names.first();
        }
        pdf_ = name.isEmpty();
        if (pdf_) {
            printer_.setOutputFormat(QPrinter::PdfFormat);
            printer_.setPageSize(QPageSize(choice.paper));
            const double m = kPdfMarginTwips / 20.0;  // points
            printer_.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Point);
        } else {
            printer_.setPrinterName(name);
            if (choice.fromDialog)
                printer_.setPageSize(QPageSize(choice.paper));
            if (job_.twoSided != TwoSided::PrinterDefault)
                printer_.setDuplex(qtDuplex(job_.twoSided));
        }
        printer_.setFullPage(false);
        printer_.setPageOrientation(qtOrientation(choice.orientation));
        printer_.setDocName(QStringLiteral("Dravona"));
        metrics_ = std::make_unique<DeviceMetrics>(&printer_);
    }

    const FontMetricsSource& metrics() const override { return *metrics_; }

    QSizeF printableArea(PageOrientation orientation) const override
    {
        QPageLayout layout = printer_.pageLayout();
        layout.setOrientation(qtOrientation(orientation));
        const QRectF rect = layout.paintRect(QPageLayout::Point);
        return QSizeF(rect.width() * 20.0, rect.height() * 20.0);
    }

    PrintResult output(const PrintDocument& document) override
    {
        PrintResult result;
        auto fail = [&](const QString& why) {
            result.ok = false;
            result.error = why;
            return result;
        };

        QString file;
        if (pdf_ && !namedFile_.isEmpty()) {
            // The file the user named in the set-up dialog.
            file = QFileInfo(namedFile_).absoluteFilePath();
            printer_.setOutputFileName(file);
        } else if (pdf_) {
            const QString folderPath = pdfFolder(settings_);
            if (!QDir().mkpath(folderPath) || !QFileInfo(folderPath).isWritable())
                return fail(QStringLiteral("No se puede escribir en la carpeta de los PDF: %1").arg(folderPath));
            file = newPdfFile(folderPath);
            printer_.setOutputFileName(file);
        }

        // The sheets in the order they go out: the pages asked for, each copy
        // of the whole in turn (collated) or each page as many times as copies.
        // A printer that makes copies itself is told how many.
        std::vector<int> selected;
        for (int page = 0; page < document.pageCount(); ++page)
            if (job_.pages.isEmpty() || job_.pages.contains(page + 1))
                selected.push_back(page);
        if (selected.empty())
            return fail(QStringLiteral("El documento no tiene las páginas pedidas (%1 de %2)")
                            .arg(job_.pages.toString())
                            .arg(document.pageCount()));
        const int copies = std::max(1, job_.copies);
        std::vector<int> sheets;
        if (!pdf_ && printer_.supportsMultipleCopies()) {
            printer_.setCopyCount(copies);
            printer_.setCollateCopies(job_.collate);
            sheets = selected;
        } else if (job_.collate) {
            for (int c = 0; c < copies; ++c)
                sheets.insert(sheets.end(), selected.begin(), selected.end());
        } else {
            for (int page : selected)
                sheets.insert(sheets.end(), size_t(copies), page);
        }
        // The operations of each page.
        std::vector<std::vector<const PrintOp*>> pageOps(size_t(document.pageCount()));
        size_t current = 0;
        for (const auto& op : document.ops) {
            if (op.kind == PrintOp::Kind::NewPage)
                current = size_t(op.page);
            else if (current < pageOps.size())
                pageOps[current].push_back(&op);
        }

        printer_.setPageOrientation(qtOrientation(document.pages.at(size_t(sheets.front()))));
        QPainter painter;
        if (!painter.begin(&printer_)) {
            return fail(pdf_ ? QStringLiteral("No se pudo escribir el archivo %1").arg(file)
                             : QStringLiteral("La impresora %1 no aceptó el trabajo").arg(printer_.printerName()));
        }
        painter.setPen(Qt::black);
        const double k = printer_.resolution() / 1440.0;
        for (size_t i = 0; i < sheets.size(); ++i) {
            const size_t page = size_t(sheets[i]);
            if (i > 0) {
                printer_.setPageOrientation(qtOrientation(document.pages.at(page)));
                if (!printer_.newPage()) {
                    painter.end();
                    return fail(QStringLiteral("La impresora rechazó una página nueva"));
                }
            }
            for (const PrintOp* op : pageOps[page]) {
                if (op->kind == PrintOp::Kind::Text) {
                    painter.setFont(printQFont(op->font));
                    const double baseline = op->y + metrics_->ascent(op->font);
                    painter.drawText(QPointF(op->x * k, baseline * k), op->text);
                } else if (op->kind == PrintOp::Kind::Picture) {
                    painter.drawImage(QRectF(op->x * k, op->y * k, op->width * k, op->height * k), op->image);
                }
            }
        }
        if (!painter.end())
            return fail(QStringLiteral("La impresora no aceptó el trabajo"));
        if (pdf_) {
            if (QFileInfo(file).size() <= 0)
                return fail(QStringLiteral("No se pudo escribir el archivo %1").arg(file));
            result.file = file;
        } else {
            result.printer = printer_.printerName();
        }
        return result;
    }

private:
    QPrinter printer_;
    PrinterSettings settings_;
    QString namedFile_;
    PrintJob job_;
    bool pdf_ = false;
    std::unique_ptr<DeviceMetrics> metrics_;
};

class SystemPrinterBackend : public PrinterBackend {
public:
    std::unique_ptr<PrintTarget> openTarget() override
    {
        return std::make_unique<SystemPrintTarget>(printerChoice(), printerSettings());
    }
};

} // namespace

std::shared_ptr<PrinterBackend> makeSystemPrinterBackend()
{
    return std::make_shared<SystemPrinterBackend>();
}

} // namespace platform
