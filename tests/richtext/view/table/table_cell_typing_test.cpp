/*
 * Checks that keys typed into an open table cell reach its document in the order typed, even while
 * the cell wraps and grows under the typing. Key events go to whichever editor is innermost at
 * that moment, so the same helper types into a cell or, with no cell open, into the root document.
 * Each case empties the cell again for the next one.
 */
#include "table_in_editor_control_fixture.h"

#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace dv_test {
namespace {

// Keys typed into the editor the user works in, as the window system sends them.
class TableCellTypingTest : public TableInEditorControlFixture
{
protected:
    void TearDown() override { Table->DestroyInplaceEditor(true); }

    void Type(const QByteArray &text)
    {
        for (const char c : text) {
            // Works for lowercase letters and spaces only: 'c' gives Qt::Key_A + 2, which is
            // Qt::Key_C.
            const int key = c == ' ' ? Qt::Key_Space : Qt::Key_A + (c - 'a');
            const QString typed(QChar::fromLatin1(c));
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
            QApplication::sendEvent(&Editor->GetInnermostEditor(), &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
            QApplication::sendEvent(&Editor->GetInnermostEditor(), &release);
            // Work that one key posts to the event queue runs before the next key is sent.
            QApplication::processEvents();
        }
    }
    // The text of every item of the cell, in order.
    static QByteArray Text(const dv::TCustomDVData &document)
    {
        QByteArray text;
        for (int i = 0; i < document.GetItemCount(); ++i)
            text += document.GetItemTextRaw(i);
        return text;
    }
};

TEST_F(TableCellTypingTest, KeysTypedIntoACellLandInTheOrderTyped)
{
    struct Case
    {
        const char *Name;
        int ColumnWidth; // 0: as laid out
        QByteArray Typed;
    };
    const Case cases[] = {
        {"a fresh empty cell", 0, "xyz"},
        {"a narrow cell that wraps and grows with every line", 30, "abc def ghi jkl mno pqr"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Table->DestroyInplaceEditor(true);
        if (c.ColumnWidth > 0)
            Table->ResizeCol(1, c.ColumnWidth, false);
        // Taken after the column is narrowed, so the later comparison measures the growth from
        // typing alone.
        const int heightBefore = Table->GetCell(1, 1)->Height;
        Table->EditCell(1, 1, 1, true, false, false, true, false);
        ASSERT_EQ(Edited(), (std::array<int, 2>{1, 1}));
        Type(c.Typed);
        EXPECT_EQ(Text(Editor->GetInnermostEditor().EditData()), c.Typed) << "while the cell editor is open";
        Table->DestroyInplaceEditor(true);
        EXPECT_EQ(Text(*Table->GetCell(1, 1)), c.Typed);
        if (c.ColumnWidth > 0) {
            EXPECT_GT(Table->GetCell(1, 1)->Height, heightBefore) << "the typing made the cell taller";
        }
        // The cell gets back a single empty text item, so the text typed in the next case is its
        // whole content.
        Table->GetCell(1, 1)->Clear();
        Table->GetCell(1, 1)->AddTextItem("", NormalStyle, 0);
        Editor->Format();
    }

    // The same keys in the editor's own document give the same text.
    Edit().SetCaretAndNotify(0, Edit().GetItemEndOffset(0));
    Type(" xyz");
    EXPECT_EQ(Edit().GetItemTextRaw(0), "text xyz");
}

} // namespace
} // namespace dv_test
