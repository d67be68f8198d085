#pragma once
// "Configuración de carpeta de Fotos": makes the stored photo path of every
// deal point into a newly chosen folder, keeping each file name. Only the
// stored paths change; no file is moved or checked.

#include "platform/FileLists.h"
#include "platform/Form.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>

class frmCambioRutaFotos : public platform::Form {
public:
    QPointer<platform::DriveListBox> drvLocalizador;
    QPointer<platform::DirListBox> dirLocalizador;
    QPointer<QLineEdit> Text1;   // "Carpeta nueva :"
    QPointer<QLineEdit> Text2;   // the file name being rewritten (hidden)
    QPointer<QPushButton> Command2;  // "Cambiar"

    void Command2_Click();

protected:
    void build() override;
    void onActivate() override;
};

// The file name of a stored photo path: the text after its last "\" or "/";
// "" when there is none.
QString ArchivoDeFoto(const QString& foto);
// The photo path that a stored path takes in folder carpeta: the file name
// after its last "\" or "/", joined to the folder with the folder's own
// separator. Empty when the stored path holds no file name.
QString RutaEnCarpeta(const QString& foto, const QString& carpeta);
