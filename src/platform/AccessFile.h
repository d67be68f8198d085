#pragma once
// Read-only access to a Microsoft Access (Jet) database file through libmdb:
// the names of its user tables and every row of one table. Values come as
// numbers for the numeric and yes/no columns, 'yyyy-mm-dd hh:mm:ss' text for
// dates and text otherwise; an empty cell is a null QVariant.
// Failures are thrown as AccessFileError with a message fit for the user.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

namespace platform {

class AccessFileError : public std::runtime_error {
public:
    explicit AccessFileError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

struct AccessTable {
    QStringList columns;
    QList<QVariantList> rows;
    QVariant value(int row, const QString& column) const;
};

class AccessFile {
public:
    // Opens the file; throws when it is missing or is not an Access file.
    explicit AccessFile(const QString& path);
    ~AccessFile();
    AccessFile(const AccessFile&) = delete;
    AccessFile& operator=(const AccessFile&) = delete;

    // User tables, system tables left out, in the file's catalogue order.
    QStringList tableNames();
    bool hasTable(const QString& name);
    // Every row of the table (names compared without regard to letter case).
    AccessTable readTable(const QString& name);

private:
    QString path_;
    void* handle_ = nullptr;
};

} // namespace platform
