// The deal record: the rules every reader applies, and the four procedures
// against a real database.
#include "data/ModConexion.h"
#include "deals/ModClientesNegocios.h"
#include "support/Puestos.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <map>
#include <gtest/gtest.h>

namespace {

TEST(ReglasNegocio, RefinancingNumberIsANumberOfAtLeast100000)
{
    // Any text that does not read entirely as a number gives false, as does any number below
    // 100000. A comma is read as the decimal mark and a point as digit grouping, so 100.000 reads
    // as 100000, while 0099999 reads as 99999 and fails.
    const struct { const char* numero; bool refinanciacion; } casos[] = {
        {"100000", true},  {"100001", true},  {"250000", true}, {"99999", false},
        {"A100000", false}, {"100000A", false}, {"", false},     {"1-100000", false},
        {"100000,5", true}, {"99999,99", false}, {"REF", false},
        // Leading zeros, blanks and long numbers read as the number they write.
        {"0100000", true},  {"0099999", false}, {"000000", false}, {" 100000", true},
        {"12345678901234567890123", true},
        // A number in the regional format, digit grouping included.
        {"100.000", true}, {"99.999", false}, {"1.000.000", true}, {"100000.5", true}, {"1,000.000", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(EsNumeroRefinanciacion(QString::fromUtf8(c.numero)), c.refinanciacion) << c.numero;
}

TEST(ReglasNegocio, NewCarMarkersAreCaseSensitive)
{
    // In these cases EsCeroKmListado is true when either box contains XX or the padron is OK,
    // while EsCeroKmNegocio is true only when both boxes contain XXX; neither matches lower case.
    const struct { const char* padron; const char* matricula; bool listado; bool ventana; } casos[] = {
        {"XXX", "XXX", true, true},
        {"12XXX34", "SAB XXX", true, true},
        {"XXX", "SAB 1234", true, false},      // "XXX" in one box only
        {"OK", "SAB 1234", true, false},       // "OK" counts for the listings alone
        {"123", "XX", true, false},
        {"xxx", "xxx", false, false},          // lower case marks nothing
        {"ok", "Ok", false, false},
        {"123", "SAB 1234", false, false},
        {"", "", false, false},
    };
    for (const auto& c : casos) {
        const QString p = QString::fromUtf8(c.padron), m = QString::fromUtf8(c.matricula);
        EXPECT_EQ(EsCeroKmListado(p, m), c.listado) << c.padron << " / " << c.matricula;
        EXPECT_EQ(EsCeroKmNegocio(p, m), c.ventana) << c.padron << " / " << c.matricula;
    }
}

TEST(ReglasNegocio, AmountsShowInTheTwoDecimalForm)
{
    // A number, whether written with a point or a comma, is shown with a comma and two decimals.
    // Non-numeric and empty text pass through unchanged. Null gives empty text from MontoFijo and
    // 0,00 from MontoFijoOCero.
    const struct { QVariant valor; const char* monto; const char* oCero; } casos[] = {
        {QStringLiteral("1500"), "1500,00", "1500,00"},
        {QStringLiteral("1500,5"), "1500,50", "1500,50"},
        {QStringLiteral("1500.5"), "1500,50", "1500,50"},
        {QStringLiteral("0"), "0,00", "0,00"},
        {QStringLiteral("U$S 10"), "U$S 10", "U$S 10"},   // not a number: unchanged
        {QStringLiteral(""), "", ""},
        {QVariant(), "", "0,00"},                          // Null
    };
    for (const auto& c : casos) {
        EXPECT_EQ(MontoFijo(c.valor), QString::fromUtf8(c.monto)) << c.valor.toString().toStdString();
        EXPECT_EQ(MontoFijoOCero(c.valor), QString::fromUtf8(c.oCero)) << c.valor.toString().toStdString();
    }
    // EsMonto accepts zero and a comma decimal, and rejects empty text and words.
    EXPECT_TRUE(EsMonto(QStringLiteral("0")));
    EXPECT_TRUE(EsMonto(QStringLiteral("12,5")));
    EXPECT_FALSE(EsMonto(QString()));
    EXPECT_FALSE(EsMonto(QStringLiteral("doce")));
}

TEST(ReglasNegocio, ResellerNumberIsTheTextBeforeTheFirstDash)
{
    // The text before the first dash, trimmed, so " 7 - X" gives 7; text without a dash comes back
    // whole.
    const struct { const char* entrada; const char* numero; } casos[] = {
        {"12- SUR-ESTE", "12"}, {"3- AUTOS DEL SUR", "3"}, {"15", "15"}, {" 7 - X", "7"}, {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NumeroDeRevendedor(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.numero)) << c.entrada;
}

// A deal with every field set. The values exercise the storage rules: an apostrophe in the name,
// comma decimals, a day-first date and a Windows path with a space.
DatosNegocio negocioCompleto()
{
    DatosNegocio n;
    n.IdNegocio = QStringLiteral("A-77");
    n.IdCliente = QStringLiteral("42");
    n.NombreCliente = QStringLiteral("O'NEILL, MARÍA");
    n.Marca = QStringLiteral("CHEVROLET");
    n.Modelo = QStringLiteral("ONIX");
    n.Anio = QStringLiteral("2024");
    n.PrecioVenta = QStringLiteral("21500,50");
    n.MonedaPV = QStringLiteral("U$S");
    n.Permuta = 1;
    n.DatosPermuta = QStringLiteral("FIAT UNO");
    n.PrecioPermuta = QStringLiteral("4000");
    n.MonedaPer = QStringLiteral("$");
    n.Entrega = QStringLiteral("5000");
    n.MonedaEnt = QStringLiteral("U$S");
    n.Saldo = QStringLiteral("12500,50");
    n.MonedaSal = QStringLiteral("U$S");
    n.CantCuotas = QStringLiteral("24");
    n.ValorCuotas = QStringLiteral("520,85");
    n.MonedaCuo = QStringLiteral("U$S");
    n.CantVales = QStringLiteral("2");
    n.ValorVales = QStringLiteral("100");
    n.MonedaVal = QStringLiteral("$");
    n.Padron = QStringLiteral("XXX1");
    n.Matricula = QStringLiteral("XXX2");
    n.Fecha = QStringLiteral("03/02/2025");
    n.Banco = QStringLiteral("SANTANDER");
    n.Escribania = QStringLiteral("OTRAS");
    n.Foto = QStringLiteral("C:\\Fotos\\auto 1.jpg");
    n.PadronPerm = QStringLiteral("P1");
    n.MatPerm = QStringLiteral("M1");
    n.Permuta2 = 1;
    n.DatosPerm2 = QStringLiteral("VW GOL");
    n.PrecioPerm2 = QStringLiteral("3000");
    n.PadronPerm2 = QStringLiteral("P2");
    n.MatPerm2 = QStringLiteral("M2");
    n.MonedaPerm2 = QStringLiteral("U$S");
    n.Contacto = QStringLiteral("JUAN");
    n.PrecioChevrolet = QStringLiteral("20000");
    n.ComisionChevrolet = QStringLiteral("2,5");
    n.Leasing = 1;
    n.PrecioBanco = QStringLiteral("10000");
    n.Traslado = QStringLiteral("ANSELVO");
    n.Revendedor = QStringLiteral("3");
    n.TasaCero = 1;
    n.AnioPermuta1 = QStringLiteral("2010");
    n.AnioPermuta2 = QStringLiteral("2012");
    n.PrecioBYD = QStringLiteral("0");
    n.ComisionBYD = QStringLiteral("1,75");
    n.Electrico = 1;
    n.Color = QStringLiteral("ROJO");
    n.PagoEscr = 1;
    n.ValorPagoEscr = QStringLiteral("150,5");
    n.MonedaPagoEscr = QStringLiteral("$");
    return n;
}

class NegociosDb : public DatabaseTest {
protected:
    // Every column of the row, as text ("<null>" for Null).
    std::map<QString, QString> fila(int idNeg)
    {
        auto c = db->connect();
        auto rs = c->execute(QStringLiteral("select * from Negocios where IdNeg = ?"), {idNeg});
        std::map<QString, QString> m;
        // BOF is true on an empty result, so an unknown IdNeg gives an empty map.
        if (rs->BOF())
            return m;
        rs->MoveFirst();
        for (int i = 0; i < rs->fieldCount(); ++i)
            m[rs->fieldName(i)] = rs->at(i).isNull() ? QStringLiteral("<null>") : rs->at(i).toString();
        return m;
    }
    // Uses its own connection, not the one opened by AbrirConexion.
    int contar() { return db->scalar(QStringLiteral("select count(*) from Negocios")).toInt(); }
};

TEST_F(NegociosDb, InsertStoresEveryColumnInItsForm)
{
    // The procedures run on the module's connection opened by AbrirConexion, so each group of
    // calls is wrapped in AbrirConexion and CerrarConexion.
    AbrirConexion();
    const int id1 = IngresarNegocio(negocioCompleto());
    const int id2 = IngresarNegocio(negocioCompleto());
    CerrarConexion();
    // IdNeg is the row key and IdNegocio is not unique: inserting the same deal twice gives two
    // rows.
    EXPECT_NE(id1, id2);   // the same deal number, two rows

    auto f = fila(id1);
    // 57 entries: the 56 columns written from the record plus the generated IdNeg.
    ASSERT_EQ(f.size(), 57u);   // 56 columns and IdNeg
    // Fecha, given day first, is stored as year-month-day. The two commission columns turn the
    // comma into a point, while the other amounts keep it. Anio is stored under Año. Cuotas and
    // Vales, which are not in the record, are 0, and VenciVales is empty.
    const std::map<QString, QString> esperado = {
        {"IdNegocio", "A-77"}, {"IdCliente", "42"}, {"NombreCliente", "O'NEILL, MARÍA"},
        {"Marca", "CHEVROLET"}, {"Modelo", "ONIX"}, {"Año", "2024"}, {"PrecioVenta", "21500,50"},
        {"MonedaPV", "U$S"}, {"DatosPermuta", "FIAT UNO"}, {"PrecioPermuta", "4000"},
        {"MonedaPer", "$"}, {"Entrega", "5000"}, {"MonedaEnt", "U$S"}, {"Saldo", "12500,50"},
        {"MonedaSal", "U$S"}, {"Cuotas", "0"}, {"CantCuotas", "24"}, {"ValorCuotas", "520,85"},
        {"MonedaCuo", "U$S"}, {"Vales", "0"}, {"CantVales", "2"}, {"ValorVales", "100"},
        {"MonedaVal", "$"}, {"VenciVales", ""}, {"Permuta", "1"}, {"Fecha", "2025-02-03"},
        {"Padron", "XXX1"}, {"Matricula", "XXX2"}, {"Banco", "SANTANDER"}, {"Escribania", "OTRAS"},
        {"Foto", "C:\\Fotos\\auto 1.jpg"}, {"PadronPerm", "P1"}, {"MatPerm", "M1"}, {"Permuta2", "1"},
        {"PrecioPerm2", "3000"}, {"PadronPerm2", "P2"}, {"MatPerm2", "M2"}, {"DatosPerm2", "VW GOL"},
        {"MonedaPerm2", "U$S"}, {"Contacto", "JUAN"}, {"PrecioChevrolet", "20000"},
        {"ComisionChevrolet", "2.5"}, {"Leasing", "1"}, {"PrecioBanco", "10000"},
        {"Traslado", "ANSELVO"}, {"Revendedor", "3"}, {"TasaCero", "1"}, {"AñoPermuta1", "2010"},
        {"AñoPermuta2", "2012"}, {"PrecioBYD", "0"}, {"ComisionBYD", "1.75"}, {"Electrico", "1"},
        {"Color", "ROJO"}, {"PagoEscr", "1"}, {"ValorPagoEscr", "150,5"}, {"MonedaPagoEscr", "$"},
    };
    for (const auto& [columna, valor] : esperado)
        EXPECT_EQ(f[columna], valor) << columna.toStdString();
}

TEST_F(NegociosDb, ARefinancingRowHoldsEmptyTextsAndZeroFlags)
{
    // Only the deal number, customer, name and date are set.
    DatosNegocio n;
    n.IdNegocio = QStringLiteral("100000");
    n.IdCliente = QStringLiteral("7");
    n.NombreCliente = QStringLiteral("ANA");
    n.Fecha = QStringLiteral("1/1/2025");
    AbrirConexion();
    const int id = IngresarNegocio(n);
    CerrarConexion();
    // Every other column is stored non-Null, texts as empty strings and flags as 0.
    for (const auto& [columna, valor] : fila(id)) {
        if (columna == "IdNeg" || columna == "IdNegocio" || columna == "IdCliente" || columna == "NombreCliente"
            || columna == "Fecha")
            continue;
        EXPECT_NE(valor, "<null>") << columna.toStdString();
    }
    EXPECT_EQ(fila(id)["Permuta"], "0");
    EXPECT_EQ(fila(id)["Marca"], "");
}

TEST_F(NegociosDb, UpdateRewritesOnlyTheRowItIsGivenAndKeepsItsNumber)
{
    AbrirConexion();
    const int primero = IngresarNegocio(negocioCompleto());
    DatosNegocio otro = negocioCompleto();
    otro.IdCliente = QStringLiteral("43");
    otro.Modelo = QStringLiteral("CRUZE");
    const int segundo = IngresarNegocio(otro);
    CerrarConexion();
    // Sets Cuotas, Vales and VenciVales on both rows directly, so the update can be seen resetting
    // them on its own row only.
    db->exec(QStringLiteral("update Negocios set Cuotas = 5, Vales = 6, VenciVales = 'x'"));

    DatosNegocio cambio = negocioCompleto();
    cambio.IdNegocio = QStringLiteral("OTRO");   // an edit never changes the deal number
    cambio.Modelo = QStringLiteral("TRACKER");
    cambio.ComisionChevrolet = QStringLiteral("3,25");
    AbrirConexion();
    // Returns the number of rows changed.
    EXPECT_EQ(ModificarNegocio(primero, cambio), 1);
    CerrarConexion();

    auto f = fila(primero);
    EXPECT_EQ(f["IdNegocio"], "A-77");
    EXPECT_EQ(f["Modelo"], "TRACKER");
    EXPECT_EQ(f["ComisionChevrolet"], "3.25");
    // The update rewrites these columns, which are not in the record, to the values an insert
    // gives them.
    EXPECT_EQ(f["Cuotas"], "0");
    EXPECT_EQ(f["Vales"], "0");
    EXPECT_EQ(f["VenciVales"], "");
    auto g = fila(segundo);
    EXPECT_EQ(g["Modelo"], "CRUZE");
    EXPECT_EQ(g["IdCliente"], "43");
    EXPECT_EQ(g["Cuotas"], "5");

    AbrirConexion();
    // An IdNeg with no row changes nothing and inserts nothing, so the count stays 2.
    EXPECT_EQ(ModificarNegocio(999999, cambio), 0);
    CerrarConexion();
    EXPECT_EQ(contar(), 2);
}

TEST_F(NegociosDb, CustomerAndExistenceOfADealNumber)
{
    AbrirConexion();
    // -1 means no row holds the number.
    EXPECT_EQ(ClienteDeNegocio(QStringLiteral("A-77")), -1);
    EXPECT_FALSE(ExisteNegocio(QStringLiteral("A-77")));
    IngresarNegocio(negocioCompleto());
    DatosNegocio otro = negocioCompleto();
    otro.IdCliente = QStringLiteral("43");
    IngresarNegocio(otro);
    EXPECT_EQ(ClienteDeNegocio(QStringLiteral("A-77")), 42);   // the first row
    EXPECT_TRUE(ExisteNegocio(QStringLiteral("A-77")));
    // Only an exact match counts, not a prefix.
    EXPECT_FALSE(ExisteNegocio(QStringLiteral("A-7")));
    CerrarConexion();
}

TEST_F(NegociosDb, ABadCustomerNumberOrDateWritesNothing)
{
    // Cases: an empty or non-numeric customer, and an empty, impossible (day 31 of February) or
    // unreadable date.
    const struct { const char* cliente; const char* fecha; } casos[] = {
        {"", "1/1/2025"}, {"X12", "1/1/2025"}, {"42", ""}, {"42", "31/02/2025"}, {"42", "mañana"},
    };
    for (const auto& c : casos) {
        DatosNegocio n = negocioCompleto();
        n.IdCliente = QString::fromUtf8(c.cliente);
        n.Fecha = QString::fromUtf8(c.fecha);
        AbrirConexion();
        // Each case raises odbc::Error, and the final count of 0 shows nothing was written.
        EXPECT_THROW(IngresarNegocio(n), odbc::Error) << c.cliente << " " << c.fecha;
        CerrarConexion();
    }
    EXPECT_EQ(contar(), 0);
}

TEST_F(NegociosDb, WorkstationsSavingOneNewDealNumberAtOnceStoreItOnce)
{
    // Eight workstations, each on a thread with a connection of its own, save a
    // new deal under the same typed number at the same moment, round after round.
    constexpr int kPuestos = 8;
    constexpr int kRondas = 20;
    // Thread t in round r offers the number N-r with customer 100 + t. The record callback of
    // IngresarNegocioNuevo returns the deal to store.
    const auto puestos = EnVariosPuestos<AltaNegocio>(kPuestos, kRondas, [](int t, int r) {
        return IngresarNegocioNuevo(QStringLiteral("N-%1").arg(r), [t] {
            DatosNegocio n = negocioCompleto();
            n.IdCliente = QString::number(100 + t);
            return std::optional<DatosNegocio>(n);
        });
    });
    const auto& resultados = puestos.resultados;
    // An empty error text per thread means it raised nothing.
    for (const auto& e : puestos.errores)
        EXPECT_EQ(e, "");
    for (int r = 0; r < kRondas; ++r) {
        SCOPED_TRACE(testing::Message() << "round " << r);
        int ingresados = 0, existentes = 0, clienteQueIngreso = -1;
        for (int t = 0; t < kPuestos; ++t) {
            ASSERT_EQ(resultados[t].size(), size_t(kRondas));
            if (resultados[t][size_t(r)] == AltaNegocio::Ingresado) {
                ++ingresados;
                clienteQueIngreso = 100 + t;
            } else if (resultados[t][size_t(r)] == AltaNegocio::Existe) {
                ++existentes;
            }
        }
        // Each round exactly one thread stores the deal and the other seven see the number taken.
        EXPECT_EQ(ingresados, 1);
        EXPECT_EQ(existentes, kPuestos - 1);
        auto c = db->connect();
        auto rs = c->execute(QStringLiteral("select IdCliente from Negocios where IdNegocio = ?"),
                             {QStringLiteral("N-%1").arg(r)});
        QStringList clientes;
        while (!rs->Eof()) {
            clientes << rs->at(0).toString();
            rs->MoveNext();
        }
        // The one stored row belongs to the thread that reported Ingresado.
        EXPECT_EQ(clientes, QStringList{QString::number(clienteQueIngreso)});
    }
    EXPECT_EQ(contar(), kRondas);
}

TEST_F(NegociosDb, ANewDealNumberTakenOrRefusedWritesNothing)
{
    AbrirConexion();
    int preguntas = 0;
    auto completo = [&] {
        ++preguntas;
        return std::optional<DatosNegocio>(negocioCompleto());
    };
    // A callback that returns no record gives Rechazado and writes nothing.
    EXPECT_EQ(IngresarNegocioNuevo(QStringLiteral("A-77"), [&] {
                  ++preguntas;
                  return std::optional<DatosNegocio>();
              }),
              AltaNegocio::Rechazado);
    EXPECT_EQ(contar(), 0);
    EXPECT_EQ(IngresarNegocioNuevo(QStringLiteral("A-77"), completo), AltaNegocio::Ingresado);
    EXPECT_EQ(IngresarNegocioNuevo(QStringLiteral("A-77"), completo), AltaNegocio::Existe);
    // Only the first two calls asked for a record; the third found the number taken before asking.
    EXPECT_EQ(preguntas, 2);   // a taken number asks for no row
    // The counters' row the turn is taken on is made when missing.
    db->exec(QStringLiteral("delete from Contadores"));
    EXPECT_EQ(IngresarNegocioNuevo(QStringLiteral("A-78"), completo), AltaNegocio::Ingresado);
    CerrarConexion();
    EXPECT_EQ(contar(), 2);
    // The recreated row starts Refinanciacion at 100000, the lowest number EsNumeroRefinanciacion
    // accepts.
    EXPECT_EQ(db->scalar(QStringLiteral("select Refinanciacion from Contadores")).toInt(), 100000);
}

} // namespace
