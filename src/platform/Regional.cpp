#include "platform/Regional.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace platform {

namespace {

// Spanish names, written here so that the long date does not depend on the
// locale of the machine. Index 1 = Monday (QDate::dayOfWeek), 1 = January.
// "setiembre" is the form of the country of the data.
const char* const kDias[] = {"", "lunes", "martes", "miércoles", "jueves",
                             "viernes", "sábado", "domingo"};
const char* const kMeses[] = {"", "enero", "febrero", "marzo", "abril", "mayo", "junio",
                              "julio", "agosto", "setiembre", "octubre", "noviembre",
                              "diciembre"};

// A decimal number split into its parts: sign, integer digits (no leading
// zeros, at least "0") and fraction digits (possibly empty).
struct Decimal {
    bool negative = false;
    QString integer;
    QString fraction;
};

// Reads [blanks][sign]digits[sep digits][blanks] where sep is "," or "." and at
// least one digit is present. Nothing else is a number.
std::optional<Decimal> readDecimal(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    Decimal d;
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')) {
        d.negative = t[i] == QLatin1Char('-');
        ++i;
    }
    // One pass finds the separator; the parts are then cut out whole (listings
    // read a price on every row).
    const qsizetype start = i;
    qsizetype separator = -1;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            continue;
        if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && separator < 0)
            separator = i;
        else
            return std::nullopt;
    }
    const qsizetype integerEnd = separator < 0 ? t.size() : separator;
    if (integerEnd - start == 0 && (separator < 0 || separator == t.size() - 1))
        return std::nullopt;
    qsizetype lead = start;
    while (lead < integerEnd - 1 && t[lead] == QLatin1Char('0'))
        ++lead;
    d.integer = lead < integerEnd ? t.mid(lead, integerEnd - lead) : QStringLiteral("0");
    if (separator >= 0)
        d.fraction = t.mid(separator + 1);
    return d;
}

bool allZeros(const QString& digits)
{
    for (QChar c : digits)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

// Adds one to a string of decimal digits ("199" -> "200", "99" -> "100").
QString incremented(QString digits)
{
    qsizetype i = digits.size() - 1;
    while (i >= 0) {
        if (digits[i] == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
            --i;
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
    }
    return QLatin1Char('1') + digits;
}

// The date format as a pattern: runs of d and M read one or two digits, a run of
// y reads four; every other character must be typed as it stands.
struct DatePattern {
    QRegularExpression regex;
    int dayGroup = 0, monthGroup = 0, yearGroup = 0;
};

DatePattern datePattern(const QString& format)
{
    DatePattern p;
    QString re = QStringLiteral("^");
    int group = 0;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        if (c == QLatin1Char('d') && run <= 2) {
            re += QStringLiteral("(\\d{1,2})");
            p.dayGroup = ++group;
        } else if (c == QLatin1Char('M') && run <= 2) {
            re += QStringLiteral("(\\d{1,2})");
            p.monthGroup = ++group;
        } else if (c == QLatin1Char('y')) {
            re += QStringLiteral("(\\d{4})");
            p.yearGroup = ++group;
        } else {
            re += QRegularExpression::escape(format.mid(i, run));
        }
        i += run;
    }
    re += QLatin1Char('$');
    p.regex.setPattern(re);
    return p;
}

} // namespace

Regional& Regional::instance()
{
    static Regional regional;
    return regional;
}

void Regional::setFormats(const RegionalFormats& formats)
{
    formats_ = formats;
}

QString Regional::shortDate(const QDate& date) const
{
    if (!date.isValid())
        return QString();
    return QLocale::c().toString(date, formats_.shortDate);
}

QString Regional::longDate(const QDate& date) const
{
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1, %2 de %3 de %4")
        .arg(QString::fromUtf8(kDias[date.dayOfWeek()]))
        .arg(date.day())
        .arg(QString::fromUtf8(kMeses[date.month()]))
        .arg(date.year());
}

QString Regional::time(const QTime& time) const
{
    if (!time.isValid())
        return QString();
    return QLocale::c().toString(time, formats_.time);
}

std::optional<QDate> Regional::parseDate(const QString& text) const
{
    const DatePattern p = datePattern(formats_.shortDate);
    if (!p.dayGroup || !p.monthGroup || !p.yearGroup)
        return std::nullopt;
    const QRegularExpressionMatch m = p.regex.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(p.yearGroup).toInt(), m.captured(p.monthGroup).toInt(),
                     m.captured(p.dayGroup).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QString> Regional::parseAmount(const QString& text) const
{
    std::optional<Decimal> d = readDecimal(text);
    if (!d)
        return std::nullopt;
    QString fraction = d->fraction;
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString out = d->integer;
    if (!fraction.isEmpty())
        out += QLatin1Char('.') + fraction;
    if (d->negative && out != QLatin1String("0"))
        out.prepend(QLatin1Char('-'));
    return out;
}

QString Regional::fixed(const QString& decimalText) const
{
    std::optional<Decimal> d = readDecimal(decimalText);
    if (!d)
        return decimalText;
    QString integer = d->integer;
    QString fraction = d->fraction;
    if (fraction.size() > 2) {
        // Half away from zero: the third decimal decides, the rest never can
        // change a half into less than a half.
        const bool roundUp = fraction[2] >= QLatin1Char('5');
        fraction.truncate(2);
        if (roundUp) {
            const QString carried = incremented(integer + fraction);
            integer = carried.left(carried.size() - 2);
            fraction = carried.right(2);
        }
    }
    while (fraction.size() < 2)
        fraction.append(QLatin1Char('0'));
    QString out = integer + formats_.decimalSeparator + fraction;
    if (d->negative && !(allZeros(integer) && allZeros(fraction)))
        out.prepend(QLatin1Char('-'));
    return out;
}

QString Regional::fixed(double value) const
{
    if (!std::isfinite(value))
        return QString::number(value);
    // The shortest text that reads back as the same double: 2.675 stays "2.675".
    return fixed(QString::number(value, 'f', QLocale::FloatingPointShortest));
}

} // namespace platform
