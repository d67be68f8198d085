#pragma once
// The program's settings: an INI file under the user's configuration folder,
// ~/.config/Dravona/Dravona.conf ($XDG_CONFIG_HOME honoured).
//
//   [Servidor]    Driver, Host, Port, Database, User, Password, Option
//   [Local]       Archivo (the local file), Password (its database password)
//   [Importacion] ArchivoComisiones (the file commission rates are imported from)
//   [Regional]    FechaCorta, Hora, SeparadorDecimal
//   [Impresion]   PDF (true: print to PDF files), CarpetaPDF
//   [Membrete]    Logo (picture file), Direccion, Telefono, Mail, Instagram: the
//                 letterhead of the account statement
//
// A missing file or key takes the delivered value. Passwords are never logged,
// shown or put in a message. A file that holds a password and that the group or
// other users can read is refused (SettingsError), as database clients do with
// their password files.

#include "platform/Regional.h"

#include <QString>
#include <stdexcept>

namespace data {

struct ServerSettings {
    QString driver = QStringLiteral("MySQL ODBC 3.51 Driver");
    QString host;                  // no default
    int port = 3306;
    QString database = QStringLiteral("vantry_dravona");
    QString user = QStringLiteral("vantry_usudravona");
    QString password;              // no default
    int option = 16387;
};

struct PrintSettings {
    bool toPdf = false;            // true: reports are written as PDF files
    QString pdfFolder;             // where those files go
};

// The firm's letterhead on the account statement, read at each print.
struct LetterheadSettings {
    QString logo;                  // default: logoNegroQuorvel.jpg in dataFolder()
    QString address;               // footer line 1
    QString phone;                 // footer line 2
    QString email;                 // footer line 3
    QString instagram;             // footer line 4
};

struct Settings {
    ServerSettings server;
    QString localFilePath;         // default: Dravona.mdb in dataFolder()
    QString localFilePassword;     // no default
    QString commissionImportPath;  // no default
    platform::RegionalFormats regional;
    PrintSettings printing;
    LetterheadSettings letterhead;
};

// A settings file that cannot be used. what() is a Spanish sentence (UTF-8)
// fit for the user: it names the file and never holds a password.
class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// ~/.config/Dravona/Dravona.conf, or under $XDG_CONFIG_HOME when it is set.
QString defaultSettingsFilePath();
// The file in use: the default one unless a test pointed elsewhere.
QString settingsFilePath();
// Points the settings at another file (tests); an empty path restores the default.
// QSettings keeps a file it has read in memory and reads it again when its size
// or time of change differs: a test that rewrites a file by hand within the same
// millisecond with the same size should use a fresh file or saveSettings.
void setSettingsFilePath(const QString& path);
// The program's data folder: ~/.local/share/Dravona ($XDG_DATA_HOME honoured).
QString dataFolder();

// The full path of the local file chosen in the locator for this run; "" while
// none has been chosen (the settings' local file serves until then). The main
// window's baseDatos is this text.
QString& localFileChosen();

// The delivered values.
Settings defaultSettings();
// Reads the settings file in use; a missing file gives the delivered values.
// Throws SettingsError for a file that others can read and that holds a
// password, or that cannot be read or holds a value of the wrong kind.
Settings loadSettings();
Settings loadSettings(const QString& path);
// Writes every setting, the file readable by its owner only.
void saveSettings(const Settings& settings);
void saveSettings(const Settings& settings, const QString& path);

// Hands the regional formats to platform::Regional and the print settings to
// the printer (done once at start).
void applyRegionalSettings(const Settings& settings);
// At start: applies the regional formats of the settings file in use. A file
// that cannot be used leaves the defaults; the first action that connects
// reports it.
void applyRegionalSettingsAtStart();

// The ODBC connection string: Driver, Server, Port, Database, User, Password,
// Option, in that order, each value in braces ("}" doubled) and each key=value
// followed by ";", so no value can add or change a key. Holds the password:
// never log or show it.
QString buildConnectionString(const ServerSettings& server);

} // namespace data
