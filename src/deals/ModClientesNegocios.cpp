/*
 * Reads and writes rows of Negocios and keeps the rules screens apply to deal numbers, new cars
 * and amounts. valores turns a DatosNegocio into column/value pairs in kColumnas order, optionally
 * filtered, and listaSet renders them as a SET clause with matching positional parameters. For
 * edits, grupos pairs each column with its DatosNegocio member so the column pickers can compare
 * what the window holds with what it showed and what was read. ModificarNegocioLeido then writes
 * only those columns through GuardarEdicion. IngresarNegocioNuevo wraps the check-then-insert of a
 * new number in one transaction.
 */
#include "deals/ModClientesNegocios.h"

#include "data/ModConexion.h"
#include "data/ModVarios.h"
#include "platform/Importe.h"
#include "platform/Regional.h"

#include <QDate>
#include <functional>
#include <iterator>
#include <variant>
#include <vector>

namespace {

// The 55 columns the insert and the update set, after IdNegocio, in order.
const char* const kColumnas[] = {
    "IdCliente", "NombreCliente", "Marca", "Modelo", "`Año`", "PrecioVenta", "MonedaPV",
    "DatosPermuta", "PrecioPermuta", "MonedaPer", "Entrega", "MonedaEnt", "Saldo", "MonedaSal",
    "Cuotas", "CantCuotas", "ValorCuotas", "MonedaCuo", "Vales", "CantVales", "ValorVales",
    "MonedaVal", "VenciVales", "Permuta", "Fecha", "Padron", "Matricula", "Banco", "Escribania",
    "Foto", "PadronPerm", "MatPerm", "Permuta2", "PrecioPerm2", "PadronPerm2", "MatPerm2",
    "DatosPerm2", "MonedaPerm2", "Contacto", "PrecioChevrolet", "ComisionChevrolet", "Leasing",
    "PrecioBanco", "Traslado", "Revendedor", "TasaCero", "`AñoPermuta1`", "`AñoPermuta2`",
    "PrecioBYD", "ComisionBYD", "Electrico", "Color", "PagoEscr", "ValorPagoEscr",
    "MonedaPagoEscr",
};

// A column's name without the quotes the statement needs ("`Año`" is "Año").
QString nombre(const char* columna) { return QString::fromUtf8(columna).remove(QLatin1Char('`')); }

// Any value other than 1, including 2 or a negative one, is stored as 0.
int bandera(int valor) { return valor == 1 ? 1 : 0; }

// The customer number and the date of a row, read before anything is written.
qlonglong clienteDe(const DatosNegocio& n)
{
    bool ok = false;
    const qlonglong cliente = NumeroSQL(n.IdCliente).toLongLong(&ok);
    // toLongLong rejects text that is not a number, and the trimmed check turns away a blank
    // number whatever NumeroSQL makes of it; either way the throw comes before any statement runs.
    if (!ok || n.IdCliente.trimmed().isEmpty())
        throw odbc::Error(QStringLiteral("El número de cliente \"%1\" no es un número").arg(n.IdCliente));
    return cliente;
}

QDate fechaDe(const DatosNegocio& n)
{
    // The text is read by the regional short date rule, so a date typed in another form throws
    // here.
    const std::optional<QDate> fecha = platform::Regional::instance().parseDate(n.Fecha);
    if (!fecha)
        throw odbc::Error(QStringLiteral("La fecha \"%1\" no es una fecha").arg(n.Fecha));
    return *fecha;
}

// A column as a statement sets it, with its value.
struct ValorColumna {
    QString columna;
    QVariant valor;
};

// The 55 columns with their values, in the order of kColumnas; toma names the
// columns taken (every one when it is empty). Reads the customer number and
// the date first when they are taken: a bad one writes nothing.
std::vector<ValorColumna> valores(const DatosNegocio& n, const std::function<bool(const QString&)>& toma = {})
{
    // An empty toma takes every column; the backquotes are stripped first so toma sees names such
    // as Año.
    auto tomada = [&](const char* c) { return !toma || toma(nombre(c)); };
    const qlonglong cliente = tomada("IdCliente") ? clienteDe(n) : 0;
    const QDate fecha = tomada("Fecha") ? fechaDe(n) : QDate();

    // Commissions are stored with a dot: "2,5" becomes "2.5".
    auto comision = [](const QString& t) { return TextoSQL(QString(t).replace(QLatin1Char(','), QLatin1Char('.'))); };
    // Positions here must match kColumnas one for one, since the loop below pairs them by index;
    // Cuotas and Vales get 0 and VenciVales an empty text whatever the deal holds.
    const QVariantList todos = {
        cliente, TextoSQL(n.NombreCliente), TextoSQL(n.Marca), TextoSQL(n.Modelo), TextoSQL(n.Anio),
        TextoSQL(n.PrecioVenta), TextoSQL(n.MonedaPV), TextoSQL(n.DatosPermuta),
        TextoSQL(n.PrecioPermuta), TextoSQL(n.MonedaPer), TextoSQL(n.Entrega), TextoSQL(n.MonedaEnt),
        TextoSQL(n.Saldo), TextoSQL(n.MonedaSal), 0, TextoSQL(n.CantCuotas), TextoSQL(n.ValorCuotas),
        TextoSQL(n.MonedaCuo), 0, TextoSQL(n.CantVales), TextoSQL(n.ValorVales), TextoSQL(n.MonedaVal),
        QString(), bandera(n.Permuta), fecha, TextoSQL(n.Padron), TextoSQL(n.Matricula),
        TextoSQL(n.Banco), TextoSQL(n.Escribania), TextoSQL(n.Foto), TextoSQL(n.PadronPerm),
        TextoSQL(n.MatPerm), bandera(n.Permuta2), TextoSQL(n.PrecioPerm2), TextoSQL(n.PadronPerm2),
        TextoSQL(n.MatPerm2), TextoSQL(n.DatosPerm2), TextoSQL(n.MonedaPerm2), TextoSQL(n.Contacto),
        TextoSQL(n.PrecioChevrolet), comision(n.ComisionChevrolet), bandera(n.Leasing),
        TextoSQL(n.PrecioBanco), TextoSQL(n.Traslado), TextoSQL(n.Revendedor), bandera(n.TasaCero),
        TextoSQL(n.AnioPermuta1), TextoSQL(n.AnioPermuta2), TextoSQL(n.PrecioBYD),
        comision(n.ComisionBYD), bandera(n.Electrico), TextoSQL(n.Color), bandera(n.PagoEscr),
        TextoSQL(n.ValorPagoEscr), TextoSQL(n.MonedaPagoEscr),
    };
    std::vector<ValorColumna> r;
    for (size_t i = 0; i < std::size(kColumnas); ++i)
        if (tomada(kColumnas[i]))
            r.push_back({QString::fromUtf8(kColumnas[i]), todos[qsizetype(i)]});
    return r;
}

// "A = ?, B = ?" and the values in that order.
QString listaSet(const std::vector<ValorColumna>& columnas, QVariantList& params)
{
    QStringList partes;
    for (const ValorColumna& c : columnas) {
        partes << c.columna + QStringLiteral(" = ?");
        // Each fragment and its value are appended together, so the nth ? binds the nth value;
        // callers append any later parameter after these.
        params << c.valor;
    }
    return partes.join(QStringLiteral(", "));
}

// Each value of DatosNegocio with its column, in groups of the boxes that go
// together in the deal window; every other value stands alone.
struct Campo {
    const char* columna;
    // A pointer to either a text member or a flag member, so one table compares both kinds through
    // std::visit.
    std::variant<QString DatosNegocio::*, int DatosNegocio::*> valor;
};
using Grupo = std::vector<Campo>;

const std::vector<Grupo>& grupos()
{
    using D = DatosNegocio;
    // Names here are the unquoted table names (Año), which are what ModificarColumnasNegocio
    // matches once valores has stripped the quotes from kColumnas.
    static const std::vector<Grupo> todos = {
        {{"IdNegocio", &D::IdNegocio}},
        {{"IdCliente", &D::IdCliente}},
        {{"NombreCliente", &D::NombreCliente}},
        {{"Marca", &D::Marca}},
        {{"Modelo", &D::Modelo}},
        {{"Año", &D::Anio}},
        {{"PrecioVenta", &D::PrecioVenta}},
        {{"MonedaPV", &D::MonedaPV}},
        {{"Permuta", &D::Permuta}, {"DatosPermuta", &D::DatosPermuta}, {"PrecioPermuta", &D::PrecioPermuta},
         {"MonedaPer", &D::MonedaPer}, {"PadronPerm", &D::PadronPerm}, {"MatPerm", &D::MatPerm},
         {"AñoPermuta1", &D::AnioPermuta1}},
        {{"Entrega", &D::Entrega}},
        {{"MonedaEnt", &D::MonedaEnt}},
        {{"Saldo", &D::Saldo}},
        {{"MonedaSal", &D::MonedaSal}},
        {{"CantCuotas", &D::CantCuotas}, {"ValorCuotas", &D::ValorCuotas}, {"MonedaCuo", &D::MonedaCuo}},
        {{"CantVales", &D::CantVales}, {"ValorVales", &D::ValorVales}, {"MonedaVal", &D::MonedaVal}},
        {{"Padron", &D::Padron}},
        {{"Matricula", &D::Matricula}},
        {{"Fecha", &D::Fecha}},
        {{"Banco", &D::Banco}},
        {{"Escribania", &D::Escribania}},
        {{"Foto", &D::Foto}},
        {{"Permuta2", &D::Permuta2}, {"DatosPerm2", &D::DatosPerm2}, {"PrecioPerm2", &D::PrecioPerm2},
         {"PadronPerm2", &D::PadronPerm2}, {"MatPerm2", &D::MatPerm2}, {"MonedaPerm2", &D::MonedaPerm2},
         {"AñoPermuta2", &D::AnioPermuta2}},
        {{"Contacto", &D::Contacto}},
        {{"PrecioChevrolet", &D::PrecioChevrolet}},
        {{"ComisionChevrolet", &D::ComisionChevrolet}},
        {{"Leasing", &D::Leasing}},
        {{"PrecioBanco", &D::PrecioBanco}},
        {{"Traslado", &D::Traslado}},
        {{"Revendedor", &D::Revendedor}},
        {{"TasaCero", &D::TasaCero}},
        {{"PrecioBYD", &D::PrecioBYD}},
        {{"ComisionBYD", &D::ComisionBYD}},
        {{"Electrico", &D::Electrico}},
        {{"Color", &D::Color}},
        {{"PagoEscr", &D::PagoEscr}, {"ValorPagoEscr", &D::ValorPagoEscr}, {"MonedaPagoEscr", &D::MonedaPagoEscr}},
    };
    return todos;
}

bool igual(const Campo& c, const DatosNegocio& a, const DatosNegocio& b)
{
    // The generic lambda is instantiated for both member kinds; texts compare exactly, case and
    // spaces included.
    return std::visit([&](auto miembro) { return a.*miembro == b.*miembro; }, c.valor);
}

// Whether the window showed what the column stores: a Null as an empty box or
// an unticked check box, a text as it is, an amount as it is or in its fixed
// two-decimal form ("25.000" as "25000,00"), a flag as it is. Not so a box the
// load filled in place of what is stored: a default over a Null ("0,00", the
// first currency), an empty box over the texts of a trade-in that is off.
bool muestraLoGuardado(const Campo& c, const DatosNegocio& mostrado, const odbc::Value& guardado)
{
    if (const auto* texto = std::get_if<QString DatosNegocio::*>(&c.valor)) {
        const QString& mostrada = mostrado.*(*texto);
        if (guardado.isNull())
            return mostrada.isEmpty();
        // Stored "25.000" shown as "25000,00" counts as shown, since MontoFijo of the stored value
        // gives that text under a decimal comma; a "0,00" shown over a stored Null does not.
        return mostrada == guardado.toString() || mostrada == MontoFijo(guardado.toVariant());
    }
    const int mostrada = mostrado.*std::get<int DatosNegocio::*>(c.valor);
    // A flag shown as 0 matches a Null; otherwise the stored number must equal the shown flag.
    return guardado.isNull() ? mostrada == 0 : mostrada == guardado.toLongLong();
}

} // namespace

QStringList ColumnasCambiadas(const DatosNegocio& actual, const DatosNegocio& mostrado, const FilasLeidas& leida)
{
    QStringList columnas;
    for (const Grupo& g : grupos()) {
        // A group is looked at only when at least one member differs from what was shown; the ||
        // stops comparing at the first change.
        bool cambiado = false;
        for (const Campo& c : g)
            cambiado = cambiado || !igual(c, actual, mostrado);
        if (!cambiado)
            continue;
        for (const Campo& c : g) {
            const QString columna = QString::fromUtf8(c.columna);
            // IdNegocio is never written; an unchanged member is skipped only when it also showed
            // the stored value, so a default shown over a Null is written once its group changed.
            if (columna == QLatin1String("IdNegocio")
                || (igual(c, actual, mostrado) && muestraLoGuardado(c, mostrado, leida.valor(columna))))
                continue;
            columnas << columna;
        }
    }
    return columnas;
}

const QStringList& ColumnasRefinanciacion()
{
    static const QStringList columnas = {
        QStringLiteral("IdCliente"),  QStringLiteral("NombreCliente"), QStringLiteral("PrecioPermuta"),
        QStringLiteral("MonedaPer"),  QStringLiteral("Entrega"),       QStringLiteral("MonedaEnt"),
        QStringLiteral("Saldo"),      QStringLiteral("MonedaSal"),     QStringLiteral("CantCuotas"),
        QStringLiteral("ValorCuotas"), QStringLiteral("MonedaCuo"),    QStringLiteral("CantVales"),
        QStringLiteral("ValorVales"), QStringLiteral("MonedaVal"),     QStringLiteral("Fecha"),
        QStringLiteral("Banco"),      QStringLiteral("Escribania"),
    };
    return columnas;
}

QStringList ColumnasEdicionRefinanciacion(const DatosNegocio& actual, const DatosNegocio& mostrado)
{
    QStringList columnas;
    for (const Grupo& g : grupos())
        for (const Campo& c : g) {
            const QString columna = QString::fromUtf8(c.columna);
            // No grouping and no check against the stored row here: only columns of the
            // refinancing set whose box differs are taken.
            if (ColumnasRefinanciacion().contains(columna) && !igual(c, actual, mostrado))
                columnas << columna;
        }
    return columnas;
}

Edicion ModificarNegocioLeido(int idNeg, const FilasLeidas& leida, const DatosNegocio& negocio,
                              const QStringList& columnas)
{
    // The writer runs inside GuardarEdicion, which re-reads the row by kLecturaNegocio with idNeg.
    return GuardarEdicion(kLecturaNegocio, {idNeg}, leida,
                          [&] { ModificarColumnasNegocio(idNeg, negocio, columnas); });
}

int IngresarNegocio(const DatosNegocio& negocio)
{
    // IdNegocio's parameter goes first, ahead of those listaSet appends, matching the order of the
    // ? marks in the statement.
    QVariantList params{TextoSQL(negocio.IdNegocio)};
    const QString set = listaSet(valores(negocio), params);
    AbrirRs(QStringLiteral("insert into Negocios set IdNegocio = ?, ") + set, params);
    // LAST_INSERT_ID is per connection, so this reads the id of the insert just run on the same
    // connection.
    AbrirRs(QStringLiteral("select LAST_INSERT_ID() as IdNeg"));
    odbc::RecordSet& rs = *conexion().rs;
    rs.MoveFirst();
    return rs.field(QStringLiteral("IdNeg")).toInt();
}

int ModificarNegocio(int idNeg, const DatosNegocio& negocio)
{
    QVariantList params;
    const QString set = listaSet(valores(negocio), params);
    // The row id is appended after the SET values because its ? comes last.
    params << idNeg;
    AbrirRs(QStringLiteral("update Negocios set ") + set + QStringLiteral(" where IdNeg = ?"), params);
    return int((*conexion().rs).rowsAffected());
}

void ModificarColumnasNegocio(int idNeg, const DatosNegocio& negocio, const QStringList& columnas)
{
    QVariantList params;
    const QString set =
        listaSet(valores(negocio, [&](const QString& columna) { return columnas.contains(columna); }), params);
    // With no column taken the SET clause would be empty and the statement invalid, so nothing
    // runs.
    if (set.isEmpty())
        return;
    params << idNeg;
    AbrirRs(QStringLiteral("update Negocios set ") + set + QStringLiteral(" where IdNeg = ?"), params);
}

int ClienteDeNegocio(const QString& idNegocio)
{
    // The deal number can repeat, so ordering by IdNeg picks the row with the lowest IdNeg among
    // them.
    AbrirAux2(QStringLiteral("select IdCliente from Negocios where IdNegocio = ? order by IdNeg"), {TextoSQL(idNegocio)});
    auto& aux2 = (*conexion().aux2);
    // BOF on the freshly opened set means it holds no row.
    if (aux2.BOF())
        return -1;
    aux2.MoveFirst();
    return aux2.field(QStringLiteral("IdCliente")).toInt();
}

bool ExisteNegocio(const QString& idNegocio)
{
    AbrirAux4(QStringLiteral("select IdNeg from Negocios where IdNegocio = ? limit 1"), {TextoSQL(idNegocio)});
    return !(*conexion().aux4).BOF();
}

AltaNegocio IngresarNegocioNuevo(const QString& idNegocio,
                                 const std::function<std::optional<DatosNegocio>()>& completar)
{
    AltaNegocio resultado = AltaNegocio::Rechazado;
    odbc::runTransaction(Conn(), [&](odbc::Transaction& transaccion) {
        // Taken before the existence check, so a concurrent save of the same number waits here and
        // then sees this one's row.
        BloquearContadores();
        if (ExisteNegocio(idNegocio)) {
            resultado = AltaNegocio::Existe;
            return;
        }
        // completar runs again on each retry of the transaction, so it leaves no lasting effect
        // outside it.
        std::optional<DatosNegocio> negocio = completar();
        if (!negocio) {
            resultado = AltaNegocio::Rechazado;
            return;
        }
        negocio->IdNegocio = idNegocio;
        IngresarNegocio(*negocio);
        // Only the insert path commits; Existe and Rechazado return without committing.
        transaccion.commit();
        resultado = AltaNegocio::Ingresado;
    });
    return resultado;
}

bool EsNumeroRefinanciacion(const QString& idNegocio)
{
    // A number of plain digits, as nearly every deal number is, is 100000 or
    // more exactly when it has six digits or more after its leading zeros;
    // listings ask this of every row.
    qsizetype digitos = 0;
    // An empty text does not count as all digits and falls through to the amount reading.
    bool soloDigitos = !idNegocio.isEmpty();
    for (const QChar c : idNegocio) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            soloDigitos = false;
            break;
        }
        // Leading zeros are not counted: "0012345" has five digits and is no refinancing, while
        // "0123456" has six and is one.
        if (digitos > 0 || c != QLatin1Char('0'))
            ++digitos;
    }
    if (soloDigitos)
        return digitos >= 6;
    // A text holding anything but digits is read by the regional amount rule and compared as a
    // number.
    const std::optional<QString> numero = platform::Regional::instance().parseAmount(idNegocio);
    return numero && numero->toDouble() >= 100000.0;
}

bool EsCeroKmListado(const QString& padron, const QString& matricula)
{
    auto marca = [](const QString& t) {
        // Case-sensitive: "xx" or "ok" do not mark a new car.
        return t.contains(QLatin1String("XX"), Qt::CaseSensitive) || t.contains(QLatin1String("OK"), Qt::CaseSensitive);
    };
    return marca(padron) || marca(matricula);
}

bool EsCeroKmNegocio(const QString& padron, const QString& matricula)
{
    // Stricter than EsCeroKmListado: both texts need "XXX", so "XX" alone counts as a used car
    // here.
    return padron.contains(QLatin1String("XXX"), Qt::CaseSensitive)
        && matricula.contains(QLatin1String("XXX"), Qt::CaseSensitive);
}

bool EsMonto(const QString& texto) { return platform::Regional::instance().isAmount(texto); }

QString ComisionAGuardar(const QString& escrita)
{
    // A percentage has no digit grouping: its one "." or "," is its decimal
    // point ("1.175" is 1.175). Only a text with both reads by the typed rule.
    if (escrita.contains(QLatin1Char('.')) && escrita.contains(QLatin1Char(','))) {
        if (const auto decimal = platform::Regional::instance().parsePercentage(escrita))
            return *decimal;
    }
    // "1,175" gives "1.175"; "1.250" is left as it is.
    return QString(escrita).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString MontoFijo(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    const QString texto = valor.toString();
    // An empty stored text shows as empty rather than being read as zero.
    if (texto.isEmpty())
        return {};
    return platform::Regional::instance().fixedTyped(texto);
}

QString MontoFijoOCero(const QVariant& valor)
{
    // A Null gives the fixed form of a default Importe, the zero; anything else follows MontoFijo.
    if (valor.isNull())
        return platform::Importe().fijo();
    return MontoFijo(valor);
}

QString NumeroDeRevendedor(const QString& entrada)
{
    const int guion = entrada.indexOf(QLatin1Char('-'));
    // Only the first "-" splits: "12- A-B" gives "12"; an entry with no "-" comes back whole,
    // trimmed.
    return (guion < 0 ? entrada : entrada.left(guion)).trimmed();
}
