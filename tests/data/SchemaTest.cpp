// The schema files: a new database gets every table and the counter row; a
// database of the older program upgrades in place losing no row.
#include "data/Schema.h"
#include "data/Settings.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Reduces each path to its last '/' section, the file name, so the full paths of
// schema::archivos() can be compared with the names that ActualizarServidor reports. For example,
// "a/b/0001.sql" becomes "0001.sql".
QStringList Nombres(const QStringList& rutas)
{
    QStringList out;
    for (const QString& r : rutas)
        out << r.section(QLatin1Char('/'), -1);
    return out;
}

TEST(SchemaSentencias, SplitsOnSemicolonsOutsideQuotesAndComments)
{
    struct Caso {
        QString texto;
        QStringList sentencias;
    };
    // A semicolon splits only outside single quotes, outside backticks and outside comments.
    // Inside quotes, both '' and \' stay in the literal. A line comment is dropped, and a block
    // comment becomes one blank: "select 1 " + " " + " + 1" gives three blanks. Empty and
    // blank-only statements are dropped, and a last statement needs no semicolon.
    const std::vector<Caso> casos = {
        {"", {}},
        {"-- solo un comentario\n", {}},
        {"select 1;select 2", {"select 1", "select 2"}},
        {"insert into T set S = 'a;b''c';\n", {"insert into T set S = 'a;b''c'"}},
        {"insert into T set S = 'a\\';b';", {"insert into T set S = 'a\\';b'"}},
        {"create table `x;y` (a int); -- fin; nada\n", {"create table `x;y` (a int)"}},
        {"select 1 /* ; */ + 1;", {"select 1   + 1"}},
        {"select 1; ;  \n ;", {"select 1"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(schema::Sentencias(c.texto), c.sentencias) << c.texto.toStdString();
}

class SchemaTest : public ::testing::Test {
protected:
    // Each test gets its own database, created with no tables.
    TestDatabase db{TestDatabase::Schema::Empty};
};

TEST_F(SchemaTest, AMissingDatabaseIsCreatedWithEveryTable)
{
    // The database is dropped, so the update must create it before it applies the files.
    db.exec(QStringLiteral("DROP DATABASE %1").arg(schema::identificador(db.name())));
    const QStringList aplicados = schema::ActualizarServidor(db.settings());
    EXPECT_EQ(aplicados, Nombres(schema::archivos()));
    auto c = db.connect();
    auto fila = c->execute("select * from Contadores");
    // The counter table must get exactly one row, with these starting values.
    ASSERT_EQ(fila->recordCount(), 1);
    EXPECT_EQ((*fila)["Clientes"].toInt(), 1);
    EXPECT_EQ((*fila)["Refinanciacion"].toInt(), 100000);
    EXPECT_EQ((*fila)["Revendedores"].toInt(), 1);
    for (const char* t : {"Clientes", "Negocios", "Cuotas", "Vales", "PagosCliente", "Comisiones", "Revendedores"})
        EXPECT_NO_THROW(c->execute(QStringLiteral("select * from %1").arg(QLatin1String(t)))) << t;
    // A second run applies nothing, so files already recorded are not run again.
    EXPECT_TRUE(schema::ActualizarServidor(db.settings()).isEmpty());
}

TEST_F(SchemaTest, TheOlderProgramsDatabaseUpgradesInPlaceLosingNoRow)
{
    // The older program's tables: those of the first file, no row keys, no version table.
    const QString primero = schema::archivos().first();
    // The older layout is rebuilt by running only the statements of the first file, straight
    // through the test connection.
    QFile f(primero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    for (const QString& s : schema::Sentencias(QString::fromUtf8(f.readAll())))
        db.exec(s);
    // The older layout must have no Id or Fila column yet; otherwise the upgrade would prove
    // nothing about adding them.
    ASSERT_TRUE(db.scalar("select count(*) from information_schema.COLUMNS where TABLE_SCHEMA = database()"
                          " and COLUMN_NAME in ('Id', 'Fila')").toInt() == 0);
    // The rows include an apostrophe, non-ASCII letters, a NULL, and the backticked column `Año`,
    // so the upgrade must carry each of them over unchanged.
    db.exec("insert into Clientes (Ident, Nombre, Activo, CuentaP) values (7, 'O''NEILL', 1, 10.50), (8, 'Núñez', 0, NULL)");
    db.exec("insert into Negocios (IdNegocio, IdCliente, `Año`, Fecha) values ('A-1', 7, '2019', '2024-03-01')");
    // Two identical instalments: the rows the new key must keep apart.
    db.exec("insert into Cuotas (Cliente, Nombre, Monto, Vencimiento, Pago, Moneda) values"
            " ('7', 'O''NEILL', 100.00, '2024-04-01', 0, 'U$S'), ('7', 'O''NEILL', 100.00, '2024-04-01', 0, 'U$S'),"
            " ('8', 'Núñez', 5.25, '2024-05-01', 1, '$')");
    db.exec("insert into Vales (Cliente, Nombre, Monto, Vencimiento, Pago, Moneda) values ('7', 'X', 1.00, '2024-01-01', 0, '$')");
    db.exec("insert into PagosCliente (FechaPago, IdCliente, Nombre, FechaCuota, Monto, Moneda, Tipo) values"
            " ('2024-04-02', '8', 'Núñez', '2024-05-01', 5.25, '$', 'CUOTA')");
    db.exec("insert into Contadores (Clientes, Refinanciacion, Revendedores) values (9, 100004, 3)");
    db.exec("insert into Comisiones (Comision, Institucion) values (1.5, 'BANCO')");
    db.exec("insert into Revendedores (Ident, Nombre) values (2, 'SUR')");
    const char* tablas[] = {"Clientes", "Negocios", "Cuotas", "Vales", "PagosCliente", "Contadores", "Comisiones", "Revendedores"};
    // Joins every row of the given columns into one text, with '|' between columns and '/' between
    // rows, ordered by those same columns. Comparing the text from before and after the upgrade
    // catches a changed value, not just a changed count, whatever order the rows are stored in.
    auto volcado = [&](const char* t, const QString& columnas) {
        return db.scalar(QStringLiteral("select group_concat(concat_ws('|', %2) order by %2 separator '/') from %1")
                             .arg(QLatin1String(t), columnas)).toString();
    };
    const QString clientes = volcado("Clientes", "Ident, Nombre, Activo, CuentaP");
    const QString cuotas = volcado("Cuotas", "Cliente, Nombre, Monto, Vencimiento, Pago, Moneda");
    std::map<std::string, int> antes;
    for (const char* t : tablas)
        antes[t] = db.scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))).toInt();

    // All files are reported, the first one included, since the older database has no version
    // table recording any of them.
    EXPECT_EQ(schema::ActualizarServidor(db.settings()), Nombres(schema::archivos()));

    for (const char* t : tablas)
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))).toInt(), antes[t]) << t;
    EXPECT_EQ(volcado("Clientes", "Ident, Nombre, Activo, CuentaP"), clientes);
    EXPECT_EQ(volcado("Cuotas", "Cliente, Nombre, Monto, Vencimiento, Pago, Moneda"), cuotas);
    // Each row must get its own Id, the two identical Cuotas rows included, so the count of
    // distinct Id equals the row count.
    for (const char* t : {"Cuotas", "Vales", "PagosCliente"})
        EXPECT_EQ(db.scalar(QStringLiteral("select count(distinct Id) from %1").arg(QLatin1String(t))).toInt(), antes[t]) << t;
    // The counter row gains Fila = 1 and keeps its values.
    EXPECT_EQ(db.scalar("select concat_ws(',', Fila, Clientes, Refinanciacion, Revendedores) from Contadores").toString(),
              "1,9,100004,3");
    EXPECT_EQ(db.scalar("select `Año` from Negocios where IdNegocio = 'A-1'").toString(), "2019");
    // One version row is expected per schema file.
    EXPECT_EQ(db.scalar("select count(*) from SchemaVersion").toInt(), schema::archivos().size());
}

} // namespace
