// The deal listing reports: titles dated and undated with the category, the
// page breaks of each family, the cuts of the cells, the totals lines and the
// peso line of the new-car reports.
#include "ReportFixture.h"

#include "printing/ModImpresion.h"

using platform::PrintDocument;
using platform::PrintOp;
using platform::TextGrid;

namespace {

// A deal grid of the layout of the listing windows: row 0 the headers, then
// rows whose date cell is "#<row>" so the tests can count them.
TextGrid negocios(int filas, int columnas)
{
    TextGrid grid(1, columnas);
    for (int r = 1; r <= filas; ++r) {
        QStringList celdas;
        for (int c = 0; c < columnas; ++c)
            celdas << QStringLiteral("c%1").arg(c);
        celdas[0] = QStringLiteral("#%1").arg(r);
        grid.addRow(celdas);
    }
    return grid;
}

std::vector<int> filasPorPagina(const PrintDocument& doc)
{
    std::vector<int> out;
    for (int page = 1; page <= doc.pageCount(); ++page)
        out.push_back(int(ReportFixture::textsStarting(doc, page, "#").size()));
    return out;
}

const PrintOp* texto(const PrintDocument& doc, const QString& t)
{
    for (const auto& op : doc.ops)
        if (op.kind == PrintOp::Kind::Text && op.text == t)
            return &op;
    return nullptr;
}

// The title: the first text after the page header.
QString titulo(const PrintDocument& doc, int page = 1) { return doc.pageTexts(page).value(3); }

} // namespace

TEST_F(ReportFixture, DealReportTitlesDatedAndUndatedWithTheCategoryInCapitals)
{
    const TextGrid grid = negocios(1, 10);
    const auto con = [&](const std::function<bool(int&)>& imprimir) {
        printer->clear();
        int pagina = 1;
        EXPECT_TRUE(imprimir(pagina));
        return titulo(document());
    };
    EXPECT_EQ(con([&](int& p) { return ImprimirNegocios2Fechas(grid, 2, p, "1/3/2025", "31/03/2025", "1", "usados"); }),
              "LISTADO DE NEGOCIOS ENTRE 1/3/2025  -  31/03/2025      CAT: USADOS");
    EXPECT_EQ(con([&](int& p) { return ImprimirNegocios2Fechas(grid, 2, p, "1/3/2025", "31/03/2025", "1", ""); }),
              "LISTADO DE NEGOCIOS ENTRE 1/3/2025  -  31/03/2025");
    EXPECT_EQ(con([&](int& p) { return ImprimirNegocios(grid, 2, p, "1", "0 km"); }),
              "LISTADO DE NEGOCIOS       CAT: 0 KM");
    EXPECT_EQ(con([&](int& p) { return ImprimirNegocios(grid, 2, p, "1", ""); }), "LISTADO DE NEGOCIOS");
    EXPECT_EQ(con([&](int& p) { return ImprimirNegociosLeasing2Fechas(grid, 2, p, "01/03/2025", "x", "1"); }),
              "LISTADO DE NEGOCIOS POR LEASING ENTRE 01/03/2025  -  x");
    EXPECT_EQ(con([&](int& p) { return ImprimirNegociosLeasing(grid, 2, p, "1"); }), "LISTADO DE NEGOCIOS POR LEASING");
    const TextGrid banco = negocios(1, 11);
    EXPECT_EQ(con([&](int& p) { return ImprimirNegociosBanco2Fechas(banco, 2, p, "1/3/2025", "2/3/2025", "1", "0,00"); }),
              "LISTADO DE NEGOCIOS ENTRE 1/3/2025  -  2/3/2025");
    EXPECT_EQ(con([&](int& p) { return ImprimirNegociosBanco(banco, 2, p, "1", "0,00"); }), "LISTADO DE NEGOCIOS");
    EXPECT_EQ(con([&](int& p) { return ImprimirNegocios0KM2Fechas(grid, 1, p, "1/3/2025", "2/3/2025", "1", "5,00", ""); }),
              "LISTADO DE NEGOCIOS ENTRE 1/3/2025  -  2/3/2025");
    EXPECT_EQ(con([&](int& p) { return ImprimirNegocios0KM(grid, 1, p, "1", "5,00", ""); }), "LISTADO DE NEGOCIOS");
}

struct CasoPaginas {
    const char* informe;
    int listados;      // deals in the grid
    int filas;         // the row count the window passes
    std::vector<int> porPagina;
};

TEST_F(ReportFixture, DealReportsBreakPagesByTheirRowsPerPage)
{
    const CasoPaginas casos[] = {
        // Deals between two dates: 63, then 64 (the empty row after the deals counts).
        {"negocios", 62, 63, {62}},
        {"negocios", 63, 64, {63, 0}},
        {"negocios", 127, 128, {63, 64, 0}},
        // Leasing: 50, then 51.
        {"leasing", 50, 51, {50, 0}},
        {"leasing", 101, 102, {50, 51, 0}},
        // Bank: 65, then 66.
        {"banco", 130, 131, {65, 65}},
        // New cars: exactly the listed deals, 65, then 66.
        {"0km", 65, 65, {65}},
        {"0km", 66, 66, {65, 1}},
        {"0km", 131, 131, {65, 66}},
        {"0km", 132, 132, {65, 66, 1}},
        {"0km", 0, 0, {0}},
    };
    for (const CasoPaginas& c : casos) {
        SCOPED_TRACE(testing::Message() << c.informe << " " << c.listados);
        printer->clear();
        const QString informe = QString::fromUtf8(c.informe);
        const TextGrid grid = negocios(c.listados, informe == "banco" ? 11 : 10);
        TextGrid conVacia = grid;
        conVacia.addRow(QStringList(grid.cols(), QString()));
        int pagina = 1;
        if (informe == "negocios")
            ASSERT_TRUE(ImprimirNegocios(conVacia, c.filas, pagina, QString::number(c.listados), ""));
        else if (informe == "leasing")
            ASSERT_TRUE(ImprimirNegociosLeasing(conVacia, c.filas, pagina, QString::number(c.listados)));
        else if (informe == "banco")
            ASSERT_TRUE(ImprimirNegociosBanco(conVacia, c.filas, pagina, QString::number(c.listados), "0,00"));
        else
            ASSERT_TRUE(ImprimirNegocios0KM(grid, c.filas, pagina, QString::number(c.listados), "0,00", ""));
        const PrintDocument& doc = document();
        EXPECT_EQ(filasPorPagina(doc), c.porPagina);
        EXPECT_EQ(pagina, doc.pageCount());
        // Every page repeats its page start with its own number.
        for (int page = 1; page <= doc.pageCount(); ++page) {
            EXPECT_EQ(doc.pageTexts(page)[0], QStringLiteral("Pagina : %1").arg(page));
            EXPECT_EQ(titulo(doc, page), titulo(doc, 1));
        }
        // The totals close the last page.
        const QString cantidad = QStringLiteral("CANTIDAD : %1").arg(c.listados);
        const QString cierre = informe == "0km"     ? cantidad + QStringLiteral("        MONTO : 0,00 U$S")
                               : informe == "banco" ? QStringLiteral("TOTAL PRECIO BANCO : 0,00 U$S")
                                                    : cantidad;
        EXPECT_EQ(doc.pageTexts(doc.pageCount()).last(), cierre);
    }
}

TEST_F(ReportFixture, DealReportCellsAreCutAsEachLayoutSays)
{
    TextGrid grid = negocios(1, 10);
    grid.setTextMatrix(1, 3, "  ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");   // 30 characters after two blanks
    grid.setTextMatrix(1, 4, "REFINANCIACION CON MAS");              // 22 characters
    grid.setTextMatrix(1, 5, "   MODELO DE VEINTICINCO!");          // 3 blanks and 22 characters
    grid.setTextMatrix(1, 2, "IDCLI");
    grid.setTextMatrix(1, 8, "CUOTAS");
    int pagina = 1;
    ASSERT_TRUE(ImprimirNegocios2Fechas(grid, 1, pagina, "1/3/2025", "2/3/2025", "1", ""));
    QStringList general = textsStarting(document(), 1, "");
    EXPECT_TRUE(general.contains("ABCDEFGHIJKLMNOPQRSTUVWX"));   // the first 24 of the trimmed name
    EXPECT_TRUE(general.contains("REFINANCIACION CON M"));       // 20 of the make
    EXPECT_TRUE(general.contains("MODELO DE VEINTIC"));          // cut before it is trimmed: 17 left
    EXPECT_FALSE(general.contains("IDCLI"));
    EXPECT_FALSE(general.contains("CUOTAS"));

    ASSERT_TRUE(ImprimirNegociosLeasing(grid, 1, pagina, "1"));
    const QStringList leasing = textsStarting(document(), 1, "");
    EXPECT_TRUE(leasing.contains("ABCDEFGHIJKLMNOPQRSTUVWXYZ0"));   // 27
    EXPECT_TRUE(leasing.contains("MODELO DE VEINTICINCO!"));        // whole

    TextGrid cero = negocios(1, 10);
    cero.setTextMatrix(1, 3, QString(50, QLatin1Char('N')));
    cero.setTextMatrix(1, 6, "ONIX PLUS LTZ 1");
    cero.setTextMatrix(1, 4, "099111222");
    cero.setTextMatrix(1, 5, "CHEVROLET");
    ASSERT_TRUE(ImprimirNegocios0KM(cero, 1, pagina, "1", "10,00", ""));
    const QStringList ceroKm = textsStarting(document(), 1, "");
    EXPECT_TRUE(ceroKm.contains(QString(42, QLatin1Char('N'))));
    EXPECT_TRUE(ceroKm.contains("ONIX PLUS LT"));
    // The make prints last, at the right.
    EXPECT_EQ(ceroKm.mid(ceroKm.indexOf("099111222")), (QStringList{"099111222", "ONIX PLUS LT", "c7", "CHEVROLET",
                                                                     "CANTIDAD : 1        MONTO : 10,00 U$S"}));
    for (const char* nunca : {"c2", "c8", "c9"})
        EXPECT_FALSE(ceroKm.contains(nunca)) << nunca;

    TextGrid banco = negocios(1, 11);
    banco.setTextMatrix(1, 3, QString(50, QLatin1Char('B')));
    banco.setTextMatrix(1, 5, QString(25, QLatin1Char('M')));
    ASSERT_TRUE(ImprimirNegociosBanco(banco, 1, pagina, "1", "0,00"));
    const QStringList porBanco = textsStarting(document(), 1, "");
    EXPECT_TRUE(porBanco.contains(QString(42, QLatin1Char('B'))));
    EXPECT_TRUE(porBanco.contains(QString(21, QLatin1Char('M'))));
    EXPECT_FALSE(porBanco.contains("c4"));   // the make is not printed
    EXPECT_FALSE(porBanco.contains("c7"));   // nor the sale price
}

TEST_F(ReportFixture, DealReportTotalsLines)
{
    const TextGrid grid = negocios(2, 11);
    int pagina = 1;
    ASSERT_TRUE(ImprimirNegocios(grid, 3, pagina, "2", ""));
    EXPECT_EQ(document().pageTexts(1).last(), "CANTIDAD : 2");

    // The bank total on the line right after the count, at the same column.
    ASSERT_TRUE(ImprimirNegociosBanco(grid, 3, pagina, "2", "1500,00"));
    const PrintOp* cantidad = texto(document(), "CANTIDAD : 2");
    const PrintOp* total = texto(document(), "TOTAL PRECIO BANCO : 1500,00 U$S");
    ASSERT_TRUE(cantidad && total);
    EXPECT_EQ(total->x, cantidad->x);
    EXPECT_EQ(total->y, cantidad->y + 160);   // one line of 8 points

    // New cars: no peso line without pesos; with pesos, "MONTO :" under the dollar one.
    ASSERT_TRUE(ImprimirNegocios0KM(grid, 2, pagina, "2", "1500,00", ""));
    EXPECT_EQ(document().pageTexts(1).last(), "CANTIDAD : 2        MONTO : 1500,00 U$S");
    ASSERT_TRUE(ImprimirNegocios0KM2Fechas(grid, 2, pagina, "1/3/2025", "2/3/2025", "2", "1500,00", "2000,50"));
    const PrintOp* dolares = texto(document(), "CANTIDAD : 2        MONTO : 1500,00 U$S");
    const PrintOp* pesos = texto(document(), "MONTO : 2000,50 $");
    ASSERT_TRUE(dolares && pesos);
    EXPECT_EQ(pesos->y, dolares->y + 160);
    // 20 characters ("CANTIDAD : 2" and eight blanks) of 72 twips after column 10.
    EXPECT_EQ(pesos->x, dolares->x + 20 * 72);
    EXPECT_EQ(document().pageTexts(1).last(), "MONTO : 2000,50 $");
}

TEST_F(ReportFixture, TheDatedDealReportSetsItsFaceOnceOnTheFirstPage)
{
    const TextGrid grid = negocios(70, 10);
    int pagina = 1;
    ASSERT_TRUE(ImprimirNegocios2Fechas(grid, 70, pagina, "1/3/2025", "2/3/2025", "70", ""));
    const PrintDocument& doc = document();
    ASSERT_EQ(doc.pageCount(), 2);
    for (const auto& op : doc.ops) {
        if (op.kind != PrintOp::Kind::Text)
            continue;
        // The first page header prints before the face is set.
        const bool cabecera = op.page == 1
            && (op.text.startsWith("Pagina") || op.text.startsWith("Fecha") || op.text.startsWith("Hora"));
        EXPECT_EQ(op.font.name, cabecera ? platform::Printer::defaultFont().name : "Lucida Sans")
            << op.text.toStdString();
        EXPECT_FALSE(op.font.bold);
    }
    ASSERT_TRUE(ImprimirNegocios(grid, 70, pagina, "70", ""));
    EXPECT_EQ(texto(document(), "#1")->font.name, platform::Printer::defaultFont().name);
}
