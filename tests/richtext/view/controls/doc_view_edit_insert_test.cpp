/*
 * Checks the editor's insertion calls for text, tagged strings, tabs, pictures and files, made at
 * a caret or over a selection. The tests fill the document, place the selection, insert, and
 * compare the whole content through Shape(), which gives style number and text for text items, "#"
 * and the style for others, and "|" between lines. Insertions that are refused or fail must leave
 * that string as it was.
 */
#include "editor_fixture.h"
#include "richtext/model/base/dv_error.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/view/edit/item_shape.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace dv {
namespace {

class DocViewEditInsertTest : public dv_test::EditorFixture
{
protected:
    std::string Shape() { return dv_test::ItemShape(Edit()); }
    // The document holds "abcd" with "bc" selected.
    void StartWithSelection()
    {
        Fill({"abcd"});
        // Offsets count from 1 and name the gap before a character, so 2 to 4 covers "bc".
        Edit().SetSelectionAndNotify(0, 2, 0, 4);
    }
    void PutCaret(int itemNo, int offs) { Edit().SetSelectionAndNotify(itemNo, offs, itemNo, offs); }
};

TEST_F(DocViewEditInsertTest, TextReplacesTheSelectionInOneUndoStep)
{
    StartWithSelection();
    Editor->InsertText("XY\r\nZ");
    // CR LF counts as a single break. "XY" joins the "a" before the selection and "Z" joins the
    // "d" behind it. One Undo has to bring back the deleted text as well.
    EXPECT_EQ(Shape(), "0:aXY | 0:Zd");
    EXPECT_TRUE(Editor->Modified);
    Editor->Undo();
    EXPECT_EQ(Shape(), "0:abcd");
}

TEST_F(DocViewEditInsertTest, EveryLineOfTextInsertedIntoTaggedTextTakesTheTag)
{
    Fill({"xy"});
    Edit().GetItem(0)->SetTag(TDVTag::FromInteger(5));
    PutCaret(0, 2);
    // A lone CR breaks the line too. The second line becomes a new item that takes in the rest of
    // the old one, so the tag has to be carried over to it.
    Editor->InsertText("a\rb");
    ASSERT_EQ(Shape(), "0:xa | 0:by");
    EXPECT_EQ(Edit().GetItemTag(0).Value, 5);
    EXPECT_EQ(Edit().GetItemTag(1).Value, 5);
}

TEST_F(DocViewEditInsertTest, ReadOnlyEditorRefusesEveryInsertion)
{
    StartWithSelection();
    Editor->SetReadOnly(true);
    QByteArray native("");
    QBuffer buffer(&native);
    buffer.open(QIODevice::ReadOnly);
    Editor->InsertText("x");
    EXPECT_FALSE(Editor->InsertTab());
    EXPECT_FALSE(Editor->InsertStringTag("x", TDVTag{}));
    EXPECT_FALSE(Editor->InsertDVFFromStream(buffer));
    EXPECT_FALSE(Editor->InsertRTFFromStream(buffer));
    EXPECT_FALSE(Editor->InsertTextFromFile(QStringLiteral("/nonexistent/brimvane.txt")));
    // The unchanged text shows that the selection was not deleted before the refusal.
    EXPECT_EQ(Shape(), "0:abcd");
    EXPECT_FALSE(Editor->Modified);
}

TEST_F(DocViewEditInsertTest, ItemsGoInAtTheCaret)
{
    // With 0 a tab becomes an item of its own, style -12, instead of spaces.
    Style.SpacesInTab = 0;
    Fill({"xy"});
    PutCaret(0, 2);
    ASSERT_TRUE(Editor->InsertStringTag("a\tb", TDVTag::FromInteger(7)));
    // "xy" is split at the caret around the new item, and the tab character inside the string is
    // dropped.
    EXPECT_EQ(Shape(), "0:x 0:ab 0:y");
    EXPECT_EQ(Edit().GetItemTag(1).Value, 7);
    ASSERT_TRUE(Editor->InsertTab());
    EXPECT_EQ(Shape(), "0:x 0:ab #-12 0:y");
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(20, 10);
    ASSERT_TRUE(Editor->InsertPicture("logo", std::move(bitmap), 0));
    EXPECT_EQ(Shape(), "0:x 0:ab #-12 #-3 0:y");
    EXPECT_EQ(Edit().GetItemTextRaw(3), "logo");
    // The caret ends up at the new item, so the next insertion would follow it.
    EXPECT_EQ(Editor->CaretItemNo(), 3);
    Editor->Undo();
    EXPECT_EQ(Shape(), "0:x 0:ab #-12 0:y");
}

TEST_F(DocViewEditInsertTest, OddUnicodeTextKeepsTheSelection)
{
    StartWithSelection();
    // Characters take two bytes here, so three bytes cannot be valid text and must be refused
    // before the selection is touched. "X" with a zero byte is one character, low byte first.
    EXPECT_THROW(Editor->InsertTextW(QByteArray("abc")), EDocViewError);
    EXPECT_EQ(Shape(), "0:abcd");
    Editor->InsertTextW(QByteArray("X\0", 2));
    EXPECT_EQ(Shape(), "0:aXd");
}

TEST_F(DocViewEditInsertTest, UnreadableRTFFileIsReported)
{
    Fill({"xy"});
    EXPECT_FALSE(Editor->InsertRTFFromFile(QStringLiteral("/nonexistent/brimvane.rtf")));
    // A file that cannot be opened is reported by the return value and a result code, not by an
    // exception.
    EXPECT_EQ(Editor->GetRTFReadProperties().LastResult, 8);
    EXPECT_FALSE(Editor->InsertDVFFromFile(QStringLiteral("/nonexistent/brimvane.dvf")));
    EXPECT_EQ(Shape(), "0:xy");
}

} // namespace
} // namespace dv
