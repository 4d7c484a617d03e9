/*
 * Puts a text style on a canvas in two independent steps: ApplyToCanvas sets the font and reading
 * order, and ApplyColors sets the font colour and the brush. ApplyToCanvas ends with
 * ApplyBiDiToCanvas, which can also be called alone to set just alignment and character spacing.
 * ApplyColors takes its colours from the first state that holds: selected, hot, printing, then the
 * plain style. The results live in the canvas, so they stay in force for later drawing until
 * something replaces them.
 */
#include "richtext/model/text/font_info_canvas.h"

#include "base/delphi_math.h"
#include "richtext/model/styles/font_info.h"
#include "richtext/model/styles/font_infos.h"

namespace dv {

using bv::platform::Canvas;
using bv::platform::TLogFont;

namespace {

// The collection's own resolution when it is to be used, else 0.
int OwnPixelsPerInch(const TCustomDVFontInfo &style, bool useOwnPixelsPerInch)
{
    if (!useOwnPixelsPerInch)
        return 0;
    // The cast gives null both for a style without a collection and for a collection of another
    // type. Either way the 0 tells callers to use the canvas font's resolution.
    const auto *infos = dynamic_cast<const TFontInfos *>(style.Collection());
    return infos ? infos->OwnPixelsPerInch : 0;
}

// Leaves the brush style untouched; ApplyColors derives it from the colour once a branch has run.
void SetColors(Canvas &canvas, bv::TColor font, bv::TColor brush)
{
    canvas.Font().Color = font;
    canvas.Brush().Color = brush;
}

// Black-and-white printing: white text only where the printer colour is pure white and there is no
// background; with a background, whichever of black and white keeps the text apart from it.
void SetBlackAndWhite(const TCustomDVFontInfo &style, Canvas &canvas)
{
    const bv::TColor text = PrinterSystemColor(style.Color);
    if (style.BackColor == bv::clNone) {
        SetColors(canvas, text == bv::clWhite ? bv::clWhite : bv::clBlack, bv::clNone);
        return;
    }
    // Darker text becomes black on white: grey levels 80 on 200 take this branch. Equal levels go
    // to the other one and give white on black, so the text still stands out.
    if (ColorToGrayLevel(text) < ColorToGrayLevel(PrinterSystemColor(style.BackColor)))
        SetColors(canvas, bv::clBlack, bv::clWhite);
    else
        SetColors(canvas, bv::clWhite, bv::clBlack);
}

void SetPrintingColors(const TCustomDVFontInfo &style, Canvas &canvas, TDVColorMode colorMode)
{
    switch (colorMode) {
    case dvcmPrinterColor:
        SetColors(canvas, PrinterSystemColor(style.Color), PrinterSystemColor(style.BackColor));
        break;
    case dvcmGrayScale:
        SetColors(canvas, ColorToGray(PrinterSystemColor(style.Color)),
                  ColorToGray(PrinterSystemColor(style.BackColor)));
        break;
    case dvcmBlackAndWhite:
        SetBlackAndWhite(style, canvas);
        break;
    case dvcmBlackOnWhite:
        // The style's background is dropped here, unlike in the black-and-white mode above.
        SetColors(canvas, bv::clBlack, bv::clNone);
        break;
    default:
        SetColors(canvas, style.Color, style.BackColor);
    }
}

} // namespace

void FillLogFont(const TCustomDVFontInfo &style, TLogFont &logFont, const Canvas &canvas, bool useOwnPixelsPerInch)
{
    const int own = OwnPixelsPerInch(style, useOwnPixelsPerInch);
    logFont = TLogFont();
    // A negative height asks for the character height without internal leading, as font sizes are
    // meant. Size 12 at 96 pixels per inch gives -16, and at an own resolution of 144 it gives
    // -24.
    logFont.lfHeight = -bv::MulDiv(style.Size, own != 0 ? own : canvas.Font().PixelsPerInch, 72);
    logFont.lfWeight = style.Style.Contains(fsBold) ? bv::platform::FW_BOLD : bv::platform::FW_NORMAL;
    logFont.lfItalic = style.Style.Contains(fsItalic) ? 1 : 0;
    logFont.lfUnderline = style.Style.Contains(fsUnderline) ? 1 : 0;
    logFont.lfStrikeOut = style.Style.Contains(fsStrikeOut) ? 1 : 0;
    logFont.lfCharSet = style.Charset;
    // LF_FACESIZE counts the terminating zero, so the name may use one character less.
    logFont.lfFaceName = style.FontName.left(bv::platform::LF_FACESIZE - 1);
}

void ApplyToCanvas(const TCustomDVFontInfo &style, Canvas &canvas, TDVBiDiMode defaultBiDiMode,
                   bool useOwnPixelsPerInch)
{
    bv::platform::TFont &font = canvas.Font();
    if (style.CharScale == 100) {
        font.Style = style.Style.Bits();
        // A scaled font of an earlier style must not linger when the rest of the font matches.
        font.Width = 0;
        const int own = OwnPixelsPerInch(style, useOwnPixelsPerInch);
        if (own != 0) {
            // With an own resolution the height is set directly, because SetSize takes no
            // resolution argument that could carry it.
            const int height = -bv::MulDiv(style.Size, own, 72);
            if (font.Height != height)
                font.Height = height;
        } else if (font.Size() != style.Size) {
            font.SetSize(style.Size);
        }
        // Names that differ only in case count as the same font, so the canvas keeps the spelling
        // it has.
        if (font.Name.compare(style.FontName, Qt::CaseInsensitive) != 0)
            font.Name = style.FontName;
        if (font.Charset != style.Charset)
            font.Charset = style.Charset;
    } else {
        TLogFont logFont;
        FillLogFont(style, logFont, canvas, useOwnPixelsPerInch);
        // The font is made twice. This first one has lfWidth 0, its natural width, so that the
        // metrics read next give the unscaled average.
        font = bv::platform::FontFromLogFont(logFont, font);
        bv::platform::TTextMetric metrics;
        canvas.GetTextMetrics(metrics);
        // An average width of 8 at 150 percent gives 12. The integer division drops fractions: 7
        // at 50 percent gives 3. Multiplying first matters, as CharScale / 100 alone would be 1
        // for 150.
        logFont.lfWidth = metrics.tmAveCharWidth * style.CharScale / 100;
        font = bv::platform::FontFromLogFont(logFont, font);
    }
    ApplyBiDiToCanvas(style, canvas, defaultBiDiMode);
}

void ApplyBiDiToCanvas(const TCustomDVFontInfo &style, Canvas &canvas, TDVBiDiMode defaultBiDiMode)
{
    // The style's own mode wins, and the default counts only when the style leaves it unspecified.
    // CharSpacing takes effect only if both are unspecified.
    const TDVBiDiMode mode = style.BiDiMode != dvbdUnspecified ? style.BiDiMode : defaultBiDiMode;
    switch (mode) {
    case dvbdLeftToRight:
        canvas.SetTextCharacterExtra(0);
        // Replaces the whole alignment, including the bits that the default case preserves.
        canvas.SetTextAlign(bv::platform::TA_LEFT);
        break;
    case dvbdRightToLeft:
        canvas.SetTextCharacterExtra(0);
        canvas.SetTextAlign(bv::platform::TA_RTLREADING);
        break;
    default:
        // No reading order anywhere: the text reads left to right whatever a right-to-left paragraph drawn
        // before it on the same canvas left behind; the other alignment bits stay the canvas owner's.
        canvas.SetTextCharacterExtra(style.CharSpacing);
        canvas.SetTextAlign(canvas.GetTextAlign() & ~bv::platform::TA_RTLREADING);
    }
}

void ApplyColors(const TCustomDVFontInfo &style, Canvas &canvas, const TDVTextDrawSheet &sheet,
                 TDVTextDrawStates drawState, bool printing, TDVColorMode colorMode)
{
    // Selection is tested first, so selected text keeps its selection colours even while hot or
    // printing.
    if (drawState.Contains(tdsSelected)) {
        const TDVTextSheetColors colors = sheet.TextSheetColors();
        const bool focused = drawState.Contains(tdsFocused);
        const bv::TColor text = focused ? colors.SelTextColor : colors.InactiveSelTextColor;
        // A sheet text colour of clNone means the style's own colour. The background has no such
        // fallback: clNone there leads to a clear brush.
        SetColors(canvas, text != bv::clNone ? text : style.Color, focused ? colors.SelColor : colors.InactiveSelColor);
    } else if (drawState.Contains(tdsHot)) {
        // The hover colour is sought in the style, then in the sheet, and last comes the style's
        // normal colour. The hover background comes from the style alone.
        bv::TColor text = style.HoverColor != bv::clNone ? style.HoverColor : sheet.TextSheetColors().HoverColor;
        SetColors(canvas, text != bv::clNone ? text : style.Color, style.HoverBackColor);
    } else if (printing) {
        SetPrintingColors(style, canvas, colorMode);
    } else {
        SetColors(canvas, style.Color, style.BackColor);
    }
    // Runs after every branch, since the branches set only colours and the canvas may still hold
    // the brush style of text drawn earlier.
    canvas.Brush().Style =
        canvas.Brush().Color == bv::clNone ? bv::platform::TBrushStyle::bsClear : bv::platform::TBrushStyle::bsSolid;
}

} // namespace dv
