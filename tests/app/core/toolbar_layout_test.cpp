/*
 * Checks how a toolbar's order, visibility and options are stored in a registry and applied again.
 * Design gives the starting toolbar; LoadToolbarLayout and ApplyToolbarLayout rearrange a copy of
 * it, CaptureToolbarLayout lists what is shown, and SaveToolbarLayout writes that back. Describe
 * and StoredButtons turn both sides into short texts for comparison. The registry lives in memory,
 * so each test starts without stored settings.
 */
#include "app/core/toolbar_layout.h"
#include "platform/registry.h"

#include "support/qt_string_print.h"

#include <gtest/gtest.h>

using namespace bv;
using platform::Registry;

namespace {

const QString kKey = QStringLiteral("Software\\Brimvane 1.90\\alice\\MainToolbarOrder");
const QString kButtons = kKey + QStringLiteral("\\Buttons");
const QString kOptions = kKey + QStringLiteral("\\Options");

// The caption doubles as the Id. The handle stays with its item when the order changes, which lets
// a test tell apart two items with the same caption.
TToolbarItem Button(const char *caption, int handle, bool visible = true)
{
    return {QLatin1String(caption), TToolbarItemKind::Button, QLatin1String(caption), visible, handle};
}

TToolbarItem Separator(int handle, bool visible = true)
{
    return {QStringLiteral("sep%1").arg(handle), TToolbarItemKind::Separator, {}, visible, handle};
}

// New File | Open File, Save File (hidden) | Settings, Theme
TToolbarItems Design()
{
    // The handles equal the positions, so Save File, the hidden one, is at position 3.
    return {Button("New File", 0), Separator(1),          Button("Open File", 2), Button("Save File", 3, false),
            Separator(4),          Button("Settings", 5), Button("Theme", 6)};
}

// The items as "caption" or "|" for a separator, hidden ones in brackets.
QString Describe(const TToolbarItems &items)
{
    QStringList parts;
    for (const TToolbarItem &item : items) {
        QString text = item.Kind == TToolbarItemKind::Separator ? QStringLiteral("|") : item.Caption;
        parts << (item.Visible ? text : QLatin1Char('(') + text + QLatin1Char(')'));
    }
    return parts.join(QLatin1Char(','));
}

// Lists the values in the order the registry returns them, as "name=value"; one that cannot be
// read as a string shows as "?".
QStringList StoredButtons(const Registry &registry)
{
    QStringList stored;
    for (const QString &name : registry.ValueNames(kButtons))
        stored << name + QLatin1Char('=') + registry.ReadString(kButtons, name).value_or(QStringLiteral("?"));
    return stored;
}

} // namespace

TEST(ToolbarLayout, ANewUserStoresTheDesignedLayoutWithGapsForHiddenItems)
{
    auto registry = Registry::InMemory();
    TToolbarItems items = Design();
    TToolbarOptions options{0, 0};
    LoadToolbarLayout(*registry, kKey, items, options);

    // The numbers are positions in the whole toolbar, hidden items included: Save File at position
    // 3 is not stored, so Button03 is missing and the next separator is Button04.
    EXPECT_EQ(StoredButtons(*registry), (QStringList{"Button00=New File", "Button01=Separator", "Button02=Open File",
                                                     "Button04=Separator", "Button05=Settings", "Button06=Theme"}));
    EXPECT_EQ(registry->ReadInteger(kOptions, QStringLiteral("Show Captions")), 0);
    EXPECT_EQ(registry->ReadInteger(kOptions, QStringLiteral("Image Style")), 0);
    EXPECT_EQ(options, (TToolbarOptions{0, 0}));
    // Shown items keep their order; the design's separators are replaced by new ones.
    EXPECT_EQ(Describe(items), QStringLiteral("New File,|,Open File,|,Settings,Theme,(Save File)"));
    // Capturing lists only what is shown, so moving the hidden item to the end makes no
    // difference.
    EXPECT_EQ(CaptureToolbarLayout(items), CaptureToolbarLayout(Design()));
    // A separator made while loading is named after its position and has the handle -1, unlike
    // those of the design, which carry 1 and 4.
    EXPECT_EQ(items[1].Id, QStringLiteral("ToolbarSepTBX1"));
    EXPECT_EQ(items[1].Handle, -1);
}

TEST(ToolbarLayout, StoredListsAreReadInTheOrderTheyWereWritten)
{
    struct Case
    {
        // In the second case "Gone" takes position 0, so the separator still goes to position 1
        // and a hidden item ends up in front of it. In the third, seven unknown captions push the
        // separator to position 7, but only four other items are left to stand before it, so it
        // lands at index 4.
        QStringList stored; // values in writing order
        const char *expected;
    } cases[] = {
        // Names are never read back: the writing order decides.
        {{"Button09=Theme", "Button01=New File", "Button00=Separator", "Button05=Separator", "Button07=Settings"},
         "Theme,New File,|,|,Settings,(Open File),(Save File)"},
        // A caption that names no item is skipped but keeps its position.
        {{"Button00=Gone", "Button01=Separator", "Button02=Open File"},
         "(New File),|,Open File,(Save File),(Settings),(Theme)"},
        // A list longer than the toolbar puts the rest at the end.
        {{"Button00=A", "Button01=B", "Button02=C", "Button03=D", "Button04=E", "Button05=F", "Button06=G",
          "Button07=Separator", "Button08=Save File"},
         "(New File),(Open File),(Settings),(Theme),|,Save File"},
    };
    for (const Case &c : cases) {
        auto registry = Registry::InMemory();
        registry->WriteInteger(kOptions, QStringLiteral("Show Captions"), 2);
        registry->CreateKey(kButtons);
        for (const QString &value : c.stored) {
            const QStringList parts = value.split(QLatin1Char('='));
            registry->WriteString(kButtons, parts[0], parts[1]);
        }
        TToolbarItems items = Design();
        // Only "Show Captions" is stored, as 2, so the second value must survive from here.
        TToolbarOptions options{1, 1};
        LoadToolbarLayout(*registry, kKey, items, options);
        EXPECT_EQ(options, (TToolbarOptions{2, 1})); // a missing option keeps the one given
        EXPECT_EQ(Describe(items), QLatin1String(c.expected)) << c.stored.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(ToolbarLayout, AnEmptyButtonListHidesEverythingAndAMissingOneKeepsTheToolbar)
{
    auto registry = Registry::InMemory();
    // Stored options without a Buttons key: the designed order is kept untouched, with its own
    // separators and handles.
    registry->WriteInteger(kOptions, QStringLiteral("Image Style"), 1);
    TToolbarItems items = Design();
    TToolbarOptions options;
    LoadToolbarLayout(*registry, kKey, items, options);
    EXPECT_EQ(items, Design());
    EXPECT_EQ(options, (TToolbarOptions{0, 1}));

    // A key that exists but holds no values is a real, empty list. The separators disappear and
    // the named items remain, all hidden.
    registry->CreateKey(kButtons);
    LoadToolbarLayout(*registry, kKey, items, options);
    EXPECT_EQ(Describe(items), QStringLiteral("(New File),(Open File),(Save File),(Settings),(Theme)"));
    EXPECT_TRUE(CaptureToolbarLayout(items).isEmpty());
}

TEST(ToolbarLayout, SeparatorsAreMadeAtTheirPositionsAndAStoredLayoutComesBack)
{
    TToolbarItems items = Design();
    // Listing an item shows it, even Save File, which the design hides. Items left out follow at
    // the end in design order.
    ApplyToolbarLayout(items, {"Theme", "Separator", "Separator", "Save File", "Separator"});
    EXPECT_EQ(Describe(items), QStringLiteral("Theme,|,|,Save File,|,(New File),(Open File),(Settings)"));
    EXPECT_EQ(items[1].Id, QStringLiteral("ToolbarSepTBX1"));
    EXPECT_EQ(items[2].Id, QStringLiteral("ToolbarSepTBX2"));
    // The number is the position in the toolbar and not a count of separators, so the third one
    // gets 4.
    EXPECT_EQ(items[4].Id, QStringLiteral("ToolbarSepTBX4"));

    auto registry = Registry::InMemory();
    ASSERT_TRUE(SaveToolbarLayout(*registry, kKey, items, {2, 1}));
    EXPECT_EQ(StoredButtons(*registry), (QStringList{"Button00=Theme", "Button01=Separator", "Button02=Separator",
                                                     "Button03=Save File", "Button04=Separator"}));
    EXPECT_EQ(ReadToolbarOptions(*registry, kKey), (TToolbarOptions{2, 1}));

    // Saving again replaces the whole list.
    TToolbarItems fewer = Design();
    // One button after five: values left from the longer list would show up in the comparison
    // below.
    ApplyToolbarLayout(fewer, {"Settings"});
    ASSERT_TRUE(SaveToolbarLayout(*registry, kKey, fewer, {0, 0}));
    EXPECT_EQ(StoredButtons(*registry), QStringList{"Button00=Settings"});

    TToolbarItems loaded = Design();
    // Starts from values other than the stored zeros, so the final check proves that they were
    // read.
    TToolbarOptions options{1, 1};
    LoadToolbarLayout(*registry, kKey, loaded, options);
    EXPECT_EQ(CaptureToolbarLayout(loaded), QStringList{"Settings"});
    EXPECT_EQ(options, (TToolbarOptions{0, 0}));
}

TEST(ToolbarLayout, OfTwoItemsWithOneCaptionOnlyOneShows)
{
    // Two items share a caption, and the search returns the last match, index 2. Captions are
    // compared with case.
    TToolbarItems items = {Button("Open File", 0), Button("Settings", 1), Button("Open File", 2)};
    EXPECT_EQ(FindToolbarItem(items, QStringLiteral("Open File")), 2);
    EXPECT_EQ(FindToolbarItem(items, QStringLiteral("Separator")), -1);
    EXPECT_EQ(FindToolbarItem(items, QStringLiteral("open file")), -1);

    ApplyToolbarLayout(items, {"Open File", "Settings"});
    // The item found by the search moves to the front; its namesake with handle 0 is hidden, which
    // leaves two of the three shown.
    EXPECT_EQ(items[0].Handle, 2);
    EXPECT_EQ(CaptureToolbarLayout(items), (QStringList{"Open File", "Settings"}));
    const auto shown = std::count_if(items.begin(), items.end(), [](const TToolbarItem &item) { return item.Visible; });
    EXPECT_EQ(shown, 2);
}

TEST(ToolbarLayout, OptionsOfAnotherTypeReadAsZero)
{
    auto registry = Registry::InMemory();
    EXPECT_EQ(ReadToolbarOptions(*registry, kKey), (TToolbarOptions{0, 0}));
    // The text "2" is not converted to a number. It reads as 0, and the other option is still read
    // normally.
    registry->WriteString(kOptions, QStringLiteral("Show Captions"), QStringLiteral("2"));
    registry->WriteInteger(kOptions, QStringLiteral("Image Style"), 1);
    EXPECT_EQ(ReadToolbarOptions(*registry, kKey), (TToolbarOptions{0, 1}));
}
