#include "platform/Importe.h"

#include "platform/Regional.h"

namespace platform {

namespace {

constexpr __int128 potencia(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// A decimal text with a point cut into its parts: optional "-", integer digits
// (at least one), optionally "." and fraction digits. Blanks around it allowed.
struct Partes {
    bool negativo = false;
    QStringView entero;
    QStringView fraccion;
};

std::optional<Partes> LeerPartes(QStringView texto)
{
    texto = texto.trimmed();
    Partes p;
    if (texto.startsWith(QLatin1Char('-'))) {
        p.negativo = true;
        texto = texto.mid(1);
    }
    const qsizetype punto = texto.indexOf(QLatin1Char('.'));
    p.entero = punto < 0 ? texto : texto.left(punto);
    p.fraccion = punto < 0 ? QStringView() : texto.mid(punto + 1);
    if (p.entero.isEmpty())
        return std::nullopt;
    for (QStringView parte : {p.entero, p.fraccion})
        for (QChar c : parte)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
    return p;
}

// Half away from zero: a magnitude divided by a power of ten.
__int128 DividirRedondeando(__int128 magnitud, __int128 divisor)
{
    const __int128 resto = magnitud % divisor;
    return magnitud / divisor + (resto >= divisor - resto ? 1 : 0);
}

} // namespace

std::optional<Importe> Importe::deTexto(const QString& decimal)
{
    const auto p = LeerPartes(decimal);
    if (!p || p->entero.size() > 24)
        return std::nullopt;
    __int128 v = 0;
    for (QChar c : p->entero)
        v = v * 10 + (c.unicode() - '0');
    for (int i = 0; i < kDecimales; ++i)
        v = v * 10 + (i < p->fraccion.size() ? p->fraccion[i].unicode() - '0' : 0);
    // Past the tenth decimal: the next digit rounds the last kept one.
    if (p->fraccion.size() > kDecimales && p->fraccion[kDecimales] >= QLatin1Char('5'))
        ++v;
    Importe i;
    i.v_ = p->negativo ? -v : v;
    return i;
}

std::optional<Importe> Importe::deEscrito(const QString& escrito)
{
    const auto decimal = Regional::instance().parseAmount(escrito);
    if (!decimal)
        return std::nullopt;
    // The canonical text has no trailing zeros: a longer fraction is not held exactly.
    const qsizetype punto = decimal->indexOf(QLatin1Char('.'));
    if (punto >= 0 && decimal->size() - punto - 1 > kDecimales)
        return std::nullopt;
    return deTexto(*decimal);
}

std::optional<Importe> Importe::aGuardar(const QString& escrito)
{
    static constexpr __int128 kCentavo = potencia(kDecimales - 2);
    static constexpr __int128 kMaximo = potencia(16 + kDecimales) - kCentavo;
    auto i = deEscrito(escrito);
    if (!i || i->v_ % kCentavo != 0 || i->v_ > kMaximo || i->v_ < -kMaximo)
        return std::nullopt;
    return i;
}

Importe Importe::redondeado() const
{
    const __int128 centavo = potencia(kDecimales - 2);
    const __int128 centavos = DividirRedondeando(v_ < 0 ? -v_ : v_, centavo);
    Importe i;
    i.v_ = (v_ < 0 ? -centavos : centavos) * centavo;
    return i;
}

std::optional<Importe> Importe::porcentaje(const QString& porcentaje) const
{
    const auto p = LeerPartes(porcentaje);
    if (!p)
        return std::nullopt;
    // The rate as digits and a scale, trailing zeros of its fraction left out.
    QStringView fraccion = p->fraccion;
    while (fraccion.endsWith(QLatin1Char('0')))
        fraccion.chop(1);
    __int128 tasa = 0;
    for (QStringView parte : {p->entero, fraccion})
        for (QChar c : parte)
            if (__builtin_mul_overflow(tasa, 10, &tasa) || __builtin_add_overflow(tasa, c.unicode() - '0', &tasa))
                return std::nullopt;
    // The amount likewise: its magnitude without the trailing zeros of its ten decimals.
    __int128 monto = v_ < 0 ? -v_ : v_;
    int escala = kDecimales;
    while (escala > 0 && monto != 0 && monto % 10 == 0) {
        monto /= 10;
        --escala;
    }
    __int128 producto = 0;
    if (__builtin_mul_overflow(monto, tasa, &producto))
        return std::nullopt;
    // producto has escala + fraccion decimals and is a percent: in cents it
    // drops escala + fraccion decimals.
    const qsizetype quitar = escala + fraccion.size();
    // Beyond 10^38 every product fits below half the divisor: it rounds to 0.
    const __int128 centavos = quitar > 38 ? 0 : DividirRedondeando(producto, potencia(int(quitar)));
    Importe i;
    if (__builtin_mul_overflow(centavos, potencia(kDecimales - 2), &i.v_))
        return std::nullopt;
    if ((v_ < 0) != p->negativo)
        i.v_ = -i.v_;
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
    t.replace(QLatin1Char('.'), Regional::instance().formats().decimalSeparator);
    return t;
}

QString Importe::fijo() const
{
    return Regional::instance().fixed(texto());
}

QString MontoPlano(const QString& decimal)
{
    const auto i = Importe::deTexto(decimal);
    return i ? i->plano() : decimal;
}

} // namespace platform
