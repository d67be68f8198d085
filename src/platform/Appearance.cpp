/*
 * Turns the designs' units into Qt terms: twips into pixels at 15 per pixel, &H00BBGGRR& colours
 * into QColor, and background and text colours into palette roles. It also maps design font faces
 * to local faces with the same metrics. At start-up it registers those substitutes with Qt and
 * installs Qt's Spanish translation.
 */
#include "platform/Appearance.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QTranslator>
#include <cmath>

namespace platform {

int twips(int lengthTwips)
{
    // The value is rounded to the nearest pixel, for example 4455 twips / 15 = 297 pixels and 8
    // twips / 15 = 0.53, which rounds to 1.
    return static_cast<int>(std::lround(lengthTwips / double(kTwipsPerPixel)));
}

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsRect(left, top, width, height));
}

QColor vbColor(quint32 bgr)
{
    // The low byte is red and the high byte is ignored, so 0x00E0E0E0 gives (224, 224, 224) and
    // 0x000000FF gives pure red.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QColor buttonTextColor()
{
    return QApplication::palette().color(QPalette::ButtonText);
}

void setBackColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    // Base is set as well so that edit boxes and lists take the colour, not only the window area.
    palette.setColor(QPalette::Base, color);
    widget->setPalette(palette);
    // Without auto-fill, a child widget does not paint its Window colour.
    widget->setAutoFillBackground(true);
}

void setForeColor(QWidget* widget, const QColor& color)
{
    // A disabled control keeps the system's disabled look.
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::Text, color);
        palette.setColor(group, QPalette::ButtonText, color);
    }
    widget->setPalette(palette);
}

QColor foreColor(const QWidget* widget)
{
    return widget->palette().color(QPalette::Active, QPalette::WindowText);
}

namespace {

struct Substitute {
    const char* design;
    const char* local;
};

constexpr Substitute kSubstitutes[] = {
    {"Calibri", "Carlito"},
    {"Times New Roman", "Liberation Serif"},
    {"Lucida Sans", "DejaVu Sans"},
};

} // namespace

QString fontFamily(const QString& designFamily)
{
    // The match ignores case, so "calibri" also becomes Carlito.
    for (const auto& s : kSubstitutes)
        if (designFamily.compare(QLatin1String(s.design), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.local);
    return designFamily;
}

QFont designFont(const QString& family, double points, int style)
{
    QFont font(fontFamily(family));
    font.setPointSizeF(points);
    font.setBold(style & Bold);
    font.setItalic(style & Italic);
    font.setUnderline(style & Underline);
    return font;
}

bool setUpApplication(QApplication& app)
{
    // Qt's own substitution covers fonts that are set by family name anywhere, not only those
    // built through designFont.
    for (const auto& s : kSubstitutes)
        QFont::insertSubstitution(QString::fromLatin1(s.design), QString::fromLatin1(s.local));
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // On failure the translator is freed and never installed, so Qt keeps its built-in
        // captions.
        delete translator;
        return false;
    }
    QApplication::installTranslator(translator);
    return true;
}

} // namespace platform
