#pragma once
// The state and the steps that every listing window shares, for one grid. A
// window keeps one Listing per grid as a member (it lives as long as the
// window's variables), hands it the freshly built grid and action buttons in its
// load step, and calls its steps from its own fill, activation and actions:
//
//   load:       listado.load(grid, {btnDetalles, btnBorrar});
//   activation: listado.activate([this] { Llenar(); });
//   fill:       listado.beginFill();
//               for each record: listado.addRow(); listado.set(0, ...);
//                                listado.addToTotal(0, monto); listado.nextRow();
//               listado.endFill(); txtCantidad->setText(listado.countText());
//   action:     if (auto row = listado.selectedRow()) { ... listado.selected(0) ... }
//
// No records are ever dropped: a fixed grid that runs out of rows grows, and
// still ends with one empty row after the last record, as a grid of design
// rows always had; the next fill starts again from the design rows. Every fill
// clears the selection and disables the action buttons until the next click on
// a filled row.

#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Importe.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QMenuBar;

namespace platform {

struct ListingColumn {
    QString header;
    int twips;
};

// When a listing refills on activation: every time (returning from a modal
// child included), the first activation of each opening only (cargado), or
// never (the user asks).
enum class Refill { EveryActivation, FirstActivation, OnDemand };

// Which rows the row click and the actions take as filled: a data row whose
// first cell is not empty (most listings), or every row the last fill wrote,
// whatever its cells hold (lists whose first cell, a date, may be empty).
enum class FilledRows { FirstCell, Listed };

class Listing {
public:
    // designRows: the grid's row count, header included (5000 holds 4999
    // records before it grows); 0 for a grid that grows one row per record.
    Listing(std::vector<ListingColumn> columns, int designRows, Refill refill,
            FilledRows filled = FilledRows::FirstCell);

    // Load step: shapes the new grid (rows, headers, widths), connects the row
    // click to the action buttons, disables them, and clears cargado.
    void load(FlexGrid* grid, std::vector<QWidget*> actions = {});
    // Activation step: runs fill as the refill style says. A first-activation
    // listing fills until a fill has run to its end (cargado): after a fill that
    // failed the next activation fills again, and after the person's own
    // search that listed its rows a return leaves them as they are.
    void activate(const std::function<void()>& fill);

    // Clears the grid (headers included) and writes the headers again; a
    // growing grid is cut back to its header row, a fixed grid that a fill
    // grew back to its design rows.
    void writeHeaders();

    // Fill steps. beginFill clears the grid, rewrites the headers, sets fila to
    // 1 and every total to 0, clears the selection and disables the actions.
    void beginFill();
    // Makes room for records rows after beginFill when the fill knows how
    // many it will write (at most), so writing them never moves the grid's cells.
    void reserve(int records);
    // Makes sure row fila exists (a growing grid gains it; a full fixed grid
    // grows) and returns fila.
    int addRow();
    void set(int col, const QString& text);      // cell (fila, col)
    void addToTotal(int index, const Importe& amount);
    void nextRow() { ++fila; }
    void endFill();
    // Called by a fill that ran to its end: every statement and every record
    // went through (LlenarListado and the deal listings' fill call it). Sets
    // cargado, whichever fill it was: the first activation's or the person's.
    void fillCompleted() { cargado = true; }

    // fila is the next row to write; after a fill, the rows written plus one.
    int fila = 1;
    // Some fill of this opening ran to its end; cleared by load.
    bool cargado = false;

    int count() const { return fila - 1; }
    QString countText() const { return QString::number(count()); }
    Importe total(int index) const;
    // The total in the fixed two-decimal form of the regional formats.
    QString totalText(int index) const;

    // The rows to hand a printer: fila - 1 (the records), or with the empty
    // row after them fila; never past the grid's last row.
    int printRows(bool withEmptyRow) const;

    // The row click rule: a data row whose first cell is not empty, or with
    // FilledRows::Listed a row the last fill wrote (1 to count()).
    bool isFilledRow(int row) const;
    // The selected row (RowSel) when it is a filled row; what every action checks first.
    std::optional<int> selectedRow() const;
    // Cell col of the selected row ("" when no filled row is selected).
    QString selected(int col) const;
    // Enables the action buttons exactly when a filled row is selected.
    void updateActions();

    FlexGrid* grid() const { return grid_; }
    Refill refill() const { return refill_; }
    bool grows() const { return designRows_ == 0; }

private:
    void setActionsEnabled(bool on);

    std::vector<ListingColumn> columns_;
    int designRows_;
    Refill refill_;
    FilledRows filled_;
    QPointer<FlexGrid> grid_;
    std::vector<QPointer<QWidget>> actions_;
    std::vector<Importe> totals_;
};

// One fill of a listing's grid: beginFill now, endFill when the scope ends
// (also when a record fails half-way, so the grid is shown again).
class ListingFill {
public:
    explicit ListingFill(Listing& listing) : listing_(listing) { listing_.beginFill(); }
    ~ListingFill() { listing_.endFill(); }
    ListingFill(const ListingFill&) = delete;
    ListingFill& operator=(const ListingFill&) = delete;

private:
    Listing& listing_;
};

// "Imprimir" of a listing: asks "Desea imprimir el listado"; on Yes shows the
// printer set-up dialog when the window has one (platform::showPrinterSetup;
// a cancelled dialog cancels the print), calls print (a report printer, true
// when the document went out) and confirms "El listado se imprimió con éxito"
// (naming the PDF file when it went to one). A printer failure has been shown
// by the printer and gets no confirmation. Returns whether it printed.
bool ImprimirListado(const std::function<bool()>& setupDialog, const std::function<bool()>& print);

// "&Salir" on a window's menu bar (mnuSalir): closes the window.
QAction* addSalirMenu(QMenuBar* menuBar, Form& form);

} // namespace platform
