#pragma once
// A range of whole days on a date column, as every listing's statement binds
// it: "columna >= first day and columna < the day after the last". Half-open,
// so the column's index serves it and a stored date that carries a time of day
// (the DATETIME columns of the older program's tables) still passes on the last
// day. The day after 9999-12-31 is past the calendar (no DATE or DATETIME holds
// it, and bound it selects nothing): a range ending on that day has no upper
// condition, which keeps every time of that day.
//
//   sql += " and " + CondicionDias("Fecha", hasta);
//   valores += ValoresDias(desde, hasta);

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

// The day after dia; none when dia is the calendar's last day (9999-12-31).
std::optional<QDate> DiaSiguiente(const QDate& dia);

// "columna >= ? and columna < ?"; "columna >= ?" alone when hasta is the
// calendar's last day.
QString CondicionDias(const QString& columna, const QDate& hasta);
// The values of CondicionDias(columna, hasta) for the days desde to hasta,
// both included: desde and, unless hasta is the calendar's last day, the day after it.
QVariantList ValoresDias(const QDate& desde, const QDate& hasta);
