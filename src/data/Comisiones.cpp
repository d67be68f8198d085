// Commission rates per financing institution (table Comisiones).

#include "data/ModConexion.h"
#include "data/ModVarios.h"
#include "platform/Regional.h"

#include <stdexcept>

namespace {

// The rate compared and stored as an exact decimal, never through a double.
const QString kDecimal = QStringLiteral("CAST(? AS DECIMAL(12,4))");

// The rate, a percentage as typed, as a decimal text; a text that is not a
// number stops the action, so no caller confirms a write that never happened.
QString Tasa(const QString& comision)
{
    const auto tasa = platform::Regional::instance().parsePercentage(comision);
    if (!tasa)
        throw std::invalid_argument(
            QStringLiteral("La comisión \"%1\" no es un número.").arg(comision).toStdString());
    return *tasa;
}

} // namespace

void IngresarComision(const QString& institucion, const QString& comision)
{
    AbrirAux(QStringLiteral("insert into Comisiones set Comision = %1, Institucion = ?").arg(kDecimal),
             {Tasa(comision), institucion});
}

int ModificarComision(const QString& institucion, const QString& comision)
{
    const QString tasa = Tasa(comision);
    // Counted apart: an update that leaves a rate as it was changes no row, and
    // whether the driver reports matched or changed rows is a connection option.
    AbrirAux(QStringLiteral("select count(*) as Filas from Comisiones where Institucion = ?"), {institucion});
    odbc::RecordSet& aux = *conexion().aux;
    aux.MoveFirst();
    const int filas = aux["Filas"].toInt();
    if (filas > 0)
        AbrirAux(QStringLiteral("update Comisiones set Comision = %1 where Institucion = ?").arg(kDecimal),
                 {tasa, institucion});
    return filas;
}

QString ComisionDeInstitucion(const QString& institucion)
{
    AbrirAux2(QStringLiteral("select Comision from Comisiones where Institucion = ?"), {institucion});
    odbc::RecordSet& aux2 = *conexion().aux2;
    if (aux2.BOF())
        return QStringLiteral("0");
    aux2.MoveFirst();
    // The stored DECIMAL text ("1.5000"); a Null rate is none.
    return platform::Regional::instance().parseDecimal(aux2["Comision"].toString()).value_or(QStringLiteral("0"));
}

QString TextoComision(const QVariant& comision)
{
    if (comision.isNull())
        return QString();
    QString texto = comision.toString();
    if (texto.contains(QLatin1Char('.'))) {
        while (texto.endsWith(QLatin1Char('0')))
            texto.chop(1);
        if (texto.endsWith(QLatin1Char('.')))
            texto.chop(1);
        texto.replace(QLatin1Char('.'), platform::Regional::instance().formats().decimalSeparator);
    }
    return texto;
}
