#include "listings/debts/frmMorosos.h"

#include "customers/ModClientes.h"
#include "data/Listado.h"
#include "listings/debts/Deudores.h"
#include "platform/Clock.h"
#include "platform/Importe.h"
#include "receivables/frmEstadoCuenta.h"
#include "receivables/frmMovEC.h"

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
    : VentanaDeudores({QString::fromUtf8("Listado de Morosos- entran a los 60 días"), 10320, QStringLiteral("Morosos")},
                      {{QStringLiteral("Ident"), 1000},
                       {QStringLiteral("Nombre"), 4000},
                       {QStringLiteral("Cuenta($)"), 1500},
                       {QStringLiteral("Cuenta(U$S)"), 1500},
                       {QStringLiteral("Ultimo Pago"), 1500}},
                      5000, platform::Refill::EveryActivation)
{
}

void frmMorosos::buildPie()
{
    // The two balances are not one total in two currencies: a box each, labelled.
    Etiqueta(client(), QStringLiteral("Total Deuda ($) :"), 120, kFilaTotales, 1680);
    Text1 = CajaTotal(client(), QStringLiteral("Text1"), 1800, kFilaTotales, 1500);
    Etiqueta(client(), QStringLiteral("Total Deuda (U$S) :"), 3600, kFilaTotales, 1800);
    Text2 = CajaTotal(client(), QStringLiteral("Text2"), 5400, kFilaTotales, 1500);

    Command1 = boton(QStringLiteral("Command1"), QStringLiteral("Realizar Pago"), 120, 2400);
    Command2 = boton(QStringLiteral("Command2"), QStringLiteral("Estado de Cuenta"), 2640, 2400);
    QObject::connect(Command1, &QPushButton::clicked, [this] { Command1_Click(); });
    QObject::connect(Command2, &QPushButton::clicked, [this] { Command2_Click(); });
}

void frmMorosos::llenar()
{
    Importe pesos, dolares;
    const bool lleno = LlenarListado(listado, kSentencia, {platform::currentDate(), kDiasDeGracia}, [&](const odbc::RecordSet& rs) {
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
    // A fill that failed (the user saw why) leaves the rows and the totals shown before.
    if (!lleno)
        return;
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
