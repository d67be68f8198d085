/*
 * Reads the Comisiones table of a file, either Access or a local file, into memory, then copies
 * its rows to the server. ImportarDatosDeAccess asks first, reads the whole source before
 * connecting, and stops with a message on any settings or read error. Rows are inserted one by
 * one; a failed insert aborts the loop with a count of rows already copied.
 */
#include "tools/ModImportacion.h"

#include "data/Accion.h"
#include "data/ModConexion.h"
#include "data/ModVarios.h"
#include "data/Settings.h"
#include "platform/AccessFile.h"
#include "platform/LocalFile.h"
#include "platform/MessageService.h"

#include <QFileInfo>
#include <stdexcept>

using platform::msgAsk;
using platform::msgError;
using platform::msgInfo;

QList<FilaComision> LeerComisionesDeArchivo(const QString& archivo, const QString& password)
{
    const QString tabla = QStringLiteral("Comisiones");
    QList<FilaComision> filas;
    // Access files are read whole through AccessFile and their cells picked by column name; any
    // other file is opened as a read-only local file.
    if (platform::databaseFileKind(archivo) == platform::DatabaseFileKind::Access) {
        platform::AccessFile acceso(archivo);
        const platform::AccessTable leida = acceso.readTable(tabla);
        for (int i = 0; i < leida.rows.size(); ++i)
            filas.append({leida.value(i, QStringLiteral("Comision")), leida.value(i, QStringLiteral("Institucion"))});
        return filas;
    }
    auto local = platform::LocalFile::open(archivo, password, platform::LocalFile::Mode::ReadOnly);
    // A local file without the table is reported with just the file's name, not its full path.
    if (!local->hasTable(tabla))
        throw platform::LocalFileError(platform::LocalFileError::Kind::Statement,
                                       QStringLiteral("La base de datos %1 no tiene la tabla Comisiones")
                                           .arg(QFileInfo(archivo).fileName()));
    // The two columns are selected in this order, so position 0 is Comision and position 1
    // Institucion.
    const platform::LocalRows leida = local->query(QStringLiteral("SELECT Comision, Institucion FROM Comisiones"));
    for (const QVariantList& fila : leida.rows)
        filas.append({fila.value(0), fila.value(1)});
    return filas;
}

void ImportarDatosDeAccess()
{
    if (!msgAsk(QStringLiteral("Desea copiar los datos a la base de datos mysql")))
        return;

    QList<FilaComision> filas;
    try {
        const data::Settings ajustes = data::loadSettings();
        if (ajustes.commissionImportPath.trimmed().isEmpty()) {
            msgError(QStringLiteral("No se indicó el archivo del que se importan las comisiones"));
            return;
        }
        // The local-file password from the settings is passed along; only the local-file branch
        // uses it.
        filas = LeerComisionesDeArchivo(ajustes.commissionImportPath, ajustes.localFilePassword);
    } catch (const data::SettingsError& e) {
        msgError(e.message());
        return;
    } catch (const platform::AccessFileError& e) {
        msgError(e.message());
        return;
    } catch (const platform::LocalFileError& e) {
        msgError(e.message());
        return;
    }

    // Rows inserted before a failure stay on the server; the report says how many.
    EjecutarAccion([&] {
        AbrirConexion();
        int copiadas = 0;
        for (const FilaComision& fila : filas) {
            try {
                // Each row is a separate parameterised insert, so earlier rows are already on the
                // server when a later one fails.
                AbrirRs(QStringLiteral("insert into Comisiones set Comision = ?, Institucion = ?"),
                        {NumeroSQL(fila.comision), TextoSQL(fila.institucion)});
            } catch (const odbc::Error& e) {
                // For example, if the third of five rows fails the message reads "Se copiaron 2 de
                // 5 comisiones." followed by the driver's text.
                throw std::runtime_error(QStringLiteral("Se copiaron %1 de %2 comisiones.\n%3")
                                             .arg(copiadas)
                                             .arg(filas.size())
                                             .arg(e.message())
                                             .toStdString());
            }
            ++copiadas;
        }
        // Reached only when every row went in; after a failure neither the close nor the closing
        // message happens.
        CerrarConexion();
        msgInfo(QStringLiteral("Importación finalizada"));
    });
}
