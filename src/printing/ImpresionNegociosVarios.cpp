// Printers of the notary, transfer, reseller and commission listings.

#include "printing/ModImpresion.h"

#include "printing/Reportes.h"

using namespace impresion;

namespace {

// Shared by the transfer and commission titles: two blanks, a dash and two blanks between the two
// date texts.
const QString kSeparadorFechas = QStringLiteral("  -  ");

// "CANTIDAD : " and the like: the label trimmed, one blank, the text as it stands.
QString Rotulo(const QString& etiqueta, const QString& texto)
{
    return Recortar(etiqueta) + QLatin1Char(' ') + texto;
}

// The columns shared by the transfer and reseller reports: date, deal number,
// customer, make, model and year.
std::vector<ColumnaDetalle> ColumnasNegocio(Corte corteModelo, int largoModelo)
{
    // Positions 10 to 130 are fixed here, and grid column 2 is not printed. Each caller appends
    // its own column at 140: grid 8 for transfers, grid 7 for resellers. That column sits under
    // the last heading from EncabezadosNegocio.
    return {{10, 0},
            {25, 1},
            {40, 3, Corte::PrimerosDelRecortado, 27},
            {80, 4, Corte::PrimerosDelRecortado, 20},
            {100, 5, corteModelo, largoModelo},
            {130, 6}};
}

std::vector<Encabezado> EncabezadosNegocio(const QString& ultimo)
{
    // The caller's text becomes the seventh heading, at 140: TRASLADO or DEUDA.
    return {{10, QStringLiteral("FECHA")},  {25, QStringLiteral("NEGOCIO")}, {40, QStringLiteral("CLIENTE")},
            {80, QStringLiteral("MARCA")},  {100, QStringLiteral("MODELO")}, {130, QStringLiteral("AÑO")},
            {140, ultimo}};
}

// The name part of a reseller entry "<number>- <name>": everything after the
// first "-", as it stands; a text without a dash gives one blank.
QString NombreDeEntradaRevendedor(const QString& entrada)
{
    const qsizetype guion = entrada.indexOf(QLatin1Char('-'));
    // Only the first dash counts. For "3- Norte" the result is " Norte", leading blank included.
    // Any later dash stays in the name.
    return guion < 0 ? QStringLiteral(" ") : entrada.mid(guion + 1);
}

// True when a debt cell holds an amount other than zero.
bool HayDeuda(const QString& celda)
{
    const QString t = celda.trimmed();
    if (t.isEmpty())
        return false;
    // Only the digits 1 to 9 decide. "0,00", "-" and blanks alone give false, while "0,50" and
    // "1.200" give true.
    for (QChar c : t)
        if (c.isDigit() && c != QLatin1Char('0'))
            return true;
    return false;
}

DisenoListado DisenoComisiones(const QString& titulo, const QString& precio, int columnaPrecio,
                               const QString& comisiones, const QString& monto, const ComisionesEnPesos& pesos)
{
    DisenoListado d;
    d.cara = kCaraArial;
    d.tamanoCuerpo = 8;
    d.titulo = titulo;
    d.encabezados = {{10, QStringLiteral("FECHA")},   {25, QStringLiteral("NEGOCIO")},
                     {40, QStringLiteral("CLIENTE")}, {85, QStringLiteral("MODELO")},
                     {115, precio},                   {135, QStringLiteral("COMISION")},
                     {155, QStringLiteral("%")}};
    d.regla = 233;
    // Grid columns 2 and 4 are not printed. The price comes from column 7 or 8 as the caller
    // chooses, the commission from 9 and the percentage from 10.
    d.columnas = {{10, 0},
                  {25, 1},
                  {40, 3, Corte::PrimerosDelRecortado, 30},
                  {85, 5, Corte::PrimerosDelRecortado, 20},
                  {115, columnaPrecio},
                  {135, 9},
                  {155, 10}};
    d.filasPorPagina = 65;
    // Builds one totals line: the MONTO label with the amount and currency suffix, eight blanks,
    // then the COMISIONES label with the commissions and the same suffix. The dollar line uses "
    // U$S" and the peso line " $".
    const auto linea = [](const QString& montoLinea, const QString& comisionesLinea, const QString& moneda) {
        return Rotulo(QStringLiteral("MONTO : "), montoLinea) + moneda + QString(8, QLatin1Char(' ')) +
               Rotulo(QStringLiteral("COMISIONES : "), comisionesLinea) + moneda;
    };
    d.totales = {{{10, linea(monto, comisiones, QStringLiteral(" U$S"))}}};
    // The peso totals on the next line, never added to the dollars.
    if (!pesos.vacio())
        d.totales.push_back({{10, linea(pesos.monto, pesos.comisiones, QStringLiteral(" $"))}});
    return d;
}

} // namespace

bool ImprimirNegociosEscribania(const platform::GridSource& grid, int filas, int& pagina, const QString& cantidad,
                                const QString& escribania, const QString& anio)
{
    DisenoListado d;
    // This is the only listing here with its own face, title size, title position and bold title.
    d.cara = QStringLiteral("Calibri");
    d.tamanoCuerpo = 9;
    d.tamanoTitulo = 12;
    d.tituloNegrita = true;
    d.columnaTitulo = 30;
    d.titulo = Recortar(QStringLiteral("LISTADO DE NEGOCIOS - ESCRIBANIA : ")) + escribania.toUpper();
    // The year is captured by value because the lambda runs later, inside ImprimirReporteListado.
    // The size is set to 10 even when the year is empty and no year line prints.
    d.despuesDelTitulo = [anio](platform::Printer& p) {
        p.setFontSize(10);
        if (!anio.isEmpty())
            p.print({{10, QStringLiteral("AÑO : ") + anio}});
    };
    d.encabezados = {{10, QStringLiteral("NEGOCIO")}, {20, QStringLiteral("ID")},     {25, QStringLiteral("NOMBRE")},
                     {55, QStringLiteral("MARCA")},   {70, QStringLiteral("MODELO")}, {100, QStringLiteral("AÑO")},
                     {105, QStringLiteral("PRECIO")}, {120, QStringLiteral("CTAS")},  {125, QStringLiteral("VALES")}};
    d.regla = 299;
    // Unlike the other deal listings, every grid column from 0 to 8 prints in order. The name and
    // model use Corte::RecortadoDePrimeros.
    d.columnas = {{10, 0},
                  {20, 1},
                  {25, 2, Corte::RecortadoDePrimeros, 26},
                  {55, 3},
                  {70, 4, Corte::RecortadoDePrimeros, 21},
                  {100, 5},
                  {105, 6},
                  {120, 7},
                  {125, 8}};
    d.filasPorPagina = 50;
    d.totales = {{{10, Rotulo(QStringLiteral("CANTIDAD : "), cantidad)}}};
    return ImprimirReporteListado(d, grid, filas, pagina);
}

bool ImprimirNegociosTraslado(const platform::GridSource& grid, int filas, int& pagina, const QString& fechaIni,
                              const QString& fechaFin, const QString& cantidad, const QString& traslado)
{
    DisenoListado d;
    d.cara = kCaraArial;
    d.tamanoCuerpo = 8;
    // The literal goes through Recortar and is followed by one blank, the transfer agent in
    // capitals, " ENTRE " and the two date texts.
    d.titulo = Recortar(QStringLiteral("LISTADO DE TRASLADO DE ")) + QLatin1Char(' ') + traslado.toUpper() +
               QStringLiteral(" ENTRE ") + fechaIni + kSeparadorFechas + fechaFin;
    d.encabezados = EncabezadosNegocio(QStringLiteral("TRASLADO"));
    d.regla = 233;
    // The model prints with Corte::Entero and length 0; the reseller listing cuts it to 22
    // instead.
    d.columnas = ColumnasNegocio(Corte::Entero, 0);
    d.columnas.push_back({140, 8});
    d.filasPorPagina = 50;
    d.totales = {{{10, Rotulo(QStringLiteral("CANTIDAD : "), cantidad)}}};
    return ImprimirReporteListado(d, grid, filas, pagina);
}

bool ImprimirNegociosRevendedor(const platform::GridSource& grid, int filas, int& pagina, const QString& deuda,
                                const QString& revendedor, const QString& deudaPesos)
{
    DisenoListado d;
    d.cara = kCaraArial;
    d.tamanoCuerpo = 8;
    d.titulo = Recortar(QStringLiteral("LISTADO DE NEGOCIOS POR REVENDEDOR - ")) +
               NombreDeEntradaRevendedor(revendedor).toUpper();
    d.encabezados = EncabezadosNegocio(QStringLiteral("DEUDA"));
    d.regla = 237;
    // The rule is 237 on the first page and 234 on later ones.
    d.reglaPaginasSiguientes = 234;
    d.columnas = ColumnasNegocio(Corte::PrimerosDelRecortado, 22);
    d.columnas.push_back({140, 7});
    d.filasPorPagina = 50;
    // A customer's debt in pesos goes under the dollar debt, on the row's next line.
    d.trasDetalle = [](platform::Printer& p, const platform::GridSource& g, int fila) {
        const QString pesos = Recortar(g.textMatrix(fila, kColumnaDeudaPesosRevendedor));
        if (HayDeuda(pesos))
            p.print({{140, pesos + QStringLiteral(" $")}});
    };
    d.totales = {{{10, Rotulo(QStringLiteral("MONTO TOTAL DE DEUDA(U$S) : "), deuda)}}};
    // An empty deudaPesos leaves a single totals line.
    if (!deudaPesos.isEmpty())
        d.totales.push_back({{10, Rotulo(QStringLiteral("MONTO TOTAL DE DEUDA($) : "), deudaPesos)}});
    return ImprimirReporteListado(d, grid, filas, pagina);
}

bool ImprimirComisionesChevrolet(const platform::GridSource& grid, int filas, int& pagina, const QString& fechaIni,
                                 const QString& fechaFin, const QString& comisiones, const QString& monto,
                                 const ComisionesEnPesos& pesos)
{
    const QString titulo = Recortar(QStringLiteral("LISTADO DE COMISIONES CHEVROLET ENTRE ")) + QLatin1Char(' ') +
                           fechaIni + kSeparadorFechas + fechaFin;
    // This is fixed to grid column 8 under "PRECIO CH.". ImprimirComisiones with
    // PrecioComisiones::Marca also reads column 8, but heads it PRECIO plus the institution's
    // name.
    return ImprimirReporteListado(
        DisenoComisiones(titulo, QStringLiteral("PRECIO CH."), 8, comisiones, monto, pesos), grid, filas, pagina);
}

bool ImprimirComisiones(const platform::GridSource& grid, int filas, int& pagina, const QString& fechaIni,
                        const QString& fechaFin, const QString& comisiones, const QString& monto,
                        const QString& institucion, PrecioComisiones precio, const ComisionesEnPesos& pesos)
{
    // Unlike the other titles, no part of this one goes through Recortar. For example, institution
    // "banco x" gives "LISTADO DE COMISIONES BANCO X ENTRE " followed by the two joined date
    // texts.
    const QString titulo = QStringLiteral("LISTADO DE COMISIONES") + QLatin1Char(' ') + institucion.toUpper() +
                           QLatin1Char(' ') + QStringLiteral("ENTRE") + QLatin1Char(' ') + fechaIni +
                           kSeparadorFechas + fechaFin;
    // A maker's commissions rest on its own price (grid column 8), named after it.
    const bool marca = precio == PrecioComisiones::Marca;
    const QString encabezado =
        marca ? QStringLiteral("PRECIO") + QLatin1Char(' ') + institucion.toUpper() : QStringLiteral("PRECIO");
    return ImprimirReporteListado(
        DisenoComisiones(titulo, encabezado, marca ? 8 : 7, comisiones, monto, pesos), grid, filas, pagina);
}
