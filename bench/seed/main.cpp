// dravona-bench-seed: creates the large benchmark database on the server the
// bench script started (DRAVONA_TEST_*), applies the schema files not yet
// applied and seeds it unless it already holds this recipe's rows.
//   dravona-bench-seed [--database NAME] [--force]
#include "data/Schema.h"
#include "seed/Semilla.h"
#include "support/BenchKit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!benchkit::serverGiven())
        return 2;
    // DRAVONA_BENCH_DATABASE or its fallback name, unless --database gives another.
    QString base = benchkit::seededDatabase();
    bool forzar = false;
    const QStringList args = app.arguments();
    // An unknown argument, or --database with no name after it, prints the usage and exits with 2,
    // the same code as a missing server.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--force"))
            forzar = true;
        else if (args[i] == QLatin1String("--database") && i + 1 < args.size())
            base = args[++i];
        else {
            std::fprintf(stderr, "usage: dravona-bench-seed [--database NAME] [--force]\n");
            return 2;
        }
    }
    try {
        odbc::Connection servidor;
        servidor.open(benchkit::connectionString({}));
        // Runs on a connection with no default database; schema and seeding then need a second
        // connection opened on base.
        schema::CrearBaseDeDatos(servidor, base);
        odbc::Connection c;
        c.open(benchkit::connectionString(base));
        // Prints each schema file Aplicar reports as applied on this run.
        for (const QString& aplicado : schema::Aplicar(c))
            std::printf("schema file applied: %s\n", qPrintable(aplicado));
        const semilla::Tamanos tamanos;
        // --force skips the marker check, so Sembrar empties and refills the tables even when they
        // already match.
        if (!forzar && semilla::EstaSembrada(c, tamanos)) {
            std::printf("%s is seeded already (recipe %d)\n", qPrintable(base), semilla::kVersion);
            return 0;
        }
        QElapsedTimer reloj;
        reloj.start();
        // The lambda captures nothing, so it converts to the plain function pointer Sembrar takes.
        // fflush shows each table's line as it finishes, even when stdout is a pipe.
        semilla::Sembrar(c, tamanos, [](const QString& linea) {
            std::printf("  %s\n", qPrintable(linea));
            std::fflush(stdout);
        });
        std::printf("%s seeded in %.1f s\n", qPrintable(base), double(reloj.elapsed()) / 1000);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dravona-bench-seed: %s\n", e.what());
        return 1;
    }
}
