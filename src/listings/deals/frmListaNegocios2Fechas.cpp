#include "listings/deals/frmListaNegocios2Fechas.h"

#include "listings/frmCalendario.h"
#include "platform/Appearance.h"
#include "printing/ModImpresion.h"

#include <QLabel>

using namespace platform;

frmListaNegocios2Fechas::frmListaNegocios2Fechas()
    : VentanaNegociosFechas({QStringLiteral("Listado de Negocios entre 2 Fechas"), QStringLiteral("LN2F"), {}, true})
{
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
    // Every deal between the dates: the category box is emptied.
    if (!RangoEnVigor(txtFechaIni, txtFechaFin))
        return;
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    VentanaNegociosFechas::cmdMostrar_Click();
}

void frmListaNegocios2Fechas::Combo1_Click()
{
    QString condicion = Combo1->currentText() == QLatin1String("USADOS") ? CondicionUsado() : CondicionCeroKm();
    QVariantList valores;
    if (const auto rango = RangoEnVigor(txtFechaIni, txtFechaFin)) {
        condicion = CondicionRango(*rango) + QStringLiteral(" and ") + condicion;
        valores = ValoresRango(*rango);
    }
    llenar(Llenado::Usuario, condicion, valores);
}

bool frmListaNegocios2Fechas::imprimir(bool fechas, int filas, int& pagina)
{
    // The category box as it stands now titles the printout.
    if (fechas)
        return ImprimirNegocios2Fechas(*MSFlexGrid1, filas, pagina, txtFechaIni->text(), txtFechaFin->text(),
                                       Text1->text(), Combo1->currentText());
    return ImprimirNegocios(*MSFlexGrid1, filas, pagina, Text1->text(), Combo1->currentText());
}
