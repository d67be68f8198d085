#pragma once
// Test workbooks: .xls files written by Perl's Spreadsheet::WriteExcel.

#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

// One sheet: rows of cells, row 1 first; an empty text leaves the cell empty.
// Texts that look like numbers are written as numbers.
using SheetRows = QList<QStringList>;

// Writes a workbook with the given sheets (named Hoja1, Hoja2, ...), the sheet
// activeSheet (0-based) active when it is not negative, else none marked by us;
// false when Perl or the module is missing or the file could not be written.
bool writeXls(const QString& path, const QList<SheetRows>& sheets, int activeSheet = -1);

} // namespace testsupport
