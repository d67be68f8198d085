// The customer's debt window against the real database: opened from the
// customer search, the lists and the per-currency totals, a payment in full and
// on account, undoing a payment and printing the payments; each payment in one
// transaction, run again when the server ends it as a deadlock victim,
// documents and payments addressed by their key, the refusals of the
// on-account window.
#include "customers/frmBusClientes.h"
#include "data/ModConexion.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"
#include "platform/RecordingPrinter.h"
#include "receivables/frmDeudaCliente.h"
#include "receivables/frmMenuPago.h"
#include "receivables/frmPagoACuenta.h"
#include "support/GridRows.h"
#include "support/WindowDatabaseTest.h"

#include <QDate>
#include <QRegularExpression>
#include <chrono>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <thread>
#include <utility>

using platform::MsgAnswer;
using platform::MsgIcon;

namespace {

const QString kNoExiste = QStringLiteral("Atención el documento ya no existe");
const QString kErrores = QStringLiteral("Atención hay errores en los datos");

class DeudaCliente : public WindowDatabaseTest {
protected:
    void SetUp() override
    {
        WindowDatabaseTest::SetUp();
        // The clock is fixed at 14/12/2026 10:00, so every payment made here is dated 2026-12-14
        // and the on-account window proposes "14/12/2026". The previous clock is kept so TearDown
        // can put it back.
        relojPrevio = platform::installClock([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); });
        // The referrer is stored apart from the name. Opened from the customer search, the window
        // shows "ANA Y LUIS"; opened by a debtor listing, it shows the name it was given.
        db->exec("INSERT INTO Clientes SET Ident = 7, Nombre = 'ANA', Referido = 'LUIS', Activo = 1");
        // This business supplies the "FIAT - UNO" vehicle that the window shows when it is opened
        // from the customer search.
        db->exec("INSERT INTO Negocios SET IdNegocio = '70', IdCliente = 7, Fecha = '2026-12-01', Marca = 'FIAT',"
                 " Modelo = 'UNO'");
        // Customer 7's unpaid documents give these totals: dollar instalments 500+500=1000, peso
        // instalments 1000, dollar vouchers 300.50, peso vouchers 2000. Summed, that is 1300.50
        // dollars and 3000 pesos.
        documento("Cuotas", "7", "500.00", "2027-01-15", 0, "U$S");
        documento("Cuotas", "7", "500.00", "2027-01-15", 0, "U$S");   // the same address
        documento("Cuotas", "7", "1000.00", "2027-02-10", 0, "$");
        documento("Cuotas", "7", "99.00", "2026-12-01", 1, "U$S");     // paid: not listed
        documento("Cuotas", "8", "77.00", "2026-12-01", 0, "U$S");     // another customer
        documento("Vales", "7", "300.50", "2027-01-20", 0, "U$S");
        documento("Vales", "7", "2000.00", "2027-03-01", 0, "$");
        // This earlier dollar payment of 100 is the only row of PagosCliente before each test. It
        // makes "Total Pagos" read 100,00 in dollars and 0,00 in pesos.
        db->exec("INSERT INTO PagosCliente SET FechaPago = '2026-11-01', IdCliente = '7', Nombre = 'ANA',"
                 " FechaCuota = '2026-11-15', Monto = 100, Moneda = 'U$S', Tipo = 'CUOTA'");
    }
    void TearDown() override
    {
        // The clock is restored before the base class tears the database down, so a later test
        // starts with the clock it had.
        platform::installClock(relojPrevio);
        WindowDatabaseTest::TearDown();
    }

    // Inserts one document into Cuotas or Vales. The table name is spliced in with arg() because
    // it cannot be a bound parameter. The customer, the amount, the date and the currency are
    // bound as text, and pago is bound as 0 or 1.
    void documento(const char* tabla, const char* cliente, const char* monto, const char* vencimiento, int pago,
                   const char* moneda)
    {
        db->exec(QStringLiteral("INSERT INTO %1 SET Cliente = ?, Nombre = 'ANA', Monto = ?, Vencimiento = ?,"
                                " Pago = ?, Moneda = ?")
                     .arg(QLatin1String(tabla)),
                 {QString::fromLatin1(cliente), QString::fromLatin1(monto), QString::fromLatin1(vencimiento), pago,
                  QString::fromLatin1(moneda)});
    }

    // Opens the debt window of customer 7 as a debtor listing does.
    void abrir(const std::function<void(frmDeudaCliente&)>& accion)
    {
        // The action is queued before the call that opens the window, so it runs while the window
        // is shown.
        modal->then<frmDeudaCliente>(accion);
        // Only the key and the name are passed, so no vehicle is shown and the name is "ANA", not
        // "ANA Y LUIS".
        AbrirDeudaCliente("7", "ANA");
    }

    // The eight totals: dollars and pesos of instalments, vouchers, both, payments.
    static QStringList totales(const frmDeudaCliente& f)
    {
        // In each pair the dollar field comes first and the peso field second.
        QStringList t;
        for (const QLineEdit* c : {f.Text3.data(), f.Text8.data(), f.Text4.data(), f.Text9.data(), f.Text5.data(),
                                   f.Text10.data(), f.Text6.data(), f.Text11.data()})
            t << c->text();
        return t;
    }

    // "Realizar Pago" in full on row fila of grid 1 or 2.
    void pagarTotal(frmDeudaCliente& f, int grilla, int fila)
    {
        (grilla == 1 ? f.MSFlexGrid1 : f.MSFlexGrid2)->clickCell(fila, 0);
        // Pressing the menu's Command1 without touching its options picks payment in full;
        // pagarACuenta picks Option2 first.
        modal->then<frmMenuPago>([](frmMenuPago& m) { m.Command1->click(); });
        // The menu's action must be queued before this click, because the click opens the menu
        // modally.
        f.Command1->click();
    }

    // "Realizar Pago" on account on row fila of grid 1 or 2; enter writes the on-account window.
    void pagarACuenta(frmDeudaCliente& f, int grilla, int fila, const std::function<void(frmPagoACuenta&)>& entrar)
    {
        (grilla == 1 ? f.MSFlexGrid1 : f.MSFlexGrid2)->clickCell(fila, 0);
        // The two actions run in the order queued: the menu's choice of "on account" first, then
        // the on-account window it leads to.
        modal->then<frmMenuPago>([](frmMenuPago& m) {
            m.Option2->click();
            m.Command1->click();
        });
        modal->then<frmPagoACuenta>(entrar);
        f.Command1->click();
    }

    // Each row comes back as its fields joined by '='. A Null or zero date reads as an empty
    // field, as in "40.00=1=".
    QStringList tabla(const char* sql) { return tableRows(*db, QString::fromLatin1(sql)); }

    // This holds the clock that was installed before SetUp, so TearDown can reinstall it.
    std::function<QDateTime()> relojPrevio;
};

TEST_F(DeudaCliente, TheWholeRoadFromTheCustomerSearchWithBothCurrencies)
{
    platform::ScopedRecordingPrinter impresora;
    // The search window is shown at the end of the test; everything else runs inside the actions
    // it triggers.
    frmBusClientes& busqueda = platform::form<frmBusClientes>();
    modal->then<frmBusClientes>([&](frmBusClientes& b) {
        // Row 1 of the search grid is customer 7, and Command5 opens that customer's debt window.
        b.MSFlexGrid1->clickCell(1, 0);
        modal->then<frmDeudaCliente>([&](frmDeudaCliente& f) {
            EXPECT_EQ(f.Text1->text(), "7");
            EXPECT_EQ(f.Text2->text(), "ANA Y LUIS");
            EXPECT_EQ(f.Text7->text(), "FIAT - UNO");
            EXPECT_EQ(f.vehiculo, "FIAT - UNO");
            // Document amounts are shown without trailing zeros and with a decimal comma: 300.50
            // is "300,5". Payment amounts and totals always show two decimals.
            EXPECT_EQ(gridRows(*f.MSFlexGrid1),
                      QStringList({"15/01/2027|500|U$S", "15/01/2027|500|U$S", "10/02/2027|1000|$"}));
            EXPECT_EQ(gridRows(*f.MSFlexGrid2), QStringList({"20/01/2027|300,5|U$S", "01/03/2027|2000|$"}));
            EXPECT_EQ(gridRows(*f.MSFlexGrid3), QStringList({"01/11/2026|7|ANA|15/11/2026|100,00|U$S|CUOTA"}));
            EXPECT_EQ(totales(f), QStringList({"1000,00", "1000,00", "300,50", "2000,00", "1300,50", "3000,00",
                                               "100,00", "0,00"}));
            for (QLabel* l : {f.Label5.data(), f.Label6.data(), f.Label7.data(), f.Label9.data()})
                EXPECT_EQ(l->text(), " U$S");
            // Command3 undoes a payment and stays disabled until a payment row is clicked.
            // Command4 prints the letterhead statement and is enabled from the start.
            EXPECT_FALSE(f.Command3->isEnabled());
            EXPECT_TRUE(f.Command4->isEnabled());

            // 1. The second of the two identical instalments, in full.
            const qint64 segunda = f.idDeFila(1, 2);
            // A payment refreshes the window once, from the database, instead of editing the grid
            // in place.
            const int refrescos = f.refrescos();
            pagarTotal(f, 1, 2);
            EXPECT_EQ(f.refrescos(), refrescos + 1);
            // The key was taken before the payment, because the paid row leaves the grid. The
            // second of the two identical rows is the one marked paid, as the final Cuotas check
            // "500.00=0", "500.00=1" confirms.
            EXPECT_EQ(db->scalar("SELECT Pago FROM Cuotas WHERE Id = ?", {segunda}).toInt(), 1);
            EXPECT_EQ(gridRows(*f.MSFlexGrid1), QStringList({"15/01/2027|500|U$S", "10/02/2027|1000|$"}));
            // Dollar instalments drop from 1000 to 500, dollars owed from 1300.50 to 800.50, and
            // dollar payments rise from 100 to 600.
            EXPECT_EQ(totales(f), QStringList({"500,00", "1000,00", "300,50", "2000,00", "800,50", "3000,00",
                                               "600,00", "0,00"}));
            EXPECT_TRUE(f.tipoDoc().isEmpty());
            // After the refresh there is no target, so a new click is needed before the next
            // action.
            EXPECT_EQ(f.MSFlexGrid1->rowSel(), 0);

            // 2. Part of the dollar voucher on account, its paid part dated by the user.
            pagarACuenta(f, 2, 1, [](frmPagoACuenta& p) {
                EXPECT_EQ(p.caption(), "Pago a cuenta");
                // The window proposes today's date and the whole 300,5 in the voucher's currency.
                // The date typed by the user becomes the due date of the split-off paid part,
                // which is stored as 2026-12-20.
                EXPECT_EQ(p.Text1->text(), "14/12/2026");
                EXPECT_EQ(p.Text2->text(), "300,5");
                EXPECT_EQ(p.Text3->text(), "U$S");
                p.Text1->setText("20/12/2026");
                p.Text2->setText("100,25");
                p.Command1->click();
                // An accepted entry closes the on-account window.
                EXPECT_FALSE(p.isLoaded());
            });
            EXPECT_EQ(gridRows(*f.MSFlexGrid2), QStringList({"20/01/2027|200,25|U$S", "01/03/2027|2000|$"}));
            // The voucher is lowered to 300.50−100.25=200.25, so dollars owed fall to 700.25.
            // Dollar payments rise to 600+100.25=700.25.
            EXPECT_EQ(totales(f), QStringList({"500,00", "1000,00", "200,25", "2000,00", "700,25", "3000,00",
                                               "700,25", "0,00"}));
            // The payment rows carry the name the window shows and the due date of the document
            // paid. Here the latest payment is listed first and the fixture's payment last.
            EXPECT_EQ(gridRows(*f.MSFlexGrid3),
                      QStringList({"14/12/2026|7|ANA Y LUIS|20/01/2027|100,25|U$S|VALE",
                                   "14/12/2026|7|ANA Y LUIS|15/01/2027|500,00|U$S|CUOTA",
                                   "01/11/2026|7|ANA|15/11/2026|100,00|U$S|CUOTA"}));

            // 3. A payment in pesos, then the oldest payment undone.
            pagarTotal(f, 1, 2);
            EXPECT_EQ(totales(f), QStringList({"500,00", "0,00", "200,25", "2000,00", "700,25", "2000,00",
                                               "700,25", "1000,00"}));
            // The payments grid now has four rows, and row 4 is the fixture's 01/11/2026 payment.
            // Undoing it lowers dollar payments from 700.25 to 600.25.
            f.MSFlexGrid3->clickCell(4, 0);
            EXPECT_TRUE(f.Command3->isEnabled());
            f.Command3->click();
            EXPECT_FALSE(f.Command3->isEnabled());
            EXPECT_EQ(gridRows(*f.MSFlexGrid3).size(), 3);
            EXPECT_EQ(totales(f).mid(6), QStringList({"600,25", "1000,00"}));
            EXPECT_EQ(gridRows(*f.MSFlexGrid1), QStringList({"15/01/2027|500|U$S"}));   // untouched

            // 4. The payments printed.
            f.Command2->click();
        });
        b.Command5->click();
    });
    // This call blocks until the search window closes. Every expectation inside the nested actions
    // runs during it.
    busqueda.showModal();

    // Each action asks first and then confirms, so the three payments, the undo and the print
    // yield five pairs of messages.
    EXPECT_EQ(messages->texts(),
              QStringList({"Desea realizar el pago de la cuota", "El pago de la cuota se registro con exito",
                           "Desea entregar a cuenta de este vale", "La entrega se realizó con exito",
                           "Desea realizar el pago de la cuota", "El pago de la cuota se registro con exito",
                           "Desea eliminar el Pago", "El Pago se elimino con éxito",
                           "Desea imprimir los pagos del cliente", "Los pagos se imprimieron con éxito"}));
    // The voucher that was paid on account stays unpaid at 200.25. A new paid row of 100.25 holds
    // the part paid, dated as the user typed.
    EXPECT_EQ(tabla("SELECT Monto, Vencimiento, Pago, Moneda FROM Vales WHERE Cliente = '7' ORDER BY Id"),
              QStringList({"200.25=2027-01-20=0=U$S", "2000.00=2027-03-01=0=$", "100.25=2026-12-20=1=U$S"}));
    EXPECT_EQ(tabla("SELECT FechaPago, IdCliente, Nombre, FechaCuota, Monto, Moneda, Tipo FROM PagosCliente ORDER BY Id"),
              QStringList({"2026-12-14=7=ANA Y LUIS=2027-01-15=500.00=U$S=CUOTA",
                           "2026-12-14=7=ANA Y LUIS=2027-01-20=100.25=U$S=VALE",
                           "2026-12-14=7=ANA Y LUIS=2027-02-10=1000.00=$=CUOTA"}));
    EXPECT_EQ(tabla("SELECT Monto, Pago FROM Cuotas WHERE Cliente = '7' ORDER BY Id"),
              QStringList({"500.00=0", "500.00=1", "1000.00=1", "99.00=1"}));
    ASSERT_EQ(impresora->documents().size(), 1u);
    const QString impreso = impresora->last().pageTexts(1).join('|');
    EXPECT_TRUE(impreso.contains("1000,00")) << impreso.toStdString();
    // The undone payment's date must not appear in the printout, so the printout is built from the
    // payments as they are after the undo.
    EXPECT_FALSE(impreso.contains("01/11/2026")) << impreso.toStdString();
}

// "1.000" typed on account is a thousand where the decimal separator is ",".
TEST_F(DeudaCliente, AnOnAccountAmountIsReadWithTheRegionalDigitGrouping)
{
    // Only one peso voucher of 5000 remains, so "1.000" can only be read as 1000 and not as 1.
    db->exec("DELETE FROM Vales");
    documento("Vales", "7", "5000.00", "2027-04-01", 0, "$");
    abrir([&](frmDeudaCliente& f) {
        EXPECT_EQ(gridRows(*f.MSFlexGrid2), QStringList{"01/04/2027|5000|$"});
        pagarACuenta(f, 2, 1, [](frmPagoACuenta& p) {
            p.Text2->setText("1.000");
            p.Command1->click();
        });
        EXPECT_EQ(gridRows(*f.MSFlexGrid2), QStringList{"01/04/2027|4000|$"});
        EXPECT_EQ(f.Text9->text(), "4000,00");
    });
    EXPECT_EQ(messages->texts(), QStringList({"Desea entregar a cuenta de este vale", "La entrega se realizó con exito"}));
    // The date was left as proposed, so the paid part's due date is the clock's 2026-12-14.
    EXPECT_EQ(tabla("SELECT Monto, Pago, Vencimiento FROM Vales ORDER BY Id"),
              QStringList({"4000.00=0=2027-04-01", "1000.00=1=2026-12-14"}));
    EXPECT_EQ(tabla("SELECT Monto, Moneda, Tipo FROM PagosCliente WHERE FechaPago = '2026-12-14'"),
              QStringList{"1000.00=$=VALE"});
}

TEST_F(DeudaCliente, TheLetterheadStatementPrintsEveryListedDocumentUndatedOnesToo)
{
    // A database of the older program can hold documents and a payment without a date.
    db->exec("INSERT INTO Cuotas SET Cliente = '7', Nombre = 'ANA', Monto = 40, Vencimiento = NULL, Pago = 0,"
             " Moneda = 'U$S'");
    db->exec("INSERT INTO Vales SET Cliente = '7', Nombre = 'ANA', Monto = 60, Vencimiento = NULL, Pago = 0,"
             " Moneda = '$'");
    db->exec("INSERT INTO PagosCliente SET FechaPago = NULL, IdCliente = '7', Nombre = 'ANA',"
             " FechaCuota = '2026-10-15', Monto = 5, Moneda = 'U$S', Tipo = 'VALE'");
    platform::ScopedRecordingPrinter impresora;
    abrir([&](frmDeudaCliente& f) {
        // The undated ones sort first.
        const auto fila1 = [](const platform::FlexGrid& g) {
            return g.textMatrix(1, 0) + "|" + g.textMatrix(1, 1) + "|" + g.textMatrix(1, 2);
        };
        // An undated document shows an empty date cell and is listed before the dated ones.
        ASSERT_EQ(fila1(*f.MSFlexGrid1), "|40|U$S");
        ASSERT_EQ(fila1(*f.MSFlexGrid2), "|60|$");
        f.Command4->click();
    });
    ASSERT_EQ(impresora->documents().size(), 1u);
    const QStringList textos = impresora->last().pageTexts(1);
    EXPECT_TRUE(textos.contains("Cuotas Adeudadas")) << textos.join('|').toStdString();
    // The statement lists instalments first, then vouchers, then payments, with undated rows
    // included. Document amounts have no trailing zeros, while payment amounts show two decimals.
    EXPECT_EQ(textos.filter(QRegularExpression("^Monto: ")),
              (QStringList{"Monto:   40 U$S", "Monto:   500 U$S", "Monto:   500 U$S", "Monto:   1000 $",
                           "Monto:   60 $", "Monto:   300,5 U$S", "Monto:   2000 $", "Monto:   100,00 U$S",
                           "Monto:   5,00 U$S"}));
    // Total Deuda counts documents only: 40+500+500+300.50=1340.50 in dollars and
    // 1000+60+2000=3060 in pesos. The payments of 100 and 5 are not subtracted.
    EXPECT_TRUE(textos.contains("Total Deuda (U$S): 1340,50"));
    EXPECT_TRUE(textos.contains("Total Deuda ($): 3060,00"));
}

// A refresh that fails (a lost server, or a table it reads that cannot be read
// after the ones before it were) leaves the rows and the totals it showed, and
// both printouts print them together; asked again, the window lists afresh.
TEST_F(DeudaCliente, AFailedRefreshKeepsTheRowsAndTotalsShownAndThePrintoutsPrintThem)
{
    platform::ScopedRecordingPrinter impresora;
    const QString conexion = db->connectionString();
    const QString perdida = db->lostConnectionString();
    // This returns a pair of actions. The first renames the table away so a refresh cannot read
    // it, and the second renames it back.
    const auto apartar = [&](const char* tabla) {
        return std::pair<std::function<void()>, std::function<void()>>{
            [this, tabla] { db->exec(QStringLiteral("RENAME TABLE %1 TO Apartada").arg(QLatin1String(tabla))); },
            [this, tabla] { db->exec(QStringLiteral("RENAME TABLE Apartada TO %1").arg(QLatin1String(tabla))); }};
    };
    const struct {
        const char* nombre;
        std::pair<std::function<void()>, std::function<void()>> fallo;   // breaks, then mends
    } casos[] = {
        {"the server is lost",
         {[perdida] { setConnectionStringProvider([perdida] { return perdida; }); },
          [conexion] { setConnectionStringProvider([conexion] { return conexion; }); }}},
        {"the vouchers cannot be read after the instalments", apartar("Vales")},
        {"the payments cannot be read after the documents", apartar("PagosCliente")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // These two statements undo the previous case's outside payment, so each case opens onto
        // the fixture's data.
        db->exec("UPDATE Cuotas SET Pago = 0 WHERE Cliente = '7' AND Monto = 1000");
        db->exec("DELETE FROM PagosCliente WHERE FechaPago = '2026-12-13'");
        abrir([&](frmDeudaCliente& f) {
            // The letterhead statement and the payments, as printed.
            const auto imprimir = [&] {
                f.Command4->click();
                const QStringList estado = impresora->last().pageTexts(1);
                f.Command2->click();
                return QStringList{estado.join('|'), impresora->last().pageTexts(1).join('|')};
            };
            const auto filas = [&] {
                return QStringList{gridRows(*f.MSFlexGrid1).join(';'), gridRows(*f.MSFlexGrid2).join(';'),
                                   gridRows(*f.MSFlexGrid3).join(';')};
            };
            const QStringList filasAntes = filas();
            const QStringList totalesAntes = totales(f);
            ASSERT_EQ(totalesAntes, QStringList({"1000,00", "1000,00", "300,50", "2000,00", "1300,50", "3000,00",
                                                 "100,00", "0,00"}));
            const QStringList antes = imprimir();
            ASSERT_TRUE(antes[0].contains("Total Deuda ($): 3000,00")) << antes[0].toStdString();

            // Another workstation takes the peso instalment's payment meanwhile.
            db->exec("UPDATE Cuotas SET Pago = 1 WHERE Cliente = '7' AND Monto = 1000");
            db->exec("INSERT INTO PagosCliente SET FechaPago = '2026-12-13', IdCliente = '7', Nombre = 'ANA',"
                     " FechaCuota = '2027-02-10', Monto = 1000, Moneda = '$', Tipo = 'CUOTA'");
            // The messages are cleared so that the one message counted below is the refresh's own
            // failure.
            messages->clear();
            // The failure is mended right after the refresh, so what is checked next is the state
            // the failed refresh left behind.
            c.fallo.first();
            f.activate();
            c.fallo.second();
            ASSERT_EQ(messages->records().size(), 1u);
            EXPECT_EQ(messages->records()[0].icon, MsgIcon::Critical);
            // The failed refresh must leave the grids, the totals and both printouts exactly as
            // the last successful listing showed them.
            EXPECT_EQ(filas(), filasAntes);
            EXPECT_EQ(totales(f), totalesAntes);
            EXPECT_EQ(imprimir(), antes);

            // Asked again, it lists what is stored now.
            f.activate();
            EXPECT_EQ(totales(f), QStringList({"1000,00", "0,00", "300,50", "2000,00", "1300,50", "2000,00",
                                               "100,00", "1000,00"}));
            const QStringList despues = imprimir();
            EXPECT_TRUE(despues[0].contains("Total Deuda ($): 2000,00")) << despues[0].toStdString();
            // The outside payment dated 13/12/2026 now appears in the printed payments.
            EXPECT_TRUE(despues[1].contains("13/12/2026")) << despues[1].toStdString();
        });
    }
}

// When the opening's refresh fails (the server lost), nothing of the customer
// was listed: neither printout prints, nor asks, until a refresh of this
// opening runs to its end; then both print what it listed.
TEST_F(DeudaCliente, AFailedOpeningPrintsNothingUntilARefreshRanToItsEnd)
{
    platform::ScopedRecordingPrinter impresora;
    const QString conexion = db->connectionString();
    const QString perdida = db->lostConnectionString();
    // The connection is lost before the window opens, so the opening's own refresh fails.
    setConnectionStringProvider([perdida] { return perdida; });
    abrir([&](frmDeudaCliente& f) {
        // The connection is mended at once, but the window keeps nothing from the failed opening
        // until a refresh runs again.
        setConnectionStringProvider([conexion] { return conexion; });
        ASSERT_EQ(messages->records().size(), 1u);
        EXPECT_EQ(messages->records()[0].icon, MsgIcon::Critical);
        // The totals are eight empty strings, not zeros.
        EXPECT_EQ(totales(f), QStringList(8));
        f.Command4->click();
        f.Command2->click();
        EXPECT_TRUE(impresora->documents().empty());
        EXPECT_EQ(messages->records().size(), 1u);   // not even the payments' question

        // This refresh runs to its end, and after it both printouts print what it listed.
        f.activate();
        ASSERT_EQ(totales(f), QStringList({"1000,00", "1000,00", "300,50", "2000,00", "1300,50", "3000,00",
                                           "100,00", "0,00"}));
        f.Command4->click();
        ASSERT_EQ(impresora->documents().size(), 1u);
        EXPECT_TRUE(impresora->last().pageTexts(1).contains("Total Deuda ($): 3000,00"));
        f.Command2->click();
        ASSERT_EQ(impresora->documents().size(), 2u);
        EXPECT_TRUE(impresora->last().pageTexts(1).join('|').contains("ANA"));
    });
}

// A database of the older program can hold documents and payments without a
// date: Null, or a zero date where its sql_mode allowed one. Every listed row
// is a row: printed, paid, paid on account and undone like the others, by its
// key and only while it is still as listed.
TEST_F(DeudaCliente, UndatedDocumentsAndPaymentsArePrintedPaidAndUndone)
{
    db->exec("INSERT INTO Cuotas SET Cliente = '7', Nombre = 'ANA', Monto = 40, Vencimiento = NULL, Pago = 0,"
             " Moneda = 'U$S'");
    // The sql_mode is cleared for this single insert only, so the server accepts the zero date.
    db->exec("SET STATEMENT sql_mode = '' FOR INSERT INTO Cuotas SET Cliente = '7', Nombre = 'ANA', Monto = 41,"
             " Vencimiento = '0000-00-00', Pago = 0, Moneda = 'U$S'");
    db->exec("SET STATEMENT sql_mode = '' FOR INSERT INTO Vales SET Cliente = '7', Nombre = 'ANA', Monto = 60,"
             " Vencimiento = '0000-00-00', Pago = 0, Moneda = '$'");
    db->exec("SET STATEMENT sql_mode = '' FOR INSERT INTO PagosCliente SET FechaPago = '0000-00-00',"
             " IdCliente = '7', Nombre = 'ANA', FechaCuota = '0000-00-00', Monto = 5, Moneda = 'U$S', Tipo = 'VALE'");
    db->exec("INSERT INTO PagosCliente SET FechaPago = NULL, IdCliente = '7', Nombre = 'ANA',"
             " FechaCuota = '2026-10-15', Monto = 7, Moneda = 'U$S', Tipo = 'CUOTA'");
    platform::ScopedRecordingPrinter impresora;
    abrir([&](frmDeudaCliente& f) {
        // Undated documents come first, undated payments last.
        ASSERT_EQ(f.MSFlexGrid1->textMatrix(1, 1), "40");
        ASSERT_EQ(f.MSFlexGrid1->textMatrix(2, 1), "41");
        ASSERT_EQ(f.MSFlexGrid2->textMatrix(1, 1), "60");
        // Row 1 of the payments grid is the fixture's dated payment, and the undated payments of 5
        // and 7 follow it.
        ASSERT_EQ(f.MSFlexGrid3->textMatrix(2, 0) + "|" + f.MSFlexGrid3->textMatrix(2, 4), "|5,00");
        ASSERT_EQ(f.MSFlexGrid3->textMatrix(3, 0) + "|" + f.MSFlexGrid3->textMatrix(3, 4), "|7,00");
        // Dollar payments are 100+5+7=112, with the undated ones counted.
        EXPECT_EQ(totales(f).mid(6), QStringList({"112,00", "0,00"}));

        // "Imprimir" prints the three payments the grid and "Total Pagos" count.
        f.Command2->click();
        ASSERT_EQ(impresora->documents().size(), 1u);
        const QStringList impreso = impresora->last().pageTexts(1);
        // 15/10/2026 is the due date of the payment that has a Null payment date, so that payment
        // is printed too.
        for (const char* t : {"100,00", "5,00", "7,00", "15/10/2026"})
            EXPECT_TRUE(impreso.contains(QString::fromLatin1(t))) << t << ": " << impreso.join('|').toStdString();

        // Undone: the zero-dated payment, then the Null-dated one.
        const qint64 cero = f.idDeFila(3, 2), nulo = f.idDeFila(3, 3);
        f.MSFlexGrid3->clickCell(2, 0);
        EXPECT_TRUE(f.Command3->isEnabled());
        f.Command3->click();
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM PagosCliente WHERE Id = ?", {cero}).toInt(), 0);
        f.MSFlexGrid3->clickCell(2, 0);
        // After the zero-dated payment is deleted, the Null-dated one moves up to row 2.
        EXPECT_EQ(f.idDeFila(3, 2), nulo);
        EXPECT_TRUE(f.Command3->isEnabled());
        f.Command3->click();
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM PagosCliente WHERE Id = ?", {nulo}).toInt(), 0);

        // Paid in full: the Null-dated instalment.
        const qint64 cuota = f.idDeFila(1, 1);
        pagarTotal(f, 1, 1);
        EXPECT_EQ(db->scalar("SELECT Pago FROM Cuotas WHERE Id = ?", {cuota}).toInt(), 1);
        // Given a date at another workstation after it was listed: no longer the one listed.
        ASSERT_EQ(f.MSFlexGrid1->textMatrix(1, 1), "41");
        // The row no longer matches the Null or zero date it was listed with. The next payment
        // therefore gets kNoExiste and leaves it unpaid, with its new date.
        db->exec("UPDATE Cuotas SET Vencimiento = '2027-05-05' WHERE Id = ?", {f.idDeFila(1, 1)});
        pagarTotal(f, 1, 1);
        // Paid on account: the zero-dated voucher.
        const qint64 vale = f.idDeFila(2, 1);
        pagarACuenta(f, 2, 1, [](frmPagoACuenta& p) {
            EXPECT_EQ(p.Text2->text(), "60");
            p.Text2->setText("10");
            p.Command1->click();
        });
        // The zero-dated voucher is lowered from 60 to 50. Its paid part of 10 is a new row dated
        // by the clock.
        EXPECT_EQ(db->scalar("SELECT Monto FROM Vales WHERE Id = ?", {vale}).toString(), "50.00");
    });
    EXPECT_EQ(messages->texts(),
              QStringList({"Desea imprimir los pagos del cliente", "Los pagos se imprimieron con éxito",
                           "Desea eliminar el Pago", "El Pago se elimino con éxito", "Desea eliminar el Pago",
                           "El Pago se elimino con éxito", "Desea realizar el pago de la cuota",
                           "El pago de la cuota se registro con exito", "Desea realizar el pago de la cuota", kNoExiste,
                           "Desea entregar a cuenta de este vale", "La entrega se realizó con exito"}));
    EXPECT_EQ(tabla("SELECT Monto, Pago, Vencimiento FROM Cuotas WHERE Cliente = '7' AND Monto < 50 ORDER BY Id"),
              QStringList({"40.00=1=", "41.00=0=2027-05-05"}));
    EXPECT_EQ(tabla("SELECT Monto, Pago, Vencimiento FROM Vales WHERE Monto < 100 ORDER BY Id"),
              QStringList({"50.00=0=", "10.00=1=2026-12-14"}));
    // The payments of undated documents carry no due date.
    EXPECT_EQ(tabla("SELECT FechaPago, FechaCuota, Monto, Moneda, Tipo FROM PagosCliente ORDER BY Id"),
              QStringList({"2026-11-01=2026-11-15=100.00=U$S=CUOTA", "2026-12-14==40.00=U$S=CUOTA",
                           "2026-12-14==10.00=$=VALE"}));
}

TEST_F(DeudaCliente, AFailureBetweenTheWritesOfAPaymentLeavesNeither)
{
    // The trigger makes every insert into PagosCliente fail. Each payment's document write happens
    // first, so both writes must be rolled back together.
    db->exec("CREATE TRIGGER Falla BEFORE INSERT ON PagosCliente FOR EACH ROW "
             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'");
    abrir([&](frmDeudaCliente& f) {
        pagarTotal(f, 1, 1);
        pagarACuenta(f, 2, 1, [](frmPagoACuenta& p) {
            p.Text2->setText("100");
            p.Command1->click();
        });
        // The refresh shows the unchanged rows: three instalments, and the voucher still at 300,5.
        EXPECT_EQ(gridRows(*f.MSFlexGrid1).size(), 3);
        EXPECT_EQ(gridRows(*f.MSFlexGrid2).first(), "20/01/2027|300,5|U$S");
    });
    EXPECT_EQ(tabla("SELECT Monto, Pago FROM Cuotas WHERE Cliente = '7' AND Pago = 0 ORDER BY Id"),
              QStringList({"500.00=0", "500.00=0", "1000.00=0"}));
    EXPECT_EQ(tabla("SELECT Monto, Pago FROM Vales ORDER BY Id"), QStringList({"300.50=0", "2000.00=0"}));
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM PagosCliente").toInt(), 1);
    int errores = 0;
    for (const auto& m : messages->records())
        errores += m.icon == MsgIcon::Critical;
    // Each of the two failed payments reports one critical message, and neither confirms success.
    EXPECT_EQ(errores, 2);
    EXPECT_FALSE(messages->texts().contains("El pago de la cuota se registro con exito"));
    EXPECT_FALSE(messages->texts().contains("La entrega se realizó con exito"));
}

TEST_F(DeudaCliente, ADocumentOrPaymentChangedSinceItWasListedIsNotTouched)
{
    abrir([&](frmDeudaCliente& f) {
        // Lowered from another workstation after it was listed.
        db->exec("UPDATE Cuotas SET Monto = 400 WHERE Id = ?", {f.idDeFila(1, 1)});
        pagarTotal(f, 1, 1);
        // Paid from another workstation.
        db->exec("UPDATE Vales SET Pago = 1 WHERE Id = ?", {f.idDeFila(2, 1)});
        pagarACuenta(f, 2, 1, [](frmPagoACuenta& p) {
            p.Text2->setText("100");
            p.Command1->click();
        });
        // Deleted from another workstation.
        f.MSFlexGrid3->clickCell(1, 0);
        db->exec("DELETE FROM PagosCliente");
        f.Command3->click();
    });
    EXPECT_EQ(messages->texts(), QStringList({"Desea realizar el pago de la cuota", kNoExiste,
                                              "Desea entregar a cuenta de este vale", kNoExiste,
                                              "Desea eliminar el Pago", "Atención el pago ya no existe"}));
    // The lowered instalment stays at 400 and unpaid, since nothing was written to it.
    EXPECT_EQ(tabla("SELECT Monto, Pago FROM Cuotas WHERE Cliente = '7' ORDER BY Id"),
              QStringList({"400.00=0", "500.00=0", "1000.00=0", "99.00=1"}));
    EXPECT_EQ(tabla("SELECT Monto, Pago FROM Vales ORDER BY Id"), QStringList({"300.50=1", "2000.00=0"}));
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM PagosCliente").toInt(), 0);
}

TEST_F(DeudaCliente, APaymentEndedAsADeadlockVictimRunsAgainWithTheOutcomeItWouldHaveAlone)
{
    // Another workstation, on a thread of its own, takes in the opposite order
    // what a payment on account takes: first every payment row, so that the
    // payment's own insert waits; then the instalment the payment has lowered,
    // which closes the circle. Having written more (fifty resellers), it is not
    // the one the server ends. Then it pays the instalment itself or not, and
    // commits once the payment, run again, waits for it.
    const struct {
        // When true, the other workstation marks the instalment paid before it commits. The rerun
        // payment then finds the instalment changed and writes nothing.
        bool otraPaga;
        QStringList mensajes;
        QStringList cuotas;
        QStringList pagos;
    } casos[] = {
        {false, {"Desea entregar a cuenta de esta cuota", "La entrega se realizó con exito"},
         {"400.00=0", "500.00=0", "1000.00=0", "99.00=1", "100.00=1"},
         {"2026-11-01=2026-11-15=100.00", "2026-12-14=2027-01-15=100.00"}},
        {true, {"Desea entregar a cuenta de esta cuota", kNoExiste},
         {"500.00=1", "500.00=0", "1000.00=0", "99.00=1"},
         {"2026-11-01=2026-11-15=100.00"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.otraPaga ? "the other workstation pays it" : "the other workstation only holds it");
        // These statements reset the previous case: the instalment is restored to 500 unpaid, its
        // split-off paid part is removed, and today's payments are deleted.
        db->exec("UPDATE Cuotas SET Monto = 500, Pago = 0 WHERE Cliente = '7' AND Vencimiento = '2027-01-15'");
        db->exec("DELETE FROM Cuotas WHERE Monto = 100");
        db->exec("DELETE FROM PagosCliente WHERE FechaPago = '2026-12-14'");
        messages->clear();
        abrir([&](frmDeudaCliente& f) {
            // Row 1 is the first of the two identical 500 instalments; the other thread locks it
            // by its key.
            const qint64 id = f.idDeFila(1, 1);
            QString fallo;
            // The promise lets the test start the payment only after the other thread holds every
            // payment row.
            std::promise<void> tomados;
            std::future<void> pagosTomados = tomados.get_future();
            std::jthread otra([&] {
                bool avisado = false;
                try {
                    // The thread uses a connection and a transaction of its own, apart from the
                    // window's.
                    auto conexion = db->connect();
                    odbc::Transaction t(*conexion);
                    conexion->exec("INSERT INTO Revendedores (Ident, Nombre) SELECT seq, 'R' FROM seq_1_to_50");
                    conexion->execute("SELECT * FROM PagosCliente FOR UPDATE");
                    // avisado records that the promise is set, so the catch does not set it again;
                    // a second set_value would throw.
                    tomados.set_value();
                    avisado = true;
                    if (!db->waitForLockWait())
                        fallo = "the payment never waited for the payment rows";
                    // Locking the instalment that the payment has already updated completes the
                    // cycle of waits.
                    conexion->execute("SELECT * FROM Cuotas WHERE Id = ? FOR UPDATE", {id});
                    if (c.otraPaga)
                        conexion->exec("UPDATE Cuotas SET Pago = 1 WHERE Id = ?", {id});
                    // The second wait is the rerun payment waiting again for this transaction. It
                    // is checked only if nothing has failed yet, so the first failure is the one
                    // reported.
                    if (fallo.isEmpty() && !db->waitForLockWait())
                        fallo = "the payment did not run again";
                    // The commit releases the locks, and the rerun payment then finishes against
                    // what this transaction wrote.
                    t.commit();
                } catch (const odbc::Error& e) {
                    fallo = e.message();
                    if (!avisado)
                        tomados.set_value();
                }
            });
            ASSERT_EQ(pagosTomados.wait_for(std::chrono::seconds(10)), std::future_status::ready);
            pagarACuenta(f, 1, 1, [](frmPagoACuenta& p) {
                p.Text2->setText("100");
                p.Command1->click();
            });
            // The thread is joined before fallo is read, because the thread writes it.
            otra.join();
            EXPECT_EQ(fallo, QString());
        });
        EXPECT_EQ(messages->texts(), c.mensajes);
        EXPECT_EQ(tabla("SELECT Monto, Pago FROM Cuotas WHERE Cliente = '7' ORDER BY Id"), c.cuotas);
        EXPECT_EQ(tabla("SELECT FechaPago, FechaCuota, Monto FROM PagosCliente ORDER BY Id"), c.pagos);
    }
}

TEST_F(DeudaCliente, AnOnAccountAmountOrDateThatIsWrongIsRefusedAndTheWindowStaysOpen)
{
    const struct {
        const char* monto;
        const char* fecha;
        bool aceptado;
    } casos[] = {
        {"", "14/12/2026", false},      {"abc", "14/12/2026", false},  {"0", "14/12/2026", false},
        {"-5", "14/12/2026", false},    {"300,51", "14/12/2026", false}, {"100", "31/11/2026", false},
        {"100", "", false},             {"33,335", "14/12/2026", false}, {"0,005", "14/12/2026", false},
        {"0,001", "14/12/2026", false}, {"300,50", "14/12/2026", true},  // the whole amount: allowed
    };
    abrir([&](frmDeudaCliente& f) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.monto) + " / " + c.fecha);
            messages->clear();
            bool abierta = false;
            pagarACuenta(f, 2, 1, [&](frmPagoACuenta& p) {
                p.Text2->setText(QString::fromUtf8(c.monto));
                p.Text1->setText(QString::fromUtf8(c.fecha));
                p.Command1->click();
                // A refused entry leaves the on-account window loaded; an accepted one closes it.
                abierta = p.isLoaded();
            });
            EXPECT_EQ(abierta, !c.aceptado);
            if (c.aceptado) {
                EXPECT_EQ(messages->texts(),
                          QStringList({"Desea entregar a cuenta de este vale", "La entrega se realizó con exito"}));
            } else {
                // Each refusal shows only kErrores, as a warning, and writes nothing.
                EXPECT_EQ(messages->texts(), QStringList({kErrores}));
                EXPECT_EQ(messages->records()[0].icon, MsgIcon::Warning);
            }
        }
        // The whole amount leaves the voucher listed, unpaid, at 0.
        EXPECT_EQ(gridRows(*f.MSFlexGrid2).first(), "20/01/2027|0|U$S");
    });
    // Paying the whole amount lowers the voucher to 0 and unpaid, and adds a paid row of 300.50.
    EXPECT_EQ(tabla("SELECT Monto, Pago FROM Vales ORDER BY Id"),
              QStringList({"0.00=0", "2000.00=0", "300.50=1"}));
    // The count is the fixture's payment plus the one accepted entry.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM PagosCliente").toInt(), 2);
}

TEST_F(DeudaCliente, EachActionNeedsANewClickOnWhatItActsOn)
{
    abrir([&](frmDeudaCliente& f) {
        // No target: nothing opens.
        f.Command1->click();
        EXPECT_TRUE(modal->shown().filter("frmMenuPago").isEmpty());
        // The instalment grid stays the target after a click on the payments.
        f.MSFlexGrid1->clickCell(3, 0);
        f.MSFlexGrid3->clickCell(1, 0);
        EXPECT_EQ(f.tipoDoc(), "cuota");
        // Declined: nothing written, and the listing clears the target.
        messages->answerNext(MsgAnswer::No);
        modal->then<frmMenuPago>([](frmMenuPago& m) { m.window()->close(); });   // the close box proceeds
        f.Command1->click();
        // Even declined, the window refreshes, and the refresh clears the target and disables the
        // undo.
        EXPECT_TRUE(f.tipoDoc().isEmpty());
        EXPECT_FALSE(f.Command3->isEnabled());
        f.Command1->click();   // no second payment without a new click
        // An empty row is no target.
        f.MSFlexGrid2->clickCell(5, 0);
        f.Command1->click();
    });
    // Only the declined payment ever asked a question.
    EXPECT_EQ(messages->texts(), QStringList({"Desea realizar el pago de la cuota"}));
    EXPECT_EQ(modal->shown().filter("frmMenuPago").size(), 1);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM PagosCliente").toInt(), 1);
}

TEST_F(DeudaCliente, ADebtorListingOpensItWithoutAVehicle)
{
    frmDeudaCliente& f = platform::form<frmDeudaCliente>();
    // An empty action handles a first opening that is given a name and a vehicle.
    modal->then<frmDeudaCliente>([](frmDeudaCliente&) {});
    AbrirDeudaCliente("7", "ANA Y LUIS", "FIAT - UNO");
    // The reopening passes only the key and the name. The window must show that name, no vehicle
    // and no on-account state from the first opening.
    abrir([](frmDeudaCliente& d) {
        EXPECT_EQ(d.Text2->text(), "ANA");
        EXPECT_EQ(d.Text7->text(), "");
        EXPECT_EQ(d.vehiculo, "");
        EXPECT_FALSE(d.acuenta);
    });
    // The window is no longer loaded once both openings have returned.
    EXPECT_FALSE(f.isLoaded());
}

} // namespace
