// The reports of the deal listings: deals between two dates, leasing deals,
// deals by bank and new-car sales.
#include "printing/ModImpresion.h"
#include "printing/Reportes.h"

using namespace impresion;
using platform::PrintItem;

namespace {

// "<literal, trimmed> <start>  -  <end>": a dated title as the reports join it.
QString TituloEntre(const char* literal, const QString& fechaIni, const QString& fechaFin)
{
    // Only the literal goes through Recortar; the two date texts are appended exactly as the
    // caller typed them. They are joined by two blanks, a dash and two blanks, after one blank
    // that follows the literal.
    return Recortar(QString::fromUtf8(literal)) + QLatin1Char(' ') + fechaIni + QStringLiteral("  -  ") + fechaFin;
}

// A label trimmed, one blank and its value.
QString Rotulo(const char* literal, const QString& valor)
{
    // Only the label goes through Recortar; the value follows after exactly one blank and keeps
    // any blanks of its own.
    return Recortar(QString::fromUtf8(literal)) + QLatin1Char(' ') + valor;
}

// Deals between two dates and leasing deals: one page skeleton, one heading line.
DisenoListado DisenoNegocios(bool leasing, const QString& titulo, const QString& cantidad)
{
    DisenoListado d;
    // Leasing changes only the face, the cuts of the customer and model columns and the rows per
    // page. The title, headings, rule and totals are built the same way for both layouts.
    if (leasing)
        d.cara = kCaraArial;
    d.tamanoCuerpo = 8;
    d.titulo = titulo;
    // Each heading's position is the position of the detail column printed under it. Grid column 2
    // is not printed: the customer comes from column 3 and the make from column 4.
    d.encabezados = {{10, QStringLiteral("FECHA")},  {25, QStringLiteral("NEGOCIO")},
                     {40, QStringLiteral("CLIENTE")}, {80, QStringLiteral("MARCA")},
                     {100, QStringLiteral("MODELO")}, {130, QString::fromUtf8("AÑO")},
                     {140, QStringLiteral("PRECIO")}};
    d.regla = 233;
    // Leasing allows 27 for the customer instead of 24 and prints the model uncut. The general
    // listing applies Corte::RecortadoDePrimeros with 20 to the model.
    if (leasing)
        d.columnas = {{10, 0}, {25, 1}, {40, 3, Corte::PrimerosDelRecortado, 27},
                      {80, 4, Corte::PrimerosDelRecortado, 20}, {100, 5}, {130, 6}, {140, 7}};
    else
        d.columnas = {{10, 0}, {25, 1}, {40, 3, Corte::PrimerosDelRecortado, 24},
                      {80, 4, Corte::PrimerosDelRecortado, 20}, {100, 5, Corte::RecortadoDePrimeros, 20},
                      {130, 6}, {140, 7}};
    d.filasPorPagina = leasing ? 50 : 63;
    // There is a single totals line: the "CANTIDAD :" label, one blank and the caller's count
    // text.
    d.totales = {{{10, Rotulo("CANTIDAD : ", cantidad)}}};
    return d;
}

QString ConCategoria(QString titulo, const char* separador, const QString& categoria)
{
    // An empty category leaves the title unchanged. Otherwise the separator and the category in
    // capitals are appended; for example, category "sedan" adds "      CAT: SEDAN". The dated
    // caller passes six blanks before CAT and the undated caller seven.
    if (!categoria.isEmpty())
        titulo += QString::fromUtf8(separador) + categoria.toUpper();
    return titulo;
}

DisenoListado DisenoBanco(const QString& titulo, const QString& cantidad, const QString& total)
{
    DisenoListado d;
    d.tamanoCuerpo = 8;
    d.titulo = titulo;
    d.encabezados = {{5, QStringLiteral("FECHA")},    {20, QStringLiteral("NEGOCIO")},
                     {32, QStringLiteral("CLIENTE")},  {92, QStringLiteral("MODELO")},
                     {122, QString::fromUtf8("AÑO")}, {128, QStringLiteral("BANCO")},
                     {138, QStringLiteral("P.BANCO")}, {151, QStringLiteral("TIPO")}};
    d.regla = 262;
    // Grid columns 2, 4 and 7 are not printed. The customer comes from 3, the model from 5, the
    // year from 6, and bank, bank price and type from 8, 9 and 10.
    d.columnas = {{5, 0},   {20, 1},   {32, 3, Corte::PrimerosDelRecortado, 42},
                  {92, 5, Corte::PrimerosDelRecortado, 21},
                  {122, 6}, {128, 8}, {138, 9}, {151, 10}};
    d.filasPorPagina = 65;
    // The count, an open blank line that shares its line, and the total on the next line.
    d.totales = {{{5, Rotulo("CANTIDAD : ", cantidad)}},
                 {},
                 {{5, Rotulo("TOTAL PRECIO BANCO : ", total) + QStringLiteral(" U$S")}}};
    return d;
}

DisenoListado DisenoCeroKm(const QString& titulo, int regla, const QString& cantidad, const QString& monto,
                           const QString& montoPesos)
{
    DisenoListado d;
    d.tamanoCuerpo = 8;
    d.titulo = titulo;
    d.encabezados = {{10, QStringLiteral("FECHA")},  {25, QStringLiteral("NEGOCIO")},
                     {40, QStringLiteral("CLIENTE")}, {100, QStringLiteral("TEL")},
                     {115, QStringLiteral("MODELO")}, {135, QString::fromUtf8("AÑO")},
                     {150, QStringLiteral("MARCA")}};
    // The rule comes from the caller: 245 for the dated listing and 244 for the undated one.
    d.regla = regla;
    // MARCA, the last heading, prints grid column 5, which comes before the model (6) and year (7)
    // in the grid. Column 2 is skipped and the phone (4) prints uncut.
    d.columnas = {{10, 0},   {25, 1},   {40, 3, Corte::PrimerosDelRecortado, 42}, {100, 4},
                  {115, 6, Corte::PrimerosDelRecortado, 12}, {135, 7}, {150, 5}};
    d.filasPorPagina = 65;
    // delante is kept as its own string so trasTotales can measure it. Its printed width, from
    // column 10, is where the dollar "MONTO :" starts.
    const QString delante = Rotulo("CANTIDAD : ", cantidad) + QString(8, QLatin1Char(' '));
    d.totales = {{{10, delante + Rotulo("MONTO : ", monto) + QStringLiteral(" U$S")}}};
    // With an empty montoPesos, trasTotales stays unset and the totals end at the dollar line.
    if (!montoPesos.isEmpty()) {
        // The peso amount on the next line, its "MONTO :" under the dollar one.
        d.trasTotales = [delante, montoPesos](platform::Printer& p) {
            // x is measured before the empty line and applied after it, so it sets the start of
            // the new line. The peso "MONTO :" then lands under the dollar one.
            const double x = p.columnX(10) + p.textWidth(delante);
            p.printLine(QString());
            p.setCurrentX(x);
            p.print({PrintItem{0, Rotulo("MONTO : ", montoPesos) + QStringLiteral(" $")}});
        };
    }
    return d;
}

} // namespace

bool ImprimirNegocios2Fechas(const platform::GridSource& grid, int filas, int& pagina, const QString& fechaIni,
                             const QString& fechaFin, const QString& cantidad, const QString& categoria)
{
    DisenoListado d = DisenoNegocios(
        false, ConCategoria(TituloEntre("LISTADO DE NEGOCIOS ENTRE ", fechaIni, fechaFin), "      CAT: ", categoria),
        cantidad);
    // Only this dated general listing sets a body face, which is why d is not const here.
    d.caraCuerpo = QStringLiteral("Lucida Sans");
    return ImprimirReporteListado(d, grid, filas, pagina);
}

bool ImprimirNegocios(const platform::GridSource& grid, int filas, int& pagina, const QString& cantidad,
                      const QString& categoria)
{
    const DisenoListado d = DisenoNegocios(
        false, ConCategoria(QStringLiteral("LISTADO DE NEGOCIOS"), "       CAT: ", categoria), cantidad);
    return ImprimirReporteListado(d, grid, filas, pagina);
}

bool ImprimirNegociosLeasing2Fechas(const platform::GridSource& grid, int filas, int& pagina,
                                    const QString& fechaIni, const QString& fechaFin, const QString& cantidad)
{
    const DisenoListado d =
        DisenoNegocios(true, TituloEntre("LISTADO DE NEGOCIOS POR LEASING ENTRE ", fechaIni, fechaFin), cantidad);
    return ImprimirReporteListado(d, grid, filas, pagina);
}

bool ImprimirNegociosLeasing(const platform::GridSource& grid, int filas, int& pagina, const QString& cantidad)
{
    const DisenoListado d = DisenoNegocios(true, QStringLiteral("LISTADO DE NEGOCIOS POR LEASING"), cantidad);
    return ImprimirReporteListado(d, grid, filas, pagina);
}

bool ImprimirNegociosBanco2Fechas(const platform::GridSource& grid, int filas, int& pagina, const QString& fechaIni,
                                  const QString& fechaFin, const QString& cantidad, const QString& total)
{
    const DisenoListado d = DisenoBanco(TituloEntre("LISTADO DE NEGOCIOS ENTRE ", fechaIni, fechaFin), cantidad, total);
    return ImprimirReporteListado(d, grid, filas, pagina);
}

bool ImprimirNegociosBanco(const platform::GridSource& grid, int filas, int& pagina, const QString& cantidad,
                           const QString& total)
{
    const DisenoListado d = DisenoBanco(QStringLiteral("LISTADO DE NEGOCIOS"), cantidad, total);
    return ImprimirReporteListado(d, grid, filas, pagina);
}

bool ImprimirNegocios0KM2Fechas(const platform::GridSource& grid, int filas, int& pagina, const QString& fechaIni,
                                const QString& fechaFin, const QString& cantidad, const QString& monto,
                                const QString& montoPesos)
{
    const DisenoListado d = DisenoCeroKm(TituloEntre("LISTADO DE NEGOCIOS ENTRE ", fechaIni, fechaFin), 245,
                                         cantidad, monto, montoPesos);
    return ImprimirReporteListado(d, grid, filas, pagina);
}

bool ImprimirNegocios0KM(const platform::GridSource& grid, int filas, int& pagina, const QString& cantidad,
                         const QString& monto, const QString& montoPesos)
{
    const DisenoListado d = DisenoCeroKm(QStringLiteral("LISTADO DE NEGOCIOS"), 244, cantidad, monto, montoPesos);
    return ImprimirReporteListado(d, grid, filas, pagina);
}
