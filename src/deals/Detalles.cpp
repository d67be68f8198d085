/*
 * Routes the "Detalles" action of a deal listing to one of two replaceable openers: a refinancing
 * number goes to the refinancing opener, and any other number goes to the deal opener. Each opener
 * lives in a function-local static, built on first use, and the setters swap it in place and hand
 * back the old one.
 */
#include "deals/Detalles.h"

#include "deals/ModClientesNegocios.h"
#include "deals/frmNegociosCliente.h"
#include "receivables/frmRefinanciacionCliente.h"

#include <utility>

namespace {

AbrirNegocioFn& abrirNegocio()
{
    static AbrirNegocioFn fn = AbrirNegocio;
    return fn;
}

AbrirNegocioFn& abrirRefinanciacion()
{
    static AbrirNegocioFn fn = AbrirRefinanciacion;
    return fn;
}

} // namespace

AbrirNegocioFn setAbrirNegocio(AbrirNegocioFn abrir)
{
    return std::exchange(abrirNegocio(), std::move(abrir));
}

AbrirNegocioFn setAbrirRefinanciacion(AbrirNegocioFn abrir)
{
    return std::exchange(abrirRefinanciacion(), std::move(abrir));
}

bool PuedeAbrirDetalles(const QString& idneg)
{
    // An opener replaced by an empty std::function converts to false here, so the caller keeps
    // "Detalles" disabled for that kind of number.
    return bool(EsNumeroRefinanciacion(idneg) ? abrirRefinanciacion() : abrirNegocio());
}

void AbrirDetalles(const QString& idneg, const QString& idcli)
{
    const AbrirNegocioFn& abrir = EsNumeroRefinanciacion(idneg) ? abrirRefinanciacion() : abrirNegocio();
    if (abrir)
        abrir(idneg, idcli);
}

void Detalles(const platform::Listing& listado, int columnaNegocio, int columnaCliente)
{
    if (!listado.selectedRow())
        return;
    AbrirDetalles(listado.selected(columnaNegocio), listado.selected(columnaCliente));
}
