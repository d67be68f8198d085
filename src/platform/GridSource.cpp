/*
 * TextGrid keeps one string list per row, each padded or cut to cols_ entries, so reads index
 * cells_ directly after a bounds check; writes and appends past the edge grow the grid instead of
 * failing.
 */
#include "platform/GridSource.h"

namespace platform {

void TextGrid::resize(int rows, int cols)
{
    cols_ = cols < 0 ? 0 : cols;
    cells_.resize(rows < 0 ? 0 : static_cast<size_t>(rows));
    for (auto& row : cells_) {
        while (row.size() < cols_)
            row.append(QString());
        while (row.size() > cols_)
            row.removeLast();
    }
}

void TextGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (row < 0 || col < 0)
        return;
    // Growing keeps the existing cells: writing (3,5) into a 2×2 grid makes it max(4,2)=4 rows by
    // max(6,2)=6 columns.
    if (row >= rows() || col >= cols_)
        resize(std::max(row + 1, rows()), std::max(col + 1, cols_));
    cells_[static_cast<size_t>(row)][col] = text;
}

int TextGrid::addRow(const QStringList& cells)
{
    const int row = rows();
    resize(row + 1, std::max(cols_, static_cast<int>(cells.size())));
    for (int c = 0; c < cells.size(); ++c)
        cells_[static_cast<size_t>(row)][c] = cells[c];
    return row;
}

QString TextGrid::textMatrix(int row, int col) const
{
    if (row < 0 || col < 0 || row >= rows() || col >= cols_)
        return QString();
    return cells_[static_cast<size_t>(row)][col];
}

} // namespace platform
