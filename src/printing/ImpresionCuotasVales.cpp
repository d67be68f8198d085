// The reports of the dues and collections listings: a customer's dues side by
// side, dues or collections between two dates, dues of one amount and the
// collection of a month.
#include "printing/ModImpresion.h"

#include "platform/Regional.h"
#include "printing/Reportes.h"

using namespace impresion;
using platform::PrintItem;
using platform::Printer;

namespace {

// Currency mark put after peso figures on the statement and on the monthly collection total.
const QString kPesos = QStringLiteral("$");

// True when any given figure is not empty; the statement switches its amounts and totals to the
// peso layout on this.
bool HayPesos(std::initializer_list<QString> figuras)
{
    for (const QString& f : figuras)
        if (!f.isEmpty())
            return true;
    return false;
}

// A single blank at column 50, open.
void Blanco50(Printer& p)
{
    p.print({{50, kBlanco}});
}

// The listing layout shared by the dues of one amount and the collection of a month.
DisenoListado DisenoPorValor(const QString& titulo, int filasPorPagina)
{
    DisenoListado d;
    d.cara = QStringLiteral("Calibri");
    d.tamanoCuerpo = 9;
    d.titulo = titulo;
    d.encabezados = {{10, QStringLiteral("CLIENTE")},     {60, QStringLiteral("MONTO")}, {75, QStringLiteral("MONEDA")},
                     {85, QStringLiteral("VENCIMIENTO")}, {100, QStringLiteral("PAGO")}, {110, QStringLiteral("TIPO")}};
    d.regla = 205;
    // Each entry puts a grid column under the header at the same position: grid column 0 at 10
    // under CLIENTE through column 5 at 110 under TIPO.
    d.columnas = {{10, 0}, {60, 1}, {75, 2}, {85, 3}, {100, 4}, {110, 5}};
    // The value listing passes 65 rows per page and the monthly collection 55.
    d.filasPorPagina = filasPorPagina;
    return d;
}

std::vector<PrintItem> LineaCantidadTotal(const QString& cantidad, const QString& total)
{
    // Both value-based listings put the count at 10 and the total at 60, under the CLIENTE and
    // MONTO heads.
    return {{10, Recortar(QStringLiteral("CANTIDAD : ")) + QLatin1Char(' ') + cantidad},
            {60, Recortar(QStringLiteral("TOTAL : ")) + QLatin1Char(' ') + total}};
}

} // namespace

// Prints cuotas and vales in two columns, row i of each grid on one line, then the totals and
// balance in moneda and, when any peso figure is filled, their peso twins with the $ mark; returns
// the ok flag of endDoc.
bool ImprimirDeudaCliente(const platform::GridSource& cuotas, const platform::GridSource& vales, int& pagina,
                          const QString& /*cliente: not printed*/, const QString& nombre, const QString& saldo,
                          const QString& totalCuotas, const QString& totalVales, const QString& moneda,
                          int filasCuotas, int filasVales, const QString& telefono, const QString& saldoPesos,
                          const QString& cuotasPesos, const QString& valesPesos)
{
    Printer& p = platform::printer();
    const bool conPesos = HayPesos({saldoPesos, cuotasPesos, valesPesos});
    bool primeraPagina = true;

    // Run once here and handed to RecorrerFilas; primeraPagina, captured by reference, is cleared
    // at the end so every later call takes the second branch.
    auto inicioPagina = [&] {
        p.setCurrentX(500);
        p.setCurrentY(500);
        p.setFontSize(8);
        Blanco50(p);
        Blanco50(p);
        CabeceraPagina(p, pagina, 120);
        if (primeraPagina) {
            BlancoAbierto(p, {50, 90});
            BlancoAbierto(p, {50, 90});
        } else {
            Blanco50(p);
        }
        p.setFontSize(12);
        p.print({{10, Recortar(QStringLiteral("ESTADO DE CUENTA DEL CLIENTE : ")) + nombre.toUpper()}});
        Blanco50(p);
        Blanco50(p);
        p.setFontSize(9);
        p.print({{13, Recortar(QStringLiteral("TELEFONO : ")) + telefono}});
        p.setFontSize(12);
        // The first page takes 2 + 4 blank lines before the CUOTAS and VALES heads, later pages 1
        // + 5, six either way.
        for (int i = 0; i < (primeraPagina ? 4 : 5); ++i)
            BlancoAbierto(p, {50, 90});
        p.print({{20, QStringLiteral("CUOTAS")}, {70, QStringLiteral("VALES")}});
        Blanco50(p);
        Blanco50(p);
        p.setFontSize(8);
        for (int i = 0; i < 4; ++i)
            Blanco50(p);
        primeraPagina = false;
    };

    // An amount as printed: with peso documents in the statement, followed by its currency.
    const auto monto = [&](const platform::GridSource& grid, int r) {
        // Grid column 1 holds the amount and column 2 its currency: with peso documents, 150 and $
        // print as "150 $"; an empty amount stays empty so no lone currency prints.
        const QString cifra = Recortar(grid.textMatrix(r, 1));
        if (!conPesos || cifra.isEmpty())
            return cifra;
        return Recortar(cifra + QLatin1Char(' ') + Recortar(grid.textMatrix(r, 2)));
    };

    inicioPagina();
    const int nCuotas = UltimaFila(cuotas, filasCuotas);
    const int nVales = UltimaFila(vales, filasVales);
    // Rows run from 1 to the larger of the two counts, 65 per page.
    RecorrerFilas(std::max(nCuotas, nVales), 65, 1, pagina, inicioPagina, [&](int i) {
        p.setFontSize(8);
        // For 4 cuotas and 10 vales, rows 5 to 10 print only the vales at 85 and 145; the reverse
        // case prints only the cuotas at 10 and 70.
        if (i > nCuotas)
            p.print({{85, Recortar(vales.textMatrix(i, 0))}, {145, monto(vales, i)}});
        else if (i > nVales)
            p.print({{10, Recortar(cuotas.textMatrix(i, 0))}, {70, monto(cuotas, i)}});
        else
            p.print({{10, Recortar(cuotas.textMatrix(i, 0))},
                     {70, monto(cuotas, i)},
                     {85, Recortar(vales.textMatrix(i, 0))},
                     {145, monto(vales, i)}});
    });

    // The labels are built once and shared by the moneda line and the peso line, so both read
    // alike.
    const QString totalCuotasLabel = Recortar(QStringLiteral("TOTAL CUOTAS :  ")) + QLatin1Char(' ');
    const QString totalValesLabel = Recortar(QStringLiteral("TOTAL VALES :  ")) + QLatin1Char(' ');
    const QString saldoLabel = Recortar(QStringLiteral("SALDO A LA FECHA: "));
    const auto conMoneda = [](const QString& cifra, const QString& m) { return cifra + QLatin1Char(' ') + m; };

    BlancoAbierto(p, {50, 100});
    BlancoAbierto(p, {50, 100});
    p.print({{10, totalCuotasLabel + conMoneda(totalCuotas, moneda)},
             {85, totalValesLabel + conMoneda(totalVales, moneda)}});
    // The peso totals take a line of their own under the moneda totals, only when some peso figure
    // was given.
    if (conPesos) {
        BlancoAbierto(p, {50, 100});
        p.print({{10, totalCuotasLabel + conMoneda(cuotasPesos, kPesos)},
                 {85, totalValesLabel + conMoneda(valesPesos, kPesos)}});
    }
    BlancoAbierto(p, {50, 100});
    BlancoAbierto(p, {50, 100});
    p.setFontSize(12);
    p.print({{30, saldoLabel + conMoneda(saldo, moneda)}});
    if (conPesos) {
        BlancoAbierto(p, {50, 100});
        p.print({{30, saldoLabel + conMoneda(saldoPesos, kPesos)}});
    }
    return p.endDoc().ok;
}

bool ImprimirCuotasValesFechas(const platform::GridSource& grid, int filas, int& pagina, const QString& fechaIni,
                               const QString& fechaFin, const QString& totalPesos, const QString& totalDolares,
                               const QString& tipo)
{
    QString titulo;
    // Any tipo other than VALE, CUOTA and VALE COBRADO gets the collected-cuotas title.
    if (tipo == QLatin1String("VALE"))
        titulo = QStringLiteral("LISTADO DE VALES POR COBRAR ENTRE ");
    else if (tipo == QLatin1String("CUOTA"))
        titulo = QStringLiteral("LISTADO DE CUOTAS POR COBRAR ENTRE ");
    else if (tipo == QLatin1String("VALE COBRADO"))
        titulo = QStringLiteral("LISTADO DE VALES COBRADOS ENTRE ");
    else
        titulo = QStringLiteral("LISTADO DE CUOTAS COBRADAS ENTRE ");

    // A total that reads as a number (as the window shows it) prints in the
    // fixed two-decimal form, any other text as it is.
    const auto fijo = [](const QString& total) { return platform::Regional::instance().fixedTyped(total); };

    DisenoListado d;
    d.tamanoCuerpo = 9;
    // The title joins the trimmed heading, one blank and the two dates around a spaced dash.
    d.titulo = Recortar(titulo) + QLatin1Char(' ') + fechaIni + QStringLiteral("  -  ") + fechaFin;
    d.encabezados = {{10, QStringLiteral("FECHA")},
                     {25, QStringLiteral("CLIENTE")},
                     {40, QStringLiteral("NOMBRE")},
                     {105, QStringLiteral("MONTO")},
                     {115, QStringLiteral("MON.")}};
    d.regla = 195;
    d.reglaPaginasSiguientes = 193;
    // Grid columns 0 to 4 go under the five heads; the name in column 2 is cut to 48 with
    // Corte::PrimerosDelRecortado.
    d.columnas = {{10, 0}, {25, 1}, {40, 2, Corte::PrimerosDelRecortado, 48}, {105, 3}, {115, 4}};
    d.filasPorPagina = 62;
    d.pasoPorFila = 2;
    d.blancoTrasDetalle = true;
    d.tamanoTotales = 11;
    // Three totals lines: pesos, an empty entry, then dollars, both figures passed through fijo.
    d.totales = {{{20, Recortar(QStringLiteral("TOTAL PESOS : ")) + QLatin1Char(' ') + fijo(totalPesos)}},
                 {},
                 {{20, Recortar(QStringLiteral("TOTAL DOLARES : ")) + QLatin1Char(' ') + fijo(totalDolares)}}};
    return ImprimirReporteListado(d, grid, filas, pagina);
}

bool ImprimirListadoPorValor(const platform::GridSource& grid, int filas, int& pagina, const QString& fechaIni,
                             const QString& fechaFin, const QString& cantidad, const QString& total)
{
    DisenoListado d = DisenoPorValor(Recortar(QStringLiteral("LISTADO POR VALOR ")) + QLatin1Char(' ') + fechaIni
                                         + QStringLiteral("  -  ") + fechaFin,
                                     65);
    // The count-and-total line followed by an empty entry.
    d.totales = {LineaCantidadTotal(cantidad, total), {}};
    return ImprimirReporteListado(d, grid, filas, pagina);
}

bool ImprimirCobranzaMensual(const platform::GridSource& grid, int filas, int& pagina, const QString& mes,
                             const QString& anio, const QString& cantidad, const QString& total,
                             const QString& totalPesos)
{
    DisenoListado d = DisenoPorValor(
        Recortar(QStringLiteral("LISTADO DE COBRANZA ")) + QLatin1Char(' ') + mes + QStringLiteral("  -  ") + anio, 55);
    d.totales = {LineaCantidadTotal(cantidad, total)};
    // Without a peso total the totals are the count-and-total line and one empty entry, as in the
    // value listing; with it, an empty entry and the peso total at 60 come between them.
    if (!totalPesos.isEmpty()) {
        d.totales.push_back({});
        d.totales.push_back({{60, Recortar(QStringLiteral("TOTAL : ")) + QLatin1Char(' ') + totalPesos
                                      + QLatin1Char(' ') + kPesos}});
    }
    d.totales.push_back({});
    return ImprimirReporteListado(d, grid, filas, pagina);
}
