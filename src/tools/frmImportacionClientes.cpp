/*
 * Imports a spreadsheet of members into the Clientes table of the local file named in the
 * settings. The user picks an .xls file in the chooser; a click stores its path and a double click
 * also starts the import. The import opens the local file and the workbook, then inserts one row
 * per filled cell of column 1, numbering Ident from 1, inside a single transaction that is
 * committed even after a failure.
 */
#include "tools/frmImportacionClientes.h"

#include "data/Settings.h"
#include "platform/Appearance.h"
#include "platform/Listing.h"
#include "platform/LocalFile.h"
#include "platform/MessageService.h"
#include "platform/Workbook.h"
#include "tools/ModBase.h"

#include <QDir>
#include <QGroupBox>

using namespace platform;

namespace {

// A cell counts as empty when it is null or its text is empty; the first such cell in column 1
// ends the import.
bool vacia(const QVariant& celda)
{
    return celda.isNull() || celda.toString().isEmpty();
}

// Numeric cells come as doubles; formatting with 15 significant digits turns 12345.0 into "12345"
// rather than a trailing decimal or an exponent.
QString texto(const QVariant& celda)
{
    if (celda.typeId() == QMetaType::Double)
        return QString::number(celda.toDouble(), 'g', 15);
    return celda.toString();
}

} // namespace

void frmImportacionClientes::build()
{
    setCaption(QStringLiteral("Importación de listas de socios"));
    setBorder(Border::FixedTool);
    setBackColor(vbColor(0x00E0E0E0));
    setClientSize(6600, 5100);
    addSalirMenu(addMenuBar(), *this);

    auto* marco = control<QGroupBox>(client(), QStringLiteral("Frame1"), 120, 120, 6360, 4200);
    marco->setTitle(QStringLiteral("Seleccionar Planilla"));
    // The chooser lists only files matching *.xls.
    const FileChooser lists = buildFileChooser(marco, QStringLiteral("dirImportar"), QStringLiteral("drvImportar"),
                                               QStringLiteral("filImportar"), QStringLiteral("*.xls"));
    dirImportar = lists.folders;
    drvImportar = lists.drives;
    filImportar = lists.files;

    cmdImportar = control<QPushButton>(client(), QStringLiteral("cmdImportar"), 5040, 4440, 1440, 375);
    cmdImportar->setText(QStringLiteral("Aceptar"));
    QObject::connect(cmdImportar, &QPushButton::clicked, window(), [this] { cmdImportar_Click(); });

    // A single click only remembers the file; a double click remembers it and imports at once.
    QObject::connect(filImportar, &FileListBox::fileClicked, window(), [this](const QString&) { filImportar_Click(); });
    QObject::connect(filImportar, &FileListBox::fileDoubleClicked, window(), [this](const QString&) {
        filImportar_Click();
        cmdImportar_Click();
    });
}

void frmImportacionClientes::onActivate()
{
    // The windows start at the user's home folder.
    FileChooser{drvImportar, dirImportar, filImportar}.startAtHome();
}

// archivo keeps the last file picked, so Aceptar imports that file even after the list moves to
// another folder.
void frmImportacionClientes::filImportar_Click()
{
    const QString nombre = filImportar->fileName();
    if (!nombre.isEmpty())
        archivo = QDir(filImportar->path()).filePath(nombre);
}

void frmImportacionClientes::cmdImportar_Click()
{
    // Without a picked file the button does nothing and asks nothing.
    if (archivo.isEmpty())
        return;
    if (!msgAsk(QStringLiteral("Desea importar la planilla")))
        return;

    std::shared_ptr<LocalFile> local;
    std::unique_ptr<XlsWorkbook> libro;
    try {
        // The file named in the settings is used, not the one chosen in the locator, and it is
        // created with its tables when missing.
        const BaseLocal base = BaseLocalDeAjustes();
        local = LocalFile::open(base.archivo, base.password);
        libro = std::make_unique<XlsWorkbook>(archivo);
    } catch (const data::SettingsError& e) {
        msgError(e.message());
        return;
    } catch (const LocalFileError& e) {
        msgError(e.message());
        return;
    } catch (const WorkbookError& e) {
        msgError(e.message());
        return;
    }

    // Rows are written one by one in a single transaction; rows written before a
    // failure are kept.
    siguienteIdent = 1;
    int escritas = 0;
    try {
        local->execute(QStringLiteral("BEGIN"));
        // Rows are read down column 1 until its first empty cell; with names in rows 1 to 3 and
        // row 4 empty, three clients are inserted with Ident 1, 2 and 3.
        for (int fila = 1;; ++fila) {
            const QVariant nombre = libro->cell(fila, 1);
            if (vacia(nombre))
                break;
            // Column 2 only decides the name: when it is empty the client's Nombre is a single
            // space, otherwise the text of column 1.
            const QVariant otra = libro->cell(fila, 2);
            const QString xx = QStringLiteral("xx");
            local->execute(QStringLiteral("INSERT INTO Clientes (Ident, Nombre, Cedula, Ciudad, Rut, Direccion,"
                                          " Telefono, Mail, Celular, Numero, CuentaP, CuentaD, Activo)"
                                          " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {qlonglong(siguienteIdent), vacia(otra) ? QStringLiteral(" ") : texto(nombre), xx, xx, xx,
                            xx, xx, xx, xx, xx, 0, 0, 1});
            ++escritas;
            siguienteIdent = siguienteIdent + 1;
        }
        local->execute(QStringLiteral("COMMIT"));
    } catch (const std::runtime_error& e) {
        // The error text is kept for the message, then the rows written so far are committed.
        QString detalle = QString::fromUtf8(e.what());
        try {
            local->execute(QStringLiteral("COMMIT"));
        } catch (const LocalFileError& fin) {
            // If that commit fails too, the reported count drops to 0 and its error replaces the
            // first one.
            escritas = 0;   // the rows could not be kept
            detalle = fin.message();
        }
        msgError(QStringLiteral("La importación no se completó: se importaron %1 filas.\n%2").arg(escritas).arg(detalle));
        return;
    }
    msgInfo(QStringLiteral("La planilla se importo con éxito"));
    // The window closes only after a complete import; after a failure it stays open.
    unload();
}
