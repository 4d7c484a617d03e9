/*
 * Checks the questions asked before items are deleted and the emptying of a whole vault. The
 * confirmation tests install a scripted message service, queue the answers first, then compare the
 * results and the recorded messages. The last test builds nested folders by hand and checks that
 * RemoveAllItems reaches the open list as well as the stored items of the folders.
 */
#include "app/core/item_list_removal.h"

#include "app/core/item_list_samples.h"
#include "app/core/item_stream.h"
#include "app/core/message_boxes.h"
#include "app/core/vault.h"

#include "support/qt_string_print.h"

#include <gtest/gtest.h>

using namespace bv;
using bvtest::LettersList;

TEST(ItemListRemoval, DeleteAsksOnlyWhenWarningIsSet)
{
    platform::ScriptedMessageService script;
    platform::ScopedMessageService installed(script);
    // Answers are used up in the order they are queued: the first call gets Yes, the second No.
    script.Answer(mrYes);
    script.Answer(mrNo);
    EXPECT_TRUE(ConfirmDeleteItems(true, QStringLiteral("/h/Brimvane.chm")));
    EXPECT_FALSE(ConfirmDeleteItems(true, QStringLiteral("/h/Brimvane.chm")));
    EXPECT_TRUE(ConfirmDeleteItems(false, QStringLiteral("/h/Brimvane.chm")));
    // Three calls but two messages: the call with the warning switched off returned true without
    // asking.
    ASSERT_EQ(script.Shown().size(), 2u);
    EXPECT_EQ(script.Shown()[0].Kind, mkWarning);
    EXPECT_EQ(script.Shown()[0].Text, QStringLiteral("Are you sure you want to delete the selected items?"));
    EXPECT_EQ(script.Shown()[0].HelpTopic,
              QStringLiteral("/h/Brimvane.chm::/Application Dialog Messages\\Deleting.htm"));
}

TEST(ItemListRemoval, RemoveAllAsksThreeTimesAndStopsAtTheFirstNo)
{
    const QStringList questions = {
        QStringLiteral("Are you sure you want to remove all Passwords?"),
        QStringLiteral("Are you REALLY sure you want to completely remove all Passwords?"),
        QStringLiteral("FINAL WARNING: Are you sure you want to remove all Passwords?"),
    };
    struct Case
    {
        std::vector<int> answers;
        bool confirmed;
    } cases[] = {
        {{mrNo}, false},
        {{mrYes, mrCancel}, false},
        {{mrYes, mrYes, mrNo}, false},
        {{mrYes, mrYes, mrYes}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answers.size());
        platform::ScriptedMessageService script;
        platform::ScopedMessageService installed(script);
        for (int answer : c.answers)
            script.Answer(answer);
        EXPECT_EQ(ConfirmRemoveAllItems(QStringLiteral("h.chm")), c.confirmed);
        // As many messages as answers, with no answer left over, shows that the questions stop at
        // the first refusal: {Yes, Cancel} shows two and the final warning is not reached.
        ASSERT_EQ(script.Shown().size(), c.answers.size());
        EXPECT_EQ(script.Unanswered(), 0);
        for (size_t i = 0; i < c.answers.size(); ++i) {
            EXPECT_EQ(script.Shown()[i].Kind, mkWarning);
            EXPECT_EQ(script.Shown()[i].Text, questions[qsizetype(i)]);
            EXPECT_EQ(script.Shown()[i].HelpTopic,
                      QStringLiteral("h.chm::/Application Dialog Messages\\Deleting All Items.htm"));
        }
    }
}

TEST(ItemListRemoval, RemoveAllEmptiesEveryFolderOfTheVault)
{
    TVault vault;
    TFolderNode *folder1 = vault.Tree().ResetToNewVault();
    TFolderNode *sub = vault.Tree().NewFolder(folder1, "Sub");
    TFolderNode *deep = vault.Tree().NewFolder(sub, "Deep");
    // "Deep" lies inside "Sub", so a removal that looked only at the direct children of folder1
    // would leave its items behind.
    for (TFolderNode *folder : {sub, deep}) {
        AppendItems(folder->Items, LettersList("xyz"));
        // The count is stored apart from the item data, so it is set here to match the three
        // items; the removal has to reset both.
        folder->Data.ItemCount = 3;
    }
    vault.SetFocusedFolder(folder1);
    // These two items are in the open list and not yet committed to folder1, so emptying the
    // stored folders alone would miss them.
    vault.Items() = LettersList("ab");

    RemoveAllItems(vault);
    EXPECT_TRUE(vault.Items().empty());
    EXPECT_EQ(vault.ListFolder(), folder1); // the list still belongs to the focused folder
    vault.Tree().ForEachFolder([](const TFolderNode &folder) {
        EXPECT_TRUE(folder.Items.isEmpty()) << folder.Data.Name.value().toStdString();
        EXPECT_EQ(folder.Data.ItemCount, 0);
    });
    // Moving the focus commits the open list and loads the items of "Deep", which must come back
    // empty.
    vault.SetFocusedFolder(deep);
    EXPECT_TRUE(vault.Items().empty());
}
