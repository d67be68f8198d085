#include "listings/debts/FilasDeudas.h"

#include "app/frmCalendario.h"
#include "app/frmPrincipal.h"
#include "platform/Appearance.h"
#include "platform/Form.h"
#include "platform/Regional.h"

#include <QEvent>
#include <QGroupBox>
#include <QMouseEvent>
#include <cmath>

namespace deudas {

namespace {

// The stored amount in hundredths; no value for Null or a text that is no number.
std::optional<qint64> Centesimos(const odbc::Value& monto)
{
    switch (monto.kind()) {
    case odbc::Value::Kind::Null:
        return std::nullopt;
    case odbc::Value::Kind::Int:
        return monto.toLongLong() * 100;
    case odbc::Value::Kind::Double:
        return std::llround(monto.toDouble() * 100.0);
    default:
        break;
    }
    QString texto = monto.toString().trimmed();
    bool negativo = false;
    if (texto.startsWith(QLatin1Char('-')) || texto.startsWith(QLatin1Char('+'))) {
        negativo = texto.startsWith(QLatin1Char('-'));
        texto.remove(0, 1);
    }
    const qsizetype punto = texto.indexOf(QLatin1Char('.'));
    const QString entera = punto < 0 ? texto : texto.left(punto);
    const QString decimales = punto < 0 ? QString() : texto.mid(punto + 1);
    if (entera.isEmpty() && decimales.isEmpty())
        return std::nullopt;
    const auto soloDigitos = [](const QString& s) {
        for (QChar c : s)
            if (!c.isDigit() || c.unicode() > '9')
                return false;
        return true;
    };
    if (!soloDigitos(entera) || !soloDigitos(decimales) || entera.size() > 16)
        return std::nullopt;
    qint64 valor = entera.isEmpty() ? 0 : entera.toLongLong() * 100;
    const QString dos = (decimales + QStringLiteral("00")).left(2);
    valor += dos.toLongLong();
    // A third decimal (a column of more scale) rounds half away from zero.
    if (decimales.size() > 2 && decimales[2].unicode() >= '5')
        valor += 1;
    return negativo ? -valor : valor;
}

class FiltroClic : public QObject {
public:
    FiltroClic(QWidget* widget, std::function<void()> accion)
        : QObject(widget), accion_(std::move(accion))
    {
    }

protected:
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

bool EsDolar(const odbc::Value& moneda)
{
    return !moneda.isNull() && moneda.toString() == QLatin1String("U$S");
}

QString TextoMonto(const odbc::Value& monto)
{
    if (monto.isNull())
        return QString();
    QString texto = monto.toString();
    if (texto.contains(QLatin1Char('.'))) {
        while (texto.endsWith(QLatin1Char('0')))
            texto.chop(1);
        if (texto.endsWith(QLatin1Char('.')))
            texto.chop(1);
        texto.replace(QLatin1Char('.'), platform::Regional::instance().formats().decimalSeparator);
    }
    return texto;
}

QString TextoFecha(const odbc::Value& fecha)
{
    if (fecha.isNull())
        return QString();
    return platform::Regional::instance().shortDate(fecha.toDate());
}

void Recorrer(odbc::RecordSet& rs, const std::function<void(const odbc::RecordSet&)>& fila)
{
    if (rs.BOF())
        return;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        fila(rs);
}

void Suma::sumar(const odbc::Value& monto)
{
    if (const auto c = Centesimos(monto))
        centesimos_ += *c;
}

QString Suma::texto() const
{
    const qint64 absoluto = centesimos_ < 0 ? -centesimos_ : centesimos_;
    const QString decimal = QStringLiteral("%1%2.%3")
                                .arg(centesimos_ < 0 ? QStringLiteral("-") : QString())
                                .arg(absoluto / 100)
                                .arg(absoluto % 100, 2, 10, QLatin1Char('0'));
    return platform::Regional::instance().fixed(decimal);
}

void Totales::sumar(const odbc::Value& monto, const odbc::Value& moneda)
{
    if (EsDolar(moneda)) {
        dolares.sumar(monto);
    } else {
        pesos.sumar(monto);
        hayPesos = true;
    }
}

QVariantList RangoDias(const QDate& desde, const QDate& hasta)
{
    return {desde, hasta.addDays(1)};
}

QString PatronLiteral(const QString& texto)
{
    QString patron;
    patron.reserve(texto.size());
    for (QChar c : texto) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            patron += QLatin1Char('!');
        patron += c;
    }
    return patron;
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
    if (rojo)
        platform::setForeColor(caja, platform::colors::kRed);
    return caja;
}

MarcoFechas CrearMarcoFechas(QWidget* padre, int x, int y, bool conMostrar)
{
    using platform::control;
    MarcoFechas m;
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
    if (conMostrar) {
        m.cmdMostrar = control<QPushButton>(marco, QStringLiteral("cmdMostrar"), 7800, 360, 1815, 435);
        m.cmdMostrar->setText(QStringLiteral("Mostrar"));
        m.cmdMostrar->setAutoDefault(false);
    }
    return m;
}

void AbrirCalendario(const QString& etiqueta)
{
    platform::form<frmPrincipal>().calendarioEn = etiqueta;
    platform::form<frmCalendario>().showModal();
}

std::optional<Fechas> LeerFechas(const QLineEdit* inicio, const QLineEdit* fin)
{
    const auto& regional = platform::Regional::instance();
    const auto a = regional.parseDate(inicio ? inicio->text() : QString());
    const auto b = regional.parseDate(fin ? fin->text() : QString());
    if (!a || !b)
        return std::nullopt;
    return Fechas{*a, *b};
}

} // namespace deudas
