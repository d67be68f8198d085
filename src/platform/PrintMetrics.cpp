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
        {QStringLiteral("lucida sans"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}},
    };
    const QStringList families = QFontDatabase::families();
    auto installed = [&](const QString& name) {
        return families.contains(name, Qt::CaseInsensitive);
    };
    QString result = face;
    if (!installed(face)) {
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

const QFontMetricsF& DeviceMetrics::metrics(const PrintFont& font) const
{
    const QString key = QStringLiteral("%1|%2|%3%4").arg(font.name).arg(font.size).arg(font.bold).arg(font.italic);
    auto it = cache_.find(key);
    if (it == cache_.end())
        it = cache_.insert(key, std::make_shared<QFontMetricsF>(printQFont(font), device_));
    return **it;
}

double DeviceMetrics::averageCharWidth(const PrintFont& font) const
{
    return metrics(font).averageCharWidth() * twipsPerUnit_;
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
