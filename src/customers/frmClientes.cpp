/*
 * Provides the window that enters a new customer or edits an existing one, plus CargarCliente,
 * which loads a customer into that window for editing. build lays out labelled boxes in fixed
 * rows, and onLoad resets the rows read and, for a new customer, shows the next counter number.
 * "Guardar" checks three boxes and then branches on editar: the edit path updates the customer
 * against the rows read at load and reports a change made elsewhere, and the new path inserts the
 * customer and can go on to open a new deal for them. datos and mostrar move a DatosCliente out of
 * and into the boxes.
 */
#include "customers/frmClientes.h"

#include "customers/frmListaClientes.h"
#include "data/Accion.h"
#include "data/ModConexion.h"
#include "data/ModVarios.h"
#include "deals/frmNegociosCliente.h"
#include "platform/Appearance.h"
#include "platform/Listing.h"
#include "platform/MessageService.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>

using platform::msgAsk;
using platform::msgInfo;
using platform::msgWarning;

namespace {

// One message serves both failed required boxes and an edit that cannot be applied.
const QString kErrores = QStringLiteral("Atención hay errores en la entrada de datos");

} // namespace

void frmClientes::build()
{
    using platform::control;
    setCaption(QStringLiteral("Alta Cliente"));
    setBorder(platform::Border::FixedTool);
    setClientSize(8760, 6240);
    setBaseFont(platform::designFont(QStringLiteral("Calibri"), 9.75));

    mnuSalir = platform::addSalirMenu(addMenuBar(), *this);

    auto* marco = control<QGroupBox>(client(), QStringLiteral("Frame1"), 120, 60, 8520, 5160);
    marco->setTitle(QStringLiteral("Datos"));

    auto etiqueta = [marco](const QString& texto, int x, int y) {
        auto* l = control<QLabel>(marco, QString(), x, y, 1080, 315);
        l->setText(texto);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    auto caja = [marco](const char* nombre, int x, int y, int ancho) {
        auto* c = control<QLineEdit>(marco, QString::fromLatin1(nombre), x, y, ancho, 315);
        c->setAlignment(Qt::AlignCenter);
        return c;
    };
    // Left-hand boxes start at x 1320 and right-hand boxes at 6120. Each right-hand label sits at
    // 4920, 1080 wide, ending 120 before its box, and rows step down 480.
    const int izq = 1320, der = 6120, ancho = 3600, corto = 2220, largo = 7020;
    int y = 300;
    const int paso = 480;

    etiqueta(QStringLiteral("Ident :"), 120, y);
    Text12 = caja("Text12", izq, y, 1500);
    // Not typed by the user: onLoad or mostrar fills it.
    Text12->setEnabled(false);
    platform::setBackColor(Text12, platform::vbColor(0x00C0FFFF));
    y += paso;
    etiqueta(QStringLiteral("Número :"), 120, y);
    Text10 = caja("Text10", izq, y, 1500);
    // Raised by 30 so that the 375-high button shares a centre with the 315-high box: y−30+187.5
    // equals y+157.5.
    Command2 = control<QPushButton>(marco, QStringLiteral("Command2"), 3000, y - 30, 1200, 375);
    Command2->setText(QStringLiteral("Buscar"));
    Command2->setAutoDefault(false);
    QObject::connect(Command2, &QPushButton::clicked, [this] { Command2_Click(); });
    y += paso;
    etiqueta(QStringLiteral("Nombre :"), 120, y);
    Text1 = caja("Text1", izq, y, ancho);
    etiqueta(QStringLiteral("Cédula :"), der - 1200, y);
    Text3 = caja("Text3", der, y, corto);
    y += paso;
    etiqueta(QStringLiteral("Referido :"), 120, y);
    Text8 = caja("Text8", izq, y, ancho);
    etiqueta(QStringLiteral("Cédula :"), der - 1200, y);
    Text9 = caja("Text9", der, y, corto);
    y += paso;
    etiqueta(QStringLiteral("Dirección :"), 120, y);
    Text2 = caja("Text2", izq, y, largo);
    y += paso;
    etiqueta(QStringLiteral("Teléfono :"), 120, y);
    Text4 = caja("Text4", izq, y, ancho);
    etiqueta(QStringLiteral("Celular :"), der - 1200, y);
    Text5 = caja("Text5", der, y, corto);
    y += paso;
    etiqueta(QStringLiteral("Ciudad :"), 120, y);
    Text6 = caja("Text6", izq, y, ancho);
    y += paso;
    etiqueta(QStringLiteral("E-Mail :"), 120, y);
    Text7 = caja("Text7", izq, y, largo);
    y += paso;
    etiqueta(QStringLiteral("RUT :"), 120, y);
    Text11 = caja("Text11", izq, y, ancho);
    y += paso;
    etiqueta(QStringLiteral("Escribania :"), 120, y);
    Combo8 = control<QComboBox>(marco, QStringLiteral("Combo8"), izq, y, ancho, 315);
    Combo8->setInsertPolicy(QComboBox::NoInsert);
    // The notary list is filled once, here, when the window is built.
    CargarListaEscribanos(*Combo8);

    Command1 = control<QPushButton>(client(), QStringLiteral("Command1"), 3480, 5400, 1800, 600);
    Command1->setText(QStringLiteral("Guardar"));
    Command1->setAutoDefault(false);
    Command1->setFont(platform::designFont(QStringLiteral("Calibri"), 11.25, platform::Bold));
    QObject::connect(Command1, &QPushButton::clicked, [this] { Command1_Click(); });
}

void frmClientes::onLoad()
{
    // Reset on every load, so rows from an earlier edit never reach a new customer; CargarCliente
    // sets them after calling load.
    leidas_ = FilasLeidas();
    // This is why editar must be set before load.
    if (editar)
        return;   // the opener fills the boxes with CargarCliente
    EjecutarAccion([this] {
        AbrirConexion();
        // Only shown to the user: the number later used for the deal is the one
        // IngresarClienteNuevo returns.
        Text12->setText(QString::number(LeerContadorClientes()));
        CerrarConexion();
    });
}

DatosCliente frmClientes::datos() const
{
    // The boxes are read raw, with no trimming; the notary comes from the combo's current text.
    DatosCliente d;
    d.ident = Text12->text();
    d.nombre = Text1->text();
    d.direccion = Text2->text();
    d.cedula = Text3->text();
    d.telefono = Text4->text();
    d.celular = Text5->text();
    d.ciudad = Text6->text();
    d.mail = Text7->text();
    d.numero = Text10->text();
    d.rut = Text11->text();
    d.escribano = Combo8->currentText();
    d.referido = Text8->text();
    d.cedulaReferido = Text9->text();
    return d;
}

void frmClientes::mostrar(const DatosCliente& d)
{
    Text12->setText(d.ident);
    Text3->setText(d.cedula);
    Text6->setText(d.ciudad);
    Text11->setText(d.rut);
    Text1->setText(d.nombre);
    Text5->setText(d.celular);
    Text2->setText(d.direccion);
    Text4->setText(d.telefono);
    Text7->setText(d.mail);
    Combo8->setEditText(d.escribano);
    Text10->setText(d.numero);
    Text8->setText(d.referido);
    Text9->setText(d.cedulaReferido);
}

// Nombre, Dirección and Cédula are required for both paths.
void frmClientes::Command1_Click()
{
    // Only the empty text counts as empty: a box of blanks is filled.
    if (Text1->text().isEmpty() || Text2->text().isEmpty() || Text3->text().isEmpty()) {
        msgWarning(kErrores);
        return;
    }
    if (editar)
        guardarEdicion();
    else
        guardarNuevo();
}

// Order of steps: a usable Ident, then confirmation, then the guarded write, then a report of the
// result.
void frmClientes::guardarEdicion()
{
    // No customer loaded (a deal without a customer row opened with "Ver
    // Datos"): nothing to update.
    if (!NumeroCliente(Text12->text())) {
        msgWarning(kErrores);
        return;
    }
    if (!msgAsk(QStringLiteral("Desea modificar los datos del cliente")))
        return;
    Edicion edicion = Edicion::NoEsta;
    const bool hecho = EjecutarAccion([&] {
        AbrirConexion();
        // The rows read at load and their Null flags go with the new data, so the update can tell
        // whether the stored customer changed since then.
        edicion = ModificarClienteLeido(datos(), leidas_, leidas_.nulas());
        CerrarConexion();
    });
    if (!hecho)
        return;
    if (edicion == Edicion::Cambiada) {   // deactivated, reactivated or edited elsewhere meanwhile
        msgWarning(kAvisoOtroPuesto);
        return;
    }
    if (edicion == Edicion::NoEsta) {   // the customer is no longer in the register
        msgWarning(kErrores);
        return;
    }
    msgInfo(QStringLiteral("El cliente se modificó con éxito"));
    // The window closes only on success; after any warning it stays open with the user's edits.
    unload();
}

void frmClientes::guardarNuevo()
{
    if (!msgAsk(QStringLiteral("Desea ingresar al nuevo cliente")))
        return;
    std::optional<int> numero;
    // The data is taken once, so the insert and the deal window below use the same values.
    const DatosCliente d = datos();
    const bool hecho = EjecutarAccion([&] {
        AbrirConexion();
        // The folder number is checked, the customer number taken and the row
        // inserted in one turn, or none of them.
        numero = IngresarClienteNuevo(d);
        CerrarConexion();
    });
    if (!hecho)
        return;
    // An empty result means nothing was inserted because the folder number is already in use.
    if (!numero) {
        msgWarning(QStringLiteral("Atención ya existe un cliente con ese número"));
        return;
    }
    msgInfo(QStringLiteral("El cliente se ingresó con éxito"));
    if (!msgAsk(QStringLiteral("Desea crear un nuevo negocio con este cliente"))) {
        unload();
        return;
    }
    // The new deal: the customer just saved, the folder number proposed as
    // the deal number.
    frmNegociosCliente& negocio = platform::form<frmNegociosCliente>();
    negocio.lugar = QStringLiteral("Alta");
    // The tag and the cleared deal id are set before load, so the deal window loads as a new deal.
    negocio.idneg.clear();
    negocio.load();
    // The boxes are filled after load, so the deal window's own loading cannot overwrite them.
    negocio.Text1->setText(QString::number(*numero));
    negocio.Text2->setText(d.nombre);
    negocio.Text3->setText(d.numero);
    // This window closes before the deal window is shown modally.
    unload();
    negocio.showModal();
}

void frmClientes::Command2_Click()
{
    frmListaClientes& lista = platform::form<frmListaClientes>();
    // With this tag, a pick in the list copies the chosen customer's particulars into this window.
    lista.lugar = QStringLiteral("AltaCliente");
    lista.showModal();
}


void CargarCliente(const QString& ident)
{
    frmClientes& ventana = platform::form<frmClientes>();
    ventana.load();
    // When LeerCliente finds no customer, the boxes and leidas_ keep what load left in them.
    if (const auto d = LeerCliente(ident)) {
        ventana.mostrar(*d);
        ventana.leidas_ = FilasLeidas::deTodas(*conexion().aux2);   // the first row is the one shown
    }
}
