// The deal lists' statements read only the columns they show and leave the
// date range and the trade-in match to the server: on a seed with Null and
// empty texts, refinancings, deals without a date, deals of one date, and
// trade-ins in either slot or both, each gives the rows, cells and order that
// reading every column and filtering in the program gives.
#include "data/Listado.h"
#include "deals/FilasNegocios.h"
#include "deals/frmBusNegocios.h"
#include "deals/frmBusPermutas.h"
#include "deals/frmListaNegocios.h"
#include "support/TestDatabase.h"

#include <QMap>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Written in place of a Null cell so that Null and an empty text give different row texts.
const QString kNulo = QStringLiteral("<null>");

// One seeded deal: the columns the lists read.
struct Negocio {
    QVariant numero, cliente, nombre, marca, modelo, anio, precio, cuotas, vales, fecha, padron, matricula;
    QVariant permuta, datos1, precio1, moneda1, padron1, mat1;
    // The second trade-in slot holds data even where its flag is 0 or Null, so a statement that
    // ignores the flag shows rows the reference leaves out.
    QVariant permuta2, datos2, precio2, moneda2, padron2, mat2;
};

QVariant t(const char* s) { return QString::fromUtf8(s); }
// A default QVariant, bound as SQL Null.
const QVariant N;   // Null

QVariant d(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// The eleven seeded deals: 100001 has no date; three deals share 2025-02-01 and two share
// 2024-12-31; Permuta is 1, 0 or Null, and the same holds for Permuta2. Deal numbers are texts, so
// 100000 sorts before 99999.
const Negocio kNegocios[] = {
    {t("210"), 1, t("ANA PEÑA"), t("FORD"), t("KA"), t("2020"), t("1500"), t("12"), t("0"), d("2025-01-10"),
     t("P-100"), t("SAB 1234"), 1, t("fiat uno"), t("1000"), t("U$S"), t("PP1"), t("MM1"),
     1, t("FIAT PALIO"), t("300"), t("$"), t("PP2"), t("MM2")},
    {t("310"), 2, t("BETO"), t("CHEVROLET"), t("ONIX"), t("2021"), N, N, t(""), d("2025-03-05"),
     t("XXX"), t("XXX"), 0, t(""), t(""), t(""), t(""), t(""),
     1, t("Fiat duna"), N, t("U$S"), t("PP2"), t("mm2")},
    {t("100000"), 1, t("ANA PEÑA"), t(""), t(""), t(""), t(""), t(""), t(""), d("2025-02-01"),
     t(""), t(""), 0, t(""), t("800"), t("U$S"), t(""), t(""),
     0, t(""), t(""), t(""), t(""), t("")},
    {t("99999"), 3, t("carla"), t("FIAT"), t("UNO"), t("2019"), t("abc"), t("6"), t("2"), d("2024-12-31"),
     t("Q-1"), t("SBC 1"), 1, t("Peñarol 50% _x_"), N, t("$"), t("Q1"), t("mm1"),
     0, t("fiat oculto"), t(""), t(""), t(""), t("")},
    {t("A100000"), 3, t("CARLA"), t("VW"), t("GOL"), N, t("2000,5"), t("24"), N, d("2025-02-01"),
     t("Q-2"), t("SBC 2"), 1, N, t("50"), N, N, N,
     1, t("vw gol ñandú"), t("70.5"), t("$"), t("R9"), t("MM3")},
    {t("100001"), 7, N, N, N, N, N, N, N, N,
     N, N, 1, t("Fiat 147"), t(""), t("U$S"), t("PP1"), t("MM1"),
     N, t("fiat sin marca"), N, N, N, N},
    {t("30"), 8, t("DIEGO"), t("PEUGEOT"), t("208"), t("2022"), t("15000.50"), t("36"), t("1"), d("2025-02-01"),
     t("OK 1"), t("SBC 3"), 1, t("PEUGEOT 208 ÑANDÚ"), t("precio a convenir"), t("U$S"), t("PP3"), t("MM4"),
     0, t("fiat fantasma"), t("1"), t("$"), t("PP2"), t("MM2")},
    {t("1010"), 9, t("EVA"), t("FIAT"), t("ONIX LT"), t("2018"), t("900"), t("0"), t("0"), d("2026-01-01"),
     t("P-1010"), t("SAB 1010"), N, t("fiat nulo"), t("1"), t("U$S"), t("PP1"), t("MM1"),
     1, t("FIAT 600 gnc"), t("450"), t("U$S"), t("pp2"), t("MM5")},
    {t("20"), 10, t("ñoño"), t("KIA"), t("RIO"), t("2017"), t("7000"), t("48"), t("3"), d("2024-01-01"),
     t("P-20"), t("IAB 2020"), 1, t("straße"), t("10"), t("U$S"), t("PP4"), t("MM6"),
     1, t("uno "), t("20"), t("$"), t("PP5"), t("MM7")},
    {t("40"), 11, t(""), t(""), t(""), t(""), t(""), t(""), t(""), d("2024-12-31"),
     t(""), t(""), 1, t(""), t(""), t(""), t(""), t(""),
     1, t(""), N, t(""), t(""), t("")},
    // The calendar's last day.
    {t("9999"), 12, t("FIN"), t("FORD"), t("KA"), t("2020"), t("10"), t("1"), t("0"), d("9999-12-31"),
     t("P-9"), t("SAB 9"), 0, N, N, N, N, N,
     0, N, N, N, N, N},
};

class SentenciasNegocios : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Values are bound, not spliced into the text, so Nulls, empty texts, quotes and non-ASCII
        // names are stored exactly as seeded.
        for (const Negocio& n : kNegocios)
            db->exec(QStringLiteral(
                         "insert into Negocios set IdNegocio = ?, IdCliente = ?, NombreCliente = ?, Marca = ?,"
                         " Modelo = ?, `Año` = ?, PrecioVenta = ?, CantCuotas = ?, CantVales = ?, Fecha = ?,"
                         " Padron = ?, Matricula = ?, Permuta = ?, DatosPermuta = ?, PrecioPermuta = ?,"
                         " MonedaPer = ?, PadronPerm = ?, MatPerm = ?, Permuta2 = ?, DatosPerm2 = ?,"
                         " PrecioPerm2 = ?, MonedaPerm2 = ?, PadronPerm2 = ?, MatPerm2 = ?"),
                     {n.numero, n.cliente, n.nombre, n.marca, n.modelo, n.anio, n.precio, n.cuotas, n.vales,
                      n.fecha, n.padron, n.matricula, n.permuta, n.datos1, n.precio1, n.moneda1, n.padron1, n.mat1,
                      n.permuta2, n.datos2, n.precio2, n.moneda2, n.padron2, n.mat2});
        // A second connection runs both the reference statements and the lists' statements.
        c = db->connect();
        auto rs = c->execute(QStringLiteral("select IdNegocio, Fecha from Negocios"));
        // fechas maps each deal number to its date text, or to kNulo for the undated deal;
        // mismoOrdenPorFecha uses it as the order key.
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            fechas[rs->at(0).toString()] = rs->at(1).isNull() ? kNulo : rs->at(1).toString();
    }

    // A record's fields by name, Null told apart from "".
    static QString celdas(const odbc::RecordSet& rs, const QStringList& nombres)
    {
        QStringList out;
        for (const QString& n : nombres)
            out << (rs[n].isNull() ? kNulo : rs[n].toString());
        return out.join(QLatin1Char('|'));
    }

    // Runs sql and gives one text per record (or none when escribir gives "").
    QStringList filas(const QString& sql, const QVariantList& valores,
                      const std::function<QString(const odbc::RecordSet&)>& escribir)
    {
        QStringList out;
        auto rs = c->execute(sql, valores);
        // When BOF is set no MoveFirst is made and no rows are given.
        if (!rs->BOF())
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
                const QString fila = escribir(*rs);
                // An empty text from escribir drops the record, so the callback filters as well as
                // formats.
                if (!fila.isEmpty())
                    out << fila;
            }
        return out;
    }

    // Same rows and order: the order keys (the deal's date, from the deal
    // number the row starts with) agree row by row, and the rows agree as a
    // whole; so rows of one date may come in either order, as the server returns them.
    void mismoOrdenPorFecha(const QStringList& parte, const QStringList& nuestra)
    {
        // A row's key is the date of the deal number in its first cell; a number not in the seed
        // gives "?".
        auto claves = [this](const QStringList& filas) {
            QStringList out;
            for (const QString& f : filas)
                out << fechas.value(f.section(QLatin1Char('|'), 0, 0), QStringLiteral("?"));
            return out;
        };
        // The date sequences must match. For example, two 2025-02-01 rows pass in either order,
        // but a 2025-02-01 row placed before the 2025-03-05 one does not.
        EXPECT_EQ(claves(nuestra), claves(parte));
        QStringList a = parte, b = nuestra;
        a.sort();
        b.sort();
        // Sorted copies must also be equal, so both lists hold exactly the same rows.
        EXPECT_EQ(b, a);
    }

    static QStringList ordenadas(QStringList l)
    {
        l.sort();
        return l;
    }

    // The nine columns both deal lists show, in the order they are compared. Año goes through
    // fromUtf8 because it is not Latin-1-literal ASCII.
    const QStringList nueve = {QStringLiteral("IdNegocio"), QStringLiteral("IdCliente"),
                               QStringLiteral("NombreCliente"), QStringLiteral("Marca"), QStringLiteral("Modelo"),
                               QString::fromUtf8("Año"), QStringLiteral("PrecioVenta"),
                               QStringLiteral("CantCuotas"), QStringLiteral("CantVales")};
    std::unique_ptr<odbc::Connection> c;
    QMap<QString, QString> fechas;
};

TEST_F(SentenciasNegocios, FirstFillOfBothListsReadsTheNineColumnsNewestFirst)
{
    auto nueveDe = [this](const odbc::RecordSet& rs) { return celdas(rs, nueve); };
    const QStringList parte = filas(QStringLiteral("select * from Negocios order by Fecha desc"), {}, nueveDe);
    // All eleven deals are read, the undated one included.
    ASSERT_EQ(parte.size(), int(std::size(kNegocios)));
    mismoOrdenPorFecha(parte, filas(frmListaNegocios::SentenciaLista(), {}, nueveDe));
    mismoOrdenPorFecha(parte, filas(frmBusNegocios::SentenciaLista(), {}, nueveDe));
}

TEST_F(SentenciasNegocios, DateRangeGivesTheDaysBetweenBothEndsOldestFirst)
{
    auto nueveDe = [this](const odbc::RecordSet& rs) { return celdas(rs, nueve); };
    // Worked counts: the single day 2024-12-31 gives its 2 deals, the reversed ends give 0, and
    // 2025-01-01 to 9999-12-31 gives the five 2025 deals, the 2026 one and the calendar's last
    // day: 7.
    const struct { const char* inicio; const char* fin; int filas; } casos[] = {
        {"2025-01-01", "2025-12-31", 5}, {"2024-12-31", "2024-12-31", 2}, {"2024-01-01", "2025-01-10", 4},
        {"2025-03-05", "2025-01-01", 0}, {"1900-01-01", "2100-01-01", 9}, {"2025-01-01", "9999-12-31", 7},
        {"9999-12-31", "9999-12-31", 1},
    };
    for (const auto& caso : casos) {
        const QDate inicio = QDate::fromString(QString::fromLatin1(caso.inicio), Qt::ISODate);
        const QDate fin = QDate::fromString(QString::fromLatin1(caso.fin), Qt::ISODate);
        SCOPED_TRACE(caso.inicio + std::string(" ") + caso.fin);
        // Every deal oldest first, kept when it has a date and lies within both ends in whole days.
        const QStringList parte = filas(QStringLiteral("select * from Negocios order by Fecha "), {},
                                        [&](const odbc::RecordSet& rs) {
                                            const QDate f = rs[QStringLiteral("Fecha")].toDate();
                                            // A Null date makes an invalid QDate and is dropped. A
                                            // negative daysTo means before inicio or after fin, so
                                            // a deal dated exactly on either end is kept (daysTo
                                            // is 0).
                                            if (!f.isValid() || inicio.daysTo(f) < 0 || f.daysTo(fin) < 0)
                                                return QString();
                                            return celdas(rs, nueve);
                                        });
        EXPECT_EQ(parte.size(), caso.filas);
        // Both the statement and its bound values come from the list's own functions, compared
        // against the program-side filter.
        mismoOrdenPorFecha(parte, filas(frmListaNegocios::SentenciaFechas(fin),
                                        frmListaNegocios::ValoresFechas(inicio, fin), nueveDe));
    }
}

TEST_F(SentenciasNegocios, SearchesOfBothListsFindTheSameRowsInTheSameOrder)
{
    auto nueveDe = [this](const odbc::RecordSet& rs) { return celdas(rs, nueve); };
    struct Caso {
        std::function<QString(const QString&)> nuestra;
        const char* opcion;
        const char* parte;   // the statement that reads every column
        const char* texto;
        bool ordenada;       // false: the server's order
    };
    const Caso casos[] = {
        {frmListaNegocios::SentenciaBusqueda, "Negocio", "select * from Negocios where IdNegocio like ?", "10", false},
        {frmListaNegocios::SentenciaBusqueda, "Negocio", "select * from Negocios where IdNegocio like ?", "%", false},
        {frmListaNegocios::SentenciaBusqueda, "Nombre",
         "select * from Negocios where NombreCliente like ? order by IdNegocio", "ana", true},
        {frmListaNegocios::SentenciaBusqueda, "Nombre",
         "select * from Negocios where NombreCliente like ? order by IdNegocio", "ñ", true},
        {frmListaNegocios::SentenciaBusqueda, "Vehiculo",
         "select * from Negocios where Modelo like ? order by Fecha desc", "o", true},
        {frmBusNegocios::SentenciaBusqueda, "Matricula",
         "select * from Negocios where Matricula like ? order by IdNegocio", "SB", true},
        {frmBusNegocios::SentenciaBusqueda, "Matricula",
         "select * from Negocios where Matricula like ? order by IdNegocio", "XX", true},
        {frmBusNegocios::SentenciaBusqueda, "Padron",
         "select * from Negocios where Padron like ? order by IdNegocio", "-", true},
        {frmBusNegocios::SentenciaBusqueda, "Nombre",
         "select * from Negocios where NombreCliente like ? order by IdNegocio", "a", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.opcion) + " " + caso.texto);
        // A single bound value from Contiene serves both statements, so any difference between the
        // results comes from the statements alone.
        const QVariantList valores = {Contiene(QString::fromUtf8(caso.texto))};
        const QStringList parte = filas(QString::fromUtf8(caso.parte), valores, nueveDe);
        const QStringList nuestra = filas(caso.nuestra(QString::fromUtf8(caso.opcion)), valores, nueveDe);
        // Every case must find something, so two empty results cannot pass as agreement.
        EXPECT_FALSE(parte.isEmpty());
        // References ordered by Fecha have ties, so only the date order is checked. Those ordered
        // by the distinct deal numbers must match exactly, and unordered ones are compared as
        // sorted sets.
        if (QByteArray(caso.parte).contains("order by Fecha"))
            mismoOrdenPorFecha(parte, nuestra);
        else if (caso.ordenada)
            EXPECT_EQ(nuestra, parte);   // deal numbers are distinct in the seed
        else
            EXPECT_EQ(ordenadas(nuestra), ordenadas(parte));
    }
    // An option spelt in another case, or one the list does not offer, gives no statement.
    EXPECT_TRUE(frmListaNegocios::SentenciaBusqueda(QStringLiteral("negocio")).isEmpty());
    EXPECT_TRUE(frmBusNegocios::SentenciaBusqueda(QStringLiteral("Negocio")).isEmpty());
}

// A trade-in row: deal number, description, price (Null told apart), currency,
// register number, registration.
QString permuta(const odbc::RecordSet& rs, int numero, int desde)
{
    // Reads by position: the deal number at numero, then five trade-in columns starting at desde.
    QStringList out{rs.at(numero).toString()};
    for (int i = desde; i < desde + 5; ++i)
        out << (rs.at(i).isNull() ? kNulo : rs.at(i).toString());
    return out.join(QLatin1Char('|'));
}

// The same row text read by column names, so the reference does not depend on column order.
QString permutaPorNombre(const odbc::RecordSet& rs, const QStringList& nombres)
{
    QStringList out{rs[QStringLiteral("IdNegocio")].toString()};
    for (const QString& n : nombres)
        out << (rs[n].isNull() ? kNulo : rs[n].toString());
    return out.join(QLatin1Char('|'));
}

const QStringList kPermuta1 = {QStringLiteral("DatosPermuta"), QStringLiteral("PrecioPermuta"),
                               QStringLiteral("MonedaPer"), QStringLiteral("PadronPerm"), QStringLiteral("MatPerm")};
const QStringList kPermuta2 = {QStringLiteral("DatosPerm2"), QStringLiteral("PrecioPerm2"),
                               QStringLiteral("MonedaPerm2"), QStringLiteral("PadronPerm2"),
                               QStringLiteral("MatPerm2")};

// A Null flag counts as unmarked. Deal 1010, whose Permuta is Null, is therefore left out even
// though Permuta2 is 1.
bool marcada(const odbc::RecordSet& rs, const char* bandera)
{
    const odbc::Value& v = rs[QString::fromLatin1(bandera)];
    return !v.isNull() && v.toInt() == 1;
}

TEST_F(SentenciasNegocios, FullTradeInListGivesEachDealsTradeInsNewestFirst)
{
    // One text per deal: its trade-in 1 row, then its trade-in 2 row when it has one.
    const QStringList parte = filas(QStringLiteral("select * from Negocios order by Fecha desc"), {},
                                    [](const odbc::RecordSet& rs) {
                                        if (!marcada(rs, "Permuta"))
                                            return QString();
                                        QString s = permutaPorNombre(rs, kPermuta1);
                                        if (marcada(rs, "Permuta2"))
                                            s += QStringLiteral("\n") + permutaPorNombre(rs, kPermuta2);
                                        return s;
                                    });
    // The list's columns by position: 0 the deal number, 1 to 5 trade-in 1, 6 the second flag, 7
    // to 11 trade-in 2.
    const QStringList nuestra = filas(frmBusPermutas::SentenciaTodas(), {}, [](const odbc::RecordSet& rs) {
        QString s = permuta(rs, 0, 1);
        if (!rs.isNull(6) && rs.at(6).toInt() == 1)
            s += QStringLiteral("\n") + permuta(rs, 0, 7);
        return s;
    });
    EXPECT_EQ(parte.size(), 7);
    // Seven deals with trade-in 1, four of them also with trade-in 2, give 11 lines joined by 10
    // line breaks.
    EXPECT_EQ(parte.join(QLatin1Char('\n')).count(QLatin1Char('\n')), 7 + 4 - 1);   // four deals with both
    mismoOrdenPorFecha(parte, nuestra);
}

TEST_F(SentenciasNegocios, TradeInSearchMatchesAsTypedOrInCapitalsLetterByLetter)
{
    const struct { const char* opcion; const char* campo1; const char* campo2; } opciones[] = {
        {"Datos", "DatosPermuta", "DatosPerm2"},
        {"Padron", "PadronPerm", "PadronPerm2"},
        {"Matricula", "MatPerm", "MatPerm2"},
    };
    // Worked count for "fiat": 210's "fiat uno" matches as typed, while 210's "FIAT PALIO" and
    // 1010's "FIAT 600 gnc" match in capitals, giving 3. "Fiat 147" and "Fiat duna" match neither,
    // and "fiat oculto" sits in an unflagged slot.
    const struct { const char* opcion; const char* texto; int filas; } casos[] = {
        {"Datos", "fiat", 3},      {"Datos", "Fiat", 4},    {"Datos", "FIAT", 2},   {"Datos", "ñandú", 2},
        {"Datos", "50%", 1},       {"Datos", "_", 1},       {"Datos", "uno ", 1},   {"Datos", "straße", 1},
        {"Datos", "ne", 0},        {"Datos", "e", 3},       {"Datos", " ", 9},      {"Padron", "pp", 8},
        {"Padron", "PP2", 2},      {"Matricula", "m", 10},  {"Matricula", "MM1", 2}, {"Datos", "zz", 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.opcion) + " [" + caso.texto + "]");
        const QString texto = QString::fromUtf8(caso.texto);
        const QString opcion = QString::fromUtf8(caso.opcion);
        const auto* o = std::find_if(std::begin(opciones), std::end(opciones),
                                     [&](const auto& x) { return opcion == QLatin1String(x.opcion); });
        ASSERT_NE(o, std::end(opciones));
        // Each pass reads every trade-in of its slot and keeps those whose
        // field holds the text as typed or in capitals.
        auto pasada = [&](const char* bandera, const char* campo, const QStringList& columnas, const char* n) {
            // Only a flag equal to 1 passes, so 0 and Null slots are never searched.
            return filas(QStringLiteral("select * from Negocios where (%1 = 1) order by IdNegocio")
                             .arg(QLatin1String(bandera)),
                         {}, [&](const odbc::RecordSet& rs) {
                             const odbc::Value& v = rs[QString::fromLatin1(campo)];
                             const QString s = v.toString();
                             // A Null field never matches.
                             if (v.isNull() || !(s.contains(texto) || s.contains(texto.toUpper())))
                                 return QString();
                             return permutaPorNombre(rs, columnas) + QLatin1String(n);
                         });
        };
        // Slot 1 matches come first, then slot 2 matches, each group by deal number, with the slot
        // number appended. The list's statement must give this exact order.
        const QStringList parte = pasada("Permuta", o->campo1, kPermuta1, "|1")
            + pasada("Permuta2", o->campo2, kPermuta2, "|2");
        const QStringList nuestra = filas(frmBusPermutas::SentenciaBusqueda(opcion),
                                          frmBusPermutas::ValoresBusqueda(texto), [](const odbc::RecordSet& rs) {
                                              // Column 6 is compared with the "1" or "2" appended
                                              // to the reference rows.
                                              return permuta(rs, 0, 1) + QLatin1Char('|') + rs.at(6).toString();
                                          });
        EXPECT_EQ(parte.size(), caso.filas);
        EXPECT_EQ(nuestra, parte);
    }
    // Option names are matched with their case, so "datos" gives no statement.
    EXPECT_TRUE(frmBusPermutas::SentenciaBusqueda(QStringLiteral("datos")).isEmpty());
}

} // namespace
