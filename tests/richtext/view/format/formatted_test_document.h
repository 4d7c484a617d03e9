/*
 * Supplies a formatted document that tests can run without a window. The host side of the base
 * class is answered from plain fields: a test sets a field, calls a base class method, and reads
 * what came back from Calls or a counter. Items are added first, and draw items may then be placed
 * by hand. CellTableItem adds nesting: it owns one document per cell and hands them out one after
 * another, with CellPlace remembering the position between calls.
 */
#pragma once

#include "platform/canvas.h"
#include "richtext/model/items/rect_item_info.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/format/formatted_data.h"

#include <QByteArray>

#include <memory>
#include <string>
#include <vector>

namespace dv::testing {

// A non-text item of a given type (picture, list marker ...) with a size.
class SizedItem : public TDVNonTextItemInfo
{
public:
    SizedItem(TCustomDVData *document, int styleNo) : TDVNonTextItemInfo(document) { StyleNo = styleNo; }
    int Width = 10;
    int Height = 10;
    int LeaveFocusCalls = 0;
    int ClearOwnSelectionCalls = 0;
    bool Jump = false;
    bool OwnSelection = false;
    bool HasOwnSelection() const override { return OwnSelection; }
    int GetWidth() const override { return Width; }
    int GetHeight() const override { return Height; }
    void LeaveFocus() override { ++LeaveFocusCalls; }
    // Only counts. OwnSelection keeps its value, so a test that needs HasOwnSelection to turn
    // false must reset the field itself.
    void ClearOwnSelection() override { ++ClearOwnSelectionCalls; }
    bool GetBoolPropertyEx(int code, const TDVStyle *style) const override
    {
        // Only the jump property comes from the field; other codes keep the base class's answer.
        return code == dvbpJump ? Jump : TDVNonTextItemInfo::GetBoolPropertyEx(code, style);
    }
    TCursor GetJumpCursor(const TDVStyle &) const override { return 77; }
};

// Declared ahead because CellTableItem holds pointers to it. Members that need the complete type
// are defined at the end of the file.
class FormattedTestDocument;

// A whole-line item with nested documents, one per cell.
class CellTableItem : public TDVFullLineItemInfo
{
public:
    explicit CellTableItem(TCustomDVData *document) : TDVFullLineItemInfo(document) { StyleNo = dvsTable; }
    // Defined after FormattedTestDocument, since destroying Cells requires its complete type.
    ~CellTableItem() override;
    std::vector<std::unique_ptr<FormattedTestDocument>> Cells;
    FormattedTestDocument *AddCell(TCustomDVData &owner);
    TCustomDVData *GetNestedDocument(std::unique_ptr<TDVStoreSubDVData> &store, int position) const override;
};

// A formatted document without a window: sizes and scroll offsets are plain fields, the scrolling and event
// operations record their calls, text is measured on a fixed-metrics canvas.
class FormattedTestDocument : public TCustomDVFormattedData
{
public:
    // The canvas gets no device and uses the fixed metrics, so widths do not depend on the fonts
    // of the machine running the tests.
    FormattedTestDocument() : Canvas(nullptr, bv::platform::TextMetricsSource::Fixed) {}
    // Clear has to run here: in the base destructor the overrides of this class would no longer be
    // reached, and Style and Canvas would already be destroyed.
    ~FormattedTestDocument() override { Clear(); }

    TDVStyle Style;
    // Mutable because GetCanvas is const yet hands out a canvas that callers draw and measure
    // with.
    mutable bv::platform::Canvas Canvas;
    uint16_t Flags = 0x0D03;
    int ClientWidth = 200;
    int ClientHeight = 100;
    int Margin = 5;
    int HOffs = 0;
    int VOffs = 0;
    int VSmallStep = 10;
    QByteArray Delimiters = " .;,:(){}\"/\\<>!?[]";
    // Entries stay in call order and pile up until the test clears them.
    std::vector<std::string> Calls;
    // A cell's place: the document and item that hold it.
    TCustomDVData *Parent = nullptr;
    const TCustomDVItemInfo *ParentItem = nullptr;
    // The nested document holding an open in-place editor, and the item that owns it.
    TCustomDVData *Chosen = nullptr;
    TCustomDVItemInfo *ChosenItem = nullptr;
    // The document that shows this one's content (an in-place editor's), nullptr for itself.
    TCustomDVData *Content = nullptr;
    // The control that shows the document.
    QObject *Control = nullptr;
    // Counts since construction; tests set it to 0 when they want only the events of one step.
    int SelectEvents = 0;
    // Run by DoSelect, after counting.
    std::function<void()> OnSelect;

    uint16_t GetDocumentFlags() const override { return Flags; }
    void SetDocumentFlags(uint16_t value) override { Flags = value; }
    void GetJumpURL(int, QByteArray &) override {}
    void GetDelimiters(QByteArray &text) override { text = Delimiters; }
    void ControlAction(int, int, QObject *&) override {}
    // The caller gets write access to the document's own Style, so a change made through this
    // pointer stays for later calls.
    TDVStyle *GetStyle() const override { return const_cast<TDVStyle *>(&Style); }
    TCustomDVData *GetParentData() const override { return Parent; }
    TCustomDVData *GetAbsoluteParentData() const override { return Parent; }
    TCustomDVData *GetChosenDVData() const override { return Chosen; }
    TCustomDVItemInfo *GetChosenItem() const override { return ChosenItem; }
    // Falls back to the document itself, so the result is never nullptr.
    TCustomDVData *GetContentData() override { return Content != nullptr ? Content : this; }
    QObject *GetParentControl() override { return Control; }
    void Invalidating() override { Calls.push_back("Invalidating"); }
    void GetParentInfo(int &itemNo, std::unique_ptr<TDVStoreSubDVData> &store) override
    {
        // No cell place is passed back, only the number of the holding item, or -1 for a document
        // without a parent.
        store.reset();
        itemNo = Parent != nullptr ? Parent->GetItemNo(ParentItem) : -1;
    }

    int GetAreaWidth() const override { return ClientWidth; }
    int GetLeftMargin() const override { return Margin; }
    int GetRightMargin() const override { return Margin; }
    int GetTopMargin() const override { return Margin; }
    // One more than the other margins, so mixing up top and bottom shows in the result: 5 against
    // 6 by default.
    int GetBottomMargin() const override { return Margin + 1; }
    int GetMinTextWidth() const override { return 0; }
    int GetMaxTextWidth() const override { return 0; }
    int GetWidth() const override { return ClientWidth; }
    int GetHeight() const override { return ClientHeight; }
    int GetHOffs() const override { return HOffs; }
    int GetVOffs() const override { return VOffs; }
    void AdjustScrollBars(int, int, bool) override {}
    void AdjustVStep() override {}
    // Records the request but leaves VOffs alone. A test that wants the view to move has to set
    // the offset.
    void ScrollTo(int y, bool) override { Calls.push_back("ScrollTo " + std::to_string(y)); }
    void HScrollTo(int x) override { Calls.push_back("HScrollTo " + std::to_string(x)); }
    int GetVSmallStep() const override { return VSmallStep; }
    TDVBackground *GetBackground() override { return nullptr; }
    bv::platform::Canvas *GetCanvas() const override { return &Canvas; }
    bv::TColor GetColor() const override { return bv::clWhite; }
    bool IsDVMouseUpAssigned() override { return false; }
    bool IsDVMouseDownAssigned() override { return false; }
    bool IsJumpAssigned() override { return false; }
    bool IsCheckpointVisibleAssigned() override { return false; }
    void DoDVMouseUp(int, int, int, int, int) override {}
    void DoDVMouseDown(int, int, int, int, int) override {}
    void DoJump(int) override {}
    void DoDVMouseMove(int id) override { Calls.push_back("MouseMove " + std::to_string(id)); }
    void DoCheckpointVisible(TDVCPInfo *) override {}
    TCursor GetNormalCursor() override { return 0; }
    void DoSelect() override
    {
        // Counted before the handler runs, so a handler that reads the counter or raises another
        // event finds this one included.
        ++SelectEvents;
        if (OnSelect)
            OnSelect();
    }

    // Items.
    // An item that does not start a paragraph continues the previous item's.
    void AddText(const QByteArray &text, int styleNo = 0, bool newPara = true)
    {
        // The paragraph number -1 marks an item that continues the paragraph; a new one gets
        // paragraph style 0.
        AddTextItem(text, styleNo, newPara ? 0 : -1);
    }
    // paraNo matters only together with newPara. The returned pointer is not owned by the caller
    // and is valid as long as the document keeps the item.
    SizedItem *AddSized(int styleNo, bool newPara = false, int paraNo = 0)
    {
        auto item = std::make_unique<SizedItem>(this, styleNo);
        item->ParaNo = newPara ? paraNo : -1;
        // Taken before the move, which leaves the smart pointer empty.
        SizedItem *raw = item.get();
        AddItem(QByteArray(), std::move(item));
        return raw;
    }

    // Draw items made by hand; the first draw item of an item becomes the item's first.
    void Place(int itemNo, int offs, int length, int left, int top, int width, int height, bool fromNewLine)
    {
        auto drawItem = std::make_unique<TDVDrawLineInfo>(left, top, width, height, itemNo, fromNewLine);
        drawItem->Offs = offs;
        drawItem->Length = length;
        // The stored number is kept only if it is in range and its draw item belongs to this item.
        // The range checks come first because DrawItem is then called with that number. For text
        // wrapped onto two lines, the first call stores 0 and the second finds draw item 0 already
        // belonging to the item, so 0 stays.
        if (GetItem(itemNo)->DrawItemNo < 0 || GetItem(itemNo)->DrawItemNo >= DrawItemCount() ||
            DrawItem(GetItem(itemNo)->DrawItemNo).ItemNo != itemNo)
            GetItem(itemNo)->DrawItemNo = DrawItemCount();
        // Added last, so that DrawItemCount above was still the index this draw item is about to
        // get.
        DrawItemList.Add(std::move(drawItem));
    }

    // Width of n characters of text style 0 on the canvas.
    int CharWidth()
    {
        // Applied before measuring, otherwise the width would be that of the font last set on the
        // canvas.
        Style.ApplyStyle(Canvas, 0, dvbdUnspecified, false);
        return Canvas.TextWidth(u"a");
    }
};

// The place of a cell in a CellTableItem.
class CellPlace : public TDVStoreSubDVData
{
public:
    explicit CellPlace(int cell) : Cell(cell) {}
    int Cell;
};

inline CellTableItem::~CellTableItem()
{
    // Clears the cells while the table they point back to still has its members; their own
    // destructors then find empty documents.
    for (auto &cell : Cells)
        cell->Clear();
}

inline FormattedTestDocument *CellTableItem::AddCell(TCustomDVData &owner)
{
    auto cell = std::make_unique<FormattedTestDocument>();
    cell->Parent = &owner;
    cell->ParentItem = this;
    Cells.push_back(std::move(cell));
    // Read back from the vector because cell is empty after the move. The address stays valid when
    // more cells are added, since the vector moves only the smart pointers.
    return Cells.back().get();
}

// Walks the cells by means of store. With two cells, dvndFirst gives cell 0, dvndNext gives cell
// 1, and another dvndNext gives nullptr and empties store. A store passed in with dvndNext must be
// a CellPlace, as the cast is unchecked.
inline TCustomDVData *CellTableItem::GetNestedDocument(std::unique_ptr<TDVStoreSubDVData> &store, int position) const
{
    // Stays -1 for other positions and for dvndNext without a store, which then count as no cell.
    int index = -1;
    if (position == dvndFirst)
        index = 0;
    else if (store && position == dvndNext)
        index = static_cast<CellPlace &>(*store).Cell + 1;
    if (index < 0 || index >= static_cast<int>(Cells.size())) {
        store.reset();
        return nullptr;
    }
    store = std::make_unique<CellPlace>(index);
    return Cells[static_cast<size_t>(index)].get();
}

} // namespace dv::testing
