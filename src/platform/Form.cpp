#include "platform/Form.h"

#include "platform/Appearance.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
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

void Form::centre()
{
    QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window_->adjustSize();
    const QRect area = screen->availableGeometry();
    QRect frame = window_->frameGeometry();
    frame.moveCenter(area.center());
    // A window larger than the screen keeps its top-left corner, and so its
    // caption and menu bar, on the screen.
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    window_->move(frame.topLeft());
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
    centre();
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
    centre();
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
