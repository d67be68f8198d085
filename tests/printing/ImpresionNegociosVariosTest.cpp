// The notary, transfer, reseller and commission reports.

#include "ReportFixture.h"

#include "printing/ModImpresion.h"

#include <functional>

using platform::PrintDocument;
using platform::PrintOp;
using platform::TextGrid;

namespace {

// A grid of `columns` columns: row 0 headers, then rows whose first cell is
// "#<row>", the others "c<column>" up to column 9 and empty after it.
TextGrid grid(int rows, int columns)
{
    // Builds the grid row by row: headers first, so the data rows land at indexes 1 to `rows`, the
    // indexes the reports read. For example, grid(2, 11) gives a header row H0..H10 and then rows
    // "#1", c1..c9, "", "".
    TextGrid g;
    QStringList header;
    for (int c = 0; c < columns; ++c)
        header << QStringLiteral("H%1").arg(c);
    g.addRow(header);
    for (int r = 1; r <= rows; ++r) {
        QStringList row{QStringLiteral("#%1").arg(r)};
        // Column 0 is skipped here because it already holds "#<row>". That is the only cell
        // starting with "#", which lets rowsPerPage count printed deals by that prefix.
        for (int c = 1; c < columns; ++c)
            row << (c < 10 ? QStringLiteral("c%1").arg(c) : QString());
        g.addRow(row);
    }
    return g;
}

// Adds the empty grid row the windows pass after their last listed deal.
TextGrid withEmptyRow(TextGrid g, int columns)
{
    // The appended row has no "#" cell, so it prints but is never counted as a deal; the row count
    // passed to the report must include it.
    g.addRow(QStringList(columns, QString()));
    return g;
}

// Returns one entry per page: how many texts on that page start with "#". A page holding only the
// empty row counts 0.
std::vector<int> rowsPerPage(const PrintDocument& doc)
{
    std::vector<int> out;
    for (int page = 1; page <= doc.pageCount(); ++page)
        out.push_back(static_cast<int>(ReportFixture::textsStarting(doc, page, "#").size()));
    return out;
}

// Returns the first text operation whose text matches exactly, in print order, or nullptr when
// none does.
const PrintOp* find(const PrintDocument& doc, const QString& text)
{
    for (const auto& op : doc.ops)
        if (op.kind == PrintOp::Kind::Text && op.text == text)
            return &op;
    return nullptr;
}

using Report = std::function<bool(const TextGrid&, int, int&)>;

// One report under test: a name for traces, the column count of its grid, an adapter to its print
// call, the title expected on every page and the number of deals on its first page.
struct Layout {
    const char* name;
    int columns;
    Report print;
    QString title;
    int perPage;
};

// Both commission reports break after 65 deals and the other three after 50. Each title is
// expected to upper-case the name argument, and the transfer and commission titles join their
// dates with "  -  ".
std::vector<Layout> layouts()
{
    return {
        {"escribania", 9,
         [](const TextGrid& g, int n, int& p) { return ImprimirNegociosEscribania(g, n, p, "7", "Otras", ""); },
         "LISTADO DE NEGOCIOS - ESCRIBANIA :OTRAS", 50},
        {"traslado", 9,
         [](const TextGrid& g, int n, int& p) {
             return ImprimirNegociosTraslado(g, n, p, "1/2/2026", "28/02/2026", "7", "rodavex");
         },
         "LISTADO DE TRASLADO DE RODAVEX ENTRE 1/2/2026  -  28/02/2026", 50},
        {"revendedor", 11,
         [](const TextGrid& g, int n, int& p) { return ImprimirNegociosRevendedor(g, n, p, "10,00", "7- Ana-Maria"); },
         "LISTADO DE NEGOCIOS POR REVENDEDOR - ANA-MARIA", 50},
        {"comisiones chevrolet", 11,
         [](const TextGrid& g, int n, int& p) {
             return ImprimirComisionesChevrolet(g, n, p, "01/01/2026", "31/12/2026", "5,00", "100,00");
         },
         "LISTADO DE COMISIONES CHEVROLET ENTRE 01/01/2026  -  31/12/2026", 65},
        {"comisiones", 11,
         [](const TextGrid& g, int n, int& p) {
             return ImprimirComisiones(g, n, p, "01/01/2026", "31/12/2026", "5,00", "100,00", "bbva");
         },
         "LISTADO DE COMISIONES BBVA ENTRE 01/01/2026  -  31/12/2026", 65},
    };
}

} // namespace

TEST_F(ReportFixture, DealReportsBreakPagesByTheirRowsPerPageAndRepeatTheTitle)
{
    for (const auto& l : layouts()) {
        // With n = 50, the four cases are: 0 deals give one page with none; 49 fit on one page; 50
        // push the empty row onto page 2; 101 give 50, then 51, then the empty row alone on page
        // 3.
        const int n = l.perPage;
        // listed deals -> rows on each page (the row after the last deal is the empty one)
        const std::vector<std::pair<int, std::vector<int>>> cases = {
            {0, {0}},
            {n - 1, {n - 1}},
            {n, {n, 0}},                     // the empty line opens page 2
            {2 * n + 1, {n, n + 1, 0}},
        };
        for (const auto& [listed, perPage] : cases) {
            SCOPED_TRACE(testing::Message() << l.name << ", " << listed << " deals");
            printer->clear();
            const TextGrid g = withEmptyRow(grid(listed, l.columns), l.columns);
            int pagina = 1;
            // The count is listed + 1 so that the empty row is printed. The report advances pagina
            // itself, so after the call it must equal the page count.
            ASSERT_TRUE(l.print(g, listed + 1, pagina));
            const auto& doc = document();
            EXPECT_EQ(rowsPerPage(doc), perPage);
            EXPECT_EQ(pagina, doc.pageCount());
            for (int page = 1; page <= doc.pageCount(); ++page) {
                const QStringList texts = doc.pageTexts(page);
                // Every page must begin with its own page header, and the title must be repeated
                // on every page.
                EXPECT_EQ(texts[0], QStringLiteral("Pagina : %1").arg(page));
                EXPECT_TRUE(texts.contains(l.title)) << texts.join(" | ").toStdString();
            }
        }
    }
}

TEST_F(ReportFixture, ResellerTitleTakesEverythingAfterTheFirstDash)
{
    // Cases: a lower-case name after the dash comes out upper-cased; a name of several words is
    // kept whole; an empty entry leaves the title ending in " - ".
    const std::pair<QString, QString> cases[] = {
        {"7- ANA-MARIA", "LISTADO DE NEGOCIOS POR REVENDEDOR - ANA-MARIA"},
        {"3- Automotora Sur", "LISTADO DE NEGOCIOS POR REVENDEDOR - AUTOMOTORA SUR"},
        {"", "LISTADO DE NEGOCIOS POR REVENDEDOR - "},
    };
    for (const auto& [entry, title] : cases) {
        SCOPED_TRACE(entry.toStdString());
        printer->clear();
        int pagina = 1;
        ASSERT_TRUE(ImprimirNegociosRevendedor(grid(1, 11), 1, pagina, "0", entry));
        EXPECT_TRUE(document().pageTexts(1).contains(title)) << document().pageTexts(1).join(" | ").toStdString();
    }
}

TEST_F(ReportFixture, ResellerReportPrintsPesoDebtsBelowTheDollarDebtAndAPesoTotal)
{
    TextGrid g = grid(3, 11);
    // Column 7 holds the dollar debts 100, 200 and 300, which the test uses as its landmark for
    // the DEUDA column.
    for (int r = 1; r <= 3; ++r)
        g.setTextMatrix(r, 7, QStringLiteral("%1").arg(r * 100));
    // The peso debt is nonzero, zero and empty in turn. The test expects a peso line for the first
    // row only, and no "0 $" text for the zero.
    g.setTextMatrix(1, kColumnaDeudaPesosRevendedor, "2500,5");
    g.setTextMatrix(2, kColumnaDeudaPesosRevendedor, "0");
    g.setTextMatrix(3, kColumnaDeudaPesosRevendedor, "");
    int pagina = 1;
    // The trailing argument is the peso total; passing it adds a second total line under the
    // dollar total.
    ASSERT_TRUE(ImprimirNegociosRevendedor(g, 3, pagina, "600,00", "1- X", "2.500,50"));
    const auto& doc = document();
    const PrintOp* dollars = find(doc, "100");
    const PrintOp* pesos = find(doc, "2500,5 $");
    ASSERT_TRUE(dollars && pesos);
    EXPECT_EQ(pesos->x, dollars->x);                 // under DEUDA
    // With the fixture's 20 twips per point per line, an 8-point line is 160 twips.
    EXPECT_EQ(pesos->y, dollars->y + 160);           // on the row's next line (8 points)
    EXPECT_EQ(find(doc, "#2")->y, pesos->y + 160);   // the next deal follows
    EXPECT_EQ(textsStarting(doc, 1, "0 $").size(), 0);
    const QStringList lines = doc.pageLines(1);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[lines.size() - 2], "MONTO TOTAL DE DEUDA(U$S) : 600,00");
    EXPECT_EQ(lines.last(), "MONTO TOTAL DE DEUDA($) : 2.500,50");

    // All-dollar data: no peso line at all.
    printer->clear();
    pagina = 1;
    // Same grid, but without the peso total argument the dollar total ends the page.
    ASSERT_TRUE(ImprimirNegociosRevendedor(g, 3, pagina, "600,00", "1- X"));
    EXPECT_EQ(document().pageLines(1).last(), "MONTO TOTAL DE DEUDA(U$S) : 600,00");
}

TEST_F(ReportFixture, NotaryReportShowsTheYearLineOnlyWithAYearAndCutsBeforeTrimming)
{
    TextGrid g = grid(1, 9);
    // With its 2 leading blanks, cutting the name to 26 characters and then trimming leaves the 24
    // characters "GONZALEZ RODRIGUEZ Y MAR". Trimming first would keep 2 more letters.
    g.setTextMatrix(1, 2, "  GONZALEZ RODRIGUEZ Y MARTINEZ");  // the first 26 characters include the blanks
    g.setTextMatrix(1, 4, "ONIX LT 1.0 TURBO PREMIER");         // 25 characters
    int pagina = 1;
    // The count " 1" keeps its leading blank in the closing line, and the lower-case name is
    // expected upper-cased in the title.
    ASSERT_TRUE(ImprimirNegociosEscribania(g, 1, pagina, " 1", "quenda mirvel", "2024"));
    const auto& doc = document();
    const QStringList texts = doc.pageTexts(1);
    EXPECT_TRUE(texts.contains("LISTADO DE NEGOCIOS - ESCRIBANIA :QUENDA MIRVEL"));
    const PrintOp* year = find(doc, "AÑO : 2024");
    ASSERT_TRUE(year);
    EXPECT_TRUE(year->font.bold);
    EXPECT_EQ(year->font.size, 10);
    EXPECT_EQ(year->font.name, "Calibri");
    EXPECT_TRUE(find(doc, "LISTADO DE NEGOCIOS - ESCRIBANIA :QUENDA MIRVEL")->font.bold);
    // Column headers use plain Calibri 9; the title and the year line are bold.
    EXPECT_EQ(find(doc, "NEGOCIO")->font, (platform::PrintFont{"Calibri", 9, false, false, false}));
    EXPECT_TRUE(texts.contains("GONZALEZ RODRIGUEZ Y MAR"));
    EXPECT_TRUE(texts.contains("ONIX LT 1.0 TURBO PRE"));
    EXPECT_EQ(doc.pageLines(1).last(), "CANTIDAD :  1");  // the count as it stands

    printer->clear();
    pagina = 1;
    // With an empty name and year, the title stops at the colon and no "AÑO :" text is printed.
    ASSERT_TRUE(ImprimirNegociosEscribania(g, 1, pagina, "1", "", ""));
    EXPECT_TRUE(document().pageTexts(1).contains("LISTADO DE NEGOCIOS - ESCRIBANIA :"));
    EXPECT_EQ(textsStarting(document(), 1, "AÑO :").size(), 0);
}

TEST_F(ReportFixture, CommissionReportsPrintTheirOwnPriceColumnAndTotals)
{
    TextGrid g = grid(1, 11);
    // Column 7 is the bank price and column 8 the Chevrolet price; each report must print only its
    // own.
    g.setTextMatrix(1, 7, "20000,00");
    g.setTextMatrix(1, 8, "21000,00");
    int pagina = 1;
    // The arguments after the dates are the commission and then the amount, as the closing line
    // shows: amount first, commission second.
    ASSERT_TRUE(ImprimirComisionesChevrolet(g, 1, pagina, "1/1/2026", "31/1/2026", "630,00", "21.000,00"));
    EXPECT_TRUE(document().pageTexts(1).contains("21000,00"));
    EXPECT_FALSE(document().pageTexts(1).contains("20000,00"));
    EXPECT_TRUE(document().pageTexts(1).contains("PRECIO CH."));
    EXPECT_EQ(document().pageLines(1).last(),
              "MONTO : 21.000,00 U$S        COMISIONES : 630,00 U$S");

    printer->clear();
    pagina = 1;
    // The bank name is upper-cased into the title.
    ASSERT_TRUE(ImprimirComisiones(g, 1, pagina, "1/1/2026", "31/1/2026", "400,00", "20.000,00", "santander"));
    EXPECT_TRUE(document().pageTexts(1).contains("20000,00"));
    EXPECT_FALSE(document().pageTexts(1).contains("21000,00"));
    EXPECT_TRUE(document().pageTexts(1).contains("LISTADO DE COMISIONES SANTANDER ENTRE 1/1/2026  -  31/1/2026"));
}

TEST_F(ReportFixture, TransferReportCutsTheCustomerAndPrintsTheModelWhole)
{
    TextGrid g = grid(1, 9);
    // The customer in column 3 is 50 characters long and is expected cut to 27, while the
    // 25-character model in column 5 is printed whole.
    g.setTextMatrix(1, 3, QString(50, QLatin1Char('N')));
    g.setTextMatrix(1, 5, "ONIX LT 1.0 TURBO PREMIER");
    g.setTextMatrix(1, 8, "ANSELVO");
    int pagina = 1;
    ASSERT_TRUE(ImprimirNegociosTraslado(g, 1, pagina, "1/1/2026", "31/1/2026", "1", "anselvo"));
    const QStringList texts = document().pageTexts(1);
    EXPECT_TRUE(texts.contains(QString(27, QLatin1Char('N'))));
    EXPECT_TRUE(texts.contains("ONIX LT 1.0 TURBO PREMIER"));
    EXPECT_TRUE(texts.contains("ANSELVO"));
    EXPECT_EQ(document().pageLines(1).last(), "CANTIDAD : 1");
}
