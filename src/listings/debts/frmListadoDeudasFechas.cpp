#include "listings/debts/frmListadoDeudasFechas.h"

#include "app/frmCalendario.h"
#include "data/Accion.h"
#include "data/ModConexion.h"
#include "listings/debts/FilasDeudas.h"
#include "platform/Appearance.h"
#include "platform/MessageService.h"
#include "printing/ModImpresion.h"

#include <QGroupBox>
#include <QMenuBar>

using namespace platform;
using namespace deudas;

namespace {

// The grid shows its design rows until the first listing, which sets it to
// the header and one row per record.
constexpr int kFilasDiseno = 10000;

std::vector<ListingColumn> Columnas()
{
    return {{QStringLiteral("Vencimiento"), 1500}, {QStringLiteral("Cliente"), 1000},
            {QStringLiteral("Nombre"), 4000},      {QStringLiteral("Monto"), 2000},
            {QStringLiteral("Moneda"), 1000},      {QStringLiteral("Telefono"), 1800}};
}

} // namespace

frmListadoDeudasFechas::frmListadoDeudasFechas()
    : listado(Columnas(), 0, Refill::OnDemand)
{
    frmCalendario::registrar<frmListadoDeudasFechas>(QStringLiteral("LD2F"));
}

void frmListadoDeudasFechas::build()
{
    setBorder(Border::FixedTool);
    setClientSize(12600, 9240);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    mnuSalir = addSalirMenu(addMenuBar(), *this);

    const MarcoFechas fechas = CrearMarcoFechas(client(), 240, 120, true);
    txtFechaIni = fechas.txtFechaIni;
    txtFechaFin = fechas.txtFechaFin;
    cmdCalendario = fechas.cmdCalendario;
    cmdMostrar = fechas.cmdMostrar;

    Check1 = control<QCheckBox>(client(), QStringLiteral("Check1"), 10320, 480, 2040, 375);
    Check1->setText(QString::fromUtf8("Orden Albético"));

    auto* marco = control<QGroupBox>(client(), QStringLiteral("Frame1"), 240, 1320, 12120, 6255);
    marco->setTitle(QStringLiteral("Total Deudas"));
    MSFlexGrid1 = control<FlexGrid>(marco, QStringLiteral("MSFlexGrid1"), 240, 360, 11640, 5655);

    Label4 = control<QLabel>(client(), QStringLiteral("Label4"), 240, 7800, 2535, 315);
    Text3 = CajaTotal(client(), QStringLiteral("Text3"), 2880, 7740, 1935, 375, false);
    Label5 = control<QLabel>(client(), QStringLiteral("Label5"), 5160, 7800, 2535, 315);
    Text4 = CajaTotal(client(), QStringLiteral("Text4"), 7800, 7740, 1935, 375, false);
    Command1 = control<QPushButton>(client(), QStringLiteral("Command1"), 10200, 7680, 1815, 495);
    Command1->setText(QStringLiteral("Imprimir"));
    Command1->setFont(designFont(QStringLiteral("Calibri"), 11.25, Bold));
    Command1->setAutoDefault(false);

    AlHacerClic(txtFechaIni, [this] { caja1 = true; });
    AlHacerClic(txtFechaFin, [this] { caja1 = false; });
    QObject::connect(cmdCalendario, &QPushButton::clicked, window(), [] { AbrirCalendario(QStringLiteral("LD2F")); });
    QObject::connect(cmdMostrar, &QPushButton::clicked, window(), [this] { cmdMostrar_Click(); });
    QObject::connect(Check1, &QCheckBox::clicked, window(), [this] { cmdMostrar_Click(); });
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
}

void frmListadoDeudasFechas::onLoad()
{
    listado.load(MSFlexGrid1);
    MSFlexGrid1->setRows(kFilasDiseno);
    caja1 = false;
    listadoEnApertura_ = false;
}

void frmListadoDeudasFechas::cmdMostrar_Click()
{
    const auto fechas = LeerFechas(txtFechaIni, txtFechaFin);
    if (!fechas) {
        msgWarning(QStringLiteral("Fechas incorrectas"));
        return;
    }
    const bool vales = tipo == QLatin1String("VALE");
    const QString sql = QStringLiteral("select v.Vencimiento, v.Cliente, v.Nombre, v.Monto, v.Moneda, c.Celular from ")
                        + (vales ? QStringLiteral("Vales") : QStringLiteral("Cuotas"))
                        + QStringLiteral(" v left join Clientes c on c.Ident = v.Cliente where v.Pago = 0 and ")
                        + CondicionRango(QStringLiteral("v.Vencimiento")) + QStringLiteral(" order by ")
                        + (Check1->isChecked() ? QStringLiteral("v.Nombre, v.Vencimiento, v.Id")
                                               : QStringLiteral("v.Vencimiento, v.Id"));
    EjecutarAccion([&] {
        AbrirConexion();
        if (vales)
            AbrirRs(sql, RangoDias(fechas->inicio, fechas->fin));
        else
            AbrirAux(sql, RangoDias(fechas->inicio, fechas->fin));
        odbc::RecordSet& rs = vales ? *conexion().rs : *conexion().aux;
        Totales totales;
        {
            Llenado llenado(listado);
            Recorrer(rs, [&](const odbc::RecordSet& r) {
                listado.addRow();
                listado.set(0, TextoFecha(r.at(0)));
                listado.set(1, r.text(1));
                listado.set(2, r.text(2));
                listado.set(3, MontoPlano(r.text(3)));
                listado.set(4, r.text(4));
                listado.set(5, r.text(5));
                totales.sumar(r.text(3), r.text(4));
                listado.nextRow();
            });
        }
        fila = listado.count();
        listadoEnApertura_ = true;
        Text4->setText(totales.dolares.fijo());
        Text3->setText(totales.pesos.fijo());
        CerrarConexion();
    });
}

void frmListadoDeudasFechas::Command1_Click()
{
    ImprimirListado({}, [this] {
        int pagina = 1;
        // Before a listing of this opening the grid is empty: no rows.
        const int filas = listadoEnApertura_ ? fila : 0;
        return ImprimirCuotasValesFechas(*MSFlexGrid1, filas, pagina, txtFechaIni->text(), txtFechaFin->text(),
                                         Text3->text(), Text4->text(), tipo);
    });
}
