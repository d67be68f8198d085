/*
 * Builds the about box: a fixed-size white window with the Salir menu, a picture drawn to its
 * label's size, and three blue italic lines of services placed from kLineas.
 */
#include "app/frmAcercaDe.h"

#include "app/Artwork.h"
#include "platform/Appearance.h"
#include "platform/Listing.h"

#include <QMenuBar>

namespace {

// Text and the position and size passed to control, in the same units as setClientSize.
struct Linea {
    const char* texto;
    int left, top, width, height;
};

const Linea kLineas[3] = {
    {" Desarrollo de software a medida ", 4440, 600, 4695, 375},
    {"Instalación y mantenimiento de redes ", 4440, 1200, 4935, 375},
    {"Venta de PC e insumos", 4440, 1800, 3495, 375},
};

} // namespace

void frmAcercaDe::build()
{
    setClientSize(9345, 3615);
    setBorder(platform::Border::FixedSingle);
    setBackColor(platform::colors::kWhite);
    window()->setWindowTitle(QStringLiteral("Vantry Software - Soluciones informáticas"));

    platform::addSalirMenu(addMenuBar(), *this);

    Image1 = platform::control<QLabel>(client(), QStringLiteral("Image1"), 120, 360, 3960, 2130);
    Image1->setScaledContents(true);
    // The picture is drawn after control has sized the label, so it matches the label's size.
    Image1->setPixmap(artwork::imagenAcercaDe(Image1->size()));

    for (int i = 0; i < 3; ++i) {
        const Linea& l = kLineas[i];
        QLabel* label = platform::control<QLabel>(client(), QStringLiteral("Label1(%1)").arg(i), l.left,
                                                  l.top, l.width, l.height);
        // Read as UTF-8, since the literals hold accented letters.
        label->setText(QString::fromUtf8(l.texto));
        label->setFont(platform::designFont(QStringLiteral("Times New Roman"), 15.75, platform::Italic));
        platform::setForeColor(label, platform::colors::kBlue);
        Label1[i] = label;
    }
}
