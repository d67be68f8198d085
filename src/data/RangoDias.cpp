/*
 * Turns a range of whole days into a half-open SQL condition and its bound values. DiaSiguiente
 * decides both, so the text's placeholders and the values always match.
 */
#include "data/RangoDias.h"

namespace {

// The last day a DATE or DATETIME column holds.
const QDate kUltimoDia(9999, 12, 31);

} // namespace

std::optional<QDate> DiaSiguiente(const QDate& dia)
{
    if (dia == kUltimoDia)
        return std::nullopt;
    return dia.addDays(1);
}

QString CondicionDias(const QString& columna, const QDate& hasta)
{
    // Example: hasta 2024-03-31 gives two placeholders, bound by ValoresDias to desde and
    // 2024-04-01.
    if (!DiaSiguiente(hasta))
        return columna + QStringLiteral(" >= ?");
    return columna + QStringLiteral(" >= ? and ") + columna + QStringLiteral(" < ?");
}

QVariantList ValoresDias(const QDate& desde, const QDate& hasta)
{
    if (const auto siguiente = DiaSiguiente(hasta))
        return {desde, *siguiente};
    return {desde};
}
