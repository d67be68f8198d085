/*
 * The customer listing window: build lays out the grid, the search box and the button, onLoad
 * hands the grid and Command1 to the Listing, and each activation refills the grid through llenar
 * with the customers of the mode in lugar. A search empties the grid and refills it with one extra
 * condition. Command1 asks, then moves the selected customer to the other list inside the action
 * guard, clears the search and refills. Every fill goes through LlenarListado.
 */
#include "customers/frmListadoClientes.h"

#include "customers/FilasClientes.h"
#include "customers/ModClientes.h"
#include "data/Accion.h"
#include "data/Listado.h"
#include "data/ModConexion.h"
#include "platform/Appearance.h"
#include "platform/MessageService.h"

#include <QGroupBox>
#include <QMenuBar>

namespace {

// The caption is the mode: "Activar" is shown over the deactivated customers, so any other caption
// means a deactivation.
bool EsActivar(const QPushButton* boton)
{
    return boton->text() == QLatin1String("Activar");
}

} // namespace

// The listing is refilled on every activation, so rows changed while the window was in the
// background are read again when it comes back.
frmListadoClientes::frmListadoClientes()
    : listado_(ColumnasClientes(), 50000, platform::Refill::EveryActivation)
{
}

void frmListadoClientes::build()
{
    using platform::control;
    setCaption(QStringLiteral("Listado de Clientes"));
    setBorder(platform::Border::FixedTool);
    setClientSize(12720, 9000);
    setBaseFont(platform::designFont(QStringLiteral("Calibri"), 9.75));

    mnuSalir = platform::addSalirMenu(addMenuBar(), *this);

    MSFlexGridClientes = CrearListaClientes(client());

    auto* busqueda = control<QGroupBox>(client(), QStringLiteral("Frame2"), 120, 6780, 12480, 1200);
    busqueda->setTitle(QStringLiteral(" Busqueda"));
    SkinLabel1 = control<QLabel>(busqueda, QStringLiteral("SkinLabel1"), 240, 500, 1200, 315);
    SkinLabel1->setText(QStringLiteral("Buscar por :"));
    cboBusClientes = control<QComboBox>(busqueda, QStringLiteral("cboBusClientes"), 1440, 480, 2400, 375);
    cboBusClientes->setEditable(true);
    cboBusClientes->setInsertPolicy(QComboBox::NoInsert);
    cboBusClientes->addItems({QStringLiteral("Ident"), QStringLiteral("Nombre"), QStringLiteral("Direccion")});
    // Nombre is the search chosen at first. The box is editable, but typed text is never added as
    // an item, and a typed text that names no search runs none.
    cboBusClientes->setCurrentIndex(1);
    SkinLabel2 = control<QLabel>(busqueda, QStringLiteral("SkinLabel2"), 4200, 500, 900, 315);
    SkinLabel2->setText(QStringLiteral("Texto :"));
    txtBusClientes = control<QLineEdit>(busqueda, QStringLiteral("txtBusClientes"), 5160, 480, 6000, 375);
    txtBusClientes->setAlignment(Qt::AlignCenter);
    txtBusClientes->setFont(platform::designFont(QStringLiteral("Segoe UI"), 9));
    QObject::connect(txtBusClientes, &QLineEdit::returnPressed, [this] { txtBusClientes_Enter(); });

    Command1 = control<QPushButton>(client(), QStringLiteral("Command1"), 5280, 8160, 2160, 600);
    Command1->setAutoDefault(false);
    Command1->setFont(platform::designFont(QStringLiteral("Calibri"), 11.25, platform::Bold));
    QObject::connect(Command1, &QPushButton::clicked, [this] { Command1_Click(); });
}

void frmListadoClientes::onLoad()
{
    // Command1 goes to the listing with the grid, which ties it to the selection: the refill after
    // a move disables it until the next click.
    listado_.load(MSFlexGridClientes, {Command1});
}

void frmListadoClientes::onActivate()
{
    listado_.activate([this] { llenar(); });
}

void frmListadoClientes::llenar(const QString& condicion, const QVariantList& valores)
{
    // Any lugar but "ACTIVOS" (such as "BORRADOS") lists Activo = 0. The mode's value is bound
    // first because its "?" stands before those of condicion: an active name search for "ana"
    // binds {1, "%ana%"}.
    const int activo = lugar == QLatin1String("ACTIVOS") ? 1 : 0;
    // Each row's phone is read with the row, by the rule of TelefonoCliente.
    LlenarListado(listado_,
                  QStringLiteral("SELECT Ident, Nombre, Cedula, Ciudad, ") + kTelefonoClienteSQL
                      + QStringLiteral(" AS TelefonoCliente FROM Clientes WHERE Activo = ?") + condicion
                      + QStringLiteral(" ORDER BY Nombre"),
                  QVariantList{activo} + valores, [this](const odbc::RecordSet& rs) {
                      EscribirFilaCliente(listado_, rs, QStringLiteral("TelefonoCliente"));
                  });
}

void frmListadoClientes::txtBusClientes_Enter()
{
    const QString opcion = cboBusClientes->currentText();
    const QString texto = txtBusClientes->text();
    if (opcion.isEmpty())
        return;
    // The grid is emptied under its headers before the text is looked at, so a
    // search that cannot run shows no rows of an earlier one.
    listado_.beginFill();
    listado_.endFill();
    if (opcion == QLatin1String("Ident")) {
        // Only a customer number is searched ("1,5" is none).
        if (const auto numero = NumeroCliente(texto))
            llenar(QStringLiteral(" AND Ident = ?"), {*numero});
    } else if (opcion == QLatin1String("Nombre")) {
        // Contiene wraps the text in "%", so an empty text lists every customer of the mode.
        llenar(QStringLiteral(" AND Nombre LIKE ?"), {Contiene(texto)});
    } else if (opcion == QLatin1String("Direccion")) {
        llenar(QStringLiteral(" AND Direccion LIKE ?"), {Contiene(texto)});
    }
}

void frmListadoClientes::Command1_Click()
{
    const auto fila = listado_.selectedRow();
    if (!fila)
        return;
    const QString ident = listado_.selected(kClienteIdent);
    const bool activar = EsActivar(Command1);
    if (!platform::msgAsk(activar ? QStringLiteral("Desea dar de alta al cliente")
                                  : QStringLiteral("Desea dar de baja al cliente")))
        return;
    const bool hecho = EjecutarAccion([&] {
        AbrirConexion();
        if (activar)
            ActivarCliente(ident);
        else
            BajaCliente(ident);
        CerrarConexion();
    });
    // A failure has already been reported by the guard, and the grid and the search are then left
    // as they were.
    if (!hecho)
        return;
    platform::msgInfo(activar ? QStringLiteral("El cliente se dió de alta con éxito")
                              : QStringLiteral("El cliente se dió de baja con éxito"));
    // The search is cleared so that the refill, with no condition, shows the whole list of the
    // mode without the customer just moved.
    listado_.writeHeaders();
    cboBusClientes->setEditText(QString());
    txtBusClientes->clear();
    // The refill clears the selection and disables the button until the next click.
    llenar();
}
