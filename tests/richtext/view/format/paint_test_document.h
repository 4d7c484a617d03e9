#pragma once

#include "richtext/model/draw/background.h"
#include "richtext/model/draw/paint_fixture.h"
#include "richtext/model/items/rect_item_info.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/format/formatted_data.h"
#include "richtext/view/format/test_formatted_document.h"

#include <functional>
#include <memory>
#include <vector>

namespace dv::paint_test {

// A formatted document laid out by hand for painting: the style sheet, scroll position, background, focus
// and overlay are the test's, the margins start at 0 and the draw items are placed by the test.
class PaintedDocument : public dv::testing::TestFormattedDocument
{
public:
    PaintedDocument()
    {
        LeftMargin = RightMargin = TopMargin = BottomMargin = 0;
        ClientWidth = 160;
        ClientHeight = 100;
    }

    TDVStyle *Sheet = nullptr;
    int AreaWidth = 160;
    int HOffs = 0;
    bool Focused = false;
    bv::TColor Color = bv::clWhite;
    std::unique_ptr<TDVBackground> Background;
    // Called by PaintOverlay with the canvas as the painter leaves it.
    std::function<void(bv::platform::Canvas &, int offX, int offY, int firstDNo, int lastDNo)> Overlay;

    TDVStyle *GetStyle() const override { return Sheet; }
    int GetAreaWidth() const override { return AreaWidth; }
    int GetHOffs() const override { return HOffs; }
    TDVBackground *GetBackground() override { return Background.get(); }
    bv::TColor GetColor() const override { return Color; }
    bool IsControlFocused() override { return Focused; }
    void PaintOverlay(bv::platform::Canvas &canvas, int offX, int offY, int firstDNo, int lastDNo) override
    {
        if (Overlay)
            Overlay(canvas, offX, offY, firstDNo, lastDNo);
    }

    // A text item of style styleNo; it starts a paragraph unless it continues the previous item's.
    int AddText(const QByteArray &text, int styleNo = 0, bool continuesPara = false, int paraNo = 0)
    {
        AddTextItem(text, styleNo, paraNo);
        GetItem(GetItemCount() - 1)->SetContinuesPara(continuesPara);
        return GetItemCount() - 1;
    }
    int AddNonText(std::unique_ptr<TCustomDVItemInfo> item, bool continuesPara = false, int paraNo = 0)
    {
        item->ParaNo = paraNo;
        AddItem(QByteArray(), std::move(item));
        GetItem(GetItemCount() - 1)->SetContinuesPara(continuesPara);
        return GetItemCount() - 1;
    }
    // A draw item showing length characters of item itemNo from offs; the first one of an item becomes the
    // item's first draw item.
    int Place(int itemNo, int left, int top, int width, int height, bool fromNewLine, int offs = 0, int length = 0)
    {
        auto drawItem = std::make_unique<TDVDrawLineInfo>(left, top, width, height, itemNo, fromNewLine);
        drawItem->Offs = offs;
        drawItem->Length = length;
        const int dNo = DrawItemList.Add(std::move(drawItem));
        if (GetItem(itemNo)->DrawItemNo < 0)
            GetItem(itemNo)->DrawItemNo = dNo;
        return dNo;
    }
};

// A non-text item that only records how it was painted.
class RecordingItem : public TDVNonTextItemInfo
{
public:
    struct Call
    {
        int X = 0;
        int Y = 0;
        int State = 0;
        QString FontName; // of the canvas when the item was painted
    };
    explicit RecordingItem(TCustomDVData *document, int styleNo = dvsPicture) : TDVNonTextItemInfo(document)
    {
        StyleNo = styleNo;
    }
    void Paint(int x, int y, bv::platform::Canvas &canvas, int state, const TDVStyle *, TDVDrawLineInfo &) override
    {
        Calls.push_back({x, y, state, canvas.Font().Name});
    }
    int GetImageWidth(const TDVStyle *) const override { return ImageWidth; }
    int GetImageHeight(const TDVStyle *) const override { return ImageHeight; }
    int GetBorderWidth() const override { return Border; }
    int GetBorderHeight() const override { return Border; }
    std::vector<Call> Calls;
    int ImageWidth = 8;
    int ImageHeight = 8;
    int Border = 0;
};

// The painting fixture: a style sheet with plain colours, a document on it and a white image painted
// through a canvas with the fixed metrics (glyphs are solid boxes).
//
// Style 0 on that canvas: characters 6 pixels apart, each glyph 5 pixels wide; in a draw item 16 pixels
// high the glyphs cover rows 3 .. 12.
class FormattedPaintTest : public PaintTest
{
protected:
    static constexpr int Advance = 6;
    static constexpr QRgb Red = 0xFF0000;
    static constexpr QRgb Blue = 0x0000FF;
    static constexpr QRgb Black = 0x000000;
    static constexpr QRgb White = 0xFFFFFF;

    void SetUp() override
    {
        PaintTest::SetUp();
        Reset(160, 100);
        sheet.SelColor = bv::clRed;
        sheet.SelTextColor = bv::clWhite;
        sheet.InactiveSelColor = bv::clBlue;
        sheet.InactiveSelTextColor = bv::clWhite;
        doc.Sheet = &sheet;
    }

    void PaintDoc(const bv::platform::TRect &rect)
    {
        QPainter painter(&image);
        bv::platform::Canvas canvas(&painter, bv::platform::TextMetricsSource::Fixed);
        doc.PaintDocument(canvas, rect);
    }
    void PaintDoc() { PaintDoc({0, 0, image.width(), image.height()}); }

    TDVStyle sheet;
    PaintedDocument doc;
};

} // namespace dv::paint_test
