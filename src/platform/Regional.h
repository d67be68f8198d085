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

    // Reads a typed amount: optional sign, digits, at most one decimal separator
    // ("," or "."), blanks around it allowed; anything else is not a number.
    // The result is the canonical decimal text with a point ("-1500.5"), exact.
    std::optional<QString> parseAmount(const QString& text) const;
    bool isAmount(const QString& text) const { return parseAmount(text).has_value(); }

    // The fixed two-decimal form: at least one integer digit, exactly two
    // decimals, no thousands separator, the configured decimal separator.
    // Halves are rounded away from zero on the decimal value (2.675 gives 2,68).
    // A text that is not a number (by parseAmount, or a decimal text with a
    // point as the database gives it) is returned unchanged.
    QString fixed(const QString& decimalText) const;
    QString fixed(double value) const;

private:
    RegionalFormats formats_;
};

} // namespace platform
