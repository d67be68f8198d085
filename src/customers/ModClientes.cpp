/*
 * The customer register's procedures. Each turns the text Ident into a number with NumeroCliente
 * before binding it. The insert and the edit build their statements from the same two column
 * fragments, and ValoresComunes and ValoresFinales return their values in that same order, so both
 * statements bind alike. Reads take the empty or only row of their slot with BOF and MoveFirst.
 */
#include "customers/ModClientes.h"

#include "data/ModConexion.h"
#include "data/ModVarios.h"
#include "platform/Regional.h"

#include <QComboBox>
#include <QRegularExpression>

std::optional<qlonglong> NumeroCliente(const QString& ident)
{
    // At most 18 digits, so toLongLong cannot overflow: the largest, 999999999999999999, is below
    // the qlonglong limit of about 9.22e18. " 42 " gives 42; "4a" and "" give no value.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,18}$"));
    const QString t = ident.trimmed();
    if (!digitos.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

namespace {

// Ident as the statements bind it: a whole number.
qlonglong IdentObligatorio(const QString& ident)
{
    const auto n = NumeroCliente(ident);
    if (!n)
        throw odbc::Error(QStringLiteral("El número de cliente «%1» no es válido.").arg(ident));
    return *n;
}

// The columns after Ident that an insert and an edit set alike, in the order
// of the table, Activo among them.
const QString kColumnasComunes = QStringLiteral(
    "Nombre = ?, Cedula = ?, Ciudad = ?, Celular = ?, Direccion = ?, Telefono = ?, Mail = ?, "
    "Activo = 1, Rut = ?");
const QString kColumnasFinales = QStringLiteral(
    "Numero = ?, Escribano = ?, Referido = ?, CedulaReferido = ?");

// A text as an edit binds it: Null for an empty text of a column named in
// nulas (an empty box left over a stored Null), else the text.
QVariant TextoAGuardar(const QString& texto, const char* columna, const QStringList& nulas)
{
    // The match ignores case: with nulas {"celular"} and an empty Celular, Null is bound; an empty
    // text not named in nulas binds "".
    if (texto.isEmpty() && nulas.contains(QLatin1String(columna), Qt::CaseInsensitive))
        return QVariant();
    return texto;
}

QVariantList ValoresComunes(const DatosCliente& d, const QStringList& nulas = {})
{
    // Eight values for the eight placeholders of kColumnasComunes, in its order; Activo needs none
    // because it is written as the literal 1.
    return {TextoAGuardar(d.nombre, "Nombre", nulas),       TextoAGuardar(d.cedula, "Cedula", nulas),
            TextoAGuardar(d.ciudad, "Ciudad", nulas),       TextoAGuardar(d.celular, "Celular", nulas),
            TextoAGuardar(d.direccion, "Direccion", nulas), TextoAGuardar(d.telefono, "Telefono", nulas),
            TextoAGuardar(d.mail, "Mail", nulas),           TextoAGuardar(d.rut, "Rut", nulas)};
}

QVariantList ValoresFinales(const DatosCliente& d, const QStringList& nulas = {})
{
    return {TextoAGuardar(d.numero, "Numero", nulas), TextoAGuardar(d.escribano, "Escribano", nulas),
            TextoAGuardar(d.referido, "Referido", nulas), TextoAGuardar(d.cedulaReferido, "CedulaReferido", nulas)};
}

qint64 CambiarActivo(const QString& ident, int activo)
{
    const auto n = NumeroCliente(ident);
    if (!n)
        return 0;
    AbrirAux2(QStringLiteral("UPDATE Clientes SET Activo = ? WHERE Ident = ?"), {activo, *n});
    return conexion().aux2->rowsAffected();
}

const QString kLecturaCliente = QStringLiteral("SELECT * FROM Clientes WHERE Ident = ?");

QString Texto(const odbc::RecordSet& r, const char* columna)
{
    return r[QLatin1String(columna)].toString();  // Null reads as ""
}

} // namespace

void IngresarCliente(const DatosCliente& datos, const QString& cuentaD, const QString& cuentaP)
{
    // 15 placeholders: Ident, 8 common, CuentaP then CuentaD (the reverse of the parameter order,
    // matching the statement), then 4 final.
    QVariantList valores{IdentObligatorio(datos.ident)};
    valores += ValoresComunes(datos);
    valores += QVariantList{NumeroSQL(cuentaP), NumeroSQL(cuentaD)};
    valores += ValoresFinales(datos);
    AbrirAux(QStringLiteral("INSERT INTO Clientes SET Ident = ?, ") + kColumnasComunes
                 + QStringLiteral(", CuentaP = ?, CuentaD = ?, ") + kColumnasFinales,
             valores);
}

qint64 ModificarCliente(const DatosCliente& datos, const QStringList& nulas)
{
    const auto n = NumeroCliente(datos.ident);
    if (!n)
        return 0;
    // Counted apart: an edit that leaves every column as it was changes no row,
    // and whether the driver reports matched or changed rows is a connection option.
    AbrirAux(QStringLiteral("SELECT COUNT(*) AS Filas FROM Clientes WHERE Ident = ?"), {*n});
    odbc::RecordSet& aux = *conexion().aux;
    aux.MoveFirst();
    const qint64 filas = aux[QStringLiteral("Filas")].toLongLong();
    if (filas == 0)
        return 0;
    QVariantList valores = ValoresComunes(datos, nulas);
    valores += ValoresFinales(datos, nulas);
    // The Ident goes last, after the 8 + 4 column values, to fill the WHERE placeholder: 13 values
    // in all.
    valores += *n;
    AbrirAux(QStringLiteral("UPDATE Clientes SET ") + kColumnasComunes + QStringLiteral(", ")
                 + kColumnasFinales + QStringLiteral(" WHERE Ident = ?"),
             valores);
    // The count taken before the update is returned, even when the update changed nothing.
    return filas;
}

Edicion ModificarClienteLeido(const DatosCliente& datos, const FilasLeidas& leidas, const QStringList& nulas)
{
    const auto n = NumeroCliente(datos.ident);
    if (!n)
        return Edicion::NoEsta;
    // GuardarEdicion gets the same statement and parameter that LeerCliente ran, so the rows read
    // now and leidas come from one query.
    return GuardarEdicion(kLecturaCliente, {*n}, leidas, [&] { ModificarCliente(datos, nulas); });
}

qint64 BajaCliente(const QString& ident)
{
    return CambiarActivo(ident, 0);
}

qint64 ActivarCliente(const QString& ident)
{
    return CambiarActivo(ident, 1);
}

std::optional<DatosCliente> LeerCliente(const QString& ident)
{
    const auto n = NumeroCliente(ident);
    if (!n)
        return std::nullopt;
    AbrirAux2(kLecturaCliente, {*n});
    odbc::RecordSet& r = *conexion().aux2;
    if (r.BOF())
        return std::nullopt;
    r.MoveFirst();
    DatosCliente d;
    d.ident = Texto(r, "Ident");
    d.nombre = Texto(r, "Nombre");
    d.direccion = Texto(r, "Direccion");
    d.cedula = Texto(r, "Cedula");
    d.telefono = Texto(r, "Telefono");
    d.celular = Texto(r, "Celular");
    d.ciudad = Texto(r, "Ciudad");
    d.mail = Texto(r, "Mail");
    d.numero = Texto(r, "Numero");
    d.rut = Texto(r, "Rut");
    d.escribano = Texto(r, "Escribano");
    d.referido = Texto(r, "Referido");
    d.cedulaReferido = Texto(r, "CedulaReferido");
    return d;
}

QString TelefonoCliente(const QString& ident)
{
    const auto n = NumeroCliente(ident);
    if (!n)
        return {};
    AbrirAux3(QStringLiteral("SELECT Celular, Telefono FROM Clientes WHERE Ident = ?"), {*n});
    odbc::RecordSet& r = *conexion().aux3;
    if (r.BOF())
        return {};
    r.MoveFirst();
    // Null is tested on the raw field because Texto turns Null into "", and then an empty Celular
    // would look like a missing one.
    if (!r[QStringLiteral("Celular")].isNull())
        return Texto(r, "Celular");
    return Texto(r, "Telefono");
}

QString UltimoPagoCliente(qlonglong idCliente)
{
    // MAX returns one row even with no payments; its Null date reads as an invalid QDate, which
    // gives "".
    AbrirAux4(QStringLiteral("SELECT MAX(FechaPago) AS FechaPago FROM PagosCliente WHERE IdCliente = ?"),
              {QString::number(idCliente)});
    odbc::RecordSet& r = *conexion().aux4;
    if (r.BOF())
        return {};
    r.MoveFirst();
    const QDate fecha = r[QStringLiteral("FechaPago")].toDate();
    return fecha.isValid() ? platform::Regional::instance().shortDate(fecha) : QString();
}

bool ExisteNumeroCliente(const QString& numero)
{
    AbrirAux2(QStringLiteral("SELECT COUNT(*) AS Cantidad FROM Clientes WHERE Numero = ?"), {numero});
    odbc::RecordSet& r = *conexion().aux2;
    r.MoveFirst();
    return r[QStringLiteral("Cantidad")].toLongLong() > 0;
}

std::optional<int> IngresarClienteNuevo(const DatosCliente& datos)
{
    std::optional<int> numero;
    odbc::runTransaction(Conn(), [&](odbc::Transaction& transaccion) {
        // The lambda may run again after a lock conflict, so a number left by an earlier attempt
        // is cleared first.
        numero.reset();
        BloquearContadores();
        if (ExisteNumeroCliente(datos.numero))
            return;
        DatosCliente nuevo = datos;
        nuevo.ident = QString::number(SumarContadorClientes());
        IngresarCliente(nuevo, QStringLiteral("0"), QStringLiteral("0"));
        transaccion.commit();
        // The number is set only after the commit, so an attempt that throws returns no value.
        numero = nuevo.ident.toInt();
    });
    return numero;
}

QStringList ListaEscribanos()
{
    return {QStringLiteral("QUORVEL LTDA"),
            QStringLiteral("QUENDAVIA OSTRAL Y P.BRAVIK"),
            QStringLiteral("QUENDA MIRVEL"),
            QStringLiteral("DORSELA VARGOLINI"),
            QStringLiteral("FAUNETA PERSOLLI"),
            QStringLiteral("OTRAS")};
}

void CargarListaEscribanos(QComboBox& combo)
{
    combo.setEditable(true);
    combo.clear();
    combo.addItems(ListaEscribanos());
    // With the index at -1 and the edit text cleared, the box starts empty; because it is
    // editable, a notary not on the list can be typed in.
    combo.setCurrentIndex(-1);
    combo.clearEditText();
}
