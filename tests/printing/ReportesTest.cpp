// The listing layout's options that the other report printers use: a face set
// once, a face set with the body size on the first page only, a title in its
// own size and bold with a line after it, a rule that differs on later pages,
// two counts per row with a blank line after each row, and a totals block.

#include "ReportFixture.h"

#include "printing/Reportes.h"

using namespace impresion;
using platform::PrintDocument;
using platform::PrintOp;
using platform::TextGrid;

namespace {

TextGrid rows(int count)
{
    TextGrid grid;
    grid.addRow({"A", "B"});
    for (int r = 1; r <= count; ++r)
        grid.addRow({QStringLiteral("#%1").arg(r), QStringLiteral("  uno  ")});
    return grid;
}

const PrintOp& op(const PrintDocument& doc, const QString& text, int page)
{
    for (const auto& o : doc.ops)
        if (o.kind == PrintOp::Kind::Text && o.text == text && o.page == page)
            return o;
    ADD_FAILURE() << "no " << text.toStdString() << " on page " << page;
    static PrintOp none;
    return none;
}

} // namespace

TEST_F(ReportFixture, TheListingLayoutCarriesWhatTheOtherReportsNeed)
{
    DisenoListado d;
    d.tamanoCuerpo = 9;
    d.cara = "Calibri";
    d.tamanoTitulo = 12;
    d.tituloNegrita = true;
    d.columnaTitulo = 30;
    d.titulo = "TITULO";
    d.despuesDelTitulo = [](platform::Printer& p) {
        p.setFontSize(10);
        p.print({{10, "AÑO : 2026"}});
    };
    d.encabezados = {{10, " FECHA "}, {40, "NOMBRE"}};
    d.regla = 20;
    d.reglaPaginasSiguientes = 18;
    d.columnas = {{10, 0}, {40, 1}};
    d.filasPorPagina = 62;
    d.pasoPorFila = 2;
    d.blancoTrasDetalle = true;
    d.tamanoTotales = 11;
    d.totales = {{{20, "TOTAL PESOS : 10,00"}}, {}, {{20, "TOTAL DOLARES : 5,00"}}};

    const TextGrid grid = rows(32);
    int pagina = 1;
    ASSERT_TRUE(ImprimirReporteListado(d, grid, 32, pagina));
    const PrintDocument& doc = document();
    ASSERT_EQ(pagina, 2);
    EXPECT_EQ(textsStarting(doc, 1, "#").size(), 31u);  // 62 lines of rows and blanks
    EXPECT_EQ(textsStarting(doc, 2, "#"), QStringList{"#32"});
    EXPECT_EQ(textsStarting(doc, 1, "---"), QStringList{QString(20, QLatin1Char('-'))});
    EXPECT_EQ(textsStarting(doc, 2, "---"), QStringList{QString(18, QLatin1Char('-'))});

    for (int page = 1; page <= 2; ++page) {
        EXPECT_EQ(op(doc, QStringLiteral("Pagina : %1").arg(page), page).font.name, "Calibri");
        const PrintOp& title = op(doc, "TITULO", page);
        EXPECT_EQ(title.font, (platform::PrintFont{"Calibri", 12, true}));
        const PrintOp& year = op(doc, "AÑO : 2026", page);
        EXPECT_TRUE(year.font.bold);
        EXPECT_EQ(year.font.size, 10);
        EXPECT_EQ(op(doc, "FECHA", page).font, (platform::PrintFont{"Calibri", 9}));
    }
    // The rows and their blank lines: one line each at 9 points.
    EXPECT_EQ(op(doc, "#2", 1).y - op(doc, "#1", 1).y, 2 * 180);
    EXPECT_EQ(op(doc, "uno", 1).y, op(doc, "#1", 1).y);

    // The totals at 11 points after two blank lines, a third between them.
    const PrintOp& pesos = op(doc, "TOTAL PESOS : 10,00", 2);
    const PrintOp& dolares = op(doc, "TOTAL DOLARES : 5,00", 2);
    EXPECT_EQ(pesos.font.size, 11);
    EXPECT_EQ(pesos.y - op(doc, "#32", 2).y, 180 + 3 * 220);
    EXPECT_EQ(dolares.y - pesos.y, 2 * 220);
}

TEST_F(ReportFixture, AFaceSetWithTheBodyOnTheFirstPageReachesTheLaterPageHeaders)
{
    DisenoListado d;
    d.tamanoCuerpo = 8;
    d.caraCuerpo = "Lucida Sans";
    d.titulo = "LISTADO";
    d.encabezados = {{10, "FECHA"}};
    d.regla = 10;
    d.columnas = {{10, 0}};
    d.filasPorPagina = 2;
    const TextGrid grid = rows(3);
    int pagina = 1;
    platform::printer().setFontBold(true);  // styles the printer holds are turned off
    ASSERT_TRUE(ImprimirReporteListado(d, grid, 3, pagina));
    const PrintDocument& doc = document();
    EXPECT_EQ(op(doc, "Pagina : 1", 1).font.name, platform::Printer::defaultFont().name);
    EXPECT_EQ(op(doc, "Pagina : 2", 2).font.name, "Lucida Sans");
    EXPECT_EQ(op(doc, "#1", 1).font, (platform::PrintFont{"Lucida Sans", 8}));
    EXPECT_EQ(op(doc, "#3", 2).font, (platform::PrintFont{"Lucida Sans", 8}));
}

TEST(ReportCuts, TheTwoCutsDifferOnLeadingBlanks)
{
    struct Case {
        QString cell;
        Corte corte;
        int largo;
        QString printed;
    };
    const Case cases[] = {
        {"  JUAN PEREZ  ", Corte::Entero, 0, "JUAN PEREZ"},
        {"   JUAN PEREZ", Corte::PrimerosDelRecortado, 6, "JUAN P"},
        {"   JUAN PEREZ", Corte::RecortadoDePrimeros, 6, "JUA"},
        {"JUAN PEREZ", Corte::PrimerosDelRecortado, 5, "JUAN"},  // the cut's own trailing blank goes
        {"", Corte::RecortadoDePrimeros, 6, ""},
        {"\tTAB", Corte::Entero, 0, "\tTAB"},                      // only blanks are trimmed
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cortar(c.cell, c.corte, c.largo), c.printed) << c.cell.toStdString();
}
