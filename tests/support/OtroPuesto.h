#pragma once
// Another workstation on the same database: a thread of its own with a
// connection of its own (AbrirConexion there goes where the test pointed it).

#include <QString>
#include <functional>

// Runs accion on such a thread, between AbrirConexion and CerrarConexion, and
// waits for it to end. Returns what it failed with, "" when it ran through.
QString EnOtroPuesto(const std::function<void()>& accion);
