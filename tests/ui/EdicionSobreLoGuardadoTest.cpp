// Edits over what is stored: the deal, refinancing and customer windows store
// an edit only while the row still holds what they loaded (another workstation,
// on a thread with a connection of its own, saves between the load and the
// save), their own instalments, vouchers and photo never stop their save, and
// the deal window keeps what it did not show or failed to load.
#include "customers/ModClientes.h"
#include "customers/frmClientes.h"
#include "data/FilasLeidas.h"
#include "data/ModConexion.h"
#include "deals/ModClientesNegocios.h"
#include "deals/frmCambioRutaFotos.h"
#include "deals/frmNegociosCliente.h"
#include "receivables/frmCuotas.h"
#include "receivables/frmRefinanciacionCliente.h"
#include "receivables/frmVales.h"
#include "support/OtroPuesto.h"
#include "support/WindowDatabaseTest.h"

#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using platform::MsgIcon;

// A row as column name → text ("NULL" for a Null), printed "column=value" when a check fails.
using Fila = QMap<QString, QString>;

// googletest picks this overload to print a Fila in a failed check, so a mismatch lists every
// column as column=value joined by " | ". QMap walks its keys in sorted order, so two printed rows
// line up column by column.
static void PrintTo(const Fila& fila, std::ostream* os)
{
    QStringList partes;
    for (auto it = fila.begin(); it != fila.end(); ++it)
        partes << it.key() + QLatin1Char('=') + it.value();
    *os << partes.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// Texts of the message boxes the windows show. The tests compare messages->texts() with lists of
// these in order: the confirmation prompt first, then the outcome.
const QString kEditarNegocio = QStringLiteral("Desea editar el Negocio");
const QString kNegocioEditado = QStringLiteral("El Negocio se editó con éxito");
const QString kEditarRefinanciacion = QStringLiteral("Desea editar la Refinanciación");
const QString kRefinanciacionEditada = QStringLiteral("La Refinanciación se editó con éxito");
const QString kModificarCliente = QStringLiteral("Desea modificar los datos del cliente");
const QString kClienteModificado = QStringLiteral("El cliente se modificó con éxito");
// The warning shown when the stored row no longer matches what the window loaded. The tests check
// that the window is still loaded after it.
const QString kOtroPuesto = QStringLiteral(
    "Atención otro puesto modificó estos datos mientras estaban abiertos; ciérrelos y vuelva a abrirlos");
// Shown instead of saving when the deal window's load stopped partway. Saving then would write the
// defaults the unfinished load left in the boxes.
const QString kLecturaIncompleta = QStringLiteral("Atención el negocio no se leyó completo; ciérrelo y vuelva a abrirlo");

// Fixture for the deal, refinancing and customer windows. It builds on WindowDatabaseTest's db,
// messages, modal and dialogs, and its helpers read rows back as text for exact comparison.
class EdicionSobreLoGuardado : public WindowDatabaseTest {
protected:
    void SetUp() override
    {
        WindowDatabaseTest::SetUp();
        // Reseller 3 is the only reseller. So index 0 of the deal window's reseller list is "3-
        // AUTOS DEL SUR", and a deal naming reseller 7 finds no entry.
        db->exec(QStringLiteral("insert into Revendedores (Ident, Nombre) values (3, 'AUTOS DEL SUR')"));
    }

    // Reads the first row matching where through a connection of its own, each column as text and
    // Null as "NULL". With no row it returns an empty Fila, which is why tests check a snapshot
    // against Fila() before comparing it.
    Fila fila(const QString& tabla, const QString& where)
    {
        auto c = db->connect();
        auto rs = c->execute(QStringLiteral("select * from %1 where %2").arg(tabla, where));
        Fila f;
        // BOF on a fresh result set means it holds no rows.
        if (rs->BOF())
            return f;
        rs->MoveFirst();
        for (int i = 0; i < rs->fieldCount(); ++i)
            f[rs->fieldName(i)] = rs->at(i).isNull() ? QStringLiteral("NULL") : rs->at(i).toString();
        return f;
    }
    Fila negocio() { return fila(QStringLiteral("Negocios"), QStringLiteral("IdNegocio = '345'")); }
    // The table's own key, as opposed to the deal number '345'. kLecturaNegocio and
    // ModificarNegocioLeido are called with this key.
    int idNeg() { return db->scalar(QStringLiteral("select IdNeg from Negocios where IdNegocio = '345'")).toInt(); }

    // Deal 345 of customer 13, with a photo; extra adds columns.
    void insertarNegocio(const QString& extra = {})
    {
        // extra is appended to the SET list, so it must start with ", ". In the SQL literal each
        // doubled backslash stands for one, so Foto is stored with single backslashes.
        db->exec(QStringLiteral("insert into Negocios set IdNegocio = '345', IdCliente = 13, NombreCliente = 'ANA', "
                                "Marca = 'FORD', Modelo = 'KA', Color = 'ROJO', Fecha = '2025-03-04', "
                                "PrecioVenta = '15000', MonedaPV = 'U$S', Banco = 'BBVA', PrecioBanco = '700', "
                                "Foto = 'C:\\\\Fotos\\\\ka.jpg'")
                 + extra);
    }

    // The window's "Cuotas" generates three instalments of its customer and its
    // "Vales" enters one voucher.
    void cuotasYVales(QPushButton* cuotas, QPushButton* vales)
    {
        // The handler is queued before the click because the click opens frmCuotas modally and
        // does not return until it closes. With the values set here, the tests count three Cuotas
        // rows and one Vales row for the window's customer.
        modal->then<frmCuotas>([](frmCuotas& c) {
            c.Text11->setText(QStringLiteral("500"));
            c.Text3->setText(QStringLiteral("15/1/2027"));
            c.Text4->setText(QStringLiteral("3"));
            c.Command2->click();
        });
        cuotas->click();
        modal->then<frmVales>([](frmVales& v) {
            v.Text11->setText(QStringLiteral("100"));
            v.Text3->setText(QStringLiteral("5/3/2027"));
            v.Command1->click();
        });
        vales->click();
    }

    // Opens the deal or refinancing idneg of customer idcli in its window, as
    // "Detalles" does, and runs accion while it is shown.
    template <class F>
    void abrirEnEdicion(const QString& idneg, const QString& idcli, const std::function<void(F&)>& accion)
    {
        // The fields are set before showModal because the window reads lugar, idneg and idcli when
        // it loads; "Edicion" puts it in edit mode. accion runs while the window is shown, and
        // showModal returns once the window is unloaded.
        F& f = platform::form<F>();
        f.lugar = QStringLiteral("Edicion");
        f.idneg = idneg;
        f.idcli = idcli;
        modal->then<F>(accion);
        f.showModal();
    }
    void abrirNegocio(const std::function<void(frmNegociosCliente&)>& accion)
    {
        abrirEnEdicion<frmNegociosCliente>(QStringLiteral("345"), QStringLiteral("13"), accion);
    }
};

// ---------------------------------------------------------------------------
// The deal window

TEST_F(EdicionSobreLoGuardado, ADealSavedElsewhereWhileOpenIsNotSavedOver)
{
    // Each case changes the stored deal in a different way while the window holds it open; every
    // one must leave the window's edit unsaved.
    const struct Caso {
        const char* nombre;
        std::function<void()> otroPuesto;
    } casos[] = {
        {"another workstation changed the bank price",
         [this] {
             // The other workstation reads the row with its own connection and saves only
             // PrecioBanco. Its save is checked to be Guardada, because its read still matches
             // what is stored. EnOtroPuesto returning an empty string means the action ran without
             // failure.
             const int id = idNeg();
             EXPECT_EQ(EnOtroPuesto([&] {
                           auto rs = Conn().execute(kLecturaNegocio, {id});
                           rs->MoveFirst();
                           DatosNegocio n;
                           n.PrecioBanco = QStringLiteral("900");
                           ASSERT_EQ(ModificarNegocioLeido(id, FilasLeidas::deFilaActual(*rs), n, {"PrecioBanco"}),
                                     Edicion::Guardada);
                       }),
                       QString());
         }},
        {"the photo folder was changed",
         [this] {
             // Changing the photo folder through frmCambioRutaFotos must also count as a change to
             // the stored deal, since the window's save is expected to be refused afterwards.
             modal->then<frmCambioRutaFotos>([](frmCambioRutaFotos& c) {
                 c.Text1->setText(QStringLiteral("D:\\Imagenes"));
                 c.Command2->click();
             });
             platform::form<frmCambioRutaFotos>().showModal();
         }},
    };
    // Each case starts from a fresh deal and an empty message log, so no case sees another's row
    // or messages.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        db->exec(QStringLiteral("delete from Negocios"));
        insertarNegocio();
        messages->clear();
        Fila guardada;
        bool abierta = false;
        // The window's edit comes first, then the other change. The snapshot is taken after that
        // change, and the log is cleared so that only the save's messages are checked.
        abrirNegocio([&](frmNegociosCliente& f) {
            f.Text35->setText(QStringLiteral("VERDE"));
            c.otroPuesto();
            guardada = negocio();
            messages->clear();
            f.Command2->click();
            // Still loaded means the refused save left the window open, so the person can close
            // and reopen it.
            abierta = f.isLoaded();
        });
        EXPECT_TRUE(abierta);
        EXPECT_EQ(messages->texts(), (QStringList{kEditarNegocio, kOtroPuesto}));
        EXPECT_EQ(messages->records().back().icon, MsgIcon::Warning);
        // Proves the snapshot found the row, so the equality below is not two empty rows agreeing.
        EXPECT_NE(guardada, Fila());
        EXPECT_EQ(negocio(), guardada);   // what the other workstation saved, and nothing of this one
    }
}

TEST_F(EdicionSobreLoGuardado, ADealSaveWaitingForAnotherWorkstationsSaveIsRefusedOnceThatIsStored)
{
    // Both workstations save at the same moment: the other one holds the row,
    // with its bank price written and not yet committed, until "Guardar" here
    // waits for it.
    insertarNegocio();
    // This thread locks the row and writes bank price 900 without committing. It then waits until
    // db reports a lock wait, which happens only once the window's save is blocked on that row,
    // and commits. The save then sees 900 where it loaded 700 and must refuse.
    const int id = idNeg();
    QString fallo;
    std::promise<void> escrita;
    // The promise lets the window's side click "Guardar" only once the other side holds the lock
    // and its write.
    std::future<void> otraEscrita = escrita.get_future();
    std::jthread otro;
    bool abierta = false;
    abrirNegocio([&](frmNegociosCliente& f) {
        otro = std::jthread([&] {
            // avisado records whether set_value already ran. The promise is then set exactly once:
            // after the write, or after a failure before it. Otherwise the wait below would time
            // out.
            bool avisado = false;
            try {
                auto c = db->connect();
                c->beginTransaction();
                // "for update" takes the row lock that the window's save then has to wait on.
                c->execute(kLecturaNegocio + QStringLiteral(" for update"), {id});
                c->exec(QStringLiteral("update Negocios set PrecioBanco = '900' where IdNeg = ?"), {id});
                avisado = true;
                escrita.set_value();
                if (!db->waitForLockWait())
                    fallo = QStringLiteral("Guardar did not wait for the other workstation");
                c->commit();
            } catch (const odbc::Error& e) {
                // A failure is kept as text and checked on the main thread after join, so this
                // thread never runs a googletest assertion.
                fallo = e.message();
            }
            if (!avisado)
                escrita.set_value();
        });
        // Up to ten seconds for the other write. Clicking earlier would let the save run before
        // the row is locked.
        ASSERT_EQ(otraEscrita.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        f.Text35->setText(QStringLiteral("VERDE"));
        f.Command2->click();
        abierta = f.isLoaded();
    });
    // Joined before the checks so that fallo and the committed row are final.
    otro.join();
    EXPECT_EQ(fallo, QString());
    EXPECT_TRUE(abierta);
    EXPECT_EQ(messages->texts(), (QStringList{kEditarNegocio, kOtroPuesto}));
    const Fila ahora = negocio();
    EXPECT_EQ(ahora[QStringLiteral("PrecioBanco")], QStringLiteral("900"));
    // The colour still ROJO shows that nothing of this window was written over the other
    // workstation's save.
    EXPECT_EQ(ahora[QStringLiteral("Color")], QStringLiteral("ROJO"));
}

TEST_F(EdicionSobreLoGuardado, TheDealWindowsOwnInstalmentsVouchersAndPhotoDoNotStopItsSave)
{
    insertarNegocio();
    // The temporary directory holds a 40 by 20 image that the photo button picks. The directory
    // and the file go away when the test ends.
    QTemporaryDir dir;
    const QString foto = dir.filePath(QStringLiteral("nueva.png"));
    ASSERT_TRUE(QImage(40, 20, QImage::Format_RGB32).save(foto));
    bool abierta = true;
    abrirNegocio([&](frmNegociosCliente& f) {
        f.Text35->setText(QStringLiteral("VERDE"));
        // These writes to Cuotas and Vales come from this window. The save after them must still
        // go through, unlike a change from another workstation.
        cuotasYVales(f.Command4, f.Command3);
        // Answers the file dialog that Command5 opens, so the photo becomes this path.
        dialogs->answerNextPath(foto);
        f.Command5->click();
        f.Command2->click();
        abierta = f.isLoaded();
    });
    // The window unloads after a successful save, so false here confirms it was not refused.
    EXPECT_FALSE(abierta);
    EXPECT_EQ(messages->texts().back(), kNegocioEditado);
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from Cuotas where Cliente = '13'")).toInt(), 3);
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from Vales where Cliente = '13'")).toInt(), 1);
    EXPECT_EQ(negocio()[QStringLiteral("Color")], QStringLiteral("VERDE"));
    // The full path of the picked file is stored in Foto.
    EXPECT_EQ(negocio()[QStringLiteral("Foto")], foto);
}

TEST_F(EdicionSobreLoGuardado, AnEditKeepsWhatTheDealWindowDidNotShow)
{
    // A reseller since deleted from the resellers, the texts of a trade-in that
    // is off, a plan value without its count, a payment at the notary office
    // that is off with its currency, an amount as typed.
    const QString oculto = QStringLiteral(
        ", Revendedor = '7', Permuta = 0, DatosPermuta = 'FIAT UNO', PrecioPermuta = '3000', MonedaPer = '$', "
        "PadronPerm = 'P-9', CantCuotas = NULL, ValorCuotas = '99', MonedaCuo = '$', PagoEscr = 0, "
        "ValorPagoEscr = '10', MonedaPagoEscr = '$'");
    const struct Caso {
        const char* nombre;
        std::function<void(frmNegociosCliente&)> cambiar;
        // Columns whose stored value must change to this text; every column listed below must
        // otherwise read as inserted.
        QMap<QString, QString> esperado;   // besides the colour; the other columns read as they were
    } casos[] = {
        {"only the colour changed", {}, {}},
        {"the payment at the notary office ticked: it stores what it shows",
         [](frmNegociosCliente& f) {
             // Ticking the payment replaces the stored value and '$' with what the window shows:
             // the typed 20 and the currency U$S in Combo16.
             f.Check6->click();
             f.Text36->setText(QStringLiteral("20"));
         },
         {{"PagoEscr", "1"}, {"ValorPagoEscr", "20"}, {"MonedaPagoEscr", "U$S"}}},
        {"a reseller picked", [](frmNegociosCliente& f) { f.Combo15->setCurrentIndex(0); }, {{"Revendedor", "3"}}},
    };
    // Only these columns are compared, so keys and other columns the save may touch do not enter
    // the check.
    const QStringList columnas = {"Color", "Revendedor", "Permuta", "DatosPermuta", "PrecioPermuta", "MonedaPer",
                                  "PadronPerm", "ValorCuotas", "MonedaCuo", "PagoEscr", "ValorPagoEscr",
                                  "MonedaPagoEscr", "PrecioVenta"};
    // Projects a row onto the listed columns; a column the row lacks reads as an empty string.
    auto leer = [&] {
        const Fila todo = negocio();
        Fila f;
        for (const QString& c : columnas)
            f[c] = todo.value(c);
        return f;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        db->exec(QStringLiteral("delete from Negocios"));
        insertarNegocio(oculto);
        Fila esperada = leer();
        messages->clear();
        abrirNegocio([&](frmNegociosCliente& f) {
            // The boxes are blank although the row holds values. This is what makes keeping them a
            // real test.
            EXPECT_EQ(f.Combo15->currentText(), QString());   // the reseller is not among the resellers
            EXPECT_EQ(f.Text8->text(), QString());
            EXPECT_EQ(f.Text13->text(), QString());
            EXPECT_EQ(f.Combo16->currentText(), QStringLiteral("U$S"));
            f.Text35->setText(QStringLiteral("VERDE"));
            if (c.cambiar)
                c.cambiar(f);
            f.Command2->click();
        });
        EXPECT_EQ(messages->texts(), (QStringList{kEditarNegocio, kNegocioEditado}));
        esperada[QStringLiteral("Color")] = QStringLiteral("VERDE");
        // Starts from the row as inserted and overlays the colour and the case's changes. Any
        // other column that moved fails the comparison.
        for (auto it = c.esperado.begin(); it != c.esperado.end(); ++it)
            esperada[it.key()] = it.value();
        EXPECT_EQ(leer(), esperada);
    }
}

TEST_F(EdicionSobreLoGuardado, AResellerTheWindowShowedAndThePersonClearedIsCleared)
{
    // A reseller that the list does show, unlike the hidden one above.
    insertarNegocio(QStringLiteral(", Revendedor = '3'"));
    abrirNegocio([](frmNegociosCliente& f) {
        EXPECT_EQ(f.Combo15->currentText(), QStringLiteral("3- AUTOS DEL SUR"));
        // Clearing the text must store the empty string. A Null would read back as "NULL" and fail
        // the check below.
        f.Combo15->setEditText(QString());
        f.Command2->click();
    });
    EXPECT_EQ(messages->texts(), (QStringList{kEditarNegocio, kNegocioEditado}));
    EXPECT_EQ(negocio()[QStringLiteral("Revendedor")], QString());
}

TEST_F(EdicionSobreLoGuardado, ADealWhoseLoadingFailedPartWayIsNotSavedOver)
{
    // The reseller cannot be looked up: the loading stops after the deal was
    // read and before its payment at the notary office was shown.
    insertarNegocio(QStringLiteral(", Revendedor = '3', PagoEscr = 1, ValorPagoEscr = '500', MonedaPagoEscr = '$'"));
    // With the resellers table renamed, the lookup fails during load, after the deal was read and
    // before the payment box was filled.
    db->exec(QStringLiteral("rename table Revendedores to RevendedoresAparte"));
    const Fila antes = negocio();
    bool abierta = false;
    abrirNegocio([&](frmNegociosCliente& f) {
        // The failed lookup is the only message so far, and it is a critical one.
        ASSERT_EQ(messages->records().size(), 1u);
        EXPECT_EQ(messages->records()[0].icon, MsgIcon::Critical);
        // The row holds PagoEscr = 1, so a save would write 0 where 1 is stored.
        EXPECT_FALSE(f.Check6->isChecked());   // left at its default
        f.Command2->click();
        abierta = f.isLoaded();
    });
    EXPECT_TRUE(abierta);
    // Three messages: the load error, the confirmation prompt and the refusal; mid(1) skips the
    // load error.
    ASSERT_EQ(messages->texts().size(), 3);
    EXPECT_EQ(messages->texts().mid(1), (QStringList{kEditarNegocio, kLecturaIncompleta}));
    EXPECT_EQ(negocio(), antes);
}

// A deal of an older database: its Fecha a DATETIME holding a time of day,
// every column it never filled Null. An edit writes what the person changed
// and leaves every other column as it is stored, Null and the time of day
// included. Of a group of boxes that go together the person changed, a box
// left showing what is stored keeps it (an amount its text as typed, a Null
// shown empty its Null), and a box the load filled in place of a Null (the
// first currency, "0,00") is written as the person saw and confirmed it.
TEST_F(EdicionSobreLoGuardado, AnEditOfAnOlderDealKeepsItsNullsAndTheTimeOfItsDate)
{
    // Fecha becomes a DATETIME, so a time of day can be stored and must survive an edit that does
    // not change the day.
    db->exec(QStringLiteral("alter table Negocios modify Fecha datetime"));
    static const char* const kHora = "2025-03-04 18:30:00";
    // fecha and guardado default to the kept time and to no extra columns. A case sets them only
    // when its day changes or its deal holds more than the common columns.
    const struct Caso {
        const char* nombre;
        std::function<void(frmNegociosCliente&)> cambiar;
        Fila cambiadas;   // besides the colour
        const char* fecha = kHora;
        const char* guardado = "";   // columns the deal holds besides the common ones
    } casos[] = {
        {"only the colour", {}, {}},
        {"the Chevrolet price typed", [](frmNegociosCliente& f) { f.Text27->setText(QStringLiteral("20000")); },
         {{"PrecioChevrolet", "20000"}}},
        {"the registration typed", [](frmNegociosCliente& f) { f.Text18->setText(QStringLiteral("SAB 1")); },
         {{"Matricula", "SAB 1"}}},
        {"an instalment count typed: the plan's value and currency left as shown stay Null",
         [](frmNegociosCliente& f) { f.Text12->setText(QStringLiteral("10")); },
         {{"CantCuotas", "10"}}},
        {"a trade-in that is off described: its price, currency and registration shown empty stay Null",
         [](frmNegociosCliente& f) { f.Text8->setText(QStringLiteral("GOL")); },
         {{"DatosPermuta", "GOL"}}},
        {"the payment at the notary office ticked: the currency it showed is stored",
         [](frmNegociosCliente& f) {
             EXPECT_EQ(f.Combo16->currentText(), QStringLiteral("U$S"));
             f.Check6->click();
             f.Text36->setText(QStringLiteral("500"));
         },
         {{"PagoEscr", "1"}, {"ValorPagoEscr", "500"}, {"MonedaPagoEscr", "U$S"}}},
        {"a trade-in that is on described: the price it showed over the Null is stored, its currency shown empty "
         "stays Null",
         [](frmNegociosCliente& f) {
             // The load shows "0,00" over a Null price. Because the person confirmed that, it is
             // stored as "0,00", while the currency shown empty stays Null.
             EXPECT_EQ(f.Text9->text(), QStringLiteral("0,00"));
             f.Text8->setText(QStringLiteral("GOL"));
         },
         {{"DatosPermuta", "GOL"}, {"PrecioPermuta", "0,00"}}, kHora, ", Permuta = 1"},
        {"the second trade-in that is on described: the same",
         [](frmNegociosCliente& f) {
             EXPECT_EQ(f.Text24->text(), QStringLiteral("0,00"));
             f.Text25->setText(QStringLiteral("GOL"));
         },
         {{"DatosPerm2", "GOL"}, {"PrecioPerm2", "0,00"}}, kHora, ", Permuta2 = 1"},
        {"an instalment count typed: the value stored finer than shown keeps its text",
         [](frmNegociosCliente& f) {
             // Stored '1500,505' shows rounded to "1500,51". Left untouched, the stored text
             // '1500,505' must stay rather than become the rounded one.
             EXPECT_EQ(f.Text13->text(), QStringLiteral("1500,51"));
             f.Text12->setText(QStringLiteral("10"));
         },
         {{"CantCuotas", "10"}}, kHora, ", CantCuotas = '12', ValorCuotas = '1500,505', MonedaCuo = '$'"},
        {"a voucher count typed: the value stored with grouping keeps its text, the currency stays Null",
         [](frmNegociosCliente& f) { f.Text14->setText(QStringLiteral("3")); },
         {{"CantVales", "3"}}, kHora, ", CantVales = '2', ValorVales = '10.000'"},
        {"a trade-in's description edited: its price stored with grouping keeps its text",
         [](frmNegociosCliente& f) {
             // Stored '25.000' shows as "25000,00". Editing only the description keeps the price
             // text '25.000'; retyping it in the next case stores "26.000" as typed.
             EXPECT_EQ(f.Text9->text(), QStringLiteral("25000,00"));
             f.Text8->setText(QStringLiteral("GOL 1.6"));
         },
         {{"DatosPermuta", "GOL 1.6"}}, kHora,
         ", Permuta = 1, DatosPermuta = 'GOL', PrecioPermuta = '25.000', MonedaPer = 'U$S'"},
        {"a trade-in's price retyped: the price is stored as typed",
         [](frmNegociosCliente& f) { f.Text9->setText(QStringLiteral("26.000")); },
         {{"PrecioPermuta", "26.000"}}, kHora,
         ", Permuta = 1, DatosPermuta = 'GOL', PrecioPermuta = '25.000', MonedaPer = 'U$S'"},
        {"another day typed: the day is stored", [](frmNegociosCliente& f) { f.Text17->setText(QStringLiteral("5/3/2025")); },
         {}, "2025-03-05 00:00:00"},
    };
    // Formats Fecha with its time so the check sees 18:30:00. The Fila text of a DATETIME is not
    // relied on, and Fecha is compared only through this.
    const auto fecha = [this] {
        return db->scalar(QStringLiteral("select date_format(Fecha, '%Y-%m-%d %H:%i:%s') from Negocios "
                                         "where IdNegocio = '345'")).toString();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        db->exec(QStringLiteral("delete from Negocios"));
        db->exec(QStringLiteral("insert into Negocios set IdNegocio = '345', IdCliente = 13, NombreCliente = 'ANA', "
                                "Marca = 'FORD', Modelo = 'KA', Color = 'ROJO', Fecha = '2025-03-04 18:30:00', "
                                "PrecioVenta = '15000', MonedaPV = 'U$S', Banco = 'BBVA'")
                 + QString::fromUtf8(c.guardado));
        Fila esperada = negocio();
        // Proves that columns the insert left out read as Null, so keeping them Null is what the
        // comparison tests.
        ASSERT_EQ(esperada.value(QStringLiteral("PrecioBanco")), QStringLiteral("NULL"));
        ASSERT_EQ(fecha(), QString::fromLatin1(kHora));
        messages->clear();
        abrirNegocio([&](frmNegociosCliente& f) {
            // The window shows only the day, so the time of day is not on screen and must come
            // from the stored value.
            EXPECT_EQ(f.Text17->text(), QStringLiteral("04/03/2025"));
            f.Text35->setText(QStringLiteral("VERDE"));
            if (c.cambiar)
                c.cambiar(f);
            f.Command2->click();
        });
        EXPECT_EQ(messages->texts(), (QStringList{kEditarNegocio, kNegocioEditado}));
        esperada[QStringLiteral("Color")] = QStringLiteral("VERDE");
        for (auto it = c.cambiadas.begin(); it != c.cambiadas.end(); ++it)
            esperada[it.key()] = it.value();
        Fila despues = negocio();
        // Fecha is dropped from both rows and checked by formatted text below. "5/3/2025" must
        // become 2025-03-05 00:00:00, while the other cases keep 18:30.
        esperada.remove(QStringLiteral("Fecha"));
        despues.remove(QStringLiteral("Fecha"));
        EXPECT_EQ(despues, esperada);
        EXPECT_EQ(fecha(), QString::fromLatin1(c.fecha));
        // Opened again, the boxes show what was stored.
        if (c.cambiadas.contains(QStringLiteral("MonedaPagoEscr"))) {
            abrirNegocio([](frmNegociosCliente& f) {
                EXPECT_TRUE(f.Check6->isChecked());
                EXPECT_EQ(f.Combo16->currentText(), QStringLiteral("U$S"));
                f.unload();
            });
        }
    }
}

// The same for a refinancing of an older database: a box the person left as
// shown keeps what is stored, a Null, an amount finer than the two decimals
// shown ("1500,505") or typed with grouping ("25.000"), and the date its time
// of day.
TEST_F(EdicionSobreLoGuardado, AnEditOfAnOlderRefinancingKeepsItsNullsAndTheTimeOfItsDate)
{
    // As for the deal, Fecha holds a time of day that the window shows only as a date.
    db->exec(QStringLiteral("alter table Negocios modify Fecha datetime"));
    const char* const kHora = "2025-02-01 09:15:00";
    const struct Caso {
        const char* nombre;
        std::function<void(frmRefinanciacionCliente&)> cambiar;
        Fila cambiadas;   // besides the debt
        const char* fecha;
    } casos[] = {
        {"only the debt", {}, {}, kHora},
        {"an instalment count typed", [](frmRefinanciacionCliente& f) { f.Text12->setText(QStringLiteral("10")); },
         {{"CantCuotas", "10"}}, kHora},
        {"a notary office typed", [](frmRefinanciacionCliente& f) { f.Combo8->setEditText(QStringLiteral("QUENDA MIRVEL")); },
         {{"Escribania", "QUENDA MIRVEL"}}, kHora},
        {"another day typed: the day is stored",
         [](frmRefinanciacionCliente& f) { f.Text17->setText(QStringLiteral("2/2/2025")); }, {}, "2025-02-02 00:00:00"},
    };
    const auto fecha = [this] {
        return db->scalar(QStringLiteral("select date_format(Fecha, '%Y-%m-%d %H:%i:%s') from Negocios "
                                         "where IdNegocio = '100700'")).toString();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        db->exec(QStringLiteral("delete from Negocios"));
        // Entrega stored finer than two decimals and ValorVales with grouping, both left untouched
        // by every case, must keep their text.
        db->exec(QStringLiteral("insert into Negocios set IdNegocio = '100700', IdCliente = 7, NombreCliente = 'ANA', "
                                "PrecioPermuta = '4000', MonedaPer = '$', Entrega = '1500,505', "
                                "ValorVales = '25.000', Banco = 'BBVA', Fecha = '2025-02-01 09:15:00'"));
        const Fila antes = fila(QStringLiteral("Negocios"), QStringLiteral("IdNegocio = '100700'"));
        Fila esperada = antes;
        ASSERT_EQ(esperada.value(QStringLiteral("CantCuotas")), QStringLiteral("NULL"));
        messages->clear();
        abrirEnEdicion<frmRefinanciacionCliente>(QStringLiteral("100700"), QStringLiteral("7"),
                                                 [&](frmRefinanciacionCliente& f) {
                                                     EXPECT_EQ(f.Text17->text(), QStringLiteral("01/02/2025"));
                                                     // Text9 writes PrecioPermuta, which here is the
                                                     // refinanced debt; each case changes it and so
                                                     // expects "5000".
                                                     f.Text9->setText(QStringLiteral("5000"));
                                                     if (c.cambiar)
                                                         c.cambiar(f);
                                                     f.Command2->click();
                                                 });
        EXPECT_EQ(messages->texts(), (QStringList{kEditarRefinanciacion, kRefinanciacionEditada}));
        esperada[QStringLiteral("PrecioPermuta")] = QStringLiteral("5000");
        for (auto it = c.cambiadas.begin(); it != c.cambiadas.end(); ++it)
            esperada[it.key()] = it.value();
        Fila despues = fila(QStringLiteral("Negocios"), QStringLiteral("IdNegocio = '100700'"));
        esperada.remove(QStringLiteral("Fecha"));
        despues.remove(QStringLiteral("Fecha"));
        EXPECT_EQ(despues, esperada);
        EXPECT_EQ(fecha(), QString::fromLatin1(c.fecha));
    }
}

// ---------------------------------------------------------------------------
// The refinancing window

class RefinanciacionSobreLoGuardado : public EdicionSobreLoGuardado {
protected:
    void SetUp() override
    {
        EdicionSobreLoGuardado::SetUp();
        // Refinancing 100500 of customer 7, inserted for every test of this fixture.
        db->exec(QStringLiteral("insert into Negocios set IdNegocio = '100500', IdCliente = 7, NombreCliente = 'ANA', "
                                "PrecioPermuta = '4000', MonedaPer = '$', Entrega = '1000', Saldo = '3000', "
                                "CantCuotas = '10', ValorCuotas = '300', Banco = 'BBVA', Fecha = '2025-02-01'"));
    }
    Fila refinanciacion() { return fila(QStringLiteral("Negocios"), QStringLiteral("IdNegocio = '100500'")); }
    void abrirRefinanciacion(const std::function<void(frmRefinanciacionCliente&)>& accion)
    {
        abrirEnEdicion<frmRefinanciacionCliente>(QStringLiteral("100500"), QStringLiteral("7"), accion);
    }
};

TEST_F(RefinanciacionSobreLoGuardado, ARefinancingSavedElsewhereWhileOpenIsNotSavedOver)
{
    const int id = db->scalar(QStringLiteral("select IdNeg from Negocios where IdNegocio = '100500'")).toInt();
    Fila guardada;
    bool abierta = false;
    abrirRefinanciacion([&](frmRefinanciacionCliente& f) {
        f.Text9->setText(QStringLiteral("5000"));
        // Another connection saves Saldo 2500 while the window holds the debt edit. The window's
        // later save must leave that row exactly as the other workstation stored it.
        EXPECT_EQ(EnOtroPuesto([&] {
                      auto rs = Conn().execute(kLecturaNegocio, {id});
                      rs->MoveFirst();
                      DatosNegocio n;
                      n.Saldo = QStringLiteral("2500");
                      ASSERT_EQ(ModificarNegocioLeido(id, FilasLeidas::deFilaActual(*rs), n, {"Saldo"}),
                                Edicion::Guardada);
                  }),
                  QString());
        guardada = refinanciacion();
        f.Command2->click();
        abierta = f.isLoaded();
    });
    EXPECT_TRUE(abierta);
    EXPECT_EQ(messages->texts(), (QStringList{kEditarRefinanciacion, kOtroPuesto}));
    EXPECT_EQ(guardada[QStringLiteral("Saldo")], QStringLiteral("2500"));
    EXPECT_EQ(refinanciacion(), guardada);
}

TEST_F(RefinanciacionSobreLoGuardado, TheRefinancingsOwnInstalmentsAndVouchersDoNotStopItsSave)
{
    // Starts true so that only a successful save, which unloads the window, turns it false.
    bool abierta = true;
    abrirRefinanciacion([&](frmRefinanciacionCliente& f) {
        f.Text9->setText(QStringLiteral("5000"));
        cuotasYVales(f.Command4, f.Command3);
        f.Command2->click();
        abierta = f.isLoaded();
    });
    EXPECT_FALSE(abierta);
    EXPECT_EQ(messages->texts().back(), kRefinanciacionEditada);
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from Cuotas where Cliente = '7'")).toInt(), 3);
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from Vales where Cliente = '7'")).toInt(), 1);
    EXPECT_EQ(refinanciacion()[QStringLiteral("PrecioPermuta")], QStringLiteral("5000"));
}

// ---------------------------------------------------------------------------
// The customer window

class ClienteSobreLoGuardado : public EdicionSobreLoGuardado {
protected:
    Fila cliente() { return fila(QStringLiteral("Clientes"), QStringLiteral("Ident = 13")); }
    // Opens customer 13 in "Modificar Cliente", as "Ver Datos" does.
    void abrirCliente(const std::function<void(frmClientes&)>& accion)
    {
        // Loads the customer into the form the way "Ver Datos" does. The connection is opened for
        // CargarCliente and closed before the window is shown.
        frmClientes& f = platform::form<frmClientes>();
        f.editar = true;
        AbrirConexion();
        CargarCliente(QStringLiteral("13"));
        CerrarConexion();
        f.setCaption(QStringLiteral("Modificar Cliente"));
        modal->then<frmClientes>(accion);
        f.showModal();
    }
};

TEST_F(ClienteSobreLoGuardado, ACustomerChangedElsewhereWhileOpenIsNotSavedOver)
{
    const struct Caso {
        const char* nombre;
        // The Activo the row is inserted with, so that deactivating and reactivating each really
        // change the stored row.
        int activo;   // as the window loads the customer
        std::function<void()> otroPuesto;
    } casos[] = {
        {"deactivated", 1, [] { ASSERT_EQ(BajaCliente(QStringLiteral("13")), 1); }},
        {"reactivated", 0, [] { ASSERT_EQ(ActivarCliente(QStringLiteral("13")), 1); }},
        {"edited",
         1,
         [] {
             // Another workstation's edit. It reads the customer, takes the rows that read left in
             // aux2, and saves against them, which is Guardada because nothing changed in between.
             std::optional<DatosCliente> d = LeerCliente(QStringLiteral("13"));
             ASSERT_TRUE(d);
             const FilasLeidas leidas = FilasLeidas::deTodas(*conexion().aux2);
             d->mail = QStringLiteral("otro@correo.uy");
             ASSERT_EQ(ModificarClienteLeido(*d, leidas), Edicion::Guardada);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        db->exec(QStringLiteral("delete from Clientes"));
        db->exec(QStringLiteral("insert into Clientes set Ident = 13, Nombre = 'ANA', Direccion = 'D', Cedula = 'C', "
                                "Telefono = '2600', Numero = 'N-13', CuentaP = 0, CuentaD = 0, Activo = ?"),
                 {c.activo});
        messages->clear();
        Fila guardado;
        bool abierta = false;
        abrirCliente([&](frmClientes& f) {
            f.Text4->setText(QStringLiteral("2700 1234"));
            EXPECT_EQ(EnOtroPuesto(c.otroPuesto), QString());
            guardado = cliente();
            f.Command1->click();
            abierta = f.isLoaded();
        });
        EXPECT_TRUE(abierta);
        EXPECT_EQ(messages->texts(), (QStringList{kModificarCliente, kOtroPuesto}));
        // 2600 in the snapshot shows the other change did not carry the window's telephone; the
        // final comparison then shows the window wrote nothing.
        EXPECT_EQ(guardado[QStringLiteral("Telefono")], QStringLiteral("2600"));
        EXPECT_EQ(cliente(), guardado);
    }
}

TEST_F(ClienteSobreLoGuardado, RowsSharingACustomerNumberAreComparedInAnyOrder)
{
    // A register of the older program may hold one number twice: the edit
    // rewrites both rows while both are as read, whichever comes first.
    db->exec(QStringLiteral("insert into Clientes set Ident = 13, Nombre = 'ANA', Direccion = 'D', Cedula = 'C', Activo = 1"));
    db->exec(QStringLiteral("insert into Clientes set Ident = 13, Nombre = 'ANA B', Direccion = 'D', Cedula = 'C', Activo = 1"));
    AbrirConexion();
    ASSERT_TRUE(LeerCliente(QStringLiteral("13")));
    const FilasLeidas leidas = FilasLeidas::deTodas(*conexion().aux2);
    AbrirRs(QStringLiteral("select * from Clientes where Ident = 13 order by Nombre desc"));
    EXPECT_EQ(FilasLeidas::deTodas(*conexion().rs), leidas);
    DatosCliente d = *LeerCliente(QStringLiteral("13"));
    d.telefono = QStringLiteral("2700");
    // Deactivating affects both rows (2), so the save against the earlier read finds them changed
    // and returns Cambiada without writing.
    EXPECT_EQ(EnOtroPuesto([] { ASSERT_EQ(BajaCliente(QStringLiteral("13")), 2); }), QString());
    EXPECT_EQ(ModificarClienteLeido(d, leidas), Edicion::Cambiada);
    // Putting Activo back makes both rows match the read again, so the same save is Guardada and
    // both rows get the new telephone, counted as 2.
    db->exec(QStringLiteral("update Clientes set Activo = 1"));
    EXPECT_EQ(ModificarClienteLeido(d, leidas), Edicion::Guardada);
    CerrarConexion();
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from Clientes where Telefono = '2700'")).toInt(), 2);
}

} // namespace
