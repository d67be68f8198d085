// The payments window against a real database: opened from the customer
// search, its listing newest first, undoing exactly the payment of the row
// (also when another payment shares its values, and when it is already gone),
// and printing the payments listed.
#include "customers/frmBusClientes.h"
#include "data/ModConexion.h"
#include "platform/RecordingPrinter.h"
#include "receivables/frmPagosClientes.h"
#include "support/QtPrinters.h"
#include "support/WindowDatabaseTest.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

using platform::MsgAnswer;

namespace {

const QString kEliminar = QStringLiteral("Desea eliminar el Pago");
const QString kEliminado = QStringLiteral("El Pago se elimino con éxito");
const QString kNoExiste = QStringLiteral("Atención el pago ya no existe");
const QString kImprimir = QStringLiteral("Desea imprimir los pagos del cliente");
const QString kImpreso = QStringLiteral("Los pagos se imprimieron con éxito");

class PaymentsWindow : public WindowDatabaseTest {
protected:
    void SetUp() override
    {
        WindowDatabaseTest::SetUp();
        db->exec("INSERT INTO Clientes SET Ident = 7, Nombre = 'ANA PEREZ', Referido = 'PEDRO', Activo = 1");
        db->exec("INSERT INTO Clientes SET Ident = 8, Nombre = 'BETO', Activo = 1");
        db->exec("INSERT INTO Negocios SET IdNegocio = 'N7', IdCliente = 7, Fecha = ?, Marca = 'FIAT', Modelo = 'UNO'",
                 {QDate::currentDate()});
        db->exec("INSERT INTO Negocios SET IdNegocio = 'N8', IdCliente = 8, Fecha = ?, Marca = 'FORD', Modelo = 'KA'",
                 {QDate::currentDate().addDays(-1)});
        pago("2027-01-10", "7", "ANA PEREZ", "2026-12-05", "1500.50", "U$S", "CUOTA");
        // Two payments that agree in customer, amount and both dates.
        vale = pago("2027-02-01", "7", "ANA", "2027-01-05", "200.00", "$", "VALE");
        cuota = pago("2027-02-01", "7", "ANA", "2027-01-05", "200.00", "$", "CUOTA");
        pago("2026-05-05", "7", nullptr, nullptr, nullptr, nullptr, nullptr);
        pago("2027-03-01", "70", "OTRO", "2027-02-01", "1.00", "$", "CUOTA");   // "70" is not "7"
        // The instalment the first payment settled.
        db->exec("INSERT INTO Cuotas SET Cliente = '7', Nombre = 'ANA PEREZ', Monto = 1500.50, "
                 "Vencimiento = '2026-12-05', Pago = 1, Moneda = 'U$S'");
    }

    qint64 pago(const char* fechaPago, const char* cliente, const char* nombre, const char* fechaCuota,
                const char* monto, const char* moneda, const char* tipo)
    {
        const auto t = [](const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
        db->exec("INSERT INTO PagosCliente SET FechaPago = ?, IdCliente = ?, Nombre = ?, FechaCuota = ?, Monto = ?, "
                 "Moneda = ?, Tipo = ?",
                 {t(fechaPago), t(cliente), t(nombre), t(fechaCuota), t(monto), t(moneda), t(tipo)});
        return db->scalar("SELECT MAX(Id) FROM PagosCliente").toLongLong();
    }

    // Opens the payments of customer 7 as the customer search does.
    void abrir(const std::function<void(frmPagosClientes&)>& accion)
    {
        modal->then<frmBusClientes>([&](frmBusClientes& b) {
            ASSERT_EQ(b.MSFlexGrid1->textMatrix(1, 0), QStringLiteral("7"));
            b.MSFlexGrid1->clickCell(1, 1);
            ASSERT_TRUE(b.Command6->isEnabled());
            modal->then<frmPagosClientes>(accion);
            b.Command6->click();
        });
        platform::form<frmBusClientes>().showModal();
    }

    static QStringList fila(const frmPagosClientes& f, int r)
    {
        QStringList out;
        for (int c = 0; c < 7; ++c)
            out << f.MSFlexGrid1->textMatrix(r, c);
        return out;
    }
    static int filas(const frmPagosClientes& f)
    {
        int n = 0;
        while (n + 1 < f.MSFlexGrid1->rows() && !f.MSFlexGrid1->textMatrix(n + 1, 0).isEmpty())
            ++n;
        return n;
    }
    int pagos() { return db->scalar("SELECT COUNT(*) FROM PagosCliente").toInt(); }

    qint64 vale = 0, cuota = 0;
};

TEST_F(PaymentsWindow, OpensFromTheCustomerSearchWithTheCustomersPaymentsNewestFirst)
{
    abrir([](frmPagosClientes& f) {
        EXPECT_EQ(f.caption(), QStringLiteral("Pagos realizados por Cliente"));
        EXPECT_EQ(f.Text1->text(), QStringLiteral("7"));
        EXPECT_EQ(f.Text2->text(), QStringLiteral("ANA PEREZ Y PEDRO"));   // the search's name cell
        EXPECT_FALSE(f.Text1->isEnabled());
        EXPECT_EQ(fila(f, 0), (QStringList{"F. Pago", "Cliente", "Nombre", "F. Doc.", "Monto", "Moneda", "Tipo"}));
        EXPECT_EQ(f.MSFlexGrid1->colWidth(2), 4500);
        ASSERT_EQ(filas(f), 4);
        // Payments of one day: the one recorded last first.
        EXPECT_EQ(fila(f, 1), (QStringList{"01/02/2027", "7", "ANA", "05/01/2027", "200,00", "$", "CUOTA"}));
        EXPECT_EQ(fila(f, 2), (QStringList{"01/02/2027", "7", "ANA", "05/01/2027", "200,00", "$", "VALE"}));
        EXPECT_EQ(fila(f, 3), (QStringList{"10/01/2027", "7", "ANA PEREZ", "05/12/2026", "1500,50", "U$S", "CUOTA"}));
        EXPECT_EQ(fila(f, 4), (QStringList{"05/05/2026", "7", "", "", "", "", ""}));   // Null shows empty
        EXPECT_FALSE(f.Command1->isEnabled());
        EXPECT_TRUE(f.Command2->isEnabled());
        f.MSFlexGrid1->clickCell(3, 2);
        EXPECT_TRUE(f.Command1->isEnabled());
        f.MSFlexGrid1->clickCell(6, 2);   // below the payments
        EXPECT_FALSE(f.Command1->isEnabled());
        f.mnuSalir->trigger();
        EXPECT_FALSE(f.isLoaded());
    });
    EXPECT_EQ(modal->shown(), (QStringList{"frmBusClientes", "frmPagosClientes"}));
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(PaymentsWindow, EliminarUndoesExactlyThePaymentOfTheRowAndClearsTheSelection)
{
    abrir([this](frmPagosClientes& f) {
        // No: nothing happens.
        f.MSFlexGrid1->clickCell(2, 0);   // the VALE of the two alike
        messages->answerNext(MsgAnswer::No);
        f.Command1->click();
        EXPECT_EQ(pagos(), 5);

        f.Command1->click();
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM PagosCliente WHERE Id = ?", {vale}).toInt(), 0);
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM PagosCliente WHERE Id = ?", {cuota}).toInt(), 1);
        EXPECT_EQ(pagos(), 4);
        // Listed again, nothing selected, "Eliminar" off until the next click.
        ASSERT_EQ(filas(f), 3);
        EXPECT_EQ(fila(f, 1).last(), QStringLiteral("CUOTA"));
        EXPECT_EQ(fila(f, 2).first(), QStringLiteral("10/01/2027"));
        EXPECT_EQ(f.MSFlexGrid1->rowSel(), 0);
        EXPECT_FALSE(f.Command1->isEnabled());

        // A payment already gone (undone at another workstation) is reported, not a success.
        f.MSFlexGrid1->clickCell(1, 0);
        db->exec("DELETE FROM PagosCliente WHERE Id = ?", {cuota});
        f.Command1->click();
        EXPECT_EQ(filas(f), 2);
        EXPECT_FALSE(f.Command1->isEnabled());

        // A payment changed meanwhile is not the one listed: nothing is deleted.
        f.MSFlexGrid1->clickCell(1, 0);
        db->exec("UPDATE PagosCliente SET Monto = 1500.00 WHERE Monto = 1500.50");
        f.Command1->click();
        EXPECT_EQ(pagos(), 3);
    });
    EXPECT_EQ(messages->texts(), (QStringList{kEliminar, kEliminar, kEliminado, kEliminar, kNoExiste, kEliminar,
                                              kNoExiste}));
    // The instalment the payments settled stays paid.
    EXPECT_EQ(db->scalar("SELECT Pago FROM Cuotas WHERE Cliente = '7'").toInt(), 1);
}

// A database of the older program can hold payments without a payment date
// (Null, or a zero date where its sql_mode allowed one), listed last: each is
// a row that "Eliminar" undoes by its key, and only while it is still undated.
TEST_F(PaymentsWindow, EliminarUndoesAnUndatedPayment)
{
    const qint64 nulo = pago(nullptr, "7", "ANA", "2026-10-15", "7.00", "U$S", "CUOTA");
    db->exec("SET STATEMENT sql_mode = '' FOR INSERT INTO PagosCliente SET FechaPago = '0000-00-00',"
             " IdCliente = '7', Nombre = 'ANA', FechaCuota = '0000-00-00', Monto = 5, Moneda = 'U$S', Tipo = 'VALE'");
    const qint64 cero = db->scalar("SELECT MAX(Id) FROM PagosCliente").toLongLong();
    const qint64 fechado = pago(nullptr, "7", "ANA", nullptr, "9.00", "$", "VALE");
    abrir([&](frmPagosClientes& f) {
        ASSERT_EQ(f.listado().count(), 7);
        EXPECT_EQ(fila(f, 5), (QStringList{"", "7", "ANA", "", "5,00", "U$S", "VALE"}));   // zero before Null
        EXPECT_EQ(fila(f, 6), (QStringList{"", "7", "ANA", "", "9,00", "$", "VALE"}));
        EXPECT_EQ(fila(f, 7), (QStringList{"", "7", "ANA", "15/10/2026", "7,00", "U$S", "CUOTA"}));
        for (const qint64 id : {cero, nulo}) {
            const int r = id == cero ? 5 : 6;
            f.MSFlexGrid1->clickCell(r, 1);
            EXPECT_TRUE(f.Command1->isEnabled());
            f.Command1->click();
            EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM PagosCliente WHERE Id = ?", {id}).toInt(), 0);
            EXPECT_FALSE(f.Command1->isEnabled());
        }
        // Given a date at another workstation after it was listed: not undone.
        f.MSFlexGrid1->clickCell(5, 1);
        db->exec("UPDATE PagosCliente SET FechaPago = '2026-12-01' WHERE Id = ?", {fechado});
        f.Command1->click();
        EXPECT_EQ(pagos(), 6);
    });
    EXPECT_EQ(messages->texts(), (QStringList{kEliminar, kEliminado, kEliminar, kEliminado, kEliminar, kNoExiste}));
}

// A listing that fails keeps the payments shown before with their keys: they
// print as listed and can still be undone once the server answers again.
TEST_F(PaymentsWindow, AFailedListingKeepsThePaymentsShownAndTheirKeys)
{
    platform::ScopedRecordingPrinter impresora;
    abrir([&](frmPagosClientes& f) {
        ASSERT_EQ(f.listado().count(), 4);
        QStringList antes;
        for (int r = 1; r <= 4; ++r)
            antes << fila(f, r).join('|');
        // The server is lost: the deletion and the listing after it fail.
        const QString conexion = db->connectionString();
        const QString perdida = db->lostConnectionString();
        f.MSFlexGrid1->clickCell(2, 0);
        setConnectionStringProvider([perdida] { return perdida; });
        f.Command1->click();
        setConnectionStringProvider([conexion] { return conexion; });
        EXPECT_EQ(pagos(), 5);
        QStringList despues;
        for (int r = 1; r <= 4; ++r)
            despues << fila(f, r).join('|');
        EXPECT_EQ(despues, antes);
        EXPECT_EQ(f.listado().count(), 4);

        f.Command2->click();
        ASSERT_EQ(impresora->documents().size(), 1u);
        EXPECT_EQ(impresora->last().pageTexts(1).count(QStringLiteral("01/02/2027")), 2);

        // The row still undoes its own payment.
        f.MSFlexGrid1->clickCell(2, 0);
        EXPECT_TRUE(f.Command1->isEnabled());
        f.Command1->click();
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM PagosCliente WHERE Id = ?", {vale}).toInt(), 0);
        EXPECT_EQ(pagos(), 4);
        EXPECT_EQ(f.listado().count(), 3);
    });
    int errores = 0;
    for (const auto& m : messages->records())
        errores += m.icon == platform::MsgIcon::Critical;
    EXPECT_EQ(errores, 2);
    EXPECT_EQ(messages->texts().filter(kEliminado).size(), 1);
}

TEST_F(PaymentsWindow, ImprimirPrintsThePaymentsListed)
{
    platform::ScopedRecordingPrinter impresora;
    abrir([&](frmPagosClientes& f) {
        messages->answerNext(MsgAnswer::No);
        f.Command2->click();
        EXPECT_TRUE(impresora->documents().empty());

        f.Command2->click();
        ASSERT_EQ(impresora->documents().size(), 1u);
        const QStringList textos = impresora->last().pageTexts(1);
        for (const char* t : {"ANA PEREZ", "1500,50", "05/12/2026", "VALE"})
            EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
        EXPECT_EQ(textos.count(QStringLiteral("01/02/2027")), 2);
        EXPECT_FALSE(textos.contains(QStringLiteral("OTRO")));

        impresora->failNext(QStringLiteral("sin papel"));
        f.Command2->click();
    });
    EXPECT_EQ(messages->texts().count(kImprimir), 3);
    EXPECT_EQ(messages->texts().count(kImpreso), 1);   // not after No, nor after the failed job
    EXPECT_TRUE(dialogs->records().empty());           // no printer set-up dialog
}

TEST_F(PaymentsWindow, ACustomerWithoutPaymentsListsAndPrintsNone)
{
    platform::ScopedRecordingPrinter impresora;
    modal->then<frmPagosClientes>([&](frmPagosClientes& f) {
        EXPECT_EQ(filas(f), 0);
        f.MSFlexGrid1->clickCell(1, 0);
        EXPECT_FALSE(f.Command1->isEnabled());
        f.Command1->click();   // nothing to undo: no question
        f.Command2->click();
        ASSERT_EQ(impresora->documents().size(), 1u);
        EXPECT_FALSE(impresora->last().pageTexts(1).contains(QStringLiteral("BETO")));
    });
    AbrirPagosCliente(QStringLiteral("8"), QStringLiteral("BETO"));
    EXPECT_EQ(messages->texts(), (QStringList{kImprimir, kImpreso}));
}

} // namespace
