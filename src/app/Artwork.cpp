/*
 * Draws the program's pictures in code with QPainter, each public function making a new pixmap or
 * cursor, filling it and painting onto it before returning it. The two car helpers give paths for
 * any box, so the faint car of the background and the white car of the logo share one shape.
 * Coordinates are fractions of the target size, so every picture scales with the size it is asked
 * for. The background is repainted at each size of the main window's client area, and the logo at
 * its label's size.
 */
#include "app/Artwork.h"

#include "platform/Appearance.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace artwork {

namespace {

// A side view of a saloon car filling r (wheels included).
QPainterPath siluetaAuto(const QRectF& r)
{
    const qreal w = r.width(), h = r.height();
    // Maps fractions of r to points, e.g. r = (10, 20, 100×50) gives p(0.5, 0.5) = (60, 45).
    auto p = [&](qreal x, qreal y) { return QPointF(r.left() + x * w, r.top() + y * h); };
    QPainterPath body;
    body.moveTo(p(0.02, 0.78));
    body.lineTo(p(0.02, 0.55));
    // The outline runs from the rear bottom corner over the bonnet, the roof (y 0.10) and the
    // windscreen down to the front.
    body.cubicTo(p(0.04, 0.46), p(0.12, 0.44), p(0.24, 0.42));
    body.cubicTo(p(0.32, 0.20), p(0.40, 0.10), p(0.52, 0.10));
    body.lineTo(p(0.68, 0.10));
    body.cubicTo(p(0.76, 0.10), p(0.82, 0.24), p(0.88, 0.40));
    body.cubicTo(p(0.95, 0.42), p(0.99, 0.48), p(0.99, 0.60));
    body.lineTo(p(0.99, 0.78));
    body.closeSubpath();
    // The wheels are centred at 0.80 of the height with radius 0.22 of it, so they reach 1.02 of
    // the height, just past r's bottom edge.
    const qreal wheel = 0.22 * h;
    QPainterPath wheels;
    wheels.addEllipse(p(0.22, 0.80), wheel, wheel);
    wheels.addEllipse(p(0.80, 0.80), wheel, wheel);
    // Cutting whole circles out of the body and putting back circles 0.78 as large leaves an empty
    // ring around each tyre, so the wheels stay visible when the path is filled in one colour.
    return body.subtracted(wheels).united([&] {
        QPainterPath tyres;
        tyres.addEllipse(p(0.22, 0.80), wheel * 0.78, wheel * 0.78);
        tyres.addEllipse(p(0.80, 0.80), wheel * 0.78, wheel * 0.78);
        return tyres;
    }());
}

// Two closed panes (rear and front) with a gap between x 0.58 and 0.61 for the pillar, meant to be
// filled over siluetaAuto's path in a lighter colour.
QPainterPath ventanasAuto(const QRectF& r)
{
    const qreal w = r.width(), h = r.height();
    auto p = [&](qreal x, qreal y) { return QPointF(r.left() + x * w, r.top() + y * h); };
    QPainterPath glass;
    glass.moveTo(p(0.30, 0.40));
    glass.cubicTo(p(0.36, 0.22), p(0.42, 0.16), p(0.52, 0.16));
    glass.lineTo(p(0.58, 0.16));
    glass.lineTo(p(0.58, 0.40));
    glass.closeSubpath();
    glass.moveTo(p(0.61, 0.16));
    glass.lineTo(p(0.67, 0.16));
    glass.cubicTo(p(0.73, 0.16), p(0.78, 0.26), p(0.82, 0.40));
    glass.lineTo(p(0.61, 0.40));
    glass.closeSubpath();
    return glass;
}

} // namespace

// White ground, a light road band across it with a dashed centre line, and a faint car over the
// road.
QPixmap fondoPrincipal(const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();

    // A road sweeping across the window, under the car.
    QPainterPath road;
    // The top edge falls from 0.66 to 0.60 of the height, and the bottom edge comes back from 0.72
    // to 0.78, closing a band.
    road.moveTo(0, h * 0.66);
    road.cubicTo(w * 0.30, h * 0.58, w * 0.65, h * 0.70, w, h * 0.60);
    road.lineTo(w, h * 0.72);
    road.cubicTo(w * 0.65, h * 0.82, w * 0.30, h * 0.70, 0, h * 0.78);
    road.closeSubpath();
    // Vertical gradient from 0.58 to 0.82 of the height, the road's highest and lowest control
    // points.
    QLinearGradient roadFill(0, h * 0.58, 0, h * 0.82);
    roadFill.setColorAt(0, QColor(232, 237, 245));
    roadFill.setColorAt(1, QColor(214, 222, 235));
    painter.fillPath(road, roadFill);
    QPen dash(QColor(255, 255, 255), 3, Qt::DashLine);
    painter.setPen(dash);
    QPainterPath centre;
    // Halfway between the edges: at the left (0.66 + 0.78) / 2 = 0.72, at the right (0.60 + 0.72)
    // / 2 = 0.66.
    centre.moveTo(0, h * 0.72);
    centre.cubicTo(w * 0.30, h * 0.64, w * 0.65, h * 0.76, w, h * 0.66);
    painter.drawPath(centre);

    // A large, faint car in the middle of the window.
    const QRectF car(w * 0.24, h * 0.28, w * 0.52, h * 0.36);
    painter.setPen(Qt::NoPen);
    // The car's box starts at 0.24 of the width and is 0.52 wide, so it is centred (0.24 + 0.26 =
    // 0.50).
    painter.fillPath(siluetaAuto(car), QColor(236, 240, 247));
    painter.fillPath(ventanasAuto(car), QColor(250, 251, 253));
    return pixmap;
}

// A blue disc with a gold ring, a white car across its middle and a name in gold below it, on a
// transparent ground.
QPixmap logoPrincipal(const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by 4 pixels so the 3-pixel ring, drawn centred on the ellipse's edge, is not clipped
    // at the pixmap's border.
    const QRectF r = QRectF(pixmap.rect()).adjusted(4, 4, -4, -4);
    QRadialGradient disc(r.center(), r.width() / 2);
    disc.setColorAt(0, QColor(40, 70, 140));
    disc.setColorAt(1, QColor(0, 0, 64));
    painter.setBrush(disc);
    painter.setPen(QPen(QColor(200, 160, 40), 3));
    painter.drawEllipse(r);
    const QRectF car(r.left() + r.width() * 0.14, r.top() + r.height() * 0.30,
                     r.width() * 0.72, r.height() * 0.30);
    painter.setPen(Qt::NoPen);
    painter.fillPath(siluetaAuto(car), Qt::white);
    painter.fillPath(ventanasAuto(car), QColor(40, 70, 140));
    painter.setPen(QColor(200, 160, 40));
    QFont font = platform::designFont(QStringLiteral("Times New Roman"), 10, platform::Bold);
    // 12% of the disc's height, at least 8 pixels: a 120-pixel disc gives 14.
    font.setPixelSize(qMax(8, int(r.height() * 0.12)));
    painter.setFont(font);
    // The text box covers 0.62 to 0.84 of the disc's height, below the car (0.30 to 0.60).
    painter.drawText(QRectF(r.left(), r.top() + r.height() * 0.62, r.width(), r.height() * 0.22),
                     Qt::AlignCenter, QStringLiteral("DRAVONES"));
    return pixmap;
}

// A 32×32 red arrow with a white outline and a dark dot at its lower right.
QCursor punteroAtajos()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(2, 2);
    arrow.lineTo(2, 24);
    arrow.lineTo(8, 18);
    arrow.lineTo(13, 29);
    arrow.lineTo(17, 27);
    arrow.lineTo(12, 17);
    arrow.lineTo(20, 17);
    arrow.closeSubpath();
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(QColor(200, 0, 0));
    painter.drawPath(arrow);
    painter.setBrush(QColor(0, 0, 64));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(25, 25), 5, 5);
    // The hot spot (2, 2) is the arrow's tip, where the path starts.
    return QCursor(pixmap, 2, 2);
}

// A monitor with a window on its screen, a stand, a keyboard, and two lines of text to the right.
QPixmap imagenAcercaDe(const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    // A monitor with a window on its screen, a keyboard, and the firm's name.
    const QRectF screen(w * 0.08, h * 0.06, w * 0.46, h * 0.50);
    painter.setPen(QPen(QColor(60, 60, 70), 3));
    painter.setBrush(QColor(30, 40, 60));
    painter.drawRoundedRect(screen, 6, 6);
    QLinearGradient glass(screen.topLeft(), screen.bottomRight());
    glass.setColorAt(0, QColor(80, 150, 230));
    glass.setColorAt(1, QColor(20, 60, 150));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glass);
    // The glass is inset 6 pixels so the 3-pixel frame stays visible around it.
    painter.drawRect(screen.adjusted(6, 6, -6, -6));
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawRect(QRectF(screen.left() + screen.width() * 0.2, screen.top() + screen.height() * 0.25,
                            screen.width() * 0.5, screen.height() * 0.4));
    painter.setBrush(QColor(60, 60, 70));
    // A 12-pixel neck centred under the screen, 8% of the height tall, with the foot below it.
    painter.drawRect(QRectF(screen.center().x() - 6, screen.bottom(), 12, h * 0.08));
    painter.drawRoundedRect(QRectF(screen.center().x() - w * 0.12, screen.bottom() + h * 0.08,
                                   w * 0.24, h * 0.04), 3, 3);
    painter.setBrush(QColor(120, 120, 130));
    painter.drawRoundedRect(QRectF(w * 0.06, h * 0.74, w * 0.50, h * 0.10), 4, 4);
    painter.setPen(QColor(0, 0, 255));
    QFont font = platform::designFont(QStringLiteral("Times New Roman"), 10, platform::Bold | platform::Italic);
    // Title at 16% of the height (at least 10 pixels), the line under it at 11% (at least 8).
    font.setPixelSize(qMax(10, int(h * 0.16)));
    painter.setFont(font);
    painter.drawText(QRectF(w * 0.58, h * 0.18, w * 0.42, h * 0.26), Qt::AlignCenter,
                     QStringLiteral("Vantry"));
    font.setPixelSize(qMax(8, int(h * 0.11)));
    painter.setFont(font);
    painter.drawText(QRectF(w * 0.58, h * 0.44, w * 0.42, h * 0.2), Qt::AlignCenter,
                     QStringLiteral("Software"));
    return pixmap;
}

} // namespace artwork
