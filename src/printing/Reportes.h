#pragma once
// What every report printer of ModImpresion shares: the trimming and the two
// cuts of cell texts, the page header, the blank lines, the rows-per-page rule
// and the listing layout, which turns a report's description (title, headings,
// rule, detail columns with their cuts, rows per page, totals) into pages.
//
// Terms: a closed blank line holds single blanks at columns 50 and 100 and ends
// its line; an open blank line holds single blanks at columns 20, 50 and 80 (or
// the columns named) and leaves the print position after the last one. A blank
// takes its width like any text (the next item at the same column goes to the
// next line) and shows nothing.

#include "platform/GridSource.h"
#include "platform/Printer.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

namespace impresion {

// Blanks removed from both ends (only blanks).
QString Recortar(const QString& texto);

enum class Corte {
    Entero,               // the whole text, trimmed
    PrimerosDelRecortado, // the first n characters of the trimmed text (then trimmed)
    RecortadoDePrimeros,  // the first n characters of the untouched text, trimmed
};
QString Cortar(const QString& celda, Corte corte, int largo);

// The face of the reports whose layout names none and whose columns hold
// their texts better in it than in the printer's default face (Times New
// Roman): upper-case names and vehicles run wider in Times New Roman than the
// average character its columns are counted in. Set as their face, once, at
// the first page start.
inline const QString kCaraArial = QStringLiteral("Arial");

// A single blank, as the blank lines print it.
inline const QString kBlanco = QStringLiteral(" ");

void BlancoCerrado(platform::Printer& p);
void BlancoAbierto(platform::Printer& p, std::initializer_list<int> columnas = {20, 50, 80});

// The page header: "Pagina : " and the page number at column 10, "Fecha : "
// and today's date at columnaFecha (open), "Hora : " and the time at
// columnaFecha (closed). Date and time are read now, at every page.
void CabeceraPagina(platform::Printer& p, int pagina, int columnaFecha);

// The rows-per-page rule over rows 1 to filas (already limited to the grid):
// before each row the counter on the page goes up by paso; when it is then
// greater than porPagina a new page is started, the page counter goes up by 1,
// nuevaPagina prints the page start again and the counter goes back to 0.
// Then fila prints the row.
void RecorrerFilas(int filas, int porPagina, int paso, int& pagina, const std::function<void()>& nuevaPagina,
                   const std::function<void(int)>& fila);

// The last grid row to print for a caller's row count.
int UltimaFila(const platform::GridSource& grid, int filas);

struct Encabezado {
    int columna;
    QString texto;
};

struct ColumnaDetalle {
    int columna;  // where it prints
    int celda;    // the grid column read
    Corte corte = Corte::Entero;
    int largo = 0;
};

// A report of the listing layout. Every page: position 500, 500; portrait;
// 7 points; the page header with the date at column 35; two closed blank
// lines; the title size; two closed blank lines; the title; two open blank
// lines; [despuesDelTitulo, the body size without bold, two open blank lines];
// the headings; the rule; the blank lines after it. Then the rows and the
// totals block, and the end of the document.
struct DisenoListado {
    double tamanoCuerpo = 9;
    QString cara;                    // face set once, at the first page start (none: the printer's default)
    QString caraCuerpo;              // face set with the body size on the first page, styles off
    double tamanoTitulo = 0;         // 0: the body size
    bool tituloNegrita = false;
    int columnaTitulo = 40;
    QString titulo;                  // as printed (literals already trimmed)
    std::function<void(platform::Printer&)> despuesDelTitulo;
    std::vector<Encabezado> encabezados;
    int regla = 0;                   // dashes, at the first heading's column
    int reglaPaginasSiguientes = 0;  // 0: the same as the first page
    int blancosTrasRegla = 1;
    std::vector<ColumnaDetalle> columnas;
    int filasPorPagina = 55;
    int pasoPorFila = 1;
    bool blancoTrasDetalle = false;
    // Printed after each detail line (after its open blank line, if any).
    std::function<void(platform::Printer&, const platform::GridSource&, int fila)> trasDetalle;
    // The totals block: its size (0: the body size), two open blank lines at
    // columns 30, 50 and 70, then these statements (open), where an empty one
    // is one more open blank line at 30, 50 and 70. None: no totals block.
    double tamanoTotales = 0;
    std::vector<std::vector<platform::PrintItem>> totales;
    // Printed after the totals block, before the end of the document.
    std::function<void(platform::Printer&)> trasTotales;
};

// Prints the report on the program's printer. True when the document went to
// the printer; on a failure the user has been told and nothing was printed.
bool ImprimirReporteListado(const DisenoListado& diseno, const platform::GridSource& grid, int filas, int& pagina);

} // namespace impresion
