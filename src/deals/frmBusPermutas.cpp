#include "deals/frmBusPermutas.h"

#include "app/Detalles.h"
#include "data/Accion.h"
#include "data/ModConexion.h"
#include "deals/FilasNegocios.h"
#include "deals/ModClientesNegocios.h"
#include "platform/Appearance.h"

#include <QMenuBar>

using namespace platform;

namespace {

// The columns of each trade-in: description, price, currency, register number, registration.
struct Permuta {
    const char* datos;
    const char* precio;
    const char* moneda;
    const char* padron;
    const char* matricula;
};
const Permuta kPermuta1 = {"DatosPermuta", "PrecioPermuta", "MonedaPer", "PadronPerm", "MatPerm"};
const Permuta kPermuta2 = {"DatosPerm2", "PrecioPerm2", "MonedaPerm2", "PadronPerm2", "MatPerm2"};

QString campo(const odbc::RecordSet& rs, const char* columna) { return rs[QString::fromLatin1(columna)].toString(); }

void escribir(Listing& listado, const odbc::RecordSet& rs, const Permuta& p)
{
    listado.addRow();
    listado.set(0, rs[QStringLiteral("IdNegocio")].toString());
    listado.set(1, campo(rs, p.datos));
    listado.set(2, MontoFijoOCero(rs[QString::fromLatin1(p.precio)].toVariant()));
    listado.set(3, campo(rs, p.moneda));
    listado.set(4, campo(rs, p.padron));
    listado.set(5, campo(rs, p.matricula));
    listado.nextRow();
}

bool marcada(const odbc::RecordSet& rs, const char* bandera)
{
    const odbc::Value& v = rs[QString::fromLatin1(bandera)];
    return !v.isNull() && v.toInt() == 1;
}

// Every trade-in, newest deal first: a deal gives rows only when it takes a
// first trade-in, and then its second one too when it has it.
void listarTodas(Listing& listado)
{
    AbrirRs(QStringLiteral("select * from Negocios order by Fecha desc"));
    odbc::RecordSet& rs = *conexion().rs;
    if (rs.BOF())
        return;
    rs.MoveFirst();
    while (!rs.Eof()) {
        if (marcada(rs, "Permuta")) {
            escribir(listado, rs, kPermuta1);
            if (marcada(rs, "Permuta2"))
                escribir(listado, rs, kPermuta2);
        }
        rs.MoveNext();
    }
}

// A field matches when it holds the text as typed or in capitals.
bool coincide(const odbc::Value& valor, const QString& texto)
{
    if (valor.isNull())
        return false;
    const QString v = valor.toString();
    return v.contains(texto, Qt::CaseSensitive) || v.contains(texto.toUpper(), Qt::CaseSensitive);
}

} // namespace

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
    listado.beginFill();
    EjecutarAccion([this] {
        AbrirConexion();
        listarTodas(listado);
        CerrarConexion();
    });
    listado.endFill();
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
    // The field of each trade-in that the option names; any other option finds nothing.
    const char* campo1 = nullptr;
    const char* campo2 = nullptr;
    if (opcion == QLatin1String("Datos")) {
        campo1 = kPermuta1.datos;
        campo2 = kPermuta2.datos;
    } else if (opcion == QLatin1String("Padron")) {
        campo1 = kPermuta1.padron;
        campo2 = kPermuta2.padron;
    } else if (opcion == QLatin1String("Matricula")) {
        campo1 = kPermuta1.matricula;
        campo2 = kPermuta2.matricula;
    }
    listado.beginFill();
    EjecutarAccion([&] {
        AbrirConexion();
        auto pasada = [&](odbc::RecordSet& rs, const char* columna, const Permuta& permuta) {
            if (rs.BOF())
                return;
            rs.MoveFirst();
            while (!rs.Eof()) {
                if (columna && coincide(rs[QString::fromLatin1(columna)], texto))
                    escribir(listado, rs, permuta);
                rs.MoveNext();
            }
        };
        AbrirRs(QStringLiteral("select * from Negocios where (Permuta = 1) order by IdNegocio"));
        pasada(*conexion().rs, campo1, kPermuta1);
        AbrirAux(QStringLiteral("select * from Negocios where (Permuta2 = 1) order by IdNegocio"));
        pasada(*conexion().aux, campo2, kPermuta2);
        Text1->clear();
        CerrarConexion();
    });
    listado.endFill();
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
