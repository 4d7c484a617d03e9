#pragma once

#include "richtext/model/items/item_registry.h"
#include "richtext/view/edit/undo_edit_data.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/format/formatted_data.h"

#include "../format/formatted_test_document.h"

#include <map>
#include <string>
#include <vector>

namespace dv::testing {

// A formatted document without a control: one draw item per item, laid out by LayOut. Deselect is logged.
class UndoTestDocument : public FormattedTestDocument
{
public:
    std::vector<std::string> *Log = nullptr;

    // Items with the given texts in style 0, one paragraph each, then one draw item per item.
    void Fill(const std::vector<QByteArray> &texts)
    {
        for (const QByteArray &text : texts) {
            std::unique_ptr<TCustomDVItemInfo> item = CreateItem(0, this);
            item->ParaNo = 0;
            AddItem(text, std::move(item));
        }
        LayOut();
    }
    void LayOut()
    {
        DrawItemList.Clear();
        for (int i = 0; i < GetItemCount(); ++i) {
            auto drawItem = std::make_unique<TDVDrawLineInfo>(0, 10 * i, 50, 10, i, true);
            drawItem->Offs = GetItemStartOffset(i);
            drawItem->Length = GetItemEndOffset(i) - drawItem->Offs;
            DrawItemList.Add(std::move(drawItem));
            GetItem(i)->DrawItemNo = i;
        }
    }

    void Deselect(TCustomDVItemInfo *newHolder, bool makeEvent) override
    {
        Log->push_back("deselect");
        FormattedTestDocument::Deselect(newHolder, makeEvent);
    }

    // No editor, no view flags: the lists see a plain formatted document.
    uint16_t GetDocumentFlags() const override { return 0; }
};

// The editing side of the undo lists, as the editor's document data will give it: a recording target,
// the caret, and logged formatting, spelling and caret calls. Line widths are set per item.
class UndoTestEditData : public TDVUndoEditData
{
public:
    enum class Target { None, Undo, Redo };

    UndoTestEditData() { Document.Log = &Log; }

    UndoTestDocument Document;
    TDVUndoList Undo{&Document};
    TDVUndoList Redo{&Document};
    Target Recording = Target::None;
    int CaretItem = -1;
    int CaretOffset = 0;
    std::map<int, int> LineWidths;
    int MinDocumentWidth = 0;
    bool CellEditor = false;
    std::vector<std::string> Log;

    // Where the primitives of the editing data record their inverses.
    TDVUndoList *RecordingList()
    {
        if (Recording == Target::Undo && Undo.MaxGroups != 0)
            return &Undo;
        return Recording == Target::Redo ? &Redo : nullptr;
    }

    TCustomDVFormattedData &FormattedData() override { return Document; }
    TDVUndoList &UndoList() override { return Undo; }
    TDVUndoList &RedoList() override { return Redo; }
    bool OpenUndoGroup(uint8_t kind, const QString &caption, bool flush) override
    {
        Log.push_back("open undo " + std::to_string(kind) + " " + caption.toStdString() + (flush ? " flush" : ""));
        Recording = Undo.BeginGroup(kind, caption, CaretItem, CaretOffset) ? Target::Undo : Target::None;
        return Recording == Target::Undo;
    }
    bool OpenRedoGroup(uint8_t kind, const QString &caption) override
    {
        Log.push_back("open redo " + std::to_string(kind) + " " + caption.toStdString());
        Recording = Redo.BeginGroup(kind, caption, CaretItem, CaretOffset) ? Target::Redo : Target::None;
        return Recording == Target::Redo;
    }
    void GetReformatParaRange(int firstDrawNo, int lastDrawNo, int &rangeFirst, int &rangeLast) override
    {
        rangeFirst = std::max(firstDrawNo - 1, 0);
        rangeLast = std::min(lastDrawNo + 1, Document.DrawItemCount() - 1);
    }
    void ReformatLines(int firstDrawNo, int lastDrawNo, int itemShift) override
    {
        Log.push_back("reformat " + std::to_string(firstDrawNo) + ".." + std::to_string(lastDrawNo) + " shift " +
                      std::to_string(itemShift));
    }
    int GetLineMinWidthOnCanvas(int itemNo) override { return LineWidths[itemNo]; }
    int GetMinDocumentWidth() override { return MinDocumentWidth; }
    void FormatForced() override { Log.push_back("format"); }
    void ItemTextChanged(int itemNo) override { Log.push_back("spelling from " + std::to_string(itemNo)); }
    bool IsCellEditorActive() override { return CellEditor; }
    void SetCaretAndNotify(int itemNo, int offset) override
    {
        CaretItem = itemNo;
        CaretOffset = offset;
        Log.push_back("caret " + std::to_string(itemNo) + "," + std::to_string(offset));
    }
    void FormatRootDocument() override { Log.push_back("format root"); }
};

} // namespace dv::testing
