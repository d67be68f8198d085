#include "platform/PrintMetrics.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QStringList>

namespace platform {

QString installedFace(const QString& face)
{
    static QHash<QString, QString> resolved;
    const auto found = resolved.constFind(face);
    if (found != resolved.constEnd())
        return *found;

    static const QHash<QString, QStringList> substitutes = {
        {QStringLiteral("times new roman"), {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}},
        {QStringLiteral("calibri"), {QStringLiteral("Carlito"), QStringLiteral("Liberation Sans")}},
        {QStringLiteral("arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("courier new"), {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")}},
        {QStringLiteral("lucida sans"), {QStringLiteral("Carlito"), QStringLiteral("Liberation Sans Narrow")}},
    };
    // Lucida Sans is as wide as DejaVu Sans: in it the deal listing's price
    // column (column 140 at 8 points) and the letterhead's voucher amounts
    // (X 9100 at 12 points) run past the right edge of A4. It is drawn in
    // Carlito, a humanist face of the width of Calibri, even where it is installed.
    static const QStringList alwaysReplaced = {QStringLiteral("lucida sans")};
    const QStringList families = QFontDatabase::families();
    auto installed = [&](const QString& name) {
        return families.contains(name, Qt::CaseInsensitive);
    };
    QString result = face;
    if (alwaysReplaced.contains(face.toLower()) || !installed(face)) {
        for (const auto& candidate : substitutes.value(face.toLower()))
            if (installed(candidate)) {
                result = candidate;
                break;
            }
    }
    resolved.insert(face, result);
    return result;
}

QFont printQFont(const PrintFont& font)
{
    QFont f(installedFace(font.name));
    f.setPointSizeF(font.size > 0 ? font.size : 1);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

DeviceMetrics::DeviceMetrics(const QPaintDevice* device)
    : device_(device), twipsPerUnit_(1440.0 / (device->logicalDpiX() > 0 ? device->logicalDpiX() : 72))
{
}

DeviceMetrics::~DeviceMetrics() = default;

static QString metricsKey(const PrintFont& font)
{
    return QStringLiteral("%1|%2|%3%4").arg(font.name).arg(font.size).arg(font.bold).arg(font.italic);
}

const QFontMetricsF& DeviceMetrics::metrics(const PrintFont& font) const
{
    if (last_ && lastFont_.name == font.name && lastFont_.size == font.size && lastFont_.bold == font.bold &&
        lastFont_.italic == font.italic)
        return *last_;
    const QString key = metricsKey(font);
    auto it = cache_.find(key);
    if (it == cache_.end())
        it = cache_.insert(key, std::make_shared<QFontMetricsF>(printQFont(font), device_));
    lastFont_ = font;
    last_ = it->get();
    lastAverage_ = 0;
    return *last_;
}

double DeviceMetrics::averageCharWidth(const PrintFont& font) const
{
    // The average of the lower-case letters and the blank weighted by how often
    // they occur in text (the classic definition printers use for a font's
    // average character width). The font file's own average may cover every
    // glyph it holds, which makes columns far too wide for the same face.
    static const int weights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20, 56,
                                    56, 17, 4,  49, 56, 71,  31, 10, 18, 3, 18, 2, 166};
    const QFontMetricsF& m = metrics(font);
    if (lastAverage_ > 0)
        return lastAverage_;
    const QString key = metricsKey(font);
    const auto found = averages_.constFind(key);
    if (found != averages_.constEnd())
        return lastAverage_ = *found;
    double sum = 0;
    for (int i = 0; i < 26; ++i)
        sum += weights[i] * m.horizontalAdvance(QChar(u'a' + i));
    sum += weights[26] * m.horizontalAdvance(QLatin1Char(' '));
    const double width = sum / 1000.0 * twipsPerUnit_;
    averages_.insert(key, width);
    return lastAverage_ = width;
}

double DeviceMetrics::textWidth(const PrintFont& font, const QString& text) const
{
    return metrics(font).horizontalAdvance(text) * twipsPerUnit_;
}

double DeviceMetrics::lineHeight(const PrintFont& font) const
{
    // Ascent plus descent, without the font's extra leading.
    return metrics(font).height() * twipsPerUnit_;
}

double DeviceMetrics::ascent(const PrintFont& font) const
{
    return metrics(font).ascent() * twipsPerUnit_;
}

} // namespace platform
