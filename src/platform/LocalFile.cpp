/*
 * Opens, checks and queries the program's local SQLite database. `open` sorts the file by its
 * first bytes and refuses a missing file (unless creating) or an Access file. It creates a missing
 * file with private permissions, keys the connection when a password is given, and proves the key
 * with a first read. It then turns off triggers and installs the authorizer before handing back
 * the shared `LocalFile`. Every later call runs through `execute` or `query`, which bind values
 * with `bindValue`, read cells back with `columnValue`, and turn any SQLite failure into a
 * `LocalFileError` through `fail`.
 */
#include "platform/LocalFile.h"

// Defined before the header so that it declares the codec calls, `sqlite3_key` among them, that
// `open` uses.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The program's tables. Amounts of deals are text as typed; dates are
// 'yyyy-mm-dd' text, times 'hh:mm:ss' text.
const char* const kTables[][2] = {
    {"Clientes",
     "CREATE TABLE IF NOT EXISTS Clientes ("
     "Ident INTEGER, Nombre TEXT, Cedula TEXT, Ciudad TEXT, Celular TEXT, Direccion TEXT,"
     " Telefono TEXT, Mail TEXT, Activo INTEGER, Rut TEXT, CuentaP NUMERIC, CuentaD NUMERIC,"
     " Numero TEXT, Escribano TEXT, Referido TEXT, CedulaReferido TEXT)"},
    {"Negocios",
     "CREATE TABLE IF NOT EXISTS Negocios ("
     "IdNegocio TEXT, IdCliente INTEGER, NombreCliente TEXT, Marca TEXT, Modelo TEXT,"
     " \"A\xC3\xB1o\" TEXT, PrecioVenta TEXT, MonedaPV TEXT, DatosPermuta TEXT, PrecioPermuta TEXT,"
     " MonedaPer TEXT, Entrega TEXT, MonedaEnt TEXT, Saldo TEXT, MonedaSal TEXT, Cuotas INTEGER,"
     " CantCuotas TEXT, ValorCuotas TEXT, MonedaCuo TEXT, Vales INTEGER, CantVales TEXT,"
     " ValorVales TEXT, MonedaVal TEXT, VenciVales TEXT, Permuta INTEGER, Fecha TEXT, Padron TEXT,"
     " Matricula TEXT, Banco TEXT, Escribania TEXT, Foto TEXT, PadronPerm TEXT, MatPerm TEXT,"
     " Permuta2 INTEGER, PrecioPerm2 TEXT, PadronPerm2 TEXT, MatPerm2 TEXT, DatosPerm2 TEXT,"
     " MonedaPerm2 TEXT, Contacto TEXT, PrecioChevrolet TEXT, ComisionChevrolet TEXT,"
     " Leasing INTEGER, PrecioBanco TEXT, Traslado TEXT, Revendedor TEXT, TasaCero INTEGER,"
     " \"A\xC3\xB1oPermuta1\" TEXT, \"A\xC3\xB1oPermuta2\" TEXT, PrecioBYD TEXT, ComisionBYD TEXT,"
     " Electrico INTEGER, Color TEXT, PagoEscr INTEGER, ValorPagoEscr TEXT, MonedaPagoEscr TEXT,"
     " IdNeg INTEGER PRIMARY KEY AUTOINCREMENT)"},
    {"RutaBase", "CREATE TABLE IF NOT EXISTS RutaBase (Ruta TEXT)"},
    {"MovEC",
     "CREATE TABLE IF NOT EXISTS MovEC ("
     "Ident INTEGER, Fecha TEXT, Hora TEXT, Importe REAL, Concepto TEXT, Escribania TEXT,"
     " Entrada INTEGER, Moneda TEXT, Tipo TEXT)"},
    {"Comisiones", "CREATE TABLE IF NOT EXISTS Comisiones (Comision NUMERIC, Institucion TEXT)"},
};

// Nothing that a view or trigger of the file holds may run inside our
// statements, and no statement may attach other files or change settings.
int authorize(void*, int action, const char*, const char*, const char*, const char* inner)
{
    // SQLite passes the innermost trigger or view behind an access as the last argument, so any
    // access that a view or trigger of the file makes is refused outright.
    if (inner)
        return SQLITE_DENY;
    switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_PRAGMA:
        return SQLITE_DENY;
    default:
        return SQLITE_OK;
    }
}

// Messages name only the file, never its folder.
QString fileName(const QString& path) { return QFileInfo(path).fileName(); }

// Finalizes on every path out of `execute` and `query`, including the throw from `fail`;
// finalizing a null statement is harmless.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Parameter indexes are 1-based, so callers pass position plus one. `SQLITE_TRANSIENT` makes
// SQLite copy each text or blob, because the temporary `QByteArray` behind it is gone once the
// call returns.
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    // An invalid or null `QVariant` binds SQL NULL.
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    // All integer types and `Bool` bind as 64-bit integers (true becomes 1).
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        return;
    // Dates bind in ISO form, matching the 'yyyy-mm-dd' text of the tables.
    case QMetaType::QDate:
        sqlite3_bind_text(stmt, index, value.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                          SQLITE_TRANSIENT);
        return;
    // Times bind as zero-padded text, e.g. 9:05:03 becomes "09:05:03".
    case QMetaType::QTime:
        sqlite3_bind_text(stmt, index, value.toTime().toString(QStringLiteral("HH:mm:ss")).toUtf8().constData(),
                          -1, SQLITE_TRANSIENT);
        return;
    case QMetaType::QDateTime:
        sqlite3_bind_text(stmt, index,
                          value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8().constData(),
                          -1, SQLITE_TRANSIENT);
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    // Any other type binds as its `toString` text in UTF-8.
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

// Maps the stored type of each cell, not the declared column type: integers come back as
// `qlonglong`, text as `QString`, and NULL as an invalid `QVariant`.
QVariant columnValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                          sqlite3_column_bytes(stmt, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                                   sqlite3_column_bytes(stmt, column)));
    default:
        return QVariant();
    }
}

} // namespace

DatabaseFileKind databaseFileKind(const QString& path)
{
    // A file that exists but cannot be opened for reading is `Other`, not `Missing`.
    QFile file(path);
    if (!file.exists())
        return DatabaseFileKind::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return DatabaseFileKind::Other;
    // Reads at most 32 bytes. A zero-length file is `Empty`, and a file shorter than a signature
    // simply fails to match it.
    const QByteArray head = file.read(32);
    if (head.isEmpty())
        return DatabaseFileKind::Empty;
    // Access files: "Standard Jet DB" (.mdb) or "Standard ACE DB" (.accdb) at byte 4.
    if (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB")
        return DatabaseFileKind::Access;
    // The SQLite signature is 16 bytes including its trailing NUL, hence the explicit length.
    if (head.startsWith(QByteArray("SQLite format 3\0", 16)))
        return DatabaseFileKind::PlainSqlite;
    return DatabaseFileKind::Other;   // an encrypted local file looks like noise
}

QVariant LocalRows::value(int row, const QString& column) const
{
    // Columns are matched by exact, case-sensitive name; an unknown column or an out-of-range row
    // gives a null `QVariant`.
    const int c = columns.indexOf(column);
    if (c < 0 || row < 0 || row >= rows.size())
        return QVariant();
    return rows[row].value(c);
}

namespace {

// Creates the missing folders of path's folder (0700) and the empty file
// (0600), whatever the umask: the file holds customers' data.
bool createPrivateFile(const QString& path)
{
    // Walks up from the file's folder, collecting each missing folder until it reaches one that
    // exists. For /a/b/c with only /a present, `missing` ends as [/a/b, /a/b/c], so parents are
    // made before children.
    const QString folder = QFileInfo(path).absolutePath();
    QStringList missing;
    for (QString f = folder; !f.isEmpty() && !QFileInfo::exists(f); f = QFileInfo(f).absolutePath()) {
        missing.prepend(f);
        // The parent of "/" is "/" again, so the walk must stop there.
        if (f == QLatin1String("/"))
            break;
    }
    for (const QString& f : missing) {
        const QByteArray name = QFile::encodeName(f);
        // A folder that appeared in the meantime (`EEXIST`) is accepted. The `chmod` that follows
        // sets 0700 exactly, since the umask may have removed bits from the `mkdir` mode.
        if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
            return false;
        ::chmod(name.constData(), 0700);
    }
    // `O_EXCL` creates the file only when it does not exist.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // A file that already exists counts as success and is left as it is.
    if (fd < 0)
        return errno == EEXIST;
    // `fchmod` sets 0600 exactly, whatever the umask took from the `open` mode.
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

} // namespace

std::shared_ptr<LocalFile> LocalFile::open(const QString& path, const QString& password, Mode mode)
{
    const QString name = fileName(path);
    const DatabaseFileKind kind = databaseFileKind(path);
    // A blank path is treated as a missing file in every mode.
    if (path.trimmed().isEmpty() || (kind == DatabaseFileKind::Missing && mode != Mode::CreateIfMissing))
        throw LocalFileError(LocalFileError::Kind::Missing,
                             QStringLiteral("No se encontró la base de datos local %1").arg(name));
    // The Access check comes before SQLite sees the file, so the user gets a message naming the
    // format instead of an open failure.
    if (kind == DatabaseFileKind::Access)
        throw LocalFileError(LocalFileError::Kind::AccessFile,
                             QStringLiteral("El archivo %1 es una base de datos de Access; "
                                            "el programa no puede escribir en ella").arg(name));

    sqlite3* db = nullptr;
    // `ReadOnly` opens without write access. Only `CreateIfMissing` adds `SQLITE_OPEN_CREATE`.
    int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (mode == Mode::CreateIfMissing) {
        flags |= SQLITE_OPEN_CREATE;
        // The file is created here first so that SQLite opens an existing 0600 file rather than
        // creating one with default permissions.
        if (kind == DatabaseFileKind::Missing && !createPrivateFile(path))
            throw LocalFileError(LocalFileError::Kind::CannotOpen,
                                 QStringLiteral("No se pudo crear la base de datos local %1").arg(name));
    }
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // `sqlite3_open_v2` may hand back a handle even on failure, so it is closed before
        // throwing.
        sqlite3_close(db);
        throw LocalFileError(LocalFileError::Kind::CannotOpen,
                             QStringLiteral("No se pudo abrir la base de datos local %1").arg(name));
    }
    // Wrapping the handle now means that every throw below closes the connection through the
    // destructor.
    std::shared_ptr<LocalFile> file(new LocalFile(db, path));

    // The key must be set before anything reads the file. With an empty password no key is set and
    // the file must be plain.
    if (!password.isEmpty()) {
        const QByteArray key = password.toUtf8();
        sqlite3_key(db, key.constData(), int(key.size()));
    }
    // The first read shows whether the key (or its absence) opens the file.
    sqlite3_stmt* check = nullptr;
    // Counting the schema rows forces the first page to be read. With a wrong key, or a file that
    // is not a database, the step returns `SQLITE_NOTADB`.
    int checkRc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &check, nullptr);
    if (checkRc == SQLITE_OK)
        checkRc = sqlite3_step(check);
    sqlite3_finalize(check);
    if (checkRc != SQLITE_ROW) {
        // `SQLITE_NOTADB` is reported as `WrongPassword`; any other failure of the check is
        // `CannotOpen`.
        if (checkRc == SQLITE_NOTADB)
            throw LocalFileError(LocalFileError::Kind::WrongPassword,
                                 QStringLiteral("No se pudo abrir la base de datos local %1: la contraseña "
                                                "no es correcta o el archivo no es una base de datos").arg(name));
        throw LocalFileError(LocalFileError::Kind::CannotOpen,
                             QStringLiteral("No se pudo abrir la base de datos local %1").arg(name));
    }

    // The file may come from anywhere: none of its triggers fire and none of its
    // views or triggers may act inside our statements.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
#ifdef SQLITE_DBCONFIG_DEFENSIVE
    // Defensive mode blocks statements that could corrupt the file; the option is used only when
    // the SQLite headers define it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
#endif
#ifdef SQLITE_DBCONFIG_TRUSTED_SCHEMA
    // With an untrusted schema, functions with side effects cannot run from the file's views or
    // triggers.
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
#endif
    // Waits up to 5000 ms for another connection's lock before a statement reports busy.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_set_authorizer(db, authorize, nullptr);
    return file;
}

LocalFile::~LocalFile()
{
    // `sqlite3_close_v2` closes the connection even if a statement were still unfinalized,
    // deferring the close until that statement is finalized.
    sqlite3_close_v2(db_);
}

void LocalFile::fail(const QString& what) const
{
    // Never returns. The message carries the file name, the step that failed and SQLite's own
    // error text.
    throw LocalFileError(LocalFileError::Kind::Statement,
                         QStringLiteral("Error en la base de datos local %1 (%2): %3")
                             .arg(fileName(path_), what, QString::fromUtf8(sqlite3_errmsg(db_))));
}

void LocalFile::createTables()
{
    for (const auto& table : kTables) {
        // SQLite names are case-insensitive, hence `COLLATE NOCASE`. A view named "clientes" would
        // make CREATE TABLE IF NOT EXISTS skip silently and leave later statements working through
        // the view.
        const QString name = QString::fromUtf8(table[0]);
        // A view or other object under one of our names is refused, not worked through.
        const LocalRows kind = query(QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE"),
                                     {name});
        if (!kind.rows.isEmpty() && kind.rows[0].value(0).toString() != QLatin1String("table"))
            throw LocalFileError(LocalFileError::Kind::Statement,
                                 QStringLiteral("La base de datos local %1 tiene un objeto %2 que no es una tabla")
                                     .arg(fileName(path_), name));
        // An existing table is left with whatever columns it has.
        execute(QString::fromUtf8(table[1]));
    }
    // The ledger is read per customer and currency in date and time order.
    const QStringList movimientos = columnNames(QStringLiteral("MovEC"));
    // An existing `MovEC` may lack some of these columns, and CREATE INDEX on a missing column
    // would fail, so the index is created only when all four are present.
    bool indexable = true;
    for (const char* column : {"Ident", "Moneda", "Fecha", "Hora"})
        indexable = indexable && movimientos.contains(QString::fromLatin1(column), Qt::CaseInsensitive);
    if (indexable)
        execute(QStringLiteral("CREATE INDEX IF NOT EXISTS MovEC_ClienteMonedaFecha ON MovEC (Ident, Moneda, Fecha, Hora)"));
}

bool LocalFile::hasTable(const QString& table)
{
    // Only real tables count; a view with the name gives false.
    return !query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                  {table}).rows.isEmpty();
}

QStringList LocalFile::columnNames(const QString& table)
{
    if (!hasTable(table))
        return {};
    // A table name cannot be a bound parameter, so it is quoted. LIMIT 0 returns no rows, but
    // `query` still reports the statement's column names.
    return query(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoteName(table))).columns;
}

int LocalFile::execute(const QString& sql, const QVariantList& params)
{
    Statement s;
    // Only the first statement of `sql` is prepared; any text after it is not run.
    if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &s.stmt, nullptr) != SQLITE_OK)
        fail(QStringLiteral("preparación"));
    for (int i = 0; i < params.size(); ++i)
        bindValue(s.stmt, i + 1, params[i]);
    int rc;
    // Rows a statement returns are stepped through and dropped.
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("ejecución"));
    // For a statement other than INSERT, UPDATE or DELETE, SQLite returns the count left by the
    // last such statement on this connection.
    return sqlite3_changes(db_);
}

LocalRows LocalFile::query(const QString& sql, const QVariantList& params)
{
    Statement s;
    if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &s.stmt, nullptr) != SQLITE_OK)
        fail(QStringLiteral("preparación"));
    for (int i = 0; i < params.size(); ++i)
        bindValue(s.stmt, i + 1, params[i]);
    LocalRows result;
    // Column names are taken before stepping, so a query with no rows still reports them.
    const int count = sqlite3_column_count(s.stmt);
    for (int c = 0; c < count; ++c)
        result.columns << QString::fromUtf8(sqlite3_column_name(s.stmt, c));
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(count);
        for (int c = 0; c < count; ++c)
            row << columnValue(s.stmt, c);
        result.rows << row;
    }
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("lectura"));
    return result;
}

qint64 LocalFile::lastInsertId() const
{
    // Row id of the last successful insert on this connection. In `Negocios` that is `IdNeg`,
    // since an INTEGER PRIMARY KEY is the row id.
    return sqlite3_last_insert_rowid(db_);
}

QString LocalFile::quoteName(const QString& name)
{
    // Inner double quotes are doubled, e.g. my"t becomes "my""t".
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace platform
