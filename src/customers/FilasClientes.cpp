/*
 * Shared pieces of the customer grids: the column list, a writer that copies one record into a
 * listing row, and the frame that holds the grid. The column order here must match the
 * ColumnaCliente indexes that EscribirFilaCliente writes into.
 */
#include "customers/FilasClientes.h"

#include "platform/Appearance.h"

#include <QGroupBox>

std::vector<platform::ListingColumn> ColumnasClientes()
{
    // Position n here is index n of ColumnaCliente, 0 Ident through 4 Localidad.
    return {{QStringLiteral("Ident"), 1000},
            {QStringLiteral("Nombre"), 6000},
            {QStringLiteral("Cedula"), 1500},
            {QStringLiteral("Telefono"), 1500},
            {QStringLiteral("Localidad"), 2000}};
}

void EscribirFilaCliente(platform::Listing& listado, const odbc::RecordSet& rs, const QString& columnaTelefono)
{
    listado.set(kClienteIdent, rs[QStringLiteral("Ident")].toString());
    listado.set(kClienteNombre, rs[QStringLiteral("Nombre")].toString());
    listado.set(kClienteCedula, rs[QStringLiteral("Cedula")].toString());
    // The phone is read by the column name the caller passes, so each query chooses which phone
    // column it returns.
    listado.set(kClienteTelefono, rs[columnaTelefono].toString());
    // The Localidad column is filled from the Ciudad field.
    listado.set(kClienteLocalidad, rs[QStringLiteral("Ciudad")].toString());
}

platform::FlexGrid* CrearListaClientes(QWidget* padre)
{
    // The frame is created under padre and the grid inside it; only the grid is returned.
    auto* marco = platform::control<QGroupBox>(padre, QStringLiteral("Frame1"), 120, 60, 12480, 6600);
    marco->setTitle(QStringLiteral("Lista de Clientes"));
    return platform::control<platform::FlexGrid>(marco, QStringLiteral("MSFlexGridClientes"), 120, 300, 12240, 6180);
}
