/*
 * Builds what the deal listings share: the nine-column layout of a deal row, the writers that copy
 * a Negocios record into those cells, and the search and grid frames with their "Detalles" button.
 * FilasNegocio returns a row step that resolves column positions at its first record and reuses
 * them for the rest of the fill. EscribirFilaNegocio then writes cells desde to desde+8.
 * DetallesSegunNegocio follows the grid's clicks so the button matches PuedeAbrirDetalles.
 */
#include "deals/FilasNegocios.h"

#include "deals/Detalles.h"
#include "deals/ModClientesNegocios.h"
#include "platform/Appearance.h"
#include "platform/MessageService.h"
#include "platform/Regional.h"

#include <QGroupBox>
#include <QLabel>
#include <optional>

using namespace platform;

QString FechaDe(const odbc::Value& valor)
{
    const QDate fecha = valor.toDate();
    // Any date that fails isValid gives an empty cell rather than a formatted text.
    return fecha.isValid() ? platform::Regional::instance().shortDate(fecha) : QString();
}

std::vector<platform::ListingColumn> ColumnasNegocio()
{
    return {
        {QStringLiteral("Negocio"), 1200}, {QStringLiteral("IdCli"), 1200},
        {QStringLiteral("Nombre"), 4000},  {QStringLiteral("Marca"), 2500},
        {QStringLiteral("Modelo"), 2500},  {QStringLiteral("Año"), 1500},
        {QStringLiteral("Precio(U$S)"), 1500}, {QStringLiteral("Cuotas"), 1200},
        {QStringLiteral("Vales"), 1200},
    };
}

// A listing that selects only these columns still has every column PosicionesNegocio looks up by
// name.
const QString kColumnasFilaNegocio = QStringLiteral(
    "IdNegocio, IdCliente, NombreCliente, Marca, Modelo, `Año`, PrecioVenta, CantCuotas, CantVales");

PosicionesNegocio::PosicionesNegocio(const odbc::RecordSet& rs)
    : numero(rs.column(QStringLiteral("IdNegocio"))), cliente(rs.column(QStringLiteral("IdCliente"))),
      nombre(rs.column(QStringLiteral("NombreCliente"))), marca(rs.column(QStringLiteral("Marca"))),
      modelo(rs.column(QStringLiteral("Modelo"))), anio(rs.column(QString::fromUtf8("Año"))),
      precio(rs.column(QStringLiteral("PrecioVenta"))), cuotas(rs.column(QStringLiteral("CantCuotas"))),
      vales(rs.column(QStringLiteral("CantVales")))
{
}

void EscribirFilaNegocio(platform::Listing& listado, const odbc::RecordSet& rs, int desde,
                         FormaFilaNegocio forma)
{
    EscribirFilaNegocio(listado, rs, PosicionesNegocio(rs), desde, forma);
}

void EscribirFilaNegocio(platform::Listing& listado, const odbc::RecordSet& rs, const PosicionesNegocio& en,
                         int desde, FormaFilaNegocio forma)
{
    const QString numero = rs.text(en.numero);
    // The price as the amount rules read it: Null apart from the empty text.
    const QVariant precio = rs.isNull(en.precio) ? QVariant() : QVariant(rs.text(en.precio));
    listado.set(desde + 0, numero);
    listado.set(desde + 1, rs.text(en.cliente));
    listado.set(desde + 2, rs.text(en.nombre));
    // With forma.refinanciacion on, a row numbered 100000 shows REFINANCIACION under Marca
    // whatever Marca holds; a row numbered 99999 shows its make.
    listado.set(desde + 3, forma.refinanciacion && EsNumeroRefinanciacion(numero) ? QStringLiteral("REFINANCIACION")
                                                                                : rs.text(en.marca));
    listado.set(desde + 4, rs.text(en.modelo));
    listado.set(desde + 5, rs.text(en.anio));
    // A Null price reaches the amount rules as an invalid QVariant, so precioNuloEnCero picks
    // between the fixed-form zero and an empty cell; an empty text stays empty either way.
    listado.set(desde + 6, forma.precioNuloEnCero ? MontoFijoOCero(precio) : MontoFijo(precio));
    listado.set(desde + 7, rs.text(en.cuotas));
    listado.set(desde + 8, rs.text(en.vales));
}

EscribirFila FilasNegocio(platform::Listing& listado, int desde, FormaFilaNegocio forma)
{
    // The optional is a capture of a mutable lambda, so the positions found at the first record
    // persist across every call of this one row step; listado is held by reference and must
    // outlive the fill.
    return [&listado, desde, forma, en = std::optional<PosicionesNegocio>()](const odbc::RecordSet& rs) mutable {
        if (!en)
            en.emplace(rs);
        EscribirFilaNegocio(listado, rs, *en, desde, forma);
    };
}

void CrearBusqueda(QWidget* padre, int x, int y, int ancho, int anchoOpcion, const QStringList& opciones,
                   QPointer<QComboBox>& opcion, QPointer<QLineEdit>& texto)
{
    auto* marco = control<QGroupBox>(padre, QStringLiteral("Frame2"), x, y, ancho, 1095);
    marco->setTitle(QStringLiteral("Búsqueda"));
    auto* etiqueta = control<QLabel>(marco, QStringLiteral("Label1"), 240, 480, 1095, 255);
    etiqueta->setText(QStringLiteral("Buscar por :"));
    etiqueta->setFont(designFont(QStringLiteral("Calibri"), 9.75, Bold));
    opcion = control<QComboBox>(marco, QStringLiteral("Combo1"), 1320, 420, anchoOpcion, 345);
    opcion->setEditable(true);
    // Typing into the editable box never adds an item, so the choices stay exactly opciones.
    opcion->setInsertPolicy(QComboBox::NoInsert);
    opcion->addItems(opciones);
    opcion->setCurrentIndex(0);
    // The text box starts 105 twips after the option box and ends 240 short of the frame's right
    // edge: ancho 9000 and anchoOpcion 2000 give xTexto 3425 and width 5335.
    const int xTexto = 1320 + anchoOpcion + 105;
    texto = control<QLineEdit>(marco, QStringLiteral("Text1"), xTexto, 420, ancho - xTexto - 240, 330);
    texto->setAlignment(Qt::AlignCenter);
}

FlexGrid* CrearGrilla(QWidget* padre, const QString& titulo, int x, int y, int ancho, int alto, int anchoGrilla,
                      int altoGrilla, int xBoton, int yBoton, QPointer<QPushButton>& detalles)
{
    auto* marco = control<QGroupBox>(padre, QStringLiteral("Frame1"), x, y, ancho, alto);
    marco->setTitle(titulo);
    auto* grilla = control<FlexGrid>(marco, QStringLiteral("MSFlexGrid1"), 240, 360, anchoGrilla, altoGrilla);
    // The button's parent is padre, not the frame, so xBoton and yBoton are in padre's
    // coordinates.
    detalles = control<QPushButton>(padre, QStringLiteral("Command1"), xBoton, yBoton, 1455, 495);
    detalles->setText(QStringLiteral("Detalles"));
    detalles->setFont(designFont(QStringLiteral("Calibri"), 11.25, Bold));
    detalles->setAutoDefault(false);
    return grilla;
}

bool HayTextoDeBusqueda(const QString& opcion, const QString& texto)
{
    if (!opcion.isEmpty() && !texto.isEmpty())
        return true;
    msgInfo(QStringLiteral("Primero ingrese un texto"));
    return false;
}

void SoloEncabezados(Listing& listado)
{
    // An empty begin/end pair leaves only the header row, and fillCompleted still runs so anything
    // waiting on a finished fill sees one.
    listado.beginFill();
    listado.endFill();
    listado.fillCompleted();
}

void DetallesSegunNegocio(Listing& listado, QPushButton* detalles, int columnaNegocio)
{
    // Runs after the listing's own row-click step, which enables the button on a filled row.
    QObject::connect(listado.grid(), &FlexGrid::cellClicked, detalles, [&listado, detalles, columnaNegocio] {
        // This step only ever disables the button; a click that leaves no row selected keeps
        // whatever the listing's step set.
        if (listado.selectedRow() && !PuedeAbrirDetalles(listado.selected(columnaNegocio)))
            detalles->setEnabled(false);
    });
}
