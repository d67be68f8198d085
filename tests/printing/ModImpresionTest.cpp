/*
 * Tests for the customer payments listing and the customer search report. They print grids built
 * here through the fixture's recording printer and check what lands on each page. The checks cover
 * rows per page with breaks made by the report itself, the header that reads the clock at each
 * page start, long cells pushing the rest of a row to the next line, cutting and trimming of
 * cells, and the error box when the printer fails. Two reports are also compared with stored page
 * dumps, and the customer search is rendered to a real PDF that pdfinfo and pdftotext inspect.
 */
#include "ReportFixture.h"

#include "printing/ModImpresion.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using platform::PrintDocument;
using platform::PrintOp;
using platform::TextGrid;

namespace {

// A payments grid: row 0 the window's headers, then rows whose cells are
// "#<row>" (in place of the payment date), the customer number, the name and so on.
TextGrid payments(int rows)
{
    TextGrid grid;
    // Row 0 holds headers; each payment row puts "#<row>" in the date column so rowsPerPage can
    // count it.
    grid.addRow({"F. Pago", "Cliente", "Nombre", "F. Doc.", "Monto", "Moneda", "Tipo"});
    for (int r = 1; r <= rows; ++r)
        grid.addRow({QStringLiteral("#%1").arg(r), "12", QStringLiteral("CLIENTE %1").arg(r), "10/11/2026", "150,00",
                     "U$S", "CUOTA"});
    return grid;
}

TextGrid deals(int rows)
{
    // Column 0 is the plain deal number, so the "#" prefix marks only the name cell in column 1.
    // The folder is 500 + row, which lets a test recognise the last deal printed.
    TextGrid grid;
    grid.addRow({"Ident.", "Nombres", "Vehículo", "Teléfono", "Dirección", "Localidad", "Carpeta", "Fecha"});
    for (int r = 1; r <= rows; ++r)
        grid.addRow({QString::number(r), QStringLiteral("#%1 PEREZ").arg(r), "FIAT - UNO", "099123456",
                     "RIVERA 1234", "MONTEVIDEO", QString::number(500 + r), "01/02/2026"});
    return grid;
}

std::vector<int> rowsPerPage(const PrintDocument& doc, const QString& prefix)
{
    std::vector<int> out;
    for (int page = 1; page <= doc.pageCount(); ++page)
        out.push_back(static_cast<int>(ReportFixture::textsStarting(doc, page, prefix).size()));
    return out;
}

// True when any page break carries the automatic flag; the tests expect every break to come from
// the report's own row counting.
bool automaticBreaks(const PrintDocument& doc)
{
    for (const auto& op : doc.ops)
        if (op.kind == PrintOp::Kind::NewPage && op.automatic)
            return true;
    return false;
}

// The page start as the listing layout prints it, without the page header.
const QStringList kPaymentsStart{"LISTADO DE PAGOS DEL CLIENTE", "F. PAGO", "CLI.", "NOMBRE", "F. DOC",
                                 "MONTO", "MONEDA", "TIPO"};

} // namespace

// gridRows is how many payments the grid holds, rowCount the count handed to the report, and
// perPage the expected "#" count on each page.
struct PaymentsCase {
    int gridRows;
    int rowCount;
    std::vector<int> perPage;
};

TEST_F(ReportFixture, PaymentsFillPagesByTheRowsPerPageRule)
{
    // Pages hold 55 payments. A count larger than the grid stops at the grid's last row, and a
    // negative count prints the page start only.
    const PaymentsCase cases[] = {
        {0, 0, {0}},           // empty list: one page of page start
        {3, 3, {3}},
        {55, 55, {55}},        // exactly N rows: one page
        {56, 56, {55, 1}},     // N + 1: the last row opens page 2
        {112, 112, {55, 56, 1}},
        {3, 10, {3}},          // a row count past the grid's last row stops there
        {3, -1, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gridRows << " rows, row count " << c.rowCount);
        printer->clear();
        const TextGrid grid = payments(c.gridRows);
        int pagina = 1;
        ASSERT_TRUE(ImprimirPagosCliente(grid, pagina, c.rowCount));
        const auto& doc = document();
        EXPECT_EQ(rowsPerPage(doc, "#"), c.perPage);
        EXPECT_EQ(pagina, doc.pageCount());
        EXPECT_FALSE(automaticBreaks(doc));
        for (int page = 1; page <= doc.pageCount(); ++page) {
            const QStringList texts = doc.pageTexts(page);
            EXPECT_EQ(texts[0], QStringLiteral("Pagina : %1").arg(page));
            // Texts 0 to 2 are the page header (page, date, time), so the column titles start at
            // index 3.
            EXPECT_EQ(texts.mid(3, kPaymentsStart.size()), kPaymentsStart);
            // The rule of 233 dashes is cut at the right edge: (11426 - 729) / 81 keeps 132.
            EXPECT_EQ(texts[3 + kPaymentsStart.size()], QString(132, QLatin1Char('-')));
        }
    }
}

TEST_F(ReportFixture, APageHeaderReadsTheDateAndTimeAtEveryPage)
{
    // Each page start takes the next clock value. Page 2 of this report therefore reads a time
    // after midnight, and both its date and its time differ from page 1.
    clock = {QDateTime(QDate(2026, 12, 14), QTime(23, 59, 58)), QDateTime(QDate(2026, 12, 15), QTime(0, 0, 3))};
    const TextGrid grid = payments(56);
    int pagina = 1;
    ASSERT_TRUE(ImprimirPagosCliente(grid, pagina, 56));
    const auto& doc = document();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pageTexts(1).mid(0, 3), (QStringList{"Pagina : 1", "Fecha : 14/12/2026", "Hora : 23:59:58"}));
    EXPECT_EQ(doc.pageTexts(2).mid(0, 3), (QStringList{"Pagina : 2", "Fecha : 15/12/2026", "Hora : 00:00:03"}));
}

TEST_F(ReportFixture, ALongCustomerNumberPushesTheRestOfItsPaymentToTheNextLine)
{
    // Five columns at 9 points are 405 twips: a six-character number runs past column 30.
    TextGrid grid = payments(55);
    grid.setTextMatrix(1, 1, "123456");
    int pagina = 1;
    ASSERT_TRUE(ImprimirPagosCliente(grid, pagina, 55));
    const auto& doc = document();
    EXPECT_EQ(doc.pageCount(), 1);  // the payment still counts as one row
    const auto find = [&](const QString& text) {
        return *std::find_if(doc.ops.begin(), doc.ops.end(), [&](const PrintOp& op) { return op.text == text; });
    };
    const PrintOp number = find("123456");
    const PrintOp name = find("CLIENTE 1");
    const PrintOp nextRow = find("#2");
    // A 9-point line is 9 × 20 = 180 twips.
    EXPECT_EQ(name.y, number.y + 180);
    // A 9-point character is 9 × 9 = 81 twips, so the name starts at column 29.
    EXPECT_EQ(name.x, 29 * 81);
    // The cells after the pushed name stay on the name's line, and the next payment starts one
    // line below it.
    EXPECT_EQ(find("CUOTA").y, name.y);
    EXPECT_EQ(nextRow.y, name.y + 180);
}

TEST_F(ReportFixture, TheCustomerSearchOf999DealsTakes14Pages)
{
    const TextGrid grid = deals(999);
    int pagina = 1;
    // The counts are 75 + 12 × 76 + 12 = 999.
    ASSERT_TRUE(ImprimirBusquedaClientes(grid, 1000, pagina));  // the window passes one past its last row
    const auto& doc = document();
    std::vector<int> expected{75};
    expected.insert(expected.end(), 12, 76);
    expected.push_back(12);
    EXPECT_EQ(rowsPerPage(doc, "#"), expected);
    EXPECT_EQ(pagina, 14);
    EXPECT_EQ(doc.pageTexts(14)[0], "Pagina : 14");
    // 1499 is the folder of deal 999 (500 + 999).
    EXPECT_EQ(doc.pageTexts(14).last(), "1499");  // the last listed deal; no empty line after it
    EXPECT_FALSE(automaticBreaks(doc));
}

TEST_F(ReportFixture, CustomerSearchCellsAreCutAfterTrimmingExceptPhoneAndFolder)
{
    TextGrid grid = deals(1);
    // Trimmed to 29 characters and then cut to 22, this gives "GONZALEZ RODRIGUEZ Y M". In the
    // same way the address is trimmed and cut to 28, and the town and vehicle to 16 and 21. The
    // phone is kept whole, and the folder is trimmed but not cut.
    grid.setTextMatrix(1, 1, "  GONZALEZ RODRIGUEZ Y MARTINEZ  ");  // 29 characters
    grid.setTextMatrix(1, 2, "VOLKSWAGEN - GOL TRENDLINE");
    grid.setTextMatrix(1, 4, " AVENIDA GENERAL RIVERA 12345 APTO 3");
    grid.setTextMatrix(1, 5, "CIUDAD DE LA COSTA");
    grid.setTextMatrix(1, 6, " 4512 ");
    int pagina = 1;
    ASSERT_TRUE(ImprimirBusquedaClientes(grid, 1, pagina));
    const QStringList texts = document().pageTexts(1);
    // The rule of 214 dashes at column 5 keeps (11426 - 288) / 72 = 154 of them.
    const QStringList row = texts.mid(texts.indexOf(QString(154, QLatin1Char('-'))) + 1);
    EXPECT_EQ(row, (QStringList{"GONZALEZ RODRIGUEZ Y M", "VOLKSWAGEN - GOL TREN", "099123456",
                                "AVENIDA GENERAL RIVERA 12345", "CIUDAD DE LA COS", "4512"}));
}

TEST_F(ReportFixture, ALongPhonePushesAddressTownAndFolderToTheNextLine)
{
    // Columns 70 to 85 at 8 points: 15 characters of 72 twips.
    TextGrid grid = deals(2);
    // A 20-character phone is longer than the 15 that fit between columns 70 and 85.
    grid.setTextMatrix(1, 3, "099123456 / 24001234");
    int pagina = 1;
    ASSERT_TRUE(ImprimirBusquedaClientes(grid, 2, pagina));
    const auto lines = document().pageLines(1);
    const auto at = lines.indexOf("#1 PEREZ FIAT - UNO 099123456 / 24001234");
    ASSERT_GE(at, 0) << lines.join("\n").toStdString();
    EXPECT_EQ(lines[at + 1], "RIVERA 1234 MONTEVIDEO 501");
    EXPECT_EQ(lines[at + 2], "#2 PEREZ FIAT - UNO 099123456 RIVERA 1234 MONTEVIDEO 502");
}

TEST_F(ReportFixture, APrinterFailureEndsTheReportWithAnErrorBox)
{
    // The next print job is made to fail. The report must return false, keep no document and show
    // one critical message box carrying the program's title.
    printer->failNext("La impresora no aceptó el trabajo");
    const TextGrid grid = payments(3);
    int pagina = 1;
    EXPECT_FALSE(ImprimirPagosCliente(grid, pagina, 3));
    EXPECT_TRUE(printer->documents().empty());
    ASSERT_EQ(messages->records().size(), 1u);
    EXPECT_EQ(messages->records()[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(messages->records()[0].title, "Dravona");
}

namespace {

// Compares a document with its stored page dump in tests/fixtures/printing.
// DRAVONA_UPDATE_GOLDEN=1 rewrites the stored dump instead (check the diff).
void expectGolden(const PrintDocument& doc, const QString& name)
{
    // Dumps live in one text file per name under the test fixtures folder.
    const QString path = QStringLiteral(DRAVONA_TEST_FIXTURES_DIR "/printing/%1.txt").arg(name);
    QFile file(path);
    // In update mode the dump is written and nothing is compared, so the test always passes.
    if (qEnvironmentVariableIsSet("DRAVONA_UPDATE_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(doc.dump().toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(doc.dump(), QString::fromUtf8(file.readAll()));
}

} // namespace

TEST_F(ReportFixture, GoldenPagesOfBothReports)
{
    TextGrid pagos = payments(2);
    // A 7-character customer number pushes the rest of payment 2 onto its next line, and its type
    // becomes VALE.
    pagos.setTextMatrix(2, 1, "1234567");  // pushes the rest of payment 2 to the next line
    pagos.setTextMatrix(2, 6, "VALE");
    int pagina = 1;
    ASSERT_TRUE(ImprimirPagosCliente(pagos, pagina, 2));
    expectGolden(document(), "pagos-cliente");

    TextGrid busqueda = deals(3);
    busqueda.setTextMatrix(2, 1, "");  // a deal without its customer row
    busqueda.setTextMatrix(3, 2, "CHEVROLET - ONIX LT 1.0 TURBO");
    pagina = 1;
    // A count of 4 is one past the last row, as in the search window.
    ASSERT_TRUE(ImprimirBusquedaClientes(busqueda, 4, pagina));
    expectGolden(document(), "busqueda-clientes");
}

namespace {

// Returns an empty string when the tool fails to start, exceeds 60 seconds or exits with an error,
// so the text checks below fail rather than hang.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST_F(ReportFixture, TheCustomerSearchRendersToAPdfWithTheRealFonts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The previous settings and back end are saved, PDF output is sent to the temporary folder and
    // the system back end is installed, so a real file with real font metrics is produced.
    const platform::PrinterSettings saved = platform::printerSettings();
    platform::setPrinterSettings({true, dir.path()});
    auto previous = platform::installPrinterBackend(platform::makeSystemPrinterBackend());

    TextGrid grid = deals(160);  // 75 + 76 + 9
    grid.setTextMatrix(1, 1, "  GONZALEZ RODRIGUEZ Y MARTINEZ  ");
    int pagina = 1;
    const bool ok = ImprimirBusquedaClientes(grid, 161, pagina);
    // The path is read before the back end is swapped back. Everything is restored before the
    // first ASSERT, because an ASSERT returns early and would otherwise leave the test's printer
    // installed for later tests.
    const QString file = platform::printer().lastResult().file;
    // The confirmation is expected to get the file path appended on its own line.
    platform::msgPrinted(QStringLiteral("El listado se imprimió con éxito"));
    platform::installPrinterBackend(previous);
    platform::setPrinterSettings(saved);

    ASSERT_TRUE(ok);
    EXPECT_EQ(pagina, 3);
    ASSERT_TRUE(file.startsWith(dir.path()));
    // The confirmation names the file.
    ASSERT_EQ(messages->texts(), QStringList{QStringLiteral("El listado se imprimió con éxito\nArchivo: ") + file});
    const QString info = run("pdfinfo", {file});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\n"))) << info.toStdString();
    const QString text = run("pdftotext", {"-layout", file, "-"});
    // pdftotext separates pages with form feeds.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains("Pagina : 1"));
    EXPECT_TRUE(pages[0].contains("Fecha : 14/12/2026"));
    EXPECT_TRUE(pages[0].contains("REPORTE DE BUSQUEDA"));
    // The trailing blank shows the name cell ends at the cut; MARTINEZ must not appear anywhere on
    // the page.
    EXPECT_TRUE(pages[0].contains("GONZALEZ RODRIGUEZ Y M "));
    EXPECT_FALSE(pages[0].contains("MARTINEZ"));
    EXPECT_TRUE(pages[0].contains("#75 PEREZ"));
    EXPECT_FALSE(pages[0].contains("#76 PEREZ"));
    EXPECT_TRUE(pages[1].contains("Pagina : 2"));
    EXPECT_TRUE(pages[1].contains("#151 PEREZ"));
    EXPECT_TRUE(pages[2].contains("Pagina : 3"));
    EXPECT_TRUE(pages[2].contains("#160 PEREZ"));
    // 660 is the folder of deal 160 (500 + 160), so the last deal is printed whole.
    EXPECT_TRUE(pages[2].contains("660")) << pages[2].toStdString();
}
