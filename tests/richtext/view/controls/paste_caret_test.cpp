#include "real_input.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace dv_test {
namespace {

const QByteArray RTFHead = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\plain\\f0\\fs20 ";

// An embedded object shown by a metafile stored as binary data with brace bytes in it, then three tabs.
QByteArray ObjectAndTabs()
{
    QByteArray rtf = RTFHead +
                     "{\\object\\objemb\\objw3600\\objh3600{\\*\\objclass PBrush}{\\*\\objdata 0105000002000000}"
                     "{\\result {\\pict\\wmetafile8\\picw6350\\pich6350\\picwgoal3600\\pichgoal3600 \\bin10 ";
    rtf += QByteArray("\xff{\xff}\xff\xff{}\xff}", 10);
    return rtf + "}}}\\tab\\tab\\tab}";
}

QByteArray Hyperlink()
{
    return RTFHead + "{\\field{\\*\\fldinst HYPERLINK \"http://example.com/\"}{\\fldrslt link text}}}";
}

// RTF whose input ends before its outermost group closes, as some programs write it.
QByteArray Unclosed(const QByteArray &rtf)
{
    return rtf.chopped(1);
}

class PasteCaretTest : public RealInputFixture
{
protected:
    static void PutRTF(const QByteArray &rtf)
    {
        auto *data = new QMimeData;
        data->setData(QStringLiteral("text/rtf"), rtf);
        QGuiApplication::clipboard()->setMimeData(data);
    }

    // In a shown editor 480 pixels wide: "Q 5L3" typed, then the object and its tabs pasted by Ctrl+V; answers
    // the object's draw item.
    const dv::TDVDrawLineInfo &TypeTextAndPasteTheObject()
    {
        ShowEmpty(480);
        Type(QStringLiteral("Q 5L3"));
        PutRTF(ObjectAndTabs());
        Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Edit().GetItemStyle(1), dv::dvsPicture);
        return Edit().DrawItem(Edit().GetFirstDrawItemOfItem(1));
    }
};

// After Ctrl+V the caret stands after the last pasted item, so what is typed next follows the pasted content; one
// Ctrl+Z takes the whole paste away and Shift+Ctrl+Z brings it back. RTF that ends inside its groups is pasted
// as far as it goes, in the same way.
TEST_F(PasteCaretTest, TheCaretStandsAfterThePastedContent)
{
    const struct
    {
        const char *Name;
        QString Typed; // before the paste
        QByteArray RTF;
        QString Pasted; // as plain text
    } cases[] = {
        {"an object and three tabs after text", QStringLiteral("Q 5L3"), ObjectAndTabs(),
         QString(QChar(0xFFFC)) + QStringLiteral("\t\t\t")},
        {"a hyperlink into an empty editor", QString(), Hyperlink(), QStringLiteral("link text")},
        {"two paragraphs after text", QStringLiteral("ab"), RTFHead + "one\\par two}", QStringLiteral("one\ntwo")},
        {"an unclosed object and three tabs after text", QStringLiteral("Q 5L3"), Unclosed(ObjectAndTabs()),
         QString(QChar(0xFFFC)) + QStringLiteral("\t\t\t")},
        {"an unclosed hyperlink into an empty editor", QString(), Unclosed(Hyperlink()), QStringLiteral("link text")},
        {"two unclosed paragraphs after text", QStringLiteral("ab"), Unclosed(RTFHead + "one\\par two}"),
         QStringLiteral("one\ntwo")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Edit().Clear();
        ShowEmpty(480);
        Type(c.Typed);
        PutRTF(c.RTF);
        Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Text(), c.Typed + c.Pasted);
        EXPECT_EQ(Caret(), c.Typed.size() + c.Pasted.size());
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Text(), c.Typed);
        EXPECT_EQ(Caret(), c.Typed.size());
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Text(), c.Typed + c.Pasted);
        EXPECT_EQ(Caret(), c.Typed.size() + c.Pasted.size());
        Type(QStringLiteral("z"));
        EXPECT_EQ(Text(), c.Typed + c.Pasted + QStringLiteral("z"));
    }
}

// Drags from the text to every point along the pasted object's line leave the caret and the selection's ends at
// places the object has: before it or after it.
TEST_F(PasteCaretTest, ADragOverAPastedObjectEndsBeforeOrAfterIt)
{
    const dv::TDVDrawLineInfo &picture = TypeTextAndPasteTheObject();
    ASSERT_EQ(Edit().GetItemStyle(1), dv::dvsPicture);
    const QPoint from(Edit().DrawItem(0).Left + 1 - Edit().GetHOffs(),
                      picture.Top + picture.Height / 2 - Edit().GetVOffs());
    QWidget *viewport = Editor->viewport();
    for (int x = 0; x < viewport->width(); x += 7) {
        SCOPED_TRACE(x);
        const QPoint to(x, from.y());
        QTest::mouseMove(viewport, from);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
        int startNo = 0, endNo = 0, startOffs = 0, endOffs = 0;
        Edit().GetSelectionBoundsEx(startNo, endNo, startOffs, endOffs, false);
        for (const auto &[itemNo, offs] : {std::pair{Editor->CaretItemNo(), Editor->CaretOffset()},
                                           std::pair{startNo, startOffs}, std::pair{endNo, endOffs}})
            EXPECT_TRUE(offs >= Edit().GetItemStartOffset(itemNo) && offs <= Edit().GetItemEndOffset(itemNo))
                << "item " << itemNo << " offset " << offs;
        EXPECT_EQ(Selection().second, Caret());
    }
}

// Drags back from just after the pasted object to every point along its line end with the caret where the
// selection ends; before the object that is the end of the text before it.
TEST_F(PasteCaretTest, ADragBackOverAPastedObjectEndsAtTheCaret)
{
    const dv::TDVDrawLineInfo &picture = TypeTextAndPasteTheObject();
    ASSERT_EQ(Edit().GetItemStyle(1), dv::dvsPicture);
    QWidget *viewport = Editor->viewport();
    const QPoint from(picture.Left + picture.Width + 2 - Edit().GetHOffs(),
                      picture.Top + picture.Height / 2 - Edit().GetVOffs());
    for (int x = 0; x < viewport->width(); x += 7) {
        SCOPED_TRACE(x);
        const QPoint to(x, from.y());
        QTest::mouseMove(viewport, from);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
        EXPECT_EQ(Selection().second, Caret());
        const int itemNo = Editor->CaretItemNo();
        EXPECT_TRUE(Editor->CaretOffset() >= Edit().GetItemStartOffset(itemNo) &&
                    Editor->CaretOffset() <= Edit().GetItemEndOffset(itemNo))
            << "item " << itemNo << " offset " << Editor->CaretOffset();
    }
}

// A picture too wide for the line after "abc" goes to a line of its own. Shift+Right from the end of the first
// line and a drag from there to the picture's left only cross the wrap: nothing is selected, and Backspace
// takes the "c" before the caret.
TEST_F(PasteCaretTest, CrossingAWrapSelectsNothingAndBackspaceStillDeletes)
{
    const QString picture = QString(QChar(0xFFFC)) + QStringLiteral("\t\t\t");
    for (const bool drag : {false, true}) {
        SCOPED_TRACE(drag ? "drag" : "Shift+Right");
        Edit().Clear();
        ShowEmpty(200);
        Type(QStringLiteral("abc"));
        PutRTF(ObjectAndTabs());
        Key(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(Edit().GetItemStyle(1), dv::dvsPicture);
        const int pictureDNo = Edit().GetFirstDrawItemOfItem(1);
        ASSERT_NE(Edit().DrawItem(pictureDNo).Top, Edit().DrawItem(0).Top) << "the picture wraps";
        if (drag) {
            const dv::TDVDrawLineInfo &text = Edit().DrawItem(0);
            const dv::TDVDrawLineInfo &pic = Edit().DrawItem(pictureDNo);
            const QPoint from(text.Left + text.Width + 20 - Edit().GetHOffs(),
                              text.Top + text.Height / 2 - Edit().GetVOffs());
            const QPoint to(pic.Left - Edit().GetHOffs(), pic.Top + pic.Height / 2 - Edit().GetVOffs());
            QWidget *viewport = Editor->viewport();
            QTest::mouseMove(viewport, from);
            QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
            QTest::mouseMove(viewport, to);
            QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
        } else {
            Key(Qt::Key_Home, Qt::ControlModifier);
            Key(Qt::Key_End);
            Key(Qt::Key_Right, Qt::ShiftModifier);
        }
        ASSERT_EQ(Caret(), 3);
        EXPECT_FALSE(Edit().SelectionExists(false, true));
        Key(Qt::Key_Backspace);
        EXPECT_EQ(Text(), QStringLiteral("ab") + picture);
        EXPECT_EQ(Caret(), 2);
    }
}

} // namespace
} // namespace dv_test
