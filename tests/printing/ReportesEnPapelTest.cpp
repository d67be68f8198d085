// Every report on real paper: printed through the PDF back end on A4 and on
// Letter in portrait with a row of cells of typical width, and read back with
// pdftotext, no report loses a word of its header, title, headings, cells or
// totals past the right edge of the printable area. The rules of "-" are left
// out: they are longer than the page by design.
#include "ReportFixture.h"

#include "printing/ModImpresion.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <algorithm>
#include <functional>

using platform::PrintOp;
using platform::TextGrid;

namespace {

// A grid with a header row, one row of cells and the empty row after it.
TextGrid Grilla(const QStringList& fila)
{
    // The header row holds one "H" per cell, so it is exactly as wide as the data row; the empty
    // row after it also has one cell per column, so every row of the grid has the same number of
    // cells.
    TextGrid grid;
    grid.addRow(QStringList(fila.size(), QStringLiteral("H")));
    grid.addRow(fila);
    grid.addRow(QStringList(fila.size(), QString()));
    return grid;
}

// These values recur across many grids so that each report's cells have the width real data gives
// them; kPrecio is one digit longer than kMonto.
const QString kFecha = QStringLiteral("14/12/2026");
const QString kNombre = QStringLiteral("GONZALEZ PEREZ MARIA");
const QString kMonto = QStringLiteral("125000,00");
const QString kPrecio = QStringLiteral("1250000,00");

// One row of a deal listing: date, deal, customer number, name, make, model, year, price, ...
QStringList Negocio(const QStringList& resto = {"12", "3"})
{
    // Eight fixed cells followed by resto; the default resto adds two more, so Negocio() gives a
    // row of ten cells, and Negocio({"RODAVEX"}) gives nine.
    return QStringList{kFecha, "12345", "4521", kNombre, "VOLKSWAGEN", "TRACKER 1.2T", "2026", kPrecio} + resto;
}

// A report under test: nombre only labels failures, and imprimir prints it once, taking the page
// number by reference and returning whether the print went through.
struct Informe {
    const char* nombre;
    std::function<bool(int& pagina)> imprimir;
};

std::vector<Informe> Informes()
{
    // The grids are static locals, so the capture-less lambdas below can use them, and the
    // addresses stored in DatosEstadoCuenta still point at live grids after Informes() returns.
    static const TextGrid pagos = Grilla({kFecha, "4521", kNombre, kFecha, kMonto, "U$S", "CUOTA"});
    static const TextGrid busqueda = Grilla({"4521", kNombre, "VOLKSWAGEN - TRACKER", "099 123 456",
                                             "AV. 18 DE JULIO 1234", "MONTEVIDEO", "1234", kFecha});
    static const TextGrid movimientos =
        Grilla({kFecha, "ENTREGA A CUENTA", "PAGO DE LA CUOTA 3", "", kMonto, kMonto});
    static const TextGrid deudores =
        Grilla({"4521", kNombre, "2600 1234 - 099 123 456", kMonto, kMonto, "250000,00", kFecha, "U$S"});
    static const TextGrid vencidos = Grilla({"4521", kNombre, "2600 1234 - 099 123 456", kMonto, kFecha, "U$S"});
    static const TextGrid documentos = Grilla({kFecha, "125000", "U$S"});
    static const TextGrid fechas = Grilla({kFecha, "4521", kNombre, kMonto, "U$S", "099 123 456"});
    static const TextGrid porValor = Grilla({kNombre, kMonto, "U$S", kFecha, kFecha, "CUOTA"});
    static const TextGrid escribania =
        Grilla({"12345", "4521", kNombre, "VOLKSWAGEN", "TRACKER 1.2T", "2026", kPrecio, "12", "3"});
    static const TextGrid negocios = Grilla(Negocio());
    static const TextGrid banco = Grilla(Negocio({"SANTANDER", kPrecio, "TASA CERO"}));
    static const TextGrid ceroKm = Grilla({kFecha, "12345", "4521", kNombre, "099 123 456", "VOLKSWAGEN",
                                           "TRACKER 1.2T", "2026", kPrecio, "SANTANDER"});
    static const TextGrid traslado = Grilla(Negocio({"RODAVEX"}));
    static const TextGrid revendedor = Grilla(Negocio({"", "", kMonto}));
    static const TextGrid comisiones = Grilla(Negocio({kPrecio, "31250,00", "2,5"}));
    static const TextGrid pagosEstado = Grilla({kFecha, "4521", kNombre, kFecha, kMonto, "U$S", "CUOTA"});

    // ini and fin are ordinary locals, so only the lambdas that use them capture by value ([=]);
    // the rest reach only statics and capture nothing.
    const QString ini = "01/12/2026", fin = kFecha;
    return {
        {"ImprimirPagosCliente", [](int& p) { return ImprimirPagosCliente(pagos, p, 1); }},
        {"ImprimirBusquedaClientes", [](int& p) { return ImprimirBusquedaClientes(busqueda, 1, p); }},
        {"ImprimirEstadoCuenta",
         [](int& p) { return ImprimirEstadoCuenta(movimientos, 1, p, kNombre, "DOLARES", kMonto); }},
        {"ImprimirDeudores",
         [](int& p) { return ImprimirDeudores(deudores, 1, p, "1", kMonto, kMonto, "250000,00", kMonto, kMonto, kMonto); }},
        {"ImprimirDeudoresVencido", [](int& p) { return ImprimirDeudoresVencido(vencidos, 1, p, kMonto, kMonto); }},
        {"ImprimirDeudaCliente",
         [](int& p) {
             // The same grid of documents is passed in both grid positions, so both blocks of this
             // report print the same rows.
             return ImprimirDeudaCliente(documentos, documentos, p, "4521", kNombre, "250000,00", kMonto, kMonto,
                                         "U$S", 2, 2, "099 123 456", kMonto, kMonto, kMonto);
         }},
        {"ImprimirCuotasValesFechas",
         [=](int& p) { return ImprimirCuotasValesFechas(fechas, 2, p, ini, fin, kMonto, kMonto, "CUOTA"); }},
        {"ImprimirListadoPorValor",
         [=](int& p) { return ImprimirListadoPorValor(porValor, 2, p, ini, fin, "1", kMonto); }},
        {"ImprimirCobranzaMensual",
         [](int& p) { return ImprimirCobranzaMensual(porValor, 2, p, "DICIEMBRE", "2026", "1", kMonto, kMonto); }},
        {"ImprimirNegociosEscribania",
         [](int& p) { return ImprimirNegociosEscribania(escribania, 2, p, "1", "ESCRIBANIA RODRIGUEZ", "2026"); }},
        {"ImprimirNegocios2Fechas",
         [=](int& p) { return ImprimirNegocios2Fechas(negocios, 2, p, ini, fin, "1", "USADOS"); }},
        {"ImprimirNegocios", [](int& p) { return ImprimirNegocios(negocios, 2, p, "1", "0 KM"); }},
        {"ImprimirNegociosLeasing2Fechas",
         [=](int& p) { return ImprimirNegociosLeasing2Fechas(negocios, 2, p, ini, fin, "1"); }},
        {"ImprimirNegociosLeasing", [](int& p) { return ImprimirNegociosLeasing(negocios, 2, p, "1"); }},
        {"ImprimirNegociosTraslado",
         [=](int& p) { return ImprimirNegociosTraslado(traslado, 2, p, ini, fin, "1", "RODAVEX"); }},
        {"ImprimirNegociosBanco2Fechas",
         [=](int& p) { return ImprimirNegociosBanco2Fechas(banco, 2, p, ini, fin, "1", kPrecio); }},
        {"ImprimirNegociosBanco", [](int& p) { return ImprimirNegociosBanco(banco, 2, p, "1", kPrecio); }},
        {"ImprimirNegociosRevendedor",
         [](int& p) { return ImprimirNegociosRevendedor(revendedor, 2, p, kMonto, "12- JUAN PEREZ", kMonto); }},
        {"ImprimirNegocios0KM2Fechas",
         [=](int& p) { return ImprimirNegocios0KM2Fechas(ceroKm, 1, p, ini, fin, "1", kPrecio, kPrecio); }},
        {"ImprimirNegocios0KM", [](int& p) { return ImprimirNegocios0KM(ceroKm, 1, p, "1", kPrecio, kPrecio); }},
        {"ImprimirComisionesChevrolet",
         [=](int& p) { return ImprimirComisionesChevrolet(comisiones, 2, p, ini, fin, "31250,00", kPrecio); }},
        {"ImprimirComisiones",
         [=](int& p) { return ImprimirComisiones(comisiones, 2, p, ini, fin, "31250,00", kPrecio, "SANTANDER"); }},
        {"ImprimirEstadoCuentaMembrete",
         [](int&) {
             // This report takes no page number, so the lambda ignores its argument and builds the
             // account data by hand.
             DatosEstadoCuenta d;
             d.nombre = kNombre;
             d.telefono = "099 123 456";
             d.vehiculo = "VOLKSWAGEN - TRACKER";
             // A chained assignment gives all four totals the same value, 250000,00.
             d.deudaDolares = d.pagosDolares = d.deudaPesos = d.pagosPesos = "250000,00";
             // Both pointers address the static documentos grid and pagos points at pagosEstado,
             // so they stay valid while the report prints.
             d.cuotas = d.vales = &documentos;
             d.pagos = &pagosEstado;
             return ImprimirEstadoCuentaMembrete(
                 d, Membrete{"", "Av. 18 de Julio 1234, Montevideo", "Tel. 2600 0000 - Cel. 099 000 000",
                             "ventas@example.com", "dravona.autos"});
         }},
    };
}

// The words a report prints, rules left out: printed with metrics so narrow
// that nothing reaches the right edge.
QStringList PalabrasDelInforme(const Informe& informe)
{
    // For this scope, prints go to a recorder whose last document is read below; only its text
    // operations count.
    platform::ScopedRecordingPrinter angosto(std::make_shared<platform::RecordingPrinterBackend>(
        std::make_shared<platform::FixedMetrics>(1, 20)));
    int pagina = 1;
    // A report that does not print yields no words, and the test rejects that with ASSERT_FALSE.
    if (!informe.imprimir(pagina))
        return {};
    QStringList palabras;
    // Matches texts made only of hyphens, such as "-----"; a text like "A-B" is still split into
    // words.
    static const QRegularExpression regla(QStringLiteral("^-+$"));
    for (const auto& op : angosto->last().ops)
        if (op.kind == PrintOp::Kind::Text && !regla.match(op.text).hasMatch())
            palabras << op.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return palabras;
}

// One word as pdftotext reports it: its decoded text and the x of its right end, in points.
struct PalabraPdf {
    QString texto;
    double xMax;
};

// The words of a PDF file with their right ends, and the page width (points).
std::vector<PalabraPdf> LeerPdf(const QString& archivo, double& ancho)
{
    // With -bbox, pdftotext writes an XHTML page listing every word with its bounding box; "-"
    // sends it to standard output.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), archivo, QStringLiteral("-")});
    // On a timeout of 60 seconds or a non-zero exit, nothing is read and ancho keeps the caller's
    // 0, so the caller's ASSERT_GT fails.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression pagina(QStringLiteral("<page width=\"([0-9.]+)\""));
    // Only the first page's width is taken; when no page tag matches, the empty capture converts
    // to 0.
    ancho = pagina.match(xml).captured(1).toDouble();
    static const QRegularExpression palabra(
        QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    std::vector<PalabraPdf> out;
    for (auto it = palabra.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        // The word text arrives HTML-escaped; fromHtml turns entities such as &amp; back into
        // plain characters.
        out.push_back({QTextDocumentFragment::fromHtml(m.captured(2)).toPlainText(), m.captured(1).toDouble()});
    }
    return out;
}

} // namespace

TEST_F(ReportFixture, EveryReportKeepsItsWordsOfTypicalWidthOnA4AndLetter)
{
    // The PDFs are written into this directory, which is removed when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The current settings and paper choice are kept so they can be put back after the loop.
    const platform::PrinterSettings ajustes = platform::printerSettings();
    const platform::PrinterChoice eleccion = platform::printerChoice();
    // Points the printer settings at the temporary directory, so each print lands in a file there.
    platform::setPrinterSettings({true, dir.path()});
    // The real back end replaces the fixture's, and the one it replaces is kept to be reinstalled
    // at the end.
    const auto previo = platform::installPrinterBackend(platform::makeSystemPrinterBackend());

    for (const auto papel : {QPageSize::A4, QPageSize::Letter}) {
        platform::PrinterChoice hoja;
        hoja.paper = papel;
        platform::setPrinterChoice(hoja);
        for (const Informe& informe : Informes()) {
            // Every failure inside the loop is labelled with the report and the paper it was
            // printed on.
            SCOPED_TRACE(testing::Message() << informe.nombre << (papel == QPageSize::A4 ? " on A4" : " on Letter"));
            // The expected words come from a separate narrow print, made before the PDF print of
            // the same report.
            const QStringList esperadas = PalabrasDelInforme(informe);
            ASSERT_FALSE(esperadas.isEmpty());
            int pagina = 1;
            // The page number restarts at 1, because the narrow print above advanced its own copy.
            ASSERT_TRUE(informe.imprimir(pagina));
            double ancho = 0;
            // The file of the print just made, which is the last one.
            const auto impresas = LeerPdf(platform::printer().lastResult().file, ancho);
            ASSERT_GT(ancho, 0);
            // pdftotext joins texts that nearly touch into one word, so each
            // printed word is looked for inside the words read back, the
            // longest first, and taken out where it is found.
            QString leidas;
            // Joining the words with newlines keeps two neighbouring words from forming a match
            // across them. The bound checked below is the page width less 12 points (1/6 inch at
            // 72 points per inch) plus 0.5 for rounding: 600.5 on Letter, whose width is 612.
            for (const PalabraPdf& p : impresas) {
                leidas += p.texto + QLatin1Char('\n');
                // The right edge of the printable area: the page less its margin of 1/6 inch.
                EXPECT_LE(p.xMax, ancho - 12 + 0.5) << p.texto.toStdString();
            }
            // Longest words go first: with "12345" and "12" both expected, taking "12" first would
            // consume part of "12345" and leave it missing. stable_sort keeps words of equal
            // length in printed order.
            QStringList porLargo = esperadas;
            std::stable_sort(porLargo.begin(), porLargo.end(),
                             [](const QString& a, const QString& b) { return a.size() > b.size(); });
            QStringList faltan;
            for (const QString& palabra : porLargo) {
                // The first occurrence is taken, so duplicate words each consume their own
                // occurrence in turn.
                const qsizetype en = leidas.indexOf(palabra);
                if (en < 0)
                    faltan << palabra;
                else
                    leidas.replace(en, palabra.size(), QStringLiteral("\t"));
            }
            // Comparing with an empty list prints the missing words when the check fails.
            EXPECT_EQ(faltan, QStringList());
        }
    }

    // Everything is restored in the reverse of the order it was changed in.
    platform::installPrinterBackend(previo);
    platform::setPrinterChoice(eleccion);
    platform::setPrinterSettings(ajustes);
}
