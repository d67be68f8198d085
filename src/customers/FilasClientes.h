#pragma once
// What the two customer lists share (the pick list and the listing of active
// or deactivated customers): their five columns, how a customer record is
// written into them and the frame that holds their grid.

#include "platform/FlexGrid.h"
#include "platform/Listing.h"
#include "platform/Odbc.h"

#include <QString>
#include <vector>

enum ColumnaCliente { kClienteIdent = 0, kClienteNombre = 1, kClienteCedula = 2, kClienteTelefono = 3, kClienteLocalidad = 4 };

// "Ident", "Nombre", "Cedula", "Telefono", "Localidad".
std::vector<platform::ListingColumn> ColumnasClientes();

// Ident, Nombre, Cedula, the phone read from columnaTelefono, and Ciudad.
void EscribirFilaCliente(platform::Listing& listado, const odbc::RecordSet& rs, const QString& columnaTelefono);

// The frame "Lista de Clientes" with the grid MSFlexGridClientes inside it.
platform::FlexGrid* CrearListaClientes(QWidget* padre);
