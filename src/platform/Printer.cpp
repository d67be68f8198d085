/*
 * Implements the program's printer. It keeps the printer choice and settings for the run, picks
 * new PDF file names, and turns print statements into a PrintDocument of text, picture and
 * page-break operations. begin() opens the target on the first call that needs it and clears the
 * one-document parts of the choice; every measuring and printing method calls it first. Text moves
 * x_ and y_ in twips. sheetFor maps a vertical position to one of the sheets of the current page
 * and opens continuation sheets. record makes positions relative to that sheet and keeps the
 * operations in page order. endDoc hands the document to the target and resets everything.
 */
#include "platform/Printer.h"

#include "platform/Clock.h"
#include "platform/MessageService.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>

namespace platform {

namespace {

constexpr double kEpsilon = 1e-6;

bool isBlank(const QString& text)
{
    // Also true for an empty text, but placeText returns on empty text before asking.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

// Function-local statics, created on first use and shared by the getters and setters below for the
// whole run.
PrinterChoice& choiceSlot()
{
    static PrinterChoice choice;
    return choice;
}

PrinterSettings& settingsSlot()
{
    static PrinterSettings settings;
    return settings;
}

} // namespace

const PrinterChoice& printerChoice() { return choiceSlot(); }
void setPrinterChoice(const PrinterChoice& choice) { choiceSlot() = choice; }
const PrinterSettings& printerSettings() { return settingsSlot(); }
void setPrinterSettings(const PrinterSettings& settings) { settingsSlot() = settings; }

QString pdfFolder(const PrinterSettings& settings)
{
    if (!settings.pdfFolder.isEmpty())
        return settings.pdfFolder;
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when no documents location is reported.
    return docs.isEmpty() ? QDir::homePath() : docs;
}

QString newPdfFile(const QString& folderPath)
{
    const QDir folder(folderPath);
    const QString stem = QStringLiteral("Dravona_%1").arg(currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")));
    QString name = stem + QStringLiteral(".pdf");
    // Example: if stem.pdf exists, stem_2.pdf is tried, then stem_3.pdf, until a name is free.
    for (int n = 2; folder.exists(name); ++n)
        name = QStringLiteral("%1_%2.pdf").arg(stem).arg(n);
    return folder.filePath(name);
}

// reset() leaves no target: it is opened by begin() only, at the first statement or measure.
Printer::Printer(std::shared_ptr<PrinterBackend> backend) : backend_(std::move(backend)) { reset(); }

Printer::~Printer() = default;

void Printer::setBackend(std::shared_ptr<PrinterBackend> backend)
{
    backend_ = std::move(backend);
    // A document in progress is dropped together with the old backend's target.
    reset();
}

void Printer::reset()
{
    target_.reset();
    doc_ = PrintDocument{};
    font_ = defaultFont();
    orientation_ = PageOrientation::Portrait;
    x_ = 0;
    y_ = 0;
    // sheets_ never becomes empty; sheetFor and record rely on sheets_.back() and sheets_[0].
    sheets_.assign(1, Sheet{});
    statements_ = 0;
}

void Printer::begin()
{
    // Every later call in the same document returns here, so the choice is cleared once per
    // document.
    if (target_)
        return;
    target_ = backend_->openTarget();
    // A file named in the set-up dialog receives this document only: the next
    // ones go to new files, so no report replaces another. The copies, pages
    // and sides asked for there, and the printer the dialog configured, are
    // this document's too: the next ones print once, whole, on a printer set
    // up afresh.
    {
        PrinterChoice choice = printerChoice();
        choice.outputFile.clear();
        choice.job = PrintJob{};
        choice.configured.reset();
        setPrinterChoice(choice);
    }
    // Read after the clearing: the orientation lasts across documents, unlike the file and job.
    orientation_ = printerChoice().orientation;
    doc_.pages.assign(1, orientation_);
}

void Printer::setOrientation(PageOrientation orientation)
{
    begin();
    orientation_ = orientation;
    // Only a page with nothing on it yet changes; later pages get orientation_ from breakPage.
    if (!sheets_.back().used)
        doc_.pages.back() = orientation;
}

double Printer::columnWidth()
{
    begin();
    return target_->metrics().averageCharWidth(font_);
}

// Columns below 1 count as column 1. Example: FixedMetrics at 10 points gives width 90, so column
// 3 starts at 180 twips.
double Printer::columnX(int column) { return (std::max(column, 1) - 1) * columnWidth(); }

double Printer::textWidth(const QString& text)
{
    begin();
    return target_->metrics().textWidth(font_, text);
}

double Printer::lineHeight()
{
    begin();
    return target_->metrics().lineHeight(font_);
}

QSizeF Printer::printableArea()
{
    begin();
    return target_->printableArea(doc_.pages.back());
}

void Printer::print(std::initializer_list<PrintItem> items, LineEnd end)
{
    print(std::vector<PrintItem>(items), end);
}

void Printer::print(const std::vector<PrintItem>& items, LineEnd end)
{
    begin();
    // Statements count from 1 per document; each text operation records which one placed it.
    ++statements_;
    for (const auto& item : items) {
        if (item.column > 0)
            tabTo(item.column);
        placeText(item.text);
    }
    if (end == LineEnd::Closed)
        nextLine();
}

void Printer::tabTo(int column)
{
    const double target = columnX(column);
    // Example: with x_ at 200 and column 3 at 180, the item moves to the next line at 180; with x_
    // at 180 it stays.
    if (x_ > target + kEpsilon)
        nextLine();
    x_ = target;
}

void Printer::nextLine()
{
    // Uses the font current now, not the font of the texts already on the line.
    y_ += lineHeight();
    x_ = 0;
}

void Printer::placeText(const QString& text)
{
    if (text.isEmpty())
        return;
    const auto& metrics = target_->metrics();
    const double width = metrics.textWidth(font_, text);
    if (isBlank(text)) {
        // Blanks move the position by their width like any text; nothing shows.
        x_ += width;
        return;
    }
    const QSizeF area = printableArea();
    // Chosen before cutting, so a line that does not fit below opens its new sheet first.
    const size_t sheet = sheetFor(y_, metrics.lineHeight(font_), area.height());

    QString shown = text;
    if (x_ + width > area.width() + kEpsilon) {
        // Cut at the right edge: keep the characters that fit whole.
        qsizetype lo = 0, hi = text.size();
        // Binary search for the longest prefix that fits; mid rounds up so lo advances and the
        // loop ends. Example: width 90 per character, x_ 0, area 400: four characters (360) fit,
        // five (450) do not, so lo is 4.
        while (lo < hi) {
            const qsizetype mid = (lo + hi + 1) / 2;
            if (x_ + metrics.textWidth(font_, text.left(mid)) <= area.width() + kEpsilon)
                lo = mid;
            else
                hi = mid - 1;
        }
        shown = text.left(lo);
        doc_.cut << text;
    }
    if (!shown.isEmpty()) {
        PrintOp op;
        op.kind = PrintOp::Kind::Text;
        op.x = x_;
        op.y = y_;
        op.font = font_;
        op.text = shown;
        op.statement = statements_;
        record(std::move(op), sheet);
    }
    // The full width, cut or not: x_ lands past the right edge, so the next tabbed item goes to a
    // new line.
    x_ += width;
}

size_t Printer::sheetFor(double y, double lineHeight, double height)
{
    size_t i = sheets_.size() - 1;
    while (i > 0 && y < sheets_[i].top - kEpsilon)
        --i;
    if (height > 0 && sheets_[i].used && y - sheets_[i].top + lineHeight > height + kEpsilon) {
        if (i + 1 < sheets_.size())
            return i + 1;  // a line just above a continuation's top: it goes there
        breakPage(true);
        sheets_.back().top = y;
        return sheets_.size() - 1;
    }
    return i;
}

void Printer::record(PrintOp op, size_t sheet)
{
    Sheet& s = sheets_[sheet];
    op.page = s.page;
    // Positions above the sheet's top print at its top.
    op.y = std::max(0.0, op.y - s.top);
    s.used = true;
    if (sheet + 1 == sheets_.size()) {
        doc_.ops.push_back(std::move(op));
        return;
    }
    // Before the break that ends this sheet.
    auto end = std::find_if(doc_.ops.rbegin(), doc_.ops.rend(), [&](const PrintOp& o) {
        // A NewPage operation carries the number of the page it ends, which equals the sheet's
        // page.
        return o.kind == PrintOp::Kind::NewPage && o.page == s.page;
    });
    doc_.ops.insert(end.base() - 1, std::move(op));
}

void Printer::breakPage(bool automatic)
{
    PrintOp op;
    op.kind = PrintOp::Kind::NewPage;
    // Numbered before the page is added, so it names the page this break ends.
    op.page = doc_.pageCount();
    op.automatic = automatic;
    doc_.ops.push_back(std::move(op));
    doc_.pages.push_back(orientation_);
    const Sheet sheet{doc_.pageCount(), 0, false};
    if (automatic) {
        // An automatic break keeps the earlier sheets and y_, so positions set back above still
        // print there; a manual one starts over at the top left.
        sheets_.push_back(sheet);
    } else {
        sheets_.assign(1, sheet);
        y_ = 0;
        x_ = 0;
    }
}

void Printer::newPage()
{
    begin();
    breakPage(false);
}

void Printer::paintPicture(const QImage& image, double x, double y, double width, double height)
{
    begin();
    PrintOp op;
    op.kind = PrintOp::Kind::Picture;
    op.x = x;
    op.y = y;
    op.width = width;
    op.height = height;
    op.image = image;
    // Height 0 makes sheetFor never open a sheet: a picture goes on the sheet its y lies on.
    record(std::move(op), sheetFor(y, 0, 0));
}

PrintResult Printer::endDoc()
{
    PrintResult result;
    // With no target or an empty document nothing goes out and the default result (ok, 0 pages)
    // stands.
    if (target_ && !doc_.isEmpty()) {
        result = target_->output(doc_);
        if (result.ok)
            result.pages = doc_.pageCount();
    }
    // Kept before reset so lastResult() and msgPrinted can still read it.
    lastResult_ = result;
    reset();
    if (!result.ok)
        msgError(QStringLiteral("No se pudo imprimir el documento.\n%1").arg(result.error));
    return result;
}

Printer& printer()
{
    static Printer instance(makeSystemPrinterBackend());
    return instance;
}

std::shared_ptr<PrinterBackend> installPrinterBackend(std::shared_ptr<PrinterBackend> backend)
{
    // Returns the old backend so a test can put it back; setBackend also resets the printer.
    auto previous = printer().backend();
    printer().setBackend(std::move(backend));
    return previous;
}

void msgPrinted(const QString& text)
{
    const QString file = printer().lastResult().file;
    msgInfo(file.isEmpty() ? text : QStringLiteral("%1\nArchivo: %2").arg(text, file));
}

} // namespace platform
