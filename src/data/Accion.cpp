/*
 * Runs a user action and turns any exception it throws into an error box. The connection is freed
 * first, then a Spanish sentence chosen by the kind of exception is shown with the exception's
 * message, passed through scrub with the connection string.
 */
#include "data/Accion.h"

#include "data/ModConexion.h"
#include "data/Settings.h"
#include "platform/MessageService.h"

#include <exception>

namespace {

// Leaves the connection and slots empty; a failure while doing so is not news.
void Liberar()
{
    try {
        auto& c = conexion();
        if (c.conn && c.conn->isOpen() && c.conn->inTransaction())
            c.conn->rollback();
    } catch (...) {
    }
    // If closing throws, the slots and the connection are dropped by replacing the whole object,
    // so the next action starts from nothing.
    try {
        CerrarConexion();
    } catch (...) {
        conexion() = Conexion();
    }
}

QString SinClave(const QString& texto)
{
    try {
        return odbc::Connection::scrub(texto, connectionString());
    } catch (...) {
        return texto;
    }
}

void Informar(const QString& frase, const QString& detalle)
{
    QString texto = frase;
    if (!detalle.trimmed().isEmpty())
        texto += QStringLiteral("\n\n") + SinClave(detalle.trimmed());
    platform::msgError(texto);
}

} // namespace

bool EjecutarAccion(const std::function<void()>& accion)
{
    try {
        accion();
        return true;
    } catch (const odbc::Error& e) {
        Liberar();
        Informar(QStringLiteral("No se pudo completar la operación con la base de datos."), e.message());
    } catch (const data::SettingsError& e) {
        Liberar();
        Informar(QStringLiteral("No se pudo leer la configuración de la conexión."), e.message());
    } catch (const std::exception& e) {
        Liberar();
        Informar(QStringLiteral("Se produjo un error y la operación no se completó."), QString::fromUtf8(e.what()));
    } catch (...) {
        Liberar();
        Informar(QStringLiteral("Se produjo un error y la operación no se completó."), {});
    }
    return false;
}
