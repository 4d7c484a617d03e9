#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// Every message box of the program goes through one process-wide service. The program
// installs the kit's message dialog; tests install a ScriptedMessageService that answers
// from a queue and records what was asked.
namespace bv::platform {

// The four kinds of box; the value is what callers pass and what the dialog keys on.
enum TMessageKind : uint8_t { mkWarning = 0, mkError = 1, mkInformation = 2, mkConfirmation = 3 };

// The buttons of a box: Yes and No, a single OK, or Yes, No and Cancel. Help is always there.
enum class TMessageButtons { YesNo, Ok, YesNoCancel };

// The answers, as the Windows dialog codes: OK answers like Yes; the close box like Cancel.
constexpr int mrYes = 6;
constexpr int mrOk = mrYes;
constexpr int mrNo = 7;
constexpr int mrCancel = 2;

// "Brimvane - Warning" ... for kinds 0..3; "Message" for any other value.
QString MessageCaption(TMessageKind kind);
// "Warning", "Error", "Information", "Confirmation"; "Confirmation" for any other value.
QString MessageTitle(TMessageKind kind);

struct MessageRequest
{
    TMessageKind Kind = mkInformation;
    TMessageButtons Buttons = TMessageButtons::Ok;
    QString Text;
    QString HelpTopic;
};

class MessageService
{
public:
    virtual ~MessageService() = default;
    // Shows the box modally and returns mrYes, mrNo or mrCancel.
    virtual int Show(const MessageRequest &request) = 0;
};

// The service every box goes through. Until one is installed, boxes are written to the
// warning log and answered mrCancel, so a missing installation is seen, never hidden.
MessageService &Messages();
// Installs service (null: back to the logging fallback); returns the one it replaces.
MessageService *SetMessageService(MessageService *service);

// Installs a service for the lifetime of this object, then puts the previous one back.
class ScopedMessageService
{
public:
    explicit ScopedMessageService(MessageService &service) : FPrevious(SetMessageService(&service)) {}
    ~ScopedMessageService() { SetMessageService(FPrevious); }
    ScopedMessageService(const ScopedMessageService &) = delete;
    ScopedMessageService &operator=(const ScopedMessageService &) = delete;

private:
    MessageService *FPrevious;
};

// A service for tests: answers from a queue and records every box it was asked to show.
// With the queue empty it answers DefaultAnswer (mrCancel unless changed) and counts the box
// in Unanswered, so a test can tell an expected box from a surprise.
class ScriptedMessageService : public MessageService
{
public:
    void Answer(int code) { FAnswers.push_back(code); }
    int Show(const MessageRequest &request) override;

    const std::vector<MessageRequest> &Shown() const { return FShown; }
    int Unanswered() const { return FUnanswered; }
    std::size_t PendingAnswers() const { return FAnswers.size(); }

    int DefaultAnswer = mrCancel;

private:
    std::deque<int> FAnswers;
    std::vector<MessageRequest> FShown;
    int FUnanswered = 0;
};

} // namespace bv::platform
