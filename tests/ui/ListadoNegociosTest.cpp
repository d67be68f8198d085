// What the deal listings share: the deal row read from the database, the
// new- and used-car tests in the window and in SQL, the sums per currency, the
// date range, the literal LIKE pattern and the fill with its growing grid.
#include "listings/deals/ListadoNegocios.h"

#include "data/ModConexion.h"
#include "deals/ModClientesNegocios.h"
#include "platform/MessageService.h"
#include "platform/Regional.h"
#include "support/TestDatabase.h"

#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

// Each test gets a recording message service in place of the installed one, so assertions can read
// every message the code under test shows. TearDown closes the shared connection and puts the
// earlier service back before the database fixture tears down.
class FilaNegocioTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        mensajes = std::make_shared<platform::RecordingMessageService>();
        // install hands back the service it replaces. Keeping it lets TearDown restore it for
        // later tests.
        previos = platform::MessageService::install(mensajes);
    }
    void TearDown() override
    {
        CerrarConexion();
        platform::MessageService::install(previos);
        DatabaseTest::TearDown();
    }
    std::shared_ptr<platform::RecordingMessageService> mensajes;
    std::shared_ptr<platform::MessageService> previos;
};

// One seeded deal: the raw column values to insert (a default QVariant inserts Null) next to the
// brand and price cells, the parsed amount, the peso flag and the new/used answers expected back.
struct CasoFila {
    const char* negocio;
    QVariant marca, precio, moneda, padron, matricula;
    const char* celdaMarca;
    const char* celdaPrecio;
    const char* monto;   // "" when the price does not read as a number
    bool enPesos, ceroKm, usado;
};

TEST_F(FilaNegocioTest, TheDealRowAndItsTestsAsTheWindowAndAsSql)
{
    const QVariant nulo;
    const auto t = [](const char* s) { return QVariant(QString::fromUtf8(s)); };
    // How the cases read back. Ids "100000" and "100000,5" show the brand as REFINANCIACION, while
    // "99999" and "A100000" keep theirs. "1.500,00" reads as 1500, and " -10,255 " reads as
    // -10.255, shown as -10,26. "1,500.00" and "abc" give no amount and show as stored. Only "$"
    // counts as pesos; "$ " and Null do not.
    const CasoFila casos[] = {
        // A refinancing: the marker, empty Padron and Matricula make a used car.
        {"100000", t(""), t("1500"), t("U$S"), t(""), t(""), "REFINANCIACION", "1500,00", "1500", false, false, true},
        {"99999", t("FIAT"), t("abc"), nulo, t("xx12"), t("SAB 1"), "FIAT", "abc", "", false, false, true},
        {"A100000", t("VW"), t(""), t("$"), t("AXXXB"), nulo, "VW", "", "", true, true, false},
        {"20", t("FORD"), nulo, t("$ "), nulo, t("OK"), "FORD", "", "", false, true, false},
        {"21", t("KIA"), t("2000,5"), t("$"), nulo, t("SAB 2"), "KIA", "2000,50", "2000.5", true, false, false},
        {"22", nulo, t(" -10.255 "), t("U$S"), t("Ok"), t("aokb"), "", "-10255,00", "-10255", false, false, true},
        {"23", t("BYD"), t("1.500,00"), t("$"), t("P-1"), t("XX"), "BYD", "1500,00", "1500", true, true, false},
        {"24", t("BYD"), t(" -10,255 "), t("$"), t("P-1"), t("XX"), "BYD", "-10,26", "-10.255", true, true, false},
        {"25", t("BYD"), t("1,500.00"), t("$"), t("P-1"), t("XX"), "BYD", "1,500.00", "", true, true, false},
        {"100000,5", t("FIAT"), t("7"), t("U$S"), t("P"), t("M"), "REFINANCIACION", "7,00", "7", false, false, true},
    };
    // Client, name, model, year and date are the same for every row, so only the varied columns
    // differ between cases.
    for (const CasoFila& c : casos)
        db->exec(QStringLiteral("insert into Negocios set IdNegocio = ?, IdCliente = 7, NombreCliente = 'ANA', "
                                "Marca = ?, Modelo = 'M1', `Año` = '2020', PrecioVenta = ?, MonedaPV = ?, "
                                "Padron = ?, Matricula = ?, Fecha = '2025-03-04'"),
                 {QString::fromUtf8(c.negocio), c.marca, c.precio, c.moneda, c.padron, c.matricula});

    AbrirConexion();
    // Padron, Matricula, IdNeg and the two SQL conditions follow the row fields, so they sit at
    // kCamposFila through kCamposFila + 4. The order by IdNeg is relied on to give the rows in the
    // order of casos.
    AbrirRs(QStringLiteral("select ") + CamposFilaNegocio() + QStringLiteral(", Padron, Matricula, IdNeg, ")
            + CondicionCeroKm() + QStringLiteral(", ") + CondicionUsado()
            + QStringLiteral(" from Negocios order by IdNeg"));
    odbc::RecordSet& rs = *conexion().rs;
    // ASSERT ends the test here because the loop below steps once per case and would otherwise
    // read past the last record.
    ASSERT_EQ(rs.recordCount(), int(std::size(casos)));
    rs.MoveFirst();
    for (const CasoFila& c : casos) {
        SCOPED_TRACE(c.negocio);
        const FilaNegocio f = LeerFilaNegocio(rs);
        // The stored '2025-03-04' comes back as day/month/year.
        EXPECT_EQ(f.fecha, "04/03/2025");
        EXPECT_EQ(f.negocio, QString::fromUtf8(c.negocio));
        EXPECT_EQ(f.cliente, "7");
        EXPECT_EQ(f.nombre, "ANA");
        EXPECT_EQ(f.marca, QString::fromUtf8(c.celdaMarca));
        EXPECT_EQ(f.modelo, "M1");
        EXPECT_EQ(f.anio, "2020");
        EXPECT_EQ(f.precio, QString::fromUtf8(c.celdaPrecio));
        // An absent amount compares as an empty string, which is how casos writes "no number".
        EXPECT_EQ(f.monto.value_or(QString()), QString::fromUtf8(c.monto));
        EXPECT_EQ(f.enPesos, c.enPesos);
        // Read with false, the brand cell is the stored brand. Deal "100000" gives an empty brand
        // instead of REFINANCIACION, and a Null brand gives the empty text of a Null QVariant.
        EXPECT_EQ(LeerFilaNegocio(rs, false).marca, c.marca.toString());
        const odbc::Value& padron = rs.at(kCamposFila);
        const odbc::Value& matricula = rs.at(kCamposFila + 1);
        // The new-car test takes the two values as text, while the used test takes the odbc values
        // themselves, so Null and empty can weigh differently there.
        EXPECT_EQ(EsCeroKmListado(padron.toString(), matricula.toString()), c.ceroKm);
        EXPECT_EQ(EsUsadoListado(padron, matricula), c.usado);
        // The SQL forms give the same answer on the same row (Null counts as false).
        EXPECT_EQ(rs.at(kCamposFila + 3).toInt() == 1, c.ceroKm);
        EXPECT_EQ(rs.at(kCamposFila + 4).toInt() == 1, c.usado);
        rs.MoveNext();
    }
}

// Sums are kept per currency as exact decimals. 0.1 + 0.2 + 1500 - 0.005 keeps its full text
// 1500.295 and shows as 1500,30. The 2.675 added in pesos shows as 2,68.
TEST_F(FilaNegocioTest, CurrencySumsAreExactAndNeverMeet)
{
    using platform::Importe;
    TotalPorMoneda total;
    // An untouched total already shows "0,00" and reports no pesos.
    EXPECT_EQ(total.dolares().fijo(), "0,00");
    EXPECT_FALSE(total.hayPesos());
    for (const char* d : {"0.1", "0.2", "1500", "-0.005"})
        total.sumar(*Importe::deTexto(QString::fromUtf8(d)), false);
    total.sumar(*Importe::deTexto(QStringLiteral("2.675")), true);
    EXPECT_EQ(total.dolares().texto(), "1500.295");
    EXPECT_EQ(total.dolares().fijo(), "1500,30");
    EXPECT_EQ(total.pesos().fijo(), "2,68");
    EXPECT_TRUE(total.hayPesos());
    // limpiar drops the pesos flag and, as the last check shows, zeroes the dollars too.
    total.limpiar();
    EXPECT_FALSE(total.hayPesos());
    // The shortcut of the two-decimal form agrees with the regional one.
    for (const char* d : {"0", "1500", "-10", "1500.5", "1500.25", "-0.5", "2.675", "-2.675", "0.01", "99.995"})
        EXPECT_EQ(FijoDeDecimal(QString::fromUtf8(d)), platform::Regional::instance().fixed(QString::fromUtf8(d))) << d;
    EXPECT_TRUE(total.dolares().esCero());
}

// A range comes only from two readable dates in the boxes, and it contains both of its ends.
TEST_F(FilaNegocioTest, TheDateRangeIncludesBothEndsAndNeedsTwoDates)
{
    QLineEdit ini, fin;
    const struct {
        const char* inicio;
        const char* fin;
        bool enVigor;
    } cajas[] = {{"1/3/2025", "31/03/2025", true}, {"1/3/2025", "", false}, {"31/02/2025", "1/3/2025", false},
                 {"x", "1/3/2025", false}, {" 01/03/2025 ", "01/03/2025", true}};
    // An empty end box, the impossible 31/02/2025 and "x" give no range. " 01/03/2025 ", with
    // spaces and a leading zero, is read.
    for (const auto& c : cajas) {
        ini.setText(QString::fromUtf8(c.inicio));
        fin.setText(QString::fromUtf8(c.fin));
        EXPECT_EQ(RangoEnVigor(&ini, &fin).has_value(), c.enVigor) << c.inicio << " " << c.fin;
    }
    const RangoFechas marzo{QDate(2025, 3, 1), QDate(2025, 3, 31)};
    EXPECT_TRUE(marzo.contiene(QDate(2025, 3, 1)));
    EXPECT_TRUE(marzo.contiene(QDate(2025, 3, 31)));
    EXPECT_FALSE(marzo.contiene(QDate(2025, 2, 28)));
    EXPECT_FALSE(marzo.contiene(QDate(2025, 4, 1)));
    // An invalid QDate is in no range.
    EXPECT_FALSE(marzo.contiene(QDate()));
    // A start after the end contains no day, not even the end itself.
    EXPECT_FALSE((RangoFechas{QDate(2025, 3, 2), QDate(2025, 3, 1)}.contiene(QDate(2025, 3, 1))));

    // The SQL condition gives the same rows, ends, Null date and reversed range included.
    const char* const dias[] = {"2025-02-28", "2025-03-01", "2025-03-15", "2025-03-31", "2025-04-01", "9999-12-31"};
    // The days include both ends of March, the days just outside it and 9999-12-31, and a row with
    // a Null Fecha follows. This checks the SQL condition at every edge.
    for (const char* f : dias)
        db->exec(QStringLiteral("insert into Negocios set IdNegocio = ?, Fecha = ?"),
                 {QString::fromUtf8(f), QString::fromUtf8(f)});
    db->exec(QStringLiteral("insert into Negocios set IdNegocio = 'sin fecha'"));
    AbrirConexion();
    // The ranges: the whole month, one day, a reversed range, one reaching 9999-12-31, and that
    // day alone.
    for (const RangoFechas& r : {marzo, RangoFechas{QDate(2025, 3, 31), QDate(2025, 3, 31)},
                                 RangoFechas{QDate(2025, 3, 2), QDate(2025, 3, 1)},
                                 RangoFechas{QDate(2025, 3, 31), QDate(9999, 12, 31)},
                                 RangoFechas{QDate(9999, 12, 31), QDate(9999, 12, 31)}}) {
        SCOPED_TRACE((r.inicio.toString(Qt::ISODate) + " " + r.fin.toString(Qt::ISODate)).toStdString());
        // CondicionRango holds placeholders that ValoresRango fills. The order by Fecha follows
        // the ascending order of dias, so the two lists compare as they stand.
        AbrirRs(QStringLiteral("select IdNegocio from Negocios where ") + CondicionRango(r)
                    + QStringLiteral(" order by Fecha"),
                ValoresRango(r));
        QStringList sql;
        odbc::RecordSet& rs = *conexion().rs;
        for (rs.BOF() ? void() : rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            sql << rs.at(0).toString();
        QStringList ventana;
        // The window side filters the same days with contiene. The Null row has no day in dias, so
        // the SQL side must leave it out too.
        for (const char* f : dias)
            if (r.contiene(QDate::fromString(QString::fromUtf8(f), Qt::ISODate)))
                ventana << QString::fromUtf8(f);
        EXPECT_EQ(sql, ventana);
    }
}

TEST_F(FilaNegocioTest, ATypedTextIsMatchedLiterallyWildcardsIncluded)
{
    // The banks hold the LIKE wildcards % and _, a "!" and a lower-case copy. Each bank name is
    // also its own id.
    for (const char* b : {"BBVA", "BB%A", "B_VA", "BXVA", "A!B", "bbva"})
        db->exec(QStringLiteral("insert into Negocios set IdNegocio = ?, Banco = ?"),
                 {QString::fromUtf8(b), QString::fromUtf8(b)});
    AbrirConexion();
    const struct {
        const char* texto;
        QStringList bancos;
    } casos[] = {{"BB%A", {"BB%A"}}, {"B_VA", {"B_VA"}}, {"A!B", {"A!B"}}, {"%", {}},
                 // The column's collation still decides letter case, as a plain LIKE did.
                 {"BBVA", {"BBVA", "bbva"}}};
    // The cases match the whole value and treat wildcards as letters. "BB%A" finds itself but not
    // BBVA, "B_VA" finds neither BBVA nor BXVA, and "%" finds nothing even though BB%A contains
    // one.
    for (const auto& c : casos) {
        // kEscapeLiteral goes straight after the placeholder so it completes that LIKE clause.
        // PatronLiteral turns the typed text into the pattern bound there.
        AbrirRs(QStringLiteral("select Banco from Negocios where Banco like ?") + kEscapeLiteral
                    + QStringLiteral(" order by IdNeg"),
                {PatronLiteral(QString::fromUtf8(c.texto))});
        QStringList hallados;
        odbc::RecordSet& rs = *conexion().rs;
        for (rs.BOF() ? void() : rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            hallados << rs.at(0).toString();
        EXPECT_EQ(hallados, c.bancos) << c.texto;
    }
}

TEST_F(FilaNegocioTest, AFillNeverDropsARowClearsFirstAndPrintsNothingBeforeIt)
{
    // Deal i is dated 2025-01-01 plus i days and priced i * 100, and only deal 2 is in pesos.
    // Newest first gives 5, 4, 3, 2, 1, with dollars 100 + 300 + 400 + 500 = 1300 and pesos 200.
    for (int i = 1; i <= 5; ++i)
        db->exec(QStringLiteral("insert into Negocios set IdNegocio = ?, PrecioVenta = ?, MonedaPV = ?, "
                                "Fecha = '2025-01-01' + interval ? day"),
                 {QString::number(i), QString::number(i * 100), i == 2 ? QStringLiteral("$") : QStringLiteral("U$S"), i});
    platform::FlexGrid grid;
    QPushButton detalles;
    // A design of 3 rows holds 2 deals.
    ListadoNegocios negocios(ColumnasFilaNegocio(), 3, platform::Refill::EveryActivation);
    negocios.load(&grid, {&detalles});
    // Before any fill the listing prints no row.
    EXPECT_EQ(negocios.filasAImprimir(true), 0);
    const QString sql = QStringLiteral("select ") + CamposFilaNegocio()
        + QStringLiteral(" from Negocios order by Fecha desc, IdNeg desc");
    // The writer reads one record, writes its cells into the listing and adds the row to the
    // listing's total. llenar calls it once for each record it keeps.
    auto escribir = [&](const odbc::RecordSet& rs) {
        const FilaNegocio f = LeerFilaNegocio(rs);
        f.escribir(negocios.listado);
        negocios.total().sumar(f);
    };
    ASSERT_TRUE(negocios.llenar(sql, {}, escribir));
    EXPECT_EQ(negocios.cantidad(), 5);
    EXPECT_EQ(grid.rows(), 7);   // grown, still one empty row after the last deal
    // Row 5 holds the fifth and oldest deal, with id "1" in column 1.
    EXPECT_EQ(grid.textMatrix(5, 1), "1");
    EXPECT_EQ(negocios.total().dolares().fijo(), "1300,00");
    EXPECT_EQ(negocios.total().pesos().fijo(), "200,00");
    // The true form counts one row more than the false form: 6 against 5 here, and 1 against 0
    // after the empty fill below.
    EXPECT_EQ(negocios.filasAImprimir(true), 6);
    EXPECT_EQ(negocios.filasAImprimir(false), 5);

    // A click on a data row selects it and enables the details button, so the refill below must
    // undo both.
    grid.clickCell(2, 0);
    EXPECT_TRUE(detalles.isEnabled());
    // A narrower fill clears what the wider one left and the selection.
    ASSERT_TRUE(negocios.llenar(sql, {}, escribir, [](const odbc::RecordSet& rs) {
        return rs.at(kIdNegocio).toString() != QLatin1String("4");
    }));
    EXPECT_EQ(negocios.cantidad(), 4);
    EXPECT_EQ(grid.textMatrix(1, 1), "5");
    EXPECT_EQ(grid.textMatrix(2, 1), "3");   // no gap where deal 4 was
    // Row 5, written by the wider fill, is now cleared.
    EXPECT_EQ(grid.textMatrix(5, 1), "");
    EXPECT_EQ(grid.rowSel(), 0);
    EXPECT_FALSE(detalles.isEnabled());
    EXPECT_EQ(negocios.total().dolares().fijo(), "900,00");

    // A new opening prints nothing until it fills.
    negocios.load(&grid, {&detalles});
    EXPECT_EQ(negocios.filasAImprimir(true), 0);
    // vaciar counts as a fill that ran to its end with no rows, so printing is allowed again.
    negocios.vaciar();
    EXPECT_EQ(negocios.filasAImprimir(true), 1);
    EXPECT_EQ(negocios.cantidad(), 0);
    EXPECT_EQ(grid.textMatrix(1, 1), "");
    EXPECT_TRUE(negocios.total().dolares().esCero());
    // None of these steps showed a message.
    EXPECT_TRUE(mensajes->texts().isEmpty());
}

// The selection a printout names is the one of the last fill that ran to its
// end: a fill whose statement fails keeps the rows and the selection shown; one
// that breaks off after the grid was touched shows no part of it and prints
// nothing until a fill runs to its end.
TEST_F(FilaNegocioTest, APrintoutNamesTheSelectionOfTheFillItsRowsBelongTo)
{
    // .arg(i) puts the day into the date literal, and the bound value is the id, so deal i is
    // dated 2025-01-0i.
    for (int i = 1; i <= 3; ++i)
        db->exec(QStringLiteral("insert into Negocios set IdNegocio = ?, PrecioVenta = '100', Fecha = '2025-01-0%1'")
                     .arg(i),
                 {QString::number(i)});
    platform::FlexGrid grid;
    ListadoNegocios negocios(ColumnasFilaNegocio(), 5000, platform::Refill::OnDemand);
    negocios.load(&grid);
    const QString sql = QStringLiteral("select ") + CamposFilaNegocio() + QStringLiteral(" from Negocios");
    const auto escribir = [&](const odbc::RecordSet& rs) { LeerFilaNegocio(rs).escribir(negocios.listado); };
    // Builds a selection that sets only eleccion.
    const auto seleccion = [](const char* eleccion) {
        SeleccionListada s;
        s.eleccion = QString::fromUtf8(eleccion);
        return s;
    };
    QStringList impresos;
    // Prints with false. The callback records the selection it receives with the row count at that
    // moment and reports success. imprimir's own result says whether printing went ahead.
    const auto imprimir = [&] {
        return negocios.imprimir(false, [&](const SeleccionListada& s) {
            impresos << s.eleccion + QStringLiteral(" ") + QString::number(negocios.filasAImprimir(false));
            return true;
        });
    };

    // Fill A skips deal 3, leaving 2 rows.
    ASSERT_TRUE(negocios.llenar(sql + QStringLiteral(" where IdNegocio <> '3'"), {}, escribir, {}, seleccion("A")));
    EXPECT_TRUE(imprimir());
    // The statement fails: the rows and the selection of A stay.
    EXPECT_FALSE(negocios.llenar(sql + QStringLiteral(" where NoHayTal = 1"), {}, escribir, {}, seleccion("B")));
    EXPECT_EQ(negocios.cantidad(), 2);
    EXPECT_EQ(grid.textMatrix(2, 1), "2");
    EXPECT_TRUE(imprimir());
    // A record breaks off the fill: no part of it, no printout.
    int escritos = 0;
    // The writer throws on the second record after writing the first, so the grid has been
    // touched.
    EXPECT_FALSE(negocios.llenar(sql, {}, [&](const odbc::RecordSet& rs) {
        if (++escritos == 2)
            throw std::runtime_error("roto");
        escribir(rs);
    }, {}, seleccion("C")));
    EXPECT_EQ(negocios.cantidad(), 0);
    EXPECT_EQ(grid.textMatrix(1, 1), "");
    // With no finished fill, imprimir refuses without asking, as the message count below bears
    // out.
    EXPECT_FALSE(imprimir());
    // The fill that runs to its end prints again, named by its own selection.
    negocios.vaciar(seleccion("D"));
    EXPECT_TRUE(imprimir());
    EXPECT_EQ(impresos, (QStringList{"A 2", "A 2", "D 0"}));
    // The question is asked once for each printout that went ahead.
    EXPECT_EQ(mensajes->texts().count("Desea imprimir el listado"), 3);
    EXPECT_EQ(mensajes->records().size(), 8u);   // two errors, three questions, three confirmations
}

} // namespace
