/*
 * Holds the shared pieces of the deal listings: the fields and headings of a deal row, reading one
 * record into the texts the row shows, totals kept apart by currency, SQL conditions for new and
 * used cars, and the controls their windows lay out. ListadoNegocios wraps a Listing. llenar runs
 * the query inside EjecutarAccion and writes each record the filter passes. Only a pass that
 * reaches its end records its selection, which is what printing then names. A pass that fails
 * after the grid changed empties the grid and totals and sets roto_, so imprimir refuses until a
 * later fill completes.
 */
#include "listings/deals/ListadoNegocios.h"

#include "data/Accion.h"
#include "data/ModConexion.h"
#include "data/RangoDias.h"
#include "deals/ModClientesNegocios.h"
#include "platform/Appearance.h"
#include "platform/Form.h"
#include "platform/MessageService.h"
#include "platform/PrinterDialog.h"
#include "platform/Regional.h"

#include <QEvent>
#include <QHash>
#include <QGroupBox>
#include <QMouseEvent>
#include <algorithm>

using namespace platform;

// ---- The deal row ----------------------------------------------------------

QString CamposFilaNegocio(const QString& alias)
{
    // LeerFilaNegocio reads the record by position (kFecha, kIdNegocio, ...), so these fields must
    // stay in the order those positions expect; Año is backquoted for its accented name.
    static const QStringList campos = {
        QStringLiteral("Fecha"),  QStringLiteral("IdNegocio"), QStringLiteral("IdCliente"),
        QStringLiteral("NombreCliente"), QStringLiteral("Marca"), QStringLiteral("Modelo"),
        QString::fromUtf8("`Año`"), QStringLiteral("PrecioVenta"), QStringLiteral("MonedaPV"),
    };
    if (alias.isEmpty())
        return campos.join(QStringLiteral(", "));
    // With alias "n" each field is prefixed, giving "n.Fecha, n.IdNegocio, ..., n.`Año`,
    // n.PrecioVenta, n.MonedaPV".
    QStringList con;
    for (const QString& c : campos)
        con << alias + QLatin1Char('.') + c;
    return con.join(QStringLiteral(", "));
}

std::vector<ListingColumn> ColumnasFilaNegocio()
{
    // There are eight headings for nine fields: MonedaPV only sets enPesos and has no column.
    return {
        {QStringLiteral("Fecha"), 1500},  {QStringLiteral("Negocio"), 1200},
        {QStringLiteral("IdCli"), 1200},  {QStringLiteral("Nombre"), 4000},
        {QStringLiteral("Marca"), 2500},  {QStringLiteral("Modelo"), 2500},
        {QString::fromUtf8("Año"), 1500}, {QStringLiteral("Precio(U$S)"), 1500},
    };
}

QString FechaCorta(const QDate& fecha)
{
    // An invalid or null date gives an empty cell.
    if (!fecha.isValid())
        return {};
    // A listing repeats few days: each is written once per date format.
    thread_local QString formato;
    // thread_local gives each thread its own cache, keyed by Julian day number.
    thread_local QHash<qint64, QString> escritas;
    const QString& actual = Regional::instance().formats().shortDate;
    // A change of the regional short date form empties the cache, so no cell keeps the old form.
    if (actual != formato) {
        escritas.clear();
        formato = actual;
    }
    const auto hallada = escritas.constFind(fecha.toJulianDay());
    if (hallada != escritas.cend())
        return *hallada;
    // Past 50000 distinct days the cache starts over instead of growing without end.
    if (escritas.size() > 50000)
        escritas.clear();
    return *escritas.insert(fecha.toJulianDay(), Regional::instance().shortDate(fecha));
}

QString FechaCorta(const odbc::Value& valor)
{
    return FechaCorta(valor.toDate());
}

std::optional<QString> MontoDe(const odbc::Value& valor)
{
    // A null value, or a text parseAmount rejects, gives no value; MontoComoSeMuestra then shows
    // the raw text.
    if (valor.isNull())
        return std::nullopt;
    return Regional::instance().parseAmount(valor.toString());
}

std::optional<QString> DecimalDe(const odbc::Value& valor)
{
    if (valor.isNull())
        return std::nullopt;
    return Regional::instance().parseDecimal(valor.toString());
}

QString FijoDeDecimal(const QString& decimal)
{
    // The usual prices have no decimals or two: no second reading for them,
    // and the text is made in one piece (a listing writes one on every row).
    const qsizetype punto = decimal.indexOf(QLatin1Char('.'));
    const QChar separador = Regional::instance().formats().decimalSeparator;
    // A whole amount gets the separator and two zeros: "1500" becomes "1500,00" when the regional
    // separator is a comma.
    if (punto < 0 && !decimal.isEmpty()) {
        QString fijo(decimal.size() + 3, Qt::Uninitialized);
        QChar* fin = std::copy(decimal.cbegin(), decimal.cend(), fijo.data());
        fin[0] = separador;
        fin[1] = fin[2] = QLatin1Char('0');
        return fijo;
    }
    // With exactly two decimals after a non-leading point, only the point is swapped: "12.50"
    // becomes "12,50". An empty text, a leading point, or one or three decimals go to
    // Regional::fixed.
    if (punto > 0 && decimal.size() - punto - 1 == 2) {
        QString fijo = decimal;
        fijo[punto] = separador;
        return fijo;
    }
    return Regional::instance().fixed(decimal);
}

QString MontoComoSeMuestra(const odbc::Value& valor)
{
    const std::optional<QString> monto = MontoDe(valor);
    return monto ? FijoDeDecimal(*monto) : valor.toString();
}

bool Marcado(const odbc::Value& valor)
{
    // Integer columns compare as numbers. Any other kind is trimmed text that must equal "1", so "
    // 1 " counts and "2" or "true" do not.
    if (valor.kind() == odbc::Value::Kind::Int)   // the flag columns: no text to make
        return valor.toLongLong() == 1;
    return !valor.isNull() && valor.toString().trimmed() == QLatin1String("1");
}

FilaNegocio LeerFilaNegocio(const odbc::RecordSet& rs, bool marcaRefinanciacion)
{
    // Texts by position: no Value is made but the date's.
    FilaNegocio f;
    f.fecha = FechaCorta(rs.at(kFecha).toDate());
    f.negocio = rs.text(kIdNegocio);
    f.cliente = rs.text(kIdCliente);
    f.nombre = rs.text(kNombreCliente);
    // With marcaRefinanciacion set, a deal number that EsNumeroRefinanciacion accepts shows
    // REFINANCIACION in place of its make.
    f.marca = marcaRefinanciacion && EsNumeroRefinanciacion(f.negocio) ? QStringLiteral("REFINANCIACION")
                                                                       : rs.text(kMarca);
    f.modelo = rs.text(kModelo);
    f.anio = rs.text(kAnio);
    const QString precio = rs.text(kPrecioVenta);
    // If the price is null or parseAmount rejects it, monto stays empty: precio shows the raw text
    // and the row adds nothing to the totals.
    if (!rs.isNull(kPrecioVenta))
        f.monto = Regional::instance().parseAmount(precio);
    f.precio = f.monto ? FijoDeDecimal(*f.monto) : precio;
    // Only a currency of exactly "$" counts as pesos; a null, an empty text or any other value is
    // summed as dollars.
    f.enPesos = !rs.isNull(kMonedaPV) && rs.text(kMonedaPV) == QLatin1String("$");
    return f;
}

void FilaNegocio::escribir(Listing& listado, const DisposicionFila& columnas) const
{
    // Cell i goes to grid column columnas[i], and a negative entry leaves that cell out. columnas
    // must not have more than these eight entries.
    const QString* celdas[] = {&fecha, &negocio, &cliente, &nombre, &marca, &modelo, &anio, &precio};
    for (std::size_t i = 0; i < columnas.size(); ++i)
        if (columnas[i] >= 0)
            listado.set(columnas[i], *celdas[i]);
}

// ---- Sums ------------------------------------------------------------------

void TotalPorMoneda::sumar(const Importe& importe, bool enPesos)
{
    // The first peso amount sets hayPesos_, even when it is zero. Dollars have no such flag.
    if (enPesos) {
        pesos_ += importe;
        hayPesos_ = true;
    } else {
        dolares_ += importe;
    }
}

void TotalPorMoneda::sumar(const FilaNegocio& fila)
{
    if (!fila.monto)
        return;
    // An amount Importe::deTexto cannot read is skipped, not counted as zero.
    if (const auto importe = Importe::deTexto(*fila.monto))
        sumar(*importe, fila.enPesos);
}

// ---- Date range ------------------------------------------------------------

namespace {

QString campo(const QString& alias, const char* nombre)
{
    return alias.isEmpty() ? QString::fromUtf8(nombre) : alias + QLatin1Char('.') + QString::fromUtf8(nombre);
}

} // namespace

QString CondicionRango(const RangoFechas& rango, const QString& alias)
{
    return CondicionDias(campo(alias, "Fecha"), rango.fin);
}

QVariantList ValoresRango(const RangoFechas& rango)
{
    return ValoresDias(rango.inicio, rango.fin);
}

// ---- New and used cars -----------------------------------------------------

bool EsUsadoListado(const odbc::Value& padron, const odbc::Value& matricula)
{
    // A null in either column means not used. Otherwise the car is used unless EsCeroKmListado
    // finds it new.
    return !padron.isNull() && !matricula.isNull() && !EsCeroKmListado(padron.toString(), matricula.toString());
}

QString CondicionCeroKm(const QString& alias)
{
    // Binary comparison: the markers are case-sensitive whatever the column's collation.
    QStringList partes;
    // This builds four tests joined by "or". With alias n the first is "cast(n.Padron as binary)
    // like '%XX%'". Either marker in either column makes the condition true.
    for (const char* c : {"Padron", "Matricula"})
        for (const char* marca : {"XX", "OK"})
            partes << QStringLiteral("cast(%1 as binary) like '%%2%'").arg(campo(alias, c), QLatin1String(marca));
    return QLatin1Char('(') + partes.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

QString CondicionUsado(const QString& alias)
{
    // This is the SQL form of EsUsadoListado: both columns not null and no marker found.
    return QStringLiteral("(%1 is not null and %2 is not null and not %3)")
        .arg(campo(alias, "Padron"), campo(alias, "Matricula"), CondicionCeroKm(alias));
}

// ---- The fill --------------------------------------------------------------

ListadoNegocios::ListadoNegocios(std::vector<ListingColumn> columnas, int designRows, Refill refill)
    : listado(std::move(columnas), designRows, refill)
{
}

void ListadoNegocios::load(FlexGrid* grid, std::vector<QWidget*> acciones)
{
    // A new opening forgets the last selection and any broken fill, so nothing prints until a fill
    // of this opening ends.
    listada_.olvidar();
    roto_ = false;
    listado.load(grid, std::move(acciones));
}

TotalPorMoneda& ListadoNegocios::total(int indice)
{
    // Asking past the end grows the list with empty totals, so callers can use indexes in any
    // order.
    if (indice >= int(totales_.size()))
        totales_.resize(std::size_t(indice) + 1);
    return totales_[std::size_t(indice)];
}

const TotalPorMoneda& ListadoNegocios::total(int indice) const
{
    // The const form never grows the list: an index past the end reads one shared empty total.
    static const TotalPorMoneda vacio;
    return indice < int(totales_.size()) ? totales_[std::size_t(indice)] : vacio;
}

SeleccionListada SeleccionConFechas(const QLineEdit* inicio, const QLineEdit* fin, const QString& eleccion)
{
    SeleccionListada s;
    s.conFechas = true;
    // A missing box is recorded as an empty text.
    s.fechaIni = inicio ? inicio->text() : QString();
    s.fechaFin = fin ? fin->text() : QString();
    s.eleccion = eleccion;
    return s;
}

// This empties the grid and totals as if a fill had completed, recording seleccion, so a printout
// names it over an empty grid.
void ListadoNegocios::vaciar(const SeleccionListada& seleccion)
{
    for (TotalPorMoneda& t : totales_)
        t.limpiar();
    listado.beginFill();
    listado.endFill();
    listada_.anotar(seleccion);
    roto_ = false;
    listado.fillCompleted();
}

bool ListadoNegocios::llenar(const QString& sql, const QVariantList& valores, const Escribir& escribir,
                             const Filtro& filtro, const SeleccionListada& seleccion, const Preparar& preparar)
{
    // completo is set only at the last step of the body, so it stays false if the body stops
    // anywhere earlier.
    bool completo = false;
    bool tocado = false;
    EjecutarAccion([&] {
        AbrirConexion();
        AbrirRs(sql, valores);
        odbc::RecordSet& rs = *conexion().rs;
        // preparar runs before tocado is set, so if it fails the grid and totals stay as the fill
        // before left them.
        if (preparar)
            preparar(rs);
        // Everything that can fail has run: from here on the grid changes.
        tocado = true;
        for (TotalPorMoneda& t : totales_)
            t.limpiar();
        const ListingFill llenado(listado);
        listado.reserve(rs.recordCount());
        // A record set that starts at BOF is taken as empty and writes no rows.
        if (!rs.BOF()) {
            rs.MoveFirst();
            while (!rs.Eof()) {
                // With no filtro every record becomes a row; a record the filter rejects is still
                // moved past.
                if (!filtro || filtro(rs)) {
                    listado.addRow();
                    escribir(rs);
                    listado.nextRow();
                }
                rs.MoveNext();
            }
        }
        CerrarConexion();
        completo = true;
    });
    // Only a full pass updates the Listada, so a printout never names a selection whose rows were
    // not all listed.
    if (completo) {
        listada_.anotar(seleccion);
        roto_ = false;
        listado.fillCompleted();
    } else if (tocado) {
        // Broke off half-way: no part of it stays, and nothing prints until a
        // fill runs to its end (the boxes still hold the totals of the fill before).
        for (TotalPorMoneda& t : totales_)
            t.limpiar();
        // The begin/end pair with no rows between clears the rows written before the break.
        listado.beginFill();
        listado.endFill();
        roto_ = true;
    }
    // A failure before tocado (connecting, opening the query, preparar) leaves the grid, totals
    // and last selection untouched and returns false.
    return completo;
}

int ListadoNegocios::filasAImprimir(bool conFilaVacia) const
{
    // Until a fill of this opening completes, there are zero rows to print.
    return listada_.hay() ? listado.printRows(conFilaVacia) : 0;
}

bool ListadoNegocios::imprimir(bool dialogo, const std::function<bool(const SeleccionListada&)>& imprimir) const
{
    // After a broken fill, printing refuses even though the Listada still holds the selection of
    // the fill before.
    if (roto_)
        return false;
    // With dialogo the printer setup runs first. imprimir gets the last completed selection, or a
    // default SeleccionListada if there is none.
    return ImprimirListado(dialogo ? std::function<bool()>([] { return showPrinterSetup(); })
                                   : std::function<bool()>(),
                           [&] { return imprimir(listada_.nombrada()); });
}

// ---- Boxes and actions -----------------------------------------------------

QLineEdit* CrearCajaResultado(QWidget* padre, const QString& nombre, int x, int y, int ancho, int alto)
{
    auto* caja = control<QLineEdit>(padre, nombre, x, y, ancho, alto);
    caja->setAlignment(Qt::AlignCenter);
    caja->setFont(designFont(QStringLiteral("Calibri"), 11.25, Bold));
    setForeColor(caja, colors::kRed);
    return caja;
}

QLabel* CrearEtiquetaResultado(QWidget* padre, const QString& nombre, const QString& texto, int x, int y,
                               int ancho, int alto)
{
    auto* etiqueta = control<QLabel>(padre, nombre, x, y, ancho, alto);
    etiqueta->setText(texto);
    etiqueta->setFont(designFont(QStringLiteral("Calibri"), 11.25, Bold));
    return etiqueta;
}

QPushButton* CrearBoton(QWidget* padre, const QString& nombre, const QString& texto, int x, int y, int ancho,
                        int alto)
{
    auto* boton = control<QPushButton>(padre, nombre, x, y, ancho, alto);
    boton->setText(texto);
    boton->setFont(designFont(QStringLiteral("Calibri"), 11.25, Bold));
    boton->setAutoDefault(false);
    return boton;
}

FlexGrid* CrearMarcoGrilla(QWidget* padre, int x, int y, int ancho, int alto)
{
    auto* marco = control<QGroupBox>(padre, QStringLiteral("Frame1"), x, y, ancho, alto);
    marco->setTitle(QStringLiteral("Negocios"));
    // The grid is inset within its frame by 240 at the sides and bottom and by 360 at the top.
    return control<FlexGrid>(marco, QStringLiteral("MSFlexGrid1"), 240, 360, ancho - 480, alto - 600);
}

QComboBox* CrearListaEditable(QWidget* padre, const QString& nombre, const QStringList& entradas, int x, int y,
                              int ancho, int alto)
{
    auto* lista = control<QComboBox>(padre, nombre, x, y, ancho, alto);
    lista->setEditable(true);
    // NoInsert means typed text is never added to the list. Index -1 and an empty edit text start
    // the box blank, not on the first entry.
    lista->setInsertPolicy(QComboBox::NoInsert);
    lista->addItems(entradas);
    lista->setCurrentIndex(-1);
    lista->setEditText(QString());
    return lista;
}

void CajaPesos::crear(QWidget* padre, const QString& nombre, int x, int y, int ancho, int alto)
{
    caja = CrearCajaResultado(padre, nombre, x, y, ancho, alto);
    // The "$" label sits to the right of the box and is named after it plus "Moneda". Both stay
    // hidden until mostrar finds peso amounts.
    etiqueta = CrearEtiquetaResultado(padre, nombre + QStringLiteral("Moneda"), QStringLiteral("$"),
                                      x + ancho + 120, y + 30, 375, alto);
    caja->hide();
    etiqueta->hide();
}

void CajaPesos::mostrar(QLineEdit* dolares, const TotalPorMoneda& total)
{
    // The dollar box always gets the dollar total, even zero. The peso box and its label show only
    // when some row was in pesos.
    if (dolares)
        dolares->setText(total.dolares().fijo());
    if (!caja)
        return;
    caja->setText(total.hayPesos() ? total.pesos().fijo() : QString());
    caja->setVisible(total.hayPesos());
    if (etiqueta)
        etiqueta->setVisible(total.hayPesos());
}

QString CajaPesos::textoParaImprimir() const
{
    // A hidden peso box prints as empty text, so the printout carries no peso total when no peso
    // rows were listed.
    return caja && !caja->isHidden() ? caja->text() : QString();
}

void MostrarCantidad(QLineEdit* caja, const ListadoNegocios& negocios)
{
    if (caja)
        caja->setText(QString::number(negocios.cantidad()));
}

namespace {

// Runs a function on a left click on a box (the box keeps its own handling).
class AlHacerClic : public QObject {
public:
    // The filter is a child of the box, so it is deleted along with the box.
    AlHacerClic(QWidget* caja, std::function<void()> fn) : QObject(caja), fn_(std::move(fn))
    {
        caja->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            fn_();
        // Returning false lets the box handle the press as it normally would.
        return false;
    }

private:
    std::function<void()> fn_;
};

} // namespace

// caja1 is captured by reference and must outlive both boxes. A click on inicio sets it true and a
// click on fin sets it false, so it records which box was clicked last.
void ConectarCajasFecha(QLineEdit* inicio, QLineEdit* fin, bool& caja1)
{
    new AlHacerClic(inicio, [&caja1] { caja1 = true; });
    new AlHacerClic(fin, [&caja1] { caja1 = false; });
}

QWidget* CrearMarcoFechas(QWidget* padre, int x, int y, QPointer<QLineEdit>& inicio, QPointer<QLineEdit>& fin,
                          QPointer<QPushButton>* calendario, QPointer<QPushButton>& mostrar)
{
    // The frame widens from 8055 to 9975 to fit the Calendario button, and Mostrar then moves
    // right by 1920.
    const int ancho = calendario ? 9975 : 8055;
    auto* marco = control<QGroupBox>(padre, QStringLiteral("Frame3"), x, y, ancho, 1095);
    marco->setTitle(QStringLiteral("Entre dos fechas"));
    const QFont etiquetas = designFont(QStringLiteral("Calibri"), 9.75, Bold);
    auto* l1 = control<QLabel>(marco, QStringLiteral("Label2"), 120, 480, 1095, 255);
    l1->setText(QStringLiteral("Fecha Inicio:"));
    l1->setFont(etiquetas);
    inicio = control<QLineEdit>(marco, QStringLiteral("txtFechaIni"), 1200, 420, 1695, 330);
    auto* l2 = control<QLabel>(marco, QStringLiteral("Label3"), 3000, 480, 975, 255);
    l2->setText(QStringLiteral("Fecha Fin:"));
    l2->setFont(etiquetas);
    fin = control<QLineEdit>(marco, QStringLiteral("txtFechaFin"), 3960, 420, 1695, 330);
    inicio->setAlignment(Qt::AlignCenter);
    fin->setAlignment(Qt::AlignCenter);
    int xBoton = 6000;
    if (calendario) {
        *calendario = CrearBoton(marco, QStringLiteral("cmdCalendario"), QStringLiteral("Calendario"), xBoton, 360,
                                 1815, 435);
        xBoton += 1920;
    }
    mostrar = CrearBoton(marco, QStringLiteral("cmdMostrar"), QStringLiteral("Mostrar"), xBoton, 360, 1815, 435);
    return marco;
}

void CrearCantidadYMonto(QWidget* padre, QPointer<QLineEdit>& cantidad, QPointer<QLineEdit>& monto,
                         CajaPesos& pesos)
{
    // These fixed positions are shared by the listing windows: Cantidad, then Monto with its U$S
    // label, then the peso box to the right.
    CrearEtiquetaResultado(padre, QStringLiteral("Label5"), QStringLiteral("Cantidad :"), 240, 8640, 1095, 315);
    cantidad = CrearCajaResultado(padre, QStringLiteral("Text1"), 1440, 8580, 1215, 405);
    CrearEtiquetaResultado(padre, QStringLiteral("Label6"), QStringLiteral("Monto :"), 3000, 8640, 855, 315);
    monto = CrearCajaResultado(padre, QStringLiteral("Text2"), 3960, 8580, 2295, 405);
    CrearEtiquetaResultado(padre, QStringLiteral("Label7"), QStringLiteral("U$S"), 6360, 8640, 495, 315);
    pesos.crear(padre, QStringLiteral("txtPesos"), 7080, 8580, 2295, 405);
}
