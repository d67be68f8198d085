/*
 * Changes the size of the offscreen platform's first screen by editing its JSON configuration
 * through two native-interface functions; ScreenSize applies a size on construction and restores
 * the previous one on destruction. reachable scrolls a control into view through its enclosing
 * scroll areas, then checks that its centre lies on the screen, in every viewport and window, and
 * is not covered. clickWhereShown clicks that same point through the window.
 */
#include "support/Screen.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QScrollArea>
#include <QtTest/QTest>
#include <qpa/qplatformnativeinterface.h>

namespace {

// The offscreen platform reads and takes its screen configuration through
// these two functions of its native interface.
using GetConfiguration = QJsonObject (*)(QPlatformNativeInterface*);
using SetConfiguration = void (*)(const QJsonObject&, QPlatformNativeInterface*);

// Returns the size the screen had before, or an invalid QSize when nothing was changed, which
// tells the destructor to skip restoring.
QSize resizeScreen(QSize size)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto get = native ? reinterpret_cast<GetConfiguration>(native->nativeResourceForIntegration("configuration"))
                      : nullptr;
    auto set = native ? reinterpret_cast<SetConfiguration>(native->nativeResourceForIntegration("setConfiguration"))
                      : nullptr;
    // On any platform without these two resources the pointers are null, and the test is failed
    // instead of resized.
    if (!get || !set) {
        ADD_FAILURE() << "the screen can only be resized on the offscreen platform";
        return {};
    }
    QJsonObject configuration = get(native);
    QJsonArray screens = configuration.value(QStringLiteral("screens")).toArray();
    if (screens.isEmpty()) {
        ADD_FAILURE() << "the offscreen platform reports no screen";
        return {};
    }
    // Only the first screen in the configuration is changed; any others are written back as they
    // were.
    QJsonObject screen = screens.at(0).toObject();
    const QSize previous(screen.value(QStringLiteral("width")).toInt(), screen.value(QStringLiteral("height")).toInt());
    screen.insert(QStringLiteral("width"), size.width());
    screen.insert(QStringLiteral("height"), size.height());
    screens.replace(0, screen);
    configuration.insert(QStringLiteral("screens"), screens);
    set(configuration, native);
    // Events are processed so the screen change is delivered before the caller reads the new
    // geometry.
    QCoreApplication::processEvents();
    return previous;
}

} // namespace

ScreenSize::ScreenSize(QSize size)
    : previous_(resizeScreen(size))
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(screen ? screen->availableGeometry().size() : QSize(), size);
}

ScreenSize::~ScreenSize()
{
    // When construction could not resize the screen, previous_ is invalid and nothing is put back.
    if (previous_.isValid())
        resizeScreen(previous_);
}

QRect availableArea(const QWidget* w)
{
    // Falls back to the primary screen when w is null or is not placed on a screen; with no screen
    // at all the area is an empty QRect.
    const QScreen* screen = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

testing::AssertionResult reachable(QWidget* w)
{
    if (!w)
        return testing::AssertionFailure() << "no control";
    const QString name = w->objectName();
    // Every enclosing scroll area whose content holds w, innermost first, is scrolled to show it
    // with margins of 0.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p); area && area->widget() && area->widget()->isAncestorOf(w))
            area->ensureWidgetVisible(w, 0, 0);
    // The centre is taken in global coordinates only after scrolling, so it reflects where w now
    // shows.
    const QPoint centre = w->mapToGlobal(w->rect().center());
    if (!availableArea(w).contains(centre))
        return testing::AssertionFailure() << name.toStdString() << " lies off the screen's available area at "
                                           << centre.x() << "," << centre.y();
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p); area && area->widget() && area->widget()->isAncestorOf(w)) {
            // The viewport's rectangle in global coordinates, compared against the same centre
            // point.
            const QRect viewport(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
            if (!viewport.contains(centre))
                return testing::AssertionFailure() << name.toStdString() << " cannot be scrolled into view";
        }
    QWidget* window = w->window();
    const QRect shown(window->mapToGlobal(QPoint(0, 0)), window->size());
    if (!shown.contains(centre))
        return testing::AssertionFailure() << name.toStdString() << " lies outside its window";
    // childAt gives the deepest widget at the point; a descendant of w, such as an inner part of a
    // control, also counts as a hit. No widget there makes isAncestorOf false, and the failure
    // says "nothing".
    QWidget* hit = window->childAt(window->mapFromGlobal(centre));
    if (hit != w && !w->isAncestorOf(hit))
        return testing::AssertionFailure() << name.toStdString() << " is covered by "
                                           << (hit ? hit->objectName().toStdString() + " (" + hit->metaObject()->className() + ")" : std::string("nothing"));
    return testing::AssertionSuccess();
}

void clickWhereShown(QWidget* w)
{
    QWidget* window = w->window();
    // The click goes to the window's handle at w's centre in window coordinates, so whatever
    // widget lies at that point receives it.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      w->mapTo(window, w->rect().center()));
}
