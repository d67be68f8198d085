/*
 * For its lifetime, installs a modal hook that records each modal window's object name and hands
 * the form to the oldest queued handler; the destructor reinstalls the hook it replaced.
 */
#include "support/ModalScript.h"

#include <gtest/gtest.h>

ModalScript::ModalScript()
{
    previous_ = platform::Form::setModalHook([this](platform::Form& form) {
        shown_ << (form.window() ? form.window()->objectName() : QString());
        if (handlers_.empty())
            return;
        Handler handler = std::move(handlers_.front());
        handlers_.pop_front();
        handler(form);
    });
}

ModalScript::~ModalScript()
{
    platform::Form::setModalHook(std::move(previous_));
}

void ModalScript::reportWrongWindow(platform::Form& form)
{
    ADD_FAILURE() << "unexpected modal window "
                  << (form.window() ? form.window()->objectName().toStdString() : std::string("?"));
}
