/*
 * Checks the Access file reader and the Excel workbook reader against a fixture file and against
 * workbooks written by the test support code. AccessFile lists table names and reads a table into
 * column names and rows, whose cells are addressed by row index and column name. XlsWorkbook opens
 * a workbook on one sheet and reads cells by one-based row and column; selectSheet moves it to
 * another sheet. Both readers refuse a missing path, or a file of another format, by throwing
 * their own error type.
 */
#include "platform/AccessFile.h"
#include "platform/Workbook.h"
#include "support/Workbooks.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

TEST(AccessFile, ListsTheUserTablesAndReadsTheRowsOfTheSampleFile)
{
    AccessFile file(QString::fromUtf8(DRAVONA_TEST_FIXTURES_DIR "/sample-users.mdb"));
    EXPECT_EQ(file.tableNames(), QStringList{QStringLiteral("Users")});
    // The table is asked for in lower case while the list shows "Users", so the lookup is expected
    // to ignore case.
    const AccessTable users = file.readTable(QStringLiteral("users"));
    EXPECT_EQ(users.columns,
              QStringList({"UserId", "UserName", "UserSex", "UserBirthday", "UserMarried"}));
    ASSERT_EQ(users.rows.size(), 3);
    EXPECT_EQ(users.value(0, QStringLiteral("UserId")).toLongLong(), 1);
    EXPECT_EQ(users.value(1, QStringLiteral("UserName")).toString(), QStringLiteral("Angela"));
    EXPECT_EQ(users.value(2, QStringLiteral("UserName")).toString(), QString::fromUtf8("张三"));
    // A date-time column comes back as text in year-month-day order, with the time of day
    // included.
    EXPECT_EQ(users.value(0, QStringLiteral("UserBirthday")).toString(), QStringLiteral("1989-01-25 00:00:00"));
    // A table that is not in the file throws instead of giving back an empty table.
    EXPECT_THROW(file.readTable(QStringLiteral("Comisiones")), AccessFileError);
}

TEST(AccessFile, RefusesMissingAndForeignFiles)
{
    QTemporaryDir dir;
    QFile other(dir.filePath(QStringLiteral("otra.mdb")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // The file exists but starts with another format's header, so it must be refused just as the
    // missing path is.
    other.write("SQLite format 3");
    other.close();
    EXPECT_THROW(AccessFile(dir.filePath(QStringLiteral("falta.mdb"))), AccessFileError);
    EXPECT_THROW(AccessFile(other.fileName()), AccessFileError);
}

TEST(XlsWorkbook, StartsOnTheSheetSavedAsActive)
{
    QTemporaryDir dir;
    const testsupport::SheetRows small = {{"PRIMERA"}};
    testsupport::SheetRows large;   // a workbook stream past the compound file's small-stream limit
    // Each of the 600 rows holds two cells, which makes the first two sheets of the large case big
    // enough to pass that limit.
    for (int i = 0; i < 600; ++i)
        large << QStringList{QStringLiteral("FILA %1").arg(i + 1), QStringLiteral("x")};
    struct Case {
        const char* what;
        QList<testsupport::SheetRows> sheets;
        int active;
        QString a1;
    };
    // The third field is the sheet index saved as active, and -1 marks none; the reader must then
    // start on the first sheet.
    const Case cases[] = {
        {"second of three", {small, {{"SEGUNDA"}}, {{"TERCERA"}}}, 1, "SEGUNDA"},
        {"third, large workbook", {large, large, {{"TERCERA"}}}, 2, "TERCERA"},
        {"none marked", {small, {{"SEGUNDA"}}}, -1, "PRIMERA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QString::fromUtf8(c.what) + QStringLiteral(".xls"));
        ASSERT_TRUE(testsupport::writeXls(path, c.sheets, c.active));
        XlsWorkbook book(path);
        EXPECT_EQ(book.cell(1, 1).toString(), c.a1);
    }
}

TEST(XlsWorkbook, ReadsCellsOfTheFirstSheet)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("socios.xls"));
    // Row 2 has an empty first cell and row 3 an empty middle cell; the second sheet exists only
    // to be selected later.
    ASSERT_TRUE(testsupport::writeXls(path, {{{"PÉREZ, ANA", "1"}, {"", "x"}, {"GÓMEZ", "", "12.5"}},
                                             {{"OTRA HOJA"}}}));
    XlsWorkbook book(path);
    EXPECT_EQ(book.sheetCount(), 2);
    EXPECT_EQ(book.selectedSheet(), 0);
    EXPECT_EQ(book.cell(1, 1).toString(), QString::fromUtf8("PÉREZ, ANA"));
    // The text "1" reads back as a number, and so does "12.5" below, while an empty cell reads as
    // null.
    EXPECT_EQ(book.cell(1, 2).toLongLong(), 1);
    EXPECT_TRUE(book.cell(2, 1).isNull());
    EXPECT_DOUBLE_EQ(book.cell(3, 3).toDouble(), 12.5);
    // A row past the written ones reads as null, not as an error.
    EXPECT_TRUE(book.cell(40, 1).isNull());
    book.selectSheet(1);
    EXPECT_EQ(book.cell(1, 1).toString(), QStringLiteral("OTRA HOJA"));

    EXPECT_THROW(XlsWorkbook(dir.filePath(QStringLiteral("falta.xls"))), WorkbookError);
    QFile junk(dir.filePath(QStringLiteral("roto.xls")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 2048 bytes of one repeated character are not a workbook, so the constructor must throw.
    junk.write(QByteArray(2048, 'z'));
    junk.close();
    EXPECT_THROW(XlsWorkbook(junk.fileName()), WorkbookError);
}
