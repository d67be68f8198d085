/*
 * Lists deals by notary office: either every deal of the office picked in Combo1, or only those of
 * a month (Combo3) and year (Combo2). Every fill goes through llenar, which runs consulta under a
 * literal LIKE on the office and writes the deal row without its date into columns 0 to 6, with
 * instalments and vouchers in 7 and 8. No amount is summed, so only the count box is shown.
 * "Detalles" opens the deal in the selected row. "Imprimir" hands the printer the count text
 * together with the office and year kept by the last completed fill.
 */
#include "listings/deals/frmBusNegEscr.h"

#include "data/ModVarios.h"
#include "data/RangoDias.h"
#include "deals/Detalles.h"
#include "deals/FilasNegocios.h"
#include "platform/Appearance.h"
#include "printing/ModImpresion.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>

using namespace platform;

namespace {

// The deal row without its date: deal number to price in columns 0 to 6, then
// the numbers of instalments and vouchers agreed; column 9 stays empty.
constexpr DisposicionFila kDisposicion{-1, 0, 1, 2, 3, 4, 5, 6};

// The date column is dropped so columns 0 to 6 match kDisposicion, then Cuotas (7), Vales (8) and
// a headerless column 9 that no fill writes.
std::vector<ListingColumn> columnas()
{
    std::vector<ListingColumn> c = ColumnasFilaNegocio();
    c.erase(c.begin());
    c.push_back({QStringLiteral("Cuotas"), 1200});
    c.push_back({QStringLiteral("Vales"), 1200});
    c.push_back({QString(), 1200});
    return c;
}

// This is the same statement as VentanaNegociosFechas::ConsultaNegocios, but with no window
// filter.
QString consulta(const QString& condicion)
{
    return QStringLiteral("select ") + CamposFilaNegocio() + QStringLiteral(", CantCuotas, CantVales from Negocios") +
           (condicion.isEmpty() ? QString() : QStringLiteral(" where ") + condicion) +
           QStringLiteral(" order by Fecha desc, IdNeg desc");
}

// The office as the whole LIKE pattern, matched literally.
const QString kCondicionEscribania = QStringLiteral("Escribania like ?") + kEscapeLiteral;

// These are the year entries of Combo2 as text, 2018 to 2030 inclusive.
QStringList anios()
{
    QStringList a;
    for (int anio = 2018; anio <= 2030; ++anio)
        a << QString::number(anio);
    return a;
}

} // namespace

// The list is built once on first call and is the entries of Combo1.
const QStringList& frmBusNegEscr::Escribanias()
{
    static const QStringList e = {QStringLiteral("QUORVEL LTDA"),      QStringLiteral("QUENDAVIA OSTRAL Y P.BRAVIK"),
                                  QStringLiteral("QUENDA MIRVEL"),     QStringLiteral("DORSELA VARGOLINI"),
                                  QStringLiteral("FAUNETA PERSOLLI"), QStringLiteral("OTRAS")};
    return e;
}

// Unlike the two-date windows, this listing refills by Refill::FirstActivation.
frmBusNegEscr::frmBusNegEscr()
    : negocios(columnas(), 5000, Refill::FirstActivation)
{
}

void frmBusNegEscr::build()
{
    setCaption(QString::fromUtf8("Busqueda de negocios por Escribanía"));
    setBorder(Border::FixedTool);
    setClientSize(17880, 10035);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    addSalirMenu(addMenuBar(), *this);

    auto* busqueda = control<QGroupBox>(client(), QStringLiteral("Frame2"), 240, 120, 17400, 1095);
    busqueda->setTitle(QString::fromUtf8("Búsqueda"));
    const QFont negrita = designFont(QStringLiteral("Calibri"), 9.75, Bold);
    auto etiqueta = [&](const char* nombre, const char* texto, int x) {
        auto* l = control<QLabel>(busqueda, QString::fromUtf8(nombre), x, 480, 1095, 255);
        l->setText(QString::fromUtf8(texto));
        l->setFont(negrita);
    };
    etiqueta("Label1", "Escribanía :", 240);
    Combo1 = CrearListaEditable(busqueda, QStringLiteral("Combo1"), Escribanias(), 1380, 420, 4215, 345);
    etiqueta("Label2", "Mes :", 6000);
    Combo3 = CrearListaEditable(busqueda, QStringLiteral("Combo3"),
                                {QStringLiteral("ENERO"), QStringLiteral("FEBRERO"), QStringLiteral("MARZO"),
                                 QStringLiteral("ABRIL"), QStringLiteral("MAYO"), QStringLiteral("JUNIO"),
                                 QStringLiteral("JULIO"), QStringLiteral("AGOSTO"), QStringLiteral("SETIEMBRE"),
                                 QStringLiteral("OCTUBRE"), QStringLiteral("NOVIEMBRE"), QStringLiteral("DICIEMBRE")},
                                6720, 420, 2295, 345);
    etiqueta("Label3", "Año :", 9360);
    Combo2 = CrearListaEditable(busqueda, QStringLiteral("Combo2"), anios(), 10080, 420, 1575, 345);

    MSFlexGrid1 = CrearMarcoGrilla(client(), 240, 1320, 17400, 7095);
    CrearEtiquetaResultado(client(), QStringLiteral("Label4"), QStringLiteral("Cantidad : "), 240, 8640, 1215, 315);
    Text1 = CrearCajaResultado(client(), QStringLiteral("Text1"), 1440, 8580, 1215, 405);
    Command1 = CrearBoton(client(), QStringLiteral("Command1"), QStringLiteral("Detalles"), 13680, 8520, 1815, 495);
    Command2 = CrearBoton(client(), QStringLiteral("Command2"), QStringLiteral("Imprimir"), 15720, 8520, 1815, 495);

    // Command1 is a row action: each fill disables it until a row is selected.
    negocios.load(MSFlexGrid1, {Command1});
    // Column 0 holds the deal number here, since the date column is left out.
    DetallesSegunNegocio(negocios.listado, Command1, 0);
    // The fills run only on a pick; typing in a list picks nothing.
    QObject::connect(Combo1, &QComboBox::activated, window(), [this] { Combo1_Click(); });
    QObject::connect(Combo2, &QComboBox::activated, window(), [this] { Combo2_Click(); });
    QObject::connect(Combo3, &QComboBox::activated, window(), [this] { Combo3_Click(); });
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
    QObject::connect(Command2, &QPushButton::clicked, window(), [this] { Command2_Click(); });
}

void frmBusNegEscr::onActivate()
{
    negocios.activate([this] { llenar(Llenado::Activacion, {}, {}); });
}

void frmBusNegEscr::llenar(Llenado tipo, const QString& condicion, const QVariantList& valores,
                           const SeleccionListada& seleccion)
{
    // No total is summed, because this window has no amount box.
    const bool lleno = negocios.llenar(consulta(condicion), valores, [this](const odbc::RecordSet& rs) {
        Listing& l = negocios.listado;
        LeerFilaNegocio(rs).escribir(l, kDisposicion);
        l.set(7, rs.at(kCamposFila).toString());
        l.set(8, rs.at(kCamposFila + 1).toString());
    }, {}, seleccion);
    if (!lleno)
        return;
    // An opening that finds no deal at all leaves the count box empty.
    if (tipo == Llenado::Activacion && negocios.cantidad() == 0) {
        Text1->clear();
        return;
    }
    MostrarCantidad(Text1, negocios);
}

void frmBusNegEscr::Combo1_Click()
{
    // Every date of the office: its printout names no year.
    SeleccionListada seleccion;
    seleccion.eleccion = Combo1->currentText();
    // With no wildcard, the pattern is the whole office text, so only that office matches; the
    // printout names no year.
    llenar(Llenado::Usuario, kCondicionEscribania, {PatronLiteral(seleccion.eleccion)}, seleccion);
}

void frmBusNegEscr::Combo2_Click()
{
    llenarMes();
}

void frmBusNegEscr::Combo3_Click()
{
    llenarMes();
}

void frmBusNegEscr::llenarMes()
{
    const QString anioTexto = Combo2->currentText();
    const QString mesTexto = Combo3->currentText();
    // Both a year and a month are needed; a pick in one list while the other is empty changes
    // nothing.
    if (anioTexto.isEmpty() || mesTexto.isEmpty())
        return;
    SeleccionListada seleccion;
    seleccion.eleccion = Combo1->currentText();
    seleccion.anio = anioTexto;
    bool esNumero = false;
    // The year text is trimmed first, so " 2024" reads as 2024, while "20x" fails and leaves
    // esNumero false.
    const int anio = anioTexto.trimmed().toInt(&esNumero);
    const int mes = NumeroDeMes(mesTexto);
    // A month below 1 is replaced with 1 only so QDate gets a month it accepts; the test below
    // still rejects mes 0. A year that does not read gives 0, and QDate rejects year 0.
    const QDate primero(anio, mes < 1 ? 1 : mes, 1);
    // A month name that is none of the twelve, or a year that is no number,
    // matches no deal.
    if (!esNumero || mes == 0 || !primero.isValid()) {
        // The grid is emptied but the selection is still kept, so a printout names the office and
        // year that found nothing.
        negocios.vaciar(seleccion);
        MostrarCantidad(Text1, negocios);
        return;
    }
    // The month as a range of days: the same deals as testing the month and
    // year of each date, a deal without a date in none.
    const QDate ultimo(anio, mes, primero.daysInMonth());
    // The values follow the order of the placeholders: the office pattern first, then the day
    // range from ValoresDias.
    llenar(Llenado::Usuario,
           kCondicionEscribania + QStringLiteral(" and ") + CondicionDias(QStringLiteral("Fecha"), ultimo),
           QVariantList{PatronLiteral(seleccion.eleccion)} + ValoresDias(primero, ultimo), seleccion);
}

void frmBusNegEscr::Command1_Click()
{
    Detalles(negocios.listado, 0, 1);
}

void frmBusNegEscr::Command2_Click()
{
    // false means no printer set-up dialog; Text1's text is printed as the count.
    negocios.imprimir(false, [this](const SeleccionListada& seleccion) {
        int pagina = 1;
        return ImprimirNegociosEscribania(*MSFlexGrid1, negocios.filasAImprimir(true), pagina, Text1->text(),
                                          seleccion.eleccion, seleccion.anio);
    });
}
