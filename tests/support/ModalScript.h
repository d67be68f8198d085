#pragma once
// Drives the modal windows a test opens, so no test ever blocks on one. Each
// window shown modally is handed to the next queued handler, in order; the
// handler may read and click the window, open others, or close it. A window
// still open when its handler returns, or shown with no handler queued, is
// closed by the window layer. The names of the windows shown are recorded.

#include "platform/Form.h"

#include <QStringList>
#include <deque>
#include <functional>

class ModalScript {
public:
    using Handler = std::function<void(platform::Form&)>;

    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // Queues the handler of the next modal window.
    void then(Handler handler) { handlers_.push_back(std::move(handler)); }
    // Queues a handler for a window of type F (the test fails if another type is shown).
    template <class F>
    void then(std::function<void(F&)> handler)
    {
        then([handler](platform::Form& form) {
            auto* typed = dynamic_cast<F*>(&form);
            if (typed)
                handler(*typed);
            else
                reportWrongWindow(form);
        });
    }
    // The object names of the windows shown modally ("frmAcercaDe"), in order.
    const QStringList& shown() const { return shown_; }
    std::size_t pending() const { return handlers_.size(); }

private:
    static void reportWrongWindow(platform::Form& form);
    std::deque<Handler> handlers_;
    QStringList shown_;
    platform::Form::ModalHook previous_;
};
