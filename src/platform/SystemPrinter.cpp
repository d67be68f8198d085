// The printer backend of the program: Qt's print support. A document goes to
// the printer chosen in the set-up dialog, else the system's default printer;
// it is written to a PDF file instead when the settings ask for files, when the
// dialog chose a file, or when no printer is installed. The document after the
// dialog is printed on the printer the dialog configured, with every choice
// made there; the pages asked for, odd or even, and their order are picked
// here, the copies made by a printer that can, else held in the file.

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

// The printer the set-up dialog configured serves the document when it is the
// one the document goes to: the file named there, or a printer still installed
// while the settings do not ask for files.
bool configuredServes(const PrinterChoice& choice, const PrinterSettings& settings, const QStringList& names)
{
    const QPrinter* printer = choice.configured.get();
    if (!printer)
        return false;
    if (printer->outputFormat() == QPrinter::PdfFormat)
        return choice.toPdf;
    return !choice.toPdf && !settings.toPdf && names.contains(printer->printerName());
}

bool inPageSet(PageSet set, int page)
{
    switch (set) {
    case PageSet::Odd:
        return page % 2 == 1;
    case PageSet::Even:
        return page % 2 == 0;
    case PageSet::All:
        break;
    }
    return true;
}

class SystemPrintTarget : public PrintTarget {
public:
    SystemPrintTarget(const PrinterChoice& choice, const PrinterSettings& settings)
        : settings_(settings), namedFile_(choice.toPdf ? choice.outputFile : QString()), job_(choice.job)
    {
        const bool toPrinter = !choice.toPdf && !settings.toPdf;
        const QStringList names = toPrinter ? QPrinterInfo::availablePrinterNames() : QStringList();
        if (configuredServes(choice, settings, names)) {
            // As the dialog left it: its paper, margins, sides, colour and the
            // options it hands to CUPS are the user's.
            printer_ = choice.configured;
            pdf_ = printer_->outputFormat() == QPrinter::PdfFormat;
        } else {
            printer_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
            QString name;
            if (toPrinter) {
                if (!choice.printerName.isEmpty() && names.contains(choice.printerName))
                    name = choice.printerName;
                if (name.isEmpty())
                    name = QPrinterInfo::defaultPrinterName();
                if (name.isEmpty() && !names.isEmpty())
                    name = names.first();
            }
            pdf_ = name.isEmpty();
            if (pdf_) {
                printer_->setOutputFormat(QPrinter::PdfFormat);
                printer_->setPageSize(QPageSize(choice.paper));
                setPdfMargins(*printer_);
            } else {
                printer_->setPrinterName(name);
                if (choice.fromDialog)
                    printer_->setPageSize(QPageSize(choice.paper));
                if (job_.twoSided != TwoSided::PrinterDefault)
                    printer_->setDuplex(qtDuplex(job_.twoSided));
            }
            printer_->setFullPage(false);
            printer_->setPageOrientation(qtOrientation(choice.orientation));
        }
        printer_->setDocName(QStringLiteral("Dravona"));
        metrics_ = std::make_unique<DeviceMetrics>(printer_.get());
    }

    const FontMetricsSource& metrics() const override { return *metrics_; }

    QSizeF printableArea(PageOrientation orientation) const override
    {
        QPageLayout layout = printer_->pageLayout();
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
            printer_->setOutputFileName(file);
        } else if (pdf_) {
            const QString folderPath = pdfFolder(settings_);
            if (!QDir().mkpath(folderPath) || !QFileInfo(folderPath).isWritable())
                return fail(QStringLiteral("No se puede escribir en la carpeta de los PDF: %1").arg(folderPath));
            file = newPdfFile(folderPath);
            printer_->setOutputFileName(file);
        }

        // The sheets in the order they go out: the pages asked for (of those
        // the odd or even ones only, when asked; the last first, when asked),
        // each copy of the whole in turn (collated) or each page as many times
        // as copies. A printer that makes copies itself is told how many.
        std::vector<int> selected;
        for (int page = 0; page < document.pageCount(); ++page)
            if ((job_.pages.isEmpty() || job_.pages.contains(page + 1)) && inPageSet(job_.pageSet, page + 1))
                selected.push_back(page);
        if (job_.lastPageFirst)
            std::reverse(selected.begin(), selected.end());
        if (selected.empty()) {
            QString asked = job_.pages.toString();
            if (job_.pageSet != PageSet::All) {
                asked += asked.isEmpty() ? QString() : QStringLiteral(" ");
                asked += job_.pageSet == PageSet::Odd ? QStringLiteral("impares") : QStringLiteral("pares");
            }
            return fail(QStringLiteral("El documento no tiene las páginas pedidas (%1 de %2)")
                            .arg(asked)
                            .arg(document.pageCount()));
        }
        const int copies = std::max(1, job_.copies);
        std::vector<int> sheets;
        if (!pdf_ && printer_->supportsMultipleCopies()) {
            printer_->setCopyCount(copies);
            printer_->setCollateCopies(job_.collate);
            sheets = selected;
        } else {
            // The sheets hold the copies: the printer prints them once.
            printer_->setCopyCount(1);
            if (job_.collate) {
                for (int c = 0; c < copies; ++c)
                    sheets.insert(sheets.end(), selected.begin(), selected.end());
            } else {
                for (int page : selected)
                    sheets.insert(sheets.end(), size_t(copies), page);
            }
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

        printer_->setPageOrientation(qtOrientation(document.pages.at(size_t(sheets.front()))));
        QPainter painter;
        if (!painter.begin(printer_.get())) {
            return fail(pdf_ ? QStringLiteral("No se pudo escribir el archivo %1").arg(file)
                             : QStringLiteral("La impresora %1 no aceptó el trabajo").arg(printer_->printerName()));
        }
        painter.setPen(Qt::black);
        const double k = printer_->resolution() / 1440.0;
        for (size_t i = 0; i < sheets.size(); ++i) {
            const size_t page = size_t(sheets[i]);
            if (i > 0) {
                printer_->setPageOrientation(qtOrientation(document.pages.at(page)));
                if (!printer_->newPage()) {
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
            result.printer = printer_->printerName();
        }
        return result;
    }

private:
    std::shared_ptr<QPrinter> printer_;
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

void setPdfMargins(QPrinter& printer)
{
    const double m = kPdfMarginTwips / 20.0;  // points
    printer.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Point);
}

std::shared_ptr<PrinterBackend> makeSystemPrinterBackend()
{
    return std::make_shared<SystemPrinterBackend>();
}

} // namespace platform
