/*
 * Importe keeps an amount as an __int128 count of units of ten to the minus kDecimales. It is read
 * from plain decimal text (deTexto) or from regional input (deEscrito, and aGuardar, which adds
 * limits). It is written back as plain text, with the regional separator, or in the regional fixed
 * form.
 */
#include "receivables/Importe.h"

#include "platform/Regional.h"

#include <QRegularExpression>

namespace {

constexpr __int128 potencia(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

std::optional<Importe> Importe::deTexto(const QString& decimal)
{
    // Accepts an optional minus sign, 1 to 24 integer digits and up to 10 fraction digits after a
    // dot; it takes no plus sign, no grouping and no leading dot.
    static const QRegularExpression forma(QStringLiteral("^(-?)([0-9]{1,24})(?:\\.([0-9]{0,10}))?$"));
    const auto m = forma.match(decimal.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    QString fraccion = m.captured(3);
    // Padding the fraction to kDecimales digits lets integer and fraction digits form one scaled
    // integer, so "12.5" becomes 125 followed by kDecimales minus 1 zeros.
    fraccion = fraccion.leftJustified(kDecimales, QLatin1Char('0'));
    __int128 v = 0;
    for (QChar c : m.captured(2) + fraccion)
        v = v * 10 + (c.unicode() - '0');
    Importe i;
    i.v_ = m.captured(1).isEmpty() ? v : -v;
    return i;
}

std::optional<Importe> Importe::deEscrito(const QString& escrito)
{
    const auto decimal = platform::Regional::instance().parseAmount(escrito);
    if (!decimal)
        return std::nullopt;
    return deTexto(*decimal);
}

std::optional<Importe> Importe::aGuardar(const QString& escrito)
{
    // kCentavo is one cent in internal units, and any remainder means digits beyond the second
    // decimal; kMaximo is 9999999999999999.99.
    static constexpr __int128 kCentavo = potencia(kDecimales - 2);
    static constexpr __int128 kMaximo = potencia(16 + kDecimales) - kCentavo;
    auto i = deEscrito(escrito);
    if (!i || i->v_ % kCentavo != 0 || i->v_ > kMaximo || i->v_ < -kMaximo)
        return std::nullopt;
    return i;
}

QString Importe::texto() const
{
    const bool negativo = v_ < 0;
    __int128 a = negativo ? -v_ : v_;
    const __int128 escala = potencia(kDecimales);
    __int128 entero = a / escala;
    __int128 resto = a % escala;
    QString digitos;
    do {
        digitos.prepend(QChar('0' + int(entero % 10)));
        entero /= 10;
    } while (entero > 0);
    QString fraccion;
    for (int i = 0; i < kDecimales; ++i) {
        fraccion.prepend(QChar('0' + int(resto % 10)));
        resto /= 10;
    }
    // Trailing zeros are dropped, so 12.50 prints as "12.5" and 12 prints as "12" with no dot.
    while (fraccion.endsWith(QLatin1Char('0')))
        fraccion.chop(1);
    QString out = digitos;
    if (!fraccion.isEmpty())
        out += QLatin1Char('.') + fraccion;
    if (negativo)
        out.prepend(QLatin1Char('-'));
    return out;
}

QString Importe::plano() const
{
    QString t = texto();
    t.replace(QLatin1Char('.'), platform::Regional::instance().formats().decimalSeparator);
    return t;
}

QString Importe::fijo() const
{
    return platform::Regional::instance().fixed(texto());
}

QString MontoPlano(const QString& decimal)
{
    const auto i = Importe::deTexto(decimal);
    // A text that does not parse is returned unchanged.
    return i ? i->plano() : decimal;
}
