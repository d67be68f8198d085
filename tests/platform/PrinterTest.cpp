// The printer engine with fixed metrics: every character 9 twips per point
// wide, every line 20 twips per point high, an A4 printable area of
// 11426 x 16358 twips. At 10 points a column is 90 twips and a line 200.

#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/MessageService.h"
#include "platform/PrinterDialog.h"
#include "platform/RecordingPrinter.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <climits>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Each test gets a fresh recording backend and a Printer drawing into it. Members are initialised
// in declaration order, so the backend exists before the printer that shares it, and the printer
// choice is read before the test body can change it.
struct PrinterFixture : ::testing::Test {
    std::shared_ptr<RecordingPrinterBackend> backend = std::make_shared<RecordingPrinterBackend>();
    Printer printer{backend};
    std::shared_ptr<RecordingMessageService> messages = std::make_shared<RecordingMessageService>();
    std::shared_ptr<MessageService> previousMessages;
    // Read at construction, before SetUp and the test body, so TearDown can put back whichever
    // choice was current when the test began, even if the test called setPrinterChoice.
    PrinterChoice previousChoice = printerChoice();

    // The recording message service replaces the global one for the test's lifetime. install
    // returns the service it displaced, which TearDown installs again.
    void SetUp() override { previousMessages = MessageService::install(messages); }
    void TearDown() override
    {
        MessageService::install(previousMessages);
        setPrinterChoice(previousChoice);
    }

    // Ends the current document and hands back the one the backend recorded last. EXPECT rather
    // than ASSERT keeps the test running after a failed end, so the later checks still report.
    const PrintDocument& finish()
    {
        EXPECT_TRUE(printer.endDoc().ok);
        return backend->last();
    }
};

// Keeps only the text operations, in drawing order, as pointers into the document's own list.
// Index n in the tests is therefore the n-th text drawn, whatever pictures or page breaks lie
// between.
std::vector<const PrintOp*> texts(const PrintDocument& doc)
{
    std::vector<const PrintOp*> out;
    for (const auto& op : doc.ops)
        if (op.kind == PrintOp::Kind::Text)
            out.push_back(&op);
    return out;
}

// Prints a document of three sheets, "Hoja1" to "Hoja3".
PrintResult printThreeSheets(Printer& printer)
{
    // The page break comes before sheets 2 and 3 only, so no blank leading sheet is made. Each
    // line is closed, so each sheet holds a single text at column 10.
    for (int hoja = 1; hoja <= 3; ++hoja) {
        if (hoja > 1)
            printer.newPage();
        printer.print({{10, QStringLiteral("Hoja%1").arg(hoja)}}, LineEnd::Closed);
    }
    return printer.endDoc();
}

// The text of each sheet of a PDF file, as pdftotext reads it.
QStringList pdfSheets(const QString& file)
{
    QProcess p;
    // -layout keeps each sheet's columns in place, and "-" sends the text to standard output,
    // which is read once the process has finished.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    QStringList out;
    // pdftotext ends every sheet with a form feed, so the split leaves an empty piece after the
    // last sheet. Dropping blank pieces removes it, which also means a sheet with no text at all
    // would not appear in the list.
    for (const QString& page : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f')))
        if (!page.trimmed().isEmpty())
            out << page.trimmed();
    return out;
}

// Acts on the print dialog once it shows (it runs an event loop of its own).
void onPrintDialog(const std::function<void(QPrintDialog&)>& act)
{
    // The dialog's exec blocks in its own event loop, so the check runs from a timer that fires
    // inside that loop. Until a visible print dialog exists, it re-arms itself with a fresh 10 ms
    // single-shot rather than recursing on the stack; once the dialog is found, act runs once and
    // polling stops.
    QTimer::singleShot(10, [act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QPrintDialog*>(w); d && d->isVisible())
                return act(*d);
        onPrintDialog(act);
    });
}

// Runs its action when the scope ends, however the test leaves it.
struct AlSalir {
    // Held by value and run from the destructor, so global state is put back even when an ASSERT
    // returns from the test early.
    std::function<void()> accion;
    ~AlSalir() { accion(); }
};

// What a poppler tool prints for a file.
QString popplerOutput(const QString& tool, const QStringList& args)
{
    QProcess p;
    // Uses the same 30-second wait as pdfSheets. Only standard output is read, so anything the
    // tool writes to standard error is not part of the result.
    p.start(tool, args);
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The colour of each picture of a PDF file ("rgb", "gray", ...), as pdfimages lists them.
QStringList pdfPictureColours(const QString& file)
{
    QStringList colours;
    const QStringList lines = popplerOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // pdfimages -list prints a heading and a dashed rule first. In each later row, split on runs
    // of spaces, index 5 is the colour column; value gives an empty string for a row too short to
    // have one.
    for (qsizetype i = 2; i < lines.size(); ++i)  // after the heading and its rule
        colours << lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts).value(5);
    return colours;
}

// The print engine property in which Qt's print dialog leaves the options a
// printer hands to CUPS, name and value in turn.
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The engine of a printer of a CUPS print queue as far as the print dialog
// sees it: it keeps every property set on it, the CUPS options among them,
// and prints nothing. (Tests have no print queue.)
class QueueEngine : public QPaintEngine, public QPrintEngine {
public:
    // Starts with a portrait A4 layout, 12-point margins, colour, one collated copy and 1200 dpi,
    // so the dialog reads sensible values before anything sets them.
    QueueEngine()
    {
        values_[PPK_QPageLayout] = QVariant::fromValue(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12)));
        values_[PPK_ColorMode] = QPrinter::Color;
        values_[PPK_CopyCount] = 1;
        values_[PPK_CollateCopies] = true;
        values_[PPK_Resolution] = 1200;
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return QPaintEngine::User; }

    // Orientation, page size and margins are folded into the single stored page layout, because
    // metric and the page-layout property read only that. Every other key, the CUPS options among
    // them, is stored under its own key and read back unchanged.
    void setProperty(PrintEnginePropertyKey key, const QVariant& value) override
    {
        QPageLayout layout = qvariant_cast<QPageLayout>(values_[PPK_QPageLayout]);
        switch (key) {
        case PPK_Orientation:
            layout.setOrientation(QPageLayout::Orientation(value.toInt()));
            break;
        case PPK_QPageSize:
            layout.setPageSize(qvariant_cast<QPageSize>(value));
            break;
        // The value carries both the margins and their unit. The unit is set first so that the
        // margins are taken in it, for example 30 as millimetres rather than points.
        case PPK_QPageMargins: {
            const auto margins = qvariant_cast<QPair<QMarginsF, QPageLayout::Unit>>(value);
            layout.setUnits(margins.second);
            layout.setMargins(margins.first);
            break;
        }
        default:
            values_[key] = value;
            return;
        }
        values_[PPK_QPageLayout] = QVariant::fromValue(layout);
    }
    QVariant property(PrintEnginePropertyKey key) const override { return values_.value(key); }
    bool newPage() override { return true; }
    bool abort() override { return false; }
    // Sizes come from the layout's paintable rectangle at 1200 dpi, which matches the resolution
    // property and the HighResolution printer. Depth, colour count and pixel ratio are fixed, and
    // every metric not listed, the dpi ones among them, answers 1200.
    int metric(QPaintDevice::PaintDeviceMetric metric) const override
    {
        const QPageLayout layout = qvariant_cast<QPageLayout>(values_[PPK_QPageLayout]);
        const QRect page = layout.paintRectPixels(1200);
        switch (metric) {
        case QPaintDevice::PdmWidth:
            return page.width();
        case QPaintDevice::PdmHeight:
            return page.height();
        case QPaintDevice::PdmWidthMM:
            return int(layout.paintRect(QPageLayout::Millimeter).width());
        case QPaintDevice::PdmHeightMM:
            return int(layout.paintRect(QPageLayout::Millimeter).height());
        case QPaintDevice::PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        case QPaintDevice::PdmDevicePixelRatio:
            return 1;
        case QPaintDevice::PdmDepth:
            return 32;
        case QPaintDevice::PdmNumColors:
            return INT_MAX;
        default:
            return 1200;
        }
    }
    QPrinter::PrinterState printerState() const override { return QPrinter::Idle; }

private:
    QHash<int, QVariant> values_;
};

// This is the first base of QueuePrinter, so the engine is built before the QPrinter base that is
// handed it. Bases are destroyed in reverse order, so the engine is destroyed only after that
// QPrinter.
struct QueueEngineHolder {
    std::unique_ptr<QueueEngine> engine = std::make_unique<QueueEngine>();
};

// A printer of a CUPS print queue: what the print dialog leaves on it stays in
// its engine. The engine outlives the printer.
class QueuePrinter : private QueueEngineHolder, public QPrinter {
public:
    // The same object serves as both paint engine and print engine, so whatever the dialog sets
    // through the printer lands in values_.
    QueuePrinter() : QPrinter(QPrinter::HighResolution) { setEngines(engine.get(), engine.get()); }
    QStringList cupsOptions() const { return engine->property(kCupsOptions).toStringList(); }
    // Walks the list two entries at a time, as name and value. The i + 1 bound skips a trailing
    // name that has no value. An absent option and an option with an empty value both give an
    // empty string.
    QString cupsOption(const QString& name) const
    {
        const QStringList options = cupsOptions();
        for (qsizetype i = 0; i + 1 < options.size(); i += 2)
            if (options[i] == name)
                return options[i + 1];
        return QString();
    }
};

} // namespace

TEST_F(PrinterFixture, TabsPlaceTextsAtColumnsAndMoveToTheNextLineWhenBehind)
{
    // Starts mid-page at 500, 500. Column n lies at (n - 1) × 90, so column 10 is at 810 and
    // column 20 at 1710.
    printer.setCurrentX(500);
    printer.setCurrentY(500);
    // Column 10 lies right of 500 (810): same line. Column 5 lies behind: next line.
    printer.print({{10, "AB"}, {20, "CD"}});
    // "EF" ends at 540, right of column 6 (450): "long text" goes to the next
    // line, and it ends at 1260, right of column 8 (630): so does "GH".
    printer.print({{5, "EF"}, {6, "long text"}, {8, "GH"}});
    // "AB" ends at 990, so "CD" at 1710 shares the row, and "CD" ends at 1890. Column 5 (360) then
    // lies behind, so "EF" starts row 700. Each later move down adds one 200-twip line.
    const auto t = texts(finish());
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0]->x, 810);  EXPECT_EQ(t[0]->y, 500);
    EXPECT_EQ(t[1]->x, 1710); EXPECT_EQ(t[1]->y, 500);
    EXPECT_EQ(t[2]->x, 360);  EXPECT_EQ(t[2]->y, 700);
    EXPECT_EQ(t[3]->x, 450);  EXPECT_EQ(t[3]->y, 900);
    EXPECT_EQ(t[4]->x, 630);  EXPECT_EQ(t[4]->y, 1100);
}

TEST_F(PrinterFixture, AnItemAtTheColumnWhereThePositionStandsSharesTheLine)
{
    printer.print({{3, "ABCD"}});  // 180 .. 540: ends exactly at column 7
    printer.print({{7, "X"}});
    printer.print({{7, "Y"}});     // now behind: next line
    const auto t = texts(finish());
    ASSERT_EQ(t.size(), 3u);
    // "X" starts at 540 on row 0, because an item whose column equals the current x is not behind
    // it. "Y" then finds x at 630, past column 7, so it drops one line.
    EXPECT_EQ(t[1]->y, 0);
    EXPECT_EQ(t[1]->x, 540);
    EXPECT_EQ(t[2]->y, 200);
}

TEST_F(PrinterFixture, ALineIsAsHighAsTheFontInEffectWhenTheLineEnds)
{
    // At 7 points a line is 140 twips high, and at 12 points it is 240.
    printer.setFontSize(7);
    printer.print({{1, "small"}}, LineEnd::Closed);  // 140
    printer.setFontSize(12);
    printer.print({{1, "big"}});
    printer.print({{1, "next"}});                    // +240
    printer.setFontSize(7);
    printer.print({{1, "last"}});                    // +140
    // "next" lands at 140 + 240 = 380 and "last" at 380 + 140 = 520. Each move down adds the
    // height of the font in effect when the move happens, not the height of the font the line
    // began with.
    const auto t = texts(finish());
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[1]->y, 140);
    EXPECT_EQ(t[2]->y, 380);
    EXPECT_EQ(t[3]->y, 520);
    // Columns follow the size: column 11 at 12 points lies at 10 * 108.
    printer.setFontSize(12);
    EXPECT_EQ(printer.columnX(11), 1080);
}

TEST_F(PrinterFixture, TextPastTheRightEdgeIsCutAndTheNextItemStartsANewLine)
{
    // 11426 / 90 = 126.9: a run of 200 dashes from column 1 keeps 126.
    printer.print({{1, QString(200, QLatin1Char('-'))}, {100, "after"}});
    printer.print({{1, "next"}});
    // After 126 dashes x stands at 11340, past column 100 (8910). "after" therefore goes one line
    // down to 200, and "next" at column 1 goes down again to 400.
    const auto& doc = finish();
    const auto t = texts(doc);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0]->text, QString(126, QLatin1Char('-')));
    EXPECT_EQ(t[1]->text, "after");
    EXPECT_EQ(t[1]->y, 200);
    EXPECT_EQ(t[2]->y, 400);
    // The document tells what it cut, whole, and which statement placed each text.
    EXPECT_EQ(doc.cut, QStringList{QString(200, QLatin1Char('-'))});
    // Statement numbers count the print calls within the document. Both texts of the first call
    // carry 1, and the second call's text carries 2.
    EXPECT_EQ(t[0]->statement, 1);
    EXPECT_EQ(t[1]->statement, 1);
    EXPECT_EQ(t[2]->statement, 2);
    // A text starting past the edge prints nothing.
    printer.print({{200, "gone"}, {1, "kept"}});
    // Column 200 lies at 17910, past the 11426 edge. The second document's cut list holds only
    // "gone", so the list starts afresh with each document.
    const auto& doc2 = finish();
    const auto t2 = texts(doc2);
    ASSERT_EQ(t2.size(), 1u);
    EXPECT_EQ(t2[0]->text, "kept");
    EXPECT_EQ(doc2.cut, QStringList{"gone"});
}

TEST_F(PrinterFixture, TheFontStaysAcrossStatementsAndPagesAndEachDocumentStartsWithTheDefault)
{
    // Name, size, bold and underline are set once, before the first statement, and the same font
    // is expected on page 2. The fourth field of the expected font is never set here, so it stays
    // false.
    printer.setFontName("Calibri");
    printer.setFontSize(9);
    printer.setFontBold(true);
    printer.setFontUnderline(true);
    printer.print({{1, "one"}});
    printer.newPage();
    printer.print({{1, "two"}});
    const auto& doc = finish();
    ASSERT_EQ(doc.pageCount(), 2);
    const auto t = texts(doc);
    const PrintFont expected{"Calibri", 9, true, false, true};
    EXPECT_EQ(t[0]->font, expected);
    EXPECT_EQ(t[1]->font, expected);
    EXPECT_EQ(t[1]->page, 2);
    // After a page break, output starts again at the top, at y 0.
    EXPECT_EQ(t[1]->y, 0);

    // A new document begins after finish, so the font goes back to Printer's default, whatever the
    // previous document had set.
    printer.print({{1, "fresh"}});
    EXPECT_EQ(texts(finish())[0]->font, Printer::defaultFont());
}

TEST_F(PrinterFixture, OutputPastTheBottomContinuesOnANewPageWithNothingCutOff)
{
    // 16358 / 200: lines at 0 .. 16000 fit (81 lines); the 82nd goes to page 2.
    for (int i = 1; i <= 85; ++i)
        printer.print({{1, QString::number(i)}, {10, "x"}}, LineEnd::Closed);
    // Each closed row holds two texts, the number at column 1 and "x" at column 10. That is why
    // page 1 counts 81 × 2 texts and page 2 lists its texts in pairs.
    const auto& doc = finish();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pageTexts(1).size(), 81 * 2);
    EXPECT_EQ(doc.pageTexts(2), (QStringList{"82", "x", "83", "x", "84", "x", "85", "x"}));
    // The break the printer inserted by itself is recorded as a NewPage operation flagged
    // automatic.
    const auto brk = std::find_if(doc.ops.begin(), doc.ops.end(),
                                  [](const PrintOp& op) { return op.kind == PrintOp::Kind::NewPage; });
    ASSERT_NE(brk, doc.ops.end());
    EXPECT_TRUE(brk->automatic);
    // The two texts of the row come back as the single line "82 x".
    EXPECT_EQ(doc.pageLines(2).first(), "82 x");
}

TEST_F(PrinterFixture, ARowPushedPastTheBottomContinuesAtItsOwnColumn)
{
    // 16000 is the last row that fits, since 16000 + 200 ≤ 16358. "printed at 16000" ends at 1440,
    // past column 5 (360), so the second item needs the next row.
    printer.setCurrentY(16000);
    printer.print({{1, "printed at 16000"}, {5, "pushed"}});  // the push lands at 16200: no room
    const auto t = texts(finish());
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0]->page, 1);
    EXPECT_EQ(t[1]->page, 2);
    // The item carried over keeps its column, 360, and takes the first row of page 2.
    EXPECT_EQ(t[1]->x, 360);
    EXPECT_EQ(t[1]->y, 0);
}

TEST_F(PrinterFixture, PositionsBelowTheBottomGoTogetherOntoOneFurtherSheet)
{
    // A layout placing lines at positions of its own: 16300 and 16500 lie
    // below the bottom (16358 with lines of 200), 1000 above it.
    QImage mark(4, 4, QImage::Format_RGB32);
    // A 4 × 4 black picture. It is recorded with both its own pixel size and the rectangle it is
    // drawn into.
    mark.fill(Qt::black);
    // Each call places one line at x 800 and an explicit y through printLine, outside the column
    // rules.
    auto at = [&](double y, const QString& text) {
        printer.setCurrentX(800);
        printer.setCurrentY(y);
        printer.printLine(text);
    };
    at(500, "top");
    at(16300, "first below");
    at(16500, "second below");
    at(1000, "back up");
    printer.paintPicture(mark, 100, 16700, 50, 50);
    printer.newPage();
    at(500, "next page");
    const auto& doc = finish();
    // Page 1 keeps only what fits, in the order drawn. The three items below the bottom move to a
    // continuation page and keep their distances from the first of them: 16300 becomes 0, 16500
    // becomes 200, and the picture at 16700 becomes 400. The explicit newPage then opens page 3.
    EXPECT_EQ(doc.dump(), "page 1 portrait\n"
                          "  800,500 [Times New Roman 10] top\n"
                          "  800,1000 [Times New Roman 10] back up\n"
                          "page 2 portrait (continued)\n"
                          "  800,0 [Times New Roman 10] first below\n"
                          "  800,200 [Times New Roman 10] second below\n"
                          "  100,400 picture 50x50 (4x4 px)\n"
                          "page 3 portrait\n"
                          "  800,500 [Times New Roman 10] next page\n");
}

TEST_F(PrinterFixture, PicturesAreScaledIntoTheirRectangle)
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // The 40 × 20 picture is recorded with the 3000 × 3000 rectangle it is drawn into, not with
    // its pixel size.
    printer.paintPicture(logo, 800, 100, 3000, 3000);
    printer.setCurrentX(6000);
    printer.setCurrentY(1500);
    printer.printLine("ESTADO DE CUENTA");
    // printLine ends the line: y goes down one 200-twip line and x returns to the left edge.
    EXPECT_EQ(printer.currentY(), 1700);
    EXPECT_EQ(printer.currentX(), 0);
    const auto& doc = finish();
    EXPECT_EQ(doc.dump(), "page 1 portrait\n"
                          "  800,100 picture 3000x3000 (40x20 px)\n"
                          "  6000,1500 [Times New Roman 10] ESTADO DE CUENTA\n");
}

TEST_F(PrinterFixture, OrientationIsPerDocumentAndStartsFromTheChoice)
{
    PrinterChoice landscape;
    landscape.orientation = PageOrientation::Landscape;
    // The landscape choice sets the orientation the document starts in, so the printable width
    // equals the A4 height.
    setPrinterChoice(landscape);
    printer.print({{1, "wide"}});
    EXPECT_EQ(printer.printableArea().width(), RecordingPrinterBackend::kA4Height);
    printer.newPage();
    // The orientation change affects only the pages from here on in this document; the global
    // choice stays landscape, as the last check shows.
    printer.setOrientation(PageOrientation::Portrait);
    printer.print({{1, "tall"}});
    const auto& doc = finish();
    EXPECT_EQ(doc.pages, (std::vector<PageOrientation>{PageOrientation::Landscape, PageOrientation::Portrait}));
    EXPECT_EQ(printerChoice().orientation, PageOrientation::Landscape);
}

TEST_F(PrinterFixture, ARejectedJobIsReportedAndNothingIsKept)
{
    // The 20-point size set here must not carry over: the first text of the next document is
    // expected at size 10.
    printer.setFontSize(20);
    printer.print({{1, "lost"}});
    // The backend refuses the next job with this text. The printer must report it through the
    // message service as well as in the result.
    backend->failNext("La impresora no aceptó el trabajo");
    const PrintResult result = printer.endDoc();
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(printer.lastResult().ok);
    // A refused job leaves the backend with no document kept.
    EXPECT_TRUE(backend->documents().empty());
    ASSERT_EQ(messages->records().size(), 1u);
    EXPECT_EQ(messages->records()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages->records()[0].title, "Dravona");
    EXPECT_TRUE(messages->records()[0].text.contains("La impresora no aceptó el trabajo"));
    // The next document starts afresh.
    printer.print({{1, "next"}});
    const auto& doc = finish();
    EXPECT_EQ(doc.pageTexts(1), QStringList{"next"});
    EXPECT_EQ(doc.ops[0].font.size, 10);
}

TEST(PrinterDialog, ACancelChangesNothingAndAConfirmedChoiceServesTheNextDocuments)
{
    // This test has no fixture, so it saves and restores the global choice and the dialog service
    // by hand.
    const PrinterChoice saved = printerChoice();
    auto dialog = std::make_shared<ScriptedPrinterDialog>();
    auto previous = PrinterDialogService::install(dialog);
    ScopedRecordingPrinter recording;

    PrinterChoice office;
    office.printerName = "Oficina";
    office.orientation = PageOrientation::Landscape;
    // The scripted dialog answers showings in the order they were queued: the first showing is
    // cancelled, and the second confirms office.
    dialog->cancelNext();
    dialog->confirmNext(office);

    // A cancelled set-up returns false and leaves the printer choice as it was.
    EXPECT_FALSE(showPrinterSetup());
    EXPECT_EQ(printerChoice().printerName, saved.printerName);
    EXPECT_TRUE(showPrinterSetup());
    // Two documents printed without showing the dialog again both use the confirmed choice, each
    // marked as coming from the dialog.
    for (int i = 0; i < 2; ++i) {
        printer().print({{1, "report"}});
        ASSERT_TRUE(printer().endDoc().ok);
    }
    ASSERT_EQ(recording->choices().size(), 2u);
    for (const auto& used : recording->choices()) {
        EXPECT_EQ(used.printerName, "Oficina");
        EXPECT_TRUE(used.fromDialog);
    }
    EXPECT_EQ(recording->last().pages.front(), PageOrientation::Landscape);
    // Both showings are counted, the cancelled one included.
    EXPECT_EQ(dialog->shown(), 2);

    PrinterDialogService::install(previous);
    setPrinterChoice(saved);
}

TEST(PrinterFaces, MissingFacesAreDrawnWithTheirInstalledSubstitutes)
{
    // Each face a layout may name resolves to an installed face that is used to draw it.
    EXPECT_EQ(installedFace("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(installedFace("Calibri"), "Carlito");
    EXPECT_EQ(installedFace("Arial"), "Liberation Sans");
    // Lucida Sans is too wide for the layouts that name it.
    EXPECT_EQ(installedFace("Lucida Sans"), "Carlito");
}

TEST(SystemPrinter, WritesAPdfIntoTheFolderOfTheSettingsAndNamesIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const PrinterSettings saved = printerSettings();
    auto messages = std::make_shared<RecordingMessageService>();
    auto previousMessages = MessageService::install(messages);
    // Output goes to a pdf folder that does not exist yet inside the temporary directory; the
    // successful print shows the printer creates the folder and names the file itself.
    setPrinterSettings(PrinterSettings{true, dir.filePath("pdf")});
    Printer printer(makeSystemPrinterBackend());

    printer.print({{10, "Hola"}}, LineEnd::Closed);
    const PrintResult ok = printer.endDoc();
    ASSERT_TRUE(ok.ok) << ok.error.toStdString();
    // Only the start of the name, the folder followed by a fixed prefix, is checked.
    EXPECT_TRUE(ok.file.startsWith(dir.filePath("pdf/Dravona_")));
    EXPECT_GT(QFile(ok.file).size(), 0);
    // A successful print shows no message.
    EXPECT_TRUE(messages->records().empty());

    // A folder that cannot be made (its parent is a file) fails with a box.
    QFile blocker(dir.filePath("file"));
    // A plain file named "file" makes "file/pdf" impossible to create as a folder.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    setPrinterSettings(PrinterSettings{true, dir.filePath("file/pdf")});
    printer.print({{10, "Hola"}});
    const PrintResult bad = printer.endDoc();
    EXPECT_FALSE(bad.ok);
    // A failed job names no file, and its single critical message quotes the folder that could not
    // be made.
    EXPECT_TRUE(bad.file.isEmpty());
    ASSERT_EQ(messages->records().size(), 1u);
    EXPECT_EQ(messages->records()[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(messages->records()[0].text.contains(dir.filePath("file/pdf")));

    MessageService::install(previousMessages);
    setPrinterSettings(saved);
}

TEST(SystemPrinter, TheFileNamedForPrintToFileInTheSetUpDialogIsTheOneWritten)
{
    // The user ticks "print to file" and names the file in the set-up dialog.
    class PrintToFile : public RecordingDialogService {
    public:
        explicit PrintToFile(QString file) : file_(std::move(file)) {}
        // Records the showing through the base class, then sets the printer as the dialog would
        // after "print to file" with a typed name: PDF output into file_. Returning true stands
        // for the user confirming.
        bool printerSetup(QPrinter& printer) override
        {
            RecordingDialogService::printerSetup(printer);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file_);
            return true;
        }

    private:
        QString file_;
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const PrinterSettings savedSettings = printerSettings();
    const PrinterChoice savedChoice = printerChoice();
    const QString named = dir.filePath("informe de hoy.pdf");
    auto previousDialogs = DialogService::install(std::make_shared<PrintToFile>(named));
    // The settings point at a pdf folder in the temporary directory; the last check shows that
    // folder is never created when the dialog has named a file.
    setPrinterSettings(PrinterSettings{false, dir.filePath("pdf")});

    ASSERT_TRUE(showPrinterSetup());
    Printer printer(makeSystemPrinterBackend());
    printer.print({{10, "Hola"}}, LineEnd::Closed);
    const PrintResult ok = printer.endDoc();
    ASSERT_TRUE(ok.ok) << ok.error.toStdString();
    // The result names exactly the file typed, spaces included.
    EXPECT_EQ(ok.file, named);
    EXPECT_GT(QFile(named).size(), 0);
    EXPECT_FALSE(QDir(dir.filePath("pdf")).exists()) << "nothing goes to the settings' folder";

    DialogService::install(previousDialogs);
    setPrinterChoice(savedChoice);
    setPrinterSettings(savedSettings);
}

TEST(SystemPrinter, TheCopiesAndPagesAskedForInTheDialogReachTheNextDocumentOnly)
{
    // The user names a file and asks for copies, collated or not, and a page range.
    struct Pedido {
        // The copies, whether they are collated, and the first and last page of the range, as the
        // dialog would leave them on the printer.
        int copias;
        bool intercaladas;
        int desde, hasta;
    };
    class Copias : public RecordingDialogService {
    public:
        QString file;
        Pedido pedido{};
        // Applies the request to the printer the way the dialog would, one setter per field. The
        // from and to pages count only because the print range is set to PageRange.
        bool printerSetup(QPrinter& printer) override
        {
            RecordingDialogService::printerSetup(printer);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            printer.setCopyCount(pedido.copias);
            printer.setCollateCopies(pedido.intercaladas);
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(pedido.desde, pedido.hasta);
            return true;
        }
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const PrinterSettings savedSettings = printerSettings();
    const PrinterChoice savedChoice = printerChoice();
    auto dialogs = std::make_shared<Copias>();
    auto previousDialogs = DialogService::install(dialogs);
    setPrinterSettings(PrinterSettings{false, dir.filePath("pdf")});
    Printer printer(makeSystemPrinterBackend());

    // Every document in this test is the same three sheets with one text each, so a sheet's text
    // tells which page it is.
    const auto print = [&] { return printThreeSheets(printer); };

    struct Caso {
        Pedido pedido;
        QStringList hojas;
    };
    // Collated copies repeat the range as a whole (2, 3, 2, 3). Uncollated copies repeat each page
    // in turn (1, 1, 2, 2). A one-page range gives that page once per copy.
    const Caso casos[] = {
        {{3, true, 2, 2}, {"Hoja2", "Hoja2", "Hoja2"}},
        {{2, true, 2, 3}, {"Hoja2", "Hoja3", "Hoja2", "Hoja3"}},
        {{2, false, 1, 2}, {"Hoja1", "Hoja1", "Hoja2", "Hoja2"}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(++n);
        // Each case names its own file, so no case can read an earlier case's output.
        dialogs->file = dir.filePath(QStringLiteral("pedido%1.pdf").arg(n));
        dialogs->pedido = c.pedido;
        ASSERT_TRUE(showPrinterSetup());
        const PrintResult r = print();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.file, dialogs->file);
        EXPECT_EQ(pdfSheets(r.file), c.hojas);

        // The next document, printed without the dialog, prints once and whole.
        const PrintResult next = print();
        ASSERT_TRUE(next.ok) << next.error.toStdString();
        // The dialog's settings serve one document only: printing again without the dialog gives
        // every sheet once, in a file of its own.
        EXPECT_NE(next.file, r.file);
        EXPECT_EQ(pdfSheets(next.file), (QStringList{"Hoja1", "Hoja2", "Hoja3"}));
    }

    // Pages the document does not have: nothing goes out, and the user is told.
    auto messages = std::make_shared<RecordingMessageService>();
    // Installed only now, so the single expected record comes from the out-of-range request.
    auto previousMessages = MessageService::install(messages);
    dialogs->file = dir.filePath("fuera.pdf");
    // One copy of pages 5 to 6 of a three-sheet document, so no page falls inside the range.
    dialogs->pedido = {1, true, 5, 6};
    ASSERT_TRUE(showPrinterSetup());
    EXPECT_FALSE(print().ok);
    // Nothing is written to the named file, and one critical message is shown.
    EXPECT_FALSE(QFile::exists(dir.filePath("fuera.pdf")));
    ASSERT_EQ(messages->records().size(), 1u);
    EXPECT_EQ(messages->records()[0].icon, MsgIcon::Critical);

    MessageService::install(previousMessages);
    DialogService::install(previousDialogs);
    setPrinterChoice(savedChoice);
    setPrinterSettings(savedSettings);
}

TEST(SystemPrinter, CopiesAndAPageRangeSetInTheRealDialogReachTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString named = dir.filePath("copias.pdf");
    // "Print to file", three copies of page 2 only, as a clerk sets them.
    bool driven = false;
    // Finds the dialog's widgets by their object names. If any is missing, the dialog is rejected
    // so that exec returns and the test fails instead of hanging.
    const auto drive = [&](QPrintDialog& d) {
        QPrintDialog* dialog = &d;
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* copies = dialog->findChild<QSpinBox*>(QStringLiteral("copies"));
        auto* range = dialog->findChild<QRadioButton*>(QStringLiteral("printRange"));
        auto* from = dialog->findChild<QSpinBox*>(QStringLiteral("from"));
        auto* to = dialog->findChild<QSpinBox*>(QStringLiteral("to"));
        if (!printers || !file || !copies || !range || !from || !to) {
            ADD_FAILURE() << "the dialog lacks a box this test sets";
            dialog->reject();
            return;
        }
        printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)"
        file->setText(named);
        copies->setValue(3);
        EXPECT_TRUE(range->isEnabled()) << "the dialog offers a page range";
        range->setChecked(true);
        from->setValue(2);
        to->setValue(2);
        driven = true;
        dialog->accept();
    };

    const PrinterSettings savedSettings = printerSettings();
    const PrinterChoice savedChoice = printerChoice();
    setPrinterSettings(PrinterSettings{false, dir.filePath("pdf")});
    onPrintDialog(drive);
    ASSERT_TRUE(showPrinterSetup());
    // driven confirms the dialog was found and driven by the timer, not accepted some other way.
    ASSERT_TRUE(driven);
    Printer printer(makeSystemPrinterBackend());
    const PrintResult r = printThreeSheets(printer);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.file, named);
    // Three copies of page 2 only give Hoja2 three times.
    EXPECT_EQ(pdfSheets(named), (QStringList{"Hoja2", "Hoja2", "Hoja2"}));

    setPrinterChoice(savedChoice);
    setPrinterSettings(savedSettings);
}

TEST(SystemPrinter, PrintToFileProposesANewFileInThePdfFolderAndATypedNameIsUsedAsTyped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString typed = dir.filePath("informe de hoy.pdf");

    // The real set-up dialog, driven as a clerk would: "print to file" picked,
    // the proposed name kept (an empty answer) or another one typed, confirmed.
    std::deque<QString> answers{"", "", typed};
    // answers supplies one entry per showing, taken from the front: the first two keep the
    // proposed name and the third types another. proposed records what each showing offered before
    // any answer replaces it.
    QStringList proposed;
    const auto drive = [&](QPrintDialog& d) {
        QPrintDialog* dialog = &d;
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!printers || !file) {
            ADD_FAILURE() << "no printer list or file box in the dialog";
            dialog->reject();
            return;
        }
        printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)"
        proposed << file->text();
        const QString answer = answers.front();
        answers.pop_front();
        if (!answer.isEmpty())
            file->setText(answer);
        dialog->accept();
    };

    const QString folder = dir.filePath("pdf");
    ASSERT_TRUE(QDir().mkpath(folder));
    // A file that already holds the fixed clock's stamped name, so any proposal must avoid it.
    const QString taken = folder + "/Dravona_20261214_103005.pdf";
    QFile old(taken);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("un informe anterior");
    old.close();

    const PrinterSettings savedSettings = printerSettings();
    const PrinterChoice savedChoice = printerChoice();
    // With a fixed clock every stamp is the same, so the proposed names can differ only by their
    // numeric suffix.
    auto previousClock = installClock([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 30, 5)); });
    auto messages = std::make_shared<RecordingMessageService>();
    auto previousMessages = MessageService::install(messages);
    setPrinterSettings(PrinterSettings{false, folder});
    Printer printer(makeSystemPrinterBackend());
    const auto print = [&](const QString& text) {
        printer.print({{10, text}}, LineEnd::Closed);
        return printer.endDoc();
    };
    // Reads a whole file, or gives an empty array if the file cannot be opened.
    const auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    // Each showing proposes a file not written yet; accepted, the report goes there.
    QStringList written;
    for (int i = 0; i < 2; ++i) {
        onPrintDialog(drive);
        ASSERT_TRUE(showPrinterSetup());
        const PrintResult r = print(QStringLiteral("Informe %1").arg(i));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        written << r.file;
    }
    // The bare stamped name is taken, so the first showing proposes _2. By the second showing _2
    // has been written, so it proposes _3. The older file keeps its bytes.
    EXPECT_EQ(proposed, (QStringList{folder + "/Dravona_20261214_103005_2.pdf", folder + "/Dravona_20261214_103005_3.pdf"}));
    EXPECT_EQ(written, proposed);
    EXPECT_EQ(bytes(taken), "un informe anterior");

    // A name typed in the dialog is used as typed.
    onPrintDialog(drive);
    ASSERT_TRUE(showPrinterSetup());
    // The third showing proposes _4, but the typed name replaces it.
    EXPECT_EQ(proposed.value(2), folder + "/Dravona_20261214_103005_4.pdf");
    const PrintResult named = print("Informe con nombre");
    ASSERT_TRUE(named.ok) << named.error.toStdString();
    EXPECT_EQ(named.file, typed);
    const QByteArray namedBytes = bytes(typed);
    EXPECT_FALSE(namedBytes.isEmpty());

    // The next report printed without the dialog does not replace it: it gets a new file.
    const PrintResult next = print("Informe siguiente");
    ASSERT_TRUE(next.ok) << next.error.toStdString();
    // Printing without the dialog does not reuse the typed file. It gets the next free stamped
    // name, _4, which the third showing proposed but nothing wrote, and the typed file keeps its
    // bytes.
    EXPECT_EQ(next.file, folder + "/Dravona_20261214_103005_4.pdf");
    EXPECT_EQ(bytes(typed), namedBytes);

    MessageService::install(previousMessages);
    installClock(previousClock);
    setPrinterChoice(savedChoice);
    setPrinterSettings(savedSettings);
}

TEST(PrinterDialog, TheOddOrEvenPagesAskedForInTheDialogAreTakenOffTheOptionsHandedToCups)
{
    // The real dialog over a printer of a print queue: a page range and "Odd
    // Pages" or "Even Pages". The dialog hands the set to CUPS counted from the
    // first page asked for; the program picks the pages by their numbers.
    struct Caso {
        int desde, hasta;  // 0: every page
        int conjunto;      // the dialog's list: all pages, odd pages, even pages
        // The pages the job should hold afterwards (the range asked for, or none for every page)
        // and the set as picked by page number.
        QPageRanges paginas;
        PageSet esperado;
    };
    const auto rango = [](int from, int to) {
        QPageRanges r;
        r.addRange(from, to);
        return r;
    };
    // Cases one and two start the range on page 2, where counting from the first page asked for
    // and counting by page number disagree. The job must still hold the set as picked.
    const Caso casos[] = {
        {2, 5, 1, rango(2, 5), PageSet::Odd},
        {2, 5, 2, rango(2, 5), PageSet::Even},
        {3, 5, 2, rango(3, 5), PageSet::Even},
        {0, 0, 1, QPageRanges(), PageSet::Odd},
        {0, 0, 0, QPageRanges(), PageSet::All},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(++n);
        // A fresh queue printer per case, so no case sees options an earlier case left behind.
        QueuePrinter printer;
        bool driven = false;
        onPrintDialog([&](QPrintDialog& dialog) {
            auto* range = dialog.findChild<QRadioButton*>(QStringLiteral("printRange"));
            auto* from = dialog.findChild<QSpinBox*>(QStringLiteral("from"));
            auto* to = dialog.findChild<QSpinBox*>(QStringLiteral("to"));
            auto* set = dialog.findChild<QComboBox*>(QStringLiteral("pageSetCombo"));
            // The combo must hold exactly three entries, matching the indices 0, 1 and 2 the cases
            // use.
            if (!range || !from || !to || !set || set->count() != 3) {
                ADD_FAILURE() << "the dialog lacks a box this test sets";
                dialog.reject();
                return;
            }
            // A zero first page leaves the range button alone, so every page stays selected.
            if (c.desde > 0) {
                range->setChecked(true);
                from->setValue(c.desde);
                to->setValue(c.hasta);
            }
            set->setCurrentIndex(c.conjunto);
            driven = true;
            dialog.accept();
        });
        QPrintDialog dialog(&printer);
        ASSERT_EQ(dialog.exec(), QDialog::Accepted);
        ASSERT_TRUE(driven);
        // The dialog's other options for the queue are there (pages per sheet, job priority).
        ASSERT_EQ(printer.cupsOption("number-up"), "1");
        ASSERT_FALSE(printer.cupsOption("job-priority").isEmpty());

        // takePrintJob reads the range and the set into a job and takes page-set off the printer's
        // CUPS options. The other options stay as the dialog left them, as the next checks show.
        const PrintJob job = takePrintJob(printer);
        EXPECT_EQ(job.pages, c.paginas);
        EXPECT_EQ(job.pageSet, c.esperado);
        EXPECT_TRUE(printer.cupsOption("page-set").isEmpty()) << "CUPS would pick again among the sheets sent";
        EXPECT_EQ(printer.cupsOption("number-up"), "1");
        EXPECT_FALSE(printer.cupsOption("job-priority").isEmpty());
    }

    // A list typed under "Pages": the dialog asks it of the program and of CUPS.
    QueuePrinter printer;
    printer.setPrintRange(QPrinter::PageRange);
    printer.setPageRanges(QPageRanges::fromString(QStringLiteral("2,3,5")));
    // Sets the options by hand, as the dialog would for a typed list: pages 2, 3 and 5, and the
    // odd set counted from page 2.
    printer.printEngine()->setProperty(kCupsOptions, QStringList{"number-up", "2", "page-ranges", "2,3,5", "page-set", "odd"});
    const PrintJob job = takePrintJob(printer);
    EXPECT_EQ(job.pages, QPageRanges::fromString(QStringLiteral("2,3,5")));
    EXPECT_EQ(job.pageSet, PageSet::Even) << "counted from page 2, the dialog's odd sheets are the even pages";
    // Both page-ranges and page-set are removed, leaving only number-up and its value.
    EXPECT_EQ(printer.cupsOptions(), (QStringList{"number-up", "2"}));
}

TEST(PrinterDialog, AListTypedUnderPagesIsTakenAndReachesTheJob)
{
    // The real dialog, as the program shows it, over a printer of a print queue.
    QueuePrinter printer;
    // The texts of any message boxes the dialog raises to refuse its input.
    QStringList refusals;
    // A refusal of the dialog is a message box over it: closed and kept.
    QTimer boxes;
    // Every 20 ms, each visible message box is recorded and closed, so a refusal cannot block the
    // dialog's event loop. The timer stops when boxes goes out of scope at the end of the test.
    QObject::connect(&boxes, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                refusals << box->text();
                box->reject();
            }
    });
    boxes.start(20);
    bool driven = false;
    onPrintDialog([&](QPrintDialog& dialog) {
        auto* pages = dialog.findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
        auto* list = dialog.findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
        if (!pages || !list) {
            ADD_FAILURE() << "the dialog lacks the list of pages";
            dialog.reject();
            return;
        }
        // The dialog offers the list for a printer only, and this machine has
        // no print queue: the two boxes are switched on as a printer has them.
        pages->setEnabled(true);
        list->setEnabled(true);
        pages->setChecked(true);
        list->setText(QStringLiteral("2,3,5"));
        driven = true;
        // If the dialog refuses the input, it stays open after accept and the timer closes its
        // box. Rejecting then ends exec, and the printerSetup assertion below fails, showing the
        // recorded texts.
        dialog.accept();
        if (dialog.isVisible())   // refused
            dialog.reject();
    });
    // Uses the installed dialog service, so the dialog is shown the way the program shows it.
    ASSERT_TRUE(DialogService::current().printerSetup(printer)) << refusals.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(driven);
    EXPECT_TRUE(refusals.isEmpty());
    const PrintJob job = takePrintJob(printer);
    EXPECT_EQ(job.pages, QPageRanges::fromString(QStringLiteral("2,3,5")));
    // The typed list is in the job, and page-ranges is taken off the CUPS options.
    EXPECT_TRUE(printer.cupsOption("page-ranges").isEmpty()) << "CUPS would pick again among the sheets sent";
}

TEST(SystemPrinter, TheOddOrEvenPagesAndTheOrderAskedForPickTheSheets)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const PrinterSettings savedSettings = printerSettings();
    const PrinterChoice savedChoice = printerChoice();
    auto dialog = std::make_shared<ScriptedPrinterDialog>();
    auto previousDialog = PrinterDialogService::install(dialog);
    auto messages = std::make_shared<RecordingMessageService>();
    auto previousMessages = MessageService::install(messages);
    // Restores the message service, dialog service, choice and settings when the test ends, even
    // after a failed ASSERT inside the loop.
    const AlSalir restaurar{[&] {
        MessageService::install(previousMessages);
        PrinterDialogService::install(previousDialog);
        setPrinterChoice(savedChoice);
        setPrinterSettings(savedSettings);
    }};
    setPrinterSettings(PrinterSettings{false, dir.filePath("pdf")});
    Printer printer(makeSystemPrinterBackend());

    struct Caso {
        QString paginas;  // empty: every page
        PageSet conjunto;
        // Last page first and the copies both act on the sheets left after the range and the set
        // have picked them.
        bool ultimaPrimero;
        int copias;
        QStringList hojas;  // empty: nothing printed
    };
    // Odd pages of 1 to 3 are 1 and 3. Even pages with two copies give 2 twice. In 2-3, the odd
    // page by number is 3. Last page first with two copies repeats the reversed set whole: 3, 1,
    // 3, 1. Page 3 alone has no even page, so nothing prints.
    const Caso casos[] = {
        {"", PageSet::Odd, false, 1, {"Hoja1", "Hoja3"}},
        {"", PageSet::Even, false, 2, {"Hoja2", "Hoja2"}},
        {"2-3", PageSet::Odd, false, 1, {"Hoja3"}},
        {"", PageSet::All, true, 1, {"Hoja3", "Hoja2", "Hoja1"}},
        {"", PageSet::Odd, true, 2, {"Hoja3", "Hoja1", "Hoja3", "Hoja1"}},
        {"1-2", PageSet::All, true, 1, {"Hoja2", "Hoja1"}},
        {"3", PageSet::Even, false, 1, {}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(++n);
        PrinterChoice choice;
        choice.toPdf = true;
        choice.outputFile = dir.filePath(QStringLiteral("hojas%1.pdf").arg(n));
        choice.job.pages = QPageRanges::fromString(c.paginas);
        choice.job.pageSet = c.conjunto;
        choice.job.lastPageFirst = c.ultimaPrimero;
        choice.job.copies = c.copias;
        // The scripted dialog confirms this choice at the next showing, so each case's settings
        // reach the document printed right after it.
        dialog->confirmNext(choice);
        ASSERT_TRUE(showPrinterSetup());
        // Cleared after the set-up, so each case counts only the message its own printing shows.
        messages->clear();
        const PrintResult r = printThreeSheets(printer);
        // A case with no sheets must fail, leave its file unwritten and show exactly one message,
        // whose text must contain the word the test looks for.
        if (c.hojas.isEmpty()) {
            EXPECT_FALSE(r.ok);
            EXPECT_FALSE(QFile::exists(choice.outputFile));
            ASSERT_EQ(messages->records().size(), 1u);
            EXPECT_TRUE(messages->records()[0].text.contains("pares")) << messages->records()[0].text.toStdString();
            continue;
        }
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(pdfSheets(r.file), c.hojas);
    }
}

TEST(SystemPrinter, LastPageFirstAndGrayscaleSetInTheRealDialogReachTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString named = dir.filePath("gris.pdf");
    bool driven = false;
    // Drives the real dialog: print to file, two copies, last page first and grayscale. The
    // reverse box must be enabled, or its setting could not reach the printer.
    onPrintDialog([&](QPrintDialog& dialog) {
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
        auto* reverse = dialog.findChild<QCheckBox*>(QStringLiteral("reverse"));
        auto* gray = dialog.findChild<QRadioButton*>(QStringLiteral("grayscale"));
        if (!printers || !file || !copies || !reverse || !gray) {
            ADD_FAILURE() << "the dialog lacks a box this test sets";
            dialog.reject();
            return;
        }
        printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)"
        file->setText(named);
        copies->setValue(2);
        EXPECT_TRUE(reverse->isEnabled()) << "the dialog offers the last page first";
        reverse->setChecked(true);
        gray->setChecked(true);
        driven = true;
        dialog.accept();
    });

    const PrinterSettings savedSettings = printerSettings();
    const PrinterChoice savedChoice = printerChoice();
    const AlSalir restaurar{[&] {
        setPrinterChoice(savedChoice);
        setPrinterSettings(savedSettings);
    }};
    setPrinterSettings(PrinterSettings{false, dir.filePath("pdf")});
    ASSERT_TRUE(showPrinterSetup());
    ASSERT_TRUE(driven);
    Printer printer(makeSystemPrinterBackend());
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // The picture sits on the first sheet only, so each copy carries exactly one picture.
    printer.paintPicture(logo, 800, 100, 3000, 1500);
    const PrintResult r = printThreeSheets(printer);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.file, named);
    // Two copies, each in reverse order. Each copy holds the first sheet's picture, drawn in gray.
    EXPECT_EQ(pdfSheets(named), (QStringList{"Hoja3", "Hoja2", "Hoja1", "Hoja3", "Hoja2", "Hoja1"}));
    EXPECT_EQ(pdfPictureColours(named), (QStringList{"gray", "gray"}));

    // The next document, without the dialog, in colour and in order.
    printer.paintPicture(logo, 800, 100, 3000, 1500);
    // The dialog's settings served one document only: the next one prints once, in order, with its
    // picture in colour.
    const PrintResult next = printThreeSheets(printer);
    ASSERT_TRUE(next.ok) << next.error.toStdString();
    EXPECT_EQ(pdfSheets(next.file), (QStringList{"Hoja1", "Hoja2", "Hoja3"}));
    EXPECT_EQ(pdfPictureColours(next.file), QStringList{"rgb"});

    // Both files lay the page out alike: the dialog's file has the margins of every PDF.
    const auto where = [](const QString& file) {
        // Gives the top-left corner, in points, of the word Hoja1 as pdftotext -bbox reports it,
        // or (-1, -1) when the word is not found.
        const QString box = popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
        const auto m = QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Hoja1<")).match(box);
        return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QPointF(-1, -1);
    };
    const QPointF viaDialog = where(named), without = where(next.file);
    // A non-negative x shows the word was found. The two files must then place it within half a
    // point of each other.
    EXPECT_GE(without.x(), 0);
    EXPECT_NEAR(viaDialog.x(), without.x(), 0.5);
    EXPECT_NEAR(viaDialog.y(), without.y(), 0.5);
}

TEST(SystemPrinter, ThePaperAndMarginsOfTheDialogsPageTabReachTheFile)
{
    // The dialog's "Properties", page tab: a paper of its own size and wide margins.
    class PaginaPropia : public RecordingDialogService {
    public:
        QString file;
        bool printerSetup(QPrinter& printer) override
        {
            RecordingDialogService::printerSetup(printer);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            // A 150 × 200 mm paper named by the dialog, with 30 mm margins on every side, all in
            // millimetres.
            printer.setPageLayout(QPageLayout(QPageSize(QSizeF(150, 200), QPageSize::Millimeter, "Ficha"),
                                              QPageLayout::Portrait, QMarginsF(30, 30, 30, 30),
                                              QPageLayout::Millimeter));
            return true;
        }
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const PrinterSettings savedSettings = printerSettings();
    const PrinterChoice savedChoice = printerChoice();
    auto dialogs = std::make_shared<PaginaPropia>();
    dialogs->file = dir.filePath("ficha.pdf");
    auto previousDialogs = DialogService::install(dialogs);
    const AlSalir restaurar{[&] {
        DialogService::install(previousDialogs);
        setPrinterChoice(savedChoice);
        setPrinterSettings(savedSettings);
    }};
    setPrinterSettings(PrinterSettings{false, dir.filePath("pdf")});

    ASSERT_TRUE(showPrinterSetup());
    Printer printer(makeSystemPrinterBackend());
    printer.print({{1, "Hola"}}, LineEnd::Closed);
    const PrintResult r = printer.endDoc();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.file, dialogs->file);

    // 150 x 200 mm is 425.2 x 566.9 points; the text starts 30 mm (85 points) in.
    const QString info = popplerOutput(QStringLiteral("pdfinfo"), {r.file});
    // pdfinfo reports the page size in points: 150 mm × 72 / 25.4 ≈ 425.2 and 200 mm ≈ 566.9, each
    // checked to within one point.
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), 425.2, 1.0);
    EXPECT_NEAR(size.captured(2).toDouble(), 566.9, 1.0);
    const QString box = popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), r.file, QStringLiteral("-")});
    const auto m = QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Hola<")).match(box);
    ASSERT_TRUE(m.hasMatch()) << box.toStdString();
    // 30 mm is about 85.04 points, so the text's left edge must sit at the margin within two
    // points. Its top can only be at the margin or below it.
    EXPECT_NEAR(m.captured(1).toDouble(), 85.0, 2.0);
    EXPECT_GE(m.captured(2).toDouble(), 85.0);
}

TEST(SystemPrinter, TheQueuesJobOptionsAreNotOfferedForAFile)
{
    // "Print to file", then "Properties": the page tab is offered, the print
    // queue's job options (hold, priority, banner pages) are not.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int jobTabs = 0, jobTabsOn = 0;
    // advancedTabOn starts true, so an advanced tab the walk never reaches makes the check fail.
    // perSheetOn also counts a missing per-sheet group as on, and pageTabOn starts false for the
    // same reason.
    bool pageTabOn = false, advancedTabOn = true, perSheetOn = true, shown = false;
    onPrintDialog([&](QPrintDialog& dialog) {
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* properties = dialog.findChild<QPushButton*>(QStringLiteral("properties"));
        auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!printers || !properties || !file) {
            ADD_FAILURE() << "the dialog lacks a box this test uses";
            dialog.reject();
            return;
        }
        printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)"
        file->setText(dir.filePath("archivo.pdf"));
        // Qt's own: no odd or even pages, no list of pages for a file.
        for (const char* name : {"pageSetCombo", "pagesRadioButton"}) {
            auto* box = dialog.findChild<QWidget*>(QLatin1String(name));
            EXPECT_TRUE(box && !box->isEnabled()) << name;
        }
        QPrintDialog* print = &dialog;
        // look captures itself by reference, so while no properties dialog is visible yet it
        // re-arms the same function every 10 ms. The properties dialog is taken as any visible
        // child dialog other than the print dialog.
        std::function<void()> look = [&, print] {
            QDialog* props = nullptr;
            for (QDialog* d : print->findChildren<QDialog*>())
                if (d != print && d->isVisible())
                    props = d;
            if (!props) {
                QTimer::singleShot(10, look);
                return;
            }
            shown = true;
            // On every tab widget, job tabs are counted and their enabled states summed. The first
            // other tab is taken as the page tab, and the one named cupsPropertiesPage as the
            // advanced tab.
            for (QTabWidget* tabs : props->findChildren<QTabWidget*>()) {
                for (int i = 0; i < tabs->count(); ++i) {
                    if (tabs->widget(i)->inherits("QCupsJobWidget")) {
                        ++jobTabs;
                        jobTabsOn += tabs->isTabEnabled(i) ? 1 : 0;
                    } else if (i == 0) {
                        pageTabOn = tabs->isTabEnabled(i);
                    } else if (tabs->widget(i)->objectName() == QLatin1String("cupsPropertiesPage")) {
                        advancedTabOn = tabs->isTabEnabled(i);
                    }
                }
            }
            // Qt's own: no pages per sheet for a file.
            auto* perSheet = props->findChild<QWidget*>(QStringLiteral("pagesPerSheetButtonGroup"));
            perSheetOn = !perSheet || perSheet->isEnabled();
            // Rejecting closes the properties dialog, so click returns and the print dialog can
            // then be accepted.
            props->reject();
        };
        QTimer::singleShot(10, look);
        properties->click();  // runs the properties dialog until look closes it
        dialog.accept();
    });
    const PrinterSettings savedSettings = printerSettings();
    const PrinterChoice savedChoice = printerChoice();
    const AlSalir restaurar{[&] {
        setPrinterChoice(savedChoice);
        setPrinterSettings(savedSettings);
    }};
    setPrinterSettings(PrinterSettings{false, dir.filePath("pdf")});
    ASSERT_TRUE(showPrinterSetup());
    ASSERT_TRUE(shown);
    // Exactly one job tab exists and it is switched off for a file, while the page tab stays on.
    EXPECT_EQ(jobTabs, 1);
    EXPECT_EQ(jobTabsOn, 0);
    EXPECT_TRUE(pageTabOn);
    EXPECT_FALSE(advancedTabOn);
    EXPECT_FALSE(perSheetOn);
}
