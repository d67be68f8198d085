#pragma once
// "Localizador de Base de Datos": picks the local database file the ledger
// windows and the price correction use until the program ends
// (data::localFileChosen(), the main window's baseDatos) and records the chosen
// path in the table RutaBase of the file bound when the window loaded.

#include "platform/FileLists.h"
#include "platform/Form.h"
#include "platform/RecordBar.h"

#include <QPointer>
#include <QPushButton>
#include <array>

class frmLocalizador : public platform::Form {
public:
    QPointer<platform::RecordBar> DataRuteo;
    QPointer<platform::DirListBox> dirLocalizador;
    QPointer<platform::DriveListBox> drvLocalizador;
    QPointer<platform::FileListBox> filLocalizador;
    std::array<QPointer<QPushButton>, 2> cmdLocalizador;   // 0 "Aceptar", 1 "Volver"

    void cmdLocalizador_Click(int index);

protected:
    void build() override;
    void onLoad() override;
    void onActivate() override;
};
