#pragma once
// The server schema: the numbered files db/migrations/NNN_*.sql, applied in
// order and recorded in the table SchemaVersion. Every file tolerates the
// tables of the older program, so an old database upgrades in place.

#include "data/Settings.h"
#include "platform/Odbc.h"

#include <QString>
#include <QStringList>

namespace schema {

// The schema files in the order they apply (full paths).
QStringList archivos();
// Applies, on a connection to the program's database, every file not yet
// recorded in SchemaVersion; gives the names of the files it applied.
QStringList Aplicar(odbc::Connection& c);
// Creates the database on a connection to the server when it does not exist.
void CrearBaseDeDatos(odbc::Connection& c, const QString& nombre);
// A database name as a quoted identifier (`name`, backquotes doubled).
QString identificador(const QString& nombre);
// What dravona-schema does: connects to the server of the settings, creates
// their database when it is missing and applies the files not yet applied.
QStringList ActualizarServidor(const data::ServerSettings& servidor);
// Splits a file into its statements on ";" outside quotes and comments;
// comment-only pieces are dropped.
QStringList Sentencias(const QString& texto);

} // namespace schema
