// The receivables records against the real database: the value forms of
// amounts and dates, documents that share an address told apart by their key,
// instalments and vouchers kept apart, a payment undone by its key, a write by
// key that locks nothing beside its row, and the forms that find nothing to
// change.
#include "data/ModConexion.h"
#include "platform/Regional.h"
#include "receivables/ModValesYCuotas.h"
#include "support/GridRows.h"
#include "support/TestDatabase.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class ValesYCuotasTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        AbrirConexion();
    }
    void TearDown() override
    {
        CerrarConexion();
        DatabaseTest::TearDown();
    }

    qint64 ultimoId(const char* tabla)
    {
        return db->scalar(QStringLiteral("SELECT MAX(Id) FROM %1").arg(QLatin1String(tabla))).toLongLong();
    }
    QStringList filas(const char* tabla)
    {
        return tableRows(*db, QStringLiteral("SELECT Cliente, Nombre, Monto, Vencimiento, Pago, Moneda FROM %1 ORDER BY Id")
                                  .arg(QLatin1String(tabla)));
    }
    QStringList pagos()
    {
        return tableRows(*db, "SELECT FechaPago, IdCliente, Nombre, FechaCuota, Monto, Moneda, Tipo FROM PagosCliente ORDER BY Id");
    }
};

TEST_F(ValesYCuotasTest, AmountsAndDatesAreReadByTheRegionalRulesAndMatchedAgainByTheSameText)
{
    IngresarCuota("7", "Ana", "1500,50", "5/3/2027", "U$S");
    IngresarVale("7", "Ana", "1500.50", "05/03/2027", "$");
    EXPECT_EQ(filas("Cuotas"), QStringList({"7=Ana=1500.50=2027-03-05=0=U$S"}));
    EXPECT_EQ(filas("Vales"), QStringList({"7=Ana=1500.50=2027-03-05=0=$"}));

    EXPECT_EQ(PagarCuota("7", "5/3/2027", "1500,50"), 1);
    EXPECT_EQ(ModificarMontoVale("5/3/2027", "1500,5", "1000", "7"), 1);
    EXPECT_EQ(filas("Cuotas"), QStringList({"7=Ana=1500.50=2027-03-05=1=U$S"}));
    EXPECT_EQ(filas("Vales"), QStringList({"7=Ana=1000.00=2027-03-05=0=$"}));

    // The paid inserts store alike but for Pago.
    IngresarCuotaPagada("7", "Ana", "20", "31/12/2026", "$");
    IngresarValePagado("7", "Ana", "-3,25", "1/1/2027", "U$S");
    EXPECT_EQ(filas("Cuotas").last(), "7=Ana=20.00=2026-12-31=1=$");
    EXPECT_EQ(filas("Vales").last(), "7=Ana=-3.25=2027-01-01=1=U$S");

    IngresarPago(QDate(2026, 12, 14), "7", "Ana Y Luis", "5/3/2027", "1500,50", "U$S", kTipoCuota);
    EXPECT_EQ(pagos(), QStringList({"2026-12-14=7=Ana Y Luis=2027-03-05=1500.50=U$S=CUOTA"}));
    EXPECT_EQ(EliminarPago("14/12/2026", "7", "5/3/2027", "1500,5"), 1);
    EXPECT_TRUE(pagos().isEmpty());
}

TEST_F(ValesYCuotasTest, AnAmountOrDateThatCannotBeReadWritesNothing)
{
    const struct {
        const char* monto;
        const char* fecha;
    } casos[] = {{"12a", "1/1/2027"}, {"", "1/1/2027"}, {"1,2,3", "1/1/2027"}, {"33,335", "1/1/2027"},
                 {"99999999999999999999", "1/1/2027"}, {"10", "31/2/2027"}, {"10", ""}, {"10", "2027-01-01"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.monto) + " / " + c.fecha);
        EXPECT_THROW(IngresarCuota("7", "Ana", c.monto, c.fecha, "$"), std::invalid_argument);
        EXPECT_THROW(IngresarValePagado("7", "Ana", c.monto, c.fecha, "$"), std::invalid_argument);
        EXPECT_THROW(PagarVale("7", c.fecha, c.monto), std::invalid_argument);
        // An empty due date there is a listed document without one (the test below).
        if (*c.fecha) {
            EXPECT_THROW(IngresarPago(QDate(2026, 1, 1), "7", "Ana", c.fecha, c.monto, "$", kTipoVale),
                         std::invalid_argument);
            EXPECT_THROW(PagarVale("7", c.fecha, c.monto, 1), std::invalid_argument);
        }
    }
    EXPECT_TRUE(filas("Cuotas").isEmpty());
    EXPECT_TRUE(filas("Vales").isEmpty());
    EXPECT_TRUE(pagos().isEmpty());
}

// A database of the older program can hold documents and payments without a
// date (Null, or a zero date where its sql_mode allowed one), which the grids
// show empty. By its key such a row is reached with its empty date, only while
// it still has none; the value forms still need a date.
TEST_F(ValesYCuotasTest, AnUndatedRowIsReachedByItsKeyWhileItHasNoDate)
{
    const auto sinFecha = [&](const char* tabla, const char* columnas) {
        db->exec(QStringLiteral("SET STATEMENT sql_mode = '' FOR INSERT INTO %1 SET %2")
                     .arg(QLatin1String(tabla), QLatin1String(columnas)));
        return ultimoId(tabla);
    };
    const qint64 nula = sinFecha("Cuotas", "Cliente = '7', Nombre = 'Ana', Monto = 40, Vencimiento = NULL, Pago = 0, Moneda = '$'");
    const qint64 cero = sinFecha("Vales", "Cliente = '7', Nombre = 'Ana', Monto = 60, Vencimiento = '0000-00-00', Pago = 0, Moneda = '$'");
    IngresarCuota("7", "Ana", "40", "1/3/2027", "$");
    const qint64 fechada = ultimoId("Cuotas");

    EXPECT_EQ(PagarCuota("7", "", "40", fechada), 0);   // it has a date
    EXPECT_EQ(PagarCuota("7", "", "41", nula), 0);      // another amount
    EXPECT_EQ(PagarCuota("7", "", "40", nula), 1);
    EXPECT_EQ(ModificarMontoVale("", "60", "50", "7", cero), 1);
    EXPECT_EQ(EliminarVale("7", "", "50", cero), 1);
    EXPECT_THROW(EliminarVale("7", "", "50"), std::invalid_argument);
    EXPECT_EQ(filas("Cuotas"), QStringList({"7=Ana=40.00==1=$", "7=Ana=40.00=2027-03-01=0=$"}));
    EXPECT_TRUE(filas("Vales").isEmpty());

    // The payment of a document without a due date has none either.
    IngresarPago(QDate(2026, 12, 14), "7", "Ana", "", "40", "$", kTipoCuota);
    EXPECT_EQ(pagos(), QStringList({"2026-12-14=7=Ana==40.00=$=CUOTA"}));
    const qint64 pago = ultimoId("PagosCliente");
    const qint64 sinDia = sinFecha("PagosCliente", "FechaPago = '0000-00-00', IdCliente = '7', Nombre = 'Ana',"
                                                   " FechaCuota = '2026-10-15', Monto = 5, Moneda = '$', Tipo = 'VALE'");
    EXPECT_EQ(EliminarPago("14/12/2026", "7", "1/3/2027", "40", pago), 0);   // it has no due date
    EXPECT_EQ(EliminarPago("14/12/2026", "7", "", "40", pago), 1);
    EXPECT_EQ(EliminarPago("", "7", "", "5", sinDia), 0);                    // it has a due date
    EXPECT_EQ(EliminarPago("", "7", "15/10/2026", "5", sinDia), 1);
    EXPECT_TRUE(pagos().isEmpty());
}

TEST_F(ValesYCuotasTest, InstalmentsInsertedTogetherAreTheRowsInsertedOneByOne)
{
    // More rows than one statement takes, month ends, the last day a date holds.
    std::vector<QDate> vencimientos;
    for (int k = 1; k <= 1001; ++k)
        vencimientos.push_back(QDate(2027, 1, 31).addMonths(k));
    vencimientos.push_back(QDate(9999, 12, 31));
    const QString nombre = QString::fromUtf8("Peña 'O\"Brien'");
    IngresarCuotas("7", nombre, "-1234,56", vencimientos, "U$S");
    for (const QDate& v : vencimientos)
        IngresarCuota("8", nombre, "-1234,56", platform::Regional::instance().shortDate(v), "U$S");
    const char* sql = "SELECT Nombre, Monto, Vencimiento, Pago, Moneda FROM Cuotas WHERE Cliente = '%1' ORDER BY Id";
    const QStringList juntas = tableRows(*db, QString::fromLatin1(sql).arg(7));
    EXPECT_EQ(juntas.size(), 1002);
    EXPECT_EQ(juntas, tableRows(*db, QString::fromLatin1(sql).arg(8)));
    EXPECT_EQ(juntas.first(), QString::fromUtf8("Peña 'O\"Brien'=-1234.56=2027-02-28=0=U$S"));

    IngresarCuotas("9", "Ana", "10", {}, "$");
    EXPECT_THROW(IngresarCuotas("9", "Ana", "33,335", {QDate(2027, 1, 1)}, "$"), std::invalid_argument);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Cuotas WHERE Cliente = '9'").toInt(), 0);
}

TEST_F(ValesYCuotasTest, OneOfTwoIdenticalDocumentsIsPaidLoweredOrDeletedByItsKeyAlone)
{
    IngresarCuota("7", "Ana", "500", "15/2/2027", "U$S");
    const qint64 primera = ultimoId("Cuotas");
    IngresarCuota("7", "Ana", "500", "15/2/2027", "U$S");
    const qint64 segunda = ultimoId("Cuotas");

    EXPECT_EQ(PagarCuota("7", "15/02/2027", "500", primera), 1);
    EXPECT_EQ(filas("Cuotas"), QStringList({"7=Ana=500.00=2027-02-15=1=U$S", "7=Ana=500.00=2027-02-15=0=U$S"}));

    EXPECT_EQ(ModificarMontoCuota("15/02/2027", "500", "300", "7", segunda), 1);
    EXPECT_EQ(filas("Cuotas"), QStringList({"7=Ana=500.00=2027-02-15=1=U$S", "7=Ana=300.00=2027-02-15=0=U$S"}));

    // A paid document is neither paid again, lowered nor deleted by its key.
    EXPECT_EQ(PagarCuota("7", "15/02/2027", "500", primera), 0);
    EXPECT_EQ(ModificarMontoCuota("15/02/2027", "500", "1", "7", primera), 0);
    EXPECT_EQ(EliminarCuota("7", "15/02/2027", "500", primera), 0);
    // Nor is a document whose amount changed since it was listed.
    EXPECT_EQ(ModificarMontoCuota("15/02/2027", "500", "200", "7", segunda), 0);
    EXPECT_EQ(PagarCuota("7", "15/02/2027", "500", segunda), 0);
    // Nor one of another customer or another due date under the same key.
    EXPECT_EQ(PagarCuota("8", "15/02/2027", "300", segunda), 0);
    EXPECT_EQ(PagarCuota("7", "16/02/2027", "300", segunda), 0);
    EXPECT_EQ(filas("Cuotas"), QStringList({"7=Ana=500.00=2027-02-15=1=U$S", "7=Ana=300.00=2027-02-15=0=U$S"}));

    EXPECT_EQ(EliminarCuota("7", "15/02/2027", "300", segunda), 1);
    EXPECT_EQ(filas("Cuotas"), QStringList({"7=Ana=500.00=2027-02-15=1=U$S"}));
    EXPECT_EQ(EliminarCuota("7", "15/02/2027", "300", segunda), 0);
}

TEST_F(ValesYCuotasTest, AnInstalmentAndAVoucherWithTheSameAddressStayApart)
{
    IngresarCuota("7", "Ana", "500", "15/2/2027", "U$S");
    IngresarVale("7", "Ana", "500", "15/2/2027", "U$S");
    const qint64 vale = ultimoId("Vales");
    const qint64 cuota = ultimoId("Cuotas");

    EXPECT_EQ(PagarVale("7", "15/2/2027", "500", vale), 1);
    EXPECT_EQ(filas("Cuotas"), QStringList({"7=Ana=500.00=2027-02-15=0=U$S"}));
    EXPECT_EQ(ModificarMontoCuota("15/2/2027", "500", "100", "7", cuota), 1);
    EXPECT_EQ(filas("Vales"), QStringList({"7=Ana=500.00=2027-02-15=1=U$S"}));
    EXPECT_EQ(EliminarCuota("7", "15/2/2027", "100"), 1);
    EXPECT_EQ(filas("Vales"), QStringList({"7=Ana=500.00=2027-02-15=1=U$S"}));
    EXPECT_EQ(EliminarVale("7", "15/2/2027", "500"), 1);   // the value form deletes a paid one too
    EXPECT_TRUE(filas("Vales").isEmpty());
}

TEST_F(ValesYCuotasTest, APaymentIsUndoneByItsKeyAndItsDocumentStaysPaid)
{
    IngresarVale("7", "Ana", "250", "1/3/2027", "$");
    EXPECT_EQ(PagarVale("7", "1/3/2027", "250"), 1);
    IngresarPago(QDate(2026, 12, 14), "7", "Ana", "1/3/2027", "125", "$", kTipoVale);
    const qint64 primero = ultimoId("PagosCliente");
    IngresarPago(QDate(2026, 12, 14), "7", "Ana", "1/3/2027", "125", "$", kTipoVale);

    EXPECT_EQ(EliminarPago("14/12/2026", "7", "1/3/2027", "125", primero), 1);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM PagosCliente WHERE Id = ?", {primero}).toInt(), 0);
    EXPECT_EQ(pagos(), QStringList({"2026-12-14=7=Ana=2027-03-01=125.00=$=VALE"}));
    EXPECT_EQ(EliminarPago("14/12/2026", "7", "1/3/2027", "125", primero), 0);   // already gone
    EXPECT_EQ(filas("Vales"), QStringList({"7=Ana=250.00=2027-03-01=1=$"}));
}

TEST_F(ValesYCuotasTest, TheValueFormsActOnEveryRowOfTheAddress)
{
    IngresarCuota("7", "Ana", "500", "15/2/2027", "U$S");
    IngresarCuota("7", "Ana", "500", "15/2/2027", "$");
    IngresarCuota("7", "Ana", "500", "15/3/2027", "U$S");
    EXPECT_EQ(PagarCuota("7", "15/2/2027", "500"), 2);
    EXPECT_EQ(filas("Cuotas"), QStringList({"7=Ana=500.00=2027-02-15=1=U$S", "7=Ana=500.00=2027-02-15=1=$",
                                            "7=Ana=500.00=2027-03-15=0=U$S"}));
    EXPECT_EQ(PagarCuota("7", "15/4/2027", "500"), 0);
}

TEST_F(ValesYCuotasTest, AWriteByKeyLeavesTheRowsBesideItFreeForAnotherWorkstation)
{
    // Two equal documents and payments; the second of each is the last of its
    // dates, so what another workstation records with the same customer and
    // dates meanwhile (the paid part of a payment on account, a payment) goes
    // right after it.
    for (int i = 0; i < 2; ++i) {
        IngresarCuota("7", "Ana", "500", "15/2/2027", "U$S");
        IngresarVale("7", "Ana", "500", "15/2/2027", "U$S");
        IngresarPago(QDate(2026, 12, 14), "7", "Ana", "15/2/2027", "500", "U$S", kTipoCuota);
    }
    const qint64 cuota = ultimoId("Cuotas");
    const qint64 vale = ultimoId("Vales");
    const qint64 pago = ultimoId("PagosCliente");
    const QString pagada = QStringLiteral("INSERT INTO %1 SET Cliente = '7', Nombre = 'Ana', Monto = 100,"
                                          " Vencimiento = '2027-02-15', Pago = 1, Moneda = 'U$S'");
    const QString nuevoPago = QStringLiteral("INSERT INTO PagosCliente SET FechaPago = '2026-12-14', IdCliente = '7',"
                                             " Nombre = 'Ana', FechaCuota = '2027-02-15', Monto = 100,"
                                             " Moneda = 'U$S', Tipo = 'CUOTA'");
    const struct {
        const char* escritura;
        std::function<qint64()> escribir;
        QString otra;
    } casos[] = {
        {"pay an instalment", [&] { return PagarCuota("7", "15/2/2027", "500", cuota); }, pagada.arg("Cuotas")},
        {"lower an instalment", [&] { return ModificarMontoCuota("15/2/2027", "500", "400", "7", cuota); },
         pagada.arg("Cuotas")},
        {"delete an instalment", [&] { return EliminarCuota("7", "15/2/2027", "500", cuota); }, pagada.arg("Cuotas")},
        {"lower a voucher", [&] { return ModificarMontoVale("15/2/2027", "500", "400", "7", vale); },
         pagada.arg("Vales")},
        {"delete a voucher", [&] { return EliminarVale("7", "15/2/2027", "500", vale); }, pagada.arg("Vales")},
        {"undo a payment", [&] { return EliminarPago("14/12/2026", "7", "15/2/2027", "500", pago); }, nuevoPago},
    };
    // The other workstation waits one second at most for a lock.
    auto otra = db->connect();
    otra->exec("SET SESSION innodb_lock_wait_timeout = 1");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escritura);
        odbc::Transaction esta(Conn());
        EXPECT_EQ(c.escribir(), 1);
        odbc::Transaction aquella(*otra);
        EXPECT_NO_THROW(otra->exec(c.otra));
        // Both roll back: every case starts from the same rows.
    }
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Cuotas WHERE Pago = 0 AND Monto = 500").toInt(), 2);
}

TEST(Moneda, DollarsOnlyWhenTheCurrencyIsExactlyUS)
{
    EXPECT_TRUE(EsDolar("U$S"));
    for (const char* m : {"$", "", "u$s", "U$S ", "US$", "DOLARES"})
        EXPECT_FALSE(EsDolar(QString::fromLatin1(m))) << m;
}

} // namespace
