#pragma once
// An edit stored only over what its window read. A window that edits rows
// keeps them as it read them (FilasLeidas); its save reads them again, locking
// them, in the same transaction as its write (GuardarEdicion): when another
// workstation has saved those rows meanwhile (an edit, a deactivation, the
// photo folder change) nothing is written and the window says so
// (kAvisoOtroPuesto). The window's own writes to other tables (instalments,
// vouchers) never touch the rows it edits, so they never stop its save.

#include "platform/Odbc.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

class FilasLeidas {
public:
    // Nothing read.
    FilasLeidas() = default;
    // Every row of a result, every column as the server gave it (Null apart
    // from ""). Moves the cursor; it ends on the first row.
    static FilasLeidas deTodas(odbc::RecordSet& rs);
    // Only the current row.
    static FilasLeidas deFilaActual(const odbc::RecordSet& rs);

    bool vacia() const { return filas_.empty(); }
    // The value of a column (its name in any case) in the first row read; Null
    // when nothing was read or there is no such column.
    odbc::Value valor(const QString& columna) const;
    // The names of the columns that hold Null in the first row read: what an
    // edit window keeps Null where the person left its empty box as shown.
    QStringList nulas() const;
    // The same columns and the same rows, in any order, every value equal.
    bool operator==(const FilasLeidas& otras) const;

private:
    using Fila = std::vector<odbc::Value>;
    static Fila fila(const odbc::RecordSet& rs);
    QStringList columnas_;
    std::vector<Fila> filas_;
};

enum class Edicion {
    Guardada,   // the rows were as read: written and committed
    Cambiada,   // another workstation changed them: nothing written
    NoEsta,     // no row is there any more: nothing written
};

// One transaction on the open connection, run again from its start after a
// lock conflict: lectura (a select of every column of the rows the edit
// rewrites, with its values) is read again "for update"; no row gives NoEsta,
// rows that are not exactly leidas give Cambiada, and otherwise escribir runs
// (database work only) and the transaction commits.
Edicion GuardarEdicion(const QString& lectura, const QVariantList& valores, const FilasLeidas& leidas,
                       const std::function<void()>& escribir);

// What an edit window says when another workstation saved its rows meanwhile.
inline const QString kAvisoOtroPuesto = QStringLiteral(
    "Atención otro puesto modificó estos datos mientras estaban abiertos; ciérrelos y vuelva a abrirlos");
