/*
 * Tests the process-wide Regional object: how typed amounts become canonical decimal text, how
 * stored decimals are read, how numbers are shown with two decimals, and how dates and times are
 * shown and read. Each test works through the shared instance, and some call setFormats to switch
 * the decimal separator or the short date pattern. The fixture resets the formats around every
 * test so one test's settings do not reach the next. Tests that never call setFormats show what
 * the defaults are: a ',' decimal separator and day-first dates.
 */
#include "platform/Regional.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Each test starts from the default formats and leaves them so.
class RegionalTest : public ::testing::Test {
protected:
    // Regional::instance() is shared across tests, so a test that sets '.' as the decimal
    // separator would change every later expectation if this reset were skipped.
    void SetUp() override { Regional::instance().setFormats(RegionalFormats{}); }
    void TearDown() override { Regional::instance().setFormats(RegionalFormats{}); }
    // Bound once per fixture; every call through r and every setFormats call acts on the same
    // shared object.
    Regional& r = Regional::instance();
};

// The canonical text always uses '.' as the decimal point, with no '+', no leading zeros and no
// trailing fractional zeros; for example "007,50" gives "7.5".
struct AmountCase {
    const char* typed;
    const char* canonical;   // nullptr: not a number
};

// An input to fixed or fixedTyped and the exact text it must produce; text that is not a number
// must come back unchanged.
struct FixedCase {
    const char* stored;
    const char* shown;
};

} // namespace

TEST_F(RegionalTest, ReadsTypedAmountsByOneRule)
{
    // These run under the default ',' separator, which is why "1.500,50" is grouping but
    // "1,500.50" is refused.
    const AmountCase cases[] = {
        {"1500", "1500"},
        {"1500,75", "1500.75"},
        {"1500.75", "1500.75"},
        {" 12,5 ", "12.5"},
        {"\t-3,10\t", "-3.1"},
        {"+7", "7"},
        {"-0,00", "0"},
        {"007,50", "7.5"},
        {",5", "0.5"},
        {"12,", "12"},
        {"1.500,50", "1500.5"},   // digit grouping as the regional settings write it
        {"1,500.50", nullptr},
        {"12,5,1", nullptr},
        {"abc", nullptr},
        {"", nullptr},
        {"   ", nullptr},
        {"-", nullptr},
        {",", nullptr},
        {"- 12", nullptr},
        {"12 5", nullptr},
        {"1e5", nullptr},
        {"--1", nullptr},
        {"$ 100", nullptr},
        {"１２", nullptr},   // full-width digits are not digits here
    };
    for (const AmountCase& c : cases) {
        const std::optional<QString> got = r.parseAmount(QString::fromUtf8(c.typed));
        if (c.canonical) {
            ASSERT_TRUE(got.has_value()) << c.typed;
            EXPECT_EQ(*got, QString::fromUtf8(c.canonical)) << c.typed;
            // isAmount is only checked on accepted inputs here; the next test also checks that it
            // refuses inputs.
            EXPECT_TRUE(r.isAmount(QString::fromUtf8(c.typed))) << c.typed;
        } else {
            // gtest builds the streamed message only when the check fails, which is when got holds
            // a value, so the dereference reads a present value.
            EXPECT_FALSE(got.has_value()) << c.typed << " read as " << got->toStdString();
        }
    }
}

// The one rule for typed amounts: the regional decimal separator at most once,
// the other one only between groups of digits before it; a lone point that
// cannot be grouping keeps its reading as a decimal point. The same with the
// roles swapped where "." is the decimal separator.
TEST_F(RegionalTest, TypedAmountsReadTheRegionalDigitGrouping)
{
    struct Case {
        char decimal;
        const char* typed;
        const char* canonical;   // nullptr: not a number
    };
    const Case cases[] = {
        {',', "1.500", "1500"},
        {',', "10.000", "10000"},
        {',', "25.000", "25000"},
        {',', "1.234", "1234"},
        {',', "1.234.567,89", "1234567.89"},
        {',', "1.500,5", "1500.5"},
        {',', "1500,50", "1500.5"},
        {',', "-1.500", "-1500"},
        {',', " +12.345.678 ", "12345678"},
        {',', "999.999,999", "999999.999"},   // a number; whether a cent holds it is Importe's
        {',', "1.500,", "1500"},
        {',', "25.5", "25.5"},                // a point that cannot be grouping: a decimal point
        {',', "1500.50", "1500.5"},
        {',', "0.500", "0.5"},                // a group never starts with 0
        {',', "1.5000", "1.5"},
        {',', "1234.567", "1234.567"},
        {',', ".500", "0.5"},
        {',', "1.", "1"},
        {',', "1,500.75", nullptr},           // the two mixed the other way round
        {',', "1.5.00", nullptr},             // grouped wrongly
        {',', "1.50.000", nullptr},
        {',', "1234.567,8", nullptr},
        {',', "0.500,5", nullptr},
        {',', "1.500.5", nullptr},
        {',', "1.500,5,0", nullptr},
        {',', "1,5.000", nullptr},            // grouping after the decimal separator
        {',', "1.500,5.00", nullptr},
        {',', "1.500,000.000", nullptr},
        {',', ".500.000", nullptr},
        {',', "1..500", nullptr},
        {',', "-", nullptr},
        {'.', "1,500", "1500"},
        {'.', "10,000", "10000"},
        {'.', "1,234,567.89", "1234567.89"},
        {'.', "1,500.5", "1500.5"},
        {'.', "1500.50", "1500.5"},
        {'.', "25,5", "25.5"},
        {'.', "1500,50", "1500.5"},
        {'.', "0,500", "0.5"},
        {'.', "1.500", "1.5"},
        {'.', "1.500,75", nullptr},
        {'.', "1,5,00", nullptr},
        {'.', "1,234,567,89", nullptr},
        {'.', "1,234.567.8", nullptr},
        {'.', "1,500.5,00", nullptr},
    };
    for (const Case& c : cases) {
        RegionalFormats f;
        // Only the decimal separator changes; the other fields keep their defaults, so each case
        // is read under exactly one separator.
        f.decimalSeparator = QLatin1Char(c.decimal);
        r.setFormats(f);
        const QString typed = QString::fromUtf8(c.typed);
        const std::optional<QString> got = r.parseAmount(typed);
        if (c.canonical) {
            ASSERT_TRUE(got.has_value()) << c.typed << " with " << c.decimal;
            EXPECT_EQ(*got, QString::fromUtf8(c.canonical)) << c.typed << " with " << c.decimal;
        } else {
            EXPECT_FALSE(got.has_value()) << c.typed << " with " << c.decimal << " read as " << got->toStdString();
        }
        // isAmount must match parseAmount in both directions, both on accepted and on refused
        // inputs.
        EXPECT_EQ(r.isAmount(typed), c.canonical != nullptr) << c.typed << " with " << c.decimal;
    }
}

// A number as a column or the program stores it is the decimal it is: its
// point is never grouping, whatever the regional settings say.
TEST_F(RegionalTest, StoredDecimalsAreNeverReadAsGrouped)
{
    // Under either separator, stored text is read with '.' as a plain decimal point: "1.250" is
    // 1.25 in both passes, never 1250.
    for (char decimal : {',', '.'}) {
        RegionalFormats f;
        f.decimalSeparator = QLatin1Char(decimal);
        r.setFormats(f);
        EXPECT_EQ(r.parseDecimal(QStringLiteral("1.250")).value_or(QString()), "1.25") << decimal;
        EXPECT_EQ(r.parseDecimal(QStringLiteral("1.2500")).value_or(QString()), "1.25") << decimal;
        EXPECT_EQ(r.parseDecimal(QStringLiteral("1500.00")).value_or(QString()), "1500") << decimal;
        EXPECT_EQ(r.parseDecimal(QStringLiteral("-0.500")).value_or(QString()), "-0.5") << decimal;
        // A comma is still taken as a decimal point in stored text, but grouped forms such as
        // "1.234.567,89" are refused.
        EXPECT_EQ(r.parseDecimal(QStringLiteral("2,5")).value_or(QString()), "2.5") << decimal;
        EXPECT_FALSE(r.parseDecimal(QStringLiteral("1.234.567,89")).has_value()) << decimal;
        EXPECT_FALSE(r.parseDecimal(QStringLiteral("1.500.5")).has_value()) << decimal;
        // fixed reads the stored 1.25 and then writes it with the regional separator.
        EXPECT_EQ(r.fixed(QStringLiteral("1.250")), decimal == ',' ? "1,25" : "1.25");
    }
}

TEST_F(RegionalTest, TheFixedFormOfATypedAmountReadsItsGrouping)
{
    // Under ',' the typed grouping rule applies first: "25.000" is 25000 and "0.500" is 0.5,
    // because a group never starts with 0.
    const FixedCase cases[] = {
        {"25.000", "25000,00"},
        {"1.234.567,89", "1234567,89"},
        {"1.500,555", "1500,56"},
        {"1500,5", "1500,50"},
        {"25.5", "25,50"},
        {"0.500", "0,50"},
        {"1,500.75", "1,500.75"},   // not a number: shown unchanged
        {"abc", "abc"},
        {"", ""},
    };
    for (const FixedCase& c : cases)
        EXPECT_EQ(r.fixedTyped(QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown)) << c.stored;
    RegionalFormats f;
    f.decimalSeparator = QLatin1Char('.');
    r.setFormats(f);
    EXPECT_EQ(r.fixedTyped(QStringLiteral("25,000")), "25000.00");
    // Under '.' the same text "25.000" is a decimal point followed by zeros, so it shows as 25.00.
    EXPECT_EQ(r.fixedTyped(QStringLiteral("25.000")), "25.00");
    // Under '.', points cannot group digits, so this text is not a number and comes back
    // unchanged.
    EXPECT_EQ(r.fixedTyped(QStringLiteral("1.234.567,89")), "1.234.567,89");
}

// Rounding works on the decimal digits, not on a double: "9.995" carries through to "10,00", and
// "-0.004" rounds to zero and drops its minus sign.
TEST_F(RegionalTest, FixedFormRoundsHalvesAwayFromZeroOnTheDecimalValue)
{
    const FixedCase cases[] = {
        {"2.675", "2,68"},      // a double would give 2.67499999...
        {"2.665", "2,67"},
        {"2.674999", "2,67"},
        {"-2.675", "-2,68"},
        {"-0.005", "-0,01"},
        {"-0.004", "0,00"},     // no negative zero
        {"0.005", "0,01"},
        {"1500", "1500,00"},
        {"1500.5", "1500,50"},
        {"1234567.891", "1234567,89"},  // no thousands separator
        {".5", "0,50"},          // at least one integer digit
        {"0", "0,00"},
        {"9.995", "10,00"},
        {"99.999", "100,00"},
        {"-9.995", "-10,00"},
        {"12345678901234567890.125", "12345678901234567890,13"},  // beyond a double
        {"1500,75", "1500,75"},
        {" 12,5 ", "12,50"},
        {"abc", "abc"},          // not a number: shown unchanged
        {"1.500,50", "1.500,50"},
        {"", ""},
        {"U$S", "U$S"},
    };
    for (const FixedCase& c : cases)
        EXPECT_EQ(r.fixed(QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown)) << c.stored;
}

TEST_F(RegionalTest, FixedFormOfDoublesUsesTheirShortestDecimalText)
{
    // The double is turned into its shortest decimal text, "2.675", before rounding, so it gives
    // 2,68 even though its binary value lies just below.
    EXPECT_EQ(r.fixed(2.675), "2,68");
    EXPECT_EQ(r.fixed(1.005), "1,01");
    EXPECT_EQ(r.fixed(-0.005), "-0,01");
    // A large double is written out in full digits rather than in exponent form.
    EXPECT_EQ(r.fixed(1e21), "1000000000000000000000,00");
    EXPECT_EQ(r.fixed(0.0), "0,00");
}

TEST_F(RegionalTest, FixedFormUsesTheConfiguredSeparator)
{
    RegionalFormats f;
    f.decimalSeparator = QLatin1Char('.');
    r.setFormats(f);
    // With '.' as decimal, a comma after the four digits "1500" cannot be grouping, so it is taken
    // as a decimal point: 1500.755 rounds to 1500.76.
    EXPECT_EQ(r.fixed(QStringLiteral("1500,755")), "1500.76");
    EXPECT_EQ(r.fixed(3.5), "3.50");
}

TEST_F(RegionalTest, ShowsDatesAndTimesInTheFormsOfTheCountry)
{
    // The default short date is day-first with zero-padded day and month, and the time uses a
    // 24-hour clock with seconds.
    EXPECT_EQ(r.shortDate(QDate(2026, 12, 14)), "14/12/2026");
    EXPECT_EQ(r.shortDate(QDate(2025, 1, 5)), "05/01/2025");
    // An invalid date shows as an empty string.
    EXPECT_EQ(r.shortDate(QDate()), "");
    EXPECT_EQ(r.time(QTime(13, 5, 9)), "13:05:09");
    EXPECT_EQ(r.time(QTime(0, 0, 0)), "00:00:00");

    // Long dates use Spanish day and month names; September is spelled "setiembre".
    EXPECT_EQ(r.longDate(QDate(2026, 12, 14)), "lunes, 14 de diciembre de 2026");
    EXPECT_EQ(r.longDate(QDate(2024, 9, 1)), "domingo, 1 de setiembre de 2024");
    EXPECT_EQ(r.longDate(QDate(2025, 1, 8)), QString::fromUtf8("miércoles, 8 de enero de 2025"));
    EXPECT_EQ(r.longDate(QDate(2025, 3, 15)), QString::fromUtf8("sábado, 15 de marzo de 2025"));
}

TEST_F(RegionalTest, ReadsTypedDatesDayFirst)
{
    struct DateCase {
        const char* typed;
        QDate date;   // invalid: refused
    };
    // A date is accepted only when it exists in the calendar, has a four-digit year, uses '/' in
    // day/month/year order and has nothing after it; surrounding spaces are trimmed.
    const DateCase cases[] = {
        {"14/12/2026", QDate(2026, 12, 14)},
        {"5/1/2025", QDate(2025, 1, 5)},
        {"05/01/2025", QDate(2025, 1, 5)},
        {" 29/2/2024 ", QDate(2024, 2, 29)},
        {"29/2/2023", QDate()},
        {"31/4/2024", QDate()},
        {"0/1/2024", QDate()},
        {"1/13/2024", QDate()},
        {"1/1/24", QDate()},
        {"1-1-2024", QDate()},
        {"2024/1/1", QDate()},
        {"1/1/2024x", QDate()},
        {"", QDate()},
        {"hoy", QDate()},
    };
    for (const DateCase& c : cases) {
        const std::optional<QDate> got = r.parseDate(QString::fromUtf8(c.typed));
        if (c.date.isValid()) {
            ASSERT_TRUE(got.has_value()) << c.typed;
            EXPECT_EQ(*got, c.date) << c.typed;
        } else {
            EXPECT_FALSE(got.has_value()) << c.typed;
        }
    }
}

TEST_F(RegionalTest, ReadsDatesInAConfiguredOrder)
{
    RegionalFormats f;
    // The short date pattern governs both reading and showing: reading takes unpadded parts in the
    // pattern's order, and showing pads them.
    f.shortDate = QStringLiteral("yyyy-MM-dd");
    r.setFormats(f);
    EXPECT_EQ(r.parseDate(QStringLiteral("2024-3-7")), QDate(2024, 3, 7));
    EXPECT_FALSE(r.parseDate(QStringLiteral("7/3/2024")).has_value());
    EXPECT_EQ(r.shortDate(QDate(2024, 3, 7)), "2024-03-07");
}
