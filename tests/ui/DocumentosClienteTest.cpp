// The instalment and voucher windows against the real database: the listing of
// the customer's unpaid documents, "Ingresar", "Generar" with its month steps
// and its single transaction, the refusals of bad input, "Eliminar" of exactly
// the row shown, and the deal window's buttons that open them.
#include "deals/frmNegociosCliente.h"
#include "platform/MessageService.h"
#include "receivables/frmCuotas.h"
#include "receivables/frmVales.h"
#include "receivables/VentanaDocumentos.h"
#include "support/GridRows.h"
#include "support/WindowDatabaseTest.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using platform::MsgAnswer;
using platform::MsgIcon;

namespace {

// Fixture for these tests, built on the inherited db, modal and messages objects from
// WindowDatabaseTest; each test runs against the real database and records every message box
// through messages.
class DocumentosCliente : public WindowDatabaseTest {
protected:
    // Opens window F for customer 7 "ANA" and runs accion while it is shown.
    template <class F>
    void abrir(const std::function<void(F&)>& accion, const QString& cliente = QStringLiteral("7"))
    {
        // The window's load runs before its text boxes are filled, so the customer code and name
        // typed below are the ones the window works with once it is shown.
        F& f = platform::form<F>();
        f.load();
        // Text1 carries the customer code that the listing is filtered on: rows of customer "70"
        // are not shown for customer "7".
        f.Text1->setText(cliente);
        f.Text2->setText(QStringLiteral("ANA"));
        // The action is registered with modal before showModal, so it is waiting when the window
        // appears; the caller's assertions therefore run against the live window.
        modal->then<F>(accion);
        f.showModal();
    }

    // Writes a document straight into the table, without any window. The table name is spliced in
    // with arg because a name cannot be a bound parameter; the values themselves are bound. Monto
    // uses a dot decimal, Vencimiento is ISO, and Pago is 0 for unpaid and 1 for paid.
    void documento(const char* tabla, const char* cliente, const char* monto, const char* vencimiento, int pago,
                   const char* moneda = "U$S")
    {
        db->exec(QStringLiteral("INSERT INTO %1 SET Cliente = ?, Nombre = 'X', Monto = ?, Vencimiento = ?, Pago = ?,"
                                " Moneda = ?")
                     .arg(QLatin1String(tabla)),
                 {QString::fromLatin1(cliente), QString::fromLatin1(monto), QString::fromLatin1(vencimiento), pago,
                  QString::fromLatin1(moneda)});
    }

    // Rows come back from tableRows as fields joined by "=", for example
    // "7=ANA=500.00=2027-02-15=0=U$S". The Id tie-break keeps two rows with the same date in
    // insertion order.
    QStringList cuotas()
    {
        return tableRows(*db, "SELECT Cliente, Nombre, Monto, Vencimiento, Pago, Moneda FROM Cuotas ORDER BY Vencimiento, Id");
    }
};

// Of six stored documents, only three qualify: the paid one, the one for customer "70" and the
// voucher must all stay out of the instalment window.
TEST_F(DocumentosCliente, ListsOnlyTheCustomersUnpaidDocumentsByDueDate)
{
    documento("Cuotas", "7", "1500.00", "2027-03-10", 0);
    documento("Cuotas", "7", "250.50", "2027-01-10", 0, "$");
    documento("Cuotas", "7", "99.00", "2027-02-10", 1);          // paid
    documento("Cuotas", "70", "10.00", "2027-02-10", 0);         // another customer
    documento("Cuotas", "7", "12.00", "2027-02-10", 0);
    documento("Vales", "7", "300.00", "2027-02-01", 0);          // a voucher, not an instalment
    abrir<frmCuotas>([](frmCuotas& f) {
        EXPECT_EQ(f.caption(), "Ingreso de Cuotas");
        // Header row 0 holds the four column titles, which are concatenated here to check them in
        // a single comparison.
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(0, 0) + f.MSFlexGrid1->textMatrix(0, 1) + f.MSFlexGrid1->textMatrix(0, 2)
                      + f.MSFlexGrid1->textMatrix(0, 3),
                  "FechaMontoMonedaPago");
        // Dates are shown as dd/MM/yyyy and amounts with a comma decimal and no trailing zeros, so
        // 250.50 appears as "250,5" and 1500.00 as "1500". Rows run by due date: January, then
        // February, then March.
        EXPECT_EQ(gridRows(*f.MSFlexGrid1), QStringList({"10/01/2027|250,5|$|NO", "10/02/2027|12|U$S|NO",
                                                          "10/03/2027|1500|U$S|NO"}));
        // The grid's row count stays at 1000 whatever the number of documents listed; the voucher
        // window's grid keeps 40 rows.
        EXPECT_EQ(f.MSFlexGrid1->rows(), 1000);
        EXPECT_EQ(f.Combo4->currentText(), "U$S");
        // The customer box is disabled, so the documents always belong to the customer the window
        // was opened with.
        EXPECT_FALSE(f.Text1->isEnabled());
    });
    abrir<frmVales>([](frmVales& f) {
        EXPECT_EQ(f.caption(), "Ingreso de Vales");
        EXPECT_EQ(gridRows(*f.MSFlexGrid1), QStringList({"01/02/2027|300|U$S|NO"}));
        EXPECT_EQ(f.MSFlexGrid1->rows(), 40);
    });
    // Listing alone must not raise any message box.
    EXPECT_TRUE(messages->records().empty());
}

// 45 vouchers is more than the 40 rows the voucher grid starts with, so the listing has to go past
// that count. The last due date is 1 January plus 44 days, which is 14 February.
TEST_F(DocumentosCliente, MoreVouchersThanTheGridsDesignRowsAreAllListed)
{
    for (int i = 0; i < 45; ++i)
        documento("Vales", "7", "10.00", qPrintable(QDate(2027, 1, 1).addDays(i).toString("yyyy-MM-dd")), 0);
    abrir<frmVales>([](frmVales& f) {
        const QStringList filas = gridRows(*f.MSFlexGrid1);
        ASSERT_EQ(filas.size(), 45);
        EXPECT_EQ(filas.last(), "14/02/2027|10|U$S|NO");
    });
}

// Each case expects three due dates, the first one month after the typed date. In the 31/1 case
// the dates are 28/02, then 31/03, then 30/04; 31/03 could not come from stepping off 28/02, so
// every month is counted from the typed date itself. The November case crosses into the next year.
TEST_F(DocumentosCliente, GenerarWritesOneInstalmentAMonthCountedFromTheTypedDate)
{
    const struct {
        const char* desde;
        QStringList vencimientos;
    } casos[] = {
        {"15/1/2027", {"15/02/2027", "15/03/2027", "15/04/2027"}},
        {"31/1/2027", {"28/02/2027", "31/03/2027", "30/04/2027"}},
        {"10/11/2026", {"10/12/2026", "10/01/2027", "10/02/2027"}},
        {"30/9/9999", {"30/10/9999", "30/11/9999", "30/12/9999"}},   // the last year a date holds
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.desde);
        db->exec("DELETE FROM Cuotas");
        messages->clear();
        QStringList enGrilla;
        abrir<frmCuotas>([&](frmCuotas& f) {
            f.Text11->setText("500");
            f.Text3->setText(QString::fromLatin1(c.desde));
            f.Text4->setText("3");
            // Only the Information box captures the grid. It is the success notice, so this shows
            // the grid was already refreshed before that notice appeared.
            messages->onShow = [&](const platform::MessageRecord& m) {
                if (m.icon == MsgIcon::Information)
                    enGrilla = gridRows(*f.MSFlexGrid1);
            };
            QTest::mouseClick(f.Command2, Qt::LeftButton);
            // The hook is cleared so that message boxes in later cases, or after this window
            // closes, do not read this window's grid.
            messages->onShow = nullptr;
            EXPECT_EQ(f.Text11->text(), "500");   // the boxes keep what was typed
            EXPECT_EQ(f.Text4->text(), "3");
        });
        QStringList esperadas;
        for (const QString& v : c.vencimientos)
            esperadas << v + "|500|U$S|NO";
        EXPECT_EQ(enGrilla, esperadas);   // the grid already shows them when the box appears
        // The first text is the question. It is answered with the message service's default, and
        // the stored rows show that this answer lets the generation go ahead.
        EXPECT_EQ(messages->texts(), QStringList({"Desea generar las Cuotas", "Las cuotas se ingresaron con éxito"}));
        EXPECT_EQ(cuotas().size(), 3);
        // Sections 0 to 2 are Cliente, Nombre and Monto. The name comes from Text2 and the amount
        // is stored with two decimals.
        EXPECT_EQ(cuotas().first().section('=', 0, 2), "7=ANA=500.00");
    }
}

TEST_F(DocumentosCliente, AFailureInTheMiddleOfGenerarLeavesNoInstalment)
{
    // 15/1/2027 plus two months is 2027-03-15, so the trigger rejects only the second instalment,
    // after the first one has already been inserted.
    db->exec("CREATE TRIGGER Falla BEFORE INSERT ON Cuotas FOR EACH ROW "
             "IF NEW.Vencimiento = '2027-03-15' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF");
    abrir<frmCuotas>([&](frmCuotas& f) {
        f.Text11->setText("500");
        f.Text3->setText("15/1/2027");
        f.Text4->setText("3");
        f.Command2->click();
        EXPECT_TRUE(gridRows(*f.MSFlexGrid1).isEmpty());
    });
    // An empty table, even though the 15/02 instalment was inserted before the failure, shows that
    // all three inserts share one transaction that is rolled back.
    EXPECT_TRUE(cuotas().isEmpty());
    // Exactly two boxes are expected: the question, then a Critical error in place of the success
    // notice.
    ASSERT_EQ(messages->records().size(), 2u);
    EXPECT_EQ(messages->records()[1].icon, MsgIcon::Critical);
    EXPECT_FALSE(messages->texts().contains("Las cuotas se ingresaron con éxito"));
}

// With a count of 0 the generation loop writes no instalment, yet the success notice still
// appears.
TEST_F(DocumentosCliente, GenerarWithACountOfZeroStoresNothingAndStillConfirms)
{
    abrir<frmCuotas>([&](frmCuotas& f) {
        f.Text11->setText("500");
        f.Text3->setText("15/1/2027");
        f.Text4->setText("0");
        f.Command2->click();
    });
    EXPECT_TRUE(cuotas().isEmpty());
    EXPECT_EQ(messages->texts(), QStringList({"Desea generar las Cuotas", "Las cuotas se ingresaron con éxito"}));
}

// Ingresar's missing-data warning is spelled "Atencion" without the accent, while Generar's is
// "Atención". For Ingresar the count box is left blank and plays no part in the check.
TEST_F(DocumentosCliente, BadOrMissingInputIsRefusedBeforeAnythingIsStored)
{
    const QString incompletos = QStringLiteral("Atencion hay datos incompletos");
    const QString incompletosG = QStringLiteral("Atención hay datos incompletos");
    const QString errores = QStringLiteral("Atención hay errores en los datos");
    const struct {
        bool generar;
        const char* cliente;
        const char* monto;
        const char* fecha;
        const char* cantidad;
        QString aviso;
    } casos[] = {
        {false, "7", "", "1/1/2027", "", incompletos},
        {false, "7", "10", "", "", incompletos},
        {false, "", "10", "1/1/2027", "", incompletos},
        {false, "7", "diez", "1/1/2027", "", errores},
        {false, "7", "1,000.50", "1/1/2027", "", errores},
        {false, "7", "10", "30/2/2027", "", errores},
        {false, "7", "10", "2027-01-01", "", errores},
        {false, "7", "33,335", "1/1/2027", "", errores},
        {false, "7", "99999999999999999999", "1/1/2027", "", errores},
        {true, "7", "10", "1/1/2027", "", incompletosG},
        {true, "7", "", "1/1/2027", "3", incompletosG},
        {true, "7", "10", "", "3", incompletosG},
        {true, "7", "10x", "1/1/2027", "3", errores},
        {true, "7", "10", "32/1/2027", "3", errores},
        {true, "7", "10", "1/1/2027", "-1", errores},
        {true, "7", "10", "1/1/2027", "2,5", errores},
        {true, "7", "10", "1/1/2027", "tres", errores},
        {true, "7", "0,005", "1/1/2027", "3", errores},
        {true, "7", "10", "1/1/2027", "1000000", errores},   // due dates past the year 9999
        {true, "7", "10", "1/10/9999", "3", errores},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.monto) + " / " + c.fecha + " / " + c.cantidad);
        messages->clear();
        abrir<frmCuotas>(
            [&](frmCuotas& f) {
                f.Text11->setText(QString::fromUtf8(c.monto));
                f.Text3->setText(QString::fromUtf8(c.fecha));
                f.Text4->setText(QString::fromUtf8(c.cantidad));
                (c.generar ? f.Command2 : f.Command1)->click();
            },
            QString::fromLatin1(c.cliente));
        // A single Warning means the check happens before the confirming question is even asked.
        ASSERT_EQ(messages->records().size(), 1u);
        EXPECT_EQ(messages->records()[0].text, c.aviso);
        EXPECT_EQ(messages->records()[0].icon, MsgIcon::Warning);
    }
    // No case, of either button, may leave an instalment behind.
    EXPECT_TRUE(cuotas().isEmpty());
}

TEST_F(DocumentosCliente, IngresarStoresAnAmountOnlyAsTyped)
{
    const struct {
        const char* monto;
        const char* guardado;   // nullptr: refused
    } casos[] = {
        {"100,125", nullptr},
        {"99999999999999999999", nullptr},
        {"9999999999999999,99", "9999999999999999.99"},
        // The regional digit grouping: "." between groups of three where the
        // decimal separator is ","; a point that cannot be grouping stays a
        // decimal point; grouped wrongly or finer than a cent is refused.
        {"1.234.567,89", "1234567.89"},
        {"10.000", "10000.00"},
        {"1.500,5", "1500.50"},
        {"1.234", "1234.00"},
        {"25.5", "25.50"},
        {"1,500.75", nullptr},
        {"1.5.00", nullptr},
        {"1.500,505", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.monto);
        db->exec("DELETE FROM Vales");
        messages->clear();
        abrir<frmVales>([&](frmVales& f) {
            f.Text11->setText(QString::fromLatin1(c.monto));
            f.Text3->setText("5/3/2027");
            f.Command1->click();
        });
        // Vales is emptied at the start of every case, so at most this case's single row is read
        // back.
        const QStringList vales = tableRows(*db, "SELECT Monto FROM Vales");
        if (c.guardado) {
            EXPECT_EQ(messages->texts(), QStringList({"Desea ingresar el Vale", "El Vale se ingreso con exito"}));
            EXPECT_EQ(vales, QStringList{c.guardado});
        } else {
            EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Atención hay errores en los datos")});
            EXPECT_TRUE(vales.isEmpty());
        }
    }
}

// Where the decimal separator is ",", "1.500" is fifteen hundred: "Generar"
// reads the regional digit grouping.
TEST_F(DocumentosCliente, GenerarReadsTheRegionalDigitGrouping)
{
    // "1.500" followed by two monthly steps from 15/1/2027 gives two instalments of 1500, due
    // 15/02 and 15/03.
    abrir<frmCuotas>([&](frmCuotas& f) {
        f.Text11->setText("1.500");
        f.Text3->setText("15/1/2027");
        f.Text4->setText("2");
        f.Command2->click();
        EXPECT_EQ(gridRows(*f.MSFlexGrid1), QStringList({"15/02/2027|1500|U$S|NO", "15/03/2027|1500|U$S|NO"}));
    });
    EXPECT_EQ(messages->texts(), QStringList({"Desea generar las Cuotas", "Las cuotas se ingresaron con éxito"}));
    // Each stored row carries the name ANA from Text2, Pago 0 and the default currency U$S.
    EXPECT_EQ(cuotas(), QStringList({"7=ANA=1500.00=2027-02-15=0=U$S", "7=ANA=1500.00=2027-03-15=0=U$S"}));

}

TEST_F(DocumentosCliente, IngresarStoresOneDocumentAndListsIt)
{
    abrir<frmVales>([&](frmVales& f) {
        f.Text11->setText("1500,50");
        f.Text3->setText("5/3/2027");
        // Index 1 of Combo4 is "$", the currency the stored row and the grid then show.
        f.Combo4->setCurrentIndex(1);
        f.Command1->click();
        // The grid is refreshed right after Ingresar, while the window is still open.
        EXPECT_EQ(gridRows(*f.MSFlexGrid1), QStringList({"05/03/2027|1500,5|$|NO"}));
        // Answering No to the second question must store nothing and must produce no success
        // notice.
        messages->answerNext(MsgAnswer::No);
        f.Text3->setText("6/3/2027");
        f.Command1->click();
    });
    EXPECT_EQ(messages->texts(),
              QStringList({"Desea ingresar el Vale", "El Vale se ingreso con exito", "Desea ingresar el Vale"}));
    EXPECT_EQ(tableRows(*db, "SELECT Cliente, Nombre, Monto, Vencimiento, Pago, Moneda FROM Vales"),
              QStringList({"7=ANA=1500.50=2027-03-05=0=$"}));
}

// The two identical 500 rows can only be told apart by Id, so a deletion that matched on the shown
// values could remove the wrong one of them.
TEST_F(DocumentosCliente, EliminarDeletesExactlyTheRowShownWhileItIsStillUnpaid)
{
    documento("Cuotas", "7", "500.00", "2027-02-15", 0);
    documento("Cuotas", "7", "500.00", "2027-02-15", 0);
    documento("Cuotas", "7", "80.00", "2027-04-15", 0);
    // The larger Id is the second of the twin rows, which is grid row 2 because the listing orders
    // ties by Id.
    const qint64 segunda = db->scalar("SELECT MAX(Id) FROM Cuotas WHERE Monto = 500").toLongLong();
    abrir<frmCuotas>([&](frmCuotas& f) {
        // Nothing selected: no question, nothing deleted.
        f.Command3()->click();
        EXPECT_TRUE(messages->records().empty());

        // Clicking column 0 of row 2 selects it; idDeFila maps that grid row back to its database
        // key.
        f.MSFlexGrid1->clickCell(2, 0);
        EXPECT_EQ(f.idDeFila(2), segunda);
        f.Command3()->click();
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Cuotas WHERE Id = ?", {segunda}).toInt(), 0);
        EXPECT_EQ(gridRows(*f.MSFlexGrid1), QStringList({"15/02/2027|500|U$S|NO", "15/04/2027|80|U$S|NO"}));
        EXPECT_EQ(f.MSFlexGrid1->rowSel(), 0);   // the listing clears the selection

        // Paid from another workstation after it was listed: not deleted.
        f.MSFlexGrid1->clickCell(2, 0);
        // The row is marked paid behind the window's back. Eliminar re-checks that it is still
        // unpaid, answers "ya no existe", and lists again without it.
        db->exec("UPDATE Cuotas SET Pago = 1 WHERE Monto = 80");
        f.Command3()->click();
        EXPECT_EQ(gridRows(*f.MSFlexGrid1), QStringList({"15/02/2027|500|U$S|NO"}));
    });
    EXPECT_EQ(messages->texts(), QStringList({"Desea eliminar la cuota", "La cuota se elimino con exito",
                                              "Desea eliminar la cuota", "Atención el documento ya no existe"}));
    // The paid 80 row is still stored with Pago 1; only the second twin was removed. Nombre is "X"
    // because documento wrote these rows.
    EXPECT_EQ(cuotas(), QStringList({"7=X=500.00=2027-02-15=0=U$S", "7=X=80.00=2027-04-15=1=U$S"}));
}

// A database of the older program can hold documents without a due date (Null,
// or a zero date where its sql_mode allowed one); listed first, each is a row
// that "Eliminar" deletes by its key, and only while it is still undated.
TEST_F(DocumentosCliente, EliminarDeletesAnUndatedDocument)
{
    // The same sequence runs on both windows. Command3 deletes in frmCuotas and Command2 in
    // frmVales.
    for (const QString tabla : {QStringLiteral("Cuotas"), QStringLiteral("Vales")}) {
        SCOPED_TRACE(tabla.toStdString());
        const auto sinFecha = [&](const char* monto, const char* vencimiento) {
            // SET STATEMENT relaxes sql_mode for this one insert only, so that a zero date is
            // accepted. Vencimiento is spliced in as raw SQL because it is either NULL or a quoted
            // literal.
            db->exec(QStringLiteral("SET STATEMENT sql_mode = '' FOR INSERT INTO %1 SET Cliente = '7', Nombre = 'X',"
                                    " Monto = ?, Vencimiento = %2, Pago = 0, Moneda = 'U$S'")
                         .arg(tabla, QLatin1String(vencimiento)),
                     {QString::fromLatin1(monto)});
            return db->scalar(QStringLiteral("SELECT MAX(Id) FROM %1").arg(tabla)).toLongLong();
        };
        documento(tabla.toLatin1().constData(), "7", "500.00", "2027-02-15", 0);
        sinFecha("40.00", "NULL");
        sinFecha("41.00", "'0000-00-00'");
        // This row is inserted undated; it only gets its 2027-06-01 date further down, from the
        // simulated other workstation.
        const qint64 fechada = sinFecha("42.00", "NULL");
        QStringList vistas;
        const auto eliminar = [&](VentanaDocumentos& f, QPushButton& boton) {
            // Every listed row, whatever its date.
            const auto filas = [&] {
                QStringList out;
                // Row 0 is the header, so the rows listed run from 1 to listado().count(). Each
                // row is shown as date|amount, and the rows are joined by spaces.
                for (int r = 1; r <= f.listado().count(); ++r)
                    out << f.MSFlexGrid1->textMatrix(r, 0) + "|" + f.MSFlexGrid1->textMatrix(r, 1);
                return out.join(' ');
            };
            vistas << filas();
            f.MSFlexGrid1->clickCell(1, 1);   // the Null-dated 40
            boton.click();
            vistas << filas();
            // Given a date at another workstation after it was listed: not deleted.
            f.MSFlexGrid1->clickCell(1, 1);
            // The row selected is 42. Once it has a date it no longer matches as undated, so the
            // click below refuses to delete it, and the relisting moves it after 15/02/2027.
            db->exec(QStringLiteral("UPDATE %1 SET Vencimiento = '2027-06-01' WHERE Id = ?").arg(tabla), {fechada});
            boton.click();
            vistas << filas();
            f.MSFlexGrid1->clickCell(1, 1);   // the zero-dated 41
            boton.click();
            vistas << filas();
        };
        if (tabla == QLatin1String("Cuotas"))
            abrir<frmCuotas>([&](frmCuotas& f) { eliminar(f, *f.Command3()); });
        else
            abrir<frmVales>([&](frmVales& f) { eliminar(f, *f.Command2()); });
        // Undated rows come first: the Null ones in Id order (40, then 42), then the zero-dated
        // 41. After each deletion, or refusal, the grid is listed again.
        EXPECT_EQ(vistas, QStringList({"|40 |42 |41 15/02/2027|500", "|42 |41 15/02/2027|500",
                                       "|41 15/02/2027|500 01/06/2027|42", "15/02/2027|500 01/06/2027|42"}));
        EXPECT_EQ(tableRows(*db, QStringLiteral("SELECT Monto, Vencimiento FROM %1 ORDER BY Id").arg(tabla)),
                  QStringList({"500.00=2027-02-15", "42.00=2027-06-01"}));
    }
    const QString kNoExiste = QStringLiteral("Atención el documento ya no existe");
    // The wording differs by window ("la cuota" against "el vale"), while the "ya no existe"
    // notice is the same text in both.
    EXPECT_EQ(messages->texts(),
              QStringList({"Desea eliminar la cuota", "La cuota se elimino con exito", "Desea eliminar la cuota",
                           kNoExiste, "Desea eliminar la cuota", "La cuota se elimino con exito",
                           "Desea eliminar el vale", "El vale se elimino con exito", "Desea eliminar el vale",
                           kNoExiste, "Desea eliminar el vale", "El vale se elimino con exito"}));
}

TEST_F(DocumentosCliente, TheDealWindowOpensThemWithItsCustomer)
{
    documento("Vales", "12", "300.00", "2027-02-01", 0);
    documento("Cuotas", "12", "40.00", "2027-02-01", 0);
    // The deal window is taken through form like the others, so the nested windows are reached
    // through modal.
    frmNegociosCliente& negocio = platform::form<frmNegociosCliente>();
    negocio.lugar = "Alta";
    QStringList vistos;
    modal->then<frmNegociosCliente>([&](frmNegociosCliente& n) {
        n.Text1->setText("12");
        n.Text2->setText("BETO");
        // The handler for frmVales is registered before Command3 opens that window, and the
        // handler for frmCuotas before Command4 opens its own.
        modal->then<frmVales>([&](frmVales& v) {
            vistos << v.Text1->text() + " " + v.Text2->text() << gridRows(*v.MSFlexGrid1);
        });
        n.Command3->click();
        modal->then<frmCuotas>([&](frmCuotas& c) {
            vistos << c.Text1->text() + " " + c.Text2->text() << gridRows(*c.MSFlexGrid1);
        });
        n.Command4->click();
    });
    negocio.showModal();
    // Each nested window receives the deal window's customer 12 and name BETO, and lists only that
    // customer's single document of its own kind.
    EXPECT_EQ(vistos, QStringList({"12 BETO", "01/02/2027|300|U$S|NO", "12 BETO", "01/02/2027|40|U$S|NO"}));
}

} // namespace
