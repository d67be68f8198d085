/*
 * Builds the database-locator window: a record bar bound to table RutaBase, a drive, folder and
 * file chooser limited to *.mdb files inside a frame, and the buttons Aceptar and Volver. Loading
 * binds the record bar, and each activation sends the chooser back to the home folder. Aceptar, or
 * a double-click on a file, stores the full path in data::localFileChosen() and, when the record
 * bar is open, saves it with GuardarRuta. A LocalFileError is shown in a box. Both buttons then
 * unload the window.
 */
#include "tools/frmLocalizador.h"

#include "data/Settings.h"
#include "platform/Appearance.h"
#include "platform/MessageService.h"
#include "tools/ModBase.h"

#include <QDir>
#include <QGroupBox>

using namespace platform;

void frmLocalizador::build()
{
    setCaption(QStringLiteral("Localizador de Base de Datos"));
    setBorder(Border::FixedSingle);
    setClientSize(6600, 5400);

    DataRuteo = control<RecordBar>(client(), QStringLiteral("DataRuteo"), 120, 120, 6360, 360);
    DataRuteo->setCaption(QStringLiteral("Ruta"));

    auto* marco = control<QGroupBox>(client(), QStringLiteral("Frame1"), 120, 600, 6360, 4680);
    marco->setTitle(QStringLiteral("Seleccione Base de Datos"));
    const FileChooser lists = buildFileChooser(marco, QStringLiteral("dirLocalizador"), QStringLiteral("drvLocalizador"),
                                               QStringLiteral("filLocalizador"), QStringLiteral("*.mdb"));
    dirLocalizador = lists.folders;
    drvLocalizador = lists.drives;
    filLocalizador = lists.files;

    const QString textos[2] = {QStringLiteral("Aceptar"), QStringLiteral("Volver")};
    for (int i = 0; i < 2; ++i) {
        // The buttons sit side by side, 1560 apart: index 0 at x 3240 and index 1 at 4800. The
        // lambda captures i by value, so each button passes its own index.
        cmdLocalizador[i] = control<QPushButton>(marco, QStringLiteral("cmdLocalizador(%1)").arg(i),
                                                 3240 + i * 1560, 4200, 1440, 375);
        cmdLocalizador[i]->setText(textos[i]);
        QObject::connect(cmdLocalizador[i], &QPushButton::clicked, window(), [this, i] { cmdLocalizador_Click(i); });
    }

    // A double-click acts as Aceptar. The file name it carries is ignored because
    // cmdLocalizador_Click reads the selection again.
    QObject::connect(filLocalizador, &FileListBox::fileDoubleClicked, window(),
                     [this](const QString&) { cmdLocalizador_Click(0); });
}

void frmLocalizador::onLoad()
{
    VincularBaseLocal(*DataRuteo, RecordSource{QStringLiteral("RutaBase"), {}, {}, {}});
}

void frmLocalizador::onActivate()
{
    // The windows start at the user's home folder.
    FileChooser{drvLocalizador, dirLocalizador, filLocalizador}.startAtHome();
}

void frmLocalizador::cmdLocalizador_Click(int index)
{
    if (index == 1) {
        unload();
        return;
    }
    const QString nombre = filLocalizador->fileName();
    // With no file selected nothing is stored and the window stays open.
    if (nombre.isEmpty())
        return;
    const QString ruta = QDir(filLocalizador->path()).filePath(nombre);
    // The path is set before the save, so the program uses it even when saving it fails.
    data::localFileChosen() = ruta;
    if (DataRuteo->isOpen()) {
        try {
            GuardarRuta(*DataRuteo, ruta);
        } catch (const LocalFileError& e) {
            msgError(e.message());
        }
    }
    // The window also closes after a reported save failure.
    unload();
}
