#include "listings/deals/frmListaNegocios2Fechas.h"

#include "app/frmCalendario.h"
#include "platform/Appearance.h"
#include "printing/ModImpresion.h"

#include <QLabel>

using namespace platform;

namespace {

std::vector<ListingColumn> columnas()
{
    std::vector<ListingColumn> c = ColumnasFilaNegocio();
    c.push_back({QStringLiteral("Cuotas"), 1200});
    c.push_back({QStringLiteral("Vales"), 1200});
    return c;
}

} // namespace

QString frmListaNegocios2Fechas::ConsultaNegocios(const QString& condicion)
{
    return QStringLiteral("select ") + CamposFilaNegocio() + QStringLiteral(", CantCuotas, CantVales from Negocios")
        + (condicion.isEmpty() ? QString() : QStringLiteral(" where ") + condicion)
        + QStringLiteral(" order by Fecha desc, IdNeg desc");
}

frmListaNegocios2Fechas::frmListaNegocios2Fechas()
    : negocios(columnas(), 5000, Refill::EveryActivation)
{
    frmCalendario::registrar<frmListaNegocios2Fechas>(QStringLiteral("LN2F"));
}

void frmListaNegocios2Fechas::build()
{
    setCaption(QStringLiteral("Listado de Negocios entre 2 Fechas"));
    setBorder(Border::FixedTool);
    setClientSize(19785, 10035);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    addSalirMenu(addMenuBar(), *this);

    CrearMarcoFechas(client(), 240, 120, txtFechaIni, txtFechaFin, &cmdCalendario, cmdMostrar);
    auto* categoria = control<QLabel>(client(), QStringLiteral("Label4"), 10560, 600, 1095, 255);
    categoria->setText(QString::fromUtf8("Categoría:"));
    categoria->setFont(designFont(QStringLiteral("Calibri"), 9.75, Bold));
    Combo1 = CrearListaEditable(client(), QStringLiteral("Combo1"), {QStringLiteral("USADOS"), QStringLiteral("0 KM")},
                                11700, 540, 2415, 345);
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
    QObject::connect(Combo1, &QComboBox::activated, window(), [this] { Combo1_Click(); });
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
}

void frmListaNegocios2Fechas::onActivate()
{
    negocios.activate([this] { llenar(Llenado::Activacion, {}, {}); });
}

void frmListaNegocios2Fechas::llenar(Llenado tipo, const QString& condicion, const QVariantList& valores)
{
    const bool lleno = negocios.llenar(ConsultaNegocios(condicion), valores, [this](const odbc::RecordSet& rs) {
        const FilaNegocio f = LeerFilaNegocio(rs);
        f.escribir(negocios.listado);
        negocios.listado.set(8, rs.text(kCamposFila));
        negocios.listado.set(9, rs.text(kCamposFila + 1));
        negocios.total().sumar(f);
    });
    if (!lleno)
        return;
    if (tipo == Llenado::Activacion && negocios.cantidad() == 0) {
        // Nothing to list on opening: the boxes stay empty.
        Text1->clear();
        Text2->clear();
        pesos.mostrar(nullptr, TotalPorMoneda{});
        return;
    }
    MostrarCantidad(Text1, negocios);
    pesos.mostrar(Text2, negocios.total());
}

void frmListaNegocios2Fechas::cmdMostrar_Click()
{
    const auto rango = RangoEnVigor(txtFechaIni, txtFechaFin);
    if (!rango)
        return;
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    llenar(Llenado::Usuario, CondicionRango(), ValoresRango(*rango));
}

void frmListaNegocios2Fechas::Combo1_Click()
{
    QString condicion = Combo1->currentText() == QLatin1String("USADOS") ? CondicionUsado() : CondicionCeroKm();
    QVariantList valores;
    if (const auto rango = RangoEnVigor(txtFechaIni, txtFechaFin)) {
        condicion = CondicionRango() + QStringLiteral(" and ") + condicion;
        valores = ValoresRango(*rango);
    }
    llenar(Llenado::Usuario, condicion, valores);
}

void frmListaNegocios2Fechas::cmdCalendario_Click()
{
    AbrirCalendario(QStringLiteral("LN2F"));
}

void frmListaNegocios2Fechas::Command1_Click()
{
    // The printer follows the date boxes and the category box as they stand now.
    const bool fechas = RangoEnVigor(txtFechaIni, txtFechaFin).has_value();
    ImprimirListadoNegocios(true, [this, fechas] {
        int pagina = 1;
        const int filas = negocios.filasAImprimir(true);
        if (fechas)
            return ImprimirNegocios2Fechas(*MSFlexGrid1, filas, pagina, txtFechaIni->text(), txtFechaFin->text(),
                                           Text1->text(), Combo1->currentText());
        return ImprimirNegocios(*MSFlexGrid1, filas, pagina, Text1->text(), Combo1->currentText());
    });
}
