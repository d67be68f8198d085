// The window layer's rules: variables outlive a closing, controls are built
// afresh, the activation step runs on first show and after a modal child closes
// (never after a message box, a dialog or a focus change), modal windows never
// block a test, and the look helpers (twips, colours, fonts, Spanish captions).
#include "platform/Appearance.h"
#include "platform/DialogService.h"
#include "platform/Form.h"
#include "platform/MessageService.h"
#include "support/Screen.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QtTest/QTest>

using namespace platform;

namespace {

// Otra only sets a client size; it is the window that Hija opens after unloading itself.
class Otra : public Form {
protected:
    void build() override { setClientSize(3000, 1500); }
};

class Hija : public Form {
public:
    // When set, onQueryClose refuses the close box, so the window stays open.
    bool negarCierre = false;
    bool abrirOtraAlSalir = false;   // closes itself, then opens another window
    QPointer<QPushButton> cmdSalir;

protected:
    void build() override
    {
        setClientSize(3000, 1500);
        cmdSalir = control<QPushButton>(client(), "cmdSalir", 120, 120, 1200, 375);
        // The slot uses window() as its context object, so Qt drops the connection when that
        // window is destroyed.
        QObject::connect(cmdSalir, &QPushButton::clicked, window(), [this] {
            // Hija is unloaded before Otra is shown, so Otra opens while Hija is no longer loaded;
            // a test below expects Otra to sit over Hija's opener.
            unload();
            if (abrirOtraAlSalir)
                form<Otra>().showModal();
        });
    }
    // Returning false refuses the close; negarCierre turns the refusal on.
    bool onQueryClose() override { return !negarCierre; }
};

// A listing-like window whose activation refills (counted).
class Listado : public Form {
public:
    QString lugar;             // public variable set by openers
    QString lugarAlCargar;     // what the load step saw
    int rellenos = 0;          // refills run by the activation step
    QPointer<QLineEdit> Text1;
    QPointer<QPushButton> cmdHija, cmdMensaje, cmdArchivo, cmdImpresora;

protected:
    // Controls are placed in twips through control<>, which gives each object the name passed, so
    // findChild can find it again after a reload.
    void build() override
    {
        setClientSize(6000, 3000);
        setBorder(Border::FixedTool);
        addMenuBar()->addAction(QStringLiteral("&Salir"));
        Text1 = control<QLineEdit>(client(), "Text1", 120, 120, 2400, 315);
        cmdHija = control<QPushButton>(client(), "cmdHija", 120, 600, 1200, 375);
        cmdMensaje = control<QPushButton>(client(), "cmdMensaje", 1440, 600, 1200, 375);
        cmdArchivo = control<QPushButton>(client(), "cmdArchivo", 2760, 600, 1200, 375);
        cmdImpresora = control<QPushButton>(client(), "cmdImpresora", 4080, 600, 1200, 375);
        // The four buttons open what the activation rule must tell apart: a modal child, which
        // counts, and a message box, a file dialog and a printer setup dialog, which do not.
        QObject::connect(cmdHija, &QPushButton::clicked, window(), [] { form<Hija>().showModal(); });
        QObject::connect(cmdMensaje, &QPushButton::clicked, window(),
                         [] { msgAsk(QStringLiteral("Desea imprimir el listado")); });
        QObject::connect(cmdArchivo, &QPushButton::clicked, window(), [] {
            DialogService::current().openFile(QStringLiteral("Foto"), QString(), QString());
        });
        QObject::connect(cmdImpresora, &QPushButton::clicked, window(), [] {
            // The printer lives only for the click; the test only checks that the dialog service
            // recorded the call.
            QPrinter printer;
            DialogService::current().printerSetup(printer);
        });
    }
    // Copying lugar here shows whether a variable set before load is already visible while
    // loading.
    void onLoad() override { lugarAlCargar = lugar; }
    // Each run of the activation step is counted, so the tests can tell which events triggered it.
    void onActivate() override { ++rellenos; }
};

// Wider and taller than any screen; a button in its far corner.
class Grande : public Form {
public:
    QPointer<QPushButton> cmdLejos;

protected:
    void build() override
    {
        // 60000 by 45000 twips is 4000 by 3000 pixels at fifteen twips to the pixel, more than the
        // screen set in the test below.
        setClientSize(60000, 45000);
        addMenuBar()->addAction(QStringLiteral("&Salir"));
        cmdLejos = control<QPushButton>(client(), "cmdLejos", 58000, 44000, 1200, 375);
    }
};

// Wider than the screen of the test below, not taller.
class Ancha : public Form {
public:
    QPointer<QPushButton> cmdDerecha;

protected:
    void build() override
    {
        // 22500 twips is 1500 pixels, wider than the 1024-pixel screen, while 4500 twips is only
        // 300 pixels high.
        setClientSize(22500, 4500);
        cmdDerecha = control<QPushButton>(client(), "cmdDerecha", 21000, 3900, 1200, 375);
    }
};

class FormLayer : public WindowTest {};

TEST_F(FormLayer, VariablesOutliveClosingAndControlsAreBuiltAfresh)
{
    auto& f = form<Listado>();
    f.lugar = QStringLiteral("Edicion");
    // load builds the controls and runs onLoad, which must already see the variable set before it.
    f.load();
    EXPECT_EQ(f.lugarAlCargar, "Edicion");
    QPointer<QLineEdit> first = f.Text1;
    f.Text1->setText(QStringLiteral("typed"));
    f.setCaption(QStringLiteral("Reporte de deuda VALES entre 2 fechas"));
    f.unload();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.window(), nullptr);
    // The controls are only deleted once deferred deletes are processed, so the QPointer is
    // checked after sendPostedEvents.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    EXPECT_EQ(f.lugar, "Edicion");
    // form<> returns the same object across loads: its public variables persist while controls and
    // caption are rebuilt.
    EXPECT_EQ(&form<Listado>(), &f);
    f.load();
    EXPECT_TRUE(f.Text1->text().isEmpty());
    EXPECT_NE(f.caption(), "Reporte de deuda VALES entre 2 fechas");
    EXPECT_EQ(f.window()->findChild<QLineEdit*>("Text1"), f.Text1.data());
    EXPECT_EQ(f.window()->objectName(), "Listado");
}

TEST_F(FormLayer, ActivationRunsOnFirstShowAndAfterModalChildOnly)
{
    auto& f = form<Listado>();
    // Handlers queued with then() are used in order, one for each modal window shown, and each
    // receives that window.
    modal->then([&](Form&) {
        EXPECT_EQ(f.rellenos, 1);   // first show
        EXPECT_EQ(Form::activeForm(), &f);
        QTest::mouseClick(f.cmdMensaje, Qt::LeftButton);
        QTest::mouseClick(f.cmdArchivo, Qt::LeftButton);
        QTest::mouseClick(f.cmdImpresora, Qt::LeftButton);
        // Another application gives the focus back.
        QEvent activate(QEvent::WindowActivate);
        // Sending the activate event and making the window active again must not count as an
        // activation, unlike a modal child closing.
        QApplication::sendEvent(f.window(), &activate);
        QApplication::setActiveWindow(f.window());
        EXPECT_EQ(f.rellenos, 1);

        QTest::mouseClick(f.cmdHija, Qt::LeftButton);   // the child closes itself below
        // Closing the child runs the activation step again, taking rellenos from 1 to 2.
        EXPECT_EQ(f.rellenos, 2);
        QTest::mouseClick(f.cmdHija, Qt::LeftButton);   // closed by its close box
        EXPECT_EQ(f.rellenos, 3);
    });
    modal->then([](Form& child) {
        EXPECT_EQ(Form::activeForm(), &child);
        QTest::mouseClick(form<Hija>().cmdSalir, Qt::LeftButton);
        EXPECT_FALSE(child.isLoaded());
    });
    modal->then([](Form& child) { child.window()->close(); });

    f.showModal();
    // The message box and the file and printer dialogs were recorded by the services instead of
    // being shown.
    EXPECT_EQ(messages->records().size(), 1u);
    EXPECT_EQ(dialogs->records().size(), 2u);
    // Hija is listed twice because cmdHija was clicked twice.
    EXPECT_EQ(modal->shown(), QStringList({"Listado", "Hija", "Hija"}));
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(modal->pending(), 0u);
}

TEST_F(FormLayer, ModalChildSitsOverItsOpener)
{
    auto& f = form<Listado>();
    modal->then([&](Form&) { QTest::mouseClick(f.cmdHija, Qt::LeftButton); });
    modal->then([&](Form& child) {
        EXPECT_EQ(child.window()->parentWidget(), f.window());
        EXPECT_EQ(child.window()->windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(child.window()->isVisible());
        // openForm finds a window only while it is loaded, so after showModal returns both lookups
        // give null.
        EXPECT_EQ(openForm<Hija>(), &child);
        EXPECT_EQ(openForm<Listado>(), &f);
    });
    f.showModal();
    EXPECT_EQ(openForm<Hija>(), nullptr);
    EXPECT_EQ(openForm<Listado>(), nullptr);
}

TEST_F(FormLayer, WindowsAreCentredAndOneLargerThanTheScreenScrollsItsSurface)
{
    // The screen is held at 1024 by 768 pixels for the size checks below.
    ScreenSize screen(QSize(1024, 768));
    auto& f = form<Listado>();
    modal->then([&](Form& shown) {
        const QRect area = availableArea(shown.window());
        const QRect frame = shown.window()->frameGeometry();
        EXPECT_TRUE(area.contains(frame));
        // Centred means the frame's centre is within 12 pixels, as a Manhattan distance, of the
        // centre of the available area.
        EXPECT_LE((frame.center() - area.center()).manhattanLength(), 12);
        EXPECT_EQ(shown.window()->findChild<QScrollArea*>(), nullptr);
        // 6000 by 3000 twips gives a client of 400 by 200 pixels.
        EXPECT_EQ(shown.client()->size(), QSize(400, 200));
    });
    f.showModal();

    // Larger both ways: the window takes the whole area, its menu bar on top.
    auto& g = form<Grande>();
    modal->then([&](Form& shown) {
        const QRect area = availableArea(shown.window());
        // The frame fills the available area exactly, while the client keeps its full 4000 by 3000
        // pixels inside the scrolled surface.
        EXPECT_EQ(shown.window()->frameGeometry(), area);
        const QRect menu(shown.menuBar()->mapToGlobal(QPoint(0, 0)), shown.menuBar()->size());
        EXPECT_TRUE(area.contains(menu));
        EXPECT_EQ(shown.client()->size(), QSize(4000, 3000));
        // The far button keeps its twips geometry within the client and must still be reachable by
        // scrolling.
        EXPECT_EQ(g.cmdLejos->geometry(), twipsRect(58000, 44000, 1200, 375));
        EXPECT_TRUE(reachable(g.cmdLejos));
        // Scrolling moves the surface, not the menu bar.
        EXPECT_EQ(QRect(shown.menuBar()->mapToGlobal(QPoint(0, 0)), shown.menuBar()->size()), menu);
    });
    g.showModal();

    // Wider only: the whole width, and the height it needs with its scroll bar.
    auto& a = form<Ancha>();
    modal->then([&](Form& shown) {
        const QRect area = availableArea(shown.window());
        const QRect frame = shown.window()->frameGeometry();
        EXPECT_TRUE(area.contains(frame));
        EXPECT_EQ(frame.width(), area.width());
        // Only a horizontal scroll bar is added, so the height stays well under half the area.
        EXPECT_LT(frame.height(), area.height() / 2);
        EXPECT_EQ(shown.client()->size(), QSize(1500, 300));
        EXPECT_TRUE(reachable(a.cmdDerecha));
    });
    a.showModal();
}

TEST_F(FormLayer, WindowThatClosesItselfAndOpensAnotherHandsItToItsOpener)
{
    auto& f = form<Listado>();
    // With this flag set, a click on cmdSalir unloads Hija and then opens Otra.
    form<Hija>().abrirOtraAlSalir = true;
    modal->then([&](Form&) { QTest::mouseClick(f.cmdHija, Qt::LeftButton); });
    modal->then([](Form&) { QTest::mouseClick(form<Hija>().cmdSalir, Qt::LeftButton); });
    modal->then([&](Form& other) {
        // Otra is parented to Listado, because its opener Hija is already unloaded.
        EXPECT_EQ(other.window()->parentWidget(), f.window());
        EXPECT_EQ(Form::activeForm(), &other);
        // Listado has not been activated again yet, since the run of the closed child has not
        // ended.
        EXPECT_EQ(f.rellenos, 1);
    });
    f.showModal();
    EXPECT_EQ(modal->shown(), QStringList({"Listado", "Hija", "Otra"}));
    // Once when the other window closed, once when the closed one's run ended.
    EXPECT_EQ(f.rellenos, 3);
}

TEST_F(FormLayer, CloseBoxRefusedKeepsWindowOpen)
{
    auto& child = form<Hija>();
    child.negarCierre = true;
    modal->then([](Form& w) {
        w.window()->close();
        // The refusal leaves the window loaded after close().
        EXPECT_TRUE(w.isLoaded());
    });
    child.showModal();
    // The layer closed it when the test's handler returned.
    EXPECT_FALSE(child.isLoaded());
}

TEST_F(FormLayer, RealModalLoopsEndWhenTheirWindowsClose)
{
    // With the scripted hook gone, showModal runs real nested event loops, and the zero-delay
    // timers below drive them.
    modal.reset();   // no hook: the layer runs its own event loops
    auto& f = form<Listado>();
    bool childShown = false;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(f.window()->isVisible());
        // This inner timer is queued before the click, so it fires inside the child's event loop
        // and closes the child from there.
        QTimer::singleShot(0, [&] {
            childShown = form<Hija>().window() && form<Hija>().window()->isVisible();
            QTest::mouseClick(form<Hija>().cmdSalir, Qt::LeftButton);
        });
        QTest::mouseClick(f.cmdHija, Qt::LeftButton);   // returns when the child has closed
        EXPECT_EQ(f.rellenos, 2);
        // Unloading Listado ends its own loop, so showModal returns.
        f.unload();
    });
    f.showModal();
    EXPECT_TRUE(childShown);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.rellenos, 2);
}

TEST(Appearance, TwipsColoursAndFonts)
{
    struct Case { int twips; int pixels; };
    // Twips convert at fifteen to the pixel, rounded to the nearest: 7 gives 0, 8 gives 1, 1965
    // gives 131 and 15345 gives 1023.
    for (const Case& c : {Case{0, 0}, Case{7, 0}, Case{8, 1}, Case{15, 1}, Case{1965, 131},
                          Case{15345, 1023}, Case{11490, 766}}) {
        EXPECT_EQ(twips(c.twips), c.pixels) << c.twips;
    }
    // Each value is divided by fifteen: 120 gives 8, 4455 gives 297 and 3015 gives 201.
    EXPECT_EQ(twipsRect(120, 120, 4455, 3015), QRect(8, 8, 297, 201));
    // The low byte is red and the third byte is blue, so 0xFF gives pure red and 0x400000 gives
    // blue 64.
    EXPECT_EQ(vbColor(0x00E0E0E0), QColor(224, 224, 224));
    EXPECT_EQ(vbColor(0x000000FF), QColor(255, 0, 0));
    EXPECT_EQ(vbColor(0x00400000), QColor(0, 0, 64));

    struct FontCase { const char* design; const char* local; };
    for (const FontCase& c : {FontCase{"Calibri", "Carlito"},
                              FontCase{"Times New Roman", "Liberation Serif"},
                              FontCase{"Lucida Sans", "DejaVu Sans"}}) {
        // The family asked for may be replaced by a family that is installed locally, but bold,
        // italic and the fractional point size must survive.
        const QFont font = designFont(QString::fromLatin1(c.design), 9.75, Bold | Italic);
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.local)) << c.design;
        EXPECT_TRUE(font.bold());
        EXPECT_TRUE(font.italic());
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 9.75);
    }
}

TEST(Appearance, MessageBoxButtonsAreSpanish)
{
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    // The mnemonic & is removed before comparing, since only the visible text is Spanish.
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), QString::fromUtf8("Sí"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "No");
    EXPECT_EQ(box.button(QMessageBox::Ok)->text().remove('&'), "Aceptar");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&'), "Cancelar");
}

TEST(DialogService, RecordingServiceAnswersFromItsScripts)
{
    // Each scripted answer is used once. openFile gets the scripted path, chooseFolder has no
    // script and gives no path, the first printerSetup takes the scripted false, and the second,
    // with none left, returns true.
    auto rec = std::make_shared<RecordingDialogService>();
    auto previous = DialogService::install(rec);
    rec->answerNextPath(QStringLiteral("/fotos/auto.jpg"));
    rec->answerNextPrinter(false);
    QPrinter printer;
    EXPECT_EQ(DialogService::current().openFile("Foto", "Imágenes (*.jpg)", "/fotos"),
              std::optional<QString>("/fotos/auto.jpg"));
    EXPECT_EQ(DialogService::current().chooseFolder("Carpeta", "/"), std::nullopt);
    EXPECT_FALSE(DialogService::current().printerSetup(printer));
    EXPECT_TRUE(DialogService::current().printerSetup(printer));
    // Every call is recorded, accepted or not: four calls make four records.
    ASSERT_EQ(rec->records().size(), 4u);
    EXPECT_EQ(rec->records()[0].kind, DialogKind::OpenFile);
    EXPECT_EQ(rec->records()[0].startPath, "/fotos");
    EXPECT_FALSE(rec->records()[1].accepted);
    EXPECT_EQ(rec->records()[2].kind, DialogKind::PrinterSetup);
    // Putting the previous service back keeps this one from answering in other tests.
    DialogService::install(previous);
}

} // namespace
