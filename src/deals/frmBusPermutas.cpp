#include "deals/frmBusPermutas.h"

#include "data/Accion.h"
#include "data/Listado.h"
#include "data/ModConexion.h"
#include "deals/Detalles.h"
#include "deals/FilasNegocios.h"
#include "deals/ModClientesNegocios.h"
#include "platform/Appearance.h"

#include <QMenuBar>
#include <optional>

using namespace platform;

namespace {

// Writes the cells of one trade-in row (fila): the deal number (column 0 of the
// record), then the description, price, currency, register number and
// registration from column desde on.
void celdas(Listing& listado, const odbc::RecordSet& rs, int desde)
{
    listado.set(0, rs.text(0));
    listado.set(1, rs.text(desde));
    listado.set(2, MontoFijoOCero(rs.isNull(desde + 1) ? QVariant() : QVariant(rs.text(desde + 1))));
    listado.set(3, rs.text(desde + 2));
    listado.set(4, rs.text(desde + 3));
    listado.set(5, rs.text(desde + 4));
}

// The searched field of each trade-in by option; none for any other option.
struct Campos {
    const char* primera;
    const char* segunda;
};
std::optional<Campos> camposDe(const QString& opcion)
{
    if (opcion == QLatin1String("Datos"))
        return Campos{"DatosPermuta", "DatosPerm2"};
    if (opcion == QLatin1String("Padron"))
        return Campos{"PadronPerm", "PadronPerm2"};
    if (opcion == QLatin1String("Matricula"))
        return Campos{"MatPerm", "MatPerm2"};
    return std::nullopt;
}

} // namespace

QString frmBusPermutas::SentenciaTodas()
{
    return QStringLiteral("select IdNegocio, DatosPermuta, PrecioPermuta, MonedaPer, PadronPerm, MatPerm,"
                          " Permuta2, DatosPerm2, PrecioPerm2, MonedaPerm2, PadronPerm2, MatPerm2"
                          " from Negocios where Permuta = 1 order by Fecha desc");
}

QString frmBusPermutas::SentenciaBusqueda(const QString& opcion)
{
    const auto campos = camposDe(opcion);
    if (!campos)
        return {};
    // A field matches when it holds the text as typed or in capitals, compared
    // character by character (a capital and its small letter differ), in
    // whatever character set the table was made. The trade-ins 1 come first,
    // then the 2s, each block by deal number.
    const auto contiene = [](const char* campo) {
        const QString c = CondicionContieneExacto(QLatin1String(campo));
        return QStringLiteral("(%1 or %1)").arg(c);
    };
    return QStringLiteral(
               "select IdNegocio, DatosPermuta, PrecioPermuta, MonedaPer, PadronPerm, MatPerm, 1 as Pasada"
               " from Negocios where Permuta = 1 and %1"
               " union all"
               " select IdNegocio, DatosPerm2, PrecioPerm2, MonedaPerm2, PadronPerm2, MatPerm2, 2"
               " from Negocios where Permuta2 = 1 and %2"
               " order by Pasada, IdNegocio")
        .arg(contiene(campos->primera), contiene(campos->segunda));
}

QVariantList frmBusPermutas::ValoresBusqueda(const QString& texto)
{
    const QString mayusculas = texto.toUpper();
    return {texto, mayusculas, texto, mayusculas};
}

frmBusPermutas::frmBusPermutas()
    : listado({{QStringLiteral("Negocio"), 1200}, {QStringLiteral("Datos Permuta"), 10000},
               {QStringLiteral("Precio"), 1500}, {QStringLiteral("Moneda"), 1000},
               {QStringLiteral("Padron"), 1900}, {QStringLiteral("Matricula"), 1900}},
              5000, Refill::FirstActivation)
{
}

void frmBusPermutas::build()
{
    setCaption(QStringLiteral("Busqueda de las permutas en el sistema"));
    setBorder(Border::FixedTool);
    setClientSize(19305, 9195);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    addSalirMenu(addMenuBar(), *this);

    CrearBusqueda(client(), 480, 240, 13215, 2655,
                  {QStringLiteral("Datos"), QStringLiteral("Padron"), QStringLiteral("Matricula"),
                   QStringLiteral("Todos")},
                  Combo1, Text1);
    MSFlexGrid1 = CrearGrilla(client(), QStringLiteral("Permutas"), 360, 1560, 18495, 6495, 18015, 5895, 8760,
                              8400, Command1);

    listado.load(MSFlexGrid1, {Command1});
    DetallesSegunNegocio(listado, Command1, 0);
    QObject::connect(Combo1, &QComboBox::activated, window(), [this] { Combo1_Click(); });
    QObject::connect(Text1, &QLineEdit::returnPressed, window(), [this] { Text1_Enter(); });
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
}

void frmBusPermutas::onActivate()
{
    listado.activate([this] { LlenarTodas(); });
}

void frmBusPermutas::LlenarTodas()
{
    // Every trade-in, newest deal first: a deal gives rows only when it takes a
    // first trade-in, and then its second one too when it has it.
    LlenarListado(listado, SentenciaTodas(), {}, [this](const odbc::RecordSet& rs) {
        celdas(listado, rs, 1);
        if (!rs.isNull(6) && rs.at(6).toInt() == 1) {
            listado.nextRow();
            listado.addRow();
            celdas(listado, rs, 7);
        }
    });
}

void frmBusPermutas::Combo1_Click()
{
    if (Combo1->currentText() == QLatin1String("Todos"))
        LlenarTodas();
}

void frmBusPermutas::Text1_Enter()
{
    const QString opcion = Combo1->currentText();
    const QString texto = Text1->text();
    if (!HayTextoDeBusqueda(opcion, texto))
        return;
    if (opcion == QLatin1String("Todos")) {
        LlenarTodas();
        return;
    }
    const QString sql = SentenciaBusqueda(opcion);
    if (sql.isEmpty()) {
        SoloEncabezados(listado);   // not one of the options: finds nothing
        Text1->clear();
        return;
    }
    if (LlenarListado(listado, sql, ValoresBusqueda(texto),
                      [this](const odbc::RecordSet& rs) { celdas(listado, rs, 1); }))
        Text1->clear();
}

void frmBusPermutas::Command1_Click()
{
    if (!listado.selectedRow())
        return;
    const QString numero = listado.selected(0);
    // The grid has no customer column: the deal's customer is looked up.
    int cliente = -1;
    if (!EjecutarAccion([&] {
            AbrirConexion();
            cliente = ClienteDeNegocio(numero);
            CerrarConexion();
        }))
        return;
    AbrirDetalles(numero, QString::number(cliente));
}
