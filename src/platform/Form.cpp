#include "platform/Form.h"

#include "platform/Appearance.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>

namespace platform {

namespace {

// The windows shown, bottom first: the main window, then each modal window of the chain.
std::vector<Form*>& shownStack()
{
    static std::vector<Form*> stack;
    return stack;
}

Form::ModalHook& modalHook()
{
    static Form::ModalHook hook;
    return hook;
}

std::function<void()>& endAction()
{
    static std::function<void()> action = [] { QCoreApplication::exit(0); };
    return action;
}

// "frmPrincipal" for the window type frmPrincipal: the window's object name.
QString typeName(const Form& form)
{
    const char* mangled = typeid(form).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && plain ? plain : mangled);
    std::free(plain);
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

void removeFromStack(Form* form)
{
    auto& stack = shownStack();
    stack.erase(std::remove(stack.begin(), stack.end(), form), stack.end());
}

} // namespace

FormWindow::FormWindow(Form& form)
    : form_(form)
{
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // The layer decides: the window is destroyed by Form::unload, never merely hidden.
    event->ignore();
    form_.closeRequested(event);
}

Form::~Form()
{
    // Instances are forgotten by FormRegistry::reset (after the stack is cleared);
    // widgets can only be deleted while the application object exists.
    if (QCoreApplication::instance())
        delete window_.data();
}

void Form::load()
{
    if (isLoaded())
        return;
    auto* window = new FormWindow(*this);
    window->setObjectName(typeName(*this));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* client = new QWidget(window);
    client->setObjectName(QStringLiteral("client"));
    layout->addWidget(client, 1);
    window_ = window;
    client_ = client;
    menuBar_ = nullptr;
    scroll_ = nullptr;
    clientSize_ = QSize();
    border_ = Border::FixedSingle;

    build();

    Qt::WindowFlags flags;
    switch (border_) {
    case Border::Sizable:
        flags = Qt::Window;
        break;
    case Border::FixedSingle:
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    case Border::FixedTool:
        flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    }
    window->setWindowFlags(flags);
    if (clientSize_.isValid()) {
        if (border_ == Border::Sizable) {
            client->setMinimumSize(clientSize_);
        } else {
            client->setFixedSize(clientSize_);
            layout->setSizeConstraint(QLayout::SetFixedSize);
        }
    }
    window->adjustSize();
    onLoad();
}

void Form::unload()
{
    if (!isLoaded())
        return;
    onUnload();
    FormWindow* window = window_;
    window_ = nullptr;
    client_ = nullptr;
    menuBar_ = nullptr;
    scroll_ = nullptr;
    window->hide();
    // Deleted once control is back in an event loop, or by showModal when the
    // modal run ends: the caller may be one of the window's own handlers.
    window->deleteLater();
    if (loop_)
        loop_->quit();
}

void Form::closeRequested(QCloseEvent*)
{
    if (onQueryClose())
        unload();
}

namespace {

// The frame the window system puts around the window: as the platform reports
// it once the native window exists, else (a window manager that tells only after
// mapping) the style's title bar and border.
QMargins frameMargins(QWidget* window)
{
    window->winId();
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins reported(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                            frame.bottom() - inner.bottom());
    if (!reported.isNull())
        return reported;
    const int border = window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return QMargins(border, border + title, border, border);
}

} // namespace

void Form::place()
{
    QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = frameMargins(window_);
    const QSize room = area.size().shrunkBy(frame);
    if (!scroll_) {
        window_->adjustSize();
        if (window_->width() > room.width() || window_->height() > room.height())
            scrollContents(room);
    }
    QRect placed(QPoint(0, 0), window_->size().grownBy(frame));
    placed.moveCenter(area.center());
    // A window the area can hold lies within it.
    placed.moveLeft(std::max(std::min(placed.left(), area.right() + 1 - placed.width()), area.left()));
    placed.moveTop(std::max(std::min(placed.top(), area.bottom() + 1 - placed.height()), area.top()));
    window_->move(placed.topLeft());
}

void Form::scrollContents(QSize room)
{
    const QSize contents = client_->size();
    const int above = window_->height() - contents.height();   // the menu bar
    const int bar = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window_);
    // Each scroll bar takes room from the other direction.
    bool across = false;
    bool down = false;
    for (int pass = 0; pass < 2; ++pass) {
        across = contents.width() + (down ? bar : 0) > room.width();
        down = above + contents.height() + (across ? bar : 0) > room.height();
    }
    const QSize size(std::min(room.width(), contents.width() + (down ? bar : 0)),
                     std::min(room.height(), above + contents.height() + (across ? bar : 0)));

    auto* scroll = new QScrollArea(window_);
    scroll_ = scroll;
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The surface keeps its design size; a sizable window's still grows with it.
    scroll->setWidgetResizable(true);
    QLayout* layout = window_->layout();
    layout->removeWidget(client_);
    scroll->setWidget(client_);
    static_cast<QBoxLayout*>(layout)->addWidget(scroll, 1);
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    layout->activate();   // the window's minimum size is the scroll area's now
    if (border_ == Border::Sizable) {
        window_->resize(size);
    } else {
        window_->setFixedSize(size);
    }
}

bool Form::isShown() const
{
    const auto& stack = shownStack();
    return isLoaded() && std::find(stack.begin(), stack.end(), this) != stack.end();
}

Form* Form::activeForm()
{
    const auto& stack = shownStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if ((*it)->isLoaded())
            return *it;
    return nullptr;
}

void Form::showMain()
{
    load();
    if (!isShown())
        shownStack().insert(shownStack().begin(), this);
    place();
    window_->show();
    activate();
}

void Form::showModal()
{
    if (isShown())
        return;
    Form* opener = activeForm();
    load();
    if (opener && opener->window_)
        window_->setParent(opener->window_, window_->windowFlags());
    window_->setWindowModality(Qt::ApplicationModal);
    place();
    shownStack().push_back(this);
    QPointer<FormWindow> shown = window_;
    window_->show();
    activate();
    if (isLoaded()) {
        if (modalHook()) {
            modalHook()(*this);
        } else {
            QEventLoop loop;
            loop_ = &loop;
            loop.exec(QEventLoop::DialogExec);
            loop_ = nullptr;
        }
    }
    // A window still open when a test's hook returns is closed: nothing waits on it.
    if (isLoaded() && window_ == shown)
        unload();
    removeFromStack(this);
    // None of the window's handlers is running any more: its widgets can go now.
    if (shown && shown != window_)
        delete shown.data();
    if (opener && opener->isLoaded())
        opener->activate();
}

void Form::activate()
{
    if (isLoaded())
        onActivate();
}

void Form::setCaption(const QString& caption)
{
    load();
    window_->setWindowTitle(caption);
}

QString Form::caption() const
{
    return window_ ? window_->windowTitle() : QString();
}

Form::ModalHook Form::setModalHook(ModalHook hook)
{
    ModalHook previous = std::move(modalHook());
    modalHook() = std::move(hook);
    return previous;
}

void Form::setClientSize(int widthTwips, int heightTwips)
{
    clientSize_ = QSize(twips(widthTwips), twips(heightTwips));
}

void Form::setBorder(Border border)
{
    border_ = border;
}

void Form::setBackColor(const QColor& color)
{
    platform::setBackColor(client_, color);
}

void Form::setBaseFont(const QFont& font)
{
    window_->setFont(font);
}

QMenuBar* Form::addMenuBar()
{
    if (!menuBar_) {
        menuBar_ = new QMenuBar(window_);
        menuBar_->setObjectName(QStringLiteral("menuBar"));
        window_->layout()->setMenuBar(menuBar_);
    }
    return menuBar_;
}

std::map<std::type_index, std::unique_ptr<Form>>& FormRegistry::forms()
{
    static std::map<std::type_index, std::unique_ptr<Form>> instances;
    return instances;
}

void FormRegistry::reset()
{
    for (auto& [type, form] : forms())
        if (form)
            form->unload();
    shownStack().clear();
    forms().clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void endProgram()
{
    if (endAction())
        endAction()();
}

std::function<void()> setEndProgramAction(std::function<void()> action)
{
    auto previous = std::move(endAction());
    endAction() = std::move(action);
    return previous;
}

} // namespace platform
