// The photo viewer: what it shows for readable and unreadable paths, closing on
// a double click, and printing the photo across the page.
#include "deals/frmFullScreen.h"
#include "platform/Form.h"
#include "platform/MessageService.h"
#include "platform/PrinterDialog.h"
#include "platform/RecordingPrinter.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class Visor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recorder replaces the message service for the whole test. install hands back the
        // service it replaced, and TearDown puts that one back so later tests do not report into
        // this recorder.
        mensajes = std::make_shared<RecordingMessageService>();
        previos = MessageService::install(mensajes);
        // The scripted dialog replaces the printer set-up dialog. Its previous service is kept for
        // TearDown in the same way.
        dialogo = std::make_shared<ScriptedPrinterDialog>();
        dialogoPrevio = PrinterDialogService::install(dialogo);
        // The accented file name makes the viewer load a path with non-ASCII characters. A solid
        // 200 x 100 red picture gives known sizes and a known colour to check.
        foto = dir.filePath(QStringLiteral("Camión ancho.png"));
        QImage imagen(200, 100, QImage::Format_RGB32);
        imagen.fill(Qt::red);
        imagen.save(foto);
    }
    void TearDown() override
    {
        // The hook is cleared first, because it captures locals of ver by reference and must not
        // outlive this test. The services are then restored in the reverse order of their
        // installation in SetUp.
        Form::setModalHook({});
        FormRegistry::reset();
        PrinterDialogService::install(dialogoPrevio);
        MessageService::install(previos);
    }
    // Sets the path, arms a hook that runs accion on the shown window, then shows it modally. The
    // hook's reference captures stay valid only because showModal runs the hook before ver
    // returns.
    void ver(const QString& ruta, const std::function<void(frmFullScreen&)>& accion)
    {
        frmFullScreen& f = form<frmFullScreen>();
        // The path is set before showModal, because the checks made inside accion expect the
        // picture to be loaded already.
        f.ruta = ruta;
        // The hook ignores which form it is given, so any modal window opened during accion would
        // run accion again.
        Form::setModalHook([&](Form&) { accion(f); });
        f.showModal();
    }

    QTemporaryDir dir;
    QString foto;
    std::shared_ptr<RecordingMessageService> mensajes;
    std::shared_ptr<MessageService> previos;
    std::shared_ptr<ScriptedPrinterDialog> dialogo;
    std::shared_ptr<PrinterDialogService> dialogoPrevio;
    // Lives as long as the fixture, so jobs printed while ver runs are still there to check after
    // it returns.
    ScopedRecordingPrinter impresora;
};

TEST_F(Visor, ShowsThePhotoAndPrintsItAcrossThePage)
{
    ver(foto, [this](frmFullScreen& f) {
        EXPECT_EQ(f.Image1.size(), QSize(200, 100));
        EXPECT_EQ(f.lienzo->imagen().size(), QSize(200, 100));
        // Command1 is the print button. With no scripted answer and no scripted dialog choice, the
        // question is accepted and the print goes ahead.
        f.Command1->click();
    });
    EXPECT_EQ(mensajes->texts(), (QStringList{QStringLiteral("Desea imprimir la imagen"),
                                              QStringLiteral("La imagen se imprimió con éxito")}));
    ASSERT_EQ(impresora->documents().size(), 1u);
    const PrintDocument& doc = impresora->last();
    ASSERT_EQ(doc.ops.size(), 1u);
    EXPECT_EQ(doc.ops[0].kind, PrintOp::Kind::Picture);
    // The picture is scaled to the page width with its proportions kept: 200 x 100 gives a height
    // of kA4Width * 100 / 200, that is kA4Width / 2.
    EXPECT_DOUBLE_EQ(doc.ops[0].width, RecordingPrinterBackend::kA4Width);
    EXPECT_DOUBLE_EQ(doc.ops[0].height, RecordingPrinterBackend::kA4Width / 2);
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pages[0], PageOrientation::Portrait);
}

TEST_F(Visor, PaintsThePhotoOverTheWholeWindow)
{
    ver(foto, [](frmFullScreen& f) {
        EXPECT_TRUE(f.window()->windowFlags().testFlag(Qt::FramelessWindowHint));
        // The canvas covers the whole client area of a frameless window.
        EXPECT_EQ(f.lienzo->size(), f.client()->size());
        // The 200 x 100 picture is stretched: its red reaches every corner.
        const QImage pantalla = f.lienzo->grab().toImage();
        // The points sit one pixel inside the edges: top left, top right, bottom left and the
        // middle of the right edge.
        for (const QPoint p : {QPoint(1, 1), QPoint(pantalla.width() - 2, 1), QPoint(1, pantalla.height() - 2),
                               QPoint(pantalla.width() - 2, pantalla.height() / 2)})
            EXPECT_EQ(QColor(pantalla.pixel(p)), QColor(Qt::red)) << p.x() << "," << p.y();
    });
}

TEST_F(Visor, PrintsInPortraitAfterALandscapeChoice)
{
    // The printer choice is shared state, so it is saved here and restored by hand.
    const PrinterChoice antes = printerChoice();
    PrinterChoice apaisada;
    apaisada.orientation = PageOrientation::Landscape;
    // The next time the scripted dialog is shown, it returns a landscape choice.
    dialogo->confirmNext(apaisada);
    ver(foto, [](frmFullScreen& f) { f.Command1->click(); });
    // Restored before any ASSERT can return early, so a failure cannot leave landscape set for the
    // tests that follow.
    setPrinterChoice(antes);
    ASSERT_EQ(impresora->documents().size(), 1u);
    const PrintDocument& doc = impresora->last();
    // The page stays portrait even though landscape was chosen, and the picture still spans the
    // portrait width.
    EXPECT_EQ(doc.pages, std::vector<PageOrientation>{PageOrientation::Portrait});
    ASSERT_EQ(doc.ops.size(), 1u);
    EXPECT_DOUBLE_EQ(doc.ops[0].width, RecordingPrinterBackend::kA4Width);
    EXPECT_DOUBLE_EQ(doc.ops[0].height, RecordingPrinterBackend::kA4Width / 2);
    EXPECT_EQ(dialogo->shown(), 1);
}

TEST_F(Visor, NoAnswerOrACancelledSetUpPrintsNothing)
{
    // The No answers the print question of the first opening only.
    mensajes->answerNext(MsgAnswer::No);
    ver(foto, [](frmFullScreen& f) { f.Command1->click(); });
    // Armed only after the first opening. The No above must stop before the dialog, or the dialog
    // would have confirmed and printed.
    dialogo->cancelNext();
    ver(foto, [](frmFullScreen& f) { f.Command1->click(); });
    EXPECT_TRUE(impresora->documents().empty());
    // Both openings ask the question. Neither the No nor the cancelled dialog adds a message of
    // its own.
    EXPECT_EQ(mensajes->texts(), (QStringList{QStringLiteral("Desea imprimir la imagen"),
                                              QStringLiteral("Desea imprimir la imagen")}));
}

TEST_F(Visor, AFailedJobShowsNoSuccess)
{
    // Only the next job fails, with that reason. The check below looks only for the missing
    // success text.
    impresora->failNext(QStringLiteral("sin papel"));
    ver(foto, [](frmFullScreen& f) { f.Command1->click(); });
    EXPECT_FALSE(mensajes->texts().contains(QStringLiteral("La imagen se imprimió con éxito")));
}

TEST_F(Visor, AnUnreadablePhotoShowsNothingAndPrintsNothing)
{
    const QString basura = dir.filePath(QStringLiteral("no-es-foto.jpg"));
    QFile f(basura);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes are not an image even though the name ends in .jpg, so the extension alone cannot
    // make it load.
    f.write("no es una imagen");
    f.close();
    // The four paths are an empty path, a Windows path absent from this machine, a file that is
    // not an image, and a file that does not exist.
    for (const QString& ruta : {QString(), QStringLiteral("C:\\FOTOS\\auto1.jpg"), basura,
                                dir.filePath(QStringLiteral("falta.png"))}) {
        ver(ruta, [](frmFullScreen& v) {
            EXPECT_TRUE(v.Image1.isNull());
            v.Command1->click();
        });
    }
    // No message at all: without a picture, the print button does not even ask.
    EXPECT_TRUE(mensajes->texts().isEmpty());
    EXPECT_TRUE(impresora->documents().empty());
}

TEST_F(Visor, ADoubleClickCloses)
{
    bool abierta = false;
    ver(foto, [&](frmFullScreen& f) {
        // A single click must leave the viewer open, so closing waits for the second click of a
        // double click.
        QTest::mouseClick(f.lienzo, Qt::LeftButton);
        EXPECT_TRUE(f.isLoaded());
        QTest::mouseDClick(f.lienzo, Qt::LeftButton);
        // Read inside the hook, while the window's state can still be queried after the double
        // click.
        abierta = f.isLoaded();
    });
    EXPECT_FALSE(abierta);
}

} // namespace
