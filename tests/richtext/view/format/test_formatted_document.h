#pragma once

#include "formatted_test_document.h"
#include "platform/canvas.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/format/font_info_cache.h"
#include "richtext/view/format/formatted_data.h"

#include <QByteArray>

#include <array>

#include <memory>
#include <vector>

namespace dv::testing {

// The windowless formatted document of the formatted-document tests, as the formatting pass needs it: laid out
// for a fixed-metrics canvas (every character 6 pixels wide, ascent 12, descent 3, external leading 1 at the
// 9-point text style; or real fonts through Qt) at 96 pixels per inch unless DevicePpi says otherwise, with a
// client area of ClientWidth x ClientHeight and margins of 5. The "scroll bars" are recorded; with
// ScrollBarWidth above 0 a vertical bar appears (taking that much of the client width) once the document is
// higher than the client area. Scrolling moves VOffs.
class TestFormattedDocument : public FormattedTestDocument
{
public:
    explicit TestFormattedDocument(bv::platform::TextMetricsSource metrics = bv::platform::TextMetricsSource::Fixed)
        : LayoutCanvas(nullptr, metrics)
    {
        ClientHeight = 300;
        for (int i = 0; i < Style.TextStyles().Count(); ++i)
            Style.TextStyles().GetItem(i)->Size = 9;
    }

    bv::platform::Canvas LayoutCanvas;
    TDVOptions Options = 0;
    TDVBiDiMode BiDi = dvbdUnspecified;
    int ScrollBarWidth = 0;
    bool ScrollBarShown = false;
    int MinTextWidth = 0;
    int MaxTextWidth = 0;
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
    TDVBiDiMode GetBiDiMode() const override { return BiDi; }
    void GetDeviceResolution(const bv::platform::Canvas &, TDVDeviceResolution &res) override
    {
        res = TDVDeviceResolution();
        res.DevicePpiX = res.DevicePpiY = DevicePpi;
    }
    bv::platform::Canvas *GetCanvas() const override { return const_cast<bv::platform::Canvas *>(&LayoutCanvas); }
    int GetAreaWidth() const override { return GetWidth(); }
    int GetBottomMargin() const override { return Margin; }
    int GetMinTextWidth() const override { return MinTextWidth; }
    int GetMaxTextWidth() const override { return MaxTextWidth; }
    int GetWidth() const override { return ClientWidth - (ScrollBarShown ? ScrollBarWidth : 0); }
    void AdjustScrollBars(int width, int height, bool) override
    {
        ScrollBarCalls.emplace_back(width, height);
        ScrollBarShown = ScrollBarWidth > 0 && height > ClientHeight;
    }
    void ScrollTo(int y, bool) override { VOffs = y; }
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
