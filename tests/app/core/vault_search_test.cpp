#include "app/core/search_commands.h"

#include "app/core/fast_search.h"
#include "app/core/item_stream.h"
#include "app/core/message_boxes.h"
#include "app/core/vault.h"

#include "support/qt_string_print.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <numeric>

using namespace bv;

namespace {

TItem Item(const char *description, const char *fieldA = "", const char *notes = "")
{
    TItem item;
    item.Data.Description.assign(QByteArray(description));
    item.Data.FieldA.assign(QByteArray(fieldA));
    item.Notes = notes;
    return item;
}

// Brimvane > Money (focused) > { Cards }, Web, Bank Folder; texts chosen so that each folder
// matches "bank" in a different way.
struct VaultSearchTest : ::testing::Test
{
    VaultSearchTest()
    {
        money = vault.Tree().ResetToNewVault();
        money->Data.Name.assign(QByteArray("Money"));
        money->Items = PackItems({Item("Savings"), Item("Cheques", "user BANK"), Item("Loan", "", "from the bank"),
                                  Item("My Bank account")});
        cards = vault.Tree().NewFolder(money, "Cards");
        cards->Items = PackItems({Item("Visa"), Item("Bankcard")});
        web = vault.Tree().NewFolder(vault.Tree().Home(), "Web");
        web->Items = PackItems({Item("Mail")});
        bankFolder = vault.Tree().NewFolder(vault.Tree().Home(), "Bank Folder");
        vault.SetFocusedFolder(money);
    }

    TVault vault;
    TSearchCommands commands{vault};
    TVaultSearch &search = commands.Search();
    TFolderNode *money, *cards, *web, *bankFolder;
};

} // namespace

TEST_F(VaultSearchTest, CaseDoesNotMatter)
{
    for (const char *text : {"bank", "BANK", "Bank", "bAnK"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(search.FindFirst(text), (TSearchHit{money, 1}));
        EXPECT_EQ(search.FindNext(text, -1), (TSearchHit{money, 1}));
        EXPECT_EQ(search.FindNext(text, 1), (TSearchHit{money, 2}));
    }
}

TEST_F(VaultSearchTest, FindNextWalksItemsThenFoldersThenWrapsAround)
{
    std::vector<TSearchHit> hits;
    int item = -1;
    for (int step = 0; step < 6; ++step) {
        const std::optional<TSearchHit> hit = search.FindNext("bank", item);
        ASSERT_TRUE(hit);
        hits.push_back(*hit);
        // The main window focuses what was found.
        if (hit->Folder != vault.FocusedFolder())
            vault.SetFocusedFolder(hit->Folder);
        item = hit->Item;
    }
    const std::vector<TSearchHit> expected = {
        {money, 1},       // "user BANK" in the first field
        {money, 2},       // "from the bank" in the notes
        {money, 3},       // "My Bank account"
        {cards, 1},       // "Bankcard"
        {bankFolder, -1}, // matches by its name, holds no items
        {money, 1},       // nothing after: Find First again, the first item that matches
    };
    EXPECT_EQ(hits, expected);
}

TEST_F(VaultSearchTest, FindFirstSelectsTheFirstItemMatchingInAnyFieldAndHonoursTheListOrder)
{
    // "user" is only in the first field: that item is chosen.
    EXPECT_EQ(search.FindFirst("user"), (TSearchHit{money, 1}));
    // Reversed list order: the first match in list order is the last one stored.
    search.ListOrder = [](const TItemList &items) {
        std::vector<int> order;
        for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i)
            order.push_back(i);
        return order;
    };
    cards->Items = PackItems({Item("Bankcard"), Item("Bank note")});
    vault.SetFocusedFolder(web);
    EXPECT_EQ(search.FindFirst("bank"), (TSearchHit{money, 3}));
    vault.SetFocusedFolder(money);
    EXPECT_EQ(search.FindNext("bank", 0), (TSearchHit{cards, 1}));
}

TEST_F(VaultSearchTest, TheListIsSearchedNotTheStaleStreamOfItsFolder)
{
    vault.SetFocusedFolder(web);
    vault.Items().push_back(Item("Zebra"));
    EXPECT_EQ(search.FindFirst("zebra"), (TSearchHit{web, 1}));
    EXPECT_EQ(search.FindNext("zebra", -1), (TSearchHit{web, 1}));
}

// The list of the focused folder matches as its packed stream would, also for texts that run from one entry
// into the next across the whole list (which is searched a part at a time).
TEST_F(VaultSearchTest, TheListMatchesWhereverItsPackedStreamHoldsTheText)
{
    TItemList items;
    for (int i = 0; i < 200; ++i)
        items.push_back(Item(QByteArray("Entry " + QByteArray::number(i)).constData(), "", "note"));
    vault.SetFocusedFolder(web);
    vault.Items() = items;
    const QByteArray stream = PackItems(items);
    qsizetype entryEnd = 0;
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        entryEnd += ItemEntrySize(items[i]);
        // The end of one entry's notes with the start of the next record; the folders before Web hold none of it.
        const QByteArray across = stream.mid(entryEnd - 6, 12);
        ASSERT_LT(SearchBufNoCase(money->Items, across), 0);
        ASSERT_LT(SearchBufNoCase(cards->Items, across), 0);
        EXPECT_EQ(search.FindFolderWithText(across, nullptr), web) << i;
    }
    EXPECT_EQ(search.FindFolderWithText("no such entry", nullptr), nullptr);
}

// A folder other than the list's is searched in its stream as it lies; the item chosen is the one its unpacked
// items give (as when a list order asks for them), also for a description that fills its field and for a stream
// that ends inside its last record. Every text of an item counts: description, fields, notes and second text.
TEST_F(VaultSearchTest, AStoredFolderChoosesTheItemItsUnpackedItemsGive)
{
    TItem second = Item("Router");
    second.SecondText = "okapi";
    QByteArray stream =
        PackItems({Item("Mail"), Item(QByteArray(122, 'x').append("Quartz").constData()), Item("Router", "admin ZEBRA"),
                   Item("Printer", "", "notes about a walrus"), second, Item("Gnu", "the last yak")});
    // The last record ends six bytes into its first field's text.
    stream.truncate(stream.size() - ItemEntrySize(Item("Gnu", "the last yak")) +
                    qsizetype(offsetof(TItemNodeData, FieldA)) + 1 + 6);
    web->Items = stream;
    ASSERT_EQ(UnpackItems(stream).size(), 6u);
    vault.SetFocusedFolder(cards);

    struct Case
    {
        const char *text;
        int item; // the item Find First and Find Next from Cards choose in Web
    };
    const Case cases[] = {
        {"quartz", 1}, {"router", 2}, {"zebra", 2}, {"walrus", 3}, {"okapi", 4}, {"the la", 5}, {"gnu", 5},
    };
    const auto inListOrder = [](const TItemList &items) {
        std::vector<int> order(items.size());
        std::iota(order.begin(), order.end(), 0);
        return order;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        for (const bool unpacked : {false, true}) {
            search.ListOrder = unpacked ? std::function<std::vector<int>(const TItemList &)>(inListOrder) : nullptr;
            EXPECT_EQ(search.FindFirst(c.text), (TSearchHit{web, c.item}));
            EXPECT_EQ(search.FindNext(c.text, -1), (TSearchHit{web, c.item}));
        }
    }
}

// Stored bytes that hold the text where no item shows it (a reserved member, or the end of one text
// with the start of the next) make no hit: the search goes on, and finds nothing when nothing else
// holds the text.
TEST_F(VaultSearchTest, BytesNoItemShowsAreNoHit)
{
    TItem hidden = Item("Visible");
    hidden.Data.Reserved141.assign(QByteArray("kiwi"));
    web->Items = PackItems({hidden, Item("Tail end", "", "a note")});
    bankFolder->Items = PackItems({Item("Kiwi fruit")});
    EXPECT_EQ(search.FindFolderWithText("kiwi", nullptr), web);
    EXPECT_EQ(search.FindFirst("kiwi"), (TSearchHit{bankFolder, 0}));
    EXPECT_EQ(search.FindNext("kiwi", -1), (TSearchHit{bankFolder, 0}));
    bankFolder->Items.clear();
    EXPECT_EQ(search.FindFirst("kiwi"), std::nullopt);
    EXPECT_EQ(search.FindNext("kiwi", 0), std::nullopt);
}

TEST_F(VaultSearchTest, NothingFoundIsReportedAndEmptyTextDoesNothing)
{
    platform::ScriptedMessageService script;
    platform::ScopedMessageService installed(script);

    EXPECT_FALSE(commands.FindFirst(QStringLiteral("   ")));
    EXPECT_FALSE(commands.FindNext(QString(), -1));
    EXPECT_TRUE(script.Shown().empty());
    EXPECT_TRUE(commands.History().Items().isEmpty());

    EXPECT_FALSE(commands.FindFirst(QStringLiteral("  walrus ")));
    EXPECT_FALSE(commands.FindNext(QStringLiteral("walrus"), 0));
    ASSERT_EQ(script.Shown().size(), 2u);
    for (const auto &shown : script.Shown()) {
        EXPECT_EQ(shown.Kind, mkInformation);
        EXPECT_EQ(shown.Text, QStringLiteral("\"walrus\" was not found."));
        EXPECT_EQ(shown.HelpTopic, QStringLiteral("::/Application Dialog Messages\\Searched item not found.htm"));
    }
}

// The stored texts are 8-bit (Windows-1252): a text that page cannot hold, wholly or in part, is in
// no item, though its "?" stand-ins are in some; it is found nowhere, said as typed, and kept in
// the history as typed. A text the page holds is found as before.
TEST_F(VaultSearchTest, TextTheCodePageCannotHoldIsFoundNowhere)
{
    web->Items = PackItems({Item("??"), Item("Why??", "", "caf\xe9 ??")});
    platform::ScriptedMessageService script;
    platform::ScopedMessageService installed(script);
    const QString texts[] = {QStringLiteral("\u8c22\u8c22"), QStringLiteral(" Why\u8c22\u8c22 "),
                             QStringLiteral("caf\u00e9 \u0142")};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        const size_t before = script.Shown().size();
        EXPECT_EQ(commands.FindFirst(text), std::nullopt);
        EXPECT_EQ(commands.FindNext(text, -1), std::nullopt);
        ASSERT_EQ(script.Shown().size(), before + 2);
        for (size_t i = before; i < script.Shown().size(); ++i) {
            EXPECT_EQ(script.Shown()[i].Kind, mkInformation);
            EXPECT_EQ(script.Shown()[i].Text, QLatin1Char('"') + text.trimmed() + QStringLiteral("\" was not found."));
        }
        EXPECT_EQ(commands.History().Items().first(), text);
    }
    EXPECT_EQ(commands.FindFirst(QStringLiteral("caf\u00e9 ")), (TSearchHit{web, 1}));
    EXPECT_EQ(commands.FindFirst(QStringLiteral("why?")), (TSearchHit{web, 1}));
}

TEST_F(VaultSearchTest, HistoryKeepsEachTypedTextOnceNewestFirstUntilCleared)
{
    platform::ScriptedMessageService script;
    platform::ScopedMessageService installed(script);
    commands.FindFirst(QStringLiteral("bank"));
    commands.FindNext(QStringLiteral(" card"), -1);
    commands.FindFirst(QStringLiteral("bank"));
    EXPECT_EQ(commands.History().Items(), QStringList({" card", "bank"}));

    script.Answer(mrNo);
    EXPECT_FALSE(commands.ClearHistory());
    EXPECT_EQ(commands.History().Items().size(), 2);
    script.Answer(mrYes);
    EXPECT_TRUE(commands.ClearHistory());
    EXPECT_TRUE(commands.History().Items().isEmpty());
    ASSERT_EQ(script.Shown().size(), 2u);
    EXPECT_EQ(script.Shown()[0].Kind, mkWarning);
    EXPECT_EQ(script.Shown()[0].Text,
              QStringLiteral("Are you sure you want to clear the search edit box and the search history?"));
    EXPECT_EQ(script.Shown()[0].HelpTopic, QStringLiteral("::/Application Dialog Messages\\Clear History.htm"));
}

TEST(SearchText, BlanksAroundAreDroppedAndTheTextIsStoredBytes)
{
    EXPECT_EQ(SearchTextOf(QStringLiteral("  caf\u00e9 \t")), QByteArray("caf\xe9"));
    EXPECT_TRUE(SearchTextOf(QStringLiteral("   ")).isEmpty());
    EXPECT_FALSE(TSearchCommands::CanFind(QStringLiteral(" \t ")));
    EXPECT_TRUE(TSearchCommands::CanFind(QStringLiteral(" a ")));
}
