#pragma once
// The local file as the windows that bind it see it.
//
// The file is the one chosen in the locator (data::localFileChosen()); while none
// has been chosen it is the local file named in the settings (by default
// Dravona.mdb in the program's data folder), created with its tables when missing.

#include "platform/RecordBar.h"

#include <QString>

// The local file the windows bind now and its password. Throws
// data::SettingsError when the settings cannot be read.
struct BaseLocal {
    QString archivo;
    QString password;
    bool elegida = false;     // true when chosen in the locator
};
BaseLocal BaseLocalEnUso();

// The local file named in the settings, created with its tables when missing.
// Throws data::SettingsError or platform::LocalFileError.
BaseLocal BaseLocalDeAjustes();

// Binds a record bar to the local file in use with the given record source and
// reads its rows. A failure is shown to the user and gives false.
bool VincularBaseLocal(platform::RecordBar& datos, const platform::RecordSource& fuente);

// Records ruta in the table RutaBase that datos is bound to: the first row is
// overwritten, or a row is added when the table has none; then
// "La ruta se guardo con éxito". Throws platform::LocalFileError.
void GuardarRuta(platform::RecordBar& datos, const QString& ruta);
