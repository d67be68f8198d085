/*
 * Form for entering a new deal with a customer, or for editing one when the opener sets lugar to
 * "Edicion". build lays out every control, sets each box's opening lock and colour, and wires the
 * events. Per opening, onActivate reads the deal once along with the reseller list, then keeps the
 * row as read (filaLeida_, idNegCargado_) and a snapshot of the boxes (mostrado_). Check boxes and
 * lists lock or open their dependent boxes as the user works. guardar validates the input, then
 * either inserts the deal through IngresarNegocioNuevo or writes only the columns the user changed
 * through ModificarNegocioLeido.
 */
#include "deals/frmNegociosCliente.h"

#include "data/Accion.h"
#include "data/ModConexion.h"
#include "customers/ModClientes.h"
#include "customers/frmListaClientes.h"
#include "data/ModVarios.h"
#include "deals/ModClientesNegocios.h"
#include "deals/frmFullScreen.h"
#include "receivables/frmCuotas.h"
#include "receivables/frmVales.h"
#include "platform/Appearance.h"
#include "platform/Clock.h"
#include "platform/Listing.h"
#include "platform/DialogService.h"
#include "platform/MessageService.h"
#include "platform/Regional.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <functional>
#include <tuple>

using platform::msgAsk;
using platform::msgInfo;
using platform::msgWarning;

namespace {

// White marks an open box. Grey marks unused trade-in and notary-payment boxes. Yellow marks boxes
// that stay locked until a choice opens them, or that another window fills.
const QColor& kBlanco = platform::colors::kWhite;
const QColor& kGris = platform::colors::kLightGrey;
const QColor& kAmarillo = platform::colors::kLightYellow;

// Every currency list is built from these two entries, and index 0 ("U$S") is the preselected one.
const QString kMonedas[] = {QStringLiteral("U$S"), QStringLiteral("$")};
// Items of Combo7. Any non-empty bank, listed or typed, opens the bank price box (aplicarBanco).
const QStringList kBancos = {QStringLiteral("BROU UXA"), QStringLiteral("BROU QUORVEL"),
                             QStringLiteral("SANTANDER"), QStringLiteral("SCOTIABANK"),
                             QStringLiteral("BBVA"), QStringLiteral("OTROS")};
// Items of Combo10. The last entry, "CONTACTO", opens free text in Text26. cargarNegocio shows any
// stored origin other than the first three as "CONTACTO" with the stored text in Text26.
const QStringList kOrigenes = {QStringLiteral("DRAVONA QUORVEL"), QStringLiteral("PETROBRAS"),
                               QStringLiteral("INTERNET"), QStringLiteral("CONTACTO")};
// Shown when an edit has no loaded row (idNegCargado_ is 0) or when ModificarNegocioLeido reports
// Edicion::NoEsta.
const QString kNoEncontrado =
    QStringLiteral("Atención no se encontró el negocio a editar; no se guardó ningún cambio");
// Items of Combo13. Only "OTROS" opens the free-text box Text30.
const QStringList kTraslados = {QStringLiteral("ANSELVO"), QStringLiteral("RODAVEX"),
                                QStringLiteral("OTROS")};

void pintar(QLineEdit* caja, const QColor& color) { platform::setBackColor(caja, color); }

// Locks or opens a box and gives it its colour.
void estado(QLineEdit* caja, bool bloqueada, const QColor& color)
{
    // A read-only box can still be filled by code with setText, which is how locked yellow boxes
    // get their values.
    caja->setReadOnly(bloqueada);
    pintar(caja, color);
}

void abrir(QLineEdit* caja) { estado(caja, false, kBlanco); }

// Index -1 plus an empty edit text makes an editable list show nothing, so its currentText() is
// empty.
void vaciarLista(QComboBox* lista)
{
    lista->setCurrentIndex(-1);
    lista->setEditText(QString());
}

void mostrarEnLista(QComboBox* lista, const QString& texto)
{
    // A text that is not an item gives index -1. The edit text still shows it and currentText()
    // returns it, so a stored value that is missing from the list is kept.
    const int i = lista->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    lista->setCurrentIndex(i);
    lista->setEditText(texto);
}

// The customer pick list writes the chosen customer into Text1 and Text2.
void AbrirListaClientesParaNegocio()
{
    frmListaClientes& lista = platform::form<frmListaClientes>();
    lista.lugar = QStringLiteral("Negocio");
    lista.showModal();
}

} // namespace

// ---------------------------------------------------------------------------

ImagenNegocio::ImagenNegocio(QWidget* parent) : QLabel(parent)
{
    setFrameShape(QFrame::Box);
    setScaledContents(true);
    setAlignment(Qt::AlignCenter);
}

bool ImagenNegocio::cargar(const QString& ruta)
{
    // setAutoTransform applies the orientation metadata stored in the file, such as camera
    // rotation, before the image is shown.
    QImageReader lector(ruta);
    lector.setAutoTransform(true);
    const QImage imagen = lector.read();
    // On a failed read the label is cleared, so an earlier picture never stays next to a path that
    // did not load. Command5_Click relies on the false result.
    if (imagen.isNull()) {
        limpiar();
        return false;
    }
    setPixmap(QPixmap::fromImage(imagen));
    return true;
}

void ImagenNegocio::limpiar() { setPixmap(QPixmap()); }

bool ImagenNegocio::tieneImagen() const { return !pixmap().isNull(); }

// Emits clicked only for a left-button release inside the label, so pressing and dragging out does
// not count as a click.
void ImagenNegocio::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

// ---------------------------------------------------------------------------

void frmNegociosCliente::build()
{
    using platform::designFont;
    setCaption(QStringLiteral("Nuevo Negocio con Cliente"));
    setBorder(platform::Border::FixedTool);
    // The size is in twips: 21720 × 12210 is 1448 × 814 pixels at 15 twips per pixel.
    setClientSize(21720, 12210);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));

    // Places are given in pixels here (15 twips each) and sized in twips by the layer.
    auto caja = [](QWidget* padre, const char* nombre, int x, int y, int ancho) {
        // Every box is 24 pixels tall and starts open and white. For example, x = 170 becomes 2550
        // twips.
        auto* c = platform::control<QLineEdit>(padre, QString::fromLatin1(nombre), x * 15, y * 15, ancho * 15, 24 * 15);
        c->setAlignment(Qt::AlignCenter);
        abrir(c);
        return c;
    };
    auto lista = [](QWidget* padre, const char* nombre, int x, int y, int ancho, const QStringList& items) {
        auto* l = platform::control<QComboBox>(padre, QString::fromLatin1(nombre), x * 15, y * 15, ancho * 15, 24 * 15);
        // Editable with NoInsert, so typed text is kept as the value but is never added as a new
        // item.
        l->setEditable(true);
        l->setInsertPolicy(QComboBox::NoInsert);
        l->addItems(items);
        vaciarLista(l);
        return l;
    };
    // A bold 70-pixel currency list that starts on "U$S" (index 0).
    auto moneda = [&](QWidget* padre, const char* nombre, int x, int y) {
        QComboBox* l = lista(padre, nombre, x, y, 70, {kMonedas[0], kMonedas[1]});
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setCurrentIndex(0);
        return l;
    };
    auto boton = [](QWidget* padre, const char* nombre, const QString& texto, int x, int y, int ancho) {
        auto* b = platform::control<QPushButton>(padre, QString::fromLatin1(nombre), x * 15, y * 15, ancho * 15, 34 * 15);
        b->setText(texto);
        // With auto-default off, Enter in a box does not press a focused button, which leaves
        // Enter to Text7's returnPressed.
        b->setAutoDefault(false);
        b->setFont(designFont(QStringLiteral("Calibri"), 11.25, platform::Bold));
        return b;
    };
    auto etiqueta = [](QWidget* padre, const QString& texto, int x, int y, int ancho) {
        auto* l = platform::control<QLabel>(padre, QString(), x * 15, y * 15, ancho * 15, 24 * 15);
        l->setText(texto);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    auto marca = [](QWidget* padre, const char* nombre, const QString& texto, int x, int y, int ancho) {
        auto* c = platform::control<QCheckBox>(padre, QString::fromLatin1(nombre), x * 15, y * 15, ancho * 15, 24 * 15);
        c->setText(texto);
        return c;
    };
    auto marco = [](QWidget* padre, const QString& titulo, int x, int y, int ancho, int alto) {
        // Controls created inside a frame take coordinates relative to the frame, not to the form.
        auto* g = platform::control<QGroupBox>(padre, QString(), x * 15, y * 15, ancho * 15, alto * 15);
        g->setTitle(titulo);
        QFont f = g->font();
        f.setBold(true);
        g->setFont(f);
        return g;
    };

    QWidget* w = client();

    // Heading.
    etiqueta(w, QStringLiteral("Número de Negocio : "), 16, 12, 150);
    // The deal number. In edit mode onActivate locks it and paints it yellow, and Command1_Click
    // reopens it.
    Text3 = caja(w, "Text3", 170, 12, 150);
    etiqueta(w, QStringLiteral("Fecha del Negocio : "), 910, 12, 150);
    Text17 = caja(w, "Text17", 1065, 12, 110);   // clear of the picture at 1185

    // Customer.
    QGroupBox* fCliente = marco(w, QStringLiteral("Cliente"), 10, 48, 890, 70);
    etiqueta(fCliente, QStringLiteral("Ident : "), 12, 30, 60);
    // Ident and name of the customer. Both stay locked yellow, and the pick list opened by
    // "Buscar" fills them.
    Text1 = caja(fCliente, "Text1", 75, 30, 100);
    etiqueta(fCliente, QStringLiteral("Nombre : "), 190, 30, 70);
    Text2 = caja(fCliente, "Text2", 265, 30, 450);
    Command1 = boton(fCliente, "Command1", QStringLiteral("Buscar"), 740, 25, 120);

    // Vehicle sold.
    QGroupBox* fVenta = marco(w, QStringLiteral("Venta"), 10, 126, 890, 166);
    etiqueta(fVenta, QStringLiteral("Marca : "), 12, 28, 60);
    Text4 = caja(fVenta, "Text4", 75, 28, 150);
    etiqueta(fVenta, QStringLiteral("Modelo : "), 240, 28, 65);
    Text5 = caja(fVenta, "Text5", 310, 28, 200);
    etiqueta(fVenta, QStringLiteral("Año : "), 525, 28, 40);
    Text6 = caja(fVenta, "Text6", 570, 28, 70);
    etiqueta(fVenta, QStringLiteral("Color : "), 655, 28, 55);
    Text35 = caja(fVenta, "Text35", 715, 28, 160);
    etiqueta(fVenta, QStringLiteral("Padron : "), 12, 62, 60);
    Text16 = caja(fVenta, "Text16", 75, 62, 150);
    etiqueta(fVenta, QStringLiteral("Matricula : "), 240, 62, 75);
    Text18 = caja(fVenta, "Text18", 320, 62, 190);
    etiqueta(fVenta, QStringLiteral("Precio Venta : "), 525, 62, 100);
    Text7 = caja(fVenta, "Text7", 630, 62, 150);
    Combo1 = moneda(fVenta, "Combo1", 790, 62);
    etiqueta(fVenta, QStringLiteral("Precio Chevrolet : "), 12, 96, 130);
    Text27 = caja(fVenta, "Text27", 145, 96, 130);
    Combo11 = moneda(fVenta, "Combo11", 280, 96);
    etiqueta(fVenta, QStringLiteral("Comisión Chevrolet : "), 365, 96, 150);
    Text28 = caja(fVenta, "Text28", 520, 96, 80);
    etiqueta(fVenta, QStringLiteral("%"), 605, 96, 20);
    // Stored as Electrico 1 or 0.
    Check5 = marca(fVenta, "Check5", QStringLiteral("Auto Eléctrico"), 680, 96, 150);
    etiqueta(fVenta, QStringLiteral("Precio BYD : "), 12, 130, 130);
    Text34 = caja(fVenta, "Text34", 145, 130, 130);
    Combo14 = moneda(fVenta, "Combo14", 280, 130);
    etiqueta(fVenta, QStringLiteral("Comisión BYD : "), 365, 130, 150);
    Text33 = caja(fVenta, "Text33", 520, 130, 80);
    etiqueta(fVenta, QStringLiteral("%"), 605, 130, 20);

    // Payment.
    QGroupBox* fPago = marco(w, QStringLiteral("Forma de Pago"), 10, 300, 890, 500);
    // Builds one trade-in block: its check box, data and year on the first row, and price,
    // currency, register number and registration 32 pixels lower. The tuple order is check, data,
    // year, price, currency, register number, registration.
    auto permuta = [&](int y, const char* nCheck, const QString& titulo, const char* nDatos,
                       const char* nAnio, const char* nPrecio, const char* nMoneda,
                       const char* nPadron, const char* nMatricula) {
        QCheckBox* check = marca(fPago, nCheck, titulo, 12, y, 100);
        QLineEdit* datos = caja(fPago, nDatos, 120, y, 500);
        etiqueta(fPago, QStringLiteral("Año : "), 635, y, 40);
        QLineEdit* anio = caja(fPago, nAnio, 680, y, 80);
        etiqueta(fPago, QStringLiteral("Precio : "), 120, y + 32, 60);
        QLineEdit* precio = caja(fPago, nPrecio, 185, y + 32, 120);
        QComboBox* mon = moneda(fPago, nMoneda, 310, y + 32);
        etiqueta(fPago, QStringLiteral("Padron : "), 395, y + 32, 60);
        QLineEdit* padron = caja(fPago, nPadron, 460, y + 32, 120);
        etiqueta(fPago, QStringLiteral(" Matricula : "), 590, y + 32, 85);
        QLineEdit* matricula = caja(fPago, nMatricula, 680, y + 32, 150);
        return std::make_tuple(check, datos, anio, precio, mon, padron, matricula);
    };
    QCheckBox* c1; QLineEdit* t8; QLineEdit* t31; QLineEdit* t9; QComboBox* c2; QLineEdit* t21; QLineEdit* t20;
    // The unpacking order must match the tuple: here Text31 is the year, Text9 the price, Text21
    // the register number and Text20 the registration.
    std::tie(c1, t8, t31, t9, c2, t21, t20) = permuta(28, "Check1", QStringLiteral("Permuta 1"), "Text8", "Text31", "Text9", "Combo2", "Text21", "Text20");
    Check1 = c1; Text8 = t8; Text31 = t31; Text9 = t9; Combo2 = c2; Text21 = t21; Text20 = t20;
    QCheckBox* c9; QLineEdit* t25; QLineEdit* t32; QLineEdit* t24; QComboBox* cb9; QLineEdit* t22; QLineEdit* t23;
    // The second trade-in block sits 72 pixels below the first.
    std::tie(c9, t25, t32, t24, cb9, t22, t23) = permuta(100, "Check2", QStringLiteral("Permuta 2"), "Text25", "Text32", "Text24", "Combo9", "Text22", "Text23");
    Check2 = c9; Text25 = t25; Text32 = t32; Text24 = t24; Combo9 = cb9; Text22 = t22; Text23 = t23;

    etiqueta(fPago, QStringLiteral("Escribanía : "), 12, 176, 90);
    // The notary-office list takes its items from ListaEscribanos.
    Combo8 = lista(fPago, "Combo8", 105, 176, 290, ListaEscribanos());
    etiqueta(fPago, QStringLiteral("Banco : "), 410, 176, 55);
    // The bank is required by guardar, and any non-empty bank opens Text29.
    Combo7 = lista(fPago, "Combo7", 470, 176, 190, kBancos);
    Check3 = marca(fPago, "Check3", QStringLiteral("Leasing"), 675, 176, 90);
    Check4 = marca(fPago, "Check4", QStringLiteral("Tasa Cero"), 770, 176, 110);
    // Check6 opens Text36, the amount paid at the notary office, and Combo16 holds its currency.
    Check6 = marca(fPago, "Check6", QStringLiteral("Pago a Escribanía"), 12, 212, 160);
    Text36 = caja(fPago, "Text36", 175, 212, 130);
    Combo16 = moneda(fPago, "Combo16", 310, 212);
    etiqueta(fPago, QStringLiteral("Precio Banco : "), 410, 212, 105);
    Text29 = caja(fPago, "Text29", 520, 212, 140);
    Combo12 = moneda(fPago, "Combo12", 665, 212);

    auto rojo = [&](const QString& texto, int x, int y, int ancho) {
        QLabel* l = etiqueta(fPago, texto, x, y, ancho);
        l->setFont(designFont(QStringLiteral("Lucida Sans"), 12, platform::Bold));
        platform::setForeColor(l, platform::colors::kRed);
        return l;
    };
    rojo(QStringLiteral("Entrega Contado : "), 12, 256, 190);
    Text10 = caja(fPago, "Text10", 205, 256, 130);
    Combo3 = moneda(fPago, "Combo3", 340, 256);
    rojo(QStringLiteral("Saldo : "), 430, 256, 80);
    Text11 = caja(fPago, "Text11", 515, 256, 140);
    Combo4 = moneda(fPago, "Combo4", 660, 256);

    etiqueta(fPago, QStringLiteral("Financiación : "), 12, 300, 120);
    etiqueta(fPago, QStringLiteral("Cuotas : "), 40, 330, 70);
    Text12 = caja(fPago, "Text12", 115, 330, 70);
    etiqueta(fPago, QStringLiteral("Valor Cuota : "), 200, 330, 100);
    Text13 = caja(fPago, "Text13", 305, 330, 130);
    Combo5 = moneda(fPago, "Combo5", 440, 330);
    etiqueta(fPago, QStringLiteral("Vales : "), 40, 364, 70);
    Text14 = caja(fPago, "Text14", 115, 364, 70);
    etiqueta(fPago, QStringLiteral("Valor Vale : "), 200, 364, 100);
    Text15 = caja(fPago, "Text15", 305, 364, 130);
    Combo6 = moneda(fPago, "Combo6", 440, 364);

    Command3 = boton(fPago, "Command3", QStringLiteral("Vales"), 330, 430, 120);
    Command4 = boton(fPago, "Command4", QStringLiteral("Cuotas"), 460, 430, 120);
    Command2 = boton(fPago, "Command2", QStringLiteral("Guardar"), 590, 430, 120);

    // Beside the frames.
    QGroupBox* fRev = marco(w, QStringLiteral("Revendedor"), 910, 48, 260, 70);
    // Starts empty; llenarRevendedores fills it with "Ident- Nombre" entries at activation.
    Combo15 = lista(fRev, "Combo15", 12, 30, 236, {});
    QGroupBox* fTras = marco(w, QStringLiteral("Traslado"), 910, 126, 260, 106);
    Combo13 = lista(fTras, "Combo13", 12, 30, 236, kTraslados);
    Text30 = caja(fTras, "Text30", 12, 64, 236);

    // Placed directly in twips (pixels × 15), to the right of Text17.
    Image1 = platform::control<ImagenNegocio>(w, QStringLiteral("Image1"), 1185 * 15, 12 * 15, 250 * 15, 220 * 15);
    Command5 = boton(w, "Command5", QStringLiteral("Cargar Imagen"), 1235, 242, 150);
    // Holds the photo path that is saved as Foto. It stays hidden, and only Command5_Click and
    // cargarNegocio write it.
    Text19 = caja(w, "Text19", 1185, 282, 250);
    Text19->setVisible(false);
    QGroupBox* fOrigen = marco(w, QStringLiteral("Origen del Negocio"), 1185, 290, 255, 106);
    etiqueta(fOrigen, QStringLiteral("Origen : "), 12, 30, 60);
    Combo10 = lista(fOrigen, "Combo10", 75, 30, 168, kOrigenes);
    Text26 = caja(fOrigen, "Text26", 12, 64, 231);

    mnuSalir = platform::addSalirMenu(addMenuBar(), *this);

    // State at opening.
    for (QLineEdit* c : {Text8.data(), Text9.data(), Text25.data(), Text24.data()})
        estado(c, true, kGris);
    // The trade-in register, registration and year boxes start grey but editable, while data and
    // price start locked. Check1_Click and Check2_Click later lock or open all five together.
    for (QLineEdit* c : {Text21.data(), Text20.data(), Text31.data(), Text22.data(), Text23.data(), Text32.data()})
        estado(c, false, kGris);
    // The notary-payment amount stays locked until Check6 is checked.
    estado(Text36, true, kGris);
    // Customer ident and name, bank price, origin text and transfer text start locked yellow until
    // a choice or another window fills or opens them.
    for (QLineEdit* c : {Text1.data(), Text2.data(), Text29.data(), Text26.data(), Text30.data()})
        estado(c, true, kAmarillo);

    // Events.
    QWidget* ctx = window();
    // Each connection uses the window as its context, so it ends when the window is destroyed.
    QObject::connect(Command1, &QPushButton::clicked, ctx, [this] { Command1_Click(); });
    QObject::connect(Command2, &QPushButton::clicked, ctx, [this] { Command2_Click(); });
    QObject::connect(Command5, &QPushButton::clicked, ctx, [this] { Command5_Click(); });
    QObject::connect(Command3, &QPushButton::clicked, ctx, [this] { Command3_Click(); });
    QObject::connect(Command4, &QPushButton::clicked, ctx, [this] { Command4_Click(); });
    QObject::connect(Image1, &ImagenNegocio::clicked, ctx, [this] { Image1_Click(); });
    QObject::connect(Check1, &QCheckBox::clicked, ctx, [this] { Check1_Click(); });
    QObject::connect(Check2, &QCheckBox::clicked, ctx, [this] { Check2_Click(); });
    QObject::connect(Check6, &QCheckBox::clicked, ctx, [this] { Check6_Click(); });
    // activated fires only on a user choice, not on setCurrentIndex or setEditText. So
    // cargarNegocio's own lock and open steps are not undone by these handlers.
    QObject::connect(Combo10, &QComboBox::activated, ctx, [this] { Combo10_Click(); });
    QObject::connect(Combo13, &QComboBox::activated, ctx, [this] { Combo13_Click(); });
    // A pick from the list applies at once and clears bancoEscrito_, so a following
    // editingFinished does not apply it again.
    QObject::connect(Combo7, &QComboBox::activated, ctx, [this] { bancoEscrito_ = false; aplicarBanco(); });
    // A bank typed by hand counts once the typed text is committed.
    QObject::connect(Combo7->lineEdit(), &QLineEdit::textEdited, ctx, [this] { bancoEscrito_ = true; });
    // editingFinished comes on Enter or on leaving the box. The bank is applied only when it was
    // typed since the last apply.
    QObject::connect(Combo7->lineEdit(), &QLineEdit::editingFinished, ctx, [this] {
        if (bancoEscrito_) {
            bancoEscrito_ = false;
            aplicarBanco();
        }
    });
    QObject::connect(Text7, &QLineEdit::returnPressed, ctx, [this] { Text7_Enter(); });
}

// lugar, idneg and idcli are set before showModal, so onActivate sees edit mode and reads this
// deal.
void AbrirNegocio(const QString& idneg, const QString& idcli)
{
    frmNegociosCliente& f = platform::form<frmNegociosCliente>();
    f.lugar = QStringLiteral("Edicion");
    f.idneg = idneg;
    f.idcli = idcli;
    f.showModal();
}

void frmNegociosCliente::onLoad()
{
    // Today's date; the currency lists show "U$S"; no connection.
    Text17->setText(platform::Regional::instance().shortDate(platform::currentDate()));
    // Clearing leido_ lets the first activation of this opening read the deal and the resellers.
    leido_ = false;
    bancoEscrito_ = false;
}

// ---------------------------------------------------------------------------
// Activation

void frmNegociosCliente::onActivate()
{
    // The deal and the reseller list are read once per opening: returning from
    // a window opened from here keeps what the user typed and has not saved.
    if (leido_)
        return;
    // Set before reading, so a failed read is not retried on later activations. cargaFallida_
    // records the failure instead.
    leido_ = true;
    const bool edicion = lugar == QLatin1String("Edicion");
    if (edicion)
        estado(Text3, true, kAmarillo);
    // leidoEntero is what EjecutarAccion returns for the whole block. In edit mode a false result
    // sets cargaFallida_, and guardar then refuses to save.
    const bool leidoEntero = EjecutarAccion([&] {
        AbrirConexion();
        if (edicion)
            cargarNegocio();
        // Runs after cargarNegocio, because in edit mode it shows the revendedorRecordado_ that
        // cargarNegocio sets.
        llenarRevendedores();
        CerrarConexion();
    });
    cargaFallida_ = edicion && !leidoEntero;
    // The boxes as shown right after loading. guardar compares against this snapshot so that only
    // the columns the user changed are written.
    if (edicion && leidoEntero)
        mostrado_ = datosDeCajas();
}

void frmNegociosCliente::cargarNegocio()
{
    bool esNumero = false;
    const qlonglong cliente = NumeroSQL(idcli).toLongLong(&esNumero);
    // Reset first, so a non-numeric customer or a missing row leaves idNegCargado_ at 0. guardar
    // treats that as not found.
    idNegCargado_ = 0;
    filaLeida_ = FilasLeidas();
    revendedorRecordado_.clear();
    if (!esNumero)
        return;
    // Both the deal number and the customer must match. If several rows match, the one with the
    // lowest IdNeg is used.
    AbrirRs(QStringLiteral("select * from Negocios where IdNegocio = ? and IdCliente = ? order by IdNeg"),
            {TextoSQL(idneg), cliente});
    odbc::RecordSet& rs = (*conexion().rs);
    if (rs.BOF())
        return;
    rs.MoveFirst();

    auto nulo = [&](const char* c) { return rs[QString::fromUtf8(c)].isNull(); };
    auto texto = [&](const char* c) { return rs[QString::fromUtf8(c)].toString(); };
    auto monto = [&](const char* c) { return MontoFijo(rs[QString::fromUtf8(c)].toVariant()); };
    // True only for a non-null 1. For example, 0, 2 or NULL leave the box unchecked, which matches
    // the 1 or 0 that datosDeCajas writes.
    auto marcado = [&](const char* c) { return !nulo(c) && rs[QString::fromUtf8(c)].toInt() == 1; };
    const platform::Regional& regional = platform::Regional::instance();

    // IdNeg identifies the row for the edit, and filaLeida_ keeps the row as read so
    // ModificarNegocioLeido can tell whether another workstation changed it.
    idNegCargado_ = rs[QStringLiteral("IdNeg")].toInt();
    filaLeida_ = FilasLeidas::deFilaActual(rs);

    // 1. Heading, customer and vehicle.
    Text3->setText(texto("IdNegocio"));
    Text1->setText(texto("IdCliente"));
    Text2->setText(texto("NombreCliente"));
    Text4->setText(texto("Marca"));
    Text5->setText(texto("Modelo"));
    Text35->setText(texto("Color"));
    Text6->setText(texto("Año"));
    const QDate fecha = rs[QStringLiteral("Fecha")].toDate();
    // A null or invalid date leaves the box empty, and guardar then rejects the save because the
    // date does not parse.
    Text17->setText(fecha.isValid() ? regional.shortDate(fecha) : QString());
    Text7->setText(monto("PrecioVenta"));
    // setEditText shows the stored currency even when it is neither list entry.
    Combo1->setEditText(texto("MonedaPV"));

    // 2-3. Trade-ins.
    auto permuta = [&](bool presente, QCheckBox* check, QLineEdit* datos, QLineEdit* precio,
                       QComboBox* mon, QLineEdit* padron, QLineEdit* matricula, QLineEdit* anio,
                       const char* cDatos, const char* cPrecio, const char* cMoneda,
                       const char* cPadron, const char* cMatricula, const char* cAnio) {
        // With a trade-in, all five boxes open and are filled from the row. Without one, data,
        // price, register number and registration are cleared and locked grey, the currency list
        // is emptied, and the year is cleared and greyed but keeps its current lock.
        check->setChecked(presente);
        if (presente) {
            for (QLineEdit* c : {datos, precio, padron, matricula, anio})
                abrir(c);
            datos->setText(texto(cDatos));
            // The trade-in price uses MontoFijoOCero, while the other amounts use MontoFijo.
            precio->setText(MontoFijoOCero(rs[QString::fromUtf8(cPrecio)].toVariant()));
            mon->setEditText(texto(cMoneda));
            padron->setText(texto(cPadron));
            matricula->setText(texto(cMatricula));
            anio->setText(texto(cAnio));
        } else {
            for (QLineEdit* c : {datos, precio, padron, matricula}) {
                c->clear();
                estado(c, true, kGris);
            }
            vaciarLista(mon);
            anio->clear();
            pintar(anio, kGris);
        }
    };
    // The lambda takes data, price, currency, register number, registration, year in that order,
    // which differs from the tuple order used in build.
    permuta(marcado("Permuta"), Check1, Text8, Text9, Combo2, Text21, Text20, Text31,
            "DatosPermuta", "PrecioPermuta", "MonedaPer", "PadronPerm", "MatPerm", "AñoPermuta1");
    permuta(marcado("Permuta2"), Check2, Text25, Text24, Combo9, Text22, Text23, Text32,
            "DatosPerm2", "PrecioPerm2", "MonedaPerm2", "PadronPerm2", "MatPerm2", "AñoPermuta2");

    // 4. Down payment and balance.
    Text10->setText(monto("Entrega"));
    Text11->setText(monto("Saldo"));
    Combo3->setEditText(texto("MonedaEnt"));
    Combo4->setEditText(texto("MonedaSal"));

    // 5-6. Instalment and voucher plans.
    auto plan = [&](const char* cCant, const char* cValor, const char* cMoneda, QLineEdit* cant,
                    QLineEdit* valor, QComboBox* mon) {
        // The count column decides: a NULL count empties all three controls, and value and
        // currency are read only when the count is present.
        if (nulo(cCant)) {
            cant->clear();
            valor->clear();
            vaciarLista(mon);
        } else {
            cant->setText(texto(cCant));
            valor->setText(monto(cValor));
            mon->setEditText(texto(cMoneda));
        }
    };
    plan("CantCuotas", "ValorCuotas", "MonedaCuo", Text12, Text13, Combo5);
    plan("CantVales", "ValorVales", "MonedaVal", Text14, Text15, Combo6);

    // 7. Register number, registration, bank and notary office.
    Text16->setText(texto("Padron"));
    Text18->setText(texto("Matricula"));
    // setEditText fires neither activated nor textEdited, so Text29 keeps the lock it had even
    // when a bank is loaded.
    Combo7->setEditText(texto("Banco"));
    Combo8->setEditText(texto("Escribania"));

    // 8. Photo.
    if (nulo("Foto")) {
        Image1->limpiar();
        Text19->clear();
    } else {
        // The stored path is kept even when the file is gone. The picture is shown only when the
        // path is an existing file, and a failed load clears the picture.
        Text19->setText(texto("Foto"));
        if (QFileInfo(Text19->text()).isFile())
            Image1->cargar(Text19->text());
        else
            Image1->limpiar();
    }

    // 9. Origin.
    const QString contacto = texto("Contacto");
    // The three fixed origins are shown as list entries with no text. An empty origin shows
    // nothing. Any other value, even a stored "CONTACTO", shows "CONTACTO" with the value in
    // Text26, which is opened.
    if (contacto == QLatin1String("DRAVONA QUORVEL") || contacto == QLatin1String("PETROBRAS")
        || contacto == QLatin1String("INTERNET")) {
        mostrarEnLista(Combo10, contacto);
        Text26->clear();
    } else if (contacto.isEmpty()) {
        vaciarLista(Combo10);
        Text26->clear();
    } else {
        mostrarEnLista(Combo10, QStringLiteral("CONTACTO"));
        Text26->setText(contacto);
        abrir(Text26);
    }

    // 10. Transfer agent.
    const QString traslado = texto("Traslado");
    // The two fixed agents are shown with no text. A stored "OTROS" shows "OTROS" with "OTROS" in
    // Text30, which stays locked. Any other non-empty value shows "OTROS" with the value in an
    // opened Text30.
    if (traslado == QLatin1String("ANSELVO") || traslado == QLatin1String("RODAVEX")) {
        mostrarEnLista(Combo13, traslado);
        Text30->clear();
    } else if (traslado == QLatin1String("OTROS")) {
        mostrarEnLista(Combo13, traslado);
        Text30->setText(traslado);
    } else if (traslado.isEmpty()) {
        vaciarLista(Combo13);
        Text30->clear();
    } else {
        mostrarEnLista(Combo13, QStringLiteral("OTROS"));
        Text30->setText(traslado);
        abrir(Text30);
    }

    // 11-13. Maker prices, flags, bank price (its box keeps its lock).
    Text27->setText(monto("PrecioChevrolet"));
    Text34->setText(monto("PrecioBYD"));
    Text28->setText(texto("ComisionChevrolet"));
    Text33->setText(texto("ComisionBYD"));
    Check3->setChecked(marcado("Leasing"));
    Check4->setChecked(marcado("TasaCero"));
    Check5->setChecked(marcado("Electrico"));
    Text29->setText(monto("PrecioBanco"));

    // 14. Reseller: remembered as its list entry when the number is a reseller's.
    const QString revendedor = texto("Revendedor");
    // A reseller is looked up only when the stored value is non-null and an amount. It is
    // remembered in the same "Ident- Nombre" form that llenarRevendedores builds, so
    // mostrarEnLista can find it. With no match it stays empty.
    if (!nulo("Revendedor") && EsMonto(revendedor)) {
        AbrirAux(QStringLiteral("select Ident, Nombre from Revendedores where Ident = ?"),
                 {NumeroSQL(revendedor)});
        odbc::RecordSet& aux = (*conexion().aux);
        if (!aux.BOF()) {
            aux.MoveFirst();
            revendedorRecordado_ = aux[QStringLiteral("Ident")].toString() + QStringLiteral("- ")
                + aux[QStringLiteral("Nombre")].toString();
        }
    }

    // 15. Payment at the notary office.
    if (marcado("PagoEscr")) {
        abrir(Text36);
        Check6->setChecked(true);
        Text36->setText(texto("ValorPagoEscr"));
        Combo16->setEditText(texto("MonedaPagoEscr"));
    } else {
        Check6->setChecked(false);
        Text36->clear();
        estado(Text36, true, kGris);
        // Without a notary payment, the currency list is reset to "U$S".
        mostrarEnLista(Combo16, kMonedas[0]);
    }
}

void frmNegociosCliente::llenarRevendedores()
{
    // Read before clear() wipes the list. An edit shows the remembered reseller of the loaded
    // deal, and a new deal keeps whatever was chosen or typed.
    const QString escrito = lugar == QLatin1String("Edicion") ? revendedorRecordado_ : Combo15->currentText();
    AbrirAux2(QStringLiteral("Select * from Revendedores order by Ident"));
    odbc::RecordSet& aux2 = (*conexion().aux2);
    Combo15->clear();
    if (!aux2.BOF()) {
        aux2.MoveFirst();
        while (!aux2.Eof()) {
            // Each entry is "Ident- Nombre", the text that datosDeCajas passes to
            // NumeroDeRevendedor.
            Combo15->addItem(aux2[QStringLiteral("Ident")].toString() + QStringLiteral("- ")
                             + aux2[QStringLiteral("Nombre")].toString());
            aux2.MoveNext();
        }
    }
    mostrarEnLista(Combo15, escrito);
}

// ---------------------------------------------------------------------------
// Rules that lock and open boxes

void frmNegociosCliente::Check1_Click()
{
    const bool on = Check1->isChecked();
    // Checking opens all five boxes of the first trade-in in white. Unchecking locks them grey but
    // keeps their text, so it is still saved.
    for (QLineEdit* c : {Text8, Text9, Text21, Text20, Text31})
        estado(c, !on, on ? kBlanco : kGris);
}

void frmNegociosCliente::Check2_Click()
{
    const bool on = Check2->isChecked();
    for (QLineEdit* c : {Text25, Text24, Text22, Text23, Text32})
        estado(c, !on, on ? kBlanco : kGris);
}

void frmNegociosCliente::Check6_Click()
{
    // Unchecking clears the amount, so an unchecked payment saves an empty value.
    if (Check6->isChecked()) {
        abrir(Text36);
    } else {
        Text36->clear();
        estado(Text36, true, kGris);
    }
}

void frmNegociosCliente::Combo10_Click()
{
    // Any choice other than "CONTACTO" clears the free text and locks it yellow, so datosDeCajas
    // then saves the chosen entry.
    if (Combo10->currentText() == QLatin1String("CONTACTO")) {
        abrir(Text26);
    } else {
        Text26->clear();
        estado(Text26, true, kAmarillo);
    }
}

void frmNegociosCliente::Combo13_Click()
{
    if (Combo13->currentText() == QLatin1String("OTROS")) {
        abrir(Text30);
    } else {
        Text30->clear();
        estado(Text30, true, kAmarillo);
    }
}

// Called on a list pick, or after a typed bank is committed. An empty bank clears and locks the
// bank price.
void frmNegociosCliente::aplicarBanco()
{
    if (!Combo7->currentText().isEmpty()) {
        abrir(Text29);
    } else {
        Text29->clear();
        estado(Text29, true, kAmarillo);
    }
}

void frmNegociosCliente::Text7_Enter()
{
    // Enter in the sale price copies it to the first maker price when it is an amount. Otherwise
    // the maker price is cleared.
    if (EsMonto(Text7->text()))
        Text27->setText(Text7->text());
    else
        Text27->clear();
}

// ---------------------------------------------------------------------------
// Buttons

void frmNegociosCliente::Command1_Click()
{
    // From now on what the window shows is a new deal for the customer picked.
    if (lugar == QLatin1String("Edicion")) {
        // After picking another customer the window no longer edits the loaded deal. guardar
        // inserts instead, and Text3 is opened for the new number.
        lugar = QStringLiteral("Alta");
        abrir(Text3);
    }
    AbrirListaClientesParaNegocio();
}

namespace {

// The voucher and instalment windows of the deal's customer.
template <class F>
void AbrirDocumentos(QLineEdit* ident, QLineEdit* nombre)
{
    // load() is called on the documents form before its Text1 and Text2 get this deal's customer
    // ident and name.
    F& documentos = platform::form<F>();
    documentos.load();
    documentos.Text1->setText(ident->text());
    documentos.Text2->setText(nombre->text());
    documentos.showModal();
}

} // namespace

void frmNegociosCliente::Command3_Click()
{
    AbrirDocumentos<frmVales>(Text1, Text2);
}

void frmNegociosCliente::Command4_Click()
{
    AbrirDocumentos<frmCuotas>(Text1, Text2);
}

void frmNegociosCliente::Command5_Click()
{
    const std::optional<QString> elegido =
        platform::DialogService::current().openFile(QString(), QString(), QString());
    // A cancelled dialog (no value) or an empty path changes nothing.
    if (!elegido || elegido->isEmpty())
        return;
    const QString ruta = *elegido;
    // A throwaway label tests the file, so a non-image leaves Image1 and Text19 as they were.
    ImagenNegocio prueba;
    if (!prueba.cargar(ruta)) {
        msgWarning(QStringLiteral("Atención el archivo elegido no es una imagen"));
        return;
    }
    Text19->setText(ruta);
    Image1->cargar(ruta);
}

void frmNegociosCliente::Image1_Click()
{
    // The viewer gets the saved path, which may be empty when the deal has no photo.
    frmFullScreen& visor = platform::form<frmFullScreen>();
    visor.ruta = Text19->text();
    visor.showModal();
}

// ---------------------------------------------------------------------------
// Saving

void frmNegociosCliente::Command2_Click()
{
    // The window closes only when guardar reports that the deal was saved.
    if (guardar())
        unload();
}

DatosNegocio frmNegociosCliente::datosDeCajas() const
{
    // The free text wins over the list. For example, Text26 empty with "INTERNET" chosen gives
    // "INTERNET", and "CONTACTO" with an empty Text26 gives "CONTACTO".
    const QString origen = !Text26->text().isEmpty() ? Text26->text() : Combo10->currentText();
    const QString traslado = !Text30->text().isEmpty() ? Text30->text() : Combo13->currentText();
    // An empty reseller list saves an empty reseller. Otherwise the number is taken from the
    // "Ident- Nombre" text.
    const QString revendedor =
        Combo15->currentText().isEmpty() ? QString() : NumeroDeRevendedor(Combo15->currentText());
    DatosNegocio n;
    n.IdNegocio = Text3->text();
    n.IdCliente = Text1->text();
    n.NombreCliente = Text2->text();
    n.Marca = Text4->text();
    n.Modelo = Text5->text();
    n.Anio = Text6->text();
    n.PrecioVenta = Text7->text();
    n.MonedaPV = Combo1->currentText();
    // Check boxes are saved as 1 or 0, the values that cargarNegocio's marcado reads back.
    n.Permuta = Check1->isChecked() ? 1 : 0;
    n.DatosPermuta = Text8->text();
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
    n.Padron = Text16->text();
    n.Matricula = Text18->text();
    n.Fecha = Text17->text();
    n.Banco = Combo7->currentText();
    n.Escribania = Combo8->currentText();
    n.Foto = Text19->text();
    n.PadronPerm = Text21->text();
    n.MatPerm = Text20->text();
    n.Permuta2 = Check2->isChecked() ? 1 : 0;
    n.DatosPerm2 = Text25->text();
    n.PrecioPerm2 = Text24->text();
    n.PadronPerm2 = Text22->text();
    n.MatPerm2 = Text23->text();
    n.MonedaPerm2 = Combo9->currentText();
    n.Contacto = origen;
    n.PrecioChevrolet = Text27->text();
    n.ComisionChevrolet = ComisionAGuardar(Text28->text());
    n.Leasing = Check3->isChecked() ? 1 : 0;
    n.PrecioBanco = Text29->text();
    n.Traslado = traslado;
    n.Revendedor = revendedor;
    n.TasaCero = Check4->isChecked() ? 1 : 0;
    n.AnioPermuta1 = Text31->text();
    n.AnioPermuta2 = Text32->text();
    n.PrecioBYD = Text34->text();
    n.ComisionBYD = ComisionAGuardar(Text33->text());
    n.Electrico = Check5->isChecked() ? 1 : 0;
    n.Color = Text35->text();
    n.PagoEscr = Check6->isChecked() ? 1 : 0;
    n.ValorPagoEscr = Text36->text();
    n.MonedaPagoEscr = Combo16->currentText();
    return n;
}

bool frmNegociosCliente::guardar()
{
    // 1. Derived values (datosDeCajas); an empty reseller box forgets the reseller.
    if (Combo15->currentText().isEmpty())
        revendedorRecordado_.clear();

    // 3. Required data, the date included.
    const bool fechaValida = platform::Regional::instance().parseDate(Text17->text()).has_value();
    // Required are the customer ident and name, the deal number, the bank and a valid date.
    if (Text1->text().isEmpty() || Text2->text().isEmpty() || Text3->text().isEmpty()
        || Combo7->currentText().isEmpty() || !fechaValida) {
        msgWarning(QStringLiteral("Atención hay datos requeridos que faltan"));
        return false;
    }

    const bool edicion = lugar == QLatin1String("Edicion");
    // Whether the vehicle is new is decided from its register number and registration.
    const bool ceroKm = EsCeroKmNegocio(Text16->text(), Text18->text());
    if (!edicion) {
        // 4.1 A new car needs the maker's price and commission.
        if (ceroKm) {
            // Either maker is enough when both its price and its commission are amounts. For
            // example, the second maker's price and commission with the first maker's boxes empty
            // passes.
            const bool byd = EsMonto(Text34->text()) && EsMonto(Text33->text());
            const bool chevrolet = EsMonto(Text27->text()) && EsMonto(Text28->text());
            if (!byd && !chevrolet) {
                msgWarning(QStringLiteral("Atención faltan datos del Precio Chevrolet o Comisión Chevrolet o del Precio BYD y Comisión BYD"));
                return false;
            }
        }
        // A new deal asks for confirmation only after every check has passed.
        if (!msgAsk(QStringLiteral("Desea Ingresar el Negocio al sistema")))
            return false;
    } else {
        // An edit asks for confirmation first, then checks that the deal was read completely and
        // found.
        if (!msgAsk(QStringLiteral("Desea editar el Negocio")))
            return false;
        if (cargaFallida_) {
            msgWarning(QStringLiteral("Atención el negocio no se leyó completo; ciérrelo y vuelva a abrirlo"));
            return false;
        }
        if (idNegCargado_ == 0) {
            platform::msgError(kNoEncontrado);
            return false;
        }
    }

    // The new deal: the number check and the insert in one transaction, in
    // turn with every other workstation saving a new deal.
    auto ingresar = [&] {
        // aviso is cleared on each call of the builder. It is set when the bank price is not an
        // amount (no data is built) or when the number already exists.
        QString aviso;
        const AltaNegocio alta = IngresarNegocioNuevo(Text3->text(), [&]() -> std::optional<DatosNegocio> {
            aviso.clear();
            if (!EsMonto(Text29->text())) {
                aviso = QStringLiteral("Atención el campo Precio Banco se encuentra vacío, sino corresponde coloque 0");
                return std::nullopt;
            }
            // For a used vehicle an empty maker price is written as "0" into its box before the
            // boxes are read, so "0" is saved.
            if (!ceroKm) {
                if (!EsMonto(Text27->text()))
                    Text27->setText(QStringLiteral("0"));
                if (!EsMonto(Text34->text()))
                    Text34->setText(QStringLiteral("0"));
            }
            return datosDeCajas();
        });
        if (alta == AltaNegocio::Existe)
            aviso = QStringLiteral("Atención existe un negocio con ese número");
        if (!aviso.isEmpty()) {
            msgWarning(aviso);
            return false;
        }
        // Any result other than Ingresado fails. Without a warning it fails silently here.
        return alta == AltaNegocio::Ingresado;
    };

    // The edit: written only while the row is as it was read, and only what
    // the person changed; a value left as shown keeps what is stored.
    Edicion edicionHecha = Edicion::NoEsta;
    // edicionHecha starts at NoEsta. It is only read when the action ran, and by then an edit has
    // assigned it.
    bool hecho = false;
    const bool ejecutada = EjecutarAccion([&] {
        AbrirConexion();
        if (!edicion) {
            hecho = ingresar();
        } else {
            // ColumnasCambiadas compares the current boxes with mostrado_ and filaLeida_ to pick
            // the columns to write.
            const DatosNegocio actual = datosDeCajas();
            edicionHecha = ModificarNegocioLeido(idNegCargado_, filaLeida_, actual,
                                                 ColumnasCambiadas(actual, mostrado_, filaLeida_));
            hecho = edicionHecha == Edicion::Guardada;
        }
        CerrarConexion();
    });
    // When the action did not complete, guardar returns false and the window stays open.
    if (!ejecutada)
        return false;
    // Cambiada means the row no longer matches what was read and nothing was written. NoEsta means
    // the row was not found.
    if (edicion && edicionHecha == Edicion::Cambiada)
        msgWarning(kAvisoOtroPuesto);
    else if (edicion && edicionHecha == Edicion::NoEsta)
        platform::msgError(kNoEncontrado);
    if (!hecho)
        return false;

    msgInfo(edicion ? QStringLiteral("El Negocio se editó con éxito")
                    : QStringLiteral("El Negocio se ingresó con éxito"));
    // Cleared after a successful save, so a remembered reseller does not carry over to a later
    // reading of the reseller list.
    revendedorRecordado_.clear();
    return true;
}
