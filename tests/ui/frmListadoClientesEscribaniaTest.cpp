// Customers by notary office against the real database.
#include "listings/deals/frmListadoClientesEscribania.h"
#include "support/GridRows.h"
#include "support/QtPrinters.h"
#include "support/WindowDatabaseTest.h"

#include <gtest/gtest.h>

namespace {

// Eight customers: customer 5 is deactivated, customer 3 has Nulls and a lower-case office, and
// customers 6 and 7 have a Null and an empty office.
class CustomersByNotary : public WindowDatabaseTest {
protected:
    void SetUp() override
    {
        WindowDatabaseTest::SetUp();
        const char* filas[] = {
            "1, 'Ana', 'C1', 'Calle 1', 'Salto', '11', 'QUENDA MIRVEL', 1",
            "2, 'Beto', 'C2', 'Calle 2', 'Rivera', '12', 'QUENDAVIA OSTRAL Y P.BRAVIK', 1",
            "3, 'Carla', NULL, NULL, NULL, NULL, 'quenda mirvel', 1",
            "4, 'Dario', 'C4', 'Calle 4', 'Melo', '14', 'ESC. QUORVEL LTDA Y ASOC.', 1",
            "5, 'Eva', 'C5', 'Calle 5', 'Minas', '15', 'QUENDA MIRVEL', 0",
            "6, 'Fede', 'C6', 'Calle 6', 'Durazno', '16', NULL, 1",
            "7, 'Gabi', 'C7', 'Calle 7', 'Florida', '17', '', 1",
            "8, 'Hugo', 'C8', 'Calle 8', 'Colonia', '18', 'OTRAS', 1",
        };
        // Each text supplies the values in the order of the column list.
        for (const char* f : filas)
            db->exec(QStringLiteral("INSERT INTO Clientes (Ident, Nombre, Cedula, Direccion, Ciudad, Numero, Escribano,"
                                    " Activo) VALUES (%1)")
                         .arg(QString::fromUtf8(f)));
    }

    void abrir(const std::function<void(frmListadoClientesEscribania&)>& accion)
    {
        auto& f = platform::form<frmListadoClientesEscribania>();
        // load runs before the action is queued and the window is shown.
        f.load();
        modal->then<frmListadoClientesEscribania>(accion);
        f.showModal();
    }

    static QStringList elegir(frmListadoClientesEscribania& f, const QString& entrada)
    {
        // setCurrentIndex alone does not emit activated, so it is emitted by hand as a user's
        // choice would. An entry the combo lacks gives index -1.
        f.Combo1->setCurrentIndex(f.Combo1->findText(entrada));
        emit f.Combo1->activated(f.Combo1->currentIndex());
        QStringList idents;
        for (const QString& fila : gridRows(*f.MSFlexGrid1))
            idents << fila.section('|', 0, 0);
        return idents;
    }
};

TEST_F(CustomersByNotary, OpeningListsEveryActiveCustomerByNumber)
{
    abrir([](frmListadoClientesEscribania& f) {
        // Opening lists all seven active customers in ascending Ident. Customer 3's Null fields
        // show empty, and the deactivated customer 5 is absent.
        EXPECT_EQ(gridRows(*f.MSFlexGrid1),
                  QStringList({"1|Ana|C1|Calle 1|Salto|11", "2|Beto|C2|Calle 2|Rivera|12", "3|Carla||||",
                               "4|Dario|C4|Calle 4|Melo|14", "6|Fede|C6|Calle 6|Durazno|16",
                               "7|Gabi|C7|Calle 7|Florida|17", "8|Hugo|C8|Calle 8|Colonia|18"}));
        EXPECT_EQ(f.Text1->text(), "7");
        // The opening headers differ from those a pick writes: this one is "C.I", and after a pick
        // row 0 starts with "Ident.".
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(0, 2), "C.I");
    });
}

TEST_F(CustomersByNotary, APickListsTheActiveCustomersHoldingItsKeyNewestFirst)
{
    abrir([](frmListadoClientesEscribania& f) {
        // "QUENDA" is also inside the second office; lower case never matches.
        EXPECT_EQ(elegir(f, "QUENDA MIRVEL"), QStringList({"2", "1"}));
        EXPECT_EQ(f.Text1->text(), "2");
        EXPECT_EQ(elegir(f, "QUENDAVIA OSTRAL Y P.BRAVIK"), QStringList({"2"}));
        EXPECT_EQ(elegir(f, "QUORVEL LTDA"), QStringList({"4"}));
        EXPECT_EQ(elegir(f, "OTRAS"), QStringList({"8"}));
        EXPECT_EQ(elegir(f, "FAUNETA PERSOLLI"), QStringList());
        // An entry nobody holds empties the grid and sets the count to 0.
        EXPECT_EQ(f.Text1->text(), "0");
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(0, 0), "Ident.");
    });
}

} // namespace
