/*
 * Lays out the customer payments listing and the customer search as DisenoListado values. Each
 * layout goes to ImprimirReporteListado with the grid, row count and page counter, and its result
 * is returned unchanged.
 */
#include "printing/ModImpresion.h"

#include "printing/Reportes.h"

using namespace impresion;

// The page counter comes before the row count in this signature, but it is passed on in
// ImprimirReporteListado's usual order.
bool ImprimirPagosCliente(const platform::GridSource& grid, int& pagina, int filas)
{
    DisenoListado d;
    d.tamanoCuerpo = 9;
    d.titulo = QStringLiteral("LISTADO DE PAGOS DEL CLIENTE");
    d.encabezados = {{10, QStringLiteral("F. PAGO")}, {25, QStringLiteral("CLI.")},   {30, QStringLiteral("NOMBRE")},
                     {80, QStringLiteral("F. DOC")},  {95, QStringLiteral("MONTO")}, {110, QStringLiteral("MONEDA")},
                     {120, QStringLiteral("TIPO")}};
    d.regla = 233;
    // Two blank lines follow the rule; grid columns 0 to 6 print in order, uncut.
    d.blancosTrasRegla = 2;
    d.columnas = {{10, 0}, {25, 1}, {30, 2}, {80, 3}, {95, 4}, {110, 5}, {120, 6}};
    d.filasPorPagina = 55;
    return ImprimirReporteListado(d, grid, filas, pagina);
}

bool ImprimirBusquedaClientes(const platform::GridSource& grid, int filas, int& pagina)
{
    DisenoListado d;
    d.cara = kCaraArial;
    d.tamanoCuerpo = 8;
    d.titulo = Recortar(QStringLiteral("REPORTE DE BUSQUEDA "));
    d.encabezados = {{5, QStringLiteral("NOMBRE")},     {40, QStringLiteral("VEHICULO")},
                     {70, QStringLiteral("TELEFONO")},  {85, QStringLiteral("DIRECCION")},
                     {125, QStringLiteral("LOCALIDAD")}, {150, QStringLiteral("CARPETA")}};
    d.regla = 214;
    // Grid column 0 is not printed: the name comes from column 1.
    d.columnas = {{5, 1, Corte::PrimerosDelRecortado, 22},  {40, 2, Corte::PrimerosDelRecortado, 21},
                  {70, 3},                                  {85, 4, Corte::PrimerosDelRecortado, 28},
                  {125, 5, Corte::PrimerosDelRecortado, 16}, {150, 6}};
    d.filasPorPagina = 75;
    return ImprimirReporteListado(d, grid, filas, pagina);
}
