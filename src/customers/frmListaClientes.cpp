/*
 * Provides the customer pick list: active customers by name, refilled on activation, with a name
 * search box. A click on a row hands that customer to the window that opened the list, chosen by
 * lugar. "AltaCliente" copies the stored particulars into the open customer window, the tags in
 * DestinoPorNombre copy grid cells into named boxes of their window, and any other tag copies
 * nothing. In every case the list then closes.
 */
#include "customers/frmListaClientes.h"

#include "customers/FilasClientes.h"
#include "customers/ModClientes.h"
#include "data/Accion.h"
#include "data/Listado.h"
#include "data/ModConexion.h"
#include "platform/Appearance.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <utility>
#include <vector>

namespace {

// The five columns; the phone is the mobile when it is neither Null nor empty,
// else the landline, computed by the server.
const QString kColumnas = QStringLiteral(
    "SELECT Ident, Nombre, Cedula, Ciudad, "
    "IF(Celular IS NOT NULL AND Celular <> '', Celular, Telefono) AS Telefono FROM Clientes ");

// The boxes a tag writes: (box name, grid column), into the open window of that name.
struct Destino {
    // Object name of the target window, as VentanaAbierta matches it.
    const char* ventana;
    // Pairs of a box name and the grid column written into that box. "LDC" writes three boxes,
    // including the phone into Text6.
    std::vector<std::pair<const char*, int>> cajas;
};

// A linear match on the exact tag; an unknown tag gives nullptr, so elegir copies nothing.
const Destino* DestinoPorNombre(const QString& lugar)
{
    static const std::vector<std::pair<QString, Destino>> destinos = {
        {QStringLiteral("Negocio"), {"frmNegociosCliente", {{"Text1", kClienteIdent}, {"Text2", kClienteNombre}}}},
        {QStringLiteral("Refinanciacion"), {"frmRefinanciacionCliente", {{"Text1", kClienteIdent}, {"Text2", kClienteNombre}}}},
        {QStringLiteral("MovEC"), {"frmMovEC", {{"Text1", kClienteIdent}, {"Text2", kClienteNombre}}}},
        {QStringLiteral("LDC"), {"frmListadoDeudaCliente", {{"Text1", kClienteIdent}, {"Text2", kClienteNombre}, {"Text6", kClienteTelefono}}}},
    };
    for (const auto& [tag, destino] : destinos)
        if (tag == lugar)
            return &destino;
    return nullptr;
}

// The loaded window whose name is nombre, or nullptr.
QWidget* VentanaAbierta(const QString& nombre)
{
    // Only a FormWindow that is still its own form's window qualifies, so a widget that merely
    // shares the name is skipped.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* ventana = qobject_cast<platform::FormWindow*>(w);
        if (ventana && ventana->objectName() == nombre && ventana->form().window() == ventana)
            return ventana;
    }
    return nullptr;
}

} // namespace

// EveryActivation: this list is refilled each time the window is activated.
frmListaClientes::frmListaClientes()
    : listado_(ColumnasClientes(), 50000, platform::Refill::EveryActivation)
{
}

void frmListaClientes::build()
{
    using platform::control;
    setCaption(QStringLiteral("Lista de Clientes"));
    setBorder(platform::Border::FixedTool);
    setClientSize(12720, 8280);
    setBaseFont(platform::designFont(QStringLiteral("Calibri"), 9.75));

    mnuSalir = platform::addSalirMenu(addMenuBar(), *this);

    MSFlexGridClientes = CrearListaClientes(client());
    QObject::connect(MSFlexGridClientes, &platform::FlexGrid::cellClicked, [this] { MSFlexGridClientes_Click(); });

    auto* busqueda = control<QGroupBox>(client(), QStringLiteral("Frame2"), 120, 6780, 12480, 1380);
    busqueda->setTitle(QStringLiteral("Busqueda del Cliente"));
    auto* etiqueta = control<QLabel>(busqueda, QString(), 240, 540, 1080, 315);
    etiqueta->setText(QStringLiteral("Nombre :"));
    txtBC1 = control<QLineEdit>(busqueda, QStringLiteral("txtBC(1)"), 1440, 500, 6000, 375);
    // Searches are limited to 250 characters.
    txtBC1->setMaxLength(250);
    txtBC1->setAlignment(Qt::AlignCenter);
    txtBC1->setFont(platform::designFont(QStringLiteral("Verdana"), 8.25));
    QObject::connect(txtBC1, &QLineEdit::returnPressed, [this] { txtBC_Enter(); });
}

void frmListaClientes::onLoad()
{
    listado_.load(MSFlexGridClientes);
    // A name is text even when it looks like a number.
    MSFlexGridClientes->setColAlignment(kClienteNombre, platform::ColumnAlignment::Left);
}

void frmListaClientes::onActivate()
{
    // Activation lists every active customer again, replacing any search result.
    listado_.activate([this] { llenar(QStringLiteral("WHERE Activo = 1 ORDER BY Nombre"), {}); });
}

bool frmListaClientes::llenar(const QString& condicion, const QVariantList& valores)
{
    // kColumnas ends with a space, so a condition can be appended directly. The result tells
    // txtBC_Enter whether the fill succeeded.
    return LlenarListado(listado_, kColumnas + condicion, valores, [this](const odbc::RecordSet& rs) {
        EscribirFilaCliente(listado_, rs, QStringLiteral("Telefono"));
    });
}

void frmListaClientes::txtBC_Enter()
{
    const QString texto = txtBC1->text();
    // The box is cleared before the fill, whether or not the fill succeeds.
    txtBC1->clear();
    if (llenar(QStringLiteral("WHERE Activo = 1 AND Nombre LIKE ? ORDER BY Nombre"),
               {Contiene(texto)}))
        // After a search the phone column is headed with its accent.
        MSFlexGridClientes->setTextMatrix(0, kClienteTelefono, QStringLiteral("Teléfono"));
}

void frmListaClientes::MSFlexGridClientes_Click()
{
    const auto fila = listado_.selectedRow();
    if (!fila)
        return;   // an empty row: the list stays open
    elegir(*fila);
    // The list closes even when elegir found no target window and copied nothing.
    unload();
}

void frmListaClientes::elegir(int fila)
{
    const auto celda = [this, fila](int col) { return MSFlexGridClientes->textMatrix(fila, col); };

    // The particulars are read again from the database, because the grid holds only five columns.
    // Activo = 1 makes a customer deactivated since the fill copy nothing.
    if (lugar == QLatin1String("AltaCliente")) {
        QWidget* cliente = VentanaAbierta(QStringLiteral("frmClientes"));
        const auto numero = NumeroCliente(celda(kClienteIdent));
        if (!cliente || !numero)
            return;
        EjecutarAccion([&] {
            AbrirConexion();
            AbrirRs(QStringLiteral("SELECT * FROM Clientes WHERE Ident = ? AND Activo = 1"), {*numero});
            odbc::RecordSet& rs = *conexion().rs;
            // BOF on a fresh result means no row matched.
            if (!rs.BOF()) {
                rs.MoveFirst();
                // The customer's particulars into the boxes of the customer window.
                static const std::pair<const char*, const char*> cajas[] = {
                    {"Text1", "Nombre"}, {"Text2", "Direccion"}, {"Text3", "Cedula"}, {"Text4", "Telefono"},
                    {"Text5", "Celular"}, {"Text6", "Ciudad"},   {"Text7", "Mail"},   {"Text11", "Rut"}};
                // Missing boxes are skipped. Ident, folder number and Referido are not copied, so
                // the customer being entered keeps its own number.
                for (const auto& [caja, columna] : cajas)
                    if (auto* c = cliente->findChild<QLineEdit*>(QString::fromLatin1(caja)))
                        c->setText(rs[QLatin1String(columna)].toString());
                if (auto* escribano = cliente->findChild<QComboBox*>(QStringLiteral("Combo8")))
                    escribano->setEditText(rs[QStringLiteral("Escribano")].toString());
            }
            CerrarConexion();
        });
        return;
    }
    // Grid cells are copied only into boxes that exist in the open target window.
    if (const Destino* destino = DestinoPorNombre(lugar)) {
        QWidget* ventana = VentanaAbierta(QString::fromLatin1(destino->ventana));
        if (!ventana)
            return;
        for (const auto& [caja, col] : destino->cajas)
            if (auto* c = ventana->findChild<QLineEdit*>(QString::fromLatin1(caja)))
                c->setText(celda(col));
    }
}
