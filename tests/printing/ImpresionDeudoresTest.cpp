// The two debtor reports on small grids: the rows-per-page rule, the cut of
// long names, the currency column and the totals with their peso line.
#include "ReportFixture.h"

#include "printing/ModImpresion.h"

#include <algorithm>

using platform::PrintDocument;
using platform::PrintOp;
using platform::TextGrid;

namespace {

// A grid of frmDeudores: names "#<row> ..." so the rows can be counted.
TextGrid debtors(int rows)
{
    TextGrid grid;
    grid.addRow({"Ident", "Nombre", "Telefonos", "Saldo Vencido", "Saldo x Vencer", "Saldo Total", "Ultimo Pago",
                 "Moneda"});
    for (int r = 1; r <= rows; ++r)
        grid.addRow({QString::number(r), QStringLiteral("#%1 GOMEZ").arg(r), "24001234 - 099123456", "100,00",
                     "50,00", "150,00", "01/12/2026", r % 2 ? "U$S" : "$"});
    return grid;
}

// A grid of frmDeudoresVencido.
TextGrid overdue(int rows)
{
    // The overdue grid has six columns, with a telephone cell that begins with " - " and an empty
    // last-payment cell; odd rows are in U$S and even rows in "$".
    TextGrid grid;
    grid.addRow({"Ident", "Nombre", "Telefonos", "Saldo Vencido", "Ultimo Pago", "Moneda"});
    for (int r = 1; r <= rows; ++r)
        grid.addRow({QString::number(r), QStringLiteral("#%1 GOMEZ").arg(r), " - 099123456", "100,00", "",
                     r % 2 ? "U$S" : "$"});
    return grid;
}

// Counts, for each page, the texts that begin with "#", which are the printed names. A page with
// no rows counts 0, so an empty grid yields {0}.
std::vector<int> rowsPerPage(const PrintDocument& doc)
{
    std::vector<int> out;
    for (int page = 1; page <= doc.pageCount(); ++page)
        out.push_back(int(ReportFixture::textsStarting(doc, page, "#").size()));
    return out;
}

const PrintOp* find(const PrintDocument& doc, const QString& text)
{
    // Matches any kind of op by its text alone and returns the first match in document order, or
    // nullptr when nothing matches.
    auto it = std::find_if(doc.ops.begin(), doc.ops.end(), [&](const PrintOp& op) { return op.text == text; });
    return it == doc.ops.end() ? nullptr : &*it;
}

bool automaticBreaks(const PrintDocument& doc)
{
    // True when any NewPage op carries the automatic flag. Every case expects false, so all page
    // breaks come from the reports' own row counting.
    return std::any_of(doc.ops.begin(), doc.ops.end(),
                       [](const PrintOp& op) { return op.kind == PrintOp::Kind::NewPage && op.automatic; });
}

// At 9 points a character column is 81 twips: column n starts at (n - 1) * 81.
constexpr double kColumna = 81;

} // namespace

TEST_F(ReportFixture, DebtorReportsBreakPagesByTheirRowsPerPage)
{
    struct Case { bool vencido; int rows; std::vector<int> perPage; };
    // Debtors take 25 rows on page 1 and 26 on each later page; overdue takes 28, then 29. For
    // example, 52 rows gives 25 + 26 = 51, which leaves 1 row for page 3.
    const Case cases[] = {
        {false, 0, {0}},
        {false, 25, {25}},
        {false, 26, {25, 1}},          // the 26th opens page 2
        {false, 52, {25, 26, 1}},      // later pages take 26
        {true, 28, {28}},
        {true, 29, {28, 1}},
        {true, 58, {28, 29, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.vencido ? "overdue " : "debtors ") << c.rows);
        // Clears the recorder so that document() holds only this case's report.
        printer->clear();
        int pagina = 1;
        if (c.vencido)
            ASSERT_TRUE(ImprimirDeudoresVencido(overdue(c.rows), c.rows, pagina, "0,00", ""));
        else
            ASSERT_TRUE(ImprimirDeudores(debtors(c.rows), c.rows, pagina, "0", "0,00", "0,00", "0,00", "", "", ""));
        const PrintDocument& doc = document();
        EXPECT_EQ(rowsPerPage(doc), c.perPage);
        // The report leaves pagina at the number of the last page it printed.
        EXPECT_EQ(pagina, doc.pageCount());
        EXPECT_FALSE(automaticBreaks(doc));
        const QString title = c.vencido ? "LISTADO DE DEUDORES CON SALDO VENCIDO" : "LISTADO DE DEUDORES";
        // Every page repeats the four-text page start with its own number, the same date and time,
        // and the report's title.
        for (int page = 1; page <= doc.pageCount(); ++page) {
            const QStringList texts = doc.pageTexts(page);
            EXPECT_EQ(texts.mid(0, 4), (QStringList{QStringLiteral("Pagina : %1").arg(page), "Fecha : 14/12/2026",
                                                    "Hora : 10:30:05", title}));
        }
    }
}

TEST_F(ReportFixture, DebtorRowsCutTheNameTo44AndPrintTheCurrencyLast)
{
    TextGrid grid = debtors(2);
    // 50 characters with a blank at 44: the trimmed first 44 characters.
    grid.setTextMatrix(1, 1, QStringLiteral("RODRIGUEZ FERNANDEZ MARIA DEL CARMEN ALBERT SUAREZ"));
    // The premise for the cut: character 44 is a blank. Cutting to 44 characters and trimming
    // leaves 43, ending in "ALBERT".
    ASSERT_EQ(grid.textMatrix(1, 1).size(), 50);
    int pagina = 1;
    ASSERT_TRUE(ImprimirDeudores(grid, 2, pagina, "2", "200,00", "100,00", "300,00", "", "", ""));
    const QStringList lines = document().pageLines(1);
    EXPECT_TRUE(lines.contains("RODRIGUEZ FERNANDEZ MARIA DEL CARMEN ALBERT 24001234 - 099123456 100,00 50,00 "
                               "150,00 01/12/2026 U$S"))
        << lines.join("\n").toStdString();
    EXPECT_TRUE(lines.contains("NOMBRE TELEFONOS SALDO VENC. SALDO x VENC. SALDO TOTAL. ULTIMO PAGO MON."));
    const PrintOp* mon = find(document(), "MON.");
    ASSERT_NE(mon, nullptr);
    // At 81 twips a column, column 130 starts at 129 * 81 = 10449.
    EXPECT_EQ(mon->x, 129 * kColumna);
    // Each row is a closed line followed by an empty one.
    const PrintOp* row1 = find(document(), "#2 GOMEZ");
    // "$" is the currency of the even second row. It sits on the same y as that row's name, so the
    // currency closes the row's own line.
    const PrintOp* peso = find(document(), "$");
    ASSERT_TRUE(row1 && peso);
    EXPECT_EQ(peso->x, 129 * kColumna);
    EXPECT_EQ(peso->y, row1->y);

    printer->clear();
    TextGrid v = overdue(1);
    // Two blanks plus 48 N's: the first 44 characters hold 42 N's, and the trim removes the
    // blanks.
    v.setTextMatrix(1, 1, QStringLiteral("  ") + QString(48, QLatin1Char('N')));
    ASSERT_TRUE(ImprimirDeudoresVencido(v, 1, pagina = 1, "100,00", ""));
    EXPECT_NE(find(document(), QString(42, QLatin1Char('N'))), nullptr);   // two of the 44 were blanks
    const PrintOp* monV = find(document(), "MON.");
    ASSERT_NE(monV, nullptr);
    // The overdue layout puts the currency three columns further right, at column 133.
    EXPECT_EQ(monV->x, 132 * kColumna);
    EXPECT_EQ(find(document(), "U$S")->x, 132 * kColumna);
}

TEST_F(ReportFixture, DebtorTotalsPrintThePesoLineOnlyWhenThereArePesoRows)
{
    int pagina = 1;
    // The last three arguments are the peso totals. Because they are not empty, a second totals
    // line prints.
    ASSERT_TRUE(ImprimirDeudores(debtors(2), 2, pagina, "2", "100,00", "50,00", "150,00", "100,00", "50,00",
                                 "150,00"));
    const PrintDocument& doc = document();
    struct Twin { const char* dollars; const char* pesos; int column; };
    // The dollar totals start at columns 40, 65 and 95, so x is (column - 1) * 81.
    const Twin twins[] = {
        {"SALDO VENCIDO : 100,00", "SALDO VENCIDO : 100,00 $", 40},
        {"SALDO POR VENCER : 50,00", "SALDO POR VENCER : 50,00 $", 65},
        {"SALDO TOTAL : 150,00", "SALDO TOTAL : 150,00 $", 95},
    };
    const PrintOp* count = find(doc, "TOTAL : 2");
    ASSERT_NE(count, nullptr);
    // The count "TOTAL : 2" starts at column 20, and the dollar totals share its y.
    EXPECT_EQ(count->x, 19 * kColumna);
    for (const Twin& t : twins) {
        SCOPED_TRACE(t.dollars);
        const PrintOp* d = find(doc, QString::fromUtf8(t.dollars));
        const PrintOp* p = find(doc, QString::fromUtf8(t.pesos));
        ASSERT_TRUE(d && p);
        EXPECT_EQ(d->x, (t.column - 1) * kColumna);
        EXPECT_EQ(p->x, d->x);
        EXPECT_EQ(d->y, count->y);
        // One open blank line between the two totals lines: two lines of 9 points.
        EXPECT_EQ(p->y, d->y + 2 * 180);
    }
    // The peso line carries the three totals with "$" but repeats no count.
    EXPECT_EQ(doc.pageLines(1).last(), "SALDO VENCIDO : 100,00 $ SALDO POR VENCER : 50,00 $ SALDO TOTAL : 150,00 $");

    // All-dollar data: the totals line closes the report.
    printer->clear();
    // Assigning pagina = 1 inside the call resets the page counter that the report takes by
    // reference.
    ASSERT_TRUE(ImprimirDeudores(debtors(1), 1, pagina = 1, "1", "100,00", "50,00", "150,00", "", "", ""));
    EXPECT_EQ(document().pageLines(1).last(),
              "TOTAL : 1 SALDO VENCIDO : 100,00 SALDO POR VENCER : 50,00 SALDO TOTAL : 150,00");

    printer->clear();
    // In the overdue report, the second total is the peso figure, printed on the line after the
    // dollar one.
    ASSERT_TRUE(ImprimirDeudoresVencido(overdue(2), 2, pagina = 1, "100,00", "100,00"));
    const QStringList lines = document().pageLines(1);
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{"SALDO VENCIDO : 100,00", "SALDO VENCIDO : 100,00 $"}));
    // The overdue peso line starts at column 20: 19 * 81 = 1539.
    EXPECT_EQ(find(document(), "SALDO VENCIDO : 100,00 $")->x, 19 * kColumna);
    printer->clear();
    // An empty peso total leaves the dollar line last.
    ASSERT_TRUE(ImprimirDeudoresVencido(overdue(1), 1, pagina = 1, "100,00", ""));
    EXPECT_EQ(document().pageLines(1).last(), "SALDO VENCIDO : 100,00");
}

TEST_F(ReportFixture, ALongTotalPushesTheRestOfTheDebtorTotalsToTheNextLine)
{
    // From column 40 to 65 are 25 columns: the label and a long total run past it.
    int pagina = 1;
    // "SALDO VENCIDO : 1234567,89" has 16 + 10 = 26 characters. Starting at column 40, it ends at
    // column 65, so the position is past column 65 and the next total moves down a line.
    ASSERT_TRUE(ImprimirDeudores(debtors(1), 1, pagina, "1", "1234567,89", "0,00", "1234567,89", "", "", ""));
    const PrintDocument& doc = document();
    const PrintOp* vencido = find(doc, "SALDO VENCIDO : 1234567,89");
    const PrintOp* porVencer = find(doc, "SALDO POR VENCER : 0,00");
    ASSERT_TRUE(vencido && porVencer);
    // One 9-point line is 180 twips below, and the total keeps its column 65: x = 64 * 81.
    EXPECT_EQ(porVencer->y, vencido->y + 180);
    EXPECT_EQ(porVencer->x, 64 * kColumna);
}
