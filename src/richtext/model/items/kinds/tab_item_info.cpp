#include "richtext/model/items/kinds/tab_item_info.h"

#include "platform/canvas.h"
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/draw/draw_line_info.h"
#include "richtext/model/items/kinds/dvf_item_record.h"
#include "richtext/model/items/kinds/html_item_helpers.h"
#include "richtext/model/items/kinds/rect_item_drawing.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/text/text_draw_state.h"
#include "richtext/model/writers/writer_helpers.h"

#include <QIODevice>

#include <algorithm>

namespace dv {

using bv::platform::Canvas;
using bv::platform::TPenStyle;

const TDVItemClassInfo TDVTabItemInfo::ClassInfo{"TDVTabItemInfo", &TDVRectItemInfo::ClassInfo,
                                                 &ConstructItem<TDVTabItemInfo>};

namespace {

// Document flag: text is measured with the style sheet's own pixels per inch.
constexpr uint16_t DocumentUsesOwnPixelsPerInch = 0x400;

TDVBiDiMode StateBiDiMode(int state)
{
    return (state & dvisRightToLeft) != 0 ? dvbdRightToLeft : dvbdUnspecified;
}

// The arrow of a tab with special characters shown, in the font colour.
void DrawTabArrow(Canvas &canvas, int left, int top, int right, int bottom, bool rightToLeft)
{
    const int a = std::clamp(right - left, 5, 10);
    const int cx = (right + left + a) / 2;
    const int cy = (top + bottom) / 2;
    canvas.Pen().Width = 1;
    canvas.Pen().Style = TPenStyle::psSolid;
    canvas.Pen().Color = canvas.Font().Color;
    canvas.MoveTo(cx, cy);
    canvas.LineTo(cx - a - 1, cy);
    struct Stroke
    {
        int Offset;
        int Top;
        int Length;
    };
    for (const Stroke &stroke : {Stroke{1, cy - 1, 3}, Stroke{2, cy - 2, 5}, Stroke{3, cy - 2, 5}}) {
        const int x = rightToLeft ? cx - a + stroke.Offset : cx - stroke.Offset;
        canvas.MoveTo(x, stroke.Top);
        canvas.LineTo(x, stroke.Top + stroke.Length);
    }
}

} // namespace

TDVTabItemInfo::TDVTabItemInfo(TCustomDVData *document) : TDVRectItemInfo(document)
{
    StyleNo = dvsTab;
}

bool TDVTabItemInfo::GetBoolProperty(int code) const
{
    return code == dvbpDrawingChangesFont || code == dvbpAlwaysInText || code == 13 ||
           TDVRectItemInfo::GetBoolProperty(code);
}

bool TDVTabItemInfo::GetBoolPropertyEx(int code, const TDVStyle *style) const
{
    if (code == dvbpPrintToBMP)
        return false;
    return code == dvbpActualPrintSize || TDVRectItemInfo::GetBoolPropertyEx(code, style);
}

void TDVTabItemInfo::UpdateSize(int, TDVDrawLineInfo &drawItem, uint8_t, uint8_t, int &descent, int &shift,
                                const TDVDeviceResolution *, TCustomDVData *document, Canvas *canvas, bool)
{
    shift = 0;
    descent = 0;
    drawItem.Width = 0;
    TDVStyle *style = document != nullptr ? document->GetStyle() : nullptr;
    if (style == nullptr || canvas == nullptr)
        return;
    style->ApplyStyle(*canvas, TextStyleNo, document->GetBiDiMode(),
                      (document->GetDocumentFlags() & DocumentUsesOwnPixelsPerInch) != 0);
    bv::platform::TTextMetric metrics;
    canvas->GetTextMetrics(metrics);
    drawItem.Height = metrics.tmHeight;
    descent = metrics.tmDescent;
}

void TDVTabItemInfo::DrawTab(Canvas &canvas, int x, int y, const TDVDrawLineInfo &drawItem, TDVStyle &style, int state,
                             bool printing, TDVColorMode colorMode) const
{
    TDVTextDrawStates textState;
    if (!printing) {
        if ((state & dvisSelected) != 0)
            textState.Include(tdsSelected);
        if ((state & dvisHot) != 0)
            textState.Include(tdsHot);
        if ((state & dvisFocused) != 0)
            textState.Include(tdsFocused);
    }
    const bool ownPixelsPerInch = (state & dvisUseOwnPixelsPerInch) != 0;
    style.ApplyStyleColor(canvas, TextStyleNo, textState, printing, colorMode);
    style.ApplyStyle(canvas, TextStyleNo, StateBiDiMode(state), ownPixelsPerInch);
    const int width = drawItem.Width;
    const int height = drawItem.Height;
    if (canvas.Brush().Style == bv::platform::TBrushStyle::bsSolid && canvas.Brush().Color != bv::clNone)
        canvas.FillRect(bv::platform::TRect{x, y, x + width, y + height});
    if ((canvas.Font().Style & bv::platform::fsUnderline) != 0) {
        bv::platform::TTextMetric metrics;
        bv::platform::TOutlineTextMetric outline;
        canvas.GetTextMetrics(metrics);
        canvas.GetOutlineTextMetrics(outline);
        const int u = y + metrics.tmAscent + outline.otmsUnderscoreSize / 2 - outline.otmsUnderscorePosition;
        canvas.Pen().Width = outline.otmsUnderscoreSize;
        canvas.Pen().Style = TPenStyle::psInsideFrame;
        canvas.Pen().Color = canvas.Font().Color;
        canvas.MoveTo(x - 1, u);
        canvas.LineTo(x + width + 1, u);
        canvas.Pen().Width = 1;
        canvas.Pen().Style = TPenStyle::psSolid;
    }
    if (!printing && (state & dvisShowSpecialCharacters) != 0)
        DrawTabArrow(canvas, x, y, x + width, y + height, (state & dvisRightToLeft) != 0);
    if (Leader.isEmpty())
        return;
    style.ApplyStyle(canvas, TextStyleNo, StateBiDiMode(state), ownPixelsPerInch);
    const int w = canvas.TextWidth(Leader);
    if (w == 0)
        return;
    for (int leaderX = x + w; leaderX + w <= x + width - w; leaderX += w)
        canvas.TextOut(leaderX, y, Leader);
}

void TDVTabItemInfo::Paint(int x, int y, Canvas &canvas, int state, const TDVStyle *style, TDVDrawLineInfo &drawItem)
{
    // Applying a style may run the sheet's events, so the sheet is used as the mutable object it is.
    if (style != nullptr)
        DrawTab(canvas, x, y, drawItem, const_cast<TDVStyle &>(*style), state, false, dvcmColor);
}

void TDVTabItemInfo::Print(Canvas &canvas, int x, int y, int, bool, bool, const TDVDeviceResolution &,
                           TDVDrawLineInfo *drawItem, int, TDVColorMode colorMode, TCustomDVData *document)
{
    TDVStyle *style = document != nullptr ? document->GetStyle() : nullptr;
    if (style != nullptr && drawItem != nullptr)
        DrawTab(canvas, x, y, *drawItem, *style, 0, true, colorMode);
}

void TDVTabItemInfo::AsText(int, TCustomDVData *, QByteArray &text, bool unicode, bool, int, const QByteArray &) const
{
    text = unicode ? QByteArray("\t\0", 2) : QByteArray("\t");
}

void TDVTabItemInfo::GetDVFHeaderExtra(TCustomDVData *, QByteArray &text) const
{
    text = QByteArray::number(TextStyleNo);
}

bool TDVTabItemInfo::ReadDVFHeaderExtra(const QByteArray &line, int &position, TCustomDVData *)
{
    if (AtDVFLineEnd(line, position))
        return true;
    int styleNo = 0;
    if (!ReadDVFInteger(line, position, styleNo))
        return false;
    TextStyleNo = styleNo;
    return true;
}

void TDVTabItemInfo::SaveDVF(QIODevice &stream, TCustomDVData *document, int, int paraNo, const QByteArray &, int,
                             bool forceSameAsPrev) const
{
    WriteItemDVFHeader(stream, *this, document, 0, paraNo, dvfrtText, forceSameAsPrev, TDVFOptionsRule::AsTheyAre);
}

void TDVTabItemInfo::MarkUsedStyles(TDVStyleUsage &usage) const
{
    if (TextStyleNo >= 0 && TextStyleNo < usage.TextStyles.Count())
        usage.TextStyles.Put(TextStyleNo, 1);
    TDVRectItemInfo::MarkUsedStyles(usage);
}

void TDVTabItemInfo::RenumberStyles(const TDVStyleRenumbering &renumbering)
{
    if (TextStyleNo >= 0 && TextStyleNo < renumbering.TextStyles.Count())
        TextStyleNo = TextStyleNo + 1 - renumbering.TextStyles.Get(TextStyleNo);
    TDVRectItemInfo::RenumberStyles(renumbering);
}

void TDVTabItemInfo::ApplyStyleConversion(TCustomDVData *document, int itemNo, int userData)
{
    document->ConvertAssociatedTextStyle(TextStyleNo, ParaNo, itemNo, userData);
}

bool TDVTabItemInfo::SaveRTF(QIODevice &stream, TCustomDVData &, const QByteArray &, TDVRTFTables &, int) const
{
    stream.write("\\tab ");
    return false;
}

QByteArray TDVTabItemInfo::HTMLText(const TDVStyle &style, uint16_t saveOptions, int codePage, bool cssDialect) const
{
    const int n = style.SpacesInTab > 0 ? style.SpacesInTab : 8;
    QByteArray unit = ' ' + HTMLNoBreakSpace(saveOptions, cssDialect);
    int length = 2;
    if (!Leader.isEmpty()) {
        const QString escaped = Leader.toHtmlEscaped();
        if ((saveOptions & dvsoUTF8) != 0)
            unit = escaped.toUtf8();
        else
            unit = ConvertUnicodeToAnsi(
                codePage, QByteArray(reinterpret_cast<const char *>(escaped.utf16()), escaped.size() * 2));
        length = static_cast<int>(Leader.size());
    }
    return unit.repeated((n + length - 1) / length);
}

void TDVTabItemInfo::SaveHTML(QIODevice &stream, TCustomDVData *document, int, const QByteArray &,
                              TDVHTMLSaveContext &context) const
{
    if (const TDVStyle *style = document != nullptr ? document->GetStyle() : nullptr)
        WriteToStream(stream, HTMLText(*style, context.Options, static_cast<int>(style->DefCodePage), context.CSS));
}

} // namespace dv
