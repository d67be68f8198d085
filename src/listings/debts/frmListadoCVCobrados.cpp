#include "listings/debts/frmListadoCVCobrados.h"

#include "app/frmCalendario.h"
#include "data/Accion.h"
#include "data/ModConexion.h"
#include "listings/debts/FilasDeudas.h"
#include "platform/Appearance.h"
#include "platform/Regional.h"
#include "printing/ModImpresion.h"

#include <QGroupBox>
#include <QMenuBar>

using namespace platform;
using namespace deudas;

namespace {

std::vector<ListingColumn> Columnas()
{
    // The first header stands over the payment date.
    return {{QStringLiteral("Vencimiento"), 1500}, {QStringLiteral("Cliente"), 1000},
            {QStringLiteral("Nombre"), 4700},      {QStringLiteral("Monto"), 2000},
            {QStringLiteral("Moneda"), 1000}};
}

} // namespace

frmListadoCVCobrados::frmListadoCVCobrados()
    : listado(Columnas(), 10000, Refill::OnDemand)
{
    frmCalendario::registrar<frmListadoCVCobrados>(QStringLiteral("LCV2F"));
}

void frmListadoCVCobrados::build()
{
    setBorder(Border::FixedTool);
    setClientSize(11400, 9240);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    mnuSalir = addSalirMenu(addMenuBar(), *this);

    const MarcoFechas fechas = CrearMarcoFechas(client(), 240, 120, true);
    txtFechaIni = fechas.txtFechaIni;
    txtFechaFin = fechas.txtFechaFin;
    cmdCalendario = fechas.cmdCalendario;
    cmdMostrar = fechas.cmdMostrar;

    auto* marco = control<QGroupBox>(client(), QStringLiteral("Frame1"), 240, 1320, 10920, 6255);
    marco->setTitle(QStringLiteral("Total Deudas"));
    MSFlexGrid1 = control<FlexGrid>(marco, QStringLiteral("MSFlexGrid1"), 240, 360, 10440, 5655);

    Label4 = control<QLabel>(client(), QStringLiteral("Label4"), 240, 7800, 2535, 315);
    Text3 = CajaTotal(client(), QStringLiteral("Text3"), 2880, 7740, 1935, 375, false);
    Label5 = control<QLabel>(client(), QStringLiteral("Label5"), 5040, 7800, 2535, 315);
    Text4 = CajaTotal(client(), QStringLiteral("Text4"), 7680, 7740, 1935, 375, false);
    Command1 = control<QPushButton>(client(), QStringLiteral("Command1"), 9720, 8400, 1455, 495);
    Command1->setText(QStringLiteral("Imprimir"));
    Command1->setFont(designFont(QStringLiteral("Calibri"), 11.25, Bold));
    Command1->setAutoDefault(false);

    AlHacerClic(txtFechaIni, [this] { caja1 = true; });
    AlHacerClic(txtFechaFin, [this] { caja1 = false; });
    QObject::connect(cmdCalendario, &QPushButton::clicked, window(), [] { AbrirCalendario(QStringLiteral("LCV2F")); });
    QObject::connect(cmdMostrar, &QPushButton::clicked, window(), [this] { cmdMostrar_Click(); });
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
}

void frmListadoCVCobrados::onLoad()
{
    listado.load(MSFlexGrid1);
    caja1 = false;
    listadoEnApertura_ = false;
}

void frmListadoCVCobrados::cmdMostrar_Click()
{
    const auto fechas = LeerFechas(txtFechaIni, txtFechaFin);
    if (!fechas)
        return;
    const bool vales = tipo == QLatin1String("VALE COBRADO");
    const QString sql = QStringLiteral("select FechaPago, IdCliente, Nombre, Monto, Moneda from PagosCliente "
                                       "where Tipo = ? and ")
                        + CondicionRango(QStringLiteral("FechaPago")) + QStringLiteral(" order by FechaPago, Id");
    const QVariantList valores =
        QVariantList{vales ? QStringLiteral("VALE") : QStringLiteral("CUOTA")} + RangoDias(fechas->inicio, fechas->fin);
    EjecutarAccion([&] {
        AbrirConexion();
        if (vales)
            AbrirRs(sql, valores);
        else
            AbrirAux(sql, valores);
        odbc::RecordSet& rs = vales ? *conexion().rs : *conexion().aux;
        Totales totales;
        {
            Llenado llenado(listado);
            Recorrer(rs, [&](const odbc::RecordSet& r) {
                listado.addRow();
                listado.set(0, TextoFecha(r.at(0)));
                listado.set(1, r.text(1));
                listado.set(2, r.text(2));
                listado.set(3, r.isNull(3) ? QString() : Regional::instance().fixed(r.text(3)));
                listado.set(4, r.text(4));
                totales.sumar(r.text(3), r.text(4));
                listado.nextRow();
            });
        }
        listadoEnApertura_ = true;
        Text4->setText(totales.dolares.fijo());
        Text3->setText(totales.pesos.fijo());
        CerrarConexion();
    });
}

void frmListadoCVCobrados::Command1_Click()
{
    ImprimirListado({}, [this] {
        int pagina = 1;
        // Before a listing of this opening the grid is empty: no rows.
        const int filas = listadoEnApertura_ ? listado.printRows(true) : 0;
        return ImprimirCuotasValesFechas(*MSFlexGrid1, filas, pagina, txtFechaIni->text(), txtFechaFin->text(),
                                         Text3->text(), Text4->text(), tipo);
    });
}
