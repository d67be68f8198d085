// The refinancing window against a real database: a new refinancing from the
// main menu with its number from the counter, an edit opened by "Detalles" of
// a deal list that rewrites only what the window shows of the one row loaded,
// the refusals of "Guardar", and the balance computed on Enter.
#include "app/frmPrincipal.h"
#include "customers/frmListaClientes.h"
#include "deals/frmListaNegociosCliente.h"
#include "receivables/frmRefinanciacionCliente.h"
#include "platform/Clock.h"
#include "platform/Regional.h"
#include "receivables/frmCuotas.h"
#include "receivables/frmVales.h"
#include "support/WindowDatabaseTest.h"

#include <QDate>
#include <QMap>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using platform::MsgAnswer;

namespace {

const QString kFaltan = QStringLiteral("Atención hay datos requeridos que faltan");
const QString kErrores = QStringLiteral("Atención hay errores en los datos");
const QString kInvalido = QStringLiteral("Atención el número de refinanciación no es válido");
const QString kNoEncontrada =
    QStringLiteral("Atención no se encontró la refinanciación a editar; no se guardó ningún cambio");
const QString kIngresar = QStringLiteral("Desea Ingresar la Refinanciacion al sistema");
const QString kIngresada = QStringLiteral("La Refinanciación se ingresó con éxito");
const QString kEditar = QStringLiteral("Desea editar la Refinanciación");
const QString kEditada = QStringLiteral("La Refinanciación se editó con éxito");

// A row as column name → text ("NULL" for a Null).
using Fila = QMap<QString, QString>;

class RefinancingWindow : public WindowDatabaseTest {
protected:
    void SetUp() override
    {
        WindowDatabaseTest::SetUp();
        // The clock is fixed at 31/12/2030 10:00, so a new refinancing opens with Text17 at
        // "31/12/2030". The clock it replaces is kept so TearDown can put it back.
        previousClock = platform::installClock([] { return QDateTime(QDate(2030, 12, 31), QTime(10, 0)); });
        // Customer 7 is the one the first test expects in row 1 of the customer pick list.
        // Customer 8 only appears as the stale idcli that the menu must clear.
        db->exec(QStringLiteral("insert into Clientes set Ident = 7, Nombre = 'ANA PEREZ', Activo = 1"));
        db->exec(QStringLiteral("insert into Clientes set Ident = 8, Nombre = 'BETO DIAZ', Activo = 1"));
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: the clock goes back before the base fixture tears down
        // the database.
        platform::installClock(previousClock);
        WindowDatabaseTest::TearDown();
    }

    // Every call returns the same instance from platform::form. lugar, idneg and idcli set on it
    // outlive a showing unless whoever opens the window resets them, which the first test relies
    // on.
    frmRefinanciacionCliente& ventana() { return platform::form<frmRefinanciacionCliente>(); }

    // Opens the window in the mode given and runs accion while it is shown.
    void abrir(const QString& lugar, const QString& idneg, const QString& idcli,
               const std::function<void(frmRefinanciacionCliente&)>& accion)
    {
        // The mode fields are set before showModal because the window reads them while it loads.
        // The action is queued with modal->then beforehand, since it has to run during the
        // showing.
        frmRefinanciacionCliente& f = ventana();
        f.lugar = lugar;
        f.idneg = idneg;
        f.idcli = idcli;
        modal->then<frmRefinanciacionCliente>(accion);
        f.showModal();
    }

    // Returns each matching row of Negocios as column name to text, with Null written as "NULL" so
    // an empty text and a Null compare unequal. Ordering by IdNeg lets two reads be compared
    // element by element.
    std::vector<Fila> filas(const QString& where, const QVariantList& valores = {})
    {
        auto c = db->connect();
        auto rs = c->execute(QStringLiteral("select * from Negocios where ") + where + QStringLiteral(" order by IdNeg"),
                             valores);
        std::vector<Fila> out;
        // An empty result returns before MoveFirst is called.
        if (rs->BOF())
            return out;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            Fila f;
            for (int i = 0; i < rs->fieldCount(); ++i)
                f[rs->fieldName(i)] = rs->at(i).isNull() ? QStringLiteral("NULL") : rs->at(i).toString();
            out.push_back(f);
        }
        return out;
    }
    // contador reads the refinancing counter; negocios counts every row of Negocios, whatever its
    // number.
    int contador() { return db->scalar(QStringLiteral("select Refinanciacion from Contadores")).toInt(); }
    int negocios() { return db->scalar(QStringLiteral("select count(*) from Negocios")).toInt(); }

    // Picks an entry by its exact visible text. A missing text fails the test with that text
    // printed, and the ASSERT leaves only this helper, not the calling test body.
    static void elegir(QComboBox* lista, const QString& texto)
    {
        const int i = lista->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        lista->setCurrentIndex(i);
    }

    std::function<QDateTime()> previousClock;
};

// The counter is set to 100041. The window previews it in Text3, and storing the refinancing moves
// the counter to 100042.
TEST_F(RefinancingWindow, ANewRefinancingFromTheMenuTakesTheCounterAndStoresEveryColumn)
{
    db->exec(QStringLiteral("update Contadores set Refinanciacion = 100041"));
    // Left over from a refinancing seen through "Detalles": the menu starts afresh.
    ventana().lugar = QStringLiteral("Edicion");
    // Stale edit state from an earlier "Detalles" opening. The expectations below check that
    // opening from the menu clears lugar and shows the counter, not this idneg.
    ventana().idneg = QStringLiteral("100000");
    ventana().idcli = QStringLiteral("8");

    platform::form<frmPrincipal>().showMain();
    modal->then<frmRefinanciacionCliente>([this](frmRefinanciacionCliente& f) {
        EXPECT_EQ(f.caption(), QStringLiteral("Refinanciación de Deuda del Cliente"));
        EXPECT_EQ(f.lugar, QString());
        EXPECT_EQ(f.Text3->text(), QStringLiteral("100041"));
        EXPECT_EQ(f.Text17->text(), QStringLiteral("31/12/2030"));
        EXPECT_FALSE(f.Text1->isEnabled());
        EXPECT_FALSE(f.Text3->isEnabled());
        EXPECT_TRUE(f.Command1->isEnabled());
        // All five currency boxes default to U$S; the bank and notary boxes start blank over 4 and
        // 5 entries.
        for (QComboBox* c : {f.Combo2.data(), f.Combo3.data(), f.Combo4.data(), f.Combo5.data(), f.Combo6.data()})
            EXPECT_EQ(c->currentText(), QStringLiteral("U$S")) << c->objectName().toStdString();
        EXPECT_EQ(f.Combo7->currentText(), QString());
        EXPECT_EQ(f.Combo7->count(), 4);
        EXPECT_EQ(f.Combo8->currentText(), QString());
        EXPECT_EQ(f.Combo8->count(), 5);

        // "Buscar": the pick list writes the customer into the two boxes.
        modal->then<frmListaClientes>([](frmListaClientes& lista) {
            ASSERT_EQ(lista.MSFlexGridClientes->textMatrix(1, 1), QStringLiteral("ANA PEREZ"));
            // Clicking row 1 of the pick list closes it and fills Text1 with the number and Text2
            // with the name, as the next two checks show.
            lista.MSFlexGridClientes->clickCell(1, 1);
        });
        f.Command1->click();
        EXPECT_EQ(f.Text1->text(), QStringLiteral("7"));
        EXPECT_EQ(f.Text2->text(), QStringLiteral("ANA PEREZ"));

        f.Text17->setText(QStringLiteral("5/3/2027"));
        f.Text9->setText(QStringLiteral("1000"));
        f.Text10->setText(QStringLiteral("250,5"));
        // Enter in the down payment box recomputes the balance: 1000 − 250,5 = 749,5, shown with
        // two decimals and a comma as "749,50".
        QTest::keyClick(f.Text10, Qt::Key_Return);
        EXPECT_EQ(f.Text11->text(), QStringLiteral("749,50"));
        elegir(f.Combo3, QStringLiteral("$"));
        f.Text12->setText(QStringLiteral("12"));
        f.Text13->setText(QStringLiteral("62,46"));
        elegir(f.Combo5, QStringLiteral("$"));
        f.Text14->setText(QStringLiteral("2"));
        f.Text15->setText(QStringLiteral("100"));
        elegir(f.Combo7, QStringLiteral("SANTANDER"));
        // Typed text that is not an entry of the list is stored as typed in Escribania.
        f.Combo8->setEditText(QStringLiteral("OTRA ESCRIBANIA"));   // typed, not picked
        f.Command2->click();
        // A successful save closes the window.
        EXPECT_FALSE(f.isLoaded());
    });
    platform::form<frmPrincipal>().menuItem(QStringLiteral("mnuClientesRF"))->trigger();

    // The confirmation is answered Yes by default, then the success notice follows.
    EXPECT_EQ(messages->texts(), (QStringList{kIngresar, kIngresada}));
    EXPECT_EQ(contador(), 100042);
    const auto guardadas = filas(QStringLiteral("IdNegocio = '100041'"));
    ASSERT_EQ(guardadas.size(), 1u);
    // Typed amounts are stored exactly as typed ("250,5"), while the balance is stored as shown
    // ("749,50"). The date 5/3/2027 is read day first and stored as 2027-03-05.
    Fila esperada = {
        {"IdNegocio", "100041"}, {"IdCliente", "7"}, {"NombreCliente", "ANA PEREZ"},
        {"PrecioPermuta", "1000"}, {"MonedaPer", "U$S"}, {"Entrega", "250,5"}, {"MonedaEnt", "$"},
        {"Saldo", "749,50"}, {"MonedaSal", "U$S"}, {"CantCuotas", "12"}, {"ValorCuotas", "62,46"},
        {"MonedaCuo", "$"}, {"CantVales", "2"}, {"ValorVales", "100"}, {"MonedaVal", "U$S"},
        {"Fecha", "2027-03-05"}, {"Banco", "SANTANDER"}, {"Escribania", "OTRA ESCRIBANIA"},
        {"Cuotas", "0"}, {"Vales", "0"},
    };
    for (const char* flag : {"Permuta", "Permuta2", "Leasing", "TasaCero", "Electrico", "PagoEscr"})
        esperada[QString::fromLatin1(flag)] = QStringLiteral("0");
    // Every column the window does not show is stored as an empty text, never Null. The flag
    // columns above are stored as 0.
    for (const char* vacia : {"Marca", "Modelo", "Año", "PrecioVenta", "MonedaPV", "DatosPermuta", "VenciVales",
                              "Padron", "Matricula", "Foto", "PadronPerm", "MatPerm", "DatosPerm2", "PrecioPerm2",
                              "PadronPerm2", "MatPerm2", "MonedaPerm2", "Contacto", "PrecioChevrolet",
                              "ComisionChevrolet", "PrecioBanco", "Traslado", "Revendedor", "AñoPermuta1",
                              "AñoPermuta2", "PrecioBYD", "ComisionBYD", "Color", "ValorPagoEscr", "MonedaPagoEscr"})
        esperada[QString::fromUtf8(vacia)] = QString();   // empty, never Null
    Fila guardada = guardadas[0];
    // IdNeg is dropped because the test does not fix its value.
    guardada.remove(QStringLiteral("IdNeg"));
    EXPECT_EQ(guardada, esperada);

    // The next opening previews the number after the one just stored.
    modal->then<frmRefinanciacionCliente>(
        [](frmRefinanciacionCliente& f) { EXPECT_EQ(f.Text3->text(), QStringLiteral("100042")); });
    // The menu opens the window again so the queued check sees the counter's new value as the
    // preview.
    platform::form<frmPrincipal>().menuItem(QStringLiteral("mnuClientesRF"))->trigger();
}

TEST_F(RefinancingWindow, AnEditFromDetallesRewritesOnlyTheShownColumnsOfTheRowLoaded)
{
    // A typed deal of 100000 or more, with a vehicle, prices and flags, and a
    // second row under the same number after it.
    const QString extra = QStringLiteral(
        "Marca = 'FORD', Modelo = 'KA', `Año` = '2020', PrecioVenta = '15000', MonedaPV = 'U$S', Permuta = 1, "
        "DatosPermuta = 'FIAT UNO', Padron = 'P-1', Matricula = 'SAB 1', Foto = '/fotos/ka.jpg', Cuotas = 3, "
        "VenciVales = 'x', Leasing = 1, PrecioBanco = '700', Revendedor = '3', Color = 'ROJO', "
        "CantCuotas = '10', ValorCuotas = '1500', MonedaCuo = 'U$S', CantVales = '', ValorVales = 'abc', "
        "MonedaVal = '$', PrecioPermuta = '4000', MonedaPer = '$', Entrega = '1000.5', MonedaEnt = 'U$S', "
        "Saldo = '3000', MonedaSal = 'U$S', Banco = 'BBVA', Escribania = 'QUENDA MIRVEL', Fecha = '2025-02-01'");
    // Two rows share IdNegocio 100500 and differ only in NombreCliente. The edit must load and
    // rewrite just the first in IdNeg order, leaving the second alone.
    db->exec(QStringLiteral("insert into Negocios set IdNegocio = '100500', IdCliente = 7, NombreCliente = 'ANA PEREZ', ")
             + extra);
    db->exec(QStringLiteral("insert into Negocios set IdNegocio = '100500', IdCliente = 7, NombreCliente = 'OTRA', ")
             + extra);
    const std::vector<Fila> antes = filas(QStringLiteral("IdNegocio = '100500'"));
    ASSERT_EQ(antes.size(), 2u);

    frmListaNegociosCliente& lista = platform::form<frmListaNegociosCliente>();
    lista.idcli = QStringLiteral("7");
    // Clicking row 1 of the deal list enables Command1 ("Detalles"), which opens the refinancing
    // window in Edicion mode for that row.
    modal->then<frmListaNegociosCliente>([this](frmListaNegociosCliente& l) {
        ASSERT_EQ(l.MSFlexGrid1->textMatrix(1, 1), QStringLiteral("100500"));
        l.MSFlexGrid1->clickCell(1, 1);
        ASSERT_TRUE(l.Command1->isEnabled());
        modal->then<frmRefinanciacionCliente>([this](frmRefinanciacionCliente& f) {
            EXPECT_EQ(f.lugar, QStringLiteral("Edicion"));
            EXPECT_EQ(f.Text3->text(), QStringLiteral("100500"));
            EXPECT_EQ(f.Text1->text(), QStringLiteral("7"));
            EXPECT_EQ(f.Text2->text(), QStringLiteral("ANA PEREZ"));
            EXPECT_EQ(f.Text17->text(), QStringLiteral("01/02/2025"));
            // Amounts that parse are shown in fixed form: '4000' becomes "4000,00" and '1000.5'
            // becomes "1000,50". Counts and texts that do not parse are shown as stored.
            EXPECT_EQ(f.Text9->text(), QStringLiteral("4000,00"));
            EXPECT_EQ(f.Text10->text(), QStringLiteral("1000,50"));
            EXPECT_EQ(f.Text13->text(), QStringLiteral("1500,00"));
            EXPECT_EQ(f.Text12->text(), QStringLiteral("10"));
            EXPECT_EQ(f.Text14->text(), QString());
            EXPECT_EQ(f.Text15->text(), QStringLiteral("abc"));   // not a number: as stored
            EXPECT_EQ(f.Combo2->currentText(), QStringLiteral("$"));
            EXPECT_EQ(f.Combo7->currentText(), QStringLiteral("BBVA"));   // not an item of the list
            EXPECT_EQ(f.Combo8->currentText(), QStringLiteral("QUENDA MIRVEL"));
            EXPECT_FALSE(f.Command1->isEnabled());   // the customer stays

            // "Cuotas" and "Vales" open their windows for the customer; coming
            // back keeps what was typed and not yet saved.
            f.Text9->setText(QStringLiteral("5000"));
            modal->then<frmCuotas>([](frmCuotas& c) {
                EXPECT_EQ(c.Text1->text(), QStringLiteral("7"));
                EXPECT_EQ(c.Text2->text(), QStringLiteral("ANA PEREZ"));
            });
            // Command4 opens frmCuotas and Command3 opens frmVales. Each is passed the loaded
            // customer, checked by the queued handlers.
            f.Command4->click();
            EXPECT_EQ(f.Text9->text(), QStringLiteral("5000"));
            modal->then<frmVales>([](frmVales& v) { EXPECT_EQ(v.Text1->text(), QStringLiteral("7")); });
            f.Command3->click();
            EXPECT_EQ(f.Text9->text(), QStringLiteral("5000"));

            f.Text17->setText(QStringLiteral("2/2/2025"));
            elegir(f.Combo5, QStringLiteral("$"));
            f.Command2->click();
            EXPECT_FALSE(f.isLoaded());
        });
        l.Command1->click();
    });
    lista.showModal();

    // Records every modal window in the order shown, proving that "Cuotas" and "Vales" were opened
    // from inside the edit.
    EXPECT_EQ(modal->shown(), (QStringList{"frmListaNegociosCliente", "frmRefinanciacionCliente", "frmCuotas",
                                           "frmVales"}));
    EXPECT_EQ(messages->texts(), (QStringList{kEditar, kEditada}));
    const std::vector<Fila> despues = filas(QStringLiteral("IdNegocio = '100500'"));
    ASSERT_EQ(despues.size(), 2u);
    // Only the three changed boxes differ from the stored row. Columns the window never shows,
    // such as the vehicle data, flags and Foto, keep their values, and Entrega stays '1000.5'
    // rather than "1000,50".
    Fila esperada = antes[0];
    esperada[QStringLiteral("PrecioPermuta")] = QStringLiteral("5000");
    // The boxes left as shown (the down payment, balance and instalment value,
    // shown in the fixed form) keep their stored texts.
    esperada[QStringLiteral("MonedaCuo")] = QStringLiteral("$");
    esperada[QStringLiteral("Fecha")] = QStringLiteral("2025-02-02");
    EXPECT_EQ(despues[0], esperada);
    // The second row under 100500 is compared whole.
    EXPECT_EQ(despues[1], antes[1]);   // the other row under the same number is untouched
    EXPECT_EQ(negocios(), 2);
}

TEST_F(RefinancingWindow, GuardarRefusesAndWritesNothing)
{
    db->exec(QStringLiteral("insert into Negocios set IdNegocio = '100003', IdCliente = 7, NombreCliente = 'ANA PEREZ', "
                            "PrecioPermuta = '10', Fecha = '2025-01-01'"));
    // Each case names a mode, a deal and a customer, a preparation run inside the open window, and
    // the exact sequence of messages expected.
    const struct Caso {
        const char* nombre;
        QString lugar, idneg, idcli;
        std::function<void(TestDatabase&, platform::RecordingMessageService&, frmRefinanciacionCliente&)> preparar;
        QStringList mensajes;
    } casos[] = {
        {"no customer", "", "", "", [](TestDatabase&, platform::RecordingMessageService&, frmRefinanciacionCliente&) {}, {kFaltan}},
        {"no name", "", "", "",
         [](TestDatabase&, platform::RecordingMessageService&, frmRefinanciacionCliente& f) { f.Text1->setText(QStringLiteral("7")); }, {kFaltan}},
        {"a date that does not exist", "", "", "",
         [](TestDatabase&, platform::RecordingMessageService&, frmRefinanciacionCliente& f) { f.Text17->setText(QStringLiteral("31/02/2027")); },
         {kErrores}},
        {"an empty date", "", "", "",
         [](TestDatabase&, platform::RecordingMessageService&, frmRefinanciacionCliente& f) { f.Text17->clear(); }, {kErrores}},
        {"answered No", "", "", "",
         [](TestDatabase&, platform::RecordingMessageService& m, frmRefinanciacionCliente&) { m.answerNext(MsgAnswer::No); },
         {kIngresar}},
        {"a counter below 100000", "", "", "",
         [](TestDatabase& d, platform::RecordingMessageService&, frmRefinanciacionCliente&) {
             // A counter below 100000 is refused only after the confirmation, and the counter
             // stays at 99999.
             d.exec(QStringLiteral("update Contadores set Refinanciacion = 99999"));
         },
         {kIngresar, kInvalido}},
        {"an edit answered No", "Edicion", "100003", "7",
         [](TestDatabase&, platform::RecordingMessageService& m, frmRefinanciacionCliente&) { m.answerNext(MsgAnswer::No); },
         {kEditar}},
        // Nothing was loaded, so the customer boxes are empty.
        {"an edit of a refinancing that is not stored", "Edicion", "100004", "7",
         [](TestDatabase&, platform::RecordingMessageService&, frmRefinanciacionCliente&) {}, {kFaltan}},
        {"an edit whose row went away", "Edicion", "100003", "7",
         [](TestDatabase& d, platform::RecordingMessageService&, frmRefinanciacionCliente&) { d.exec(QStringLiteral("delete from Negocios")); },
         {kEditar, kNoEncontrada}},
    };
    // Each case starts from counter 100100, a snapshot of every row and an empty message record.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        db->exec(QStringLiteral("update Contadores set Refinanciacion = 100100"));
        const std::vector<Fila> antes = filas(QStringLiteral("1 = 1"));
        messages->clear();
        abrir(c.lugar, c.idneg, c.idcli, [&](frmRefinanciacionCliente& f) {
            // New-mode cases get a valid customer unless their first expected message is kFaltan,
            // so "no customer" and "no name" run with empty customer boxes.
            if (c.lugar.isEmpty() && c.mensajes.front() != kFaltan) {
                f.Text1->setText(QStringLiteral("7"));
                f.Text2->setText(QStringLiteral("ANA PEREZ"));
            }
            c.preparar(*db, *messages, f);
            // The counter is read after preparar, so the case that lowers it to 99999 is compared
            // against 99999.
            const int contadorPreparado = contador();
            const QString numero = f.Text3->text();
            f.Command2->click();
            // Every refusal leaves the window open, with its number and the counter unchanged.
            EXPECT_TRUE(f.isLoaded());   // the window stays open
            EXPECT_EQ(f.Text3->text(), numero);
            EXPECT_EQ(contador(), contadorPreparado);
        });
        EXPECT_EQ(messages->texts(), c.mensajes);
        // That case deleted every row itself, so the snapshot no longer applies. Its check is the
        // kNoEncontrada message.
        if (QString::fromLatin1(c.nombre) != QLatin1String("an edit whose row went away")) {
            EXPECT_EQ(filas(QStringLiteral("1 = 1")), antes);
        }
        // Restores the single baseline row, because the row-deleting case removes it.
        db->exec(QStringLiteral("delete from Negocios"));
        db->exec(QStringLiteral("insert into Negocios set IdNegocio = '100003', IdCliente = 7, "
                                "NombreCliente = 'ANA PEREZ', PrecioPermuta = '10', Fecha = '2025-01-01'"));
    }
}

// Amounts stored as typed with the regional digit grouping open at their value
// and keep it when the refinancing is saved again.
TEST_F(RefinancingWindow, AnAmountStoredWithDigitGroupingKeepsItsValueThroughAnEdit)
{
    // Every amount is stored with '.' as digit grouping, and ValorVales also has a ',' decimal
    // part.
    db->exec(QStringLiteral(
        "insert into Negocios set IdNegocio = '100600', IdCliente = 7, NombreCliente = 'ANA PEREZ', "
        "PrecioPermuta = '25.000', MonedaPer = 'U$S', Entrega = '5.000', MonedaEnt = 'U$S', Saldo = '20.000', "
        "MonedaSal = 'U$S', CantCuotas = '10', ValorCuotas = '2.000', MonedaCuo = 'U$S', CantVales = '1', "
        "ValorVales = '1.234.567,89', MonedaVal = 'U$S', Fecha = '2025-02-01', Banco = 'BBVA'"));
    abrir(QStringLiteral("Edicion"), QStringLiteral("100600"), QStringLiteral("7"), [](frmRefinanciacionCliente& f) {
        // Grouped amounts open at their value in fixed form: '25.000' becomes "25000,00" and
        // '1.234.567,89' becomes "1234567,89".
        EXPECT_EQ(f.Text9->text(), QStringLiteral("25000,00"));
        EXPECT_EQ(f.Text10->text(), QStringLiteral("5000,00"));
        EXPECT_EQ(f.Text11->text(), QStringLiteral("20000,00"));
        EXPECT_EQ(f.Text13->text(), QStringLiteral("2000,00"));
        EXPECT_EQ(f.Text15->text(), QStringLiteral("1234567,89"));
        // Enter recomputes 25000 − 5000 and gives the same "20000,00".
        QTest::keyClick(f.Text10, Qt::Key_Return);
        EXPECT_EQ(f.Text11->text(), QStringLiteral("20000,00"));
        f.Text17->setText(QStringLiteral("2/2/2025"));
        f.Command2->click();
        EXPECT_FALSE(f.isLoaded());
    });
    EXPECT_EQ(messages->texts(), (QStringList{kEditar, kEditada}));
    const std::vector<Fila> despues = filas(QStringLiteral("IdNegocio = '100600'"));
    ASSERT_EQ(despues.size(), 1u);
    // Each amount is still stored as a text that stands for its value.
    const auto valor = [&](const char* columna) {
        return platform::Regional::instance().parseAmount(despues[0][QString::fromLatin1(columna)]).value_or("-");
    };
    EXPECT_EQ(valor("PrecioPermuta"), "25000");
    EXPECT_EQ(valor("Entrega"), "5000");
    EXPECT_EQ(valor("Saldo"), "20000");
    EXPECT_EQ(valor("ValorCuotas"), "2000");
    EXPECT_EQ(valor("ValorVales"), "1234567.89");
    EXPECT_EQ(despues[0][QStringLiteral("Fecha")], QStringLiteral("2025-02-02"));
}

// Each case fills the debt and the down payment, then presses Enter in the down payment box.
// Text11 is first set to "antes", so a case that computes nothing leaves "antes".
TEST_F(RefinancingWindow, EnterInTheDownPaymentComputesTheBalanceOnlyFromTwoNumbers)
{
    const struct {
        const char* deuda;
        const char* entrega;
        // "antes" means the balance box was left alone.
        const char* saldo;   // the balance after Enter; it starts as "antes"
    } casos[] = {
        {"1000", "250", "750,00"},
        {"1000,10", "250,05", "750,05"},
        {"0,3", "0,295", "0,01"},           // 0,005 exactly, rounded away from zero
        {"100", "250", "-150,00"},
        {"25.000", "5.000", "20000,00"},            // the regional digit grouping
        {"1.234.567,89", "1.000,5", "1233567,39"},
        {"25.5", "0,5", "25,00"},                  // a point that cannot be grouping
        {"1,500.75", "1", "antes"},                // grouped the other way round: no number
        {"1000", "", "antes"},
        {"1000", "x", "antes"},
        {"abc", "100", "antes"},
    };
    // One new-mode showing runs every case in turn on the same boxes.
    abrir(QString(), QString(), QString(), [&](frmRefinanciacionCliente& f) {
        for (const auto& c : casos) {
            // Names the case by its two inputs, so a failure shows which pair was being tested.
            SCOPED_TRACE(std::string(c.deuda) + " - " + c.entrega);
            f.Text11->setText(QStringLiteral("antes"));
            f.Text9->setText(QString::fromUtf8(c.deuda));
            f.Text10->setText(QString::fromUtf8(c.entrega));
            QTest::keyClick(f.Text10, Qt::Key_Return);
            EXPECT_EQ(f.Text11->text(), QString::fromUtf8(c.saldo));
        }
    });
}

} // namespace
