#pragma once
// The program's local database file: a SQLite file, encrypted with SQLCipher when
// the local file's password is set and plain when it is empty. It holds the
// ledger of account movements and the tables the import and maintenance tools
// work on (Clientes, Negocios, RutaBase, MovEC, Comisiones), created when missing.
//
// A file may be one the user picked, so it is opened defensively: triggers do
// not fire, nothing reached through a view or trigger of the file is allowed to
// run, and no ATTACH or PRAGMA goes through. Every value is a bound parameter.
// Failures are thrown as LocalFileError with a message fit for the user; the
// password never appears in a message.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>

struct sqlite3;

namespace platform {

class LocalFileError : public std::runtime_error {
public:
    enum class Kind { Missing, CannotOpen, WrongPassword, AccessFile, Statement };
    LocalFileError(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString()), kind_(kind), message_(message) {}
    Kind kind() const { return kind_; }
    const QString& message() const { return message_; }

private:
    Kind kind_;
    QString message_;
};

// What a file is, by its first bytes.
enum class DatabaseFileKind { Missing, Empty, Access, PlainSqlite, Other };
DatabaseFileKind databaseFileKind(const QString& path);

struct LocalRows {
    QStringList columns;
    QList<QVariantList> rows;
    // Value of the named column in row i; a null QVariant when there is no such column.
    QVariant value(int row, const QString& column) const;
};

class LocalFile {
public:
    // MustExist and ReadOnly refuse a missing file; ReadOnly never writes to it
    // (a file only read from, such as the source of an import). CreateIfMissing
    // creates a missing file readable by its owner only (0600), and its missing
    // folders 0700, whatever the umask.
    enum class Mode { MustExist, CreateIfMissing, ReadOnly };

    // Opens the file, keyed with the password when it is not empty, and checks
    // that it can be read. Throws LocalFileError: the file is missing (MustExist),
    // cannot be opened, is an Access file, or the password does not open it.
    static std::shared_ptr<LocalFile> open(const QString& path, const QString& password,
                                           Mode mode = Mode::MustExist);
    ~LocalFile();
    LocalFile(const LocalFile&) = delete;
    LocalFile& operator=(const LocalFile&) = delete;

    const QString& path() const { return path_; }

    // Creates the program's tables that the file lacks; existing ones are left alone.
    void createTables();
    bool hasTable(const QString& table);
    QStringList columnNames(const QString& table);

    // Runs one statement with its values bound in order; returns the rows it changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // Runs one query with its values bound in order.
    LocalRows query(const QString& sql, const QVariantList& params = {});
    qint64 lastInsertId() const;

    // "name" quoted as an identifier.
    static QString quoteName(const QString& name);

private:
    LocalFile(sqlite3* db, const QString& path) : db_(db), path_(path) {}
    [[noreturn]] void fail(const QString& what) const;

    sqlite3* db_;
    QString path_;
};

} // namespace platform
