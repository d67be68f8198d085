#pragma once
// The grid of the listing windows: a read-only table of text cells with one
// fixed header row (row 0) whose texts are cells like any other, so clearing the
// grid empties the headers too. Cells are addressed by row and column
// (textMatrix), column widths are given in twips (15 twips to a pixel), and the
// row count is either a design count set once or grown one row per record.
// Row and RowSel follow the current cell: Row is where the selection started,
// RowSel where it ends (the same row after a plain click). A mouse click on a
// cell emits cellClicked() after both are set.
//
// Cells are aligned by their content (the grid's general alignment): a cell
// that reads as a number to the right, any other text to the left. A number is
// an optional sign and digits, with blanks around allowed, and either one
// decimal separator ("," or ".") between digits, or thousands separators
// between groups of three digits and optionally the decimal separator and
// digits after them, marked as the regional decimal separator says ("." groups
// and "," decimals for ","; the other way round for "."). So "1500,50", "-3",
// "1.234.567,89" and "21500.5" are numbers; "01/02/2026", "1.5.3", "U$S" and ""
// are not. A column can be set to align every cell left instead. The
// alignment is worked out when the view asks for a cell, never stored with it.
//
// The cells live in the grid's own model: the texts end to end in one buffer
// (UTF-8) and, per cell, where its text starts and how long it is. A grid of a
// hundred thousand rows so costs its texts and 8 bytes a cell, with no
// allocation per cell, and cutting it back or clearing it frees a few buffers
// whatever it held. While redraw is off the view is not told about changes;
// turning it back on refreshes it in one step (the way a fill of many rows
// should run).

#include "platform/GridSource.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringView>
#include <QTableView>
#include <cstdlib>
#include <vector>

namespace platform {

enum class ColumnAlignment {
    General,   // a number right, any other text left
    Left,
};

class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FlexGridModel(QObject* parent = nullptr);

    int gridRows() const { return rows_; }
    int gridCols() const { return cols_; }
    void setGridRows(int rows);
    void setGridCols(int cols);
    // Room for rows rows without moving the cells again (no change to the grid).
    void reserveRows(int rows);
    // The cell's text ("" outside the grid).
    QString cell(int row, int col) const;
    void setCell(int row, int col, QStringView text);
    void clearCells();
    void setNotify(bool on);
    bool notifying() const { return notify_; }
    ColumnAlignment colAlignment(int col) const;
    void setColAlignment(int col, ColumnAlignment alignment);

    // The view sees grid rows 1.. as its rows 0..; row 0 is its header.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // Where a cell's text stands in texts_: size bytes from start.
    struct Cell {
        quint32 start = 0;
        quint32 size = 0;
    };

    void reshape(int rows, int cols);
    // Forgets the texts of cells that leave the grid.
    void drop(const Cell& cell) { dead_ += cell.size; }
    // Copies the texts still shown into a buffer of their own size once most
    // of texts_ is dead, so a grid cut back from a large fill gives its memory back.
    void compactIfMostlyDead();

    // The cells' texts end to end, in UTF-8: the listings' texts are mostly
    // plain letters and digits, a byte each, and fresh memory is what a large
    // fill pays for most. It grows by realloc, which moves the pages of a large
    // block instead of copying them into fresh memory.
    class Texts {
    public:
        Texts() = default;
        Texts(const Texts&) = delete;
        Texts& operator=(const Texts&) = delete;
        ~Texts() { std::free(data_); }
        const char* data() const { return data_; }
        char* data() { return data_; }
        std::size_t size() const { return size_; }
        void reserve(std::size_t bytes);
        // Appends n bytes and gives where they start.
        std::size_t append(const char* from, std::size_t n);
        void swap(Texts& other) noexcept;
        // Empty, its memory freed.
        void release();

    private:
        char* data_ = nullptr;
        std::size_t size_ = 0;
        std::size_t capacity_ = 0;
    };

    std::vector<Cell> cells_;   // row-major, rows_ * cols_
    Texts texts_;
    std::size_t dead_ = 0;      // bytes of texts_ no cell shows any more
    std::vector<ColumnAlignment> colAlignments_;   // columns set other than General
    int rows_ = 0;
    int cols_ = 0;
    bool notify_ = true;
};

class FlexGrid : public QTableView, public GridSource {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    // Rows counts the header row: a grid of 5000 rows holds 4999 data rows.
    int rows() const { return model_->gridRows(); }
    void setRows(int rows);
    int cols() const { return model_->gridCols(); }
    void setCols(int cols);
    // Adds one empty row at the bottom and returns its number.
    int addRow();
    // Makes room for a grid of rows rows, so a fill that adds them one by one
    // does not move the cells it has written; the grid itself is unchanged.
    void reserveRows(int rows) { model_->reserveRows(rows); }

    QString textMatrix(int row, int col) const override;
    // The report printers read the grid through GridSource.
    int lastRow() const override { return rows() - 1; }
    void setTextMatrix(int row, int col, const QString& text);

    int colWidth(int col) const;             // twips
    void setColWidth(int col, int twips);

    // How the cells of column col are aligned (General unless set).
    ColumnAlignment colAlignment(int col) const { return model_->colAlignment(col); }
    void setColAlignment(int col, ColumnAlignment alignment) { model_->setColAlignment(col, alignment); }

    int row() const { return row_; }
    int rowSel() const { return rowSel_; }
    // Makes row the current and selected row (both Row and RowSel).
    void setRow(int row);
    // No row selected: Row and RowSel are 0, the header row.
    void clearRowSelection();

    // Empties every cell, the header row included; rows and columns stay.
    void clear();

    bool redraw() const { return model_->notifying(); }
    void setRedraw(bool on);

    // Where cell (row, col) is drawn, in viewport coordinates (for row 0, in
    // the header's); empty when the cell is scrolled out of sight.
    QRect cellRect(int row, int col);
    // Does what a mouse click on cell (row, col) does: scrolls it into view,
    // moves Row and RowSel there and emits cellClicked(). Row 0 clicks the
    // header, which leaves Row and RowSel where they were.
    void clickCell(int row, int col);

    FlexGridModel* gridModel() const { return model_; }

Q_SIGNALS:
    void cellClicked();

private:
    void onCurrentChanged(const QModelIndex& current);

    FlexGridModel* model_;
    std::vector<int> widthsTwips_;
    int row_ = 0;
    int rowSel_ = 0;
};

} // namespace platform
