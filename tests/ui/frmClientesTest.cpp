// The customer window against the real database: a new customer with the
// counter's number, the required boxes, the folder-number clash, the offer of
// a new deal, editing a loaded customer and copying particulars from the pick list.
#include "customers/ModClientes.h"
#include "customers/frmClientes.h"
#include "customers/frmListaClientes.h"
#include "deals/frmNegociosCliente.h"
#include "support/QtPrinters.h"
#include "support/WindowDatabaseTest.h"

#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <gtest/gtest.h>

using platform::MsgAnswer;
using platform::MsgIcon;

namespace {

// These texts are compared in order against the recorder, so each test fixes which questions and
// notices came and in what order.
const QString kErrores = QStringLiteral("Atención hay errores en la entrada de datos");
const QString kIngresar = QStringLiteral("Desea ingresar al nuevo cliente");
const QString kIngresado = QStringLiteral("El cliente se ingresó con éxito");
const QString kNegocio = QStringLiteral("Desea crear un nuevo negocio con este cliente");
const QString kRepetido = QStringLiteral("Atención ya existe un cliente con ese número");
const QString kModificar = QStringLiteral("Desea modificar los datos del cliente");
const QString kModificado = QStringLiteral("El cliente se modificó con éxito");

class CustomerWindow : public WindowDatabaseTest {
protected:
    // Each call asks the form registry for frmClientes, so the deal test can check from outside
    // that the customer window has unloaded.
    frmClientes& ventana() { return platform::form<frmClientes>(); }

    // Opens the window for a new customer, as "Alta Cliente" does, and runs
    // accion while it is shown.
    void abrirAlta(const std::function<void(frmClientes&)>& accion)
    {
        frmClientes& f = ventana();
        f.editar = false;
        f.setCaption(QStringLiteral("Alta Cliente"));
        // then queues accion for the next modal frmClientes, so it runs while showModal on the
        // following line is in progress.
        modal->then<frmClientes>(accion);
        f.showModal();
    }

    // Opens the window for editing the customer ident, as "Ver Datos" does.
    void abrirEdicion(const QString& ident, const std::function<void(frmClientes&)>& accion)
    {
        frmClientes& f = ventana();
        f.editar = true;
        // The customer is loaded with a connection opened only around CargarCliente, so the window
        // opens with no connection held.
        AbrirConexion();
        CargarCliente(ident);
        CerrarConexion();
        f.setCaption(QStringLiteral("Modificar Cliente"));
        modal->then<frmClientes>(accion);
        f.showModal();
    }

    // Every required box gets a valid value. The apostrophes in the name, the address and the
    // referrer check that quotes are stored exactly as typed.
    static void completar(frmClientes& f)
    {
        f.Text10->setText(QStringLiteral("C-100"));
        f.Text1->setText(QStringLiteral("José O'Hara Núñez"));
        f.Text3->setText(QStringLiteral("1.234.567-8"));
        f.Text2->setText(QStringLiteral("Bv. Artigas 1'20"));
        f.Text4->setText(QStringLiteral("2600 0000"));
        f.Text5->setText(QStringLiteral("099 000 000"));
        f.Text6->setText(QStringLiteral("Paysandú"));
        f.Text7->setText(QStringLiteral("jose@correo.uy"));
        f.Text11->setText(QStringLiteral("RUT-1"));
        f.Text8->setText(QStringLiteral("Ana D'Alessandro"));
        f.Text9->setText(QStringLiteral("2.222.222-2"));
        f.Combo8->setCurrentIndex(f.Combo8->findText(QStringLiteral("OTRAS")));
    }

    // A new customer's Ident is this counter's value, and a successful save leaves it one higher.
    int contador() { return db->scalar("SELECT Clientes FROM Contadores").toInt(); }
    int clientes() { return db->scalar("SELECT COUNT(*) FROM Clientes").toInt(); }
};

TEST_F(CustomerWindow, NewCustomerTakesTheCounterNumberAndStoresTheBoxesAsTyped)
{
    db->exec("UPDATE Contadores SET Clientes = 25");
    abrirAlta([&](frmClientes& f) {
        EXPECT_EQ(f.caption(), "Alta Cliente");
        // The counter's value at opening is shown in a box the user cannot change.
        EXPECT_EQ(f.Text12->text(), "25");
        EXPECT_FALSE(f.Text12->isEnabled());
        EXPECT_EQ(f.Combo8->count(), 6);
        EXPECT_EQ(f.Combo8->currentText(), "");
        completar(f);
        // Another station takes a number while the window is open.
        db->exec("UPDATE Contadores SET Clientes = 30");
        // The answers are Yes to the question, Ok to the success notice and No to the offer of a
        // new deal.
        messages->answerNext(MsgAnswer::Yes);   // ingresar
        messages->answerNext(MsgAnswer::Ok);
        messages->answerNext(MsgAnswer::No);    // no new deal
        f.Command1->click();
        EXPECT_FALSE(f.isLoaded());
    });
    EXPECT_EQ(messages->texts(), QStringList({kIngresar, kIngresado, kNegocio}));
    EXPECT_EQ(messages->records()[1].icon, MsgIcon::Information);
    // The stored Ident is 30, the counter at save time, not the 25 shown at opening, and the
    // counter ends at 31: the number is taken again when the customer is saved.
    EXPECT_EQ(contador(), 31);
    EXPECT_EQ(clientes(), 1);
    EXPECT_EQ(db->scalar("SELECT Ident FROM Clientes").toInt(), 30);
    EXPECT_EQ(db->scalar("SELECT Nombre FROM Clientes").toString(), "José O'Hara Núñez");
    EXPECT_EQ(db->scalar("SELECT Direccion FROM Clientes").toString(), "Bv. Artigas 1'20");
    EXPECT_EQ(db->scalar("SELECT Escribano FROM Clientes").toString(), "OTRAS");
    EXPECT_EQ(db->scalar("SELECT Referido FROM Clientes").toString(), "Ana D'Alessandro");
    // A new customer is stored active with both balances at zero.
    EXPECT_EQ(db->scalar("SELECT CONCAT(Activo, '/', CuentaP, '/', CuentaD) FROM Clientes").toString(), "1/0.00/0.00");
    // Only the customer window was shown, because the new deal was declined.
    EXPECT_EQ(modal->shown(), QStringList({"frmClientes"}));
}

TEST_F(CustomerWindow, RequiredBoxesEmptyWarnAndWriteNothing)
{
    // Text1, Text2 and Text3 take the name, the address and the id number in completar. Emptying
    // any one of them must be refused, while the other boxes tried here may stay empty.
    const struct {
        const char* caja;
        QString texto;
        bool aceptado;
    } casos[] = {
        {"Text1", QString(), false},
        {"Text2", QString(), false},
        {"Text3", QString(), false},
        {"Text1", QStringLiteral("   "), true},   // blanks fill a box
        {"Text10", QString(), true},            // the folder number is not required
        {"Text4", QString(), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caja);
        messages->clear();
        db->exec("DELETE FROM Clientes");
        abrirAlta([&](frmClientes& f) {
            completar(f);
            // The box is found by its object name, so caja must match the widget's name exactly.
            f.window()->findChild<QLineEdit*>(QLatin1String(c.caja))->setText(c.texto);
            messages->answerNext(MsgAnswer::Yes);
            messages->answerNext(MsgAnswer::Ok);
            messages->answerNext(MsgAnswer::No);
            f.Command1->click();
            EXPECT_EQ(f.isLoaded(), !c.aceptado);   // refused: the window stays open
        });
        if (c.aceptado) {
            EXPECT_EQ(clientes(), 1);
            EXPECT_EQ(messages->texts().value(0), kIngresar);
        } else {
            EXPECT_EQ(clientes(), 0);
            // A refusal shows only the warning: the question is never asked.
            EXPECT_EQ(messages->texts(), QStringList({kErrores}));
            EXPECT_EQ(messages->records()[0].icon, MsgIcon::Warning);
        }
    }
}

TEST_F(CustomerWindow, FolderNumberHeldByAnyCustomerRefusesTheNewOneAndTakesNoNumber)
{
    db->exec("INSERT INTO Clientes SET Ident = 1, Nombre = 'A', Numero = 'C-100', Activo = 1");
    db->exec("INSERT INTO Clientes SET Ident = 2, Nombre = 'B', Numero = 'C-200', Activo = 0");
    // Customer 1 holds "C-100" and is active, customer 2 holds "C-200" and is inactive, and
    // customer 3 holds an empty number. Each of the three numbers tried matches one of them.
    db->exec("INSERT INTO Clientes SET Ident = 3, Nombre = 'C', Numero = '', Activo = 1");
    db->exec("UPDATE Contadores SET Clientes = 4");
    // The empty number is refused too, because customer 3 stores ''. In the new-deal test, where
    // no row has '', an empty number is accepted.
    for (const QString& numero : {QStringLiteral("C-100"), QStringLiteral("C-200"), QString()}) {
        SCOPED_TRACE(numero.toStdString());
        messages->clear();
        abrirAlta([&](frmClientes& f) {
            completar(f);
            f.Text10->setText(numero);
            f.Command1->click();
            EXPECT_TRUE(f.isLoaded());
            EXPECT_EQ(f.Text10->text(), numero);
        });
        // The clash shows up only after the question has been answered.
        EXPECT_EQ(messages->texts(), QStringList({kIngresar, kRepetido}));
        EXPECT_EQ(messages->records()[1].icon, MsgIcon::Warning);
    }
    EXPECT_EQ(clientes(), 3);
    // Neither count moves: a refused customer takes no number.
    EXPECT_EQ(contador(), 4);
}

TEST_F(CustomerWindow, AFolderNumberAnotherWorkstationIsStoringAtTheSameMomentIsRefusedOnceItIsStored)
{
    // Another workstation, on a thread with its own connection, is storing a
    // customer under "C-100": it holds its turn on the counters, as every new
    // customer does, until "Guardar" here waits for it, then commits.
    db->exec("UPDATE Contadores SET Clientes = 7");
    QString fallo;
    std::promise<void> enCurso;
    std::future<void> otraEnCurso = enCurso.get_future();
    std::jthread otra([&] {
        try {
            auto c = db->connect();
            c->beginTransaction();
            c->execute(QStringLiteral("SELECT Fila FROM Contadores WHERE Fila = 1 FOR UPDATE"));
            c->execute(QStringLiteral("UPDATE Contadores SET Clientes = Clientes + 1"));
            c->execute(QStringLiteral("INSERT INTO Clientes SET Ident = 7, Nombre = 'OTRO', Numero = 'C-100',"
                                      " Activo = 1, CuentaP = 0, CuentaD = 0"));
            // The signal is given only once the row is inserted and still uncommitted, so
            // "Guardar" starts against that pending row.
            enCurso.set_value();
            if (!db->waitForLockWait())
                fallo = QStringLiteral("Guardar did not wait for the other workstation");
            c->commit();
        } catch (const odbc::Error& e) {
            fallo = e.message();
            // On a database error, the promise is still set, so wait_for returns at once and fallo
            // shows the cause.
            enCurso.set_value();
        }
    });
    // The ten-second bound keeps a stuck helper thread from hanging the test.
    ASSERT_EQ(otraEnCurso.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    bool abierta = false;
    abrirAlta([&](frmClientes& f) {
        completar(f);   // folder number "C-100"
        f.Command1->click();
        abierta = f.isLoaded();
        EXPECT_EQ(f.Text10->text(), "C-100");
    });
    otra.join();
    EXPECT_EQ(fallo, QString());
    // Once the wait is over, the clash check sees the committed "C-100" and refuses this customer.
    EXPECT_EQ(messages->texts(), QStringList({kIngresar, kRepetido}));
    EXPECT_EQ(messages->records()[1].icon, MsgIcon::Warning);
    EXPECT_TRUE(abierta);
    // Only the other workstation's customer is stored.
    EXPECT_EQ(clientes(), 1);
    EXPECT_EQ(db->scalar("SELECT Nombre FROM Clientes WHERE Numero = 'C-100'").toString(), "OTRO");
    EXPECT_EQ(contador(), 8);   // only the other workstation's number was taken
}

TEST_F(CustomerWindow, NoToTheQuestionWritesNothingAndKeepsTheWindowOpen)
{
    abrirAlta([&](frmClientes& f) {
        completar(f);
        messages->answerNext(MsgAnswer::No);
        f.Command1->click();
        EXPECT_TRUE(f.isLoaded());
    });
    EXPECT_EQ(messages->texts(), QStringList({kIngresar}));
    EXPECT_EQ(clientes(), 0);
    // With No, the counter keeps its starting value of 1.
    EXPECT_EQ(contador(), 1);
}

TEST_F(CustomerWindow, SalirSavesNothingAndUsesNoNumber)
{
    abrirAlta([&](frmClientes& f) {
        completar(f);
        f.mnuSalir->trigger();
        EXPECT_FALSE(f.isLoaded());
    });
    // Leaving through the menu asks nothing.
    EXPECT_TRUE(messages->records().empty());
    EXPECT_EQ(clientes(), 0);
    EXPECT_EQ(contador(), 1);
}

TEST_F(CustomerWindow, AFailedInsertTakesNoNumberAndReportsNoSuccess)
{
    // The CHECK constraint makes the database refuse the name FALLA, so the insert fails after the
    // question is answered.
    db->exec("ALTER TABLE Clientes ADD CONSTRAINT SinFalla CHECK (Nombre <> 'FALLA')");
    db->exec("UPDATE Contadores SET Clientes = 9");
    abrirAlta([&](frmClientes& f) {
        completar(f);
        f.Text1->setText(QStringLiteral("FALLA"));
        f.Command1->click();
        EXPECT_TRUE(f.isLoaded());
    });
    // Two messages appear, the question and then a Critical error, with no success notice and no
    // offer of a deal.
    ASSERT_EQ(messages->records().size(), 2u);
    EXPECT_EQ(messages->records()[1].icon, MsgIcon::Critical);
    EXPECT_EQ(clientes(), 0);
    // The counter is still 9 after the failed insert.
    EXPECT_EQ(contador(), 9);
}

TEST_F(CustomerWindow, YesToANewDealOpensTheDealWindowForTheSavedCustomer)
{
    db->exec("UPDATE Contadores SET Clientes = 12");
    bool visto = false;
    abrirAlta([&](frmClientes& f) {
        completar(f);
        f.Text10->setText(QString());
        // The deal window's action is queued inside the customer window's, so it runs when
        // "Guardar" opens frmNegociosCliente. With no answer queued, the offer goes ahead.
        modal->then<frmNegociosCliente>([&](frmNegociosCliente& n) {
            visto = true;
            EXPECT_FALSE(ventana().isLoaded());   // the customer window closed first
            EXPECT_EQ(n.lugar, "Alta");
            // The deal window receives the new Ident, 12, taken from the counter.
            EXPECT_EQ(n.Text1->text(), "12");
            EXPECT_EQ(n.Text2->text(), "José O'Hara Núñez");
            EXPECT_EQ(n.Text3->text(), "");          // an empty folder number proposes no deal number
        });
        f.Command1->click();
    });
    EXPECT_TRUE(visto);
    EXPECT_EQ(messages->texts(), QStringList({kIngresar, kIngresado, kNegocio}));
    EXPECT_EQ(db->scalar("SELECT Ident FROM Clientes").toInt(), 12);
}

TEST_F(CustomerWindow, EditStoresTheBoxesKeepsTheBalancesAndReactivates)
{
    db->exec("INSERT INTO Clientes SET Ident = 8, Nombre = 'Viejo', Direccion = 'D', Cedula = 'C', Activo = 0,"
             " CuentaP = 5, CuentaD = 6, Numero = 'N-8', Telefono = NULL, Escribano = 'QUORVEL LTDA'");
    db->exec("INSERT INTO Clientes SET Ident = 9, Nombre = 'Otro', Numero = 'N-9', Activo = 1");
    abrirEdicion(QStringLiteral("8"), [&](frmClientes& f) {
        EXPECT_EQ(f.caption(), "Modificar Cliente");
        EXPECT_EQ(f.Text12->text(), "8");
        EXPECT_EQ(f.Text4->text(), "");              // Null shows empty
        EXPECT_EQ(f.Combo8->currentText(), "QUORVEL LTDA");
        f.Text1->setText(QStringLiteral("Nuevo Ñandú"));
        f.Text10->setText(QStringLiteral("N-9"));     // an edit does not check the folder number
        f.Command1->click();
        EXPECT_FALSE(f.isLoaded());
    });
    // The question and then the success notice: no warning about the number "N-9" held by customer
    // 9.
    EXPECT_EQ(messages->texts(), QStringList({kModificar, kModificado}));
    // The phone left empty over its Null stays Null.
    EXPECT_EQ(db->scalar("SELECT CONCAT(Nombre, '/', Numero, '/', Activo, '/', CuentaP, '/', CuentaD, '/',"
                         " COALESCE(Telefono, 'NULL')) FROM Clientes WHERE Ident = 8")
                  .toString(),
              "Nuevo Ñandú/N-9/1/5.00/6.00/NULL");
    // An edit updates in place and inserts nothing.
    EXPECT_EQ(clientes(), 2);
}

// A customer of an older database with no mobile (Null) and a landline: an
// edit of another box keeps the mobile Null, so the customer's phone is still
// the landline; an empty box over a text is stored empty.
TEST_F(CustomerWindow, AnEditKeepsTheNullsOfTheBoxesLeftEmpty)
{
    db->exec("INSERT INTO Clientes SET Ident = 8, Nombre = 'Ana', Direccion = 'D', Cedula = 'C', Activo = 1,"
             " Numero = 'N-8', Telefono = '2900 1234', Celular = NULL, Mail = 'a@b.uy', Ciudad = NULL");
    abrirEdicion(QStringLiteral("8"), [&](frmClientes& f) {
        EXPECT_EQ(f.Text5->text(), "");   // the mobile: Null shows empty
        f.Text6->setText(QStringLiteral("Salto"));
        f.Text7->clear();                 // the mail, cleared
        f.Command1->click();
    });
    EXPECT_EQ(messages->texts(), QStringList({kModificar, kModificado}));
    // CONCAT_WS would drop a Null, so COALESCE turns the mobile's Null into the text NULL. The
    // cleared mail, stored empty, gives the trailing "/".
    EXPECT_EQ(db->scalar("SELECT CONCAT_WS('/', COALESCE(Celular, 'NULL'), Telefono, Ciudad, Mail)"
                         " FROM Clientes WHERE Ident = 8")
                  .toString(),
              "NULL/2900 1234/Salto/");
    AbrirConexion();
    EXPECT_EQ(TelefonoCliente(QStringLiteral("8")), "2900 1234");
    CerrarConexion();
}

TEST_F(CustomerWindow, EditWithNoCustomerLoadedWarnsAndUpdatesNothing)
{
    // A customer with Ident 0 checks that an empty ident matches no row: its name is still "Cero"
    // after the refused save.
    db->exec("INSERT INTO Clientes SET Ident = 0, Nombre = 'Cero', Activo = 1");
    abrirEdicion(QString(), [&](frmClientes& f) {      // "Ver Datos" on a deal without a customer row
        EXPECT_EQ(f.Text12->text(), "");
        f.Text1->setText(QStringLiteral("N"));
        f.Text2->setText(QStringLiteral("D"));
        f.Text3->setText(QStringLiteral("C"));
        f.Command1->click();
        EXPECT_TRUE(f.isLoaded());
    });
    EXPECT_EQ(messages->texts(), QStringList({kErrores}));
    EXPECT_EQ(db->scalar("SELECT Nombre FROM Clientes WHERE Ident = 0").toString(), "Cero");
}

TEST_F(CustomerWindow, BuscarCopiesThePickedParticularsAndSavingKeepsTheEditedNumber)
{
    db->exec("INSERT INTO Clientes SET Ident = 4, Nombre = 'Editado', Direccion = 'D4', Cedula = 'C4', Activo = 1,"
             " Numero = 'N-4', Referido = 'R4', CedulaReferido = 'CR4'");
    db->exec("INSERT INTO Clientes SET Ident = 5, Nombre = 'Elegido', Direccion = 'D5', Cedula = 'C5', Activo = 1,"
             " Telefono = 'T5', Celular = NULL, Ciudad = 'Salto', Mail = 'M5', Rut = 'R5', Escribano = 'Otra escr.',"
             " Numero = 'N-5', Referido = 'R5', CedulaReferido = 'CR5'");
    abrirEdicion(QStringLiteral("4"), [&](frmClientes& f) {
        // The pick list, opened by Command2, is queued inside the customer window's action. Row 2
        // holds "Elegido", and a click on it picks that customer.
        modal->then<frmListaClientes>([](frmListaClientes& l) {
            EXPECT_EQ(l.lugar, "AltaCliente");
            ASSERT_EQ(l.MSFlexGridClientes->textMatrix(2, 1), "Elegido");
            l.MSFlexGridClientes->clickCell(2, 1);
        });
        f.Command2->click();
        // Name, address, id number, landline, mobile (Null shown empty), city, mail, Rut and
        // notary are copied from customer 5. The edited customer's Ident, folder number, referrer
        // and referrer's id stay those of customer 4.
        EXPECT_EQ(f.datos(), (DatosCliente{"4", "Elegido", "D5", "C5", "T5", "", "Salto", "M5", "N-4", "R5",
                                           "Otra escr.", "R4", "CR4"}));
        f.Command1->click();
    });
    EXPECT_EQ(messages->texts(), QStringList({kModificar, kModificado}));
    AbrirConexion();
    EXPECT_EQ(LeerCliente(QStringLiteral("4"))->nombre, "Elegido");
    // Customer 5, whose particulars were copied, is left as it was.
    EXPECT_EQ(LeerCliente(QStringLiteral("5"))->nombre, "Elegido");
    CerrarConexion();
}

} // namespace
