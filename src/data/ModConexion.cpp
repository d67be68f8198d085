/*
 * Holds each thread's connection and record-set slots, opens and closes them, and runs statements
 * into the slots. The connection string comes from a settable provider or, by default, from the
 * settings file.
 */
#include "data/ModConexion.h"

#include "data/Settings.h"

namespace {

std::function<QString()>& provider()
{
    static std::function<QString()> p;
    return p;
}

QString defaultConnectionString()
{
    return data::buildConnectionString(data::loadSettings().server);
}

void abrirEn(std::unique_ptr<odbc::RecordSet>& slot, const QString& sql, const QVariantList& valores)
{
    // The slot's earlier rows are gone whatever the outcome of the new statement.
    slot = std::make_unique<odbc::RecordSet>();
    slot = Conn().execute(sql, valores);
}

void vaciar(std::unique_ptr<odbc::RecordSet>& slot)
{
    // A slot never opened, or already emptied, is skipped, so CerrarConexion can run twice.
    if (!slot)
        return;
    if (slot->isOpen())
        slot->Close();
    slot.reset();
}

} // namespace

Conexion& conexion()
{
    // One per thread: the program runs every action on the window thread; a
    // test that plays several workstations at once gives each thread its own.
    thread_local Conexion c;
    return c;
}

void setConnectionStringProvider(std::function<QString()> p)
{
    provider() = std::move(p);
}

QString connectionString()
{
    // With no provider set, the settings file is read afresh on every call.
    return provider() ? provider()() : defaultConnectionString();
}

odbc::Connection& Conn()
{
    auto& c = conexion().conn;
    // A connection object that has been closed counts as none.
    if (!c || !c->isOpen())
        throw odbc::Error(QStringLiteral("No hay una conexión abierta con el servidor."));
    return *c;
}

void AbrirConexion()
{
    auto& c = conexion();
    // The old connection is gone before the string is read, and the new one is stored only after
    // open returns. When the string is empty or open throws, conn stays empty and Conn() throws
    // afterwards.
    if (c.conn)
        c.conn->close();
    c.conn.reset();
    const QString cs = connectionString();
    if (cs.isEmpty())
        throw odbc::Error(QStringLiteral("Falta la configuración de la conexión con el servidor."));
    auto nueva = std::make_unique<odbc::Connection>();
    nueva->open(cs);
    c.conn = std::move(nueva);
}

void CerrarConexion()
{
    auto& c = conexion();
    // The slots are emptied while the connection is still open, before it closes.
    vaciar(c.rs);
    vaciar(c.aux);
    vaciar(c.aux2);
    vaciar(c.aux3);
    vaciar(c.aux4);
    vaciar(c.aux5);
    vaciar(c.aux6);
    if (!c.conn)
        return;
    if (c.conn->isOpen())
        c.conn->close();
    c.conn.reset();
}

void AbrirRs(const QString& sql, const QVariantList& valores) { abrirEn(conexion().rs, sql, valores); }
void AbrirAux(const QString& sql, const QVariantList& valores) { abrirEn(conexion().aux, sql, valores); }
void AbrirAux2(const QString& sql, const QVariantList& valores) { abrirEn(conexion().aux2, sql, valores); }
void AbrirAux3(const QString& sql, const QVariantList& valores) { abrirEn(conexion().aux3, sql, valores); }
void AbrirAux4(const QString& sql, const QVariantList& valores) { abrirEn(conexion().aux4, sql, valores); }
