/*
 * Types into a long document through key events and checks that the layout this leaves equals the
 * one Reformat makes of the same text. Each case places the caret, takes a snapshot, types, takes
 * a second snapshot, calls Reformat and compares the second with a third. The cases share one
 * document and undo nothing, so later ones run on what earlier ones left.
 */
#include "../format/test_formatted_document.h"
#include "edit_control.h"
#include "editor_fixture.h"

#include "richtext/model/items/kinds/control_item_info.h"
#include "richtext/view/table/table_item_info.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <vector>

namespace dv {
namespace {

using dv_test::NormalStyle;

// Where everything of the editor's document lies: the draw items (the table's among them), the height, the
// embedded edit boxes and the scroll position.
struct TLaidOut
{
    std::vector<testing::DrawBox> DrawItems;
    int DocumentHeight = 0;
    std::vector<QRect> Boxes;
    int VOffs = 0;

    bool operator==(const TLaidOut &) const = default;
};

// Thirty wrapping paragraphs in a 320 x 200 editor; paragraphs 4 and 22 hold an edit box in their text and a
// 2 x 2 table stands before paragraph 12.
class EditorReformatTest : public dv_test::EditorFixture
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 30; ++i) {
            // The table is an item of its own, as each edit box is, so paragraph and item numbers
            // drift apart: paragraph 16 starts out as item 18, after one box and the table.
            if (i == 12)
                AddTable();
            Edit().AddTextItem("Paragraph " + QByteArray::number(i) + " holds words enough to wrap it once",
                               NormalStyle, 0);
            if (i == 4 || i == 22)
                AddEditBox();
        }
        ShowEditor(320, 200);
        Editor->Format();
        Editor->setFocus();
    }

    void AddEditBox()
    {
        QLineEdit *edit = nullptr;
        auto control = dv_test::NewEditControl(Editor->viewport(), edit);
        // The list borrows the box, which is a child of the viewport and also wrapped by the
        // control.
        Boxes.push_back(edit);
        auto item = std::make_unique<TDVControlItemInfo>(&Edit(), std::move(control), 0);
        item->ParaNo = -1;
        Edit().AddItem(QByteArray(), std::move(item));
    }

    void AddTable()
    {
        auto owned = std::make_unique<TDVTableItemInfo>(2, 2, &Edit());
        TDVTableItemInfo *table = owned.get();
        table->BorderWidth = 1;
        table->CellPadding = 2;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) {
                TDVTableCellData *cell = table->GetCell(r, c);
                cell->Clear();
                cell->AddTextItem("Cell " + QByteArray::number(r) + QByteArray::number(c), NormalStyle, 0);
            }
        Edit().AddItem(QByteArray(), std::move(owned));
    }

    // The item whose text starts with paragraph number's words.
    int ItemOf(int paragraph)
    {
        // The closing space keeps paragraph 1 from matching 10 to 19. Once a case has typed inside
        // these first words, the paragraph can't be found by its number again.
        const QByteArray start = "Paragraph " + QByteArray::number(paragraph) + ' ';
        for (int itemNo = 0; itemNo < Edit().GetItemCount(); ++itemNo)
            if (Edit().GetItemStyle(itemNo) >= 0 && Edit().GetItemTextA(itemNo).startsWith(start))
                return itemNo;
        ADD_FAILURE() << "no paragraph " << paragraph;
        return 0;
    }

    TLaidOut LaidOut()
    {
        TLaidOut laidOut;
        laidOut.DrawItems = testing::DrawBoxes(Edit());
        laidOut.DocumentHeight = Edit().DocumentHeight;
        // A box that is not visible counts as an empty rectangle, so its leftover geometry plays
        // no part. The geometry is relative to the viewport and moves with scrolling.
        for (const QLineEdit *box : Boxes)
            laidOut.Boxes.push_back(box->isVisible() ? box->geometry() : QRect());
        laidOut.VOffs = Edit().GetVOffs();
        return laidOut;
    }

    // Hides the base class's Key, which takes the modifiers second; TypeKeys passes a key and its
    // text.
    void Key(int key, const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(Editor.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(Editor.get(), &release);
        QApplication::processEvents();
    }

    std::vector<QLineEdit *> Boxes;
};

TEST_F(EditorReformatTest, TypingLeavesTheLayoutAFullFormatMakes)
{
    struct Case
    {
        const char *name;
        int paragraph;
        int offs;              // the caret's 1-based position in the paragraph's text
        QString typed;         // "\r" presses Enter, "\b" Backspace
        bool scrolled = false; // the document scrolled to its middle first
    };
    // The last two cases share a paragraph. The first types right after "Paragraph 16", which
    // keeps the start that ItemOf looks for; the second, with the caret before character 25,
    // removes characters 13 to 24, " and many mo".
    const Case cases[] = {
        {"a character that keeps the lines", 2, 5, QStringLiteral("x")},
        {"characters before an edit box on its line", 22, 3, QStringLiteral("xyz")},
        {"a new line above the boxes and the table", 3, 12, QStringLiteral(" and many more words that wrap")},
        {"a paragraph split below the table", 15, 10, QStringLiteral("\r")},
        {"two paragraphs joined above an edit box", 4, 1, QStringLiteral("\b")},
        {"a new line while scrolled", 16, 13, QStringLiteral(" and many more words that wrap"), true},
        {"lines taken away while scrolled", 16, 25, QStringLiteral("\b\b\b\b\b\b\b\b\b\b\b\b"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.scrolled)
            Edit().ScrollTo(Edit().DocumentHeight / 2, false);
        // Looked up afresh for each case, since splitting or joining paragraphs renumbers the
        // items.
        const int itemNo = ItemOf(c.paragraph);
        Editor->SetSelectionBounds(itemNo, c.offs, itemNo, c.offs);
        Edit().SelectionChanged(false);
        const TLaidOut before = LaidOut();
        dv_test::TypeKeys(c.typed, [this](int key, const QString &text) { Key(key, text); });
        const TLaidOut typed = LaidOut();
        // Without a change here the keys did nothing, and the comparison with Reformat would pass
        // without testing any typing.
        ASSERT_NE(typed.DrawItems, before.DrawItems);
        Editor->Reformat();
        const TLaidOut full = LaidOut();
        EXPECT_EQ(typed.DrawItems, full.DrawItems);
        EXPECT_EQ(typed.DocumentHeight, full.DocumentHeight);
        EXPECT_EQ(typed.Boxes, full.Boxes);
        EXPECT_EQ(typed.VOffs, full.VOffs);
    }
}

} // namespace
} // namespace dv
