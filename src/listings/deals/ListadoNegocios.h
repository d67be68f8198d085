#pragma once
// What the deal listings share. Every listing of deals (between two dates, by
// bank, new cars, leasing, commissions, notary office, reseller, transfers)
// stands on these pieces:
//
// - the deal row: the select list of its columns (CamposFilaNegocio), the
//   reading of one record (LeerFilaNegocio: date, deal number, customer, name,
//   make or "REFINANCIACION", model, year, sale price and its currency) and the
//   writing of its cells into the grid columns a window chooses;
// - exact sums kept apart per currency (TotalPorMoneda): a deal is in pesos when
//   its MonedaPV is exactly "$", in dollars otherwise; the two are never added;
// - the date range of two date boxes (RangoEnVigor, listings/RangoFechas.h)
//   and its SQL condition;
// - the new- and used-car tests, as the window applies them and as SQL
//   conditions that give the same rows; a typed text matched literally by LIKE;
// - the fill from one statement (ListadoNegocios::llenar): connection, statement,
//   and only then the grid cleared with its headers, one row per record, totals,
//   connection closed, inside the action guard; no record is ever dropped (a
//   full grid grows); every fill clears the selection and disables the row
//   actions;
// - what a printout names (SeleccionListada: dates, pick, year), taken by the
//   fill and kept only when it ran to its end, so the names, rows and totals
//   printed belong to one fill;
// - the rows handed to a printer (none before the first fill of an opening),
//   "Imprimir" with or without the printer set-up dialog, the count, total and
//   peso boxes, and the date boxes with the date picker.
//
// A window (see frmListaNegocios2Fechas for a full one):
//
//   frmX::frmX() : negocios(columnas, 5000, Refill::EveryActivation)
//   { frmCalendario::registrar<frmX>("LN2F"); }
//   build():   ... negocios.load(MSFlexGrid1, {Command2});
//   a fill:    if (!negocios.llenar(sql, valores, [this](const odbc::RecordSet& rs) {
//                  const FilaNegocio f = LeerFilaNegocio(rs);
//                  f.escribir(negocios.listado);                 // columns 0 to 7
//                  negocios.listado.set(8, rs.at(kCamposFila).toString());
//                  negocios.total().sumar(f);
//              }, {}, SeleccionConFechas(txtFechaIni, txtFechaFin)))
//                  return;   // the boxes keep the totals of the rows shown
//              MostrarCantidad(Text1, negocios); pesos.mostrar(Text2, negocios.total());
//   print:     negocios.imprimir(true, [&](const SeleccionListada& s) { int pagina = 1;
//                  return ImprimirX(*MSFlexGrid1, negocios.filasAImprimir(true), pagina, s.fechaIni, ...); });

#include "data/Listado.h"
#include "listings/Listada.h"
#include "listings/RangoFechas.h"
#include "listings/frmCalendario.h"
#include "platform/FlexGrid.h"
#include "platform/Importe.h"
#include "platform/Listing.h"
#include "platform/Odbc.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// ---- The deal row ----------------------------------------------------------

// Positions of the deal row's fields in a record whose select list starts with
// CamposFilaNegocio(); a window's own fields follow from kCamposFila on.
enum CampoFilaNegocio {
    kFecha,
    kIdNegocio,
    kIdCliente,
    kNombreCliente,
    kMarca,
    kModelo,
    kAnio,
    kPrecioVenta,
    kMonedaPV,
    kCamposFila
};

// "Fecha, IdNegocio, IdCliente, NombreCliente, Marca, Modelo, `Año`,
// PrecioVenta, MonedaPV", each prefixed with "alias." when an alias is given.
QString CamposFilaNegocio(const QString& alias = {});

// Headers and widths of the common columns 0 to 7: "Fecha" 1500, "Negocio"
// 1200, "IdCli" 1200, "Nombre" 4000, "Marca" 2500, "Modelo" 2500, "Año" 1500,
// "Precio(U$S)" 1500. Windows change what differs in their copy.
std::vector<platform::ListingColumn> ColumnasFilaNegocio();

// The grid columns the eight cells go to, in the order date, deal number,
// customer, name, make, model, year, price; -1 leaves a cell out.
using DisposicionFila = std::array<int, 8>;
inline constexpr DisposicionFila kFilaComun{0, 1, 2, 3, 4, 5, 6, 7};

struct FilaNegocio {
    // The cells as shown: the date in the short date form, the make replaced by
    // "REFINANCIACION" for a refinancing number, the price in the two-decimal
    // form when it reads as a number (else as stored); "" for Null.
    QString fecha, negocio, cliente, nombre, marca, modelo, anio, precio;
    // The sale price as an exact decimal ("1500.5") when it reads as a number.
    std::optional<QString> monto;
    // MonedaPV is exactly "$".
    bool enPesos = false;

    // Writes the cells into row fila of the listing.
    void escribir(platform::Listing& listado, const DisposicionFila& columnas = kFilaComun) const;
};

// Reads the deal row of the current record (fields at kFecha .. kMonedaPV).
// marcaRefinanciacion false shows the make as stored for every deal.
FilaNegocio LeerFilaNegocio(const odbc::RecordSet& rs, bool marcaRefinanciacion = true);

// A date field in the short date form; "" for Null.
QString FechaCorta(const odbc::Value& valor);
QString FechaCorta(const QDate& fecha);
// The two-decimal form of a decimal text as Regional::parseAmount gives it.
QString FijoDeDecimal(const QString& decimal);
// A stored amount in the two-decimal form when it reads as a number, else as stored ("" for Null).
QString MontoComoSeMuestra(const odbc::Value& valor);
// The exact decimal of an amount stored as typed when it reads as a number by
// the regional rule ("25.000" is 25000 under a decimal comma).
std::optional<QString> MontoDe(const odbc::Value& valor);
// The exact decimal of a number stored as decimal text (a maker's commission
// percentage, stored with its "," turned into "."): "1.250" is 1.25.
std::optional<QString> DecimalDe(const odbc::Value& valor);
// A flag column equal to 1 (Null and any other value: not set).
bool Marcado(const odbc::Value& valor);

// ---- Sums ------------------------------------------------------------------

// A total kept per currency: dollars and pesos never meet in one figure.
class TotalPorMoneda {
public:
    // Adds the amount to the dollar or the peso total.
    void sumar(const platform::Importe& importe, bool enPesos);
    // Adds the row's sale price when it reads as a number.
    void sumar(const FilaNegocio& fila);
    void limpiar() { *this = TotalPorMoneda(); }

    const platform::Importe& dolares() const { return dolares_; }
    const platform::Importe& pesos() const { return pesos_; }
    // True when an amount in pesos was added (even one that sums to zero).
    bool hayPesos() const { return hayPesos_; }

private:
    platform::Importe dolares_;
    platform::Importe pesos_;
    bool hayPesos_ = false;
};

// ---- Date range ------------------------------------------------------------

// The range of the two date boxes is RangoEnVigor (listings/RangoFechas.h).
// "Fecha >= ? and Fecha < ?" (with the alias), its values inicio and the day
// after fin (CondicionDias, data/RangoDias.h; "Fecha >= ?" alone when fin is
// 31/12/9999): the same rows as RangoFechas::contiene on the date part, so a
// Fecha that carries a time of day (a DATETIME column of the older program's
// tables) still passes on the last day.
QString CondicionRango(const RangoFechas& rango, const QString& alias = {});
QVariantList ValoresRango(const RangoFechas& rango);

// ---- New and used cars -----------------------------------------------------

// The used-car complement of the new-car test: Padron and Matricula both not
// Null and neither holding "XX" or "OK" (case-sensitive).
bool EsUsadoListado(const odbc::Value& padron, const odbc::Value& matricula);
// SQL conditions giving the same rows as EsCeroKmListado and EsUsadoListado:
// containment compared byte for byte, a Null field holding nothing.
QString CondicionCeroKm(const QString& alias = {});
QString CondicionUsado(const QString& alias = {});

// ---- The fill --------------------------------------------------------------

// What a printout names besides its rows and totals, as the fill that listed
// the rows had it: the two date boxes as typed when the fill kept to their
// range (none: the undated printout), what was picked (the office, reseller,
// category, institution or transfer agent) and the year of the notary office's
// month. A listing keeps it only from a fill that ran to its end, so a printout
// never names a selection its rows do not belong to.
struct SeleccionListada {
    bool conFechas = false;
    QString fechaIni, fechaFin;
    QString eleccion;
    QString anio;
};
// The selection of a fill kept to the range of the two date boxes.
SeleccionListada SeleccionConFechas(const QLineEdit* inicio, const QLineEdit* fin, const QString& eleccion = {});

class ListadoNegocios {
public:
    // A record writer: writes the record's cells into row listado.fila and adds
    // to the totals. A filter: true to list the record (tests made in the window).
    // A preparer: runs on the fill's connection after its statement and before
    // the grid is touched (what else the fill must read; a record writer runs
    // no statement of its own).
    using Escribir = std::function<void(const odbc::RecordSet& rs)>;
    using Filtro = std::function<bool(const odbc::RecordSet& rs)>;
    using Preparar = std::function<void(const odbc::RecordSet& rs)>;

    // designRows: 5000 for a grid of 4999 rows at design (it still grows when
    // a fill needs more), 0 for a grid that grows one row per listed deal.
    ListadoNegocios(std::vector<platform::ListingColumn> columnas, int designRows, platform::Refill refill);

    platform::Listing listado;

    // Load step: the listing's own, and no fill (nor selection) yet in this opening.
    void load(platform::FlexGrid* grid, std::vector<QWidget*> acciones = {});
    // Activation step: refills as the listing's refill style says (a first
    // activation whose fill failed fills again at the next one).
    void activate(const std::function<void()>& fill) { listado.activate(fill); }

    // One fill: opens the connection, runs the statement (slot rs) and
    // preparar, and only then clears the grid and writes its headers, sets fila
    // to 1 and every total to zero, writes each record that filtro lets through
    // (all without one) with escribir, closes the connection. Inside the action
    // guard: the user sees a database failure. A fill that fails before the grid
    // is touched leaves the rows, totals and selection shown before; one that
    // fails after it leaves an empty grid and prints nothing until a fill runs to
    // its end. The selection a printout names is seleccion once the fill ran to
    // its end. Returns whether it did.
    bool llenar(const QString& sql, const QVariantList& valores, const Escribir& escribir,
                const Filtro& filtro = {}, const SeleccionListada& seleccion = {},
                const Preparar& preparar = {});
    // The fill of a listing that finds nothing to run: an empty grid, fila 1,
    // zero totals, and the selection it was asked for.
    void vaciar(const SeleccionListada& seleccion = {});

    // Total index (0 the window's main amount); grows on demand.
    TotalPorMoneda& total(int indice = 0);
    const TotalPorMoneda& total(int indice = 0) const;

    // The row count handed to a printer: the listed rows, or with the empty row
    // after them (fila); 0 before the first fill of the opening.
    int filasAImprimir(bool conFilaVacia) const;
    int cantidad() const { return listado.count(); }

    // "Imprimir" of the rows shown: "Desea imprimir el listado"; on Yes the
    // printer set-up dialog when the window has one (a cancel cancels the
    // print), imprimir with the selection of the fill that listed the rows, and
    // "El listado se imprimió con éxito" when the document went out. Nothing at
    // all after a fill that broke off, until a fill runs to its end.
    bool imprimir(bool dialogo, const std::function<bool(const SeleccionListada&)>& imprimir) const;

private:
    std::vector<TotalPorMoneda> totales_;
    Listada<SeleccionListada> listada_;   // none before the first fill of the opening
    bool roto_ = false;
};

// ---- Boxes and actions -----------------------------------------------------

// A red, bold, centred result box (count or total), Calibri 11.25 bold.
QLineEdit* CrearCajaResultado(QWidget* padre, const QString& nombre, int x, int y, int ancho, int alto);
// A label in Calibri 11.25 bold.
QLabel* CrearEtiquetaResultado(QWidget* padre, const QString& nombre, const QString& texto, int x, int y,
                               int ancho, int alto);

// A button in Calibri 11.25 bold (not a default button).
QPushButton* CrearBoton(QWidget* padre, const QString& nombre, const QString& texto, int x, int y, int ancho,
                        int alto);
// The frame "Negocios" at (x, y) of padre holding the grid MSFlexGrid1 (360
// twips from its top, 240 from its sides).
platform::FlexGrid* CrearMarcoGrilla(QWidget* padre, int x, int y, int ancho, int alto);
// An editable pick list with its entries and an empty text; a pick is the
// QComboBox::activated signal, typing picks nothing.
QComboBox* CrearListaEditable(QWidget* padre, const QString& nombre, const QStringList& entradas, int x, int y,
                              int ancho, int alto);

// The peso total beside a dollar total box: a box of the same look with the
// label "$" after it, shown only while the listing holds deals in pesos.
struct CajaPesos {
    QPointer<QLineEdit> caja;
    QPointer<QLabel> etiqueta;

    // Creates both at (x, y) of padre, hidden; the box is named nombre.
    void crear(QWidget* padre, const QString& nombre, int x, int y, int ancho, int alto);
    // The dollar sum into dolares, the peso sum into the box (shown only when
    // the total holds pesos).
    void mostrar(QLineEdit* dolares, const TotalPorMoneda& total);
    // The peso text a printer takes: "" when no peso deal is listed.
    QString textoParaImprimir() const;
};

// Writes the listed rows' count into the count box.
void MostrarCantidad(QLineEdit* caja, const ListadoNegocios& negocios);

// The date boxes: a click on inicio sets caja1 to true, on fin to false.
// caja1 is a window variable (it outlives the boxes).
void ConectarCajasFecha(QLineEdit* inicio, QLineEdit* fin, bool& caja1);

// The frame "Entre dos fechas" at (x, y) of padre: "Fecha Inicio:" txtFechaIni,
// "Fecha Fin:" txtFechaFin (centred), "Calendario" (when calendario is given)
// and "Mostrar". Returns the frame; its width depends on the buttons.
QWidget* CrearMarcoFechas(QWidget* padre, int x, int y, QPointer<QLineEdit>& inicio, QPointer<QLineEdit>& fin,
                          QPointer<QPushButton>* calendario, QPointer<QPushButton>& mostrar);

// The result row under a grid 19305 twips wide (y 8580): "Cantidad :" and the
// count box Text1, "Monto :" and the sale-price total Text2 with "U$S" after
// it, and the peso box txtPesos beside them.
void CrearCantidadYMonto(QWidget* padre, QPointer<QLineEdit>& cantidad, QPointer<QLineEdit>& monto,
                         CajaPesos& pesos);
