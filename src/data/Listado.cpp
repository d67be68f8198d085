/*
 * Fills a Listing from one query inside the action guard, and builds the LIKE patterns and the
 * exact-contains condition that searches bind.
 */
#include "data/Listado.h"

#include "data/Accion.h"
#include "data/ModConexion.h"

bool LlenarListado(platform::Listing& listado, const QString& sql, const QVariantList& valores,
                   const EscribirFila& escribir, const FiltroFila& filtro)
{
    bool completo = false;
    EjecutarAccion([&] {
        AbrirConexion();
        AbrirRs(sql, valores);
        odbc::RecordSet& rs = *conexion().rs;
        const platform::ListingFill llenado(listado);
        listado.reserve(rs.recordCount());
        if (!rs.BOF()) {
            rs.MoveFirst();
            while (!rs.Eof()) {
                // With no filter, every record becomes a row.
                if (!filtro || filtro(rs)) {
                    listado.addRow();
                    escribir(rs);
                    listado.nextRow();
                }
                rs.MoveNext();
            }
        }
        CerrarConexion();
        completo = true;
    });
    // fillCompleted is called outside the guard, and only when the query ran and the connection
    // closed without error.
    if (completo)
        listado.fillCompleted();
    return completo;
}

QString Contiene(const QString& texto)
{
    // "\" is LIKE's escape character on the server: doubled, it stands for itself.
    QString patron = texto;
    patron.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    // A typed "a\b" becomes "%a\\b%", while "%" and "_" pass through as wildcards.
    return QStringLiteral("%") + patron + QStringLiteral("%");
}

QString PatronLiteral(const QString& texto)
{
    QString patron;
    patron.reserve(texto.size() * 2);
    for (QChar c : texto) {
        // "!" is the escape of kEscapeLiteral, so it is marked as well: "50%!" becomes "50!%!!".
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            patron += QLatin1Char('!');
        patron += c;
    }
    return patron;
}

QString CondicionContieneExacto(const QString& columna)
{
    return QStringLiteral("locate(?, convert(%1 using utf8mb4) collate utf8mb4_bin) > 0").arg(columna);
}
