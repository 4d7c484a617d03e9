/*
 * Pastes whole streams, native and RTF, at the caret of an open document and checks what becomes
 * of the items. Native bytes come from a second document that NativeOf fills and saves, and
 * InsertNative and InsertRTF feed bytes to the editor through a read-only buffer. Results are read
 * back as item shapes, plain text, caret positions or paragraph style numbers, and many cases go
 * on to undo and redo the paste. A derived fixture starts from a paragraph of style 1, so a paste
 * that carries style 0 shows which of the two styles wins on each line.
 */
#include "insert_fixture.h"
#include "richtext/model/items/kinds/break_item_info.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/styles/list_info.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace dv {
namespace {

using dv_test::BoldStyle;
using dv_test::NormalStyle;

class InsertStreamsTest : public dv_test::InsertFixture
{
protected:
    // The native format of a document of the test sheet that fill gives its items.
    QByteArray NativeOf(const std::function<void(TDocViewDVData &)> &fill)
    {
        TDocView source;
        // Source and editor point at the same style sheet, so a style number in the stream means
        // the same style on both sides.
        source.SetStyle(&Style);
        fill(source.DVData());
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // EXPECT rather than ASSERT, because a GoogleTest ASSERT needs a function that returns
        // void.
        EXPECT_TRUE(source.SaveDVFToStream(buffer, false));
        return bytes;
    }
    // One paragraph per text.
    QByteArray NativeOf(const std::vector<QByteArray> &texts)
    {
        return NativeOf([&texts](TDocViewDVData &document) {
            for (const QByteArray &text : texts)
                document.AddTextItem(text, NormalStyle, 0);
        });
    }
    // Takes the bytes by value because QBuffer works on a QByteArray it can point to, and that
    // array must outlive the buffer. No undo group is opened here, yet one Undo takes a native
    // paste back.
    bool InsertNative(QByteArray bytes)
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        return Edit().InsertDVFAtCaret(buffer);
    }
    bool InsertRTF(QByteArray bytes)
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // The RTF route is given its undo group here, before the insertion, so that one Undo
        // covers the whole paste.
        Edit().OpenUndoGroup(dvugInsertion, QString(), true);
        return Edit().InsertRTFAtCaret(buffer);
    }
    // Joins the item texts without separators, so item and paragraph boundaries do not show. It
    // suits tests where only the order of the characters counts.
    QByteArray AllText()
    {
        QByteArray text;
        for (const QByteArray &part : ItemTexts())
            text += part;
        return text;
    }
};

TEST_F(InsertStreamsTest, NativeTextJoinsTheTextAroundTheCaret)
{
    struct Case
    {
        const char *name;
        std::vector<QByteArray> stream;
        int caretOffset;
        const char *expected;
        // Item number and offset, with offsets counted from 1: in "xy", 1 is before "x", 2 between
        // the letters and 3 after "y". Pasting "ab" at 2 therefore leaves the caret at 4.
        std::pair<int, int> caret;
    };
    // With two paragraphs the first joins the text before the caret and the last joins the text
    // after it: "x" + "ab", then "cd" + "y". The caret ends between "d" and "y", which is offset 3
    // of item 1.
    const Case cases[] = {
        {"one text at the end", {"ab"}, 3, "0:xyab", {0, 5}},
        {"one text inside", {"ab"}, 2, "0:xaby", {0, 4}},
        {"two paragraphs inside", {"ab", "cd"}, 2, "0:xab | 0:cdy", {1, 3}},
    };
    for (const Case &c : cases) {
        Edit().Clear();
        Start({"xy"}, 0, c.caretOffset);
        ASSERT_TRUE(InsertNative(NativeOf(c.stream))) << c.name;
        EXPECT_EQ(Shape(), c.expected) << c.name;
        EXPECT_EQ(Caret(), c.caret) << c.name;
        Undo();
        EXPECT_EQ(Shape(), "0:xy") << c.name;
    }
}

TEST_F(InsertStreamsTest, EmptyAndInvalidStreamsChangeNothing)
{
    Start({"xy"}, 0, 2);
    // An empty stream has nothing to insert and counts as success, while a malformed one answers
    // false. Both leave the document as it was.
    EXPECT_TRUE(InsertNative(QByteArray()));
    EXPECT_FALSE(InsertNative("not a native document"));
    EXPECT_EQ(Shape(), "0:xy");
    EXPECT_TRUE(InsertRTF(QByteArray()));
    // Two groups are opened and neither is closed, so the RTF ends too early.
    EXPECT_FALSE(InsertRTF("{\\rtf1 {\\b"));
    EXPECT_EQ(Shape(), "0:xy");
}

TEST_F(InsertStreamsTest, ListMarkerThatCannotGoInsideTextIsDropped)
{
    // The marker in the stream refers to list 0, level 0, so the shared sheet needs a list style
    // with one level.
    Style.ListStyles().Add()->Levels.Add()->SetListType(dvlstDecimal);
    Start({"xy"}, 0, 2);
    ASSERT_TRUE(InsertNative(NativeOf([](TDocViewDVData &document) {
        document.AddItem(QByteArray(), std::make_unique<TDVMarkerItemInfo>(&document, 0, 0, 1, false));
        // Paragraph number -1 continues the paragraph of the item before, here the marker; 0 would
        // start a new one.
        document.AddTextItem("ab", NormalStyle, -1);
    })));
    EXPECT_EQ(AllText(), "xaby");
}

TEST_F(InsertStreamsTest, TextAfterAnInsertedLineStartsAParagraph)
{
    Start({"xy"}, 0, 2);
    ASSERT_TRUE(InsertNative(NativeOf([](TDocViewDVData &document) {
        document.AddTextItem("ab", NormalStyle, 0);
        document.AddItem(QByteArray(), std::make_unique<TDVBreakItemInfo>(&document));
    })));
    // The break item fills a line of its own, so "y" cannot follow it on that line and has to
    // start a paragraph, while "ab" still joins "x".
    EXPECT_EQ(Shape(), "0:xab | #-1 | 0:y");
    Undo();
    EXPECT_EQ(Shape(), "0:xy");
}

// An insertion point between "x" and "y" of one paragraph of style 1 (the sheet's second paragraph style).
class InsertIntoStyledParagraphTest : public InsertStreamsTest
{
protected:
    void SetUp() override
    {
        // The second style must exist before StartBetweenXAndY gives the paragraph number 1.
        Style.ParaStyles().Add();
        StartBetweenXAndY();
    }
    void StartBetweenXAndY()
    {
        Edit().Clear();
        Fill({"xy"});
        Edit().GetItem(0)->ParaNo = 1;
        // ParaNo was written straight into the item, so the layout is made again before the caret
        // is placed on it.
        View->Format();
        PutCaret(0, 2);
    }
    // One paragraph style number per item, in item order. The shape shows where lines and
    // paragraphs start but not their paragraph style, so the tests compare both.
    std::vector<int> ParaNos()
    {
        std::vector<int> paraNos;
        for (int i = 0; i < Edit().GetItemCount(); ++i)
            paraNos.push_back(Edit().GetItem(i)->ParaNo);
        return paraNos;
    }
};

TEST_F(InsertIntoStyledParagraphTest, EveryLineOfAParagraphKeepsTheParagraphStyleOfItsStart)
{
    // The stream: a paragraph "ab", then the second text in its style, on a line of its own or as a paragraph.
    struct Case
    {
        const char *name;
        QByteArray second;
        int secondStyle;
        bool lineBreak;
        const char *expected;
        std::vector<int> paraNos;
    };
    // In the first case "cd" is only a new line of the paragraph begun by "x", so all three items
    // keep style 1. In the second the empty text leaves no item and "y" itself starts the line. In
    // the third "cd" starts a real paragraph, which brings its own style 0, and "y" on the same
    // line takes that too.
    const Case cases[] = {
        {"a line break inside the pasted paragraph", "cd", BoldStyle, true, "0:xab / 1:cd 0:y", {1, 1, 1}},
        {"a paste that ends at the start of a line", "", NormalStyle, true, "0:xab / 0:y", {1, 1}},
        {"a last pasted paragraph with other text around the caret",
         "cd",
         BoldStyle,
         false,
         "0:xab | 1:cd 0:y",
         {1, 0, 0}},
    };
    for (const Case &c : cases) {
        StartBetweenXAndY();
        ASSERT_TRUE(InsertNative(NativeOf([&c](TDocViewDVData &document) {
            document.AddTextItem("ab", NormalStyle, 0);
            document.AddTextItem(c.second, c.secondStyle, 0);
            // The second text was added as a paragraph start; setting the flag turns it into a
            // further line of the first paragraph.
            document.GetItem(1)->SetLineBreakBefore(c.lineBreak);
        }))) << c.name;
        EXPECT_EQ(Shape(), c.expected) << c.name;
        EXPECT_EQ(ParaNos(), c.paraNos) << c.name;
        Undo();
        EXPECT_EQ(Shape(), "0:xy") << c.name;
        // The shape would look the same with the wrong paragraph style, so the number is checked
        // separately.
        EXPECT_EQ(Edit().GetItem(0)->ParaNo, 1) << c.name;
        Redo();
        EXPECT_EQ(Shape(), c.expected) << c.name;
        EXPECT_EQ(ParaNos(), c.paraNos) << c.name << " after redo";
    }
}

TEST_F(InsertIntoStyledParagraphTest, RTFLinesKeepTheParagraphStyleOfTheirStart)
{
    // \line breaks the line without ending the paragraph, so "cd" has to keep style 1. The space
    // after a control word only ends the word and is not text.
    ASSERT_TRUE(InsertRTF("{\\rtf1\\ansi ab\\line cd}"));
    ASSERT_EQ(Shape(), "0:xab / 0:cdy");
    EXPECT_EQ(ParaNos(), (std::vector<int>{1, 1})) << Shape();
}

TEST_F(InsertStreamsTest, RTFTextGoesInAtTheCaret)
{
    Start({"xy"}, 0, 2);
    ASSERT_TRUE(InsertRTF("{\\rtf1\\ansi ab}"));
    EXPECT_EQ(AllText(), "xaby");
    Undo();
    EXPECT_EQ(Shape(), "0:xy");
}

TEST_F(InsertStreamsTest, RTFRunsOfOneStyleJoinUpToTheRunsOfAnother)
{
    // Runs of fonts that the sheet reads as its normal style join each other and the text around the caret;
    // a bold run stays apart. The caret ends after the pasted text; one undo gives back "xy", one redo the paste.
    struct Case
    {
        const char *name;
        const char *runs;
        const char *expected;
        std::pair<int, int> caret;
    };
    // In "a bold run inside", "a" and "b" join "x", the bold "c" stands alone, and "d" and "e"
    // join "y"; the caret is then at offset 3 of item 2, after "de". When the bold run is last,
    // the caret stays at the end of the bold item instead of moving to the start of "y".
    const Case cases[] = {
        {"runs of one style", "a\\f1 b\\f0 c\\f1 d", "0:xabcdy", {0, 6}},
        {"a bold run inside", "a\\f1 b{\\b c}d\\f1 e", "0:xab 1:c 0:dey", {2, 3}},
        {"a bold run last", "a\\f1 b\\f0 c{\\b d}", "0:xabc 1:d 0:y", {1, 2}},
        {"a bold run first", "{\\b a}b\\f1 c", "0:x 1:a 0:bcy", {2, 3}},
        {"two paragraphs", "a\\f1 b\\par c\\f0 d\\f1 e", "0:xab | 0:cdey", {1, 4}},
    };
    for (const Case &c : cases) {
        Edit().Clear();
        Start({"xy"}, 0, 2);
        // Both font entries name the same face and differ only in family, so switching between \f0
        // and \f1 splits the RTF into runs without changing the style they map to.
        ASSERT_TRUE(InsertRTF(QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss DejaVu Sans;}{\\f1\\fnil DejaVu "
                                         "Sans;}}\\fs20 ") +
                              c.runs + "}"))
            << c.name;
        EXPECT_EQ(Shape(), c.expected) << c.name;
        EXPECT_EQ(Caret(), c.caret) << c.name;
        Undo();
        EXPECT_EQ(Shape(), "0:xy") << c.name;
        Redo();
        EXPECT_EQ(Shape(), c.expected) << c.name;
    }
}

} // namespace
} // namespace dv
