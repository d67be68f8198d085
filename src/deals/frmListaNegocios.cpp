/*
 * Lists deals, searches them by number, name or model, and filters them between two typed dates.
 * The listing fills with every deal on first activation through LlenarTodos. Text1_Enter runs the
 * one-parameter search from SentenciaBusqueda. cmdMostrar_Click parses both dates with the
 * regional settings and fills the grid from SentenciaFechas and ValoresFechas. Command1 opens the
 * details of the selected row.
 */
#include "deals/frmListaNegocios.h"

#include "data/Listado.h"
#include "data/RangoDias.h"
#include "deals/Detalles.h"
#include "deals/FilasNegocios.h"
#include "platform/Appearance.h"
#include "platform/Regional.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>

using namespace platform;

frmListaNegocios::frmListaNegocios()
    : listado(ColumnasNegocio(), 5000, Refill::FirstActivation)
{
}

void frmListaNegocios::build()
{
    setCaption(QStringLiteral("Lista de Negocios"));
    setBorder(Border::FixedTool);
    setClientSize(18390, 8820);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    addSalirMenu(addMenuBar(), *this);

    CrearBusqueda(client(), 240, 120, 9735, 2055,
                  {QStringLiteral("Negocio"), QStringLiteral("Nombre"), QStringLiteral("Vehiculo")}, Combo1, Text1);

    auto* fechas = control<QGroupBox>(client(), QStringLiteral("Frame3"), 10095, 120, 8055, 1095);
    fechas->setTitle(QStringLiteral("Entre dos fechas"));
    control<QLabel>(fechas, QStringLiteral("Label2"), 120, 480, 1095, 255)->setText(QStringLiteral("Fecha Inicio:"));
    txtFechaIni = control<QLineEdit>(fechas, QStringLiteral("txtFechaIni"), 1200, 420, 1695, 330);
    control<QLabel>(fechas, QStringLiteral("Label3"), 3000, 480, 975, 255)->setText(QStringLiteral("Fecha Fin:"));
    txtFechaFin = control<QLineEdit>(fechas, QStringLiteral("txtFechaFin"), 3960, 420, 1695, 330);
    txtFechaIni->setAlignment(Qt::AlignCenter);
    txtFechaFin->setAlignment(Qt::AlignCenter);
    cmdMostrar = control<QPushButton>(fechas, QStringLiteral("cmdMostrar"), 6000, 360, 1815, 435);
    cmdMostrar->setText(QStringLiteral("Mostrar"));
    cmdMostrar->setAutoDefault(false);

    MSFlexGrid1 = CrearGrilla(client(), QStringLiteral("Negocios"), 240, 1320, 17655, 6495, 17175, 5895, 8400,
                              7980, Command1);

    listado.load(MSFlexGrid1, {Command1});
    DetallesSegunNegocio(listado, Command1, 0);
    QObject::connect(Text1, &QLineEdit::returnPressed, window(), [this] { Text1_Enter(); });
    QObject::connect(cmdMostrar, &QPushButton::clicked, window(), [this] { cmdMostrar_Click(); });
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
}

void frmListaNegocios::onActivate()
{
    listado.activate([this] { LlenarTodos(); });
}

void frmListaNegocios::LlenarTodos()
{
    LlenarListado(listado, SentenciaLista(), {}, FilasNegocio(listado));
}

void frmListaNegocios::Text1_Enter()
{
    const QString opcion = Combo1->currentText();
    const QString texto = Text1->text();
    if (!HayTextoDeBusqueda(opcion, texto))
        return;
    const QString sql = SentenciaBusqueda(opcion);
    if (sql.isEmpty()) {
        // Unlike the search window's handler, this one never clears the search box, here or after
        // a fill.
        SoloEncabezados(listado);   // not one of the options
        return;
    }
    LlenarListado(listado, sql, {Contiene(texto)}, FilasNegocio(listado, 0, {false, false}));
}

void frmListaNegocios::cmdMostrar_Click()
{
    const auto inicio = Regional::instance().parseDate(txtFechaIni->text());
    const auto fin = Regional::instance().parseDate(txtFechaFin->text());
    // If either date does not parse, nothing runs and the grid keeps its rows.
    if (!inicio || !fin)
        return;
    // Only the end date shapes the statement. Both dates go in as values, so the range 1 March to
    // 31 March needs no change to the text.
    LlenarListado(listado, SentenciaFechas(*fin), ValoresFechas(*inicio, *fin),
                  FilasNegocio(listado, 0, {false, false}));
}

QString frmListaNegocios::SentenciaLista()
{
    return QStringLiteral("select %1 from Negocios order by Fecha desc").arg(kColumnasFilaNegocio);
}

QString frmListaNegocios::SentenciaBusqueda(const QString& opcion)
{
    QString condicion;
    // Each option carries its own order inside the condition. "Vehiculo" gives "select <columns>
    // from Negocios where Modelo like ? order by Fecha desc".
    if (opcion == QLatin1String("Negocio"))
        condicion = QStringLiteral("IdNegocio like ?");   // the server's order
    else if (opcion == QLatin1String("Nombre"))
        condicion = QStringLiteral("NombreCliente like ? order by IdNegocio");
    else if (opcion == QLatin1String("Vehiculo"))
        condicion = QStringLiteral("Modelo like ? order by Fecha desc");
    else
        return {};
    return QStringLiteral("select %1 from Negocios where %2").arg(kColumnasFilaNegocio, condicion);
}

QString frmListaNegocios::SentenciaFechas(const QDate& fin)
{
    // Both ends included, whole days: the range reaches the date index, a deal
    // without a date is never in it, and one whose Fecha carries a time of day
    // still passes on the last day.
    return QStringLiteral("select %1 from Negocios where %2 order by Fecha")
        .arg(kColumnasFilaNegocio, CondicionDias(QStringLiteral("Fecha"), fin));
}

QVariantList frmListaNegocios::ValoresFechas(const QDate& inicio, const QDate& fin)
{
    // The values come from ValoresDias so that they match the markers that CondicionDias put into
    // SentenciaFechas.
    return ValoresDias(inicio, fin);
}

void frmListaNegocios::Command1_Click()
{
    Detalles(listado, 0, 1);
}
