#include "listings/deals/frmListadoNegociosLeasing.h"

#include "listings/frmCalendario.h"
#include "printing/ModImpresion.h"

frmListadoNegociosLeasing::frmListadoNegociosLeasing()
    : VentanaNegociosFechas({QStringLiteral("Listado de Negocios por Leasing"), QStringLiteral("LN2FL"),
                             QStringLiteral("Leasing = 1"), false})
{
    frmCalendario::registrar<frmListadoNegociosLeasing>(QStringLiteral("LN2FL"));
}

bool frmListadoNegociosLeasing::imprimir(bool fechas, int filas, int& pagina)
{
    if (fechas)
        return ImprimirNegociosLeasing2Fechas(*MSFlexGrid1, filas, pagina, txtFechaIni->text(), txtFechaFin->text(),
                                              Text1->text());
    return ImprimirNegociosLeasing(*MSFlexGrid1, filas, pagina, Text1->text());
}
