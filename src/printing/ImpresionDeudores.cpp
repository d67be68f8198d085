// The two debtor reports (account layout): each debtor row takes a closed
// detail line and an open blank line; the totals close the report, with the
// peso totals on a line of their own when the listing had peso rows.
#include "printing/ModImpresion.h"

#include "printing/Reportes.h"

#include <vector>

using namespace impresion;
using platform::LineEnd;
using platform::PrintItem;
using platform::Printer;

namespace {

// Everything that differs between the two debtor reports; each columnas entry pairs a print
// position with a grid column and, where given, a cut and length for Cortar.
struct DisenoDeudores {
    QString titulo;
    std::vector<Encabezado> encabezados;
    int regla;
    std::vector<ColumnaDetalle> columnas;
    int filasPorPagina;
    std::vector<PrintItem> totales;
    std::vector<PrintItem> totalesPesos;   // empty: no peso line
};

// A label trimmed and joined to its text with one blank.
QString Rotulo(const QString& etiqueta, const QString& texto)
{
    return Recortar(etiqueta) + QLatin1Char(' ') + texto;
}

// The peso twin of a total: the same label, the figure and " $".
QString RotuloPesos(const QString& etiqueta, const QString& texto)
{
    return Rotulo(etiqueta, texto) + QStringLiteral(" $");
}

// Prints a page head through inicioPagina, then for each grid row from 1 to UltimaFila a closed
// detail line and an open blank, then the totals; returns the ok flag of endDoc.
bool ImprimirDeudoresDiseno(const DisenoDeudores& d, const platform::GridSource& grid, int filas, int& pagina)
{
    Printer& p = platform::printer();

    // Run once here and handed to RecorrerFilas with pagina; the headings go on a closed line,
    // followed by a rule of d.regla dashes, 267 for the full debtor list.
    auto inicioPagina = [&] {
        p.setCurrentX(500);
        p.setCurrentY(500);
        BlancoAbierto(p);
        BlancoAbierto(p);
        p.setFontSize(8);
        CabeceraPagina(p, pagina, 120);
        BlancoAbierto(p);
        BlancoAbierto(p);
        p.setFontSize(16);
        p.setFontName(QStringLiteral("Calibri"));
        p.print({{15, d.titulo}});
        BlancoAbierto(p);
        p.setFontSize(9);
        BlancoAbierto(p);
        std::vector<PrintItem> encabezados;
        for (const auto& e : d.encabezados)
            encabezados.push_back({e.columna, Recortar(e.texto)});
        p.print(encabezados, LineEnd::Closed);
        p.print({{5, QString(d.regla, QLatin1Char('-'))}});
        BlancoAbierto(p);
        BlancoAbierto(p);
    };

    inicioPagina();
    // Sized once and overwritten slot by slot on each row, so every detail line has one item per
    // column.
    std::vector<PrintItem> detalle(d.columnas.size());
    RecorrerFilas(UltimaFila(grid, filas), d.filasPorPagina, 1, pagina, inicioPagina, [&](int r) {
        p.setFontSize(9);
        for (size_t i = 0; i < d.columnas.size(); ++i) {
            const auto& c = d.columnas[i];
            detalle[i] = {c.columna, Cortar(grid.textMatrix(r, c.celda), c.corte, c.largo)};
        }
        p.print(detalle, LineEnd::Closed);
        BlancoAbierto(p);
    });

    p.setFontSize(9);
    BlancoAbierto(p);
    BlancoAbierto(p);
    // The peso line, when present, sits one open blank below the main totals.
    p.print(d.totales);
    if (!d.totalesPesos.empty()) {
        BlancoAbierto(p);
        p.print(d.totalesPesos);
    }
    return p.endDoc().ok;
}

// True when any given text is not empty.
bool AlgunoLleno(std::initializer_list<QString> textos)
{
    for (const QString& t : textos)
        if (!t.isEmpty())
            return true;
    return false;
}

} // namespace

bool ImprimirDeudores(const platform::GridSource& grid, int filas, int& pagina, const QString& cantidad,
                      const QString& vencido, const QString& porVencer, const QString& total,
                      const QString& vencidoPesos, const QString& porVencerPesos, const QString& totalPesos)
{
    DisenoDeudores d;
    d.titulo = QStringLiteral("LISTADO DE DEUDORES");
    d.encabezados = {{5, QStringLiteral("NOMBRE")},         {48, QStringLiteral("TELEFONOS")},
                     {70, QStringLiteral("SALDO VENC.")},   {85, QStringLiteral("SALDO x VENC.")},
                     {100, QStringLiteral("SALDO TOTAL.")}, {112, QStringLiteral("ULTIMO PAGO")},
                     {130, QStringLiteral("MON.")}};
    d.regla = 267;
    // Grid column 0 is not printed; the name in column 1 is cut to 44 with
    // Corte::RecortadoDePrimeros.
    d.columnas = {{5, 1, Corte::RecortadoDePrimeros, 44}, {48, 2}, {70, 3}, {85, 4}, {100, 5}, {112, 6}, {130, 7}};
    d.filasPorPagina = 25;
    const QString lVencido = QStringLiteral("SALDO VENCIDO : ");
    const QString lPorVencer = QStringLiteral("SALDO POR VENCER : ");
    const QString lTotal = QStringLiteral("SALDO TOTAL : ");
    d.totales = {{20, Rotulo(QStringLiteral("TOTAL : "), cantidad)},
                 {40, Rotulo(lVencido, vencido)},
                 {65, Rotulo(lPorVencer, porVencer)},
                 {95, Rotulo(lTotal, total)}};
    // One filled peso figure is enough for the whole peso line, so empty ones still print their
    // label and the $ mark.
    if (AlgunoLleno({vencidoPesos, porVencerPesos, totalPesos}))
        d.totalesPesos = {{40, RotuloPesos(lVencido, vencidoPesos)},
                          {65, RotuloPesos(lPorVencer, porVencerPesos)},
                          {95, RotuloPesos(lTotal, totalPesos)}};
    return ImprimirDeudoresDiseno(d, grid, filas, pagina);
}

bool ImprimirDeudoresVencido(const platform::GridSource& grid, int filas, int& pagina, const QString& vencido,
                             const QString& vencidoPesos)
{
    DisenoDeudores d;
    d.titulo = QStringLiteral("LISTADO DE DEUDORES CON SALDO VENCIDO");
    d.encabezados = {{5, QStringLiteral("NOMBRE")},
                     {60, QStringLiteral("TELEFONOS")},
                     {100, QStringLiteral("SALDO VENC.")},
                     {115, QStringLiteral("ULTIMO PAGO")},
                     {133, QStringLiteral("MON.")}};
    d.regla = 229;
    d.columnas = {{5, 1, Corte::RecortadoDePrimeros, 44}, {60, 2}, {100, 3}, {115, 4}, {133, 5}};
    d.filasPorPagina = 28;
    const QString lVencido = QStringLiteral("SALDO VENCIDO : ");
    // Only the overdue total prints, at 20; its peso twin goes under it when vencidoPesos is
    // filled.
    d.totales = {{20, Rotulo(lVencido, vencido)}};
    if (!vencidoPesos.isEmpty())
        d.totalesPesos = {{20, RotuloPesos(lVencido, vencidoPesos)}};
    return ImprimirDeudoresDiseno(d, grid, filas, pagina);
}
