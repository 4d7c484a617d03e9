// A press and release on a table cell that no pointer move came before (touch, pens and automation send
// none): the table that takes the mouse on the press gets the release too, and lets the mouse go.

#include "../controls/editor_fixture.h"

#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace dv_test {
namespace {

class TableClickWithoutMoveTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        Edit().AddTextItem(QByteArray(), NormalStyle, 0);
        ShowEditor(400, 240);
        Editor->Format();
        Editor->setFocus();
        QApplication::processEvents();
    }

    QWidget *Window() { return Editor->viewport(); }

    // Keys go where the keyboard focus is, as a person's do.
    QWidget *FocusTarget() { return QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : Window(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(FocusTarget(), key, modifiers);
        QApplication::processEvents();
    }
    void Type(const QString &text)
    {
        for (const QChar ch : text)
            QTest::keyClick(FocusTarget(), ch.toLatin1());
        QApplication::processEvents();
    }
    // A press and a release at point of the editor's window with no move before either.
    void Click(QPoint point)
    {
        QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, point);
        QApplication::processEvents();
    }
    QByteArray Text() const
    {
        QByteArray text;
        for (int i = 0; i < Editor->EditData().GetItemCount(); ++i)
            if (Editor->EditData().GetItemStyle(i) >= 0)
                text += Editor->EditData().GetItemTextRaw(i) + "|";
        return text;
    }
};

TEST_F(TableClickWithoutMoveTest, TheTableLetsTheMouseGoAndEditingGoesOnInTheText)
{
    Type("ab");
    ASSERT_EQ(Text(), "ab|");
    auto table = std::make_unique<dv::TDVTableItemInfo>(1, 3, &Edit());
    dv::TDVTableItemInfo *inserted = table.get();
    ASSERT_TRUE(Editor->InsertItem(QByteArray(), std::move(table)));
    QApplication::processEvents();
    const int tableNo = Edit().GetItemNo(inserted);
    ASSERT_GE(tableNo, 0);

    int left = 0;
    int top = 0;
    ASSERT_TRUE(Edit().GetItemClientCoords(tableNo, left, top));
    const dv::TDVTableCellData &cell = *inserted->GetCell(0, 0);
    Click(QPoint(left + cell.Left + cell.Width / 2, top + cell.Top + cell.Height / 2));
    int row = -1;
    int col = -1;
    EXPECT_TRUE(inserted->GetEditedCell(row, col));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
    EXPECT_EQ(Edit().Interaction().CaptureItem, nullptr) << "the release reached the table";
    EXPECT_FALSE(inserted->MouseSelecting);

    // Back into the text, right of "ab": every kind of edit works there.
    int textLeft = 0;
    int textTop = 0;
    ASSERT_TRUE(Edit().GetItemClientCoords(0, textLeft, textTop));
    const dv::TDVDrawLineInfo &line = Edit().DrawItem(Edit().GetFirstDrawItemOfItem(0));
    Click(QPoint(textLeft + line.Width + 2, textTop + line.Height / 2));
    EXPECT_FALSE(inserted->GetEditedCell(row, col));
    Type("c");
    Key(Qt::Key_Return);
    Type("d");
    Key(Qt::Key_Backspace);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(), "abc|pasted|");
}

} // namespace
} // namespace dv_test
