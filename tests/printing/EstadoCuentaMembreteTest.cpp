// The account statement on the letterhead: every text at its place, the
// currency of each row, the peso totals beside the dollar ones, further pages
// for a long statement and the logo that may be missing.
#include "PaperPrinter.h"
#include "ReportFixture.h"

#include "printing/ModImpresion.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <stdexcept>

using platform::PrintDocument;
using platform::PrintOp;
using platform::TextGrid;

namespace {

// A debt grid (date, amount, currency) with n rows "#<r>", amounts r * 100.
TextGrid debts(int n, const QString& moneda = "U$S")
{
    // Row 0 holds the headers, so the debt numbered r sits at grid row r. With n = 3 the last row
    // is "#3" with amount 300, which the layout prints as "Fecha:   #3" and "Monto:   300 U$S".
    TextGrid grid;
    grid.addRow({"Fecha", "Monto", "Moneda"});
    for (int r = 1; r <= n; ++r)
        grid.addRow({QStringLiteral("#%1").arg(r), QString::number(r * 100), moneda});
    return grid;
}

// A payments grid as the debt window fills it: seven columns.
TextGrid payments(int n, const QString& moneda = "U$S")
{
    // Columns 5 and 6 hold the currency and the type, which is why the golden test changes cells
    // (3, 5) and (3, 6) of this grid.
    TextGrid grid;
    grid.addRow({"F. Pago", "Cliente", "Nombre", "F. Doc.", "Monto", "Moneda", "Tipo"});
    for (int r = 1; r <= n; ++r)
        grid.addRow({QStringLiteral("P%1").arg(r), "7", "ANA", "01/01/2026", "50,00", moneda, "CUOTA"});
    return grid;
}

// Holds the three grids by value, and datos() points into them. A DatosEstadoCuenta therefore
// stays valid only while its Statement lives and is not moved; the tests build both in one
// statement and print at once.
struct Statement {
    TextGrid cuotas = debts(0);
    TextGrid vales = debts(0);
    TextGrid pagos = payments(0);
    DatosEstadoCuenta datos()
    {
        DatosEstadoCuenta d;
        // Name and vehicle are given in lower case, and the printout carries them in upper case
        // ("ANA PÉREZ", "FIAT UNO"). The amounts "1500,5" and "3000" come out with two decimals as
        // "1500,50" and "3000,00".
        d.nombre = "ana pérez";
        d.telefono = "099 123 456";
        d.vehiculo = "fiat uno";
        d.deudaDolares = "1500,5";
        d.pagosDolares = "250";
        d.deudaPesos = "3000";
        d.pagosPesos = "120,25";
        d.cuotas = &cuotas;
        d.vales = &vales;
        d.pagos = &pagos;
        return d;
    }
};

// Its last four fields come back as the four footer lines, the third prefixed "E-mail: " and the
// fourth "Instagram: ". The default empty logo path is passed through unchanged.
Membrete letterhead(const QString& logo = QString())
{
    return Membrete{logo, "Av. Italia 1234, Montevideo", "Tel. 2600 0000 - Cel. 099 000 000", "ventas@example.com",
                    "dravona.autos"};
}

// The place of a text: "page:x,y".
QString where(const PrintDocument& doc, const QString& text)
{
    // Only the first text equal to `text` counts. "missing" lets a test assert that a text is
    // absent with the same comparison it uses for a place.
    for (const auto& op : doc.ops)
        if (op.kind == PrintOp::Kind::Text && op.text == text)
            return QStringLiteral("%1:%2,%3").arg(op.page).arg(op.x).arg(op.y);
    return QStringLiteral("missing");
}

} // namespace

// Rows stand 200 apart, starting 400 below their column heading at Y 5000: "#3" at 5800, "#5" at
// 6200. The dollar payments total follows 400 below the longer column, so 6200 + 400 = 6600 in the
// first case and 5600 + 400 = 6000 with two instalments.
TEST_F(ReportFixture, AnAllDollarStatementStandsWhereTheLayoutPutsIt)
{
    const struct {
        int cuotas, vales, pagos;
        std::vector<std::pair<QString, QString>> places;
    } cases[] = {
        {3, 5, 0, {{"Fecha:   #3", "1:800,5800"}, {"Monto:   300 U$S", "1:3500,5800"}, {"Fecha:   #5", "1:6400,6200"},
                   {"Monto:   500 U$S", "1:9100,6200"}, {"Total Pagos (U$S): 250,00", "1:800,6600"},
                   {"Pagos Realizados", "missing"}, {"Cuotas Adeudadas", "1:800,5000"},
                   {"Vales Adeudados", "1:6400,5000"}}},
        {0, 0, 0, {{"Total Pagos (U$S): 250,00", "1:800,5600"}, {"Cuotas Adeudadas", "missing"},
                   {"Vales Adeudados", "missing"}}},
        {2, 0, 1, {{"Total Pagos (U$S): 250,00", "1:800,6000"}, {"Pagos Realizados", "1:800,6400"},
                   {"Fecha:   P1", "1:800,6800"}, {"Monto:   50,00 U$S", "1:3500,6800"},
                   {"Tipo:   CUOTA", "1:7000,6800"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cuotas << " instalments, " << c.vales << " vouchers, " << c.pagos
                                        << " payments");
        printer->clear();
        Statement s{debts(c.cuotas), debts(c.vales), payments(c.pagos)};
        ASSERT_TRUE(ImprimirEstadoCuentaMembrete(s.datos(), letterhead()));
        const PrintDocument& doc = document();
        EXPECT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(where(doc, "ESTADO DE CUENTA"), "1:6000,1500");
        EXPECT_EQ(where(doc, "Fecha: 14/12/2026"), "1:800,3300");
        EXPECT_EQ(where(doc, "Cliente: ANA PÉREZ      Tel: 099 123 456"), "1:800,3600");
        EXPECT_EQ(where(doc, "Vehículo: FIAT UNO"), "1:800,3900");
        EXPECT_EQ(where(doc, "Total Deuda (U$S): 1500,50"), "1:800,4500");
        // Every row here is "U$S", so neither peso total may appear even though the data carries
        // peso amounts.
        EXPECT_EQ(where(doc, "Total Deuda ($): 3000,00"), "missing");
        EXPECT_EQ(where(doc, "Total Pagos ($): 120,25"), "missing");
        EXPECT_EQ(where(doc, "Av. Italia 1234, Montevideo"), "1:4500,15500");
        EXPECT_EQ(where(doc, "Tel. 2600 0000 - Cel. 099 000 000"), "1:3300,15700");
        EXPECT_EQ(where(doc, "E-mail: ventas@example.com"), "1:4000,15900");
        EXPECT_EQ(where(doc, "Instagram: dravona.autos"), "1:4500,16100");
        for (const auto& [text, place] : c.places)
            EXPECT_EQ(where(doc, text), place) << text.toStdString();
        // At most five rows per column fit well above the footer, so none of these cases may break
        // the page.
        for (const auto& op : doc.ops)
            EXPECT_FALSE(op.kind == PrintOp::Kind::NewPage);
    }
}

// Each currency differs from "U$S" only in case, emptiness or a trailing blank. One debt row in it
// brings the peso debt total alone. One payment row brings the peso payments total alone.
TEST_F(ReportFixture, ADocumentOrPaymentNotInDollarsBringsThePesoTotals)
{
    // Dollars are exactly "U$S"; any other currency text is pesos, as the debt window counts them.
    for (const QString moneda : {"u$s", "", "U$S "}) {
        SCOPED_TRACE(moneda.toStdString());
        for (const bool esPago : {false, true}) {
            printer->clear();
            Statement s{esPago ? debts(0) : debts(1, moneda), debts(0), esPago ? payments(1, moneda) : payments(0)};
            ASSERT_TRUE(ImprimirEstadoCuentaMembrete(s.datos(), letterhead()));
            const PrintDocument& doc = document();
            EXPECT_EQ(where(doc, "Total Deuda ($): 3000,00") != "missing", !esPago) << esPago;
            EXPECT_EQ(where(doc, "Total Pagos ($): 120,25") != "missing", esPago) << esPago;
        }
    }
}

// Cuota row 2 and payment row 3 are switched to "$". Each keeps its place in its column, 5600 and
// 7600, while the extra peso total lines push the payments block down by 200.
TEST_F(ReportFixture, GoldenStatementInBothCurrenciesWithItsLogo)
{
    QTemporaryDir dir;
    const QString logo = dir.filePath("logo.png");
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::black);
    ASSERT_TRUE(image.save(logo));

    TextGrid cuotas = debts(3);
    cuotas.setTextMatrix(2, 2, "$");
    TextGrid vales = debts(1);
    TextGrid pagos = payments(3);
    pagos.setTextMatrix(3, 5, "$");
    pagos.setTextMatrix(3, 6, "VALE");
    Statement s{cuotas, vales, pagos};
    ASSERT_TRUE(ImprimirEstadoCuentaMembrete(s.datos(), letterhead(logo)));
    const PrintDocument& doc = document();
    // Each row carries its own currency; the peso totals stand beside the dollar ones.
    EXPECT_EQ(where(doc, "Monto:   200 $"), "1:3500,5600");
    EXPECT_EQ(where(doc, "Total Deuda ($): 3000,00"), "1:800,4700");
    EXPECT_EQ(where(doc, "Total Pagos (U$S): 250,00"), "1:800,6200");
    EXPECT_EQ(where(doc, "Total Pagos ($): 120,25"), "1:800,6400");
    EXPECT_EQ(where(doc, "Pagos Realizados"), "1:800,6800");
    EXPECT_EQ(where(doc, "Monto:   50,00 $"), "1:3500,7600");
    // The picture comes before every text. The 120 x 80 image is drawn into a 3000 x 3000 box at
    // 800,100.
    ASSERT_EQ(doc.ops[0].kind, PrintOp::Kind::Picture);
    EXPECT_EQ(QStringLiteral("%1,%2 %3x%4").arg(doc.ops[0].x).arg(doc.ops[0].y).arg(doc.ops[0].width).arg(doc.ops[0].height),
              "800,100 3000x3000");

    // With DRAVONA_UPDATE_GOLDEN set, the dump overwrites the fixture and nothing is compared.
    // Otherwise the whole dump must match the file byte for byte after UTF-8 decoding.
    const QString path = QStringLiteral(DRAVONA_TEST_FIXTURES_DIR "/printing/estado-cuenta-membrete.txt");
    QFile file(path);
    if (qEnvironmentVariableIsSet("DRAVONA_UPDATE_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(doc.dump().toUtf8());
    } else {
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(doc.dump(), QString::fromUtf8(file.readAll()));
    }
}

TEST_F(ReportFixture, ALongStatementContinuesOnFurtherPagesUnderTheLetterhead)
{
    // 60 instalments run from 5400 to 15200 on page 1 (50 rows) and on under
    // their heading on page 2; the vouchers end on page 1; the payments follow
    // the longer column and break again.
    TextGrid cuotas = debts(60);
    TextGrid vales = debts(4);
    TextGrid pagos = payments(80);
    Statement s{cuotas, vales, pagos};
    ASSERT_TRUE(ImprimirEstadoCuentaMembrete(s.datos(), letterhead()));
    const PrintDocument& doc = document();
    ASSERT_EQ(doc.pageCount(), 3);
    // 50 rows at 200 apart from 5400 end at 5400 + 49 * 200 = 15200. Row 51 opens page 2 at 1000,
    // and row 60 follows at 1000 + 9 * 200 = 2800.
    EXPECT_EQ(where(doc, "Fecha:   #50"), "1:800,15200");
    EXPECT_EQ(where(doc, "Fecha:   #51"), "2:800,1000");
    EXPECT_EQ(where(doc, "Fecha:   #60"), "2:800,2800");
    EXPECT_EQ(where(doc, "Total Pagos (U$S): 250,00"), "2:800,3200");
    // The total at 3200 is 400 below row 60. Payment P1 at 4000 gives P57 at 4000 + 56 * 200 =
    // 15200, the same last row as page 1.
    EXPECT_EQ(where(doc, "Fecha:   P1"), "2:800,4000");
    EXPECT_EQ(where(doc, "Fecha:   P57"), "2:800,15200");
    EXPECT_EQ(where(doc, "Fecha:   P58"), "3:800,1000");
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const QStringList texts = doc.pageTexts(page);
        EXPECT_EQ(texts.mid(texts.size() - 4),
                  (QStringList{"Av. Italia 1234, Montevideo", "Tel. 2600 0000 - Cel. 099 000 000",
                               "E-mail: ventas@example.com", "Instagram: dravona.autos"}));
        EXPECT_EQ(texts.contains("ESTADO DE CUENTA"), page == 1);
        EXPECT_EQ(texts.contains("Vales Adeudados"), page == 1);
    }
    // Page 2 repeats the instalments heading once, while the vouchers heading stays only on page
    // 1.
    EXPECT_EQ(doc.pageTexts(2).count("Cuotas Adeudadas"), 1);
    EXPECT_EQ(where(doc, "Cuotas Adeudadas").left(2), "1:");
    EXPECT_EQ(doc.pageTexts(3).first(), "Pagos Realizados");
    for (const auto& op : doc.ops) {
        // All three pages come from the report's own page breaks, not from running past the page.
        if (op.kind == PrintOp::Kind::NewPage)
            EXPECT_FALSE(op.automatic);
        // The footer lines stand at 15500 to 16100 on every page. For this bound to hold they must
        // be set in Times New Roman, while every other text stops by Y 15300.
        if (op.kind == PrintOp::Kind::Text && op.font.name != "Times New Roman")
            EXPECT_LE(op.y, 15300) << op.text.toStdString();
    }
}

// The texts of a page with their places "x,y", in the order printed.
QStringList placed(const PrintDocument& doc, int page)
{
    // Coordinates are rounded, so the lists compare as text.
    QStringList out;
    for (const auto& op : doc.ops)
        if (op.kind == PrintOp::Kind::Text && op.page == page)
            out << QStringLiteral("%1,%2 %3").arg(std::lround(op.x)).arg(std::lround(op.y)).arg(op.text);
    return out;
}

TEST_F(ReportFixture, WhatLiesBelowThePrintableHeightContinuesTogetherOnOneFurtherSheet)
{
    // QString::arg fills the lowest-numbered placeholder present, so "%2" to "%4" each take the
    // single value given. pieDesde(15500) yields Y 15500, 15700, 15900 and 16100.
    const QStringList pie = {"4500,%1 Av. Italia 1234, Montevideo", "3300,%2 Tel. 2600 0000 - Cel. 099 000 000",
                             "4000,%3 E-mail: ventas@example.com", "4500,%4 Instagram: dravona.autos"};
    auto pieDesde = [&](int y) {
        return QStringList{pie[0].arg(y), pie[1].arg(y + 200), pie[2].arg(y + 400), pie[3].arg(y + 600)};
    };
    QStringList cuerpo;   // the statement above its footer
    {
        // A4 holds the footer (Y 15500 to 16100) on the page itself.
        paper::ScopedPaper hoja(QPageSize::A4);
        Statement s;
        s.cuotas = debts(3);
        ASSERT_TRUE(ImprimirEstadoCuentaMembrete(s.datos(), letterhead()));
        ASSERT_EQ(hoja.last().pageCount(), 1);
        cuerpo = placed(hoja.last(), 1);
        ASSERT_GT(cuerpo.size(), 4);
        EXPECT_EQ(cuerpo.mid(cuerpo.size() - 4), pieDesde(15500));
        // Dropping the four footer lines leaves the body, which the Letter print must reproduce on
        // its first sheet.
        cuerpo.resize(cuerpo.size() - 4);
    }
    {
        // Letter's printable height is 15360: the four footer lines go together,
        // 200 apart as on the page, onto one further sheet.
        paper::ScopedPaper hoja(QPageSize::Letter);
        Statement s;
        s.cuotas = debts(3);
        ASSERT_TRUE(ImprimirEstadoCuentaMembrete(s.datos(), letterhead()));
        const PrintDocument& doc = hoja.last();
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_EQ(placed(doc, 1), cuerpo);
        // The first text that runs too low is set at Y 0 and the rest keep their offsets from it.
        // With only the footer moved, the footer lands at 0, 200, 400 and 600.
        EXPECT_EQ(placed(doc, 2), pieDesde(0));
    }
    {
        // A long statement on Letter: each page of it takes one further sheet,
        // where the rows that run too low and the footer keep their distances.
        paper::ScopedPaper hoja(QPageSize::Letter);
        TextGrid cuotas = debts(60);
        TextGrid vales = debts(4);
        TextGrid pagos = payments(80);
        Statement s{cuotas, vales, pagos};
        ASSERT_TRUE(ImprimirEstadoCuentaMembrete(s.datos(), letterhead()));
        const PrintDocument& doc = hoja.last();
        // Three report pages, each split once, make six sheets and three automatic breaks. The
        // footer always moves, so it lands on the even sheets only.
        ASSERT_EQ(doc.pageCount(), 6);
        int automaticas = 0;
        for (const auto& op : doc.ops)
            if (op.kind == PrintOp::Kind::NewPage)
                automaticas += op.automatic;
        EXPECT_EQ(automaticas, 3);
        for (int page = 1; page <= 6; ++page) {
            SCOPED_TRACE(page);
            const QStringList texts = placed(doc, page);
            EXPECT_EQ(doc.pageTexts(page).contains("Instagram: dravona.autos"), page % 2 == 0);
            for (const auto& op : doc.ops)
                if (op.kind == PrintOp::Kind::Text && op.page == page)
                    EXPECT_LE(op.y, 15360 - 200) << op.text.toStdString();
        }
        // Row 50 stands at Y 15200 of the first page, 300 above the footer.
        const QStringList continuacion = placed(doc, 2);
        ASSERT_FALSE(continuacion.isEmpty());
        // Row 50 at 15200 is the first text past 15160, so the continuation is shifted by 15200.
        // Row 50 goes to 0, and the footer goes from 15500 to 300.
        EXPECT_EQ(continuacion.first(), "800,0 Fecha:   #50");
        EXPECT_EQ(continuacion.mid(continuacion.size() - 4), pieDesde(300));
    }
}

TEST_F(ReportFixture, AStatementWithoutDocumentsOrLogoPrintsItsLinesAlone)
{
    QTemporaryDir dir;
    const QString notAPicture = dir.filePath("logo.jpg");
    QFile f(notAPicture);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file exists but holds no image data, so loading it must fail just as the missing path
    // does.
    f.write("no es una imagen");
    f.close();
    for (const QString& logo : {dir.filePath("missing.jpg"), notAPicture}) {
        printer->clear();
        Statement s;
        DatosEstadoCuenta d = s.datos();
        d.telefono.clear();
        d.vehiculo.clear();
        ASSERT_TRUE(ImprimirEstadoCuentaMembrete(d, letterhead(logo)));
        const PrintDocument& doc = document();
        // With all three grids empty, no heading or row prints and only the dollar totals remain.
        // Empty phone and vehicle leave their labels with trailing blanks.
        EXPECT_EQ(doc.pageLines(1),
                  (QStringList{"ESTADO DE CUENTA", "Fecha: 14/12/2026", "Cliente: ANA PÉREZ      Tel: ",
                               "Vehículo: ", "Total Deuda (U$S): 1500,50", "Total Pagos (U$S): 250,00",
                               "Av. Italia 1234, Montevideo", "Tel. 2600 0000 - Cel. 099 000 000",
                               "E-mail: ventas@example.com", "Instagram: dravona.autos"}));
        // Neither logo path may produce a picture, yet the print still succeeds.
        EXPECT_TRUE(std::none_of(doc.ops.begin(), doc.ops.end(),
                                 [](const PrintOp& op) { return op.kind == PrintOp::Kind::Picture; }));
    }
}
