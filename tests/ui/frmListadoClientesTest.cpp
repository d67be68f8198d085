// The customer listings against the real database: active versus deactivated,
// the phone of each row, the search inside the list and the button that moves
// a customer to the other list.
#include "customers/ModClientes.h"
#include "customers/frmListadoClientes.h"
#include "data/ModConexion.h"
#include "support/WindowDatabaseTest.h"
#include "support/GridRows.h"
#include "support/QtPrinters.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using platform::MsgAnswer;

namespace {

// Three active customers cover the phone rule: a mobile, an empty mobile with a landline, and all
// Nulls. Two deactivated customers fill the other mode.
class CustomerListing : public WindowDatabaseTest {
protected:
    void SetUp() override
    {
        WindowDatabaseTest::SetUp();
        db->exec("INSERT INTO Clientes SET Ident = 1, Nombre = 'Zoe', Cedula = 'C1', Celular = '091', Telefono = '2601',"
                 " Ciudad = 'Salto', Direccion = 'Rambla 1', Activo = 1");
        db->exec("INSERT INTO Clientes SET Ident = 2, Nombre = 'Ana', Cedula = 'C2', Celular = '', Telefono = '2602',"
                 " Direccion = 'Calle 2', Activo = 1");
        db->exec("INSERT INTO Clientes SET Ident = 3, Nombre = 'Beto', Cedula = 'C3', Celular = NULL, Telefono = '2603',"
                 " Direccion = 'Rambla 3', Activo = 0");
        db->exec("INSERT INTO Clientes SET Ident = 4, Nombre = 'Bruno', Cedula = NULL, Celular = NULL, Telefono = NULL,"
                 " Activo = 1");
        db->exec("INSERT INTO Clientes SET Ident = 5, Nombre = 'Carla', Celular = '095', Activo = 0");
    }

    // Opens the listing as the menu item of the mode does and runs accion while it is shown.
    void abrir(const QString& lugar, const QString& boton, const std::function<void(frmListadoClientes&)>& accion)
    {
        frmListadoClientes& f = platform::form<frmListadoClientes>();
        // lugar chooses the mode and must be set before load.
        f.lugar = lugar;
        f.load();
        // The caption is set after load, as the menu item does, so it replaces whatever load put
        // on the button.
        f.Command1->setText(boton);
        modal->then<frmListadoClientes>(accion);
        f.showModal();
    }

    static void buscar(frmListadoClientes& f, const QString& opcion, const QString& texto)
    {
        // The option box names the column that is searched, and Enter in the text box runs the
        // search.
        f.cboBusClientes->setEditText(opcion);
        f.txtBusClientes->setText(texto);
        QTest::keyClick(f.txtBusClientes, Qt::Key_Return);
    }
};

TEST_F(CustomerListing, EachModeListsItsCustomersByNameWithTheirPhone)
{
    abrir(QStringLiteral("ACTIVOS"), QStringLiteral("Desactivar"), [](frmListadoClientes& f) {
        EXPECT_EQ(f.caption(), "Listado de Clientes");
        // The move button stays disabled until a customer row is clicked.
        EXPECT_FALSE(f.Command1->isEnabled());
        EXPECT_EQ(f.cboBusClientes->currentText(), "Nombre");
        // Mobile when not Null (an empty mobile stays empty), else landline, else empty.
        EXPECT_EQ(gridRows(*f.MSFlexGridClientes), QStringList({"2|Ana|C2||", "4|Bruno|||", "1|Zoe|C1|091|Salto"}));
    });
    abrir(QStringLiteral("BORRADOS"), QStringLiteral("Activar"), [](frmListadoClientes& f) {
        EXPECT_EQ(gridRows(*f.MSFlexGridClientes), QStringList({"3|Beto|C3|2603|", "5|Carla||095|"}));
        EXPECT_EQ(f.Command1->text(), "Activar");
    });
}

TEST_F(CustomerListing, ThePhoneOfEachRowIsWhatTelefonoClienteGives)
{
    abrir(QStringLiteral("ACTIVOS"), QStringLiteral("Desactivar"), [](frmListadoClientes& f) {
        AbrirConexion();
        // Each of the three rows must show exactly what TelefonoCliente returns for the Ident in
        // column 0. The connection is open only around these calls.
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(f.MSFlexGridClientes->textMatrix(r, 3), TelefonoCliente(f.MSFlexGridClientes->textMatrix(r, 0)));
        CerrarConexion();
    });
}

TEST_F(CustomerListing, SearchWithinTheMode)
{
    const QStringList todos = {"2|Ana|C2||", "4|Bruno|||", "1|Zoe|C1|091|Salto"};
    const struct {
        const char* opcion;
        const char* texto;
        QStringList filas;
    } casos[] = {
        {"Nombre", "B", {"4|Bruno|||"}},              // the deactivated Beto is not in this mode
        {"Nombre", "", todos},
        {"Direccion", "Rambla", {"1|Zoe|C1|091|Salto"}},
        {"Ident", "4", {"4|Bruno|||"}},
        {"Ident", " 2 ", {"2|Ana|C2||"}},
        {"Ident", "3", {}},                            // deactivated: not found among the active
        {"nombre", "Ana", {}},                         // letter case counts: an empty list
        {"Otra", "Ana", {}},
    };
    abrir(QStringLiteral("ACTIVOS"), QStringLiteral("Desactivar"), [&](frmListadoClientes& f) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.opcion) + " / " + c.texto);
            buscar(f, QString::fromLatin1(c.opcion), QString::fromLatin1(c.texto));
            EXPECT_EQ(gridRows(*f.MSFlexGridClientes), c.filas);
            // Here a search keeps the unaccented phone header, unlike the pick list.
            EXPECT_EQ(f.MSFlexGridClientes->textMatrix(0, 3), "Telefono");
            EXPECT_EQ(f.txtBusClientes->text(), QString::fromLatin1(c.texto));   // kept
        }
    });
}

TEST_F(CustomerListing, SearchThatCannotRunLeavesTheListAsItIs)
{
    abrir(QStringLiteral("ACTIVOS"), QStringLiteral("Desactivar"), [&](frmListadoClientes& f) {
        buscar(f, QStringLiteral("Nombre"), QStringLiteral("Zo"));
        const QStringList antes = gridRows(*f.MSFlexGridClientes);
        ASSERT_EQ(antes, QStringList({"1|Zoe|C1|091|Salto"}));
        // The rename would appear if a query ran, so the unchanged rows prove that the search with
        // an empty option did nothing.
        db->exec("UPDATE Clientes SET Nombre = 'Zoe Cambiada' WHERE Ident = 1");   // a query would show it
        buscar(f, QString(), QStringLiteral("Zo"));
        EXPECT_EQ(gridRows(*f.MSFlexGridClientes), antes);
    });
}

TEST_F(CustomerListing, AnIdentThatIsNoWholeNumberEmptiesTheGridAndRunsNothing)
{
    abrir(QStringLiteral("ACTIVOS"), QStringLiteral("Desactivar"), [&](frmListadoClientes& f) {
        for (const char* texto : {"", "abc", "5x", "1,5", "1.5", "2 1"}) {
            SCOPED_TRACE(texto);
            // A name search first refills the grid, so an empty result cannot be left over from
            // the previous case.
            buscar(f, QStringLiteral("Nombre"), QStringLiteral("a"));
            ASSERT_FALSE(gridRows(*f.MSFlexGridClientes).isEmpty());
            // Overwriting a header shows whether the grid is rebuilt: an empty result comes back
            // with fresh headers.
            f.MSFlexGridClientes->setTextMatrix(0, 0, QStringLiteral("cambiado"));
            buscar(f, QStringLiteral("Ident"), QString::fromLatin1(texto));
            EXPECT_TRUE(gridRows(*f.MSFlexGridClientes).isEmpty());
            EXPECT_EQ(f.MSFlexGridClientes->textMatrix(0, 0), "Ident");
            EXPECT_EQ(f.MSFlexGridClientes->textMatrix(0, 4), "Localidad");
        }
    });
}

TEST_F(CustomerListing, DesactivarMovesTheCustomerOutAndClearsTheSelection)
{
    abrir(QStringLiteral("ACTIVOS"), QStringLiteral("Desactivar"), [&](frmListadoClientes& f) {
        // Row 2 of the active mode is customer 4.
        f.MSFlexGridClientes->clickCell(2, 1);   // Bruno
        ASSERT_TRUE(f.Command1->isEnabled());
        messages->answerNext(MsgAnswer::No);
        f.Command1->click();
        // After the No, customer 4 stays active and the grid keeps its three rows.
        EXPECT_EQ(db->scalar("SELECT Activo FROM Clientes WHERE Ident = 4").toInt(), 1);
        EXPECT_EQ(gridRows(*f.MSFlexGridClientes).size(), 3);

        // The second click gets no scripted answer, so the question is accepted and the customer
        // is moved.
        f.Command1->click();
        EXPECT_EQ(db->scalar("SELECT Activo FROM Clientes WHERE Ident = 4").toInt(), 0);
        // The grid is refilled for the mode, and the option and search boxes are cleared.
        EXPECT_EQ(gridRows(*f.MSFlexGridClientes), QStringList({"2|Ana|C2||", "1|Zoe|C1|091|Salto"}));
        EXPECT_EQ(f.MSFlexGridClientes->textMatrix(0, 0), "Ident");
        EXPECT_EQ(f.cboBusClientes->currentText(), "");
        EXPECT_EQ(f.txtBusClientes->text(), "");
        // Zoe now stands in the selected row; nothing acts on her until a new click.
        EXPECT_FALSE(f.Command1->isEnabled());
        // The selection goes back to the header row.
        EXPECT_EQ(f.MSFlexGridClientes->rowSel(), 0);
        f.Command1->click();
        // A click on the disabled button changes nothing, so two active customers remain.
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Clientes WHERE Activo = 1").toInt(), 2);
        // With the option box empty, Enter does nothing.
        f.txtBusClientes->setText(QStringLiteral("Ana"));
        QTest::keyClick(f.txtBusClientes, Qt::Key_Return);
        EXPECT_EQ(gridRows(*f.MSFlexGridClientes).size(), 2);
    });
    EXPECT_EQ(messages->texts(), QStringList({"Desea dar de baja al cliente", "Desea dar de baja al cliente",
                                              "El cliente se dió de baja con éxito"}));
}

TEST_F(CustomerListing, ActivarMovesADeactivatedCustomerBack)
{
    abrir(QStringLiteral("BORRADOS"), QStringLiteral("Activar"), [&](frmListadoClientes& f) {
        f.MSFlexGridClientes->clickCell(1, 0);   // Beto
        f.Command1->click();
        EXPECT_EQ(gridRows(*f.MSFlexGridClientes), QStringList({"5|Carla||095|"}));
        // Only customer 5 is left, in row 1, so row 3 selects no customer and the button stays
        // disabled.
        f.MSFlexGridClientes->clickCell(3, 0);   // below the last customer
        EXPECT_FALSE(f.Command1->isEnabled());
    });
    EXPECT_EQ(messages->texts(), QStringList({"Desea dar de alta al cliente", "El cliente se dió de alta con éxito"}));
    EXPECT_EQ(db->scalar("SELECT Activo FROM Clientes WHERE Ident = 3").toInt(), 1);
}

} // namespace
