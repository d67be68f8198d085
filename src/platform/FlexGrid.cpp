/*
 * Keeps a grid of text cells for a read-only table view. FlexGridModel stores each cell as an
 * offset and length into one shared UTF-8 buffer, counts in dead_ the bytes no cell shows any
 * more, and compacts or frees the buffer when they dominate. Grid row 0 is served as the
 * horizontal header and grid row r as view row r - 1. While notify_ is off the model changes
 * without signals, and turning it on resets the view in one step. FlexGrid wraps the model, keeps
 * Row and RowSel as grid rows and column widths in twips, and restores widths and selection after
 * such a reset.
 */
#include "platform/FlexGrid.h"

#include "platform/Appearance.h"
#include "platform/Regional.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStringEncoder>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace platform {

namespace {

// Writes text in UTF-8 at out (room for three bytes a unit) and gives its end.
// Plain letters and digits, most of what a listing shows, are narrowed four
// units at a time.
char* toUtf8(QStringView text, char* out)
{
    const char16_t* from = text.utf16();
    const qsizetype units = text.size();
    qsizetype i = 0;
    for (; i + 4 <= units; i += 4) {
        quint64 four;
        std::memcpy(&four, from + i, sizeof four);
        // A unit at 0x80 or above sets a bit in its 16-bit lane of the mask, so any non-ASCII unit
        // among the four stops the fast copy, and the tail loop takes over from the same i.
        if (four & 0xff80ff80ff80ff80ULL)
            break;
        out[i] = char(from[i]);
        out[i + 1] = char(from[i + 1]);
        out[i + 2] = char(from[i + 2]);
        out[i + 3] = char(from[i + 3]);
    }
    for (; i < units && from[i] < 0x80; ++i)
        out[i] = char(from[i]);
    // For "Año" the block loop is skipped (three units), the tail loop copies "A" and stops at
    // "ñ", and the encoder writes "ño" as three bytes: four in all.
    if (i == units)
        return out + units;
    QStringEncoder encoder(QStringEncoder::Utf8);
    return encoder.appendToBuffer(out + i, text.mid(i));
}

} // namespace

// ---- model -----------------------------------------------------------------

void FlexGridModel::Texts::reserve(std::size_t bytes)
{
    if (bytes <= capacity_)
        return;
    // realloc on a null data_ allocates afresh; on failure data_ and capacity_ are left untouched
    // before the throw.
    auto* grown = static_cast<char*>(std::realloc(data_, bytes));
    if (!grown)
        throw std::bad_alloc();
    data_ = grown;
    capacity_ = bytes;
}

std::size_t FlexGridModel::Texts::append(const char* from, std::size_t n)
{
    if (size_ + n > capacity_)
        reserve(std::max({size_ + n, 2 * capacity_, std::size_t(512)}));
    std::copy(from, from + n, data_ + size_);
    size_ += n;
    // Cells keep this offset rather than a pointer, so a realloc that moves the block leaves them
    // valid.
    return size_ - n;
}

void FlexGridModel::Texts::swap(Texts& other) noexcept
{
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
}

void FlexGridModel::Texts::release()
{
    std::free(data_);
    data_ = nullptr;
    size_ = capacity_ = 0;
}

FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void FlexGridModel::reshape(int rows, int cols)
{
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    if (cols == cols_) {
        const std::size_t size = std::size_t(rows) * std::size_t(cols);
        // Every byte not dead belongs to a shown cell, so when all are dead the cut cells are
        // empty and need no counting.
        if (texts_.size() > dead_)   // some cell still shows a text
            for (std::size_t i = size; i < cells_.size(); ++i)
                drop(cells_[i]);
        // Row-major storage means a resize at the same width keeps the leading rows in place and
        // adds empty cells at the end.
        cells_.resize(size);
        // A grid cut back from a large fill gives its memory back.
        if (rows < rows_ && cells_.capacity() > 2 * cells_.size() + 1024)
            cells_.shrink_to_fit();
    } else {
        // A new width moves each kept cell to its new index; cells past either new bound give
        // their bytes to dead_.
        std::vector<Cell> moved(std::size_t(rows) * std::size_t(cols));
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c) {
                const Cell& cell = cells_[std::size_t(r) * cols_ + c];
                if (r < rows && c < cols)
                    moved[std::size_t(r) * cols + c] = cell;
                else
                    drop(cell);
            }
        cells_.swap(moved);
    }
    rows_ = rows;
    cols_ = cols;
    compactIfMostlyDead();
}

void FlexGridModel::compactIfMostlyDead()
{
    if (dead_ == 0)
        return;
    if (dead_ == texts_.size()) {   // nothing shown (a cleared grid)
        texts_.release();
        dead_ = 0;
        return;
    }
    // Compacts only with at least 64 KiB dead and at least half the buffer dead: 120 KiB dead of
    // 200 KiB copies the live 80 KiB into a fresh buffer.
    if (dead_ < 64 * 1024 || dead_ < texts_.size() / 2)
        return;
    Texts kept;
    kept.reserve(texts_.size() - dead_);
    for (Cell& cell : cells_)
        if (cell.size > 0)
            cell.start = quint32(kept.append(texts_.data() + cell.start, cell.size));
    texts_.swap(kept);
    dead_ = 0;
}

void FlexGridModel::setGridRows(int rows)
{
    rows = std::max(rows, 0);
    if (rows == rows_)
        return;
    if (!notify_) {
        reshape(rows, cols_);
        return;
    }
    // The view's rows are the grid's rows below the header.
    const int oldView = std::max(rows_ - 1, 0);
    // Growing from 1 to 3 grid rows takes the view from 0 to 2 rows and inserts view rows 0 and 1.
    // The reshape runs between begin and end so the view sees the count switch there.
    const int newView = std::max(rows - 1, 0);
    if (newView > oldView) {
        beginInsertRows(QModelIndex(), oldView, newView - 1);
        reshape(rows, cols_);
        endInsertRows();
    } else if (newView < oldView) {
        beginRemoveRows(QModelIndex(), newView, oldView - 1);
        reshape(rows, cols_);
        endRemoveRows();
    } else {
        reshape(rows, cols_);
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, std::max(cols_ - 1, 0));
    }
}

void FlexGridModel::reserveRows(int rows)
{
    if (rows > rows_)
        cells_.reserve(std::size_t(rows) * std::size_t(cols_));
}

void FlexGridModel::setGridCols(int cols)
{
    cols = std::max(cols, 0);
    if (cols == cols_)
        return;
    if (!notify_) {
        reshape(rows_, cols);
        return;
    }
    if (cols > cols_) {
        beginInsertColumns(QModelIndex(), cols_, cols - 1);
        reshape(rows_, cols);
        endInsertColumns();
    } else {
        beginRemoveColumns(QModelIndex(), cols, cols_ - 1);
        reshape(rows_, cols);
        endRemoveColumns();
    }
}

QString FlexGridModel::cell(int row, int col) const
{
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_)
        return {};
    const Cell& c = cells_[std::size_t(row) * cols_ + col];
    if (c.size == 0)
        return {};
    return QString::fromUtf8(texts_.data() + c.start, qsizetype(c.size));
}

void FlexGridModel::setCell(int row, int col, QStringView text)
{
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_)
        return;
    Cell& c = cells_[std::size_t(row) * cols_ + col];
    QVarLengthArray<char, 256> utf8(text.size() * 3);   // at most three bytes a unit
    const std::size_t size = std::size_t(toUtf8(text, utf8.data()) - utf8.data());
    // A shorter or equal text overwrites the old one at the same start, and the leftover bytes of
    // the old room count as dead.
    if (size <= c.size) {
        // In place: the old text's room holds the new one.
        std::copy(utf8.data(), utf8.data() + size, texts_.data() + c.start);
        dead_ += c.size - size;
    } else {
        dead_ += c.size;
        // The cell is emptied before compacting so its old text is not copied, and its start is
        // taken only afterwards, since compaction moves offsets. If the limit check or the append
        // throws, the cell is left empty.
        c.size = 0;
        compactIfMostlyDead();
        if (texts_.size() + size > std::numeric_limits<quint32>::max())
            throw std::length_error("the grid's texts pass 4 GiB");
        c.start = quint32(texts_.append(utf8.data(), size));
    }
    c.size = quint32(size);
    if (!notify_)
        return;
    // Grid row 0 is the header, so its change is reported as header data; other rows map to view
    // row row - 1.
    if (row == 0) {
        Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
    } else {
        const QModelIndex at = index(row - 1, col);
        Q_EMIT dataChanged(at, at, {Qt::DisplayRole});
    }
}

void FlexGridModel::clearCells()
{
    std::fill(cells_.begin(), cells_.end(), Cell{});
    texts_.release();
    dead_ = 0;
    // With notifications off, or no columns, the view learns of the clearing only when
    // notifications are turned back on.
    if (!notify_ || cols_ == 0)
        return;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
    if (rows_ > 1)
        Q_EMIT dataChanged(index(0, 0), index(rows_ - 2, cols_ - 1), {Qt::DisplayRole});
}

void FlexGridModel::setNotify(bool on)
{
    if (on == notify_)
        return;
    if (on) {
        // The view learns the whole new state at once.
        beginResetModel();
        notify_ = true;
        endResetModel();
    } else {
        notify_ = false;
    }
}

int FlexGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return std::max(rows_ - 1, 0);
}

int FlexGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cols_;
}

ColumnAlignment FlexGridModel::colAlignment(int col) const
{
    if (col < 0 || col >= int(colAlignments_.size()))
        return ColumnAlignment::General;
    return colAlignments_[std::size_t(col)];
}

void FlexGridModel::setColAlignment(int col, ColumnAlignment alignment)
{
    if (col < 0)
        return;
    if (col >= int(colAlignments_.size()))
        colAlignments_.resize(std::size_t(col) + 1, ColumnAlignment::General);
    colAlignments_[std::size_t(col)] = alignment;
    if (notify_ && rows_ > 1 && col < cols_)
        Q_EMIT dataChanged(index(0, col), index(rows_ - 2, col), {Qt::TextAlignmentRole});
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cell(index.row() + 1, index.column());
    if (role == Qt::TextAlignmentRole) {
        // Worked out from the text on each request: in a General column the cell goes right when
        // Regional reads it as an amount.
        const bool right = colAlignment(index.column()) == ColumnAlignment::General
            && Regional::instance().isAmount(cell(index.row() + 1, index.column()));
        return int((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return cell(0, section);
}

// ---- view ------------------------------------------------------------------

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), model_(new FlexGridModel(this))
{
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    // Uniform row heights keep scrolling through many rows cheap.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { onCurrentChanged(current); });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            row_ = rowSel_ = index.row() + 1;
        Q_EMIT cellClicked();
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int) { Q_EMIT cellClicked(); });
}

void FlexGrid::onCurrentChanged(const QModelIndex& current)
{
    if (current.isValid())
        row_ = rowSel_ = current.row() + 1;
}

void FlexGrid::setRows(int rows)
{
    model_->setGridRows(rows);
    const int last = std::max(model_->gridRows() - 1, 0);
    // Clamped to the new last grid row: cutting a grid to 3 rows moves a Row of 7 to 2, and an
    // empty grid gives 0.
    row_ = std::min(row_, last);
    rowSel_ = std::min(rowSel_, last);
}

void FlexGrid::setCols(int cols)
{
    model_->setGridCols(cols);
    // New columns get -1, meaning no width set, so colWidth falls back to the view's own pixel
    // width.
    widthsTwips_.resize(std::size_t(std::max(cols, 0)), -1);
}

int FlexGrid::addRow()
{
    model_->setGridRows(model_->gridRows() + 1);
    return model_->gridRows() - 1;
}

QString FlexGrid::textMatrix(int row, int col) const
{
    return model_->cell(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    model_->setCell(row, col, text);
}

int FlexGrid::colWidth(int col) const
{
    if (col < 0 || col >= int(widthsTwips_.size()))
        return -1;
    if (widthsTwips_[std::size_t(col)] >= 0)
        return widthsTwips_[std::size_t(col)];
    // A stored width reads back as given: 1000 twips stays 1000, though the view shows 1000 / 15 =
    // 66 pixels.
    return columnWidth(col) * kTwipsPerPixel;
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= int(widthsTwips_.size()))
        return;
    widthsTwips_[std::size_t(col)] = std::max(twips, 0);
    setColumnWidth(col, std::max(twips, 0) / kTwipsPerPixel);
}

void FlexGrid::setRow(int row)
{
    if (row < 1 || row >= rows()) {
        clearRowSelection();
        return;
    }
    row_ = rowSel_ = row;
    // With redraw off the view is not selected now; setRedraw selects row_ again when redraw comes
    // back on.
    if (redraw())
        selectRow(row - 1);
}

void FlexGrid::clearRowSelection()
{
    selectionModel()->clear();
    row_ = rowSel_ = 0;
}

void FlexGrid::clear()
{
    model_->clearCells();
}

void FlexGrid::setRedraw(bool on)
{
    if (on == redraw())
        return;
    model_->setNotify(on);
    if (!on)
        return;
    // A reset forgets widths and the selection; put them back.
    for (int c = 0; c < int(widthsTwips_.size()); ++c)
        if (widthsTwips_[std::size_t(c)] >= 0)
            setColumnWidth(c, widthsTwips_[std::size_t(c)] / kTwipsPerPixel);
    if (row_ >= 1 && row_ < rows()) {
        // Selecting the row moves the current index, which rewrites Row and RowSel through
        // onCurrentChanged, so the row is kept aside and set again.
        const int keep = row_;
        selectRow(keep - 1);
        row_ = rowSel_ = keep;
    }
}

QRect FlexGrid::cellRect(int row, int col)
{
    if (row == 0) {
        const QHeaderView* header = horizontalHeader();
        return QRect(header->sectionViewportPosition(col), 0, header->sectionSize(col), header->height());
    }
    return visualRect(model_->index(row - 1, col));
}

void FlexGrid::clickCell(int row, int col)
{
    // Row 0, or any cell outside the grid, only emits cellClicked and leaves Row and RowSel as
    // they were.
    if (row <= 0 || row >= rows() || col < 0 || col >= cols()) {
        Q_EMIT cellClicked();
        return;
    }
    const QModelIndex at = model_->index(row - 1, col);
    scrollTo(at);
    setCurrentIndex(at);
    // Set here as well because setCurrentIndex on an index that is already current emits no
    // currentChanged.
    row_ = rowSel_ = row;
    Q_EMIT cellClicked();
}

} // namespace platform
