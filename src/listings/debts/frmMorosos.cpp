#include "listings/debts/frmMorosos.h"

#include "customers/ModClientes.h"
#include "data/Listado.h"
#include "listings/debts/Deudores.h"
#include "platform/Appearance.h"
#include "platform/Clock.h"
#include "platform/Importe.h"
#include "receivables/frmEstadoCuenta.h"
#include "receivables/frmMovEC.h"

#include <QGroupBox>
#include <QLabel>

using namespace deudores;
using platform::Importe;

namespace {

// One statement for the whole list: the customers with a positive balance and
// the date of each one's newest payment, kept when that date is more than the
// days of grace before the program's today (bound). A customer without a
// dated payment is left out.
const QString kSentencia =
    QStringLiteral("SELECT M.Ident, M.Nombre, M.CuentaP, M.CuentaD, M.UltimoPago FROM ("
                   "SELECT C.Ident, C.Nombre, C.CuentaP, C.CuentaD, ")
    + kUltimoPagoClienteSQL
    + QStringLiteral(" AS UltimoPago FROM Clientes C WHERE C.Activo = 1 AND (C.CuentaP > 0 OR C.CuentaD > 0)) M "
                     "WHERE DATEDIFF(?, M.UltimoPago) > ? ORDER BY M.Nombre, M.Ident");

// A balance with two decimals; a Null balance shows as an empty cell.
QString Saldo(const odbc::Value& v)
{
    return v.isNull() ? QString() : Importe::deTextoOCero(v.toString()).fijo();
}

} // namespace

frmMorosos::frmMorosos()
    : listado({{QStringLiteral("Ident"), 1000},
               {QStringLiteral("Nombre"), 4000},
               {QStringLiteral("Cuenta($)"), 1500},
               {QStringLiteral("Cuenta(U$S)"), 1500},
               {QStringLiteral("Ultimo Pago"), 1500}},
              5000, platform::Refill::EveryActivation)
{
}

void frmMorosos::build()
{
    using platform::control;
    setCaption(QString::fromUtf8("Listado de Morosos- entran a los 60 días"));
    setBorder(platform::Border::FixedTool);
    setClientSize(10320, 8400);
    setBaseFont(platform::designFont(QStringLiteral("Calibri"), 9.75));

    mnuSalir = platform::addSalirMenu(addMenuBar(), *this);

    auto* marco = control<QGroupBox>(client(), QStringLiteral("Frame1"), 120, 60, 10080, 6600);
    marco->setTitle(QStringLiteral("Morosos"));
    MSFlexGrid1 = control<platform::FlexGrid>(marco, QStringLiteral("MSFlexGrid1"), 120, 300, 9840, 6180);

    const int y = 6840;
    Etiqueta(client(), QStringLiteral("Total Deuda ($) :"), 120, y, 1680);
    Text1 = CajaTotal(client(), QStringLiteral("Text1"), 1800, y, 1500);
    Etiqueta(client(), QStringLiteral("Total Deuda (U$S) :"), 3600, y, 1800);
    Text2 = CajaTotal(client(), QStringLiteral("Text2"), 5400, y, 1500);

    auto boton = [this](const char* nombre, const QString& texto, int bx, int ancho) {
        auto* b = platform::control<QPushButton>(client(), QString::fromLatin1(nombre), bx, 7560, ancho, 600);
        b->setText(texto);
        b->setAutoDefault(false);
        b->setFont(platform::designFont(QStringLiteral("Calibri"), 11.25, platform::Bold));
        return b;
    };
    Command1 = boton("Command1", QStringLiteral("Realizar Pago"), 120, 2400);
    Command2 = boton("Command2", QStringLiteral("Estado de Cuenta"), 2640, 2400);
    QObject::connect(Command1, &QPushButton::clicked, [this] { Command1_Click(); });
    QObject::connect(Command2, &QPushButton::clicked, [this] { Command2_Click(); });
}

void frmMorosos::onLoad()
{
    // Only "Estado de Cuenta" follows the row click.
    listado.load(MSFlexGrid1, {Command2});
}

void frmMorosos::onActivate()
{
    listado.activate([this] { llenar(); });
}

void frmMorosos::llenar()
{
    Importe pesos, dolares;
    LlenarListado(listado, kSentencia, {platform::currentDate(), kDiasDeGracia}, [&](const odbc::RecordSet& rs) {
        const odbc::Value& cuentaP = rs[QStringLiteral("CuentaP")];
        const odbc::Value& cuentaD = rs[QStringLiteral("CuentaD")];
        listado.set(kIdent, rs[QStringLiteral("Ident")].toString());
        listado.set(kNombre, rs[QStringLiteral("Nombre")].toString());
        listado.set(kCuentaP, Saldo(cuentaP));
        listado.set(kCuentaD, Saldo(cuentaD));
        listado.set(kUltimoPago, FechaCorta(rs[QStringLiteral("UltimoPago")]));
        pesos += Importe::deTextoOCero(cuentaP.toString());
        dolares += Importe::deTextoOCero(cuentaD.toString());
    });
    Text1->setText(pesos.fijo());
    Text2->setText(dolares.fijo());
}

int frmMorosos::filaDePago() const
{
    const int sel = MSFlexGrid1 ? MSFlexGrid1->rowSel() : 0;
    return sel >= 1 ? sel : 1;
}

void frmMorosos::Command1_Click()
{
    const int fila = filaDePago();
    frmMovEC& movimiento = platform::form<frmMovEC>();
    movimiento.debe = false;   // a credit: a payment received
    movimiento.load();
    movimiento.Text1->setText(MSFlexGrid1->textMatrix(fila, kIdent));
    movimiento.Text2->setText(MSFlexGrid1->textMatrix(fila, kNombre));
    movimiento.showModal();
}

void frmMorosos::Command2_Click()
{
    if (!listado.selectedRow())
        return;
    frmEstadoCuenta& estado = platform::form<frmEstadoCuenta>();
    estado.load();
    estado.Text1->setText(listado.selected(kIdent));
    estado.Text2->setText(listado.selected(kNombre));
    estado.showModal();
}
