/*
 * Tests the resellers window against a real database through the form instance held by
 * platform::form. The fixture opens it by load followed by activate, writes rows and the counter
 * straight to the database, and reads the table as "Ident=Nombre" and the grid as "Ident|Nombre"
 * for comparison. The tests cover the next number shown from Contadores, inserts that take the
 * counter's current value, refused inserts, and deletion from a chosen grid row. They also show
 * that each activation refills the grid.
 */
#include "app/frmRevendedores.h"
#include "support/GridRows.h"
#include "support/WindowDatabaseTest.h"

using namespace platform;

namespace {

class RevendedoresTest : public WindowDatabaseTest {
protected:
    // activate refills the grid from the table, which the last test relies on.
    frmRevendedores& abrir()
    {
        auto& f = form<frmRevendedores>();
        f.load();
        f.activate();
        return f;
    }
    void agregar(int ident, const QString& nombre)
    {
        db->exec("insert into Revendedores set Ident = ?, Nombre = ?", {ident, nombre});
    }
    void contador(int siguiente) { db->exec("update Contadores set Revendedores = ?", {siguiente}); }
    QStringList filas() { return tableRows(*db, "select Ident, Nombre from Revendedores order by Ident"); }
    static QStringList grilla(frmRevendedores& f) { return gridRows(*f.MSFlexGrid1); }
    void ingresar(frmRevendedores& f, const QString& nombre)
    {
        f.Text2->setText(nombre);
        f.Command1->click();
    }
};

const QString kIngresado = QString::fromUtf8("El revendedor se ingresó con éxito");
const QString kEliminado = QString::fromUtf8("El revendedor se eliminó con éxito");

} // namespace

// With no counters row the first number shown is 1. The grid is designed with 5000 rows and the
// delete button starts disabled.
TEST_F(RevendedoresTest, OnAnEmptyCountersTableTheFirstResellerGetsNumberOne)
{
    db->exec("delete from Contadores");
    auto& f = abrir();
    EXPECT_EQ(f.caption(), "Revendedores oficiales");
    EXPECT_EQ(f.Text1->text(), "1");
    EXPECT_TRUE(f.Text1->isReadOnly());
    EXPECT_EQ(f.MSFlexGrid1->textMatrix(0, 0), "Ident");
    EXPECT_EQ(f.MSFlexGrid1->textMatrix(0, 1), "Nombre");
    EXPECT_EQ(f.MSFlexGrid1->colWidth(1), 5500);
    EXPECT_EQ(f.MSFlexGrid1->rows(), 5000);
    EXPECT_FALSE(f.Command2->isEnabled());

    ingresar(f, "AUTOS DEL SUR");
    EXPECT_EQ(messages->texts(), (QStringList{"Desea ingresar al nuevo revendedor", kIngresado}));
    EXPECT_EQ(messages->records()[0].icon, MsgIcon::Question);
    EXPECT_EQ(filas(), QStringList{"1=AUTOS DEL SUR"});
    EXPECT_EQ(f.Text1->text(), "2");
    EXPECT_EQ(f.Text2->text(), "");
}

TEST_F(RevendedoresTest, InsertTakesTheCounterAndListsByNumberKeepingSameNames)
{
    contador(7);
    agregar(3, "ZETA");
    agregar(9, "ALFA");
    auto& f = abrir();
    EXPECT_EQ(f.Text1->text(), "7");
    EXPECT_EQ(grilla(f), (QStringList{"3|ZETA", "9|ALFA"}));

    // Another workstation takes number 7 meanwhile: the row gets the number the counter gives.
    contador(8);
    ingresar(f, "O'NEILL");
    ingresar(f, "O'NEILL");
    EXPECT_EQ(filas(), (QStringList{"3=ZETA", "8=O'NEILL", "9=ALFA", "9=O'NEILL"}));
    EXPECT_EQ(f.Text1->text(), "10");
}

TEST_F(RevendedoresTest, ARefusedInsertUsesUpNoNumber)
{
    contador(5);
    auto& f = abrir();
    // A name longer than the column makes the insert fail with a Critical message. No row is
    // written and the counter stays at 5, which the next insert uses.
    ingresar(f, QString(300, QLatin1Char('X')));   // longer than the column
    ASSERT_EQ(messages->records().size(), 2u);
    EXPECT_EQ(messages->records()[1].icon, MsgIcon::Critical);
    EXPECT_TRUE(filas().isEmpty());
    EXPECT_EQ(db->scalar("select Revendedores from Contadores").toInt(), 5);

    ingresar(f, "AUTOS DEL SUR");
    EXPECT_EQ(filas(), QStringList{"5=AUTOS DEL SUR"});
}

TEST_F(RevendedoresTest, EmptyNameOrNoInsertsNothing)
{
    auto& f = abrir();
    // An empty name shows no message at all.
    ingresar(f, "");
    EXPECT_TRUE(messages->records().empty());
    messages->answerNext(MsgAnswer::No);
    ingresar(f, "NORTE");
    EXPECT_EQ(messages->texts(), QStringList{"Desea ingresar al nuevo revendedor"});
    EXPECT_TRUE(filas().isEmpty());
    EXPECT_EQ(f.Text1->text(), "1");
    EXPECT_EQ(f.Text2->text(), "NORTE");
}

TEST_F(RevendedoresTest, EliminarDeletesTheChosenResellerAndLeavesNoRowChosen)
{
    contador(4);
    agregar(1, "UNO");
    agregar(2, "DOS");
    agregar(3, "TRES");
    auto& f = abrir();
    // Row 4 follows the three data rows and is empty, so choosing it leaves Eliminar disabled.
    f.MSFlexGrid1->clickCell(4, 0);  // the empty row after the data
    EXPECT_FALSE(f.Command2->isEnabled());
    f.MSFlexGrid1->clickCell(3, 1);
    EXPECT_TRUE(f.Command2->isEnabled());
    f.Text2->setText("a medio escribir");
    f.Command2->click();
    EXPECT_EQ(messages->texts(), (QStringList{"Desea eliminar al revendedor", kEliminado}));
    EXPECT_EQ(messages->records()[0].icon, MsgIcon::Question);
    EXPECT_EQ(filas(), (QStringList{"1=UNO", "2=DOS"}));
    // The highest number went, yet the next number stays.
    EXPECT_EQ(f.Text1->text(), "4");
    EXPECT_EQ(f.Text2->text(), "");
    EXPECT_FALSE(f.Command2->isEnabled());
    EXPECT_EQ(f.MSFlexGrid1->rowSel(), 0);

    messages->clear();
    messages->answerNext(MsgAnswer::No);
    f.MSFlexGrid1->clickCell(1, 0);
    f.Command2->click();
    EXPECT_EQ(messages->texts(), QStringList{"Desea eliminar al revendedor"});
    EXPECT_EQ(filas().size(), 2);
}

TEST_F(RevendedoresTest, EliminarOfAResellerAlreadyGoneWarns)
{
    agregar(5, "CINCO");
    auto& f = abrir();
    f.MSFlexGrid1->clickCell(1, 0);
    // The row is deleted behind the window, so Eliminar warns. The grid ends up with no data rows.
    db->exec("delete from Revendedores");
    f.Command2->click();
    ASSERT_EQ(messages->records().size(), 2u);
    EXPECT_EQ(messages->records()[1].icon, MsgIcon::Warning);
    EXPECT_TRUE(messages->records()[1].text.startsWith(QString::fromUtf8("Atención")));
    EXPECT_EQ(grilla(f), QStringList{});
}

TEST_F(RevendedoresTest, EveryActivationRefillsAndMoreResellersThanDesignRowsAreAllListed)
{
    auto c = db->connect();
    // Fills 5003 resellers, more than the grid's 5000 design rows. All of them are listed,
    // followed by an empty row.
    c->exec("insert into Revendedores (Ident, Nombre) select seq, concat('REV ', seq) from seq_1_to_5003");
    auto& f = abrir();
    EXPECT_EQ(f.listado.count(), 5003);
    EXPECT_EQ(f.MSFlexGrid1->textMatrix(5003, 1), "REV 5003");
    EXPECT_EQ(f.MSFlexGrid1->textMatrix(5004, 0), "");

    agregar(6000, "NUEVO");
    // Activating again lists the reseller added since the last fill.
    f.activate();
    EXPECT_EQ(f.MSFlexGrid1->textMatrix(5004, 1), "NUEVO");
}
