// What a screen reader reads of a kit tree view through Qt's accessibility: its header cells and its
// cells, one interface per cell for as long as the cell's row lives.
#include "kit/kit_tree_view.h"

#include <QAccessible>
#include <QHeaderView>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

class AccessibleTreeView : public kit::TKitTreeView
{
public:
    AccessibleTreeView() : TKitTreeView(kit::TScrollHostKind::ListBox, std::nullopt, nullptr) {}
};

class TreeViewAccessibleTest : public ::testing::Test
{
protected:
    TreeViewAccessibleTest()
    {
        FModel.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Note")});
        for (const char *name : {"b", "c", "a"})
            FModel.appendRow({new QStandardItem(QLatin1String(name)), new QStandardItem(QStringLiteral("note"))});
        FView.setModel(&FModel);
        FView.show();
    }
    QAccessibleInterface *Tree() { return QAccessible::queryAccessibleInterface(&FView); }
    QAccessibleTableInterface *Table() { return Tree()->tableInterface(); }
    QString NameAt(int row) { return Table()->cellAt(row, 0)->text(QAccessible::Name); }

    QStandardItemModel FModel;
    AccessibleTreeView FView;
};

} // namespace

// A cell keeps its interface while rows are inserted before it and the model is sorted, with its row
// number following; once its row is removed its interface is gone and its place is the next row's.
TEST_F(TreeViewAccessibleTest, ACellFollowsItsRowAndGoesWithIt)
{
    QAccessibleInterface *c = Table()->cellAt(1, 0);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->text(QAccessible::Name), QStringLiteral("c"));
    const QAccessible::Id id = QAccessible::uniqueId(c);

    FModel.insertRow(0, new QStandardItem(QStringLiteral("new")));
    EXPECT_EQ(Table()->cellAt(2, 0), c);
    EXPECT_EQ(c->tableCellInterface()->rowIndex(), 2);
    FModel.sort(0);
    EXPECT_EQ(NameAt(2), QStringLiteral("c"));
    EXPECT_EQ(Table()->cellAt(2, 0), c);
    EXPECT_EQ(Tree()->indexOfChild(c), 3 * Table()->columnCount());

    FModel.removeRow(2);
    EXPECT_FALSE(c->isValid());
    EXPECT_EQ(NameAt(2), QStringLiteral("new"));
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
    EXPECT_EQ(Table()->rowCount(), 3);
}

// The first children are the header's sections, named by the model's header texts, invisible while
// the header is hidden; every cell names its column's header cell.
TEST_F(TreeViewAccessibleTest, TheHeaderCellsComeFirst)
{
    QAccessibleInterface *note = Tree()->child(1);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(note->text(QAccessible::Name), QStringLiteral("Note"));
    EXPECT_FALSE(note->state().invisible);
    EXPECT_EQ(Table()->cellAt(2, 1)->tableCellInterface()->columnHeaderCells(), QList<QAccessibleInterface *>{note});
    EXPECT_EQ(Tree()->indexOfChild(note), 1);
    FView.header()->hide();
    EXPECT_TRUE(note->state().invisible);
}
