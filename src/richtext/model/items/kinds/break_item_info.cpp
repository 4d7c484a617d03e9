/*
 * Draws, prints and stores a horizontal rule described by a width, a style and a colour. Screen
 * painting and printing build the same three shapes, one in screen pixels and one scaled to the
 * device, and both take their colour from LineColor. The writers turn the three values into text,
 * RTF, HTML and the DVF header, from which they are read back in the same order. FillRTFTables has
 * to run before SaveRTF, which looks the colour up in the table filled there.
 */
#include "richtext/model/items/kinds/break_item_info.h"

#include "base/delphi_math.h"
#include "platform/canvas.h"
#include "richtext/model/base/dv_integer_list.h"
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/draw/color_mode.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/items/kinds/dvf_item_record.h"
#include "richtext/model/items/kinds/html_item_helpers.h"
#include "richtext/model/items/kinds/rect_item_drawing.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/html_color.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/writers/html_format.h"
#include "richtext/model/writers/rtf_writer.h"
#include "richtext/model/writers/writer_helpers.h"

#include <QIODevice>

namespace dv {

using bv::platform::Canvas;
using bv::platform::TPenStyle;
using bv::platform::TRect;

const TDVItemClassInfo TDVBreakItemInfo::ClassInfo{"TDVBreakItemInfo", &TDVFullLineItemInfo::ClassInfo,
                                                   &ConstructItem<TDVBreakItemInfo>};

TDVBreakItemInfo::TDVBreakItemInfo(TCustomDVData *document) : TDVFullLineItemInfo(document)
{
    StyleNo = dvsBreak;
}

bool TDVBreakItemInfo::GetBoolProperty(int code) const
{
    // SaveDVF writes a header with no lines after it, so the record must not be reported as
    // needing any.
    return code != dvbpRequiresDVFLines && TDVFullLineItemInfo::GetBoolProperty(code);
}

bool TDVBreakItemInfo::GetBoolPropertyEx(int code, const TDVStyle *style) const
{
    // Print draws straight on the device canvas, so the detour through a bitmap is declined
    // whatever the base class answers.
    return code != dvbpPrintToBMP && TDVFullLineItemInfo::GetBoolPropertyEx(code, style);
}

bv::TColor TDVBreakItemInfo::LineColor(const TDVStyle *style) const
{
    // Without a style sheet there is nothing to fall back on, so the result can still be clNone.
    if (Color != bv::clNone || style == nullptr)
        return Color;
    return style->TextStyles()[0]->Color;
}

void DrawBevelFrame(Canvas &canvas, const TRect &rect, bv::TColor topLeftColor, int rings, bv::TColor bottomRightColor)
{
    rings = std::max(rings, 1);
    // Decided once from the full height, not per ring. A break 1 pixel wide arrives with Top equal
    // to Bottom and one ring: 0 >= 1 fails, so only the left and top edges are drawn and the lower
    // edge does not paint over them.
    const bool bottomRight = rect.Bottom - rect.Top >= rings;
    TRect r = rect;
    for (int ring = 0; ring < rings; ++ring) {
        canvas.Pen().Color = topLeftColor;
        canvas.MoveTo(r.Left, r.Bottom);
        canvas.LineTo(r.Left, r.Top);
        canvas.LineTo(r.Right, r.Top);
        if (bottomRight) {
            canvas.Pen().Color = bottomRightColor;
            canvas.LineTo(r.Right, r.Bottom);
            canvas.LineTo(r.Left, r.Bottom);
            r = TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
        } else
            r = TRect{r.Left, r.Top + 1, r.Right, r.Bottom - 1};
    }
}

namespace {

void HorizontalLine(Canvas &canvas, int x1, int x2, int y)
{
    canvas.MoveTo(x1, y);
    canvas.LineTo(x2, y);
}

} // namespace

void TDVBreakItemInfo::PaintFullWidth(int left, int right, int top, Canvas &canvas, int state, const TDVStyle *style,
                                      TCustomDVData *)
{
    canvas.Pen().Color = LineColor(style);
    canvas.Pen().Style = TPenStyle::psInsideFrame;
    const int y = top + 5;
    const int x1 = left + 5;
    const int x2 = right - 5;
    const int w = LineWidth;
    switch (Style) {
    case 0:
        canvas.Pen().Width = w;
        HorizontalLine(canvas, x1, x2, y);
        break;
    case 1:
        canvas.Pen().Width = 1;
        canvas.Brush().Style = bv::platform::TBrushStyle::bsClear;
        // Putting w / 2 above y and the rest below keeps the full height for odd widths: 3 gives y
        // - 1 to y + 2.
        canvas.Rectangle(x1, y - w / 2, x2, y + w - w / 2);
        break;
    case 2:
        canvas.Pen().Width = 1;
        // DrawBevelFrame takes inclusive corners, hence the 1 taken off right and bottom: width 3
        // gives y - 1 to y + 1, three rows.
        DrawBevelFrame(canvas, TRect{x1, y - w / 2, x2 - 1, y + w - w / 2 - 1}, bv::clBtnShadow, 1, bv::clBtnFace);
        break;
    default:
        break;
    }
    // A selected item gets a plain line of the full width over whatever shape was drawn; the pen
    // width is set again because the two framed styles leave it at 1.
    if ((state & dvisSelected) != 0 && style != nullptr) {
        const bv::TColor selection = (state & dvisFocused) != 0 ? style->SelColor : style->InactiveSelColor;
        if (selection != bv::clNone) {
            canvas.Pen().Color = selection;
            canvas.Pen().Width = w;
            HorizontalLine(canvas, x1, x2, y);
        }
    }
    canvas.Pen().Width = 1;
    canvas.Pen().Style = TPenStyle::psSolid;
}

void TDVBreakItemInfo::Print(Canvas &canvas, int x, int y, int rightEdge, bool, bool, const TDVDeviceResolution &res,
                             TDVDrawLineInfo *, int, TDVColorMode colorMode, TCustomDVData *document)
{
    canvas.Pen().Style = TPenStyle::psInsideFrame;
    canvas.Pen().Color = ColorForColorMode(LineColor(document != nullptr ? document->GetStyle() : nullptr), colorMode);
    const int dy = res.DevicePpiY / res.ScreenPpiY;
    const int dx = res.DevicePpiX / res.ScreenPpiX;
    const int lineY = y + dy;
    // Multiplying first keeps the fraction until the end: width 4 at 600 to 96 gives 2400 / 96 =
    // 25, where 4 times a truncated 6 would give 24.
    const int h = LineWidth * res.DevicePpiY / res.ScreenPpiY;
    // Rounded rather than cut off, so 150 to 96 gives 2 here while dx and dy are 1.
    const int thin = bv::Round(static_cast<double>(res.DevicePpiY) / res.ScreenPpiY);
    switch (Style) {
    case 0:
        canvas.Pen().Width = h;
        HorizontalLine(canvas, x + dx, rightEdge - dx, lineY);
        break;
    case 1:
        canvas.Pen().Width = thin;
        canvas.Brush().Style = bv::platform::TBrushStyle::bsClear;
        canvas.Rectangle(x + dx, lineY - h / 2, rightEdge - dx, lineY - h / 2 + h);
        break;
    case 2:
        canvas.Pen().Width = 1;
        DrawBevelFrame(canvas, TRect{x + dx, lineY - h / 2, rightEdge - dx - 1, lineY - h / 2 + h - 1},
                       ColorForColorMode(bv::clBtnShadow, colorMode), thin,
                       ColorForColorMode(bv::clBtnFace, colorMode));
        break;
    default:
        break;
    }
    canvas.Pen().Style = TPenStyle::psSolid;
}

void TDVBreakItemInfo::AsText(int lineWidth, TCustomDVData *, QByteArray &text, bool unicode, bool, int,
                              const QByteArray &) const
{
    const char c = LineWidth < 2 ? '-' : '=';
    text = QByteArray(std::max(lineWidth, 1), c);
    if (unicode) {
        // Each character becomes two bytes, low byte first, so a lineWidth of 3 yields 6 bytes.
        QByteArray wide;
        for (char ch : text)
            wide.append(ch).append('\0');
        text = wide;
    }
}

void TDVBreakItemInfo::GetDVFHeaderExtra(TCustomDVData *, QByteArray &text) const
{
    text = QByteArray::number(static_cast<int32_t>(Color)) + ' ' + QByteArray::number(Style) + ' ' +
           QByteArray::number(LineWidth);
}

bool TDVBreakItemInfo::ReadDVFHeaderExtra(const QByteArray &line, int &position, TCustomDVData *)
{
    // The defaults go in first and the fields are assigned only after all three numbers were read,
    // so a failed read leaves the defaults and never a mixture.
    Color = bv::clNone;
    Style = 0;
    LineWidth = 1;
    if (AtDVFLineEnd(line, position))
        return true;
    int color = 0;
    int style = 0;
    int width = 0;
    if (!ReadDVFInteger(line, position, color) || !ReadDVFInteger(line, position, style) ||
        !ReadDVFInteger(line, position, width))
        return false;
    Color = static_cast<bv::TColor>(color);
    Style = static_cast<uint8_t>(style);
    LineWidth = static_cast<uint8_t>(width);
    return true;
}

void TDVBreakItemInfo::SaveDVF(QIODevice &stream, TCustomDVData *document, int, int paraNo, const QByteArray &, int,
                               bool forceSameAsPrev) const
{
    WriteItemDVFHeader(stream, *this, document, 0, paraNo, dvfrtText, forceSameAsPrev, TDVFOptionsRule::AsTheyAre);
}

void TDVBreakItemInfo::AssignProperties(const TCustomDVItemInfo &source)
{
    if (const auto *line = dynamic_cast<const TDVBreakItemInfo *>(&source)) {
        LineWidth = line->LineWidth;
        Color = line->Color;
        Style = line->Style;
    }
    TDVFullLineItemInfo::AssignProperties(source);
}

void TDVBreakItemInfo::FillRTFTables(TDVColorList &colorList, TDVIntegerList &listOverrides, TCustomDVData *document)
{
    colorList.AddColor(Color);
    TDVFullLineItemInfo::FillRTFTables(colorList, listOverrides, document);
}

bool TDVBreakItemInfo::SaveRTF(QIODevice &stream, TCustomDVData &document, const QByteArray &, TDVRTFTables &tables,
                               int nesting) const
{
    const int colorIndex = Color == bv::clNone ? 0 : tables.Colors.IndexOf(static_cast<int32_t>(Color));
    QByteArray nestingText;
    // The first table level needs \intbl; deeper levels are given by their number alone, for
    // example \itap2.
    if (nesting == 1)
        nestingText = "\\intbl\\itap1";
    else if (nesting > 1)
        nestingText = "\\itap" + QByteArray::number(nesting);
    // The line is an empty paragraph with a bottom border. As a cell's last item the cell's end ends that
    // paragraph: a paragraph mark of its own would leave an empty paragraph after it in the cell.
    const bool endsCell =
        nesting > 0 && document.GetItemCount() > 0 && document.GetItem(document.GetItemCount() - 1) == this;
    // The tiny font keeps the empty paragraph low, and \pard after \par stops the border from
    // carrying over to the next paragraph; the nesting words are repeated because \pard clears
    // them too. With 15 twips per pixel a width of 2 becomes \brdrw30. In the cell-ending form the
    // blank closes the last control word.
    stream.write("\\pard" + nestingText + "\\plain\\fs6\\brdrb\\brdrs\\brdrw" +
                 QByteArray::number(bv::Round(LineWidth * tables.TwipsPerPixel)) + "\\brdrcf" +
                 QByteArray::number(colorIndex) + (endsCell ? QByteArray(" ") : "\\par\\pard" + nestingText));
    return true;
}

QByteArray TDVBreakItemInfo::HTMLText(uint16_t saveOptions, bool styleSheets, bool cssDialect, int codePage) const
{
    QByteArray title = FormatHTMLHintAttribute(HTMLAttributeText(Hint(), saveOptions, codePage));
    if (!title.isEmpty())
        title += ' ';
    // XHTML does not allow an attribute without a value.
    const QByteArray noShade = cssDialect && (saveOptions & dvsoXHTML) != 0 ? "noshade=\"noshade\"" : "noshade";
    const QByteArray size = FormatHTMLAttrNumber(LineWidth, saveOptions, cssDialect);
    const QByteArray end = GetEmptyElementEnd(saveOptions, cssDialect);
    // The text before the style attribute already ends in a blank, so mid(1) leaves out the
    // attribute's first character.
    if ((styleSheets || (saveOptions & dvsoUseStyleSheets) != 0) && Color != bv::clNone)
        return "<hr " + noShade + " size=" + size + ' ' + title +
               HTMLStyleAttribute("color: " + FormatHTMLColor(Color) + ';').mid(1) + end + '>';
    // The colour of text style 0 is not used here: without a colour of its own the rule is left to
    // the browser's default.
    if (Color == bv::clNone)
        return "<hr " + noShade + " size=" + size + ' ' + title + end + '>';
    return "<hr " + noShade + " size=" + size + " color=" + FormatHTMLColor(Color, true) + ' ' + title + end + '>';
}

void TDVBreakItemInfo::SaveHTML(QIODevice &stream, TCustomDVData *document, int, const QByteArray &,
                                TDVHTMLSaveContext &context) const
{
    WriteToStream(stream, HTMLText(context.Options, context.CSS, context.CSS, DocumentCodePage(document)));
}

} // namespace dv
