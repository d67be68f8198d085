// The connection and its slots: values through the slots reach the server
// unchanged, and the slot discipline (replace, release, close) holds.
#include "data/Listado.h"
#include "data/ModConexion.h"
#include "support/TestDatabase.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

class ModConexionTest : public DatabaseTest {};

TEST_F(ModConexionTest, ValuesRoundTripThroughTheSlotsUnchanged)
{
    struct Caso {
        QString nombre;
        QVariant monto;      // as NumeroSQL gives it, or Null
        QVariant vence;      // QDate or Null
        QVariant leido;      // the DECIMAL(18,2) as read back: its exact text
    };
    // Names hold a quote, backslashes, wildcard characters, accented letters and an empty string.
    // Amounts are positive, zero, negative, Null and the largest that DECIMAL(18,2) can hold, and
    // dates include 29 February 2000 and Null.
    const std::vector<Caso> casos = {
        {QStringLiteral("O'NEILL"), QStringLiteral("1500.75"), QDate(2024, 1, 31), QStringLiteral("1500.75")},
        {QStringLiteral("C:\\FOTOS\\auto1.jpg"), QStringLiteral("0"), QDate(2026, 12, 14), QStringLiteral("0.00")},
        {QStringLiteral("100% _seguro_"), QStringLiteral("-12.5"), QVariant(), QStringLiteral("-12.50")},
        {QStringLiteral("Peñarol Ñandú José Ámbar ü"), QVariant(), QDate(1999, 12, 31), QVariant()},
        {QString(""), QStringLiteral("9999999999999999.99"), QDate(2000, 2, 29), QStringLiteral("9999999999999999.99")},
    };
    AbrirConexion();
    // The index, as text, goes into Cliente. Every row gets the same Moneda, and U$S must come
    // back intact.
    for (size_t i = 0; i < casos.size(); ++i)
        AbrirAux("insert into Cuotas set Cliente = ?, Nombre = ?, Monto = ?, Vencimiento = ?, Pago = 0, Moneda = ?",
                 {QString::number(i), casos[i].nombre, casos[i].monto, casos[i].vence, QStringLiteral("U$S")});
    // An insert leaves its slot without open rows.
    EXPECT_FALSE(conexion().aux->isOpen());

    AbrirRs("select Cliente, Nombre, HEX(Nombre) as H, LENGTH(Nombre) as L, Monto, Vencimiento, Moneda"
            " from Cuotas order by Id");
    odbc::RecordSet& rs = *conexion().rs;
    ASSERT_FALSE(rs.BOF());
    rs.MoveFirst();
    for (const Caso& c : casos) {
        ASSERT_FALSE(rs.Eof());
        SCOPED_TRACE(c.nombre.toStdString());
        const QByteArray utf8 = c.nombre.toUtf8();
        EXPECT_EQ(rs["Nombre"].toString(), c.nombre);
        // The empty name stays an empty text and is not read back as Null.
        EXPECT_FALSE(rs["Nombre"].isNull());
        EXPECT_EQ(rs["H"].toString(), QString::fromLatin1(utf8.toHex().toUpper()));
        // LENGTH counts bytes, so it must equal the size of the UTF-8 encoding, not the number of
        // characters.
        EXPECT_EQ(rs["L"].toInt(), utf8.size());
        // Amounts come back as the exact text with two decimals: "0" becomes "0.00" and "-12.5"
        // becomes "-12.50".
        EXPECT_EQ(rs["Monto"].toVariant(), c.leido);
        EXPECT_EQ(rs["Vencimiento"].toVariant(), c.vence);
        EXPECT_EQ(rs["Moneda"].toString(), "U$S");
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.Eof());
    CerrarConexion();
}

TEST_F(ModConexionTest, CerrarConexionEmptiesEverySlotAndTheConnection)
{
    CerrarConexion();   // nothing open: nothing happens
    EXPECT_FALSE(conexion().conn);

    AbrirConexion();
    AbrirRs("select 1 as X");
    AbrirAux("insert into Revendedores set Ident = ?, Nombre = ?", {1, QStringLiteral("SUR")});
    AbrirAux4("select * from Revendedores");
    ASSERT_FALSE(conexion().aux->isOpen());   // an action statement's record set is not open
    CerrarConexion();
    Conexion& c = conexion();
    for (auto* slot : {&c.rs, &c.aux, &c.aux2, &c.aux3, &c.aux4, &c.aux5, &c.aux6})
        EXPECT_FALSE(*slot);
    EXPECT_FALSE(c.conn);
    CerrarConexion();   // twice is fine
    // After the close there is no connection, so opening a slot throws.
    EXPECT_THROW(AbrirRs("select 1"), odbc::Error);
}

TEST_F(ModConexionTest, OpeningASlotReplacesItsRowsAndLeavesTheOthers)
{
    db->exec("insert into Revendedores (Ident, Nombre) values (1, 'A'), (2, 'B')");
    AbrirConexion();
    AbrirAux2("select Nombre from Revendedores order by Ident");
    // The pointer is kept to show that opening other slots does not replace the record set in
    // aux2.
    odbc::RecordSet* antes = conexion().aux2.get();
    AbrirRs("select Ident from Revendedores where Ident = ?", {2});
    // A condition that is never true gives an empty set, with BOF and Eof both true.
    AbrirAux3("select 'x' as Y from dual where 1 = 0");
    // aux2 still holds its rows after other slots were opened
    ASSERT_EQ(conexion().aux2.get(), antes);
    conexion().aux2->MoveFirst();
    EXPECT_EQ((*conexion().aux2)["Nombre"].toString(), "A");
    EXPECT_TRUE(conexion().aux3->BOF());
    EXPECT_TRUE(conexion().aux3->Eof());

    // Reopening the same slot replaces both its rows and its fields.
    AbrirAux2("select Ident * 10 as Diez from Revendedores order by Ident");
    odbc::RecordSet& nuevo = *conexion().aux2;
    nuevo.MoveFirst();
    EXPECT_EQ(nuevo["Diez"].toInt(), 10);
    EXPECT_FALSE(nuevo.hasField("Nombre"));
    // rs still stands on the row it was opened at.
    EXPECT_EQ((*conexion().rs)["Ident"].toInt(), 2);
    CerrarConexion();
}

TEST_F(ModConexionTest, OpeningTheConnectionTwiceLeavesTheNewOne)
{
    AbrirConexion();
    AbrirRs("select CONNECTION_ID() as Id");
    const qint64 primera = (*conexion().rs)["Id"].toLongLong();
    AbrirConexion();
    AbrirRs("select CONNECTION_ID() as Id");
    EXPECT_NE((*conexion().rs)["Id"].toLongLong(), primera);
    // The replaced connection is closed on the server, not left behind. The server ends
    // a closed connection's thread on its own time, so it is given a moment to go.
    bool cerrada = false;
    // Up to 100 tries, 50 ms apart, so the server gets about five seconds.
    for (int intento = 0; intento < 100 && !cerrada; ++intento) {
        cerrada = db->scalar("select ID from information_schema.PROCESSLIST where ID = ?", {primera}).isNull();
        if (!cerrada)
            QThread::msleep(50);
    }
    EXPECT_TRUE(cerrada);
    CerrarConexion();
}

TEST_F(ModConexionTest, AFailingStatementLeavesItsSlotEmptyOfRows)
{
    AbrirConexion();
    AbrirRs("select 1 as X");
    // The failing statement throws. The slot keeps an object, but one with no open rows rather
    // than the earlier result.
    EXPECT_THROW(AbrirRs("select * from NoExiste"), odbc::Error);
    ASSERT_TRUE(conexion().rs);
    EXPECT_FALSE(conexion().rs->isOpen());
    CerrarConexion();
}

TEST_F(ModConexionTest, ContieneMatchesATypedBackslashItselfAndKeepsTheWildcards)
{
    AbrirConexion();
    const QStringList direcciones = {QStringLiteral("Bv. 1\\2"), QStringLiteral("C:\\FOTOS\\auto.jpg"),
                                     QStringLiteral("100% seguro"), QStringLiteral("A_B"), QStringLiteral("AxB"),
                                     QStringLiteral("1/2")};
    for (int i = 0; i < direcciones.size(); ++i)
        AbrirAux("insert into Clientes set Ident = ?, Nombre = ?, Direccion = ?", {i + 1, i, direcciones[i]});
    const struct {
        QString texto;
        QString encontrados;   // Ident of the matching rows
    } casos[] = {
        {QStringLiteral("1\\2"), "1"},
        {QStringLiteral("\\"), "1,2"},
        {QStringLiteral("S\\a"), "2"},
        {QStringLiteral("1\\\\2"), ""},   // two typed backslashes match two
        {QStringLiteral("\\%"), "1,2"},    // a backslash, then anything
        {QStringLiteral("0%s"), "3"},      // "%" is a wildcard
        {QStringLiteral("A_B"), "4,5"},    // so is "_"
        {QStringLiteral(""), "1,2,3,4,5,6"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        AbrirRs("select group_concat(Ident order by Ident) as I from Clientes where Direccion like ?",
                {Contiene(c.texto)});
        conexion().rs->MoveFirst();
        EXPECT_EQ((*conexion().rs)["I"].toString(), c.encontrados);
    }
    CerrarConexion();
}

} // namespace
