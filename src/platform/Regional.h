#pragma once
// The system's regional formats: how dates, times and amounts are shown and how
// typed dates and amounts are read. One service for every window and report;
// its values come from the settings, with the defaults of the country of the data.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace platform {

struct RegionalFormats {
    QString shortDate = QStringLiteral("dd/MM/yyyy");   // display and reading of typed dates
    QString time = QStringLiteral("HH:mm:ss");
    QChar decimalSeparator = QLatin1Char(',');
};

class Regional {
public:
    static Regional& instance();

    void setFormats(const RegionalFormats& formats);
    const RegionalFormats& formats() const { return formats_; }

    // "14/12/2026" with the default formats.
    QString shortDate(const QDate& date) const;
    // "lunes, 14 de diciembre de 2026".
    QString longDate(const QDate& date) const;
    // "13:05:09".
    QString time(const QTime& time) const;

    // Reads a typed date in the short date form (day first). Day and month may
    // have one or two digits; the year four (two-digit years are refused).
    // Blanks around the text are allowed. No value for an impossible date.
    std::optional<QDate> parseDate(const QString& text) const;

    // Reads an amount as a person types it, by the regional rule: optional sign
    // and digits, blanks around; the decimal separator at most once; the other
    // separator (the grouping one: "." where the decimal separator is ",") only
    // between groups of digits: one to three digits not starting with 0, then
    // groups of exactly three, all before the decimal separator. A text whose
    // grouping separator cannot be grouping, standing once and alone, is read
    // with it as the decimal point ("25.5", "1500.50", "0.500"). So, with ",":
    // "1.500" is 1500, "1.234.567,89" 1234567.89, "1500,50" 1500.5; "1,500.75"
    // and "1.5.00" are not numbers. The result is the canonical decimal text
    // with a point ("-1500.5"), exact.
    std::optional<QString> parseAmount(const QString& text) const;
    bool isAmount(QStringView text) const;
    bool isAmount(const QString& text) const { return isAmount(QStringView(text)); }

    // Reads a number as a column or the program stores it (a DECIMAL column,
    // a rate, a percentage stored with its "," turned into "."): optional sign,
    // digits, at most one decimal point, "." or ",", blanks around; never digit
    // grouping ("1.250" is 1.25). The result is the canonical decimal text.
    std::optional<QString> parseDecimal(const QString& text) const;

    // Reads a percentage as a person types it (a commission rate): its one "."
    // or "," is its decimal point, never digit grouping ("1.175" and "1,175"
    // are 1.175, "1.250" is 1.25); only a text holding both reads by the typed
    // rule (parseAmount: "1.000,5" is 1000.5 where "," is the decimal separator).
    std::optional<QString> parsePercentage(const QString& text) const;

    // The fixed two-decimal form: at least one integer digit, exactly two
    // decimals, no thousands separator, the configured decimal separator.
    // Halves are rounded away from zero on the decimal value (2.675 gives 2,68).
    // fixed reads a stored number (parseDecimal), fixedTyped an amount as typed
    // or shown (parseAmount: "25.000" gives 25000,00); a text that is not a
    // number is returned unchanged.
    QString fixed(const QString& decimalText) const;
    QString fixedTyped(const QString& typed) const;
    QString fixed(double value) const;

private:
    RegionalFormats formats_;
};

} // namespace platform
