/*
 * Rewrites the stored photo path of every deal so it points into a folder picked from drive and
 * directory lists, keeping each file name. build wires the lists so that a new drive resets the
 * directory list, and any change copies the path into Text1. onActivate starts both lists at the
 * home drive. Command2_Click confirms, then in one transaction reads the deals that have a photo,
 * computes each new path with RutaEnCarpeta and writes the paths back in batched updates. The
 * helpers split a path on whichever of "\" and "/" appears last.
 */
#include "deals/frmCambioRutaFotos.h"

#include "data/Accion.h"
#include "data/ModConexion.h"
#include "data/ModVarios.h"
#include "platform/Appearance.h"
#include "platform/Listing.h"
#include "platform/MessageService.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>

using namespace platform;

namespace {

QChar ultimoSeparador(const QString& ruta)
{
    // The separator whose last occurrence lies further right wins. With neither present, both
    // searches give -1, so "/" is returned. "C:\Fotos\a.jpg" gives "\".
    return ruta.lastIndexOf(QLatin1Char('\\')) > ruta.lastIndexOf(QLatin1Char('/')) ? QLatin1Char('\\')
                                                                                     : QLatin1Char('/');
}

} // namespace

QString ArchivoDeFoto(const QString& foto) { return TextoTrasUltimo(foto, ultimoSeparador(foto)); }

QString RutaEnCarpeta(const QString& foto, const QString& carpeta)
{
    const QString archivo = ArchivoDeFoto(foto);
    // A path ending in its separator has no file name, and the caller skips such rows.
    if (archivo.isEmpty())
        return {};
    const QChar separador = ultimoSeparador(carpeta);
    // The folder's own last separator joins the parts. Foto "C:\Viejas\auto.jpg" with carpeta
    // "D:\Nuevas" gives "D:\Nuevas\auto.jpg"; "D:\Nuevas\" gets no second separator; a bare
    // "fotos" gets "fotos/auto.jpg".
    return carpeta.endsWith(separador) ? carpeta + archivo : carpeta + separador + archivo;
}

void frmCambioRutaFotos::build()
{
    setCaption(QStringLiteral("Configuración de carpeta de Fotos"));
    setBorder(Border::FixedSingle);
    setClientSize(8370, 5340);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    addSalirMenu(addMenuBar(), *this);

    auto* destino = control<QGroupBox>(client(), QStringLiteral("Frame1"), 120, 120, 8130, 3735);
    destino->setTitle(QStringLiteral("Seleccione la carpeta destino"));
    auto* unidades = control<QGroupBox>(destino, QStringLiteral("Frame2"), 120, 300, 3255, 855);
    unidades->setTitle(QStringLiteral("Unidades"));
    drvLocalizador = control<DriveListBox>(unidades, QStringLiteral("drvLocalizador"), 120, 360, 3015, 315);
    auto* directorios = control<QGroupBox>(destino, QStringLiteral("Frame3"), 3480, 300, 4530, 3315);
    directorios->setTitle(QStringLiteral("Directorios"));
    dirLocalizador = control<DirListBox>(directorios, QStringLiteral("dirLocalizador"), 120, 360, 4290, 2835);

    control<QLabel>(client(), QStringLiteral("Label1"), 120, 4080, 1455, 255)->setText(QStringLiteral("Carpeta nueva :"));
    Text1 = control<QLineEdit>(client(), QStringLiteral("Text1"), 1560, 4020, 5175, 330);
    Text2 = control<QLineEdit>(client(), QStringLiteral("Text2"), 1560, 4500, 2000, 330);
    // Text2 stays hidden; it only receives the file name of each row as it is rewritten.
    Text2->setVisible(false);
    Command2 = control<QPushButton>(client(), QStringLiteral("Command2"), 6840, 3960, 1335, 435);
    Command2->setText(QStringLiteral("Cambiar"));

    QObject::connect(drvLocalizador, &DriveListBox::driveChanged, window(), [this](const QString& raiz) {
        // The directory list moves to the new drive's root before Text1 copies its path.
        dirLocalizador->setPath(raiz);
        Text1->setText(dirLocalizador->path());
    });
    QObject::connect(dirLocalizador, &DirListBox::pathChanged, window(),
                     [this](const QString& ruta) { Text1->setText(ruta); });
    QObject::connect(Command2, &QPushButton::clicked, window(), [this] { Command2_Click(); });
}

void frmCambioRutaFotos::onActivate()
{
    // The lists start at the user's own place.
    drvLocalizador->setDrive(DriveListBox::homeDrive());
    // The drive is set first because the directory list takes its starting path from it.
    dirLocalizador->setPath(drvLocalizador->drive());
    Text1->setText(dirLocalizador->path());
}

void frmCambioRutaFotos::Command2_Click()
{
    const QString carpeta = Text1->text();
    // With an empty folder nothing is asked and nothing changes.
    if (carpeta.isEmpty())
        return;
    if (!msgAsk(QStringLiteral("Desea cambiar la carpeta donde se guardan las fotos")))
        return;
    // Every path changes, or none does. The rows are read with their locks, so a
    // photo another workstation is saving meanwhile is moved, not overwritten.
    const bool hecho = EjecutarAccion([&] {
        AbrirConexion();
        odbc::runTransaction(Conn(), [&](odbc::Transaction& transaccion) {
            // Only the deals with a photo are read, locked and rewritten.
            AbrirRs(QStringLiteral("select IdNeg, Foto from Negocios where length(Foto) > 0 for update"));
            odbc::RecordSet& rs = *conexion().rs;
            // The new paths go out in statements of up to kPorSentencia rows:
            // "update ... set Foto = case IdNeg when ? then ? ... end where IdNeg in (...)".
            constexpr int kPorSentencia = 500;
            // casos holds id and path pairs in row order for the "when ? then ?" markers, and ids
            // holds the same ids for the "in" list. Passing casos followed by ids gives 3n values
            // for n rows.
            QVariantList casos, ids;
            const auto escribir = [&] {
                if (ids.isEmpty())
                    return;
                QStringList marcas;
                for (qsizetype i = 0; i < ids.size(); ++i)
                    marcas << QStringLiteral("?");
                // For two rows the statement reads "... case IdNeg when ? then ? when ? then ? end
                // where IdNeg in (?,?)" with the values id1, path1, id2, path2, id1, id2.
                AbrirAux3(QStringLiteral("update Negocios set Foto = case IdNeg")
                              + QStringLiteral(" when ? then ?").repeated(ids.size())
                              + QStringLiteral(" end where IdNeg in (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')'),
                          casos + ids);
                // Both lists are emptied so that the next batch starts from nothing.
                casos.clear();
                ids.clear();
            };
            // A record set at BOF holds no rows, so only the final flush runs, and it returns at
            // once on empty ids.
            if (!rs.BOF()) {
                rs.MoveFirst();
                while (!rs.Eof()) {
                    const QString foto = TextoSQL(rs[QStringLiteral("Foto")].toVariant());
                    if (!foto.isEmpty()) {
                        Text2->setText(ArchivoDeFoto(foto));
                        const QString nueva = RutaEnCarpeta(foto, carpeta);
                        // Rows whose photo text is empty or holds no file name keep their stored
                        // path.
                        if (!nueva.isEmpty()) {
                            const qlonglong id = rs[QStringLiteral("IdNeg")].toLongLong();
                            casos << id << nueva;
                            ids << id;
                            // The full batch is written as soon as it reaches kPorSentencia, here
                            // 500, and the loop goes on.
                            if (ids.size() == kPorSentencia)
                                escribir();
                        }
                    }
                    rs.MoveNext();
                }
            }
            // This writes the last, partial batch before the commit.
            escribir();
            transaccion.commit();
        });
        CerrarConexion();
    });
    // The success message shows only when the whole action succeeded.
    if (hecho)
        msgInfo(QStringLiteral("La carpeta se cambió de ubicación con exito"));
}
