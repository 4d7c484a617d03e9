#pragma once

#include "richtext/model/base/dv_list.h"
#include "richtext/view/format/formatted_data.h"

#include <cstdint>

namespace dv {

class TDVItemFormattedData;

// The document flags of an item-owned document: a space at a soft break is consumed (0x02), bit 0x10 and
// font heights from the style sheet's resolution (0x400); not the outermost document.
constexpr uint16_t DVNestedDocumentFlags = 0x0412;

// A list of the documents an item owns (a table row holds its cells' documents). The list frees them.
class TDVDataList : public TDVList<TDVItemFormattedData>
{
public:
    TDVDataList();
    ~TDVDataList() override;

    // What the documents of the list report as their document flags.
    uint16_t NestedDocumentFlags = DVNestedDocumentFlags;

    // The document that contains the owning item; nullptr here.
    virtual TCustomDVData *GetParentData() const { return nullptr; }

protected:
    // Frees the documents while the list (and what a descendant adds to it) is still whole, so that
    // documents being freed can still reach the document tree through it.
    void FreeDocuments() { Clear(); }
};

// A formatted document owned by an item (a table cell's document). It has no window, scroll bars or
// margins of its own: the owning item places and sizes it, and the questions a formatted document asks of
// its control go to the document that contains the item.
class TDVItemFormattedData : public TCustomDVFormattedData
{
public:
    explicit TDVItemFormattedData(TDVDataList *listOwner);
    ~TDVItemFormattedData() override;

    // The list that holds this document (not owned); nullptr while the document is in no list.
    TDVDataList *ListOwner = nullptr;

    // The owner's NestedDocumentFlags (DVNestedDocumentFlags without an owner).
    uint16_t GetDocumentFlags() const override;
    // The flags belong to the list: raises EDocViewError.
    void SetDocumentFlags(uint16_t value) override;
    TCustomDVData *GetParentData() const override;
    TCustomDVData *GetAbsoluteParentData() const override;
    void GetJumpURL(int jumpId, QByteArray &url) override;
    void ControlAction(int controlAction, int itemNo, QObject *&control) override;

    int GetAreaWidth() const override { return 0; }
    int GetLeftMargin() const override { return 0; }
    int GetRightMargin() const override { return 0; }
    int GetTopMargin() const override { return 0; }
    int GetBottomMargin() const override { return 0; }
    int GetMinTextWidth() const override { return 0; }
    int GetMaxTextWidth() const override { return 0; }
    // No window: the owning item decides the size of its documents.
    int GetWidth() const override { return 0; }
    int GetHeight() const override { return 0; }
    void AdjustScrollBars(int, int, bool) override {}
    void AdjustVStep() override {}
    void ScrollTo(int, bool) override {}
    void HScrollTo(int) override {}
    int GetVSmallStep() const override { return 0; }
    TDVBackground *GetBackground() override { return nullptr; }
    // Transparent: the owning item shows through.
    bv::TColor GetColor() const override { return bv::clNone; }
    // Shows the rectangle, moved by this document's origin, in the root document when that is formatted.
    void ShowRectangle(int left, int top, int width, int height) override;
    TCursor GetNormalCursor() override;

    bool IsDVMouseUpAssigned() override { return false; }
    bool IsDVMouseDownAssigned() override { return false; }
    bool IsJumpAssigned() override { return false; }
    bool IsCheckpointVisibleAssigned() override { return false; }
    void DoDVMouseMove(int) override {}
    void DoDVMouseDown(int, int, int, int, int) override {}
    void DoDVMouseUp(int, int, int, int, int) override {}
    void DoJump(int) override {}
    void DoCheckpointVisible(TDVCPInfo *) override {}

    // Every item counts as visible: 0 and the last item index (-1 for an empty document).
    int GetFirstVisibleItem() override { return 0; }
    int GetLastVisibleItem() override { return GetItemCount() - 1; }
};

} // namespace dv
