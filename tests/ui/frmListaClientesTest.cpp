// The customer pick list against the real database: the list and its phone
// rule, the name search, and the pick writing exactly the boxes of each tag.
#include "customers/FilasClientes.h"
#include "customers/frmClientes.h"
#include "customers/frmListaClientes.h"
#include "deals/frmNegociosCliente.h"
#include "support/GridRows.h"
#include "support/QtPrinters.h"
#include "support/WindowDatabaseTest.h"

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// Stands for an opener of a later subsystem: the boxes Text1 to Text7 under
// the window name that the pick list looks for.
class Abridor : public platform::Form {
public:
    // Becomes the object name of the window, and build reads it, so it must be set before the
    // window is shown.
    QString nombre;

protected:
    void build() override
    {
        setClientSize(3000, 3000);
        for (int i = 1; i <= 7; ++i) {
            auto* c = new QLineEdit(client());
            c->setObjectName(QStringLiteral("Text%1").arg(i));
            // "antes" marks a box as untouched. elegirDesde collects only the boxes whose text
            // differs from it.
            c->setText(QStringLiteral("antes"));
        }
        window()->setObjectName(nombre);
    }
};

// Five customers cover the phone rule and filtering. Customer 1 has a mobile. Customer 2 has an
// empty mobile and a landline. Customer 3 is deactivated. Customer 4 has a Null mobile and a
// landline. Customer 5 has a Null name.
class CustomerPickList : public WindowDatabaseTest {
protected:
    void SetUp() override
    {
        WindowDatabaseTest::SetUp();
        db->exec("INSERT INTO Clientes SET Ident = 1, Nombre = 'Zoe', Cedula = 'C1', Celular = '091', Telefono = '2601',"
                 " Ciudad = 'Salto', Activo = 1");
        // Customer 2 also carries the address, mail, tax number and notary that the AltaCliente
        // pick copies.
        db->exec("INSERT INTO Clientes SET Ident = 2, Nombre = 'Ana', Cedula = 'C2', Celular = '', Telefono = '2602',"
                 " Ciudad = NULL, Activo = 1, Direccion = 'Dir 2', Mail = 'm2', Rut = 'r2', Escribano = 'QUENDA MIRVEL'");
        db->exec("INSERT INTO Clientes SET Ident = 3, Nombre = 'Beto', Cedula = 'C3', Celular = NULL, Telefono = NULL,"
                 " Activo = 0");
        db->exec("INSERT INTO Clientes SET Ident = 4, Nombre = 'Bruno', Cedula = 'C4', Celular = NULL, Telefono = '2604',"
                 " Activo = 1");
        // With a Null name, customer 5 sorts first on opening, as "5||||". A name search drops it.
        db->exec("INSERT INTO Clientes SET Ident = 5, Nombre = NULL, Activo = 1");
    }

    // The headers are the texts of row 0 in the five columns.
    static QStringList encabezados(const frmListaClientes& l)
    {
        QStringList out;
        for (int c = 0; c < 5; ++c)
            out << l.MSFlexGridClientes->textMatrix(0, c);
        return out;
    }

    // Opens the pick list with the tag lugar and runs accion while it is shown.
    void abrirLista(const QString& lugar, const std::function<void(frmListaClientes&)>& accion)
    {
        frmListaClientes& l = platform::form<frmListaClientes>();
        l.lugar = lugar;
        // Queued before showModal so that accion runs while the list is shown. The lambda refers
        // to accion, which lives until showModal returns.
        modal->then<frmListaClientes>(accion);
        l.showModal();
    }

    // The boxes of an opener window named nombre after the pick list, opened
    // over it with lugar, picked the customer of grid row fila.
    std::map<QString, QString> elegirDesde(const QString& nombre, const QString& lugar, int fila)
    {
        // The opener is opened modally. Inside it, the pick list is opened over it and a row is
        // clicked. The boxes the pick wrote are then read while the opener is still open.
        Abridor& a = platform::form<Abridor>();
        a.nombre = nombre;
        std::map<QString, QString> cajas;
        modal->then<Abridor>([&](Abridor& f) {
            // A click in the name column of a customer row picks that customer and closes the
            // list.
            abrirLista(lugar, [&](frmListaClientes& l) { l.MSFlexGridClientes->clickCell(fila, 1); });
            for (QLineEdit* c : f.window()->findChildren<QLineEdit*>())
                if (c->text() != QLatin1String("antes"))
                    cajas[c->objectName()] = c->text();
        });
        a.showModal();
        return cajas;
    }
};

TEST_F(CustomerPickList, ListsActiveCustomersByNameWithThePhoneOfTheList)
{
    abrirLista(QStringLiteral("Negocio"), [](frmListaClientes& l) {
        EXPECT_EQ(l.caption(), "Lista de Clientes");
        // On opening, the phone header has no accent. After a search it gains one.
        EXPECT_EQ(encabezados(l), QStringList({"Ident", "Nombre", "Cedula", "Telefono", "Localidad"}));
        // The phone is the mobile when it is neither Null nor empty, else the landline.
        EXPECT_EQ(gridRows(*l.MSFlexGridClientes), QStringList({"5||||", "2|Ana|C2|2602|", "4|Bruno|C4|2604|", "1|Zoe|C1|091|Salto"}));
        EXPECT_EQ(l.MSFlexGridClientes->colWidth(1), 6000);
    });
}

TEST_F(CustomerPickList, NamesStayAlignedLeftEvenWhenTheyLookLikeNumbers)
{
    db->exec("INSERT INTO Clientes SET Ident = 6, Nombre = '1500', Cedula = '3.456.789', Telefono = '2606', Activo = 1");
    abrirLista(QStringLiteral("Negocio"), [](frmListaClientes& l) {
        // The alignment is checked both on opening and after a search for "15", so the refill done
        // by a search keeps the same rule.
        for (const QString& busqueda : {QStringLiteral("(none)"), QStringLiteral("15")}) {
            SCOPED_TRACE(busqueda.toStdString());
            if (busqueda != QLatin1String("(none)")) {
                l.txtBC1->setText(busqueda);
                QTest::keyClick(l.txtBC1, Qt::Key_Return);
            }
            // indexOf gives -1 when the row is missing. The +1 then makes 0, which the ASSERT
            // rejects. Otherwise it gives the grid row, since row 0 holds the headers.
            const int fila = gridRows(*l.MSFlexGridClientes).indexOf(QStringLiteral("6|1500|3.456.789|2606|")) + 1;
            ASSERT_GT(fila, 0);
            const platform::FlexGrid& grid = *l.MSFlexGridClientes;
            EXPECT_EQ(cellAlignment(grid, fila, kClienteNombre), Qt::AlignLeft);
            EXPECT_EQ(cellAlignment(grid, fila, kClienteIdent), Qt::AlignRight);
            EXPECT_EQ(cellAlignment(grid, fila, kClienteCedula), Qt::AlignRight);
            EXPECT_EQ(cellAlignment(grid, fila, kClienteTelefono), Qt::AlignRight);
        }
    });
}

TEST_F(CustomerPickList, NameSearchNarrowsTheListEmptiesTheBoxAndHeadsThePhoneWithItsAccent)
{
    abrirLista(QStringLiteral("Negocio"), [](frmListaClientes& l) {
        const struct {
            QString texto;
            QStringList filas;
        } casos[] = {
            {QStringLiteral("B"), {"4|Bruno|C4|2604|"}},   // the deactivated Beto never appears
            {QStringLiteral("%"), {"2|Ana|C2|2602|", "4|Bruno|C4|2604|", "1|Zoe|C1|091|Salto"}},
            {QString(), {"2|Ana|C2|2602|", "4|Bruno|C4|2604|", "1|Zoe|C1|091|Salto"}},   // Null names drop out
            {QStringLiteral("x'y"), {}},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.texto.toStdString());
            l.txtBC1->setText(c.texto);
            QTest::keyClick(l.txtBC1, Qt::Key_Return);
            EXPECT_EQ(gridRows(*l.MSFlexGridClientes), c.filas);
            // Each search empties the search box and rewrites the headers, now with the accented
            // phone header.
            EXPECT_EQ(l.txtBC1->text(), "");
            EXPECT_EQ(encabezados(l), QStringList({"Ident", "Nombre", "Cedula", "Teléfono", "Localidad"}));
        }
    });
}

TEST_F(CustomerPickList, EachTagWritesExactlyItsBoxesAndAnUnknownTagWritesNothing)
{
    using Cajas = std::map<QString, QString>;
    const struct {
        const char* ventana;
        const char* lugar;
        Cajas escrito;
    } casos[] = {
        {"frmRefinanciacionCliente", "Refinanciacion", {{"Text1", "2"}, {"Text2", "Ana"}}},
        {"frmMovEC", "MovEC", {{"Text1", "2"}, {"Text2", "Ana"}}},
        {"frmListadoDeudaCliente", "LDC", {{"Text1", "2"}, {"Text2", "Ana"}, {"Text6", "2602"}}},
        {"frmListadoDeudaCliente", "ldc", {}},            // letter case counts
        {"frmMovEC", "Refinanciacion", {}},              // the tag names another window
        {"frmMovEC", "", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.ventana) + " " + c.lugar);
        // Grid row 2 is customer 2, because the Null-named customer 5 fills row 1. That is why
        // every tag that writes puts "2" into Text1.
        EXPECT_EQ(elegirDesde(QString::fromLatin1(c.ventana), QString::fromLatin1(c.lugar), 2), c.escrito);
        // The list closes after any pick, even when the tag wrote no box.
        EXPECT_FALSE(platform::form<frmListaClientes>().isLoaded());   // the pick list closed
    }
}

TEST_F(CustomerPickList, TheDealWindowsBuscarReceivesNumberAndName)
{
    frmNegociosCliente& n = platform::form<frmNegociosCliente>();
    n.lugar = QStringLiteral("Alta");
    modal->then<frmNegociosCliente>([&](frmNegociosCliente& f) {
        f.Text3->setText(QStringLiteral("N-7"));
        // The deal window opens the list with the tag "Negocio". Row 4 is customer 1, and a click
        // in the phone column picks just like a click in the name column.
        modal->then<frmListaClientes>([](frmListaClientes& l) {
            EXPECT_EQ(l.lugar, "Negocio");
            l.MSFlexGridClientes->clickCell(4, 3);
        });
        f.Command1->click();
        EXPECT_EQ(f.Text1->text(), "1");
        EXPECT_EQ(f.Text2->text(), "Zoe");
        // The pick writes only the number and the name. The deal number typed earlier is kept.
        EXPECT_EQ(f.Text3->text(), "N-7");
    });
    n.showModal();
}

TEST_F(CustomerPickList, SalirClosesTheListWithoutWriting)
{
    Abridor& a = platform::form<Abridor>();
    a.nombre = QStringLiteral("frmListadoDeudaCliente");
    modal->then<Abridor>([&](Abridor& f) {
        abrirLista(QStringLiteral("LDC"), [](frmListaClientes& l) {
            // setRow selects customer 2 without a click, so nothing is picked before Salir closes
            // the list.
            l.MSFlexGridClientes->setRow(2);
            l.mnuSalir->trigger();
            EXPECT_FALSE(l.isLoaded());
        });
        for (QLineEdit* c : f.window()->findChildren<QLineEdit*>())
            EXPECT_EQ(c->text(), "antes") << c->objectName().toStdString();
    });
    a.showModal();
}

TEST_F(CustomerPickList, AClickBelowTheLastCustomerKeepsTheListOpen)
{
    bool abierta = false;
    abrirLista(QStringLiteral("LDC"), [&](frmListaClientes& l) {
        // The list has four customer rows, so row 6 lies below them and picks nothing.
        l.MSFlexGridClientes->clickCell(6, 0);
        abierta = l.isLoaded();
    });
    EXPECT_TRUE(abierta);
}

TEST_F(CustomerPickList, AltaClienteReadsAfreshAndSkipsACustomerDeactivatedMeanwhile)
{
    frmClientes& f = platform::form<frmClientes>();
    // Text12, Text10, Text8 and Text9 are set before the pick, and the expected data shows that
    // the pick leaves them as they were.
    f.editar = true;   // no counter read; boxes as a test sets them
    modal->then<frmClientes>([&](frmClientes& c) {
        c.Text12->setText(QStringLiteral("77"));
        c.Text10->setText(QStringLiteral("N-77"));
        c.Text8->setText(QStringLiteral("Ref"));
        c.Text9->setText(QStringLiteral("CRef"));
        abrirLista(QStringLiteral("AltaCliente"), [&](frmListaClientes& l) {
            // Changed on the server after the list was filled: the fresh values are copied.
            db->exec("UPDATE Clientes SET Telefono = '2999', Celular = NULL WHERE Ident = 2");
            l.MSFlexGridClientes->clickCell(2, 0);
        });
        // Customer 2's Null city arrives as an empty text.
        EXPECT_EQ(c.datos(), (DatosCliente{"77", "Ana", "Dir 2", "C2", "2999", "", "", "m2", "N-77", "r2",
                                           "QUENDA MIRVEL", "Ref", "CRef"}));
        c.Text1->setText(QStringLiteral("sin cambio"));
        abrirLista(QStringLiteral("AltaCliente"), [&](frmListaClientes& l) {
            // Row 3 is customer 4. Once it is deactivated, the fresh read finds no active customer
            // and writes nothing, so Text1 keeps its text.
            db->exec("UPDATE Clientes SET Activo = 0 WHERE Ident = 4");
            l.MSFlexGridClientes->clickCell(3, 0);
        });
        EXPECT_EQ(c.Text1->text(), "sin cambio");
    });
    f.showModal();
}

} // namespace
