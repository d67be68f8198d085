// The pure procedures of ModVarios, as tables of cases.
#include "data/ModVarios.h"
#include "platform/Regional.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* in;
    const char* out;
};

} // namespace

TEST(ModVarios, SumarUnMesStepsOneMonthAndKeepsTheDateReal)
{
    // The regional formats live in a process-wide instance that other tests change (the settings
    // tests set a '.' separator), so they are reset to the defaults first and the results here
    // cannot depend on which test ran before.
    platform::Regional::instance().setFormats(platform::RegionalFormats{});
    // When the target month is shorter, the day is clamped to its last day: 31/1/2024 goes to
    // February 2024, which has 29 days, so 29/2/2024, while 2023 gives 28. The result drops
    // leading zeros ("05/12/2024" gives "5/1/2025", rolling the year). An impossible date, an
    // empty text and a two-digit year all give an empty text.
    const TextCase cases[] = {
        {"15/3/2024", "15/4/2024"},
        {"05/12/2024", "5/1/2025"},
        {"31/1/2024", "29/2/2024"},    // the next month lacks the 31st: its last day
        {"31/1/2023", "28/2/2023"},
        {"31/3/2024", "30/4/2024"},
        {"30/1/2024", "29/2/2024"},
        {"29/1/2024", "29/2/2024"},
        {"31/12/2024", "31/1/2025"},
        {"31/10/2024", "30/11/2024"},
        {"29/2/2024", "29/3/2024"},
        {"1/1/2024", "1/2/2024"},
        {"31/2/2024", ""},             // not a date
        {"", ""},
        {"15/3/24", ""},               // two-digit years are refused
    };
    // Streaming c.in names the failing input in the test output.
    for (const TextCase& c : cases)
        EXPECT_EQ(SumarUnMes(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(ModVarios, NumeroDeMesReadsTheSpanishNamesExactly)
{
    // Matching ignores case but nothing else: only the spelling SETIEMBRE counts for September,
    // any surrounding blank gives 0, and neither abbreviations nor digits are read.
    const struct {
        const char* mes;
        int numero;
    } cases[] = {
        {"ENERO", 1}, {"febrero", 2}, {"marzo", 3}, {"Abril", 4}, {"MAYO", 5},
        {"junio", 6}, {"JULIO", 7}, {"agosto", 8}, {"SETIEMBRE", 9}, {"octubre", 10},
        {"NOVIEMBRE", 11}, {"diciembre", 12},
        {"SEPTIEMBRE", 0}, {" MAYO", 0}, {"MAYO ", 0}, {"", 0}, {"ENE", 0}, {"13", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumeroDeMes(QString::fromUtf8(c.mes)), c.numero) << c.mes;
}

TEST(ModVarios, SepararTextoSplitsPickListEntries)
{
    // Each case fixes what the two pieces must be. With no second piece, the rest is a single
    // blank, even for an empty text. A text holding a backslash is split at a blank instead of a
    // hyphen, so "C:\\FOTOS-2024 NUEVAS" keeps its hyphen in the first piece.
    const struct {
        const char* texto;
        const char* parte1;
        const char* resto;
    } cases[] = {
        {"12- AUTOS DEL SUR", "12", " AUTOS DEL SUR"},
        {"12- SUR-ESTE", "12  SUR", "ESTE"},
        {"1-2-3-4", "1 2", "3 4"},
        {"1-2-3-4-5", "1", "2"},
        {"ABC", "ABC", " "},
        {"", "", " "},
        {"-X", "", "X"},
        {"X-", "X", ""},
        {"C:\\FOTOS NUEVAS", "C:\\FOTOS", "NUEVAS"},
        {"C:\\FOTOS-2024 NUEVAS", "C:\\FOTOS-2024", "NUEVAS"},  // a backslash splits on blanks
        {"C:\\FOTOS", "C:\\FOTOS", " "},                         // no second piece
    };
    for (const auto& c : cases) {
        const QString texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(SepararTexto(texto, 1), QString::fromUtf8(c.parte1)) << c.texto;
        EXPECT_EQ(SepararTexto(texto, 0), QString::fromUtf8(c.resto)) << c.texto;
        // Part numbers 0 and 2 must both give the rest, so any part other than 1 is checked to
        // behave the same.
        EXPECT_EQ(SepararTexto(texto, 2), QString::fromUtf8(c.resto)) << c.texto;
    }
}

TEST(ModVarios, TextoTrasUltimoGivesWhatFollowsTheLastSeparator)
{
    // A text without the separator gives an empty text, not the whole text, and so does a text
    // that ends with the separator.
    const TextCase cases[] = {
        {"C:\\FOTOS\\auto1.jpg", "auto1.jpg"},
        {"sin barra", ""},
        {"C:\\FOTOS\\", ""},
        {"\\a\\b\\c", "c"},
        {"", ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(TextoTrasUltimo(QString::fromUtf8(c.in), QLatin1Char('\\')),
                  QString::fromUtf8(c.out))
            << c.in;
    // The search is case-sensitive: the last 'X' is at index 1, and the lowercase 'x' after it is
    // not taken as a separator, so the result is "bxc".
    EXPECT_EQ(TextoTrasUltimo(QStringLiteral("aXbxc"), QLatin1Char('X')), "bxc");  // case-sensitive
}

TEST(ModVarios, NumeroSQLGivesTheTextWithADecimalPoint)
{
    // Every null form (no value, a null of text type, a null QString) and the empty text give "0".
    // For texts, each comma becomes a point and nothing else is touched, blanks and letters
    // included. Numbers are written without an exponent, so 1e20 gives the 21-digit text.
    const struct {
        QVariant valor;
        const char* sql;
    } cases[] = {
        {QVariant(), "0"},
        {QVariant(QMetaType(QMetaType::QString)), "0"},   // a Null text column
        {QVariant(QString()), "0"},
        {QVariant(QStringLiteral("")), "0"},
        {QVariant(QStringLiteral("1500")), "1500"},
        {QVariant(QStringLiteral("1500,75")), "1500.75"},
        {QVariant(QStringLiteral("12,5")), "12.5"},
        {QVariant(QStringLiteral(" 1,2,3 ")), " 1.2.3 "},  // nothing else changes
        {QVariant(QStringLiteral("abc")), "abc"},
        {QVariant(12.5), "12.5"},
        {QVariant(0.1), "0.1"},
        {QVariant(1e20), "100000000000000000000"},
        {QVariant(1500), "1500"},
        {QVariant(qint64(-7)), "-7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumeroSQL(c.valor), QString::fromUtf8(c.sql)) << c.sql;
}

TEST(ModVarios, TextoSQLPassesTextsUnchanged)
{
    // No quoting is added: the apostrophe of O'NEILL is not doubled and the backslash is not
    // escaped. A null gives the empty text, and a number gives its digits.
    EXPECT_EQ(TextoSQL(QVariant()), "");
    EXPECT_EQ(TextoSQL(QVariant(QMetaType(QMetaType::QString))), "");
    EXPECT_EQ(TextoSQL(QStringLiteral("O'NEILL")), "O'NEILL");
    EXPECT_EQ(TextoSQL(QStringLiteral(" a\\b ")), " a\\b ");
    EXPECT_EQ(TextoSQL(QString::fromUtf8("Peñarol")), QString::fromUtf8("Peñarol"));
    EXPECT_EQ(TextoSQL(42), "42");
}

TEST(ModVarios, ValorPorDefectoReplacesOnlyNullAndTheEmptyText)
{
    const QVariant vacio = QStringLiteral("");
    // Only a null value (of any type, a null QDate included) or the empty text is replaced. Zero,
    // 0.0 and a single blank count as values and are returned unchanged.
    EXPECT_EQ(ValorPorDefecto(QVariant(), vacio), vacio);
    EXPECT_EQ(ValorPorDefecto(QVariant(QMetaType(QMetaType::QDate)), vacio), vacio);
    EXPECT_EQ(ValorPorDefecto(vacio, QStringLiteral("-")), QVariant(QStringLiteral("-")));
    EXPECT_EQ(ValorPorDefecto(QVariant(0), vacio), QVariant(0));
    EXPECT_EQ(ValorPorDefecto(QVariant(0.0), vacio), QVariant(0.0));
    EXPECT_EQ(ValorPorDefecto(QStringLiteral(" "), vacio), QVariant(QStringLiteral(" ")));
    EXPECT_EQ(ValorPorDefecto(QStringLiteral("X"), vacio), QVariant(QStringLiteral("X")));
    EXPECT_EQ(ValorPorDefecto(QDate(2024, 1, 1), vacio), QVariant(QDate(2024, 1, 1)));
}
