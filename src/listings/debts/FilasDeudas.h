#pragma once
// What the dues and collections listings share: the currency rule, the amount
// as the grids show it, exact totals per currency, the date range of a
// statement (the two boxes read by RangoEnVigor, listings/RangoFechas.h), and
// the pieces of their windows (the date frame, the total boxes, a click on a box).

#include "data/Listado.h"
#include "data/RangoDias.h"
#include "listings/Listada.h"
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
