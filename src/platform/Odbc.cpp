/*
 * Wraps the ODBC C interface in Qt types. A Connection opens a driver connection and runs SQL with
 * optional positional parameters, returning the whole result at once in a RecordSet; failures
 * become Error with the driver's text and the password hidden. run() binds parameters, executes,
 * describes the columns into ColumnPlans, then reads rows in column-bound blocks, or value by
 * value with SQLGetData when a column is too wide or a query outgrew its bound buffers. RecordSet
 * keeps each column as one packed array and builds a Value only when a cell is read. Transaction
 * and runTransaction roll back whenever a scope ends without commit.
 */
#include "platform/Odbc.h"

#include <QRegularExpression>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <cstring>
#include <limits>

// wide() and every UTF-16 conversion below reinterpret QString storage as SQLWCHAR and back, which
// is only sound when both are 16-bit units.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC must use 16-bit SQLWCHAR");

namespace odbc {

// ---------------------------------------------------------------- errors

Error::Error(const QString& message, const QString& sqlState, int nativeError)
    : std::runtime_error(message.toStdString()), message_(message), sqlState_(sqlState), nativeError_(nativeError)
{
}

namespace {

// The pointer is valid only while the QString lives and unmodified; utf16() is NUL-terminated, so
// callers pass SQL_NTS as the length.
const SQLWCHAR* wide(const QString& s)
{
    return reinterpret_cast<const SQLWCHAR*>(s.utf16());
}

// Drops the "[vendor][server]" prefixes the driver puts before the server's text.
QString cleanDriverText(QString text)
{
    // Matches one or more bracket groups only at the very start, so "[a][b]Access denied" becomes
    // "Access denied" while brackets later in the server's text stay.
    static const QRegularExpression prefix(QStringLiteral("^(\\[[^\\]]*\\])+"));
    text.remove(prefix);
    return text.trimmed();
}

// The diagnostic records of a handle: one text, the first SQLSTATE and the
// first native error number.
struct Diagnostics {
    QString text;
    QString state;
    int native = 0;
};

// Reads diagnostic records 1 to 19 until the driver reports no more, cleans and de-duplicates
// their texts and joins them with spaces; an empty text tells callers to use their own fallback
// message.
Diagnostics diagnostics(SQLSMALLINT type, SQLHANDLE handle)
{
    QStringList texts;
    QString firstState;
    int firstNative = 0;
    for (SQLSMALLINT i = 1; i < 20; ++i) {
        SQLWCHAR state[6] = {};
        SQLINTEGER nativeError = 0;
        SQLWCHAR text[2048] = {};
        SQLSMALLINT len = 0;
        SQLRETURN rc = SQLGetDiagRecW(type, handle, i, state, &nativeError, text,
                                      SQLSMALLINT(std::size(text)), &len);
        if (!SQL_SUCCEEDED(rc))
            break;
        if (firstState.isEmpty()) {
            // SQLSTATE is always five characters; only the first record's state and native number
            // are kept, as the most specific one.
            firstState = QString::fromUtf16(reinterpret_cast<const char16_t*>(state), 5);
            firstNative = int(nativeError);
        }
        // When the message was cut to fit the buffer, len is the full length, so it is clamped to
        // the 2047 characters actually written.
        len = std::min<SQLSMALLINT>(len, SQLSMALLINT(std::size(text) - 1));
        QString t = cleanDriverText(QString::fromUtf16(reinterpret_cast<const char16_t*>(text), len));
        if (!t.isEmpty() && !texts.contains(t))
            texts << t;
    }
    return {texts.join(QStringLiteral(" ")), firstState, firstNative};
}

SQLHENV environment()
{
    // One ODBC environment shared by every Connection, created on first use. If allocation throws,
    // the static stays uninitialized and the next call tries again; the ODBC 3 version must be set
    // before any connection handle is allocated from it.
    static SQLHENV env = [] {
        SQLHENV h = SQL_NULL_HENV;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h)))
            throw Error(QStringLiteral("No se pudo iniciar el administrador ODBC."));
        SQLSetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return h;
    }();
    return env;
}

// Frees a statement handle when the scope ends.
struct StatementHandle {
    // Owns the handle: run() and refuseServerErrors() may throw at any step after allocation and
    // the destructor still frees it.
    SQLHSTMT h = SQL_NULL_HSTMT;
    ~StatementHandle()
    {
        if (h != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, h);
    }
};

// A bound parameter's storage; it lives until the statement has run.
struct ParamBuffer {
    // Each parameter type uses its own member; the driver keeps the addresses of the used member
    // and of indicator until execution, so a ParamBuffer must not move after binding.
    QByteArray data;
    SQLLEN indicator = 0;
    SQL_DATE_STRUCT date{};
    SQL_TIMESTAMP_STRUCT timestamp{};
    SQL_TIME_STRUCT time{};
    qint64 integer = 0;
    double real = 0;
};

// How one result column is fetched.
struct ColumnPlan {
    // Decides both the Value kind the column gets and the C type the driver converts to.
    enum class As { Text, Decimal, Int, Double, Date, Timestamp, Time, Binary } as = As::Text;
    SQLSMALLINT cType = SQL_C_WCHAR;
    // Zero when wide is set; the size then comes from each SQLGetData call.
    SQLLEN elementSize = 0;      // bytes per row in the bound buffer
    bool wide = false;           // too wide to bind: read with SQLGetData
    // Hold one block of rows, elementSize bytes and one indicator per row, bound with SQLBindCol;
    // empty until fetchBlocks sizes them.
    std::vector<char> buffer;
    std::vector<SQLLEN> indicators;
};

constexpr SQLULEN kMaxBoundChars = 8192;   // wider text columns are read piecewise
// A block is sized so all bound buffers together take about 4 MiB, but never more than
// kMaxBlockRows rows.
constexpr size_t kBlockBytes = 4 * 1024 * 1024;
constexpr SQLULEN kMaxBlockRows = 1024;

// Maps the described SQL type and column size to a fetch plan. Examples: VARCHAR(50) binds 201
// bytes per row (50 × 4 + 1), VARCHAR(10) gets the 32-character floor, 129 bytes; DECIMAL(10,2)
// binds 14 bytes; a text column of size 9000 or size 0 is wide and is read with SQLGetData.
ColumnPlan planFor(SQLSMALLINT sqlType, SQLULEN size)
{
    ColumnPlan p;
    switch (sqlType) {
    case SQL_BIT:
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
        p.as = ColumnPlan::As::Int;
        p.cType = SQL_C_SBIGINT;
        p.elementSize = sizeof(qint64);
        break;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        p.as = ColumnPlan::As::Double;
        p.cType = SQL_C_DOUBLE;
        p.elementSize = sizeof(double);
        break;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        p.as = ColumnPlan::As::Decimal;
        p.cType = SQL_C_CHAR;
        // Size is the precision in digits; four extra bytes leave room for sign, decimal point and
        // terminator, so 10 digits bind 14 bytes.
        p.elementSize = SQLLEN(std::max<SQLULEN>(size, 1) + 4);   // sign, point, NUL
        break;
    case SQL_TYPE_DATE:
    case SQL_DATE:
        p.as = ColumnPlan::As::Date;
        p.cType = SQL_C_TYPE_DATE;
        p.elementSize = sizeof(SQL_DATE_STRUCT);
        break;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        p.as = ColumnPlan::As::Timestamp;
        p.cType = SQL_C_TYPE_TIMESTAMP;
        p.elementSize = sizeof(SQL_TIMESTAMP_STRUCT);
        break;
    case SQL_TYPE_TIME:
    case SQL_TIME:
        p.as = ColumnPlan::As::Time;
        p.cType = SQL_C_TYPE_TIME;
        p.elementSize = sizeof(SQL_TIME_STRUCT);
        break;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        p.as = ColumnPlan::As::Binary;
        p.cType = SQL_C_BINARY;
        // Size 0 means the driver does not know a bound, as with long binary types; such values
        // cannot go in a fixed buffer.
        p.wide = size == 0 || size > kMaxBoundChars;
        p.elementSize = SQLLEN(std::max<SQLULEN>(size, 1));
        break;
    default:
        // Text, and anything else, as the connection's UTF-8 (the driver's own
        // conversion to UTF-16 costs more than the rest of the fetch). A
        // character takes up to four bytes.
        p.as = ColumnPlan::As::Text;
        p.cType = SQL_C_CHAR;
        p.wide = size == 0 || size > kMaxBoundChars;
        p.elementSize = SQLLEN(std::max<SQLULEN>(size, 32) * 4 + 1);
        break;
    }
    // A wide column is never bound, so its zero size also keeps it out of the block-size sum in
    // fetchBlocks.
    if (p.wide)
        p.elementSize = 0;
    return p;
}

QDate toQDate(const SQL_DATE_STRUCT& d)
{
    return QDate(d.year, d.month, d.day);   // a zero date is invalid: read as Null
}

// DateTime cells hold Julian day × kMsPerDay + milliseconds into the day; day 2,460,000 at 12:00
// is 2,460,000 × 86,400,000 + 43,200,000.
constexpr qint64 kMsPerDay = 86400000;

} // namespace

// ---------------------------------------------------------------- Value

Value Value::fromInt(qint64 v) { Value x; x.kind_ = Kind::Int; x.int_ = v; return x; }
// Each factory starts from a default Value and sets the kind and one member only, so operator==
// finds the unused members at their defaults.
Value Value::fromDouble(double v) { Value x; x.kind_ = Kind::Double; x.double_ = v; return x; }
Value Value::fromDecimal(const QString& t) { Value x; x.kind_ = Kind::Decimal; x.text_ = t; return x; }
Value Value::fromText(const QString& t) { Value x; x.kind_ = Kind::Text; x.text_ = t; return x; }
Value Value::fromDate(const QDate& d)
{
    Value x;
    x.kind_ = Kind::Date;
    x.date_ = d;
    return x;
}
Value Value::fromDateTime(const QDateTime& dt) { return fromDateTime(dt.date(), dt.time()); }
Value Value::fromDateTime(const QDate& d, const QTime& t)
{
    Value x;
    x.kind_ = Kind::DateTime;
    x.date_ = d;
    x.time_ = t;
    return x;
}
Value Value::fromTime(const QTime& t) { Value x; x.kind_ = Kind::Time; x.time_ = t; return x; }
Value Value::fromBytes(const QByteArray& b) { Value x; x.kind_ = Kind::Bytes; x.bytes_ = b; return x; }

// Null gives an empty string; dates use ISO order, times whole seconds, and Bytes are read as
// UTF-8.
QString Value::toString() const
{
    switch (kind_) {
    case Kind::Null: return {};
    case Kind::Int: return QString::number(int_);
    // Fifteen significant digits: 0.1 prints as "0.1" instead of showing binary rounding noise.
    case Kind::Double: return QString::number(double_, 'g', 15);
    case Kind::Decimal:
    case Kind::Text: return text_;
    case Kind::Date: return date_.toString(QStringLiteral("yyyy-MM-dd"));
    case Kind::DateTime:
        return date_.toString(QStringLiteral("yyyy-MM-dd ")) + time_.toString(QStringLiteral("HH:mm:ss"));
    case Kind::Time: return time_.toString(QStringLiteral("HH:mm:ss"));
    case Kind::Bytes: return QString::fromUtf8(bytes_);
    }
    return {};
}

// Other kinds (Null, dates, times, bytes) give 0. Text and Decimal are parsed after trimming: "42"
// gives 42, "12.75" fails as an integer and falls back to the digits before the point, 12.
qint64 Value::toLongLong() const
{
    switch (kind_) {
    case Kind::Int: return int_;
    case Kind::Double: return qint64(double_);
    case Kind::Decimal:
    case Kind::Text: {
        QString t = text_.trimmed();
        bool ok = false;
        qint64 v = t.toLongLong(&ok);
        if (ok)
            return v;
        int dot = t.indexOf(QLatin1Char('.'));
        // A leading point, as in ".5", or no point at all, as in "1e3", gives 0.
        return dot > 0 ? t.left(dot).toLongLong() : 0;
    }
    default: return 0;
    }
}

double Value::toDouble() const
{
    switch (kind_) {
    case Kind::Int: return double(int_);
    case Kind::Double: return double_;
    case Kind::Decimal:
    case Kind::Text: return text_.trimmed().toDouble();
    default: return 0;
    }
}

// Text is accepted only when its first ten characters are yyyy-MM-dd, so "2000-01-02 10:00" yields
// its date; anything else gives an invalid QDate.
QDate Value::toDate() const
{
    switch (kind_) {
    case Kind::Date:
    case Kind::DateTime: return date_;
    case Kind::Text: {
        QDate d = QDate::fromString(text_.left(10), QStringLiteral("yyyy-MM-dd"));
        return d;
    }
    default: return {};
    }
}

// A Date becomes midnight of that day; Text and the other kinds give an invalid QDateTime.
QDateTime Value::toDateTime() const
{
    switch (kind_) {
    case Kind::Date: return QDateTime(date_, QTime(0, 0));
    case Kind::DateTime: return QDateTime(date_, time_);
    default: return {};
    }
}

QVariant Value::toVariant() const
{
    switch (kind_) {
    case Kind::Null: return {};
    case Kind::Int: return QVariant(qlonglong(int_));
    case Kind::Double: return QVariant(double_);
    case Kind::Decimal:
    case Kind::Text: return QVariant(text_);
    case Kind::Date: return QVariant(date_);
    case Kind::DateTime: return QVariant(QDateTime(date_, time_));
    case Kind::Time: return QVariant(time_);
    case Kind::Bytes: return QVariant(bytes_);
    }
    return {};
}

// Compares every member, so two values are equal only with the same kind and the same stored data;
// a Double holding NaN never equals itself.
bool Value::operator==(const Value& o) const
{
    return kind_ == o.kind_ && int_ == o.int_ && double_ == o.double_ && text_ == o.text_
        && date_ == o.date_ && time_ == o.time_ && bytes_ == o.bytes_;
}

// ---------------------------------------------------------------- RecordSet

void RecordSet::Column::reserve(size_t rows)
{
    // Reserves only the arrays a row appends to; text-like columns grow bytes by their content,
    // which fetchBlocks reserves separately.
    nulls.reserve(rows);
    if (isText())
        ends.reserve(rows);
    else
        cells.reserve(rows);
}

// Keeps the per-row arrays the same length as nulls: a null text cell repeats the previous end
// offset, so its span is empty.
void RecordSet::Column::appendNull()
{
    nulls.push_back(1);
    if (isText())
        ends.push_back(quint32(bytes.size()));
    else
        cells.push_back(0);
}

// Text-like cells are packed end to end in bytes; ends[r] is where row r stops. "ab", null, "xyz"
// give bytes "abxyz", ends 2, 2, 5 and nulls 0, 1, 0.
void RecordSet::Column::appendBytes(const char* data, size_t size)
{
    const size_t at = bytes.size();
    // Offsets are quint32, so a column can hold at most 4 GiB − 1 bytes in total.
    if (at + size > std::numeric_limits<quint32>::max())
        throw Error(QStringLiteral("El resultado es demasiado grande para leerlo entero."));
    bytes.insert(bytes.end(), data, data + size);
    ends.push_back(quint32(at + size));
    nulls.push_back(0);
}

void RecordSet::Column::appendCell(qint64 v)
{
    cells.push_back(v);
    nulls.push_back(0);
}

// Decodes one cell into a fresh Value from the packed arrays; row must be below the column's row
// count, which callers check through checkCell.
Value RecordSet::Column::value(size_t row) const
{
    if (nulls[row])
        return Value::null();
    if (isText()) {
        // Row r spans from the previous row's end (or 0 for row 0) to its own end.
        const size_t start = row == 0 ? 0 : ends[row - 1];
        const char* data = bytes.data() + start;
        const qsizetype size = qsizetype(ends[row] - start);
        switch (kind) {
        case Value::Kind::Decimal: return Value::fromDecimal(QString::fromLatin1(data, size));
        case Value::Kind::Bytes: return Value::fromBytes(QByteArray(data, size));
        default: return Value::fromText(QString::fromUtf8(data, size));
        }
    }
    const qint64 v = cells[row];
    switch (kind) {
    case Value::Kind::Int: return Value::fromInt(v);
    case Value::Kind::Double: {
        double d;
        // Double cells store the double's bits in the qint64, as appendBound copies them, so they
        // are copied back rather than converted.
        std::memcpy(&d, &v, sizeof d);
        return Value::fromDouble(d);
    }
    case Value::Kind::Date: return Value::fromDate(QDate::fromJulianDay(v));
    case Value::Kind::DateTime:
        // Splits the packed cell back: the quotient is the Julian day, the remainder the
        // milliseconds into that day.
        return Value::fromDateTime(QDate::fromJulianDay(v / kMsPerDay),
                                   QTime::fromMSecsSinceStartOfDay(int(v % kMsPerDay)));
    // appendBound stores −1 for a time the driver returned out of range; it reads back as an
    // invalid QTime, not as Null.
    case Value::Kind::Time: return Value::fromTime(v < 0 ? QTime() : QTime::fromMSecsSinceStartOfDay(int(v)));
    default: return Value::null();
    }
}

// True only when the result has no rows at all, whatever the current position; throws once the set
// is closed.
bool RecordSet::BOF() const
{
    if (!open_)
        throw Error(QStringLiteral("El conjunto de registros no está abierto."));
    return rowCount_ == 0;
}

// Position is a row index from 0; Eof holds once it reaches the row count, so an empty set starts
// at Eof.
bool RecordSet::Eof() const
{
    if (!open_)
        throw Error(QStringLiteral("El conjunto de registros no está abierto."));
    return pos_ >= rowCount_;
}

void RecordSet::MoveFirst()
{
    if (!open_)
        throw Error(QStringLiteral("El conjunto de registros no está abierto."));
    pos_ = 0;
}

// Moving past the last row lands on Eof; moving again throws.
void RecordSet::MoveNext()
{
    if (Eof())
        throw Error(QStringLiteral("No hay un registro actual."));
    ++pos_;
}

void RecordSet::Close()
{
    open_ = false;
    // Swapping with empty vectors releases their capacity, which clear() would keep.
    std::vector<Column>().swap(columns_);
    std::vector<Value>().swap(row_);
    made_.clear();
    // −1 never equals a row position, so the next at() rebuilds the row cache.
    madeFor_ = -1;
    std::vector<Repeated>().swap(repeated_);
    rowCount_ = 0;
    pos_ = 0;
}

// Names are matched without regard to case; with duplicate names the first column wins, and −1
// means none.
int RecordSet::indexOf(const QString& name) const
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int RecordSet::column(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw Error(QStringLiteral("No existe el campo %1.").arg(name));
    return i;
}

const Value& RecordSet::field(const QString& name) const
{
    return at(column(name));
}

// Every cell accessor goes through here: there must be a current row and the column index must be
// in range, or Error is thrown.
void RecordSet::checkCell(int column) const
{
    if (Eof())
        throw Error(QStringLiteral("No hay un registro actual."));
    if (column < 0 || column >= int(names_.size()))
        throw Error(QStringLiteral("No existe el campo %1.").arg(column));
}

// Builds Values lazily: row_ caches the current row's Values and made_ flags which columns were
// decoded. The reference points into row_ and its contents are replaced when that column is read
// on another row.
const Value& RecordSet::at(int column) const
{
    checkCell(column);
    // A new position clears all flags without freeing row_, so reading columns of many rows costs
    // one decode per cell read.
    if (madeFor_ != pos_) {
        row_.resize(names_.size());
        made_.assign(names_.size(), 0);
        madeFor_ = pos_;
    }
    if (!made_[size_t(column)]) {
        row_[size_t(column)] = columns_[size_t(column)].value(size_t(pos_));
        made_[size_t(column)] = 1;
    }
    return row_[size_t(column)];
}

// Reads the null flag directly without building a Value.
bool RecordSet::isNull(int column) const
{
    checkCell(column);
    return columns_[size_t(column)].nulls[size_t(pos_)] != 0;
}

// Returns a cell as text without a cached Value: Text and Decimal go through repeatedText, Int is
// formatted directly, every other kind falls back to at().toString(); Null gives an empty string.
QString RecordSet::text(int column) const
{
    checkCell(column);
    const Column& c = columns_[size_t(column)];
    const size_t row = size_t(pos_);
    if (c.nulls[row])
        return {};
    switch (c.kind) {
    case Value::Kind::Text:
    case Value::Kind::Decimal: {
        const size_t start = row == 0 ? 0 : c.ends[row - 1];
        return repeatedText(column, row, QByteArrayView(c.bytes.data() + start, qsizetype(c.ends[row] - start)));
    }
    case Value::Kind::Int: return QString::number(c.cells[row]);
    default: return at(column).toString();
    }
}

namespace {

// The mask (h + i) & (kRepeatedSlots − 1) only picks a slot index when the size is a power of two.
constexpr size_t kRepeatedSlots = 256;   // a power of two
constexpr size_t kRepeatedProbes = 8;
// With 512 reads between checks, at most 512 decodes are spent before a column with little
// repetition is switched off.
constexpr int kRepeatedCheck = 512;      // reads between two looks at how often a column repeats

quint32 hashBytes(QByteArrayView bytes)
{
    quint32 h = 2166136261u;   // FNV-1a
    for (const char b : bytes)
        h = (h ^ quint8(b)) * 16777619u;
    return h;
}

} // namespace

// Returns one shared QString for byte-equal cells of a column, so repeated values such as codes or
// names are decoded once and later reads share it. Each column has a 256-slot table probed
// linearly up to 8 slots; a slot keeps the row where the text was first seen and the decoded
// string.
QString RecordSet::repeatedText(int column, size_t row, QByteArrayView bytes) const
{
    const Column& c = columns_[size_t(column)];
    const auto make = [&] {
        return c.kind == Value::Kind::Text ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    };
    // Sized on first use; Close() empties repeated_, so a reopened set starts over.
    if (repeated_.empty())
        repeated_.resize(columns_.size());
    Repeated& r = repeated_[size_t(column)];
    if (r.off)
        return make();
    // Sharing pays when most reads find their text again.
    if (++r.reads % kRepeatedCheck == 0 && r.found < r.reads / 2) {
        r.off = true;
        std::vector<Repeated::Slot>().swap(r.kept);
        return make();
    }
    if (r.kept.empty())
        r.kept.resize(kRepeatedSlots);
    const quint32 h = hashBytes(bytes);
    for (size_t i = 0; i < kRepeatedProbes; ++i) {
        Repeated::Slot& slot = r.kept[(h + i) & (kRepeatedSlots - 1)];
        // A slot with a negative row is empty: the text is decoded once, stored there, and its row
        // is used to compare later reads.
        if (slot.row < 0) {
            slot.row = qint64(row);
            slot.text = make();
            return slot.text;
        }
        // Compares against the stored row's bytes in the column itself, so slots keep no copy of
        // the raw bytes.
        const size_t start = slot.row == 0 ? 0 : c.ends[size_t(slot.row) - 1];
        if (QByteArrayView(c.bytes.data() + start, qsizetype(c.ends[size_t(slot.row)] - start)) == bytes) {
            ++r.found;
            return slot.text;
        }
    }
    // All eight probed slots hold other texts: the value is decoded on its own and not kept.
    return make();
}

// ---------------------------------------------------------------- Connection

struct Connection::Impl {
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool open = false;
    QString connectionString;

    // Builds the Error from the handle's diagnostics, or from fallback when the driver gave no
    // text, with the password hidden in case the driver quoted the connection string.
    [[noreturn]] void fail(SQLSMALLINT type, SQLHANDLE handle, const QString& fallback) const
    {
        auto [text, state, native] = diagnostics(type, handle);
        if (text.isEmpty())
            text = fallback;
        throw Error(Connection::scrub(text, connectionString), state, native);
    }
    void check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const QString& fallback) const
    {
        // SQL_NO_DATA counts as success: a searched UPDATE or DELETE that touches no rows returns
        // it.
        if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
            fail(type, handle, fallback);
    }
    // Disconnects only a connected handle, frees it, and leaves the Impl ready for another open();
    // calling it twice is harmless.
    void release()
    {
        if (dbc != SQL_NULL_HDBC) {
            if (open)
                SQLDisconnect(dbc);
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        }
        dbc = SQL_NULL_HDBC;
        open = false;
    }

    std::unique_ptr<RecordSet> run(const QString& sql, const QVariantList& params, bool pieceByPiece);
    // After "success with information": throws when the server recorded a
    // condition of level Error for the statement (it was not carried out).
    void refuseServerErrors(SQLHSTMT st);
    void bindParams(SQLHSTMT st, const QVariantList& params, std::vector<ParamBuffer>& buffers);
    // Reads every row; false when a bound buffer turned out too small.
    bool fetchBlocks(SQLHSTMT st, std::vector<ColumnPlan>& plans, RecordSet& rs);
    void fetchPieceByPiece(SQLHSTMT st, std::vector<ColumnPlan>& plans, RecordSet& rs);
    // The result's columns, one per plan, before the first row.
    static void startColumns(const std::vector<ColumnPlan>& plans, RecordSet& rs);
    // Appends rows 0..rows-1 of a bound buffer to a column; false when a value
    // did not fit its buffer (nothing is appended then).
    static bool appendBound(const ColumnPlan& p, SQLULEN rows, RecordSet::Column& out);
};

Connection::Connection() : d(std::make_unique<Impl>()) {}

// An open transaction is rolled back before disconnecting, so uncommitted work never depends on
// what the driver does at disconnect.
Connection::~Connection()
{
    if (d->open && inTransaction_)
        SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_ROLLBACK);
    d->release();
}

// Any earlier connection is closed first (rolling back its transaction). Login timeout is 15
// seconds; NOPROMPT makes the driver fail instead of asking for missing keys.
void Connection::open(const QString& connectionString)
{
    close();
    d->connectionString = connectionString;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, environment(), &d->dbc)))
        throw Error(QStringLiteral("No se pudo crear la conexión ODBC."));
    SQLSetConnectAttrW(d->dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0);
    SQLWCHAR out[1024];
    SQLSMALLINT outLen = 0;
    SQLRETURN rc = SQLDriverConnectW(d->dbc, nullptr, const_cast<SQLWCHAR*>(wide(connectionString)),
                                     SQL_NTS, out, SQLSMALLINT(std::size(out)), &outLen,
                                     SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        // Diagnostics are read before release(), since they live on the handle being freed.
        auto [text, state, native] = diagnostics(SQL_HANDLE_DBC, d->dbc);
        d->release();
        if (text.isEmpty())
            text = QStringLiteral("No se pudo conectar con el servidor.");
        throw Error(scrub(text, connectionString), state, native);
    }
    d->open = true;
    inTransaction_ = false;
}

void Connection::close()
{
    if (d->open && inTransaction_)
        SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_ROLLBACK);
    inTransaction_ = false;
    d->release();
}

bool Connection::isOpen() const { return d->open; }

// Asks the driver for the server product name; throws when closed or when the call fails.
QString Connection::dbmsName() const
{
    if (!d->open)
        throw Error(QStringLiteral("La conexión no está abierta."));
    SQLWCHAR buf[128] = {};
    SQLSMALLINT len = 0;
    d->check(SQLGetInfoW(d->dbc, SQL_DBMS_NAME, buf, sizeof buf, &len), SQL_HANDLE_DBC, d->dbc,
             QStringLiteral("SQL_DBMS_NAME"));
    // The returned length is in bytes, so it is halved to get UTF-16 units.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buf), len / SQLSMALLINT(sizeof(SQLWCHAR)));
}

std::unique_ptr<RecordSet> Connection::execute(const QString& sql, const QVariantList& params)
{
    if (!d->open)
        throw Error(QStringLiteral("La conexión no está abierta."));
    return d->run(sql, params, false);
}

// Runs a statement for its effect and returns the affected row count as run() records it; −1 when
// the driver does not report one.
qint64 Connection::exec(const QString& sql, const QVariantList& params)
{
    return execute(sql, params)->rowsAffected();
}

// Transactions are modelled by turning autocommit off; nested calls are refused rather than
// counted.
void Connection::beginTransaction()
{
    if (!d->open)
        throw Error(QStringLiteral("La conexión no está abierta."));
    if (inTransaction_)
        throw Error(QStringLiteral("Ya hay una transacción abierta."));
    d->check(SQLSetConnectAttrW(d->dbc, SQL_ATTR_AUTOCOMMIT,
                                reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER),
             SQL_HANDLE_DBC, d->dbc, QStringLiteral("No se pudo iniciar la transacción."));
    inTransaction_ = true;
}

// Does nothing outside a transaction. If the commit fails, check throws before the flag is
// cleared, so the transaction stays open for a rollback.
void Connection::commit()
{
    if (!inTransaction_)
        return;
    d->check(SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_COMMIT), SQL_HANDLE_DBC, d->dbc,
             QStringLiteral("No se pudo confirmar la transacción."));
    inTransaction_ = false;
    // The connection is back in autocommit only after the commit succeeded.
    d->check(SQLSetConnectAttrW(d->dbc, SQL_ATTR_AUTOCOMMIT,
                                reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER),
             SQL_HANDLE_DBC, d->dbc, QStringLiteral("No se pudo volver al modo automático."));
}

// Clears the flag and restores autocommit before checking the rollback's result, so even a failed
// rollback leaves the connection out of the transaction.
void Connection::rollback()
{
    if (!inTransaction_)
        return;
    inTransaction_ = false;
    SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_ROLLBACK);
    SQLSetConnectAttrW(d->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                       SQL_IS_UINTEGER);
    d->check(rc, SQL_HANDLE_DBC, d->dbc, QStringLiteral("No se pudo deshacer la transacción."));
}

// Finds the value of the first Password or PWD key, case-insensitively. Example:
// "Server=x;PWD={a;b}}c};User=u" gives "a;b}c". Returns an empty string when neither key appears
// or when a segment has no "=", which ends the scan.
QString Connection::passwordOf(const QString& cs)
{
    // key=value pairs separated by ";"; a value in braces may hold ";" and "}}".
    int i = 0;
    const int n = cs.size();
    while (i < n) {
        while (i < n && (cs[i] == QLatin1Char(';') || cs[i].isSpace()))
            ++i;
        int eq = cs.indexOf(QLatin1Char('='), i);
        if (eq < 0)
            break;
        QString key = cs.mid(i, eq - i).trimmed();
        i = eq + 1;
        QString value;
        if (i < n && cs[i] == QLatin1Char('{')) {
            ++i;
            while (i < n) {
                if (cs[i] == QLatin1Char('}')) {
                    // Inside braces "}}" stands for one "}", and a single "}" closes the value.
                    if (i + 1 < n && cs[i + 1] == QLatin1Char('}')) {
                        value += QLatin1Char('}');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += cs[i++];
            }
            // Skips anything after the closing brace up to the next separator.
            while (i < n && cs[i] != QLatin1Char(';'))
                ++i;
        } else {
            int semi = cs.indexOf(QLatin1Char(';'), i);
            if (semi < 0)
                semi = n;
            // Unbraced values run to the next ";" and are kept untrimmed.
            value = cs.mid(i, semi - i);
            i = semi;
        }
        if (key.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0
            || key.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// Replaces every occurrence of the connection's password in text with "***", so errors never show
// it.
QString Connection::scrub(const QString& text, const QString& connectionString)
{
    QString out = text;
    const QString password = passwordOf(connectionString);
    // An empty password has nothing to hide, and replacing an empty pattern would insert "***"
    // between every character.
    if (password.isEmpty())
        return out;
    // A message may quote the connection string, where "}" is written "}}".
    QString escrita = password;
    escrita.replace(QStringLiteral("}"), QStringLiteral("}}"));
    out.replace(escrita, QStringLiteral("***"));
    out.replace(password, QStringLiteral("***"));
    return out;
}

// ---------------------------------------------------------------- statements

void Connection::Impl::bindParams(SQLHSTMT st, const QVariantList& params, std::vector<ParamBuffer>& buffers)
{
    buffers.resize(params.size());   // never resized again: the driver keeps the addresses
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        ParamBuffer& b = buffers[i];
        // Defaults bind text as UTF-16 WVARCHAR; each case below overrides what its type needs.
        SQLSMALLINT cType = SQL_C_WCHAR, sqlType = SQL_WVARCHAR;
        SQLULEN columnSize = 1;
        SQLSMALLINT digits = 0;
        SQLPOINTER ptr = nullptr;
        SQLLEN bufLen = 0;
        const SQLUSMALLINT no = SQLUSMALLINT(i + 1);

        // Null binds a typeless VARCHAR with a null pointer; the SQL_NULL_DATA indicator alone
        // tells the driver the value is NULL.
        if (!v.isValid() || v.isNull()) {
            cType = SQL_C_CHAR;
            sqlType = SQL_VARCHAR;
            b.indicator = SQL_NULL_DATA;
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Long:
            case QMetaType::ULong:
                // Every integer kind, Bool included (true is 1), is sent as a 64-bit BIGINT; 19 is
                // the digit count of its largest value.
                b.integer = v.toLongLong();
                cType = SQL_C_SBIGINT;
                sqlType = SQL_BIGINT;
                columnSize = 19;
                ptr = &b.integer;
                b.indicator = 0;
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                b.real = v.toDouble();
                cType = SQL_C_DOUBLE;
                sqlType = SQL_DOUBLE;
                columnSize = 15;
                ptr = &b.real;
                b.indicator = 0;
                break;
            case QMetaType::QDate: {
                QDate dt = v.toDate();
                b.date = {SQLSMALLINT(dt.year()), SQLUSMALLINT(dt.month()), SQLUSMALLINT(dt.day())};
                cType = SQL_C_TYPE_DATE;
                sqlType = SQL_TYPE_DATE;
                columnSize = 10;
                ptr = &b.date;
                b.indicator = 0;
                // An invalid QDate is sent as NULL rather than as a zero date.
                if (!dt.isValid())
                    b.indicator = SQL_NULL_DATA;
                break;
            }
            case QMetaType::QDateTime: {
                QDateTime dt = v.toDateTime();
                QDate d = dt.date();
                QTime t = dt.time();
                // Fraction is set to 0, so milliseconds of a QDateTime are not sent.
                b.timestamp = {SQLSMALLINT(d.year()), SQLUSMALLINT(d.month()), SQLUSMALLINT(d.day()),
                               SQLUSMALLINT(t.hour()), SQLUSMALLINT(t.minute()), SQLUSMALLINT(t.second()), 0};
                cType = SQL_C_TYPE_TIMESTAMP;
                sqlType = SQL_TYPE_TIMESTAMP;
                columnSize = 19;
                ptr = &b.timestamp;
                b.indicator = dt.isValid() ? 0 : SQL_NULL_DATA;
                break;
            }
            case QMetaType::QTime: {
                QTime t = v.toTime();
                b.time = {SQLUSMALLINT(t.hour()), SQLUSMALLINT(t.minute()), SQLUSMALLINT(t.second())};
                cType = SQL_C_TYPE_TIME;
                sqlType = SQL_TYPE_TIME;
                columnSize = 8;
                ptr = &b.time;
                b.indicator = t.isValid() ? 0 : SQL_NULL_DATA;
                break;
            }
            case QMetaType::QByteArray:
                b.data = v.toByteArray();
                cType = SQL_C_BINARY;
                sqlType = SQL_VARBINARY;
                // The column size may not be 0, so an empty array declares 1 while its length
                // stays 0.
                columnSize = SQLULEN(std::max<qsizetype>(b.data.size(), 1));
                ptr = b.data.data();
                bufLen = SQLLEN(b.data.size());
                b.indicator = SQLLEN(b.data.size());
                break;
            default: {
                // Any other type is sent as its toString() in UTF-16 bytes: "añ" is 2 units, 4
                // bytes plus a 2-byte terminator.
                const QString s = v.toString();
                b.data = QByteArray(reinterpret_cast<const char*>(s.utf16()),
                                    s.size() * qsizetype(sizeof(char16_t)));
                b.data.append(2, '\0');
                columnSize = SQLULEN(std::max<qsizetype>(s.size(), 1));
                ptr = b.data.data();
                // Buffer length and indicator are in bytes without the terminator, while the
                // column size counts characters.
                bufLen = SQLLEN(s.size() * sizeof(char16_t));
                b.indicator = bufLen;
                break;
            }
            }
        }
        SQLRETURN rc = SQLBindParameter(st, no, SQL_PARAM_INPUT, cType, sqlType, columnSize, digits, ptr,
                                        bufLen, &b.indicator);
        check(rc, SQL_HANDLE_STMT, st, QStringLiteral("No se pudo pasar el valor %1.").arg(no));
    }
}

// Executes one statement and returns its result: a RecordSet with all rows for a query, or just
// the affected count otherwise. pieceByPiece forces every column through SQLGetData; it is set
// only by the retry at the end.
std::unique_ptr<RecordSet> Connection::Impl::run(const QString& sql, const QVariantList& params,
                                                 bool pieceByPiece)
{
    StatementHandle st;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st.h)))
        fail(SQL_HANDLE_DBC, dbc, QStringLiteral("No se pudo preparar la sentencia."));

    // Declared outside the branch so the bound buffers outlive SQLExecute and stay in place until
    // the statement handle is freed on return.
    std::vector<ParamBuffer> buffers;
    SQLRETURN rc;
    // Without parameters the text is run directly; with them it is prepared, checked for the
    // number of markers, bound and executed.
    if (params.isEmpty()) {
        rc = SQLExecDirectW(st.h, const_cast<SQLWCHAR*>(wide(sql)), SQL_NTS);
    } else {
        rc = SQLPrepareW(st.h, const_cast<SQLWCHAR*>(wide(sql)), SQL_NTS);
        check(rc, SQL_HANDLE_STMT, st.h, QStringLiteral("No se pudo preparar la sentencia."));
        SQLSMALLINT expected = 0;
        // A driver that cannot count markers gives no check, and the mismatch is left to
        // execution.
        if (SQL_SUCCEEDED(SQLNumParams(st.h, &expected)) && expected != params.size())
            throw Error(QStringLiteral("La sentencia espera %1 valores y recibió %2.")
                            .arg(expected).arg(params.size()));
        bindParams(st.h, params, buffers);
        rc = SQLExecute(st.h);
    }
    check(rc, SQL_HANDLE_STMT, st.h, QStringLiteral("La sentencia falló."));
    // A statement that succeeded with information may still have been refused by the server; see
    // refuseServerErrors.
    if (rc == SQL_SUCCESS_WITH_INFO)
        refuseServerErrors(st.h);

    auto rs = std::make_unique<RecordSet>();
    SQLSMALLINT columns = 0;
    check(SQLNumResultCols(st.h, &columns), SQL_HANDLE_STMT, st.h, QStringLiteral("SQLNumResultCols"));
    // No result columns: the statement returned a count, not rows. SQL_NO_DATA from execution
    // means nothing was touched, so the count is 0 without asking the driver; otherwise it stays
    // −1 unless SQLRowCount fills it.
    if (columns == 0) {
        SQLLEN count = -1;
        if (rc != SQL_NO_DATA)
            SQLRowCount(st.h, &count);
        else
            count = 0;
        rs->rowsAffected_ = count;
        return rs;
    }

    std::vector<ColumnPlan> plans;
    plans.reserve(columns);
    // One wide column sends the whole result through fetchPieceByPiece, since block fetching binds
    // every column.
    bool anyWide = pieceByPiece;
    for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(columns); ++c) {
        SQLWCHAR name[512] = {};
        SQLSMALLINT nameLen = 0, type = 0, decimals = 0, nullable = 0;
        SQLULEN size = 0;
        check(SQLDescribeColW(st.h, c, name, SQLSMALLINT(std::size(name)), &nameLen, &type, &size,
                              &decimals, &nullable),
              SQL_HANDLE_STMT, st.h, QStringLiteral("SQLDescribeCol"));
        // A name longer than the buffer comes back with its full length; it is clamped to the 511
        // characters written.
        nameLen = std::min<SQLSMALLINT>(nameLen, SQLSMALLINT(std::size(name) - 1));
        rs->names_ << QString::fromUtf16(reinterpret_cast<const char16_t*>(name), nameLen);
        plans.push_back(planFor(type, size));
        anyWide = anyWide || plans.back().wide;
    }
    // Marked open before fetching, since the row count grows while the fetch runs.
    rs->open_ = true;

    if (anyWide) {
        fetchPieceByPiece(st.h, plans, *rs);
        return rs;
    }
    if (fetchBlocks(st.h, plans, *rs))
        return rs;

    // A value wider than the column said. Queries are read again piece by piece;
    // anything else must not run twice.
    const QString head = sql.trimmed().left(6);
    // Only the statement's first six characters decide: text starting with select, show or with is
    // read again, which runs it a second time; other statements are refused to avoid repeating
    // their effect.
    if (head.compare(QLatin1String("select"), Qt::CaseInsensitive) != 0
        && !head.startsWith(QLatin1String("show"), Qt::CaseInsensitive)
        && !head.startsWith(QLatin1String("with"), Qt::CaseInsensitive))
        throw Error(QStringLiteral("Un valor del resultado es más largo que su columna."));
    // The retry runs on a new statement handle with pieceByPiece set; this RecordSet, with its
    // partial rows, is dropped.
    return run(sql, params, true);
}

void Connection::Impl::refuseServerErrors(SQLHSTMT executed)
{
    // The driver hands some refusals of the server (a value that does not fit
    // its column under strict mode) back as state 01000 with a successful
    // return code. The server's own list of conditions tells a refusal from a
    // note: it is read on the same connection before anything else runs there.
    StatementHandle st;
    // A second statement on the same connection, while the executed one is still allocated, reads
    // the server's warnings before anything else runs.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st.h)))
        fail(SQL_HANDLE_DBC, dbc, QStringLiteral("No se pudo preparar la sentencia."));
    check(SQLExecDirectW(st.h, const_cast<SQLWCHAR*>(wide(QStringLiteral("SHOW WARNINGS"))), SQL_NTS),
          SQL_HANDLE_STMT, st.h, QStringLiteral("No se pudieron leer los avisos del servidor."));
    // Reads one column of the current warning row as UTF-16; a null or failed read gives an empty
    // string, and long messages are cut at 1023 characters.
    auto text = [&](SQLUSMALLINT column) {
        SQLWCHAR buf[1024] = {};
        SQLLEN len = 0;
        SQLRETURN rc = SQLGetData(st.h, column, SQL_C_WCHAR, buf, sizeof buf, &len);
        if (!SQL_SUCCEEDED(rc) || len == SQL_NULL_DATA)
            return QString();
        const SQLLEN chars = std::min<SQLLEN>(len / SQLLEN(sizeof(SQLWCHAR)), SQLLEN(std::size(buf) - 1));
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(buf), chars);
    };
    QStringList errors;
    int firstCode = 0;
    for (;;) {
        SQLRETURN rc = SQLFetch(st.h);
        if (rc == SQL_NO_DATA)
            break;
        check(rc, SQL_HANDLE_STMT, st.h, QStringLiteral("No se pudieron leer los avisos del servidor."));
        // Rows are read as level, code and message in that order; only rows whose level is Error
        // count, the code kept from the first one and messages de-duplicated.
        if (text(1).compare(QLatin1String("Error"), Qt::CaseInsensitive) == 0) {
            if (errors.isEmpty())
                firstCode = text(2).toInt();
            const QString message = text(3).trimmed();
            if (!errors.contains(message))
                errors << message;
        }
    }
    if (errors.isEmpty())
        return;
    // The SQLSTATE comes from the executed statement's own diagnostics, or HY000 when it reported
    // none.
    const QString state = diagnostics(SQL_HANDLE_STMT, executed).state;
    throw Error(Connection::scrub(errors.join(QStringLiteral(" ")), connectionString),
                state.isEmpty() ? QStringLiteral("HY000") : state, firstCode);
}

// Creates one empty Column per plan and gives it the Value kind matching the plan: Timestamp
// becomes DateTime, Binary becomes Bytes.
void Connection::Impl::startColumns(const std::vector<ColumnPlan>& plans, RecordSet& rs)
{
    rs.columns_.assign(plans.size(), {});
    for (size_t c = 0; c < plans.size(); ++c) {
        Value::Kind kind = Value::Kind::Text;
        switch (plans[c].as) {
        case ColumnPlan::As::Text: kind = Value::Kind::Text; break;
        case ColumnPlan::As::Decimal: kind = Value::Kind::Decimal; break;
        case ColumnPlan::As::Binary: kind = Value::Kind::Bytes; break;
        case ColumnPlan::As::Int: kind = Value::Kind::Int; break;
        case ColumnPlan::As::Double: kind = Value::Kind::Double; break;
        case ColumnPlan::As::Date: kind = Value::Kind::Date; break;
        case ColumnPlan::As::Timestamp: kind = Value::Kind::DateTime; break;
        case ColumnPlan::As::Time: kind = Value::Kind::Time; break;
        }
        rs.columns_[c].kind = kind;
    }
}

// Copies the first rows entries of a bound block into the packed column. Text-like values are
// measured first, so a truncated value is found before any row of this column is appended.
bool Connection::Impl::appendBound(const ColumnPlan& p, SQLULEN rows, RecordSet::Column& out)
{
    const SQLLEN* ind = p.indicators.data();
    const char* buffer = p.buffer.data();
    switch (p.as) {
    case ColumnPlan::As::Text:
    case ColumnPlan::As::Decimal:
    case ColumnPlan::As::Binary: {
        // Text buffers hold a terminating NUL; binary ones do not.
        const SQLLEN room = p.as == ColumnPlan::As::Binary ? p.elementSize : p.elementSize - 1;
        size_t total = 0;
        for (SQLULEN r = 0; r < rows; ++r) {
            if (ind[r] == SQL_NULL_DATA)
                continue;
            // An indicator above room means the driver cut the value to fit, as does SQL_NO_TOTAL;
            // either makes the whole fetch fall back.
            if (ind[r] == SQL_NO_TOTAL || ind[r] < 0 || ind[r] > room)
                return false;
            total += size_t(ind[r]);
        }
        size_t at = out.bytes.size();
        // The same 4 GiB − 1 limit as appendBytes, checked once for the whole block before growing
        // bytes.
        if (at + total > std::numeric_limits<quint32>::max())
            throw Error(QStringLiteral("El resultado es demasiado grande para leerlo entero."));
        out.bytes.resize(at + total);
        char* to = out.bytes.data();
        for (SQLULEN r = 0; r < rows; ++r) {
            if (ind[r] == SQL_NULL_DATA) {
                out.nulls.push_back(1);
            } else {
                // Rows sit elementSize bytes apart in the buffer, whatever each value's length.
                std::memcpy(to + at, buffer + r * size_t(p.elementSize), size_t(ind[r]));
                at += size_t(ind[r]);
                out.nulls.push_back(0);
            }
            // Null rows also get an end offset, equal to the previous one, so ends stays one entry
            // per row.
            out.ends.push_back(quint32(at));
        }
        return true;
    }
    case ColumnPlan::As::Int:
    case ColumnPlan::As::Double:
        // Both are 8 bytes: the cell keeps the bits.
        for (SQLULEN r = 0; r < rows; ++r) {
            if (ind[r] == SQL_NULL_DATA) {
                out.appendNull();
            } else {
                qint64 v;
                std::memcpy(&v, buffer + r * sizeof v, sizeof v);
                out.appendCell(v);
            }
        }
        return true;
    case ColumnPlan::As::Date:
        for (SQLULEN r = 0; r < rows; ++r) {
            SQL_DATE_STRUCT d;
            std::memcpy(&d, buffer + r * sizeof d, sizeof d);
            // A NULL and a date QDate rejects, such as month 0, are both stored as Null.
            const QDate q = ind[r] == SQL_NULL_DATA ? QDate() : toQDate(d);
            if (q.isValid())   // a zero date is invalid: read as Null
                out.appendCell(q.toJulianDay());
            else
                out.appendNull();
        }
        return true;
    case ColumnPlan::As::Timestamp:
        for (SQLULEN r = 0; r < rows; ++r) {
            SQL_TIMESTAMP_STRUCT t;
            std::memcpy(&t, buffer + r * sizeof t, sizeof t);
            const QDate q = ind[r] == SQL_NULL_DATA ? QDate() : QDate(t.year, t.month, t.day);
            if (!q.isValid()) {
                out.appendNull();
                continue;
            }
            // ODBC fractions are nanoseconds, so 123,456,789 becomes 123 ms; an invalid time part
            // is stored as midnight while the date is kept.
            const QTime time(t.hour, t.minute, t.second, int(t.fraction / 1000000));
            out.appendCell(q.toJulianDay() * kMsPerDay + (time.isValid() ? time.msecsSinceStartOfDay() : 0));
        }
        return true;
    case ColumnPlan::As::Time:
        for (SQLULEN r = 0; r < rows; ++r) {
            if (ind[r] == SQL_NULL_DATA) {
                out.appendNull();
                continue;
            }
            SQL_TIME_STRUCT t;
            std::memcpy(&t, buffer + r * sizeof t, sizeof t);
            const QTime time(t.hour, t.minute, t.second);
            // Out-of-range times are stored as −1, which Column::value reads back as an invalid
            // QTime.
            out.appendCell(time.isValid() ? time.msecsSinceStartOfDay() : -1);
        }
        return true;
    }
    return false;
}

// Binds every column as an array of blockRows rows and reads the result one block per SQLFetch;
// returns false as soon as a text-like value did not fit its buffer, leaving run() to retry.
bool Connection::Impl::fetchBlocks(SQLHSTMT st, std::vector<ColumnPlan>& plans, RecordSet& rs)
{
    size_t rowBytes = 0;
    for (const auto& p : plans)
        rowBytes += size_t(p.elementSize) + sizeof(SQLLEN);
    // Example: an Int column (8 + 8 bytes) and a 201-byte text column (+ 8) make 225 bytes a row;
    // 4 MiB / 225 is 18,641, clamped to 1024. Ten 32,769-byte text columns give 12 rows.
    SQLULEN blockRows = std::clamp<SQLULEN>(kBlockBytes / std::max<size_t>(rowBytes, 1), 1, kMaxBlockRows);

    SQLULEN fetched = 0;
    check(SQLSetStmtAttrW(st, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0),
          SQL_HANDLE_STMT, st, QStringLiteral("SQL_ATTR_ROW_BIND_TYPE"));
    check(SQLSetStmtAttrW(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(blockRows), 0),
          SQL_HANDLE_STMT, st, QStringLiteral("SQL_ATTR_ROW_ARRAY_SIZE"));
    // The driver writes the number of rows in each block into fetched; the last block is usually
    // short.
    check(SQLSetStmtAttrW(st, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0), SQL_HANDLE_STMT, st,
          QStringLiteral("SQL_ATTR_ROWS_FETCHED_PTR"));

    for (size_t c = 0; c < plans.size(); ++c) {
        ColumnPlan& p = plans[c];
        // Buffer addresses are handed to the driver here, so plans must not be resized or
        // reassigned before the fetch ends.
        p.buffer.assign(size_t(p.elementSize) * blockRows, 0);
        p.indicators.assign(blockRows, 0);
        check(SQLBindCol(st, SQLUSMALLINT(c + 1), p.cType, p.buffer.data(), p.elementSize, p.indicators.data()),
              SQL_HANDLE_STMT, st, QStringLiteral("SQLBindCol"));
    }

    startColumns(plans, rs);
    // The driver holds the whole result and knows its row count: the columns are
    // sized once, and the text buffers from the first block's mean width.
    SQLLEN expected = -1;
    if (!SQL_SUCCEEDED(SQLRowCount(st, &expected)))
        expected = -1;
    // Zero or −1 means the count is unknown, and the arrays grow as rows arrive.
    if (expected > 0)
        for (auto& column : rs.columns_)
            column.reserve(size_t(expected));

    for (;;) {
        SQLRETURN rc = SQLFetch(st);
        if (rc == SQL_NO_DATA)
            break;
        check(rc, SQL_HANDLE_STMT, st, QStringLiteral("No se pudieron leer las filas."));
        for (size_t c = 0; c < plans.size(); ++c)
            if (!appendBound(plans[c], fetched, rs.columns_[c]))
                return false;
        const bool first = rs.rowCount_ == 0;
        rs.rowCount_ += int(fetched);
        // Example: a first block of 1024 rows with 20,000 text bytes and 10,000 rows expected
        // reserves 19 × 10,000 × 9 / 8 = 213,750 bytes, the mean width rounded down plus an
        // eighth.
        if (first && expected > rs.rowCount_)
            for (auto& column : rs.columns_)
                if (column.isText())
                    column.bytes.reserve(column.bytes.size() / size_t(rs.rowCount_) * size_t(expected) * 9 / 8);
    }
    return true;
}

// Reads one row at a time: text-like values in 64 KiB pieces with SQLGetData until the driver says
// the value is complete; fixed-size values into a one-row copy of their plan.
void Connection::Impl::fetchPieceByPiece(SQLHSTMT st, std::vector<ColumnPlan>& plans, RecordSet& rs)
{
    const size_t ncols = plans.size();
    startColumns(plans, rs);
    std::vector<char> chunk(64 * 1024);
    for (;;) {
        SQLRETURN rc = SQLFetch(st);
        if (rc == SQL_NO_DATA)
            break;
        check(rc, SQL_HANDLE_STMT, st, QStringLiteral("No se pudieron leer las filas."));
        for (size_t c = 0; c < ncols; ++c) {
            const ColumnPlan& p = plans[c];
            RecordSet::Column& column = rs.columns_[c];
            const SQLUSMALLINT no = SQLUSMALLINT(c + 1);
            SQLLEN ind = 0;
            if (p.as == ColumnPlan::As::Text || p.as == ColumnPlan::As::Binary || p.as == ColumnPlan::As::Decimal) {
                // Decimal goes through the text path so a wide numeric is read as its characters.
                const SQLSMALLINT cType = p.as == ColumnPlan::As::Decimal ? SQL_C_CHAR : p.cType;
                const size_t terminator = cType == SQL_C_WCHAR ? sizeof(SQLWCHAR) : cType == SQL_C_CHAR ? 1 : 0;
                QByteArray data;
                bool isNull = false;
                for (;;) {
                    rc = SQLGetData(st, no, cType, chunk.data(), SQLLEN(chunk.size()), &ind);
                    if (rc == SQL_NO_DATA)
                        break;
                    check(rc, SQL_HANDLE_STMT, st, QStringLiteral("No se pudo leer un valor."));
                    if (ind == SQL_NULL_DATA) {
                        isNull = true;
                        break;
                    }
                    // A full piece holds the buffer size minus the terminator the driver adds. A
                    // 100,000-byte text gives 65,535 bytes with information, then 34,465 with
                    // SQL_SUCCESS.
                    size_t got = (ind == SQL_NO_TOTAL || size_t(ind) > chunk.size() - terminator)
                        ? chunk.size() - terminator
                        : size_t(ind);
                    data.append(chunk.data(), qsizetype(got));
                    // SQL_SUCCESS ends the value; success with information means more pieces
                    // follow.
                    if (rc == SQL_SUCCESS)
                        break;
                }
                if (isNull)
                    column.appendNull();
                else
                    column.appendBytes(data.constData(), size_t(data.size()));
                continue;
            }
            // A copy with a one-row buffer lets appendBound convert the value as it does for
            // blocks; for these kinds it does not report overflow.
            ColumnPlan one = p;
            one.buffer.assign(size_t(p.elementSize), 0);
            one.indicators.assign(1, 0);
            rc = SQLGetData(st, no, p.cType, one.buffer.data(), p.elementSize, one.indicators.data());
            check(rc, SQL_HANDLE_STMT, st, QStringLiteral("No se pudo leer un valor."));
            appendBound(one, 1, column);
        }
        ++rs.rowCount_;
    }
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Connection& connection) : connection_(connection)
{
    // Starts the transaction at construction, so an already open transaction or a closed
    // connection throws before any work.
    connection_.beginTransaction();
}

// Without a successful commit(), leaving the scope rolls back, whether by return or by exception.
Transaction::~Transaction()
{
    if (!done_) {
        try {
            connection_.rollback();
        } catch (...) {
            // Leaving by an error already: the first error is the one reported.
        }
    }
}

void Transaction::commit()
{
    connection_.commit();
    // Set only after the commit succeeded, so a failed commit still rolls back in the destructor.
    done_ = true;
}

// Runs body inside a new Transaction and repeats it while the error is a lock conflict, up to
// kTransactionRetries repeats after the first attempt. body must call commit() itself and must be
// safe to run again; other errors are rethrown at once.
void runTransaction(Connection& connection, const std::function<void(Transaction&)>& body)
{
    for (int retry = 0;; ++retry) {
        try {
            Transaction transaction(connection);
            // If body returns without committing, the Transaction leaving scope rolls the work
            // back.
            body(transaction);
            return;
        } catch (const Error& e) {
            // The transaction has been rolled back as the exception left its scope.
            if (!e.isLockConflict() || retry == kTransactionRetries)
                throw;
        }
    }
}

} // namespace odbc
