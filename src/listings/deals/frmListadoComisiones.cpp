#include "listings/deals/frmListadoComisiones.h"

#include "data/Accion.h"
#include "data/ModConexion.h"
#include "data/ModVarios.h"
#include "deals/Detalles.h"
#include "deals/FilasNegocios.h"
#include "platform/Appearance.h"
#include "platform/Regional.h"
#include "printing/ModImpresion.h"

#include <QLabel>

using namespace platform;

namespace {

const QString kChevrolet = QStringLiteral("CHEVROLET");
const QString kBYD = QStringLiteral("BYD");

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

// An amount as the grid shows it (two decimals) read back as a decimal: the
// figure the user sees is the one computed with and summed.
std::optional<QString> Mostrado(const std::optional<QString>& monto)
{
    if (!monto)
        return std::nullopt;
    return Regional::instance().parseAmount(Regional::instance().fixed(*monto));
}

// A decimal text as digits and a scale ("-12.5" gives -125 and 1); nothing for
// a text that is no plain decimal or too long to multiply exactly.
struct Decimal {
    __int128 digitos = 0;
    int escala = 0;
};

std::optional<Decimal> LeerDecimal(const QString& texto)
{
    QString t = texto.trimmed();
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo || t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    const QString entero = punto < 0 ? t : t.left(punto);
    const QString fraccion = punto < 0 ? QString() : t.mid(punto + 1);
    const QString todos = entero + fraccion;
    if (todos.isEmpty() || todos.size() > 18)
        return std::nullopt;
    Decimal d;
    for (QChar c : todos) {
        if (!c.isDigit())
            return std::nullopt;
        d.digitos = d.digitos * 10 + (c.unicode() - '0');
    }
    d.escala = int(fraccion.size());
    if (negativo)
        d.digitos = -d.digitos;
    return d;
}

QString TextoDecimal(__int128 v, int escala)
{
    const bool negativo = v < 0;
    if (negativo)
        v = -v;
    QString digitos;
    do {
        digitos.prepend(QLatin1Char(char('0' + int(v % 10))));
        v /= 10;
    } while (v > 0);
    while (digitos.size() <= escala)
        digitos.prepend(QLatin1Char('0'));
    QString out = escala > 0 ? digitos.left(digitos.size() - escala) + QLatin1Char('.') + digitos.right(escala)
                             : digitos;
    if (negativo)
        out.prepend(QLatin1Char('-'));
    return out;
}

} // namespace

std::optional<QString> frmListadoComisiones::Comision(const QString& precio, const QString& porcentaje)
{
    const auto a = LeerDecimal(precio);
    const auto b = LeerDecimal(porcentaje);
    if (!a || !b)
        return std::nullopt;
    // a × b has escala a + b decimals; / 100 adds two more.
    const int escala = a->escala + b->escala + 2;
    __int128 v = a->digitos * b->digitos;
    const bool negativo = v < 0;
    if (negativo)
        v = -v;
    __int128 divisor = 1;
    for (int i = 2; i < escala; ++i)
        divisor *= 10;
    __int128 q = v / divisor;
    if ((v % divisor) * 2 >= divisor)
        ++q;
    return TextoDecimal(negativo ? -q : q, 2);
}

QString frmListadoComisiones::TasaDecimal(double tasa)
{
    QString t = QString::number(tasa, 'f', 4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

frmListadoComisiones::FilaComision frmListadoComisiones::FilaMarca(const odbc::Value& precioVenta,
                                                                  const odbc::Value& precioMarca,
                                                                  const odbc::Value& porcentaje)
{
    FilaComision f;
    f.precio = MontoComoSeMuestra(precioVenta);
    const odbc::Value& base = precioMarca.isNull() ? precioVenta : precioMarca;
    f.precioMaker = MontoComoSeMuestra(base);
    const std::optional<QString> precio = Mostrado(MontoDe(base));
    const std::optional<QString> tasa = MontoDe(porcentaje);
    f.porcentaje = tasa ? porcentaje.toString() : QString();
    const std::optional<QString> comision = precio && tasa ? Comision(*precio, *tasa) : std::nullopt;
    f.comision = comision ? Regional::instance().fixed(*comision) : QStringLiteral("0");
    f.comisionDecimal = comision.value_or(QStringLiteral("0"));
    if (precio)
        f.montoDecimal = *precio;
    else if (const auto venta = Mostrado(MontoDe(precioVenta)))
        f.montoDecimal = *venta;
    return f;
}

frmListadoComisiones::FilaComision frmListadoComisiones::FilaBanco(const odbc::Value& precioVenta,
                                                                  const odbc::Value& precioBanco,
                                                                  const QString& tasa)
{
    FilaComision f;
    const odbc::Value& base = precioBanco.isNull() ? precioVenta : precioBanco;
    f.precio = MontoComoSeMuestra(base);
    f.porcentaje = TextoComision(tasa);
    const std::optional<QString> precio = Mostrado(MontoDe(base));
    const std::optional<QString> comision = precio ? Comision(*precio, tasa) : std::nullopt;
    f.comision = comision ? Regional::instance().fixed(*comision) : QStringLiteral("0");
    f.comisionDecimal = comision.value_or(QStringLiteral("0"));
    if (precio)
        f.montoDecimal = *precio;
    return f;
}

QString frmListadoComisiones::Consulta(const QString& institucion)
{
    // The deal row (make as stored), then the maker's price and percent, or
    // the financed amount; the institution, the range and for a maker the
    // new-car test in the statement.
    const bool marca = institucion == kChevrolet || institucion == kBYD;
    const QString campos = !marca                     ? QStringLiteral("PrecioBanco")
                           : institucion == kChevrolet ? QStringLiteral("PrecioChevrolet, ComisionChevrolet")
                                                       : QStringLiteral("PrecioBYD, ComisionBYD");
    const QString condicion =
        marca ? QStringLiteral("Marca like ? and ") + CondicionCeroKm() : QStringLiteral("Banco like ?");
    return QStringLiteral("select ") + CamposFilaNegocio() + QStringLiteral(", ") + campos +
           QStringLiteral(" from Negocios where ") + condicion + QStringLiteral(" and ") + CondicionRango() +
           QStringLiteral(" order by Fecha desc, IdNeg desc");
}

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
    if (institucion == kChevrolet || institucion == kBYD)
        llenarMarca(institucion, valores);
    else if (institucion == QLatin1String("BBVA") || institucion == QLatin1String("SANTANDER") ||
             institucion == QLatin1String("HSBC"))
        llenarBanco(institucion, valores);
    else
        negocios.vaciar();
    Text1->setText(negocios.total(1).dolares().texto());
    Text2->setText(negocios.total(0).dolares().texto());
}

void frmListadoComisiones::llenarMarca(const QString& marca, const QVariantList& valores)
{
    negocios.llenar(Consulta(marca), valores,
                    [this](const odbc::RecordSet& rs) {
                        Listing& l = negocios.listado;
                        LeerFilaNegocio(rs, false).escribir(l, {0, 1, 2, 3, 4, 5, 6, -1});
                        const FilaComision f = FilaMarca(rs.at(kPrecioVenta), rs.at(kCamposFila),
                                                         rs.at(kCamposFila + 1));
                        l.set(7, f.precio);
                        l.set(8, f.precioMaker);
                        l.set(9, f.comision);
                        l.set(10, f.porcentaje);
                        // Maker and bank prices carry no currency: one figure each.
                        if (!f.montoDecimal.isEmpty())
                            negocios.total(0).sumar(f.montoDecimal, false);
                        negocios.total(1).sumar(f.comisionDecimal, false);
                    });
}

void frmListadoComisiones::llenarBanco(const QString& banco, const QVariantList& valores)
{
    // The rate of the institution written in the box, read on the listing's
    // own connection: a typed name never uses the rate of an earlier pick.
    std::optional<QString> tasa;
    negocios.llenar(Consulta(banco), valores,
                    [this, &tasa, banco](const odbc::RecordSet& rs) {
                        if (!tasa) {
                            porcentajeComision = ComisionDeInstitucion(banco);
                            tasa = TasaDecimal(porcentajeComision);
                        }
                        Listing& l = negocios.listado;
                        LeerFilaNegocio(rs, false).escribir(l, {0, 1, 2, 3, 4, 5, 6, -1});
                        const FilaComision f = FilaBanco(rs.at(kPrecioVenta), rs.at(kCamposFila), *tasa);
                        l.set(7, f.precio);
                        l.set(8, QString());
                        l.set(9, f.comision);
                        l.set(10, f.porcentaje);
                        if (!f.montoDecimal.isEmpty())
                            negocios.total(0).sumar(f.montoDecimal, false);
                        negocios.total(1).sumar(f.comisionDecimal, false);
                    });
}

void frmListadoComisiones::Command2_Click()
{
    Detalles(negocios.listado, 1, 2);
}

void frmListadoComisiones::Command1_Click()
{
    ImprimirListadoNegocios(true, [this] {
        int pagina = 1;
        const int filas = negocios.filasAImprimir(true);
        if (Combo7->currentText() == kChevrolet)
            return ImprimirComisionesChevrolet(*MSFlexGrid1, filas, pagina, txtFechaIni->text(),
                                               txtFechaFin->text(), Text1->text(), Text2->text());
        return ImprimirComisiones(*MSFlexGrid1, filas, pagina, txtFechaIni->text(), txtFechaFin->text(),
                                  Text1->text(), Text2->text(), Combo7->currentText());
    });
}
