#pragma once

#include "kit/win_magnet_form.h"
#include "platform/message_service.h"

#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;

namespace kit {

// The program's message box: a white header with the kind's picture and large title, the
// message, and the buttons Yes / No / Cancel arranged for the routine that asked, plus Help.
// A message longer than the designed space makes the box grow until it shows every line (up to
// the screen's height; beyond that the message scrolls); a word too wide for a line (a long path)
// breaks where the line ends.
// Answers: Yes and OK 6, No 7, Cancel and the close box 2. Enter presses the button that has the
// focus, which is the default button (Yes or OK) when the box opens; Esc presses Cancel where it is
// shown, else No, else OK.
class TteDynaMess : public TWinMagnetForm
{
    Q_OBJECT

public:
    explicit TteDynaMess(QWidget *owner = nullptr);

    QString HelpTopic; // the help topic of the box; empty when the caller gave none

    // Fills the box for one message: caption, title, picture, text and buttons.
    void Prepare(const bv::platform::MessageRequest &request);

    // Shows one box modally over the active window and returns its answer.
    static int Execute(const bv::platform::MessageRequest &request);

    // What the Help button does with HelpTopic; the program wires it to the help viewer.
    // Without a handler the button does nothing, as with a missing viewer.
    using THelpHandler = std::function<void(const QString &topic)>;
    static void SetHelpHandler(THelpHandler handler);

public Q_SLOTS:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ShowKind(bv::platform::TMessageKind kind);
    void ArrangeButtons(bv::platform::TMessageButtons buttons);
    // Sizes the box for the message's text.
    void FitToText();
    // The width a line of the message may take: the designed width, less a scroll bar's.
    int MessageWidth() const;
    void MMButton4Click();

    QLabel *ImageInformation;
    QLabel *ImageError;
    QLabel *ImageExclamation;
    QLabel *ImageQuestion;
    QLabel *LargeLabel;
    QScrollArea *MessageScroll;
    QLabel *MessageLabel;
    QFrame *Bevel1;
    QPushButton *Button2;
    QPushButton *MMButton1;
    QPushButton *Button3;
    QPushButton *MMButton4;
};

// The message service of the running program: every box is a TteDynaMess.
class TMessageDialogService : public bv::platform::MessageService
{
public:
    int Show(const bv::platform::MessageRequest &request) override;
};

// Makes TteDynaMess the program's message service; call once at start-up.
void InstallMessageDialogService();

} // namespace kit
