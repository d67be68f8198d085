#pragma once
// Typing into a window's boxes as a person does.

#include <QComboBox>
#include <QLineEdit>
#include <QString>

// Picks texto in a pick list (or types it when the list does not hold it) and
// sends the pick, as a click on the list does.
inline void elegir(QComboBox* lista, const QString& texto)
{
    const int i = lista->findText(texto);
    if (i >= 0)
        lista->setCurrentIndex(i);
    else
        lista->setEditText(texto);
    emit lista->activated(i);
}

// Writes the two dates of a range into its boxes.
inline void fechas(QLineEdit* ini, QLineEdit* fin, const char* a, const char* b)
{
    ini->setText(QString::fromUtf8(a));
    fin->setText(QString::fromUtf8(b));
}
