#pragma once
// Fixture for tests of windows: records every message box and dialog (answered
// from scripts), drives modal windows through a ModalScript, records the end of
// the program instead of ending the test program, and forgets every window
// instance afterwards so each test starts with fresh window variables.

#include "platform/DialogService.h"
#include "platform/Form.h"
#include "platform/MessageService.h"
#include "support/ModalScript.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<platform::RecordingMessageService> messages;
    std::shared_ptr<platform::RecordingDialogService> dialogs;
    std::optional<ModalScript> modal;
    int programEnded = 0;

private:
    std::shared_ptr<platform::MessageService> previousMessages_;
    std::shared_ptr<platform::DialogService> previousDialogs_;
    std::function<void()> previousEnd_;
};
