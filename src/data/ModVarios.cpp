// The pure procedures of ModVarios. The counters live in Contadores.cpp.
#include "data/ModVarios.h"

#include "platform/Regional.h"

#include <QDate>
#include <QLocale>
#include <QStringList>

QString SumarUnMes(const QString& fecha)
{
    const std::optional<QDate> leida = platform::Regional::instance().parseDate(fecha);
    if (!leida)
        return QString();
    int y = leida->year();
    int m = leida->month() + 1;
    if (m == 13) {
        m = 1;
        ++y;
    }
    // A day the next month lacks becomes that month's last day (31/1 -> 29/2).
    const int d = qMin(leida->day(), QDate(y, m, 1).daysInMonth());
    return QStringLiteral("%1/%2/%3").arg(d).arg(m).arg(y);
}

int NumeroDeMes(const QString& mes)
{
    static const char* const meses[] = {"ENERO", "FEBRERO", "MARZO", "ABRIL",
                                        "MAYO", "JUNIO", "JULIO", "AGOSTO",
                                        "SETIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    const QString m = mes.toUpper();
    for (int i = 0; i < 12; ++i)
        if (m == QLatin1String(meses[i]))
            return i + 1;
    return 0;
}

QString SepararTexto(const QString& texto, int parte)
{
    QString separador;
    if (texto.contains(QLatin1Char('\\')))
        separador = QStringLiteral(" ");
    else if (texto.contains(QLatin1Char('-')))
        separador = QStringLiteral("-");
    else
        return parte == 1 ? texto : QStringLiteral(" ");

    const QStringList p = texto.split(separador, Qt::KeepEmptyParts);
    const qsizetype n = p.size() - 1;
    const QString blanco = QStringLiteral(" ");
    if (n == 2)
        return parte == 1 ? p[0] + blanco + p[1] : p[2];
    if (n == 3)
        return parte == 1 ? p[0] + blanco + p[1] : p[2] + blanco + p[3];
    if (parte == 1)
        return p[0];
    // A path with a backslash and no blank has no second piece: like a text
    // without a separator, the rest is a single blank.
    return n >= 1 ? p[1] : blanco;
}

QString TextoTrasUltimo(const QString& texto, QChar separador)
{
    const qsizetype pos = texto.lastIndexOf(separador, -1, Qt::CaseSensitive);
    if (pos < 0)
        return QString();
    return texto.mid(pos + 1);
}

namespace {

bool esTexto(const QVariant& valor)
{
    return valor.typeId() == QMetaType::QString || valor.typeId() == QMetaType::QByteArray;
}

} // namespace

QString NumeroSQL(const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid())
        return QStringLiteral("0");
    QString texto;
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float)
        // Plain notation, never an exponent; the shortest text that reads back
        // as the same number (12.5 gives "12.5").
        texto = QString::number(valor.toDouble(), 'f', QLocale::FloatingPointShortest);
    else
        texto = valor.toString();
    if (texto.isEmpty())
        return QStringLiteral("0");
    return texto.replace(QLatin1Char(','), QLatin1Char('.'));
}

QString TextoSQL(const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid())
        return QString();
    return valor.toString();
}

QVariant ValorPorDefecto(const QVariant& valor, const QVariant& porDefecto)
{
    if (valor.isNull() || !valor.isValid())
        return porDefecto;
    if (esTexto(valor) && valor.toString().isEmpty())
        return porDefecto;
    return valor;
}
