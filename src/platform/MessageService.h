#pragma once
// Every message box of the program goes through this service: title "Dravona",
// the icon and buttons the caller names, the text as given. The program installs
// the service that shows real boxes; tests install one that records every box
// and answers from a script, so no test ever blocks on a modal box.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace platform {

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, YesNo, OkCancel, YesNoCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel };

struct MessageRecord {
    MsgIcon icon;
    MsgButtons buttons;
    QString text;
    QString title;
    MsgAnswer answer;
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MsgAnswer show(MsgIcon icon, MsgButtons buttons, const QString& text) = 0;

    static MessageService& current();
    // Replaces the current service; the previous one is returned so a test can restore it.
    static std::shared_ptr<MessageService> install(std::shared_ptr<MessageService> service);
};

// Shorthands used all over the program.
MsgAnswer msgInfo(const QString& text);                 // information icon, OK
MsgAnswer msgWarning(const QString& text);              // warning icon, OK
MsgAnswer msgError(const QString& text);                // critical icon, OK
bool msgAsk(const QString& text);                       // question icon, Yes/No; true on Yes

inline const QString kAppTitle = QStringLiteral("Dravona");

// Records every box and answers from a queue (Yes/OK when the queue is empty,
// unless a default answer is set). For tests.
class RecordingMessageService : public MessageService {
public:
    MsgAnswer show(MsgIcon icon, MsgButtons buttons, const QString& text) override;
    void answerNext(MsgAnswer answer) { script_.push_back(answer); }
    void setDefaultAnswer(MsgAnswer answer) { defaultAnswer_ = answer; }
    const std::vector<MessageRecord>& records() const { return records_; }
    QStringList texts() const;
    void clear() { records_.clear(); script_.clear(); }
    // Called for each box after it is recorded (a test may close windows here).
    std::function<void(const MessageRecord&)> onShow;

private:
    std::vector<MessageRecord> records_;
    std::vector<MsgAnswer> script_;
    MsgAnswer defaultAnswer_ = MsgAnswer::Yes;
};

} // namespace platform
