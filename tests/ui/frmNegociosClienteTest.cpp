// The deal window against a real database: opening, the rules of its boxes,
// loading a deal, the checks and messages of "Guardar", and its photo.
#include "data/ModConexion.h"
#include "deals/ModClientesNegocios.h"
#include "deals/frmFullScreen.h"
#include "deals/frmNegociosCliente.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/Form.h"
#include "platform/MessageService.h"
#include "platform/Regional.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using platform::MsgAnswer;

namespace {

// Messages are compared by their exact text, so any change of wording on the window must be made
// here too.
const QString kFaltan = QStringLiteral("Atención hay datos requeridos que faltan");
const QString kMarcas = QStringLiteral("Atención faltan datos del Precio Chevrolet o Comisión Chevrolet o del Precio BYD y Comisión BYD");
const QString kIngresar = QStringLiteral("Desea Ingresar el Negocio al sistema");
const QString kExiste = QStringLiteral("Atención existe un negocio con ese número");
const QString kBanco = QStringLiteral("Atención el campo Precio Banco se encuentra vacío, sino corresponde coloque 0");
const QString kIngresado = QStringLiteral("El Negocio se ingresó con éxito");
const QString kEditar = QStringLiteral("Desea editar el Negocio");
const QString kEditado = QStringLiteral("El Negocio se editó con éxito");

// A window opened over the deal window, standing for any child window.
class VentanaHija : public platform::Form {
protected:
    void build() override { setClientSize(1500, 1500); }
};

// The Base colour of a palette is the background of an edit box.
QColor fondo(const QWidget* w) { return w->palette().color(QPalette::Base); }

class DealWindow : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        mensajes = std::make_shared<platform::RecordingMessageService>();
        mensajesPrevios = platform::MessageService::install(mensajes);
        dialogos = std::make_shared<platform::RecordingDialogService>();
        dialogosPrevios = platform::DialogService::install(dialogos);
        // The resellers are inserted out of order. Combo15 lists them by number, so 3 comes before
        // 12, which text order would reverse.
        db->exec(QStringLiteral("insert into Revendedores (Ident, Nombre) values (3, 'AUTOS DEL SUR'), (12, 'SUR-ESTE'), (1, 'UNO')"));
    }
    // The hook is cleared and the forms are reset before the services are restored. The database
    // base is torn down last.
    void TearDown() override
    {
        platform::Form::setModalHook({});
        platform::FormRegistry::reset();
        platform::MessageService::install(mensajesPrevios);
        platform::DialogService::install(dialogosPrevios);
        DatabaseTest::TearDown();
    }

    frmNegociosCliente& ventana() { return platform::form<frmNegociosCliente>(); }

    // Opens the deal window modally and runs accion while it is shown.
    void abrir(const QString& lugar, const QString& idneg, const QString& idcli,
               const std::function<void(frmNegociosCliente&)>& accion,
               const std::function<void(frmNegociosCliente&)>& antes = {})
    {
        frmNegociosCliente& f = ventana();
        f.lugar = lugar;
        f.idneg = idneg;
        f.idcli = idcli;
        if (antes) {
            f.load();
            antes(f);
        }
        platform::Form::setModalHook([&](platform::Form& shown) {
            // Only the deal window runs accion. Any other form shown modally during accion, such
            // as the pick list or the viewer, passes through untouched.
            if (&shown == &f)
                accion(f);
        });
        f.showModal();
    }

    static void elegirBanco(frmNegociosCliente& f, const QString& banco)
    {
        const int i = f.Combo7->findText(banco);
        f.Combo7->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand. A bank the
        // list lacks gives index -1.
        Q_EMIT f.Combo7->activated(i);
    }

    // A new deal that passes every check.
    static void completar(frmNegociosCliente& f)
    {
        f.Text1->setText(QStringLiteral("5"));
        f.Text2->setText(QStringLiteral("ANA PEREZ"));
        f.Text3->setText(QStringLiteral("N-1"));
        f.Text4->setText(QStringLiteral("CHEVROLET"));
        f.Text5->setText(QStringLiteral("ONIX"));
        f.Text7->setText(QStringLiteral("21500,50"));
        // The bank is chosen before its price, the order a user must follow, since the bank price
        // box opens only once a bank is chosen.
        elegirBanco(f, QStringLiteral("SANTANDER"));
        f.Text29->setText(QStringLiteral("1000"));
    }

    int contar() { return db->scalar(QStringLiteral("select count(*) from Negocios")).toInt(); }
    QString columna(const QString& col, const QString& idNegocio)
    {
        // The column name is quoted with backticks. When several rows share a number, ordering by
        // IdNeg returns the first of them.
        return db->scalar(QStringLiteral("select `%1` from Negocios where IdNegocio = ? order by IdNeg").arg(col),
                          {idNegocio}).toString();
    }

    void insertar(const QString& numero, int cliente, const QString& modelo, const QString& extra = {})
    {
        // extra is appended after the bank price assignment, so it must start with ", " and
        // contain further assignments.
        db->exec(QStringLiteral("insert into Negocios set IdNegocio = ?, IdCliente = ?, NombreCliente = 'X', "
                                "Modelo = ?, Fecha = '2025-03-04', PrecioVenta = '1500', Banco = 'BBVA', "
                                "PrecioBanco = '700'") + extra,
                 {numero, cliente, modelo});
    }

    std::shared_ptr<platform::RecordingMessageService> mensajes;
    std::shared_ptr<platform::MessageService> mensajesPrevios;
    std::shared_ptr<platform::RecordingDialogService> dialogos;
    std::shared_ptr<platform::DialogService> dialogosPrevios;
};

TEST_F(DealWindow, ANewDealIsDatedByTheProgramsClock)
{
    // installClock returns the previous clock, which is put back at the end. The window dates a
    // new deal from this clock, not from the system date.
    const auto previous = platform::installClock([] { return QDateTime(QDate(2030, 12, 31), QTime(23, 0)); });
    abrir(QStringLiteral("Alta"), QString(), QString(),
          [](frmNegociosCliente& f) { EXPECT_EQ(f.Text17->text(), QStringLiteral("31/12/2030")); });
    platform::installClock(previous);
}

TEST_F(DealWindow, NoControlOverlapsItsNeighbour)
{
    abrir(QStringLiteral("Alta"), QString(), QString(), [](frmNegociosCliente& f) {
        // Controls side by side in one container (the window or a frame) keep at
        // least one pixel between them, so no border is drawn over another.
        QList<QWidget*> contenedores{f.client()};
        for (auto* marco : f.client()->findChildren<QGroupBox*>())
            contenedores << marco;
        // Only the visible direct children of each container are compared. Controls inside a frame
        // are checked against one another, not against the window.
        for (QWidget* c : contenedores) {
            QList<QWidget*> hijos;
            for (QObject* o : c->children())
                if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisibleTo(f.window()))
                    hijos << w;
            for (int i = 0; i < hijos.size(); ++i)
                for (int j = i + 1; j < hijos.size(); ++j)
                    EXPECT_FALSE(hijos[i]->geometry().adjusted(-1, -1, 1, 1).intersects(hijos[j]->geometry()))
                        << hijos[i]->objectName().toStdString() << " \"" << hijos[i]->property("text").toString().toStdString()
                        << "\" touches or overlaps " << hijos[j]->objectName().toStdString() << " \""
                        << hijos[j]->property("text").toString().toStdString() << "\"";
        }
    });
}

TEST_F(DealWindow, NewDealOpensEmptyWithTodayAndDollarsAndTheResellers)
{
    abrir(QStringLiteral("Alta"), QString(), QString(), [](frmNegociosCliente& f) {
        EXPECT_EQ(f.caption(), QStringLiteral("Nuevo Negocio con Cliente"));
        EXPECT_EQ(f.Text1->text(), QString());
        EXPECT_EQ(f.Text3->text(), QString());
        EXPECT_FALSE(f.Text3->isReadOnly());
        EXPECT_EQ(f.Text17->text(), platform::Regional::instance().shortDate(QDate::currentDate()));
        for (QComboBox* c : {f.Combo1.data(), f.Combo2.data(), f.Combo3.data(), f.Combo4.data(),
                             f.Combo5.data(), f.Combo6.data(), f.Combo9.data(), f.Combo11.data(),
                             f.Combo12.data(), f.Combo14.data(), f.Combo16.data()})
            EXPECT_EQ(c->currentText(), QStringLiteral("U$S")) << c->objectName().toStdString();
        EXPECT_EQ(f.Combo7->currentText(), QString());
        // The currency combos open on "U$S", the bank combo opens empty, and Combo8 holds six
        // items.
        EXPECT_EQ(f.Combo8->count(), 6);
        ASSERT_EQ(f.Combo15->count(), 3);   // filled for a new deal too, by number
        EXPECT_EQ(f.Combo15->itemText(0), QStringLiteral("1- UNO"));
        EXPECT_EQ(f.Combo15->itemText(1), QStringLiteral("3- AUTOS DEL SUR"));
        EXPECT_EQ(f.Combo15->currentText(), QString());
        EXPECT_TRUE(f.Text1->isReadOnly());
        EXPECT_EQ(fondo(f.Text1), QColor(255, 255, 192));
        EXPECT_TRUE(f.Text8->isReadOnly());
        EXPECT_FALSE(f.Text21->isReadOnly());
        EXPECT_EQ(fondo(f.Text21), QColor(224, 224, 224));
        EXPECT_TRUE(f.Text36->isReadOnly());
        EXPECT_TRUE(f.Command3->isEnabled());
        EXPECT_TRUE(f.Command4->isEnabled());
        completar(f);
        f.mnuSalir->trigger();   // closes without a question and saves nothing
        EXPECT_FALSE(f.isLoaded());
    });
    EXPECT_TRUE(mensajes->texts().isEmpty());
    EXPECT_EQ(contar(), 0);
}

TEST_F(DealWindow, BoxesLockAndOpenByTheirRules)
{
    abrir(QStringLiteral("Alta"), QString(), QString(), [](frmNegociosCliente& f) {
        // Trade-in 1: ticked opens the five boxes; unticked greys them and keeps their text.
        f.Check1->click();
        EXPECT_FALSE(f.Text8->isReadOnly());
        EXPECT_EQ(fondo(f.Text9), QColor(255, 255, 255));
        f.Text8->setText(QStringLiteral("FIAT UNO"));
        f.Check1->click();
        EXPECT_TRUE(f.Text8->isReadOnly());
        EXPECT_TRUE(f.Text31->isReadOnly());
        EXPECT_EQ(fondo(f.Text8), QColor(224, 224, 224));
        EXPECT_EQ(f.Text8->text(), QStringLiteral("FIAT UNO"));
        // Notary payment: unticking empties the amount.
        f.Check6->click();
        f.Text36->setText(QStringLiteral("150"));
        f.Check6->click();
        EXPECT_EQ(f.Text36->text(), QString());
        EXPECT_TRUE(f.Text36->isReadOnly());
        // Origin: "CONTACTO" opens the name box; another item empties it.
        const int contacto = f.Combo10->findText(QStringLiteral("CONTACTO"));
        f.Combo10->setCurrentIndex(contacto);
        Q_EMIT f.Combo10->activated(contacto);
        EXPECT_FALSE(f.Text26->isReadOnly());
        f.Text26->setText(QStringLiteral("JUAN"));
        const int internet = f.Combo10->findText(QStringLiteral("INTERNET"));
        f.Combo10->setCurrentIndex(internet);
        Q_EMIT f.Combo10->activated(internet);
        EXPECT_EQ(f.Text26->text(), QString());
        EXPECT_TRUE(f.Text26->isReadOnly());
        EXPECT_EQ(fondo(f.Text26), QColor(255, 255, 192));
        // Enter in the sale price copies a number into the Chevrolet price, else empties it.
        f.Text7->setText(QStringLiteral("1500,5"));
        QTest::keyClick(f.Text7, Qt::Key_Return);
        EXPECT_EQ(f.Text27->text(), QStringLiteral("1500,5"));
        f.Text7->setText(QStringLiteral("a convenir"));
        QTest::keyClick(f.Text7, Qt::Key_Return);
        EXPECT_EQ(f.Text27->text(), QString());
        // A bank typed by hand opens the bank price once the text is committed.
        EXPECT_TRUE(f.Text29->isReadOnly());
        // Focus is given to the line edit first so that the typed keys and the Return reach it.
        f.Combo7->lineEdit()->setFocus();
        QTest::keyClicks(f.Combo7->lineEdit(), QStringLiteral("BANCO NUEVO"));
        QTest::keyClick(f.Combo7->lineEdit(), Qt::Key_Return);
        EXPECT_FALSE(f.Text29->isReadOnly());
        EXPECT_EQ(fondo(f.Text29), QColor(255, 255, 255));
    });
    EXPECT_TRUE(mensajes->texts().isEmpty());
}

// The checks and messages of "Guardar" for a new deal.
TEST_F(DealWindow, SavingANewDealChecksInOrder)
{
    // The pre-stored "TOMADO" deal stays in every case, so it is the number already taken.
    insertar(QStringLiteral("TOMADO"), 9, QStringLiteral("KA"));
    struct Caso {
        const char* nombre;
        std::function<void(frmNegociosCliente&)> preparar;
        std::vector<MsgAnswer> respuestas;
        QStringList mensajes;
        bool guardado;
    };
    const QStringList ok = {kIngresar, kIngresado};
    // caja is a pointer to one box member, and (f.*caja) reaches that box on the given window.
    auto texto = [](QPointer<QLineEdit> frmNegociosCliente::*caja, const char* valor) {
        return [caja, valor](frmNegociosCliente& f) { (f.*caja)->setText(QString::fromUtf8(valor)); };
    };
    const std::vector<Caso> casos = {
        {"complete", {}, {}, ok, true},
        {"no customer", texto(&frmNegociosCliente::Text1, ""), {}, {kFaltan}, false},
        {"no name", texto(&frmNegociosCliente::Text2, ""), {}, {kFaltan}, false},
        {"no number", texto(&frmNegociosCliente::Text3, ""), {}, {kFaltan}, false},
        {"no bank", [](frmNegociosCliente& f) { f.Combo7->setEditText(QString()); }, {}, {kFaltan}, false},
        {"empty date", texto(&frmNegociosCliente::Text17, ""), {}, {kFaltan}, false},
        {"impossible date", texto(&frmNegociosCliente::Text17, "31/02/2025"), {}, {kFaltan}, false},
        {"answer no", {}, {MsgAnswer::No}, {kIngresar}, false},
        {"number taken", texto(&frmNegociosCliente::Text3, "TOMADO"), {}, {kIngresar, kExiste}, false},
        {"empty bank price", texto(&frmNegociosCliente::Text29, ""), {}, {kIngresar, kBanco}, false},
        {"bank price zero", texto(&frmNegociosCliente::Text29, "0"), {}, ok, true},
        {"new car without maker commission",
         [](frmNegociosCliente& f) {
             f.Text16->setText(QStringLiteral("XXX"));
             f.Text18->setText(QStringLiteral("0KM XXX"));
             f.Text27->setText(QStringLiteral("20000"));
         },
         {}, {kMarcas}, false},
        {"new car with Chevrolet price and commission",
         [](frmNegociosCliente& f) {
             f.Text16->setText(QStringLiteral("XXX"));
             f.Text18->setText(QStringLiteral("XXX"));
             f.Text27->setText(QStringLiteral("20000"));
             f.Text28->setText(QStringLiteral("2,5"));
         },
         {}, ok, true},
        {"new car with BYD price and commission",
         [](frmNegociosCliente& f) {
             f.Text16->setText(QStringLiteral("XXX"));
             f.Text18->setText(QStringLiteral("XXX"));
             f.Text34->setText(QStringLiteral("30000"));
             f.Text33->setText(QStringLiteral("1"));
         },
         {}, ok, true},
        {"markers in lower case", [](frmNegociosCliente& f) {
             f.Text16->setText(QStringLiteral("xxx"));
             f.Text18->setText(QStringLiteral("xxx"));
         }, {}, ok, true},
        {"marker in the registration only", texto(&frmNegociosCliente::Text18, "XXX"), {}, ok, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case starts with only the "TOMADO" row, so contar gives 1 when nothing was saved
        // and 2 when the deal was saved.
        db->exec(QStringLiteral("delete from Negocios where IdNegocio <> 'TOMADO'"));
        mensajes->clear();
        // Answers are queued before opening. A question with no queued answer is accepted.
        for (MsgAnswer a : c.respuestas)
            mensajes->answerNext(a);
        bool abierta = true;
        abrir(QStringLiteral("Alta"), QString(), QString(), [&](frmNegociosCliente& f) {
            completar(f);
            if (c.preparar)
                c.preparar(f);
            f.Command2->click();
            abierta = f.isLoaded();
        });
        // The missing-data and maker checks come before the question. The taken number and the
        // empty bank price are reported only after a yes.
        EXPECT_EQ(mensajes->texts(), c.mensajes);
        // The window closes only after a save.
        EXPECT_EQ(abierta, !c.guardado);
        EXPECT_EQ(contar(), c.guardado ? 2 : 1);
    }
}

TEST_F(DealWindow, ANumberAnotherWorkstationIsStoringAtTheSameMomentIsRefusedOnceItIsStored)
{
    // Another workstation, on a thread with its own connection, is storing
    // "N-1" for customer 9: it holds its turn until "Guardar" here waits for it.
    QString fallo;
    std::promise<void> enCurso;
    std::future<void> otraEnCurso = enCurso.get_future();
    // The other thread uses its own connection. Its callback signals once, then waits until the
    // database sees this window's save waiting on its lock, and then hands back a deal for
    // customer 9.
    std::jthread otra([&] {
        bool avisado = false;
        try {
            AbrirConexion();
            const AltaNegocio alta = IngresarNegocioNuevo(QStringLiteral("N-1"), [&] {
                // avisado makes the callback signal and wait only on its first call. The final
                // set_value covers a thread that failed before its first call, so the promise is
                // set exactly once either way.
                if (!avisado) {
                    avisado = true;
                    enCurso.set_value();
                    if (!db->waitForLockWait())
                        fallo = QStringLiteral("Guardar did not wait for the other workstation");
                }
                DatosNegocio n;
                n.IdCliente = QStringLiteral("9");
                n.NombreCliente = QStringLiteral("OTRO");
                n.Fecha = QStringLiteral("03/02/2025");
                return std::optional<DatosNegocio>(n);
            });
            if (alta != AltaNegocio::Ingresado)
                fallo = QStringLiteral("the other workstation did not store its deal");
        } catch (const odbc::Error& e) {
            fallo = e.message();
        }
        // Closed outside the try, so the thread's connection is closed after a database error too.
        CerrarConexion();
        if (!avisado)
            enCurso.set_value();
    });
    // The window saves only once the other thread holds its turn. If this ASSERT returns early,
    // the jthread still joins on destruction.
    ASSERT_EQ(otraEnCurso.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    bool abierta = false;
    abrir(QStringLiteral("Alta"), QString(), QString(), [&](frmNegociosCliente& f) {
        completar(f);
        f.Command2->click();
        abierta = f.isLoaded();
    });
    // fallo is read only after the join, which orders it after the thread's writes.
    otra.join();
    EXPECT_EQ(fallo, QString());
    EXPECT_EQ(mensajes->texts(), QStringList({kIngresar, kExiste}));
    EXPECT_TRUE(abierta);
    EXPECT_EQ(contar(), 1);
    // The stored row keeps the other thread's customer 9.
    EXPECT_EQ(columna(QStringLiteral("IdCliente"), QStringLiteral("N-1")), QStringLiteral("9"));
}

TEST_F(DealWindow, AFailedInsertReportsNoSuccessAndKeepsTheWindowOpen)
{
    bool abierta = false;
    abrir(QStringLiteral("Alta"), QString(), QString(), [&](frmNegociosCliente& f) {
        completar(f);
        // A customer number that is not a number makes the insert fail after the question is
        // accepted.
        f.Text1->setText(QStringLiteral("no es un número"));
        f.Command2->click();
        abierta = f.isLoaded();
    });
    EXPECT_TRUE(abierta);
    ASSERT_EQ(mensajes->records().size(), 2u);
    EXPECT_EQ(mensajes->records()[0].text, kIngresar);
    EXPECT_EQ(mensajes->records()[1].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(contar(), 0);
    // The failed save leaves the shared connection closed.
    EXPECT_EQ(conexion().conn, nullptr);
}

TEST_F(DealWindow, MakerPricesOfAUsedCarAreStoredAsZero)
{
    abrir(QStringLiteral("Alta"), QString(), QString(), [](frmNegociosCliente& f) {
        completar(f);
        // A registration marker without a model marker counts as a used car, so both maker prices
        // are stored as "0".
        f.Text18->setText(QStringLiteral("XXX"));
        f.Command2->click();
    });
    EXPECT_EQ(columna(QStringLiteral("PrecioChevrolet"), QStringLiteral("N-1")), QStringLiteral("0"));
    EXPECT_EQ(columna(QStringLiteral("PrecioBYD"), QStringLiteral("N-1")), QStringLiteral("0"));

}

TEST_F(DealWindow, SavedNewDealHoldsTheWindowsValues)
{
    abrir(QStringLiteral("Alta"), QString(), QString(), [](frmNegociosCliente& f) {
        completar(f);
        f.Text16->setText(QStringLiteral("XXX"));
        f.Text18->setText(QStringLiteral("XXX"));
        f.Text27->setText(QStringLiteral("20000"));
        f.Text28->setText(QStringLiteral("2,5"));
        // A short date typed without leading zeros is stored in year-month-day form.
        f.Text17->setText(QStringLiteral("3/2/2025"));
        // Only the number before the dash of the reseller text is stored.
        f.Combo15->setEditText(QStringLiteral("12- SUR-ESTE"));
        const int contacto = f.Combo10->findText(QStringLiteral("CONTACTO"));
        f.Combo10->setCurrentIndex(contacto);
        Q_EMIT f.Combo10->activated(contacto);
        f.Text26->setText(QStringLiteral("JUAN"));
        f.Check1->click();
        f.Text8->setText(QStringLiteral("FIAT UNO"));
        f.Command2->click();
    });
    const QString n = QStringLiteral("N-1");
    EXPECT_EQ(columna(QStringLiteral("PrecioChevrolet"), n), QStringLiteral("20000"));
    EXPECT_EQ(columna(QStringLiteral("ComisionChevrolet"), n), QStringLiteral("2.5"));
    // A maker price left empty is stored as an empty text, while a commission is stored with a
    // point.
    EXPECT_EQ(columna(QStringLiteral("PrecioBYD"), n), QString());
    EXPECT_EQ(columna(QStringLiteral("Revendedor"), n), QStringLiteral("12"));
    EXPECT_EQ(columna(QStringLiteral("Contacto"), n), QStringLiteral("JUAN"));
    EXPECT_EQ(columna(QStringLiteral("Fecha"), n), QStringLiteral("2025-02-03"));
    // The sale price keeps the text as typed, with its comma.
    EXPECT_EQ(columna(QStringLiteral("PrecioVenta"), n), QStringLiteral("21500,50"));
    EXPECT_EQ(columna(QStringLiteral("Permuta"), n), QStringLiteral("1"));
    EXPECT_EQ(columna(QStringLiteral("DatosPermuta"), n), QStringLiteral("FIAT UNO"));
    EXPECT_EQ(columna(QStringLiteral("IdCliente"), n), QStringLiteral("5"));
    EXPECT_EQ(mensajes->texts(), (QStringList{kIngresar, kIngresado}));
}

TEST_F(DealWindow, EditChangesOnlyTheLoadedRowOfASharedNumber)
{
    insertar(QStringLiteral("500"), 1, QStringLiteral("KA"));
    // Two rows share the number 500. The window is opened on customer 2's row, so only that row
    // may change.
    insertar(QStringLiteral("500"), 2, QStringLiteral("FIESTA"),
             QStringLiteral(", Revendedor = '3', Contacto = 'PEDRO', Traslado = 'OTROS', Permuta = 0, "
                            "PagoEscr = 0, MonedaPagoEscr = '$', CantCuotas = NULL, ValorCuotas = '99', "
                            "MonedaCuo = '$'"));
    abrir(QStringLiteral("Edicion"), QStringLiteral("500"), QStringLiteral("2"), [](frmNegociosCliente& f) {
        EXPECT_EQ(f.Text5->text(), QStringLiteral("FIESTA"));
        EXPECT_EQ(f.Text7->text(), QStringLiteral("1500,00"));
        EXPECT_EQ(f.Text17->text(), QStringLiteral("04/03/2025"));
        EXPECT_TRUE(f.Text3->isReadOnly());
        EXPECT_EQ(f.Combo15->currentText(), QStringLiteral("3- AUTOS DEL SUR"));
        EXPECT_EQ(f.Combo10->currentText(), QStringLiteral("CONTACTO"));
        EXPECT_EQ(f.Text26->text(), QStringLiteral("PEDRO"));
        EXPECT_EQ(f.Combo13->currentText(), QStringLiteral("OTROS"));
        // A Traslado of "OTROS" fills the combo and the box, and the box stays read-only.
        EXPECT_EQ(f.Text30->text(), QStringLiteral("OTROS"));
        EXPECT_TRUE(f.Text30->isReadOnly());
        EXPECT_EQ(f.Text13->text(), QString());   // no instalment count: the plan shows empty
        EXPECT_EQ(f.Combo5->currentText(), QString());
        EXPECT_EQ(f.Combo16->currentText(), QStringLiteral("U$S"));
        EXPECT_EQ(f.Combo7->currentText(), QStringLiteral("BBVA"));
        EXPECT_TRUE(f.Text29->isReadOnly());      // the bank price stays locked until a bank is picked
        EXPECT_EQ(f.Text29->text(), QStringLiteral("700,00"));
        f.Text5->setText(QStringLiteral("FOCUS"));
        f.Command2->click();
    });
    EXPECT_EQ(mensajes->texts(), (QStringList{kEditar, kEditado}));
    // The other row with the same number keeps its model.
    EXPECT_EQ(db->scalar(QStringLiteral("select Modelo from Negocios where IdCliente = 1")).toString(), QStringLiteral("KA"));
    EXPECT_EQ(db->scalar(QStringLiteral("select Modelo from Negocios where IdCliente = 2")).toString(), QStringLiteral("FOCUS"));
    EXPECT_EQ(db->scalar(QStringLiteral("select Revendedor from Negocios where IdCliente = 2")).toString(), QStringLiteral("3"));
    // Left as shown: the amount keeps its stored text.
    EXPECT_EQ(db->scalar(QStringLiteral("select PrecioVenta from Negocios where IdCliente = 2")).toString(), QStringLiteral("1500"));
    EXPECT_EQ(contar(), 2);
}

// Amounts stored as typed with the regional digit grouping ("25.000" where the
// decimal separator is ",") open at their value in the fixed form and keep it
// through an edit of another box; the commission percentages, stored with a
// decimal point, stay as stored.
TEST_F(DealWindow, AnAmountStoredWithDigitGroupingKeepsItsValueThroughAnEdit)
{
    insertar(QStringLiteral("600"), 2, QStringLiteral("ONIX"),
             QStringLiteral(", Marca = 'CHEVROLET', Permuta = 1, PrecioPermuta = '12.500', Permuta2 = 1, "
                            "PrecioPerm2 = '1.000,5', Entrega = '5.000', Saldo = '1.234.567,89', "
                            "CantCuotas = '10', ValorCuotas = '1.500', CantVales = '2', ValorVales = '10.000', "
                            "PrecioChevrolet = '24.000', ComisionChevrolet = '1.250', PrecioBYD = '0.500', "
                            "ComisionBYD = '2.5', Padron = 'XXX', Matricula = 'XXX'"));
    db->exec(QStringLiteral("update Negocios set PrecioVenta = '25.000', PrecioBanco = '15.000'"));
    abrir(QStringLiteral("Edicion"), QStringLiteral("600"), QStringLiteral("2"), [](frmNegociosCliente& f) {
        EXPECT_EQ(f.Text7->text(), QStringLiteral("25000,00"));
        EXPECT_EQ(f.Text9->text(), QStringLiteral("12500,00"));
        EXPECT_EQ(f.Text24->text(), QStringLiteral("1000,50"));
        EXPECT_EQ(f.Text10->text(), QStringLiteral("5000,00"));
        EXPECT_EQ(f.Text11->text(), QStringLiteral("1234567,89"));
        EXPECT_EQ(f.Text13->text(), QStringLiteral("1500,00"));
        EXPECT_EQ(f.Text15->text(), QStringLiteral("10000,00"));
        EXPECT_EQ(f.Text27->text(), QStringLiteral("24000,00"));
        // "0.500" cannot be digit grouping, so it reads as a half and opens as "0,50".
        EXPECT_EQ(f.Text34->text(), QStringLiteral("0,50"));   // a group never starts with 0
        EXPECT_EQ(f.Text29->text(), QStringLiteral("15000,00"));
        // The commissions open exactly as stored, with no conversion.
        EXPECT_EQ(f.Text28->text(), QStringLiteral("1.250"));
        EXPECT_EQ(f.Text33->text(), QStringLiteral("2.5"));
        f.Text5->setText(QStringLiteral("CRUZE"));
        f.Command2->click();
    });
    EXPECT_EQ(mensajes->texts(), (QStringList{kEditar, kEditado}));
    const QString n = QStringLiteral("600");
    EXPECT_EQ(columna(QStringLiteral("Modelo"), n), QStringLiteral("CRUZE"));
    // Each amount is still stored as a text that stands for its value.
    const struct {
        const char* columna;
        const char* valor;
    } esperados[] = {
        {"PrecioVenta", "25000"},      {"PrecioPermuta", "12500"},   {"PrecioPerm2", "1000.5"},
        {"Entrega", "5000"},           {"Saldo", "1234567.89"},      {"ValorCuotas", "1500"},
        {"ValorVales", "10000"},       {"PrecioChevrolet", "24000"}, {"PrecioBYD", "0.5"},
        {"PrecioBanco", "15000"},
    };
    // parseAmount normalises the stored text. value_or("-") makes a text that fails to parse show
    // up as "-".
    for (const auto& e : esperados)
        EXPECT_EQ(platform::Regional::instance().parseAmount(columna(QString::fromLatin1(e.columna), n)).value_or("-"),
                  QString::fromLatin1(e.valor))
            << e.columna;
    // Commissions left as shown are written back unchanged.
    EXPECT_EQ(columna(QStringLiteral("ComisionChevrolet"), n), QStringLiteral("1.250"));
    EXPECT_EQ(columna(QStringLiteral("ComisionBYD"), n), QStringLiteral("2.5"));
}

// A commission typed with digit grouping is stored as the decimal it stands
// for, which the commission listing reads with a decimal point.
TEST_F(DealWindow, ACommissionTypedWithDigitGroupingIsStoredAsItsDecimal)
{
    abrir(QStringLiteral("Alta"), QString(), QString(), [](frmNegociosCliente& f) {
        completar(f);
        f.Text16->setText(QStringLiteral("XXX"));
        f.Text18->setText(QStringLiteral("XXX"));
        f.Text27->setText(QStringLiteral("20.000"));
        f.Text28->setText(QStringLiteral("1.000,5"));
        f.Text34->setText(QStringLiteral("30000"));
        f.Text33->setText(QStringLiteral("2,5"));
        f.Command2->click();
    });
    const QString n = QStringLiteral("N-1");
    EXPECT_EQ(columna(QStringLiteral("ComisionChevrolet"), n), QStringLiteral("1000.5"));
    EXPECT_EQ(columna(QStringLiteral("ComisionBYD"), n), QStringLiteral("2.5"));
}

// A commission percentage typed over the one the window shows reads its one
// "." or "," as the decimal point, never as digit grouping; a box left as shown
// keeps its stored text; only a text with both separators reads by the typed
// rule. value: the decimal the commission listing reads from what is stored.
TEST_F(DealWindow, ACommissionPercentageReadsItsOneSeparatorAsTheDecimalPoint)
{
    const struct Caso {
        const char* escrita;   // nullptr: the box is left as shown
        const char* guardadaChevrolet;
        const char* guardadaByd;
        const char* valor;
    } casos[] = {
        {"1.175", "1.175", "1.175", "1.175"},
        {"1,175", "1.175", "1.175", "1.175"},
        {"1.250", "1.250", "1.250", "1.25"},
        {"2.5", "2.5", "2.5", "2.5"},
        {"2,5", "2.5", "2.5", "2.5"},
        {"0,500", "0.500", "0.500", "0.5"},
        {"1.000,5", "1000.5", "1000.5", "1000.5"},
        {nullptr, "1.125", "1,125", "1.125"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escrita ? c.escrita : "left as shown");
        // Each case deletes every deal and stores deal 700 afresh with both commissions at 1.125,
        // one written with a point and one with a comma.
        db->exec(QStringLiteral("delete from Negocios"));
        insertar(QStringLiteral("700"), 2, QStringLiteral("ONIX"),
                 QStringLiteral(", Marca = 'CHEVROLET', Padron = 'XXX', Matricula = 'XXX', PrecioChevrolet = '20000', "
                                "ComisionChevrolet = '1.125', PrecioBYD = '30000', ComisionBYD = '1,125'"));
        mensajes->clear();
        abrir(QStringLiteral("Edicion"), QStringLiteral("700"), QStringLiteral("2"), [&](frmNegociosCliente& f) {
            EXPECT_EQ(f.Text28->text(), QStringLiteral("1.125"));
            // Both commissions open exactly as stored: one keeps its point and the other its
            // comma.
            EXPECT_EQ(f.Text33->text(), QStringLiteral("1,125"));
            if (c.escrita) {
                f.Text28->setText(QString::fromUtf8(c.escrita));
                f.Text33->setText(QString::fromUtf8(c.escrita));
            }
            f.Text5->setText(QStringLiteral("TRACKER"));
            f.Command2->click();
        });
        EXPECT_EQ(mensajes->texts(), (QStringList{kEditar, kEditado}));
        const QString chevrolet = columna(QStringLiteral("ComisionChevrolet"), QStringLiteral("700"));
        const QString byd = columna(QStringLiteral("ComisionBYD"), QStringLiteral("700"));
        EXPECT_EQ(chevrolet, QString::fromUtf8(c.guardadaChevrolet));
        // A typed commission is stored with a point, and trailing zeros such as those of "0,500"
        // are kept. Only the box left as shown keeps its comma.
        EXPECT_EQ(byd, QString::fromUtf8(c.guardadaByd));
        EXPECT_EQ(platform::Regional::instance().parseDecimal(chevrolet).value_or("-"), QString::fromUtf8(c.valor));
        EXPECT_EQ(platform::Regional::instance().parseDecimal(byd).value_or("-"), QString::fromUtf8(c.valor));
    }
}

TEST_F(DealWindow, TypedInputAndANewPhotoSurviveAChildWindow)
{
    QTemporaryDir dir;
    const QString foto = dir.filePath(QStringLiteral("nueva.png"));
    QImage(40, 20, QImage::Format_RGB32).save(foto);
    insertar(QStringLiteral("77"), 4, QStringLiteral("KA"));
    // The recording dialog answers the next file question with the new photo's path.
    dialogos->answerNextPath(foto);
    frmNegociosCliente* deal = &ventana();
    deal->lugar = QStringLiteral("Edicion");
    deal->idneg = QStringLiteral("77");
    deal->idcli = QStringLiteral("4");
    // The hook is written here instead of through abrir so that it can compare the form with deal
    // and return at once for every other form, the child and the viewer included.
    platform::Form::setModalHook([&](platform::Form& shown) {
        if (&shown != deal)
            return;   // the child closes at once
        deal->Text7->setText(QStringLiteral("999"));
        // Command5 asks the dialog for a photo and puts its path into Text19.
        deal->Command5->click();
        platform::form<VentanaHija>().showModal();
        EXPECT_EQ(deal->Text7->text(), QStringLiteral("999"));
        EXPECT_EQ(deal->Text19->text(), foto);
        EXPECT_TRUE(deal->Image1->tieneImagen());
        // The update is made after loading, so a re-read would show it in Text5.
        db->exec(QStringLiteral("update Negocios set Modelo = 'OTRO'"));
        QTest::mouseClick(deal->Image1, Qt::LeftButton);   // the photo viewer, on the new photo
        // The viewer opens on the path in Text19, the photo just chosen and not the stored one.
        EXPECT_EQ(platform::form<frmFullScreen>().ruta, foto);
        EXPECT_EQ(deal->Text5->text(), QStringLiteral("KA"));   // not read again
    });
    deal->showModal();

    // A new opening reads the deal again.
    abrir(QStringLiteral("Edicion"), QStringLiteral("77"), QStringLiteral("4"), [](frmNegociosCliente& f) {
        EXPECT_EQ(f.Text5->text(), QStringLiteral("OTRO"));
        EXPECT_EQ(f.Text7->text(), QStringLiteral("1500,00"));
    });
}

TEST_F(DealWindow, APhotoPathWithAccentsIsStoredAndShownAgain)
{
    QTemporaryDir dir;
    // The folder and file names both carry accents, so the whole path is checked.
    QDir(dir.path()).mkpath(QStringLiteral("Fotos ñandú"));
    const QString foto = dir.filePath(QStringLiteral("Fotos ñandú/Camión rojo.png"));
    ASSERT_TRUE(QImage(64, 32, QImage::Format_RGB32).save(foto, "PNG"));
    dialogos->answerNextPath(foto);
    abrir(QStringLiteral("Alta"), QString(), QString(), [&](frmNegociosCliente& f) {
        completar(f);
        f.Command5->click();
        EXPECT_EQ(f.Text19->text(), foto);
        EXPECT_TRUE(f.Image1->tieneImagen());
        f.Command2->click();
    });
    EXPECT_EQ(columna(QStringLiteral("Foto"), QStringLiteral("N-1")), foto);

    // Customer 5 is the number that completar put into Text1.
    abrir(QStringLiteral("Edicion"), QStringLiteral("N-1"), QStringLiteral("5"), [&](frmNegociosCliente& f) {
        EXPECT_EQ(f.Text19->text(), foto);
        EXPECT_TRUE(f.Image1->tieneImagen());
    });

    // A stored path that is not a file of this machine shows no picture and keeps the path.
    db->exec(QStringLiteral("update Negocios set Foto = ?"), {QStringLiteral("C:\\FOTOS\\auto1.jpg")});
    abrir(QStringLiteral("Edicion"), QStringLiteral("N-1"), QStringLiteral("5"), [](frmNegociosCliente& f) {
        EXPECT_EQ(f.Text19->text(), QStringLiteral("C:\\FOTOS\\auto1.jpg"));
        EXPECT_FALSE(f.Image1->tieneImagen());
    });
}

TEST_F(DealWindow, BuscarTurnsAnOpenedDealIntoANewOne)
{
    insertar(QStringLiteral("88"), 4, QStringLiteral("KA"));
    abrir(QStringLiteral("Edicion"), QStringLiteral("88"), QStringLiteral("4"), [](frmNegociosCliente& f) {
        // The pick list that Command1 opens gets no action from the hook and picks nothing. The
        // window switches to a new deal with its number box open, and the loaded boxes stay.
        f.Command1->click();
        EXPECT_EQ(f.lugar, QStringLiteral("Alta"));
        EXPECT_FALSE(f.Text3->isReadOnly());
        EXPECT_EQ(f.Text5->text(), QStringLiteral("KA"));
        // The loaded number 88 is still in the box and is already stored, so the save is refused.
        f.Command2->click();   // the same number is now taken
    });
    EXPECT_TRUE(mensajes->texts().contains(kExiste));
    EXPECT_EQ(contar(), 1);
}

} // namespace
