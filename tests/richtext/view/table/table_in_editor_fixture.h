#pragma once

#include "grid_shape.h"

#include "../edit/edit_data_fixture.h"
#include "richtext/view/table/table_item_info.h"

#include <memory>

namespace dv_test {

// An editor holding one line of text and a labelled 3 x 3 table inserted after it (item 1), laid out.
class TableInEditorFixture : public EditDataFixture
{
protected:
    dv::TDVTableItemInfo *Table = nullptr;

    void SetUp() override
    {
        Fill({"text"});
        auto table = std::make_unique<dv::TDVTableItemInfo>(3, 3, &Edit());
        Table = table.get();
        Edit().AddItem(QByteArray(), std::move(table));
        Table->State |= dv::dvtsInserted | dv::dvtsInEditor;
        dv::testing::LabelCells(*Table->Rows);
        View->Format();
    }
};

} // namespace dv_test
