/*
 * Builds the MovEC record sources, appends checked movements, and turns stored amounts, flags and
 * dates into display values. Typed amounts pass Importe::aGuardar and become whole cents.
 * CentavosDe brings stored doubles, integers or texts back to cents, and TextoCentavos shows cents
 * in the regional form. The cents parsing shares one default-constructed Regional, so it does not
 * follow the user's formats.
 */
#include "receivables/ModMovEC.h"

#include "customers/ModClientes.h"
#include "platform/Clock.h"
#include "platform/Importe.h"
#include "platform/Regional.h"

#include <QDate>
#include <QLocale>
#include <stdexcept>

platform::RecordSource MovimientosParaIngresar()
{
    // The condition is never true, so the source has the table's columns and no rows.
    return platform::RecordSource{QStringLiteral("MovEC"), QStringLiteral("0 = 1"), {}, {}};
}

platform::RecordSource MovimientosDelCliente(qlonglong ident, const QString& moneda)
{
    // rowid as the last sort key keeps movements of the same date and time in the order they were
    // entered.
    return platform::RecordSource{QStringLiteral("MovEC"), QStringLiteral("Ident = ? AND Moneda = ?"),
                                  {ident, moneda}, QStringLiteral("Fecha, Hora, rowid")};
}

void IngresarMovimientoEC(const QString& ident, const QString& fecha, const QString& importe,
                          const QString& concepto, const QString& escribania, const QString& moneda, int entrada,
                          platform::RecordBar& datos, const QString& tipo)
{
    const auto& regional = platform::Regional::instance();
    // All three inputs are parsed before any row is touched, so bad input throws before addNew.
    const auto numero = NumeroCliente(ident);
    const auto dia = regional.parseDate(fecha);
    const auto centavos = CentavosAGuardar(importe);
    if (!numero)
        throw std::invalid_argument("El número de cliente del movimiento no es válido.");
    if (!dia)
        throw std::invalid_argument("La fecha del movimiento no es válida.");
    if (!centavos)
        throw std::invalid_argument("El importe del movimiento no es un importe válido.");

    // If any setField or update throws, cancelUpdate discards the new row and the exception is
    // rethrown.
    datos.addNew();
    try {
        datos.setField(QStringLiteral("Ident"), *numero);
        datos.setField(QStringLiteral("Fecha"), *dia);
        datos.setField(QStringLiteral("Hora"), platform::currentTime());
        // The nearest double to the two-decimal amount, which reads back as the same cents.
        datos.setField(QStringLiteral("Importe"), double(*centavos) / 100.0);
        datos.setField(QStringLiteral("Concepto"), concepto);
        datos.setField(QStringLiteral("Escribania"), escribania);
        // Any nonzero entrada is stored as 1.
        datos.setField(QStringLiteral("Entrada"), entrada != 0 ? 1 : 0);
        datos.setField(QStringLiteral("Moneda"), moneda);
        datos.setField(QStringLiteral("Tipo"), tipo);
        datos.update();
    } catch (...) {
        datos.cancelUpdate();
        throw;
    }
}

namespace {

// Two-decimal forms with a comma, whatever the user's settings say.
const platform::Regional& DosDecimales()
{
    static const platform::Regional regional;
    return regional;
}

qint64 CentavosDeDecimal(const QString& decimal)
{
    // The fixed form has two decimals and a comma, so removing the comma leaves the cents:
    // "1500.5" becomes "1500,50" and then 150050; text that is then no number gives 0.
    QString fijo = DosDecimales().fixed(decimal);
    fijo.remove(QLatin1Char(','));
    bool ok = false;
    const qint64 centavos = fijo.toLongLong(&ok);
    return ok ? centavos : 0;
}

} // namespace

std::optional<qint64> CentavosAGuardar(const QString& importe)
{
    // Fifteen nines of cents, checked after aGuardar, whose own limit is wider.
    constexpr qint64 kMaximo = 999999999999999;
    const auto monto = platform::Importe::aGuardar(importe);
    if (!monto)
        return std::nullopt;
    const qint64 centavos = CentavosDeDecimal(monto->texto());
    if (centavos > kMaximo || centavos < -kMaximo)
        return std::nullopt;
    return centavos;
}

qint64 CentavosDe(const QVariant& importe)
{
    if (!importe.isValid() || importe.isNull())
        return 0;
    // A double is first written in its shortest decimal form, so 1500.5 is rounded as "1500.5"; an
    // integer counts whole units, so 15 gives 1500.
    switch (importe.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return CentavosDeDecimal(QString::number(importe.toDouble(), 'f', QLocale::FloatingPointShortest));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return importe.toLongLong() * 100;
    default: {
        // A number the column kept as text: read as the decimal it is, never grouped.
        const auto decimal = DosDecimales().parseDecimal(importe.toString());
        return decimal ? CentavosDeDecimal(*decimal) : 0;
    }
    }
}

QString TextoCentavos(qint64 centavos)
{
    // Division and remainder keep the sign, so both are made absolute and the sign is added once:
    // -50 gives entero 0 and resto 50, "0.50" and then "-0.50".
    const qint64 entero = centavos / 100;
    const qint64 resto = qAbs(centavos % 100);
    QString decimal = QStringLiteral("%1.%2").arg(qAbs(entero)).arg(resto, 2, 10, QLatin1Char('0'));
    if (centavos < 0)
        decimal.prepend(QLatin1Char('-'));
    return platform::Regional::instance().fixed(decimal);
}

bool EsEntrada(const QVariant& entrada)
{
    if (!entrada.isValid() || entrada.isNull())
        return false;
    // A bool is taken as it is; any other value is read as a number from its text, so non-numeric
    // text is false.
    if (entrada.typeId() == QMetaType::Bool)
        return entrada.toBool();
    bool ok = false;
    const double valor = entrada.toString().trimmed().toDouble(&ok);
    return ok && valor != 0;
}

QString FechaMovimiento(const QVariant& fecha)
{
    if (!fecha.isValid() || fecha.isNull())
        return QString();
    const QString texto = fecha.toString();
    // Only the first ten characters are parsed, so a time after the date is ignored; text that is
    // not an ISO date is returned as it is.
    const QDate dia = QDate::fromString(texto.left(10), Qt::ISODate);
    return dia.isValid() ? platform::Regional::instance().shortDate(dia) : texto;
}
