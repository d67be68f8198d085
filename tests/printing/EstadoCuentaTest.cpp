// The ledger statement of a customer: its page start, the rows per page, the
// cells printed as the grid holds them and the balance at the end.
#include "ReportFixture.h"

#include "printing/ModImpresion.h"

#include <QFile>
#include <algorithm>
#include <stdexcept>

using platform::PrintDocument;
using platform::PrintOp;
using platform::TextGrid;

namespace {

// A ledger grid: row 0 the window's headers, then movements whose date cell
// is "#<row>".
TextGrid movements(int rows)
{
    TextGrid grid;
    grid.addRow({"Fecha", "Tipo", "Concepto", "Debe", "Haber", "Saldo"});
    for (int r = 1; r <= rows; ++r)
        grid.addRow({QStringLiteral("#%1").arg(r), "CUOTA", QStringLiteral("cuota %1").arg(r), "10,00", "",
                     QStringLiteral("%1,00").arg(10 * r)});
    return grid;
}

std::vector<int> rowsPerPage(const PrintDocument& doc)
{
    std::vector<int> out;
    for (int page = 1; page <= doc.pageCount(); ++page)
        out.push_back(int(ReportFixture::textsStarting(doc, page, "#").size()));
    return out;
}

const PrintOp& textOp(const PrintDocument& doc, int page, const QString& text)
{
    for (const auto& op : doc.ops)
        if (op.kind == PrintOp::Kind::Text && op.page == page && op.text == text)
            return op;
    throw std::runtime_error("no such text: " + text.toStdString());
}

const QStringList kHeadings{"FECHA", "TIPO", "CONCEPTO", "DEBE", "HABER", "SALDO"};

// The report's columns reach column 140 at 9 points: with the fixed metrics
// of the tests (81 twips a column) that needs a page a little wider than A4.
struct LedgerReport : ReportFixture {
    platform::ScopedRecordingPrinter printer{std::make_shared<platform::RecordingPrinterBackend>(
        std::make_shared<platform::FixedMetrics>(), QSizeF(12000, platform::RecordingPrinterBackend::kA4Height))};
    const PrintDocument& document() { return printer->last(); }
};

} // namespace

TEST_F(LedgerReport, LedgerStatementPagesHold60MovementsThen61)
{
    const struct {
        int gridRows;
        int rowCount;
        std::vector<int> perPage;
    } cases[] = {
        {0, 0, {0}},            // nothing listed: the page start and the balance
        {60, 60, {60}},
        {61, 61, {60, 1}},      // the 61st opens page 2
        {122, 122, {60, 61, 1}},
        {3, 9, {3}},            // a count past the grid's last row stops there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gridRows << " movements, row count " << c.rowCount);
        printer->clear();
        const TextGrid grid = movements(c.gridRows);
        int pagina = 1;
        ASSERT_TRUE(ImprimirEstadoCuenta(grid, c.rowCount, pagina, "ana pérez", "dolares", "1220,00"));
        const PrintDocument& doc = document();
        EXPECT_EQ(rowsPerPage(doc), c.perPage);
        EXPECT_EQ(pagina, doc.pageCount());
        for (int page = 1; page <= doc.pageCount(); ++page) {
            SCOPED_TRACE(page);
            const QStringList texts = doc.pageTexts(page);
            EXPECT_EQ(texts.mid(0, 5), (QStringList{QStringLiteral("Pagina : %1").arg(page), "Fecha : 14/12/2026",
                                                    "Hora : 10:30:05", "ESTADO DE CUENTA DEL CLIENTE - ANA PÉREZ",
                                                    "MONEDA : DOLARES"}));
            EXPECT_EQ(texts.mid(5, 6), kHeadings);
            EXPECT_EQ(textOp(doc, page, "MONEDA : DOLARES").font.size, page == 1 ? 11 : 12);
            EXPECT_EQ(textOp(doc, page, "SALDO").font.size, 9);
        }
        const QStringList last = doc.pageTexts(doc.pageCount());
        EXPECT_EQ(last.last(), "SALDO :  1220,00");
        EXPECT_EQ(textOp(doc, doc.pageCount(), "SALDO :  1220,00").font.size, 11);
        for (const auto& op : doc.ops)
            EXPECT_FALSE(op.kind == PrintOp::Kind::NewPage && op.automatic);
    }
}

TEST_F(LedgerReport, LedgerStatementCellsPrintUntrimmedAndALongConceptPushesTheAmountsDown)
{
    TextGrid grid = movements(2);
    grid.setTextMatrix(1, 2, "   con blancos ");
    // Forty columns of 81 twips lie between the concepto and the debit.
    grid.setTextMatrix(2, 2, QString(45, QLatin1Char('x')));
    int pagina = 1;
    ASSERT_TRUE(ImprimirEstadoCuenta(grid, 2, pagina, "Ana", "PESOS", ""));
    const PrintDocument& doc = document();
    EXPECT_EQ(textOp(doc, 1, "   con blancos ").x, 59 * 81);
    const PrintOp& concepto = textOp(doc, 1, QString(45, QLatin1Char('x')));
    const PrintOp& debit = *std::find_if(doc.ops.begin(), doc.ops.end(), [&](const PrintOp& op) {
        return op.text == "10,00" && op.y > concepto.y;
    });
    EXPECT_EQ(debit.y, concepto.y + 180);
    EXPECT_EQ(debit.x, 99 * 81);
    EXPECT_EQ(textOp(doc, 1, "20,00").y, debit.y);
    // An empty balance prints the label and the two blanks alone.
    EXPECT_EQ(doc.pageTexts(1).last(), "SALDO :  ");
}

namespace {

void expectGolden(const PrintDocument& doc, const QString& name)
{
    const QString path = QStringLiteral(DRAVONA_TEST_FIXTURES_DIR "/printing/%1.txt").arg(name);
    QFile file(path);
    if (qEnvironmentVariableIsSet("DRAVONA_UPDATE_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(doc.dump().toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(doc.dump(), QString::fromUtf8(file.readAll()));
}

} // namespace

TEST_F(LedgerReport, GoldenPagesOfTheLedgerStatement)
{
    TextGrid grid = movements(61);
    grid.setTextMatrix(2, 3, "");
    grid.setTextMatrix(2, 4, "30,00");
    int pagina = 1;
    ASSERT_TRUE(ImprimirEstadoCuenta(grid, 61, pagina, "Ana", "PESOS", "580,00"));
    expectGolden(document(), "estado-cuenta");
}
