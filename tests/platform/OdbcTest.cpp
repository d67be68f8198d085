// The ODBC layer against the real server: bytes as stored, Null and empty,
// exact decimals, dates, column names, rows matched, errors and transactions.
#include "platform/Odbc.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// DatabaseTest::SetUp must run first so db exists; each test then gets its own connection c.
class OdbcTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        c = db->connect();
    }
    std::unique_ptr<odbc::Connection> c;
};

TEST_F(OdbcTest, TextReachesTheServerByteForByte)
{
    c->exec("create table T (Id int primary key, S varchar(200))");
    const QStringList textos = {
        QStringLiteral("O'NEILL"), QStringLiteral("C:\\FOTOS\\auto.jpg"), QStringLiteral("100% seguro"),
        QStringLiteral("Peñarol, Año, José, Ámbar, ü"), QStringLiteral("€ 😀"), QString(""),
    };
    for (int i = 0; i < textos.size(); ++i)
        c->exec("insert into T set Id = ?, S = ?", {i, textos[i]});
    for (int i = 0; i < textos.size(); ++i) {
        SCOPED_TRACE(textos[i].toStdString());
        // LENGTH counts bytes on the server, so "€ 😀" must give 3 + 1 + 4 = 8, matching the UTF-8
        // size checked below.
        auto rs = c->execute("select HEX(S) as H, LENGTH(S) as L, S from T where Id = ?", {i});
        ASSERT_FALSE(rs->BOF());
        rs->MoveFirst();
        const QByteArray utf8 = textos[i].toUtf8();
        // The column is named H but read as "h": field lookup by name ignores case.
        EXPECT_EQ((*rs)["h"].toString(), QString::fromLatin1(utf8.toHex().toUpper()));
        EXPECT_EQ((*rs)["L"].toInt(), utf8.size());
        EXPECT_EQ((*rs)["S"].toString(), textos[i]);
        // The empty text must come back as an empty value, not Null.
        EXPECT_FALSE((*rs)["S"].isNull());
    }
}

TEST_F(OdbcTest, ValuesKeepTheirKinds)
{
    c->exec("create table T (Id int primary key, D decimal(18,2), F date, N varchar(10), `Año` varchar(10),"
            " B bigint, X double, TS datetime, L longtext)");
    // A 100000-character text checks that a long column is read in full.
    const QString largo(100000, QLatin1Char('x'));
    // The decimal goes in as text so all 18 digits survive, and 9007199254740993 is 2^53 + 1,
    // which a double cannot hold, so any pass through double would show.
    c->exec("insert into T set Id = 1, D = ?, F = ?, N = ?, `Año` = ?, B = ?, X = ?, TS = ?, L = ?",
            {QStringLiteral("1234567890123456.78"), QDate(2024, 2, 29), QVariant(), QStringLiteral("2019"),
             qint64(9007199254740993LL), 0.5, QDateTime(QDate(2026, 12, 14), QTime(13, 5, 9)), largo});
    c->exec("insert into T set Id = 2, D = ?, N = ?", {QStringLiteral("-0.05"), QString("")});
    auto rs = c->execute("select * from T order by Id");
    ASSERT_EQ(rs->recordCount(), 2);
    rs->MoveFirst();
    EXPECT_EQ((*rs)["D"].kind(), odbc::Value::Kind::Decimal);
    EXPECT_EQ((*rs)["D"].toString(), "1234567890123456.78");
    // A Decimal converts to a QVariant holding the exact text, not a double.
    EXPECT_EQ((*rs)["D"].toVariant(), QVariant(QStringLiteral("1234567890123456.78")));
    EXPECT_EQ((*rs)["F"].toDate(), QDate(2024, 2, 29));
    EXPECT_EQ((*rs)["F"].toVariant().typeId(), QMetaType::QDate);
    // The invalid QVariant bound for N was stored as Null and reads back as an invalid QVariant.
    EXPECT_TRUE((*rs)["N"].isNull());
    EXPECT_FALSE((*rs)["N"].toVariant().isValid());
    // The lookup also ignores case for the accented name declared as `Año`.
    EXPECT_EQ((*rs)["año"].toString(), "2019");
    EXPECT_EQ((*rs)["B"].toLongLong(), 9007199254740993LL);
    EXPECT_EQ((*rs)["Id"].kind(), odbc::Value::Kind::Int);
    EXPECT_EQ((*rs)["X"].toDouble(), 0.5);
    EXPECT_EQ((*rs)["TS"].toDateTime(), QDateTime(QDate(2026, 12, 14), QTime(13, 5, 9)));
    EXPECT_EQ((*rs)["L"].toString(), largo);
    rs->MoveNext();
    EXPECT_EQ((*rs)["D"].toString(), "-0.05");
    EXPECT_FALSE((*rs)["N"].isNull());
    EXPECT_EQ((*rs)["N"].toString(), "");
    EXPECT_TRUE((*rs)["F"].isNull());
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    // Once past the last row, both reading a field and moving on throw.
    EXPECT_THROW((*rs)["D"], odbc::Error);
    EXPECT_THROW(rs->MoveNext(), odbc::Error);
}

TEST_F(OdbcTest, ManyRowsComeInBlocksAndInOrder)
{
    c->exec("create table T (Id int primary key, S varchar(40), M decimal(12,2))");
    // The seq_1_to_5000 sequence table fills 5000 rows in one statement, with M = seq / 100.
    c->exec("insert into T (Id, S, M) select seq, concat('fila ', seq), seq / 100 from seq_1_to_5000");
    auto rs = c->execute("select Id, S, M from T order by Id");
    ASSERT_EQ(rs->recordCount(), 5000);
    int esperado = 1;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext(), ++esperado) {
        ASSERT_EQ((*rs)["Id"].toInt(), esperado);
        ASSERT_EQ((*rs)["S"].toString(), QStringLiteral("fila %1").arg(esperado));
    }
    // One step past 5000 shows the loop saw every row exactly once.
    EXPECT_EQ(esperado, 5001);
    // MoveFirst after Eof rewinds; the second row's M is 2 / 100 = 0.02.
    rs->MoveFirst();
    rs->MoveNext();
    EXPECT_EQ((*rs)["M"].toString(), "0.02");
}

// Each row compares the position readers isNull and text with at(i), then checks each value by
// name against the pattern it was inserted with.
TEST_F(OdbcTest, FieldsByPositionAndByNameReadTheSameCellsAcrossBlocks)
{
    c->exec("create table T (Id int primary key, S varchar(40), M decimal(12,2), F date, H datetime, X double,"
            " R time)");
    // Null and empty cells spread over more rows than one fetch block holds.
    c->exec("insert into T select seq, case when seq % 3 = 0 then null when seq % 5 = 0 then ''"
            " else concat('Peña ', seq) end, if(seq % 4 = 0, null, seq / 4), if(seq % 6 = 0, null,"
            " date '2020-01-01' + interval seq day), if(seq % 7 = 0, null, timestamp '2024-02-29 23:59:58'"
            " + interval seq second), seq / 8, if(seq % 9 = 0, null, sec_to_time(seq)) from seq_1_to_3000");
    auto rs = c->execute("select Id, S, M, F, H, X, R from T order by Id");
    ASSERT_EQ(rs->recordCount(), 3000);
    EXPECT_EQ(rs->column("m"), 2);
    EXPECT_THROW(rs->column("Nada"), odbc::Error);
    int n = 0;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        ++n;
        for (int i = 0; i < rs->fieldCount(); ++i) {
            ASSERT_EQ(rs->isNull(i), rs->at(i).isNull()) << n << " " << i;
            ASSERT_EQ(rs->text(i), rs->at(i).toString()) << n << " " << i;
        }
        // Null is tested before empty, so n = 15 is Null, n = 10 is empty and n = 7 reads "Peña
        // 7".
        const QString s = n % 3 == 0 ? QString() : n % 5 == 0 ? QString("") : QStringLiteral("Peña %1").arg(n);
        ASSERT_EQ(rs->isNull(1), n % 3 == 0) << n;
        ASSERT_EQ((*rs)["S"].toString(), s) << n;
        ASSERT_EQ((*rs)["M"].isNull(), n % 4 == 0) << n;
        if (n % 4 != 0) {
            // For example, n = 6 gives 6 / 4 = 1.50 with two decimals.
            ASSERT_EQ((*rs)["M"].toString(), QString::number(n / 4.0, 'f', 2)) << n;
        }
        ASSERT_EQ((*rs)["F"].toDate(), n % 6 == 0 ? QDate() : QDate(2020, 1, 1).addDays(n)) << n;
        ASSERT_EQ((*rs)["H"].toDateTime(),
                  n % 7 == 0 ? QDateTime() : QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)).addSecs(n))
            << n;
        ASSERT_EQ((*rs)["X"].toDouble(), n / 8.0) << n;
        // A time column reads as a QTime after midnight, so n = 61 gives 00:01:01.
        ASSERT_EQ((*rs)["R"].toVariant(), n % 9 == 0 ? QVariant() : QVariant(QTime(0, 0).addSecs(n))) << n;
    }
    EXPECT_EQ(n, 3000);

    // A field read by name stays what it was while other fields of the row are read.
    rs->MoveFirst();
    // These references must stay valid and unchanged while M and text(1) are read afterwards.
    const odbc::Value& s = (*rs)["S"];
    const odbc::Value& id = rs->at(0);
    (*rs)["M"];
    rs->text(1);
    EXPECT_EQ(s.toString(), "Peña 1");
    EXPECT_EQ(id.toInt(), 1);
    rs->MoveNext();
    EXPECT_EQ((*rs)["S"].toString(), "Peña 2");
}

// Pocas repeats near-identical texts (case, accent, trailing blank, empty, Null), so any text
// reuse must tell them apart exactly; the second pass repeats the walk after rewinding.
TEST_F(OdbcTest, TextsAColumnRepeatsReadAsEachRowHoldsThem)
{
    c->exec("create table T (Id int primary key, Pocas varchar(20), Muchas varchar(20), Luego varchar(20),"
            " M decimal(8,2))");
    // Pocas: eleven texts over and over (one byte or one accent apart, blanks,
    // empty, Null); Muchas: more texts than are kept for sharing; Luego: three
    // texts, then a text of its own on every row.
    c->exec("insert into T select seq, elt(1 + seq % 11, 'BBVA', 'BBVÁ', 'bbva', 'BBVA ', '', 'Peña', 'PEÑA', 'A',"
            " 'B', 'AB', null), concat('M', seq % 700), if(seq < 1500, concat('L', seq % 3), concat('L', seq)),"
            " (seq % 5) / 4 from seq_1_to_4000");
    auto rs = c->execute("select Id, Pocas, Muchas, Luego, M from T order by Id");
    ASSERT_EQ(rs->recordCount(), 4000);
    for (int pasada = 0; pasada < 2; ++pasada) {
        int n = 0;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            ++n;
            // Column 0, the Id, is skipped; only the text and decimal columns are compared.
            for (int i = 1; i < rs->fieldCount(); ++i)
                ASSERT_EQ(rs->text(i), rs->at(i).toString()) << pasada << " " << n << " " << i;
        }
        EXPECT_EQ(n, 4000);
    }
}

TEST_F(OdbcTest, ValuesWiderThanTheirReportedColumnAreReadWhole)
{
    // The type of a selected parameter is only known once it is bound.
    for (int largo : {10, 300, 5000, 70000}) {
        // At 70000 characters the value is 140000 bytes.
        const QString texto = QString(largo, QChar(0x00F1));   // ñ: two bytes each
        // X returns the parameter as bound, while Y is computed by the server through concat; both
        // must arrive whole.
        auto rs = c->execute("select ? as X, concat(?, '') as Y, 1 as Z", {texto, texto});
        ASSERT_EQ(rs->recordCount(), 1);
        EXPECT_EQ((*rs)["X"].toString(), texto) << largo;
        EXPECT_EQ((*rs)["Y"].toString(), texto) << largo;
        EXPECT_EQ((*rs)["Z"].toInt(), 1);
    }
}

// A query with no rows still yields an open recordset that stands at both BOF and Eof.
TEST_F(OdbcTest, NoRowsMeansBofAndEof)
{
    auto rs = c->execute("select 1 as X from dual where 1 = 0");
    EXPECT_TRUE(rs->isOpen());
    EXPECT_TRUE(rs->BOF());
    EXPECT_TRUE(rs->Eof());
}

TEST_F(OdbcTest, ActionStatementsReportRowsMatched)
{
    c->exec("create table T (Id int primary key, S varchar(10))");
    c->exec("insert into T values (1, 'a'), (2, 'a'), (3, 'b')");
    auto rs = c->execute("update T set S = 'a' where S = ?", {QStringLiteral("a")});
    EXPECT_FALSE(rs->isOpen());
    EXPECT_EQ(rs->rowsAffected(), 2);   // matched, though nothing changed
    // exec returns the affected count, 0 when no row matches.
    EXPECT_EQ(c->exec("delete from T where Id = ?", {99}), 0);
}

TEST_F(OdbcTest, ErrorsCarryTheServerMessageAndNeverThePassword)
{
    try {
        c->execute("select * from NoExiste");
        FAIL() << "no error";
    } catch (const odbc::Error& e) {
        EXPECT_TRUE(e.message().contains("NoExiste")) << e.what();
        // The driver's bracketed prefix is stripped, leaving the server's text.
        EXPECT_FALSE(e.message().startsWith("[")) << e.what();
    }
    // A user name equal to the password would show the password in the server's refusal.
    const QString secreto = QStringLiteral("s3creto;x}y");
    // In the braced form "}}" stands for one "}", so "{s3creto;x}}y}" holds the password
    // s3creto;x}y for both user and password.
    QString cs = db->connectionString();
    cs.replace(QRegularExpression("User=\\{[^}]*\\};Password=\\{.*\\};Option"),
               "User={s3creto;x}}y};Password={s3creto;x}}y};Option");
    ASSERT_EQ(odbc::Connection::passwordOf(cs), secreto);
    // A separate Connection is used so the failed open leaves c untouched.
    odbc::Connection otra;
    try {
        otra.open(cs);
        FAIL() << "connected with a wrong password";
    } catch (const odbc::Error& e) {
        EXPECT_FALSE(e.message().contains(secreto)) << e.what();
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(secreto));
        EXPECT_TRUE(e.message().contains("***")) << e.what();
    }
}

TEST_F(OdbcTest, AValueTheServerRefusesRaisesAndANoteStaysASuccess)
{
    // Strict mode (the server's default) refuses these; the driver returns them
    // as "success with information" (state 01000).
    c->exec("create table T (Comision decimal(12,4), Institucion varchar(20), N int)");
    // Comision gets the integer 1, giving a valid row that the refused statements must not
    // disturb.
    c->exec("insert into T set Comision = ?, Institucion = ?", {1, QStringLiteral("PRIMERO")});
    // None of these texts is a valid number under strict mode, so the insert into the decimal
    // column, the insert into the int column and the update of N all throw.
    for (const QString& valor : {QStringLiteral("1.500,75"), QStringLiteral("1.500.75"), QStringLiteral("2.5%"),
                                 QStringLiteral("12a")}) {
        SCOPED_TRACE(valor.toStdString());
        EXPECT_THROW(c->exec("insert into T set Comision = ?, Institucion = ?", {valor, QStringLiteral("SEGUNDO")}),
                     odbc::Error);
        EXPECT_THROW(c->exec("insert into T (N, Institucion) values (?, 'SEGUNDO')", {valor}), odbc::Error);
        EXPECT_THROW(c->exec("update T set N = ? where Institucion = 'PRIMERO'", {valor}), odbc::Error);
    }
    try {
        // Without bound parameters the refusal still names the column.
        c->exec("insert into T (Comision, Institucion) values ('1.500,75', 'SEGUNDO')");
        FAIL() << "no error";
    } catch (const odbc::Error& e) {
        EXPECT_TRUE(e.message().contains("Comision")) << e.what();
    }
    c->exec("insert into T set Comision = ?, Institucion = ?", {3, QStringLiteral("TERCERO")});
    // Ordered by Comision the rows are PRIMERO (1) and TERCERO (3): no SEGUNDO row was written and
    // the refused update left N Null, so count(N) is 0.
    auto rs = c->execute("select group_concat(Institucion order by Comision) as I, count(N) as N from T");
    rs->MoveFirst();
    EXPECT_EQ((*rs)["I"].toString(), "PRIMERO,TERCERO");
    EXPECT_EQ((*rs)["N"].toInt(), 0);

    // A note or a warning is no refusal: the statement ran.
    EXPECT_EQ(c->exec("drop table if exists NoExiste"), 0);
    // 1.23456 goes into decimal(12,4) rounded to 1.2346 with a note, and the insert still reports
    // one row.
    EXPECT_EQ(c->exec("insert into T set Comision = ?, Institucion = ?", {QStringLiteral("1.23456"), "CUARTO"}), 1);
    EXPECT_EQ(db->scalar("select Comision from T where Institucion = 'CUARTO'").toString(), "1.2346");
    // cast('12a' as signed) gives 12 with a warning, not an error.
    rs = c->execute("select cast(? as signed) as V", {QStringLiteral("12a")});
    rs->MoveFirst();
    EXPECT_EQ((*rs)["V"].toInt(), 12);
}

TEST(OdbcScrub, ThePasswordIsHiddenAsTypedAndAsWrittenInTheConnectionString)
{
    // Inside braces "}}" is one "}", so the password here is p}w;d.
    const QString cs = QStringLiteral("Driver={x};Server={h};User={u};Password={p}}w;d};Option={3};");
    ASSERT_EQ(odbc::Connection::passwordOf(cs), QStringLiteral("p}w;d"));
    struct Case {
        QString text;
        QString expected;
    };
    for (const Case& c : {Case{QStringLiteral("Access denied for p}w;d"), QStringLiteral("Access denied for ***")},
                          Case{QStringLiteral("Error while parsing DSN: ") + cs,
                               QStringLiteral("Error while parsing DSN: Driver={x};Server={h};User={u};Password={***};"
                                              "Option={3};")},
                          Case{QStringLiteral("nothing secret"), QStringLiteral("nothing secret")}}) {
        SCOPED_TRACE(c.text.toStdString());
        // scrub hides the password as typed and as written in braces, replacing only the text
        // between the braces.
        EXPECT_EQ(odbc::Connection::scrub(c.text, cs), c.expected);
    }
}

TEST_F(OdbcTest, TransactionCommitsOrRollsBackWhenLeftByAnError)
{
    c->exec("create table T (Id int primary key)");
    {
        // The first transaction commits row 1.
        odbc::Transaction t(*c);
        c->exec("insert into T values (1)");
        t.commit();
    }
    try {
        odbc::Transaction t(*c);
        c->exec("insert into T values (2)");
        // The duplicate throws before commit, so leaving the block destroys t without a commit and
        // rolls back row 2 as well.
        c->exec("insert into T values (1)");   // duplicate key
        t.commit();
    } catch (const odbc::Error&) {
    }
    EXPECT_FALSE(c->inTransaction());
    auto otra = db->connect();
    // Another connection sees only committed data, so one row means row 2 was undone.
    EXPECT_EQ(otra->execute("select count(*) as N from T")->at(0).toInt(), 1);
}

TEST_F(OdbcTest, ATransactionEndedForALockRunsAgainFromItsStart)
{
    c->exec("create table T (Id int primary key, N int)");
    c->exec("create table Escrito (Intento int)");
    c->exec("insert into T values (1, 0)");
    c->exec("set session innodb_lock_wait_timeout = 0");   // no waiting: a held row fails at once
    auto otra = db->connect();
    // escrito reads from the other connection, so it sees only committed rows of Escrito.
    auto escrito = [&] { return otra->execute("select group_concat(Intento) from Escrito")->at(0).toString(); };

    // Another connection holds the row through the first run only. The write
    // made before the lock wait timeout is undone with the rest: a timeout
    // alone would undo only the statement that waited.
    auto retenida = std::make_unique<odbc::Transaction>(*otra);
    // FOR UPDATE locks row 1 until retenida ends its transaction.
    otra->execute("select * from T where Id = 1 for update");
    int intentos = 0;
    odbc::runTransaction(*c, [&](odbc::Transaction& t) {
        // Releasing the lock on the second run lets the update succeed; the first run failed at
        // its update at once.
        if (++intentos == 2)
            retenida.reset();
        c->exec("insert into Escrito values (?)", {intentos});
        c->exec("update T set N = N + 1 where Id = 1");
        t.commit();
    });
    EXPECT_EQ(intentos, 2);
    // Only "2" is left: the first run's insert was undone along with the rest of its transaction.
    EXPECT_EQ(escrito(), "2");
    // One increment reached T, from the single run that committed.
    EXPECT_EQ(otra->execute("select N from T")->at(0).toInt(), 1);

    // Held throughout: three more runs, then the server's error, nothing written.
    c->exec("delete from Escrito");
    // This time the lock is held through every run.
    retenida = std::make_unique<odbc::Transaction>(*otra);
    otra->execute("select * from T where Id = 1 for update");
    intentos = 0;
    try {
        odbc::runTransaction(*c, [&](odbc::Transaction& t) {
            ++intentos;
            c->exec("insert into Escrito values (?)", {intentos});
            c->exec("update T set N = N + 1 where Id = 1");
            t.commit();
        });
        FAIL() << "no error";
    } catch (const odbc::Error& e) {
        EXPECT_EQ(e.nativeError(), 1205) << e.what();
        EXPECT_TRUE(e.isLockConflict());
    }
    // One first run plus kTransactionRetries reruns, all failing.
    EXPECT_EQ(intentos, 1 + odbc::kTransactionRetries);
    EXPECT_FALSE(c->inTransaction());
    retenida.reset();
    // The lock is released first so the read is not blocked; no run's insert survived.
    EXPECT_EQ(escrito(), "");

    // Any other failure is not run again.
    intentos = 0;
    try {
        odbc::runTransaction(*c, [&](odbc::Transaction& t) {
            ++intentos;
            c->exec("insert into Escrito values (1)");
            // A duplicate key is not a lock conflict, so runTransaction throws after one run
            // without rerunning.
            c->exec("insert into T values (1, 0)");   // duplicate key
            t.commit();
        });
        FAIL() << "no error";
    } catch (const odbc::Error& e) {
        EXPECT_EQ(e.nativeError(), 1062) << e.what();
        EXPECT_FALSE(e.isLockConflict());
    }
    EXPECT_EQ(intentos, 1);
    EXPECT_EQ(escrito(), "");
}

TEST_F(OdbcTest, ReportsTheServerKind)
{
    // dbmsName reports the server product as the driver names it.
    EXPECT_EQ(c->dbmsName(), "MariaDB");
}

} // namespace
