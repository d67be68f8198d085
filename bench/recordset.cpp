// Loads 100,000 rows of 10 mixed columns and fetches them whole through a
// record set, beside the mariadb client running the same query to /dev/null.
// Reads the server from DRAVONA_TEST_* (scripts/bench.sh starts one).
#include "data/Schema.h"
#include "data/Settings.h"
#include "platform/Odbc.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kRounds = 5;
const QString kQuery = QStringLiteral("select * from Banco");

data::ServerSettings servidor(const QString& database)
{
    data::ServerSettings s;
    s.driver = qEnvironmentVariable("DRAVONA_TEST_DRIVER", s.driver);
    s.host = qEnvironmentVariable("DRAVONA_TEST_HOST");
    s.port = qEnvironmentVariable("DRAVONA_TEST_PORT", "3306").toInt();
    s.database = database;
    s.user = qEnvironmentVariable("DRAVONA_TEST_USER");
    s.password = qEnvironmentVariable("DRAVONA_TEST_PASSWORD");
    return s;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DRAVONA_TEST_HOST")) {
        std::fprintf(stderr, "DRAVONA_TEST_HOST is not set: run scripts/bench.sh\n");
        return 2;
    }
    const QString base = QStringLiteral("dravona_bench_%1").arg(QCoreApplication::applicationPid());
    try {
        odbc::Connection server;
        server.open(data::buildConnectionString(servidor({})));
        schema::CrearBaseDeDatos(server, base);
        odbc::Connection c;
        c.open(data::buildConnectionString(servidor(base)));

        c.exec("create table Banco (Id int primary key, Nombre varchar(60), Ciudad varchar(40),"
               " Monto decimal(18,2), Fecha date, Pago smallint, Moneda varchar(10), Nota varchar(255),"
               " Total double, Creado datetime) engine=InnoDB default charset=utf8mb4");
        QElapsedTimer t;
        t.start();
        c.exec(QStringLiteral(
                   "insert into Banco select seq, concat('CLIENTE Nº ', seq, ' PEÑA'), elt(1 + seq % 4, 'Montevideo', 'Salto',"
                   " 'Paysandú', 'Rivera'), seq * 12.34, date_add('2020-01-01', interval seq % 2000 day), seq % 2,"
                   " if(seq % 3, '$', 'U$S'), if(seq % 5 = 0, null, repeat('nota ', 1 + seq % 20)), seq / 7,"
                   " timestamp('2024-01-01') + interval seq minute from seq_1_to_%1").arg(kRows));
        std::printf("load of %d rows (server side): %.0f ms\n", kRows, double(t.elapsed()));

        std::vector<double> ours, client;
        for (int i = 0; i < kRounds; ++i) {
            t.restart();
            auto rs = c.execute(kQuery);
            const double ms = double(t.nsecsElapsed()) / 1e6;
            if (rs->recordCount() != kRows)
                throw odbc::Error(QStringLiteral("read %1 rows").arg(rs->recordCount()));
            ours.push_back(ms);
        }

        QTemporaryDir dir;
        const QString defaults = dir.filePath(QStringLiteral("client.cnf"));
        {
            QFile f(defaults);
            if (!f.open(QIODevice::WriteOnly))
                throw odbc::Error(QStringLiteral("cannot write the client's options file"));
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            const data::ServerSettings s = servidor(base);
            f.write(QStringLiteral("[client]\nhost=%1\nport=%2\nuser=%3\npassword=\"%4\"\ndatabase=%5\n")
                        .arg(s.host).arg(s.port).arg(s.user, s.password, base).toUtf8());
        }
        for (int i = 0; i < kRounds; ++i) {
            QProcess p;
            p.setStandardOutputFile(QProcess::nullDevice());
            t.restart();
            p.start(QStringLiteral("mariadb"), {QStringLiteral("--defaults-file=") + defaults, QStringLiteral("-e"), kQuery});
            p.waitForFinished(-1);
            const double ms = double(t.nsecsElapsed()) / 1e6;
            if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
                throw odbc::Error(QStringLiteral("mariadb client failed: %1").arg(QString::fromLocal8Bit(p.readAllStandardError())));
            client.push_back(ms);
        }
        const double a = median(ours), b = median(client);
        std::printf("record set, %d rows x 10 columns (median of %d): %.0f ms\n", kRows, kRounds, a);
        std::printf("mariadb client to /dev/null (median of %d):       %.0f ms\n", kRounds, b);
        std::printf("ratio: %.2f (goal at most 1.20)\n", a / b);
        server.exec(QStringLiteral("drop database %1").arg(schema::identificador(base)));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_recordset: %s\n", e.what());
        try {
            odbc::Connection server;
            server.open(data::buildConnectionString(servidor({})));
            server.exec(QStringLiteral("drop database if exists %1").arg(schema::identificador(base)));
        } catch (...) {
        }
        return 1;
    }
}
