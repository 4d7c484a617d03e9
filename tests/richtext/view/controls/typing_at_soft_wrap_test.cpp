#include "real_input.h"

#include "richtext/model/draw/graphic.h"

#include <gtest/gtest.h>

namespace dv_test {
namespace {

// Twenty-one four-letter words "aaaa bbbb ... uuuu" in one paragraph, wrapped by the editor's width.
QString Words()
{
    QString words;
    for (char16_t letter = u'a'; letter <= u'u'; ++letter)
        words += (words.isEmpty() ? QString() : QStringLiteral(" ")) + QString(4, QChar(letter));
    return words;
}

class TypingAtSoftWrapTest : public RealInputFixture, public ::testing::WithParamInterface<int>
{
};

// End puts the caret at the end of the first line, before the space the wrap hides. What is typed there goes
// in before that space, and the caret follows each typed character, also onto the hidden space's line.
TEST_P(TypingAtSoftWrapTest, TextTypedAtTheLineEndStaysInPlaceAndBackspaceTakesItBack)
{
    ShowEmpty(GetParam());
    Type(Words());
    ASSERT_GT(Edit().DrawItemCount(), 1) << "the paragraph wraps";
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_End);
    const int lineEnd = Caret();
    ASSERT_EQ(Text().at(lineEnd), u' ') << "the first line ends before a space";
    const QString word = Text().mid(lineEnd - 4, 4);
    const QString next = Text().mid(lineEnd + 1, 4);

    Type(QStringLiteral(" xyz"));
    EXPECT_TRUE(Text().contains(word + QStringLiteral(" xyz ") + next)) << Text().toStdString();
    EXPECT_EQ(Caret(), lineEnd + 4);

    for (int typed = 4; typed > 0; --typed) {
        SCOPED_TRACE(typed);
        Key(Qt::Key_Backspace);
        EXPECT_EQ(Caret(), lineEnd + typed - 1);
    }
    EXPECT_EQ(Text(), Words());
}

// Widths at which the first line ends at a word with the next word's space hidden by the wrap.
INSTANTIATE_TEST_SUITE_P(Widths, TypingAtSoftWrapTest, ::testing::Values(390, 480));

// A space typed before the space a wrap hides leaves the caret between the two: a second character goes between
// them, not after both.
TEST_F(TypingAtSoftWrapTest, EachSpaceTypedAtTheWrapIsAPlaceOfItsOwn)
{
    ShowEmpty(390);
    Type(Words());
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_End);
    const int lineEnd = Caret();
    for (int spaces = 1; spaces <= 3; ++spaces) {
        SCOPED_TRACE(spaces);
        Type(QStringLiteral(" "));
        EXPECT_EQ(Caret(), lineEnd + spaces);
    }
    Type(QStringLiteral("x"));
    EXPECT_EQ(Text().mid(lineEnd, 5), QStringLiteral("   x ")) << Text().toStdString();
}

// A picture nearly as wide as the editor, then " world" typed after it: the line wraps after the picture and
// hides the space. Every edit at the picture's end acts on that space, as on any other character.
class EditingAfterAPictureAtTheWrapTest : public RealInputFixture
{
protected:
    void SetUp() override
    {
        ShowEmpty(300);
        auto bitmap = std::make_unique<dv::TBitmap>();
        bitmap->SetSize(250, 20);
        bitmap->Pixels().fill(Qt::darkBlue);
        Editor->InsertPicture(QByteArray(), std::move(bitmap), 0);
        Type(QStringLiteral(" world"));
        ASSERT_EQ(Text(), Picture + QStringLiteral(" world"));
        ASSERT_GT(Edit().DrawItem(Edit().DrawItemCount() - 1).Top, Edit().DrawItem(0).Top) << "the text wraps";
        Key(Qt::Key_Home, Qt::ControlModifier);
        Key(Qt::Key_Right);
        ASSERT_EQ(Caret(), 1);
    }
    const QString Picture = QString(QChar(0xFFFC));
};

TEST_F(EditingAfterAPictureAtTheWrapTest, DeleteRemovesTheHiddenSpace)
{
    Key(Qt::Key_Delete);
    EXPECT_EQ(Text(), Picture + QStringLiteral("world"));
    EXPECT_EQ(Caret(), 1);
}

TEST_F(EditingAfterAPictureAtTheWrapTest, TypedTextGoesBeforeTheHiddenSpace)
{
    Type(QStringLiteral("ab"));
    EXPECT_EQ(Text(), Picture + QStringLiteral("ab world"));
    EXPECT_EQ(Caret(), 3);
}

TEST_F(EditingAfterAPictureAtTheWrapTest, BackspaceJoiningTheLinesLeavesTheCaretAfterThePicture)
{
    Key(Qt::Key_Return);
    ASSERT_EQ(Text(), Picture + QStringLiteral("\n world"));
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Text(), Picture + QStringLiteral(" world"));
    EXPECT_EQ(Caret(), 1);
    Type(QStringLiteral("x"));
    EXPECT_EQ(Text(), Picture + QStringLiteral("x world"));
}

// Shift+click on the picture from the start of the wrapped line extends the selection from there: over the
// picture from its left half; from its right half the end is the anchor's own place across the wrap, so nothing
// is selected. The picture alone is never selected instead.
TEST_F(EditingAfterAPictureAtTheWrapTest, ShiftClickOnThePictureKeepsTheAnchor)
{
    const dv::TDVDrawLineInfo &picture = Edit().DrawItem(0);
    const struct
    {
        int X;
        int End;
    } cases[] = {{picture.Left + 10, 0}, {picture.Left + picture.Width - 10, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.X);
        Key(Qt::Key_End, Qt::ControlModifier);
        Key(Qt::Key_Home);
        ASSERT_EQ(Caret(), 2);
        QTest::mouseClick(Editor->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          QPoint(c.X, picture.Top + picture.Height / 2 - Edit().GetVOffs()));
        EXPECT_EQ(Selection(), std::make_pair(2, c.End));
    }
}

} // namespace
} // namespace dv_test
