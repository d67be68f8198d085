#pragma once
// What the report printers read of a listing's grid: the text of a cell by row
// and column (row 0 holds the headers, data rows start at 1) and the number of
// the grid's last row. The listing grid implements it; TextGrid is a plain grid
// in memory for code that prints rows it built itself.

#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

class GridSource {
public:
    virtual ~GridSource() = default;
    // The cell's text; an empty text for a cell outside the grid.
    virtual QString textMatrix(int row, int col) const = 0;
    // The number of the grid's last row (the header row being row 0): a grid
    // of 5000 rows answers 4999; a grid with only its header row answers 0.
    virtual int lastRow() const = 0;
};

class TextGrid : public GridSource {
public:
    TextGrid() = default;
    // rows counts the header row, as in the listing grid.
    TextGrid(int rows, int cols) { resize(rows, cols); }

    void resize(int rows, int cols);
    int rows() const { return static_cast<int>(cells_.size()); }
    int cols() const { return cols_; }
    void setTextMatrix(int row, int col, const QString& text);
    // Appends a row holding the given cells and returns its number.
    int addRow(const QStringList& cells);

    QString textMatrix(int row, int col) const override;
    int lastRow() const override { return rows() - 1; }

private:
    std::vector<QStringList> cells_;
    int cols_ = 0;
};

} // namespace platform
