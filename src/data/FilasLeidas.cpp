/*
 * Keeps the rows a window read as plain values and compares them again at save time. deTodas and
 * deFilaActual copy names and values, and operator== compares two reads as multisets of rows.
 * GuardarEdicion rereads with a lock inside a transaction and writes only when the reread equals
 * the kept read.
 */
#include "data/FilasLeidas.h"

#include "data/ModConexion.h"

FilasLeidas::Fila FilasLeidas::fila(const odbc::RecordSet& rs)
{
    Fila f;
    f.reserve(size_t(rs.fieldCount()));
    for (int i = 0; i < rs.fieldCount(); ++i)
        f.push_back(rs.at(i));
    return f;
}

FilasLeidas FilasLeidas::deTodas(odbc::RecordSet& rs)
{
    FilasLeidas leidas;
    // Column names are taken even when no row comes, so two empty reads of the same query compare
    // equal.
    for (int i = 0; i < rs.fieldCount(); ++i)
        leidas.columnas_ << rs.fieldName(i);
    if (rs.BOF())
        return leidas;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        leidas.filas_.push_back(fila(rs));
    rs.MoveFirst();
    return leidas;
}

FilasLeidas FilasLeidas::deFilaActual(const odbc::RecordSet& rs)
{
    FilasLeidas leidas;
    for (int i = 0; i < rs.fieldCount(); ++i)
        leidas.columnas_ << rs.fieldName(i);
    leidas.filas_.push_back(fila(rs));
    return leidas;
}

odbc::Value FilasLeidas::valor(const QString& columna) const
{
    if (filas_.empty())
        return odbc::Value::null();
    // The loop stops at the shorter of names and values, so a column past the end of a shorter row
    // gives Null.
    for (qsizetype i = 0; i < columnas_.size() && size_t(i) < filas_.front().size(); ++i)
        if (columnas_[i].compare(columna, Qt::CaseInsensitive) == 0)
            return filas_.front()[size_t(i)];
    return odbc::Value::null();
}

QStringList FilasLeidas::nulas() const
{
    QStringList nulas;
    if (filas_.empty())
        return nulas;
    for (qsizetype i = 0; i < columnas_.size() && size_t(i) < filas_.front().size(); ++i)
        if (filas_.front()[size_t(i)].isNull())
            nulas << columnas_[i];
    return nulas;
}

bool FilasLeidas::operator==(const FilasLeidas& otras) const
{
    if (columnas_ != otras.columnas_ || filas_.size() != otras.filas_.size())
        return false;
    // Rows without a key of their own may come in another order: each row here
    // is matched with an equal row there not matched yet.
    std::vector<bool> usada(otras.filas_.size(), false);
    // Each kept row claims one unused equal row: {A, A, B} against {A, B, B} fails at the second
    // A, though every row has an equal there.
    for (const Fila& f : filas_) {
        bool hallada = false;
        for (size_t j = 0; j < otras.filas_.size() && !hallada; ++j) {
            if (!usada[j] && otras.filas_[j] == f) {
                usada[j] = true;
                hallada = true;
            }
        }
        if (!hallada)
            return false;
    }
    return true;
}

Edicion GuardarEdicion(const QString& lectura, const QVariantList& valores, const FilasLeidas& leidas,
                       const std::function<void()>& escribir)
{
    // The result is set on every path of the transaction body, so a rerun after a conflict leaves
    // the result of its last run.
    Edicion resultado = Edicion::NoEsta;
    odbc::runTransaction(Conn(), [&](odbc::Transaction& transaccion) {
        // A locking read sees the newest saved rows and holds them until the
        // write is committed, so no other save comes between the two.
        const std::unique_ptr<odbc::RecordSet> ahora =
            Conn().execute(lectura + QStringLiteral(" for update"), valores);
        const FilasLeidas actuales = FilasLeidas::deTodas(*ahora);
        if (actuales.vacia()) {
            resultado = Edicion::NoEsta;
            return;
        }
        if (!(actuales == leidas)) {
            resultado = Edicion::Cambiada;
            return;
        }
        // escribir runs inside the same transaction, after the check, and the commit is reached
        // only if it returns without throwing.
        escribir();
        transaccion.commit();
        resultado = Edicion::Guardada;
    });
    return resultado;
}
