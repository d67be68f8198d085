#pragma once
// The program's printer: a print position in twips and a current font that
// persist from one statement to the next and from page to page, print
// statements of texts at character columns, set position, new page, pictures
// and the end of the document. What is printed is recorded as a PrintDocument;
// at the end of the document the printer backend sends it to paper (or to a
// PDF file) as one job. The program's code never reaches QPrinter directly.
//
// Print statements follow these rules:
//  - a character column is as wide as the average character of the current
//    font; column n starts n - 1 column widths from the left edge;
//  - an item tabs to its column: on the same line when the print position is
//    at or left of the column's start, else on the next line; its text is
//    printed there and the position moves to the end of the text;
//  - moving to the next line lowers the position by the line height of the
//    font in effect at that moment and returns to the left edge;
//  - text never wraps: what runs past the right edge is cut there, and the
//    next item then begins on a new line;
//  - a closed statement ends with a move to the next line; an open one leaves
//    the position just after its last text;
//  - a text of blanks only is as wide as its blanks and leaves nothing on the
//    page; an empty text has no width;
//  - output that would run past the bottom of the printable area continues at
//    the top of a new sheet (nothing is cut off the bottom). Positions still
//    count from the top of the page the report is on, until it starts a new
//    page itself: the first line that does not fit opens the further sheet at
//    its top, everything placed lower follows it there at the same distances,
//    and a position set back above that line prints on the sheet it lies on.
// Texts are printed as given: the reports trim them.

#include "platform/PrintDocument.h"
#include "platform/PrintMetrics.h"

#include <QPageRanges>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <initializer_list>
#include <memory>
#include <vector>

class QPrinter;

namespace platform {

// One item of a print statement: a tab to a column (from 1), then a text. A
// column of 0 prints the text at the print position without a tab.
struct PrintItem {
    int column = 0;
    QString text;
};

enum class LineEnd { Open, Closed };

struct PrintResult {
    bool ok = true;
    QString error;    // why the document did not go out (Spanish, for the user)
    QString file;     // the PDF file written, when the document went to a file
    QString printer;  // the printer the document went to, when it went to one
    int pages = 0;
};

// How the sheets of a job are printed on a printer that prints on both sides.
enum class TwoSided { PrinterDefault, OneSided, LongEdge, ShortEdge };

// Which of the pages asked for are printed, by their numbers.
enum class PageSet { All, Odd, Even };

// What the set-up dialog asked of the next job: how many copies (collated or
// each page that many times), which pages (numbered from 1 as the sheets come
// out; empty: every page), the odd or even ones of them only, in which order
// and on how many sides.
struct PrintJob {
    int copies = 1;
    bool collate = true;
    QPageRanges pages;
    PageSet pageSet = PageSet::All;
    bool lastPageFirst = false;
    TwoSided twoSided = TwoSided::PrinterDefault;
};

// The user's choice in the printer set-up dialog; it applies to every document
// printed afterwards in the same run. An empty printer name means the system's
// default printer. It is never written to the system's settings.
struct PrinterChoice {
    QString printerName;
    bool toPdf = false;
    PageOrientation orientation = PageOrientation::Portrait;
    QPageSize::PageSizeId paper = QPageSize::A4;
    // False until the dialog was confirmed: a printer then keeps its own paper.
    bool fromDialog = false;
    // The file named for "print to file" in the dialog (toPdf is then set).
    // It receives the next document only; empty: each PDF is a new file in
    // the settings' folder.
    QString outputFile;
    // Copies, pages and sides asked for in the dialog: they apply to the next
    // document only; later ones print once, whole, as the printer does by default.
    PrintJob job;
    // The printer as the dialog left it, with every other choice made there
    // (the printer's own options, colour, pages per sheet, paper and margins):
    // the next document is printed on it, later ones on a printer set up
    // afresh from the fields above. Empty when no dialog configured one.
    std::shared_ptr<QPrinter> configured;
};
const PrinterChoice& printerChoice();
void setPrinterChoice(const PrinterChoice& choice);

// How the program prints, from its settings (set once at start-up).
struct PrinterSettings {
    bool toPdf = false;   // always write PDF files instead of using a printer
    QString pdfFolder;    // where PDF files go; empty: the user's documents folder
};
const PrinterSettings& printerSettings();
void setPrinterSettings(const PrinterSettings& settings);

// The folder PDF files go to: the settings' folder, else the user's documents folder.
QString pdfFolder(const PrinterSettings& settings);
// A file of the folder that does not exist yet: Dravona_<date>_<time>.pdf by
// the program's clock, with _2, _3 ... before ".pdf" when that name is taken.
QString newPdfFile(const QString& folder);

// Gives a PDF printer the margins of every PDF the program writes: what a
// printer typically cannot reach (1/6 inch).
void setPdfMargins(QPrinter& printer);

// Where one document goes: the metrics and printable area of its device, and
// the output of the finished document.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    virtual const FontMetricsSource& metrics() const = 0;
    // The printable area in twips for a page of the given orientation.
    virtual QSizeF printableArea(PageOrientation orientation) const = 0;
    virtual PrintResult output(const PrintDocument& document) = 0;
};

class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;
    // Opens the target of the next document, as the current choice and settings say.
    virtual std::unique_ptr<PrintTarget> openTarget() = 0;
};

// The backend that prints on the system's printers through Qt, or writes PDF
// files when the settings say so or no printer is installed.
std::shared_ptr<PrinterBackend> makeSystemPrinterBackend();

class Printer {
public:
    explicit Printer(std::shared_ptr<PrinterBackend> backend);
    ~Printer();

    void setBackend(std::shared_ptr<PrinterBackend> backend);
    const std::shared_ptr<PrinterBackend>& backend() const { return backend_; }

    // Print position, twips from the top left corner of the printable area of
    // the page the report is on (a further sheet continues its positions).
    double currentX() const { return x_; }
    double currentY() const { return y_; }
    void setCurrentX(double twips) { x_ = twips; }
    void setCurrentY(double twips) { y_ = twips; }

    // The current font; it stays until changed, across pages. Every document
    // starts with the default font (Times New Roman, 10 points, no style).
    const PrintFont& font() const { return font_; }
    void setFontName(const QString& face) { font_.name = face; }
    void setFontSize(double points) { font_.size = points; }
    void setFontBold(bool on) { font_.bold = on; }
    void setFontItalic(bool on) { font_.italic = on; }
    void setFontUnderline(bool on) { font_.underline = on; }
    void setFont(const PrintFont& font) { font_ = font; }
    static PrintFont defaultFont() { return PrintFont{}; }

    // The orientation of the page being printed (when nothing is on it yet)
    // and of the pages after it. A document starts in the orientation chosen
    // in the printer set-up dialog; setting it never changes that choice.
    PageOrientation orientation() const { return orientation_; }
    void setOrientation(PageOrientation orientation);

    // A print statement.
    void print(std::initializer_list<PrintItem> items, LineEnd end = LineEnd::Open);
    void print(const std::vector<PrintItem>& items, LineEnd end = LineEnd::Open);
    // One text at the print position that ends its line.
    void printLine(const QString& text) { print({PrintItem{0, text}}, LineEnd::Closed); }

    // Ends the page; the position goes to the top left corner of the next one.
    void newPage();
    // Draws a picture scaled into the rectangle (twips).
    void paintPicture(const QImage& image, double x, double y, double width, double height);
    // Sends every page printed since the document began to the backend as one
    // job. On failure the user is told with an error box and the result says
    // why; either way the printer starts afresh for the next document.
    PrintResult endDoc();
    // The result of the last endDoc().
    const PrintResult& lastResult() const { return lastResult_; }

    // Measures in the current font, on the device of the current document.
    double columnWidth();
    double columnX(int column);
    double textWidth(const QString& text);
    double lineHeight();
    QSizeF printableArea();
    int page() const { return doc_.pageCount(); }
    const PrintDocument& document() const { return doc_; }

private:
    void begin();
    void reset();
    void tabTo(int column);
    void nextLine();
    void placeText(const QString& text);
    void breakPage(bool automatic);
    // The sheet of the current page that vertical position y lies on; a
    // further sheet is opened when a line of height lineHeight starting there
    // does not fit on the last one, the printable height being height (0:
    // never).
    size_t sheetFor(double y, double lineHeight, double height);
    // Records op on the given sheet, keeping the operations in page order.
    void record(PrintOp op, size_t sheet);

    std::shared_ptr<PrinterBackend> backend_;
    std::unique_ptr<PrintTarget> target_;
    PrintDocument doc_;
    PrintResult lastResult_;
    PrintFont font_;
    PageOrientation orientation_ = PageOrientation::Portrait;
    double x_ = 0;
    double y_ = 0;
    // The sheets the current page is printed on: the page itself, then one per
    // continuation, each with the position its top stands for.
    struct Sheet {
        int page = 1;       // page number in the document
        double top = 0;     // the position (twips) printed at its top
        bool used = false;  // something is on it
    };
    std::vector<Sheet> sheets_;
    int statements_ = 0;
};

// The program's printer. Tests install a recording backend on it.
Printer& printer();
std::shared_ptr<PrinterBackend> installPrinterBackend(std::shared_ptr<PrinterBackend> backend);

// The confirmation a caller shows after a report went out: its own text and,
// when the report was written to a PDF file, the file's path below it.
void msgPrinted(const QString& text);

} // namespace platform
