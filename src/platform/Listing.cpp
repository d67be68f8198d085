/*
 * A listing ties a FlexGrid to its headers, its running totals and the action widgets that need a
 * selected filled row. A fill runs beginFill, then addRow and set for each record, then endFill;
 * fila, which the caller advances, is the row being written and afterwards the row after the last
 * record. Totals are zeroed by beginFill and summed by index through addToTotal.
 */
#include "platform/Listing.h"

#include "platform/MessageService.h"
#include "platform/Printer.h"

#include <QAction>
#include <QMenuBar>
#include <algorithm>

namespace platform {

Listing::Listing(std::vector<ListingColumn> columns, int designRows, Refill refill, FilledRows filled)
    : columns_(std::move(columns)), designRows_(std::max(designRows, 0)), refill_(refill), filled_(filled)
{
}

void Listing::load(FlexGrid* grid, std::vector<QWidget*> actions)
{
    grid_ = grid;
    actions_.assign(actions.begin(), actions.end());
    // A fresh load starts unfilled, so a FirstActivation listing fills again on its next activate.
    cargado = false;
    if (grid_) {
        grid_->setCols(int(columns_.size()));
        // A growing grid starts with only its header row; a fixed one shows designRows_ rows from
        // the start.
        grid_->setRows(grows() ? 1 : designRows_);
        writeHeaders();
        for (int c = 0; c < int(columns_.size()); ++c)
            grid_->setColWidth(c, columns_[std::size_t(c)].twips);
        grid_->clearRowSelection();
        // Each click re-checks the selection, so the actions are enabled only while a filled row
        // is selected.
        QObject::connect(grid_, &FlexGrid::cellClicked, grid_, [this] { updateActions(); });
    }
    setActionsEnabled(false);
}

void Listing::activate(const std::function<void()>& fill)
{
    switch (refill_) {
    case Refill::EveryActivation:
        fill();
        break;
    case Refill::FirstActivation:
        if (!cargado)
            fill();
        break;
    case Refill::OnDemand:
        break;
    }
}

void Listing::writeHeaders()
{
    if (!grid_)
        return;
    grid_->clear();
    if (grows())
        grid_->setRows(1);
    else if (grid_->rows() > designRows_)
        grid_->setRows(designRows_);   // a fill that grew the grid is forgotten
    for (int c = 0; c < int(columns_.size()); ++c)
        grid_->setTextMatrix(0, c, columns_[std::size_t(c)].header);
}

void Listing::beginFill()
{
    fila = 1;
    std::fill(totals_.begin(), totals_.end(), Importe());
    if (!grid_)
        return;
    // Redraw stays off until endFill turns it back on, so every beginFill on a grid needs its
    // endFill.
    grid_->setRedraw(false);
    writeHeaders();
    grid_->clearRowSelection();
    setActionsEnabled(false);
}

void Listing::reserve(int records)
{
    if (grid_)
        grid_->reserveRows(records + 2);   // the header and the empty row after the records
}

int Listing::addRow()
{
    // The grid grows only when fila is past its last row: fila 3 in a 10-row fixed grid changes
    // nothing.
    if (grid_ && grid_->rows() <= fila)
        grid_->setRows(fila + 1);
    return fila;
}

void Listing::set(int col, const QString& text)
{
    if (grid_)
        grid_->setTextMatrix(fila, col, text);
}

void Listing::addToTotal(int index, const Importe& amount)
{
    if (index < 0)
        return;
    // A total index seen for the first time extends the list with zero amounts.
    if (index >= int(totals_.size()))
        totals_.resize(std::size_t(index) + 1);
    totals_[std::size_t(index)] += amount;
}

void Listing::endFill()
{
    if (!grid_)
        return;
    // A fixed grid always shows an empty row after its last record.
    if (!grows() && grid_->rows() <= fila)
        grid_->setRows(fila + 1);
    grid_->setRedraw(true);
}

Importe Listing::total(int index) const
{
    return index >= 0 && index < int(totals_.size()) ? totals_[std::size_t(index)] : Importe();
}

QString Listing::totalText(int index) const
{
    return total(index).fijo();
}

int Listing::printRows(bool withEmptyRow) const
{
    // With fila 5 (records in rows 1 to 4), true gives 5 and false 4, each clamped to the grid's
    // last row.
    const int wanted = withEmptyRow ? fila : fila - 1;
    const int last = grid_ ? std::max(grid_->rows() - 1, 0) : 0;
    return std::clamp(wanted, 0, last);
}

bool Listing::isFilledRow(int row) const
{
    if (!grid_ || row < 1 || row >= grid_->rows())
        return false;
    // Listed counts the rows before fila; otherwise a row counts when its first cell has text.
    return filled_ == FilledRows::Listed ? row < fila : !grid_->textMatrix(row, 0).isEmpty();
}

std::optional<int> Listing::selectedRow() const
{
    if (!grid_ || !isFilledRow(grid_->rowSel()))
        return std::nullopt;
    return grid_->rowSel();
}

QString Listing::selected(int col) const
{
    const auto row = selectedRow();
    return row ? grid_->textMatrix(*row, col) : QString();
}

void Listing::updateActions()
{
    setActionsEnabled(selectedRow().has_value());
}

void Listing::setActionsEnabled(bool on)
{
    for (const QPointer<QWidget>& action : actions_)
        if (action)
            action->setEnabled(on);
}

bool ImprimirListado(const std::function<bool()>& setupDialog, const std::function<bool()>& print)
{
    // False when the user declines, cancels the setup dialog or printing fails; only a completed
    // print shows the success message.
    if (!msgAsk(QStringLiteral("Desea imprimir el listado")))
        return false;
    if (setupDialog && !setupDialog())
        return false;
    if (!print())
        return false;
    msgPrinted(QStringLiteral("El listado se imprimió con éxito"));
    return true;
}

QAction* addSalirMenu(QMenuBar* menuBar, Form& form)
{
    QAction* salir = menuBar->addAction(QStringLiteral("&Salir"));
    salir->setObjectName(QStringLiteral("mnuSalir"));
    // The form is captured by reference, so it must outlive the menu bar.
    QObject::connect(salir, &QAction::triggered, menuBar, [&form] { form.unload(); });
    return salir;
}

} // namespace platform
