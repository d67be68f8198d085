/*
 * Builds the monthly collections window: a month combo, a year combo, a results grid, a count, a
 * dollar total, a peso total and a print button. Choosing in either combo lists once both hold
 * text. Inside EjecutarAccion the listing opens a connection, runs the instalment and voucher
 * queries against PagosCliente, and only then writes instalment rows followed by voucher rows and
 * the totals. onLoad forgets the recorded selection and the peso flag on each opening, so a print
 * before a new listing hands the printer zero rows.
 */
#include "listings/debts/frmListadoCobranzaMensual.h"

#include "data/Accion.h"
#include "data/ModConexion.h"
#include "data/ModVarios.h"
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

// The column order matches the set() indexes in cboOpciones_Click.
std::vector<ListingColumn> Columnas()
{
    // "Vencimiento" stands over the payment date.
    return {{QStringLiteral("Cliente"), 3600}, {QStringLiteral("Monto"), 1500},
            {QStringLiteral("Moneda"), 1000},  {QStringLiteral("Vencimiento"), 1500},
            {QStringLiteral("Pago"), 1000},    {QStringLiteral("Tipo"), 1000}};
}

// The payments of one kind in the days of a month.
QString Consulta(const QDate& ultimo)
{
    // Tipo is the first bound value and the day bounds follow, so callers pass the kind first and
    // then ValoresDias.
    return QStringLiteral("select Nombre, Monto, Moneda, FechaPago from PagosCliente where Tipo = ? and ")
           + CondicionDias(QStringLiteral("FechaPago"), ultimo) + QStringLiteral(" order by FechaPago, Id");
}

} // namespace

// 5000 design rows, with the OnDemand refill mode rather than the EveryActivation mode used by
// frmListadoDeudaCliente.
frmListadoCobranzaMensual::frmListadoCobranzaMensual()
    : listado(Columnas(), 5000, Refill::OnDemand)
{
}

void frmListadoCobranzaMensual::build()
{
    setCaption(QStringLiteral("Listado de Cobranza Mensual"));
    setBorder(Border::FixedTool);
    setClientSize(11160, 9000);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    mnuSalir = addSalirMenu(addMenuBar(), *this);

    control<QLabel>(client(), QStringLiteral("Label1"), 240, 300, 615, 255)->setText(QStringLiteral("Mes:"));
    cboOpciones[0] = control<QComboBox>(client(), QStringLiteral("cboOpciones(0)"), 840, 240, 2055, 375);
    cboOpciones[0]->addItems({QStringLiteral("ENERO"), QStringLiteral("FEBRERO"), QStringLiteral("MARZO"),
                              QStringLiteral("ABRIL"), QStringLiteral("MAYO"), QStringLiteral("JUNIO"),
                              QStringLiteral("JULIO"), QStringLiteral("AGOSTO"), QStringLiteral("SETIEMBRE"),
                              QStringLiteral("OCTUBRE"), QStringLiteral("NOVIEMBRE"), QStringLiteral("DICIEMBRE")});
    control<QLabel>(client(), QStringLiteral("Label2"), 3240, 300, 615, 255)->setText(QString::fromUtf8("Año:"));
    cboOpciones[1] = control<QComboBox>(client(), QStringLiteral("cboOpciones(1)"), 3840, 240, 1335, 375);
    // The year list is fixed at 2019 to 2030. The combo is editable, so another year can be typed,
    // but NoInsert keeps it out of the list.
    for (int anio = 2019; anio <= 2030; ++anio)
        cboOpciones[1]->addItem(QString::number(anio));
    for (int i = 0; i < 2; ++i) {
        QComboBox* lista = cboOpciones[std::size_t(i)];
        lista->setEditable(true);
        lista->setInsertPolicy(QComboBox::NoInsert);
        // Each combo starts with no choice and empty text, so nothing lists until both are picked.
        lista->setCurrentIndex(-1);
        lista->setEditText(QString());
        // activated fires only on a user choice, never on the setCurrentIndex above. The index
        // reaches the handler, which ignores it.
        QObject::connect(lista, &QComboBox::activated, window(), [this, i] { cboOpciones_Click(i); });
    }

    auto* marco = control<QGroupBox>(client(), QStringLiteral("Frame1"), 240, 840, 10680, 6495);
    marco->setTitle(QStringLiteral("Resultados"));
    MSFlexGrid1 = control<FlexGrid>(marco, QStringLiteral("MSFlexGrid1"), 240, 360, 10200, 5895);

    control<QLabel>(client(), QStringLiteral("Label3"), 240, 7680, 975, 255)->setText(QStringLiteral("Cantidad :"));
    Text2 = CajaTotal(client(), QStringLiteral("Text2"), 1260, 7620, 1215, 375, true);
    control<QLabel>(client(), QStringLiteral("Label4"), 2760, 7680, 735, 255)->setText(QStringLiteral("Total :"));
    Text3 = CajaTotal(client(), QStringLiteral("Text3"), 3480, 7620, 1935, 375, true);
    Label5 = control<QLabel>(client(), QStringLiteral("Label5"), 5460, 7680, 615, 255);
    Label5->setText(QStringLiteral(" U$S"));
    txtTotalPesos = CajaTotal(client(), QStringLiteral("txtTotalPesos"), 6120, 7620, 1935, 375, true);
    lblTotalPesos = control<QLabel>(client(), QStringLiteral("lblTotalPesos"), 8100, 7680, 615, 255);
    lblTotalPesos->setText(QStringLiteral("$"));
    Command2 = control<QPushButton>(client(), QStringLiteral("Command2"), 9360, 7560, 1455, 495);
    Command2->setText(QStringLiteral("Imprimir"));
    Command2->setFont(designFont(QStringLiteral("Calibri"), 11.25, Bold));
    Command2->setAutoDefault(false);
    QObject::connect(Command2, &QPushButton::clicked, window(), [this] { Command2_Click(); });
}

void frmListadoCobranzaMensual::onLoad()
{
    // Binds the listing to the grid and clears what the last opening listed.
    listado.load(MSFlexGrid1);
    listada_.olvidar();
    hayPesos_ = false;
}

void frmListadoCobranzaMensual::cboOpciones_Click(int)
{
    const QString mesTexto = cboOpciones[0]->currentText();
    const QString anioTexto = cboOpciones[1]->currentText();
    // An empty combo ends here without touching the grid or the totals.
    if (mesTexto.isEmpty() || anioTexto.isEmpty())
        return;
    Seleccion seleccion{mesTexto, anioTexto};
    // A month name that is not one of the twelve, or a year that is no whole
    // number, lists nothing.
    bool anioValido = false;
    const int anio = anioTexto.trimmed().toInt(&anioValido);
    // std::max keeps the month at 1 or more, so the date can be built even for an unknown name;
    // hayMes then rejects that case. For example, if NumeroDeMes gives 5 for "MAYO", the year "
    // 2024" trims to 2024 and the range runs from 2024-05-01 to 2024-05-31.
    const QDate primero(anio, std::max(NumeroDeMes(mesTexto), 1), 1);
    const bool hayMes = anioValido && NumeroDeMes(mesTexto) > 0 && primero.isValid();
    const QDate ultimo(primero.year(), primero.month(), primero.daysInMonth());
    const QVariantList rango = ValoresDias(primero, ultimo);
    EjecutarAccion([&] {
        AbrirConexion();
        // Both statements run before the grid is touched: one that fails
        // leaves the rows and totals shown before together.
        if (hayMes) {
            // The same day range serves both statements; only the first bound value differs.
            AbrirRs(Consulta(ultimo), QVariantList{QStringLiteral("CUOTA")} + rango);
            AbrirAux(Consulta(ultimo), QVariantList{QStringLiteral("VALE")} + rango);
        }
        // Holds the dollar and peso sums and whether any peso row appeared. When hayMes is false
        // no statement runs and no row is added, and these stay at their starting values.
        Totales totales;
        platform::ListingFill llenado(listado);
        const auto escribir = [&](odbc::RecordSet& rs, const QString& clase) {
            Recorrer(rs, [&](const odbc::RecordSet& r) {
                listado.addRow();
                listado.set(0, r.text(0));
                listado.set(1, MontoPlano(r.text(1)));
                listado.set(2, r.text(2));
                listado.set(3, TextoFecha(r.at(3)));
                listado.set(4, QStringLiteral("SI"));
                listado.set(5, clase);
                // The raw amount text goes to the totals, not the MontoPlano text shown in the
                // grid.
                totales.sumar(r.text(1), r.text(2));
                listado.nextRow();
            });
        };
        // Instalments are written before vouchers, so the grid keeps that grouping within the date
        // order of each query.
        if (hayMes) {
            escribir(*conexion().rs, QStringLiteral("CUOTA"));
            escribir(*conexion().aux, QStringLiteral("VALE"));
        }
        // The selection is recorded only after both statements ran and the rows were written, even
        // for a month that lists nothing.
        listada_.anotar(std::move(seleccion));
        // This flag decides whether the printout receives the peso total.
        hayPesos_ = totales.hayPesos;
        Text2->setText(listado.countText());
        Text3->setText(totales.dolares.fijo());
        txtTotalPesos->setText(totales.pesos.fijo());
        CerrarConexion();
    });
}

void frmListadoCobranzaMensual::Command2_Click()
{
    if (!msgAsk(QStringLiteral("Desea imprimir el listado")))
        return;
    const QString mes = cboOpciones[0]->currentText();
    const QString anio = cboOpciones[1]->currentText();
    // With a combo empty, nothing prints, even after the question was answered yes.
    if (mes.isEmpty() || anio.isEmpty())
        return;
    int pagina = 1;
    // Before a listing of this opening the grid is empty: no rows.
    const int filas = listada_.hay() ? listado.printRows(true) : 0;
    const Seleccion s = listada_.nombrada({mes, anio});
    // The peso total goes to the printer only when the last listing had a peso payment; otherwise
    // an empty text goes.
    if (ImprimirCobranzaMensual(*MSFlexGrid1, filas, pagina, s.mes, s.anio, Text2->text(), Text3->text(),
                                hayPesos_ ? txtTotalPesos->text() : QString()))
        msgPrinted(QStringLiteral("El listado se imprimió con éxito"));
}
