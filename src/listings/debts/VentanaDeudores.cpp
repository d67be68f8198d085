/*
 * The frame shared by the debtor windows is built here, and each window's own work is left to its
 * overrides. build lays out the grid frame from Diseno and then calls buildPie for the totals and
 * buttons. onActivate lets the listing's refill style decide whether llenar runs. abrirDeudaDeFila
 * opens the debt window for the selected row.
 */
#include "listings/debts/VentanaDeudores.h"

#include "listings/debts/Deudores.h"
#include "platform/Appearance.h"
#include "receivables/frmDeudaCliente.h"

#include <QGroupBox>
#include <utility>

using namespace deudores;

VentanaDeudores::VentanaDeudores(Diseno diseno, std::vector<platform::ListingColumn> columnas, int designRows,
                                 platform::Refill refill)
    : listado(std::move(columnas), designRows, refill), diseno_(std::move(diseno))
{
}

void VentanaDeudores::build()
{
    using platform::control;
    setCaption(diseno_.caption);
    setBorder(platform::Border::FixedTool);
    setClientSize(diseno_.ancho, 8400);
    setBaseFont(platform::designFont(QStringLiteral("Calibri"), 9.75));

    mnuSalir = platform::addSalirMenu(addMenuBar(), *this);

    // Frame1 keeps 120 twips on each side (ancho - 240) and the grid another 120 inside it (ancho
    // - 480); ancho 16560 gives 16320 and 16080.
    auto* marco = control<QGroupBox>(client(), QStringLiteral("Frame1"), 120, 60, diseno_.ancho - 240, 6600);
    marco->setTitle(diseno_.marco);
    MSFlexGrid1 = control<platform::FlexGrid>(marco, QStringLiteral("MSFlexGrid1"), 120, 300, diseno_.ancho - 480, 6180);

    // buildPie runs last, once MSFlexGrid1 exists. It must create Command2, which onLoad hands to
    // the listing.
    buildPie();
}

void VentanaDeudores::onLoad()
{
    // Only "Estado de Cuenta" follows the row click.
    listado.load(MSFlexGrid1, {Command2});
}

void VentanaDeudores::onActivate()
{
    // Only a fill that ran to its end counts as filled (LlenarListado
    // reports it to the listing).
    listado.activate([this] { llenar(); });
}

QPushButton* VentanaDeudores::boton(const QString& nombre, const QString& texto, int x, int ancho)
{
    // All bottom buttons stand at y 7560 and are 600 high, ending at 8160 inside the 8400 client
    // height.
    auto* b = platform::control<QPushButton>(client(), nombre, x, 7560, ancho, 600);
    b->setText(texto);
    b->setAutoDefault(false);
    b->setFont(platform::designFont(QStringLiteral("Calibri"), 11.25, platform::Bold));
    return b;
}

void VentanaDeudores::totalPorMoneda(const QString& etiqueta, int x, QPointer<QLineEdit>& dolares,
                                     const QString& nombreDolares, QPointer<QLineEdit>& pesos,
                                     const QString& nombrePesos)
{
    const int y = kFilaTotales;
    // The label is 1380 wide at x, the dollar box 1320 wide at x+1380, "U$S" at x+2730, the peso
    // box at x+3120 and "$" at x+4470. For example, x 1920 puts the peso box at 5040.
    Etiqueta(client(), etiqueta, x, y, 1380);
    dolares = CajaTotal(client(), nombreDolares, x + 1380, y, 1320);
    Etiqueta(client(), kDolares, x + 2730, y, 390);
    pesos = CajaTotal(client(), nombrePesos, x + 3120, y, 1320);
    Etiqueta(client(), kPesos, x + 4470, y, 270);
}

void VentanaDeudores::abrirDeudaDeFila()
{
    // With no row selected the button does nothing.
    if (!listado.selectedRow())
        return;
    // Customer number and name only: no vehicle of an earlier opening stays.
    AbrirDeudaCliente(listado.selected(0), listado.selected(1));
}
