/*
 * Lists one customer's account movements in the currency picked in Combo1, with a running balance,
 * and prints them. onLoad binds DataMEC and selects PESOS. Combo1_Click, run on a user's pick,
 * maps PESOS or DOLARES to "$" or "U$S", rebinds DataMEC to that customer's movements, and writes
 * one row per movement with its Debe or Haber and the balance so far. fallido_ records a failed
 * bind: it blanks the balance, disables Command1 and makes Command1_Click return.
 */
#include "receivables/frmEstadoCuenta.h"

#include "customers/ModClientes.h"
#include "platform/Appearance.h"
#include "platform/MessageService.h"
#include "platform/Printer.h"
#include "printing/ModImpresion.h"
#include "receivables/ModMovEC.h"
#include "tools/ModBase.h"

#include <QGroupBox>
#include <QLabel>

using namespace platform;

namespace {

// Column indexes in the order of Columnas.
enum Columna { kFecha, kTipo, kConcepto, kDebe, kHaber, kSaldo };

std::vector<ListingColumn> Columnas()
{
    return {{QStringLiteral("Fecha"), 1500}, {QStringLiteral("Tipo"), 2000}, {QStringLiteral("Concepto"), 3000},
            {QStringLiteral("Debe"), 1500},  {QStringLiteral("Haber"), 1500}, {QStringLiteral("Saldo"), 1500}};
}

QLabel* Etiqueta(QWidget* padre, const QString& texto, int x, int y, int ancho)
{
    // A right-aligned, unnamed caption placed beside a box.
    auto* l = control<QLabel>(padre, QString(), x, y, ancho, 315);
    l->setText(texto);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

frmEstadoCuenta::frmEstadoCuenta()
    : listado_(Columnas(), 0, Refill::OnDemand)
{
}

void frmEstadoCuenta::build()
{
    setCaption(QStringLiteral("Estado de Cuenta del Cliente"));
    setBorder(Border::FixedSingle);
    setClientSize(11760, 9120);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    mnuSalir = addSalirMenu(addMenuBar(), *this);

    auto* cliente = control<QGroupBox>(client(), QStringLiteral("Frame1"), 120, 120, 11520, 840);
    cliente->setTitle(QStringLiteral("Cliente"));
    Etiqueta(cliente, QStringLiteral("Ident : "), 120, 360, 960);
    Text1 = control<QLineEdit>(cliente, QStringLiteral("Text1"), 1140, 330, 1200, 375);
    // The customer boxes are read-only; the opener fills them, and Text1 selects the customer
    // whose movements are listed.
    Text1->setReadOnly(true);
    Text1->setAlignment(Qt::AlignCenter);
    platform::setBackColor(Text1, colors::kLightYellow);
    Etiqueta(cliente, QStringLiteral("Nombre : "), 2640, 360, 1080);
    Text2 = control<QLineEdit>(cliente, QStringLiteral("Text2"), 3780, 330, 5400, 375);
    Text2->setReadOnly(true);
    Text2->setAlignment(Qt::AlignCenter);
    platform::setBackColor(Text2, colors::kLightYellow);

    auto* movimientos = control<QGroupBox>(client(), QStringLiteral("Frame2"), 120, 1080, 11520, 6600);
    movimientos->setTitle(QStringLiteral("Movimientos"));
    Etiqueta(movimientos, QStringLiteral("Moneda : "), 120, 360, 1080);
    Combo1 = control<QComboBox>(movimientos, QStringLiteral("Combo1"), 1260, 330, 1800, 375);
    Combo1->addItems({QStringLiteral("PESOS"), QStringLiteral("DOLARES")});
    // Only a user's pick emits activated. The setCurrentIndex in onLoad lists nothing by itself.
    QObject::connect(Combo1, &QComboBox::activated, window(), [this] { Combo1_Click(); });
    MSFlexGrid1 = control<FlexGrid>(movimientos, QStringLiteral("MSFlexGrid1"), 120, 840, 11280, 5640);

    Etiqueta(client(), QStringLiteral("Saldo : "), 7320, 7860, 1080);
    Text5 = control<QLineEdit>(client(), QStringLiteral("Text5"), 8460, 7830, 1800, 375);
    Text5->setReadOnly(true);
    Text5->setAlignment(Qt::AlignCenter);
    Text5->setFont(designFont(QStringLiteral("Calibri"), 11.25, Bold));
    platform::setForeColor(Text5, colors::kRed);

    Command1 = control<QPushButton>(client(), QStringLiteral("Command1"), 120, 7800, 1680, 495);
    Command1->setText(QStringLiteral("Imprimir"));
    Command1->setAutoDefault(false);
    Command1->setFont(designFont(QStringLiteral("Calibri"), 11.25, Bold));
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });

    DataMEC = control<RecordBar>(client(), QStringLiteral("DataMEC"), 120, 8520, 5400, 360);
    DataMEC->setCaption(QStringLiteral("MovEC"));
}

void frmEstadoCuenta::onLoad()
{
    VincularBaseLocal(*DataMEC, MovimientosParaIngresar());
    listado_.load(MSFlexGrid1);
    // Each opening starts with no listing.
    listado_.fila = 1;
    // Each opening starts from a zero balance with no failure recorded.
    saldoCorriente = 0;
    fallido_ = false;
    Combo1->setCurrentIndex(0);
}

void frmEstadoCuenta::Combo1_Click()
{
    // The fill starts before the currency is known. An unknown text therefore still ends it with
    // no rows, and Text5, Command1 and fallido_ keep their previous state.
    listado_.beginFill();
    saldoCorriente = 0;
    QString moneda;
    if (Combo1->currentText() == QLatin1String("PESOS"))
        moneda = QStringLiteral("$");
    else if (Combo1->currentText() == QLatin1String("DOLARES"))
        moneda = QStringLiteral("U$S");
    else {
        listado_.endFill();
        return;
    }

    // A text that is no customer number has no movements. A local file that
    // cannot be read (reported by VincularBaseLocal) gives no listing: no
    // balance, and nothing to print until a later pick lists.
    const auto numero = NumeroCliente(Text1->text());
    // fallido_ is true only when there is a customer number and its movements could not be bound.
    // Text with no number gives no rows, a zero balance and printing allowed.
    fallido_ = numero && !VincularBaseLocal(*DataMEC, MovimientosDelCliente(*numero, moneda));
    if (numero && !fallido_) {
        for (DataMEC->moveFirst(); !DataMEC->eof(); DataMEC->moveNext()) {
            listado_.addRow();
            listado_.set(kFecha, FechaMovimiento(DataMEC->field(QStringLiteral("Fecha"))));
            // Amounts are handled in whole cents, so the running balance is a sum of integers.
            const qint64 importe = CentavosDe(DataMEC->field(QStringLiteral("Importe")));
            // A movement marked Entrada goes to Haber and lowers the balance; any other goes to
            // Debe and raises it. For example, Debe 1000 cents followed by Haber 300 leaves a
            // balance of 700 in the second row's Saldo.
            if (EsEntrada(DataMEC->field(QStringLiteral("Entrada")))) {
                listado_.set(kHaber, TextoCentavos(importe));
                saldoCorriente -= importe;
            } else {
                listado_.set(kDebe, TextoCentavos(importe));
                saldoCorriente += importe;
            }
            listado_.set(kSaldo, TextoCentavos(saldoCorriente));
            listado_.set(kTipo, DataMEC->field(QStringLiteral("Tipo")).toString());
            listado_.set(kConcepto, DataMEC->field(QStringLiteral("Concepto")).toString());
            listado_.nextRow();
        }
    }
    listado_.endFill();
    // After a failed bind the balance box is left empty and printing is disabled.
    Text5->setText(fallido_ ? QString() : TextoCentavos(saldoCorriente));
    Command1->setEnabled(!fallido_);
}

void frmEstadoCuenta::Command1_Click()
{
    // Checks the failure itself as well, since the handler can run without the button.
    if (fallido_)
        return;
    if (!msgAsk(QStringLiteral("Desea imprimir el estado de cuenta del cliente")))
        return;
    int pagina = 1;
    // Prints the listed rows from page 1 with the customer name, the currency as picked and the
    // balance as shown. A false return shows no message.
    if (!ImprimirEstadoCuenta(*MSFlexGrid1, listado_.count(), pagina, Text2->text(), Combo1->currentText(),
                              Text5->text()))
        return;
    msgPrinted(QStringLiteral("El listado se imprimió con éxito"));
}
