// The record set beside the mariadb client running the same query to
// /dev/null over the same loopback port (medians of five runs each):
//  - 100,000 rows of 10 mixed columns, loaded into a database of its own;
//  - the deal table of the seeded database: 100,000 rows of 57 columns.
// Also the resident memory a record set of the deal table takes.
#include "data/Schema.h"
#include "platform/Odbc.h"
#include "support/BenchKit.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

constexpr int kRows = 100000;
constexpr int kRounds = 5;

struct Figura {
    double nuestra, cliente;
};

// Our fetch and the client's alternate, so both see the same load on a shared machine.
Figura comparar(odbc::Connection& c, const benchkit::Client& client, const QString& sql, int filas)
{
    std::vector<double> nuestra, cliente;
    for (int i = 0; i < kRounds; ++i) {
        nuestra.push_back(benchkit::times(1, [&] {
            auto rs = c.execute(sql);
            if (rs->recordCount() != filas)
                throw odbc::Error(QStringLiteral("read %1 rows, not %2").arg(rs->recordCount()).arg(filas));
        })[0]);
        cliente.push_back(client.time(sql));
    }
    return {benchkit::median(nuestra), benchkit::median(cliente)};
}

void informar(const char* que, const Figura& f, double meta)
{
    std::printf("%s (median of %d): record set %.0f ms, mariadb client %.0f ms, ratio %.2f (goal at most %.2f)\n",
                que, kRounds, f.nuestra, f.cliente, f.nuestra / f.cliente, meta);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!benchkit::serverGiven())
        return 2;
    const QString base = QStringLiteral("dravona_bench_rs_%1").arg(QCoreApplication::applicationPid());
    try {
        {
            // First, in a process that has fetched nothing yet.
            odbc::Connection c;
            c.open(benchkit::connectionString(benchkit::seededDatabase()));
            const long antes = benchkit::residentKiB();
            benchkit::resetPeak();
            auto rs = c.execute(QStringLiteral("select * from Negocios"));
            std::printf("record set of the deal table (%d rows x 57 columns): %.0f MiB resident, peak %.0f MiB\n",
                        rs->recordCount(), double(benchkit::residentKiB() - antes) / 1024,
                        double(benchkit::peakResidentKiB() - antes) / 1024);
        }
        odbc::Connection server;
        server.open(benchkit::connectionString({}));
        schema::CrearBaseDeDatos(server, base);
        {
            odbc::Connection c;
            c.open(benchkit::connectionString(base));
            c.exec("create table Banco (Id int primary key, Nombre varchar(60), Ciudad varchar(40),"
                   " Monto decimal(18,2), Fecha date, Pago smallint, Moneda varchar(10), Nota varchar(255),"
                   " Total double, Creado datetime) engine=InnoDB default charset=utf8mb4");
            c.exec(QStringLiteral(
                       "insert into Banco select seq, concat('CLIENTE Nº ', seq, ' PEÑA'), elt(1 + seq % 4, 'Montevideo', 'Salto',"
                       " 'Paysandú', 'Rivera'), seq * 12.34, date_add('2020-01-01', interval seq % 2000 day), seq % 2,"
                       " if(seq % 3, '$', 'U$S'), if(seq % 5 = 0, null, repeat('nota ', 1 + seq % 20)), seq / 7,"
                       " timestamp('2024-01-01') + interval seq minute from seq_1_to_%1").arg(kRows));
            benchkit::Client client(base);
            informar("100,000 rows x 10 columns", comparar(c, client, QStringLiteral("select * from Banco"), kRows),
                     1.0);
        }
        server.exec(QStringLiteral("drop database %1").arg(schema::identificador(base)));

        odbc::Connection c;
        c.open(benchkit::connectionString(benchkit::seededDatabase()));
        benchkit::Client client(benchkit::seededDatabase());
        const QString todo = QStringLiteral("select * from Negocios");
        const int negocios = c.execute(QStringLiteral("select count(*) from Negocios"))->at(0).toInt();
        informar("deal table, 100,000 rows x 57 columns", comparar(c, client, todo, negocios), 1.2);

        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_recordset: %s\n", e.what());
        try {
            odbc::Connection server;
            server.open(benchkit::connectionString({}));
            server.exec(QStringLiteral("drop database if exists %1").arg(schema::identificador(base)));
        } catch (...) {
        }
        return 1;
    }
}
