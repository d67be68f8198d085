#pragma once
// The server connection of the action under way and its record-set slots.
//
// An action opens the connection, runs its statements in the slots, walks the
// rows and closes everything again:
//
//   AbrirConexion();
//   AbrirRs("select Nombre from Clientes where Ident = ?", {NumeroSQL(ident)});
//   odbc::RecordSet& rs = *conexion().rs;
//   if (!rs.BOF()) { rs.MoveFirst(); while (!rs.Eof()) { ...; rs.MoveNext(); } }
//   CerrarConexion();
//
// Opening a slot discards the rows it held. The connection and the slots live
// in one object (conexion()); the main window exposes them as its members.

#include "platform/Odbc.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

struct Conexion {
    std::unique_ptr<odbc::Connection> conn;
    std::unique_ptr<odbc::RecordSet> rs;
    std::unique_ptr<odbc::RecordSet> aux;
    std::unique_ptr<odbc::RecordSet> aux2;
    std::unique_ptr<odbc::RecordSet> aux3;
    std::unique_ptr<odbc::RecordSet> aux4;
    std::unique_ptr<odbc::RecordSet> aux5;
    std::unique_ptr<odbc::RecordSet> aux6;
};

// The program's one connection and its slots (one set per thread).
Conexion& conexion();

// The connection string AbrirConexion uses. By default it is built from the
// settings file (data::loadSettings, which throws data::SettingsError for a
// file it refuses); a test may point it elsewhere (an empty function restores
// the default).
void setConnectionStringProvider(std::function<QString()> provider);
QString connectionString();

// Opens a new connection in conn; a connection still held there is closed and replaced.
void AbrirConexion();
// Empties rs, aux ... aux6 in that order, then closes and empties conn.
// Does nothing when nothing is open.
void CerrarConexion();

// Run one statement in a slot, its values bound in the order of the "?" in the text.
void AbrirRs(const QString& sql, const QVariantList& valores = {});
void AbrirAux(const QString& sql, const QVariantList& valores = {});
void AbrirAux2(const QString& sql, const QVariantList& valores = {});
void AbrirAux3(const QString& sql, const QVariantList& valores = {});
void AbrirAux4(const QString& sql, const QVariantList& valores = {});

// The open connection; throws odbc::Error when there is none.
odbc::Connection& Conn();
