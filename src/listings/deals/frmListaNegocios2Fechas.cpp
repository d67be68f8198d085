/*
 * Adds the category box to the shared dated deal window and builds each fill's condition, values
 * and printout selection. Mostrar lists by dates alone and then blanks the category. A category
 * pick adds the date condition only when RangoEnVigor yields a range. The selection of the fill
 * shown later picks the dated or undated printout.
 */
#include "listings/deals/frmListaNegocios2Fechas.h"

#include "listings/frmCalendario.h"
#include "platform/Appearance.h"
#include "printing/ModImpresion.h"

#include <QLabel>

using namespace platform;

frmListaNegocios2Fechas::frmListaNegocios2Fechas()
    : VentanaNegociosFechas({QStringLiteral("Listado de Negocios entre 2 Fechas"), QStringLiteral("LN2F"), {}, true})
{
    // The window is registered with frmCalendario under the same key passed to the base.
    frmCalendario::registrar<frmListaNegocios2Fechas>(QStringLiteral("LN2F"));
}

void frmListaNegocios2Fechas::buildExtra()
{
    auto* categoria = control<QLabel>(client(), QStringLiteral("Label4"), 10560, 600, 1095, 255);
    categoria->setText(QString::fromUtf8("Categoría:"));
    categoria->setFont(designFont(QStringLiteral("Calibri"), 9.75, Bold));
    Combo1 = CrearListaEditable(client(), QStringLiteral("Combo1"), {QStringLiteral("USADOS"), QStringLiteral("0 KM")},
                                11700, 540, 2415, 345);
    QObject::connect(Combo1, &QComboBox::activated, window(), [this] { Combo1_Click(); });
}

void frmListaNegocios2Fechas::cmdMostrar_Click()
{
    // Every deal between the dates: the category box is emptied once they are listed.
    const auto rango = RangoEnVigor(txtFechaIni, txtFechaFin);
    if (!rango)
        return;
    // A failed fill returns before the category box is blanked, so the box keeps what it held.
    if (!llenar(Llenado::Usuario, CondicionRango(*rango), ValoresRango(*rango),
                SeleccionConFechas(txtFechaIni, txtFechaFin)))
        return;
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
}

void frmListaNegocios2Fechas::Combo1_Click()
{
    const QString categoria = Combo1->currentText();
    // Any text other than "USADOS", typed text included, lists new cars. Example: "0 KM" with both
    // dates valid gives the range condition, " and ", then CondicionCeroKm, bound to the range's
    // values only.
    QString condicion = categoria == QLatin1String("USADOS") ? CondicionUsado() : CondicionCeroKm();
    QVariantList valores;
    SeleccionListada seleccion;
    if (const auto rango = RangoEnVigor(txtFechaIni, txtFechaFin)) {
        condicion = CondicionRango(*rango) + QStringLiteral(" and ") + condicion;
        valores = ValoresRango(*rango);
        seleccion = SeleccionConFechas(txtFechaIni, txtFechaFin);
    }
    // The category names the printout whether or not dates were used.
    seleccion.eleccion = categoria;
    llenar(Llenado::Usuario, condicion, valores, seleccion);
}

bool frmListaNegocios2Fechas::imprimir(const SeleccionListada& seleccion, int filas, int& pagina)
{
    // The dates and the category the rows were listed for title the printout.
    if (seleccion.conFechas)
        return ImprimirNegocios2Fechas(*MSFlexGrid1, filas, pagina, seleccion.fechaIni, seleccion.fechaFin,
                                       Text1->text(), seleccion.eleccion);
    return ImprimirNegocios(*MSFlexGrid1, filas, pagina, Text1->text(), seleccion.eleccion);
}
