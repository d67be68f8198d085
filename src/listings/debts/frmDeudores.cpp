/*
 * The full debtor list is filled and printed here. llenar runs the statement with the not-yet-due
 * column and writes one grid row per customer and currency. It also counts the customers and adds
 * each row's rounded amounts to the dollar or peso totals. The boxes change only when the fill
 * runs to its end. Command3_Click prints the grid rows with the count and the totals, and passes
 * the peso totals only when the last fill had a peso row.
 */
#include "listings/debts/frmDeudores.h"

#include "data/Listado.h"
#include "platform/Importe.h"
#include "platform/PrinterDialog.h"
#include "printing/ModImpresion.h"

using namespace deudores;
using platform::Importe;

frmDeudores::frmDeudores()
    : VentanaDeudores({QStringLiteral("Listado de Deudores "), 16560, QStringLiteral("Deudores")},
                      {{QStringLiteral("Ident"), 1000},
                       {QStringLiteral("Nombre"), 4000},
                       {QStringLiteral("Telefonos"), 3000},
                       {QStringLiteral("Saldo Vencido"), 1500},
                       {QStringLiteral("Saldo x Vencer"), 1500},
                       {QStringLiteral("Saldo Total"), 1500},
                       {QStringLiteral("Ultimo Pago"), 1500},
                       {QStringLiteral("Moneda"), 900}},
                      0, platform::Refill::EveryActivation)
{
}

void frmDeudores::buildPie()
{
    Etiqueta(client(), QStringLiteral("Total :"), 120, kFilaTotales, 700);
    // The count box is 900 wide after the "Total :" label. The three currency totals follow 4860
    // twips apart, at 1920, 6780 and 11640.
    Text1 = CajaTotal(client(), QStringLiteral("Text1"), 840, kFilaTotales, 900);
    // Each total in dollars, and beside it the same total in pesos.
    totalPorMoneda(QStringLiteral("Saldo vencido :"), 1920, Text2, QStringLiteral("Text2"), Text5,
                   QStringLiteral("Text5"));
    totalPorMoneda(QStringLiteral("Saldo x vencer :"), 6780, Text3, QStringLiteral("Text3"), Text6,
                   QStringLiteral("Text6"));
    totalPorMoneda(QStringLiteral("Saldo Total :"), 11640, Text4, QStringLiteral("Text4"), Text7,
                   QStringLiteral("Text7"));

    Command2 = boton(QStringLiteral("Command2"), QStringLiteral("Estado de Cuenta"), 120, 2400);
    Command3 = boton(QStringLiteral("Command3"), QStringLiteral("Imprimir"), 14640, 1800);
    QObject::connect(Command2, &QPushButton::clicked, [this] { Command2_Click(); });
    QObject::connect(Command3, &QPushButton::clicked, [this] { Command3_Click(); });
}

void frmDeudores::llenar()
{
    // Totals per currency: index 0 dollars, 1 pesos; each adds the amounts as
    // the cells show them (rounded to two decimals).
    Importe vencido[2], porVencer[2], total[2];
    int clientes = 0;
    QString ultimoCliente;
    bool pesos = false;
    const bool lleno = LlenarListado(listado, SentenciaDeudores(true), {}, [&](const odbc::RecordSet& rs) {
        const QString ident = rs[QStringLiteral("Ident")].toString();
        const QString moneda = MonedaDeFila(rs);
        // m indexes the total arrays: 0 only for exactly "U$S", 1 for every other currency text.
        const int m = moneda == kDolares ? 0 : 1;
        pesos = pesos || m == 1;
        // The two rows of one customer follow each other.
        if (clientes == 0 || ident != ultimoCliente)
            ++clientes;
        ultimoCliente = ident;

        const Importe vencidoFila = Importe::deTextoOCero(rs[QStringLiteral("Vencido")].toString());
        const Importe porVencerFila = Importe::deTextoOCero(rs[QStringLiteral("PorVencer")].toString());
        // Each cell is rounded on its own, and the row total rounds the exact sum. So Vencido
        // 1.004 and PorVencer 1.004 show 1.00 and 1.00 with a total of 2.01, and the Saldo Total
        // column can differ by a cent from the other two added.
        const Importe v = vencidoFila.redondeado();
        const Importe pv = porVencerFila.redondeado();
        const Importe t = (vencidoFila + porVencerFila).redondeado();

        listado.set(kIdent, ident);
        listado.set(kNombre, rs[QStringLiteral("Nombre")].toString());
        listado.set(kTelefonos, Telefonos(rs));
        listado.set(kVencido, v.fijo());
        listado.set(kPorVencer, pv.fijo());
        listado.set(kTotal, t.fijo());
        listado.set(kUltimoPago, FechaCorta(rs[QStringLiteral("UltimoPago")]));
        listado.set(kMoneda, moneda);
        // The totals add the rounded values, so each one equals the sum of the cells shown in its
        // column.
        vencido[m] += v;
        porVencer[m] += pv;
        total[m] += t;
    });
    // A fill that failed (the user saw why) leaves the rows and the totals shown before.
    if (!lleno)
        return;
    // hayPesos_ and the seven boxes change together, only after a fill that ran to its end.
    hayPesos_ = pesos;
    Text1->setText(QString::number(clientes));
    Text2->setText(vencido[0].fijo());
    Text3->setText(porVencer[0].fijo());
    Text4->setText(total[0].fijo());
    Text5->setText(vencido[1].fijo());
    Text6->setText(porVencer[1].fijo());
    Text7->setText(total[1].fijo());
}

void frmDeudores::Command2_Click()
{
    abrirDeudaDeFila();
}

void frmDeudores::Command3_Click()
{
    platform::ImprimirListado([] { return platform::showPrinterSetup(); },
                              [this] {
                                  int pagina = 1;
                                  const auto peso = [this](QLineEdit* caja) {
                                      // Without a peso row the three peso totals print as empty
                                      // text rather than as 0.
                                      return hayPesos_ ? caja->text() : QString();
                                  };
                                  return ImprimirDeudores(*MSFlexGrid1, listado.printRows(false), pagina,
                                                          Text1->text(), Text2->text(), Text3->text(),
                                                          Text4->text(), peso(Text5), peso(Text6), peso(Text7));
                              });
}
