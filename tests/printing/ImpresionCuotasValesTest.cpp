// The reports of the dues and collections listings on small grids: titles by
// kind, rows per page, cuts, totals lines and the peso lines.
#include "ReportFixture.h"

#include "printing/ModImpresion.h"

using platform::PrintDocument;
using platform::PrintOp;
using platform::TextGrid;

namespace {

// A grid of the two-date listings: "#<row>" in the date column.
TextGrid fechas(int rows)
{
    TextGrid grid;
    grid.addRow({"Vencimiento", "Cliente", "Nombre", "Monto", "Moneda", "Telefono"});
    for (int r = 1; r <= rows; ++r)
        grid.addRow({QStringLiteral("#%1").arg(r), "12", QStringLiteral("CLIENTE %1").arg(r), "150", "U$S", "099"});
    return grid;
}

// A grid of the by-amount and monthly listings: "#<row>" in the name column,
// then one empty row as the windows leave it.
TextGrid porValor(int rows)
{
    TextGrid grid;
    grid.addRow({"Cliente", "Monto", "Moneda", "Vencimiento", "Pago", "Tipo"});
    for (int r = 1; r <= rows; ++r)
        grid.addRow({QStringLiteral("#%1").arg(r), "100", "U$S", "01/03/2025", "NO", "CUOTA"});
    grid.addRow({"", "", "", "", "", ""});
    return grid;
}

// A grid of the customer's dues: due date "#<side><row>", amount, currency; one empty row after them.
TextGrid documentos(const QString& lado, const QStringList& montos, const QStringList& monedas)
{
    TextGrid grid;
    grid.addRow({"Fecha", "Monto", "Moneda"});
    for (int r = 0; r < montos.size(); ++r)
        grid.addRow({QStringLiteral("#%1%2").arg(lado).arg(r + 1), montos[r], monedas.value(r, "U$S")});
    grid.addRow({"", "", ""});
    return grid;
}

std::vector<int> rowsPerPage(const PrintDocument& doc)
{
    std::vector<int> out;
    for (int page = 1; page <= doc.pageCount(); ++page)
        out.push_back(int(ReportFixture::textsStarting(doc, page, "#").size()));
    return out;
}

const PrintOp* find(const PrintDocument& doc, const QString& text)
{
    for (const auto& op : doc.ops)
        if (op.kind == PrintOp::Kind::Text && op.text == text)
            return &op;
    return nullptr;
}

bool automaticBreaks(const PrintDocument& doc)
{
    for (const auto& op : doc.ops)
        if (op.kind == PrintOp::Kind::NewPage && op.automatic)
            return true;
    return false;
}

} // namespace

TEST_F(ReportFixture, DuesBetweenDatesTitlesByKind)
{
    const struct {
        QString tipo;
        QString titulo;
    } casos[] = {
        {"VALE", "LISTADO DE VALES POR COBRAR ENTRE 1/3/2025  -  31/03/2025"},
        {"CUOTA", "LISTADO DE CUOTAS POR COBRAR ENTRE 1/3/2025  -  31/03/2025"},
        {"VALE COBRADO", "LISTADO DE VALES COBRADOS ENTRE 1/3/2025  -  31/03/2025"},
        {"CUOTA COBRADA", "LISTADO DE CUOTAS COBRADAS ENTRE 1/3/2025  -  31/03/2025"},
        {"", "LISTADO DE CUOTAS COBRADAS ENTRE 1/3/2025  -  31/03/2025"},
        {"vale", "LISTADO DE CUOTAS COBRADAS ENTRE 1/3/2025  -  31/03/2025"},
    };
    for (const auto& c : casos) {
        const TextGrid grid = fechas(1);
        int pagina = 1;
        ASSERT_TRUE(ImprimirCuotasValesFechas(grid, 1, pagina, "1/3/2025", "31/03/2025", "0", "0", c.tipo));
        const QStringList texts = document().pageTexts(1);
        EXPECT_EQ(texts[3], c.titulo) << c.tipo.toStdString();
        EXPECT_EQ(texts.mid(4, 5), (QStringList{"FECHA", "CLIENTE", "NOMBRE", "MONTO", "MON."}));
    }
}

TEST_F(ReportFixture, DuesBetweenDatesPrint31RowsOnTheFirstPageAnd32OnTheNext)
{
    const struct {
        int rows;
        std::vector<int> perPage;
    } casos[] = {{0, {0}}, {31, {31}}, {32, {31, 1}}, {95, {31, 32, 32}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rows);
        printer->clear();
        const TextGrid grid = fechas(c.rows);
        int pagina = 1;
        ASSERT_TRUE(ImprimirCuotasValesFechas(grid, c.rows, pagina, "01/03/2025", "31/03/2025", "10,5", "", "VALE"));
        const PrintDocument& doc = document();
        EXPECT_EQ(rowsPerPage(doc), c.perPage);
        EXPECT_EQ(pagina, doc.pageCount());
        EXPECT_FALSE(automaticBreaks(doc));
        // Each row is followed by a blank line: two lines of 9 points apart.
        if (c.rows >= 2) {
            EXPECT_EQ(find(doc, "#2")->y - find(doc, "#1")->y, 2 * 180);
        }
        // The totals at 11 points, in the fixed form; an empty total prints its label alone.
        const PrintOp* pesos = find(doc, "TOTAL PESOS : 10,50");
        ASSERT_NE(pesos, nullptr);
        EXPECT_EQ(pesos->font.size, 11);
        EXPECT_EQ(pesos->page, doc.pageCount());
        ASSERT_NE(find(doc, "TOTAL DOLARES : "), nullptr);
        EXPECT_EQ(find(doc, "TOTAL DOLARES : ")->y - pesos->y, 2 * 220);
    }
}

TEST_F(ReportFixture, DuesBetweenDatesCutTheNameAt48AndLeaveThePhoneOut)
{
    TextGrid grid = fechas(2);
    grid.setTextMatrix(1, 2, "   " + QString(30, 'A') + QString(30, 'B'));
    grid.setTextMatrix(2, 4, "$");
    int pagina = 1;
    ASSERT_TRUE(ImprimirCuotasValesFechas(grid, 2, pagina, "a", "b", "no es un número", "1500.5", "CUOTA"));
    const QStringList lines = document().pageLines(1);
    EXPECT_TRUE(lines.contains("#1 12 " + QString(30, 'A') + QString(18, 'B') + " 150 U$S")) << lines.join("\n").toStdString();
    EXPECT_TRUE(lines.contains("#2 12 CLIENTE 2 150 $"));
    EXPECT_FALSE(document().pageTexts(1).contains("099"));
    EXPECT_TRUE(lines.contains("TOTAL PESOS : no es un número"));
    EXPECT_TRUE(lines.contains("TOTAL DOLARES : 1500,50"));
}

// The totals are read as the window's boxes hold them, digit grouping included.
TEST_F(ReportFixture, DuesBetweenDatesReadTheirTotalsAsTheBoxesShowThem)
{
    TextGrid grid = fechas(1);
    int pagina = 1;
    ASSERT_TRUE(ImprimirCuotasValesFechas(grid, 1, pagina, "a", "b", "1.234.567,89", "25.000", "CUOTA"));
    const QStringList lines = document().pageLines(1);
    EXPECT_TRUE(lines.contains("TOTAL PESOS : 1234567,89")) << lines.join("\n").toStdString();
    EXPECT_TRUE(lines.contains("TOTAL DOLARES : 25000,00"));
}

TEST_F(ReportFixture, DuesOfOneAmountAndMonthlyCollectionPages)
{
    const struct {
        bool mensual;
        int documentos;
        std::vector<int> perPage;   // detail lines with "#" (the empty row prints nothing)
        int pages;
    } casos[] = {
        {false, 64, {64}, 1},        // and the empty row: 65 lines on page 1
        {false, 65, {65, 0}, 2},     // the empty row opens page 2
        {false, 130, {65, 65}, 2},   // page 2: documents 66 to 130 and the empty line
        {true, 54, {54}, 1},
        {true, 55, {55, 0}, 2},
        {true, 110, {55, 55}, 2},    // page 2: payments 56 to 110 and the empty line
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.mensual << " " << c.documentos);
        printer->clear();
        const TextGrid grid = porValor(c.documentos);
        int pagina = 1;
        const int filas = c.documentos + 1;   // the window's next row to fill
        ASSERT_TRUE(c.mensual ? ImprimirCobranzaMensual(grid, filas, pagina, "ENERO", "2024", "3", "30,00")
                              : ImprimirListadoPorValor(grid, filas, pagina, "01/01/2024", "31/1/2024", "3", "30,00"));
        const PrintDocument& doc = document();
        EXPECT_EQ(rowsPerPage(doc), c.perPage);
        EXPECT_EQ(doc.pageCount(), c.pages);
        EXPECT_EQ(pagina, c.pages);
        EXPECT_FALSE(automaticBreaks(doc));
        const QStringList texts = doc.pageTexts(c.pages);
        EXPECT_EQ(texts[3], c.mensual ? "LISTADO DE COBRANZA ENERO  -  2024" : "LISTADO POR VALOR 01/01/2024  -  31/1/2024");
        EXPECT_EQ(texts.mid(4, 6), (QStringList{"CLIENTE", "MONTO", "MONEDA", "VENCIMIENTO", "PAGO", "TIPO"}));
        // The whole report in Calibri, the totals line without a currency.
        EXPECT_EQ(find(doc, "Pagina : 1")->font.name, "Calibri");
        EXPECT_EQ(texts.mid(texts.size() - 2), (QStringList{"CANTIDAD : 3", "TOTAL : 30,00"}));
        EXPECT_EQ(find(doc, "TOTAL : 30,00")->y, find(doc, "CANTIDAD : 3")->y);
    }
}

TEST_F(ReportFixture, TheMonthlyCollectionAddsAPesoLineOnlyWhenThereArePesos)
{
    const TextGrid grid = porValor(2);
    int pagina = 1;
    ASSERT_TRUE(ImprimirCobranzaMensual(grid, 3, pagina, "MARZO", "2025", "2", "100,00", ""));
    const QStringList sinPesos = document().pageLines(1);
    EXPECT_EQ(sinPesos.last(), "CANTIDAD : 2 TOTAL : 100,00");

    pagina = 1;
    ASSERT_TRUE(ImprimirCobranzaMensual(grid, 3, pagina, "MARZO", "2025", "2", "100,00", "250,50"));
    const PrintDocument& doc = document();
    EXPECT_EQ(doc.pageLines(1).mid(0, sinPesos.size()), sinPesos);
    EXPECT_EQ(doc.pageLines(1).last(), "TOTAL : 250,50 $");
    const PrintOp* dolares = find(doc, "TOTAL : 100,00");
    const PrintOp* pesos = find(doc, "TOTAL : 250,50 $");
    ASSERT_NE(pesos, nullptr);
    EXPECT_EQ(pesos->x, dolares->x);        // at the column of the dollar total
    EXPECT_EQ(pesos->y - dolares->y, 2 * 180);   // after one blank line
}

TEST_F(ReportFixture, CustomerDuesSideBySide)
{
    // Three instalments and five vouchers: both sides, then the empty
    // instalment row beside the fourth voucher, the fifth voucher alone, an empty line.
    const TextGrid cuotas = documentos("C", {"100", "200", "300"}, {});
    const TextGrid vales = documentos("V", {"10", "20", "30", "40", "50"}, {});
    int pagina = 1;
    ASSERT_TRUE(ImprimirDeudaCliente(cuotas, vales, pagina, "7", "Ana Pérez", "660,00", "600,00", "150,00", "U$S", 4, 6,
                                     "099 123"));
    const PrintDocument& doc = document();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pageTexts(1).mid(0, 6), (QStringList{"Pagina : 1", "Fecha : 14/12/2026", "Hora : 10:30:05",
                                                       QString::fromUtf8("ESTADO DE CUENTA DEL CLIENTE :ANA PÉREZ"),
                                                       "TELEFONO :099 123", "CUOTAS"}));
    const QStringList lines = doc.pageLines(1);
    const qsizetype first = lines.indexOf("#C1 100 #V1 10");
    ASSERT_GE(first, 0) << lines.join("\n").toStdString();
    EXPECT_EQ(lines.mid(first, 5), (QStringList{"#C1 100 #V1 10", "#C2 200 #V2 20", "#C3 300 #V3 30", "#V4 40", "#V5 50"}));
    EXPECT_EQ(find(doc, "#V4")->x, find(doc, "#V1")->x);
    EXPECT_EQ(find(doc, "40")->x, find(doc, "10")->x);
    EXPECT_EQ(lines.mid(lines.size() - 2),
              (QStringList{"TOTAL CUOTAS : 600,00 U$S TOTAL VALES : 150,00 U$S", "SALDO A LA FECHA:660,00 U$S"}));
    EXPECT_EQ(find(doc, "SALDO A LA FECHA:660,00 U$S")->font.size, 12);
    EXPECT_FALSE(find(doc, "7"));   // the customer number is not printed
    // The row after the last one of the taller side is an empty line: 6 row numbers at 8 points.
    EXPECT_EQ(find(doc, "TOTAL CUOTAS : 600,00 U$S")->y - find(doc, "#V5")->y, 2 * 160 + 2 * 160);
}

TEST_F(ReportFixture, CustomerDuesBlankStatementsTakeTheirWidthSoThePageStartKeepsItsLines)
{
    // With 10 twips per point per character and 24 per point per line. A single
    // blank at column 50 leaves the position past that column, so the next
    // blank at column 50 stands on the next line: the two blanks before the
    // header, after the title and after the headings each take a line.
    platform::ScopedRecordingPrinter medidas(std::make_shared<platform::RecordingPrinterBackend>(
        std::make_shared<platform::FixedMetrics>(10, 24)));
    const TextGrid cuotas = documentos("C", {"100"}, {});
    const TextGrid vales = documentos("V", {"10"}, {});
    int pagina = 1;
    ASSERT_TRUE(ImprimirDeudaCliente(cuotas, vales, pagina, "7", "Ana", "110,00", "100,00", "10,00", "U$S", 2, 2,
                                     "099"));
    const PrintDocument& doc = medidas->last();
    const std::pair<QString, double> lugares[] = {
        {"Pagina : 1", 884}, {"ESTADO DE CUENTA DEL CLIENTE :ANA", 1748}, {"CUOTAS", 3404}, {"#C1", 4940}};
    for (const auto& [texto, y] : lugares) {
        const PrintOp* op = find(doc, texto);
        ASSERT_NE(op, nullptr) << texto.toStdString();
        EXPECT_EQ(op->y, y) << texto.toStdString();
    }
}

TEST_F(ReportFixture, CustomerDuesBreakAfter65RowNumbersWithTheLaterPageStart)
{
    QStringList montos;
    for (int i = 0; i < 65; ++i)
        montos << QString::number(i + 1);
    const TextGrid cuotas = documentos("C", montos, {});
    const TextGrid vales = documentos("V", {}, {});
    int pagina = 1;
    ASSERT_TRUE(ImprimirDeudaCliente(cuotas, vales, pagina, "7", "ANA", "0,00", "0,00", "0,00", "U$S", 66, 1, ""));
    const PrintDocument& doc = document();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(pagina, 2);
    EXPECT_EQ(rowsPerPage(doc), (std::vector<int>{65, 0}));   // the 66th row number, empty, opens page 2
    EXPECT_FALSE(automaticBreaks(doc));
    EXPECT_EQ(doc.pageTexts(2)[0], "Pagina : 2");
    // The later page start: one blank line fewer after the header, one more after the phone.
    const auto gap = [&](int page) {
        double header = 0, title = 0, phone = 0, heading = 0;
        for (const auto& op : doc.ops) {
            if (op.page != page || op.kind != PrintOp::Kind::Text)
                continue;
            if (op.text.startsWith("Hora"))
                header = op.y;
            else if (op.text.startsWith("ESTADO"))
                title = op.y;
            else if (op.text.startsWith("TELEFONO"))
                phone = op.y;
            else if (op.text == "CUOTAS")
                heading = op.y;
        }
        return std::pair{title - header, heading - phone};
    };
    const auto [tituloPrimera, encabezadoPrimera] = gap(1);
    const auto [tituloSiguiente, encabezadoSiguiente] = gap(2);
    EXPECT_EQ(tituloPrimera - tituloSiguiente, 160);
    EXPECT_EQ(encabezadoSiguiente - encabezadoPrimera, 240);
}

TEST_F(ReportFixture, CustomerDuesWithPesosShowEachAmountsCurrencyAndAPesoLine)
{
    const TextGrid cuotas = documentos("C", {"100", "2000,5"}, {"U$S", "$"});
    const TextGrid vales = documentos("V", {"30"}, {"$"});
    int pagina = 1;
    ASSERT_TRUE(ImprimirDeudaCliente(cuotas, vales, pagina, "7", "ANA", "100,00", "100,00", "0,00", "U$S", 3, 2,
                                     "", "2030,50", "2000,50", "30,00"));
    const PrintDocument& doc = document();
    const QStringList lines = doc.pageLines(1);
    const qsizetype first = lines.indexOf("#C1 100 U$S #V1 30 $");
    ASSERT_GE(first, 0) << lines.join("\n").toStdString();
    EXPECT_EQ(lines[first + 1], "#C2 2000,5 $");
    EXPECT_EQ(lines.mid(lines.size() - 4),
              (QStringList{"TOTAL CUOTAS : 100,00 U$S TOTAL VALES : 0,00 U$S",
                           "TOTAL CUOTAS : 2000,50 $ TOTAL VALES : 30,00 $", "SALDO A LA FECHA:100,00 U$S",
                           "SALDO A LA FECHA:2030,50 $"}));
    // Each peso figure at the column of its dollar twin, one blank line below it.
    for (const auto& [dolar, peso] : {std::pair{"TOTAL CUOTAS : 100,00 U$S", "TOTAL CUOTAS : 2000,50 $"},
                                      std::pair{"TOTAL VALES : 0,00 U$S", "TOTAL VALES : 30,00 $"}}) {
        EXPECT_EQ(find(doc, peso)->x, find(doc, dolar)->x) << peso;
        EXPECT_EQ(find(doc, peso)->y - find(doc, dolar)->y, 2 * 160) << peso;
    }
    EXPECT_EQ(find(doc, "SALDO A LA FECHA:2030,50 $")->y - find(doc, "SALDO A LA FECHA:100,00 U$S")->y, 2 * 240);
}

TEST_F(ReportFixture, CustomerDuesWithNoDocumentsAndNoRowsToPrint)
{
    const TextGrid cuotas = documentos("C", {}, {});
    const TextGrid vales = documentos("V", {}, {});
    int pagina = 1;
    // A window that has not listed passes 0 rows: only the page start and the totals.
    ASSERT_TRUE(ImprimirDeudaCliente(cuotas, vales, pagina, "", "", "", "", "", "U$S", 0, 0, ""));
    const QStringList lines = document().pageLines(1);
    EXPECT_EQ(lines.mid(lines.size() - 3), (QStringList{"CUOTAS VALES", "TOTAL CUOTAS :  U$S TOTAL VALES :  U$S",
                                                        "SALDO A LA FECHA: U$S"}));
}
