#pragma once
// Font metrics of the device a document is printed on, in twips: the average
// character width (the width of one character column), the width of a text and
// the height of one line. DeviceMetrics measures the real fonts on a paint
// device (the printer, a PDF file); FixedMetrics gives every character the same
// width so tests can state exact columns and positions.

#include "platform/PrintDocument.h"

#include <QFont>
#include <QHash>
#include <QString>
#include <memory>

class QFontMetricsF;
class QPaintDevice;

namespace platform {

class FontMetricsSource {
public:
    virtual ~FontMetricsSource() = default;
    virtual double averageCharWidth(const PrintFont& font) const = 0;
    virtual double textWidth(const PrintFont& font, const QString& text) const = 0;
    virtual double lineHeight(const PrintFont& font) const = 0;
    // Distance from the top of the line to the baseline.
    virtual double ascent(const PrintFont& font) const = 0;
};

// Every character, blank included, is charWidthPerPoint * size twips wide and a
// line is lineHeightPerPoint * size twips high.
class FixedMetrics : public FontMetricsSource {
public:
    explicit FixedMetrics(double charWidthPerPoint = 9, double lineHeightPerPoint = 20)
        : charWidth_(charWidthPerPoint), lineHeight_(lineHeightPerPoint) {}
    double averageCharWidth(const PrintFont& font) const override { return charWidth_ * font.size; }
    double textWidth(const PrintFont& font, const QString& text) const override
    {
        return charWidth_ * font.size * text.size();
    }
    double lineHeight(const PrintFont& font) const override { return lineHeight_ * font.size; }
    double ascent(const PrintFont& font) const override { return lineHeight_ * font.size * 0.8; }

private:
    double charWidth_;
    double lineHeight_;
};

// Measures with the fonts the device will draw with (after substitution).
class DeviceMetrics : public FontMetricsSource {
public:
    explicit DeviceMetrics(const QPaintDevice* device);
    ~DeviceMetrics() override;
    double averageCharWidth(const PrintFont& font) const override;
    double textWidth(const PrintFont& font, const QString& text) const override;
    double lineHeight(const PrintFont& font) const override;
    double ascent(const PrintFont& font) const override;

private:
    const QFontMetricsF& metrics(const PrintFont& font) const;
    const QPaintDevice* device_;
    double twipsPerUnit_;
    mutable QHash<QString, std::shared_ptr<QFontMetricsF>> cache_;
    mutable QHash<QString, double> averages_;
    mutable PrintFont lastFont_;
    mutable const QFontMetricsF* last_ = nullptr;
    mutable double lastAverage_ = 0;  // of lastFont_, 0 until measured
};

// The face actually drawn for a face name: the name itself when it is
// installed, else its metric-compatible substitute ("Times New Roman" ->
// "Liberation Serif", "Calibri" -> "Carlito", "Arial" -> "Liberation Sans", ...).
// "Lucida Sans" is always drawn as "Carlito": its own widths do not fit the
// layouts that name it on A4 or Letter.
QString installedFace(const QString& face);
// The QFont for a print font, with the installed face.
QFont printQFont(const PrintFont& font);

} // namespace platform
