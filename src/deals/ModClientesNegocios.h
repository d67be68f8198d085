#pragma once
// The deal record: one row of Negocios per sale deal or refinancing, the
// procedures that write and query it, and the rules by which every reader tells
// a refinancing from a sale deal, a new car from a used one, and shows amounts.

#include "data/FilasLeidas.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

// The values of one row, in the order the insert sets the columns. Texts are
// stored exactly as given; the six flags are 0 or 1. IdCliente is the customer
// number as text and Fecha the date as typed in the short date form; both are
// read before anything is written.
struct DatosNegocio {
    QString IdNegocio;
    QString IdCliente;
    QString NombreCliente;
    QString Marca;
    QString Modelo;
    QString Anio;
    QString PrecioVenta;
    QString MonedaPV;
    int Permuta = 0;
    QString DatosPermuta;
    QString PrecioPermuta;
    QString MonedaPer;
    QString Entrega;
    QString MonedaEnt;
    QString Saldo;
    QString MonedaSal;
    QString CantCuotas;
    QString ValorCuotas;
    QString MonedaCuo;
    QString CantVales;
    QString ValorVales;
    QString MonedaVal;
    QString Padron;
    QString Matricula;
    QString Fecha;
    QString Banco;
    QString Escribania;
    QString Foto;
    QString PadronPerm;
    QString MatPerm;
    int Permuta2 = 0;
    QString DatosPerm2;
    QString PrecioPerm2;
    QString PadronPerm2;
    QString MatPerm2;
    QString MonedaPerm2;
    QString Contacto;
    QString PrecioChevrolet;
    QString ComisionChevrolet;
    int Leasing = 0;
    QString PrecioBanco;
    QString Traslado;
    QString Revendedor;
    int TasaCero = 0;
    QString AnioPermuta1;
    QString AnioPermuta2;
    QString PrecioBYD;
    QString ComisionBYD;
    int Electrico = 0;
    QString Color;
    int PagoEscr = 0;
    QString ValorPagoEscr;
    QString MonedaPagoEscr;
};

// The four procedures run inside the caller's open connection (slot rs for the
// two writers, aux2 for ClienteDeNegocio, aux4 for ExisteNegocio). A customer
// number that is not a number or a date that is not a date writes nothing and
// throws like a failed statement.

// Inserts one row; IdNeg is given by the database, which is returned.
int IngresarNegocio(const DatosNegocio& negocio);
// Rewrites the row whose row id is idNeg (every column but IdNegocio and IdNeg).
// The deal number is not unique, so a row is always addressed by its IdNeg.
// Returns the number of rows changed (0 when idNeg names no row).
int ModificarNegocio(int idNeg, const DatosNegocio& negocio);
// Rewrites only the columns named (as ColumnasCambiadas names them; IdNegocio
// never) of the row whose row id is idNeg. Every other column keeps what it
// holds, a Null and a time of day included; no column named writes nothing.
// Slot rs. Runs in GuardarEdicion (ModificarNegocioLeido), which has read the row.
void ModificarColumnasNegocio(int idNeg, const DatosNegocio& negocio, const QStringList& columnas);
// The columns the refinancing window shows and may write: IdCliente,
// NombreCliente, the debt (PrecioPermuta), down payment and balance, the two
// plans, each with its currency, Fecha, Banco and Escribania.
const QStringList& ColumnasRefinanciacion();
// IdCliente of the first row with this deal number; -1 when there is none.
int ClienteDeNegocio(const QString& idNegocio);
// True when at least one row has this deal number.
bool ExisteNegocio(const QString& idNegocio);

// A new deal under a typed number, stored once however many workstations save
// that number at the same moment (the column has no unique key: refinancings
// take theirs from the counter unchecked). One transaction on the open
// connection, run again from its start after a lock conflict: it waits behind
// every other new deal being saved (BloquearContadores), then gives Existe when
// a deal has the number; else completar gives the row, or nothing to refuse it
// (Rechazado), and the row is inserted and committed (Ingresado). completar
// runs inside the transaction, once per run: it may check and fill boxes but
// asks and tells nothing.
enum class AltaNegocio { Ingresado, Existe, Rechazado };
AltaNegocio IngresarNegocioNuevo(const QString& idNegocio,
                                 const std::function<std::optional<DatosNegocio>()>& completar);

// Editing a deal or a refinancing that a window read (select * of the row,
// kept with FilasLeidas::deFilaActual). The statement that reads the row again
// at the save is kLecturaNegocio with the row id.
inline const QString kLecturaNegocio = QStringLiteral("select * from Negocios where IdNeg = ?");
// ModificarColumnasNegocio through GuardarEdicion: the columns named are
// written only while the row idNeg still holds exactly what was read.
Edicion ModificarNegocioLeido(int idNeg, const FilasLeidas& leida, const DatosNegocio& negocio,
                              const QStringList& columnas);

// The columns the deal window's edit writes: actual is what the boxes hold
// now, mostrado what they showed once the deal was loaded, leida the row it
// loaded. A value the person left as shown is not written, so the column keeps
// what is stored, exactly: what the window did not show (a reseller no longer
// among the resellers, the texts of a trade-in that is off, a plan's value
// without its count), an amount as typed, a Null, a date's time of day. The
// boxes that go together (a trade-in with its check box, a plan, the payment at
// the notary office with its check box) count as one: once the person changed
// any of them, the ones changed are written, and so is every one left showing
// what the load put there in place of what is stored (a default over a Null,
// "0,00" or the first currency; an empty box over the texts of a trade-in that
// is off), as the person saw and confirmed it. One left showing what is stored
// keeps it: an amount its text as typed ("25.000", "1500,505"), a Null shown
// as an empty box or an unticked check box its Null.
// Names as in the table ("Año"), IdNegocio never.
QStringList ColumnasCambiadas(const DatosNegocio& actual, const DatosNegocio& mostrado, const FilasLeidas& leida);
// The columns the refinancing window's edit writes: those of
// ColumnasRefinanciacion whose box the person changed. A box left as shown
// keeps what is stored: an amount as typed (not its two-decimal form), a Null,
// the date's time of day.
QStringList ColumnasEdicionRefinanciacion(const DatosNegocio& actual, const DatosNegocio& mostrado);

// Rules of the record.

// A deal number is a refinancing number when the whole text reads as a number
// and that number is 100000 or more.
bool EsNumeroRefinanciacion(const QString& idNegocio);
// Listings: a new car when the register number or the registration holds "XX"
// or "OK" (case-sensitive).
bool EsCeroKmListado(const QString& padron, const QString& matricula);
// The deal window: a new car when both the register number and the
// registration hold "XXX" (case-sensitive).
bool EsCeroKmNegocio(const QString& padron, const QString& matricula);
// True when a typed text reads as a number in the system's number format.
bool EsMonto(const QString& texto);
// A typed commission percentage as it is stored: its text with "," turned into
// ".", its one separator being its decimal point, never digit grouping ("1.175"
// and "1,175" give "1.175", "2,5" gives "2.5", "1.250" stays "1.250"). Only a
// text holding both separators is read by the typed rule, as the decimal it
// stands for ("1.000,5" gives "1000.5" where "," is the decimal separator).
QString ComisionAGuardar(const QString& escrita);
// An amount stored as typed shown in the fixed two-decimal form, read by the
// regional rule ("25.000" shows as "25000,00" under a decimal comma); Null and
// "" show as "", a text that is not a number shows unchanged.
QString MontoFijo(const QVariant& valor);
// The same, with Null shown as zero in the fixed form (trade-in prices).
QString MontoFijoOCero(const QVariant& valor);
// The reseller number of a reseller entry ("12- AUTOS DEL SUR" gives "12"): the
// text before its first "-", trimmed; the whole text trimmed when it has none.
QString NumeroDeRevendedor(const QString& entrada);
