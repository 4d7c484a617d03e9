// The cell attribute setters a host and the mouse code call, in an editor: each change is one step that undo
// takes back and redo does again, recorded as what it changed (the borders, the picture object, the one
// size) rather than a copy of all the cell's attributes.

#include "table_in_editor_control_fixture.h"

#include "richtext/model/draw/graphic.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/table/table_props_records.h"

#include <QBuffer>

#include <functional>

#include <gtest/gtest.h>

namespace dv_test {
namespace {

class TableCellSettersUndoTest : public TableInEditorControlFixture
{
protected:
    QByteArray DVF()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(Editor->SaveDVFToStream(buffer, false));
        return buffer.data();
    }
    // A size x size bitmap filled with colour.
    static std::unique_ptr<dv::TBitmap> Picture(int size, QRgb colour)
    {
        auto bitmap = std::make_unique<dv::TBitmap>();
        bitmap->SetSize(size, size);
        bitmap->Pixels().fill(colour);
        return bitmap;
    }
    // Every record of the last undo group is a T.
    template <class T> bool LastGroupHoldsOnly()
    {
        const dv::TDVUndoList &list = Edit().UndoList();
        if (list.IsEmpty() || list.Last()->Count() == 0)
            return false;
        for (int i = 0; i < list.Last()->Count(); ++i)
            if (dynamic_cast<T *>(list.Last()->Items(i)) == nullptr)
                return false;
        return true;
    }
};

TEST_F(TableCellSettersUndoTest, EachSetterIsOneStepRecordedByWhatItChanges)
{
    struct Case
    {
        const char *Name;
        std::function<void(dv::TDVTableItemInfo &)> Set;
        std::function<bool()> NamedRecord;
    };
    const auto picture = Picture(6, qRgb(0, 128, 255));
    const Case cases[] = {
        {"visible borders", [](dv::TDVTableItemInfo &t) { t.SetCellVisibleBorders(false, true, false, true, 1, 1); },
         [this] { return LastGroupHoldsOnly<dv::TDVUndoModifyVisibleBorders>(); }},
        {"background picture", [&](dv::TDVTableItemInfo &t) { t.SetCellBackgroundImage(picture.get(), 1, 1); },
         [this] { return LastGroupHoldsOnly<dv::TDVUndoModifyBackgroundImage>(); }},
        {"best width", [](dv::TDVTableItemInfo &t) { t.SetCellBestWidth(80, 1, 1); },
         [this] { return LastGroupHoldsOnly<dv::TDVUndoModifyCellIntProperty>(); }},
        {"best height", [](dv::TDVTableItemInfo &t) { t.SetCellBestHeight(40, 1, 1); },
         [this] { return LastGroupHoldsOnly<dv::TDVUndoModifyCellIntProperty>(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Editor->ClearUndo();
        const QByteArray before = DVF();
        c.Set(*Table);
        Editor->Format();
        const QByteArray after = DVF();
        ASSERT_NE(after, before);
        EXPECT_TRUE(c.NamedRecord());

        Editor->Undo();
        EXPECT_EQ(DVF(), before);
        Editor->Redo();
        EXPECT_EQ(DVF(), after);
        Editor->Undo();
        EXPECT_EQ(DVF(), before);
        Editor->Redo();
    }
}

// Undo gives the cell back the very picture object the change replaced, and redo the one undo took away: the
// pictures are swapped between the cell and the records, never copied.
TEST_F(TableCellSettersUndoTest, UndoAndRedoSwapThePictureObjects)
{
    const auto first = Picture(6, qRgb(255, 0, 0));
    const auto second = Picture(6, qRgb(0, 255, 0));
    Table->SetCellBackgroundImage(first.get(), 0, 2);
    const dv::TGraphic *original = Table->GetCell(0, 2)->GetBackgroundImage();
    ASSERT_NE(original, nullptr);
    EXPECT_NE(original, first.get()) << "the cell keeps its own copy";
    Editor->ClearUndo();

    Table->SetCellBackgroundImage(second.get(), 0, 2);
    const dv::TGraphic *replacing = Table->GetCell(0, 2)->GetBackgroundImage();
    ASSERT_NE(replacing, nullptr);
    Editor->Undo();
    EXPECT_EQ(Table->GetCell(0, 2)->GetBackgroundImage(), original);
    Editor->Redo();
    EXPECT_EQ(Table->GetCell(0, 2)->GetBackgroundImage(), replacing);

    Table->SetCellBackgroundImage(nullptr, 0, 2);
    EXPECT_EQ(Table->GetCell(0, 2)->GetBackgroundImage(), nullptr);
    Editor->Undo();
    EXPECT_EQ(Table->GetCell(0, 2)->GetBackgroundImage(), replacing);
}

} // namespace
} // namespace dv_test
