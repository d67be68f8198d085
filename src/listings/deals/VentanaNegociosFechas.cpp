/*
 * Builds the window shared by the deal listings between two dates and fills it. build lays out the
 * date frame, then the window's own controls, then the grid and the result row, and wires the
 * buttons. Every fill goes through llenar: it runs ConsultaNegocios with the window's filter
 * through ListadoNegocios::llenar, writes the common deal row plus instalments and vouchers, and
 * sums sale prices per currency. Activation fills with no condition, "Mostrar" fills with the
 * range of the two date boxes, and "Imprimir" prints what the last completed fill listed.
 */
#include "listings/deals/VentanaNegociosFechas.h"

#include "listings/frmCalendario.h"
#include "platform/Appearance.h"

#include <QStringList>
#include <utility>

using namespace platform;

namespace {

// Cuotas lands in column 8 and Vales in column 9, the columns llenar writes them to.
std::vector<ListingColumn> columnas()
{
    std::vector<ListingColumn> c = ColumnasFilaNegocio();
    c.push_back({QStringLiteral("Cuotas"), 1200});
    c.push_back({QStringLiteral("Vales"), 1200});
    return c;
}

} // namespace

QString VentanaNegociosFechas::ConsultaNegocios(const QString& condicion, const QString& filtro)
{
    // The window's filter goes before the condition, and empty pieces are skipped so no bare "and"
    // or "where" is left: an empty filter with "Fecha >= ? and Fecha < ?" gives " where Fecha >= ?
    // and Fecha < ?", and both empty give no where clause at all.
    QStringList condiciones;
    for (const QString& c : {filtro, condicion})
        if (!c.isEmpty())
            condiciones << c;
    // Placeholders bind by position and llenar passes only the condition's values, so any "?" in
    // the filter would take the condition's values.
    return QStringLiteral("select ") + CamposFilaNegocio() + QStringLiteral(", CantCuotas, CantVales from Negocios")
        + (condiciones.isEmpty() ? QString() : QStringLiteral(" where ") + condiciones.join(QStringLiteral(" and ")))
        + QStringLiteral(" order by Fecha desc, IdNeg desc");
}

VentanaNegociosFechas::VentanaNegociosFechas(Diseno diseno)
    : negocios(columnas(), 5000, Refill::EveryActivation), diseno_(std::move(diseno))
{
}

void VentanaNegociosFechas::build()
{
    setCaption(diseno_.caption);
    setBorder(Border::FixedTool);
    setClientSize(19785, 10035);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    addSalirMenu(addMenuBar(), *this);

    // buildExtra runs here so a window's controls sit between the date frame and the grid.
    CrearMarcoFechas(client(), 240, 120, txtFechaIni, txtFechaFin, &cmdCalendario, cmdMostrar);
    buildExtra();
    MSFlexGrid1 = CrearMarcoGrilla(client(), 240, 1320, 19305, 7095);

    CrearCantidadYMonto(client(), Text1, Text2, pesos);
    Command1 = CrearBoton(client(), QStringLiteral("Command1"), QStringLiteral("Imprimir"), 17520, 8520, 1815, 495);

    negocios.load(MSFlexGrid1);
    ConectarCajasFecha(txtFechaIni, txtFechaFin, caja1);
    QObject::connect(cmdCalendario, &QPushButton::clicked, window(), [this] { cmdCalendario_Click(); });
    QObject::connect(cmdMostrar, &QPushButton::clicked, window(), [this] { cmdMostrar_Click(); });
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
}

void VentanaNegociosFechas::onActivate()
{
    // An activation fill lists every deal the filter allows, with an empty selection, so its
    // printout is undated.
    negocios.activate([this] { llenar(Llenado::Activacion, {}, {}); });
}

bool VentanaNegociosFechas::llenar(Llenado tipo, const QString& condicion, const QVariantList& valores,
                                   const SeleccionListada& seleccion)
{
    const bool lleno = negocios.llenar(
        ConsultaNegocios(condicion, diseno_.filtro), valores,
        [this](const odbc::RecordSet& rs) {
            const FilaNegocio f = LeerFilaNegocio(rs);
            f.escribir(negocios.listado);
            // The fields at kCamposFila and kCamposFila + 1 are CantCuotas and CantVales, in the
            // order of the select list.
            negocios.listado.set(8, rs.text(kCamposFila));
            negocios.listado.set(9, rs.text(kCamposFila + 1));
            negocios.total().sumar(f);
        },
        {}, seleccion);
    // A failed fill leaves the boxes showing the totals they had before.
    if (!lleno)
        return false;
    // Only an opening with no deals leaves the boxes empty; a "Mostrar" that finds nothing still
    // writes its count of 0.
    if (tipo == Llenado::Activacion && negocios.cantidad() == 0) {
        // Nothing to list on opening: the boxes stay empty.
        Text1->clear();
        Text2->clear();
        // An empty total holds no pesos, so the peso box is hidden.
        pesos.mostrar(nullptr, TotalPorMoneda{});
        return true;
    }
    MostrarCantidad(Text1, negocios);
    pesos.mostrar(Text2, negocios.total());
    return true;
}

void VentanaNegociosFechas::cmdMostrar_Click()
{
    // When the boxes do not hold a range, nothing is filled and the grid keeps its rows.
    if (const auto rango = RangoEnVigor(txtFechaIni, txtFechaFin))
        llenar(Llenado::Usuario, CondicionRango(*rango), ValoresRango(*rango),
               SeleccionConFechas(txtFechaIni, txtFechaFin));
}

void VentanaNegociosFechas::cmdCalendario_Click()
{
    AbrirCalendario(diseno_.calendario);
}

void VentanaNegociosFechas::Command1_Click()
{
    negocios.imprimir(diseno_.dialogo, [this](const SeleccionListada& seleccion) {
        // The page count starts at 1 for each print.
        int pagina = 1;
        return imprimir(seleccion, negocios.filasAImprimir(true), pagina);
    });
}
