/*
 * Implements the base of a document: a list of items with their texts, plus default answers for
 * settings and events. Settings are asked of the root document and many events go to the outermost
 * one; a document with nothing above it gives a neutral value or does nothing, so real values must
 * come from overrides. Items enter through AddItem, AddItemAsIs or InsertItem, and FreeItemAt runs
 * the removal events before freeing one. Documents can share one item list, so Clear, DeleteItems
 * and UpdateItemsPalette leave the items alone when BorrowsItems is true.
 */
#include "richtext/model/document/custom_dv_data.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/items/item_registry.h"
#include "richtext/model/items/kinds/control_item_info.h"
#include "richtext/model/items/kinds/item_control.h"
#include "richtext/model/items/store_sub_dv_data.h"
#include "richtext/model/items/style_sheet_adapter.h"
#include "richtext/model/items/style_sheet_queries.h"
#include "richtext/model/text/code_page_conversion.h"

namespace dv {

namespace {

// The answer of the root document, or fallback for a document that is its own root.
template <class Fallback, class Ask> auto AskRoot(TCustomDVData *root, Fallback fallback, Ask ask)
{
    using Result = decltype(ask(*root));
    // The fallback is converted to the return type of the callback, so that a plain 0 or nullptr
    // serves for option sets, raw pointers and unique_ptr results alike.
    return root != nullptr ? ask(*root) : Result(fallback);
}

void CheckItemIndex(const TCustomDVData &document, int itemNo)
{
    if (itemNo < 0 || itemNo >= document.GetItemCount())
        throw EDocViewError("Item index is out of bounds");
}

} // namespace

TCustomDVData::TCustomDVData() = default;

TCustomDVData::~TCustomDVData()
{
    // Set before the clearing starts, so that code reached from Clear can tell that the document
    // is going away.
    FDestroying = true;
    // The derived parts are already destroyed here, so an override of Clear can't run; the
    // qualified name makes that plain.
    TCustomDVData::Clear();
}

// Null means that this document is its own root. Without that answer a forwarding method would
// call itself without end.
TCustomDVData *TCustomDVData::ForwardRoot()
{
    TCustomDVData *root = GetRootData();
    return root == this ? nullptr : root;
}

TCustomDVData *TCustomDVData::ForwardRoot() const
{
    return const_cast<TCustomDVData *>(this)->ForwardRoot();
}

// The same guard as ForwardRoot, but over the chain built from GetAbsoluteParentData instead of
// GetParentData.
TCustomDVData *TCustomDVData::ForwardOutermost()
{
    TCustomDVData *root = GetAbsoluteRootData();
    return root == this ? nullptr : root;
}

TDVOptions TCustomDVData::GetOptions() const
{
    return AskRoot(ForwardRoot(), 0, [&](TCustomDVData &root) { return root.GetOptions(); });
}

void TCustomDVData::SetOptions(TDVOptions value)
{
    // A document with no root above it drops the value here, so a root that supports options has
    // to override both the getter and the setter. The other setters below follow the same pattern.
    if (TCustomDVData *root = ForwardRoot())
        root->SetOptions(value);
}

TDVFOptions TCustomDVData::GetDVFOptions() const
{
    return AskRoot(ForwardRoot(), 0, [&](TCustomDVData &root) { return root.GetDVFOptions(); });
}

void TCustomDVData::SetDVFOptions(TDVFOptions value)
{
    if (TCustomDVData *root = ForwardRoot())
        root->SetDVFOptions(value);
}

TDVRTFOptions TCustomDVData::GetRTFOptions() const
{
    return AskRoot(ForwardRoot(), 0, [&](TCustomDVData &root) { return root.GetRTFOptions(); });
}

void TCustomDVData::SetRTFOptions(TDVRTFOptions value)
{
    if (TCustomDVData *root = ForwardRoot())
        root->SetRTFOptions(value);
}

TDVFWarnings TCustomDVData::GetDVFWarnings() const
{
    return AskRoot(ForwardRoot(), 0, [&](TCustomDVData &root) { return root.GetDVFWarnings(); });
}

void TCustomDVData::SetDVFWarnings(TDVFWarnings value)
{
    if (TCustomDVData *root = ForwardRoot())
        root->SetDVFWarnings(value);
}

TDVFReaderStyleMode TCustomDVData::GetDVFTextStylesReadMode() const
{
    return AskRoot(ForwardRoot(), 0, [&](TCustomDVData &root) { return root.GetDVFTextStylesReadMode(); });
}

TDVFReaderStyleMode TCustomDVData::GetDVFParaStylesReadMode() const
{
    return AskRoot(ForwardRoot(), 0, [&](TCustomDVData &root) { return root.GetDVFParaStylesReadMode(); });
}

// Takes ownership, so the object dies when the call ends. The marker entry and the checkpoint are
// released before that, while the item can still be read.
void TCustomDVData::FreeItem(std::unique_ptr<TCustomDVItemInfo> item, bool clearing)
{
    if (!item)
        return;
    RemoveMarkerFromList(item.get(), clearing);
    FreeCheckpoint(item->Checkpoint, true, true);
}

// Climbs one parent at a time until some document's override supplies a style; null when the top
// is reached without one.
TDVStyle *TCustomDVData::GetStyle() const
{
    const TCustomDVData *parent = GetParentData();
    return parent != nullptr ? parent->GetStyle() : nullptr;
}

TDVStyleSheetQueries *TCustomDVData::GetStyleSheetQueries() const
{
    TDVStyle *style = GetStyle();
    if (style == nullptr)
        return nullptr;
    // A nested document (a table cell) reads the sheet of the document that holds it through that
    // document's answer, so that thousands of cells keep no adapter each.
    const TCustomDVData *parent = GetParentData();
    if (parent != nullptr && parent->GetStyle() == style)
        return parent->GetStyleSheetQueries();
    // The adapter is kept between calls and rebuilt when the style is a different object, so a
    // pointer from an earlier call must not be held across a change of style.
    if (!FStyleAdapter || &FStyleAdapter->Style() != style)
        FStyleAdapter = std::make_unique<TDVStyleSheetAdapter>(*style);
    return FStyleAdapter.get();
}

TCustomDVData *TCustomDVData::GetChosenSelectionData() const
{
    TCustomDVData *chosen = GetChosenDVData();
    return chosen != nullptr ? chosen->GetContentData() : nullptr;
}

// Climbs through the parents; the document without a parent is the root and returns itself.
TCustomDVData *TCustomDVData::GetRootData()
{
    TCustomDVData *parent = GetParentData();
    return parent != nullptr ? parent->GetRootData() : this;
}

TCustomDVData *TCustomDVData::GetAbsoluteRootData()
{
    TCustomDVData *parent = GetAbsoluteParentData();
    return parent != nullptr ? parent->GetAbsoluteRootData() : this;
}

bool TCustomDVData::SaveItemToFile(const QByteArray &path, TCustomDVData *document, int itemNo, int saveFormat,
                                   bool unicode, QByteArray &text)
{
    TCustomDVData *root = ForwardOutermost();
    return root != nullptr && root->SaveItemToFile(path, document, itemNo, saveFormat, unicode, text);
}

const TDVLogPalette *TCustomDVData::GetLogPalette() const
{
    return AskRoot(ForwardRoot(), nullptr, [&](TCustomDVData &root) { return root.GetLogPalette(); });
}

TDVPaletteAction TCustomDVData::GetDoInPaletteMode() const
{
    return AskRoot(ForwardRoot(), dvpaDoNothing, [&](TCustomDVData &root) { return root.GetDoInPaletteMode(); });
}

TDVBiDiMode TCustomDVData::GetBiDiMode() const
{
    return AskRoot(ForwardRoot(), dvbdUnspecified, [&](TCustomDVData &root) { return root.GetBiDiMode(); });
}

void TCustomDVData::ItemAction(int, TCustomDVItemInfo *, QByteArray &, TCustomDVData *) {}

// Without an outer document the text comes back empty, so that the caller can't mistake its old
// content for a result.
void TCustomDVData::SaveComponentToFile(const QByteArray &path, QObject *component, int saveFormat, QByteArray &text)
{
    if (TCustomDVData *root = ForwardOutermost())
        root->SaveComponentToFile(path, component, saveFormat, text);
    else
        text.clear();
}

void TCustomDVData::GetDelimiters(QByteArray &text)
{
    if (TCustomDVData *root = ForwardRoot())
        root->GetDelimiters(text);
}

// The range is the whole document, whatever the first argument says. For an empty document startNo
// is 0 and endNo is -1, while both offsets keep the values the caller passed in, so the item
// numbers must be tested before the offsets are used.
void TCustomDVData::GetSaveRange(int, int &startNo, int &endNo, int &startOffs, int &endOffs,
                                 std::unique_ptr<TDVStoreSubDVData> &startStore,
                                 std::unique_ptr<TDVStoreSubDVData> &endStore)
{
    startNo = 0;
    endNo = GetItemCount() - 1;
    if (GetItemCount() > 0) {
        startOffs = GetItemStartOffset(0);
        endOffs = GetItemEndOffset(endNo);
    }
    startStore.reset();
    endStore.reset();
}

TDVRTFReaderProperties *TCustomDVData::GetRTFReadProperties()
{
    return AskRoot(ForwardRoot(), nullptr, [&](TCustomDVData &root) { return root.GetRTFReadProperties(); });
}

void TCustomDVData::GetDVFStyleMaps(TDVIntegerList *&textMap, TDVIntegerList *&paraMap, TDVIntegerList *&listMap)
{
    if (TCustomDVData *root = ForwardRoot()) {
        root->GetDVFStyleMaps(textMap, paraMap, listMap);
        return;
    }
    textMap = paraMap = listMap = nullptr;
}

// Nothing to free at this level: GetDVFStyleMaps creates no maps here, it passes on those of the
// root or gives null.
void TCustomDVData::FreeDVFStyleMaps(TDVIntegerList *&, TDVIntegerList *&, TDVIntegerList *&) {}

void TCustomDVData::DestroyMarkerList()
{
    if (TCustomDVData *root = ForwardOutermost())
        root->DestroyMarkerList();
}

void TCustomDVData::AfterDeleteStyles(const TDVStyleRenumbering &) {}

void TCustomDVData::ConvertAssociatedTextStyle(int, int, int, int) {}

QObject *TCustomDVData::GetParentControl()
{
    return AskRoot(ForwardRoot(), nullptr, [&](TCustomDVData &root) { return root.GetParentControl(); });
}

// An item number of -1 with an empty store says that no item of another document contains this
// one.
void TCustomDVData::GetParentInfo(int &itemNo, std::unique_ptr<TDVStoreSubDVData> &store)
{
    itemNo = -1;
    store.reset();
}

bool TCustomDVData::HasProgressHook()
{
    TCustomDVData *root = ForwardOutermost();
    return root != nullptr && root->HasProgressHook();
}

void TCustomDVData::DoProgress(int operation, int stage, int percentDone)
{
    if (TCustomDVData *root = ForwardOutermost())
        root->DoProgress(operation, stage, percentDone);
}

void TCustomDVData::GetRTFExtra(int area, void *object, int index1, int index2, bool inStyleSheet, QByteArray &code)
{
    if (TCustomDVData *root = ForwardOutermost())
        root->GetRTFExtra(area, object, index1, index2, inStyleSheet, code);
}

void TCustomDVData::GetHTMLExtra(int area, int cssVersion, QByteArray &code)
{
    if (TCustomDVData *root = ForwardOutermost())
        root->GetHTMLExtra(area, cssVersion, code);
}

void TCustomDVData::ReadHyperlink(const QByteArray &target, const QByteArray &extras, int docFormat, int &styleNo,
                                  TDVTag &itemTag, QByteArray &itemName)
{
    if (TCustomDVData *root = ForwardRoot())
        root->ReadHyperlink(target, extras, docFormat, styleNo, itemTag, itemName);
}

void TCustomDVData::WriteHyperlink(int jumpId, TCustomDVData *document, int itemNo, int saveFormat, QByteArray &target,
                                   QByteArray &extras)
{
    if (TCustomDVData *root = ForwardOutermost())
        root->WriteHyperlink(jumpId, document, itemNo, saveFormat, target, extras);
}

// Asks the next absolute parent rather than the outermost document, so that an override at a level
// in between gets its turn.
void TCustomDVData::GetItemHint(TCustomDVData *document, int itemNo, const QByteArray &defaultText, QByteArray &text)
{
    if (TCustomDVData *parent = GetAbsoluteParentData())
        parent->GetItemHint(document, itemNo, defaultText, text);
}

std::unique_ptr<TGraphic> TCustomDVData::ImportPicture(const QByteArray &location, int width, int height)
{
    return AskRoot(ForwardOutermost(), nullptr,
                   [&](TCustomDVData &root) { return root.ImportPicture(location, width, height); });
}

std::unique_ptr<TGraphic> TCustomDVData::DVFPictureNeeded(const QByteArray &name, const TDVTag &tag)
{
    return AskRoot(ForwardRoot(), nullptr, [&](TCustomDVData &root) { return root.DVFPictureNeeded(name, tag); });
}

TCustomImageList *TCustomDVData::DVFImageListNeeded(int imageListTag)
{
    return AskRoot(ForwardRoot(), nullptr, [&](TCustomDVData &root) { return root.DVFImageListNeeded(imageListTag); });
}

void TCustomDVData::SaveImage(const TGraphic &graphic, int saveFormat, const QByteArray &path,
                              const QByteArray &imagePrefix, int &imageSaveNo, QByteArray &location, bool &doDefault)
{
    // Set before forwarding, so that the caller does its own saving when there is no outer
    // document or the outer one leaves the flag alone.
    doDefault = true;
    if (TCustomDVData *root = ForwardOutermost())
        root->SaveImage(graphic, saveFormat, path, imagePrefix, imageSaveNo, location, doDefault);
}

QObject *TCustomDVData::DVFControlNeeded(const QByteArray &name, const TDVTag &tag)
{
    return AskRoot(ForwardRoot(), nullptr, [&](TCustomDVData &root) { return root.DVFControlNeeded(name, tag); });
}

std::unique_ptr<TGraphic> TCustomDVData::GetPrintedControlImage(const TDVItemControl &control)
{
    if (TCustomDVData *root = ForwardRoot())
        return root->GetPrintedControlImage(control);
    return TDVControlItemInfo::OwnImage(control);
}

void TCustomDVData::HTMLSaveImage(TCustomDVData *document, int itemNo, const QByteArray &path, uint32_t backgroundColor,
                                  QByteArray &location, bool &doDefault)
{
    doDefault = true;
    if (TCustomDVData *root = ForwardOutermost())
        root->HTMLSaveImage(document, itemNo, path, backgroundColor, location, doDefault);
}

// The request climbs to the outermost document, so nested documents share its marker list. With
// nothing above, the answer is null even when create is true.
TDVMarkerList *TCustomDVData::GetMarkerList(bool create)
{
    return AskRoot(ForwardOutermost(), nullptr, [&](TCustomDVData &root) { return root.GetMarkerList(create); });
}

// Adding and inserting.

void TCustomDVData::AddItem(const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item)
{
    const int count = GetItemCount();
    const TCustomDVItemInfo *last = count > 0 ? GetItem(count - 1) : nullptr;
    // A ParaNo of -1 asks to continue the paragraph of the last item. In an empty document, or
    // after a full-width item, that is impossible, so the item starts a new paragraph and its -1
    // becomes 0 below.
    if (item->ParaNo == -1 && last != nullptr && !last->GetBoolProperty(dvbpFullWidth)) {
        item->SetContinuesPara(true);
        item->ParaNo = last->ParaNo;
    } else {
        // A list marker never ends a paragraph without content.
        if (last != nullptr && last->StyleNo == dvsListMarker)
            AddTextItem(QByteArray(), 0, -1);
        item->ItemOptions &= static_cast<uint8_t>(~dvioContinuesPara);
        if (item->GetBoolProperty(dvbpFullWidth))
            item->ItemOptions &= static_cast<uint8_t>(~dvioLineBreakBefore);
        if (item->ParaNo == -1)
            item->ParaNo = 0;
    }
    AddItemAsIs(text, std::move(item));
}

void TCustomDVData::AddItemAsIs(const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item)
{
    if (item->Checkpoint) {
        const TDVCPInfo &own = *item->Checkpoint;
        // The pending checkpoint takes over the item's tag; the item then carries the pending one.
        AddCheckpoint(own.Name, own.RaiseEvent, own.Tag);
        // Reset only after AddCheckpoint has returned, because own refers into this checkpoint.
        item->Checkpoint.reset();
    }
    // Covers a checkpoint that was waiting before this call as well as the one just taken off the
    // item.
    if (GetPendingCheckpoint() != nullptr)
        AttachPendingCheckpoint(*item);
    item->UpdatePaletteInfo(GetDoInPaletteMode(), false, GetLogPalette());
    QByteArray itemText = text;
    // The list takes over the unique_ptr before Inserted is called, so the raw pointer is kept.
    // Inserting works on a copy of the text and may change it; the changed copy is what gets
    // stored.
    TCustomDVItemInfo *raw = item.get();
    raw->Inserting(this, itemText, false);
    FItems->Add(itemText, std::move(item));
    raw->Inserted(this, GetItemCount() - 1);
}

void TCustomDVData::AddTextItem(const QByteArray &text, int styleNo, int paraNo)
{
    AddTextTagged(text, styleNo, TDVTag{}, paraNo);
}

// This version refuses nothing and returns true with listNo -1 and flag false. The item has moved
// into the list on return, which leaves the caller's pointer empty. The marker is registered last,
// once the item can be found at itemNo.
bool TCustomDVData::InsertItem(int &itemNo, QByteArray &text, int &listNo, bool &flag, bool,
                               std::unique_ptr<TCustomDVItemInfo> &item)
{
    listNo = -1;
    flag = false;
    TCustomDVItemInfo *raw = item.get();
    raw->Inserting(this, text, false);
    FItems->Insert(itemNo, text, std::move(item));
    raw->Inserted(this, itemNo);
    AddMarkerToList(itemNo);
    return true;
}

void TCustomDVData::MoveItemsFrom(TCustomDVData *source)
{
    if (source == nullptr || source == this)
        return;
    // Tested before the first item moves, so that a mismatch leaves both documents whole.
    if (TagsAreStrings() != source->TagsAreStrings())
        throw EDocViewError("Can't assign DocView to DocView - tags types mismatch");
    for (int i = 0; i < source->GetItemCount(); ++i) {
        // TakeItem empties the entry but keeps its place, so the index stays right for the text
        // read below and for the rest of the loop.
        std::unique_ptr<TCustomDVItemInfo> item = source->FItems->TakeItem(i);
        // The -1 makes AddItem join the item to the one moved just before it and take over that
        // paragraph number.
        if (item->GetContinuesPara())
            item->ParaNo = -1;
        // The source's chain is dropped below; each checkpoint joins this chain through AddItem.
        AddItem(source->FItems->Text(i), std::move(item));
    }
    // A pending checkpoint belongs to no item yet, so the loop can't carry it over. It moves only
    // when this document has none pending, and the count is raised by hand because AddCheckpoint
    // is bypassed.
    if (GetPendingCheckpoint() == nullptr && source->GetPendingCheckpoint() != nullptr) {
        TCheckpointChain &chain = Checkpoints();
        chain.NotAddedCP = std::move(source->FCheckpoints->NotAddedCP);
        ++chain.CPCount;
    }
    // Emptied before the Clear below, which then finds no entries and runs no removal events for
    // items that now live here.
    source->FItems->Clear();
    source->ResetCheckpoints();
    source->Clear();
}

// Inserting may rewrite the text it gets, so each text is copied out, passed in and stored back.
void TCustomDVData::NotifyItemsInserting(TCustomDVData *owner, bool safe)
{
    for (int i = 0; i < GetItemCount(); ++i) {
        QByteArray text = GetItemTextRaw(i);
        GetItem(i)->Inserting(owner, text, safe);
        SetItemTextRaw(i, text);
    }
}

void TCustomDVData::UpdateItemsPalette()
{
    if (BorrowsItems())
        return;
    // Both values are fetched once before the loop, since each request may have to climb to the
    // root.
    const TDVPaletteAction action = GetDoInPaletteMode();
    const TDVLogPalette *logPalette = GetLogPalette();
    for (int i = 0; i < GetItemCount(); ++i)
        GetItem(i)->UpdatePaletteInfo(action, false, logPalette);
}

// Removing.

void TCustomDVData::FreeItemAt(int itemNo, bool clearing)
{
    TCustomDVItemInfo *item = GetItem(itemNo);
    // An entry whose object was already taken has nothing left to free, and no events run for it.
    if (item == nullptr)
        return;
    // The events run while the item is still in the list, so itemNo is valid for their handlers.
    // They get a copy of the text; changes to it are not stored.
    QByteArray text = GetItemTextRaw(itemNo);
    ItemAction(dviaRemoving, item, text, this);
    DoControlAction(dvcaRemoving, itemNo, item);
    // The entry itself stays behind, empty. DeleteItems and Clear remove the entries afterwards in
    // one step.
    FreeItem(FItems->TakeItem(itemNo), clearing);
}

void TCustomDVData::DeleteItems(int firstItemNo, int count)
{
    // A start at or past the end is ignored, while a negative one throws below. With borrowed
    // items the call returns before the index is looked at.
    if (BorrowsItems() || firstItemNo >= GetItemCount())
        return;
    if (firstItemNo < 0)
        throw EListError(firstItemNo);
    // Compared by subtraction, because firstItemNo + count could overflow: with 5 items, a start
    // of 3 and a count of INT_MAX, the count becomes 2.
    if (count > GetItemCount() - firstItemNo)
        count = GetItemCount() - firstItemNo;
    if (count <= 0)
        return;
    // Every item is freed under its original index before the range is erased. Erasing inside the
    // loop would shift the items behind and make it skip some.
    for (int i = firstItemNo; i < firstItemNo + count; ++i)
        FreeItemAt(i, false);
    FItems->Erase(firstItemNo, count);
}

void TCustomDVData::Clear()
{
    // Remembers whether an outer call is already clearing. The last line restores this bit alone,
    // so a nested Clear doesn't end the outer one's state, and other state changes made meanwhile
    // survive.
    const uint32_t savedClearing = State & dvstClearing;
    State |= dvstClearing;
    State &= ~(dvstResetOnClear1 | dvstResetOnClear2);
    if (!BorrowsItems()) {
        for (int i = 0; i < GetItemCount(); ++i)
            FreeItemAt(i, true);
        FItems->Clear();
    }
    // Checkpoints attached to items go with them in FreeItem, so here only the pending one is
    // freed before the ends of the chain are dropped.
    if (FCheckpoints) {
        FreeCheckpoint(FCheckpoints->NotAddedCP, false, true);
        FCheckpoints->FirstCP = FCheckpoints->LastCP = nullptr;
    }
    if (QList<QByteArray> *properties = GetDocProperties())
        properties->clear();
    State = (State & ~dvstClearing) | savedClearing;
}

// Works only when ShareItems allows it. The old content is cleared while the own list is still
// attached; afterwards both documents refer to one list, and a change made through either shows in
// both.
void TCustomDVData::ShareItemsFrom(TCustomDVData *source)
{
    if (!ShareItems())
        return;
    Clear();
    FItems = source->FItems;
}

// Unlike ShareItemsFrom, this neither asks ShareItems nor clears the target first.
void TCustomDVData::AttachItemList(TCustomDVData *target, TCustomDVData *source)
{
    target->FItems = source->FItems;
}

// Accessors.

int TCustomDVData::ResolveStyleNo(int styleNo, int paraNo) const
{
    // Only the DVStyleNoParaDefault placeholder is looked up; other numbers, negative ones of
    // non-text items included, pass through. A missing sheet or a negative paragraph default gives
    // style 0.
    if (styleNo != DVStyleNoParaDefault)
        return styleNo;
    const TDVStyleSheetQueries *style = GetStyleSheetQueries();
    const int defStyleNo = style != nullptr ? style->ParaDefStyleNo(paraNo) : 0;
    return defStyleNo < 0 ? 0 : defStyleNo;
}

QByteArray TCustomDVData::GetItemTextA(int itemNo) const
{
    const TCustomDVItemInfo *item = GetItem(itemNo);
    const QByteArray &text = GetItemTextRaw(itemNo);
    // Non-text items, marked by a negative StyleNo, and texts not held as Unicode are returned as
    // stored. The rest is converted with the code page of the resolved text style, or 0 without a
    // sheet.
    if (item->StyleNo < 0 || !IsUnicodeItem(item->ItemOptions))
        return text;
    const TDVStyleSheetQueries *style = GetStyleSheetQueries();
    const int codePage = style != nullptr ? style->TextStyleCodePage(ResolveItemStyle(*item)) : 0;
    return ConvertUnicodeToAnsi(codePage, text);
}

QString TCustomDVData::GetItemTextW(int itemNo) const
{
    const TCustomDVItemInfo *item = GetItem(itemNo);
    const QByteArray &text = GetItemTextRaw(itemNo);
    if (item->StyleNo >= 0 && IsUnicodeItem(item->ItemOptions))
        return RawUnicodeToWideString(text);
    const TDVStyleSheetQueries *style = GetStyleSheetQueries();
    // The code page of a style applies to text items only; the name of a non-text item is
    // converted with code page 0. The conversion takes two steps, first to raw Unicode bytes and
    // then to a QString.
    const int codePage = item->StyleNo >= 0 && style != nullptr ? style->TextStyleCodePage(ResolveItemStyle(*item)) : 0;
    return RawUnicodeToWideString(ConvertAnsiToUnicode(codePage, text));
}

// False is never returned: a wrong class throws, so callers can go straight on to the cast.
bool TCustomDVData::CheckItemClass(int itemNo, TDVItemClass itemClass) const
{
    if (!GetItem(itemNo)->InheritsFrom(itemClass))
        throw EDocViewError("Can't get or set this kind of information for this item");
    return true;
}

bool TCustomDVData::GetItemExtraIntProperty(int itemNo, int number, int &value) const
{
    return GetItem(itemNo)->GetIntProperty(number, value);
}

int TCustomDVData::FindControlItemNo(const QObject *control) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItem(i)->OwnsControl(control))
            return i;
    return -1;
}

bool TCustomDVData::GetPageBreakBefore(int itemNo) const
{
    CheckItemIndex(*this, itemNo);
    // A list marker stands before the first content of its paragraph, so the break is read from
    // the marker when the item right after it is asked.
    if (itemNo > 0 && GetItem(itemNo - 1)->StyleNo == dvsListMarker)
        --itemNo;
    return GetItem(itemNo)->GetPageBreakBefore();
}

void TCustomDVData::SetPageBreakBefore(int itemNo, bool value)
{
    CheckItemIndex(*this, itemNo);
    GetItem(itemNo)->SetPageBreakBefore(value);
}

// The upper bound comes first: in an empty document any index ends as 0, which is no valid item.
// Callers have to test the count themselves, as SpreadParaNo does.
void TCustomDVData::ClampItemNo(int &itemNo) const
{
    if (itemNo >= GetItemCount())
        itemNo = GetItemCount() - 1;
    if (itemNo < 0)
        itemNo = 0;
}

void TCustomDVData::SpreadParaNo(int itemNo)
{
    if (GetItemCount() == 0)
        return;
    ClampItemNo(itemNo);
    int first = 0;
    int last = 0;
    // Widens the one item to its whole paragraph, whose first item then supplies the number for
    // the others.
    ExpandToParas(itemNo, itemNo, first, last);
    const int paraNo = GetItem(first)->ParaNo;
    for (int i = first + 1; i <= last; ++i)
        GetItem(i)->ParaNo = paraNo;
}

// Item 0 ends the search even when it isn't marked as a start, and an index of 0 or less comes
// back unchanged.
int TCustomDVData::FindParaStart(int itemNo) const
{
    while (itemNo > 0 && !IsParaStart(itemNo))
        --itemNo;
    return itemNo;
}

int TCustomDVData::FindLineStart(int itemNo) const
{
    while (itemNo > 0 && !IsLineStart(itemNo))
        --itemNo;
    return itemNo;
}

// The start only moves back and the end only forward. With lines starting at items 0, 3 and 6, the
// range 4..4 becomes 3..5. ExpandToParas does the same with paragraph starts.
void TCustomDVData::ExpandToLines(int first, int last, int &newFirst, int &newLast) const
{
    newFirst = FindLineStart(first);
    newLast = last;
    while (newLast + 1 < GetItemCount() && !IsLineStart(newLast + 1))
        ++newLast;
}

void TCustomDVData::ExpandToParas(int first, int last, int &newFirst, int &newLast) const
{
    newFirst = FindParaStart(first);
    newLast = last;
    while (newLast + 1 < GetItemCount() && !IsParaStart(newLast + 1))
        ++newLast;
}

// Offsets in a text item count from 1 to its length plus 1, so "abc" runs from 1 to 4. A non-text
// item has just two places, 0 before it and 1 after it.
int TCustomDVData::GetItemStartOffset(int itemNo) const
{
    return GetItem(itemNo)->StyleNo >= 0 ? 1 : 0;
}

int TCustomDVData::GetItemEndOffset(int itemNo) const
{
    const TCustomDVItemInfo *item = GetItem(itemNo);
    if (item->StyleNo < 0)
        return 1;
    return GetItemTextLength(GetItemTextRaw(itemNo), item->ItemOptions) + 1;
}

// Replaces one byte by one byte, so the text keeps its length and offsets into it stay valid.
void TCustomDVData::ReplaceNulCharacters(QByteArray &text)
{
    text.replace('\0', '?');
}

} // namespace dv
