// The customer register against the real database: what an insert and an edit
// store, deactivation and reactivation, reading a customer, the phone rule and
// the folder-number check, and a new customer saved by several workstations at once.
#include "customers/ModClientes.h"
#include "data/ModConexion.h"
#include "support/QtPrinters.h"
#include "support/Puestos.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <set>
#include <gtest/gtest.h>

namespace {

class ModClientesTest : public DatabaseTest {
protected:
    // Fills every text with fixed sample values. Only ident, name and folder number come from the
    // caller, and the folder number defaults to empty.
    static DatosCliente Cliente(const QString& ident, const QString& nombre, const QString& numero = {})
    {
        DatosCliente d;
        d.ident = ident;
        d.nombre = nombre;
        d.direccion = QStringLiteral("Av. Italia 1234");
        d.cedula = QStringLiteral("1.234.567-8");
        d.telefono = QStringLiteral("2600 1234");
        d.celular = QStringLiteral("099 123 456");
        d.ciudad = QStringLiteral("Montevideo");
        d.mail = QStringLiteral("x@y.uy");
        d.numero = numero;
        d.rut = QStringLiteral("21 000 000 0012");
        d.escribano = QStringLiteral("QUENDA MIRVEL");
        d.referido = QStringLiteral("Ana");
        d.cedulaReferido = QStringLiteral("2.222.222-2");
        return d;
    }

    // The customer's columns as the server holds them, each text as its hex
    // bytes so nothing is lost in reading it back.
    QString Hex(qlonglong ident, const char* columna)
    {
        // Reads the raw bytes of the column, so trimmed blanks or a changed encoding show up as a
        // difference.
        return db->scalar(QStringLiteral("SELECT HEX(%1) FROM Clientes WHERE Ident = ?").arg(QLatin1String(columna)),
                          {ident})
            .toString();
    }
    // Upper-case hex of the UTF-8 bytes, the same form the server's HEX() gives for a column
    // stored in UTF-8. For example, "é" becomes "C3A9".
    static QString HexOf(const QString& s) { return QString::fromLatin1(s.toUtf8().toHex().toUpper()); }
};

TEST_F(ModClientesTest, InsertStoresEveryTextUnchangedActiveWithZeroBalances)
{
    // The names combine quotes, accented letters, blanks only, inner and outer blanks, and the
    // characters %, _, a backslash and a double quote.
    const QString nombres[] = {
        QStringLiteral("O'Neill D'Arcy"),
        QStringLiteral("José Ñandú Peñarol Ámbar ü"),
        QStringLiteral("   "),                       // blanks only: stored as typed
        QStringLiteral("  con  blancos  "),
        QStringLiteral("100% _raro_ \\ \"x\""),
    };
    AbrirConexion();
    // The five names go to idents 40 to 44 in order. The empty customer is 60.
    qlonglong ident = 40;
    for (const QString& n : nombres) {
        DatosCliente d = Cliente(QString::number(ident), n, n + QStringLiteral("-carpeta"));
        d.escribano = QStringLiteral("Escribanía d'Óscar");
        // The balances are passed as texts.
        IngresarCliente(d, QStringLiteral("0"), QStringLiteral("0"));
        ++ident;
    }
    DatosCliente vacio;                       // every box empty: empty texts, never Null
    vacio.ident = QStringLiteral("60");
    IngresarCliente(vacio, QStringLiteral("0"), QStringLiteral("0"));
    CerrarConexion();
    // CONCAT gives Null when any argument is Null, so a count of 1 proves all twelve columns are
    // empty strings and none is Null.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Clientes WHERE Ident = 60 AND CONCAT(Nombre, Cedula, Ciudad,"
                         " Celular, Direccion, Telefono, Mail, Rut, Numero, Escribano, Referido, CedulaReferido) = ''")
                  .toInt(),
              1);

    ident = 40;
    for (const QString& n : nombres) {
        SCOPED_TRACE(n.toStdString());
        EXPECT_EQ(Hex(ident, "Nombre"), HexOf(n));
        EXPECT_EQ(Hex(ident, "Numero"), HexOf(n + QStringLiteral("-carpeta")));
        EXPECT_EQ(Hex(ident, "Escribano"), HexOf(QStringLiteral("Escribanía d'Óscar")));
        ++ident;
    }
    // The other texts are the same for all five rows, so checking row 40 is enough.
    const DatosCliente d = Cliente(QStringLiteral("40"), nombres[0]);
    const struct {
        const char* columna;
        QString valor;
    } textos[] = {{"Cedula", d.cedula},     {"Ciudad", d.ciudad},   {"Celular", d.celular},
                  {"Direccion", d.direccion}, {"Telefono", d.telefono}, {"Mail", d.mail},
                  {"Rut", d.rut},           {"Referido", d.referido}, {"CedulaReferido", d.cedulaReferido}};
    for (const auto& t : textos)
        EXPECT_EQ(Hex(40, t.columna), HexOf(t.valor)) << t.columna;
    // Six rows: the five names plus the empty customer 60.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Clientes WHERE Activo = 1 AND CuentaP = 0 AND CuentaD = 0"
                         " AND CuentaP IS NOT NULL AND CuentaD IS NOT NULL")
                  .toInt(),
              6);
}

TEST_F(ModClientesTest, InsertRefusesAnIdentThatIsNotANumberAndWritesNothing)
{
    AbrirConexion();
    for (const QString& ident : {QString(), QStringLiteral("12a"), QStringLiteral("-3")}) {
        SCOPED_TRACE(ident.toStdString());
        // An empty, lettered or negative ident must fail with odbc::Error before anything is
        // stored.
        EXPECT_THROW(IngresarCliente(Cliente(ident, QStringLiteral("X")), "0", "0"), odbc::Error);
    }
    CerrarConexion();
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Clientes").toInt(), 0);
}

TEST_F(ModClientesTest, EditSetsEveryColumnButTheBalancesAndReactivates)
{
    // Customer 7 starts inactive with balances. Customer 8 already owns folder number N2.
    db->exec("INSERT INTO Clientes SET Ident = 7, Nombre = 'Viejo', Activo = 0, CuentaP = 150.25, CuentaD = 3,"
             " Numero = 'N1'");
    db->exec("INSERT INTO Clientes SET Ident = 8, Nombre = 'Otro', Activo = 1, Numero = 'N2'");

    DatosCliente nuevo = Cliente(QStringLiteral("7"), QStringLiteral("María O'Brien"), QStringLiteral("N2"));
    AbrirConexion();
    // The count is 1 because customer 7 matched. An edit does not check whether another customer
    // already has the folder number.
    EXPECT_EQ(ModificarCliente(nuevo), 1);   // the folder number of another customer is accepted
    // Every text written comes back unchanged when the customer is read.
    EXPECT_EQ(LeerCliente(QStringLiteral("7")), nuevo);
    CerrarConexion();
    EXPECT_EQ(db->scalar("SELECT Activo FROM Clientes WHERE Ident = 7").toInt(), 1);
    // The edit leaves both balances alone. DECIMAL values read back with two decimals, so 3
    // becomes "3.00".
    EXPECT_EQ(db->scalar("SELECT CuentaP FROM Clientes WHERE Ident = 7").toString(), "150.25");
    EXPECT_EQ(db->scalar("SELECT CuentaD FROM Clientes WHERE Ident = 7").toString(), "3.00");
    EXPECT_EQ(db->scalar("SELECT Nombre FROM Clientes WHERE Ident = 8").toString(), "Otro");
}

TEST_F(ModClientesTest, AnEditThatChangesNothingStillFindsTheCustomerWhateverTheRowCountOption)
{
    // Option 16385 lacks the driver's "return matched rows" flag: an update that
    // leaves every column as it was then reports no changed row.
    for (const char* option : {"16387", "16385"}) {
        SCOPED_TRACE(option);
        // Only the Option value of the connection string changes. Everything else stays as the
        // test database gives it.
        const QString cs = QString(db->connectionString())
                               .replace(QRegularExpression(QStringLiteral("Option=[^;]*;")),
                                        QStringLiteral("Option=%1;").arg(QLatin1String(option)));
        setConnectionStringProvider([cs] { return cs; });
        db->exec("DELETE FROM Clientes");
        db->exec("INSERT INTO Clientes SET Ident = 7, Nombre = 'Viejo', Activo = 1");
        const DatosCliente d = Cliente(QStringLiteral("7"), QStringLiteral("Igual"));
        AbrirConexion();
        EXPECT_EQ(ModificarCliente(d), 1);
        // Nothing changes, yet 1 is expected with both options, so the count must not depend on
        // the number of changed rows.
        EXPECT_EQ(ModificarCliente(d), 1);   // the same values again
        EXPECT_EQ(ModificarCliente(Cliente(QStringLiteral("8"), QStringLiteral("Nadie"))), 0);
        CerrarConexion();
    }
}

TEST_F(ModClientesTest, EditOfNoCustomerChangesNothing)
{
    // A customer with Ident 0 is present, so an empty or lettered ident that a numeric comparison
    // turns into 0 would hit it. The test expects it untouched.
    db->exec("INSERT INTO Clientes SET Ident = 0, Nombre = 'Cero', Activo = 1");
    AbrirConexion();
    for (const QString& ident : {QString(), QStringLiteral("abc"), QStringLiteral("99")}) {
        SCOPED_TRACE(ident.toStdString());
        EXPECT_EQ(ModificarCliente(Cliente(ident, QStringLiteral("Nadie"))), 0);
    }
    CerrarConexion();
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Clientes").toInt(), 1);
    EXPECT_EQ(db->scalar("SELECT Nombre FROM Clientes WHERE Ident = 0").toString(), "Cero");
}

TEST_F(ModClientesTest, DeactivateAndReactivateTouchOnlyTheFlagOfThatCustomer)
{
    db->exec("INSERT INTO Clientes SET Ident = 5, Nombre = 'A', Activo = 1, CuentaP = 10");
    db->exec("INSERT INTO Clientes SET Ident = 6, Nombre = 'B', Activo = 1");
    AbrirConexion();
    EXPECT_EQ(BajaCliente(QStringLiteral("5")), 1);
    EXPECT_EQ(db->scalar("SELECT Activo FROM Clientes WHERE Ident = 5").toInt(), 0);
    // Already inactive: the row still matches, so 1 again, and the flag stays 0.
    EXPECT_EQ(BajaCliente(QStringLiteral("5")), 1);   // already deactivated: still matched, still 0
    EXPECT_EQ(db->scalar("SELECT Activo FROM Clientes WHERE Ident = 6").toInt(), 1);
    EXPECT_EQ(ActivarCliente(QStringLiteral("5")), 1);
    EXPECT_EQ(db->scalar("SELECT Activo FROM Clientes WHERE Ident = 5").toInt(), 1);
    // An empty or non-numeric ident matches no one, for both operations.
    EXPECT_EQ(BajaCliente(QString()), 0);
    EXPECT_EQ(ActivarCliente(QStringLiteral("x")), 0);
    CerrarConexion();
    // The flag changes left the balance as it was: 10 reads back as "10.00".
    EXPECT_EQ(db->scalar("SELECT CuentaP FROM Clientes WHERE Ident = 5").toString(), "10.00");
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Clientes").toInt(), 2);
}

TEST_F(ModClientesTest, ReadingACustomerGivesNullsAsEmptyTextsAndNothingForNoRow)
{
    // Only Ident and Nombre are set, so every other column is Null.
    db->exec("INSERT INTO Clientes SET Ident = 3, Nombre = 'Solo nombre'");
    AbrirConexion();
    const auto d = LeerCliente(QStringLiteral("3"));
    ASSERT_TRUE(d);
    DatosCliente esperado;
    esperado.ident = QStringLiteral("3");
    esperado.nombre = QStringLiteral("Solo nombre");
    // Null columns read as empty texts, so the result equals a default DatosCliente with only
    // ident and name filled.
    EXPECT_EQ(*d, esperado);
    // No row, or an empty ident, gives an empty optional.
    EXPECT_FALSE(LeerCliente(QStringLiteral("4")));
    EXPECT_FALSE(LeerCliente(QString()));
    CerrarConexion();
}

TEST_F(ModClientesTest, PhoneIsTheMobileElseTheLandlineElseEmptyAndTheQueryFormAgrees)
{
    struct Caso {
        int ident;
        QVariant celular;
        QVariant telefono;
        QString esperado;
    };
    // Rows cover each mix of a mobile number and a landline that is set, Null or empty. An empty
    // landline with no mobile also gives an empty result.
    const Caso casos[] = {
        {1, QStringLiteral("091"), QStringLiteral("2600"), QStringLiteral("091")},
        {2, QVariant(), QStringLiteral("2600"), QStringLiteral("2600")},
        {3, QString(""), QStringLiteral("2600"), QString()},   // an empty mobile does not fall back
        {4, QVariant(), QVariant(), QString()},
        {5, QStringLiteral("091"), QVariant(), QStringLiteral("091")},
        {6, QVariant(), QString(""), QString()},
    };
    for (const Caso& c : casos)
        db->exec("INSERT INTO Clientes SET Ident = ?, Celular = ?, Telefono = ?", {c.ident, c.celular, c.telefono});

    AbrirConexion();
    // The SQL form runs over the same rows in Ident order. The test checks it against
    // TelefonoCliente row by row and expects it never to give Null.
    AbrirRs(QStringLiteral("SELECT Ident, ") + kTelefonoClienteSQL + QStringLiteral(" AS Tel FROM Clientes ORDER BY Ident"));
    odbc::RecordSet& rs = *conexion().rs;
    rs.MoveFirst();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ident);
        EXPECT_EQ(TelefonoCliente(QString::number(c.ident)), c.esperado);
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs["Tel"].toString(), c.esperado);
        EXPECT_FALSE(rs["Tel"].isNull());
        rs.MoveNext();
    }
    // An unknown ident and an empty ident both give an empty text.
    EXPECT_EQ(TelefonoCliente(QStringLiteral("77")), QString());
    EXPECT_EQ(TelefonoCliente(QString()), QString());
    CerrarConexion();
}

TEST_F(ModClientesTest, FolderNumberCheckSeesActiveAndDeactivatedCustomers)
{
    db->exec("INSERT INTO Clientes SET Ident = 1, Numero = 'A-10', Activo = 1");
    db->exec("INSERT INTO Clientes SET Ident = 2, Numero = 'B-20', Activo = 0");
    db->exec("INSERT INTO Clientes SET Ident = 3, Numero = NULL, Activo = 1");
    AbrirConexion();
    EXPECT_TRUE(ExisteNumeroCliente(QStringLiteral("A-10")));
    EXPECT_TRUE(ExisteNumeroCliente(QStringLiteral("B-20")));
    EXPECT_FALSE(ExisteNumeroCliente(QStringLiteral("A-1")));
    EXPECT_FALSE(ExisteNumeroCliente(QString()));          // a Null folder number is not an empty one
    db->exec("INSERT INTO Clientes SET Ident = 4, Numero = '', Activo = 1");
    // Once a row stores an empty folder number, searching for an empty one finds it.
    EXPECT_TRUE(ExisteNumeroCliente(QString()));
    CerrarConexion();
}

TEST_F(ModClientesTest, ANewCustomerWhoseFolderNumberIsTakenWritesNothingAndUsesNoNumber)
{
    db->exec("UPDATE Contadores SET Clientes = 40");
    AbrirConexion();
    // The counter holds 40, so the first new customer gets 40, the value before the raise.
    EXPECT_EQ(IngresarClienteNuevo(Cliente(QString(), QStringLiteral("ANA"), QStringLiteral("C-1"))), 40);
    // C-1 is already used: nothing is stored and the counter is not raised, so EVA still gets 41.
    EXPECT_EQ(IngresarClienteNuevo(Cliente(QString(), QStringLiteral("LUIS"), QStringLiteral("C-1"))), std::nullopt);
    // The ident "7" passed in is ignored. The number comes from the counter.
    EXPECT_EQ(IngresarClienteNuevo(Cliente(QStringLiteral("7"), QStringLiteral("EVA"), QStringLiteral("C-2"))), 41);
    // The counters' row the turn is taken on is made when missing.
    db->exec("DELETE FROM Contadores");
    // The row was deleted, so it is created again and the first number taken is 1.
    EXPECT_EQ(IngresarClienteNuevo(Cliente(QString(), QStringLiteral("SOL"), QStringLiteral("C-3"))), 1);
    CerrarConexion();
    // Exactly three customers were stored, with their numbers, folder numbers and zero balances.
    // LUIS is not among them.
    EXPECT_EQ(db->scalar("SELECT GROUP_CONCAT(CONCAT(Ident, ' ', Nombre, ' ', Numero, ' ', CuentaP, ' ', CuentaD)"
                         " ORDER BY Ident SEPARATOR ', ') FROM Clientes").toString(),
              "1 SOL C-3 0.00 0.00, 40 ANA C-1 0.00 0.00, 41 EVA C-2 0.00 0.00");
    // Taking 1 from the new row left 2.
    EXPECT_EQ(db->scalar("SELECT Clientes FROM Contadores").toInt(), 2);
}

TEST_F(ModClientesTest, WorkstationsSavingOneFolderNumberAtOnceStoreItOnce)
{
    // Eight workstations, each on a thread with a connection of its own, save a
    // new customer under the same folder number at the same moment, round after round.
    constexpr int kPuestos = 8;
    constexpr int kRondas = 20;
    // Going by the checks below, resultados[t][r] holds what workstation t got in round r, and
    // errores holds one message per thread.
    const auto puestos = EnVariosPuestos<std::optional<int>>(kPuestos, kRondas, [](int t, int r) {
        return IngresarClienteNuevo(
            Cliente(QString(), QStringLiteral("PUESTO %1").arg(t), QStringLiteral("C-%1").arg(r)));
    });
    const auto& resultados = puestos.resultados;
    for (const auto& e : puestos.errores)
        EXPECT_EQ(e, "");
    std::set<int> numeros;
    for (int r = 0; r < kRondas; ++r) {
        SCOPED_TRACE(testing::Message() << "round " << r);
        int ingresados = 0;
        std::optional<int> numero;
        QString nombre;
        for (int t = 0; t < kPuestos; ++t) {
            ASSERT_EQ(resultados[t].size(), size_t(kRondas));
            // A non-empty result means this workstation stored its customer in that round.
            if (const std::optional<int> n = resultados[t][size_t(r)]) {
                ++ingresados;
                numero = n;
                nombre = QStringLiteral("PUESTO %1").arg(t);
            }
        }
        // Exactly one workstation wins each round, and the loop keeps its number and name for the
        // row check.
        EXPECT_EQ(ingresados, 1);
        ASSERT_TRUE(numero);
        numeros.insert(*numero);
        // A separate connection shows what was actually stored, whatever each thread reported.
        auto c = db->connect();
        auto rs = c->execute(QStringLiteral("SELECT Ident, Nombre FROM Clientes WHERE Numero = ?"),
                             {QStringLiteral("C-%1").arg(r)});
        QStringList filas;
        // MoveFirst is skipped when the set is empty, so the loop goes straight to the Eof test.
        for (rs->BOF() ? void() : rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            filas << rs->at(0).toString() + QLatin1Char(' ') + rs->at(1).toString();
        // The folder number occurs once, on the winner's row with the winner's number.
        EXPECT_EQ(filas, QStringList{QString::number(*numero) + QLatin1Char(' ') + nombre});
    }
    // Only the customers stored took a number, each its own.
    EXPECT_EQ(numeros.size(), size_t(kRondas));
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Clientes").toInt(), kRondas);
    // 20 numbers were taken, one for each stored customer, so the counter went from 1 to 21.
    EXPECT_EQ(db->scalar("SELECT Clientes FROM Contadores").toInt(), 1 + kRondas);
}

} // namespace
