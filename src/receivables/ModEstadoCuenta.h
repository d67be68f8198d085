#pragma once
// "Imprimir Estado de Cuenta" of the customer's debt window: the account
// statement on the firm's letterhead (ImprimirEstadoCuentaMembrete). With no
// customer shown nothing happens; otherwise it asks, reads the letterhead
// settings and the customer's phone (the connection is closed again before the
// printer set-up dialog shows), shows the dialog (a cancel cancels the
// statement), prints and confirms. A failure is reported and gets no confirmation.

#include "printing/ModImpresion.h"

#include <QString>

// ident: the customer number of the window (Text1); datos: what the window
// shows (its phone is looked up here).
void ImprimirEstadoCuentaCliente(const QString& ident, DatosEstadoCuenta datos);
