#include "listings/debts/frmDeudoresVencido.h"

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

frmDeudoresVencido::frmDeudoresVencido()
    : listado({{QStringLiteral("Ident"), 1000},
               {QStringLiteral("Nombre"), 6000},
               {QStringLiteral("Telefonos"), 4000},
               {QStringLiteral("Saldo Vencido"), 1500},
               {QStringLiteral("Ultimo Pago"), 1500},
               {QStringLiteral("Moneda"), 900}},
              0, platform::Refill::FirstActivation)
{
}

void frmDeudoresVencido::build()
{
    using platform::control;
    setCaption(QStringLiteral("Listado de Deudores con Saldo Vencido"));
    setBorder(platform::Border::FixedTool);
    setClientSize(15720, 8400);
    setBaseFont(platform::designFont(QStringLiteral("Calibri"), 9.75));

    mnuSalir = platform::addSalirMenu(addMenuBar(), *this);

    auto* marco = control<QGroupBox>(client(), QStringLiteral("Frame1"), 120, 60, 15480, 6600);
    marco->setTitle(QStringLiteral("Deudores con saldo vencido"));
    MSFlexGrid1 = control<platform::FlexGrid>(marco, QStringLiteral("MSFlexGrid1"), 120, 300, 15240, 6180);

    const int y = 6840;
    Etiqueta(client(), QStringLiteral("Saldo vencido :"), 120, y, 1380);
    Text2 = CajaTotal(client(), QStringLiteral("Text2"), 1500, y, 1320);
    Etiqueta(client(), kDolares, 2850, y, 390);
    Text3 = CajaTotal(client(), QStringLiteral("Text3"), 3240, y, 1320);
    Etiqueta(client(), kPesos, 4590, y, 270);

    auto boton = [this](const char* nombre, const QString& texto, int bx, int ancho) {
        auto* b = platform::control<QPushButton>(client(), QString::fromLatin1(nombre), bx, 7560, ancho, 600);
        b->setText(texto);
        b->setAutoDefault(false);
        b->setFont(platform::designFont(QStringLiteral("Calibri"), 11.25, platform::Bold));
        return b;
    };
    Command2 = boton("Command2", QStringLiteral("Estado de Cuenta"), 120, 2400);
    Command3 = boton("Command3", QStringLiteral("Imprimir"), 13800, 1800);
    QObject::connect(Command2, &QPushButton::clicked, [this] { Command2_Click(); });
    QObject::connect(Command3, &QPushButton::clicked, [this] { Command3_Click(); });
}

void frmDeudoresVencido::onLoad()
{
    listado.load(MSFlexGrid1, {Command2});
}

void frmDeudoresVencido::onActivate()
{
    listado.activate([this] { llenar(); });
}

void frmDeudoresVencido::llenar()
{
    // The overdue amounts as read, added exactly and rounded only when shown.
    Importe vencido[2];
    bool pesos = false;
    LlenarListado(listado, SentenciaDeudores(false), {}, [&](const odbc::RecordSet& rs) {
        const QString moneda = MonedaDeFila(rs);
        const int m = moneda == kDolares ? 0 : 1;
        pesos = pesos || m == 1;
        const Importe v = Importe::deTextoOCero(rs[QStringLiteral("Vencido")].toString());
        listado.set(kIdent, rs[QStringLiteral("Ident")].toString());
        listado.set(kNombre, rs[QStringLiteral("Nombre")].toString());
        listado.set(kTelefonos, Telefonos(rs));
        listado.set(kVencido, v.fijo());
        listado.set(kUltimoPago, FechaCorta(rs[QStringLiteral("UltimoPago")]));
        listado.set(kMoneda, moneda);
        vencido[m] += v;
    });
    hayPesos_ = pesos;
    Text2->setText(vencido[0].fijo());
    Text3->setText(vencido[1].fijo());
}

void frmDeudoresVencido::Command2_Click()
{
    if (!listado.selectedRow())
        return;
    // Customer number and name only: no vehicle of an earlier opening stays.
    AbrirDeudaCliente(listado.selected(kIdent), listado.selected(kNombre));
}

void frmDeudoresVencido::Command3_Click()
{
    platform::ImprimirListado([] { return platform::showPrinterSetup(); },
                              [this] {
                                  int pagina = 1;
                                  return ImprimirDeudoresVencido(*MSFlexGrid1, listado.printRows(false), pagina,
                                                                 Text2->text(),
                                                                 hayPesos_ ? Text3->text() : QString());
                              });
}
