/*
 * Lists deals in a grid and searches them by a chosen field. The constructor builds the listing on
 * the deal columns with first-activation refill. build lays out the search box, the grid and the
 * "Detalles" button and wires Enter and the button. onActivate hands the full fill to the listing.
 * A search runs the one-parameter statement from SentenciaBusqueda with the typed text wrapped by
 * Contiene.
 */
#include "deals/frmBusNegocios.h"

#include "data/Listado.h"
#include "deals/Detalles.h"
#include "deals/FilasNegocios.h"
#include "platform/Appearance.h"

#include <QMenuBar>

using namespace platform;

frmBusNegocios::frmBusNegocios()
    : listado(ColumnasNegocio(), 5000, Refill::FirstActivation)
{
}

void frmBusNegocios::build()
{
    setCaption(QStringLiteral("Busqueda de Negocios"));
    setBorder(Border::FixedTool);
    setClientSize(18195, 8970);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    addSalirMenu(addMenuBar(), *this);

    CrearBusqueda(client(), 240, 120, 13215, 2655,
                  {QStringLiteral("Matricula"), QStringLiteral("Padron"), QStringLiteral("Nombre")}, Combo1, Text1);
    MSFlexGrid1 = CrearGrilla(client(), QStringLiteral("Negocios"), 240, 1320, 17655, 6495, 17175, 5895, 8370,
                              7980, Command1);

    listado.load(MSFlexGrid1, {Command1});
    DetallesSegunNegocio(listado, Command1, 0);
    QObject::connect(Text1, &QLineEdit::returnPressed, window(), [this] { Text1_Enter(); });
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
}

void frmBusNegocios::onActivate()
{
    listado.activate([this] { LlenarTodos(); });
}

void frmBusNegocios::LlenarTodos()
{
    LlenarListado(listado, SentenciaLista(), {}, FilasNegocio(listado));
}

void frmBusNegocios::Text1_Enter()
{
    const QString opcion = Combo1->currentText();
    const QString texto = Text1->text();
    // Without search text nothing runs, and the box and the grid keep what they hold.
    if (!HayTextoDeBusqueda(opcion, texto))
        return;
    const QString sql = SentenciaBusqueda(opcion);
    // An option outside the three gives an empty statement, so the grid is left with its headings
    // only.
    if (sql.isEmpty())
        SoloEncabezados(listado);   // not one of the options
    else
        LlenarListado(listado, sql, {Contiene(texto)}, FilasNegocio(listado, 0, {true, true}));
    // The box is cleared whichever branch ran and whatever the fill returned.
    Text1->clear();
}

QString frmBusNegocios::SentenciaLista()
{
    return QStringLiteral("select %1 from Negocios order by Fecha desc").arg(kColumnasFilaNegocio);
}

QString frmBusNegocios::SentenciaBusqueda(const QString& opcion)
{
    QString columna;
    // The option picks the searched column, and "Nombre" maps to NombreCliente. For example,
    // "Padron" gives "select <columns> from Negocios where Padron like ? order by IdNegocio".
    if (opcion == QLatin1String("Matricula"))
        columna = QStringLiteral("Matricula");
    else if (opcion == QLatin1String("Padron"))
        columna = QStringLiteral("Padron");
    else if (opcion == QLatin1String("Nombre"))
        columna = QStringLiteral("NombreCliente");
    else
        return {};
    // The single "?" takes the one value that Text1_Enter passes.
    return QStringLiteral("select %1 from Negocios where %2 like ? order by IdNegocio")
        .arg(kColumnasFilaNegocio, columna);
}

void frmBusNegocios::Command1_Click()
{
    Detalles(listado, 0, 1);
}
