#pragma once
// Import of commission rates ("Importar datos de Access"): every row of the
// table Comisiones of the file named by the import setting is appended to the
// server table Comisiones. The file may be an Access file or one of the
// program's own local files; the two are told apart by the file's first bytes.
//
// The source is read whole before the server is touched, so a missing file, a
// missing table or a file that cannot be read inserts nothing. An insert that
// fails part-way is reported with the number of rows already copied (they stay
// on the server); the closing message then does not show.

#include <QList>
#include <QString>
#include <QVariant>

// One row of the source's Comisiones as the file gives it (null for a missing value).
struct FilaComision {
    QVariant comision;
    QVariant institucion;
};

// Every row of the table Comisiones of the file, in the file's order. Throws
// platform::AccessFileError or platform::LocalFileError with a message for the user.
QList<FilaComision> LeerComisionesDeArchivo(const QString& archivo, const QString& password);

// The whole menu action: question, copy, closing message.
void ImportarDatosDeAccess();
