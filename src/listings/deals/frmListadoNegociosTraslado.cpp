/*
 * Lists the deals between two dates that were moved by one transfer agent, or every deal in the
 * range for any other agent text, with each deal's agent in the column after the common deal
 * columns. The constructor registers the window with the date picker under the tag "LNT", the same
 * tag the calendar button opens. cmdMostrar_Click builds the statement and fills the grid and the
 * count, and Command1_Click prints only a listing made with dates.
 */
#include "listings/deals/frmListadoNegociosTraslado.h"

#include "listings/frmCalendario.h"
#include "platform/Appearance.h"
#include "printing/ModImpresion.h"

#include <QGroupBox>
#include <QLabel>

using namespace platform;

namespace {

std::vector<ListingColumn> columnas()
{
    std::vector<ListingColumn> c = ColumnasFilaNegocio();
    // The agent lands in column 8, the column that cmdMostrar_Click writes it to.
    c.push_back({QStringLiteral("Traslado"), 2500});
    return c;
}

const QString kEtiquetaCalendario = QStringLiteral("LNT");

} // namespace

frmListadoNegociosTraslado::frmListadoNegociosTraslado()
    : negocios(columnas(), 5000, Refill::OnDemand)
{
    // Registered under the same tag that cmdCalendario_Click opens the calendar with.
    frmCalendario::registrar<frmListadoNegociosTraslado>(kEtiquetaCalendario);
}

void frmListadoNegociosTraslado::build()
{
    setCaption(QStringLiteral("Listado de traslados de los vehiculos"));
    setBorder(Border::FixedTool);
    setClientSize(19785, 10035);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    addSalirMenu(addMenuBar(), *this);

    auto* traslado = control<QGroupBox>(client(), QStringLiteral("Frame1"), 240, 120, 4455, 1095);
    traslado->setTitle(QStringLiteral("Traslado"));
    auto* origen = control<QLabel>(traslado, QStringLiteral("Label1"), 120, 480, 855, 255);
    origen->setText(QStringLiteral("Origen :"));
    origen->setFont(designFont(QStringLiteral("Calibri"), 9.75, Bold));
    Combo13 = CrearListaEditable(traslado, QStringLiteral("Combo13"),
                                 {QStringLiteral("ANSELVO"), QStringLiteral("RODAVEX"), QStringLiteral("OTROS")}, 1080,
                                 420, 3135, 345);
    CrearMarcoFechas(client(), 4920, 120, txtFechaIni, txtFechaFin, &cmdCalendario, cmdMostrar);
    MSFlexGrid1 = CrearMarcoGrilla(client(), 240, 1320, 19305, 7095);

    CrearEtiquetaResultado(client(), QStringLiteral("Label5"), QStringLiteral("Cantidad :"), 240, 8640, 1095, 315);
    Text1 = CrearCajaResultado(client(), QStringLiteral("Text1"), 1440, 8580, 1215, 405);
    Command1 = CrearBoton(client(), QStringLiteral("Command1"), QStringLiteral("Imprimir"), 17520, 8520, 1815, 495);

    negocios.load(MSFlexGrid1);
    // Ties the date boxes to caja1, which tells the picker which box receives its date.
    ConectarCajasFecha(txtFechaIni, txtFechaFin, caja1);
    QObject::connect(cmdMostrar, &QPushButton::clicked, window(), [this] { cmdMostrar_Click(); });
    QObject::connect(cmdCalendario, &QPushButton::clicked, window(), [this] { cmdCalendario_Click(); });
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
}

void frmListadoNegociosTraslado::cmdMostrar_Click()
{
    const QString agente = Combo13->currentText();
    const auto rango = RangoEnVigor(txtFechaIni, txtFechaFin);
    // An empty agent or a range not in force lists nothing and leaves the grid as it was.
    if (agente.isEmpty() || !rango)
        return;
    QString condicion = CondicionRango(*rango);
    QVariantList valores = ValoresRango(*rango);
    // Only the two agents of the list select by agent; any other text,
    // "OTROS" included, lists every deal of the range.
    if (agente == QLatin1String("ANSELVO") || agente == QLatin1String("RODAVEX")) {
        // The agent is bound as a value after the range's own values, so its text never enters the
        // statement. For example, "RODAVEX" adds " and Traslado = ?" and one value, while "OTROS"
        // adds neither.
        condicion += QStringLiteral(" and Traslado = ?");
        valores << agente;
    }
    const bool lleno = negocios.llenar(
        QStringLiteral("select ") + CamposFilaNegocio() + QStringLiteral(", Traslado from Negocios where ") +
            condicion + QStringLiteral(" order by Fecha desc, IdNeg desc"),
        valores,
        [this](const odbc::RecordSet& rs) {
            LeerFilaNegocio(rs).escribir(negocios.listado);
            // Traslado is the first field after the common ones, hence kCamposFila.
            negocios.listado.set(8, rs.at(kCamposFila).toString());
        },
        {}, SeleccionConFechas(txtFechaIni, txtFechaFin, agente));
    if (lleno)
        MostrarCantidad(Text1, negocios);
}

void frmListadoNegociosTraslado::cmdCalendario_Click()
{
    AbrirCalendario(kEtiquetaCalendario);
}

void frmListadoNegociosTraslado::Command1_Click()
{
    negocios.imprimir(false, [this](const SeleccionListada& seleccion) {
        // Before a listing of two dates there is no printout and no confirmation.
        if (!seleccion.conFechas)
            return false;
        int pagina = 1;
        return ImprimirNegociosTraslado(*MSFlexGrid1, negocios.filasAImprimir(true), pagina, seleccion.fechaIni,
                                        seleccion.fechaFin, Text1->text(), seleccion.eleccion);
    });
}
