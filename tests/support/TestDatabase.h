#pragma once
// A fresh database of its own for one test, on the server that scripts/test.sh
// starts (DRAVONA_TEST_HOST, _PORT, _USER, _PASSWORD, _DRIVER).
//
//   class MyTest : public DatabaseTest {};          // every test gets a new database
//   TEST_F(MyTest, Something) {
//       AbrirConexion();                             // goes to this test's database
//       ...
//       EXPECT_EQ(db->scalar("select count(*) from Clientes").toInt(), 1);
//   }
//
// The constructor creates a uniquely named database with the schema (copied
// from a template database built once with the schema files) and points
// AbrirConexion at it; the destructor closes the program's connection,
// restores the connection string and drops the database.

#include "data/ModConexion.h"
#include "data/Settings.h"
#include "platform/Odbc.h"

#include <QString>
#include <QVariantList>
#include <gtest/gtest.h>
#include <memory>

class TestDatabase {
public:
    enum class Schema { Applied, Empty };
    // Schema::Empty gives a database without tables (for the schema's own tests).
    explicit TestDatabase(Schema schema = Schema::Applied);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& name() const { return name_; }
    // The server settings that lead to this database.
    data::ServerSettings settings() const;
    // The connection string to this database (the program's own form).
    QString connectionString() const;
    // The connection string to a database that does not exist: every action
    // that connects with it fails, as on a lost server.
    QString lostConnectionString() const;
    // The connection string to the server with no database chosen.
    static QString serverConnectionString();

    // A new connection of its own to this database (threads, checks beside the program's one).
    std::unique_ptr<odbc::Connection> connect() const;
    // Runs a statement on the fixture's own connection, not the program's.
    qint64 exec(const QString& sql, const QVariantList& params = {});
    // The first column of the first row (Null when there is no row).
    odbc::Value scalar(const QString& sql, const QVariantList& params = {});
    // Waits, on a connection of its own, until a transaction on this database
    // waits for a lock; false when none did within ten seconds. Callable from
    // any thread.
    bool waitForLockWait() const;

private:
    static void copyTemplate(odbc::Connection& server, const QString& target);
    QString name_;
    std::unique_ptr<odbc::Connection> check_;
};

// GoogleTest fixture: `db` is a fresh database for each test.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { db = std::make_unique<TestDatabase>(); }
    void TearDown() override { db.reset(); }
    std::unique_ptr<TestDatabase> db;
};
