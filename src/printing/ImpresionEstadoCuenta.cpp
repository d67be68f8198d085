// The ledger statement of a customer, in the account layout: every page starts
// with the page header at 8 points, the title with the customer's name, the
// currency line, the headings and a rule; the detail cells print as the grid
// holds them, neither cut nor trimmed.
#include "printing/ModImpresion.h"
#include "printing/Reportes.h"

using namespace impresion;
using platform::PrintItem;
using platform::Printer;

bool ImprimirEstadoCuenta(const platform::GridSource& grid, int filas, int& pagina, const QString& nombre,
                          const QString& moneda, const QString& saldo)
{
    Printer& p = platform::printer();
    bool primeraPagina = true;

    auto inicioPagina = [&] {
        p.setCurrentX(500);
        p.setCurrentY(500);
        BlancoAbierto(p);
        BlancoAbierto(p);
        p.setFontSize(8);
        CabeceraPagina(p, pagina, 120);
        BlancoAbierto(p);
        BlancoAbierto(p);
        p.setFontSize(14);
        p.print({{15, Recortar(QStringLiteral("ESTADO DE CUENTA DEL CLIENTE ")) + QStringLiteral(" - ") + nombre.toUpper()}});
        BlancoAbierto(p);
        BlancoAbierto(p);
        p.setFontSize(primeraPagina ? 11 : 12);
        // The label keeps its blank: it separates it from the currency.
        p.print({{10, QStringLiteral("Moneda : ").toUpper() + moneda.toUpper()}});
        BlancoAbierto(p);
        BlancoAbierto(p);
        BlancoAbierto(p, {50});
        p.setFontSize(9);
        p.print({{10, QStringLiteral("FECHA")},
                 {30, QStringLiteral("TIPO")},
                 {60, QStringLiteral("CONCEPTO")},
                 {100, QStringLiteral("DEBE")},
                 {120, QStringLiteral("HABER")},
                 {140, QStringLiteral("SALDO")}});
        p.print({{10, QString(202, QLatin1Char('-'))}});
        BlancoAbierto(p);
        BlancoAbierto(p);
        primeraPagina = false;
    };

    inicioPagina();
    RecorrerFilas(UltimaFila(grid, filas), 60, 1, pagina, inicioPagina, [&](int r) {
        p.setFontSize(9);
        p.print({{10, grid.textMatrix(r, 0)},
                 {30, grid.textMatrix(r, 1)},
                 {60, grid.textMatrix(r, 2)},
                 {100, grid.textMatrix(r, 3)},
                 {120, grid.textMatrix(r, 4)},
                 {140, grid.textMatrix(r, 5)}});
    });

    p.setFontSize(11);
    BlancoAbierto(p);
    BlancoAbierto(p);
    BlancoAbierto(p);
    p.print({{10, Recortar(QStringLiteral("SALDO : ")) + QStringLiteral("  ") + saldo}});
    return p.endDoc().ok;
}
