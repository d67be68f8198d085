// The face of every report on real paper. Each of the 22 report printers
// prints N rows on its first page and N + 1 on the second, every cell at the
// length its layout cuts it to (uncut, as long as it runs in practice), in
// upper case, on A4 and on Letter with the metrics of the PDF pages the
// program writes. Of each printout the test counts the texts cut at the right
// edge (rules of "-" aside), the rows that moved partly to a second line and
// the sheets. No face tried does better than the report's own on both papers
// together (fewest cuts, then fewest moved rows, then fewest sheets), and the
// report's figures are those of the table.
#include "PaperPrinter.h"
#include "ReportFixture.h"

#include "printing/ModImpresion.h"

#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <tuple>

using platform::PrintDocument;
using platform::PrintOp;
using platform::TextGrid;

namespace {

// Realistic texts, cut to the length a layout keeps.
const QString kNombre = QStringLiteral("MARIA FERNANDA GONZALEZ RODRIGUEZ DE LEON PEREIRA");
const QString kVehiculo = QStringLiteral("VOLKSWAGEN - AMAROK V6 HIGHLINE 4X4");
const QString kMarca = QStringLiteral("VOLKSWAGEN COMERCIAL");
const QString kModelo = QStringLiteral("AMAROK V6 HIGHLINE 4X4 AT");
const QString kCalle = QStringLiteral("AV. GRAL. RIVERA 3456 APTO 1201");
const QString kLocalidad = QStringLiteral("SAN JOSE DE MAYO");
const QString kFecha = QStringLiteral("28/12/2026");
const QString kNumero = QStringLiteral("4521");
const QString kMonto = QStringLiteral("1234567.89");
const QString kTelefono = QStringLiteral("099 123 456");
const QString kTelefonos = QStringLiteral("2600 1234 - 099 123 456");

QString Corte(const QString& texto, int largo) { return texto.left(largo).trimmed(); }

// A grid of a header row and `filas` equal rows.
TextGrid Grilla(const QStringList& fila, int filas)
{
    TextGrid grid;
    grid.addRow(QStringList(fila.size(), QStringLiteral("H")));
    for (int r = 0; r < filas; ++r)
        grid.addRow(fila);
    return grid;
}

// The cells of a deal-listing row: date, deal, customer number, name, make,
// model, year, price, then the report's own columns.
QStringList Negocio(int nombre, int marca, int modelo, const QStringList& resto = {})
{
    return QStringList{kFecha,
                       kNumero,
                       kNumero,
                       Corte(kNombre, nombre),
                       Corte(kMarca, marca),
                       Corte(kModelo, modelo),
                       QStringLiteral("2026"),
                       kMonto} +
           resto;
}

struct Cifras {
    int cortados = 0;  // texts cut at the right edge, rules aside
    int partidas = 0;  // rows that moved partly to a second line
    int hojas = 0;
    auto clave() const { return std::tie(cortados, partidas, hojas); }
    bool operator==(const Cifras&) const = default;
};

struct Informe {
    const char* nombre;
    Cifras a4;           // in its own face
    Cifras carta;
    int filasPorPagina;  // rows on the first page
    QStringList fila;    // the cells of every row
    QString primera;     // the first text a detail line prints
    std::function<bool(const TextGrid& grid, int filas, int& pagina)> imprimir;
};

const QString ini = QStringLiteral("01/12/2026");
const QString fin = kFecha;

std::vector<Informe> Informes()
{
    const QStringList pagos = {kFecha, kNumero, Corte(kNombre, 33), kFecha, kMonto, "U$S", "CUOTA"};
    const QStringList porValor = {Corte(kNombre, 33), kMonto, "U$S", kFecha, kFecha, "CUOTA"};
    const QStringList documento = {kFecha, kMonto, "U$S"};
    return {
        {"ImprimirPagosCliente", {0, 111, 4}, {0, 111, 4}, 55, pagos, kFecha,
         [](const TextGrid& g, int n, int& p) { return ImprimirPagosCliente(g, p, n); }},
        {"ImprimirBusquedaClientes", {0, 0, 2}, {0, 0, 4}, 75,
         {kNumero, Corte(kNombre, 22), Corte(kVehiculo, 21), kTelefono, Corte(kCalle, 28), Corte(kLocalidad, 16),
          kNumero, kFecha},
         Corte(kNombre, 22), [](const TextGrid& g, int n, int& p) { return ImprimirBusquedaClientes(g, n, p); }},
        {"ImprimirEstadoCuenta", {2, 0, 3}, {2, 0, 4}, 60,
         {kFecha, "ENTREGA", "PAGO CUOTA 12 DE 24", kMonto, kMonto, kMonto}, kFecha,
         [](const TextGrid& g, int n, int& p) {
             return ImprimirEstadoCuenta(g, n, p, Corte(kNombre, 33), "DOLARES", kMonto);
         }},
        {"ImprimirDeudores", {0, 51, 4}, {0, 51, 4}, 25,
         {kNumero, Corte(kNombre, 44), kTelefonos, kMonto, kMonto, kMonto, kFecha, "U$S"}, Corte(kNombre, 44),
         [](const TextGrid& g, int n, int& p) {
             return ImprimirDeudores(g, n, p, "51", kMonto, kMonto, kMonto, kMonto, kMonto, kMonto);
         }},
        {"ImprimirDeudoresVencido", {0, 0, 3}, {0, 0, 4}, 28, {kNumero, Corte(kNombre, 44), kTelefonos, kMonto, kFecha, "U$S"},
         Corte(kNombre, 44),
         [](const TextGrid& g, int n, int& p) { return ImprimirDeudoresVencido(g, n, p, kMonto, kMonto); }},
        {"ImprimirDeudaCliente", {0, 131, 4}, {0, 131, 4}, 65, documento, kFecha,
         [](const TextGrid& g, int n, int& p) {
             return ImprimirDeudaCliente(g, g, p, kNumero, Corte(kNombre, 33), kMonto, kMonto, kMonto, "U$S", n, n,
                                         kTelefono, kMonto, kMonto, kMonto);
         }},
        {"ImprimirCuotasValesFechas", {0, 63, 4}, {0, 63, 4}, 31, {kFecha, kNumero, Corte(kNombre, 48), kMonto, "U$S"}, kFecha,
         [](const TextGrid& g, int n, int& p) { return ImprimirCuotasValesFechas(g, n, p, ini, fin, kMonto, kMonto, "CUOTA"); }},
        {"ImprimirListadoPorValor", {0, 131, 4}, {0, 131, 6}, 65, porValor, Corte(kNombre, 33),
         [](const TextGrid& g, int n, int& p) { return ImprimirListadoPorValor(g, n, p, ini, fin, "131", kMonto); }},
        {"ImprimirCobranzaMensual", {0, 111, 4}, {0, 111, 4}, 55, porValor, Corte(kNombre, 33),
         [](const TextGrid& g, int n, int& p) {
             return ImprimirCobranzaMensual(g, n, p, "SETIEMBRE", "2026", "111", kMonto, kMonto);
         }},
        {"ImprimirNegociosEscribania", {0, 101, 4}, {0, 101, 4}, 50,
         {kNumero, kNumero, Corte(kNombre, 26), "VOLKSWAGEN", Corte(kModelo, 21), "2026", kMonto, "24", "12"}, kNumero,
         [](const TextGrid& g, int n, int& p) {
             return ImprimirNegociosEscribania(g, n, p, "101", "ESCRIBANIA RODRIGUEZ", "2026");
         }},
        {"ImprimirNegocios2Fechas", {0, 127, 4}, {0, 127, 4}, 63, Negocio(24, 20, 20), kFecha,
         [](const TextGrid& g, int n, int& p) { return ImprimirNegocios2Fechas(g, n, p, ini, fin, "127", "USADOS"); }},
        {"ImprimirNegocios", {0, 127, 4}, {0, 127, 4}, 63, Negocio(24, 20, 20), kFecha,
         [](const TextGrid& g, int n, int& p) { return ImprimirNegocios(g, n, p, "127", "USADOS"); }},
        {"ImprimirNegociosLeasing2Fechas", {0, 101, 4}, {0, 101, 4}, 50, Negocio(27, 20, 25), kFecha,
         [](const TextGrid& g, int n, int& p) { return ImprimirNegociosLeasing2Fechas(g, n, p, ini, fin, "101"); }},
        {"ImprimirNegociosLeasing", {0, 101, 4}, {0, 101, 4}, 50, Negocio(27, 20, 25), kFecha,
         [](const TextGrid& g, int n, int& p) { return ImprimirNegociosLeasing(g, n, p, "101"); }},
        {"ImprimirNegociosTraslado", {0, 101, 4}, {0, 101, 4}, 50, Negocio(27, 20, 25, {"ANSELVO"}), kFecha,
         [](const TextGrid& g, int n, int& p) {
             return ImprimirNegociosTraslado(g, n, p, ini, fin, "101", "ANSELVO");
         }},
        {"ImprimirNegociosBanco2Fechas", {0, 131, 7}, {0, 131, 8}, 65, Negocio(42, 20, 21, {"SCOTIABANK", kMonto, "TASA CERO"}), kFecha,
         [](const TextGrid& g, int n, int& p) { return ImprimirNegociosBanco2Fechas(g, n, p, ini, fin, "131", kMonto); }},
        {"ImprimirNegociosBanco", {0, 131, 7}, {0, 131, 8}, 65, Negocio(42, 20, 21, {"SCOTIABANK", kMonto, "TASA CERO"}), kFecha,
         [](const TextGrid& g, int n, int& p) { return ImprimirNegociosBanco(g, n, p, "131", kMonto); }},
        {"ImprimirNegociosRevendedor", {0, 101, 4}, {0, 101, 4}, 50, Negocio(27, 20, 22, {"", "", kMonto}), kFecha,
         [](const TextGrid& g, int n, int& p) {
             return ImprimirNegociosRevendedor(g, n, p, kMonto, "12- AUTOMOTORA DEL ESTE", kMonto);
         }},
        {"ImprimirNegocios0KM2Fechas", {0, 131, 4}, {0, 131, 4}, 65,
         {kFecha, kNumero, kNumero, Corte(kNombre, 42), kTelefono, "CHEVROLET", Corte(kModelo, 12), "2026"}, kFecha,
         [](const TextGrid& g, int n, int& p) {
             return ImprimirNegocios0KM2Fechas(g, n, p, ini, fin, "131", kMonto, kMonto);
         }},
        {"ImprimirNegocios0KM", {0, 131, 4}, {0, 131, 4}, 65,
         {kFecha, kNumero, kNumero, Corte(kNombre, 42), kTelefono, "CHEVROLET", Corte(kModelo, 12), "2026"}, kFecha,
         [](const TextGrid& g, int n, int& p) { return ImprimirNegocios0KM(g, n, p, "131", kMonto, kMonto); }},
        {"ImprimirComisionesChevrolet", {0, 0, 2}, {0, 0, 2}, 65, Negocio(30, 20, 20, {kMonto, "30864.20", "2.5"}), kFecha,
         [](const TextGrid& g, int n, int& p) {
             return ImprimirComisionesChevrolet(g, n, p, ini, fin, "30864.20", kMonto);
         }},
        {"ImprimirComisiones", {0, 0, 2}, {0, 0, 2}, 65, Negocio(30, 20, 20, {kMonto, "30864.20", "2.5"}), kFecha,
         [](const TextGrid& g, int n, int& p) {
             return ImprimirComisiones(g, n, p, ini, fin, "30864.20", kMonto, "SCOTIABANK");
         }},
    };
}

Cifras operator+(Cifras a, const Cifras& b)
{
    return {a.cortados + b.cortados, a.partidas + b.partidas, a.hojas + b.hojas};
}

void PrintTo(const Cifras& c, std::ostream* os)
{
    *os << "{" << c.cortados << " cut, " << c.partidas << " moved, " << c.hojas << " sheets}";
}

// The figures of a printed report of `filas` rows whose detail lines begin with `primera`.
Cifras Contar(const PrintDocument& doc, const QString& primera, int filas)
{
    Cifras c;
    c.hojas = doc.pageCount();
    static const QRegularExpression regla(QStringLiteral("^-+$"));
    for (const QString& t : doc.cut)
        if (!regla.match(t).hasMatch())
            ++c.cortados;
    // The lines each statement's texts stand on, for the statements that begin
    // a detail line.
    QHash<int, QSet<QString>> lineas;
    QSet<int> detalle;
    QSet<int> vistas;
    for (const PrintOp& op : doc.ops) {
        if (op.kind != PrintOp::Kind::Text)
            continue;
        if (!vistas.contains(op.statement)) {
            vistas.insert(op.statement);
            if (op.text == primera)
                detalle.insert(op.statement);
        }
        lineas[op.statement].insert(QStringLiteral("%1:%2").arg(op.page).arg(op.y));
    }
    EXPECT_EQ(detalle.size(), filas) << "detail lines found";
    for (int s : detalle)
        if (lineas[s].size() > 1)
            ++c.partidas;
    return c;
}

const QStringList kCaras = {QStringLiteral("Arial"), QStringLiteral("Times New Roman")};

// Prints the report on the paper; with a face, every text the report prints in
// one of the faces tried is measured in that face instead.
Cifras Medir(const Informe& informe, QPageSize::PageSizeId papel, const QString& cara = {})
{
    paper::ScopedPaper hoja(papel);
    if (!cara.isEmpty())
        for (const QString& c : kCaras)
            hoja.backend().faces.insert(c, cara);
    const int filas = 2 * informe.filasPorPagina + 1;
    const TextGrid grid = Grilla(informe.fila, filas);
    int pagina = 1;
    EXPECT_TRUE(informe.imprimir(grid, filas, pagina));
    return Contar(hoja.last(), informe.primera, filas);
}

} // namespace

TEST_F(ReportFixture, EveryReportPrintsInTheFaceThatKeepsItsRowsWholeAndOnOneLine)
{
    for (const Informe& informe : Informes()) {
        SCOPED_TRACE(informe.nombre);
        const Cifras a4 = Medir(informe, QPageSize::A4);
        const Cifras carta = Medir(informe, QPageSize::Letter);
        EXPECT_EQ(a4, informe.a4) << "on A4";
        EXPECT_EQ(carta, informe.carta) << "on Letter";
        for (const QString& cara : kCaras) {
            const Cifras otra = Medir(informe, QPageSize::A4, cara) + Medir(informe, QPageSize::Letter, cara);
            EXPECT_FALSE(otra.clave() < (a4 + carta).clave())
                << cara.toStdString() << " does better: " << testing::PrintToString(otra);
        }
    }
}
