/*
 * Read-only reading of an Access file through libmdb. The constructor checks the file's kind,
 * opens it, sets the date text format and reads the table catalogue, or throws AccessFileError.
 * tableNames walks that catalogue. readTable resolves a name without regard to case, binds one
 * buffer per column and turns each fetched row into QVariants through convert. The handle is owned
 * by the object and closed in the destructor.
 */
#include "platform/AccessFile.h"

#include "platform/LocalFile.h"

#include <QFile>
#include <QFileInfo>

#include <mdbtools.h>

#include <vector>

namespace platform {

namespace {

MdbHandle* handleOf(void* h) { return static_cast<MdbHandle*>(h); }

// libmdb hands back every bound value as text. Integer and yes/no types become qlonglong, and
// money and floating types become double, for example "12.5" becomes 12.5. Text that does not
// parse stays a QString. A length of zero or less gives a null QVariant.
QVariant convert(int type, const char* text, int length)
{
    if (length <= 0)
        return QVariant();
    const QString value = QString::fromUtf8(text, length);
    switch (type) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        return ok ? QVariant(n) : QVariant(value);
    }
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? QVariant(d) : QVariant(value);
    }
    default:
        return QVariant(value);
    }
}

} // namespace

// The column is matched without regard to case, and the last match wins when names repeat. An
// unknown column or a row out of range gives a null QVariant.
QVariant AccessTable::value(int row, const QString& column) const
{
    int c = -1;
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0)
            c = i;
    if (c < 0 || row < 0 || row >= rows.size())
        return QVariant();
    return rows[row].value(c);
}

AccessFile::AccessFile(const QString& path)
    : path_(path)
{
    const QString name = QFileInfo(path).fileName();
    const DatabaseFileKind kind = databaseFileKind(path);
    // Checking the kind before mdb_open lets the user see whether the file is missing or is the
    // wrong kind of file.
    if (kind == DatabaseFileKind::Missing)
        throw AccessFileError(QStringLiteral("No se encontró el archivo %1").arg(name));
    if (kind != DatabaseFileKind::Access)
        throw AccessFileError(QStringLiteral("El archivo %1 no es una base de datos de Access").arg(name));
    MdbHandle* mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb)
        throw AccessFileError(QStringLiteral("No se pudo abrir la base de datos de Access %1").arg(name));
    // The format is set before any row is read. Dates then fall into convert's default case as
    // "yyyy-mm-dd hh:mm:ss" text.
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    handle_ = mdb;
    // A constructor that throws never runs the destructor, so the handle has to be closed here
    // before the throw.
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        mdb_close(mdb);
        handle_ = nullptr;
        throw AccessFileError(QStringLiteral("No se pudo leer la base de datos de Access %1").arg(name));
    }
}

AccessFile::~AccessFile()
{
    if (handle_)
        mdb_close(handleOf(handle_));
}

QStringList AccessFile::tableNames()
{
    MdbHandle* mdb = handleOf(handle_);
    QStringList names;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
            names << QString::fromUtf8(entry->object_name);
    }
    return names;
}

bool AccessFile::hasTable(const QString& name)
{
    return tableNames().contains(name, Qt::CaseInsensitive);
}

AccessTable AccessFile::readTable(const QString& name)
{
    MdbHandle* mdb = handleOf(handle_);
    QString exact;
    // The catalogue's own spelling is what is passed to libmdb, so "clientes" finds a table named
    // "Clientes".
    for (const QString& t : tableNames())
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            exact = t;
    if (exact.isEmpty())
        throw AccessFileError(QStringLiteral("La base de datos de Access %1 no tiene la tabla %2")
                                  .arg(QFileInfo(path_).fileName(), name));
    // The bytes live in a named QByteArray because libmdb takes a non-const char pointer and needs
    // it for the whole call.
    QByteArray tableName = exact.toUtf8();
    MdbTableDef* table = mdb_read_table_by_name(mdb, tableName.data(), MDB_TABLE);
    if (!table || !mdb_read_columns(table)) {
        if (table)
            mdb_free_tabledef(table);
        throw AccessFileError(QStringLiteral("No se pudo leer la tabla %1 de %2")
                                  .arg(exact, QFileInfo(path_).fileName()));
    }
    mdb_rewind_table(table);

    AccessTable result;
    const unsigned count = table->num_cols;
    // Each column gets its own zeroed buffer, one byte larger than the handle's bind size. convert
    // reads only the length that libmdb reports.
    std::vector<std::vector<char>> buffers(count, std::vector<char>(mdb->bind_size + 1, '\0'));
    std::vector<int> lengths(count, 0);
    std::vector<int> types(count, 0);
    for (unsigned c = 0; c < count; ++c) {
        auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
        result.columns << QString::fromUtf8(column->name);
        types[c] = column->col_type;
        // libmdb numbers columns from 1, while the buffers and types vectors are indexed from 0.
        mdb_bind_column(table, int(c) + 1, buffers[c].data(), &lengths[c]);
    }
    // Every fetch overwrites the bound buffers, so each row is converted before the next fetch.
    while (mdb_fetch_row(table)) {
        QVariantList row;
        row.reserve(int(count));
        for (unsigned c = 0; c < count; ++c)
            row << convert(types[c], buffers[c].data(), lengths[c]);
        result.rows << row;
    }
    mdb_free_tabledef(table);
    return result;
}

} // namespace platform
