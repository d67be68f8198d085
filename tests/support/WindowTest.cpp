/*
 * Gives each window test recording message and dialog services, a counting end-of-program action
 * and a fresh modal script, keeping what was installed before so TearDown can put it back.
 */
#include "support/WindowTest.h"

void WindowTest::SetUp()
{
    platform::FormRegistry::reset();
    messages = std::make_shared<platform::RecordingMessageService>();
    dialogs = std::make_shared<platform::RecordingDialogService>();
    previousMessages_ = platform::MessageService::install(messages);
    previousDialogs_ = platform::DialogService::install(dialogs);
    previousEnd_ = platform::setEndProgramAction([this] { ++programEnded; });
    modal.emplace();
}

void WindowTest::TearDown()
{
    platform::FormRegistry::reset();
    modal.reset();
    platform::setEndProgramAction(std::move(previousEnd_));
    platform::DialogService::install(previousDialogs_);
    platform::MessageService::install(previousMessages_);
}
