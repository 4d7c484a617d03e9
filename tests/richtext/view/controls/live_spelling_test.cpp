/*
 * Drives live spelling through a view whose words a recorder collects and partly calls misspelled.
 * Some tests call the word splitter of a worker directly; the others start a worker, let it walk
 * until idle and compare the words sent and the marks left on the items. The edit tests keep one
 * order: pause the worker, change the item, report the change, call LiveSpellingPause, then walk
 * again. Marks read "start+length" with offsets counted from 1. The last tests check that the
 * worker ends and that its marks go.
 */
#include "richtext/view/controls/live_spelling.h"
#include "richtext/view/controls/live_spelling_control.h"

#include "doc_view_fixture.h"
#include "live_spelling_recorder.h"

#include "richtext/model/items/custom_item_info.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

using dv::TDVWordEnumThread;

class LiveSpellingTest : public dv_test::DocViewFixture
{
protected:
    // The constructor appends one style, so this index is right only while the fixture's sheet
    // comes with exactly three styles.
    static constexpr int SymbolStyle = 3;

    LiveSpellingTest()
    {
        dv::TFontInfo &symbol = *Style.TextStyles().Add();
        symbol.FontName = QStringLiteral("DejaVu Sans");
        symbol.Charset = 2;
    }
    // Runs before Recorder is destroyed: the view's handler points into Recorder, so a worker
    // still walking after that would call into a dead object.
    ~LiveSpellingTest() override { Spelling().StopLiveSpelling(); }

    dv::TDVLiveSpelling &Spelling() { return dv::ViewLiveSpelling(*View); }
    // Valid only between StartLiveSpelling and StopLiveSpelling: WordEnumThread is null after a
    // stop.
    TDVWordEnumThread &Worker() { return *Spelling().WordEnumThread; }
    std::vector<std::string> WalkToEnd() { return Recorder.WalkToEnd(); }
    std::vector<std::string> Marks(int itemNo) { return dv_test::LiveSpellingRecorder::Marks(*Data().GetItem(itemNo)); }

    dv_test::LiveSpellingRecorder Recorder{*View};
};

// Calls GetNextWord on the test's own thread, so the splitting is checked apart from the walk over
// the items. An apostrophe inside a word stays, as in "isn't"; those around it go, even doubled.
TEST_F(LiveSpellingTest, WordsEndAtDelimitersAndLoseOuterApostrophes)
{
    struct Case
    {
        const char *text;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"The text isn't here", {"The", "text", "isn't", "here"}},
        {"'quoted' and ''twice''", {"quoted", "and", "twice"}},
        {"  (a,b)-c!  ", {"a", "b", "c"}},
        {"'''", {}},
        {"", {}},
    };
    TDVWordEnumThread worker;
    worker.Init(View.get());
    for (const Case &c : cases) {
        worker.ItemText = c.text;
        // Positions count from 1. One worker serves all cases, so the position must go back along
        // with each new text.
        worker.CurPos = 1;
        std::vector<std::string> words;
        // An empty word means the end of the text, so the cases "'''" and "" never enter the loop.
        // The empty argument stands for having no marks to skip.
        for (QByteArray word = worker.GetNextWord({}); !word.isEmpty(); word = worker.GetNextWord({})) {
            // WordStart counts from 1 and mid() from 0. In "'quoted' and ''twice''" the first word
            // has start 2 and length 6, so mid(1, 6) gives "quoted" without its apostrophes.
            EXPECT_EQ(QByteArray(c.text).mid(worker.WordStart - 1, worker.WordLength), word);
            words.push_back(word.toStdString());
        }
        EXPECT_EQ(words, c.words) << c.text;
    }
}

TEST_F(LiveSpellingTest, KeepingMarksSkipsTheMarkedWordsAndEndsWithTheText)
{
    TDVWordEnumThread worker;
    worker.Init(View.get());
    worker.ItemText = "one two three";
    worker.CurPos = 1;
    worker.KeepMarks = true;
    // In "one two three" the word "two" takes positions 5 to 7; the blank before it is position 4.
    const auto markedTwo = [](int pos) { return pos >= 5 && pos <= 7; };
    EXPECT_EQ(worker.GetNextWord(markedTwo), "one");
    EXPECT_EQ(worker.GetNextWord(markedTwo), "three");
    EXPECT_EQ(worker.GetNextWord(markedTwo), "");
    // Reaching the end of the text switches KeepMarks off, so it holds for one item's text only.
    EXPECT_FALSE(worker.KeepMarks);
}

TEST_F(LiveSpellingTest, MarksMisspelledWordsAndSkipsAddressesAndSymbols)
{
    Data().AddTextItem("Hello wrold, herre", dv_test::NormalStyle, 0);
    Data().AddTextItem("http://example.com/wrold", dv_test::LinkStyle, 0);
    Data().AddTextItem("wrold", SymbolStyle, 0);
    Data().AddTextItem("Mispeled link", dv_test::LinkStyle, 0);
    Show();
    View->Format();
    Spelling().StartLiveSpelling();
    // Items 1 and 2 send nothing, the address and the text in the symbol charset, though both hold
    // "wrold". Item 3 shows that the link style alone does not keep text from being checked.
    EXPECT_EQ(WalkToEnd(), (std::vector<std::string>{"Hello", "wrold", "herre", "Mispeled", "link"}));
    // "Hello" and a blank take offsets 1 to 6, so "wrold" starts at 7; the comma and blank at 12
    // and 13 put "herre" at 14.
    EXPECT_EQ(Marks(0), (std::vector<std::string>{"7+5", "14+5"}));
    EXPECT_TRUE(Marks(1).empty());
    EXPECT_TRUE(Marks(2).empty());
    EXPECT_EQ(Marks(3), (std::vector<std::string>{"1+8"}));
    // Skipped items count as checked too, not only those whose words were sent.
    for (int itemNo = 0; itemNo < Data().GetItemCount(); ++itemNo)
        EXPECT_NE(Data().GetItem(itemNo)->ItemState & dv::dvisSpellChecked, 0) << itemNo;
}

TEST_F(LiveSpellingTest, ARestartChecksOnlyTheItemsThatWereReset)
{
    Data().AddTextItem("first wrold", dv_test::NormalStyle, 0);
    Data().AddTextItem("second herre", dv_test::NormalStyle, 0);
    Data().AddTextItem("third", dv_test::NormalStyle, 0);
    Spelling().StartLiveSpelling();
    // The words of the first walk are dropped here, so the next call answers only what was sent
    // again.
    WalkToEnd();

    Worker().Pause(false);
    Spelling().LiveSpellingPause();
    EXPECT_TRUE(WalkToEnd().empty()); // nothing changed: nothing is sent again

    Worker().Pause(false);
    Data().GetItem(1)->ClearMisspellings();
    // The walk restarts at item 1, yet "third" in item 2 is not sent again: only the item that was
    // reset is checked anew, and item 0 keeps its mark.
    Spelling().LiveSpellingSetRestart(&Data(), 1, 0);
    Spelling().LiveSpellingPause();
    EXPECT_EQ(WalkToEnd(), (std::vector<std::string>{"second", "herre"}));
    EXPECT_EQ(Marks(0), (std::vector<std::string>{"7+5"}));
    EXPECT_EQ(Marks(1), (std::vector<std::string>{"8+5"}));
}

TEST_F(LiveSpellingTest, AnEditInsideAnItemRestartsAtTheWordItTouched)
{
    struct Case
    {
        int offs;
        std::vector<std::string> words;
    };
    // In "alpha beta gamma" the words take offsets 1 to 5, 7 to 10 and 12 to 16. No word is
    // misspelled, so only the words sent show where the walk restarted.
    const Case cases[] = {{9, {"beta", "gamma"}},           // inside "beta"
                          {7, {"beta", "gamma"}},           // at its first character
                          {6, {"alpha", "beta", "gamma"}},  // on the blank after "alpha": that word is checked again
                          {40, {"gamma"}},                  // beyond the text: the last word
                          {1, {"alpha", "beta", "gamma"}}}; // the item's start
    Data().AddTextItem("alpha beta gamma", dv_test::NormalStyle, 0);
    Spelling().StartLiveSpelling();
    WalkToEnd();
    for (const Case &c : cases) {
        Worker().Pause(false);
        Data().GetItem(0)->ClearWordPaintersAfter(c.offs);
        Spelling().LiveSpellingSetRestart(&Data(), 0, c.offs);
        Spelling().LiveSpellingPause();
        EXPECT_EQ(WalkToEnd(), c.words) << c.offs;
    }
}

TEST_F(LiveSpellingTest, TypingInAMarkedWordRechecksOnlyThatItemsUnmarkedWords)
{
    Data().AddTextItem("Hello wrold herre", dv_test::NormalStyle, 0);
    Data().AddTextItem("later text", dv_test::NormalStyle, 0);
    Spelling().StartLiveSpelling();
    WalkToEnd();
    ASSERT_EQ(Marks(0), (std::vector<std::string>{"7+5", "13+5"}));

    // The user types "o" into "wrold" at offset 9: "wroold".
    Worker().Pause(false);
    // The text changes before the insertion is reported, so offset 9 is the place of the new "o"
    // in the new text.
    Data().SetItemTextRaw(0, "Hello wroold herre");
    Spelling().LiveSpellingCharInserted(&Data(), 0, 9, u'o');
    Spelling().LiveSpellingPause();
    EXPECT_EQ(WalkToEnd(), (std::vector<std::string>{"Hello", "wroold"}));
    // The touched word loses its mark and the mark behind it moves by one, from 13 to 14. "herre"
    // is not sent again because it kept its mark.
    EXPECT_EQ(Marks(0), (std::vector<std::string>{"14+5"}));
}

TEST_F(LiveSpellingTest, EditsBeforeTheWorkerRecheckTheItemKeepingItsOtherMarks)
{
    struct Case
    {
        const char *name;
        bool insert;
        int offs;
        const char *newText;
        std::vector<std::string> words;
        std::vector<std::string> marks;
    };
    // Deleting the "r" at offset 8 moves "herre" from 13 to 12. Typing "x" at offset 3 moves both
    // marks up by one, and only the unmarked first word is sent.
    const Case cases[] = {
        {"a letter deleted from a marked word", false, 8, "Hello wold herre", {"Hello", "wold"}, {"12+5"}},
        {"a letter typed into an unmarked word", true, 3, "Hexllo wrold herre", {"Hexllo"}, {"8+5", "14+5"}},
    };
    for (const Case &c : cases) {
        // Each case needs the original text with both marks, so the worker ends before its items
        // are cleared and a new one walks the new item.
        Spelling().StopLiveSpelling();
        Data().Clear();
        Data().AddTextItem("Hello wrold herre", dv_test::NormalStyle, 0);
        Spelling().StartLiveSpelling();
        WalkToEnd();
        Worker().Pause(false);
        Data().SetItemTextRaw(0, c.newText);
        if (c.insert)
            Spelling().LiveSpellingCharInserted(&Data(), 0, c.offs, static_cast<char16_t>(c.newText[c.offs - 1]));
        else
            Spelling().LiveSpellingCharsDeleted(&Data(), 0, c.offs, 1);
        Spelling().LiveSpellingRecheckItem(&Data(), 0);
        Spelling().LiveSpellingPause();
        EXPECT_EQ(WalkToEnd(), c.words) << c.name;
        EXPECT_EQ(Marks(0), c.marks) << c.name;
    }
}

TEST_F(LiveSpellingTest, StoppingRemovesEveryMarkAndNeedsAHandlerToStart)
{
    Data().AddTextItem("Hello wrold", dv_test::NormalStyle, 0);
    Spelling().StartLiveSpelling();
    WalkToEnd();
    ASSERT_FALSE(Marks(0).empty());
    Spelling().StopLiveSpelling();
    EXPECT_EQ(Spelling().WordEnumThread, nullptr);
    EXPECT_TRUE(Marks(0).empty());
    // The checked flag goes with the marks; an item that kept it would be passed over by a later
    // start.
    EXPECT_EQ(Data().GetItem(0)->ItemState & dv::dvisSpellChecked, 0);

    View->OnSpellingCheck = nullptr;
    // Without a handler there is nobody to ask about a word, so no worker is created.
    Spelling().StartLiveSpelling();
    EXPECT_EQ(Spelling().WordEnumThread, nullptr);
}

// The worker reads the items: clearing the document or destroying the view ends it before they are freed.
TEST_F(LiveSpellingTest, ClearingOrDestroyingTheViewEndsItsWorkerFirst)
{
    const auto addWords = [](dv::TDocViewDVData &data) {
        for (int i = 0; i < 400; ++i)
            data.AddTextItem("some words to check " + QByteArray::number(i), dv_test::NormalStyle, 0);
    };
    addWords(Data());
    Spelling().StartLiveSpelling();
    View->Clear();
    EXPECT_EQ(Spelling().WordEnumThread, nullptr);
    EXPECT_EQ(Data().GetItemCount(), 0);

    // The handler sets these while the test reads them, hence atomics. They are declared before
    // the view, so they outlive it even when the assertion below leaves the test early.
    std::atomic<int> checked{0};
    std::atomic<bool> destroyed{false};
    std::atomic<bool> checkedAfterDestruction{false};
    auto view = std::make_unique<dv::TDocView>();
    view->SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
    view->SetStyle(&Style);
    view->OnSpellingCheck = [&](dv::TCustomDocView *, const QString &, int, bool &) {
        if (destroyed)
            checkedAfterDestruction = true;
        ++checked;
    };
    addWords(view->DVData());
    dv::ViewLiveSpelling(*view).StartLiveSpelling();
    QElapsedTimer waited;
    waited.start();
    // Waits for the first checked word, so the worker is known to be running when the view is
    // destroyed; the time limit keeps a worker that never starts from hanging the test.
    while (checked == 0 && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_GT(checked, 0);
    view.reset();
    // Set only after the destructor has returned: a check that finishes during destruction is
    // allowed, a later one is caught.
    destroyed = true;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(checkedAfterDestruction);
}

} // namespace
