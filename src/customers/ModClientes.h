#pragma once
// The customer register (table Clientes): insert, edit, deactivate and
// reactivate a customer, read one customer, the phone of a customer, the
// folder-number check and the notary pick list.
//
// None of these procedures opens or closes the connection: each runs on the
// connection of the calling action and uses its own slot (IngresarCliente and
// ModificarCliente aux; BajaCliente, ActivarCliente, LeerCliente and
// ExisteNumeroCliente aux2; TelefonoCliente aux3), replacing what the caller
// held there. Texts are stored exactly as given (no trimming, no change of
// case); every value is a bound parameter.

#include "data/FilasLeidas.h"

#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;

// The particulars of one customer as the customer window holds them. ident is
// the customer number as text (digits only).
struct DatosCliente {
    QString ident;
    QString nombre;
    QString direccion;
    QString cedula;
    QString telefono;
    QString celular;
    QString ciudad;
    QString mail;
    QString numero;          // folder number ("Carpeta")
    QString rut;
    QString escribano;       // notary office: a pick-list item or any typed text
    QString referido;        // second holder of the account
    QString cedulaReferido;

    bool operator==(const DatosCliente&) const = default;
};

// The customer number of a text: digits only (blanks around them allowed);
// no value for anything else, the empty text included.
std::optional<qlonglong> NumeroCliente(const QString& ident);

// Inserts one active customer under datos.ident with the two balances given
// (its only caller passes "0" and "0"). Throws odbc::Error when ident is not a
// customer number or the server refuses the statement.
void IngresarCliente(const DatosCliente& datos, const QString& cuentaD, const QString& cuentaP);
// Updates the customer whose Ident is datos.ident: every column as the insert
// sets it except the balances, which keep their values; Activo becomes 1.
// Returns the rows matched; 0 (and no statement) when ident is not a number.
// A column named in nulas whose text is empty stays Null (the window's empty
// box left over a stored Null: a Null mobile keeps the landline the phone).
qint64 ModificarCliente(const DatosCliente& datos, const QStringList& nulas = {});
// ModificarCliente through GuardarEdicion: written only while the customer's
// rows still hold exactly what the window read (leidas: the rows LeerCliente
// left in aux2; nulas: FilasLeidas::nulas of those rows). NoEsta also when ident
// is not a number.
Edicion ModificarClienteLeido(const DatosCliente& datos, const FilasLeidas& leidas,
                              const QStringList& nulas = {});
// Sets Activo = 0 (BajaCliente) or 1 (ActivarCliente) on the customer's row.
// Return the rows matched; a text that is not a number matches none.
qint64 BajaCliente(const QString& ident);
qint64 ActivarCliente(const QString& ident);

// Reads the customer's row, each Null as the empty text; no value when there is
// no such row. The data part of loading a customer into the customer window;
// every row with that number stays in aux2 (kLecturaCliente).
std::optional<DatosCliente> LeerCliente(const QString& ident);

// The customer's phone: Celular when it is not Null (an empty Celular stays
// empty), else Telefono, else ""; "" when there is no such customer.
QString TelefonoCliente(const QString& ident);
// The same rule as an SQL expression over the columns of one Clientes row, so a
// listing reads each row's phone in its own query.
inline const QString kTelefonoClienteSQL = QStringLiteral("COALESCE(Celular, Telefono, '')");

// The date of the customer's newest payment (PagosCliente.IdCliente equal to
// the number written as text) in the short date form; "" when he has no
// payment with a date. Runs in slot aux4 on the caller's connection.
QString UltimoPagoCliente(qlonglong idCliente);
// The same date as an SQL expression over one Clientes row (alias C), so a
// listing reads each customer's last payment in its own query.
inline const QString kUltimoPagoClienteSQL =
    QStringLiteral("(SELECT MAX(P.FechaPago) FROM PagosCliente P WHERE P.IdCliente = CONCAT(C.Ident))");

// True when any customer, active or not, has exactly this folder number (as the
// server compares texts); the empty text matches the rows whose Numero is empty.
bool ExisteNumeroCliente(const QString& numero);

// A new customer under a folder number no customer holds, stored once however
// many workstations save that folder number at the same moment. One
// transaction on the open connection, run again from its start after a lock
// conflict: it waits behind every other new customer, deal and refinancing
// being saved (BloquearContadores), so its ExisteNumeroCliente sees every
// customer stored before it; a taken folder number gives no value, writes
// nothing and uses no customer number; otherwise the next customer number is
// taken (SumarContadorClientes), the customer inserted under it with both
// balances "0" (datos.ident is not read) and the number returned.
std::optional<int> IngresarClienteNuevo(const DatosCliente& datos);

// The notary pick list: the six items in their order.
QStringList ListaEscribanos();
// Fills an editable drop-down box with the notary pick list, no item chosen and no text.
void CargarListaEscribanos(QComboBox& combo);
