/*
 * Lists deals with the bank, the amount it finances and the kind of financing, and totals the
 * financed amounts in dollars. Consulta and ConsultaBanco share one statement builder. Every
 * caller passes values in the order the placeholders appear: the date values first, ValoresBanco
 * last. Each fill goes through llenar, which writes the deal row plus three cells and then updates
 * the count and total boxes. The SeleccionListada given to a fill carries the conFechas flag the
 * print lambda tests.
 */
#include "listings/deals/frmListaNegociosBanco.h"

#include "platform/Appearance.h"
#include "platform/Regional.h"
#include "printing/ModImpresion.h"

#include <QLabel>

using namespace platform;

namespace {

// Starts from the shared deal-row columns, widens three of them and appends Banco, P. Banco(U$S)
// and Tipo, which llenar fills as cells 8, 9 and 10.
std::vector<ListingColumn> columnas()
{
    std::vector<ListingColumn> c = ColumnasFilaNegocio();
    c[0].twips = 1200;   // Fecha
    c[4].twips = 2000;   // Marca
    c[6].twips = 1000;   // Año
    c.push_back({QStringLiteral("Banco"), 2000});
    c.push_back({QStringLiteral("P. Banco(U$S)"), 1500});
    c.push_back({QStringLiteral("Tipo"), 1600});
    return c;
}

QString sentencia(const QString& tabla, const QString& condicion)
{
    // Result columns after the deal row: Banco at kCamposFila, PrecioBanco at +1, then the Leasing
    // and TasaCero flags at +2 and +3, read by those offsets in llenar. An empty condicion drops
    // the where clause. Rows run newest date first, and highest deal id first within a date.
    return QStringLiteral("select ") + CamposFilaNegocio()
        + QStringLiteral(", Banco, PrecioBanco, Leasing, TasaCero from ") + tabla
        + (condicion.isEmpty() ? QString() : QStringLiteral(" where ") + condicion)
        + QStringLiteral(" order by Fecha desc, IdNeg desc");
}

// The pick that means every bank: it lists with no bank condition at all.
const QString kTodos = QStringLiteral("TODOS");

} // namespace

QString frmListaNegociosBanco::Consulta(const QString& condicion)
{
    return sentencia(QStringLiteral("Negocios"), condicion);
}

QString frmListaNegociosBanco::ConsultaBanco(const QString& condicion)
{
    // The equality lets the server walk the bank's entries of (Banco, Fecha),
    // whose order is the listing's (the row id closes every entry); the LIKE
    // keeps only the letter-for-letter matches (the equality also takes trailing
    // blanks and "ss" for "ß"). Left to itself the server reads the whole table
    // and sorts it: a bank holds a tenth of the deals.
    const QString banco = QStringLiteral("Banco = ? and Banco like ?") + kEscapeLiteral;
    // condicion comes first in the where clause, so its bound values must precede the two of
    // ValoresBanco.
    return sentencia(QStringLiteral("Negocios force index (IxNegociosBancoFecha)"),
                     condicion.isEmpty() ? banco : condicion + QStringLiteral(" and ") + banco);
}

QVariantList frmListaNegociosBanco::ValoresBanco(const QString& banco)
{
    // One value per placeholder of ConsultaBanco, in order: the bank for the equality, the escaped
    // pattern for the LIKE.
    return {banco, PatronLiteral(banco)};
}

frmListaNegociosBanco::frmListaNegociosBanco()
    : negocios(columnas(), 5000, Refill::EveryActivation)
{
}

void frmListaNegociosBanco::build()
{
    setCaption(QStringLiteral("Listado de Negocios por Banco"));
    setBorder(Border::FixedTool);
    setClientSize(20760, 10035);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    addSalirMenu(addMenuBar(), *this);

    auto* banco = control<QLabel>(client(), QStringLiteral("Label1"), 240, 600, 855, 255);
    banco->setText(QStringLiteral("Banco :"));
    banco->setFont(designFont(QStringLiteral("Calibri"), 9.75, Bold));
    Combo7 = CrearListaEditable(client(), QStringLiteral("Combo7"),
                                {QStringLiteral("BROU UXA"), QStringLiteral("BROU QUORVEL"),
                                 QStringLiteral("SANTANDER"), QStringLiteral("SCOTIABANK"), QStringLiteral("BBVA"),
                                 QStringLiteral("OTROS"), kTodos},
                                1140, 540, 2775, 345);
    CrearMarcoFechas(client(), 4200, 120, txtFechaIni, txtFechaFin, nullptr, cmdMostrar);
    MSFlexGrid1 = CrearMarcoGrilla(client(), 240, 1320, 20280, 7095);

    CrearEtiquetaResultado(client(), QStringLiteral("Label5"), QStringLiteral("Cantidad :"), 240, 8640, 1095, 315);
    Text1 = CrearCajaResultado(client(), QStringLiteral("Text1"), 1440, 8580, 1215, 405);
    CrearEtiquetaResultado(client(), QStringLiteral("Label6"), QStringLiteral("Total Precio Banco :"), 3000, 8640,
                           2055, 315);
    Text2 = CrearCajaResultado(client(), QStringLiteral("Text2"), 5160, 8580, 2295, 405);
    CrearEtiquetaResultado(client(), QStringLiteral("Label7"), QStringLiteral("U$S"), 7560, 8640, 495, 315);
    Command1 = CrearBoton(client(), QStringLiteral("Command1"), QStringLiteral("Imprimir"), 18480, 8520, 1815, 495);

    negocios.load(MSFlexGrid1);
    QObject::connect(Combo7, &QComboBox::activated, window(), [this] { Combo7_Click(); });
    QObject::connect(cmdMostrar, &QPushButton::clicked, window(), [this] { cmdMostrar_Click(); });
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
}

void frmListaNegociosBanco::onActivate()
{
    // Activation lists every deal with no values and an empty selection, so a printout made then
    // names no dates.
    negocios.activate([this] { llenar(true, Consulta({}), {}); });
}

bool frmListaNegociosBanco::llenar(bool activacion, const QString& sql, const QVariantList& valores,
                                   const SeleccionListada& seleccion)
{
    const bool lleno = negocios.llenar(sql, valores, [this](const odbc::RecordSet& rs) {
        LeerFilaNegocio(rs).escribir(negocios.listado);
        Listing& l = negocios.listado;
        // The bank's text goes to cell 8 as stored, without parsing.
        l.set(8, rs.text(kCamposFila));
        // The financed amount carries no currency of its own: one total.
        const int precioBanco = kCamposFila + 1;
        // A null or unparsable financed amount shows "0" and stays out of the total. A parsed one
        // is summed with the flag false, and Text2 reads the total from its dollar side. Example:
        // rows of 10000 and 2500 give a Text2 of 12500 in fixed form.
        const std::optional<QString> banco =
            rs.isNull(precioBanco) ? std::nullopt : Regional::instance().parseAmount(rs.text(precioBanco));
        l.set(9, banco ? FijoDeDecimal(*banco) : QStringLiteral("0"));
        if (banco)
            negocios.total().sumar(Importe::deTextoOCero(*banco), false);
        // Leasing wins over TasaCero when both flags are set; a row with neither is shown as
        // CREDITO.
        l.set(10, Marcado(rs.at(kCamposFila + 2))   ? QStringLiteral("LEASING")
                  : Marcado(rs.at(kCamposFila + 3)) ? QStringLiteral("TASA CERO")
                                                    : QStringLiteral("CREDITO"));
    }, {}, seleccion);
    if (!lleno)
        return false;
    // An activation that finds no deals blanks the count and total rather than filling them. A
    // user's fill shows them even for zero rows.
    if (activacion && negocios.cantidad() == 0) {
        Text1->clear();
        Text2->clear();
        return true;
    }
    MostrarCantidad(Text1, negocios);
    Text2->setText(negocios.total().dolares().fijo());
    return true;
}

void frmListaNegociosBanco::Combo7_Click()
{
    const QString banco = Combo7->currentText();
    if (banco.isEmpty())
        return;
    if (banco == kTodos) {
        // Every deal of every date: the date boxes are emptied once they are listed.
        if (llenar(false, Consulta({}), {})) {
            txtFechaIni->clear();
            txtFechaFin->clear();
        }
        return;
    }
    // A single bank is listed over every date, but the date boxes are kept, so Mostrar can narrow
    // that bank afterwards.
    llenar(false, ConsultaBanco({}), ValoresBanco(banco));
}

void frmListaNegociosBanco::cmdMostrar_Click()
{
    const QString banco = Combo7->currentText();
    const auto rango = RangoEnVigor(txtFechaIni, txtFechaFin);
    // Both a bank and a valid range are needed; otherwise nothing runs and the grid keeps its
    // rows.
    if (banco.isEmpty() || !rango)
        return;
    const QVariantList valores = ValoresRango(*rango);
    const SeleccionListada seleccion = SeleccionConFechas(txtFechaIni, txtFechaFin);
    if (banco == kTodos)
        llenar(false, Consulta(CondicionRango(*rango)), valores, seleccion);
    else
        llenar(false, ConsultaBanco(CondicionRango(*rango)), valores + ValoresBanco(banco), seleccion);
}

void frmListaNegociosBanco::Command1_Click()
{
    // Each printout starts at page 1 and prints the count and bank total as the boxes show them.
    // The fill's selection decides between the dated and undated layouts.
    negocios.imprimir(false, [this](const SeleccionListada& seleccion) {
        int pagina = 1;
        const int filas = negocios.filasAImprimir(true);
        if (seleccion.conFechas)
            return ImprimirNegociosBanco2Fechas(*MSFlexGrid1, filas, pagina, seleccion.fechaIni, seleccion.fechaFin,
                                                Text1->text(), Text2->text());
        return ImprimirNegociosBanco(*MSFlexGrid1, filas, pagina, Text1->text(), Text2->text());
    });
}
