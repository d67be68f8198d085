/*
 * Sends every message box to the one current `MessageService`. By default that is a widget service
 * that shows a modal `QMessageBox` and maps its result back to `MsgAnswer`; `install` swaps it for
 * another, such as the recording one. The `msg*` shorthands fix the icon and buttons for common
 * cases. The recording service answers from its queue and keeps each box with the fixed title.
 */
#include "platform/MessageService.h"

#include "platform/ServiceSlot.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

class WidgetMessageService : public MessageService {
public:
    MsgAnswer show(MsgIcon icon, MsgButtons buttons, const QString& text) override
    {
        // Parented to the active window, so the box sits over it; `exec` blocks until the user
        // answers.
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(kAppTitle);
        box.setText(text);
        switch (icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        }
        switch (buttons) {
        case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        // Any result other than Yes, No or Cancel, such as OK, is returned as `Ok`.
        switch (box.exec()) {
        case QMessageBox::Yes: return MsgAnswer::Yes;
        case QMessageBox::No: return MsgAnswer::No;
        case QMessageBox::Cancel: return MsgAnswer::Cancel;
        default: return MsgAnswer::Ok;
        }
    }
};

using Slot = ServiceSlot<MessageService, WidgetMessageService>;

} // namespace

MessageService& MessageService::current() { return Slot::current(); }

std::shared_ptr<MessageService> MessageService::install(std::shared_ptr<MessageService> service)
{
    return Slot::install(std::move(service));
}

MsgAnswer msgInfo(const QString& text)
{
    return MessageService::current().show(MsgIcon::Information, MsgButtons::Ok, text);
}

MsgAnswer msgWarning(const QString& text)
{
    return MessageService::current().show(MsgIcon::Warning, MsgButtons::Ok, text);
}

MsgAnswer msgError(const QString& text)
{
    return MessageService::current().show(MsgIcon::Critical, MsgButtons::Ok, text);
}

bool msgAsk(const QString& text)
{
    // Only Yes counts as true.
    return MessageService::current().show(MsgIcon::Question, MsgButtons::YesNo, text) == MsgAnswer::Yes;
}

MsgAnswer RecordingMessageService::show(MsgIcon icon, MsgButtons buttons, const QString& text)
{
    MsgAnswer answer;
    // Queued answers are used first, in the order queued. For example, `answerNext(No)` makes the
    // next box, of any kind, answer No.
    if (!script_.empty()) {
        answer = script_.front();
        script_.erase(script_.begin());
    } else if (buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel) {
        answer = MsgAnswer::Ok;
    } else {
        answer = defaultAnswer_;
    }
    records_.push_back(MessageRecord{icon, buttons, text, kAppTitle, answer});
    // The record is stored before `onShow` runs, so the callback sees the box already in
    // `records()`.
    if (onShow)
        onShow(records_.back());
    return answer;
}

QStringList RecordingMessageService::texts() const
{
    QStringList out;
    for (const auto& r : records_)
        out << r.text;
    return out;
}

} // namespace platform
