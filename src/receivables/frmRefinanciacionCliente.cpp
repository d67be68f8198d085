/*
 * Enters a new refinancing of a customer's debt or edits a stored one, both kept as Negocios rows.
 * AbrirRefinanciacion opens the window in edit mode with the business and customer keys, and
 * NuevaRefinanciacion opens it with both cleared. onLoad shows today's date and a preview number.
 * In edit mode, the first activation reads the stored row into the boxes and keeps its key, its
 * read state and a snapshot of what was shown. guardar checks the customer and the date and asks.
 * For a new refinancing it then takes a number and inserts the row in one transaction. For an edit
 * it writes only the columns that differ from the snapshot, and warns or errs when the row changed
 * or is gone.
 */
#include "receivables/frmRefinanciacionCliente.h"

#include "customers/frmListaClientes.h"
#include "data/Accion.h"
#include "data/ModConexion.h"
#include "data/ModVarios.h"
#include "deals/ModClientesNegocios.h"
#include "platform/Appearance.h"
#include "platform/Clock.h"
#include "platform/Importe.h"
#include "platform/Listing.h"
#include "platform/MessageService.h"
#include "platform/Regional.h"
#include "receivables/frmCuotas.h"
#include "receivables/frmVales.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <optional>

using platform::Importe;
using platform::msgAsk;
using platform::msgError;
using platform::msgInfo;
using platform::msgWarning;

namespace {

// "U$S" comes first, so every currency list starts on it.
const QStringList kMonedas = {QStringLiteral("U$S"), QStringLiteral("$")};
const QStringList kBancos = {QStringLiteral("BROU UXA"), QStringLiteral("BROU QUORVEL"),
                             QStringLiteral("SANTANDER"), QStringLiteral("SCOTIABANK")};
const QStringList kEscribanias = {QStringLiteral("QUORVEL LTDA"), QStringLiteral("QUENDAVIA OSTRAL Y P.BRAVIK"),
                                  QStringLiteral("QUENDA MIRVEL"), QStringLiteral("DORSELA VARGOLINI"),
                                  QStringLiteral("FAUNETA PERSOLLI")};

// The lugar value that marks edit mode; any other value, including empty, means a new refinancing.
const QString kEdicion = QStringLiteral("Edicion");
const QString kFaltan = QStringLiteral("Atención hay datos requeridos que faltan");
const QString kErrores = QStringLiteral("Atención hay errores en los datos");
const QString kNumeroInvalido = QStringLiteral("Atención el número de refinanciación no es válido");
const QString kNoEncontrada =
    QStringLiteral("Atención no se encontró la refinanciación a editar; no se guardó ningún cambio");

// A list shows texto whether or not it is one of its items.
void mostrarEnLista(QComboBox* lista, const QString& texto)
{
    // findText gives -1 when texto is not an item, which clears the selection. setEditText then
    // shows texto anyway, so a stored value that is no longer in the list is still shown, and it
    // is read back by currentText.
    lista->setCurrentIndex(lista->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive));
    lista->setEditText(texto);
}

// The voucher or instalment window of the customer in the boxes, whatever
// they hold (no check that a customer was chosen).
template <class F>
void AbrirDocumentos(const QLineEdit* ident, const QLineEdit* nombre)
{
    // load makes the boxes exist before they are written. The template works for any window that
    // has Text1 and Text2 boxes.
    F& documentos = platform::form<F>();
    documentos.load();
    documentos.Text1->setText(ident->text());
    documentos.Text2->setText(nombre->text());
    documentos.showModal();
}

} // namespace

// ---------------------------------------------------------------------------

void AbrirRefinanciacion(const QString& idneg, const QString& idcli)
{
    frmRefinanciacionCliente& f = platform::form<frmRefinanciacionCliente>();
    // The keys are kept as text. cargarRefinanciacion checks that idcli reads as a number before
    // it queries.
    f.lugar = kEdicion;
    f.idneg = idneg;
    f.idcli = idcli;
    f.showModal();
}

void NuevaRefinanciacion()
{
    frmRefinanciacionCliente& f = platform::form<frmRefinanciacionCliente>();
    // Clearing all three makes an opening after an edit behave as a new refinancing.
    f.lugar.clear();
    f.idneg.clear();
    f.idcli.clear();
    f.showModal();
}

void frmRefinanciacionCliente::build()
{
    using platform::designFont;
    setCaption(QStringLiteral("Refinanciación de Deuda del Cliente"));
    setBorder(platform::Border::FixedTool);
    setClientSize(11460, 7800);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));

    // Places are given in pixels here (15 twips each) and sized in twips by the layer.
    auto caja = [](QWidget* padre, const char* nombre, int x, int y, int ancho) {
        // Example: x 150 becomes 2250 twips; every box is 24 pixels (360 twips) high.
        auto* c = platform::control<QLineEdit>(padre, QString::fromLatin1(nombre), x * 15, y * 15, ancho * 15, 24 * 15);
        c->setAlignment(Qt::AlignCenter);
        platform::setBackColor(c, platform::colors::kWhite);
        return c;
    };
    auto fija = [&](QWidget* padre, const char* nombre, int x, int y, int ancho) {
        QLineEdit* c = caja(padre, nombre, x, y, ancho);
        c->setEnabled(false);
        platform::setBackColor(c, platform::colors::kLightYellow);
        return c;
    };
    auto lista = [](QWidget* padre, const char* nombre, int x, int y, int ancho, const QStringList& items) {
        auto* l = platform::control<QComboBox>(padre, QString::fromLatin1(nombre), x * 15, y * 15, ancho * 15, 24 * 15);
        l->setEditable(true);
        l->setInsertPolicy(QComboBox::NoInsert);
        l->addItems(items);
        // No item is chosen at first, so the bank and the notary office stay blank until picked.
        l->setCurrentIndex(-1);
        l->setEditText(QString());
        return l;
    };
    auto moneda = [&](QWidget* padre, const char* nombre, int x, int y) {
        QComboBox* l = lista(padre, nombre, x, y, 70, kMonedas);
        // Currency lists, unlike the other lists, start on their first item.
        l->setCurrentIndex(0);
        return l;
    };
    auto etiqueta = [](QWidget* padre, const char* nombre, const QString& texto, int x, int y, int ancho) {
        auto* l = platform::control<QLabel>(padre, QString::fromLatin1(nombre), x * 15, y * 15, ancho * 15, 24 * 15);
        l->setText(texto);
        return l;
    };
    auto boton = [](QWidget* padre, const char* nombre, const QString& texto, int x, int y) {
        auto* b = platform::control<QPushButton>(padre, QString::fromLatin1(nombre), x * 15, y * 15, 120 * 15, 34 * 15);
        b->setText(texto);
        b->setAutoDefault(false);
        b->setFont(designFont(QStringLiteral("Calibri"), 11.25, platform::Bold));
        return b;
    };
    auto marco = [](QWidget* padre, const char* nombre, const QString& titulo, int x, int y, int ancho, int alto) {
        auto* g = platform::control<QGroupBox>(padre, QString::fromLatin1(nombre), x * 15, y * 15, ancho * 15, alto * 15);
        g->setTitle(titulo);
        return g;
    };

    QWidget* w = client();

    etiqueta(w, "Label17", QStringLiteral("Fecha del Negocio : "), 16, 14, 130);
    Text17 = caja(w, "Text17", 150, 14, 110);
    etiqueta(w, "Label3", QStringLiteral("Número de Refinanciacion : "), 400, 14, 180);
    Text3 = fija(w, "Text3", 585, 14, 150);

    QGroupBox* cliente = marco(w, "Frame1", QStringLiteral("Cliente"), 10, 50, 744, 70);
    etiqueta(cliente, "Label1", QStringLiteral("Ident : "), 12, 30, 50);
    Text1 = fija(cliente, "Text1", 65, 30, 90);
    etiqueta(cliente, "Label2", QStringLiteral("Nombre : "), 170, 30, 65);
    Text2 = fija(cliente, "Text2", 240, 30, 350);
    Command1 = boton(cliente, "Command1", QStringLiteral("Buscar"), 610, 25);

    QGroupBox* pago = marco(w, "Frame3", QStringLiteral("Forma de Pago"), 10, 130, 744, 370);
    etiqueta(pago, "Label8", QStringLiteral("Deuda : "), 12, 30, 130);
    Text9 = caja(pago, "Text9", 150, 30, 130);
    Combo2 = moneda(pago, "Combo2", 290, 30);
    etiqueta(pago, "Label9", QStringLiteral("Entrega Contado : "), 12, 64, 130);
    Text10 = caja(pago, "Text10", 150, 64, 130);
    Combo3 = moneda(pago, "Combo3", 290, 64);
    etiqueta(pago, "Label10", QStringLiteral("Saldo : "), 12, 98, 130);
    Text11 = caja(pago, "Text11", 150, 98, 130);
    Combo4 = moneda(pago, "Combo4", 290, 98);

    etiqueta(pago, "Label11", QStringLiteral("Financiación : "), 12, 140, 120);
    etiqueta(pago, "Label12", QStringLiteral("Cuotas : "), 40, 172, 70);
    Text12 = caja(pago, "Text12", 115, 172, 70);
    etiqueta(pago, "Label13", QStringLiteral("Valor Cuota : "), 200, 172, 100);
    Text13 = caja(pago, "Text13", 305, 172, 130);
    Combo5 = moneda(pago, "Combo5", 445, 172);
    etiqueta(pago, "Label14", QStringLiteral("Vales : "), 40, 206, 70);
    Text14 = caja(pago, "Text14", 115, 206, 70);
    etiqueta(pago, "Label15", QStringLiteral("Valor Vale : "), 200, 206, 100);
    Text15 = caja(pago, "Text15", 305, 206, 130);
    Combo6 = moneda(pago, "Combo6", 445, 206);

    etiqueta(pago, "Label19", QStringLiteral("Banco : "), 12, 252, 60);
    Combo7 = lista(pago, "Combo7", 75, 252, 200, kBancos);
    etiqueta(pago, "Label20", QStringLiteral("Escribanía : "), 295, 252, 85);
    Combo8 = lista(pago, "Combo8", 385, 252, 290, kEscribanias);

    Command3 = boton(pago, "Command3", QStringLiteral("Vales"), 290, 310);
    Command4 = boton(pago, "Command4", QStringLiteral("Cuotas"), 420, 310);
    Command2 = boton(pago, "Command2", QStringLiteral("Guardar"), 550, 310);

    mnuSalir = platform::addSalirMenu(addMenuBar(), *this);

    QWidget* ctx = window();
    QObject::connect(Command1, &QPushButton::clicked, ctx, [this] { Command1_Click(); });
    QObject::connect(Command2, &QPushButton::clicked, ctx, [this] { Command2_Click(); });
    QObject::connect(Command3, &QPushButton::clicked, ctx, [this] { Command3_Click(); });
    QObject::connect(Command4, &QPushButton::clicked, ctx, [this] { Command4_Click(); });
    // Only Enter in the down payment box recomputes the balance (Text10_Enter); typing alone
    // leaves Text11 unchanged.
    QObject::connect(Text10, &QLineEdit::returnPressed, ctx, [this] { Text10_Enter(); });
}

// ---------------------------------------------------------------------------
// Load and activation

void frmRefinanciacionCliente::onLoad()
{
    // Today's date and the number the next refinancing is expected to get: a
    // preview only, the number is taken when a new refinancing is stored.
    Text17->setText(platform::Regional::instance().shortDate(platform::currentDate()));
    // Both are reset on each load, so a new opening reads the row again and never edits the key of
    // an earlier one.
    leido_ = false;
    idNegCargado_ = 0;
    // The customer of a stored refinancing never changes.
    Command1->setEnabled(lugar != kEdicion);
    // If the connection or the counter read fails, Text3 is not set here.
    EjecutarAccion([this] {
        AbrirConexion();
        Text3->setText(QString::number(LeerContadorRefinanciacion()));
        CerrarConexion();
    });
}

void frmRefinanciacionCliente::onActivate()
{
    // The stored refinancing is read once per opening: returning from a window
    // opened from here keeps what the user typed and has not saved.
    if (lugar != kEdicion || leido_)
        return;
    // The flag is set before the read, so a failed read is not retried on a later activation.
    // idNegCargado_ then stays 0 and guardar refuses the edit.
    leido_ = true;
    const bool leidoEntero = EjecutarAccion([this] {
        AbrirConexion();
        cargarRefinanciacion();
        CerrarConexion();
    });
    // A read that stops part way may already have set idNegCargado_ while the boxes are only
    // partly filled; clearing it blocks saving them as the edit.
    if (!leidoEntero)
        idNegCargado_ = 0;   // what the boxes show is not the refinancing
}

void frmRefinanciacionCliente::cargarRefinanciacion()
{
    bool esNumero = false;
    // An idcli that NumeroSQL does not turn into a number returns with nothing read, leaving
    // idNegCargado_ at 0.
    const qlonglong cliente = NumeroSQL(idcli).toLongLong(&esNumero);
    if (!esNumero)
        return;
    // With several matching rows, the one with the lowest IdNeg is taken (order by IdNeg, then
    // MoveFirst).
    AbrirRs(QStringLiteral("select * from Negocios where IdNegocio = ? and IdCliente = ? order by IdNeg"),
            {TextoSQL(idneg), cliente});
    odbc::RecordSet& rs = *conexion().rs;
    // BOF on a fresh set means no row matched, so idNegCargado_ stays 0 and an edit is refused.
    if (rs.BOF())
        return;   // the boxes keep the values of the load
    rs.MoveFirst();

    auto texto = [&](const char* c) { return rs[QString::fromUtf8(c)].toString(); };
    auto monto = [&](const char* c) { return MontoFijo(rs[QString::fromUtf8(c)].toVariant()); };

    // The row's own key and its state as read; both go to ModificarNegocioLeido, which uses them
    // to find this row and to tell if it has changed since.
    idNegCargado_ = rs[QStringLiteral("IdNeg")].toInt();
    filaLeida_ = FilasLeidas::deFilaActual(rs);
    Text3->setText(texto("IdNegocio"));
    Text1->setText(texto("IdCliente"));
    Text2->setText(texto("NombreCliente"));
    const QDate fecha = rs[QStringLiteral("Fecha")].toDate();
    Text17->setText(fecha.isValid() ? platform::Regional::instance().shortDate(fecha) : QString());
    Text9->setText(monto("PrecioPermuta"));
    mostrarEnLista(Combo2, texto("MonedaPer"));
    Text10->setText(monto("Entrega"));
    Text11->setText(monto("Saldo"));
    mostrarEnLista(Combo3, texto("MonedaEnt"));
    mostrarEnLista(Combo4, texto("MonedaSal"));
    Text12->setText(texto("CantCuotas"));
    Text13->setText(monto("ValorCuotas"));
    mostrarEnLista(Combo5, texto("MonedaCuo"));
    Text14->setText(texto("CantVales"));
    Text15->setText(monto("ValorVales"));
    mostrarEnLista(Combo6, texto("MonedaVal"));
    mostrarEnLista(Combo7, texto("Banco"));
    mostrarEnLista(Combo8, texto("Escribania"));
    // The snapshot is taken from the boxes after they are filled, so at save time it compares like
    // with like against datosDeCajas.
    mostrado_ = datosDeCajas();
}

// ---------------------------------------------------------------------------
// Boxes and buttons

void frmRefinanciacionCliente::Text10_Enter()
{
    // Computed on the exact amounts, never through a double.
    const std::optional<Importe> deuda = Importe::deEscrito(Text9->text());
    // Example: a debt of 1500.00 and a down payment of 300.00 give a balance of 1200.00. If either
    // box does not read as an amount, Text11 is left as it was.
    const std::optional<Importe> entrega = Importe::deEscrito(Text10->text());
    if (!deuda || !entrega)
        return;
    Text11->setText((*deuda - *entrega).fijo());
}

void frmRefinanciacionCliente::Command1_Click()
{
    // The customer of an edit stays fixed even if this handler is reached while the button is
    // disabled.
    if (lugar == kEdicion)
        return;
    frmListaClientes& clientes = platform::form<frmListaClientes>();
    clientes.lugar = QStringLiteral("Refinanciacion");
    clientes.showModal();
}

void frmRefinanciacionCliente::Command3_Click()
{
    AbrirDocumentos<frmVales>(Text1, Text2);
}

void frmRefinanciacionCliente::Command4_Click()
{
    AbrirDocumentos<frmCuotas>(Text1, Text2);
}

void frmRefinanciacionCliente::Command2_Click()
{
    // On any refusal or failure the window stays open and keeps its boxes.
    if (guardar())
        unload();
}

DatosNegocio frmRefinanciacionCliente::datosDeCajas() const
{
    // What the window shows; every other text stays empty and every flag 0.
    DatosNegocio n;
    // In a new refinancing Text3 holds only the preview; ingresar replaces it with the number
    // actually taken.
    n.IdNegocio = Text3->text();
    n.IdCliente = Text1->text();
    n.NombreCliente = Text2->text();
    n.PrecioPermuta = Text9->text();
    n.MonedaPer = Combo2->currentText();
    n.Entrega = Text10->text();
    n.MonedaEnt = Combo3->currentText();
    n.Saldo = Text11->text();
    n.MonedaSal = Combo4->currentText();
    n.CantCuotas = Text12->text();
    n.ValorCuotas = Text13->text();
    n.MonedaCuo = Combo5->currentText();
    n.CantVales = Text14->text();
    n.ValorVales = Text15->text();
    n.MonedaVal = Combo6->currentText();
    n.Fecha = Text17->text();
    n.Banco = Combo7->currentText();
    n.Escribania = Combo8->currentText();
    return n;
}

bool frmRefinanciacionCliente::guardar()
{
    // Only the customer and the date are checked; amounts, counts and lists are stored as typed.
    if (Text1->text().isEmpty() || Text2->text().isEmpty()) {
        msgWarning(kFaltan);
        return false;
    }
    if (!platform::Regional::instance().parseDate(Text17->text())) {
        msgWarning(kErrores);
        return false;
    }

    const bool edicion = lugar == kEdicion;
    if (!edicion) {
        if (!msgAsk(QStringLiteral("Desea Ingresar la Refinanciacion al sistema")))
            return false;
    } else {
        if (!msgAsk(QStringLiteral("Desea editar la Refinanciación")))
            return false;
        // Checked after the question: with no row read there is no key to edit.
        if (idNegCargado_ == 0) {
            msgError(kNoEncontrada);
            return false;
        }
    }

    enum class Resultado { Fallo, Hecho, NumeroInvalido, NoEncontrada, Cambiada };
    // Stays Fallo when a step inside EjecutarAccion throws before setting it; guardar then returns
    // false with no further message.
    Resultado resultado = Resultado::Fallo;

    // The number is taken and the row inserted in one transaction: a refused
    // number or a failed insert leaves the counter as it was. The transaction
    // ends before the connection it runs on is closed.
    auto ingresar = [&] {
        Resultado r = Resultado::Fallo;
        odbc::runTransaction(Conn(), [&](odbc::Transaction& transaccion) {
            // The counter is bumped inside the transaction, and its return value is used as the
            // new refinancing's number.
            const int numero = SumarContadorRefinanciacion();
            // Returning from the transaction without commit leaves r as NumeroInvalido.
            if (!EsNumeroRefinanciacion(QString::number(numero))) {
                r = Resultado::NumeroInvalido;
                return;
            }
            DatosNegocio n = datosDeCajas();
            n.IdNegocio = QString::number(numero);
            IngresarNegocio(n);
            transaccion.commit();
            // Text3 shows the taken number only once the commit has run.
            Text3->setText(n.IdNegocio);
            r = Resultado::Hecho;
        });
        return r;
    };

    EjecutarAccion([&] {
        AbrirConexion();
        if (!edicion) {
            resultado = ingresar();
        } else {
            // Only what the person changed: a box left as shown keeps what is stored.
            const DatosNegocio actual = datosDeCajas();
            // The current boxes are compared with mostrado_ to choose the columns to write. The
            // read key and row state let ModificarNegocioLeido answer Guardada, Cambiada or
            // NoEsta.
            switch (ModificarNegocioLeido(idNegCargado_, filaLeida_, actual,
                                          ColumnasEdicionRefinanciacion(actual, mostrado_))) {
            case Edicion::Guardada:
                resultado = Resultado::Hecho;
                break;
            case Edicion::Cambiada:
                resultado = Resultado::Cambiada;
                break;
            case Edicion::NoEsta:
                resultado = Resultado::NoEncontrada;
                break;
            }
        }
        CerrarConexion();
    });

    switch (resultado) {
    case Resultado::Fallo:
        return false;
    case Resultado::NumeroInvalido:
        msgWarning(kNumeroInvalido);
        return false;
    case Resultado::NoEncontrada:
        msgError(kNoEncontrada);
        return false;
    case Resultado::Cambiada:
        // The row differs from what was read; the window stays open with the person's edits.
        msgWarning(kAvisoOtroPuesto);
        return false;
    case Resultado::Hecho:
        break;
    }
    // The success message depends on the mode; returning true is what makes Command2_Click close
    // the window.
    msgInfo(edicion ? QStringLiteral("La Refinanciación se editó con éxito")
                    : QStringLiteral("La Refinanciación se ingresó con éxito"));
    return true;
}
