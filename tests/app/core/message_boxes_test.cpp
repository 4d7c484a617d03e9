/*
 * Runs the message box helpers against a scripted service, installed for the length of the test,
 * that gives queued answers and records what it was asked to show. The return values are checked
 * call by call, then the recorded boxes are compared with a table.
 */
#include "app/core/message_boxes.h"

#include <gtest/gtest.h>

using namespace bv;
using platform::TMessageButtons;

TEST(MessageBoxes, RoutinesAskWithTheirButtonsAndReturnTheAnswer)
{
    platform::ScriptedMessageService script;
    platform::ScopedMessageService installed(script);
    // Answers are taken in the order queued, so the first call gets mrNo and the last one mrYes.
    script.Answer(mrNo);
    script.Answer(mrOk);
    script.Answer(mrCancel);
    script.Answer(mrYes);

    EXPECT_EQ(AskYesNo(mkWarning, QStringLiteral("Delete?"), QStringLiteral("::/a.htm")), mrNo);
    EXPECT_EQ(ShowMessageBox(mkError, QStringLiteral("The password you entered was incorrect.")), mrOk);
    EXPECT_EQ(AskYesNoCancel(mkConfirmation, QStringLiteral("Do you want to save changes to a.bvf"),
                             QStringLiteral("::/Application Dialog Messages/Close without saving.htm")),
              mrCancel);
    EXPECT_EQ(AskYesNo(mkInformation, QStringLiteral("Again?")), mrYes);

    const auto &shown = script.Shown();
    // Must stop the test on a mismatch: the loop indexes the four-row table by the number of boxes
    // shown.
    ASSERT_EQ(shown.size(), 4u);
    // Rows stand in call order; a call made without a help topic expects an empty one.
    struct Expected
    {
        TMessageKind kind;
        TMessageButtons buttons;
        const char *text;
        const char *topic;
    } expected[] = {
        {mkWarning, TMessageButtons::YesNo, "Delete?", "::/a.htm"},
        {mkError, TMessageButtons::Ok, "The password you entered was incorrect.", ""},
        {mkConfirmation, TMessageButtons::YesNoCancel, "Do you want to save changes to a.bvf",
         "::/Application Dialog Messages/Close without saving.htm"},
        {mkInformation, TMessageButtons::YesNo, "Again?", ""},
    };
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].Kind, expected[i].kind) << i;
        EXPECT_EQ(shown[i].Buttons, expected[i].buttons) << i;
        EXPECT_EQ(shown[i].Text, QString::fromUtf8(expected[i].text)) << i;
        EXPECT_EQ(shown[i].HelpTopic, QString::fromUtf8(expected[i].topic)) << i;
    }
}
