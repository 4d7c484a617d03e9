// 8-bit text of a multi-byte code page (here Mac Japanese, the code page of charset 78) in an editor: lines
// wrap, the caret steps and Backspace deletes between whole characters, and painting reads nothing past
// the text, whatever the second byte of a character is (a backslash, a brace, an ASCII letter).
#include "editor_fixture.h"

#include "base/code_page.h"

#include <QImage>

#include <gtest/gtest.h>

namespace dv_test {
namespace {

constexpr int MacJapanese = 10001;
// 日本語表濛 in Mac Japanese (Shift-JIS): second bytes "{", "\" and "a" among them.
const QByteArray Ideographs("\x93\xfa\x96\x7b\x8c\xea\x95\x5c\xe0\x61");
constexpr int IdeographCount = 5;

class MultiByteTextEditingTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        Style.TextStyles()[NormalStyle]->Charset = 78;
        // Four runs of the five ideographs and no space: lines can only break between characters.
        Fill({Ideographs + Ideographs + Ideographs + Ideographs});
        Editor->resize(7 * 13 + 25, 200);
        Editor->Format();
        Editor->setFocus();
        QApplication::processEvents();
    }
    QByteArray Text() { return Edit().GetItemTextRaw(0); }
};

TEST_F(MultiByteTextEditingTest, LinesWrapBetweenWholeCharacters)
{
    ASSERT_GT(Edit().DrawItemCount(), 2) << "the text wraps";
    const bv::TCodePageText characters = bv::CodePageText(Text(), MacJapanese);
    QString shown;
    for (int d = 0; d < Edit().DrawItemCount(); ++d) {
        const dv::TDVDrawLineInfo &line = Edit().DrawItem(d);
        SCOPED_TRACE(d);
        EXPECT_TRUE(characters.IsBoundary(line.Offs - 1));
        EXPECT_TRUE(characters.IsBoundary(line.Offs - 1 + line.Length));
        shown += bv::CodePageToWide(Text().mid(line.Offs - 1, line.Length), MacJapanese);
    }
    EXPECT_EQ(shown, bv::CodePageToWide(Text(), MacJapanese));
    EXPECT_FALSE(shown.contains(QChar::ReplacementCharacter));
    // Painting the lines reads each whole.
    const QImage painted = Editor->grab().toImage();
    EXPECT_FALSE(painted.isNull());
}

TEST_F(MultiByteTextEditingTest, TheCaretStepsAndBackspaceDeletesWholeCharacters)
{
    std::vector<int> offsets{Editor->CaretOffset()};
    for (int i = 0; i < IdeographCount; ++i) {
        Key(Qt::Key_Right);
        offsets.push_back(Editor->CaretOffset());
    }
    EXPECT_EQ(offsets, (std::vector<int>{1, 3, 5, 7, 9, 11}));
    Key(Qt::Key_Left);
    EXPECT_EQ(Editor->CaretOffset(), 9);

    // Backspace takes the ideograph before the caret, both of its bytes.
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Editor->CaretOffset(), 7);
    EXPECT_EQ(Text().left(8), QByteArray("\x93\xfa\x96\x7b\x8c\xea\xe0\x61"));
    EXPECT_EQ(Text().size(), 4 * Ideographs.size() - 2);
    // Delete takes the one after it.
    Key(Qt::Key_Delete);
    EXPECT_EQ(Text().left(8), QByteArray("\x93\xfa\x96\x7b\x8c\xea\x93\xfa"));
    EXPECT_FALSE(bv::CodePageToWide(Text(), MacJapanese).contains(QChar::ReplacementCharacter));
}

} // namespace
} // namespace dv_test
