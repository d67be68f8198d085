/*
 * Lists one customer's deals, newest first, with the deal date as an extra first column. The
 * constructor sets the listing to refill on every activation. onActivate hands Llenar to the
 * listing, and Llenar queries Negocios for idcli and writes one row per record. The deal columns
 * from ColumnasNegocio therefore start at index 1. That is why the fill, the "Detalles" wiring and
 * Command1_Click all pass column offsets.
 */
#include "deals/frmListaNegociosCliente.h"

#include "data/Listado.h"
#include "data/ModVarios.h"
#include "deals/Detalles.h"
#include "deals/FilasNegocios.h"
#include "platform/Appearance.h"

#include <QMenuBar>

using namespace platform;

namespace {

std::vector<ListingColumn> columnas()
{
    // Fecha is inserted before the shared deal columns, so each shared column moves one place to
    // the right.
    std::vector<ListingColumn> c = ColumnasNegocio();
    c.insert(c.begin(), {QStringLiteral("Fecha"), 1200});
    return c;
}

} // namespace

frmListaNegociosCliente::frmListaNegociosCliente()
    : listado(columnas(), 5000, Refill::EveryActivation)
{
}

void frmListaNegociosCliente::build()
{
    setCaption(QStringLiteral("Negocios del Cliente"));
    setBorder(Border::FixedTool);
    setClientSize(18210, 7695);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    addSalirMenu(addMenuBar(), *this);

    MSFlexGrid1 = CrearGrilla(client(), QStringLiteral("Negocios"), 240, 120, 17655, 6495, 17175, 5895, 8280,
                              6840, Command1);

    listado.load(MSFlexGrid1, {Command1});
    // The 1 matches the Fecha column that sits in front of the deal columns.
    DetallesSegunNegocio(listado, Command1, 1);
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
}

void frmListaNegociosCliente::onActivate()
{
    listado.activate([this] { Llenar(); });
}

void frmListaNegociosCliente::Llenar()
{
    bool esNumero = false;
    // When idcli's SQL form parses as a whole number it is bound as an integer; otherwise that
    // text is bound as it is.
    const qlonglong cliente = NumeroSQL(idcli).toLongLong(&esNumero);
    LlenarListado(listado,
                  QStringLiteral("select * from Negocios where IdCliente = ? order by Fecha desc"),
                  {esNumero ? QVariant(cliente) : QVariant(NumeroSQL(idcli))},
                  [this](const odbc::RecordSet& rs) {
                      // Column 0 gets the date, and EscribirFilaNegocio writes the shared deal
                      // columns from index 1 on.
                      listado.set(0, FechaDe(rs[QStringLiteral("Fecha")]));
                      EscribirFilaNegocio(listado, rs, 1);
                  });
}

void frmListaNegociosCliente::Command1_Click()
{
    Detalles(listado, 1, 2);
}
