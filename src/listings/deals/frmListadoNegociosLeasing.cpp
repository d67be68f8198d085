/*
 * Sets up the leasing listing on the shared dated-deals window, giving it its caption, the
 * calendar tag "LN2FL" and the condition "Leasing = 1", and prints the grid through one of two
 * leasing reports.
 */
#include "listings/deals/frmListadoNegociosLeasing.h"

#include "listings/frmCalendario.h"
#include "printing/ModImpresion.h"

frmListadoNegociosLeasing::frmListadoNegociosLeasing()
    : VentanaNegociosFechas({QStringLiteral("Listado de Negocios por Leasing"), QStringLiteral("LN2FL"),
                             QStringLiteral("Leasing = 1"), false})
{
    frmCalendario::registrar<frmListadoNegociosLeasing>(QStringLiteral("LN2FL"));
}

bool frmListadoNegociosLeasing::imprimir(const SeleccionListada& seleccion, int filas, int& pagina)
{
    // A listing made between two dates prints with its range; any other listing uses the undated
    // report.
    if (seleccion.conFechas)
        return ImprimirNegociosLeasing2Fechas(*MSFlexGrid1, filas, pagina, seleccion.fechaIni, seleccion.fechaFin,
                                              Text1->text());
    return ImprimirNegociosLeasing(*MSFlexGrid1, filas, pagina, Text1->text());
}
