#include "listings/debts/Deudores.h"

#include "platform/Regional.h"

#include <cmath>

namespace deudores {

namespace {

// One derived table per kind of document: the unpaid rows of each customer
// number and currency, summed once. The text customer number is read as a
// number, so it meets Clientes.Ident as the two numbers compare.
QString Documentos(const QString& tabla, bool conPorVencer)
{
    QString sql = QStringLiteral("SELECT Cliente + 0 AS Numero, (Moneda <=> BINARY 'U$S') AS Dolares, "
                                 "SUM(CASE WHEN Vencimiento < CURDATE() THEN Monto ELSE 0 END) AS Vencido");
    if (conPorVencer)
        sql += QStringLiteral(", SUM(CASE WHEN Vencimiento >= CURDATE() THEN Monto ELSE 0 END) AS PorVencer");
    sql += QStringLiteral(" FROM ") + tabla + QStringLiteral(" WHERE Pago = 0 GROUP BY Numero, Dolares");
    return sql;
}

} // namespace

QString SentenciaDeudores(bool conPorVencer)
{
    QString sql = QStringLiteral("SELECT C.Ident, C.Nombre, C.Telefono, C.Celular, M.Dolares, "
                                 "IFNULL(Q.Vencido, 0) + IFNULL(V.Vencido, 0) AS Vencido, ");
    if (conPorVencer)
        sql += QStringLiteral("IFNULL(Q.PorVencer, 0) + IFNULL(V.PorVencer, 0) AS PorVencer, ");
    sql += QStringLiteral("P.UltimoPago FROM Clientes C "
                          "JOIN (SELECT 1 AS Dolares UNION ALL SELECT 0) M "
                          "LEFT JOIN (")
        + Documentos(QStringLiteral("Cuotas"), conPorVencer)
        + QStringLiteral(") Q ON Q.Numero = C.Ident AND Q.Dolares = M.Dolares LEFT JOIN (")
        + Documentos(QStringLiteral("Vales"), conPorVencer)
        + QStringLiteral(") V ON V.Numero = C.Ident AND V.Dolares = M.Dolares "
                         "LEFT JOIN (SELECT IdCliente + 0 AS Numero, MAX(FechaPago) AS UltimoPago "
                         "FROM PagosCliente GROUP BY Numero) P ON P.Numero = C.Ident "
                         "WHERE C.Activo = 1 AND (C.Numero IS NULL OR C.Numero NOT LIKE '%EMBARGO%') ");
    sql += conPorVencer ? QStringLiteral("HAVING Vencido + PorVencer > 0 ") : QStringLiteral("HAVING Vencido > 0 ");
    sql += QStringLiteral("ORDER BY C.Nombre, C.Ident, M.Dolares DESC");
    return sql;
}

QString Telefonos(const odbc::RecordSet& rs)
{
    return rs[QStringLiteral("Telefono")].toString() + QStringLiteral(" - ") + rs[QStringLiteral("Celular")].toString();
}

QString MonedaDeFila(const odbc::RecordSet& rs)
{
    return rs[QStringLiteral("Dolares")].toLongLong() == 1 ? kDolares : kPesos;
}

QString FechaCorta(const odbc::Value& fecha)
{
    const QDate d = fecha.toDate();
    return d.isValid() ? platform::Regional::instance().shortDate(d) : QString();
}

QString DosDecimales(const QString& importe)
{
    return platform::Regional::instance().fixed(importe);
}

__int128 Suma::leer(const QString& importe)
{
    const auto canonico = platform::Regional::instance().parseAmount(importe);
    if (!canonico) {
        // Not a plain decimal (a floating column's exponent form): its nearest value.
        bool ok = false;
        const double d = importe.toDouble(&ok);
        return ok ? static_cast<__int128>(std::round(d * 1e9)) : 0;
    }
    QString texto = *canonico;
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    if (negativo || texto.startsWith(QLatin1Char('+')))
        texto.remove(0, 1);
    const qsizetype punto = texto.indexOf(QLatin1Char('.'));
    QString entero = punto < 0 ? texto : texto.left(punto);
    QString decimales = punto < 0 ? QString() : texto.mid(punto + 1);
    __int128 valor = 0;
    for (QChar c : entero)
        valor = valor * 10 + (c.unicode() - '0');
    // kEscala decimals kept; the next one rounds the last kept (half away from zero).
    for (int i = 0; i < kEscala; ++i)
        valor = valor * 10 + (i < decimales.size() ? decimales[i].unicode() - '0' : 0);
    if (decimales.size() > kEscala && decimales[kEscala].unicode() >= '5')
        valor += 1;
    return negativo ? -valor : valor;
}

__int128 Suma::redondear(__int128 valor, int decimales)
{
    __int128 paso = 1;
    for (int i = decimales; i < kEscala; ++i)
        paso *= 10;
    const __int128 resto = valor % paso;   // same sign as valor
    __int128 base = valor - resto;
    if (resto * 2 >= paso)
        base += paso;
    else if (-resto * 2 >= paso)
        base -= paso;
    return base;
}

void Suma::sumar(const QString& importe)
{
    valor_ += leer(importe);
}

void Suma::sumarRedondeado(const QString& importe)
{
    valor_ += redondear(leer(importe), 2);
}

QString Suma::texto() const
{
    return platform::Regional::instance().fixed(decimal());
}

QString Suma::decimal() const
{
    const __int128 centesimos = redondear(valor_, 2) / 10000000;
    const bool negativo = centesimos < 0;
    unsigned __int128 v = negativo ? -centesimos : centesimos;
    QString digitos;
    do {
        digitos.prepend(QChar(char('0' + int(v % 10))));
        v /= 10;
    } while (v > 0);
    while (digitos.size() < 3)
        digitos.prepend(QLatin1Char('0'));
    return (negativo ? QStringLiteral("-") : QString()) + digitos.left(digitos.size() - 2) + QLatin1Char('.')
        + digitos.right(2);
}

} // namespace deudores

#include "platform/Appearance.h"

#include <QLabel>
#include <QLineEdit>

namespace deudores {

QLineEdit* CajaTotal(QWidget* padre, const QString& nombre, int x, int y, int ancho)
{
    auto* caja = platform::control<QLineEdit>(padre, nombre, x, y, ancho, 375);
    caja->setAlignment(Qt::AlignCenter);
    caja->setFont(platform::designFont(QStringLiteral("Calibri"), 9.75, platform::Bold));
    platform::setForeColor(caja, platform::colors::kRed);
    return caja;
}

QLabel* Etiqueta(QWidget* padre, const QString& texto, int x, int y, int ancho)
{
    auto* etiqueta = platform::control<QLabel>(padre, QString(), x, y + 30, ancho, 315);
    etiqueta->setText(texto);
    return etiqueta;
}

} // namespace deudores
