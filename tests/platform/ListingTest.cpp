#include "platform/Importe.h"
#include "platform/Listing.h"
#include "platform/MessageService.h"

#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

// One listing grid with two action buttons, built the way a window's load builds it.
struct ListingBench {
    explicit ListingBench(int designRows, Refill refill = Refill::OnDemand,
                          FilledRows filled = FilledRows::FirstCell)
        : listado({{"Ident", 1000}, {"Nombre", 5500}, {"Monto", 1500}}, designRows, refill, filled)
    {
        grid = new FlexGrid(&host);
        detalles = new QPushButton("Detalles", &host);
        borrar = new QPushButton("Borrar", &host);
        listado.load(grid, {detalles, borrar});
    }

    // Fills one row per amount, first cell the record number.
    void fill(const std::vector<double>& amounts)
    {
        listado.beginFill();
        int n = 0;
        for (double amount : amounts) {
            listado.addRow();
            listado.set(0, QString::number(++n));
            listado.set(1, QString("CLIENTE %1").arg(n));
            // The amounts here have at most two decimals.
            listado.addToTotal(0, *Importe::deTexto(QString::number(amount, 'f', 2)));
            listado.nextRow();
        }
        listado.endFill();
    }

    bool actionsEnabled() const { return detalles->isEnabled() && borrar->isEnabled(); }
    bool actionsDisabled() const { return !detalles->isEnabled() && !borrar->isEnabled(); }

    QWidget host;
    Listing listado;
    FlexGrid* grid;
    QPushButton* detalles;
    QPushButton* borrar;
};

} // namespace

TEST(Listing, LoadShapesTheGridAndDisablesTheActions)
{
    ListingBench fixed(5000);
    EXPECT_EQ(fixed.grid->rows(), 5000);
    EXPECT_EQ(fixed.grid->cols(), 3);
    EXPECT_EQ(fixed.grid->textMatrix(0, 1), "Nombre");
    EXPECT_EQ(fixed.grid->colWidth(1), 5500);
    EXPECT_TRUE(fixed.actionsDisabled());

    ListingBench growing(0);
    EXPECT_EQ(growing.grid->rows(), 1);
}

TEST(Listing, EmptyResultShowsHeadersOnlyWithZeroCountAndTotals)
{
    for (int designRows : {0, 50}) {
        SCOPED_TRACE(designRows);
        ListingBench b(designRows);
        b.fill({});
        EXPECT_EQ(b.listado.count(), 0);
        EXPECT_EQ(b.listado.countText(), "0");
        EXPECT_EQ(b.listado.totalText(0), "0,00");
        EXPECT_EQ(b.grid->textMatrix(0, 0), "Ident");
        EXPECT_EQ(b.grid->rows(), designRows == 0 ? 1 : 50);
        for (int row : {0, 1, 10}) {
            b.grid->clickCell(row, 0);
            EXPECT_TRUE(b.actionsDisabled()) << row;
        }
        EXPECT_FALSE(b.listado.selectedRow());
        EXPECT_EQ(b.listado.printRows(false), 0);
    }
}

TEST(Listing, ClickEnablesActionsOnAFilledRowOnly)
{
    ListingBench b(10);
    b.fill({10.0, 20.5});
    EXPECT_EQ(b.listado.count(), 2);
    EXPECT_EQ(b.listado.totalText(0), "30,50");

    b.grid->clickCell(2, 1);
    EXPECT_TRUE(b.actionsEnabled());
    EXPECT_EQ(b.listado.selected(1), "CLIENTE 2");

    b.grid->clickCell(3, 0);  // the empty row after the data
    EXPECT_TRUE(b.actionsDisabled());
    EXPECT_EQ(b.listado.selected(0), "");

    // A row whose first cell is empty counts as empty even with text elsewhere.
    b.grid->setTextMatrix(4, 1, "SIN NUMERO");
    b.grid->clickCell(4, 1);
    EXPECT_TRUE(b.actionsDisabled());
}

// A list whose first cell may be empty (a date the record lacks): every row the
// fill wrote is a row, and no row after them, whatever its cells hold.
TEST(Listing, ListedRowsCountWhateverTheirFirstCell)
{
    for (const int disenio : {10, 0}) {
        SCOPED_TRACE(disenio ? "fixed grid" : "growing grid");
        ListingBench b(disenio, Refill::OnDemand, FilledRows::Listed);
        b.fill({10.0, 20.5, 30.0});
        b.grid->setTextMatrix(3, 0, "");   // the last record has no first cell
        b.grid->clickCell(3, 1);
        EXPECT_TRUE(b.actionsEnabled());
        EXPECT_EQ(b.listado.selectedRow(), 3);
        EXPECT_EQ(b.listado.selected(1), "CLIENTE 3");
        if (disenio) {
            b.grid->setTextMatrix(4, 0, "5");   // below the records
            b.grid->clickCell(4, 0);
            EXPECT_TRUE(b.actionsDisabled());
            EXPECT_FALSE(b.listado.selectedRow());
        }
        b.fill({});   // a refill that lists nothing leaves no row to act on
        b.grid->clickCell(1, 1);
        EXPECT_FALSE(b.listado.selectedRow());
    }
}

TEST(Listing, RefillClearsTheSelectionAndDisablesTheActions)
{
    ListingBench b(10);
    b.fill({1, 2, 3});
    b.grid->clickCell(3, 0);
    ASSERT_TRUE(b.actionsEnabled());

    // The refill moves another record into row 3: no action may hit it unasked.
    b.fill({1, 2, 3, 4});
    EXPECT_TRUE(b.actionsDisabled());
    EXPECT_FALSE(b.listado.selectedRow());
    EXPECT_EQ(b.listado.selected(0), "");
    b.grid->clickCell(3, 0);
    EXPECT_EQ(b.listado.selectedRow(), 3);
}

TEST(Listing, MoreRecordsThanDesignRowsAreAllShownWithAnEmptyRowAfter)
{
    ListingBench b(5);  // room for 4 records before it grows
    std::vector<double> amounts(7, 1.25);
    b.fill(amounts);
    EXPECT_EQ(b.listado.count(), 7);
    EXPECT_EQ(b.listado.totalText(0), "8,75");
    EXPECT_EQ(b.grid->textMatrix(7, 0), "7");
    EXPECT_EQ(b.grid->rows(), 9);          // 7 records, the header and one empty row
    EXPECT_EQ(b.grid->textMatrix(8, 0), "");
    EXPECT_EQ(b.listado.printRows(true), 8);
    EXPECT_EQ(b.listado.printRows(false), 7);

    // A shorter refill brings the grid back to its design rows.
    b.fill({1.0, 2.0});
    EXPECT_EQ(b.listado.count(), 2);
    EXPECT_EQ(b.grid->rows(), 5);
    EXPECT_EQ(b.grid->textMatrix(2, 0), "2");
    EXPECT_EQ(b.grid->textMatrix(3, 0), "");
    EXPECT_EQ(b.grid->textMatrix(0, 1), "Nombre");
}

TEST(Listing, LargeFillThenSmallRefillLeavesTheSmallResultInTheDesignRows)
{
    ListingBench b(5000);
    std::vector<double> many(100000, 1.0);
    b.fill(many);
    EXPECT_EQ(b.grid->rows(), 100002);
    EXPECT_EQ(b.grid->textMatrix(100000, 0), "100000");

    b.fill({1, 2, 3});
    EXPECT_EQ(b.grid->rows(), 5000);
    EXPECT_EQ(b.listado.count(), 3);
    EXPECT_EQ(b.grid->textMatrix(3, 0), "3");
    for (int r = 4; r < b.grid->rows(); ++r)
        ASSERT_EQ(b.grid->textMatrix(r, 0), "") << r;
    EXPECT_EQ(b.grid->model()->rowCount(), 4999);   // the view sees the same rows
}

TEST(Listing, GrowingGridHasExactlyOneRowPerRecord)
{
    ListingBench b(0);
    b.fill({1, 2, 3});
    EXPECT_EQ(b.grid->rows(), 4);
    EXPECT_EQ(b.listado.printRows(true), 3);  // never past the last row
    b.fill({1});
    EXPECT_EQ(b.grid->rows(), 2);
    EXPECT_EQ(b.grid->textMatrix(0, 2), "Monto");
}

TEST(Listing, ActivationFillsByTheRefillStyle)
{
    struct Case {
        Refill refill;
        int fillsAfterThreeActivations;
    };
    for (const Case& c : {Case{Refill::EveryActivation, 3}, Case{Refill::FirstActivation, 1},
                          Case{Refill::OnDemand, 0}}) {
        ListingBench b(10, c.refill);
        int fills = 0;
        // A fill that ran to its end says so.
        const auto fill = [&] {
            ++fills;
            b.listado.fillCompleted();
        };
        for (int i = 0; i < 3; ++i)
            b.listado.activate(fill);
        EXPECT_EQ(fills, c.fillsAfterThreeActivations) << int(c.refill);

        // A new load (the next opening) fills once more for the first-only style.
        b.listado.load(b.grid, {b.detalles, b.borrar});
        b.listado.activate(fill);
        EXPECT_EQ(fills, c.fillsAfterThreeActivations + (c.refill == Refill::OnDemand ? 0 : 1));
    }

    // A first-activation fill that failed (it never said it ran to its end)
    // runs again at the next activation, and not after one that did.
    ListingBench b(10, Refill::FirstActivation);
    int tries = 0;
    b.listado.activate([&] { ++tries; });
    EXPECT_FALSE(b.listado.cargado);
    b.listado.activate([&] {
        ++tries;
        b.listado.fillCompleted();
    });
    EXPECT_TRUE(b.listado.cargado);
    b.listado.activate([&] { ++tries; });
    EXPECT_EQ(tries, 2);

    // After a failed first fill, a fill the person asked for that ran to its
    // end counts too: the next activation keeps its rows.
    b.listado.load(b.grid, {b.detalles, b.borrar});
    b.listado.activate([&] { ++tries; });
    EXPECT_EQ(tries, 3);
    b.listado.fillCompleted();
    b.listado.activate([&] { ++tries; });
    EXPECT_EQ(tries, 3);
}

TEST(Listing, ImprimirAsksPrintsAndConfirms)
{
    auto rec = std::make_shared<RecordingMessageService>();
    auto previous = MessageService::install(rec);
    struct Case {
        MsgAnswer answer;
        bool withDialog;
        bool dialogConfirmed;
        bool printerOk;
        int prints;
        bool confirmed;
    };
    for (const Case& c : {Case{MsgAnswer::No, true, true, true, 0, false},
                          Case{MsgAnswer::Yes, false, true, true, 1, true},
                          Case{MsgAnswer::Yes, true, true, true, 1, true},
                          Case{MsgAnswer::Yes, true, false, true, 0, false},    // set-up cancelled
                          Case{MsgAnswer::Yes, false, true, false, 1, false}}) { // printer failed
        rec->clear();
        rec->answerNext(c.answer);
        int dialogs = 0;
        int prints = 0;
        std::function<bool()> dialog;
        if (c.withDialog)
            dialog = [&] { ++dialogs; return c.dialogConfirmed; };
        EXPECT_EQ(ImprimirListado(dialog, [&] { ++prints; return c.printerOk; }), c.confirmed);
        EXPECT_EQ(prints, c.prints);
        EXPECT_EQ(dialogs, c.answer == MsgAnswer::Yes && c.withDialog ? 1 : 0);
        ASSERT_EQ(rec->records().size(), c.confirmed ? 2u : 1u);
        EXPECT_EQ(rec->records()[0].text, "Desea imprimir el listado");
        EXPECT_EQ(rec->records()[0].icon, MsgIcon::Question);
        if (c.confirmed) {
            EXPECT_EQ(rec->records()[1].text, QString::fromUtf8("El listado se imprimió con éxito"));
            EXPECT_EQ(rec->records()[1].icon, MsgIcon::Information);
        }
    }
    MessageService::install(previous);
}
