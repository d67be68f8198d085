/*
 * Tests the commission-rate window against the real database. Fixture helpers insert rows straight
 * into Comisiones, read them back sorted as "name=rate", and read the grid as "name|rate" lines in
 * the order shown. Typing both boxes and pressing Command1 enters a row. After a row click
 * switches Command1 to "Editar", the same press updates every row of that institution, and
 * Command2 deletes the clicked row. Rates are typed with a comma or a point and shown with a
 * comma. The last tests call ComisionDeInstitucion, IngresarComision and ModificarComision
 * directly, the latter two inside EjecutarAccion.
 */
#include "app/frmComisiones.h"
#include "data/Accion.h"
#include "data/ModConexion.h"
#include "data/ModVarios.h"
#include "support/GridRows.h"
#include "support/WindowDatabaseTest.h"

#include <QAction>

using namespace platform;

namespace {

class ComisionesTest : public WindowDatabaseTest {
protected:
    frmComisiones& abrir()
    {
        // abrir calls load and then activate, in that order, as showing the window would, before
        // any test reads the grid.
        auto& f = form<frmComisiones>();
        f.load();
        f.activate();
        return f;
    }
    void agregar(const QString& institucion, const QVariant& comision)
    {
        db->exec("insert into Comisiones set Institucion = ?, Comision = ?", {institucion, comision});
    }
    QStringList filas()
    {
        // Stored rates come back with four decimals, so 1.5 reads as "1.5000".
        return tableRows(*db, "select Institucion, Comision from Comisiones order by Institucion, Comision");
    }
    static QStringList grilla(frmComisiones& f) { return gridRows(*f.MSFlexGrid1); }
    // Rows of the same institution come in no defined order.
    static QStringList ordenada(QStringList lista)
    {
        lista.sort();
        return lista;
    }
    static int filaDe(frmComisiones& f, const QString& celdas)
    {
        // indexOf gives -1 for a missing line, so a missing row yields 0, the header row. A line
        // at list index i sits at grid row i + 1, below the header.
        return int(grilla(f).indexOf(celdas)) + 1;
    }
    void ingresar(frmComisiones& f, const QString& institucion, const QString& comision)
    {
        f.Text1->setText(institucion);
        f.Text2->setText(comision);
        // The boxes are not cleared between calls, and each call types over both.
        f.Command1->click();
    }
};

const QString kExito = QString::fromUtf8("El registro ingresó con éxito");
const QString kBorrado = QString::fromUtf8("El registro se eliminó con éxito");

} // namespace

TEST_F(ComisionesTest, OpensWithTheRatesByInstitutionInTheRegionalNumberForm)
{
    agregar("SANTANDER", "2.5");
    agregar("BBVA", "1.125");
    agregar("HSBC", "3");
    agregar("SIN TASA", QVariant());
    auto& f = abrir();
    EXPECT_EQ(f.caption(), QString::fromUtf8("Configuración de Comisiones"));
    EXPECT_EQ(f.MSFlexGrid1->textMatrix(0, 0), QString::fromUtf8("Institución"));
    EXPECT_EQ(f.MSFlexGrid1->textMatrix(0, 1), QString::fromUtf8("Comisión(%)"));
    EXPECT_EQ(f.MSFlexGrid1->colWidth(0), 3700);
    // The grid keeps its 1000 design rows even with four rates.
    EXPECT_EQ(f.MSFlexGrid1->rows(), 1000);
    // Rates show with a comma and without trailing zeros, so 1.125 shows as "1,125" and 3 as "3".
    // A Null rate leaves its cell empty, and the rows are ordered by institution.
    EXPECT_EQ(grilla(f), (QStringList{"BBVA|1,125", "HSBC|3", "SANTANDER|2,5", "SIN TASA|"}));
    EXPECT_EQ(f.Command1->text(), "Ingresar");
    // With no row chosen, Borrar starts disabled.
    EXPECT_FALSE(f.Command2->isEnabled());
}

TEST_F(ComisionesTest, IngresarReadsACommaOrAPointAndAddsDuplicates)
{
    auto& f = abrir();
    ingresar(f, "BBVA", "1,5");
    // Spaces around the rate are ignored.
    ingresar(f, "HSBC", " 2.25 ");
    ingresar(f, "BBVA", "4");  // a second row of the same institution
    EXPECT_EQ(filas(), (QStringList{"BBVA=1.5000", "BBVA=4.0000", "HSBC=2.2500"}));
    EXPECT_EQ(ordenada(grilla(f)), (QStringList{"BBVA|1,5", "BBVA|4", "HSBC|2,25"}));
    // Six messages, a question and a success notice for each entry.
    ASSERT_EQ(messages->records().size(), 6u);
    EXPECT_EQ(messages->records()[0].text, "Desea ingresar el nuevo registro");
    EXPECT_EQ(messages->records()[0].icon, MsgIcon::Information);
    EXPECT_EQ(messages->records()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages->records()[1].text, kExito);
    // The boxes keep what was typed.
    EXPECT_EQ(f.Text1->text(), "BBVA");
}

TEST_F(ComisionesTest, ARateReadsItsOneSeparatorAsTheDecimalPoint)
{
    // A rate is a percentage: its one "." or "," is never digit grouping.
    auto& f = abrir();
    ingresar(f, "A", "1.175");
    ingresar(f, "B", "1,175");
    ingresar(f, "C", "1.250");
    ingresar(f, "D", "1.000,5");   // both separators: the typed amount's reading
    // A lone separator is always the decimal point, so "1.250" is 1.25, not 1250. Only "1.000,5",
    // with both separators, reads the point as grouping.
    EXPECT_EQ(filas(), (QStringList{"A=1.1750", "B=1.1750", "C=1.2500", "D=1000.5000"}));

    // An edit reads the rate alike.
    f.MSFlexGrid1->clickCell(filaDe(f, "C|1,25"), 1);
    ASSERT_EQ(f.Command1->text(), "Editar");
    ingresar(f, "C", "2.125");
    EXPECT_EQ(filas(), (QStringList{"A=1.1750", "B=1.1750", "C=2.1250", "D=1000.5000"}));
}

TEST_F(ComisionesTest, IncompleteInputOrNoDoesNothing)
{
    auto& f = abrir();
    struct Case {
        const char* institucion;
        const char* comision;
    };
    // An empty name, an empty rate, a word or two commas ask nothing and write nothing.
    for (const Case& c : {Case{"", "1"}, Case{"BBVA", ""}, Case{"BBVA", "uno"}, Case{"BBVA", "1,2,3"}}) {
        ingresar(f, c.institucion, c.comision);
        EXPECT_TRUE(messages->records().empty()) << c.institucion << " " << c.comision;
    }
    messages->answerNext(MsgAnswer::No);
    ingresar(f, "BBVA", "1");
    EXPECT_EQ(messages->texts(), QStringList{"Desea ingresar el nuevo registro"});
    EXPECT_TRUE(filas().isEmpty());
}

TEST_F(ComisionesTest, RowClickSwitchesToEditAndEditChangesEveryRowOfTheName)
{
    agregar("BBVA", "1");
    agregar("BBVA", "2");
    agregar("HSBC", "3");
    auto& f = abrir();
    // The row is looked up by its text, since rows of one institution come in no fixed order.
    f.MSFlexGrid1->clickCell(filaDe(f, "BBVA|2"), 1);
    EXPECT_EQ(f.Command1->text(), "Editar");
    EXPECT_EQ(f.Text1->text(), "BBVA");
    EXPECT_EQ(f.Text2->text(), "2");
    EXPECT_TRUE(f.Command2->isEnabled());

    f.Text2->setText("2,75");
    f.Command1->click();
    EXPECT_EQ(messages->texts(), (QStringList{"Desea editar el registro", kExito}));
    // Both rows of the institution take 2.75, not only the clicked one.
    EXPECT_EQ(filas(), (QStringList{"BBVA=2.7500", "BBVA=2.7500", "HSBC=3.0000"}));
    // The boxes and the mode stay: a second press asks and saves again.
    EXPECT_EQ(f.Command1->text(), "Editar");
    EXPECT_EQ(f.Text2->text(), "2,75");
    f.Command1->click();
    EXPECT_EQ(messages->texts().size(), 4);

    // A click on an empty row goes back to entering.
    f.MSFlexGrid1->clickCell(10, 0);
    EXPECT_EQ(f.Command1->text(), "Ingresar");
    EXPECT_EQ(f.Text1->text(), "");
    EXPECT_FALSE(f.Command2->isEnabled());
}

TEST_F(ComisionesTest, EditOfANameWithoutRowsWarnsInsteadOfSuccess)
{
    agregar("BBVA", "1");
    auto& f = abrir();
    f.MSFlexGrid1->clickCell(1, 0);
    // No row has the new name, so the update changes nothing and a warning replaces the success
    // notice.
    f.Text1->setText("BBVA URUGUAY");
    f.Command1->click();
    ASSERT_EQ(messages->records().size(), 2u);
    EXPECT_EQ(messages->records()[1].icon, MsgIcon::Warning);
    EXPECT_TRUE(messages->records()[1].text.startsWith(QString::fromUtf8("Atención")));
    EXPECT_EQ(filas(), QStringList{"BBVA=1.0000"});
}

TEST_F(ComisionesTest, EditToTheSameRateStillSucceeds)
{
    agregar("BBVA", "1.5");
    auto& f = abrir();
    f.MSFlexGrid1->clickCell(1, 0);
    // Saving the unchanged rate still reports success.
    f.Command1->click();
    EXPECT_EQ(messages->texts().last(), kExito);
}

TEST_F(ComisionesTest, BorrarRemovesOnlyTheRowOfThatNameAndRate)
{
    agregar("BBVA", "1.5");
    agregar("BBVA", "0.1234");
    agregar("O'HIGGINS", "2");
    auto& f = abrir();
    ASSERT_EQ(ordenada(grilla(f)), (QStringList{"BBVA|0,1234", "BBVA|1,5", "O'HIGGINS|2"}));
    f.MSFlexGrid1->clickCell(filaDe(f, "BBVA|0,1234"), 0);
    // The deletion matches the name and the rate, so the institution's other row remains.
    f.Command2->click();
    EXPECT_EQ(messages->texts(), (QStringList{"Desea borrar el registro", kBorrado}));
    EXPECT_EQ(messages->records()[0].icon, MsgIcon::Question);
    EXPECT_EQ(filas(), (QStringList{"BBVA=1.5000", "O'HIGGINS=2.0000"}));
    EXPECT_EQ(f.Text1->text(), "");
    EXPECT_EQ(f.Text2->text(), "");
    // The refill leaves no row chosen: the next row moved up is not deleted unasked.
    EXPECT_FALSE(f.Command2->isEnabled());
    EXPECT_EQ(f.MSFlexGrid1->rowSel(), 0);

    // A name with an apostrophe is matched as typed.
    f.MSFlexGrid1->clickCell(filaDe(f, "O'HIGGINS|2"), 0);
    // The chosen name is kept as stored, apostrophe included.
    ASSERT_EQ(f.listado.selected(0), "O'HIGGINS");
    f.Command2->click();
    EXPECT_EQ(filas(), QStringList{"BBVA=1.5000"});
}

TEST_F(ComisionesTest, BorrarOfARowWithoutRateAndOfARowAlreadyGone)
{
    agregar("BBVA", QVariant());
    agregar("HSBC", "1");
    auto& f = abrir();
    f.MSFlexGrid1->clickCell(1, 0);
    // A row with a Null rate is deleted like any other.
    f.Command2->click();
    EXPECT_EQ(messages->texts().last(), kBorrado);
    EXPECT_EQ(filas(), QStringList{"HSBC=1.0000"});

    // Another workstation deletes the row first.
    f.MSFlexGrid1->clickCell(1, 0);
    // Every row is deleted behind the window's back, so the clicked row no longer exists.
    db->exec("delete from Comisiones");
    messages->clear();
    f.Command2->click();
    ASSERT_EQ(messages->records().size(), 2u);
    EXPECT_EQ(messages->records()[1].icon, MsgIcon::Warning);
    EXPECT_TRUE(messages->records()[1].text.startsWith(QString::fromUtf8("Atención")));
    // After the warning, the grid is refilled from the now empty table.
    EXPECT_EQ(grilla(f), QStringList{});

    messages->clear();
    // Answering No to the delete question keeps the row.
    messages->answerNext(MsgAnswer::No);
    agregar("HSBC", "1");
    f.Listar();
    f.MSFlexGrid1->clickCell(1, 0);
    f.Command2->click();
    EXPECT_EQ(messages->texts(), QStringList{"Desea borrar el registro"});
    EXPECT_EQ(filas(), QStringList{"HSBC=1.0000"});
}

TEST_F(ComisionesTest, MoreRatesThanTheGridsDesignRowsAreAllListed)
{
    auto c = db->connect();
    // This adds 1005 rows, more than the 1000 design rows. Padding to four digits makes name order
    // match numeric order, so "BANCO 1005" comes last, at grid row 1005.
    c->exec("insert into Comisiones (Institucion, Comision) "
            "select concat('BANCO ', lpad(seq, 4, '0')), 1 from seq_1_to_1005");
    auto& f = abrir();
    EXPECT_EQ(f.listado.count(), 1005);
    EXPECT_EQ(f.MSFlexGrid1->textMatrix(1005, 0), "BANCO 1005");
    EXPECT_EQ(f.MSFlexGrid1->textMatrix(1006, 0), "");
}

TEST_F(ComisionesTest, ComisionDeInstitucion)
{
    agregar("BBVA", "1.5");
    agregar("BBVA", "2.5");
    agregar("O'HIGGINS", "3.25");
    AbrirConexion();
    const QString bbva = ComisionDeInstitucion("BBVA");
    // With two rates for one institution, either may come back.
    EXPECT_TRUE(bbva == "1.5" || bbva == "2.5") << bbva.toStdString();
    EXPECT_EQ(ComisionDeInstitucion("O'HIGGINS"), "3.25");
    // An institution with no row gives "0".
    EXPECT_EQ(ComisionDeInstitucion("SANTANDER"), "0");
    CerrarConexion();
}

TEST_F(ComisionesTest, ARateThatIsNotANumberStopsTheActionAndWritesNothing)
{
    agregar("BBVA", "1.5");
    for (const char* tasa : {"abc", "1,2,3", ""}) {
        SCOPED_TRACE(tasa);
        messages->clear();
        // EjecutarAccion returns false when the action fails. The msgInfo after the failing call
        // is never reached, so only the Critical error is recorded.
        EXPECT_FALSE(EjecutarAccion([&] {
            AbrirConexion();
            IngresarComision("BBVA", QString::fromUtf8(tasa));
            msgInfo(kExito);
        }));
        EXPECT_FALSE(EjecutarAccion([&] {
            AbrirConexion();
            ModificarComision("BBVA", QString::fromUtf8(tasa));
            msgInfo(kExito);
        }));
        // Each rate gives two messages, one Critical error per action.
        ASSERT_EQ(messages->records().size(), 2u);
        for (const auto& r : messages->records())
            EXPECT_EQ(r.icon, MsgIcon::Critical) << r.text.toStdString();
    }
    EXPECT_EQ(filas(), QStringList{"BBVA=1.5000"});
}

TEST_F(ComisionesTest, SalirClosesTheWindow)
{
    auto& f = abrir();
    // The menu item is found by its object name.
    auto* salir = f.window()->findChild<QAction*>("mnuSalir");
    ASSERT_NE(salir, nullptr);
    EXPECT_EQ(salir->text(), "&Salir");
    salir->trigger();
    EXPECT_FALSE(f.isLoaded());
}
