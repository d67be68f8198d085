#pragma once
// What the dues and collections listings share: the currency rule, the amount
// as the grids show it, exact totals per currency, the date range of a
// statement (the two boxes read by RangoEnVigor, listings/RangoFechas.h), and
// the pieces of their windows (the date frame, the total boxes, a click on a box).

#include "data/Listado.h"
#include "data/RangoDias.h"
#include "listings/RangoFechas.h"
#include "listings/frmCalendario.h"
#include "platform/Importe.h"
#include "platform/Listing.h"
#include "platform/Odbc.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <utility>

namespace deudas {

// A stored date in the short date form; "" for Null.
QString TextoFecha(const odbc::Value& fecha);

// Walks every row of a record set.
void Recorrer(odbc::RecordSet& rs, const std::function<void(const odbc::RecordSet&)>& fila);

// A fill of a listing grid: beginFill now, endFill when the scope ends (also
// when a row fails half-way, so the grid is shown again).
class Llenado {
public:
    explicit Llenado(platform::Listing& listado) : listado_(listado) { listado_.beginFill(); }
    ~Llenado() { listado_.endFill(); }
    Llenado(const Llenado&) = delete;
    Llenado& operator=(const Llenado&) = delete;

private:
    platform::Listing& listado_;
};

// What the printout of a listing names beside its rows and totals (the
// customer, the month and year, the two dates), as the boxes held it when a fill
// started, kept once that fill has run to its end (anotar). Printing names it,
// not the boxes as they stand: a fill that failed leaves the names, rows and
// totals of the fill before together, and a box changed since is named only
// once it is listed. Before the first fill of an opening (olvidar at load) the
// grids are empty, and a printout names the boxes as they stand.
template <class Seleccion>
class Listada {
public:
    void olvidar() { listada_.reset(); }
    void anotar(Seleccion seleccion) { listada_ = std::move(seleccion); }
    // A fill of this opening ran to its end.
    bool hay() const { return listada_.has_value(); }
    // What a printout names: the selection of the last fill, before one actual.
    Seleccion nombrada(Seleccion actual) const { return listada_.value_or(std::move(actual)); }

private:
    std::optional<Seleccion> listada_;
};

// The totals of a listing, one per currency, exact. A document or a payment
// is in dollars when its Moneda is exactly "U$S" (EsDolar); any other text,
// the empty text and Null are pesos. Amounts are the stored decimal texts; a
// Null ("") amount adds nothing.
struct Totales {
    platform::Importe dolares;
    platform::Importe pesos;
    bool hayPesos = false;   // a peso row was added

    void sumar(const QString& monto, const QString& moneda);
};

// Adds a stored amount (its decimal text) to a total; "" (Null) adds nothing.
void Sumar(platform::Importe& total, const QString& monto);

// Runs accion when the user clicks the widget (a text box has no click of its own).
void AlHacerClic(QWidget* widget, std::function<void()> accion);

// A centred, bold total or count box, red when rojo.
QLineEdit* CajaTotal(QWidget* padre, const QString& nombre, int x, int y, int ancho, int alto, bool rojo);

// The frame "Entre dos fechas" with "Fecha Inicio:" txtFechaIni, "Fecha Fin:"
// txtFechaFin, "Calendario" cmdCalendario and, when mostrar is given, the
// button "Mostrar" cmdMostrar.
struct MarcoFechas {
    QPointer<QLineEdit> txtFechaIni;
    QPointer<QLineEdit> txtFechaFin;
    QPointer<QPushButton> cmdCalendario;
    QPointer<QPushButton> cmdMostrar;
};
MarcoFechas CrearMarcoFechas(QWidget* padre, int x, int y, bool conMostrar);

} // namespace deudas
