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

// Where the parts of a number lie in a text: views into it. The integer part
// holds the grouping separators when it is grouped.
struct Parts {
    bool negative = false;
    QStringView integer;
    QStringView fraction;
    QChar group;   // the grouping separator to leave out; none when not grouped
};

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The text trimmed and its sign taken off.
QStringView withoutSign(QStringView text, bool& negative)
{
    QStringView t = text.trimmed();
    negative = false;
    if (!t.isEmpty() && (t.front() == QLatin1Char('+') || t.front() == QLatin1Char('-'))) {
        negative = t.front() == QLatin1Char('-');
        t = t.mid(1);
    }
    return t;
}

// The body cut at a separator (or none, at -1): at least one digit, before or after it.
std::optional<Parts> cutAt(QStringView body, qsizetype separator, bool negative)
{
    Parts p;
    p.negative = negative;
    p.integer = separator < 0 ? body : body.left(separator);
    p.fraction = separator < 0 ? QStringView() : body.mid(separator + 1);
    if (p.integer.isEmpty() && p.fraction.isEmpty())
        return std::nullopt;
    return p;
}

// A stored number: [blanks][sign]digits[sep digits][blanks] where sep is ","
// or "." and at least one digit is present. Nothing else is a number.
std::optional<Parts> scanDecimal(QStringView text)
{
    bool negative = false;
    const QStringView t = withoutSign(text, negative);
    qsizetype separator = -1;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isDigit(c))
            continue;
        if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && separator < 0)
            separator = i;
        else
            return std::nullopt;
    }
    return cutAt(t, separator, negative);
}

// One to three digits not starting with 0, then one or more groups of exactly
// three digits, each after the grouping separator.
bool isGrouped(QStringView integer, QChar group)
{
    qsizetype lead = 0;
    while (lead < integer.size() && isDigit(integer[lead]))
        ++lead;
    if (lead == 0 || lead > 3 || integer[0] == QLatin1Char('0') || lead == integer.size())
        return false;
    for (qsizetype i = lead; i < integer.size(); i += 4) {
        if (integer[i] != group || integer.size() - i < 4)
            return false;
        for (qsizetype k = i + 1; k < i + 4; ++k)
            if (!isDigit(integer[k]))
                return false;
    }
    return true;
}

// An amount as typed, by the regional rule (see Regional::parseAmount). One
// pass counts the separators; the parts are then cut out whole (listings read
// a price on every row).
std::optional<Parts> scanTyped(QStringView text, QChar decimal)
{
    const QChar group = decimal == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
    bool negative = false;
    const QStringView t = withoutSign(text, negative);
    qsizetype decimalAt = -1, groupAt = -1;
    int decimals = 0, groups = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isDigit(c))
            continue;
        if (c == decimal) {
            ++decimals;
            decimalAt = i;
        } else if (c == group) {
            ++groups;
            groupAt = i;
        } else {
            return std::nullopt;
        }
    }
    if (decimals > 1)
        return std::nullopt;
    if (groups == 0)
        return cutAt(t, decimalAt, negative);
    if (decimalAt >= 0 && groupAt > decimalAt)
        return std::nullopt;   // grouping after the decimal separator
    const QStringView integer = decimalAt < 0 ? t : t.left(decimalAt);
    if (isGrouped(integer, group)) {
        Parts p;
        p.negative = negative;
        p.integer = integer;
        p.fraction = decimalAt < 0 ? QStringView() : t.mid(decimalAt + 1);
        p.group = group;
        return p;
    }
    // A lone separator that cannot be grouping is a decimal point ("25.5").
    if (groups == 1 && decimals == 0)
        return cutAt(t, groupAt, negative);
    return std::nullopt;
}

Decimal decimalOf(const Parts& p)
{
    Decimal d;
    d.negative = p.negative;
    if (!p.group.isNull()) {
        d.integer.reserve(p.integer.size());
        for (QChar c : p.integer)
            if (c != p.group)
                d.integer += c;
        d.fraction = p.fraction.toString();
        return d;   // grouped: never a leading zero
    }
    qsizetype lead = 0;
    while (lead < p.integer.size() - 1 && p.integer[lead] == QLatin1Char('0'))
        ++lead;
    d.integer = p.integer.isEmpty() ? QStringLiteral("0") : p.integer.mid(lead).toString();
    d.fraction = p.fraction.toString();
    return d;
}

// The canonical decimal text: a point, no trailing zeros, no negative zero.
QString canonical(const Decimal& d)
{
    QStringView fraction = d.fraction;
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString out = d.integer;
    if (!fraction.isEmpty())
        out += QLatin1Char('.') + fraction.toString();
    if (d.negative && out != QLatin1String("0"))
        out.prepend(QLatin1Char('-'));
    return out;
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

// The fixed two-decimal form of a number with the given decimal separator.
QString fixedForm(const Decimal& d, QChar separator)
{
    QString integer = d.integer;
    QString fraction = d.fraction;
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
    QString out = integer + separator + fraction;
    if (d.negative && !(allZeros(integer) && allZeros(fraction)))
        out.prepend(QLatin1Char('-'));
    return out;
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
    const std::optional<Parts> p = scanTyped(text, formats_.decimalSeparator);
    if (!p)
        return std::nullopt;
    return canonical(decimalOf(*p));
}

bool Regional::isAmount(QStringView text) const
{
    return scanTyped(text, formats_.decimalSeparator).has_value();
}

std::optional<QString> Regional::parseDecimal(const QString& text) const
{
    const std::optional<Parts> p = scanDecimal(text);
    if (!p)
        return std::nullopt;
    return canonical(decimalOf(*p));
}

std::optional<QString> Regional::parsePercentage(const QString& text) const
{
    if (text.contains(QLatin1Char('.')) && text.contains(QLatin1Char(',')))
        return parseAmount(text);
    return parseDecimal(text);
}

QString Regional::fixed(const QString& decimalText) const
{
    const std::optional<Parts> p = scanDecimal(decimalText);
    return p ? fixedForm(decimalOf(*p), formats_.decimalSeparator) : decimalText;
}

QString Regional::fixedTyped(const QString& typed) const
{
    const std::optional<Parts> p = scanTyped(typed, formats_.decimalSeparator);
    return p ? fixedForm(decimalOf(*p), formats_.decimalSeparator) : typed;
}

QString Regional::fixed(double value) const
{
    if (!std::isfinite(value))
        return QString::number(value);
    // The shortest text that reads back as the same double: 2.675 stays "2.675".
    return fixed(QString::number(value, 'f', QLocale::FloatingPointShortest));
}

} // namespace platform
