#pragma once

#include "richtext/view/edit/edit_data.h"

namespace dv {

class TDVTableCellData;
class TDVTableInplaceEdit;

// The document of a table cell's in-place editor. It holds the cell's items while the editor is open and
// answers the questions about its parent, origin, background and hints as the cell would, so that the
// content behaves as if it were still inside the table.
class TDVTableInplaceDVData : public TDVEditDVData
{
public:
    explicit TDVTableInplaceDVData(TCustomDocView &docView);

    // Set whenever the document adjusts its scroll ranges (its size may have changed); the table takes and
    // clears it when the editor reports a change.
    bool SizeChanged = false;

    // The editor control, set by it once it is constructed and cleared when it is destroyed; before and
    // after, the document answers as an editor's document.
    TDVTableInplaceEdit *Editor = nullptr;
    // The edited cell; nullptr before the editor is bound to one.
    TDVTableCellData *Cell() const;

    TCustomDVData *GetSourceData() override;
    TCustomDVData *GetAbsoluteParentData() const override;
    TCustomDVData *GetAbsoluteRootData() override;
    void AdjustScrollBars(int width, int height, bool redraw) override;
    // The cell's background while the cell is not drawn as selected and has one; else the editor's own.
    TDVBackground *GetBackground() override;
    // The table's background (and a transparent editor's parent view behind it) under the cell's content.
    void PaintBackground(bv::platform::Canvas &canvas, const bv::platform::TRect &rect) override;
    void GetItemBackground(int itemNo, bv::platform::TRect &rect, bool itemArea, bv::TColor &color,
                           std::unique_ptr<TBitmap> &bitmap, bool &useBitmap) override;
    void GetParentInfo(int &itemNo, std::unique_ptr<TDVStoreSubDVData> &store) override;
    void GetItemHint(TCustomDVData *document, int itemNo, const QByteArray &defaultText, QByteArray &text) override;
    // The editor's OnFormatted, when set.
    void AfterFormatting(int firstItemNo, int lastItemNo, bool partial) override;
    // The cell's absolute origin, without the padding (which the editor has as its margins).
    void GetAbsoluteOrigin(int &x, int &y) const override;
    // An editor that scrolls shows the rectangle itself; otherwise the table's document scrolls to it.
    void ShowRectangle(int left, int top, int width, int height) override;
    // Jump mode is the host document's: it numbers every link of the table, this cell's among them, in one
    // run. Leaving it leaves the host's, then this document's own.
    int EnterJumpMode(bool always) override;
    void LeaveJumpMode() override;
    // Hyperlink clicks and double clicks are posted to the outermost view.
    void DoJump(int id) override;
    void DoDVDblClick(const QByteArray &clickedWord, int styleNo) override;

private:
    // The editor's document that holds the table; nullptr when the table is in no editor.
    TDVEditDVData *HostEditData() const;
};

} // namespace dv
