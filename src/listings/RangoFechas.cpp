/*
 * Reads a listing's two date boxes in the regional short date form as a day range with both ends
 * included, and tests dates against it.
 */
#include "listings/RangoFechas.h"

#include "platform/Regional.h"

#include <QLineEdit>

bool RangoFechas::contiene(const QDate& fecha) const
{
    // A range whose inicio falls after fin contains no day.
    return fecha.isValid() && inicio.daysTo(fecha) >= 0 && fecha.daysTo(fin) >= 0;
}

std::optional<RangoFechas> RangoEnVigor(const QLineEdit* inicio, const QLineEdit* fin)
{
    if (!inicio || !fin)
        return std::nullopt;
    const auto& regional = platform::Regional::instance();
    const auto a = regional.parseDate(inicio->text());
    const auto b = regional.parseDate(fin->text());
    if (!a || !b)
        return std::nullopt;
    return RangoFechas{*a, *b};
}
