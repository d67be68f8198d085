/*
 * Builds the customer account window: customer boxes, a grid of unpaid instalments, a grid of
 * unpaid vouchers, per-side dollar and peso totals, balances in both currencies, and the account
 * statement printout. "Buscar" opens the customer pick list. Each activation relists from the
 * boxes when the number and name are set. Llenar runs both queries before writing either grid,
 * then fills the totals and records which customer was listed. Command1_Click prints from the
 * grids, taking the customer from that record and the totals from the boxes.
 */
#include "listings/debts/frmListadoDeudaCliente.h"

#include "customers/frmListaClientes.h"
#include "data/Accion.h"
#include "data/ModConexion.h"
#include "listings/debts/FilasDeudas.h"
#include "platform/Appearance.h"
#include "platform/MessageService.h"
#include "platform/Printer.h"
#include "printing/ModImpresion.h"

#include <QGroupBox>
#include <QMenuBar>

using namespace platform;
using namespace deudas;

namespace {

// Both grids start with these design rows.
constexpr int kFilasDiseno = 500;

std::vector<ListingColumn> Columnas()
{
    return {{QStringLiteral("Fecha"), 1200}, {QStringLiteral("Monto"), 1500}, {QStringLiteral("Moneda"), 1200}};
}

// The unpaid documents of one table of a customer, oldest due date first.
QString Consulta(const QString& tabla)
{
    // tabla is always one of the two literal names passed below; only the customer number is
    // bound.
    return QStringLiteral("select Vencimiento, Monto, Moneda from ") + tabla
           + QStringLiteral(" where Cliente = ? and Pago = 0 order by Vencimiento, Id");
}

// Suffix texts for the dollar labels, set only after a listing, and for the peso labels, set at
// build.
const QString kDolares = QStringLiteral(" U$S");
const QString kPesos = QStringLiteral("$");

} // namespace

// Both listings refill on every activation, matching onActivate calling Llenar each time.
frmListadoDeudaCliente::frmListadoDeudaCliente()
    : cuotas(Columnas(), kFilasDiseno, Refill::EveryActivation),
      vales(Columnas(), kFilasDiseno, Refill::EveryActivation)
{
}

void frmListadoDeudaCliente::build()
{
    setCaption(QStringLiteral("Reporte por Cliente"));
    setBorder(Border::FixedTool);
    setClientSize(11040, 8880);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    mnuSalir = addSalirMenu(addMenuBar(), *this);

    // Centred edit boxes 375 high and labels 255 high, so the many boxes below share one layout.
    const auto caja = [](QWidget* padre, const QString& nombre, int x, int y, int ancho) {
        auto* c = control<QLineEdit>(padre, nombre, x, y, ancho, 375);
        c->setAlignment(Qt::AlignCenter);
        return c;
    };
    const auto etiqueta = [](QWidget* padre, const QString& nombre, int x, int y, int ancho, const QString& texto) {
        auto* l = control<QLabel>(padre, nombre, x, y, ancho, 255);
        l->setText(texto);
        return l;
    };

    auto* cliente = control<QGroupBox>(client(), QStringLiteral("Frame1"), 240, 120, 10560, 1215);
    cliente->setTitle(QStringLiteral("Cliente"));
    etiqueta(cliente, QStringLiteral("Label1"), 240, 540, 615, QStringLiteral("Ident : "));
    Text1 = caja(cliente, QStringLiteral("Text1"), 840, 480, 975);
    etiqueta(cliente, QStringLiteral("Label2"), 1980, 540, 855, QStringLiteral("Nombre : "));
    Text2 = caja(cliente, QStringLiteral("Text2"), 2820, 480, 3615);
    etiqueta(cliente, QStringLiteral("Label3"), 6600, 540, 855, QString::fromUtf8("Teléfono : "));
    Text6 = caja(cliente, QStringLiteral("Text6"), 7440, 480, 1455);
    Command2 = control<QPushButton>(cliente, QStringLiteral("Command2"), 9060, 420, 1335, 495);
    Command2->setText(QStringLiteral("Buscar"));
    Command2->setAutoDefault(false);

    // Both side frames share y, width and height and differ only in x.
    const auto marco = [this](const QString& nombre, const QString& titulo, int x) {
        auto* m = control<QGroupBox>(client(), nombre, x, 1440, 5160, 5175);
        m->setTitle(titulo);
        return m;
    };
    auto* marcoCuotas = marco(QStringLiteral("Frame2"), QStringLiteral("Cuotas"), 240);
    MSFlexGrid1 = control<FlexGrid>(marcoCuotas, QStringLiteral("MSFlexGrid1"), 240, 360, 4680, 4575);
    auto* marcoVales = marco(QStringLiteral("Frame3"), QStringLiteral("Vales"), 5640);
    MSFlexGrid2 = control<FlexGrid>(marcoVales, QStringLiteral("MSFlexGrid2"), 240, 360, 4680, 4575);

    // The dollar total of each side under its grid, the peso total beside it.
    etiqueta(client(), QStringLiteral("Label4"), 480, 6780, 615, QStringLiteral("Total : "));
    Text3 = caja(client(), QStringLiteral("Text3"), 1080, 6720, 1455);
    Label5 = etiqueta(client(), QStringLiteral("Label5"), 2580, 6780, 615, QString());
    txtCuotasPesos = caja(client(), QStringLiteral("txtCuotasPesos"), 3240, 6720, 1455);
    lblCuotasPesos = etiqueta(client(), QStringLiteral("lblCuotasPesos"), 4740, 6780, 375, kPesos);
    etiqueta(client(), QStringLiteral("Label8"), 5880, 6780, 615, QStringLiteral("Total : "));
    Text4 = caja(client(), QStringLiteral("Text4"), 6480, 6720, 1455);
    Label6 = etiqueta(client(), QStringLiteral("Label6"), 7980, 6780, 615, QString());
    txtValesPesos = caja(client(), QStringLiteral("txtValesPesos"), 8640, 6720, 1455);
    lblValesPesos = etiqueta(client(), QStringLiteral("lblValesPesos"), 10140, 6780, 375, kPesos);

    etiqueta(client(), QStringLiteral("Label9"), 3180, 7500, 615, QStringLiteral("Total : "));
    Text5 = caja(client(), QStringLiteral("Text5"), 3780, 7440, 1455);
    Label7 = etiqueta(client(), QStringLiteral("Label7"), 5280, 7500, 615, QString());
    txtSaldoPesos = caja(client(), QStringLiteral("txtSaldoPesos"), 5940, 7440, 1455);
    lblSaldoPesos = etiqueta(client(), QStringLiteral("lblSaldoPesos"), 7440, 7500, 375, kPesos);
    // Both balance boxes are bold and red, unlike the per-side totals.
    for (QLineEdit* saldo : {Text5.data(), txtSaldoPesos.data()}) {
        QFont fuente = saldo->font();
        fuente.setBold(true);
        saldo->setFont(fuente);
        setForeColor(saldo, colors::kRed);
    }

    Command1 = control<QPushButton>(client(), QStringLiteral("Command1"), 9000, 8160, 1455, 495);
    Command1->setText(QStringLiteral("Imprimir"));
    Command1->setFont(designFont(QStringLiteral("Calibri"), 11.25, Bold));
    Command1->setAutoDefault(false);

    // The buttons are connected after every control exists.
    QObject::connect(Command2, &QPushButton::clicked, window(), [this] { Command2_Click(); });
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
}

void frmListadoDeudaCliente::onLoad()
{
    // Binds each listing to its grid and forgets the last listed customer, so a print before any
    // listing in this opening hands zero rows.
    cuotas.load(MSFlexGrid1);
    vales.load(MSFlexGrid2);
    listada_.olvidar();
    hayPesos_ = false;
}

void frmListadoDeudaCliente::onActivate()
{
    // The phone may be empty; the number and the name are both needed.
    if (Text1->text().isEmpty() || Text2->text().isEmpty())
        return;
    Llenar();
}

void frmListadoDeudaCliente::Llenar()
{
    // The boxes are read before the queries, so what gets recorded is the customer that was
    // actually queried.
    Seleccion seleccion{Text1->text(), Text2->text(), Text6->text()};
    EjecutarAccion([&] {
        AbrirConexion();
        // Both statements run before the grids are touched: one that fails
        // leaves the customer, rows and totals listed before together.
        AbrirRs(Consulta(QStringLiteral("Cuotas")), {seleccion.cliente});
        AbrirAux(Consulta(QStringLiteral("Vales")), {seleccion.cliente});
        // Each side gets its own ListingFill scope and its own Totales, so the two grids and their
        // sums stay separate.
        const auto escribir = [](platform::Listing& listado, odbc::RecordSet& rs, Totales& totales) {
            platform::ListingFill llenado(listado);
            Recorrer(rs, [&](const odbc::RecordSet& r) {
                listado.addRow();
                listado.set(0, TextoFecha(r.at(0)));
                listado.set(1, MontoPlano(r.text(1)));
                listado.set(2, r.text(2));
                // The raw amount text is summed, not the MontoPlano text shown.
                totales.sumar(r.text(1), r.text(2));
                listado.nextRow();
            });
        };
        Totales deCuotas, deVales;
        escribir(cuotas, *conexion().rs, deCuotas);
        escribir(vales, *conexion().aux, deVales);

        Text3->setText(deCuotas.dolares.fijo());
        Text4->setText(deVales.dolares.fijo());
        txtCuotasPesos->setText(deCuotas.pesos.fijo());
        txtValesPesos->setText(deVales.pesos.fijo());
        // The balance adds the two sides per currency; for example, instalments of 100 and
        // vouchers of 50 in dollars give 150.
        const Importe saldoDolares = deCuotas.dolares + deVales.dolares;
        const Importe saldoPesos = deCuotas.pesos + deVales.pesos;
        Text5->setText(saldoDolares.fijo());
        txtSaldoPesos->setText(saldoPesos.fijo());
        // The dollar labels stay empty until the first successful listing.
        for (QLabel* l : {Label5.data(), Label6.data(), Label7.data()})
            l->setText(kDolares);
        listada_.anotar(std::move(seleccion));
        // Pesos print if either side has a peso document.
        hayPesos_ = deCuotas.hayPesos || deVales.hayPesos;
        CerrarConexion();
    });
}

void frmListadoDeudaCliente::Command2_Click()
{
    // lugar is set to "LDC" before the modal list opens; that list decides how a picked customer
    // reaches the boxes.
    form<frmListaClientes>().lugar = QStringLiteral("LDC");
    form<frmListaClientes>().showModal();
}

void frmListadoDeudaCliente::Command1_Click()
{
    if (!msgAsk(QStringLiteral("Desea imprimir el Estado de Cuenta")))
        return;
    int pagina = 1;
    // Before a listing of this opening the grids are empty: no rows.
    const int filasCuotas = listada_.hay() ? cuotas.printRows(true) : 0;
    const int filasVales = listada_.hay() ? vales.printRows(true) : 0;
    const Seleccion s = listada_.nombrada({Text1->text(), Text2->text(), Text6->text()});
    // Empty text handed for each peso figure when the last listing had no peso document.
    const QString pesos = QString();
    // Arguments in the order the printer takes them: the grids, the page, the customer, the
    // balance, the per-side dollar totals, the currency text, the row counts, the phone, and the
    // three peso figures.
    if (ImprimirDeudaCliente(*MSFlexGrid1, *MSFlexGrid2, pagina, s.cliente, s.nombre, Text5->text(), Text3->text(),
                             Text4->text(), QStringLiteral("U$S"), filasCuotas, filasVales, s.telefono,
                             hayPesos_ ? txtSaldoPesos->text() : pesos,
                             hayPesos_ ? txtCuotasPesos->text() : pesos, hayPesos_ ? txtValesPesos->text() : pesos))
        msgPrinted(QStringLiteral("El Estado de Cuenta se imprimió con éxito"));
}
