#pragma once
// The large benchmark database: customers, deals with trade-ins and
// refinancings, instalments, vouchers and payments in both currencies, built
// on the server by set statements from fixed formulas, so every run gives the
// same rows. The table BenchSemilla records the recipe version and the sizes;
// a database already seeded with the same ones is left as it is.

#include "platform/Odbc.h"

#include <QString>

namespace semilla {

struct Tamanos {
    int clientes = 50000;
    int negocios = 100000;
    int cuotas = 1000000;
    int vales = 100000;
    int pagos = 500000;
};

// The recipe's version: raised whenever a formula changes, so kept data
// directories are seeded again.
constexpr int kVersion = 1;

// True when the database on c holds this recipe's rows for these sizes.
bool EstaSembrada(odbc::Connection& c, const Tamanos& t);
// Empties the program's tables and fills them (c on the benchmark database,
// schema applied). progress, when given, receives one line per table.
void Sembrar(odbc::Connection& c, const Tamanos& t, void (*progress)(const QString&) = nullptr);

} // namespace semilla
