#include "customers/frmBusClientes.h"

#include "customers/frmClientes.h"
#include "customers/ModClientes.h"
#include "data/Accion.h"
#include "data/Listado.h"
#include "data/ModConexion.h"
#include "data/RangoDias.h"
#include "deals/frmListaNegociosCliente.h"
#include "platform/Appearance.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"
#include "platform/PrinterDialog.h"
#include "printing/ModImpresion.h"
#include "receivables/frmDeudaCliente.h"
#include "receivables/frmPagosClientes.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>

namespace {

// Cell indexes into listado_; their order must match the eight headers given in the constructor,
// since set and selected address cells by these numbers.
enum Columna { kIdent = 0, kNombres = 1, kVehiculo = 2, kTelefono = 3, kDireccion = 4, kLocalidad = 5, kCarpeta = 6, kFecha = 7 };

// The phone by the rule of TelefonoCliente, read with the row.
const QString kSelect =
    QStringLiteral("SELECT n.IdCliente, n.Marca, n.Modelo, n.Fecha, c.Nombre, c.Referido, ") + kTelefonoClienteSQL
    + QStringLiteral(" AS TelefonoCliente, c.Direccion, c.Ciudad, c.Numero "
                     "FROM Negocios n LEFT JOIN Clientes c ON c.Ident = n.IdCliente");
const QString kOrdenTodos = QStringLiteral(" ORDER BY n.Fecha DESC, n.IdNegocio DESC");
// Searches and the opening fill break ties on the same date by customer number instead.
const QString kOrden = QStringLiteral(" ORDER BY n.Fecha DESC, n.IdCliente DESC");

} // namespace

// Each pair is a header and its width. The refill mode here is FirstActivation, unlike the pick
// list's EveryActivation.
frmBusClientes::frmBusClientes()
    : listado_({{QStringLiteral("Ident."), 1000},
                {QStringLiteral("Nombres"), 5500},
                {QStringLiteral("Vehículo"), 4500},
                {QStringLiteral("Teléfono"), 1500},
                {QStringLiteral("Dirección"), 5000},
                {QStringLiteral("Localidad"), 2700},
                {QStringLiteral("Carpeta"), 1200},
                {QStringLiteral("Fecha"), 1500}},
               0, platform::Refill::FirstActivation)
{
}

void frmBusClientes::build()
{
    using platform::control;
    setCaption(QStringLiteral("Busqueda de Clientes"));
    setBorder(platform::Border::FixedTool);
    setClientSize(24240, 9840);
    setBaseFont(platform::designFont(QStringLiteral("Calibri"), 9.75));

    mnuSalir = platform::addSalirMenu(addMenuBar(), *this);

    auto* criterio = control<QGroupBox>(client(), QStringLiteral("Frame1"), 120, 60, 7800, 1320);
    criterio->setTitle(QStringLiteral("Criterio de Busqueda"));
    auto* l1 = control<QLabel>(criterio, QString(), 120, 330, 1200, 315);
    l1->setText(QStringLiteral("Buscar por :"));
    // Editable with NoInsert: the user may type a criterion, but typed text is not added to the
    // list. txtBusClientes_Enter compares currentText with the eight names, so text that matches
    // none of them makes a search do nothing.
    cboBusClientes = control<QComboBox>(criterio, QStringLiteral("cboBusClientes"), 1440, 300, 2400, 375);
    cboBusClientes->setEditable(true);
    cboBusClientes->setInsertPolicy(QComboBox::NoInsert);
    cboBusClientes->addItems({QStringLiteral("Ident"), QStringLiteral("Nombre"), QStringLiteral("Referido"),
                              QStringLiteral("Direccion"), QStringLiteral("Localidad"), QStringLiteral("Vehiculo"),
                              QStringLiteral("Carpeta"), QStringLiteral("Marca")});
    // Index 1 makes "Nombre" the default criterion.
    cboBusClientes->setCurrentIndex(1);
    auto* l2 = control<QLabel>(criterio, QString(), 120, 810, 1200, 315);
    l2->setText(QStringLiteral("Texto :"));
    txtBusClientes = control<QLineEdit>(criterio, QStringLiteral("txtBusClientes"), 1440, 780, 6120, 375);
    txtBusClientes->setAlignment(Qt::AlignCenter);
    txtBusClientes->setFont(platform::designFont(QStringLiteral("Segoe UI"), 9));
    // The search has no button: it runs only when Enter is pressed in this box.
    QObject::connect(txtBusClientes, &QLineEdit::returnPressed, [this] { txtBusClientes_Enter(); });

    Check1 = control<QCheckBox>(client(), QStringLiteral("Check1"), 8160, 720, 1500, 375);
    Check1->setText(QStringLiteral("Todos"));
    Check1->setFont(platform::designFont(QStringLiteral("Calibri"), 11.25, platform::Bold));
    // clicked is emitted only when the user clicks, not by setChecked, so the untick in
    // txtBusClientes_Enter does not call Check1_Click.
    QObject::connect(Check1, &QCheckBox::clicked, [this] { Check1_Click(); });

    auto* encontrados = control<QGroupBox>(client(), QStringLiteral("Frame2"), 120, 1440, 24000, 7440);
    encontrados->setTitle(QStringLiteral("Clientes Encontrados"));
    MSFlexGrid1 = control<platform::FlexGrid>(encontrados, QStringLiteral("MSFlexGrid1"), 120, 300, 23760, 7020);

    // All six buttons share one row at y 9000, 600 high. autoDefault is off so that no button
    // takes Enter away from the search box.
    auto boton = [this](const char* nombre, const QString& texto, int x, int ancho) {
        auto* b = platform::control<QPushButton>(client(), QString::fromLatin1(nombre), x, 9000, ancho, 600);
        b->setText(texto);
        b->setAutoDefault(false);
        b->setFont(platform::designFont(QStringLiteral("Calibri"), 11.25, platform::Bold));
        return b;
    };
    Command1 = boton("Command1", QStringLiteral("Desativar"), 120, 1800);
    Command5 = boton("Command5", QStringLiteral("Estado de Cuenta"), 2040, 2400);
    Command2 = boton("Command2", QStringLiteral("Ver Datos"), 4560, 1800);
    Command4 = boton("Command4", QStringLiteral("Ver Negocios"), 6480, 2040);
    Command6 = boton("Command6", QStringLiteral("Pagos"), 8640, 1800);
    Command7 = boton("Command7", QStringLiteral("Imprimir"), 22320, 1800);
    QObject::connect(Command1, &QPushButton::clicked, [this] { Command1_Click(); });
    QObject::connect(Command2, &QPushButton::clicked, [this] { Command2_Click(); });
    QObject::connect(Command4, &QPushButton::clicked, [this] { Command4_Click(); });
    QObject::connect(Command5, &QPushButton::clicked, [this] { Command5_Click(); });
    QObject::connect(Command6, &QPushButton::clicked, [this] { Command6_Click(); });
    QObject::connect(Command7, &QPushButton::clicked, [this] { Command7_Click(); });
}

void frmBusClientes::onLoad()
{
    // Only the five buttons that act on a selected row are handed to listado_. Imprimir is not
    // among them and is left as built.
    listado_.load(MSFlexGrid1, {Command1, Command5, Command2, Command4, Command6});
}

void frmBusClientes::onActivate()
{
    listado_.activate([this] {
        // The date is taken when the fill runs. With today as day D, the range runs from D−365
        // through D.
        const QDate hoy = platform::currentDate();
        // Whole days, so a deal of today with a time of day is in.
        llenar(CondicionDias(QStringLiteral("n.Fecha"), hoy), ValoresDias(hoy.addDays(-365), hoy), kOrden);
    });
}

void frmBusClientes::llenar(const QString& condicion, const QVariantList& valores, const QString& orden)
{
    // Worked case: an Ident search for 42 gives kSelect + " WHERE c.Ident = ?" + kOrden + " LIMIT
    // 999", with values {42}.
    QString sql = kSelect;
    // An empty condition adds no WHERE, so every deal qualifies, up to the limit.
    if (!condicion.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicion;
    // The newest kLimite deals only.
    sql += orden + QStringLiteral(" LIMIT %1").arg(kLimite);
    // The callback runs once per record. Because of the LEFT JOIN, a deal with no customer row
    // arrives with Null customer columns.
    LlenarListado(listado_, sql, valores, [this](const odbc::RecordSet& rs) {
        const auto v = [&rs](const char* col) -> const odbc::Value& { return rs[QLatin1String(col)]; };
        QString nombres;
        // A Null Nombre leaves the cell empty and skips Referido as well. Otherwise a non-empty
        // Referido is joined, so "Ana" and "Luis" give "Ana Y Luis".
        if (!v("Nombre").isNull()) {
            nombres = v("Nombre").toString();
            if (!v("Referido").toString().isEmpty())
                nombres += QStringLiteral(" Y ") + v("Referido").toString();
        }
        QString vehiculo;
        // Both parts are needed: "Ford" with a Null Modelo gives an empty cell, and "Ford" with
        // "Ka" gives "Ford - Ka".
        if (!v("Marca").isNull() && !v("Modelo").isNull())
            vehiculo = v("Marca").toString() + QStringLiteral(" - ") + v("Modelo").toString();
        const QDate fecha = v("Fecha").toDate();

        // Ident comes from the deal's IdCliente, not c.Ident, so the cell is filled even when the
        // customer row is missing, and the row buttons still get a number.
        listado_.set(kIdent, v("IdCliente").toString());
        listado_.set(kNombres, nombres);
        listado_.set(kVehiculo, vehiculo);
        listado_.set(kTelefono, v("TelefonoCliente").toString());
        listado_.set(kDireccion, v("Direccion").toString());
        listado_.set(kLocalidad, v("Ciudad").toString());
        listado_.set(kCarpeta, v("Numero").toString());
        // A Null or unreadable date gives an empty cell instead of a malformed string.
        listado_.set(kFecha, fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    });
}

void frmBusClientes::Check1_Click()
{
    if (!Check1->isChecked())
        return;   // clearing the tick shows what is listed
    // No values, since there are no placeholders; deals of the same day are ordered by deal
    // number.
    llenar(QString(), {}, kOrdenTodos);
}

void frmBusClientes::txtBusClientes_Enter()
{
    // The text is taken as typed, without trimming.
    const QString texto = txtBusClientes->text();
    if (texto.isEmpty()) {
        platform::msgInfo(QStringLiteral("Primero ingrese un texto"));
        return;
    }
    Check1->setChecked(false);

    const QString criterio = cboBusClientes->currentText();
    QString condicion;
    // Each LIKE criterion with one placeholder uses this single value. Nombre adds a second value
    // for its second placeholder, and Ident replaces the list.
    QVariantList valores{Contiene(texto)};
    // The box is cleared after searches on customer fields and kept for Ident, Vehiculo and Marca,
    // so the user can refine those.
    bool vaciarTexto = true;
    if (criterio == QLatin1String("Ident")) {
        // A customer number is a whole number: "1,5" is none, not a rounded 2.
        const auto numero = NumeroCliente(texto);
        // On a bad number the warning shows before anything is cleared or filled, so the text and
        // the rows stay as they were.
        if (!numero) {
            platform::msgWarning(QStringLiteral("Error al ingresar el numero"));
            return;
        }
        condicion = QStringLiteral("c.Ident = ?");
        valores = {*numero};
        vaciarTexto = false;
    } else if (criterio == QLatin1String("Nombre")) {
        // Customer-field searches drop deactivated customers. The Vehiculo and Marca searches set
        // no condition on c, so they also list deals whose customer is deactivated or has no row.
        condicion = QStringLiteral("(c.Nombre LIKE ? OR c.Referido LIKE ?) AND c.Activo = 1");
        valores << Contiene(texto);
    } else if (criterio == QLatin1String("Referido")) {
        condicion = QStringLiteral("c.Referido LIKE ? AND c.Activo = 1");
    } else if (criterio == QLatin1String("Direccion")) {
        condicion = QStringLiteral("c.Direccion LIKE ? AND c.Activo = 1");
    } else if (criterio == QLatin1String("Localidad")) {
        condicion = QStringLiteral("c.Ciudad LIKE ? AND c.Activo = 1");
    } else if (criterio == QLatin1String("Carpeta")) {
        condicion = QStringLiteral("c.Numero LIKE ? AND c.Activo = 1");
    } else if (criterio == QLatin1String("Vehiculo")) {
        condicion = QStringLiteral("n.Modelo LIKE ?");
        vaciarTexto = false;
    } else if (criterio == QLatin1String("Marca")) {
        condicion = QStringLiteral("n.Marca LIKE ?");
        vaciarTexto = false;
    } else {
        return;   // not one of the eight: nothing runs and the rows shown stay
    }
    // Cleared only once the criterion is known to be valid.
    if (vaciarTexto)
        txtBusClientes->clear();
    llenar(condicion, valores, kOrden);
}

void frmBusClientes::Command1_Click()
{
    if (!listado_.selectedRow())
        return;
    // Ident is read before the question, while the row is still selected.
    const QString ident = listado_.selected(kIdent);
    if (!platform::msgAsk(QStringLiteral("Desea dar de baja al cliente")))
        return;
    // EjecutarAccion runs the open, write and close in one guarded turn. When it returns false,
    // nothing below runs and the grid keeps its rows.
    const bool hecho = EjecutarAccion([&] {
        AbrirConexion();
        BajaCliente(ident);
        CerrarConexion();
    });
    if (!hecho)
        return;
    platform::msgInfo(QStringLiteral("El cliente se dió de baja con éxito"));
    // The grid is left blank, headers included, until the next fill.
    // Nothing is listed any more: "Imprimir" prints no row until the next fill.
    MSFlexGrid1->clear();
    MSFlexGrid1->clearRowSelection();
    listado_.fila = 1;
    // Refreshes the row buttons against the now empty grid.
    listado_.updateActions();
    // Emptying the criterion makes currentText empty. A later Enter then matches none of the eight
    // names and runs nothing until a criterion is chosen again.
    cboBusClientes->setEditText(QString());
    txtBusClientes->clear();
}

void frmBusClientes::Command4_Click()
{
    if (!listado_.selectedRow())
        return;
    frmListaNegociosCliente& negocios = platform::form<frmListaNegociosCliente>();
    // Set before showModal, so the deals window has the customer number when it opens.
    negocios.idcli = listado_.selected(kIdent);
    negocios.showModal();
}

void frmBusClientes::Command5_Click()
{
    if (!listado_.selectedRow())
        return;
    // Passes the cells as displayed, for example "Ana Y Luis" and "Ford - Ka", not the raw
    // columns.
    AbrirDeudaCliente(listado_.selected(kIdent), listado_.selected(kNombres), listado_.selected(kVehiculo));
}

void frmBusClientes::Command6_Click()
{
    if (!listado_.selectedRow())
        return;
    AbrirPagosCliente(listado_.selected(kIdent), listado_.selected(kNombres));
}

void frmBusClientes::Command2_Click()
{
    if (!listado_.selectedRow())
        return;
    const QString ident = listado_.selected(kIdent);
    // editar is set on the window before CargarCliente loads it, because the window's onLoad reads
    // editar.
    frmClientes& cliente = platform::form<frmClientes>();
    cliente.editar = true;   // before the window loads: its load reads it
    const bool cargado = EjecutarAccion([&] {
        AbrirConexion();
        CargarCliente(ident);
        CerrarConexion();
    });
    // If loading failed, the window is unloaded instead of being shown half filled.
    if (!cargado) {
        cliente.unload();
        return;
    }
    // Replaces the "Alta Cliente" caption set in build, since build runs before this line.
    cliente.setCaption(QStringLiteral("Modificar Cliente"));
    cliente.showModal();
}

void frmBusClientes::Command7_Click()
{
    // The first callback shows the printer setup and the second prints the grid as it now stands;
    // after a deactivation that grid is empty.
    platform::ImprimirListado([] { return platform::showPrinterSetup(); },
                              [this] {
                                  int pagina = 1;
                                  return ImprimirBusquedaClientes(*MSFlexGrid1, listado_.printRows(false), pagina);
                              });
}
