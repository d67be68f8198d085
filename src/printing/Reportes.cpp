/*
 * Helpers for text reports on the platform printer: trimming and cutting cell texts, blank lines,
 * the page header, a row loop that breaks pages, and ImprimirReporteListado, which prints a
 * DisenoListado over a grid. ImprimirReporteListado prints the page start through a lambda and
 * hands that lambda to RecorrerFilas as the new-page callback. It fills one reused detail vector
 * per row from grid cells through Cortar, then prints the totals and ends the document. The page
 * counter is passed by reference, so the caller's count grows with every page break.
 */
#include "printing/Reportes.h"

#include "platform/Clock.h"
#include "platform/Regional.h"

#include <algorithm>

using platform::LineEnd;
using platform::PrintItem;
using platform::Printer;

namespace impresion {

// Only the space character is stripped, so tabs and other whitespace stay, unlike
// QString::trimmed; an all-blank text gives an empty result because inicio reaches fin.
QString Recortar(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    while (inicio < fin && texto[inicio] == QLatin1Char(' '))
        ++inicio;
    while (fin > inicio && texto[fin - 1] == QLatin1Char(' '))
        --fin;
    return texto.mid(inicio, fin - inicio);
}

// largo is used only by the two cut modes; with celda "  ABCDEF" and largo 4, PrimerosDelRecortado
// trims first and gives "ABCD", while RecortadoDePrimeros cuts first to "  AB" and gives "AB".
QString Cortar(const QString& celda, Corte corte, int largo)
{
    switch (corte) {
    case Corte::Entero:
        return Recortar(celda);
    case Corte::PrimerosDelRecortado:
        return Recortar(Recortar(celda).left(largo));
    case Corte::RecortadoDePrimeros:
        return Recortar(celda.left(largo));
    }
    // Reached only for a value outside the enum, which is then treated as Entero.
    return Recortar(celda);
}

void BlancoCerrado(Printer& p)
{
    p.print({{50, kBlanco}, {100, kBlanco}}, LineEnd::Closed);
}

// No line end is sent, so the print position stays after the last blank.
void BlancoAbierto(Printer& p, std::initializer_list<int> columnas)
{
    std::vector<PrintItem> items;
    for (int c : columnas)
        items.push_back({c, kBlanco});
    p.print(items);
}

void CabeceraPagina(Printer& p, int pagina, int columnaFecha)
{
    // Read on every call, so pages printed across a minute boundary show different times.
    const QDateTime ahora = platform::currentDateTime();
    const auto& regional = platform::Regional::instance();
    p.print({{10, Recortar(QStringLiteral("Pagina : ") + QString::number(pagina))},
             {columnaFecha, Recortar(QStringLiteral("Fecha : ") + regional.shortDate(ahora.date()))}});
    p.print({{columnaFecha, Recortar(QStringLiteral("Hora : ") + regional.time(ahora.time()))}}, LineEnd::Closed);
}

// With porPagina 55 and paso 1, rows 1 to 55 raise the counter to 55; row 56 makes it 56, which
// breaks the page and resets the counter to 0 before the row prints. The row that breaks the page
// is therefore not counted, and later pages hold 56 rows. With filas 0 or less nothing is printed.
void RecorrerFilas(int filas, int porPagina, int paso, int& pagina, const std::function<void()>& nuevaPagina,
                   const std::function<void(int)>& fila)
{
    int enPagina = 0;
    for (int r = 1; r <= filas; ++r) {
        enPagina += paso;
        if (enPagina > porPagina) {
            platform::printer().newPage();
            ++pagina;
            nuevaPagina();
            enPagina = 0;
        }
        fila(r);
    }
}

// The count is clamped to the range 0 to lastRow: filas 100 with lastRow 40 gives 40, and a
// negative filas gives 0.
int UltimaFila(const platform::GridSource& grid, int filas)
{
    return std::max(0, std::min(filas, grid.lastRow()));
}

bool ImprimirReporteListado(const DisenoListado& d, const platform::GridSource& grid, int filas, int& pagina)
{
    Printer& p = platform::printer();
    bool primeraPagina = true;

    // Runs once before the rows and again after each newPage. It captures by reference, so
    // primeraPagina, cleared at its end, also controls every later call.
    auto inicioPagina = [&] {
        // The face is set only on the first page; later pages keep whatever face the printer has
        // by then.
        if (primeraPagina && !d.cara.isEmpty())
            p.setFontName(d.cara);
        p.setCurrentX(500);
        p.setCurrentY(500);
        p.setOrientation(platform::PageOrientation::Portrait);
        p.setFontSize(7);
        CabeceraPagina(p, pagina, 35);
        BlancoCerrado(p);
        BlancoCerrado(p);

        if (primeraPagina && !d.caraCuerpo.isEmpty()) {
            p.setFontName(d.caraCuerpo);
            p.setFontBold(false);
            p.setFontItalic(false);
            p.setFontUnderline(false);
        }
        p.setFontSize(d.tamanoTitulo > 0 ? d.tamanoTitulo : d.tamanoCuerpo);
        if (d.tituloNegrita)
            p.setFontBold(true);
        BlancoCerrado(p);
        BlancoCerrado(p);
        p.print({{d.columnaTitulo, d.titulo}});
        BlancoAbierto(p);
        BlancoAbierto(p);
        // With the hook, the body size and no bold are restored for the headings; without it, the
        // headings keep the title size and bold.
        if (d.despuesDelTitulo) {
            d.despuesDelTitulo(p);
            p.setFontSize(d.tamanoCuerpo);
            p.setFontBold(false);
            BlancoAbierto(p);
            BlancoAbierto(p);
        }

        std::vector<PrintItem> encabezados;
        for (const auto& e : d.encabezados)
            encabezados.push_back({e.columna, Recortar(e.texto)});
        p.print(encabezados);
        // For example, regla 80 with reglaPaginasSiguientes 60 prints 80 dashes on page 1 and 60
        // on the pages after it.
        const int regla = !primeraPagina && d.reglaPaginasSiguientes > 0 ? d.reglaPaginasSiguientes : d.regla;
        // With no headings the rule is printed at column 1.
        const int columnaRegla = d.encabezados.empty() ? 1 : d.encabezados.front().columna;
        p.print({{columnaRegla, QString(regla, QLatin1Char('-'))}});
        for (int i = 0; i < d.blancosTrasRegla; ++i)
            BlancoAbierto(p);
        primeraPagina = false;
    };

    inicioPagina();
    // Sized once; each row overwrites every slot, so no item from the previous row remains.
    std::vector<PrintItem> detalle(d.columnas.size());
    RecorrerFilas(UltimaFila(grid, filas), d.filasPorPagina, d.pasoPorFila, pagina, inicioPagina, [&](int r) {
        // Reset for each row because trasDetalle or a page start may have changed the size.
        p.setFontSize(d.tamanoCuerpo);
        for (size_t i = 0; i < d.columnas.size(); ++i) {
            const auto& c = d.columnas[i];
            detalle[i] = {c.columna, Cortar(grid.textMatrix(r, c.celda), c.corte, c.largo)};
        }
        p.print(detalle);
        if (d.blancoTrasDetalle)
            BlancoAbierto(p);
        if (d.trasDetalle)
            d.trasDetalle(p, grid, r);
    });

    // The totals block prints only when there are totals lines, while trasTotales runs either way.
    if (!d.totales.empty()) {
        p.setFontSize(d.tamanoTotales > 0 ? d.tamanoTotales : d.tamanoCuerpo);
        BlancoAbierto(p, {30, 50, 70});
        BlancoAbierto(p, {30, 50, 70});
        for (const auto& linea : d.totales) {
            if (linea.empty())
                BlancoAbierto(p, {30, 50, 70});
            else
                p.print(linea);
        }
    }
    if (d.trasTotales)
        d.trasTotales(p);
    return p.endDoc().ok;
}

} // namespace impresion
