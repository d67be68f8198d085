#include "platform/FlexGrid.h"
#include "platform/Regional.h"
#include "support/GridRows.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using platform::FlexGrid;

namespace {

// A grid of the usual shape: header row, two columns, a few rows.
void shape(FlexGrid& grid, int rows)
{
    grid.setRows(rows);
    grid.setCols(2);
    grid.setTextMatrix(0, 0, "Ident");
    grid.setTextMatrix(0, 1, "Nombre");
    grid.setColWidth(0, 1000);
    grid.setColWidth(1, 5500);
}

} // namespace

TEST(FlexGrid, HeaderRowIsACellRowThatClearEmptiesWithTheRest)
{
    FlexGrid grid;
    shape(grid, 5);
    grid.setTextMatrix(1, 0, "7");
    grid.setTextMatrix(1, 1, "AUTOS DEL SUR");

    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Nombre");
    EXPECT_EQ(grid.model()->rowCount(), 4);  // the view shows the data rows under the header
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), "AUTOS DEL SUR");

    grid.clear();
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(grid.cols(), 2);
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            EXPECT_TRUE(grid.textMatrix(r, c).isEmpty()) << r << "," << c;
    EXPECT_TRUE(grid.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty());
}

TEST(FlexGrid, CellsOutsideTheGridReadEmptyAndIgnoreWrites)
{
    FlexGrid grid;
    shape(grid, 2);
    grid.setTextMatrix(2, 0, "lost");
    grid.setTextMatrix(1, 2, "lost");
    grid.setTextMatrix(-1, 0, "lost");
    EXPECT_EQ(grid.textMatrix(2, 0), "");
    EXPECT_EQ(grid.textMatrix(1, 2), "");
    EXPECT_EQ(grid.textMatrix(-1, 0), "");
}

TEST(FlexGrid, ColumnWidthsAreTwipsAtFifteenToThePixel)
{
    FlexGrid grid;
    shape(grid, 3);
    EXPECT_EQ(grid.colWidth(0), 1000);
    EXPECT_EQ(grid.colWidth(1), 5500);
    EXPECT_EQ(grid.columnWidth(0), 66);
    EXPECT_EQ(grid.columnWidth(1), 366);
}

TEST(FlexGrid, GrowingGridGainsOneRowAtATimeAndShrinksBackToItsHeader)
{
    FlexGrid grid;
    shape(grid, 1);
    for (int i = 1; i <= 3; ++i) {
        const int row = grid.addRow();
        EXPECT_EQ(row, i);
        grid.setTextMatrix(row, 0, QString::number(i));
    }
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.textMatrix(3, 0), "3");

    grid.setRows(1);
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_EQ(grid.textMatrix(0, 1), "Nombre");  // the header survives the cut
    EXPECT_EQ(grid.addRow(), 1);
    EXPECT_EQ(grid.textMatrix(1, 0), "");        // a regrown row starts empty
}

TEST(FlexGrid, ColumnsChangeKeepsTheCellsThatRemain)
{
    FlexGrid grid;
    shape(grid, 3);
    grid.setTextMatrix(2, 1, "B");
    grid.setCols(3);
    EXPECT_EQ(grid.textMatrix(2, 1), "B");
    EXPECT_EQ(grid.textMatrix(2, 2), "");
    grid.setCols(1);
    grid.setCols(2);
    EXPECT_EQ(grid.textMatrix(2, 1), "");
}

TEST(FlexGrid, CellsKeepTheirTextsThroughRewritesCutsAndColumnChanges)
{
    // Texts of every width: plain, accented, a sign outside Latin-1 and one
    // outside the first plane, empty.
    const QStringList muestras{"7", "PEÑA ÁLVAREZ", "€ 1500,50", "😀 fin", "", "SAB 1234", "x"};
    auto texto = [&](int fila, int col) {
        return muestras[(fila + col) % muestras.size()] + QString::number(fila % 97);
    };
    FlexGrid grid;
    grid.setCols(3);
    grid.setRows(20001);
    for (int r = 1; r <= 20000; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setTextMatrix(r, c, texto(r, c));
    // Rewrites shorter, longer and empty, each read back as written.
    grid.setTextMatrix(5, 0, "corto");
    grid.setTextMatrix(6, 1, QString(300, QChar(u'ñ')));
    grid.setTextMatrix(7, 2, "");
    grid.setTextMatrix(8, 0, texto(8, 0) + texto(8, 0));
    EXPECT_EQ(grid.textMatrix(5, 0), "corto");
    EXPECT_EQ(grid.textMatrix(6, 1), QString(300, QChar(u'ñ')));
    EXPECT_EQ(grid.textMatrix(7, 2), "");
    EXPECT_EQ(grid.textMatrix(8, 0), texto(8, 0) + texto(8, 0));
    // Cut back to a few rows (the texts of the rest are given up) and rewritten
    // again: what remains reads as it was.
    grid.setRows(50);
    for (int r = 10; r < 50; ++r)
        grid.setTextMatrix(r, 1, texto(r, 2));
    grid.setCols(2);
    for (int r = 10; r < 50; ++r) {
        ASSERT_EQ(grid.textMatrix(r, 0), texto(r, 0)) << r;
        ASSERT_EQ(grid.textMatrix(r, 1), texto(r, 2)) << r;
        ASSERT_EQ(grid.textMatrix(r, 2), "") << r;
    }
    EXPECT_EQ(grid.textMatrix(5, 0), "corto");
    EXPECT_EQ(grid.textMatrix(6, 1), QString(300, QChar(u'ñ')));
    EXPECT_EQ(grid.model()->index(7, 0).data().toString(), texto(8, 0) + texto(8, 0));
}

TEST(FlexGrid, MouseClickOnACellSetsRowAndRowSelThenSignals)
{
    FlexGrid grid;
    shape(grid, 10);
    grid.resize(600, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy clicks(&grid, &FlexGrid::cellClicked);
    int rowAtSignal = -1;
    QObject::connect(&grid, &FlexGrid::cellClicked, &grid, [&] { rowAtSignal = grid.rowSel(); });

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(3, 1).center());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(rowAtSignal, 3);
    EXPECT_EQ(grid.row(), 3);

    // A click on the header row leaves the selection where it was.
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, grid.cellRect(0, 0).center());
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(grid.rowSel(), 3);

    grid.clickCell(7, 0);
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_EQ(grid.row(), 7);
    EXPECT_EQ(grid.rowSel(), 7);
    EXPECT_EQ(grid.currentIndex().row(), 6);

    grid.clearRowSelection();
    EXPECT_EQ(grid.rowSel(), 0);
    EXPECT_FALSE(grid.selectionModel()->hasSelection());
}

TEST(FlexGrid, ShrinkingBelowTheSelectedRowMovesTheSelectionUp)
{
    FlexGrid grid;
    shape(grid, 10);
    grid.setRow(8);
    grid.setRows(4);
    EXPECT_EQ(grid.rowSel(), 3);
    grid.setRows(1);
    EXPECT_EQ(grid.rowSel(), 0);
}

TEST(FlexGrid, FillWithRedrawOffReachesTheViewWhenRedrawReturns)
{
    FlexGrid grid;
    shape(grid, 1);
    grid.setRow(0);
    grid.setRedraw(false);
    for (int i = 1; i <= 50; ++i)
        grid.setTextMatrix(grid.addRow(), 1, QString("N%1").arg(i));
    grid.setRedraw(true);
    EXPECT_EQ(grid.model()->rowCount(), 50);
    EXPECT_EQ(grid.model()->index(49, 1).data().toString(), "N50");
    EXPECT_EQ(grid.colWidth(1), 5500);
    EXPECT_EQ(grid.columnWidth(1), 366);  // the reset kept the widths
}

// The general alignment: a cell that reads as a number to the right, any other
// text to the left, by the rule that reads typed amounts (the regional decimal
// separator and digit grouping).
TEST(FlexGrid, ACellThatReadsAsANumberIsAlignedRightAnyOtherTextLeft)
{
    struct Case { const char* text; bool right; char decimal; };
    const Case cases[] = {
        {"1500,50", true, ','},        // an amount as the program shows it
        {"0,00", true, ','},
        {"-12,5", true, ','},
        {"+3", true, ','},
        {"100000", true, ','},         // a refinancing number
        {" 42  ", true, ','},
        {"21500.50", true, ','},       // a price typed with a point
        {"1.234.567,89", true, ','},
        {"12.345.678", true, ','},
        {"25.000", true, ','},
        {"1.500,5", true, ','},
        {"1,234,567.89", false, ','},  // grouped the other way
        {"01/02/2026", false, ','},
        {"14:05:09", false, ','},
        {"ANA PEREZ", false, ','},
        {"REFINANCIACION", false, ','},
        {"N-1", false, ','},
        {"1234567-8", false, ','},
        {"U$S", false, ','},
        {"$", false, ','},
        {"", false, ','},
        {"-", false, ','},
        {",5", true, ','},             // a typed amount reads so: 0,5 and 5
        {"5,", true, ','},
        {"1.5.00", false, ','},
        {"1,500.75", false, ','},
        {"1,5,3", false, ','},
        {"1.23,4", false, ','},
        {"12.34.567", false, ','},
        {"1 234", false, ','},
        {"1e5", false, ','},
        {"\u0661\u0662", false, ','},   // digits of another script
        {"1,234,567.89", true, '.'},
        {"1500.50", true, '.'},
        {"1500,50", true, '.'},
        {"1.234.567,89", false, '.'},
    };
    const platform::RegionalFormats previous = platform::Regional::instance().formats();
    FlexGrid grid;
    shape(grid, 3);
    grid.setTextMatrix(1, 1, "7");
    for (const Case& c : cases) {
        platform::RegionalFormats formats = previous;
        formats.decimalSeparator = QLatin1Char(c.decimal);
        platform::Regional::instance().setFormats(formats);
        grid.setTextMatrix(1, 0, QString::fromUtf8(c.text));
        EXPECT_EQ(cellAlignment(grid, 1, 0), c.right ? Qt::AlignRight : Qt::AlignLeft)
            << c.text << " with " << c.decimal;
        const auto vertical = Qt::Alignment(grid.model()->index(0, 0).data(Qt::TextAlignmentRole).toInt())
            & Qt::AlignVertical_Mask;
        EXPECT_EQ(vertical, Qt::AlignVCenter);
    }
    platform::Regional::instance().setFormats(previous);

    // A column set to the left keeps numbers there; the others stay general.
    grid.setTextMatrix(1, 0, "1500,50");
    grid.setTextMatrix(2, 1, "ANA");
    grid.setColAlignment(1, platform::ColumnAlignment::Left);
    EXPECT_EQ(cellAlignment(grid, 1, 1), Qt::AlignLeft);
    EXPECT_EQ(cellAlignment(grid, 2, 1), Qt::AlignLeft);
    EXPECT_EQ(cellAlignment(grid, 1, 0), Qt::AlignRight);
    grid.clear();
    grid.setTextMatrix(1, 1, "8");
    EXPECT_EQ(cellAlignment(grid, 1, 1), Qt::AlignLeft);   // a column's setting outlives a clear
}
