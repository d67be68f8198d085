/*
 * Shows one deal photo over a whole borderless window and prints it. LienzoFoto keeps the image
 * and paints it stretched over the window colour. On a double click it emits dobleClic, which
 * unloads the form. onLoad reads the file named by ruta into Image1 and hands it to the canvas.
 * Command1_Click prints Image1 after a confirmation and the printer setup.
 */
#include "deals/frmFullScreen.h"

#include "platform/Appearance.h"
#include "platform/MessageService.h"
#include "platform/Printer.h"
#include "platform/PrinterDialog.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

using namespace platform;

LienzoFoto::LienzoFoto(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void LienzoFoto::setImagen(const QImage& imagen)
{
    imagen_ = imagen;
    update();
}

void LienzoFoto::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), palette().color(QPalette::Window));
    if (!imagen_.isNull())
        pintor.drawImage(rect(), imagen_);
}

void LienzoFoto::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base handler runs first, and then the signal tells the form to close.
    QWidget::mouseDoubleClickEvent(event);
    Q_EMIT dobleClic();
}

void frmFullScreen::build()
{
    setClientSize(11070, 13470);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    lienzo = control<LienzoFoto>(client(), QStringLiteral("lienzo"), 0, 0, 11070, 13470);
    Command1 = control<QPushButton>(lienzo, QStringLiteral("Command1"), 4800, 12600, 1455, 495);
    Command1->setText(QStringLiteral("Imprimir"));
    Command1->setFont(designFont(QStringLiteral("Calibri"), 11.25, Bold));
    QObject::connect(lienzo, &LienzoFoto::dobleClic, window(), [this] { unload(); });
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
}

void frmFullScreen::onLoad()
{
    window()->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // A path that names no readable picture (an empty one, a file of another
    // machine) leaves the viewer empty.
    QImageReader lector(ruta);
    // This applies the orientation stored in the file, so rotated camera photos show upright.
    lector.setAutoTransform(true);
    Image1 = ruta.isEmpty() ? QImage() : lector.read();
    lienzo->setImagen(Image1);
}

void frmFullScreen::Command1_Click()
{
    // With no picture loaded, the button does nothing.
    if (Image1.isNull())
        return;
    if (!msgAsk(QStringLiteral("Desea imprimir la imagen")))
        return;
    if (!showPrinterSetup())
        return;
    Printer& impresora = printer();
    impresora.setOrientation(PageOrientation::Portrait);
    const double ancho = impresora.printableArea().width();
    // The height keeps the picture's proportions at the printable width. A 4000x3000 photo on a
    // width of 7000 gets 5250. Image1 is not null here, so its width is not zero.
    const double alto = ancho * Image1.height() / Image1.width();
    impresora.paintPicture(Image1, 0, 0, ancho, alto);
    // The printed message appears only when endDoc reports success.
    if (impresora.endDoc().ok)
        msgPrinted(QStringLiteral("La imagen se imprimió con éxito"));
}
