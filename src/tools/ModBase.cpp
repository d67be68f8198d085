/*
 * Finds the local file the windows bind, binds record bars to it and writes a route into it. A
 * locator choice wins over the settings; the settings path falls back to Dravona.mdb in the data
 * folder, and that file is opened with creation and table setup on each call. Binding catches
 * settings and file errors, shows them and returns false.
 */
#include "tools/ModBase.h"

#include "data/Settings.h"
#include "platform/MessageService.h"

#include <QDir>

BaseLocal BaseLocalDeAjustes()
{
    const data::Settings ajustes = data::loadSettings();
    // elegida stays false because this file comes from the settings, not the locator.
    BaseLocal base{ajustes.localFilePath, ajustes.localFilePassword, false};
    // A blank or whitespace-only path means the default file in the data folder.
    if (base.archivo.trimmed().isEmpty())
        base.archivo = QDir(data::dataFolder()).filePath(QStringLiteral("Dravona.mdb"));
    platform::LocalFile::open(base.archivo, base.password, platform::LocalFile::Mode::CreateIfMissing)
        ->createTables();
    return base;
}

BaseLocal BaseLocalEnUso()
{
    const QString elegida = data::localFileChosen();
    if (elegida.isEmpty())
        return BaseLocalDeAjustes();
    // A file chosen in the locator gets the settings password and is neither created nor given
    // tables here.
    return BaseLocal{elegida, data::loadSettings().localFilePassword, true};
}

bool VincularBaseLocal(platform::RecordBar& datos, const platform::RecordSource& fuente)
{
    try {
        const BaseLocal base = BaseLocalEnUso();
        datos.setDatabaseName(base.archivo);
        datos.setPassword(base.password);
        datos.setRecordSource(fuente);
        datos.refresh();
        return true;
    } catch (const data::SettingsError& e) {
        platform::msgError(e.message());
    } catch (const platform::LocalFileError& e) {
        platform::msgError(e.message());
    }
    return false;
}

void GuardarRuta(platform::RecordBar& datos, const QString& ruta)
{
    // An empty table gets a new row; otherwise the cursor is put on the first row when it sits
    // outside the rows, so edit has a current row to overwrite.
    if (datos.recordCount() == 0) {
        datos.addNew();
    } else {
        if (datos.bof() || datos.eof())
            datos.moveFirst();
        datos.edit();
    }
    datos.setField(QStringLiteral("Ruta"), ruta);
    datos.update();
    platform::msgInfo(QStringLiteral("La ruta se guardo con éxito"));
}
