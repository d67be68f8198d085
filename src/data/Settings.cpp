/*
 * Reads, checks and writes the program's INI settings, and builds the ODBC connection string from
 * them. loadSettings starts from defaultSettings and overrides each key the file holds. Helpers
 * check numbers, flags and regional formats, and they throw SettingsError naming the key and the
 * file. The path comes from settingsFilePath, which a test can redirect through a file-wide
 * override. saveSettings makes the file owner-only before QSettings writes it, and
 * applyRegionalSettings hands the regional and print parts to the platform layer.
 */
#include "data/Settings.h"

#include "platform/Printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace data {

namespace {

// Empty means the default path. Only setSettingsFilePath changes it.
QString g_overridePath;

// Example: with XDG_CONFIG_HOME unset, or set to a relative "cfg", the home folder plus "/.config"
// is used.
QString xdgFolder(const char* variable, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // The XDG rules ignore a relative path.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return value;
    return QDir::homePath() + fallback;
}

// The text of a key. An unquoted value with a comma is read by QSettings as a
// list; its pieces are joined again.
QString text(const QSettings& ini, const QString& key, const QString& fallback)
{
    // A missing key gives fallback. A key present but empty gives "", not fallback.
    if (!ini.contains(key))
        return fallback;
    const QVariant v = ini.value(key);
    // Example: Host=a,b is read as a list of two and given back as "a,b".
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

[[noreturn]] void badValue(const QString& path, const QString& key, const QString& expected)
{
    // "Servidor/Port" gives the group Servidor and the name Port for the message.
    const QString group = key.section(QLatin1Char('/'), 0, 0);
    const QString name = key.section(QLatin1Char('/'), 1);
    throw SettingsError(
        QStringLiteral("El valor de %1 en [%2] del archivo de configuración %3 no es válido: "
                       "debe ser %4.")
            .arg(name, group, path, expected));
}

int whole(const QSettings& ini, const QString& path, const QString& key, int fallback, int min,
          int max, const QString& expected)
{
    if (!ini.contains(key))
        return fallback;
    bool ok = false;
    // The value is read as a 64-bit number before the range check, so a value past INT_MAX is
    // refused rather than cut down. Blanks around it are ignored, and an empty or non-numeric
    // value throws. Example: Port=70000 fails the 1..65535 check.
    const qlonglong n = text(ini, key, QString()).trimmed().toLongLong(&ok);
    if (!ok || n < min || n > max)
        badValue(path, key, expected);
    return int(n);
}

bool flag(const QSettings& ini, const QString& path, const QString& key, bool fallback)
{
    if (!ini.contains(key))
        return fallback;
    // Case and surrounding blanks are ignored, so " Sí " is true. Any word outside the two lists
    // throws.
    const QString t = text(ini, key, QString()).trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("si")
        || t == QString::fromUtf8("sí"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0") || t == QLatin1String("no"))
        return false;
    badValue(path, key, QStringLiteral("true o false"));
}

bool readableByOthers(const QString& path)
{
    const QFile::Permissions p = QFile::permissions(path);
    // Only the group and other read bits count. Write or execute bits alone do not refuse the
    // file.
    return p & (QFile::ReadGroup | QFile::ReadOther);
}

void refuseIfReadableByOthers(const QString& path)
{
    if (!readableByOthers(path))
        return;
    QString shellPath = path;
    // The path in the chmod hint is single-quoted only when it has a blank or a quote, and each '
    // becomes '\'' so the command pastes into a shell. Example: a'b c gives 'a'\''b c'.
    if (shellPath.contains(QLatin1Char(' ')) || shellPath.contains(QLatin1Char('\''))) {
        shellPath.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
        shellPath = QLatin1Char('\'') + shellPath + QLatin1Char('\'');
    }
    throw SettingsError(
        QStringLiteral("El archivo de configuración %1 guarda contraseñas y otros usuarios "
                       "pueden leerlo. Déjelo legible solo por su dueño con: chmod 600 %2")
            .arg(path, shellPath));
}

// A value for a key in braces, as ODBC reads it: "}" doubled.
QString braced(const QString& value)
{
    QString v = value;
    // Example: x}y gives {x}}y}.
    v.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

} // namespace

SettingsError::SettingsError(const QString& message)
    : std::runtime_error(message.toUtf8().toStdString())
{
}

QString defaultSettingsFilePath()
{
    return xdgFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"))
        + QStringLiteral("/Dravona/Dravona.conf");
}

QString settingsFilePath()
{
    return g_overridePath.isEmpty() ? defaultSettingsFilePath() : g_overridePath;
}

void setSettingsFilePath(const QString& path)
{
    g_overridePath = path;
}

QString dataFolder()
{
    return xdgFolder("XDG_DATA_HOME", QStringLiteral("/.local/share")) + QStringLiteral("/Dravona");
}

QString& localFileChosen()
{
    // One text per process, shared by every caller through the returned reference.
    static QString chosen;
    return chosen;
}

Settings defaultSettings()
{
    Settings s;
    s.localFilePath = dataFolder() + QStringLiteral("/Dravona.mdb");
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a documents folder, the PDF folder goes under the home folder.
    if (documents.isEmpty())
        documents = QDir::homePath();
    s.printing.pdfFolder = documents + QStringLiteral("/Dravona");
    s.letterhead.logo = dataFolder() + QStringLiteral("/logoNegroQuorvel.jpg");
    return s;
}

Settings loadSettings()
{
    return loadSettings(settingsFilePath());
}

Settings loadSettings(const QString& path)
{
    Settings s = defaultSettings();
    const QFileInfo info(path);
    // A missing file is not an error: the delivered values come back unchanged.
    if (!info.exists())
        return s;
    if (!info.isFile() || !info.isReadable())
        throw SettingsError(
            QStringLiteral("No se puede leer el archivo de configuración %1.").arg(path));

    // The file is parsed once here, and every read below uses this object. A parse failure shows
    // only in status().
    const QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw SettingsError(
            QStringLiteral("No se puede leer el archivo de configuración %1.").arg(path));

    // Before anything else: a file that holds a password is used only when
    // no other user can read it.
    if (!text(ini, QStringLiteral("Servidor/Password"), QString()).isEmpty()
        || !text(ini, QStringLiteral("Local/Password"), QString()).isEmpty())
        refuseIfReadableByOthers(path);

    // Each key falls back to the delivered value already in s, so a file may hold any subset of
    // keys.
    ServerSettings& v = s.server;
    v.driver = text(ini, QStringLiteral("Servidor/Driver"), v.driver);
    v.host = text(ini, QStringLiteral("Servidor/Host"), v.host);
    v.port = whole(ini, path, QStringLiteral("Servidor/Port"), v.port, 1, 65535,
                   QStringLiteral("un número de puerto entre 1 y 65535"));
    v.database = text(ini, QStringLiteral("Servidor/Database"), v.database);
    v.user = text(ini, QStringLiteral("Servidor/User"), v.user);
    v.password = text(ini, QStringLiteral("Servidor/Password"), v.password);
    // Option accepts any value from 0 up to INT_MAX.
    v.option = whole(ini, path, QStringLiteral("Servidor/Option"), v.option, 0, INT_MAX,
                     QStringLiteral("un número entero no negativo"));

    s.localFilePath = text(ini, QStringLiteral("Local/Archivo"), s.localFilePath);
    s.localFilePassword = text(ini, QStringLiteral("Local/Password"), s.localFilePassword);
    s.commissionImportPath =
        text(ini, QStringLiteral("Importacion/ArchivoComisiones"), s.commissionImportPath);

    platform::RegionalFormats& r = s.regional;
    r.shortDate = text(ini, QStringLiteral("Regional/FechaCorta"), r.shortDate);
    // The checks are case-sensitive: "dd/MM/yy" is refused for lacking yyyy, and "DD/MM/yyyy" for
    // lacking d.
    if (!r.shortDate.contains(QLatin1Char('d')) || !r.shortDate.contains(QLatin1Char('M'))
        || !r.shortDate.contains(QLatin1String("yyyy")))
        badValue(path, QStringLiteral("Regional/FechaCorta"),
                 QStringLiteral("un formato con día (d), mes (M) y año de cuatro cifras (yyyy)"));
    r.time = text(ini, QStringLiteral("Regional/Hora"), r.time);
    if (r.time.trimmed().isEmpty())
        badValue(path, QStringLiteral("Regional/Hora"),
                 QStringLiteral("un formato de hora como HH:mm:ss"));
    // The fallback is the current separator as text, so a missing key keeps it. Only a single ","
    // or "." passes, which makes at(0) below always valid.
    const QString sep = text(ini, QStringLiteral("Regional/SeparadorDecimal"),
                             QString(r.decimalSeparator));
    if (sep != QLatin1String(",") && sep != QLatin1String("."))
        badValue(path, QStringLiteral("Regional/SeparadorDecimal"),
                 QStringLiteral("una coma o un punto"));
    r.decimalSeparator = sep.at(0);

    s.printing.toPdf = flag(ini, path, QStringLiteral("Impresion/PDF"), s.printing.toPdf);
    s.printing.pdfFolder =
        text(ini, QStringLiteral("Impresion/CarpetaPDF"), s.printing.pdfFolder);

    LetterheadSettings& m = s.letterhead;
    m.logo = text(ini, QStringLiteral("Membrete/Logo"), m.logo);
    m.address = text(ini, QStringLiteral("Membrete/Direccion"), m.address);
    m.phone = text(ini, QStringLiteral("Membrete/Telefono"), m.phone);
    m.email = text(ini, QStringLiteral("Membrete/Mail"), m.email);
    m.instagram = text(ini, QStringLiteral("Membrete/Instagram"), m.instagram);

    return s;
}

void saveSettings(const Settings& settings)
{
    saveSettings(settings, settingsFilePath());
}

void saveSettings(const Settings& s, const QString& path)
{
    const QFileInfo info(path);
    // The parent folder is made first, since open below creates the file but not its folders.
    QDir().mkpath(info.absolutePath());
    // The file is made private before anything is written into it, so a
    // password is never in a file that others can read. QSettings keeps the
    // permissions of the file it replaces.
    const QByteArray native = QFile::encodeName(path);
    // A new file is created with mode 0600. Without O_TRUNC an existing file keeps its content
    // here, and QSettings rewrites it below.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw SettingsError(
            QStringLiteral("No se puede escribir el archivo de configuración %1.").arg(path));
    // fchmod acts on the descriptor just opened, so an existing file that others could read is
    // narrowed to 0600 as well.
    const bool privateNow = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!privateNow)
        throw SettingsError(
            QStringLiteral("No se puede proteger el archivo de configuración %1.").arg(path));

    // Every key is written, defaults included, so the saved file lists every setting.
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(QStringLiteral("Servidor/Driver"), s.server.driver);
    ini.setValue(QStringLiteral("Servidor/Host"), s.server.host);
    ini.setValue(QStringLiteral("Servidor/Port"), s.server.port);
    ini.setValue(QStringLiteral("Servidor/Database"), s.server.database);
    ini.setValue(QStringLiteral("Servidor/User"), s.server.user);
    ini.setValue(QStringLiteral("Servidor/Password"), s.server.password);
    ini.setValue(QStringLiteral("Servidor/Option"), s.server.option);
    ini.setValue(QStringLiteral("Local/Archivo"), s.localFilePath);
    ini.setValue(QStringLiteral("Local/Password"), s.localFilePassword);
    ini.setValue(QStringLiteral("Importacion/ArchivoComisiones"), s.commissionImportPath);
    ini.setValue(QStringLiteral("Regional/FechaCorta"), s.regional.shortDate);
    ini.setValue(QStringLiteral("Regional/Hora"), s.regional.time);
    ini.setValue(QStringLiteral("Regional/SeparadorDecimal"), QString(s.regional.decimalSeparator));
    ini.setValue(QStringLiteral("Impresion/PDF"), s.printing.toPdf);
    ini.setValue(QStringLiteral("Impresion/CarpetaPDF"), s.printing.pdfFolder);
    ini.setValue(QStringLiteral("Membrete/Logo"), s.letterhead.logo);
    ini.setValue(QStringLiteral("Membrete/Direccion"), s.letterhead.address);
    ini.setValue(QStringLiteral("Membrete/Telefono"), s.letterhead.phone);
    ini.setValue(QStringLiteral("Membrete/Mail"), s.letterhead.email);
    ini.setValue(QStringLiteral("Membrete/Instagram"), s.letterhead.instagram);
    // sync writes now, so a write failure shows in status() and is thrown here.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw SettingsError(
            QStringLiteral("No se puede escribir el archivo de configuración %1.").arg(path));
}

void applyRegionalSettings(const Settings& settings)
{
    // The formats go to the shared platform::Regional instance, and every later date or number
    // reading there uses them.
    platform::Regional::instance().setFormats(settings.regional);
    platform::setPrinterSettings(platform::PrinterSettings{settings.printing.toPdf, settings.printing.pdfFolder});
}

void applyRegionalSettingsAtStart()
{
    // Only SettingsError is caught. Any other exception thrown while loading still reaches the
    // caller.
    try {
        applyRegionalSettings(loadSettings());
    } catch (const SettingsError&) {
        // The defaults stay; the first action that connects reports the file.
    }
}

QString buildConnectionString(const ServerSettings& v)
{
    // The array's order fixes the order of the keys in the string. Port and Option become text and
    // are braced like the other values.
    const std::pair<const char*, QString> keys[] = {
        {"Driver", v.driver},
        {"Server", v.host},
        {"Port", QString::number(v.port)},
        {"Database", v.database},
        {"User", v.user},
        {"Password", v.password},
        {"Option", QString::number(v.option)},
    };
    QString out;
    for (const auto& [key, value] : keys)
        out += QLatin1String(key) + QLatin1Char('=') + braced(value) + QLatin1Char(';');
    return out;
}

} // namespace data
