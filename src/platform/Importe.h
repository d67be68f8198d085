#pragma once
// An amount of money held exactly: the sums, differences, comparisons and
// commissions of every window, listing and printer never pass through a
// floating-point number. Amounts come from the database (DECIMAL text,
// "1500.50") or from Regional::parseAmount (canonical decimal text, "-1500.5");
// up to ten decimals are kept.

#include <QString>
#include <optional>

namespace platform {

class Importe {
public:
    Importe() = default;

    // A decimal text with a point: optional "-", digits, optionally "." and
    // digits (at most 24 integer digits; a stored fraction past the tenth
    // decimal is rounded half away from zero). No value for anything else (the
    // empty text included).
    static std::optional<Importe> deTexto(const QString& decimal);
    // A stored amount that may be Null: zero for "" and for any text that is not an amount.
    static Importe deTextoOCero(const QString& decimal) { return deTexto(decimal).value_or(Importe()); }
    // An amount typed in a window or stored as typed, read by the regional rule
    // (Regional::parseAmount: the decimal separator and digit grouping, so
    // "1.500" is 1500 under a decimal comma) and exactly: no value when it is
    // not a number or has a digit other than 0 past the tenth decimal.
    static std::optional<Importe> deEscrito(const QString& escrito);
    // An amount typed to be stored: read as deEscrito, and a value only when it
    // is a whole number of cents that the amount columns (DECIMAL(18,2)) hold
    // as typed, at most 9999999999999999,99 either way. "33,335", "0,001" and
    // "99999999999999999999" have none; "0,010" is 0.01.
    static std::optional<Importe> aGuardar(const QString& escrito);

    // The canonical decimal text with a point, no trailing zeros ("1500.5", "0", "-3").
    QString texto() const;
    // The amount as the windows show a stored amount: no fixed decimals, the
    // regional decimal separator ("1500", "1500,5").
    QString plano() const;
    // The fixed two-decimal form of the regional formats ("1500,50").
    QString fijo() const;

    bool esPositivo() const { return v_ > 0; }
    bool esCero() const { return v_ == 0; }

    // Rounded half away from zero to whole cents (2.675 gives 2.68, -1.005 gives -1.01).
    Importe redondeado() const;
    // The amount times porcentaje / 100, rounded half away from zero to whole
    // cents; porcentaje is a rate as its decimal text with a point ("1.5"),
    // read exactly. No value when it is not one or the product does not fit.
    std::optional<Importe> porcentaje(const QString& porcentaje) const;

    Importe& operator+=(const Importe& o) { v_ += o.v_; return *this; }
    Importe& operator-=(const Importe& o) { v_ -= o.v_; return *this; }
    friend Importe operator+(Importe a, const Importe& b) { return a += b; }
    friend Importe operator-(Importe a, const Importe& b) { a.v_ -= b.v_; return a; }
    friend auto operator<=>(const Importe&, const Importe&) = default;

private:
    static constexpr int kDecimales = 10;
    __int128 v_ = 0;   // the amount times 10^kDecimales
};

// The plain form of a stored amount ("1500.00" shows as "1500", "1500.50" as
// "1500,5"); a text that is not a decimal number is returned unchanged.
QString MontoPlano(const QString& decimal);

} // namespace platform
