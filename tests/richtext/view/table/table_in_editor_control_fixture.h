#pragma once

#include "../controls/editor_fixture.h"

#include "richtext/model/document/document_beep.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <array>
#include <memory>

namespace dv_test {

// A line of text, then a 3 x 3 table (item 1), in a shown editor control.
class TableInEditorControlFixture : public EditorFixture
{
protected:
    dv::TDVTableItemInfo *Table = nullptr;

    void SetUp() override
    {
        Edit().AddTextItem("text", NormalStyle, 0);
        auto table = std::make_unique<dv::TDVTableItemInfo>(3, 3, &Edit());
        Table = table.get();
        Edit().AddItem(QByteArray(), std::move(table));
        Table->State |= dv::dvtsInserted | dv::dvtsInEditor;
        ShowEditor();
        Editor->Format();
    }
    // The cell the open cell editor edits, {-1, -1} without one.
    std::array<int, 2> Edited() const
    {
        std::array<int, 2> cell{-1, -1};
        if (!Table->GetEditedCell(cell[0], cell[1]))
            return {-1, -1};
        return cell;
    }
};

// The same with the sound on and the library's beeps counted; the cell editor is closed at the end.
class TableInEditorControlBeepsFixture : public TableInEditorControlFixture
{
protected:
    int Beeps = 0;

    void SetUp() override
    {
        TableInEditorControlFixture::SetUp();
        dv::DVBeepHook = [this] { ++Beeps; };
        Style.UseSound = true;
    }
    void TearDown() override
    {
        Table->DestroyInplaceEditor(true);
        dv::DVBeepHook = nullptr;
    }
};

} // namespace dv_test
