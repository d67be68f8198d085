/*
 * Runs an action on a separate thread with a connection of its own, returning an ODBC or standard
 * exception's message and closing the connection in every case.
 */
#include "support/OtroPuesto.h"

#include "data/ModConexion.h"

#include <exception>
#include <thread>

QString EnOtroPuesto(const std::function<void()>& accion)
{
    QString fallo;
    std::thread puesto([&] {
        try {
            AbrirConexion();
            accion();
        } catch (const odbc::Error& e) {
            fallo = e.message();
        } catch (const std::exception& e) {
            fallo = QString::fromUtf8(e.what());
        }
        CerrarConexion();
    });
    puesto.join();
    return fallo;
}
