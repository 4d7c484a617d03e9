#include "platform/message_service.h"

#include <gtest/gtest.h>

using namespace bv::platform;

TEST(MessageService, ScriptedServiceAnswersInOrderAndRecords)
{
    ScriptedMessageService script;
    script.Answer(mrNo);
    script.Answer(mrYes);
    ScopedMessageService installed(script);
    EXPECT_EQ(Messages().Show({mkWarning, TMessageButtons::YesNo, QStringLiteral("first"), QStringLiteral("t1")}),
              mrNo);
    EXPECT_EQ(Messages().Show({mkError, TMessageButtons::Ok, QStringLiteral("second"), {}}), mrYes);
    EXPECT_EQ(script.PendingAnswers(), 0u);
    EXPECT_EQ(script.Unanswered(), 0);

    // Past the script: the default answer, counted as unanswered.
    EXPECT_EQ(Messages().Show({mkInformation, TMessageButtons::Ok, QStringLiteral("third"), {}}), mrCancel);
    script.DefaultAnswer = mrYes;
    EXPECT_EQ(Messages().Show({mkInformation, TMessageButtons::Ok, QStringLiteral("fourth"), {}}), mrYes);
    EXPECT_EQ(script.Unanswered(), 2);

    ASSERT_EQ(script.Shown().size(), 4u);
    EXPECT_EQ(script.Shown()[0].Kind, mkWarning);
    EXPECT_EQ(script.Shown()[0].Buttons, TMessageButtons::YesNo);
    EXPECT_EQ(script.Shown()[0].Text, QStringLiteral("first"));
    EXPECT_EQ(script.Shown()[0].HelpTopic, QStringLiteral("t1"));
    EXPECT_EQ(script.Shown()[1].Kind, mkError);
}

TEST(MessageService, ScopedServicePutsThePreviousOneBack)
{
    ScriptedMessageService outer, inner;
    ScopedMessageService a(outer);
    {
        ScopedMessageService b(inner);
        Messages().Show({});
    }
    Messages().Show({});
    EXPECT_EQ(inner.Shown().size(), 1u);
    EXPECT_EQ(outer.Shown().size(), 1u);
}

TEST(MessageService, WithoutAServiceBoxesAreLoggedAndCancelled)
{
    ASSERT_EQ(SetMessageService(nullptr), nullptr);
    EXPECT_EQ(Messages().Show({mkError, TMessageButtons::YesNo, QStringLiteral("nobody listens"), {}}), mrCancel);
}

TEST(MessageService, CaptionsAndTitlesOfTheKinds)
{
    EXPECT_EQ(MessageCaption(mkWarning), QStringLiteral("Brimvane - Warning"));
    EXPECT_EQ(MessageCaption(mkError), QStringLiteral("Brimvane - Error"));
    EXPECT_EQ(MessageCaption(mkInformation), QStringLiteral("Brimvane - Information"));
    EXPECT_EQ(MessageCaption(mkConfirmation), QStringLiteral("Brimvane - Confirmation"));
    EXPECT_EQ(MessageCaption(static_cast<TMessageKind>(9)), QStringLiteral("Message"));
    EXPECT_EQ(MessageTitle(static_cast<TMessageKind>(9)), QStringLiteral("Confirmation"));
}
