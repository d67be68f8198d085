// The counters: reading and taking, the empty-table path, and many
// workstations taking numbers at once.
#include "data/ModConexion.h"
#include "data/ModVarios.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

namespace {

class ContadoresTest : public DatabaseTest {};

// One column of the single row in Contadores, with its read and take functions.
struct Contador {
    const char* columna;
    int (*leer)();
    int (*sumar)();
    int inicio;   // the value of a freshly created row
};

// Refinanciacion starts at 100000 and the other two at 1.
const Contador kContadores[] = {
    {"Clientes", LeerContadorClientes, SumarContadorClientes, 1},
    {"Refinanciacion", LeerContadorRefinanciacion, SumarContadorRefinanciacion, 100000},
    {"Revendedores", LeerContadorRevendedores, SumarContadorRevendedores, 1},
};

// Reads through the test's own connection, not the program's, so it shows what the server holds.
int valor(TestDatabase& db, const char* columna)
{
    return db.scalar(QStringLiteral("select %1 from Contadores").arg(QLatin1String(columna))).toInt();
}

TEST_F(ContadoresTest, TheSchemaSeedsTheRow)
{
    EXPECT_EQ(db->scalar("select count(*) from Contadores").toInt(), 1);
    for (const Contador& c : kContadores)
        EXPECT_EQ(valor(*db, c.columna), c.inicio) << c.columna;
}

TEST_F(ContadoresTest, TakingGivesTheValueBeforeTheRaiseAndTouchesNoOtherCounter)
{
    // Trace for Clientes: read 41, take 41, take 42, read 43. Each counter goes up by exactly two
    // and none moves another.
    db->exec("update Contadores set Clientes = 41, Refinanciacion = 100007, Revendedores = 3");
    AbrirConexion();
    for (const Contador& c : kContadores) {
        SCOPED_TRACE(c.columna);
        const int antes = valor(*db, c.columna);
        EXPECT_EQ(c.leer(), antes);
        EXPECT_EQ(c.sumar(), antes);
        EXPECT_EQ(c.sumar(), antes + 1);
        EXPECT_EQ(c.leer(), antes + 2);
    }
    EXPECT_EQ(valor(*db, "Clientes"), 43);
    EXPECT_EQ(valor(*db, "Refinanciacion"), 100009);
    EXPECT_EQ(valor(*db, "Revendedores"), 5);
    CerrarConexion();
}

TEST_F(ContadoresTest, AnEmptyTableGetsOneRowWithTheStartingValues)
{
    for (const Contador& c : kContadores) {
        // Both paths into an empty table: reading first, then taking, and taking alone. Both must
        // create the row only once.
        for (bool leerPrimero : {true, false}) {
            SCOPED_TRACE(std::string(c.columna) + (leerPrimero ? " leer" : " sumar"));
            db->exec("delete from Contadores");
            AbrirConexion();
            if (leerPrimero)
                EXPECT_EQ(c.leer(), c.inicio);
            EXPECT_EQ(c.sumar(), c.inicio);
            CerrarConexion();
            EXPECT_EQ(db->scalar("select count(*) from Contadores").toInt(), 1);
            // The take returned the starting value and left start + 1 behind, for example 100000
            // and then 100001 for Refinanciacion. The other columns keep their starting values.
            EXPECT_EQ(valor(*db, c.columna), c.inicio + 1);
            for (const Contador& otro : kContadores)
                if (&otro != &c)
                    EXPECT_EQ(valor(*db, otro.columna), otro.inicio) << otro.columna;
        }
    }
}

TEST_F(ContadoresTest, ConcurrentTakersNeverShareANumber)
{
    // Every workstation finds the table empty, then all take numbers at once.
    db->exec("delete from Contadores");
    constexpr int kTomadores = 8;
    constexpr int kTomas = 25;
    std::vector<std::vector<int>> tomados(kTomadores);
    std::vector<std::string> errores(kTomadores);
    std::vector<std::thread> hilos;
    for (int t = 0; t < kTomadores; ++t) {
        hilos.emplace_back([t, &tomados, &errores] {
            try {
                for (int i = 0; i < kTomas; ++i) {
                    AbrirConexion();   // this thread's own connection
                    // Odd rounds take directly, and even rounds read before taking. This mixes the
                    // read path, which can also create the row, into the race.
                    tomados[t].push_back(i % 2 ? SumarContadorClientes() : (LeerContadorClientes(), SumarContadorClientes()));
                    CerrarConexion();
                }
            } catch (const std::exception& e) {
                errores[t] = e.what();
                // Closes this thread's connection after a failure and records the message, which
                // the main thread checks.
                CerrarConexion();
            }
        });
    }
    for (auto& h : hilos)
        h.join();
    for (const auto& e : errores)
        EXPECT_EQ(e, "");
    std::vector<int> todos;
    for (const auto& v : tomados)
        todos.insert(todos.end(), v.begin(), v.end());
    std::sort(todos.begin(), todos.end());
    ASSERT_EQ(todos.size(), size_t(kTomadores * kTomas));
    // Sorted, the 200 numbers must be exactly 1 to 200. A duplicate or a gap fails at the first
    // mismatch.
    for (size_t i = 0; i < todos.size(); ++i)
        ASSERT_EQ(todos[i], int(i) + 1) << "numbers given twice or skipped";
    EXPECT_EQ(db->scalar("select count(*) from Contadores").toInt(), 1);
    // 1 + 8 × 25 = 201: one raise per number given and no lost updates.
    EXPECT_EQ(valor(*db, "Clientes"), 1 + kTomadores * kTomas);
}

} // namespace
