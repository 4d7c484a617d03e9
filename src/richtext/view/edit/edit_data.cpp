#include "richtext/view/edit/edit_data.h"

#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/item_registry.h"
#include "richtext/model/items/style_sheet_queries.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/live_spelling_control.h"

namespace dv {

namespace {

// Clears a state bit when the scope ends, also on an exception.
class StateBitScope
{
public:
    StateBitScope(uint32_t &state, uint32_t bit) : FState(state), FBit(bit) { FState |= FBit; }
    ~StateBitScope() { FState &= ~FBit; }
    StateBitScope(const StateBitScope &) = delete;
    StateBitScope &operator=(const StateBitScope &) = delete;

private:
    uint32_t &FState;
    uint32_t FBit;
};

} // namespace

TDVEditDVData::TDVEditDVData(TCustomDocView &docView)
    : TDocViewDVData(docView), FUndoList(std::make_unique<TDVUndoList>(GetAbsoluteRootData())),
      FRedoList(std::make_unique<TDVUndoList>(GetAbsoluteRootData()))
{
}

TDVEditDVData::~TDVEditDVData() = default;

void TDVEditDVData::Clear()
{
    TDocViewDVData::Clear();
    FUndoList->Clear();
    FRedoList->Clear();
    AutoSwitchTextStyleNo = 0;
    CurTextStyleNo = 0;
    CurParaStyleNo = 0;
    State |= dvstJustCleared;
}

void TDVEditDVData::DropFormatting()
{
    CaretStops.Clear();
    CaretDrawIndex = -1;
    CaretStop = -1;
    Resizer.reset();
    CurrentTag = TDVTag{};
    State &= ~dvstInsertingFragment;
    TDocViewDVData::DropFormatting();
}

bool TDVEditDVData::OpenUndoGroup(uint8_t kind, const QString &caption, bool flush)
{
    if (flush)
        FlushCellEditorUndo();
    int itemNo = -1;
    int offset = 0;
    GetCaretItemPosition(itemNo, offset);
    const bool opened = FUndoList->BeginGroup(kind, caption, itemNo, offset);
    RecordingTarget = opened ? dvrtUndo : dvrtNone;
    return opened;
}

bool TDVEditDVData::OpenRedoGroup(uint8_t kind, const QString &caption)
{
    int itemNo = -1;
    int offset = 0;
    GetCaretItemPosition(itemNo, offset);
    const bool opened = FRedoList->BeginGroup(kind, caption, itemNo, offset);
    RecordingTarget = opened ? dvrtRedo : dvrtNone;
    return opened;
}

TDVUndoList *TDVEditDVData::GetRecordingList()
{
    if (RecordingTarget == dvrtUndo && FUndoList->MaxGroups != 0)
        return FUndoList.get();
    if (RecordingTarget == dvrtRedo)
        return FRedoList.get();
    return nullptr;
}

void TDVEditDVData::SetUndoGroupMode(bool on)
{
    FUndoList->GroupModeLevel += on ? 1 : -1;
}

void TDVEditDVData::FlushCellEditorUndo()
{
    if ((State & dvstFlushingUndo) != 0)
        return;
    StateBitScope flushing(State, dvstFlushingUndo);
    if (SelectionHolder != nullptr)
        SelectionHolder->FlushEditorUndo();
    else if (auto *chosen = dynamic_cast<TCustomDVItemInfo *>(DocView.GetChosenItem()))
        chosen->FlushEditorUndo();
}

void TDVEditDVData::GetCaretItemPosition(int &itemNo, int &offset)
{
    itemNo = -1;
    offset = 0;
    // In an editor the caret is the moving end of the selection.
    if (SelEndDrawItem < 0 || SelEndDrawItem >= DrawItemCount())
        return;
    DrawItem2Item(SelEndDrawItem, SelEndOffs, itemNo, offset);
}

int TDVEditDVData::GetParaEnd(int itemNo) const
{
    while (itemNo + 1 < GetItemCount() && !GetItem(itemNo + 1)->IsParaStart())
        ++itemNo;
    return itemNo;
}

std::unique_ptr<TCustomDVItemInfo> TDVEditDVData::CreateTextItemLike(const TCustomDVItemInfo &source) const
{
    std::unique_ptr<TCustomDVItemInfo> item = TextItemClass->Construct(const_cast<TDVEditDVData *>(this));
    item->AssignProperties(source);
    item->ItemOptions = source.ItemOptions & (dvioContinuesPara | dvioUnicode);
    item->Tag = CopyTag(source.Tag, TagsAreStrings());
    item->Checkpoint.reset();
    return item;
}

std::unique_ptr<TCustomDVItemInfo> TDVEditDVData::CreateTextItem(const TDVTag &tag, int paraNo, bool lineBreak,
                                                                 bool continuesPara, int styleNo) const
{
    std::unique_ptr<TCustomDVItemInfo> item = TextItemClass->Construct(const_cast<TDVEditDVData *>(this));
    item->StyleNo = styleNo;
    item->ParaNo = paraNo;
    const TDVStyleSheetQueries *style = GetStyleSheetQueries();
    if (style != nullptr && style->TextStyleUnicode(ResolveItemStyle(*item)))
        item->ItemOptions |= dvioUnicode;
    item->SetContinuesPara(continuesPara);
    item->SetLineBreakBefore(lineBreak);
    item->Tag = tag;
    return item;
}

void TDVEditDVData::ReformatAfterEdit(bool fullFormat, int firstDrawNo, int lastDrawNo, int delta)
{
    if (fullFormat && GetMinDocumentWidth() != DocumentWidth) {
        FormatForced();
        InvalidateDocView();
        return;
    }
    ReformatLines(firstDrawNo, lastDrawNo, delta);
}

void TDVEditDVData::GetReformatParaRange(int firstDrawNo, int lastDrawNo, int &rangeFirst, int &rangeLast)
{
    TCustomDVFormattedData::GetReformatParaRange(firstDrawNo, lastDrawNo, rangeFirst, rangeLast);
}

void TDVEditDVData::ReformatLines(int firstDrawNo, int lastDrawNo, int itemShift)
{
    TCustomDVFormattedData::ReformatLines(firstDrawNo, lastDrawNo, itemShift);
}

int TDVEditDVData::GetLineMinWidthOnCanvas(int itemNo)
{
    return TCustomDVFormattedData::GetLineMinWidthOnCanvas(itemNo);
}

int TDVEditDVData::GetMinDocumentWidth()
{
    return TCustomDVFormattedData::GetMinDocumentWidth(nullptr, GetCanvas());
}

void TDVEditDVData::FormatForced()
{
    TCustomDVFormattedData::FormatForced(false);
}

void TDVEditDVData::ItemTextChanged(int itemNo)
{
    ViewLiveSpelling(DocView).LiveSpellingSetRestart(this, itemNo, 1);
}

bool TDVEditDVData::IsCellEditorActive()
{
    return DocView.GetInplaceEditor() != nullptr;
}

void TDVEditDVData::SetCaretAndNotify(int itemNo, int offset)
{
    SetSelectionAndNotify(itemNo, offset, itemNo, offset);
}

void TDVEditDVData::FormatRootDocument()
{
    if (auto *root = dynamic_cast<TDocViewDVData *>(GetAbsoluteRootData()))
        root->DocView.Format();
}

} // namespace dv
