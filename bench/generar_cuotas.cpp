// "Generar" of the instalment window on the seeded database (1,000,000
// instalments already there): 1,000 monthly instalments for one customer, from
// the click to the grid listing them (medians of five runs), beside the
// mariadb client inserting the same 1,000 rows in one statement; then the
// writing alone, as "Generar" does it and one statement per row. Each run's
// instalments are deleted again, so the seed stays as it was.
#include "data/ModConexion.h"
#include "platform/Form.h"
#include "platform/MessageService.h"
#include "platform/Regional.h"
#include "receivables/ModValesYCuotas.h"
#include "receivables/frmCuotas.h"
#include "support/BenchKit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Each reported time is the median of this many rounds, for the window, the client and both
// writing styles alike.
constexpr int kRounds = 5;
// The count is typed into the window's Text4, used as the row count of the client's insert and the
// direct writes, and checked against the rows listed.
constexpr int kCuotas = 1000;
// Every delete keys on this value, so the seed's own instalments are never touched.
const QString kCliente = QStringLiteral("9000001");   // no customer of the seed

// Builds one multi-row insert: row k falls due on 15 Jan 2027 plus k months, so 15 Feb 2027 for k
// = 1 and 15 May 2110 for k = 1000. The amount is written with a dot here, while the window
// receives it with a comma.
QString insercionDelCliente()
{
    QString sql = QStringLiteral("insert into Cuotas (Cliente, Nombre, Monto, Vencimiento, Pago, Moneda) values ");
    const QDate desde(2027, 1, 15);
    for (int k = 1; k <= kCuotas; ++k) {
        // Rows after the first get a leading comma, so the list never begins or ends with one.
        if (k > 1)
            sql += QLatin1Char(',');
        sql += QStringLiteral("('%1', 'BENCH', 1234.56, '%2', 0, 'U$S')")
                   .arg(kCliente, desde.addMonths(k).toString(Qt::ISODate));
    }
    return sql;
}

} // namespace

int main(int argc, char** argv)
{
    benchkit::offscreen();
    QApplication app(argc, argv);
    const QString base = benchkit::seededDatabase();
    const auto mensajes = benchkit::ventanas(base);
    if (!mensajes)
        return 2;
    try {
        benchkit::Client client(base);
        odbc::Connection c;
        c.open(benchkit::connectionString(base));
        // The first delete clears rows left by an interrupted earlier run, so each round starts
        // from the seed alone.
        const QString borrar = QStringLiteral("delete from Cuotas where Cliente = '%1'").arg(kCliente);
        c.exec(borrar);

        std::vector<double> ventana, cliente;
        int listadas = 0;
        // In each round the window generates, then the rows are deleted, the client inserts the
        // same rows, and they are deleted again.
        for (int i = 0; i < kRounds; ++i) {
            frmCuotas& f = platform::form<frmCuotas>();
            f.load();
            f.Text1->setText(kCliente);
            f.Text2->setText(QStringLiteral("BENCH"));
            // The hook runs once the window is shown modally. The timer covers the click and the
            // event processing after it, so the grid listing the rows counts in the window's
            // figure.
            platform::Form::setModalHook([&](platform::Form&) {
                QApplication::processEvents();
                f.Text11->setText(QStringLiteral("1234,56"));
                f.Text3->setText(QStringLiteral("15/1/2027"));
                f.Text4->setText(QString::number(kCuotas));
                QElapsedTimer reloj;
                reloj.start();
                f.Command2->click();
                QApplication::processEvents();
                ventana.push_back(double(reloj.nsecsElapsed()) / 1e6);
                // Only the last round's count remains for the final check.
                listadas = f.listado().count();
            });
            f.showModal();
            // Without this delete, the client would insert into a table already holding the
            // window's 1,000 rows.
            c.exec(borrar);
            // The begin and commit make the client's insert a single transaction.
            cliente.push_back(client.time(QStringLiteral("begin; ") + insercionDelCliente() + QStringLiteral("; commit")));
            c.exec(borrar);
        }
        // Cleared so later modal windows do not run the filling and click again.
        platform::Form::setModalHook({});

        // The writing alone, the same 1,000 rows in one transaction: as "Generar" writes them
        // (IngresarCuotas), and one statement per row (IngresarCuota).
        const QDate desde(2027, 1, 15);
        // These are the same due dates as the client's insert.
        std::vector<QDate> vencimientos;
        for (int k = 1; k <= kCuotas; ++k)
            vencimientos.push_back(desde.addMonths(k));
        // Each round is timed alone with times(1, ...)[0]. Opening and closing the connection fall
        // inside the timing, so both styles pay for them equally.
        auto escribir = [&](bool juntas) {
            std::vector<double> ms;
            for (int i = 0; i < kRounds; ++i) {
                ms.push_back(benchkit::times(1, [&] {
                    AbrirConexion();
                    odbc::Transaction transaccion(Conn());
                    if (juntas)
                        IngresarCuotas(kCliente, QStringLiteral("BENCH"), QStringLiteral("1234,56"), vencimientos,
                                       QStringLiteral("U$S"));
                    else
                        for (const QDate& v : vencimientos)
                            IngresarCuota(kCliente, QStringLiteral("BENCH"), QStringLiteral("1234,56"),
                                          platform::Regional::instance().shortDate(v), QStringLiteral("U$S"));
                    transaccion.commit();
                    CerrarConexion();
                })[0]);
                // The rows are deleted outside the timed part, before the next round writes them
                // again.
                c.exec(borrar);
            }
            return benchkit::median(ms);
        };
        const double juntas = escribir(true);
        const double unaAUna = escribir(false);
        std::printf("\"Generar\" of %d instalments (%d listed): %.0f ms (median of %d; goal well under 1000 ms),"
                    " mariadb client, one insert of the same rows: %.0f ms\n",
                    kCuotas, listadas, benchkit::median(ventana), kRounds, benchkit::median(cliente));
        std::printf("  writing the rows alone: %.0f ms as \"Generar\" does, %.0f ms one statement per row\n", juntas,
                    unaAUna);
        // Each round should show the confirmation and then the success message. Checking record i
        // against i % 2 fails on any other text or any shift in that order.
        const QStringList esperados{QStringLiteral("Desea generar las Cuotas"),
                                    QStringLiteral("Las cuotas se ingresaron con éxito")};
        // The run passes only if the last round listed all 1,000 instalments and every message
        // matched.
        bool bien = listadas == kCuotas;
        for (std::size_t i = 0; i < mensajes->records().size(); ++i)
            if (mensajes->records()[i].text != esperados[int(i % 2)]) {
                std::fprintf(stderr, "message shown: %s\n", qPrintable(mensajes->records()[i].text));
                bien = false;
            }
        return bien ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_generar_cuotas: %s\n", e.what());
        return 1;
    }
}
