#include "listings/debts/frmDeudores.h"

#include "data/Listado.h"
#include "platform/Appearance.h"
#include "platform/Importe.h"
#include "platform/PrinterDialog.h"
#include "printing/ModImpresion.h"
#include "receivables/frmDeudaCliente.h"

#include <QGroupBox>
#include <QLabel>

using namespace deudores;
using platform::Importe;

frmDeudores::frmDeudores()
    : listado({{QStringLiteral("Ident"), 1000},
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

void frmDeudores::build()
{
    using platform::control;
    setCaption(QStringLiteral("Listado de Deudores "));
    setBorder(platform::Border::FixedTool);
    setClientSize(16560, 8400);
    setBaseFont(platform::designFont(QStringLiteral("Calibri"), 9.75));

    mnuSalir = platform::addSalirMenu(addMenuBar(), *this);

    auto* marco = control<QGroupBox>(client(), QStringLiteral("Frame1"), 120, 60, 16320, 6600);
    marco->setTitle(QStringLiteral("Deudores"));
    MSFlexGrid1 = control<platform::FlexGrid>(marco, QStringLiteral("MSFlexGrid1"), 120, 300, 16080, 6180);

    const int y = 6840;
    Etiqueta(client(), QStringLiteral("Total :"), 120, y, 700);
    Text1 = CajaTotal(client(), QStringLiteral("Text1"), 840, y, 900);

    // Each total in dollars, and beside it the same total in pesos.
    struct Par {
        const char* etiqueta;
        QPointer<QLineEdit>* dolares;
        const char* nombreDolares;
        QPointer<QLineEdit>* pesos;
        const char* nombrePesos;
    };
    const Par pares[] = {{"Saldo vencido :", &Text2, "Text2", &Text5, "Text5"},
                         {"Saldo x vencer :", &Text3, "Text3", &Text6, "Text6"},
                         {"Saldo Total :", &Text4, "Text4", &Text7, "Text7"}};
    int x = 1920;
    for (const Par& p : pares) {
        Etiqueta(client(), QString::fromUtf8(p.etiqueta), x, y, 1380);
        *p.dolares = CajaTotal(client(), QString::fromLatin1(p.nombreDolares), x + 1380, y, 1320);
        Etiqueta(client(), kDolares, x + 2730, y, 390);
        *p.pesos = CajaTotal(client(), QString::fromLatin1(p.nombrePesos), x + 3120, y, 1320);
        Etiqueta(client(), kPesos, x + 4470, y, 270);
        x += 4860;
    }

    auto boton = [this](const char* nombre, const QString& texto, int bx, int ancho) {
        auto* b = platform::control<QPushButton>(client(), QString::fromLatin1(nombre), bx, 7560, ancho, 600);
        b->setText(texto);
        b->setAutoDefault(false);
        b->setFont(platform::designFont(QStringLiteral("Calibri"), 11.25, platform::Bold));
        return b;
    };
    Command2 = boton("Command2", QStringLiteral("Estado de Cuenta"), 120, 2400);
    Command3 = boton("Command3", QStringLiteral("Imprimir"), 14640, 1800);
    QObject::connect(Command2, &QPushButton::clicked, [this] { Command2_Click(); });
    QObject::connect(Command3, &QPushButton::clicked, [this] { Command3_Click(); });
}

void frmDeudores::onLoad()
{
    listado.load(MSFlexGrid1, {Command2});
}

void frmDeudores::onActivate()
{
    listado.activate([this] { llenar(); });
}

void frmDeudores::llenar()
{
    // Totals per currency: index 0 dollars, 1 pesos; each adds the amounts as
    // the cells show them (rounded to two decimals).
    Importe vencido[2], porVencer[2], total[2];
    int clientes = 0;
    QString ultimoCliente;
    bool pesos = false;
    LlenarListado(listado, SentenciaDeudores(true), {}, [&](const odbc::RecordSet& rs) {
        const QString ident = rs[QStringLiteral("Ident")].toString();
        const QString moneda = MonedaDeFila(rs);
        const int m = moneda == kDolares ? 0 : 1;
        pesos = pesos || m == 1;
        // The two rows of one customer follow each other.
        if (clientes == 0 || ident != ultimoCliente)
            ++clientes;
        ultimoCliente = ident;

        const Importe vencidoFila = Importe::deTextoOCero(rs[QStringLiteral("Vencido")].toString());
        const Importe porVencerFila = Importe::deTextoOCero(rs[QStringLiteral("PorVencer")].toString());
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
        vencido[m] += v;
        porVencer[m] += pv;
        total[m] += t;
    });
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
    if (!listado.selectedRow())
        return;
    // Customer number and name only: no vehicle of an earlier opening stays.
    AbrirDeudaCliente(listado.selected(kIdent), listado.selected(kNombre));
}

void frmDeudores::Command3_Click()
{
    platform::ImprimirListado([] { return platform::showPrinterSetup(); },
                              [this] {
                                  int pagina = 1;
                                  const auto peso = [this](QLineEdit* caja) {
                                      return hayPesos_ ? caja->text() : QString();
                                  };
                                  return ImprimirDeudores(*MSFlexGrid1, listado.printRows(false), pagina,
                                                          Text1->text(), Text2->text(), Text3->text(),
                                                          Text4->text(), peso(Text5), peso(Text6), peso(Text7));
                              });
}
