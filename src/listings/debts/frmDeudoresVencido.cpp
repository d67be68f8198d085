/*
 * The overdue debtor list is filled and printed here. llenar runs the statement without the
 * not-yet-due column, which keeps only rows whose overdue balance is above 0. It writes one grid
 * row per customer and currency and adds each exact overdue amount to the dollar or peso total. A
 * failed fill leaves the list and totals as they were. Printing passes the peso total only when
 * the last fill listed a peso row.
 */
#include "listings/debts/frmDeudoresVencido.h"

#include "data/Listado.h"
#include "platform/Importe.h"
#include "platform/PrinterDialog.h"
#include "printing/ModImpresion.h"

using namespace deudores;
using platform::Importe;

frmDeudoresVencido::frmDeudoresVencido()
    : VentanaDeudores({QStringLiteral("Listado de Deudores con Saldo Vencido"), 15720,
                       QStringLiteral("Deudores con saldo vencido")},
                      {{QStringLiteral("Ident"), 1000},
                       {QStringLiteral("Nombre"), 6000},
                       {QStringLiteral("Telefonos"), 4000},
                       {QStringLiteral("Saldo Vencido"), 1500},
                       {QStringLiteral("Ultimo Pago"), 1500},
                       {QStringLiteral("Moneda"), 900}},
                      0, platform::Refill::FirstActivation)
{
}

void frmDeudoresVencido::buildPie()
{
    // One currency total at x 120, with no customer count on this list.
    totalPorMoneda(QStringLiteral("Saldo vencido :"), 120, Text2, QStringLiteral("Text2"), Text3,
                   QStringLiteral("Text3"));

    Command2 = boton(QStringLiteral("Command2"), QStringLiteral("Estado de Cuenta"), 120, 2400);
    Command3 = boton(QStringLiteral("Command3"), QStringLiteral("Imprimir"), 13800, 1800);
    QObject::connect(Command2, &QPushButton::clicked, [this] { Command2_Click(); });
    QObject::connect(Command3, &QPushButton::clicked, [this] { Command3_Click(); });
}

void frmDeudoresVencido::llenar()
{
    // The overdue amounts as read, added exactly and rounded only when shown.
    Importe vencido[2];
    bool pesos = false;
    const bool lleno = LlenarListado(listado, SentenciaDeudores(false), {}, [&](const odbc::RecordSet& rs) {
        const QString moneda = MonedaDeFila(rs);
        // Only exactly "U$S" goes to index 0; every other currency text goes to pesos.
        const int m = moneda == kDolares ? 0 : 1;
        pesos = pesos || m == 1;
        // The cell shows the amount through fijo, but the exact value is added. The total is
        // rounded only when shown, so it can differ by a cent from the sum of the shown cells.
        const Importe v = Importe::deTextoOCero(rs[QStringLiteral("Vencido")].toString());
        listado.set(kIdent, rs[QStringLiteral("Ident")].toString());
        listado.set(kNombre, rs[QStringLiteral("Nombre")].toString());
        listado.set(kTelefonos, Telefonos(rs));
        listado.set(kVencido, v.fijo());
        listado.set(kUltimoPago, FechaCorta(rs[QStringLiteral("UltimoPago")]));
        listado.set(kMoneda, moneda);
        vencido[m] += v;
    });
    // A fill that failed (the user saw why) leaves the rows and the totals shown before.
    if (!lleno)
        return;
    // The flag and both boxes change only after a fill that ran to its end.
    hayPesos_ = pesos;
    Text2->setText(vencido[0].fijo());
    Text3->setText(vencido[1].fijo());
}

void frmDeudoresVencido::Command2_Click()
{
    abrirDeudaDeFila();
}

void frmDeudoresVencido::Command3_Click()
{
    platform::ImprimirListado([] { return platform::showPrinterSetup(); },
                              [this] {
                                  int pagina = 1;
                                  // When the last fill had no peso row, the peso total prints as
                                  // empty text instead of 0.
                                  return ImprimirDeudoresVencido(*MSFlexGrid1, listado.printRows(false), pagina,
                                                                 Text2->text(),
                                                                 hayPesos_ ? Text3->text() : QString());
                              });
}
