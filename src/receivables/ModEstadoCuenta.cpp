/*
 * Prints a customer's account statement. It asks the user first, then loads the letterhead and the
 * phone inside EjecutarAccion. It stops when that action, the printer dialog or the print fails,
 * and only a full success shows the confirmation.
 */
#include "receivables/ModEstadoCuenta.h"

#include "customers/ModClientes.h"
#include "data/Accion.h"
#include "data/ModConexion.h"
#include "data/Settings.h"
#include "platform/MessageService.h"
#include "platform/Printer.h"
#include "platform/PrinterDialog.h"

void ImprimirEstadoCuentaCliente(const QString& ident, DatosEstadoCuenta datos)
{
    if (ident.isEmpty())
        return;
    if (!platform::msgAsk(QStringLiteral("Desea imprimier el Estado de Cuenta del Cliente")))
        return;
    Membrete membrete;
    const bool leido = EjecutarAccion([&] {
        const data::LetterheadSettings m = data::loadSettings().letterhead;
        membrete = Membrete{m.logo, m.address, m.phone, m.email, m.instagram};
        // The connection is open only for the phone lookup and is closed before the printer dialog
        // appears.
        AbrirConexion();
        datos.telefono = TelefonoCliente(ident);
        CerrarConexion();
    });
    if (!leido)
        return;
    if (!platform::showPrinterSetup())
        return;
    if (!ImprimirEstadoCuentaMembrete(datos, membrete))
        return;
    platform::msgPrinted(QStringLiteral("El estado de cuenta se imprimió con éxito"));
}
