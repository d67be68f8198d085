/*
 * The shared window of instalments and vouchers between two dates is built and run here. build
 * lays out the controls in twips from Diseno and wires the buttons, and onLoad readies the grid
 * and forgets any earlier listing. listar runs a subclass's query inside the action guard and
 * fills the grid and the two totals, and Command1_Click prints the rows. Listada keeps the dates
 * and tipo of the last listing, so a printout names the selection whose rows and totals it prints.
 */
#include "listings/debts/VentanaCuotasValesFechas.h"

#include "data/Accion.h"
#include "data/ModConexion.h"
#include "listings/debts/FilasDeudas.h"
#include "listings/frmCalendario.h"
#include "platform/Appearance.h"
#include "printing/ModImpresion.h"

#include <QGroupBox>
#include <utility>

using namespace platform;
using namespace deudas;

VentanaCuotasValesFechas::VentanaCuotasValesFechas(Diseno diseno, std::vector<ListingColumn> columnas,
                                                   int designRows)
    : listado(std::move(columnas), designRows, Refill::OnDemand), diseno_(std::move(diseno))
{
}

void VentanaCuotasValesFechas::build()
{
    setBorder(Border::FixedTool);
    setClientSize(diseno_.ancho, 9240);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    mnuSalir = addSalirMenu(addMenuBar(), *this);

    // conMostrar is true here, so the frame is 9855 wide and cmdMostrar exists. The four pointers
    // are copied into the window's fields before buildExtra, so a window's own controls can use
    // them.
    const MarcoFechas fechas = CrearMarcoFechas(client(), 240, 120, true);
    txtFechaIni = fechas.txtFechaIni;
    txtFechaFin = fechas.txtFechaFin;
    cmdCalendario = fechas.cmdCalendario;
    cmdMostrar = fechas.cmdMostrar;

    // buildExtra runs after the date frame and before the grid frame, which starts at y 1320.
    buildExtra();

    // The frame keeps 240 twips on each side (ancho - 480) and the grid another 240 inside it
    // (ancho - 960). For example, ancho 12000 gives a frame 11520 wide and a grid 11040 wide.
    auto* marco = control<QGroupBox>(client(), QStringLiteral("Frame1"), 240, 1320, diseno_.ancho - 480, 6255);
    marco->setTitle(QStringLiteral("Total Deudas"));
    MSFlexGrid1 = control<FlexGrid>(marco, QStringLiteral("MSFlexGrid1"), 240, 360, diseno_.ancho - 960, 5655);

    Label4 = control<QLabel>(client(), QStringLiteral("Label4"), 240, 7800, 2535, 315);
    // Both totals are plain boxes (rojo false). Text4 sits 2640 twips right of Label5, which
    // stands at diseno_.xDolares.
    Text3 = CajaTotal(client(), QStringLiteral("Text3"), 2880, 7740, 1935, 375, false);
    Label5 = control<QLabel>(client(), QStringLiteral("Label5"), diseno_.xDolares, 7800, 2535, 315);
    Text4 = CajaTotal(client(), QStringLiteral("Text4"), diseno_.xDolares + 2640, 7740, 1935, 375, false);
    Command1 = control<QPushButton>(client(), QStringLiteral("Command1"), diseno_.xImprimir, diseno_.yImprimir,
                                    diseno_.anchoImprimir, 495);
    Command1->setText(QStringLiteral("Imprimir"));
    Command1->setFont(designFont(QStringLiteral("Calibri"), 11.25, Bold));
    Command1->setAutoDefault(false);

    // A click on a date box marks where the picker writes. onLoad resets the flag to false, so the
    // end date box is the target until the start box is clicked.
    AlHacerClic(txtFechaIni, [this] { caja1 = true; });
    AlHacerClic(txtFechaFin, [this] { caja1 = false; });
    // window() is the context of each connection, so the handlers are dropped with the window.
    QObject::connect(cmdCalendario, &QPushButton::clicked, window(), [this] { AbrirCalendario(diseno_.calendario); });
    QObject::connect(cmdMostrar, &QPushButton::clicked, window(), [this] { cmdMostrar_Click(); });
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
}

void VentanaCuotasValesFechas::onLoad()
{
    listado.load(MSFlexGrid1);
    caja1 = false;
    // Forgetting the last listing at each opening makes a print before any Mostrar hand over no
    // rows.
    listada_.olvidar();
}

bool VentanaCuotasValesFechas::listar(bool enRs, const QString& sql, const QVariantList& valores,
                                      const std::function<void(const odbc::RecordSet&)>& escribir)
{
    // The selection is read from the boxes before the query. listada_ records it only after the
    // walk, so a listing that stops inside the guard records nothing new.
    Seleccion seleccion{txtFechaIni->text(), txtFechaFin->text(), tipo};
    return EjecutarAccion([&] {
        AbrirConexion();
        if (enRs)
            AbrirRs(sql, valores);
        else
            AbrirAux(sql, valores);
        // Reads back from the same slot the statement was opened in.
        odbc::RecordSet& rs = enRs ? *conexion().rs : *conexion().aux;
        Totales totales;
        {
            // The fill object lives only for the walk. Its scope closes before the selection is
            // recorded and the totals are written.
            platform::ListingFill llenado(listado);
            Recorrer(rs, [&](const odbc::RecordSet& r) {
                listado.addRow();
                escribir(r);
                // Every query must put the amount in column 3 and its currency in column 4,
                // whatever escribir shows. For example, rows "100" "U$S" and "50.5" "$" make the
                // dollar total 100 and the peso total 50.5.
                totales.sumar(r.text(3), r.text(4));
                listado.nextRow();
            });
        }
        listada_.anotar(std::move(seleccion));
        // Both boxes are written even when a currency had no row; that total is then an exact
        // zero.
        Text4->setText(totales.dolares.fijo());
        Text3->setText(totales.pesos.fijo());
        CerrarConexion();
    });
}

void VentanaCuotasValesFechas::Command1_Click()
{
    // The empty first argument means no printer set-up dialog here, while the debtor lists pass
    // showPrinterSetup.
    ImprimirListado({}, [this] {
        int pagina = 1;
        // Before a listing of this opening the grid is empty: no rows.
        const int filas = listada_.hay() ? filasListadas() : 0;
        const Seleccion s = listada_.nombrada({txtFechaIni->text(), txtFechaFin->text(), tipo});
        return ImprimirCuotasValesFechas(*MSFlexGrid1, filas, pagina, s.desde, s.hasta, Text3->text(),
                                         Text4->text(), s.tipo);
    });
}
