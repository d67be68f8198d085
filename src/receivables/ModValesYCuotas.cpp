#include "receivables/ModValesYCuotas.h"

#include "data/ModConexion.h"
#include "platform/Importe.h"
#include "platform/Regional.h"

#include <QVariantList>
#include <algorithm>
#include <stdexcept>

namespace {

// Amounts reach the server as exact decimal numbers, so a stored amount is
// compared with a typed one without passing through a floating-point number.
#define DRAVONA_DECIMAL "CAST(? AS DECIMAL(38,10))"
const QString kMontoIgual = QStringLiteral("Monto = " DRAVONA_DECIMAL);

// An amount the Monto columns hold as written (Importe::aGuardar): never rounded by the server.
QString Monto(const QString& texto)
{
    const auto monto = platform::Importe::aGuardar(texto);
    if (!monto)
        throw std::invalid_argument(
            QStringLiteral("El monto \"%1\" no es un importe válido (a lo sumo dos decimales).").arg(texto).toStdString());
    return monto->texto();
}

QDate Fecha(const QString& texto)
{
    const auto fecha = platform::Regional::instance().parseDate(texto);
    if (!fecha)
        throw std::invalid_argument(QStringLiteral("La fecha \"%1\" no es una fecha.").arg(texto).toStdString());
    return *fecha;
}

qint64 Filas(const std::unique_ptr<odbc::RecordSet>& slot) { return slot ? slot->rowsAffected() : 0; }

void InsertarDocumento(const QString& tabla, const QString& cliente, const QString& nombre,
                       const QString& monto, const QString& vencimiento, const QString& moneda)
{
    const QString m = Monto(monto);
    const QDate v = Fecha(vencimiento);
    AbrirAux2(QStringLiteral("INSERT INTO %1 SET Cliente = ?, Nombre = ?, Monto = " DRAVONA_DECIMAL ", Vencimiento = ?, Pago = 0, Moneda = ?")
              .arg(tabla),
              {cliente, nombre, m, v, moneda});
}

void InsertarPagado(const QString& tabla, const QString& cliente, const QString& nombre, const QString& monto,
                    const QString& vencimiento, const QString& moneda)
{
    const QString m = Monto(monto);
    const QDate v = Fecha(vencimiento);
    AbrirAux4(QStringLiteral("INSERT INTO %1 SET Vencimiento = ?, Cliente = ?, Nombre = ?, Monto = " DRAVONA_DECIMAL ", Moneda = ?, Pago = 1")
                  .arg(tabla),
              {v, cliente, nombre, m, moneda});
}

// The condition that a date column holds the date of a cell, its value
// appended to valores. A listed row's empty date cell (a Null or zero date of
// an older database, which the grids show empty) matches a row still without a
// date, when the row is addressed by its Id; any other cell must hold a date.
QString FechaIgual(const QString& columna, const QString& texto, bool porId, QVariantList& valores)
{
    if (porId && texto.isEmpty())
        return QStringLiteral("(%1 IS NULL OR MONTH(%1) = 0 OR DAYOFMONTH(%1) = 0)").arg(columna);
    valores << Fecha(texto);
    return columna + QStringLiteral(" = ?");
}

// The condition of a document's address, with its values appended to valores;
// with an id, exactly that row and only while it is unpaid.
QString Direccion(const QString& cliente, const QString& vencimiento, const QString& monto, const qint64* id,
                  QVariantList& valores)
{
    QString condicion;
    if (id) {
        condicion = QStringLiteral("Id = ? AND Pago = 0 AND ");
        valores << *id;
    }
    condicion += FechaIgual(QStringLiteral("Vencimiento"), vencimiento, id != nullptr, valores);
    condicion += QStringLiteral(" AND Cliente = ? AND ") + kMontoIgual;
    valores << cliente << Monto(monto);
    return condicion;
}

// A row addressed by its Id is reached through the key alone. Left to choose,
// the server reaches it through a secondary index that the rest of the address
// matches (the due date's, the payment day's), whose range locks also hold the
// gaps beside the row: another workstation recording a paid part or a payment
// with the same dates then waits, and two payments on account deadlock.
// (A DELETE takes an index hint only in its multiple-table form.)
QString Actualizar(const QString& tabla, const qint64* id)
{
    return id ? QStringLiteral("UPDATE %1 FORCE INDEX (PRIMARY) SET ").arg(tabla)
              : QStringLiteral("UPDATE %1 SET ").arg(tabla);
}

QString Borrar(const QString& tabla, const qint64* id)
{
    return id ? QStringLiteral("DELETE %1 FROM %1 FORCE INDEX (PRIMARY) WHERE ").arg(tabla)
              : QStringLiteral("DELETE FROM %1 WHERE ").arg(tabla);
}

qint64 Pagar(const QString& tabla, const QString& cliente, const QString& vencimiento, const QString& monto,
             const qint64* id)
{
    QVariantList valores;
    const QString condicion = Direccion(cliente, vencimiento, monto, id, valores);
    AbrirAux2(Actualizar(tabla, id) + QStringLiteral("Pago = 1 WHERE ") + condicion, valores);
    return Filas(conexion().aux2);
}

qint64 Eliminar(const QString& tabla, const QString& cliente, const QString& vencimiento, const QString& monto,
                const qint64* id)
{
    QVariantList valores;
    const QString condicion = Direccion(cliente, vencimiento, monto, id, valores);
    AbrirAux3(Borrar(tabla, id) + condicion, valores);
    return Filas(conexion().aux3);
}

qint64 CambiarMonto(const QString& tabla, const QString& vencimiento, const QString& montoAnterior,
                    const QString& montoNuevo, const QString& cliente, const qint64* id)
{
    QVariantList valores{Monto(montoNuevo)};
    const QString condicion = Direccion(cliente, vencimiento, montoAnterior, id, valores);
    AbrirAux4(Actualizar(tabla, id) + QStringLiteral("Monto = " DRAVONA_DECIMAL " WHERE ") + condicion, valores);
    return Filas(conexion().aux4);
}

qint64 BorrarPago(const QString& fechaPago, const QString& cliente, const QString& fechaCuota, const QString& monto,
                  const qint64* id)
{
    QVariantList valores;
    QString condicion;
    if (id) {
        condicion = QStringLiteral("Id = ? AND ");
        valores << *id;
    }
    condicion += QStringLiteral("IdCliente = ? AND ") + kMontoIgual + QStringLiteral(" AND ");
    valores << cliente << Monto(monto);
    condicion += FechaIgual(QStringLiteral("FechaPago"), fechaPago, id != nullptr, valores);
    condicion += QStringLiteral(" AND ");
    condicion += FechaIgual(QStringLiteral("FechaCuota"), fechaCuota, id != nullptr, valores);
    AbrirAux2(Borrar(QStringLiteral("PagosCliente"), id) + condicion, valores);
    return Filas(conexion().aux2);
}

const QString kCuotas = QStringLiteral("Cuotas");
const QString kVales = QStringLiteral("Vales");

} // namespace

void IngresarVale(const QString& cliente, const QString& nombre, const QString& monto, const QString& vencimiento,
                  const QString& moneda)
{
    InsertarDocumento(kVales, cliente, nombre, monto, vencimiento, moneda);
}

void IngresarCuota(const QString& cliente, const QString& nombre, const QString& monto, const QString& vencimiento,
                   const QString& moneda)
{
    InsertarDocumento(kCuotas, cliente, nombre, monto, vencimiento, moneda);
}

void IngresarCuotas(const QString& cliente, const QString& nombre, const QString& monto,
                    const std::vector<QDate>& vencimientos, const QString& moneda)
{
    // A statement's values stay far below the server's limit of 65,535.
    constexpr std::size_t kFilasPorSentencia = 1000;
    const QString m = Monto(monto);
    for (const QDate& v : vencimientos)
        if (!v.isValid())
            throw std::invalid_argument("Una fecha de vencimiento no es una fecha.");
    for (std::size_t desde = 0; desde < vencimientos.size(); desde += kFilasPorSentencia) {
        const std::size_t hasta = std::min(vencimientos.size(), desde + kFilasPorSentencia);
        QString sql = QStringLiteral("INSERT INTO Cuotas (Cliente, Nombre, Monto, Vencimiento, Pago, Moneda) VALUES ");
        QVariantList valores;
        valores.reserve(qsizetype(hasta - desde) * 5);
        for (std::size_t i = desde; i < hasta; ++i) {
            if (i > desde)
                sql += QLatin1Char(',');
            sql += QStringLiteral("(?, ?, " DRAVONA_DECIMAL ", ?, 0, ?)");
            valores << cliente << nombre << m << vencimientos[i] << moneda;
        }
        AbrirAux2(sql, valores);
    }
}

qint64 PagarCuota(const QString& cliente, const QString& vencimiento, const QString& monto)
{
    return Pagar(kCuotas, cliente, vencimiento, monto, nullptr);
}

qint64 PagarCuota(const QString& cliente, const QString& vencimiento, const QString& monto, qint64 id)
{
    return Pagar(kCuotas, cliente, vencimiento, monto, &id);
}

qint64 PagarVale(const QString& cliente, const QString& vencimiento, const QString& monto)
{
    return Pagar(kVales, cliente, vencimiento, monto, nullptr);
}

qint64 PagarVale(const QString& cliente, const QString& vencimiento, const QString& monto, qint64 id)
{
    return Pagar(kVales, cliente, vencimiento, monto, &id);
}

qint64 EliminarVale(const QString& cliente, const QString& vencimiento, const QString& monto)
{
    return Eliminar(kVales, cliente, vencimiento, monto, nullptr);
}

qint64 EliminarVale(const QString& cliente, const QString& vencimiento, const QString& monto, qint64 id)
{
    return Eliminar(kVales, cliente, vencimiento, monto, &id);
}

qint64 EliminarCuota(const QString& cliente, const QString& vencimiento, const QString& monto)
{
    return Eliminar(kCuotas, cliente, vencimiento, monto, nullptr);
}

qint64 EliminarCuota(const QString& cliente, const QString& vencimiento, const QString& monto, qint64 id)
{
    return Eliminar(kCuotas, cliente, vencimiento, monto, &id);
}

qint64 ModificarMontoCuota(const QString& vencimiento, const QString& montoAnterior, const QString& montoNuevo,
                           const QString& cliente)
{
    return CambiarMonto(kCuotas, vencimiento, montoAnterior, montoNuevo, cliente, nullptr);
}

qint64 ModificarMontoCuota(const QString& vencimiento, const QString& montoAnterior, const QString& montoNuevo,
                           const QString& cliente, qint64 id)
{
    return CambiarMonto(kCuotas, vencimiento, montoAnterior, montoNuevo, cliente, &id);
}

qint64 ModificarMontoVale(const QString& vencimiento, const QString& montoAnterior, const QString& montoNuevo,
                          const QString& cliente)
{
    return CambiarMonto(kVales, vencimiento, montoAnterior, montoNuevo, cliente, nullptr);
}

qint64 ModificarMontoVale(const QString& vencimiento, const QString& montoAnterior, const QString& montoNuevo,
                          const QString& cliente, qint64 id)
{
    return CambiarMonto(kVales, vencimiento, montoAnterior, montoNuevo, cliente, &id);
}

void IngresarValePagado(const QString& cliente, const QString& nombre, const QString& monto,
                        const QString& vencimiento, const QString& moneda)
{
    InsertarPagado(kVales, cliente, nombre, monto, vencimiento, moneda);
}

void IngresarCuotaPagada(const QString& cliente, const QString& nombre, const QString& monto,
                         const QString& vencimiento, const QString& moneda)
{
    InsertarPagado(kCuotas, cliente, nombre, monto, vencimiento, moneda);
}

void IngresarPago(const QDate& fechaPago, const QString& cliente, const QString& nombre, const QString& fechaCuota,
                  const QString& monto, const QString& moneda, const QString& tipo)
{
    // The document paid may be one without a due date (an older database's): Null.
    const QVariant cuota = fechaCuota.isEmpty() ? QVariant() : QVariant(Fecha(fechaCuota));
    const QString m = Monto(monto);
    if (!fechaPago.isValid())
        throw std::invalid_argument("La fecha del pago no es una fecha.");
    AbrirAux3(QStringLiteral("INSERT INTO PagosCliente SET FechaPago = ?, IdCliente = ?, Nombre = ?, FechaCuota = ?,"
                             " Monto = " DRAVONA_DECIMAL ", Moneda = ?, Tipo = ?"),
              {fechaPago, cliente, nombre, cuota, m, moneda, tipo});
}

qint64 EliminarPago(const QString& fechaPago, const QString& cliente, const QString& fechaCuota, const QString& monto)
{
    return BorrarPago(fechaPago, cliente, fechaCuota, monto, nullptr);
}

qint64 EliminarPago(const QString& fechaPago, const QString& cliente, const QString& fechaCuota, const QString& monto,
                    qint64 id)
{
    return BorrarPago(fechaPago, cliente, fechaCuota, monto, &id);
}
