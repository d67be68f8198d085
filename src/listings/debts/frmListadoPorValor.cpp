/*
 * Builds the by-value window: an amount, a currency, a date range and a grid of the unpaid
 * instalments and vouchers with exactly that amount and currency, due in the range. Command1_Click
 * validates, runs both queries, then writes the instalment rows before the voucher rows and a
 * single total. Command2_Click prints, naming the dates of the last listing.
 */
#include "listings/debts/frmListadoPorValor.h"

#include "data/Accion.h"
#include "data/ModConexion.h"
#include "listings/debts/FilasDeudas.h"
#include "listings/frmCalendario.h"
#include "platform/Appearance.h"
#include "platform/MessageService.h"
#include "platform/Printer.h"
#include "platform/Regional.h"
#include "printing/ModImpresion.h"

#include <QGroupBox>
#include <QMenuBar>

using namespace platform;
using namespace deudas;

namespace {

std::vector<ListingColumn> Columnas()
{
    return {{QStringLiteral("Cliente"), 3000}, {QStringLiteral("Monto"), 1500},
            {QStringLiteral("Moneda"), 1000},  {QStringLiteral("Vencimiento"), 1500},
            {QStringLiteral("Pago"), 1000},    {QStringLiteral("Tipo"), 1500}};
}

// The unpaid documents of one table with the amount, the currency (matched
// letter for letter) and the due date in the range, latest due date first.
QString Consulta(const QString& tabla, const QDate& hasta)
{
    // The amount is cast to decimal(65,30) for an exact match. kEscapeLiteral follows the like
    // right away, so a currency built with PatronLiteral matches letter for letter. The bound
    // values run: amount, currency, then the day values.
    return QStringLiteral("select Nombre, Monto, Moneda, Vencimiento from ") + tabla
           + QStringLiteral(" where Pago = 0 and Monto = cast(? as decimal(65,30)) and Moneda like ?") + kEscapeLiteral
           + QStringLiteral(" and ") + CondicionDias(QStringLiteral("Vencimiento"), hasta)
           + QStringLiteral(" order by Vencimiento desc, Id");
}

} // namespace

// The window registers with frmCalendario under "LPV", the same key cmdCalendario opens.
frmListadoPorValor::frmListadoPorValor()
    : listado(Columnas(), 5000, Refill::OnDemand)
{
    frmCalendario::registrar<frmListadoPorValor>(QStringLiteral("LPV"));
}

void frmListadoPorValor::build()
{
    setCaption(QStringLiteral("Listado de Vales y Cuotas por Valor"));
    setBorder(Border::FixedTool);
    setClientSize(11160, 9600);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    mnuSalir = addSalirMenu(addMenuBar(), *this);

    control<QLabel>(client(), QStringLiteral("Label1"), 240, 300, 735, 255)->setText(QStringLiteral("Valor :"));
    Text1 = CajaTotal(client(), QStringLiteral("Text1"), 960, 240, 1575, 375, false);
    Combo1 = control<QComboBox>(client(), QStringLiteral("Combo1"), 2640, 240, 1095, 375);
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // The data's peso text is "$" (an entry with trailing blanks would match no row).
    Combo1->addItems({QStringLiteral("U$S"), QStringLiteral("$")});
    // Starts with no currency chosen, so Command1_Click returns until one is picked or typed.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    Command1 = control<QPushButton>(client(), QStringLiteral("Command1"), 3840, 180, 1455, 495);
    Command1->setText(QStringLiteral("Mostrar"));
    Command1->setAutoDefault(false);

    const MarcoFechas fechas = CrearMarcoFechas(client(), 240, 840, false);
    txtFechaIni = fechas.txtFechaIni;
    txtFechaFin = fechas.txtFechaFin;
    cmdCalendario = fechas.cmdCalendario;

    auto* marco = control<QGroupBox>(client(), QStringLiteral("Frame1"), 240, 2040, 10680, 6135);
    marco->setTitle(QStringLiteral("Resultados"));
    MSFlexGrid1 = control<FlexGrid>(marco, QStringLiteral("MSFlexGrid1"), 240, 360, 10200, 5535);

    control<QLabel>(client(), QStringLiteral("Label3"), 240, 8460, 975, 255)->setText(QStringLiteral("Cantidad :"));
    Text2 = CajaTotal(client(), QStringLiteral("Text2"), 1260, 8400, 1215, 375, true);
    control<QLabel>(client(), QStringLiteral("Label4"), 2760, 8460, 735, 255)->setText(QStringLiteral("Total :"));
    Text3 = CajaTotal(client(), QStringLiteral("Text3"), 3480, 8400, 1935, 375, true);
    Label5 = control<QLabel>(client(), QStringLiteral("Label5"), 5520, 8460, 735, 255);
    Command2 = control<QPushButton>(client(), QStringLiteral("Command2"), 9360, 8340, 1455, 495);
    Command2->setText(QStringLiteral("Imprimir"));
    Command2->setFont(designFont(QStringLiteral("Calibri"), 11.25, Bold));
    Command2->setAutoDefault(false);

    // caja1 records which date box was clicked last: true for the start box, false for the end
    // box.
    AlHacerClic(txtFechaIni, [this] { caja1 = true; });
    AlHacerClic(txtFechaFin, [this] { caja1 = false; });
    QObject::connect(Combo1, &QComboBox::activated, window(), [this] { Combo1_Click(); });
    QObject::connect(cmdCalendario, &QPushButton::clicked, window(), [] { AbrirCalendario(QStringLiteral("LPV")); });
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
    QObject::connect(Command2, &QPushButton::clicked, window(), [this] { Command2_Click(); });
}

void frmListadoPorValor::onLoad()
{
    listado.load(MSFlexGrid1);
    listada_.olvidar();
}

void frmListadoPorValor::Combo1_Click()
{
    // An empty choice leaves the previous currency text in Label5.
    const QString moneda = Combo1->currentText();
    if (!moneda.isEmpty())
        Label5->setText(moneda);
}

void frmListadoPorValor::Command1_Click()
{
    // The date texts are captured before validation and recorded only after a successful listing.
    Seleccion seleccion{txtFechaIni->text(), txtFechaFin->text()};
    const QString moneda = Combo1->currentText();
    const auto fechas = RangoEnVigor(txtFechaIni, txtFechaFin);
    // An amount that fails to parse gives no value, and the listing returns quietly, as it does
    // for an empty currency or a bad range.
    const auto monto = Regional::instance().parseAmount(Text1->text());
    if (moneda.isEmpty() || !fechas || !monto)
        return;
    // The same bound list serves both tables, because both queries have the same placeholders in
    // the same order.
    const QVariantList valores = QVariantList{*monto, PatronLiteral(moneda)} + ValoresDias(fechas->inicio, fechas->fin);
    EjecutarAccion([&] {
        AbrirConexion();
        // Both statements run before the grid is touched: one that fails
        // leaves the rows and totals shown before together.
        AbrirRs(Consulta(QStringLiteral("Cuotas"), fechas->fin), valores);
        AbrirAux(Consulta(QStringLiteral("Vales"), fechas->fin), valores);
        // A single total is enough here, since every row matches the one chosen currency.
        Importe total;
        platform::ListingFill llenado(listado);
        const auto escribir = [&](odbc::RecordSet& rs, const QString& clase) {
            Recorrer(rs, [&](const odbc::RecordSet& r) {
                listado.addRow();
                listado.set(0, r.text(0));
                listado.set(1, MontoPlano(r.text(1)));
                listado.set(2, r.text(2));
                listado.set(3, TextoFecha(r.at(3)));
                // Every listed row is unpaid, because the query keeps only Pago = 0.
                listado.set(4, QStringLiteral("NO"));
                listado.set(5, clase);
                Sumar(total, r.text(1));
                listado.nextRow();
            });
        };
        escribir(*conexion().rs, QStringLiteral("CUOTA"));
        escribir(*conexion().aux, QStringLiteral("VALE"));
        listada_.anotar(std::move(seleccion));
        Text2->setText(listado.countText());
        Text3->setText(total.fijo());
        CerrarConexion();
    });
}

void frmListadoPorValor::Command2_Click()
{
    if (!msgAsk(QStringLiteral("Desea imprimir el listado")))
        return;
    // The print also stops on an empty amount or a bad range, but not on an empty currency.
    if (Text1->text().isEmpty() || !RangoEnVigor(txtFechaIni, txtFechaFin))
        return;
    int pagina = 1;
    // Before a listing of this opening the grid is empty: no rows.
    const int filas = listada_.hay() ? listado.printRows(true) : 0;
    // The printout names the start and end date texts handed to ImprimirListadoPorValor.
    const Seleccion s = listada_.nombrada({txtFechaIni->text(), txtFechaFin->text()});
    if (ImprimirListadoPorValor(*MSFlexGrid1, filas, pagina, s.desde, s.hasta, Text2->text(), Text3->text()))
        msgPrinted(QStringLiteral("El listado se imprimió con éxito"));
}
