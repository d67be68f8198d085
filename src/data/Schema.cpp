/*
 * Brings a MySQL server's schema up to date from numbered SQL files. archivos lists the files and
 * orders them by their leading number, and Sentencias cuts each file into single statements.
 * Aplicar runs every file whose number SchemaVersion does not hold, then records that number.
 * ActualizarServidor first connects without a database to create it, then reconnects to it and
 * calls Aplicar. A failing statement stops the run with the file's name in the message, and that
 * file stays unrecorded.
 */
#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace schema {

namespace {

int numeroDe(const QString& archivo)
{
    // The number before the first underscore of the file name: "012_clientes.sql" gives 12.
    return QFileInfo(archivo).fileName().section(QLatin1Char('_'), 0, 0).toInt();
}

QString leer(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw odbc::Error(QStringLiteral("No se pudo leer el archivo del esquema %1.").arg(ruta));
    return QString::fromUtf8(f.readAll());
}

} // namespace

QStringList archivos()
{
    QDir dir(QStringLiteral(DRAVONA_MIGRATIONS_DIR));
    // Only names made of digits, an underscore, anything, then ".sql" count; other .sql files in
    // the folder are skipped.
    static const QRegularExpression nombre(QStringLiteral("^\\d+_.*\\.sql$"));
    QStringList out;
    for (const QString& f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        if (nombre.match(f).hasMatch())
            out << dir.filePath(f);
    // Sorting by number rather than by name puts "10_x.sql" after "9_x.sql". std::sort is not
    // stable, so two files with the same number may come in either order.
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return numeroDe(a) < numeroDe(b); });
    if (out.isEmpty())
        throw odbc::Error(QStringLiteral("No se encontraron los archivos del esquema en %1.").arg(dir.path()));
    return out;
}

QString identificador(const QString& nombre)
{
    QString q = nombre;
    // Example: a`b becomes `a``b`, so a backquote in the name cannot end the identifier.
    q.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + q + QLatin1Char('`');
}

void CrearBaseDeDatos(odbc::Connection& c, const QString& nombre)
{
    c.exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci")
               .arg(identificador(nombre)));
}

QStringList Sentencias(const QString& texto)
{
    QStringList out;
    QString actual;
    bool tieneCodigo = false;
    QChar comilla;
    const int n = texto.size();
    for (int i = 0; i < n; ++i) {
        const QChar ch = texto[i];
        // Inside a quote every character is kept as it is. A backslash carries the next character
        // along, except inside backquotes. A doubled quote character stays inside the quote.
        if (!comilla.isNull()) {
            actual += ch;
            if (ch == QLatin1Char('\\') && comilla != QLatin1Char('`') && i + 1 < n) {
                actual += texto[++i];
            } else if (ch == comilla) {
                if (i + 1 < n && texto[i + 1] == comilla)
                    actual += texto[++i];
                else
                    comilla = QChar();
            }
            continue;
        }
        // "--" starts a comment only when a blank or the end of text follows it, so "--x" stays
        // code. The comment becomes a newline so the words around it stay apart.
        if (ch == QLatin1Char('-') && i + 1 < n && texto[i + 1] == QLatin1Char('-')
            && (i + 2 >= n || texto[i + 2].isSpace())) {
            while (i < n && texto[i] != QLatin1Char('\n'))
                ++i;
            actual += QLatin1Char('\n');
            continue;
        }
        if (ch == QLatin1Char('#')) {
            while (i < n && texto[i] != QLatin1Char('\n'))
                ++i;
            actual += QLatin1Char('\n');
            continue;
        }
        if (ch == QLatin1Char('/') && i + 1 < n && texto[i + 1] == QLatin1Char('*')) {
            int fin = texto.indexOf(QLatin1String("*/"), i + 2);
            i = fin < 0 ? n : fin + 1;
            actual += QLatin1Char(' ');
            continue;
        }
        // A ";" here is outside any quote or comment. A piece with no code, such as the gap in
        // ";;" or a comment alone, is dropped.
        if (ch == QLatin1Char(';')) {
            if (tieneCodigo)
                out << actual.trimmed();
            actual.clear();
            tieneCodigo = false;
            continue;
        }
        // The opening quote character is kept, and the quoted text marks the piece as code.
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`'))
            comilla = ch;
        if (!ch.isSpace())
            tieneCodigo = true;
        actual += ch;
    }
    // The last statement needs no closing ";".
    if (tieneCodigo)
        out << actual.trimmed();
    return out;
}

QStringList Aplicar(odbc::Connection& c)
{
    // The record table is made first, so the version lookup below also works on a new, empty
    // database.
    c.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS SchemaVersion ("
        " Version INT NOT NULL PRIMARY KEY,"
        " Archivo VARCHAR(255) NOT NULL,"
        " Aplicada DATETIME NOT NULL"
        ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci"));
    QStringList aplicados;
    for (const QString& ruta : archivos()) {
        const int version = numeroDe(ruta);
        // Each version is looked up on its own, and the file is skipped when the lookup is not at
        // BOF. A file is recorded only after all its statements ran, so a failed file starts again
        // from its first statement on the next run.
        auto hecho = c.execute(QStringLiteral("SELECT Version FROM SchemaVersion WHERE Version = ?"), {version});
        if (!hecho->BOF())
            continue;
        const QString nombre = QFileInfo(ruta).fileName();
        for (const QString& sentencia : Sentencias(leer(ruta))) {
            try {
                c.exec(sentencia);
            } catch (const odbc::Error& e) {
                // The file name goes before the server's message, and the SQL state is kept.
                throw odbc::Error(QStringLiteral("%1: %2").arg(nombre, e.message()), e.sqlState());
            }
        }
        c.exec(QStringLiteral("INSERT INTO SchemaVersion SET Version = ?, Archivo = ?, Aplicada = NOW()"),
               {version, nombre});
        aplicados << nombre;
    }
    return aplicados;
}

QStringList ActualizarServidor(const data::ServerSettings& servidor)
{
    // A blank database name is refused before any connection is made.
    if (servidor.database.trimmed().isEmpty())
        throw odbc::Error(QStringLiteral("La configuración no indica la base de datos."));
    {
        // The first connection names no database, since it may not exist yet. That connection
        // leaves scope at the closing brace, before the second one opens.
        data::ServerSettings sinBase = servidor;
        sinBase.database.clear();
        odbc::Connection c;
        c.open(data::buildConnectionString(sinBase));
        CrearBaseDeDatos(c, servidor.database);
    }
    odbc::Connection c;
    c.open(data::buildConnectionString(servidor));
    return Aplicar(c);
}

} // namespace schema
