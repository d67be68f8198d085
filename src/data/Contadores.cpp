// The counters of ModVarios: the single row of Contadores holds the next
// customer, refinancing and reseller numbers. The row is created with the
// refinancing counter at 100000 (numbers from 100000 up mark refinancings);
// its key Fila = 1 keeps two workstations from ever creating two rows.
#include "data/ModVarios.h"

#include "data/ModConexion.h"

namespace {

using Abrir = void (*)(const QString&, const QVariantList&);

void CrearFilaContadores(Abrir abrir)
{
    abrir(QStringLiteral("insert ignore into Contadores set Fila = 1, Clientes = 1, Refinanciacion = 100000,"
                         " Revendedores = 1"),
          {});
}

int Leer(const char* columna, Abrir consulta, std::unique_ptr<odbc::RecordSet>& slotConsulta, Abrir alta)
{
    const QString sql = QStringLiteral("select * from Contadores ");
    consulta(sql, {});
    if (slotConsulta->BOF()) {
        CrearFilaContadores(alta);
        consulta(sql, {});
        if (slotConsulta->BOF())
            throw odbc::Error(QStringLiteral("No se pudo crear la fila de Contadores."));
    }
    slotConsulta->MoveFirst();
    return slotConsulta->field(QLatin1String(columna)).toInt();
}

// Takes the number and raises the counter in one statement; LAST_INSERT_ID
// keeps the raised value for this connection only.
int Sumar(const char* columna)
{
    const QString c = QLatin1String(columna);
    const QString subir = QStringLiteral("update Contadores set %1 = LAST_INSERT_ID(%1 + 1) ").arg(c);
    AbrirAux4(subir);
    if (conexion().aux4->rowsAffected() == 0) {
        CrearFilaContadores(AbrirAux4);
        AbrirAux4(subir);
    }
    AbrirAux4(QStringLiteral("select LAST_INSERT_ID() as Numero"));
    odbc::RecordSet& rs = *conexion().aux4;
    if (rs.BOF())
        throw odbc::Error(QStringLiteral("No se pudo leer el contador %1.").arg(c));
    rs.MoveFirst();
    return int(rs["Numero"].toLongLong() - 1);
}

} // namespace

void BloquearContadores()
{
    const QString bloquear = QStringLiteral("select Fila from Contadores where Fila = 1 for update");
    AbrirAux4(bloquear);
    if (conexion().aux4->BOF()) {
        CrearFilaContadores(AbrirAux4);
        AbrirAux4(bloquear);
        if (conexion().aux4->BOF())
            throw odbc::Error(QStringLiteral("No se pudo crear la fila de Contadores."));
    }
}

int LeerContadorClientes() { return Leer("Clientes", AbrirAux3, conexion().aux3, AbrirAux4); }
int LeerContadorRevendedores() { return Leer("Revendedores", AbrirAux3, conexion().aux3, AbrirAux4); }
int LeerContadorRefinanciacion() { return Leer("Refinanciacion", AbrirAux4, conexion().aux4, AbrirAux3); }
int SumarContadorClientes() { return Sumar("Clientes"); }
int SumarContadorRefinanciacion() { return Sumar("Refinanciacion"); }
int SumarContadorRevendedores() { return Sumar("Revendedores"); }
