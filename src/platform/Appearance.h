#pragma once
// Positions, colours and fonts of the windows, in the units the designs use:
// twips (15 a pixel), colours as &H00BBGGRR& or red/green/blue, and the base
// fonts through faces with the same metrics on Linux.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

class QApplication;

namespace platform {

inline constexpr int kTwipsPerPixel = 15;

// Pixels for a length in twips, rounded to the nearest pixel.
int twips(int lengthTwips);
QRect twipsRect(int left, int top, int width, int height);
// Sets a control's position and size, given in twips of its parent's client area.
void place(QWidget* widget, int left, int top, int width, int height);

// Creates a control on parent with its name (also its object name, so tests
// find it) and its position and size in twips.
template <class T>
T* control(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* widget = new T(parent);
    widget->setObjectName(name);
    place(widget, left, top, width, height);
    return widget;
}

// A colour written as the designs write it: &H00BBGGRR& (blue in the high byte).
QColor vbColor(quint32 bgr);

namespace colors {
inline const QColor kLightYellow{255, 255, 192};   // boxes only the program fills
inline const QColor kLightGrey{224, 224, 224};     // boxes switched off; the date picker
inline const QColor kWhite{255, 255, 255};
inline const QColor kRed{255, 0, 0};
inline const QColor kBlue{0, 0, 255};
inline const QColor kDarkBlue{0, 0, 64};
} // namespace colors

// The system's button-text colour.
QColor buttonTextColor();

// Background and text colours of a control (or a window's client area).
void setBackColor(QWidget* widget, const QColor& color);
void setForeColor(QWidget* widget, const QColor& color);
// The text colour set by setForeColor (the enabled look).
QColor foreColor(const QWidget* widget);

enum FontStyle { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };

// The face that stands in for a design face on this system: Calibri → Carlito,
// Times New Roman → Liberation Serif, Lucida Sans → DejaVu Sans; others unchanged.
QString fontFamily(const QString& designFamily);
// A font of the designs: face (substituted), size in points, FontStyle flags.
QFont designFont(const QString& family, double points, int style = Regular);

// Program start: registers the font substitutes and loads Qt's Spanish
// translation (button captions "Sí", "No", "Aceptar", "Cancelar" ...).
// Returns false when the translation could not be loaded.
bool setUpApplication(QApplication& app);

} // namespace platform
