// The photo folder change: how a stored path takes the new folder, and the
// rewrite of every deal's path in one transaction.
#include "data/ModConexion.h"
#include "deals/frmCambioRutaFotos.h"
#include "platform/Form.h"
#include "platform/MessageService.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <latch>
#include <thread>

using platform::MsgIcon;

namespace {

// RutaEnCarpeta takes the file name after whichever separator, slash or backslash, comes last in
// the stored path. It joins that name to the folder with the separator the folder uses, and adds
// none when the folder already ends in one. For example, in "C:\FOTOS\sub/auto.jpg" the "/" comes
// after the last "\", so the name is "auto.jpg" and "/srv" gives "/srv/auto.jpg". An empty
// expected result means the stored value is left unchanged.
TEST(CambioRutaFotos, StoredPathsTakeTheNewFolderWithItsOwnSeparator)
{
    const struct { const char* foto; const char* carpeta; const char* nueva; } casos[] = {
        {"C:\\Fotos\\2019\\auto.jpg", "D:\\Imagenes", "D:\\Imagenes\\auto.jpg"},
        {"C:\\Fotos\\2019\\auto.jpg", "/home/ana/fotos", "/home/ana/fotos/auto.jpg"},
        {"/home/ana/fotos/camión 1.png", "D:\\Imagenes\\", "D:\\Imagenes\\camión 1.png"},
        {"/home/ana/fotos/auto.jpg", "/srv/fotos/", "/srv/fotos/auto.jpg"},
        {"C:\\FOTOS\\sub/auto.jpg", "/srv", "/srv/auto.jpg"},          // the later separator counts
        {"/srv/a\\b.jpg", "/srv", "/srv/b.jpg"},
        {"auto.jpg", "/srv", ""},                                    // no file name: left alone
        {"C:\\FOTOS\\", "/srv", ""},
        {"", "/srv", ""},
    };
    // The streamed text names the failing case, which EXPECT_EQ alone would not show for a row of
    // this table.
    for (const auto& c : casos)
        EXPECT_EQ(RutaEnCarpeta(QString::fromUtf8(c.foto), QString::fromUtf8(c.carpeta)),
                  QString::fromUtf8(c.nueva))
            << c.foto << " -> " << c.carpeta;
}

class CambioRutaFotosDb : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Messages go to a recorder, so the tests can read their texts and icons. install returns
        // the service it replaced, and TearDown puts that service back.
        mensajes = std::make_shared<platform::RecordingMessageService>();
        previos = platform::MessageService::install(mensajes);
    }
    void TearDown() override
    {
        // The hook lambda set in cambiar captures the form and cambiar's argument by reference, so
        // it is cleared before anything else is torn down.
        platform::Form::setModalHook({});
        platform::FormRegistry::reset();
        platform::MessageService::install(previos);
        DatabaseTest::TearDown();
    }
    void insertar(const QString& numero, const QVariant& foto)
    {
        // An invalid QVariant is passed to store a Null photo, as deal 4 below does.
        db->exec(QStringLiteral("insert into Negocios set IdNegocio = ?, Foto = ?"), {numero, foto});
    }
    QVariant foto(const QString& numero)
    {
        return db->scalar(QStringLiteral("select Foto from Negocios where IdNegocio = ?"), {numero}).toVariant();
    }
    void cambiar(const QString& carpeta)
    {
        auto& f = platform::form<frmCambioRutaFotos>();
        // The hook runs while the form is shown modally. It types the folder and presses Command2,
        // so the whole change, confirmation included, runs inside showModal at the next line.
        platform::Form::setModalHook([&](platform::Form&) {
            f.Text1->setText(carpeta);
            f.Command2->click();
        });
        f.showModal();
    }
    std::shared_ptr<platform::RecordingMessageService> mensajes;
    std::shared_ptr<platform::MessageService> previos;
};

TEST_F(CambioRutaFotosDb, EveryPhotoPathPointsIntoTheNewFolder)
{
    insertar(QStringLiteral("1"), QStringLiteral("C:\\Fotos\\2019\\auto.jpg"));
    insertar(QStringLiteral("2"), QStringLiteral("/home/ana/fotos/camión.png"));
    // Deals 3 to 5 cover the paths the rewrite skips: an empty text, a Null and a bare file name
    // with no folder part.
    insertar(QStringLiteral("3"), QStringLiteral(""));
    insertar(QStringLiteral("4"), QVariant());
    insertar(QStringLiteral("5"), QStringLiteral("suelta.jpg"));
    cambiar(QStringLiteral("D:\\Imagenes"));
    EXPECT_EQ(foto(QStringLiteral("1")).toString(), QStringLiteral("D:\\Imagenes\\auto.jpg"));
    EXPECT_EQ(foto(QStringLiteral("2")).toString(), QStringLiteral("D:\\Imagenes\\camión.png"));
    EXPECT_EQ(foto(QStringLiteral("3")).toString(), QString());
    EXPECT_TRUE(foto(QStringLiteral("4")).isNull());
    EXPECT_EQ(foto(QStringLiteral("5")).toString(), QStringLiteral("suelta.jpg"));
    // Exactly two messages appear: the question and the success notice. With no answer queued, the
    // question lets the change go ahead.
    EXPECT_EQ(mensajes->texts(), (QStringList{QStringLiteral("Desea cambiar la carpeta donde se guardan las fotos"),
                                              QStringLiteral("La carpeta se cambió de ubicación con exito")}));
}

TEST_F(CambioRutaFotosDb, ManyPhotosAllMoveAndDealsWithoutOneStayAsTheyAre)
{
    // More photos than one statement rewrites, among deals without one.
    db->exec(QStringLiteral("insert into Negocios (IdNegocio, Foto) "
                            "select concat('F', seq), concat('C:\\\\Fotos\\\\', seq, '.jpg') from seq_1_to_1203"));
    insertar(QStringLiteral("vacia"), QStringLiteral(""));
    insertar(QStringLiteral("nula"), QVariant());
    cambiar(QStringLiteral("/srv/fotos"));
    // In the insert above, '\\\\' in the C++ literal reaches SQL as '\\', which the SQL string
    // reads as one backslash, so row F57 holds C:\Fotos\57.jpg. The count checks every generated
    // row at once: substring(IdNegocio, 2) of "F57" is "57", so the row must hold
    // "/srv/fotos/57.jpg".
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from Negocios where Foto = concat('/srv/fotos/', "
                                        "substring(IdNegocio, 2), '.jpg')")).toInt(),
              1203);
    EXPECT_EQ(foto(QStringLiteral("vacia")).toString(), QString());
    EXPECT_TRUE(foto(QStringLiteral("nula")).isNull());
    EXPECT_EQ(foto(QStringLiteral("F1203")).toString(), QStringLiteral("/srv/fotos/1203.jpg"));
    // More than a thousand rows still give only the question and the notice.
    EXPECT_EQ(mensajes->texts().size(), 2);
}

TEST_F(CambioRutaFotosDb, NoPhotoStillConfirmsAndAnEmptyFolderDoesNothing)
{
    insertar(QStringLiteral("1"), QStringLiteral(""));
    // A single empty path has nothing to move, yet the question and the success notice both
    // appear.
    cambiar(QStringLiteral("/srv/fotos"));
    EXPECT_EQ(mensajes->texts().size(), 2);
    mensajes->clear();
    // An empty folder stops the change before its question, so nothing is recorded.
    cambiar(QString());
    EXPECT_TRUE(mensajes->texts().isEmpty());
}

TEST_F(CambioRutaFotosDb, AFailureHalfWayLeavesEveryRowAsItWas)
{
    insertar(QStringLiteral("1"), QStringLiteral("C:\\F\\a.jpg"));
    // A file name so long that, in the new folder, the path no longer fits its column.
    const QString larga = QStringLiteral("C:\\F\\") + QString(990, QLatin1Char('x')) + QStringLiteral(".jpg");
    insertar(QStringLiteral("2"), larga);
    insertar(QStringLiteral("3"), QStringLiteral("/home/u/b.jpg"));
    // Row 2 grows: its 999-character path becomes 18 + 994 = 1012 characters under
    // "/srv/fotos/nuevas/".
    cambiar(QStringLiteral("/srv/fotos/nuevas"));
    // Rows 1 and 3 could have been rewritten on their own, yet they keep their old paths, so the
    // change stands or falls as one.
    EXPECT_EQ(foto(QStringLiteral("1")).toString(), QStringLiteral("C:\\F\\a.jpg"));
    EXPECT_EQ(foto(QStringLiteral("2")).toString(), larga);
    EXPECT_EQ(foto(QStringLiteral("3")).toString(), QStringLiteral("/home/u/b.jpg"));
    // The question comes first, then a Critical error in place of the success notice.
    ASSERT_EQ(mensajes->records().size(), 2u);
    EXPECT_EQ(mensajes->records().back().icon, MsgIcon::Critical);
    // After the failure, the connection held by conexion() is released as well.
    EXPECT_EQ(conexion().conn, nullptr);
}

TEST_F(CambioRutaFotosDb, APathSavedByAnotherWorkstationMeanwhileMovesWithTheRest)
{
    // Another workstation has written a new photo for deal 1 and not yet
    // committed when the change starts: the change waits for it and moves the
    // new path, never the old one over it.
    insertar(QStringLiteral("1"), QStringLiteral("C:\\F\\a.jpg"));
    QString fallo;
    // The latch lets the change start only after the other connection holds its uncommitted update
    // on row 1.
    std::latch escrita{1};
    std::jthread otro([&] {
        try {
            auto c = db->connect();
            c->beginTransaction();
            c->exec(QStringLiteral("update Negocios set Foto = 'C:\\\\F\\\\nueva.jpg' where IdNegocio = '1'"));
            escrita.count_down();
            // The other connection commits only once waitForLockWait reports true, which makes the
            // change's wait observable.
            if (!db->waitForLockWait())
                fallo = QStringLiteral("the change did not wait for the other workstation");
            c->commit();
        } catch (const odbc::Error& e) {
            fallo = e.message();
            escrita.count_down();
        }
    });
    escrita.wait();
    cambiar(QStringLiteral("/srv/fotos"));
    otro.join();
    EXPECT_EQ(fallo, QString());
    // The moved path carries the other workstation's file name, nueva.jpg, not the a.jpg that was
    // there when the change began.
    EXPECT_EQ(foto(QStringLiteral("1")).toString(), QStringLiteral("/srv/fotos/nueva.jpg"));
    EXPECT_EQ(mensajes->texts().size(), 2);
}

} // namespace
