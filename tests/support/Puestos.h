#pragma once
// Several workstations at once: each on a thread of its own with a connection
// of its own (the program's connection is one per thread), all starting each
// round at the same moment.
//
//   const auto puestos = EnVariosPuestos<AltaNegocio>(8, 20, [](int puesto, int ronda) {
//       return IngresarNegocioNuevo(...);   // runs on the workstation's own connection
//   });
//   puestos.resultados[puesto][ronda], puestos.errores[puesto] ("" when none)

#include "data/ModConexion.h"

#include <barrier>
#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <vector>

template <class R>
struct Puestos {
    std::vector<std::vector<R>> resultados;   // per workstation, one per round it finished
    std::vector<std::string> errores;         // per workstation: what stopped it, "" when nothing did
};

// Runs accion(puesto, ronda) on cantidad workstations for rondas rounds; the
// connection is opened before and closed after each round's action.
template <class R>
Puestos<R> EnVariosPuestos(int cantidad, int rondas, const std::function<R(int puesto, int ronda)>& accion)
{
    Puestos<R> p;
    p.resultados.resize(size_t(cantidad));
    p.errores.resize(size_t(cantidad));
    std::barrier juntos(cantidad);
    std::vector<std::thread> hilos;
    for (int t = 0; t < cantidad; ++t) {
        hilos.emplace_back([&, t] {
            try {
                for (int r = 0; r < rondas; ++r) {
                    AbrirConexion();   // this workstation's own connection
                    juntos.arrive_and_wait();
                    p.resultados[size_t(t)].push_back(accion(t, r));
                    CerrarConexion();
                }
            } catch (const std::exception& e) {
                p.errores[size_t(t)] = e.what();
                CerrarConexion();
                juntos.arrive_and_drop();
            }
        });
    }
    for (auto& h : hilos)
        h.join();
    return p;
}
