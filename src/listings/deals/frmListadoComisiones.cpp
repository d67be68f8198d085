/*
 * Lists the commissions of one maker or bank between two dates. Consulta builds the statement for
 * the institution. llenarMarca and llenarBanco turn each row into a FilaComision through FilaMarca
 * or FilaBanco, write cells 7 to 10 and add amount and commission to totals 0 and 1 in the row's
 * currency. cmdMostrar_Click then shows both totals with their peso boxes. The printout picks its
 * layout from the institution the rows were listed for.
 */
#include "listings/deals/frmListadoComisiones.h"

#include "data/Accion.h"
#include "data/ModConexion.h"
#include "data/ModVarios.h"
#include "deals/Detalles.h"
#include "deals/FilasNegocios.h"
#include "platform/Appearance.h"
#include "printing/ModImpresion.h"

#include <QLabel>

using namespace platform;

namespace {

// The two makers; Consulta treats any other institution as a bank.
const QString kChevrolet = QStringLiteral("CHEVROLET");
const QString kBYD = QStringLiteral("BYD");

// Keeps the first seven deal columns and drops the rest, then appends price, maker price,
// commission and percent as cells 7 to 10.
std::vector<ListingColumn> columnas()
{
    std::vector<ListingColumn> c = ColumnasFilaNegocio();
    c.resize(7);
    c[6].twips = 900;   // Año
    c.push_back({QStringLiteral("Precio"), 1500});
    c.push_back({QStringLiteral("Precio CH."), 1500});
    c.push_back({QString::fromUtf8("Comisión"), 1500});
    c.push_back({QStringLiteral("%"), 800});
    return c;
}

// An amount as the grid shows it (two decimals): the figure the user sees is
// the one computed with and summed.
std::optional<Importe> Mostrado(const std::optional<QString>& monto)
{
    if (!monto)
        return std::nullopt;
    // Text that does not parse gives no amount, the same as a missing one.
    const auto importe = Importe::deTexto(*monto);
    if (!importe)
        return std::nullopt;
    return importe->redondeado();
}

// The percent of a price as shown, and the cell showing it ("0" without one).
void PonerComision(frmListadoComisiones::FilaComision& f, const std::optional<Importe>& precio,
                   const std::optional<QString>& tasa)
{
    // Both a price and a rate are needed. With either missing the cell shows "0" and a default
    // Importe is summed.
    const std::optional<Importe> comision = precio && tasa ? precio->porcentaje(*tasa) : std::nullopt;
    f.comision = comision ? comision->fijo() : QStringLiteral("0");
    f.sumaComision = comision.value_or(Importe());
}

} // namespace

frmListadoComisiones::FilaComision frmListadoComisiones::FilaMarca(const odbc::Value& precioVenta,
                                                                  const odbc::Value& precioMarca,
                                                                  const odbc::Value& porcentaje,
                                                                  bool ventaEnPesos)
{
    FilaComision f;
    // The Precio cell always shows the sale price; the maker's price falls back to it when null.
    f.precio = MontoComoSeMuestra(precioVenta);
    const odbc::Value& base = precioMarca.isNull() ? precioVenta : precioMarca;
    f.precioMaker = MontoComoSeMuestra(base);
    const std::optional<Importe> precio = Mostrado(MontoDe(base));
    const std::optional<QString> tasa = DecimalDe(porcentaje);
    // The percent cell shows the stored percent only when it reads as a decimal.
    f.porcentaje = tasa ? porcentaje.toString() : QString();
    PonerComision(f, precio, tasa);
    // When the base does not parse, the sale price still gives the amount, but the commission
    // stays "0".
    f.monto = precio ? precio : Mostrado(MontoDe(precioVenta));
    // The amount (and the commission, when there is one) rest on the sale
    // price unless the maker's price is a number.
    f.enPesos = ventaEnPesos && (precioMarca.isNull() || !precio);
    return f;
}

frmListadoComisiones::FilaComision frmListadoComisiones::FilaBanco(const odbc::Value& precioVenta,
                                                                  const odbc::Value& precioBanco,
                                                                  const QString& tasa, bool ventaEnPesos)
{
    FilaComision f;
    // For a bank, both the Precio cell and the amount rest on the bank's price, or on the sale
    // price when that is null.
    const odbc::Value& base = precioBanco.isNull() ? precioVenta : precioBanco;
    f.precio = MontoComoSeMuestra(base);
    f.porcentaje = TextoComision(tasa);
    f.monto = Mostrado(MontoDe(base));
    PonerComision(f, f.monto, tasa);
    // Only a missing bank price lets the sale's currency through. A bank price that does not parse
    // leaves monto empty, so sumar skips the row.
    f.enPesos = ventaEnPesos && precioBanco.isNull();
    return f;
}

QString frmListadoComisiones::Consulta(const QString& institucion, const RangoFechas& rango)
{
    // The deal row (make as stored), then the maker's price and percent, or
    // the financed amount; the institution, the range and for a maker the
    // new-car test in the statement.
    const bool marca = institucion == kChevrolet || institucion == kBYD;
    // For a maker, kCamposFila holds its price and kCamposFila + 1 its percent; a bank adds only
    // PrecioBanco.
    const QString campos = !marca                     ? QStringLiteral("PrecioBanco")
                           : institucion == kChevrolet ? QStringLiteral("PrecioChevrolet, ComisionChevrolet")
                                                       : QStringLiteral("PrecioBYD, ComisionBYD");
    // The institution is the first placeholder, followed by the range's, matching the values
    // cmdMostrar_Click builds. Example: BBVA gives "Banco like ? and" then the range condition.
    const QString condicion =
        marca ? QStringLiteral("Marca like ? and ") + CondicionCeroKm() : QStringLiteral("Banco like ?");
    return QStringLiteral("select ") + CamposFilaNegocio() + QStringLiteral(", ") + campos +
           QStringLiteral(" from Negocios where ") + condicion + QStringLiteral(" and ") + CondicionRango(rango) +
           QStringLiteral(" order by Fecha desc, IdNeg desc");
}

// OnDemand: nothing is listed until Mostrar.
frmListadoComisiones::frmListadoComisiones()
    : negocios(columnas(), 5000, Refill::OnDemand)
{
}

void frmListadoComisiones::build()
{
    setCaption(QStringLiteral("Listado de Comisiones"));
    setBorder(Border::FixedTool);
    setClientSize(19785, 10035);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    addSalirMenu(addMenuBar(), *this);

    auto* empresa = control<QLabel>(client(), QStringLiteral("Label1"), 240, 600, 1095, 255);
    empresa->setText(QStringLiteral("Empresa :"));
    empresa->setFont(designFont(QStringLiteral("Calibri"), 9.75, Bold));
    Combo7 = CrearListaEditable(client(), QStringLiteral("Combo7"),
                                {kChevrolet, QStringLiteral("BBVA"), QStringLiteral("SANTANDER"),
                                 QStringLiteral("HSBC"), kBYD},
                                1380, 540, 2775, 345);
    CrearMarcoFechas(client(), 4440, 120, txtFechaIni, txtFechaFin, nullptr, cmdMostrar);
    MSFlexGrid1 = CrearMarcoGrilla(client(), 240, 1320, 19305, 7095);

    CrearEtiquetaResultado(client(), QStringLiteral("Label5"), QStringLiteral("Monto :"), 240, 8640, 855, 315);
    Text2 = CrearCajaResultado(client(), QStringLiteral("Text2"), 1200, 8580, 2295, 405);
    CrearEtiquetaResultado(client(), QStringLiteral("Label6"), QStringLiteral("U$S"), 3600, 8640, 495, 315);
    CrearEtiquetaResultado(client(), QStringLiteral("Label7"), QStringLiteral("Comsiones :"), 4440, 8640, 1215, 315);
    Text1 = CrearCajaResultado(client(), QStringLiteral("Text1"), 5760, 8580, 2295, 405);
    CrearEtiquetaResultado(client(), QStringLiteral("Label8"), QStringLiteral("U$S"), 8160, 8640, 495, 315);
    // Each peso total under its dollar total.
    montoPesos.crear(client(), QStringLiteral("txtMontoPesos"), 1200, 9060, 2295, 405);
    comisionPesos.crear(client(), QStringLiteral("txtComisionPesos"), 5760, 9060, 2295, 405);
    Command2 = CrearBoton(client(), QStringLiteral("Command2"), QStringLiteral("Detalles"), 15600, 8520, 1815, 495);
    Command1 = CrearBoton(client(), QStringLiteral("Command1"), QStringLiteral("Imprimir"), 17520, 8520, 1815, 495);

    negocios.load(MSFlexGrid1, {Command2});
    DetallesSegunNegocio(negocios.listado, Command2, 1);
    QObject::connect(Combo7, &QComboBox::activated, window(), [this] { Combo7_Click(); });
    QObject::connect(cmdMostrar, &QPushButton::clicked, window(), [this] { cmdMostrar_Click(); });
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
    QObject::connect(Command2, &QPushButton::clicked, window(), [this] { Command2_Click(); });
}

void frmListadoComisiones::Combo7_Click()
{
    const QString institucion = Combo7->currentText();
    // A pick only reads the institution's rate into porcentajeComision, on a connection opened and
    // closed here. It lists nothing.
    EjecutarAccion([&] {
        AbrirConexion();
        porcentajeComision = ComisionDeInstitucion(institucion);
        CerrarConexion();
    });
}

void frmListadoComisiones::cmdMostrar_Click()
{
    const QString institucion = Combo7->currentText();
    const auto rango = RangoEnVigor(txtFechaIni, txtFechaFin);
    if (institucion.isEmpty() || !rango)
        return;
    QVariantList valores{institucion};
    valores << ValoresRango(*rango);
    // The institution and the dates name the printout and choose its layout.
    const SeleccionListada seleccion = SeleccionConFechas(txtFechaIni, txtFechaFin, institucion);
    bool lleno = true;
    // Makers and the three named banks are listed. Any other text empties the grid under its
    // selection, and the totals are still refreshed.
    if (institucion == kChevrolet || institucion == kBYD)
        lleno = llenarMarca(institucion, *rango, valores, seleccion);
    else if (institucion == QLatin1String("BBVA") || institucion == QLatin1String("SANTANDER") ||
             institucion == QLatin1String("HSBC"))
        lleno = llenarBanco(institucion, *rango, valores, seleccion);
    else
        negocios.vaciar(seleccion);
    // A failed fill returns before the total boxes change.
    if (!lleno)
        return;
    // Text1 shows total 1, the commissions, and Text2 shows total 0, the amounts, each with its
    // peso box.
    comisionPesos.mostrar(Text1, negocios.total(1));
    montoPesos.mostrar(Text2, negocios.total(0));
}

bool frmListadoComisiones::llenarMarca(const QString& marca, const RangoFechas& rango, const QVariantList& valores,
                                       const SeleccionListada& seleccion)
{
    return negocios.llenar(
        Consulta(marca, rango), valores,
        [this](const odbc::RecordSet& rs) {
            Listing& l = negocios.listado;
            const FilaNegocio venta = LeerFilaNegocio(rs, false);
            // The eighth deal field is skipped (-1); cell 7 takes the commission row's price
            // instead.
            venta.escribir(l, {0, 1, 2, 3, 4, 5, 6, -1});
            // Raw values: kPrecioVenta for the sale, kCamposFila and kCamposFila + 1 for the
            // maker's price and percent.
            const FilaComision f =
                FilaMarca(rs.at(kPrecioVenta), rs.at(kCamposFila), rs.at(kCamposFila + 1), venta.enPesos);
            l.set(7, f.precio);
            l.set(8, f.precioMaker);
            l.set(9, f.comision);
            l.set(10, f.porcentaje);
            sumar(f);
        },
        {}, seleccion);
}

bool frmListadoComisiones::llenarBanco(const QString& banco, const RangoFechas& rango, const QVariantList& valores,
                                       const SeleccionListada& seleccion)
{
    // The rate of the institution written in the box, read on the listing's
    // own connection before the grid is touched: a typed name never uses the
    // rate of an earlier pick, and a rate that cannot be read leaves the rows
    // shown before.
    std::optional<QString> tasa;
    const auto leerTasa = [this, &tasa, banco](const odbc::RecordSet& rs) {
        if (rs.BOF())
            return;
        // The rate found also replaces porcentajeComision, as a pick would.
        porcentajeComision = ComisionDeInstitucion(banco);
        tasa = porcentajeComision;
    };
    return negocios.llenar(
        Consulta(banco, rango), valores,
        [this, &tasa](const odbc::RecordSet& rs) {
            Listing& l = negocios.listado;
            const FilaNegocio venta = LeerFilaNegocio(rs, false);
            venta.escribir(l, {0, 1, 2, 3, 4, 5, 6, -1});
            // Every row uses the one rate read by leerTasa.
            const FilaComision f = FilaBanco(rs.at(kPrecioVenta), rs.at(kCamposFila), *tasa, venta.enPesos);
            l.set(7, f.precio);
            // A bank has no maker price, so cell 8 stays blank.
            l.set(8, QString());
            l.set(9, f.comision);
            l.set(10, f.porcentaje);
            sumar(f);
        },
        {}, seleccion, leerTasa);
}

void frmListadoComisiones::sumar(const FilaComision& f)
{
    // Maker and bank prices carry no currency (dollars); a sale price its own.
    // Without an amount there is no commission either.
    if (!f.monto)
        return;
    // Total 0 takes the amount and total 1 the commission, both under the row's currency flag.
    negocios.total(0).sumar(*f.monto, f.enPesos);
    negocios.total(1).sumar(f.sumaComision, f.enPesos);
}

void frmListadoComisiones::Command2_Click()
{
    Detalles(negocios.listado, 1, 2);
}

void frmListadoComisiones::Command1_Click()
{
    negocios.imprimir(true, [this](const SeleccionListada& seleccion) {
        int pagina = 1;
        const int filas = negocios.filasAImprimir(true);
        const ComisionesEnPesos pesos{montoPesos.textoParaImprimir(), comisionPesos.textoParaImprimir()};
        // The institution listed, not the box: its layout and price column fit the rows.
        const QString& institucion = seleccion.eleccion;
        // Any institution other than the two makers, including a name cmdMostrar_Click only
        // emptied the grid for, prints with the bank price.
        if (institucion == kChevrolet)
            return ImprimirComisionesChevrolet(*MSFlexGrid1, filas, pagina, seleccion.fechaIni, seleccion.fechaFin,
                                               Text1->text(), Text2->text(), pesos);
        // BYD's commissions and amount rest on its own price, which its printout shows.
        const PrecioComisiones precio = institucion == kBYD ? PrecioComisiones::Marca : PrecioComisiones::Banco;
        return ImprimirComisiones(*MSFlexGrid1, filas, pagina, seleccion.fechaIni, seleccion.fechaFin,
                                  Text1->text(), Text2->text(), institucion, precio, pesos);
    });
}
