#include "real_input.h"
#include "support/qt_string_print.h"

#include <gtest/gtest.h>

namespace dv_test {
namespace {

// A text "abc", then a tab or a picture, then a text after the object, all in one paragraph.
class TypingBesideObjectsTest : public RealInputFixture, public ::testing::WithParamInterface<bool>
{
protected:
    bool IsTab() const { return GetParam(); }
    QString Object() const { return IsTab() ? QStringLiteral("\t") : QString(QChar(0xFFFC)); }

    // "abc" typed into an empty editor, the object after it (a tab by the Tab key, a picture added to the
    // document), then after typed behind the object.
    void TypeAroundTheObject(const QString &after)
    {
        ShowEmpty(480);
        Type(QStringLiteral("abc"));
        if (IsTab()) {
            Key(Qt::Key_Tab);
        } else {
            AddPicture(40, 20);
            Editor->Format();
            Key(Qt::Key_End, Qt::ControlModifier);
        }
        Type(after);
        ASSERT_EQ(Text(), QStringLiteral("abc") + Object() + after);
        ASSERT_EQ(Edit().GetItemStyle(1), IsTab() ? dv::dvsTab : dv::dvsPicture);
    }
    // Narrows the editor until item itemNo starts a line.
    void WrapBefore(int itemNo)
    {
        const auto startsLine = [&] { return Edit().DrawItem(Edit().GetFirstDrawItemOfItem(itemNo)).FromNewLine; };
        for (int width = Editor->width(); !startsLine() && width > 40; width -= 2) {
            Editor->resize(width, Editor->height());
            Editor->Format();
        }
        ASSERT_TRUE(startsLine()) << "item " << itemNo << " starts a line";
    }
    // The document's items as plain text: a text item's characters, a tab, U+FFFC for a picture.
    QStringList Items()
    {
        const dv_run::TPlainDocument plain = dv_run::TPlainDocument::Read(Edit());
        QStringList items;
        for (std::size_t i = 0; i < plain.ItemStart.size(); ++i) {
            const int end =
                i + 1 < plain.ItemStart.size() ? plain.ItemStart[i + 1] : static_cast<int>(plain.Text.size());
            items << plain.Text.mid(plain.ItemStart[i], end - plain.ItemStart[i]);
        }
        return items;
    }
    bool CaretAt(int itemNo, int offset) { return Editor->CaretItemNo() == itemNo && Editor->CaretOffset() == offset; }
};

// With the object wrapped to a line of its own, Home there puts the caret before the object. A space and the mark on it
// typed there end the text "abc" of the line before: one text item, and Delete takes the space with its mark.
TEST_P(TypingBesideObjectsTest, TypedBeforeAWrappedObjectEndsTheTextBeforeIt)
{
    TypeAroundTheObject(QString());
    WrapBefore(1);
    Key(Qt::Key_End, Qt::ControlModifier);
    Key(Qt::Key_Home);
    ASSERT_TRUE(CaretAt(1, 0)) << "the caret stands before the object";

    const QString typed = QString::fromUtf16(u" \u0308x");
    Type(typed);
    EXPECT_EQ(Items(), QStringList({QStringLiteral("abc") + typed, Object()}));
    EXPECT_EQ(Caret(), 6);

    Key(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Right);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Text(), QStringLiteral("abcx") + Object());
    EXPECT_EQ(Caret(), 3);
}

// The first line ends with the object and the text after it starts the next line with a space the wrap hides.
// End puts the caret after the object, and what is typed there goes before that space.
TEST_P(TypingBesideObjectsTest, TypedAfterAnObjectGoesBeforeTheSpaceAWrapHides)
{
    TypeAroundTheObject(QStringLiteral(" def ghi"));
    WrapBefore(2);
    ASSERT_GT(Edit().DrawItem(Edit().GetFirstDrawItemOfItem(2)).Offs, Edit().GetItemStartOffset(2))
        << "the wrap hides the space";
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_End);
    ASSERT_TRUE(CaretAt(1, 1)) << "the caret stands after the object";

    Type(QStringLiteral("xy"));
    EXPECT_EQ(Items(), QStringList({QStringLiteral("abc"), Object(), QStringLiteral("xy def ghi")}));
    EXPECT_EQ(Caret(), 6);
}

INSTANTIATE_TEST_SUITE_P(Objects, TypingBesideObjectsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "Tab" : "Picture"; });

} // namespace
} // namespace dv_test
