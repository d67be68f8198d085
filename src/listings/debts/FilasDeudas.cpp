/*
 * The shared pieces of the dues and collections listings live here: walking a record set row by
 * row, adding stored decimal texts to exact per-currency totals, showing stored dates, and
 * building the date frame and total boxes of their windows. VentanaCuotasValesFechas::listar walks
 * its rows with Recorrer and feeds each amount and currency to Totales::sumar. AlHacerClic hangs a
 * click filter on a widget so a window can react to a click on a text box.
 */
#include "listings/debts/FilasDeudas.h"

#include "platform/Appearance.h"
#include "platform/Form.h"
#include "platform/Regional.h"
#include "receivables/ModValesYCuotas.h"

#include <QEvent>
#include <QGroupBox>
#include <QMouseEvent>

namespace deudas {

namespace {

// The filter's QObject parent is the watched widget, so it is deleted with that widget and the
// action goes with it.
class FiltroClic : public QObject {
public:
    FiltroClic(QWidget* widget, std::function<void()> accion)
        : QObject(widget), accion_(std::move(accion))
    {
    }

protected:
    // Returns false for every event, so each click still reaches the widget and a text box still
    // takes focus. Only a left button press runs the action, once per press.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            accion_();
        return false;
    }

private:
    std::function<void()> accion_;
};

} // namespace

QString TextoFecha(const odbc::Value& fecha)
{
    // A Null date gives the empty text. Any other value is read as a date and shown in the
    // regional short date form.
    if (fecha.isNull())
        return QString();
    return platform::Regional::instance().shortDate(fecha.toDate());
}

void Recorrer(odbc::RecordSet& rs, const std::function<void(const odbc::RecordSet&)>& fila)
{
    // When BOF is set the walk stops before MoveFirst, so fila never runs.
    if (rs.BOF())
        return;
    // Starts from the first row wherever the cursor stands, so a set that was already read is
    // walked again in full.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        fila(rs);
}

void Sumar(platform::Importe& total, const QString& monto)
{
    // A Null amount arrives as "" and counts as zero, e.g. "" and "12.50" added to a total of 0
    // leave 12.50.
    total += platform::Importe::deTextoOCero(monto);
}

void Totales::sumar(const QString& monto, const QString& moneda)
{
    // Only the exact text "U$S" is dollars. Anything else, the empty text included, goes to pesos
    // and sets hayPesos, even when the peso amounts add up to 0.
    if (EsDolar(moneda)) {
        Sumar(dolares, monto);
    } else {
        Sumar(pesos, monto);
        hayPesos = true;
    }
}

void AlHacerClic(QWidget* widget, std::function<void()> accion)
{
    widget->installEventFilter(new FiltroClic(widget, std::move(accion)));
}

QLineEdit* CajaTotal(QWidget* padre, const QString& nombre, int x, int y, int ancho, int alto, bool rojo)
{
    auto* caja = platform::control<QLineEdit>(padre, nombre, x, y, ancho, alto);
    caja->setAlignment(Qt::AlignCenter);
    QFont fuente = caja->font();
    fuente.setBold(true);
    caja->setFont(fuente);
    // With rojo false the box keeps its default colour.
    if (rojo)
        platform::setForeColor(caja, platform::colors::kRed);
    return caja;
}

MarcoFechas CrearMarcoFechas(QWidget* padre, int x, int y, bool conMostrar)
{
    using platform::control;
    MarcoFechas m;
    // The frame widens from 7935 to 9855 twips only to hold "Mostrar" at x 7800, which ends at
    // 9615.
    auto* marco = control<QGroupBox>(padre, QStringLiteral("Frame3"), x, y, conMostrar ? 9855 : 7935, 1095);
    marco->setTitle(QStringLiteral("Entre dos fechas"));
    control<QLabel>(marco, QStringLiteral("Label2"), 120, 480, 1095, 255)->setText(QStringLiteral("Fecha Inicio:"));
    m.txtFechaIni = control<QLineEdit>(marco, QStringLiteral("txtFechaIni"), 1200, 420, 1695, 330);
    control<QLabel>(marco, QStringLiteral("Label3"), 3000, 480, 975, 255)->setText(QStringLiteral("Fecha Fin:"));
    m.txtFechaFin = control<QLineEdit>(marco, QStringLiteral("txtFechaFin"), 3960, 420, 1695, 330);
    m.txtFechaIni->setAlignment(Qt::AlignCenter);
    m.txtFechaFin->setAlignment(Qt::AlignCenter);
    m.cmdCalendario = control<QPushButton>(marco, QStringLiteral("cmdCalendario"), 5880, 360, 1815, 435);
    m.cmdCalendario->setText(QStringLiteral("Calendario"));
    m.cmdCalendario->setAutoDefault(false);
    // Without conMostrar, cmdMostrar stays a null QPointer, so a caller must not connect it.
    if (conMostrar) {
        m.cmdMostrar = control<QPushButton>(marco, QStringLiteral("cmdMostrar"), 7800, 360, 1815, 435);
        m.cmdMostrar->setText(QStringLiteral("Mostrar"));
        m.cmdMostrar->setAutoDefault(false);
    }
    return m;
}

} // namespace deudas
