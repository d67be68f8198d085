#pragma once
// The window layer every window of the program is written on.
//
// Rules:
//  - One instance per window type for the whole run (form<T>()). Its member
//    variables (public and form-level) keep their values after the window closes.
//  - The widgets (the window and its controls) exist only while the window is
//    loaded: load() builds them afresh (build()) and runs the load step (onLoad());
//    unload() destroys them. Keep controls in QPointer members so they read as
//    null once the window is closed.
//  - An opener sets the target's variables, then load()s it, then may write into
//    its controls (caption, boxes), then showModal()s it over itself.
//  - The activation step (onActivate()) is run by the layer itself: when the
//    window is first shown and again each time a modal window opened over it
//    closes. Message boxes, file and printer dialogs and focus coming back from
//    another application never run it.
//  - Tests drive modal windows through a modal hook (setModalHook): the hook runs
//    in place of the modal event loop, and a window still open when it returns is
//    closed, so no test ever blocks on a modal window.

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QMenuBar>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

class QEventLoop;

namespace platform {

class Form;

enum class Border {
    Sizable,        // normal window with minimise and maximise boxes
    FixedSingle,    // fixed size, close box only
    FixedTool,      // fixed tool window, close box only, not in the task bar
};

// The top-level widget of a loaded window. It hands the close box and Escape to
// its Form, so closing follows the layer's rules.
class FormWindow : public QWidget {
    Q_OBJECT
public:
    explicit FormWindow(Form& form);
    Form& form() const { return form_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Form& form_;
};

class Form {
public:
    Form() = default;
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    bool isLoaded() const { return window_ != nullptr; }
    // The top-level widget while loaded, else nullptr.
    QWidget* window() const { return window_; }
    // The client area: the surface below the menu bar that the controls sit on.
    QWidget* client() const { return client_; }
    // The menu bar while loaded; created by build() through addMenuBar().
    QMenuBar* menuBar() const { return menuBar_; }

    // Builds the window afresh and runs its load step; does nothing when loaded.
    void load();
    // Closes the window: runs its unload step and destroys its widgets. The
    // member variables keep their values. Safe to call from the window's own handlers.
    void unload();

    // Loads the window and shows it modally over the window active in the layer;
    // returns when it has closed. Runs the activation steps as the rules say.
    void showModal();
    // Loads and shows the program's main window (not modal): the root of every modal chain.
    void showMain();
    // True while the window is shown (modally or as the main window).
    bool isShown() const;

    // The caption (window title). Loads the window when needed, like any control.
    void setCaption(const QString& caption);
    QString caption() const;

    // Runs the activation step now. The layer calls it at the moments the rules name.
    void activate();

    // The window that is shown on top (the last modal one, else the main window).
    static Form* activeForm();

    // The hook that replaces the modal event loop (tests). Returns the previous hook.
    using ModalHook = std::function<void(Form&)>;
    static ModalHook setModalHook(ModalHook hook);

protected:
    // Builds the controls on client(); set the window's look with the helpers below.
    virtual void build() = 0;
    // The load step (Form_Load), after build().
    virtual void onLoad() {}
    // The activation step (Form_Activate).
    virtual void onActivate() {}
    // The close box was pressed: return false to keep the window open.
    virtual bool onQueryClose() { return true; }
    // The unload step, before the widgets are destroyed.
    virtual void onUnload() {}

    // Helpers for build(). Sizes in twips (15 twips a pixel).
    void setClientSize(int widthTwips, int heightTwips);
    void setBorder(Border border);
    void setBackColor(const QColor& color);
    void setBaseFont(const QFont& font);
    // Adds the window's menu bar above the client area.
    QMenuBar* addMenuBar();

private:
    friend class FormWindow;
    void closeRequested(QCloseEvent* event);
    // Centres the window on the available area of its screen; a window larger
    // than that area takes as much of it as it needs and shows its surface in a
    // scroll area, every control at its design position and size.
    void place();
    void scrollContents(QSize room);

    QPointer<FormWindow> window_;
    QPointer<QWidget> client_;
    QPointer<QMenuBar> menuBar_;
    QPointer<QWidget> scroll_;   // around client_ when the screen cannot hold the window
    QSize clientSize_;
    Border border_ = Border::FixedSingle;
    QEventLoop* loop_ = nullptr;
};

// The one instance of each window type, created on first use.
class FormRegistry {
public:
    template <class F>
    static F& get()
    {
        auto& slot = forms()[std::type_index(typeid(F))];
        if (!slot)
            slot = std::make_unique<F>();
        return static_cast<F&>(*slot);
    }
    template <class F>
    static F* findLoaded()
    {
        auto it = forms().find(std::type_index(typeid(F)));
        if (it == forms().end() || !it->second || !it->second->isLoaded())
            return nullptr;
        return static_cast<F*>(it->second.get());
    }
    // Closes every window and forgets every instance, so the next use starts
    // with fresh variables. For tests.
    static void reset();

private:
    static std::map<std::type_index, std::unique_ptr<Form>>& forms();
};

// The instance of window type F: its variables live for the whole run.
template <class F>
F& form()
{
    return FormRegistry::get<F>();
}

// The loaded instance of window type F, or nullptr when F is not open.
template <class F>
F* openForm()
{
    return FormRegistry::findLoaded<F>();
}

// Ends the program at once (no window is asked to close). Tests replace the
// action with one that records the call. Returns the previous action.
void endProgram();
std::function<void()> setEndProgramAction(std::function<void()> action);

} // namespace platform
