// The typical road: "Alta Cliente" enters a customer, the answer Yes to a new
// deal opens the deal window for that customer, and the deal is stored.
#include "customers/frmClientes.h"
#include "app/frmPrincipal.h"
#include "deals/frmNegociosCliente.h"
#include "support/WindowDatabaseTest.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

// The fixture adds nothing: the test uses its database, its queue of modal windows and its record
// of messages as they are.
class NegocioDesdeAltaCliente : public WindowDatabaseTest {};

TEST_F(NegocioDesdeAltaCliente, ANewCustomerGetsANewDeal)
{
    // With the counter at 40, the customer entered here gets number 40, which the deal window
    // shows as its customer and the stored deal keeps as IdCliente.
    db->exec("UPDATE Contadores SET Clientes = 40");
    // A single reseller leaves Combo15 with one entry, so choosing index 0 stores that reseller's
    // Ident, 3, in the deal.
    db->exec("INSERT INTO Revendedores (Ident, Nombre) VALUES (3, 'AUTOS DEL SUR')");
    frmPrincipal& principal = platform::form<frmPrincipal>();
    principal.showMain();

    bool guardado = false;
    // Each handler runs when its window is shown modally. The deal window's handler is registered
    // inside this one, before Command1 is clicked, because that click saves the customer, and the
    // answer Yes then opens the deal window.
    modal->then<frmClientes>([&](frmClientes& c) {
        EXPECT_EQ(c.caption(), "Alta Cliente");
        c.Text10->setText(QStringLiteral("C-77"));
        c.Text1->setText(QStringLiteral("María Núñez"));
        c.Text2->setText(QStringLiteral("Rambla 1"));
        c.Text3->setText(QStringLiteral("1.234.567-8"));
        modal->then<frmNegociosCliente>([&](frmNegociosCliente& n) {
            EXPECT_EQ(n.lugar, "Alta");
            EXPECT_EQ(n.Text1->text(), "40");
            EXPECT_EQ(n.Text2->text(), "María Núñez");
            EXPECT_EQ(n.Text3->text(), "C-77");   // the folder number proposed as the deal number
            ASSERT_EQ(n.Combo15->count(), 1);
            n.Text4->setText(QStringLiteral("BYD"));
            n.Text5->setText(QStringLiteral("DOLPHIN"));
            n.Text16->setText(QStringLiteral("XXX"));
            n.Text18->setText(QStringLiteral("0KM XXX"));
            n.Text34->setText(QStringLiteral("32000"));
            // Typed with a comma and stored as 1.5 in ComisionBYD.
            n.Text33->setText(QStringLiteral("1,5"));
            const int banco = n.Combo7->findText(QStringLiteral("BBVA"));
            n.Combo7->setCurrentIndex(banco);
            // setCurrentIndex does not emit activated, so the signal is emitted by hand to run
            // what picking the bank with the mouse runs.
            Q_EMIT n.Combo7->activated(banco);
            n.Text29->setText(QStringLiteral("15000"));
            n.Combo15->setCurrentIndex(0);
            n.Command2->click();
            // A successful save unloads the window, so a window still loaded after Command2 means
            // the deal was not stored.
            guardado = !n.isLoaded();
        });
        c.Command1->click();
    });
    // The whole chain of modal windows runs inside this trigger, so guardado is already final when
    // it is checked below.
    principal.menuItem(QStringLiteral("mnuClientesA"))->trigger();

    EXPECT_TRUE(guardado);
    EXPECT_EQ(modal->shown(), QStringList({"frmClientes", "frmNegociosCliente"}));
    // Both confirmation questions and both success messages appear, in the order shown.
    EXPECT_EQ(messages->texts(),
              QStringList({"Desea ingresar al nuevo cliente", "El cliente se ingresó con éxito",
                           "Desea crear un nuevo negocio con este cliente", "Desea Ingresar el Negocio al sistema",
                           "El Negocio se ingresó con éxito"}));
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Negocios").toInt(), 1);
    EXPECT_EQ(db->scalar("SELECT IdCliente FROM Negocios WHERE IdNegocio = 'C-77'").toInt(), 40);
    EXPECT_EQ(db->scalar("SELECT NombreCliente FROM Negocios").toString(), "María Núñez");
    EXPECT_EQ(db->scalar("SELECT Revendedor FROM Negocios").toString(), "3");
    EXPECT_EQ(db->scalar("SELECT ComisionBYD FROM Negocios").toString(), "1.5");
    EXPECT_EQ(db->scalar("SELECT PrecioChevrolet FROM Negocios").toString(), "");   // the unused maker pair of a new car
}

} // namespace
