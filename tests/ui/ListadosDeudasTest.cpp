// The dues and collections listings against the real database, on one seed
// with both currencies, paid and unpaid documents, documents on each end of
// the range and outside it: rows, cells, totals, guards, what the menu sets,
// the date picker and the pick list, and what "Imprimir" hands the printer.
#include "app/frmPrincipal.h"
#include "customers/frmListaClientes.h"
#include "data/ModConexion.h"
#include "listings/debts/FilasDeudas.h"
#include "listings/debts/frmListadoCVCobrados.h"
#include "listings/debts/frmListadoCobranzaMensual.h"
#include "listings/debts/frmListadoDeudaCliente.h"
#include "listings/debts/frmListadoDeudasFechas.h"
#include "listings/debts/frmListadoPorValor.h"
#include "listings/frmCalendario.h"
#include "platform/Importe.h"
#include "platform/RecordingPrinter.h"
#include "printing/ModImpresion.h"
#include "support/QtPrinters.h"
#include "support/WindowDatabaseTest.h"

#include <QTest>
#include <functional>
#include <tuple>
#include <type_traits>
#include <gtest/gtest.h>

using platform::MontoPlano;
using platform::MsgAnswer;
using platform::MsgIcon;
using platform::form;

namespace {

// The filled rows of a listing (1 to fila - 1), each row's cells joined by "|".
QStringList filas(const platform::Listing& listado)
{
    QStringList out;
    const platform::FlexGrid& grid = *listado.grid();
    // listado.fila is one past the last filled row, so rows left beyond it by an earlier, longer
    // listing are not read back.
    for (int r = 1; r < listado.fila; ++r) {
        QStringList cells;
        for (int c = 0; c < grid.cols(); ++c)
            cells << grid.textMatrix(r, c);
        out << cells.join('|');
    }
    return out;
}

// Before each test, seeds two customers and a fixed set of instalments, vouchers and payments
// around March 2025. TearDown drops every window the test made, so the next test starts from new
// forms.
class ListadosDeudas : public WindowDatabaseTest {
protected:
    void SetUp() override
    {
        WindowDatabaseTest::SetUp();
        db->exec("INSERT INTO Clientes SET Ident = 1, Nombre = 'ANA', Celular = '091', Telefono = '2601', Activo = 1");
        // BETO has no cell phone, so his dues rows end in an empty cell.
        db->exec("INSERT INTO Clientes SET Ident = 2, Nombre = 'BETO', Celular = NULL, Telefono = '2602', Activo = 1");
        // Inserts one document. The table name goes into the text and everything else is bound, so
        // a default QVariant binds Null.
        const auto documento = [this](const char* tabla, const char* cliente, const char* nombre, const char* monto,
                                      const QVariant& vencimiento, const QVariant& pago, const char* moneda) {
            db->exec(QStringLiteral("INSERT INTO %1 SET Cliente = ?, Nombre = ?, Monto = ?, Vencimiento = ?, Pago = ?, "
                                    "Moneda = ?")
                         .arg(QLatin1String(tabla)),
                     {cliente, nombre, monto, vencimiento, pago, moneda});
        };
        const QVariant nulo;
        documento("Cuotas", "1", "ANA", "100.00", "2025-03-01", 0, "U$S");     // the first day of the range
        documento("Cuotas", "1", "ANA", "200.50", "2025-03-15", 0, "$");
        documento("Cuotas", "2", "BETO", "300.00", "2025-03-31", 0, "U$S");    // the last day
        documento("Cuotas", "2", "BETO", "150.00", "2025-03-10", 1, "U$S");    // paid
        documento("Cuotas", "1", "ANA", "400.00", "2025-02-28", 0, "U$S");     // the day before
        documento("Cuotas", "1", "ANA", "500.00", "2025-04-01", 0, "U$S");     // the day after
        documento("Cuotas", "9", "NADIE", "50.25", "2025-03-20", 0, "u$s");    // no such customer; not "U$S"
        documento("Cuotas", "2", "BETO", "60.00", "2025-03-21", nulo, "U$S");  // Pago Null
        documento("Cuotas", "1", "ANA", "100.00", "2025-03-05", 0, "U$S ");    // not exactly "U$S"
        documento("Cuotas", "2", "BETO", "100.00", nulo, 0, "U$S");            // no due date
        documento("Vales", "1", "ANA", "100.00", "2025-03-02", 0, "U$S");
        documento("Vales", "2", "BETO", "100.00", "2025-03-25", 0, "$");
        documento("Vales", "1", "ANA", "100.00", "2025-03-20", 1, "$");        // paid
        documento("Vales", "1", "ANA", "70.00", "2025-03-31", 0, "U$S");
        // Inserts one payment into PagosCliente with a fixed FechaCuota. A default QVariant date
        // binds Null.
        const auto pago = [this](const QVariant& fecha, const char* cliente, const char* nombre, const char* monto,
                                 const char* moneda, const char* tipo) {
            db->exec("INSERT INTO PagosCliente SET FechaPago = ?, IdCliente = ?, Nombre = ?, FechaCuota = '2025-01-01', "
                     "Monto = ?, Moneda = ?, Tipo = ?",
                     {fecha, cliente, nombre, monto, moneda, tipo});
        };
        // There are six CUOTA payments and two VALE payments. The March listings must pick theirs
        // out of the days around and outside March.
        pago("2025-03-01", "1", "ANA", "100.00", "U$S", "CUOTA");
        pago("2025-03-31", "2", "BETO", "250.50", "$", "CUOTA");
        pago("2025-02-28", "1", "ANA", "10.00", "U$S", "CUOTA");   // the last day of the month before
        pago("2025-04-01", "1", "ANA", "20.00", "U$S", "CUOTA");
        pago("2025-03-15", "1", "ANA", "70.00", "U$S", "VALE");
        pago("2025-03-16", "2", "BETO", "30.00", "$", "VALE");
        pago(nulo, "1", "ANA", "5.00", "U$S", "CUOTA");            // no date
        pago("2025-03-10", "2", "BETO", "40.00", "U$S", "CUOTA");
    }

    void TearDown() override
    {
        platform::FormRegistry::reset();
        WindowDatabaseTest::TearDown();
    }

    // Opens a window through its menu item and runs accion while it is shown.
    template <class F>
    void porMenu(const char* item, std::function<void(F&)> accion)
    {
        // The action is registered first so it is waiting when the menu handler shows F. handlerOf
        // finds the handler by the menu item's name and runs it on the main form.
        modal->then<F>(std::move(accion));
        frmPrincipal::handlerOf(QString::fromLatin1(item))(form<frmPrincipal>());
    }

    // The rows the statement of the listing as first written gives (every row
    // of the kind, in its order), kept by the rule the program applied to
    // them, each as the window writes it.
    QStringList segunConsultaOriginal(const QString& sql, const QVariantList& valores,
                                      const std::function<bool(const odbc::RecordSet&)>& pasa,
                                      const std::function<QString(const odbc::RecordSet&)>& fila)
    {
        // Runs the reference statement on a connection of its own, walks it with deudas::Recorrer,
        // and keeps each record pasa accepts, formatted by fila.
        QStringList out;
        auto conexion = db->connect();
        auto rs = conexion->execute(sql, valores);
        deudas::Recorrer(*rs, [&](const odbc::RecordSet& r) {
            if (pasa(r))
                out << fila(r);
        });
        return out;
    }

    static bool entre(const odbc::Value& fecha, const QDate& a, const QDate& b)
    {
        // Both ends are inclusive and a Null date is never inside. The comparison is between
        // QDates, so a time of day plays no part.
        return !fecha.isNull() && a.daysTo(fecha.toDate()) >= 0 && fecha.toDate().daysTo(b) >= 0;
    }

    static void fechas(QLineEdit* ini, QLineEdit* fin, const QString& a, const QString& b)
    {
        ini->setText(a);
        fin->setText(b);
    }

    // An unpaid instalment and voucher due, and an instalment and a voucher paid,
    // on the calendar's last day (at hora on a DATETIME column), and a day before them.
    void sembrarFinDelCalendario(const QString& hora = {})
    {
        // hora lets the same seed go into DATETIME columns, for example with " 23:59:59" on the
        // last day.
        const QString fin = QStringLiteral("9999-12-31") + hora;
        // Each table gets an unpaid U$S due of 100 for ANA on 9999-11-30 and on the last day. Each
        // payment kind gets a payment of 9 pesos from BETO on each of the same two days.
        for (const char* tabla : {"Cuotas", "Vales"})
            for (const QString& dia : {QStringLiteral("9999-11-30"), fin})
                db->exec(QStringLiteral("INSERT INTO %1 SET Cliente = '1', Nombre = 'ANA', Monto = 100, "
                                        "Vencimiento = ?, Pago = 0, Moneda = 'U$S'")
                             .arg(QLatin1String(tabla)),
                         {dia});
        for (const char* tipo : {"CUOTA", "VALE"})
            for (const QString& dia : {QStringLiteral("9999-11-30"), fin})
                db->exec("INSERT INTO PagosCliente SET FechaPago = ?, IdCliente = '2', Nombre = 'BETO', "
                         "FechaCuota = '2025-01-01', Monto = 9, Moneda = '$', Tipo = ?",
                         {dia, tipo});
    }
};

struct Rango {
    const char* ini;
    const char* fin;
};
// The whole of March, one day typed without leading zeros, the last day of March alone, a start
// after the end, a wide span, all of December 9999, and 31/12/9999 alone.
const Rango kRangos[] = {
    {"01/03/2025", "31/03/2025"}, {"1/3/2025", "1/3/2025"}, {"31/03/2025", "31/03/2025"},
    {"01/04/2025", "01/03/2025"}, {"01/01/2000", "31/12/2030"}, {"01/12/9999", "31/12/9999"},
    {"31/12/9999", "31/12/9999"},
};

TEST_F(ListadosDeudas, DuesBetweenDatesListPerKindWithTotalsPerCurrency)
{
    // The instalment totals put only exact "U$S" into Text4 (100 + 300 = 400). Everything else
    // goes into Text3 (200.5 + 50.25 + 100 = 350,75), so "u$s" and "U$S " land on the peso side.
    // Paid, Pago-Null, undated and out-of-range instalments are left out.
    porMenu<frmListadoDeudasFechas>("mnuReportesCVF2", [&](frmListadoDeudasFechas& f) {
        EXPECT_EQ(f.tipo, "CUOTA");
        EXPECT_EQ(f.caption(), "Reporte de deuda CUOTAS entre 2 fechas");
        EXPECT_EQ(f.Label5->text(), "Total Cuotas en U$S :");
        EXPECT_EQ(f.Label4->text(), "Total Cuotas en $ :");
        // The grid starts at its design size of 10000 rows and shrinks to the header plus one row
        // per document once it lists.
        EXPECT_EQ(f.MSFlexGrid1->rows(), 10000);
        fechas(f.txtFechaIni, f.txtFechaFin, "01/03/2025", "31/03/2025");
        f.cmdMostrar->click();
        // Amounts show without trailing zeros ("100", "200,5"). NADIE has no customer row, so the
        // phone cell is empty.
        EXPECT_EQ(filas(f.listado), (QStringList{"01/03/2025|1|ANA|100|U$S|091", "05/03/2025|1|ANA|100|U$S |091",
                                                 "15/03/2025|1|ANA|200,5|$|091", "20/03/2025|9|NADIE|50,25|u$s|",
                                                 "31/03/2025|2|BETO|300|U$S|"}));
        EXPECT_EQ(f.MSFlexGrid1->rows(), 6);   // the header and one row per document
        // The window's own fila is the last written row, 5, while the listing's fila is one past
        // it.
        EXPECT_EQ(f.fila, 5);
        EXPECT_EQ(f.Text4->text(), "400,00");
        EXPECT_EQ(f.Text3->text(), "350,75");

        // Ticking the box re-sorts at once, by name and then due date, without cmdMostrar.
        f.Check1->click();   // by name, then due date
        EXPECT_EQ(filas(f.listado).join(' ').count("ANA"), 3);
        QStringList nombres;
        for (const QString& r : filas(f.listado))
            nombres << r.section('|', 2, 2) + " " + r.section('|', 0, 0);
        EXPECT_EQ(nombres, (QStringList{"ANA 01/03/2025", "ANA 05/03/2025", "ANA 15/03/2025", "BETO 31/03/2025",
                                        "NADIE 20/03/2025"}));

        // Impossible dates: the message, nothing else changes.
        fechas(f.txtFechaIni, f.txtFechaFin, "31/02/2025", "31/03/2025");
        f.cmdMostrar->click();
        f.txtFechaIni->clear();
        f.Check1->click();
        EXPECT_EQ(messages->texts(), (QStringList{"Fechas incorrectas", "Fechas incorrectas"}));
        EXPECT_EQ(messages->records()[0].icon, MsgIcon::Warning);
        EXPECT_EQ(f.fila, 5);
        EXPECT_EQ(f.Text3->text(), "350,75");

        // A start after the end: nothing, two zero totals.
        fechas(f.txtFechaIni, f.txtFechaFin, "01/04/2025", "01/03/2025");
        f.cmdMostrar->click();
        EXPECT_TRUE(filas(f.listado).isEmpty());
        EXPECT_EQ(f.MSFlexGrid1->rows(), 1);
        EXPECT_EQ(f.fila, 0);
        EXPECT_EQ(f.Text3->text(), "0,00");
        EXPECT_EQ(f.Text4->text(), "0,00");
    });
    // Vouchers give 100 + 70 = 170 in dollars and BETO's 100 in pesos. ANA's paid peso voucher is
    // left out.
    porMenu<frmListadoDeudasFechas>("mnuReportesCVF", [&](frmListadoDeudasFechas& f) {
        EXPECT_EQ(f.tipo, "VALE");
        EXPECT_EQ(f.caption(), "Reporte de deuda VALES entre 2 fechas");
        EXPECT_EQ(f.Label5->text(), "Total Vales en U$S :");
        EXPECT_EQ(f.Label4->text(), "Total Vales en $ :");
        // The date boxes start empty in a new opening.
        EXPECT_TRUE(f.txtFechaIni->text().isEmpty());
        fechas(f.txtFechaIni, f.txtFechaFin, "01/03/2025", "31/03/2025");
        f.cmdMostrar->click();
        EXPECT_EQ(filas(f.listado), (QStringList{"02/03/2025|1|ANA|100|U$S|091", "25/03/2025|2|BETO|100|$|",
                                                 "31/03/2025|1|ANA|70|U$S|091"}));
        EXPECT_EQ(f.Text4->text(), "170,00");
        EXPECT_EQ(f.Text3->text(), "100,00");
    });
}

TEST_F(ListadosDeudas, DuesBetweenDatesGiveTheRowsOfTheOriginalStatement)
{
    // Every kind, both orders and every range of kRangos, with dues on 9999-12-31 seeded, must
    // give the rows of the reference statement.
    sembrarFinDelCalendario();
    for (const char* tabla : {"Cuotas", "Vales"}) {
        for (bool porNombre : {false, true}) {
            auto& f = form<frmListadoDeudasFechas>();
            // tipo is set before load, as the menu handler had set it in the test above.
            f.tipo = tabla == QLatin1String("Vales") ? "VALE" : "CUOTA";
            f.load();
            f.Check1->setChecked(porNombre);
            for (const Rango& r : kRangos) {
                SCOPED_TRACE(testing::Message() << tabla << " " << porNombre << " " << r.ini << "-" << r.fin);
                fechas(f.txtFechaIni, f.txtFechaFin, r.ini, r.fin);
                f.cmdMostrar_Click();
                const auto& reg = platform::Regional::instance();
                // The reference joins Clientes for the phone and keeps Pago = 0 only, so Null Pago
                // is out. It binds the parsed dates to between, which includes both ends and
                // returns nothing for a reversed range.
                const QStringList esperadas = segunConsultaOriginal(
                    QStringLiteral("select v.Vencimiento, v.Cliente, v.Nombre, v.Monto, v.Moneda, c.Celular from %1 v "
                                   "left join Clientes c on c.Ident = v.Cliente where v.Pago = 0 and v.Vencimiento "
                                   "between ? and ? order by %2")
                        .arg(QLatin1String(tabla), porNombre ? "v.Nombre, v.Vencimiento" : "v.Vencimiento"),
                    {*reg.parseDate(r.ini), *reg.parseDate(r.fin)}, [](const odbc::RecordSet&) { return true; },
                    [](const odbc::RecordSet& rs) {
                        // Each reference row is formatted as the window writes it, so any
                        // difference lies in which rows come back or in their order.
                        return QStringList{deudas::TextoFecha(rs["Vencimiento"]), rs["Cliente"].toString(),
                                           rs["Nombre"].toString(), MontoPlano(rs["Monto"].toString()),
                                           rs["Moneda"].toString(), rs["Celular"].toString()}
                            .join('|');
                    });
                EXPECT_EQ(filas(f.listado), esperadas);
            }
            // unload frees the window so the next pass loads a new one with its own tipo and
            // order.
            f.unload();
        }
    }
}

TEST_F(ListadosDeudas, CollectionsBetweenDatesPerKind)
{
    // The March instalment payments are ANA's 100 U$S on the 1st, BETO's 40 U$S on the 10th and
    // BETO's 250,50 $ on the 31st. The 28/02, 01/04 and undated payments are out, giving 140,00 in
    // dollars and 250,50 in pesos.
    porMenu<frmListadoCVCobrados>("mnuReportesCVF4", [&](frmListadoCVCobrados& f) {
        EXPECT_EQ(f.tipo, "CUOTA COBRADA");
        EXPECT_EQ(f.caption(), "Reporte de COBRO DE CUOTAS entre 2 fechas");
        EXPECT_EQ(f.Label5->text(), "Total Cuotas en U$S :");
        EXPECT_EQ(f.Label4->text(), "Total Cuotas en $ :");
        fechas(f.txtFechaIni, f.txtFechaFin, "01/03/2025", "31/03/2025");
        f.cmdMostrar->click();
        // Amounts here show two decimals, unlike the dues listings.
        EXPECT_EQ(filas(f.listado), (QStringList{"01/03/2025|1|ANA|100,00|U$S", "10/03/2025|2|BETO|40,00|U$S",
                                                 "31/03/2025|2|BETO|250,50|$"}));
        EXPECT_EQ(f.listado.fila, 4);
        EXPECT_EQ(f.Text4->text(), "140,00");
        EXPECT_EQ(f.Text3->text(), "250,50");
        // Not dates: silent, nothing changes.
        fechas(f.txtFechaIni, f.txtFechaFin, "abc", "31/03/2025");
        f.cmdMostrar->click();
        EXPECT_EQ(f.listado.fila, 4);
        EXPECT_TRUE(messages->texts().isEmpty());
    });
    porMenu<frmListadoCVCobrados>("mnuReportesCVF3", [&](frmListadoCVCobrados& f) {
        EXPECT_EQ(f.tipo, "VALE COBRADO");
        EXPECT_EQ(f.caption(), "Reporte de COBRO DE VALES entre 2 fechas");
        EXPECT_EQ(f.Label5->text(), "Total Vales en U$S :");
        fechas(f.txtFechaIni, f.txtFechaFin, "01/03/2025", "31/03/2025");
        f.cmdMostrar->click();
        // The March voucher payments are ANA's 70 U$S and BETO's 30 $.
        EXPECT_EQ(filas(f.listado), (QStringList{"15/03/2025|1|ANA|70,00|U$S", "16/03/2025|2|BETO|30,00|$"}));
        EXPECT_EQ(f.Text4->text(), "70,00");
        EXPECT_EQ(f.Text3->text(), "30,00");
    });
}

TEST_F(ListadosDeudas, CollectionsGiveTheRowsOfTheOriginalStatementAlsoWhenDatesCarryATime)
{
    // A database whose payment dates carry a time: the last day keeps its payments.
    db->exec("ALTER TABLE PagosCliente MODIFY FechaPago DATETIME NULL");
    db->exec("INSERT INTO PagosCliente SET FechaPago = '2025-03-31 18:45:00', IdCliente = '1', Nombre = 'ANA', "
             "Monto = 1, Moneda = 'U$S', Tipo = 'VALE'");
    sembrarFinDelCalendario(QStringLiteral(" 23:59:59"));
    for (const char* tipo : {"VALE COBRADO", "CUOTA COBRADA"}) {
        auto& f = form<frmListadoCVCobrados>();
        f.tipo = tipo;
        f.load();
        for (const Rango& r : kRangos) {
            SCOPED_TRACE(testing::Message() << tipo << " " << r.ini << "-" << r.fin);
            fechas(f.txtFechaIni, f.txtFechaFin, r.ini, r.fin);
            f.cmdMostrar_Click();
            const auto& reg = platform::Regional::instance();
            const QDate a = *reg.parseDate(r.ini), b = *reg.parseDate(r.fin);
            // The reference selects every payment of the kind and applies the range in C++ through
            // entre, comparing dates only.
            const QStringList esperadas = segunConsultaOriginal(
                QStringLiteral("select * from PagosCliente where (Tipo = '%1') order by FechaPago ")
                    .arg(QLatin1String(tipo) == QLatin1String("VALE COBRADO") ? "VALE" : "CUOTA"),
                {}, [&](const odbc::RecordSet& rs) { return entre(rs["FechaPago"], a, b); },
                [](const odbc::RecordSet& rs) {
                    return QStringList{deudas::TextoFecha(rs["FechaPago"]), rs["IdCliente"].toString(),
                                       rs["Nombre"].toString(),
                                       platform::Regional::instance().fixed(rs["Monto"].toString()),
                                       rs["Moneda"].toString()}
                        .join('|');
                });
            EXPECT_EQ(filas(f.listado), esperadas);
        }
        f.unload();
    }
    auto& f = form<frmListadoCVCobrados>();
    f.load();
    f.tipo = "VALE COBRADO";
    // The 18:45 payment is the only voucher payment on 31/03, so the one-day range lists it alone,
    // with its amount at two decimals.
    fechas(f.txtFechaIni, f.txtFechaFin, "31/03/2025", "31/03/2025");
    f.cmdMostrar_Click();
    EXPECT_EQ(filas(f.listado), QStringList{"31/03/2025|1|ANA|1,00|U$S"});
}

TEST_F(ListadosDeudas, DuesOfOneAmount)
{
    porMenu<frmListadoPorValor>("mnuReportesCVPV", [&](frmListadoPorValor& f) {
        EXPECT_EQ(f.caption(), "Listado de Vales y Cuotas por Valor");
        // Index 1 is "$", and index 0 is the entry that sets Label5 to U$S. The text starts empty.
        EXPECT_EQ(f.Combo1->count(), 2);
        EXPECT_EQ(f.Combo1->itemText(1), "$");
        EXPECT_TRUE(f.Combo1->currentText().isEmpty());
        const auto elegir = [&](int entrada) {
            f.Combo1->setCurrentIndex(entrada);
            // setCurrentIndex does not emit activated, so the test emits it the way a user's pick
            // would.
            emit f.Combo1->activated(entrada);
        };
        elegir(0);
        EXPECT_EQ(f.Label5->text(), "U$S");   // at the pick, before any listing
        f.Text1->setText("100");
        fechas(f.txtFechaIni, f.txtFechaFin, "01/03/2025", "31/03/2025");
        f.Command1->click();
        // The 100 U$S March dues are ANA's instalment on 01/03 and her voucher on 02/03,
        // instalments before vouchers. The 100 in "U$S " on 05/03 is not listed, and BETO's
        // undated one has no date in range.
        EXPECT_EQ(filas(f.listado), (QStringList{"ANA|100|U$S|01/03/2025|NO|CUOTA", "ANA|100|U$S|02/03/2025|NO|VALE"}));
        EXPECT_EQ(f.Text2->text(), "2");
        EXPECT_EQ(f.Text3->text(), "200,00");

        // The peso entry lists the peso documents.
        elegir(1);
        EXPECT_EQ(f.Label5->text(), "$");
        // "100,00" reads as 100. BETO's 25/03 voucher is the only unpaid 100 $ due in range,
        // because ANA's peso voucher on 20/03 is paid.
        f.Text1->setText("100,00");
        f.Command1->click();
        EXPECT_EQ(filas(f.listado), QStringList{"BETO|100|$|25/03/2025|NO|VALE"});
        EXPECT_EQ(f.Text2->text(), "1");
        EXPECT_EQ(f.Text3->text(), "100,00");

        // "%" and "_" typed into the list are letters, not wildcards.
        f.Text1->setText("100");
        // As LIKE patterns these texts would match U$S or $, yet each lists nothing and zeroes the
        // count and the total.
        for (const char* moneda : {"%", "U%", "U_S", "_"}) {
            f.Combo1->setEditText(moneda);
            f.Command1->click();
            EXPECT_TRUE(filas(f.listado).isEmpty()) << moneda;
            EXPECT_EQ(f.Text2->text(), "0");
            EXPECT_EQ(f.Text3->text(), "0,00");
        }

        // Guards: silent, nothing changes.
        f.Combo1->setEditText("U$S");
        f.Command1->click();
        ASSERT_EQ(f.listado.fila, 3);
        // An amount that is no number, an empty currency, an impossible start and an empty amount
        // each leave the two rows listed before in place, without a message.
        for (const auto& [valor, moneda, ini] : {std::tuple{"abc", "U$S", "01/03/2025"}, std::tuple{"100", "", "01/03/2025"},
                                                 std::tuple{"100", "U$S", "32/03/2025"}, std::tuple{"", "U$S", "01/03/2025"}}) {
            f.Text1->setText(valor);
            f.Combo1->setEditText(moneda);
            f.txtFechaIni->setText(ini);
            f.Command1->click();
            EXPECT_EQ(f.listado.fila, 3) << valor << " " << moneda << " " << ini;
            EXPECT_EQ(f.Text2->text(), "2");
        }
        EXPECT_TRUE(messages->texts().isEmpty());
    });
}

// The amount typed is read with the regional digit grouping: "1.500" looks for
// dues of fifteen hundred, never of one and a half.
TEST_F(ListadosDeudas, DuesOfOneAmountReadTheTypedAmountsDigitGrouping)
{
    for (const char* monto : {"1500.00", "1.50"})
        db->exec("INSERT INTO Cuotas SET Cliente = '1', Nombre = 'ANA', Monto = ?, Vencimiento = '2025-03-12', "
                 "Pago = 0, Moneda = 'U$S'",
                 {monto});
    porMenu<frmListadoPorValor>("mnuReportesCVPV", [&](frmListadoPorValor& f) {
        f.Combo1->setCurrentIndex(0);
        emit f.Combo1->activated(0);
        fechas(f.txtFechaIni, f.txtFechaFin, "01/03/2025", "31/03/2025");
        // The dot is read as grouping and the comma as the decimal mark, so the cells show 1500
        // and 1,5.
        f.Text1->setText("1.500");
        f.Command1->click();
        EXPECT_EQ(filas(f.listado), QStringList{"ANA|1500|U$S|12/03/2025|NO|CUOTA"});
        EXPECT_EQ(f.Text3->text(), "1500,00");
        f.Text1->setText("1,50");
        f.Command1->click();
        EXPECT_EQ(filas(f.listado), QStringList{"ANA|1,5|U$S|12/03/2025|NO|CUOTA"});
        EXPECT_EQ(f.Text3->text(), "1,50");
    });
}

TEST_F(ListadosDeudas, DuesOfOneAmountGiveTheRowsOfTheOriginalStatements)
{
    // An extra BETO instalment in lower-case "u$s". The window and the reference's plain LIKE must
    // agree on it, whatever the column's collation decides.
    db->exec("INSERT INTO Cuotas SET Cliente = '2', Nombre = 'BETO', Monto = 100, Vencimiento = '2025-03-20', Pago = 0, "
             "Moneda = 'u$s'");
    sembrarFinDelCalendario();
    auto& f = form<frmListadoPorValor>();
    f.load();
    for (const char* moneda : {"U$S", "$"}) {
        for (const char* monto : {"100", "200,5", "0"}) {
            for (const Rango& r : kRangos) {
                SCOPED_TRACE(testing::Message() << moneda << " " << monto << " " << r.ini << "-" << r.fin);
                f.Combo1->setEditText(moneda);
                f.Text1->setText(monto);
                fechas(f.txtFechaIni, f.txtFechaFin, r.ini, r.fin);
                // Command1_Click runs without a combo pick, so the currency is only the edit text.
                f.Command1_Click();
                const auto& reg = platform::Regional::instance();
                const QDate a = *reg.parseDate(r.ini), b = *reg.parseDate(r.fin);
                QStringList esperadas;
                // The reference runs one statement per table, instalments first and each newest
                // first, and filters range and Pago = 0 in C++. The amount binds the regionally
                // parsed value, so "200,5" binds 200.5.
                for (const char* tabla : {"Cuotas", "Vales"})
                    esperadas += segunConsultaOriginal(
                        QStringLiteral("select * from %1 where Monto = ? and Moneda like ? order by Vencimiento desc")
                            .arg(QLatin1String(tabla)),
                        {*reg.parseAmount(monto), moneda},
                        [&](const odbc::RecordSet& rs) {
                            return entre(rs["Vencimiento"], a, b) && !rs["Pago"].isNull() && rs["Pago"].toInt() == 0;
                        },
                        [&](const odbc::RecordSet& rs) {
                            return QStringList{rs["Nombre"].toString(), MontoPlano(rs["Monto"].toString()),
                                               rs["Moneda"].toString(), deudas::TextoFecha(rs["Vencimiento"]), "NO",
                                               tabla == QLatin1String("Cuotas") ? "CUOTA" : "VALE"}
                                .join('|');
                        });
                EXPECT_EQ(filas(f.listado), esperadas);
            }
        }
    }
}

TEST_F(ListadosDeudas, MonthlyCollectionWithADollarAndAPesoTotal)
{
    porMenu<frmListadoCobranzaMensual>("mnuReportesCCM", [&](frmListadoCobranzaMensual& f) {
        EXPECT_EQ(f.caption(), "Listado de Cobranza Mensual");
        // There are twelve months with SETIEMBRE at index 8, and twelve years from 2019 to 2030,
        // so year index i is 2019 + i.
        EXPECT_EQ(f.cboOpciones[0]->count(), 12);
        EXPECT_EQ(f.cboOpciones[0]->itemText(8), "SETIEMBRE");
        EXPECT_EQ(f.cboOpciones[1]->itemText(0), "2019");
        EXPECT_EQ(f.cboOpciones[1]->itemText(11), "2030");
        const auto elegir = [&](int lista, const QString& texto) {
            const int i = f.cboOpciones[lista]->findText(texto);
            f.cboOpciones[lista]->setCurrentIndex(i);
            emit f.cboOpciones[lista]->activated(i);
        };
        elegir(0, "MARZO");   // the year is still empty: nothing
        EXPECT_EQ(f.Text2->text(), "");
        elegir(1, "2025");
        // March 2025 lists the instalment payments by date, then the voucher payments. That gives
        // a count of 5, dollars 100 + 40 + 70 = 210,00 and pesos 250,50 + 30 = 280,50.
        EXPECT_EQ(filas(f.listado),
                  (QStringList{"ANA|100|U$S|01/03/2025|SI|CUOTA", "BETO|40|U$S|10/03/2025|SI|CUOTA",
                               "BETO|250,5|$|31/03/2025|SI|CUOTA", "ANA|70|U$S|15/03/2025|SI|VALE",
                               "BETO|30|$|16/03/2025|SI|VALE"}));
        EXPECT_EQ(f.Text2->text(), "5");
        EXPECT_EQ(f.Text3->text(), "210,00");
        EXPECT_EQ(f.txtTotalPesos->text(), "280,50");

        // Picking February lists again at once with the year kept. Only ANA's 10 U$S on 28/02
        // remains, and the peso box reads 0,00.
        elegir(0, "FEBRERO");
        EXPECT_EQ(filas(f.listado), QStringList{"ANA|10|U$S|28/02/2025|SI|CUOTA"});
        EXPECT_EQ(f.Text3->text(), "10,00");
        EXPECT_EQ(f.txtTotalPesos->text(), "0,00");

        // A year that is no whole number, or a month that is none of the twelve, lists nothing.
        f.cboOpciones[1]->setEditText("20x5");
        elegir(0, "MARZO");
        EXPECT_TRUE(filas(f.listado).isEmpty());
        EXPECT_EQ(f.Text2->text(), "0");
        EXPECT_EQ(f.Text3->text(), "0,00");
        // "MARZ" is not in the month list, so picking the year lists nothing.
        f.cboOpciones[0]->setEditText("MARZ");
        elegir(1, "2025");
        EXPECT_TRUE(filas(f.listado).isEmpty());
    });
}

// A listing that fails part-way (a table it reads cannot be read: the vouchers
// after the instalments, or the payments) keeps the rows and the totals it
// showed: the grid and the boxes agree, and nothing half-listed stands beside them.
TEST_F(ListadosDeudas, AFailedListingKeepsTheRowsAndTotalsItShowed)
{
    // Renames a table away, lists, renames it back, then checks for exactly one Critical message
    // and clears the messages for the next step.
    const auto sinTabla = [&](const QString& tabla, const std::function<void()>& listar) {
        db->exec(QStringLiteral("RENAME TABLE %1 TO Apartada").arg(tabla));
        listar();
        db->exec(QStringLiteral("RENAME TABLE Apartada TO %1").arg(tabla));
        // This ASSERT ends only the lambda, not the test.
        ASSERT_EQ(messages->records().size(), 1u);
        EXPECT_EQ(messages->records()[0].icon, platform::MsgIcon::Critical);
        messages->clear();
    };
    porMenu<frmListadoPorValor>("mnuReportesCVPV", [&](frmListadoPorValor& f) {
        f.Combo1->setCurrentIndex(0);
        emit f.Combo1->activated(0);
        f.Text1->setText("100");
        fechas(f.txtFechaIni, f.txtFechaFin, "01/03/2025", "31/03/2025");
        f.Command1->click();
        const QStringList antes = filas(f.listado);
        ASSERT_EQ(antes.size(), 2);
        // Without Vales, the 300 listing fails after reading the instalments, so BETO's 300
        // instalment must not show beside the earlier rows.
        sinTabla("Vales", [&] {
            f.Text1->setText("300");
            f.Command1->click();
        });
        EXPECT_EQ(filas(f.listado), antes);
        EXPECT_EQ(f.Text2->text(), "2");
        EXPECT_EQ(f.Text3->text(), "200,00");
    });
    porMenu<frmListadoCobranzaMensual>("mnuReportesCCM", [&](frmListadoCobranzaMensual& f) {
        const auto elegir = [&](int lista, const QString& texto) {
            const int i = f.cboOpciones[lista]->findText(texto);
            f.cboOpciones[lista]->setCurrentIndex(i);
            emit f.cboOpciones[lista]->activated(i);
        };
        elegir(0, "MARZO");
        elegir(1, "2025");
        const QStringList antes = filas(f.listado);
        ASSERT_EQ(antes.size(), 5);
        // Without PagosCliente, the switch to February fails, and the March rows and totals stay.
        sinTabla("PagosCliente", [&] { elegir(0, "FEBRERO"); });
        EXPECT_EQ(filas(f.listado), antes);
        EXPECT_EQ(f.Text2->text(), "5");
        EXPECT_EQ(f.Text3->text(), "210,00");
        EXPECT_EQ(f.txtTotalPesos->text(), "280,50");
    });
}

TEST_F(ListadosDeudas, MonthlyCollectionGivesTheRowsOfTheOriginalStatements)
{
    sembrarFinDelCalendario();
    auto& f = form<frmListadoCobranzaMensual>();
    f.load();
    // Every month of 2025, 2024 and 9999 is checked. 9999 holds the payments seeded on 9999-11-30
    // and 9999-12-31.
    for (int anio : {2025, 2024, 9999}) {
        for (int mes = 1; mes <= 12; ++mes) {
            SCOPED_TRACE(testing::Message() << mes << "/" << anio);
            f.cboOpciones[0]->setCurrentIndex(mes - 1);
            f.cboOpciones[1]->setEditText(QString::number(anio));
            // cboOpciones_Click(0) lists as a month pick would, using the year left by
            // setEditText.
            f.cboOpciones_Click(0);
            QStringList esperadas;
            for (const char* tipo : {"CUOTA", "VALE"})
                esperadas += segunConsultaOriginal(
                    QStringLiteral("select * from PagosCliente where (Tipo = '%1') order by FechaPago ").arg(tipo), {},
                    [&](const odbc::RecordSet& rs) {
                        const QDate d = rs["FechaPago"].toDate();
                        // The isValid check keeps undated payments out of every month.
                        return d.isValid() && d.month() == mes && d.year() == anio;
                    },
                    [&](const odbc::RecordSet& rs) {
                        return QStringList{rs["Nombre"].toString(), MontoPlano(rs["Monto"].toString()),
                                           rs["Moneda"].toString(), deudas::TextoFecha(rs["FechaPago"]), "SI", tipo}
                            .join('|');
                    });
            EXPECT_EQ(filas(f.listado), esperadas);
        }
    }
}

// A range or a month ending on the calendar's last day (31/12/9999) keeps that
// day's dues and payments, on the DATETIME columns of an older database too.
TEST_F(ListadosDeudas, ListingsKeepTheCalendarsLastDayWhateverItsTime)
{
    // All three date columns become DATETIME, so the last-day rows carry 23:59:59.
    db->exec("ALTER TABLE Cuotas MODIFY Vencimiento DATETIME NULL");
    db->exec("ALTER TABLE Vales MODIFY Vencimiento DATETIME NULL");
    db->exec("ALTER TABLE PagosCliente MODIFY FechaPago DATETIME NULL");
    sembrarFinDelCalendario(QStringLiteral(" 23:59:59"));
    // Lists from ini to 31/12/9999 in either between-dates window and reads the rows back.
    const auto entreFechas = [&](auto& f, const char* ini) {
        fechas(f.txtFechaIni, f.txtFechaFin, QString::fromLatin1(ini), QStringLiteral("31/12/9999"));
        f.cmdMostrar_Click();
        return filas(f.listado);
    };
    const struct {
        const char* listado;
        std::function<QStringList(const char* ini)> listar;
        QStringList fin;   // the rows of the last day
    } casos[] = {
        {"dues of instalments",
         [&](const char* ini) {
             auto& f = form<frmListadoDeudasFechas>();
             f.tipo = "CUOTA";
             f.load();
             return entreFechas(f, ini);
         },
         {"31/12/9999|1|ANA|100|U$S|091"}},
        {"dues of vouchers",
         [&](const char* ini) {
             auto& f = form<frmListadoDeudasFechas>();
             f.tipo = "VALE";
             f.load();
             return entreFechas(f, ini);
         },
         {"31/12/9999|1|ANA|100|U$S|091"}},
        {"instalments collected",
         [&](const char* ini) {
             auto& f = form<frmListadoCVCobrados>();
             f.tipo = "CUOTA COBRADA";
             f.load();
             return entreFechas(f, ini);
         },
         {"31/12/9999|2|BETO|9,00|$"}},
        {"vouchers collected",
         [&](const char* ini) {
             auto& f = form<frmListadoCVCobrados>();
             f.tipo = "VALE COBRADO";
             f.load();
             return entreFechas(f, ini);
         },
         {"31/12/9999|2|BETO|9,00|$"}},
        {"dues of one amount",
         [&](const char* ini) {
             auto& f = form<frmListadoPorValor>();
             f.load();
             f.Combo1->setEditText("U$S");
             f.Text1->setText("100");
             fechas(f.txtFechaIni, f.txtFechaFin, QString::fromLatin1(ini), QStringLiteral("31/12/9999"));
             f.Command1_Click();
             return filas(f.listado);
         },
         {"ANA|100|U$S|31/12/9999|NO|CUOTA", "ANA|100|U$S|31/12/9999|NO|VALE"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.listado);
        // Each case lists first from the last day alone and then from 30/11/9999.
        EXPECT_EQ(c.listar("31/12/9999"), c.fin);
        // From the day before on: the day before too, newest first in the dues of one amount.
        const QStringList dosDias = c.listar("30/11/9999");
        // From 30/11 every listing doubles, one row for each seeded day.
        EXPECT_EQ(dosDias.size(), 2 * c.fin.size());
        EXPECT_TRUE(dosDias.contains(c.fin.first()));
        // Dropping the windows makes the next case load a new form.
        platform::FormRegistry::reset();
    }

    // The monthly collection of December 9999.
    auto& f = form<frmListadoCobranzaMensual>();
    f.load();
    // Index 11 is December, and cboOpciones_Click(1) lists as a year pick would. Two peso payments
    // of 9 make 18,00.
    f.cboOpciones[0]->setCurrentIndex(11);
    f.cboOpciones[1]->setEditText("9999");
    f.cboOpciones_Click(1);
    EXPECT_EQ(filas(f.listado), (QStringList{"BETO|9|$|31/12/9999|SI|CUOTA", "BETO|9|$|31/12/9999|SI|VALE"}));
    EXPECT_EQ(f.txtTotalPesos->text(), "18,00");
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(ListadosDeudas, CustomerDuesPickedFromTheListWithTotalsPerCurrency)
{
    porMenu<frmListadoDeudaCliente>("mnuReportesCVC", [&](frmListadoDeudaCliente& f) {
        EXPECT_EQ(f.caption(), "Reporte por Cliente");
        // A new opening lists nothing until a customer is set.
        EXPECT_TRUE(filas(f.cuotas).isEmpty());
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(0, 2), "Moneda");

        // Command2 opens the pick list with lugar "LDC". Clicking row 1 picks ANA and fills her
        // code, name and phone.
        modal->then<frmListaClientes>([](frmListaClientes& l) {
            EXPECT_EQ(l.lugar, "LDC");
            l.MSFlexGridClientes->clickCell(1, 1);   // ANA
        });
        f.Command2->click();
        EXPECT_EQ(f.Text1->text(), "1");
        EXPECT_EQ(f.Text2->text(), "ANA");
        EXPECT_EQ(f.Text6->text(), "091");
        // ANA's unpaid instalments come by due date. The "U$S " and "$" ones go to the peso side,
        // so dollars are 400 + 100 + 500 = 1000,00 and pesos 100 + 200,5 = 300,50. Her vouchers
        // give 170,00 in dollars, and the balance boxes add the two: 1170,00 and 300,50.
        EXPECT_EQ(filas(f.cuotas), (QStringList{"28/02/2025|400|U$S", "01/03/2025|100|U$S", "05/03/2025|100|U$S ",
                                                "15/03/2025|200,5|$", "01/04/2025|500|U$S"}));
        EXPECT_EQ(filas(f.vales), (QStringList{"02/03/2025|100|U$S", "31/03/2025|70|U$S"}));
        const auto cajas = [&] {
            return QStringList{f.Text3->text(), f.txtCuotasPesos->text(), f.Text4->text(), f.txtValesPesos->text(),
                               f.Text5->text(), f.txtSaldoPesos->text()};
        };
        EXPECT_EQ(cajas(), (QStringList{"1000,00", "300,50", "170,00", "0,00", "1170,00", "300,50"}));
        for (QLabel* l : {f.Label5.data(), f.Label6.data(), f.Label7.data()})
            EXPECT_EQ(l->text(), " U$S");
        EXPECT_EQ(f.lblCuotasPesos->text(), "$");

        // Another customer, typed by hand: listed at the next activation; a
        // document without a due date comes first.
        f.Text1->setText("2");
        f.Text2->setText("x");
        modal->then<frmListaClientes>([](frmListaClientes&) {});   // closed without a pick
        f.Command2->click();
        // BETO's undated 100 comes first with an empty date cell, then 31/03. The paid 150 and the
        // Pago-Null 60 are out, and his peso voucher of 100 makes the peso balance.
        EXPECT_EQ(filas(f.cuotas), (QStringList{"|100|U$S", "31/03/2025|300|U$S"}));
        EXPECT_EQ(filas(f.vales), QStringList{"25/03/2025|100|$"});
        EXPECT_EQ(cajas(), (QStringList{"400,00", "0,00", "0,00", "100,00", "400,00", "100,00"}));
        EXPECT_EQ(f.Label6->text(), " U$S");
    });
}

TEST_F(ListadosDeudas, CustomerDuesGiveTheRowsOfTheOriginalStatementAndGrowPastTheirDesign)
{
    // CARLA gets 1100 instalments of amount seq, due 2020-01-01 plus seq days, with Pago = seq %
    // 2, so the 550 even ones are unpaid.
    db->exec("INSERT INTO Cuotas (Cliente, Nombre, Monto, Vencimiento, Pago, Moneda) SELECT '3', 'CARLA', seq, "
             "'2020-01-01' + INTERVAL seq DAY, seq % 2, 'U$S' FROM seq_1_to_1100");
    auto& f = form<frmListadoDeudaCliente>();
    f.load();
    // Customers with dues, one with no customer row ("9") and a code that is no number ("abc")
    // must all match the reference statement.
    for (const char* cliente : {"1", "2", "3", "9", "abc"}) {
        SCOPED_TRACE(cliente);
        f.Text1->setText(cliente);
        f.Text2->setText("X");
        f.activate();
        for (const auto& [tabla, listado] : {std::pair{"Cuotas", &f.cuotas}, std::pair{"Vales", &f.vales}}) {
            // The reference keeps Pago = 0 only, in due-date order, for the customer in Text1.
            const QStringList esperadas = segunConsultaOriginal(
                QStringLiteral("select * from %1 where Cliente = ? order by Vencimiento").arg(QLatin1String(tabla)),
                {cliente}, [](const odbc::RecordSet& rs) { return !rs["Pago"].isNull() && rs["Pago"].toInt() == 0; },
                [](const odbc::RecordSet& rs) {
                    return QStringList{deudas::TextoFecha(rs["Vencimiento"]), MontoPlano(rs["Monto"].toString()),
                                       rs["Moneda"].toString()}
                        .join('|');
                });
            EXPECT_EQ(filas(*listado), esperadas) << tabla;
        }
    }
    // Customer 3 has 550 unpaid instalments: all listed, and an empty row after them.
    f.Text1->setText("3");
    f.activate();
    EXPECT_EQ(f.cuotas.count(), 550);
    // printRows(true) counts the trailing empty row: 551 for 550 instalments, and grid row 551 is
    // that empty row.
    EXPECT_EQ(f.cuotas.printRows(true), 551);
    EXPECT_TRUE(f.MSFlexGrid1->textMatrix(551, 0).isEmpty());
    EXPECT_EQ(f.Text3->text(), "303050,00");   // 2 + 4 + ... + 1100
}

TEST_F(ListadosDeudas, CustomerDuesPrintTheirStatementWithThePesoLines)
{
    platform::ScopedRecordingPrinter impresora;
    porMenu<frmListadoDeudaCliente>("mnuReportesCVC", [&](frmListadoDeudaCliente& f) {
        f.Text1->setText("1");
        f.Text2->setText("Ana");
        f.Text6->setText("091");
        f.activate();
        // The first print is declined at its question and prints nothing. The second, with no
        // answer queued, prints.
        messages->answerNext(MsgAnswer::No);
        f.Command1->click();
        f.Command1->click();
    });
    ASSERT_EQ(impresora->documents().size(), 1u);
    const QStringList lines = impresora->last().pageLines(1);
    EXPECT_TRUE(lines.contains("ESTADO DE CUENTA DEL CLIENTE :ANA"));
    // Each line pairs an instalment with a voucher, side by side.
    EXPECT_TRUE(lines.contains("28/02/2025 400 U$S 02/03/2025 100 U$S")) << lines.join("\n").toStdString();
    EXPECT_TRUE(lines.contains("15/03/2025 200,5 $"));
    // The closing lines give totals per currency, dollars first, then the balance in each
    // currency.
    EXPECT_EQ(lines.mid(lines.size() - 4),
              (QStringList{"TOTAL CUOTAS : 1000,00 U$S TOTAL VALES : 170,00 U$S",
                           "TOTAL CUOTAS : 300,50 $ TOTAL VALES : 0,00 $", "SALDO A LA FECHA:1170,00 U$S",
                           "SALDO A LA FECHA:300,50 $"}));
    // There are two questions, one per click, and one success for the only print.
    EXPECT_EQ(messages->texts(), (QStringList{"Desea imprimir el Estado de Cuenta", "Desea imprimir el Estado de Cuenta",
                                              "El Estado de Cuenta se imprimió con éxito"}));
}

namespace {

// The texts of a document with their heights, but for the page header's date
// and time: two prints of the same rows and texts give the same list.
QStringList sinHora(const platform::PrintDocument& doc)
{
    QStringList out;
    // Keeps only text operations, prefixed with page and height so that layout differences show as
    // well.
    for (const auto& op : doc.ops)
        if (op.kind == platform::PrintOp::Kind::Text && !op.text.startsWith("Fecha") && !op.text.startsWith("Hora"))
            out << QStringLiteral("%1 %2 %3").arg(op.page).arg(op.y).arg(op.text);
    return out;
}

// A step in a window of type F (a parameter that never deduces F).
template <class F>
using Paso = std::type_identity_t<std::function<void(F&)>>;

} // namespace

TEST_F(ListadosDeudas, ListingsPrintNoRowsBeforeTheirFirstListingOfAnOpening)
{
    platform::ScopedRecordingPrinter impresora;
    // Counts the page-one texts naming ANA or BETO, which tells how many names were printed.
    const auto detalle = [&] {
        const QStringList texts = impresora->last().pageTexts(1);
        return texts.filter("ANA").size() + texts.filter("BETO").size();
    };
    // What the printer gives for no rows, beside what the window printed.
    const auto sinFilas = [&](const std::function<void(int&)>& imprimir) {
        const QStringList impreso = sinHora(impresora->last());
        int pagina = 1;
        imprimir(pagina);
        return std::pair{impreso, sinHora(impresora->last())};
    };
    // An empty 2 by 6 grid, handed to each print routine as a listing with no rows.
    const platform::TextGrid vacia(2, 6);

    // Each window lists and prints in one opening, then prints before listing in the next.
    porMenu<frmListadoDeudaCliente>("mnuReportesCVC", [&](frmListadoDeudaCliente& f) {
        f.Text1->setText("1");
        f.Text2->setText("ANA");
        f.activate();
        f.Command1->click();
        EXPECT_EQ(detalle(), 1);   // the title
        EXPECT_TRUE(impresora->last().pageTexts(1).contains("500 U$S"));
    });
    porMenu<frmListadoDeudaCliente>("mnuReportesCVC", [&](frmListadoDeudaCliente& f) {
        f.Command1->click();
        // Printing in a new opening before any activation must match the routine given no rows and
        // empty names.
        const auto [impreso, esperado] = sinFilas([&](int& p) {
            ImprimirDeudaCliente(vacia, vacia, p, "", "", "", "", "", "U$S", 0, 0, "");
        });
        EXPECT_EQ(impreso, esperado);
    });
    porMenu<frmListadoCVCobrados>("mnuReportesCVF4", [&](frmListadoCVCobrados& f) {
        fechas(f.txtFechaIni, f.txtFechaFin, "01/03/2025", "31/03/2025");
        f.cmdMostrar->click();
        f.Command1->click();
        // The three March instalment payments.
        EXPECT_EQ(detalle(), 3);
    });
    porMenu<frmListadoCVCobrados>("mnuReportesCVF4", [&](frmListadoCVCobrados& f) {
        f.Command1->click();
        const auto [impreso, esperado] = sinFilas([&](int& p) {
            ImprimirCuotasValesFechas(vacia, 0, p, "", "", "", "", "CUOTA COBRADA");
        });
        EXPECT_EQ(impreso, esperado);
    });
    porMenu<frmListadoDeudasFechas>("mnuReportesCVF2", [&](frmListadoDeudasFechas& f) {
        fechas(f.txtFechaIni, f.txtFechaFin, "01/03/2025", "31/03/2025");
        f.cmdMostrar->click();
        f.Command1->click();
        EXPECT_EQ(detalle(), 4);   // exactly the listed rows (the fifth is NADIE)
    });
    porMenu<frmListadoDeudasFechas>("mnuReportesCVF2", [&](frmListadoDeudasFechas& f) {
        f.Command1->click();
        const auto [impreso, esperado] = sinFilas([&](int& p) {
            ImprimirCuotasValesFechas(vacia, 0, p, "", "", "", "", "CUOTA");
        });
        EXPECT_EQ(impreso, esperado);
    });
    porMenu<frmListadoPorValor>("mnuReportesCVPV", [&](frmListadoPorValor& f) {
        f.Combo1->setEditText("U$S");
        f.Text1->setText("100");
        fechas(f.txtFechaIni, f.txtFechaFin, "01/03/2025", "31/03/2025");
        f.Command1->click();
        f.Command2->click();
        EXPECT_EQ(detalle(), 2);
        // The per-value footer carries the count and the dollar total.
        EXPECT_TRUE(impresora->last().pageLines(1).contains("CANTIDAD : 2 TOTAL : 200,00"));
        // An empty amount or a date that is none prints nothing and says nothing.
        f.Text1->clear();
        f.Command2->click();
        f.Text1->setText("100");
        f.txtFechaFin->setText("31/13/2025");
        f.Command2->click();
    });
    porMenu<frmListadoPorValor>("mnuReportesCVPV", [&](frmListadoPorValor& f) {
        f.Text1->setText("100");
        fechas(f.txtFechaIni, f.txtFechaFin, "01/03/2025", "31/03/2025");
        f.Command2->click();   // no currency picked: it prints
        const auto [impreso, esperado] = sinFilas([&](int& p) {
            // With no currency picked, the currency names are empty.
            ImprimirListadoPorValor(vacia, 0, p, "01/03/2025", "31/03/2025", "", "");
        });
        EXPECT_EQ(impreso, esperado);
    });
    porMenu<frmListadoCobranzaMensual>("mnuReportesCCM", [&](frmListadoCobranzaMensual& f) {
        f.Command2->click();   // no month: nothing
        f.cboOpciones[0]->setCurrentIndex(2);
        // Month index 2 is MARZO and year index 6 is 2025, so emitting the year pick lists March
        // 2025: 5 rows, 210,00 in dollars and 280,50 in pesos.
        f.cboOpciones[1]->setCurrentIndex(6);
        emit f.cboOpciones[1]->activated(6);
        f.Command2->click();
        EXPECT_EQ(detalle(), 5);
        const QStringList lines = impresora->last().pageLines(1);
        EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{"CANTIDAD : 5 TOTAL : 210,00", "TOTAL : 280,50 $"}));
    });
    porMenu<frmListadoCobranzaMensual>("mnuReportesCCM", [&](frmListadoCobranzaMensual& f) {
        f.cboOpciones[0]->setEditText("MARZO");
        f.cboOpciones[1]->setEditText("2025");
        // Text set without a pick lists nothing, so the print matches the empty reference with the
        // typed month and year as names.
        f.Command2->click();
        const auto [impreso, esperado] = sinFilas([&](int& p) {
            ImprimirCobranzaMensual(vacia, 0, p, "MARZO", "2025", "", "", "");
        });
        EXPECT_EQ(impreso, esperado);
    });
    // Fifteen reports: five windows each printing after a listing, before one, and the reference.
    EXPECT_EQ(impresora->documents().size(), 15u);
    EXPECT_EQ(messages->texts().count("El listado se imprimió con éxito"), 8);
    EXPECT_EQ(messages->texts().count("Desea imprimir el listado"), 11);
}

// What a printout names (the customer, the month, the two dates), its rows and
// its totals come from one listing: a window lists one selection and prints,
// the boxes take another whose listing fails (the server is lost), and
// "Imprimir" prints again what it printed before, names included; once the
// other selection is listed, the printout names it.
TEST_F(ListadosDeudas, APrintoutNamesTheSelectionOfItsRowsAndTotals)
{
    platform::ScopedRecordingPrinter impresora;
    // Both connection strings are read up front so the provider can point at the lost server for
    // one listing and then back.
    const QString conexion = db->connectionString();
    const QString perdida = db->lostConnectionString();
    const auto impreso = [&] { return sinHora(impresora->last()).join('\n'); };

    struct Caso {
        const char* item;
        QString nombra;       // what the printout of the first listing names
        QString nombraOtra;   // what the printout of the other selection names
    };
    // Lists in the window of caso: the first selection, the other one with
    // the server lost, the other one again; prints after each.
    const auto probar = [&]<class F>(const Caso& caso, F*, const Paso<F>& primera, const Paso<F>& otra,
                                     const Paso<F>& imprimir) {
        SCOPED_TRACE(caso.item);
        porMenu<F>(caso.item, [&](F& f) {
            primera(f);
            imprimir(f);
            const QString antes = impreso();
            EXPECT_TRUE(antes.contains(caso.nombra)) << antes.toStdString();
            // Cleared before the failing listing so that its single Critical record can be
            // checked.
            messages->clear();

            setConnectionStringProvider([perdida] { return perdida; });
            otra(f);
            setConnectionStringProvider([conexion] { return conexion; });
            ASSERT_EQ(messages->records().size(), 1u);
            EXPECT_EQ(messages->records()[0].icon, MsgIcon::Critical);
            imprimir(f);
            // After the failed listing, the printout is identical, names included.
            EXPECT_EQ(impreso(), antes);

            messages->clear();
            otra(f);
            // The same selection, listed again with the server back, succeeds silently and the
            // printout now names it.
            EXPECT_TRUE(messages->records().empty());
            imprimir(f);
            EXPECT_TRUE(impreso().contains(caso.nombraOtra)) << impreso().toStdString();
            EXPECT_FALSE(impreso().contains(caso.nombra));
        });
    };
    const auto elegir = [](frmListadoCobranzaMensual& f, int lista, const QString& texto) {
        const int i = f.cboOpciones[lista]->findText(texto);
        f.cboOpciones[lista]->setCurrentIndex(i);
        emit f.cboOpciones[lista]->activated(i);
    };

    probar(Caso{"mnuReportesCVC", "CLIENTE :ANA", "CLIENTE :BETO"}, static_cast<frmListadoDeudaCliente*>(nullptr),
           [](frmListadoDeudaCliente& f) {
               f.Text1->setText("1");
               f.Text2->setText("ANA");
               f.Text6->setText("091");
               f.activate();
           },
           [](frmListadoDeudaCliente& f) {
               // What the pick list writes before the activation that lists.
               f.Text1->setText("2");
               f.Text2->setText("BETO");
               f.Text6->setText("2602");
               f.activate();
           },
           [](frmListadoDeudaCliente& f) { f.Command1->click(); });
    // The monthly printout names month and year joined by "  -  ".
    probar(Caso{"mnuReportesCCM", "MARZO  -  2025", "FEBRERO  -  2025"},
           static_cast<frmListadoCobranzaMensual*>(nullptr),
           [&](frmListadoCobranzaMensual& f) {
               elegir(f, 0, "MARZO");
               elegir(f, 1, "2025");
           },
           [&](frmListadoCobranzaMensual& f) { elegir(f, 0, "FEBRERO"); },
           [](frmListadoCobranzaMensual& f) { f.Command2->click(); });

    // The listings between two dates name the dates.
    const QString marzo = "01/03/2025  -  31/03/2025";
    const QString hastaFebrero = "01/01/2025  -  28/02/2025";
    // Both items open frmListadoDeudasFechas and name the two dates the same way.
    for (const char* item : {"mnuReportesCVF", "mnuReportesCVF2"})
        probar(Caso{item, marzo, hastaFebrero}, static_cast<frmListadoDeudasFechas*>(nullptr),
               [](frmListadoDeudasFechas& f) {
                   fechas(f.txtFechaIni, f.txtFechaFin, "01/03/2025", "31/03/2025");
                   f.cmdMostrar->click();
               },
               [](frmListadoDeudasFechas& f) {
                   fechas(f.txtFechaIni, f.txtFechaFin, "01/01/2025", "28/02/2025");
                   f.cmdMostrar->click();
               },
               [](frmListadoDeudasFechas& f) { f.Command1->click(); });
    for (const char* item : {"mnuReportesCVF3", "mnuReportesCVF4"})
        probar(Caso{item, marzo, hastaFebrero}, static_cast<frmListadoCVCobrados*>(nullptr),
               [](frmListadoCVCobrados& f) {
                   fechas(f.txtFechaIni, f.txtFechaFin, "01/03/2025", "31/03/2025");
                   f.cmdMostrar->click();
               },
               [](frmListadoCVCobrados& f) {
                   fechas(f.txtFechaIni, f.txtFechaFin, "01/01/2025", "28/02/2025");
                   f.cmdMostrar->click();
               },
               [](frmListadoCVCobrados& f) { f.Command1->click(); });
    // 400 from January to February finds ANA's 400 instalment on 28/02.
    probar(Caso{"mnuReportesCVPV", marzo, hastaFebrero}, static_cast<frmListadoPorValor*>(nullptr),
           [](frmListadoPorValor& f) {
               f.Combo1->setEditText("U$S");
               f.Text1->setText("100");
               fechas(f.txtFechaIni, f.txtFechaFin, "01/03/2025", "31/03/2025");
               f.Command1->click();
           },
           [](frmListadoPorValor& f) {
               f.Text1->setText("400");
               fechas(f.txtFechaIni, f.txtFechaFin, "01/01/2025", "28/02/2025");
               f.Command1->click();
           },
           [](frmListadoPorValor& f) { f.Command2->click(); });
}

TEST_F(ListadosDeudas, TheDatePickerWritesIntoTheBoxClickedLast)
{
    struct Caso {
        const char* item;
        const char* etiqueta;
        bool recuerdaCaja;   // keeps the box clicked in an earlier opening
    };
    // Picks 15/03/2025 and fires the calendar's click handler as a user's click would.
    const auto elegir = [&](frmCalendario& c) {
        c.CalendarTelmor->setSelectedDate(QDate(2025, 3, 15));
        c.CalendarTelmor_Click();
    };
    const auto probar = [&]<class F>(const Caso& caso, F*) {
        SCOPED_TRACE(caso.item);
        porMenu<F>(caso.item, [&](F& f) {
            modal->then<frmCalendario>(elegir);
            f.cmdCalendario->click();   // no box clicked: the end box
            // The main form keeps a label for the listing that opened the calendar: LD2F, LCV2F or
            // LPV.
            EXPECT_EQ(form<frmPrincipal>().calendarioEn, caso.etiqueta);
            EXPECT_EQ(f.txtFechaFin->text(), "15/03/2025");
            // A click in the start box makes it the box the next pick writes into.
            QTest::mouseClick(f.txtFechaIni, Qt::LeftButton);
            modal->then<frmCalendario>(elegir);
            f.cmdCalendario->click();
            EXPECT_EQ(f.txtFechaIni->text(), "15/03/2025");
        });
        porMenu<F>(caso.item, [&](F& f) {
            modal->then<frmCalendario>(elegir);
            f.cmdCalendario->click();
            // In a second opening, only the per-value window still writes into the start box
            // clicked in the first. The others write into the end box again.
            EXPECT_EQ(f.txtFechaIni->text().isEmpty(), !caso.recuerdaCaja);
            EXPECT_EQ(f.txtFechaFin->text().isEmpty(), caso.recuerdaCaja);
        });
    };
    probar(Caso{"mnuReportesCVF", "LD2F", false}, static_cast<frmListadoDeudasFechas*>(nullptr));
    probar(Caso{"mnuReportesCVF3", "LCV2F", false}, static_cast<frmListadoCVCobrados*>(nullptr));
    probar(Caso{"mnuReportesCVPV", "LPV", true}, static_cast<frmListadoPorValor*>(nullptr));
}

} // namespace
