#include "platform/Workbook.h"

#include <QFile>
#include <QFileInfo>

#include <freexl.h>

namespace platform {

XlsWorkbook::XlsWorkbook(const QString& path)
    : name_(QFileInfo(path).fileName())
{
    if (!QFileInfo::exists(path))
        throw WorkbookError(QStringLiteral("No se encontró la planilla %1").arg(name_));
    const void* handle = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        throw WorkbookError(QStringLiteral("No se pudo leer la planilla %1").arg(name_));
    }
    handle_ = handle;
    unsigned int count = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0) {
        freexl_close(handle_);
        handle_ = nullptr;
        throw WorkbookError(QStringLiteral("La planilla %1 no tiene hojas").arg(name_));
    }
    sheetCount_ = int(count);
    selectSheet(0);
}

XlsWorkbook::~XlsWorkbook()
{
    if (handle_)
        freexl_close(handle_);
}

QString XlsWorkbook::sheetName(int index) const
{
    const char* name = nullptr;
    if (index < 0 || index >= sheetCount_
        || freexl_get_worksheet_name(handle_, static_cast<unsigned short>(index), &name) != FREEXL_OK || !name)
        return QString();
    return QString::fromUtf8(name);
}

void XlsWorkbook::selectSheet(int index)
{
    if (index < 0 || index >= sheetCount_
        || freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index)) != FREEXL_OK)
        throw WorkbookError(QStringLiteral("No se pudo leer la hoja %1 de la planilla %2").arg(index + 1).arg(name_));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK)
        throw WorkbookError(QStringLiteral("No se pudo leer la hoja %1 de la planilla %2").arg(index + 1).arg(name_));
    selected_ = index;
    rows_ = int(rows);
    columns_ = int(columns);
}

QVariant XlsWorkbook::cell(int row, int column) const
{
    if (row < 1 || column < 1 || row > rows_ || column > columns_)
        return QVariant();
    FreeXL_CellValue value;
    if (freexl_get_cell_value(handle_, unsigned(row - 1), static_cast<unsigned short>(column - 1), &value) != FREEXL_OK)
        throw WorkbookError(QStringLiteral("No se pudo leer la celda de la fila %1 de la planilla %2").arg(row).arg(name_));
    switch (value.type) {
    case FREEXL_CELL_INT:
        return QVariant(qlonglong(value.value.int_value));
    case FREEXL_CELL_DOUBLE:
        return QVariant(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return QVariant(QString::fromUtf8(value.value.text_value));
    default:
        return QVariant();
    }
}

} // namespace platform
