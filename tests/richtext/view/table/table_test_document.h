#pragma once

#include "../format/test_formatted_document.h"
#include "richtext/model/draw/draw_line_info.h"
#include "richtext/view/table/table_item_info.h"

#include <memory>
#include <vector>

namespace dv::testing {

// A windowless formatted document that records what is asked of it by nested documents, with helpers to
// put tables into it.
class TableTestDocument : public TestFormattedDocument
{
public:
    struct Rect
    {
        int Left, Top, Width, Height;
        bool operator==(const Rect &) const = default;
    };
    std::vector<Rect> ShownRectangles;
    struct Action
    {
        int Kind;
        TCustomDVItemInfo *Item;
        TCustomDVData *Document;
        bool operator==(const Action &) const = default;
    };
    std::vector<Action> ItemActions;
    // ControlAction calls: action and item index.
    std::vector<std::pair<int, int>> ControlActions;
    std::vector<int> FocusedItems;

    void ItemAction(int itemAction, TCustomDVItemInfo *item, QByteArray &, TCustomDVData *document) override
    {
        ItemActions.push_back({itemAction, item, document});
    }

    void ShowRectangle(int left, int top, int width, int height) override
    {
        ShownRectangles.push_back({left, top, width, height});
    }

    void ControlAction(int controlAction, int itemNo, QObject *&) override
    {
        ControlActions.emplace_back(controlAction, itemNo);
    }
    void SetFocusedItemNo(int itemNo) override
    {
        FocusedItems.push_back(itemNo);
        TestFormattedDocument::SetFocusedItemNo(itemNo);
    }

    // Appends a table of rows x cols made for this document; with a draw item at (left, top) when placed.
    TDVTableItemInfo *AddTable(int rows, int cols)
    {
        auto table = std::make_unique<TDVTableItemInfo>(rows, cols, this);
        TDVTableItemInfo *raw = table.get();
        AddItem(QByteArray(), std::move(table));
        return raw;
    }
    void PlaceItem(int itemNo, int left, int top)
    {
        GetItem(itemNo)->DrawItemNo = DrawItemList.Count();
        DrawItemList.Add(std::make_unique<TDVDrawLineInfo>(left, top, 100, 50, itemNo, true));
    }
};

} // namespace dv::testing
