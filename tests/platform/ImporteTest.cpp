/*
 * Checks Importe, an exact decimal amount, through tables of cases. deTexto reads stored decimal
 * text, which uses a point; deEscrito reads typed text, with a comma or a point; aGuardar accepts
 * only typed amounts that fit in whole cents. Each result is checked in its three renderings,
 * texto, plano and fijo, and must read back as the same value. Small helpers build sums, repeated
 * additions and percentages out of stored texts.
 */
#include "platform/Importe.h"
#include "platform/Regional.h"

#include <gtest/gtest.h>
#include <functional>

using namespace platform;

namespace {

// T and E wrap the two readers, so that cases can be written as plain C strings.
std::optional<Importe> T(const char* decimal) { return Importe::deTexto(QString::fromUtf8(decimal)); }
std::optional<Importe> E(const char* escrito) { return Importe::deEscrito(QString::fromUtf8(escrito)); }

// The result of each read is dereferenced without a check, so every text given must be valid
// stored text.
std::optional<Importe> Suma(std::initializer_list<const char*> decimales)
{
    Importe total;
    for (const char* d : decimales)
        total += *T(d);
    return total;
}

// Adding one amount n times shows that repeated addition builds up no error: 100000 additions of
// 0.01 give exactly 1000.
std::optional<Importe> Veces(int n, const char* decimal)
{
    Importe total;
    const Importe uno = *T(decimal);
    for (int i = 0; i < n; ++i)
        total += uno;
    return total;
}

std::optional<Importe> Porcentaje(const char* decimal, const char* tasa)
{
    // The rate is passed as text and can itself be refused, which is why the result is optional.
    return T(decimal)->porcentaje(QString::fromUtf8(tasa));
}

} // namespace

namespace platform {
// gtest calls PrintTo to show an Importe in failure messages, here as its canonical text.
void PrintTo(const Importe& i, std::ostream* os) { *os << i.texto().toStdString(); }
} // namespace platform

namespace {

// Sixteen integer digits and two decimals.
const char* const kMayorDecimal18_2 = "9999999999999999.99";

struct Caso {
    const char* caso;
    std::function<std::optional<Importe>()> calculo;
    const char* texto;   // the canonical decimal text; nullptr: no value
    // The amount with a comma and no trailing zeros.
    const char* plano;
    // The amount with a comma and exactly two decimals, rounded half away from zero, as 2.675
    // shows as 2,68.
    const char* fijo;
};

} // namespace

TEST(Importe, ReadsComputesAndShowsAmountsExactly)
{
    // The expected texts use a comma, which is what the default formats give.
    Regional::instance().setFormats(RegionalFormats{});
    // A stored text keeps ten decimals and rounds the eleventh half away from zero, so
    // -0.00000000005 becomes -0.0000000001; a typed text with a nonzero eleventh decimal is
    // refused instead.
    const Caso casos[] = {
        // Reading the stored decimal text and the typed text.
        {"stored, two decimals", [] { return T("1500.50"); }, "1500.5", "1500,5", "1500,50"},
        {"stored, whole", [] { return T("1500.00"); }, "1500", "1500", "1500,00"},
        {"stored, negative cents", [] { return T("-0.05"); }, "-0.05", "-0,05", "-0,05"},
        {"typed with a comma", [] { return E("1500,5"); }, "1500.5", "1500,5", "1500,50"},
        {"typed with a point, blanks and a sign", [] { return E(" -1500.5 "); }, "-1500.5", "-1500,5", "-1500,50"},
        {"stored text never has a comma", [] { return T("1500,5"); }, nullptr, nullptr, nullptr},
        {"empty", [] { return T(""); }, nullptr, nullptr, nullptr},
        {"typed exponent", [] { return E("1e3"); }, nullptr, nullptr, nullptr},
        {"25 integer digits", [] { return T("1234567890123456789012345"); }, nullptr, nullptr, nullptr},
        {"the tenth decimal kept", [] { return T("0.0000000001"); }, "0.0000000001", "0,0000000001", "0,00"},
        {"stored: the eleventh rounds half away from zero", [] { return T("-0.00000000005"); }, "-0.0000000001",
         "-0,0000000001", "0,00"},
        {"typed: never rounded", [] { return E("1,00000000001"); }, nullptr, nullptr, nullptr},
        {"typed: zeros past the tenth", [] { return E("1,000000000000"); }, "1", "1", "1,00"},
        // The largest amount of a DECIMAL(18,2) column: no double holds it.
        {"largest stored", [] { return T(kMayorDecimal18_2); }, kMayorDecimal18_2, "9999999999999999,99",
         "9999999999999999,99"},
        {"largest negative", [] { return T("-9999999999999999.99"); }, "-9999999999999999.99",
         "-9999999999999999,99", "-9999999999999999,99"},
        {"largest plus a cent", [] { return Suma({kMayorDecimal18_2, "0.01"}); }, "10000000000000000",
         "10000000000000000", "10000000000000000,00"},
        {"largest a million times", [] { return Veces(1000000, kMayorDecimal18_2); }, "9999999999999999990000",
         "9999999999999999990000", "9999999999999999990000,00"},
        // Sums a double gets wrong (0.08499999999999999, 1000.0000000001588, 0.30000000000000004).
        {"half a cent that a double loses", [] { return Suma({"0.075", "0.01"}); }, "0.085", "0,085", "0,09"},
        {"a hundred thousand cents", [] { return Veces(100000, "0.01"); }, "1000", "1000", "1000,00"},
        {"a tenth and two", [] { return Suma({"0.1", "0.2"}); }, "0.3", "0,3", "0,30"},
        {"ten dimes", [] { return Veces(10, "0.10"); }, "1", "1", "1,00"},
        {"shown at half a cent", [] { return T("2.675"); }, "2.675", "2,675", "2,68"},
        // Differences and negative amounts.
        {"typed from stored", [] { return *T("1500.50") - *E("0,5"); }, "1500", "1500", "1500,00"},
        {"below zero", [] { return *T("10") - *T("10.25"); }, "-0.25", "-0,25", "-0,25"},
        {"negative sum", [] { return Suma({"-3.5", "1.25"}); }, "-2.25", "-2,25", "-2,25"},
        {"nothing", [] { return Importe(); }, "0", "0", "0,00"},
        // Rounded to cents, half away from zero.
        {"half a cent up", [] { return T("2.675")->redondeado(); }, "2.68", "2,68", "2,68"},
        {"half a cent down", [] { return T("-1.005")->redondeado(); }, "-1.01", "-1,01", "-1,01"},
        {"less than half a cent", [] { return T("0.0049999")->redondeado(); }, "0", "0", "0,00"},
        // A percent of an amount, rounded at half a cent.
        {"half a cent of a percent", [] { return Porcentaje("0.5", "1"); }, "0.01", "0,01", "0,01"},
        {"half a cent below zero", [] { return Porcentaje("-0.5", "1"); }, "-0.01", "-0,01", "-0,01"},
        {"under half a cent", [] { return Porcentaje("0.49", "1"); }, "0", "0", "0,00"},
        {"a product a double rounds down (0.57499...)", [] { return Porcentaje("1.15", "50"); }, "0.58", "0,58",
         "0,58"},
        {"negative amount", [] { return Porcentaje("-10", "5.5"); }, "-0.55", "-0,55", "-0,55"},
        {"negative rate", [] { return Porcentaje("10", "-5.5"); }, "-0.55", "-0,55", "-0,55"},
        {"a stored rate of four decimals", [] { return Porcentaje("15000.5", "2.1235"); }, "318.54", "318,54",
         "318,54"},
        {"a stored rate with trailing zeros", [] { return Porcentaje("20000", "2.5000"); }, "500", "500", "500,00"},
        {"largest at 1.5 percent", [] { return Porcentaje(kMayorDecimal18_2, "1.5"); }, "150000000000000",
         "150000000000000", "150000000000000,00"},
        {"largest at a hundred percent", [] { return Porcentaje(kMayorDecimal18_2, "100"); }, kMayorDecimal18_2,
         "9999999999999999,99", "9999999999999999,99"},
        {"a rate that is no decimal text", [] { return Porcentaje("100", "1,5"); }, nullptr, nullptr, nullptr},
        {"a product that does not fit", [] { return Porcentaje("999999999999999999999999", "99999999999999999999"); },
         nullptr, nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::optional<Importe> i = c.calculo();
        if (!c.texto) {
            // If a value came back anyway, its text is printed to show what was read.
            EXPECT_FALSE(i.has_value()) << i->texto().toStdString();
            continue;
        }
        ASSERT_TRUE(i.has_value());
        EXPECT_EQ(i->texto(), QString::fromUtf8(c.texto));
        EXPECT_EQ(i->plano(), QString::fromUtf8(c.plano));
        EXPECT_EQ(i->fijo(), QString::fromUtf8(c.fijo));
        // The canonical text reads back as the same amount, in either form.
        EXPECT_EQ(Importe::deTexto(i->texto()), i);
        EXPECT_EQ(Importe::deEscrito(i->plano()), i);
    }

    // Comparisons order by value, whatever form the amount was read in.
    EXPECT_GT(*E("100,01"), *T("100"));
    // A default Importe is zero, so a negative cent sorts below it.
    EXPECT_LT(*T("-0.01"), Importe());
    EXPECT_EQ(*E("1500,50"), *T("1500.5"));
    EXPECT_TRUE(T("0.01")->esPositivo());
    EXPECT_FALSE(T("-0.01")->esPositivo());
    // The plain form of a stored amount; another text stays as it is.
    EXPECT_EQ(MontoPlano("1500.00"), "1500");
    EXPECT_EQ(MontoPlano("-0.05"), "-0,05");
    EXPECT_EQ(MontoPlano(""), "");
    EXPECT_EQ(MontoPlano("U$S"), "U$S");
}

TEST(Importe, ATypedAmountIsStoredOnlyAsWholeCentsThatTheColumnHolds)
{
    const struct {
        const char* escrito;
        const char* guardado;   // nullptr: refused
    } casos[] = {
        {"1000", "1000"},
        {"33,33", "33.33"},
        {"0,01", "0.01"},
        {"-5,5", "-5.5"},
        {" 12.50 ", "12.5"},
        {"0,010", "0.01"},
        {"9999999999999999,99", "9999999999999999.99"},
        {"-9999999999999999,99", "-9999999999999999.99"},
        {"33,335", nullptr},
        {"0,005", nullptr},
        {"0,001", nullptr},
        {"100,125", nullptr},
        {"-0,005", nullptr},
        {"10000000000000000", nullptr},
        {"99999999999999999999", nullptr},
        {"-99999999999999999999", nullptr},
        {"", nullptr},
        {"diez", nullptr},
        // Digit grouping is read before the cents are counted.
        {"1.500", "1500"},
        {"1.234.567,89", "1234567.89"},
        {"9.999.999.999.999.999,99", "9999999999999999.99"},
        {"1.234", "1234"},
        {"1.500,505", nullptr},
        {"1.5.00", nullptr},
        {"10.000.000.000.000.000", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escrito);
        // Grouping points are read first, so 1.500 is 1500 and 1.234.567,89 is 1234567.89. A third
        // decimal is allowed only if it is zero (0,010 is kept, 0,005 refused), and more than
        // sixteen integer digits are refused.
        const auto importe = Importe::aGuardar(QString::fromLatin1(c.escrito));
        if (c.guardado) {
            ASSERT_TRUE(importe.has_value());
            EXPECT_EQ(importe->texto(), c.guardado);
        } else {
            EXPECT_FALSE(importe.has_value());
        }
    }
}
