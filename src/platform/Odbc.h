#pragma once
// Thin access to the server database over the unixODBC C API: a connection
// opened from a connection string, statements whose values are always bound
// parameters, record sets that hold the whole result in memory, and a
// transaction scope. Text travels as UTF-16 through the wide API, so it reaches
// the server as UTF-8 byte for byte.
//
//   odbc::Connection c;
//   c.open(connectionString);
//   auto rs = c.execute("select Nombre, Monto from Cuotas where Cliente = ?", {cliente});
//   if (!rs->BOF()) {
//       rs->MoveFirst();
//       while (!rs->Eof()) { QString n = (*rs)["Nombre"].toString(); rs->MoveNext(); }
//   }
//
// (Eof, not EOF: EOF is a macro of the C library.)

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace odbc {

// A failure reported by the driver or the server, or a misuse of a record set.
// The message never holds the connection's password. nativeError() is the
// server's own error number (0 when the failure did not come from it).
class Error : public std::runtime_error {
public:
    Error(const QString& message, const QString& sqlState = {}, int nativeError = 0);
    const QString& message() const { return message_; }
    const QString& sqlState() const { return sqlState_; }
    int nativeError() const { return nativeError_; }
    // The server ended the statement for a lock: this transaction was chosen
    // as a deadlock victim (1213) or waited too long for a lock (1205).
    bool isLockConflict() const { return nativeError_ == 1213 || nativeError_ == 1205; }

private:
    QString message_;
    QString sqlState_;
    int nativeError_ = 0;
};

// One value read from a row. Null is distinct from the empty text; DECIMAL
// columns keep their exact decimal text.
class Value {
public:
    enum class Kind { Null, Int, Double, Decimal, Text, Date, DateTime, Time, Bytes };

    Value() = default;
    static Value null() { return {}; }
    static Value fromInt(qint64 v);
    static Value fromDouble(double v);
    static Value fromDecimal(const QString& text);
    static Value fromText(const QString& text);
    static Value fromDate(const QDate& d);
    static Value fromDateTime(const QDateTime& dt);
    static Value fromDateTime(const QDate& d, const QTime& t);
    static Value fromTime(const QTime& t);
    static Value fromBytes(const QByteArray& b);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }

    // "" for Null; numbers in C form ("1500.75"); dates "yyyy-MM-dd",
    // date-times "yyyy-MM-dd HH:mm:ss", times "HH:mm:ss"; text unchanged.
    QString toString() const;
    // 0 for Null or a value that is not a whole number; decimals are truncated.
    qint64 toLongLong() const;
    int toInt() const { return int(toLongLong()); }
    double toDouble() const;
    // The date part of a date or date-time; an invalid QDate otherwise.
    QDate toDate() const;
    QDateTime toDateTime() const;
    // Null gives a null QVariant; DECIMAL gives its text (QString), integers
    // qlonglong, floating columns double, dates QDate, date-times QDateTime.
    QVariant toVariant() const;

    bool operator==(const Value& o) const;

private:
    Kind kind_ = Kind::Null;
    qint64 int_ = 0;
    double double_ = 0;
    QString text_;            // Text and Decimal
    QDate date_;              // Date, DateTime (no QDateTime while fetching: it asks the time zone)
    QTime time_;              // Time, DateTime
    QByteArray bytes_;
};

// The result of one statement. A query gives an open record set holding every
// row; an action statement gives one that is not open and tells the rows the
// statement matched.
//
// The rows are stored compactly, column by column: the texts of a column end to
// end in one buffer (UTF-8, as fetched) with their end offsets, numbers, dates
// and times as one 64-bit cell per row, and a Null mark per cell. A Value is
// made only when a field is read through field()/at(); a fill that writes texts
// reads them by position with text() and isNull(), finding each column's
// position once with column(). A text that a column repeats (a make, a year, a
// currency) is made once and shared by the reads that find it again; a column
// whose texts seldom repeat (names, numbers) soon stops looking.
class RecordSet {
public:
    RecordSet() = default;

    bool isOpen() const { return open_; }
    // Rows matched by an action statement (-1 when the driver does not know).
    qint64 rowsAffected() const { return rowsAffected_; }

    // True exactly when the result has no row (or the cursor stands before the first).
    bool BOF() const;
    // True when the cursor stands after the last row (or the result has no row).
    bool Eof() const;
    void MoveFirst();
    void MoveNext();
    void Close();

    int recordCount() const { return rowCount_; }
    int fieldCount() const { return int(names_.size()); }
    QString fieldName(int i) const { return names_.at(i); }
    bool hasField(const QString& name) const { return indexOf(name) >= 0; }
    // The position of a field by name (letter case ignored); throws odbc::Error
    // for an unknown name.
    int column(const QString& name) const;
    // The field of the current row by name (column or alias, letter case ignored).
    // Throws odbc::Error for an unknown name or when there is no current row.
    // The reference stays valid until the cursor moves.
    const Value& field(const QString& name) const;
    const Value& operator[](const QString& name) const { return field(name); }
    // The field of the current row by position, for generic code (grids, dumps).
    const Value& at(int column) const;
    // The field of the current row by position, without making a Value: Null
    // mark, and the text that at(column).toString() gives ("" for Null).
    bool isNull(int column) const;
    QString text(int column) const;

private:
    friend class Connection;
    // One column of the result.
    struct Column {
        Value::Kind kind = Value::Kind::Text;
        std::vector<char> bytes;       // Text, Decimal, Bytes: the values end to end
        std::vector<quint32> ends;     // Text, Decimal, Bytes: where each row's value ends in bytes
        std::vector<qint64> cells;     // Int, Double (its bits), Date (Julian day),
                                       // DateTime (Julian day * 86400000 + ms), Time (ms)
        std::vector<quint8> nulls;     // 1 for a Null cell
        bool isText() const
        {
            return kind == Value::Kind::Text || kind == Value::Kind::Decimal || kind == Value::Kind::Bytes;
        }
        void reserve(size_t rows);
        void appendNull();
        void appendBytes(const char* data, size_t size);
        void appendCell(qint64 v);
        Value value(size_t row) const;
    };

    // The texts of one column read so far, by the row that holds them, for
    // text() to hand out again.
    struct Repeated {
        struct Slot {
            qint64 row = -1;   // -1: free
            QString text;
        };
        std::vector<Slot> kept;
        int reads = 0;
        int found = 0;
        bool off = false;
    };

    int indexOf(const QString& name) const;
    void checkCell(int column) const;
    // The text of a Text or Decimal cell, shared with an earlier read of the same text.
    QString repeatedText(int column, size_t row, QByteArrayView bytes) const;

    bool open_ = false;
    qint64 rowsAffected_ = -1;
    QStringList names_;
    std::vector<Column> columns_;
    int rowCount_ = 0;
    int pos_ = 0;   // 0..rowCount_: rowCount_ means after the last row
    // The Values made for the current row, so field() can hand out references.
    mutable std::vector<Value> row_;
    mutable std::vector<quint8> made_;
    mutable int madeFor_ = -1;
    mutable std::vector<Repeated> repeated_;   // one per column, made at the first text()
};

// One ODBC connection. Not shared between threads; one per thread.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens with a full ODBC connection string (SQLDriverConnect, no prompt).
    void open(const QString& connectionString);
    void close();
    bool isOpen() const;

    // Runs one statement; params are bound in the order of the "?" in the text.
    // A null or invalid QVariant binds Null; QString binds text; integers and
    // bools bind BIGINT; double binds DOUBLE; QDate, QDateTime, QTime and
    // QByteArray bind their SQL types.
    std::unique_ptr<RecordSet> execute(const QString& sql, const QVariantList& params = {});
    // Runs an action statement and gives the rows it matched.
    qint64 exec(const QString& sql, const QVariantList& params = {});

    // Transactions: autocommit is on except between begin and commit/rollback.
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }

    // The driver's SQL_DBMS_NAME ("MariaDB").
    QString dbmsName() const;

    // The password carried by a connection string (key Password or PWD, braces
    // honoured), for removing it from texts. Empty when there is none.
    static QString passwordOf(const QString& connectionString);
    // text with every occurrence of the password of connectionString replaced by "***".
    static QString scrub(const QString& text, const QString& connectionString);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    bool inTransaction_ = false;
};

// Commits when commit() is called; rolls back when left without it (an
// exception). Nested scopes are not supported.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& connection_;
    bool done_ = false;
};

// How many times runTransaction runs a transaction again after a lock conflict.
inline constexpr int kTransactionRetries = 3;

// Runs body as one transaction on connection: body commits through the
// Transaction it is handed, and leaving it without commit() rolls back. When
// the server ends the transaction for a lock (Error::isLockConflict), the whole
// transaction is rolled back (after a lock wait timeout the server undoes only
// the statement) and body runs again from its start, up to kTransactionRetries
// times; any other failure, or the last conflict, leaves by its exception.
// So body does database work only and sets its results afresh on every run:
// questions and message boxes belong before or after it.
//
//   odbc::runTransaction(connection, [&](odbc::Transaction& t) {
//       filas = connection.exec("update ... where Id = ?", {id});
//       if (filas > 0) { connection.exec("insert ..."); t.commit(); }
//   });
void runTransaction(Connection& connection, const std::function<void(Transaction&)>& body);

} // namespace odbc
