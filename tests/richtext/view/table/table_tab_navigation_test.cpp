#include "../controls/doc_view_fixture.h"
#include "../controls/edit_control.h"
#include "richtext/model/items/kinds/control_item_info.h"
#include "richtext/view/controls/control_data.h"
#include "richtext/view/controls/deepest_position.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace dv_test {
namespace {

// A view holding "Go to " (item 0), a 2 x 2 table (item 1) and the link "end" (item 2). Cell (0, 1) holds the
// link "a"; cell (1, 0) "b " and the link "c"; cell (1, 1) an edit box and the link "d".
class TableTabNavigationTest : public DocViewFixture
{
protected:
    void SetUp() override
    {
        Data().AddTextItem("Go to ", NormalStyle, 0);
        auto table = std::make_unique<dv::TDVTableItemInfo>(2, 2, &Data());
        Table = table.get();
        Data().AddItem(QByteArray(), std::move(table));
        Data().AddTextItem("end", LinkStyle, 0);
        Cell(0, 1).Clear();
        Cell(0, 1).AddTextItem("a", LinkStyle, 0);
        Cell(1, 0).Clear();
        Cell(1, 0).AddTextItem("b ", NormalStyle, 0);
        Cell(1, 0).AddTextItem("c", LinkStyle, -1);
        Cell(1, 1).Clear();
        auto control = dv_test::NewEditControl(View->viewport(), Edit);
        Cell(1, 1).AddItem(QByteArray(), std::make_unique<dv::TDVControlItemInfo>(&Cell(1, 1), std::move(control), 0));
        Cell(1, 1).AddTextItem("d", LinkStyle, -1);
        Show(320, 240);
        View->Format();
    }

    dv::TDVTableCellData &Cell(int row, int col) { return *Table->GetCell(row, col); }
    std::pair<dv::TCustomDVFormattedData *, int> Framed() { return {Data().TabNavData, Data().TabNavItemNo}; }
    std::pair<dv::TCustomDVFormattedData *, int> InCell(int row, int col, int itemNo)
    {
        return {&Cell(row, col), itemNo};
    }

    dv::TDVTableItemInfo *Table = nullptr;
    QLineEdit *Edit = nullptr;
};

TEST_F(TableTabNavigationTest, TabWalksThroughTheLinksAndControlsInsideTheCells)
{
    using Frame = std::pair<dv::TCustomDVFormattedData *, int>;
    const std::pair<bool, Frame> steps[] = {
        {false, InCell(0, 1, 0)},   // into the table: the first cell with a link
        {false, InCell(1, 0, 1)},   // the next cell's link after its plain text
        {false, InCell(1, 1, 0)},   // the edit box of the last cell
        {false, InCell(1, 1, 1)},   // the link after it in the same cell
        {false, Frame(&Data(), 2)}, // out of the table
        {true, InCell(1, 1, 1)},    // back into the table from its last cell
        {true, InCell(1, 1, 0)},    {true, InCell(1, 0, 1)},
    };
    int step = 0;
    for (const auto &[backward, expected] : steps) {
        SCOPED_TRACE(step++);
        Data().DoTabNavigation(backward, View.get());
        EXPECT_EQ(Framed(), expected);
    }
}

TEST_F(TableTabNavigationTest, AControlInACellThatHadTheFocusIsWhereTabGoesOnFrom)
{
    Data().DoTabNavigation(false, Edit);
    EXPECT_EQ(Framed(), InCell(1, 1, 1)) << "the link after the edit box in its cell";
    EXPECT_EQ(Table->FocusRow, 1);
    EXPECT_EQ(Table->FocusCol, 1);

    Data().DoTabNavigation(true, Edit);
    EXPECT_EQ(Framed(), InCell(1, 0, 1)) << "backward: the link of the cell before";
}

TEST_F(TableTabNavigationTest, AClickOnALinkInACellFramesItAndTabGoesOnFromIt)
{
    // The middle of the link "c" (item 1 of cell (1, 0)), as the window sees it.
    dv::TDVTableCellData &cell = Cell(1, 0);
    const dv::TDVDrawLineInfo &link = cell.DrawItem(cell.GetFirstDrawItemOfItem(1));
    const QPoint at = dv::DocumentToClient(cell, {link.Left + link.Width / 2, link.Top + link.Height / 2});
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, View->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(View->viewport(), &event);
    }
    EXPECT_EQ(Framed(), InCell(1, 0, 1));
    EXPECT_EQ(Table->FocusRow, 1);
    EXPECT_EQ(Table->FocusCol, 0);
    EXPECT_EQ(Data().FocusedItemNo, 1) << "the table holds the focused item";

    Data().DoTabNavigation(false, View.get());
    EXPECT_EQ(Framed(), InCell(1, 1, 0)) << "the edit box after the clicked link";
}

} // namespace
} // namespace dv_test
