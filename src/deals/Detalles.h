#pragma once
// "Detalles" of the deal lists: opens the deal of the selected row. A
// refinancing number (the whole text a number of 100000 or more) opens the
// refinancing window, any other deal number the deal window; each with lugar
// "Edicion", idneg the deal number and idcli the customer number, modally.
// The deal window and the refinancing window are the openers from the start;
// setAbrirNegocio and setAbrirRefinanciacion replace them (tests).

#include "platform/Listing.h"

#include <QString>
#include <functional>

using AbrirNegocioFn = std::function<void(const QString& idneg, const QString& idcli)>;

// Registers the opener of the deal window / of the refinancing window; returns
// the previous one (tests restore it).
AbrirNegocioFn setAbrirNegocio(AbrirNegocioFn abrir);
AbrirNegocioFn setAbrirRefinanciacion(AbrirNegocioFn abrir);

// True when "Detalles" has a window to open deal idneg in (none when its
// opener has been replaced by an empty one).
bool PuedeAbrirDetalles(const QString& idneg);

// Opens deal idneg of customer idcli in the window its number calls for.
// Nothing happens when that window has registered no opener.
void AbrirDetalles(const QString& idneg, const QString& idcli);

// The "Detalles" action of a listing: takes the deal number and the customer
// number from the selected row's columns; nothing without a filled row selected.
void Detalles(const platform::Listing& listado, int columnaNegocio, int columnaCliente);
