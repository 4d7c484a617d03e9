#pragma once

#include "platform/canvas.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/format/font_info_cache.h"
#include "richtext/view/format/formatted_data.h"

#include <QByteArray>

#include <array>

#include <memory>
#include <vector>

namespace dv::testing {

// A formatted document without a window: laid out for a fixed-metrics canvas (every character 6 pixels wide,
// ascent 12, descent 3, external leading 1 at the 9-point text style) at 96 pixels per inch, with a client
// area of ClientWidth x ClientHeight and the margins the test sets. The "scroll bars" are recorded; with
// ScrollBarWidth above 0 a vertical bar appears (taking that much of the client width) once the document is
// higher than the client area.
class TestFormattedDocument : public TCustomDVFormattedData
{
public:
    TestFormattedDocument() : Canvas(nullptr, bv::platform::TextMetricsSource::Fixed)
    {
        for (int i = 0; i < Style.TextStyles().Count(); ++i)
            Style.TextStyles().GetItem(i)->Size = 9;
    }
    ~TestFormattedDocument() override { Clear(); }

    TDVStyle Style;
    bv::platform::Canvas Canvas;
    TDVOptions Options = 0;
    uint16_t Flags = dvflUseJumps | dvflTrim | dvflRoot | dvflStyleResolution;
    TDVBiDiMode BiDi = dvbdUnspecified;
    int ClientWidth = 200;
    int ClientHeight = 300;
    int ScrollBarWidth = 0;
    bool ScrollBarShown = false;
    int LeftMargin = 5;
    int RightMargin = 5;
    int TopMargin = 5;
    int BottomMargin = 5;
    int MinTextWidth = 0;
    int MaxTextWidth = 0;
    int VOffs = 0;
    int DevicePpi = 96;
    // AdjustScrollBars calls: content width and height.
    std::vector<std::pair<int, int>> ScrollBarCalls;
    int AfterFormattingCalls = 0;
    // The prepared fonts the document gives the pass: 0 none (styles applied to the canvas), 1 one canvas
    // per style, 2 the shared canvas.
    int FontCacheKind = 0;
    // Non-text items moved after formatting: item index, x, y.
    std::vector<std::array<int, 3>> Moves;

    // Adds a text item; paraNo -1 continues the paragraph of the item before.
    int AddText(const QByteArray &text, int paraNo = 0, int styleNo = 0)
    {
        AddTextItem(text, styleNo, paraNo);
        return GetItemCount() - 1;
    }
    int AddLineBreakText(const QByteArray &text, int styleNo = 0)
    {
        const int itemNo = AddText(text, -1, styleNo);
        GetItem(itemNo)->SetLineBreakBefore(true);
        return itemNo;
    }
    void FormatAll() { Format(false, true, false, 0, nullptr, false, false, false); }

    // Text styles copied from style 0 with another size (points at 96 pixels per inch: 9 gives em 12).
    int AddTextStyle(int size)
    {
        TFontInfo *style = Style.TextStyles().Add();
        style->Assign(*Style.TextStyles().GetItem(0));
        style->Size = size;
        return Style.TextStyles().Count() - 1;
    }
    TParaInfo &AddParaStyle()
    {
        Style.ParaStyles().Add();
        return *Style.ParaStyles().GetItem(Style.ParaStyles().Count() - 1);
    }

    TDVOptions GetOptions() const override { return Options; }
    void SetOptions(TDVOptions value) override { Options = value; }
    uint16_t GetDocumentFlags() const override { return Flags; }
    void SetDocumentFlags(uint16_t value) override { Flags = value; }
    TDVStyle *GetStyle() const override { return const_cast<TDVStyle *>(&Style); }
    TDVBiDiMode GetBiDiMode() const override { return BiDi; }
    void GetJumpURL(int, QByteArray &) override {}
    void ControlAction(int, int, QObject *&) override {}

    void GetDeviceResolution(const bv::platform::Canvas &, TDVDeviceResolution &res) override
    {
        res = TDVDeviceResolution();
        res.DevicePpiX = res.DevicePpiY = DevicePpi;
    }
    bv::platform::Canvas *GetCanvas() const override { return const_cast<bv::platform::Canvas *>(&Canvas); }
    int GetAreaWidth() const override { return GetWidth(); }
    int GetLeftMargin() const override { return LeftMargin; }
    int GetRightMargin() const override { return RightMargin; }
    int GetTopMargin() const override { return TopMargin; }
    int GetBottomMargin() const override { return BottomMargin; }
    int GetMinTextWidth() const override { return MinTextWidth; }
    int GetMaxTextWidth() const override { return MaxTextWidth; }
    int GetWidth() const override { return ClientWidth - (ScrollBarShown ? ScrollBarWidth : 0); }
    int GetHeight() const override { return ClientHeight; }
    void AdjustScrollBars(int width, int height, bool) override
    {
        ScrollBarCalls.emplace_back(width, height);
        ScrollBarShown = ScrollBarWidth > 0 && height > ClientHeight;
    }
    void AdjustVStep() override {}
    int GetVOffs() const override { return VOffs; }
    void ScrollTo(int y, bool) override { VOffs = y; }
    void HScrollTo(int) override {}
    int GetVSmallStep() const override { return 10; }
    TDVBackground *GetBackground() override { return nullptr; }
    bv::TColor GetColor() const override { return bv::clWindow; }
    void AfterFormatting(int, int, bool) override { ++AfterFormattingCalls; }
    TDVFontInfoCache *GetFontInfoCache(bv::platform::Canvas &canvas, TCustomDVFormattedData *) override
    {
        const bool ownResolution = (Flags & dvflStyleResolution) != 0;
        if (FontCacheKind == 1)
            return new TDVFontInfoCacheFast(this, ownResolution, canvas, Style);
        if (FontCacheKind == 2)
            return new TDVFontInfoCacheLowResource(this, ownResolution, canvas, Style);
        return nullptr;
    }
    bool IsDVMouseUpAssigned() override { return false; }
    bool IsDVMouseDownAssigned() override { return false; }
    bool IsJumpAssigned() override { return false; }
    bool IsCheckpointVisibleAssigned() override { return false; }
    void DoDVMouseUp(int, int, int, int, int) override {}
    void DoDVMouseDown(int, int, int, int, int) override {}
    void DoJump(int) override {}
    void DoDVMouseMove(int) override {}
    void DoCheckpointVisible(TDVCPInfo *) override {}
    TCursor GetNormalCursor() override { return 0; }
};

// A draw item as the tests compare it.
struct DrawBox
{
    int ItemNo;
    int Offs;
    int Length;
    int Left;
    int Top;
    int Width;
    int Height;
    bool FromNewLine;
    bool operator==(const DrawBox &) const = default;
};

inline std::vector<DrawBox> DrawBoxes(const TCustomDVFormattedData &document)
{
    std::vector<DrawBox> boxes;
    for (int d = 0; d < document.DrawItemCount(); ++d) {
        const TDVDrawLineInfo &item = document.DrawItem(d);
        boxes.push_back(
            {item.ItemNo, item.Offs, item.Length, item.Left, item.Top, item.Width, item.Height, item.FromNewLine});
    }
    return boxes;
}

inline void PrintTo(const DrawBox &box, std::ostream *os)
{
    *os << "{item " << box.ItemNo << " offs " << box.Offs << " len " << box.Length << " at " << box.Left << ","
        << box.Top << " " << box.Width << "x" << box.Height << (box.FromNewLine ? " new line" : "") << "}";
}

} // namespace dv::testing
