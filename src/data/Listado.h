#pragma once
// The fill of a listing grid from one query: opens the connection, runs the
// query in slot rs, clears the grid and writes its headers, writes one row per
// record that the filter lets through (fila and totals kept by the Listing),
// and closes the connection. Runs inside the action guard: on a database
// failure the fill stops, the connection is closed and the rows written so far
// stay. Returns whether the fill ran to its end.
//
//   LlenarListado(listado, "select * from Revendedores order by Ident", {},
//                 [&](const odbc::RecordSet& rs) {
//                     listado.set(0, rs["Ident"].toString());
//                     listado.set(1, rs["Nombre"].toString());
//                 });

#include "platform/Listing.h"
#include "platform/Odbc.h"

#include <QString>
#include <QVariantList>
#include <functional>

using EscribirFila = std::function<void(const odbc::RecordSet& rs)>;
using FiltroFila = std::function<bool(const odbc::RecordSet& rs)>;

bool LlenarListado(platform::Listing& listado, const QString& sql, const QVariantList& valores,
                   const EscribirFila& escribir, const FiltroFila& filtro = {});

// The LIKE pattern of a contains-search, bound as a parameter: the text between
// two "%" ("%" and "_" typed by the user act as wildcards; a typed "\" matches
// itself).
QString Contiene(const QString& texto);

// The LIKE pattern that matches texto letter for letter ("%" and "_" typed by
// the user are no wildcards), for a condition written
// "<column> like ?" + kEscapeLiteral.
QString PatronLiteral(const QString& texto);
inline const QString kEscapeLiteral = QStringLiteral(" escape '!'");
