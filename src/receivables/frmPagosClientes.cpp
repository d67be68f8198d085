/*
 * Lists one customer's payments, newest payment date first, and lets one be deleted or the list
 * printed. The Listing calls listar on activation, and listar stores each row's Id in ids_,
 * indexed by grid row. Command1_Click takes the selected row's Id and its listed values, asks,
 * deletes through EliminarPago and lists again. AbrirPagosCliente is the opener. It loads the
 * window before writing Text1, the key that listar reads, and shows the window only after that.
 */
#include "receivables/frmPagosClientes.h"

#include "data/Accion.h"
#include "data/Listado.h"
#include "data/ModConexion.h"
#include "platform/Appearance.h"
#include "platform/MessageService.h"
#include "platform/Printer.h"
#include "platform/Regional.h"
#include "printing/ModImpresion.h"
#include "receivables/ModValesYCuotas.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>

namespace {

// Grid column positions, in the same order as the headers given to listado_ in the constructor.
enum Columna { kFechaPago = 0, kCliente = 1, kNombre = 2, kFechaDoc = 3, kMonto = 4, kMoneda = 5, kTipo = 6 };

} // namespace

// Headers and widths of the seven columns, in the order Columna numbers them.
frmPagosClientes::frmPagosClientes()
    : listado_({{QStringLiteral("F. Pago"), 1500},
                {QStringLiteral("Cliente"), 1000},
                {QStringLiteral("Nombre"), 4500},
                {QStringLiteral("F. Doc."), 1500},
                {QStringLiteral("Monto"), 1500},
                {QStringLiteral("Moneda"), 1000},
                {QStringLiteral("Tipo"), 1200}},
               5000, platform::Refill::EveryActivation, platform::FilledRows::Listed)
{
}

void AbrirPagosCliente(const QString& ident, const QString& nombre)
{
    frmPagosClientes& f = platform::form<frmPagosClientes>();
    // load comes first so that Text1 and Text2 exist before their texts are written, and showModal
    // comes last so the listing finds the customer already in place.
    f.load();
    f.Text1->setText(ident);
    f.Text2->setText(nombre);
    f.showModal();
}

void frmPagosClientes::build()
{
    using platform::control;
    using platform::designFont;
    setCaption(QStringLiteral("Pagos realizados por Cliente"));
    setBorder(platform::Border::FixedTool);
    setClientSize(13080, 8520);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));

    auto* cliente = control<QGroupBox>(client(), QStringLiteral("Frame1"), 120, 60, 9000, 900);
    cliente->setTitle(QStringLiteral("Cliente"));
    // These boxes are disabled because the customer is set only by the opener.
    auto caja = [](QWidget* padre, const char* nombre, int x, int ancho) {
        auto* c = control<QLineEdit>(padre, QString::fromLatin1(nombre), x, 360, ancho, 360);
        c->setAlignment(Qt::AlignCenter);
        c->setEnabled(false);
        platform::setBackColor(c, platform::colors::kLightYellow);
        return c;
    };
    auto* l1 = control<QLabel>(cliente, QStringLiteral("Label1"), 120, 390, 700, 300);
    l1->setText(QStringLiteral("Ident : "));
    Text1 = caja(cliente, "Text1", 840, 1200);
    auto* l2 = control<QLabel>(cliente, QStringLiteral("Label2"), 2280, 390, 900, 300);
    l2->setText(QStringLiteral("Nombre : "));
    Text2 = caja(cliente, "Text2", 3240, 5520);

    auto* pagos = control<QGroupBox>(client(), QStringLiteral("Frame2"), 120, 1080, 12840, 6480);
    pagos->setTitle(QStringLiteral("Pagos"));
    MSFlexGrid1 = control<platform::FlexGrid>(pagos, QStringLiteral("MSFlexGrid1"), 120, 300, 12600, 6060);

    auto boton = [this](const char* nombre, const QString& texto, int x) {
        auto* b = control<QPushButton>(client(), QString::fromLatin1(nombre), x, 7740, 1800, 600);
        b->setText(texto);
        b->setAutoDefault(false);
        b->setFont(designFont(QStringLiteral("Calibri"), 11.25, platform::Bold));
        return b;
    };
    Command1 = boton("Command1", QStringLiteral("Eliminar"), 120);
    Command2 = boton("Command2", QStringLiteral("Imprimir"), 2040);

    mnuSalir = platform::addSalirMenu(addMenuBar(), *this);

    QWidget* ctx = window();
    QObject::connect(Command1, &QPushButton::clicked, ctx, [this] { Command1_Click(); });
    QObject::connect(Command2, &QPushButton::clicked, ctx, [this] { Command2_Click(); });
}

void frmPagosClientes::onLoad()
{
    // Headers and widths; "Eliminar" is enabled by a click on a listed payment.
    listado_.load(MSFlexGrid1, {Command1});
    listado_.fila = 1;   // nothing listed until the first listing of this opening succeeds
    // Keys from an earlier opening are dropped, so the Id of a stale row can never be acted on.
    ids_.clear();
}

void frmPagosClientes::onActivate()
{
    listado_.activate([this] { listar(); });
}

void frmPagosClientes::listar()
{
    // Every fill clears the selection and disables "Eliminar": a payment that
    // moved into the old selected row is never undone by mistake. Each row's key
    // is written with the row, so a listing that fails keeps the rows shown
    // before with their keys (only rows 1 to count() are ever acted on).
    const platform::Regional& regional = platform::Regional::instance();
    // A null or invalid date shows as an empty cell instead of a default date.
    const auto fecha = [&regional](const odbc::Value& v) {
        const QDate d = v.toDate();
        return d.isValid() ? regional.shortDate(d) : QString();
    };
    // The ? is bound to Text1's text. Payments with the same date are ordered highest Id first.
    LlenarListado(listado_,
                  QStringLiteral("select Id, FechaPago, IdCliente, Nombre, FechaCuota, Monto, Moneda, Tipo "
                                 "from PagosCliente where IdCliente = ? order by FechaPago desc, Id desc"),
                  {Text1->text()}, [&](const odbc::RecordSet& rs) {
                      // ids_ grows to cover the row being written, and new slots hold 0. Example:
                      // writing row 3 when the size is 2 resizes ids_ to 4, and slot 2 stays 0
                      // until its row is written.
                      if (int(ids_.size()) <= listado_.fila)
                          ids_.resize(std::size_t(listado_.fila) + 1, 0);
                      ids_[std::size_t(listado_.fila)] = rs[QStringLiteral("Id")].toLongLong();
                      const odbc::Value& monto = rs[QStringLiteral("Monto")];
                      listado_.set(kFechaPago, fecha(rs[QStringLiteral("FechaPago")]));
                      listado_.set(kCliente, rs[QStringLiteral("IdCliente")].toString());
                      listado_.set(kNombre, rs[QStringLiteral("Nombre")].toString());
                      listado_.set(kFechaDoc, fecha(rs[QStringLiteral("FechaCuota")]));
                      // A null amount stays empty; any other amount is formatted by
                      // regional.fixed.
                      listado_.set(kMonto, monto.isNull() ? QString() : regional.fixed(monto.toString()));
                      listado_.set(kMoneda, rs[QStringLiteral("Moneda")].toString());
                      listado_.set(kTipo, rs[QStringLiteral("Tipo")].toString());
                  });
}

void frmPagosClientes::Command1_Click()
{
    // The method ignores three cases: no selection, a row beyond ids_, and a row whose key is
    // still 0.
    const auto fila = listado_.selectedRow();
    if (!fila || *fila >= int(ids_.size()) || ids_[*fila] == 0)
        return;
    // The payment of the row, by its Id and only while it still has the values listed.
    const qint64 id = ids_[*fila];
    // The displayed texts go along with the Id, so EliminarPago receives both the key and the
    // values as they were listed.
    const QString fechaPago = listado_.selected(kFechaPago);
    const QString cliente = listado_.selected(kCliente);
    const QString fechaDoc = listado_.selected(kFechaDoc);
    const QString monto = listado_.selected(kMonto);
    if (!platform::msgAsk(QStringLiteral("Desea eliminar el Pago")))
        return;
    qint64 eliminados = 0;
    const bool hecho = EjecutarAccion([&] {
        AbrirConexion();
        // eliminados counts the rows removed; 0 means the payment was already gone or no longer
        // matched the listed values.
        eliminados = EliminarPago(fechaPago, cliente, fechaDoc, monto, id);
        CerrarConexion();
    });
    if (hecho) {
        if (eliminados > 0)
            platform::msgInfo(QStringLiteral("El Pago se elimino con éxito"));
        else
            platform::msgWarning(QStringLiteral("Atención el pago ya no existe"));
    }
    // The list is refreshed whether the delete worked, found nothing or failed, so the grid shows
    // what is stored now.
    listar();
}

void frmPagosClientes::Command2_Click()
{
    if (!platform::msgAsk(QStringLiteral("Desea imprimir los pagos del cliente")))
        return;
    // Printing starts at page 1 and covers listado_.count() rows, which are the rows the last
    // listing filled.
    int pagina = 1;
    if (!ImprimirPagosCliente(*MSFlexGrid1, pagina, listado_.count()))
        return;   // the printer has shown its failure
    platform::msgPrinted(QStringLiteral("Los pagos se imprimieron con éxito"));
}
