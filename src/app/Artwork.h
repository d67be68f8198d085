#pragma once
// The program's own artwork, drawn in code: the main window's background and
// corner picture, the pointer of its shortcut labels and the about box picture.

#include <QCursor>
#include <QPixmap>
#include <QSize>

namespace artwork {

QPixmap fondoPrincipal(const QSize& size);
QPixmap logoPrincipal(const QSize& size);
QCursor punteroAtajos();
QPixmap imagenAcercaDe(const QSize& size);

} // namespace artwork
