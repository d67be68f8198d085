#pragma once
// Reading an Excel workbook (.xls, BIFF 5 to 8) through FreeXL: the cells of one
// sheet by row and column. The workbook is only read, never changed. FreeXL does
// not tell which sheet was active when the file was saved, so the first sheet
// stands for the active one.
// Failures are thrown as WorkbookError with a message fit for the user.

#include <QString>
#include <QVariant>
#include <stdexcept>

namespace platform {

class WorkbookError : public std::runtime_error {
public:
    explicit WorkbookError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

class XlsWorkbook {
public:
    // Opens the workbook and selects its active sheet (see above).
    explicit XlsWorkbook(const QString& path);
    ~XlsWorkbook();
    XlsWorkbook(const XlsWorkbook&) = delete;
    XlsWorkbook& operator=(const XlsWorkbook&) = delete;

    int sheetCount() const { return sheetCount_; }
    QString sheetName(int index) const;
    void selectSheet(int index);
    int selectedSheet() const { return selected_; }

    // Rows and columns the selected sheet uses (its used range from A1).
    int rowCount() const { return rows_; }
    int columnCount() const { return columns_; }

    // Value of a cell, row and column counted from 1 (A1 is 1, 1): a number
    // (qlonglong or double), a text, or a null QVariant when the cell holds
    // nothing or lies outside the used range. Dates and times come as text.
    QVariant cell(int row, int column) const;

private:
    QString name_;
    const void* handle_ = nullptr;
    int sheetCount_ = 0;
    int selected_ = -1;
    int rows_ = 0;
    int columns_ = 0;
};

} // namespace platform
