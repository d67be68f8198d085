#pragma once
// Row texts for comparing a grid or a table with a list in one check.

#include "platform/FlexGrid.h"
#include "support/TestDatabase.h"

#include <QStringList>

// The filled data rows of a grid (down to the first row whose column 0 is
// empty), each row's cells joined by "|".
inline QStringList gridRows(const platform::FlexGrid& grid)
{
    QStringList out;
    for (int r = 1; r < grid.rows() && !grid.textMatrix(r, 0).isEmpty(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.cols(); ++c)
            cells << grid.textMatrix(r, c);
        out << cells.join('|');
    }
    return out;
}

// The rows of a query on the test database, each row's fields joined by "=".
inline QStringList tableRows(const TestDatabase& db, const QString& sql)
{
    QStringList out;
    auto connection = db.connect();
    auto rs = connection->execute(sql);
    if (rs->BOF())
        return out;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        QStringList fields;
        for (int i = 0; i < rs->fieldCount(); ++i)
            fields << rs->at(i).toString();
        out << fields.join('=');
    }
    return out;
}

// The horizontal alignment the grid gives cell (row, col) of its data rows.
inline Qt::Alignment cellAlignment(const platform::FlexGrid& grid, int row, int col)
{
    const QVariant value = grid.model()->index(row - 1, col).data(Qt::TextAlignmentRole);
    return Qt::Alignment(value.toInt()) & Qt::AlignHorizontal_Mask;
}
