/*
 * Works out the smallest width in which items fit without being cut. A wrapping line can break
 * between items, so it needs its indent plus its widest item; a no-wrap line needs its indent plus
 * the sum of its items. GetMinWidthOfItems walks whole lines and GetLineMinWidth picks the rule
 * for a line by the paragraph style. All of them pass paraStart by reference as a running note of
 * where the paragraph begins, with -1 for not yet known. A null res keeps widths unscaled.
 */
#include "richtext/view/format/formatted_data.h"

#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/styles/list_level.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/font_info_canvas.h"
#include "richtext/model/text/text_measure.h"

#include <algorithm>

namespace dv {

namespace {

int ScaleIndent(int value, const TDVDeviceResolution *res)
{
    return res != nullptr ? ScaleXToDevice(value, *res) : value;
}

} // namespace

int TCustomDVFormattedData::GetLineIndentWidth(int itemNo, int &paraStart, const TDVDeviceResolution *res,
                                               bv::platform::Canvas *)
{
    // A value below 0 or beyond itemNo is replaced by a search. A start left over from an earlier
    // paragraph passes this test unnoticed, so callers that walk forward must move paraStart at
    // paragraph starts.
    if (paraStart < 0 || paraStart > itemNo)
        paraStart = FindParaStart(itemNo);
    const TDVStyle &style = *GetStyle();
    const TCustomDVItemInfo *item = GetItem(itemNo);
    const TCustomDVParaInfo &para = *style.ParaStyles().GetItem(item->ParaNo);
    const TCustomDVItemInfo *first = GetItem(paraStart);
    // A list marker can supply the indents only as the first item of the paragraph. A null level
    // falls back to the paragraph's own indents.
    const TDVListLevel *level =
        first->StyleNo == dvsListMarker ? static_cast<const TDVMarkerItemInfo *>(first)->GetLevelInfo(style) : nullptr;
    int width = 0;
    if (level != nullptr) {
        const bool rightToLeft = GetParaBiDiMode(item->ParaNo) == dvbdRightToLeft;
        // The level's indent replaces the paragraph's on the leading side; the paragraph still
        // supplies the other side. A hanging first indent counts as 0: level indents 24 and -10
        // with a right indent of 5 give 24 + 0 + 5 = 29.
        width = level->LeftIndent() + std::max(level->FirstIndent(), 0) +
                (rightToLeft ? para.LeftIndent : para.RightIndent);
    } else {
        width = para.LeftIndent + para.RightIndent;
        // A negative first indent does not narrow the result, and full-width items leave the first
        // indent out.
        if (para.FirstIndent >= 1 && !item->GetBoolProperty(dvbpFullWidth))
            width += para.FirstIndent;
    }
    return ScaleIndent(width, res);
}

int TCustomDVFormattedData::GetItemMinWidthWithMarker(int itemNo, const TDVDeviceResolution *res,
                                                      bv::platform::Canvas *canvas)
{
    int width = GetItem(itemNo)->GetMinWidth(res, canvas, this);
    // A marker stays on the line of the item that follows it, so the two widths add up instead of
    // competing for the maximum.
    if (itemNo > 0 && GetItem(itemNo)->GetContinuesPara() && GetItemStyle(itemNo - 1) == dvsListMarker)
        width += GetItem(itemNo - 1)->GetMinWidth(res, canvas, this);
    return width;
}

int TCustomDVFormattedData::GetMinWidthOfRange(int firstItemNo, int lastItemNo, int &paraStart,
                                               const TDVDeviceResolution *res, bv::platform::Canvas *canvas)
{
    if (lastItemNo < firstItemNo)
        return 0;
    int indent = GetLineIndentWidth(firstItemNo, paraStart, res, canvas);
    int result = 0;
    for (int itemNo = firstItemNo; itemNo <= lastItemNo; ++itemNo) {
        // paraStart has to move before the indent is taken below, or the new paragraph would get
        // the indents of the previous one.
        if (IsParaStart(itemNo))
            paraStart = itemNo;
        if (itemNo != firstItemNo && IsLineStart(itemNo))
            indent = GetLineIndentWidth(itemNo, paraStart, res, canvas);
        // With an indent of 20 and items of 50 and 80 the result is max(70, 100) = 100, as the
        // items may stand on separate lines.
        result = std::max(result, indent + GetItemMinWidthWithMarker(itemNo, res, canvas));
    }
    return result;
}

int TCustomDVFormattedData::GetLineMinWidth(int itemNo, int &paraStart, const TDVDeviceResolution *res,
                                            bv::platform::Canvas *canvas)
{
    int first = itemNo;
    int last = itemNo;
    ExpandToLines(itemNo, itemNo, first, last);
    TDVStyle &style = *GetStyle();
    if (!style.ParaStyles().GetItem(GetItemPara(itemNo))->HasOption(dvpaoNoWrap))
        return GetMinWidthOfRange(first, last, paraStart, res, canvas);
    // Text needs a canvas to be measured, so the document's own one steps in for a null argument.
    // If that is null too, text items add nothing to the width.
    bv::platform::Canvas *measuring = canvas != nullptr ? canvas : GetCanvas();
    int width = GetLineIndentWidth(first, paraStart, res, canvas);
    // Nothing can wrap here, so widths accumulate: an indent of 20 and items of 50 and 80 need
    // 150.
    for (int i = first; i <= last; ++i) {
        const int styleNo = GetItemStyle(i);
        if (styleNo < 0) {
            width += GetItem(i)->GetMinWidth(res, canvas, this);
        } else if (measuring != nullptr) {
            // The font must be on the canvas before the text is measured. The canvas keeps the
            // last style applied, so a caller that goes on using it must set its font again.
            ApplyToCanvas(*style.TextStyles().GetItem(styleNo), *measuring, GetParaBiDiMode(GetItemPara(i)), false);
            width += GetItemTextWidth(GetItemTextRaw(i), *measuring, GetItemOptions(i));
        }
    }
    return width;
}

int TCustomDVFormattedData::GetLineMinWidthDefault(int itemNo)
{
    int paraStart = -1;
    return GetLineMinWidth(itemNo, paraStart, nullptr, nullptr);
}

// Unlike GetLineMinWidthDefault, this also hands the document's canvas to the non-text items and
// to the indent calculation.
int TCustomDVFormattedData::GetLineMinWidthOnCanvas(int itemNo)
{
    int paraStart = -1;
    return GetLineMinWidth(itemNo, paraStart, nullptr, GetCanvas());
}

int TCustomDVFormattedData::GetMinWidthOfItems(int firstItemNo, int lastItemNo, int &paraStart,
                                               const TDVDeviceResolution *res, bv::platform::Canvas *canvas)
{
    if (lastItemNo < firstItemNo)
        return 0;
    int first = firstItemNo;
    int last = lastItemNo;
    ExpandToLines(firstItemNo, lastItemNo, first, last);
    int result = 0;
    for (int itemNo = first; itemNo <= last; ++itemNo) {
        if (IsParaStart(itemNo))
            paraStart = itemNo;
        // GetLineMinWidth covers the entire line that holds the item, so one call at the line's
        // start is enough.
        if (itemNo == first || IsLineStart(itemNo))
            result = std::max(result, GetLineMinWidth(itemNo, paraStart, res, canvas));
    }
    return result;
}

int TCustomDVFormattedData::GetMinWidthOfItemsDefault(int firstItemNo, int lastItemNo)
{
    int paraStart = -1;
    return GetMinWidthOfItems(firstItemNo, lastItemNo, paraStart, nullptr, nullptr);
}

int TCustomDVFormattedData::GetMinWidthOfChange(int firstItemNo, int lastItemNo)
{
    if (lastItemNo < firstItemNo)
        return 0;
    bv::platform::Canvas *canvas = GetCanvas();
    TDVStyle &style = *GetStyle();
    const auto noWrap = [&](int itemNo) {
        return style.ParaStyles().GetItem(GetItemPara(itemNo))->HasOption(dvpaoNoWrap);
    };
    int paraStart = -1;
    int lineFirst = firstItemNo;
    int lineLast = firstItemNo;
    ExpandToLines(firstItemNo, firstItemNo, lineFirst, lineLast);
    int result = noWrap(firstItemNo)
                     ? GetLineMinWidthDefault(firstItemNo)
                     : GetMinWidthOfRange(firstItemNo, std::min(lineLast, lastItemNo), paraStart, nullptr, canvas);
    if (lastItemNo <= lineLast)
        return result;
    int endFirst = lastItemNo;
    int endLast = lastItemNo;
    ExpandToLines(lastItemNo, lastItemNo, endFirst, endLast);
    // The start found for the first line is still below lastItemNo and would be accepted as it is,
    // even if the last line belongs to another paragraph.
    paraStart = -1;
    result =
        std::max(result, noWrap(lastItemNo) ? GetLineMinWidth(lastItemNo, paraStart, nullptr, canvas)
                                            : GetMinWidthOfRange(endFirst, lastItemNo, paraStart, nullptr, canvas));
    if (endFirst > lineLast + 1) {
        paraStart = -1;
        result = std::max(result, GetMinWidthOfItems(lineLast + 1, endFirst - 1, paraStart, nullptr, canvas));
    }
    return result;
}

// An empty document gives the range 0 to -1, for which the result is 0.
int TCustomDVFormattedData::GetMinDocumentWidth(const TDVDeviceResolution *res, bv::platform::Canvas *canvas)
{
    int paraStart = -1;
    return GetMinWidthOfItems(0, GetItemCount() - 1, paraStart, res, canvas);
}

} // namespace dv
