/*
 * Builds the debtors statement and the small helpers that read and lay out its rows. Each active
 * customer not marked with an embargo gets one row per currency, dollars first. Each row holds the
 * overdue sum of unpaid instalments and vouchers, optionally the not-yet-due sum, and the date of
 * the last payment; rows that owe nothing are dropped. The helpers turn a row into phone text, a
 * currency name and a short date, and make the total boxes and labels.
 */
#include "listings/debts/Deudores.h"

#include "platform/Regional.h"

namespace deudores {

namespace {

// One derived table per kind of document: the unpaid rows of each customer
// number and currency, summed once. The text customer number is read as a
// number, so it meets Clientes.Ident as the two numbers compare.
QString Documentos(const QString& tabla, bool conPorVencer)
{
    // The <=> operator compares null-safely, so Dolares is 1 only for exactly "U$S" (compared as
    // binary) and 0 for any other currency, Null included. Vencido takes the rows due before
    // today.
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
    // M doubles every customer into a dollar row and a peso row; a currency without documents gets
    // Null sums, which IFNULL turns into 0.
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
    // For example, a customer owing only 200 dollars overdue keeps the dollar row with 200 and
    // loses the peso row with 0.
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
    // Any value other than 1, such as the peso row's 0, reads as pesos.
    return rs[QStringLiteral("Dolares")].toLongLong() == 1 ? kDolares : kPesos;
}

QString FechaCorta(const odbc::Value& fecha)
{
    const QDate d = fecha.toDate();
    // A Null or invalid date gives empty text instead of a formatted date.
    return d.isValid() ? platform::Regional::instance().shortDate(d) : QString();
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
