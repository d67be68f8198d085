// The debtor listings and the defaulters against the real database: the rows
// per customer and currency, their cells and totals, the statement sent in
// place of the fixed one, the refills and what each button does.
#include "customers/ModClientes.h"
#include "data/ModConexion.h"
#include "listings/debts/Deudores.h"
#include "listings/debts/frmDeudores.h"
#include "listings/debts/frmDeudoresVencido.h"
#include "listings/debts/frmMorosos.h"
#include "platform/Clock.h"
#include "platform/RecordingPrinter.h"
#include "platform/Regional.h"
#include "support/GridRows.h"
#include "support/QtPrinters.h"
#include "support/WindowDatabaseTest.h"
#include "receivables/frmDeudaCliente.h"
#include "receivables/frmEstadoCuenta.h"
#include "receivables/frmMovEC.h"

#include <functional>
#include <gtest/gtest.h>

using platform::MsgAnswer;

namespace {

// The fixed debtors statements; the tests group them also by currency to
// check the statements the windows send.
const char* const kDeudoresFijo =
    "SELECT C.Ident, C.Nombre, C.Telefono, C.Celular, IFNULL(Q.Vencido,0)+IFNULL(V.Vencido,0) AS Vencido, "
    "IFNULL(Q.PorVencer,0)+IFNULL(V.PorVencer,0) AS PorVencer, MAX(P.FechaPago) AS UltimoPago FROM Clientes C LEFT "
    "JOIN (    SELECT Cliente,    SUM(CASE WHEN Pago=0 AND Vencimiento<CURDATE() THEN Monto ELSE 0 END) Vencido,    "
    "SUM(CASE WHEN Pago=0 AND Vencimiento>=CURDATE() THEN Monto ELSE 0 END) PorVencer    FROM Cuotas GROUP BY "
    "Cliente ) Q ON Q.Cliente=C.Ident LEFT JOIN (    SELECT Cliente,    SUM(CASE WHEN Pago=0 AND "
    "Vencimiento<CURDATE() THEN Monto ELSE 0 END) Vencido,    SUM(CASE WHEN Pago=0 AND Vencimiento>=CURDATE() THEN "
    "Monto ELSE 0 END) PorVencer    FROM Vales GROUP BY Cliente ) V ON V.Cliente=C.Ident LEFT JOIN PagosCliente P ON "
    "P.IdCliente=C.Ident WHERE C.Activo=1 AND (C.Numero IS NULL OR C.Numero NOT LIKE '%EMBARGO%') GROUP BY C.Ident "
    "HAVING (Vencido+PorVencer)>0 ORDER BY C.Nombre";
// The overdue counterpart of kDeudoresFijo: only the sums past their due date, grouped by the four
// customer columns and kept when the overdue sum is above zero.
const char* const kVencidoFijo =
    "SELECT C.Ident, C.Nombre, C.Telefono, C.Celular, IFNULL(Q.Vencido,0)+IFNULL(V.Vencido,0) AS Vencido, "
    "MAX(P.FechaPago) AS UltimoPago FROM Clientes C LEFT JOIN (    SELECT Cliente,    SUM(CASE WHEN Pago=0 AND "
    "Vencimiento<CURDATE() THEN Monto ELSE 0 END) Vencido    FROM Cuotas GROUP BY Cliente ) Q ON Q.Cliente=C.Ident "
    "LEFT JOIN (    SELECT Cliente,    SUM(CASE WHEN Pago=0 AND Vencimiento<CURDATE() THEN Monto ELSE 0 END) "
    "Vencido    FROM Vales GROUP BY Cliente ) V ON V.Cliente=C.Ident LEFT JOIN PagosCliente P ON P.IdCliente=C.Ident "
    "WHERE C.Activo=1 AND (C.Numero IS NULL OR C.Numero NOT LIKE '%EMBARGO%') GROUP BY C.Ident, C.Nombre, "
    "C.Telefono, C.Celular HAVING Vencido > 0 ORDER BY C.Nombre";

// The fixed statement run once per currency (the documents of that currency
// only), the two results together in the listing's order.
QString PorMoneda(const char* fijo)
{
    // Builds one currency's statement by string replacement, so the fixed text must hold each
    // replaced fragment exactly as written here, or that replacement changes nothing.
    auto una = [&](int dolares) {
        QString s = QString::fromLatin1(fijo);
        // BINARY makes the match exact and <=> never gives Null: a Null currency gives 0 and
        // counts as pesos, and u$s differs from U$S by case and counts as pesos too.
        const QString filtro = QStringLiteral(" WHERE (Moneda <=> BINARY 'U$S') = %1 GROUP BY Cliente").arg(dolares);
        s.replace(QStringLiteral("FROM Cuotas GROUP BY Cliente"), QStringLiteral("FROM Cuotas") + filtro);
        s.replace(QStringLiteral("FROM Vales GROUP BY Cliente"), QStringLiteral("FROM Vales") + filtro);
        // The constant Dolares column, 1 or 0, tells the two halves apart in the union's rows.
        s.replace(QStringLiteral("SELECT C.Ident, C.Nombre, C.Telefono, C.Celular, "),
                  QStringLiteral("SELECT C.Ident, C.Nombre, C.Telefono, C.Celular, %1 AS Dolares, ").arg(dolares));
        // The order is dropped here and set once on the whole union below.
        s.remove(QStringLiteral(" ORDER BY C.Nombre"));
        return s;
    };
    // Dolares DESC puts a customer's dollar row before its peso row; the payments join is not
    // filtered, so both rows share one last payment.
    return QStringLiteral("SELECT * FROM (") + una(1) + QStringLiteral(" UNION ALL ") + una(0)
        + QStringLiteral(") R ORDER BY Nombre, Ident, Dolares DESC");
}

class Deudores : public WindowDatabaseTest {
protected:
    void SetUp() override
    {
        WindowDatabaseTest::SetUp();
        // The expected texts, such as 100,00, are written for the default regional formats set
        // here; the formats in force before are kept for TearDown to restore.
        previousFormats = platform::Regional::instance().formats();
        platform::Regional::instance().setFormats(platform::RegionalFormats{});

        cliente(1, "ANA", "2601", "091", "C-1");
        cliente(2, "BETO", "2602", nullptr, "C-EMBARGO");      // embargoed
        cliente(3, "CARLA", nullptr, nullptr, "C-3", 0);       // deactivated
        cliente(4, "DINO", "2604", nullptr, "C-4");            // paid up, with payments
        cliente(5, "EVA", nullptr, nullptr, nullptr);          // only due today, no payment
        cliente(6, "ANA", nullptr, "096", "C-6");              // same name, pesos only

        // Customer 1 in dollars: 100 overdue, 50 due today and 20 due in ten days are unpaid,
        // giving 100 overdue and 70 to fall due; the 999 is paid and counts nowhere, and the peso
        // voucher makes a second row with 30 overdue.
        documento("Cuotas", "1", "100.00", -5, 0, "U$S");
        documento("Cuotas", "1", "50.00", 0, 0, "U$S");
        documento("Cuotas", "1", "999.00", -40, 1, "U$S");      // paid
        documento("Vales", "1", "30.00", -1, 0, "$");
        documento("Vales", "1", "20.00", 10, 0, "U$S");
        // Customers 2 and 3 owe 500 each but are embargoed and deactivated, so neither appears in
        // any debtors listing.
        documento("Cuotas", "2", "500.00", -5, 0, "U$S");
        documento("Vales", "3", "500.00", -5, 0, "U$S");
        documento("Cuotas", "4", "70.00", -30, 1, "U$S");
        // Due today counts as to fall due, since Vencimiento>=CURDATE() holds, so customer 5 is a
        // debtor with nothing overdue.
        documento("Cuotas", "5", "80.00", 0, 0, "U$S");
        documento("Cuotas", "6", "12.50", -3, 0, nullptr);       // no currency: pesos
        documento("Vales", "6", "7.25", 3, 0, "u$s");            // not exactly "U$S": pesos
        pago("1", -20, "U$S");
        pago("1", -9, "$");
        pago("4", -2, "U$S");
        pago("2", -1, "U$S");
    }
    void TearDown() override
    {
        platform::Regional::instance().setFormats(previousFormats);
        WindowDatabaseTest::TearDown();
    }

    void cliente(int ident, const char* nombre, const char* telefono, const char* celular, const char* numero,
                 int activo = 1)
    {
        auto v = [](const char* t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };
        db->exec("INSERT INTO Clientes SET Ident = ?, Nombre = ?, Telefono = ?, Celular = ?, Numero = ?, Activo = ?, "
                 "CuentaP = 0, CuentaD = 0",
                 {ident, v(nombre), v(telefono), v(celular), v(numero), activo});
    }
    // A document due dias days from the server's today.
    void documento(const char* tabla, const char* cliente, const char* monto, int dias, int pago, const char* moneda)
    {
        // The table name is spliced into the text while the values are bound; dias may be
        // negative, 0 or positive, giving overdue, due-today or later documents.
        db->exec(QStringLiteral("INSERT INTO %1 SET Cliente = ?, Nombre = 'X', Monto = ?, "
                                "Vencimiento = CURDATE() + INTERVAL ? DAY, Pago = ?, Moneda = ?")
                     .arg(QLatin1String(tabla)),
                 {QString::fromLatin1(cliente), QString::fromLatin1(monto), dias, pago,
                  moneda ? QVariant(QString::fromUtf8(moneda)) : QVariant()});
    }
    void pago(const char* cliente, int dias, const char* moneda)
    {
        db->exec("INSERT INTO PagosCliente SET FechaPago = CURDATE() + INTERVAL ? DAY, IdCliente = ?, Nombre = 'X', "
                 "Monto = 1, Moneda = ?, Tipo = 'CUOTA'",
                 {dias, QString::fromLatin1(cliente), QString::fromUtf8(moneda)});
    }
    // The server's today plus dias, in the short date form.
    QString dia(int dias)
    {
        // Asks the server, not the local clock, so the expected date follows the same CURDATE the
        // seed used even when the two days differ.
        return platform::Regional::instance().shortDate(
            db->scalar("SELECT CURDATE() + INTERVAL ? DAY", {dias}).toDate());
    }

    template <class F>
    void abrir(const std::function<void(F&)>& accion)
    {
        modal->then<F>(accion);
        platform::form<F>().showModal();
    }

    // The debtors' printout of the seed: ANA's three rows and the totals in both currencies.
    static void esperarListadoDelSembrado(const platform::PrintDocument& impreso)
    {
        const QStringList lineas = impreso.pageLines(1);
        EXPECT_EQ(lineas.filter("ANA").size(), 3);
        // The count is of customers (1, 6 and 5), not rows, and the totals are the dollar ones:
        // 100 overdue and 70 + 80 = 150 to fall due.
        EXPECT_TRUE(lineas.contains("TOTAL : 3 SALDO VENCIDO : 100,00 SALDO POR VENCER : 150,00 SALDO TOTAL : 250,00"));
        // The peso totals close the page: 30 + 12,50 = 42,50 overdue and 7,25 to fall due, marked
        // with $.
        EXPECT_EQ(lineas.last(), "SALDO VENCIDO : 42,50 $ SALDO POR VENCER : 7,25 $ SALDO TOTAL : 49,75 $");
    }

    platform::RegionalFormats previousFormats;
};

TEST_F(Deudores, OneRowPerCustomerAndCurrencyWithItsTotals)
{
    abrir<frmDeudores>([this](frmDeudores& f) {
        EXPECT_EQ(f.caption(), "Listado de Deudores ");
        // The phone cell joins Telefono and Celular with " - " even when either is missing, and
        // customer 6's last-payment cell is empty because it has no payment.
        EXPECT_EQ(gridRows(*f.MSFlexGrid1),
                  QStringList({"1|ANA|2601 - 091|100,00|70,00|170,00|" + dia(-9) + "|U$S",
                               "1|ANA|2601 - 091|30,00|0,00|30,00|" + dia(-9) + "|$",
                               "6|ANA| - 096|12,50|7,25|19,75||$",
                               "5|EVA| - |0,00|80,00|80,00||U$S"}));
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(0, 7), "Moneda");
        EXPECT_EQ(f.Text1->text(), "3");   // ANA once with both currencies
        EXPECT_EQ(QStringList({f.Text2->text(), f.Text3->text(), f.Text4->text()}),
                  QStringList({"100,00", "150,00", "250,00"}));
        EXPECT_EQ(QStringList({f.Text5->text(), f.Text6->text(), f.Text7->text()}),
                  QStringList({"42,50", "7,25", "49,75"}));
    });
    // The overdue list drops customer 5, whose only debt is due today, leaving three rows.
    abrir<frmDeudoresVencido>([this](frmDeudoresVencido& f) {
        EXPECT_EQ(f.caption(), "Listado de Deudores con Saldo Vencido");
        EXPECT_EQ(gridRows(*f.MSFlexGrid1), QStringList({"1|ANA|2601 - 091|100,00|" + dia(-9) + "|U$S",
                                                         "1|ANA|2601 - 091|30,00|" + dia(-9) + "|$",
                                                         "6|ANA| - 096|12,50||$"}));
        EXPECT_EQ(f.Text2->text(), "100,00");
        EXPECT_EQ(f.Text3->text(), "42,50");
    });
}

// Runs the fixed statement split by currency and the statement the program sends on the same data,
// and asks for the same rows.
TEST_F(Deudores, TheStatementsGiveTheRowsOfTheFixedOnesPerCurrency)
{
    // More edge cases: a customer number stored with leading zeros, an unpaid
    // document without a due date or amount, a Null payment state, negative
    // amounts, a customer with no folder number and payments only.
    cliente(7, "FEDE", "2607", "097", nullptr);
    cliente(8, "GABI", nullptr, nullptr, "C-8");
    cliente(9, "ANA", "2609", nullptr, "C-9");
    // Cliente 007 on this document against customer 7: whatever the join makes of the zeros, the
    // sent statement must make the same.
    documento("Cuotas", "007", "40.00", -2, 0, "U$S");
    documento("Cuotas", "7", "10.00", 5, 0, "$");
    documento("Vales", "7", "-15.00", -2, 0, "$");
    documento("Cuotas", "8", "25.00", -1, 0, "U$S");
    // A Null due date fails both the < and the >= comparison, so this 60 counts in neither sum.
    db->exec("INSERT INTO Cuotas SET Cliente = '8', Monto = 60, Vencimiento = NULL, Pago = 0, Moneda = 'U$S'");
    // SUM skips the Null amount.
    db->exec("INSERT INTO Cuotas SET Cliente = '8', Monto = NULL, Vencimiento = CURDATE(), Pago = 0, Moneda = '$'");
    // Pago=0 is not true for a Null Pago, so this 33 counts nowhere.
    db->exec("INSERT INTO Cuotas SET Cliente = '8', Monto = 33, Vencimiento = CURDATE(), Pago = NULL, Moneda = '$'");
    documento("Vales", "9", "5.00", -1, 0, "U$S");
    documento("Vales", "9", "-5.00", 2, 0, "U$S");            // owes nothing in the end
    // Customer 9's only payment is in pesos while its documents are in dollars; customer 8's is
    // 400 days old.
    pago("9", -3, "$");
    pago("8", -400, "$");

    for (bool conPorVencer : {true, false}) {
        SCOPED_TRACE(conPorVencer ? "debtors" : "overdue");
        // The fixed text is rewritten per currency, run on the fixture's own connection and
        // compared row for row with what the program's statement gives.
        const QStringList fijo = tableRows(*db, PorMoneda(conPorVencer ? kDeudoresFijo : kVencidoFijo));
        const QStringList enviado = tableRows(*db, deudores::SentenciaDeudores(conPorVencer));
        EXPECT_EQ(enviado, fijo);
        // Rules out both sides passing by being equally empty.
        EXPECT_GE(fijo.size(), 6);
    }
}

TEST_F(Deudores, EveryRefillClearsTheSelectionAndTotalsNeverAccumulate)
{
    abrir<frmDeudores>([this](frmDeudores& f) {
        EXPECT_FALSE(f.Command2->isEnabled());
        f.MSFlexGrid1->clickCell(2, 1);
        EXPECT_TRUE(f.Command2->isEnabled());
        f.MSFlexGrid1->clickCell(1, 1);
        // A payment recorded meanwhile moves ANA's dollars; the return refills.
        db->exec("UPDATE Cuotas SET Pago = 1 WHERE Cliente = '1' AND Monto = 100");
        // activate stands for coming back from another window: the refill reruns the query and
        // clears the selection, so Command2 goes off and rowSel is 0.
        f.activate();
        EXPECT_FALSE(f.Command2->isEnabled());
        EXPECT_EQ(f.MSFlexGrid1->rowSel(), 0);
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(1, 3), "0,00");
        EXPECT_EQ(f.Text2->text(), "0,00");
        // A second refill with no change leaves Text3 at 150,00, not 300,00, and the count stays 3
        // since customer 1 still owes dollars to fall due.
        f.activate();
        EXPECT_EQ(f.Text3->text(), "150,00");
        EXPECT_EQ(f.Text1->text(), "3");
    });
    // The overdue list keeps its first fill until it is opened again.
    abrir<frmDeudoresVencido>([this](frmDeudoresVencido& f) {
        // Opened after the payment, so customer 1's 100 no longer counts.
        EXPECT_EQ(f.Text2->text(), "0,00");
        // Unpaid again, but this window does not refill on activate: Text2 stays 0,00 and the
        // clicked row keeps Command2 on.
        db->exec("UPDATE Cuotas SET Pago = 0 WHERE Cliente = '1' AND Monto = 100");
        f.MSFlexGrid1->clickCell(1, 0);
        EXPECT_TRUE(f.Command2->isEnabled());
        f.activate();
        EXPECT_EQ(f.Text2->text(), "0,00");
        EXPECT_TRUE(f.Command2->isEnabled());
    });
    abrir<frmDeudoresVencido>([](frmDeudoresVencido& f) {
        EXPECT_EQ(f.Text2->text(), "100,00");
        EXPECT_FALSE(f.Command2->isEnabled());
    });
}

TEST_F(Deudores, ImprimirHandsTheRowsAndBothCurrenciesTotalsToTheReport)
{
    platform::ScopedRecordingPrinter impresora;
    abrir<frmDeudores>([&](frmDeudores& f) {
        f.Command3->click();
        ASSERT_EQ(impresora->documents().size(), 1u);
        esperarListadoDelSembrado(impresora->last());

        // Declining the question box stops the second print, and cancelling the printer set-up
        // stops the third, so the count stays at 1.
        messages->answerNext(MsgAnswer::No);
        f.Command3->click();
        dialogs->answerNextPrinter(false);   // a cancelled set-up cancels the print
        f.Command3->click();
        EXPECT_EQ(impresora->documents().size(), 1u);
    });
    // Dollars only: no peso line.
    db->exec("DELETE FROM Cuotas WHERE Moneda IS NULL OR BINARY Moneda <> 'U$S'");
    // With only exact U$S documents left, the peso totals are zero and the overdue printout ends
    // on the dollar line, with no peso line after it.
    db->exec("DELETE FROM Vales WHERE Moneda IS NULL OR BINARY Moneda <> 'U$S'");
    abrir<frmDeudoresVencido>([&](frmDeudoresVencido& f) {
        EXPECT_EQ(f.Text3->text(), "0,00");
        f.Command3->click();
        ASSERT_EQ(impresora->documents().size(), 2u);
        EXPECT_EQ(impresora->last().pageLines(1).last(), "SALDO VENCIDO : 100,00");
    });
    EXPECT_EQ(messages->texts().count("El listado se imprimió con éxito"), 2);
}

TEST_F(Deudores, AFailedRefillLeavesTheRowsAndTheirTotalsAndPrintsThem)
{
    platform::ScopedRecordingPrinter impresora;
    abrir<frmDeudores>([&](frmDeudores& f) {
        const QStringList filas = gridRows(*f.MSFlexGrid1);
        const auto cajas = [&f] {
            QStringList t;
            for (QLineEdit* c : {f.Text1.data(), f.Text2.data(), f.Text3.data(), f.Text4.data(), f.Text5.data(),
                                 f.Text6.data(), f.Text7.data()})
                t << c->text();
            return t;
        };
        const QStringList antes = cajas();
        ASSERT_EQ(antes, (QStringList{"3", "100,00", "150,00", "250,00", "42,50", "7,25", "49,75"}));

        // The server is lost: the refill after a child window fails with a box.
        const QString conexion = db->connectionString();
        // The provider points new program connections at a database that does not exist; db->exec
        // keeps using the fixture's own connection, so the update below still reaches the real
        // data.
        const QString perdida = db->lostConnectionString();
        setConnectionStringProvider([perdida] { return perdida; });
        db->exec("UPDATE Cuotas SET Pago = 1 WHERE Cliente = '1'");
        // The refill fails: one Critical box, and the grid and boxes keep what the first fill put
        // there.
        f.activate();
        setConnectionStringProvider([conexion] { return conexion; });
        ASSERT_EQ(messages->records().size(), 1u);
        EXPECT_EQ(messages->records()[0].icon, platform::MsgIcon::Critical);
        EXPECT_EQ(gridRows(*f.MSFlexGrid1), filas);
        EXPECT_EQ(cajas(), antes);

        // The print uses the rows on screen, so it still shows the seed although the table now has
        // customer 1's instalments paid.
        f.Command3->click();
        ASSERT_EQ(impresora->documents().size(), 1u);
        esperarListadoDelSembrado(impresora->last());

        // The next refill that runs shows the paid instalments.
        f.activate();
        // With every instalment of customer 1 paid, its only dollar document left is due in ten
        // days, so dollars overdue fall to 0,00.
        EXPECT_EQ(f.Text2->text(), "0,00");
    });
}

// The overdue list fills at the first activation of an opening; when that
// fill fails (the server is lost) it prints no one, and the next activation
// fills it. Once filled, activations leave it as it is.
TEST_F(Deudores, TheOverdueListFillsAgainWhenItsFirstFillFailed)
{
    // The provider is lost before opening, so the fill at the first activation fails; it is
    // restored inside the action, once that fill has run.
    platform::ScopedRecordingPrinter impresora;
    const QString conexion = db->connectionString();
    const QString perdida = db->lostConnectionString();
    setConnectionStringProvider([perdida] { return perdida; });
    abrir<frmDeudoresVencido>([&](frmDeudoresVencido& f) {
        setConnectionStringProvider([conexion] { return conexion; });
        ASSERT_EQ(messages->records().size(), 1u);
        EXPECT_EQ(messages->records()[0].icon, platform::MsgIcon::Critical);
        // After the failed first fill the grid is empty and the print lists no one, yet a document
        // is still produced.
        EXPECT_TRUE(gridRows(*f.MSFlexGrid1).isEmpty());
        f.Command3->click();
        ASSERT_EQ(impresora->documents().size(), 1u);
        EXPECT_TRUE(impresora->last().pageLines(1).filter("ANA").isEmpty());

        // The next activation fills, as the first did not: three rows, 100,00 and 42,50.
        f.activate();
        EXPECT_EQ(gridRows(*f.MSFlexGrid1).size(), 3);
        EXPECT_EQ(f.Text2->text(), "100,00");
        EXPECT_EQ(f.Text3->text(), "42,50");
        db->exec("UPDATE Cuotas SET Pago = 1 WHERE Cliente = '1'");
        // Filled once, the list ignores later activations, so the payment just recorded leaves
        // 100,00 and the print still has the three rows.
        f.activate();
        EXPECT_EQ(f.Text2->text(), "100,00");
        f.Command3->click();
        ASSERT_EQ(impresora->documents().size(), 2u);
        const QStringList lineas = impresora->last().pageLines(1);
        EXPECT_EQ(lineas.filter("ANA").size(), 3);
        EXPECT_EQ(lineas.last(), "SALDO VENCIDO : 42,50 $");
    });
}

TEST_F(Deudores, EstadoDeCuentaOpensTheDebtWindowOfTheSelectedCustomer)
{
    // A value left on the window variable by an earlier opening; the recorded openings show it
    // cleared to empty.
    platform::form<frmDeudaCliente>().vehiculo = QStringLiteral("FIAT - UNO");   // left by an earlier opening
    QStringList abiertos;
    auto deuda = [&](frmDeudaCliente& d) {
        abiertos << d.Text1->text() + "|" + d.Text2->text() + "|" + d.Text7->text() + "|" + d.vehiculo;
        // A payment recorded there.
        db->exec("UPDATE Cuotas SET Pago = 1 WHERE Cliente = '1' AND Monto = 100");
    };
    abrir<frmDeudores>([&](frmDeudores& f) {
        // Row 3 of the debtors list is customer 6, after customer 1's dollar and peso rows.
        f.MSFlexGrid1->clickCell(3, 0);
        modal->then<frmDeudaCliente>(deuda);
        f.Command2->click();
        // The return refills: the payment shows, and no row is selected.
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(1, frmDeudores::kVencido), "0,00");
        EXPECT_FALSE(f.Command2->isEnabled());
    });
    abrir<frmDeudoresVencido>([&](frmDeudoresVencido& f) {
        // The overdue list opened after the payment has customer 1's peso row and customer 6's;
        // row 1 is customer 1.
        f.MSFlexGrid1->clickCell(1, 1);
        modal->then<frmDeudaCliente>(deuda);
        f.Command2->click();
        EXPECT_EQ(gridRows(*f.MSFlexGrid1).size(), 2);   // the list of the opening stays
    });
    EXPECT_EQ(abiertos, QStringList({"6|ANA||", "1|ANA||"}));
}

// The same seed with the clock fixed at 9:00 on 14 December 2026, so the day counts do not depend
// on the real date; this list reads the kept balances CuentaP and CuentaD rather than the
// documents.
class Morosos : public Deudores {
protected:
    void SetUp() override
    {
        Deudores::SetUp();
        // installClock returns the clock it replaces, which TearDown puts back.
        previousClock = platform::installClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
    }
    void TearDown() override
    {
        platform::installClock(previousClock);
        Deudores::TearDown();
    }
    void saldo(int ident, const QVariant& pesos, const QVariant& dolares)
    {
        db->exec("UPDATE Clientes SET CuentaP = ?, CuentaD = ? WHERE Ident = ?", {pesos, dolares, ident});
    }
    void pagoEl(const char* cliente, const QDate& fecha)
    {
        db->exec("INSERT INTO PagosCliente SET FechaPago = ?, IdCliente = ?, Monto = 1, Moneda = 'U$S'",
                 {fecha, QString::fromLatin1(cliente)});
    }
    std::function<QDateTime()> previousClock;
};

TEST_F(Morosos, BalancesKeptByThisProgramListNobody)
{
    // The seed leaves every balance at 0, so its debts and payments list no one.
    abrir<frmMorosos>([](frmMorosos& f) {
        EXPECT_TRUE(gridRows(*f.MSFlexGrid1).isEmpty());
        EXPECT_EQ(f.Text1->text(), "0,00");
        EXPECT_EQ(f.Text2->text(), "0,00");
        EXPECT_TRUE(f.Command1->isEnabled());
        EXPECT_FALSE(f.Command2->isEnabled());
        EXPECT_EQ(f.filaDePago(), 1);   // "Realizar Pago" on an empty list: the empty first row
    });
}

TEST_F(Morosos, RealizarPagoAndEstadoDeCuentaOpenTheLedgerWindows)
{
    // Without payments no seeded customer qualifies, and each test adds the dated payments it
    // needs.
    db->exec("DELETE FROM PagosCliente");
    const QDate hoy(2026, 12, 14);
    QStringList abiertos;
    // A leftover debit flag from an earlier opening; the recorded openings show it reset to 0.
    platform::form<frmMovEC>().debe = true;   // left by a debit
    auto movimiento = [&](frmMovEC& m) {
        abiertos << QStringLiteral("MovEC %1|%2|%3").arg(m.Text1->text(), m.Text2->text()).arg(m.debe);
    };
    // On an empty list "Realizar Pago" opens the window with empty boxes.
    abrir<frmMorosos>([&](frmMorosos& f) {
        modal->then<frmMovEC>(movimiento);
        f.Command1->click();
    });
    // Customer 4, with 200 dollars and a payment 61 days back, is listed.
    saldo(4, "0", "200");
    pagoEl("4", hoy.addDays(-61));
    abrir<frmMorosos>([&](frmMorosos& f) {
        // While the ledger window is open customer 5 comes to qualify, so the list after the
        // return has both, ordered by name.
        modal->then<frmMovEC>([&](frmMovEC& m) {
            movimiento(m);
            saldo(5, "10", "0");   // the return refills
            pagoEl("5", hoy.addDays(-90));
        });
        f.Command1->click();   // before any click: the first row
        EXPECT_EQ(gridRows(*f.MSFlexGrid1).size(), 2);
        f.MSFlexGrid1->clickCell(2, 0);
        modal->then<frmEstadoCuenta>([&](frmEstadoCuenta& e) {
            abiertos << QStringLiteral("EstadoCuenta %1|%2").arg(e.Text1->text(), e.Text2->text());
        });
        f.Command2->click();
        EXPECT_FALSE(f.Command2->isEnabled());
    });
    EXPECT_EQ(abiertos, QStringList({"MovEC ||0", "MovEC 4|DINO|0", "EstadoCuenta 5|EVA"}));
}

TEST_F(Morosos, AFailedRefillLeavesTheRowsAndTheirTotals)
{
    db->exec("DELETE FROM PagosCliente");
    saldo(5, "100.50", "20");
    pagoEl("5", QDate(2026, 12, 14).addDays(-90));
    abrir<frmMorosos>([&](frmMorosos& f) {
        const QStringList filas = gridRows(*f.MSFlexGrid1);
        ASSERT_EQ(filas.size(), 1);
        ASSERT_EQ(f.Text1->text(), "100,50");
        const QString conexion = db->connectionString();
        const QString perdida = db->lostConnectionString();
        // Program connections go to the lost database while the balances are zeroed on the
        // fixture's own connection; the refill fails and the old row and totals stay.
        setConnectionStringProvider([perdida] { return perdida; });
        saldo(5, "0", "0");
        f.activate();
        setConnectionStringProvider([conexion] { return conexion; });
        ASSERT_EQ(messages->records().size(), 1u);
        EXPECT_EQ(gridRows(*f.MSFlexGrid1), filas);
        EXPECT_EQ(f.Text1->text(), "100,50");
        EXPECT_EQ(f.Text2->text(), "20,00");
    });
}

TEST_F(Morosos, ListedFrom61DaysAfterTheLastPayment)
{
    db->exec("DELETE FROM PagosCliente");
    const QDate hoy(2026, 12, 14);
    saldo(1, "100.50", "0");          // 61 days: listed
    pagoEl("1", hoy.addDays(-61));
    saldo(4, "0", "200");             // 60 days: not yet
    pagoEl("4", hoy.addDays(-60));
    saldo(5, "-20", "300.25");        // 90 days, a negative peso balance lowers its total
    pagoEl("5", hoy.addDays(-90));
    // The later of the two payments, 90 days back, is the one that counts.
    pagoEl("5", hoy.addDays(-100));
    saldo(6, QVariant(), "10");       // no payment at all
    saldo(3, "50", "50");             // deactivated
    pagoEl("3", hoy.addDays(-300));
    saldo(2, "0", QVariant());        // no balance, however old his payment
    pagoEl("2", hoy.addDays(-300));
    cliente(10, "ANA", nullptr, nullptr, nullptr);
    saldo(10, QVariant(), "5");       // Null peso balance: an empty cell
    pagoEl("10", hoy.addDays(-70));
    db->exec("INSERT INTO PagosCliente SET FechaPago = NULL, IdCliente = '6'");   // no date: no payment

    abrir<frmMorosos>([&](frmMorosos& f) {
        EXPECT_EQ(f.caption(), QString::fromUtf8("Listado de Morosos- entran a los 60 días"));
        // Customers 1, 10 and 5 qualify, the two named ANA as 1 then 10; customer 10's Null peso
        // balance gives an empty cell, not 0,00.
        EXPECT_EQ(gridRows(*f.MSFlexGrid1), QStringList({"1|ANA|100,50|0,00|" + hoy.addDays(-61).toString("dd/MM/yyyy"),
                                                         "10|ANA||5,00|" + hoy.addDays(-70).toString("dd/MM/yyyy"),
                                                         "5|EVA|-20,00|300,25|" + hoy.addDays(-90).toString("dd/MM/yyyy")}));
        // Pesos 100,50 - 20,00 = 80,50, the Null adding nothing; dollars 0 + 5 + 300,25 = 305,25.
        EXPECT_EQ(f.Text1->text(), "80,50");
        EXPECT_EQ(f.Text2->text(), "305,25");
        EXPECT_EQ(f.filaDePago(), 1);   // before any click: the first row
        f.MSFlexGrid1->clickCell(3, 1);
        EXPECT_TRUE(f.Command2->isEnabled());
        EXPECT_EQ(f.filaDePago(), 3);
        // Row 4 holds no customer: Command2 turns off while Command1 stays on.
        f.MSFlexGrid1->clickCell(4, 1);
        EXPECT_FALSE(f.Command2->isEnabled());
        EXPECT_TRUE(f.Command1->isEnabled());
        // The day after, the customer at 60 days comes in.
        platform::installClock([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 0)); });
        f.activate();
        // On 15 December customer 4's payment is 61 days old, adding a row and 200 dollars: 305,25
        // + 200 = 505,25.
        EXPECT_EQ(gridRows(*f.MSFlexGrid1).size(), 4);
        EXPECT_EQ(f.Text2->text(), "505,25");
    });

    // The last payment as the procedure gives it.
    AbrirConexion();
    EXPECT_EQ(UltimoPagoCliente(5), hoy.addDays(-90).toString("dd/MM/yyyy"));
    // Customer 6's only payment has no date and customer 11 does not exist: both give an empty
    // text.
    EXPECT_EQ(UltimoPagoCliente(6), QString());
    EXPECT_EQ(UltimoPagoCliente(11), QString());
    CerrarConexion();
}

} // namespace
