#pragma once
// The guard every user action runs in. A database or run-time failure inside
// it rolls back an open transaction, closes the connection and the slots,
// shows an error box with a short Spanish sentence and the server's message
// (never a password) and returns, so the window stays open and usable.
//
//   void frmX::Command1_Click() {
//       EjecutarAccion([&] {
//           AbrirConexion();
//           ...
//           CerrarConexion();
//       });
//   }

#include <functional>

// True when the action ran to its end; false when it failed and was reported.
bool EjecutarAccion(const std::function<void()>& accion);
