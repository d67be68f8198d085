#pragma once
// The fill of a listing grid from one query: opens the connection, runs the
// query in slot rs, clears the grid and writes its headers, writes one row per
// record that the filter lets through (fila and totals kept by the Listing),
// and closes the connection. Runs inside the action guard: on a database
// failure the fill stops and the connection is closed; the grid is touched
// only once the query has run, so a failed query leaves the rows shown before.
// Returns whether the fill ran to its end (and then tells the listing so:
// Listing::fillCompleted).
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

// "locate(?, <column>) > 0" with the column compared character by character: a
// capital and its small letter differ, and so do a letter with and without its
// accent. The column is converted to utf8mb4 first, so the condition holds for a
// column of any character set (the latin1 and utf8mb3 tables of a database of
// the older program among them) and the bound text, which reaches the server as
// UTF-8, meets the column's letters, not its bytes. A Null column holds nothing.
QString CondicionContieneExacto(const QString& columna);
