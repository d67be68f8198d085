#pragma once
// The photo viewer: the photo of a deal over the whole of a borderless window;
// a double click closes it and "Imprimir" prints the photo on one page.

#include "platform/Form.h"

#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>

// The surface the photo is painted on, stretched to its whole size.
class LienzoFoto : public QWidget {
    Q_OBJECT
public:
    explicit LienzoFoto(QWidget* parent = nullptr);
    void setImagen(const QImage& imagen);
    const QImage& imagen() const { return imagen_; }

Q_SIGNALS:
    void dobleClic();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage imagen_;
};

class frmFullScreen : public platform::Form {
public:
    // The full path of the picture to show; set by the deal window.
    QString ruta;

    // The picture as loaded (null when ruta names nothing that can be shown).
    QImage Image1;
    QPointer<LienzoFoto> lienzo;
    QPointer<QPushButton> Command1;  // "Imprimir"

    void Command1_Click();

protected:
    void build() override;
    void onLoad() override;
};
