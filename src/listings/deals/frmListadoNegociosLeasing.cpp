#include "listings/deals/frmListadoNegociosLeasing.h"

#include "app/frmCalendario.h"
#include "platform/Appearance.h"
#include "printing/ModImpresion.h"

using namespace platform;

namespace {

std::vector<ListingColumn> columnas()
{
    std::vector<ListingColumn> c = ColumnasFilaNegocio();
    c.push_back({QStringLiteral("Cuotas"), 1200});
    c.push_back({QStringLiteral("Vales"), 1200});
    return c;
}

QString consulta(const QString& condicion)
{
    return QStringLiteral("select ") + CamposFilaNegocio()
        + QStringLiteral(", CantCuotas, CantVales from Negocios where Leasing = 1")
        + (condicion.isEmpty() ? QString() : QStringLiteral(" and ") + condicion)
        + QStringLiteral(" order by Fecha desc, IdNeg desc");
}

} // namespace

frmListadoNegociosLeasing::frmListadoNegociosLeasing()
    : negocios(columnas(), 5000, Refill::EveryActivation)
{
    frmCalendario::registrar<frmListadoNegociosLeasing>(QStringLiteral("LN2FL"));
}

void frmListadoNegociosLeasing::build()
{
    setCaption(QStringLiteral("Listado de Negocios por Leasing"));
    setBorder(Border::FixedTool);
    setClientSize(19785, 10035);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    addSalirMenu(addMenuBar(), *this);

    CrearMarcoFechas(client(), 240, 120, txtFechaIni, txtFechaFin, &cmdCalendario, cmdMostrar);
    MSFlexGrid1 = CrearMarcoGrilla(client(), 240, 1320, 19305, 7095);

    CrearEtiquetaResultado(client(), QStringLiteral("Label5"), QStringLiteral("Cantidad :"), 240, 8640, 1095, 315);
    Text1 = CrearCajaResultado(client(), QStringLiteral("Text1"), 1440, 8580, 1215, 405);
    CrearEtiquetaResultado(client(), QStringLiteral("Label6"), QStringLiteral("Monto :"), 3000, 8640, 855, 315);
    Text2 = CrearCajaResultado(client(), QStringLiteral("Text2"), 3960, 8580, 2295, 405);
    CrearEtiquetaResultado(client(), QStringLiteral("Label7"), QStringLiteral("U$S"), 6360, 8640, 495, 315);
    pesos.crear(client(), QStringLiteral("txtPesos"), 7080, 8580, 2295, 405);
    Command1 = CrearBoton(client(), QStringLiteral("Command1"), QStringLiteral("Imprimir"), 17520, 8520, 1815, 495);

    negocios.load(MSFlexGrid1);
    ConectarCajasFecha(txtFechaIni, txtFechaFin, caja1);
    QObject::connect(cmdCalendario, &QPushButton::clicked, window(), [this] { cmdCalendario_Click(); });
    QObject::connect(cmdMostrar, &QPushButton::clicked, window(), [this] { cmdMostrar_Click(); });
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
}

void frmListadoNegociosLeasing::onActivate()
{
    negocios.activate([this] { llenar(true, {}, {}); });
}

void frmListadoNegociosLeasing::llenar(bool activacion, const QString& condicion, const QVariantList& valores)
{
    const bool lleno = negocios.llenar(consulta(condicion), valores, [this](const odbc::RecordSet& rs) {
        const FilaNegocio f = LeerFilaNegocio(rs);
        f.escribir(negocios.listado);
        negocios.listado.set(8, rs.text(kCamposFila));
        negocios.listado.set(9, rs.text(kCamposFila + 1));
        negocios.total().sumar(f);
    });
    if (!lleno)
        return;
    if (activacion && negocios.cantidad() == 0) {
        Text1->clear();
        Text2->clear();
        pesos.mostrar(nullptr, TotalPorMoneda{});
        return;
    }
    MostrarCantidad(Text1, negocios);
    pesos.mostrar(Text2, negocios.total());
}

void frmListadoNegociosLeasing::cmdCalendario_Click()
{
    AbrirCalendario(QStringLiteral("LN2FL"));
}

void frmListadoNegociosLeasing::cmdMostrar_Click()
{
    if (const auto rango = RangoEnVigor(txtFechaIni, txtFechaFin))
        llenar(false, CondicionRango(), ValoresRango(*rango));
}

void frmListadoNegociosLeasing::Command1_Click()
{
    const bool fechas = RangoEnVigor(txtFechaIni, txtFechaFin).has_value();
    ImprimirListadoNegocios(false, [this, fechas] {
        int pagina = 1;
        const int filas = negocios.filasAImprimir(true);
        if (fechas)
            return ImprimirNegociosLeasing2Fechas(*MSFlexGrid1, filas, pagina, txtFechaIni->text(),
                                                  txtFechaFin->text(), Text1->text());
        return ImprimirNegociosLeasing(*MSFlexGrid1, filas, pagina, Text1->text());
    });
}
