/*
 * Measures, draws, stores and exports list markers, whose look comes from a level of a list style
 * and not from the item itself. The marker keeps a list number, a level, a start value and a
 * restart flag, and its methods resolve the first two against the document's style each time they
 * need the level. UpdateMarkerText must run before numbered or bulleted text is measured, drawn or
 * exported, because those steps read the text it caches. Measure computes the box, UpdateSize
 * stores it for formatting, and DrawMarker serves screen, bitmap and printer alike. The undo
 * methods take the marker out of the document's marker list and put it back.
 */
#include "richtext/model/items/markers/marker_item_info.h"

#include "platform/canvas.h"
#include "richtext/model/base/dv_integer_list.h"
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/draw/color_mode.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/draw_line_info.h"
#include "richtext/model/draw/metafile.h"
#include "richtext/model/draw/picture.h"
#include "richtext/model/items/dvf_extra_properties.h"
#include "richtext/model/items/kinds/bullet_item_info.h"
#include "richtext/model/items/kinds/dvf_item_record.h"
#include "richtext/model/items/kinds/image_list.h"
#include "richtext/model/items/kinds/picture_rtf.h"
#include "richtext/model/items/markers/list_numbering.h"
#include "richtext/model/items/markers/marker_list.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/writers/rtf_lists.h"
#include "richtext/model/writers/rtf_text.h"
#include "richtext/model/writers/rtf_writer.h"
#include "richtext/model/writers/writer_helpers.h"

#include <QIODevice>
#include <QPainter>

#include <algorithm>

namespace dv {

using bv::platform::Canvas;

const TDVItemClassInfo TDVMarkerItemInfo::ClassInfo{"TDVMarkerItemInfo", &TDVRectItemInfo::ClassInfo,
                                                    &ConstructItem<TDVMarkerItemInfo>};

namespace {

bool IsImageListType(TDVListType type)
{
    return type == dvlstImageList || type == dvlstImageListCounter;
}

// Raw text is UTF-16 in the machine's byte order, two bytes to a unit. The string copies the data,
// so raw may be a temporary.
QString RawToString(const QByteArray &raw)
{
    return QString(reinterpret_cast<const QChar *>(raw.constData()), raw.size() / 2);
}

// The reverse of RawToString. The length is in bytes and leaves out the terminating zero.
QByteArray StringToRaw(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

TDVStyle *DocumentStyle(TCustomDVData *document)
{
    return document != nullptr ? document->GetStyle() : nullptr;
}

// The image a marker of an image-list level shows; -1 when the list lacks it.
int MarkerImageIndex(const TDVListLevel &level, int counter)
{
    const TCustomImageList *list = level.ImageList();
    if (list == nullptr)
        return -1;
    // The counter starts at 1: first image 2 and counter 3 give image 4. A level that does not
    // count shows its first image for each marker.
    const int index = level.ImageIndex() + (level.ListType() == dvlstImageListCounter ? counter - 1 : 0);
    return index >= 0 && index < list->Count() ? index : -1;
}

} // namespace

TDVMarkerItemInfo::TDVMarkerItemInfo(TCustomDVData *document) : TDVRectItemInfo(document)
{
    StyleNo = dvsListMarker;
}

TDVMarkerItemInfo::TDVMarkerItemInfo(TCustomDVData *document, int listNo, int level, int startFrom, bool reset)
    : TDVMarkerItemInfo(document)
{
    ListNo = listNo;
    Level = level;
    StartFrom = startFrom;
    Reset = reset;
    ItemOptions = 0;
}

TDVListLevel *TDVMarkerItemInfo::GetLevelInfo(const TDVStyle &style) const
{
    return GetListLevel(style, ListNo, Level);
}

// Looks up another level of the marker's own list; the HTML list tags need this for the levels
// they pass through.
TDVListLevel *TDVMarkerItemInfo::GetLevelInfoAt(const TDVStyle &style, int level) const
{
    return GetListLevel(style, ListNo, level);
}

int TDVMarkerItemInfo::GetIndexInList(const TDVMarkerList *list)
{
    if (list == nullptr)
        return -1;
    // ListPosition is only a remembered guess, since markers added or removed earlier in the list
    // shift the later ones. It is used when that slot still holds this marker; otherwise the list
    // is searched and the new position, or -1, is remembered.
    if (ListPosition >= 0 && ListPosition < list->Count() && list->Items(ListPosition) == this)
        return ListPosition;
    ListPosition = list->IndexOf(this);
    return ListPosition;
}

void TDVMarkerItemInfo::UpdateMarkerText(TDVStyle &style, TDVMarkerList &list, int position)
{
    const TDVListLevel *level = GetLevelInfo(style);
    // A marker whose level cannot be found loses its old text, so that no stale number stays on
    // show.
    if (level == nullptr)
        MarkerText.clear();
    else if (level->ListType() == dvlstBullet)
        MarkerText = level->FormatString();
    else if (level->HasTextNumbering())
        MarkerText = BuildMarkerText(*this, list, position, style);
    else
        MarkerText.clear();
}

// Both Measure and DrawMarker prepare the canvas through this method, so the text is drawn with
// the font it was measured with.
void TDVMarkerItemInfo::ApplyLevelFont(Canvas &canvas, TDVListLevel &level, const TDVStyle &style) const
{
    const bv::platform::TFont &font = level.GetFont();
    // The canvas keeps its resolution and takes the font's size in points.
    canvas.Font() = font;
    const int ownPixelsPerInch = style.TextStyles().OwnPixelsPerInch;
    // A fixed resolution overrides the canvas's own: 12 points at 96 pixels per inch give -(12 *
    // 96 / 72) = -16. The negative sign asks for character height, not line height. Multiplying
    // first keeps the integer division from losing precision early.
    if (ownPixelsPerInch > 0 && font.Size() > 0)
        canvas.Font().Height = -(font.Size() * ownPixelsPerInch / 72);
    // Spacing or alignment left over from text drawn earlier would change the measured width and
    // displace the marker.
    canvas.SetTextCharacterExtra(0);
    canvas.SetTextAlign(0);
}

QString TDVMarkerItemInfo::DisplayText(const TDVListLevel &level) const
{
    if (level.ListType() == dvlstUnicodeBullet)
        return level.FormatStringW();
    // MarkerText holds bytes in the code page of the level font's charset; charset 0 is assumed
    // when the level has no font.
    const int codePage = CharsetToCodePage(level.FontOrNull() != nullptr ? level.FontOrNull()->Charset : 0);
    return RawToString(ConvertAnsiToUnicode(codePage, MarkerText));
}

TDVMarkerMetrics TDVMarkerItemInfo::Measure(Canvas *canvas, TCustomDVData *document, bool minWidthMode,
                                            const TDVDeviceResolution *res) const
{
    TDVMarkerMetrics metrics;
    TDVStyle *style = DocumentStyle(document);
    if (ListNo < 0 || Level < 0 || style == nullptr)
        return metrics;
    TDVListLevel &level = *GetLevelInfo(*style);
    int w = 0;
    int h = 0;
    if (level.ListType() == dvlstPicture || IsImageListType(level.ListType())) {
        w = GetImageWidth(style);
        h = GetImageHeight(style);
        // Image sizes are in screen pixels and need scaling for a device. Text is measured on the
        // canvas itself and is not scaled again.
        if (res != nullptr) {
            w = ScaleXToDevice(w, *res);
            h = ScaleYToDevice(h, *res);
        }
    } else if (canvas != nullptr) {
        ApplyLevelFont(*canvas, level, *style);
        bv::platform::TSize size;
        canvas->GetTextExtentPoint32(DisplayText(level), size);
        bv::platform::TTextMetric textMetrics;
        canvas->GetTextMetrics(textMetrics);
        w = size.cx;
        h = size.cy;
        metrics.Descent = textMetrics.tmDescent;
    }
    // left and right are the parts of the marker on either side of its anchor position, and
    // together they make up w. A centred marker of width 15 gets right 7 and left 8, so the odd
    // pixel goes to the left.
    int left = 0;
    int right = w;
    if (level.MarkerAlignment() == dvmaRight) {
        left = w;
        right = 0;
    } else if (level.MarkerAlignment() == dvmaCenter) {
        right = w / 2;
        left = w - right;
    }
    // The room from the marker position to the first line's text: indents of 48 (left), 0 (first
    // line) and 24 (marker) give 24.
    int gap = level.LeftIndent() + level.FirstIndent() - level.MarkerIndent();
    if (res != nullptr)
        gap = ScaleXToDevice(gap, *res);
    // The minimum width leaves out the part left of the anchor, and the other metrics keep their
    // defaults.
    if (minWidthMode) {
        metrics.Width = std::max(right, gap);
        return metrics;
    }
    // The text starts after the gap, or after the marker when that reaches further, so a long
    // number pushes the text along instead of running into it.
    right = std::max(right, gap);
    // Take a right-aligned marker of width 10 with gap 24: left is 10, right is 24 and the width
    // is 34. Left to right it is shifted by -10. Right to left the shift is 10, and the extra 34 -
    // 10 = 24 moves the drawing to the other end of the box.
    if (style->ParaStyles()[ParaNo]->BiDiMode == dvbdRightToLeft) {
        metrics.Shift = left;
        metrics.Extra = left + right - w;
    } else
        metrics.Shift = -left;
    metrics.Width = left + right;
    metrics.Overhang = metrics.Shift;
    metrics.Height = h;
    return metrics;
}

void TDVMarkerItemInfo::DrawMarker(int x, int y, TDVColorMode colorMode, const TDVDrawLineInfo *drawItem,
                                   const TDVStyle &style, Canvas &canvas, const TDVDeviceResolution *res) const
{
    if (ListNo < 0 || Level < 0)
        return;
    // JustifyExtra holds the extra that UpdateSize took from Measure, which moves the marker
    // within its box in right-to-left paragraphs.
    if (drawItem != nullptr)
        x += drawItem->JustifyExtra;
    TDVListLevel &level = *GetLevelInfo(style);
    if (level.ListType() == dvlstPicture) {
        if (!level.HasPicture())
            return;
        const TGraphic &picture = *level.GetPicture().Graphic();
        // On a device the picture takes the size the marker was measured at there.
        if (res != nullptr)
            picture.StretchDraw(canvas, bv::platform::TRect{x, y, x + ScaleXToDevice(picture.Width(), *res),
                                                            y + ScaleYToDevice(picture.Height(), *res)});
        else
            picture.Draw(canvas, x, y);
        return;
    }
    if (IsImageListType(level.ListType())) {
        // An index outside the list draws nothing, though the marker still takes up the room that
        // was measured for it.
        if (const int index = MarkerImageIndex(level, Counter); index >= 0)
            level.ImageList()->Draw(canvas, x, y, index);
        return;
    }
    ApplyLevelFont(canvas, level, style);
    // This has to follow ApplyLevelFont, which overwrites the canvas font. Only the canvas's font
    // is changed, so the level keeps its own colour.
    canvas.Font().Color = ColorForColorMode(canvas.Font().Color, colorMode);
    // A clear brush keeps the text output from filling the background behind the marker.
    canvas.Brush().Style = bv::platform::TBrushStyle::bsClear;
    canvas.TextOut(x, y, DisplayText(level));
}

void TDVMarkerItemInfo::WriteHTMLListTags(QIODevice &stream, int fromLevel, bool useCSS, const TDVStyle &style,
                                          int toLevel, const THTMLListClosed &listClosed, const QByteArray &listCSS,
                                          const THTMLListSkipped &listSkipped) const
{
    // Level -1 stands for no open list. Going from 2 to 0 closes levels 2 and 1; going from -1 to
    // 1 opens 0 and 1. At most one of the two loops runs, and equal levels write nothing.
    for (int level = fromLevel; level > toLevel; --level) {
        GetLevelInfoAt(style, level)->WriteCloseTag(stream);
        // The line break comes before the callback, so whatever the callback writes starts on a
        // new line.
        if (listClosed) {
            stream.write("\r\n");
            listClosed(level);
        }
    }
    for (int level = fromLevel + 1; level <= toLevel; ++level) {
        GetLevelInfoAt(style, level)->WriteOpenTag(stream, useCSS, listCSS);
        // Levels opened only on the way to a deeper one are reported: from -1 to 2 these are 0 and
        // 1, not 2 itself.
        if (listSkipped && level < toLevel)
            listSkipped(level);
    }
    // When levels were closed with a callback, each has already written its own line break.
    if (toLevel > fromLevel || (toLevel < fromLevel && !listClosed))
        stream.write("\r\n");
}

void TDVMarkerItemInfo::WriteHTMLListChange(QIODevice &stream, const TDVMarkerItemInfo *previous, bool useCSS,
                                            const TDVStyle &style, const THTMLListClosed &listClosed,
                                            const QByteArray &listCSS, const THTMLListSkipped &listSkipped) const
{
    // Within one list only the difference between the two levels is written, so the outer levels
    // stay open.
    if (previous != nullptr && previous->ListNo == ListNo) {
        WriteHTMLListTags(stream, previous->Level, useCSS, style, Level, listClosed, listCSS, listSkipped);
        return;
    }
    // The previous marker closes its list itself, because the closing tags must come from that
    // list's levels and not from this one's.
    if (previous != nullptr)
        previous->WriteHTMLListTags(stream, previous->Level, useCSS, style, -1, listClosed);
    // Starting from -1 this only opens levels, so there is no closing to report.
    WriteHTMLListTags(stream, -1, useCSS, style, Level, {}, listCSS, listSkipped);
}

// FillRTFTables counts with this test and SaveRTF advances with it. Both must use the same one, or
// the override numbers written would no longer fit the number of overrides counted. Image counters
// are left out because they are written as pictures without a list reference.
bool TDVMarkerItemInfo::HasOwnRTFListOverride(const TDVStyle &style) const
{
    const TDVListLevel *level = GetLevelInfo(style);
    return Reset && level != nullptr && level->HasNumbering() && level->ListType() != dvlstImageListCounter;
}

void TDVMarkerItemInfo::FillRTFTables(TDVColorList &colorList, TDVIntegerList &listOverrides, TCustomDVData *document)
{
    TDVRectItemInfo::FillRTFTables(colorList, listOverrides, document);
    const TDVStyle *style = DocumentStyle(document);
    // Each restart adds one override to the count kept for its list.
    if (style != nullptr && HasOwnRTFListOverride(*style) && ListNo < listOverrides.Count())
        listOverrides.Put(ListNo, listOverrides.Get(ListNo) + 1);
}

bool TDVMarkerItemInfo::SaveRTF(QIODevice &stream, TCustomDVData &document, const QByteArray &, TDVRTFTables &tables,
                                int) const
{
    const TDVStyle *style = DocumentStyle(&document);
    TDVListLevel *level = style != nullptr ? GetLevelInfo(*style) : nullptr;
    if (level == nullptr || ListNo >= tables.ListOverrides.Count())
        return false;
    const uint8_t rtfOptions = document.GetRTFOptions();
    // Pictures and image-list images go out as plain pictures, without \ls and \ilvl, so a reader
    // does not treat the paragraph as a list entry.
    if (level->ListType() == dvlstPicture) {
        WritePictureRTF(stream, level->HasPicture() ? level->PictureOrNull()->Graphic() : nullptr, 0, rtfOptions, 0,
                        tables.TwipsPerPixel);
        return false;
    }
    if (IsImageListType(level->ListType())) {
        WriteImageListRTF(stream, level->ImageList(),
                          level->ImageIndex() + (level->ListType() == dvlstImageListCounter ? Counter - 1 : 0),
                          rtfOptions, tables.TwipsPerPixel);
        return false;
    }
    // A marker that restarts numbering opens the next override of its list; the markers after it go on in that
    // override, so that readers number them on from the restart instead of starting the list again.
    int listNumber = tables.RunningOverrides[ListNo];
    // With the running override at 3, a restarting marker stores and writes 4, and a following
    // marker that does not restart reads 4 back.
    if (HasOwnRTFListOverride(*style)) {
        ++listNumber;
        tables.RunningOverrides.Put(ListNo, listNumber);
    }
    const bv::platform::TFont &font = level->GetFont();
    // The listtext group holds the finished marker text for readers that do not number lists
    // themselves; others go by \ls and \ilvl after it.
    QByteArray out = "{\\listtext\\pard\\plain" + RTFMarkerFontKeywords(font, tables, *style) + ' ';
    if (level->ListType() == dvlstUnicodeBullet)
        out += RTFUnicodeText(TextToUTF16(level->FormatStringW()), style->DefCodePage, false,
                              (rtfOptions & dvrtfDuplicateUnicode) != 0, tables.UCValue);
    else
        out += tables.Text(MarkerText, CharsetToCodePage(font.Charset), false);
    out += "\\tab}\\ls" + QByteArray::number(listNumber) + "\\ilvl" + QByteArray::number(Level) + ' ';
    stream.write(out);
    return false;
}

void TDVMarkerItemInfo::BeforeMoveToUndo(int itemNo, TCustomDVData *document)
{
    TDVRectItemInfo::BeforeMoveToUndo(itemNo, document);
    // A marker held by undo is no longer part of the document and must not take part in the
    // numbering of those that remain.
    if (document != nullptr)
        document->RemoveMarkerFromList(this, false);
}

void TDVMarkerItemInfo::AfterMoveFromUndo(int itemNo, TCustomDVData *document)
{
    TDVRectItemInfo::AfterMoveFromUndo(itemNo, document);
    // Undoes the removal made by BeforeMoveToUndo, so the marker is numbered again.
    if (document != nullptr)
        document->AddMarkerToList(itemNo);
}

bool TDVMarkerItemInfo::GetBoolProperty(int code) const
{
    // DrawMarker replaces the canvas font and does not restore it, so a caller that paints text
    // afterwards has to set its own font again.
    return code == dvbpDrawingChangesFont || code == dvbpCanSaveUnicode || TDVRectItemInfo::GetBoolProperty(code);
}

bool TDVMarkerItemInfo::GetBoolPropertyEx(int code, const TDVStyle *style) const
{
    // Measure scales to the device when it gets a resolution, so the size in the draw item must
    // not be scaled once more.
    if (code == dvbpActualPrintSize)
        return true;
    if (code != dvbpPrintToBMP)
        return TDVRectItemInfo::GetBoolPropertyEx(code, style);
    const TDVListLevel *level = style != nullptr ? GetLevelInfo(*style) : nullptr;
    if (level == nullptr)
        return false;
    // A metafile picture prints itself as vectors at the printer's resolution; through a bitmap it would
    // print at screen resolution.
    return IsImageListType(level->ListType()) ||
           (level->ListType() == dvlstPicture && level->HasPicture() &&
            dynamic_cast<const TMetafile *>(level->PictureOrNull()->Graphic()) == nullptr);
}

int TDVMarkerItemInfo::GetMinWidth(const TDVDeviceResolution *res, Canvas *canvas, TCustomDVData *document) const
{
    // Measure takes the same values in another order; true selects its minimum width mode.
    return Measure(canvas, document, true, res).Width;
}

QSize TDVMarkerItemInfo::LevelImageSize(const TDVStyle *style) const
{
    const TDVListLevel *level = style != nullptr ? GetLevelInfo(*style) : nullptr;
    if (level == nullptr)
        return {};
    if (level->ListType() == dvlstPicture && level->HasPicture()) {
        const TGraphic &graphic = *level->PictureOrNull()->Graphic();
        return {graphic.Width(), graphic.Height()};
    }
    // The size belongs to the whole image list, so the marker's own image index does not matter
    // here.
    if (IsImageListType(level->ListType()) && level->ImageList() != nullptr)
        return {level->ImageList()->Width(), level->ImageList()->Height()};
    return {};
}

int TDVMarkerItemInfo::GetImageWidth(const TDVStyle *style) const
{
    return LevelImageSize(style).width();
}

int TDVMarkerItemInfo::GetImageHeight(const TDVStyle *style) const
{
    return LevelImageSize(style).height();
}

void TDVMarkerItemInfo::UpdateSize(int, TDVDrawLineInfo &drawItem, uint8_t, uint8_t, int &descent, int &shift,
                                   const TDVDeviceResolution *res, TCustomDVData *document, Canvas *canvas,
                                   bool keepControlSizes)
{
    const TDVMarkerMetrics metrics = Measure(canvas, document, false, res);
    descent = metrics.Descent;
    shift = metrics.Shift;
    drawItem.JustifyExtra = metrics.Extra;
    // The marker answers that its draw-item size is already in device pixels: formatting keeps this size.
    drawItem.Width = metrics.Width;
    drawItem.Height = metrics.Height;
    // With keepControlSizes only the draw item and the output values change, while the marker's
    // stored size, descent and overhang stay as they were measured before.
    if (keepControlSizes)
        return;
    Width = metrics.Width;
    Height = metrics.Height;
    Descent = metrics.Descent;
    Overhang = metrics.Overhang;
}

void TDVMarkerItemInfo::Paint(int x, int y, Canvas &canvas, int, const TDVStyle *style, TDVDrawLineInfo &drawItem)
{
    if (style != nullptr)
        DrawMarker(x, y, dvcmColor, &drawItem, *style, canvas);
}

bool TDVMarkerItemInfo::PrintToBitmap(QImage &bitmap, bool, TCustomDVData *document, TDVColorMode colorMode, int,
                                      TDVDrawLineInfo *)
{
    const TDVStyle *style = DocumentStyle(document);
    if (style != nullptr) {
        QPainter painter(&bitmap);
        Canvas canvas(&painter);
        // The marker starts at the bitmap's corner. Without a draw item the offset for
        // right-to-left paragraphs is not added.
        DrawMarker(0, 0, colorMode, nullptr, *style, canvas);
    }
    // The answer is true even without a style, when the bitmap is left untouched.
    return true;
}

void TDVMarkerItemInfo::Print(Canvas &canvas, int x, int y, int, bool, bool, const TDVDeviceResolution &res,
                              TDVDrawLineInfo *drawItem, int, TDVColorMode colorMode, TCustomDVData *document)
{
    if (const TDVStyle *style = DocumentStyle(document))
        DrawMarker(x, y, colorMode, drawItem, *style, canvas, &res);
}

void TDVMarkerItemInfo::GetDVFHeaderExtra(TCustomDVData *, QByteArray &text) const
{
    // The order is list, level, start and restart flag: "2 0 1 0" is list 2, level 0, start 1, no
    // restart. ReadDVFHeaderExtra depends on this order.
    text = QByteArray::number(ListNo) + ' ' + QByteArray::number(Level) + ' ' + QByteArray::number(StartFrom) + ' ' +
           QByteArray::number(Reset ? 1 : 0);
}

bool TDVMarkerItemInfo::ReadDVFHeaderExtra(const QByteArray &line, int &position, TCustomDVData *)
{
    // The values are collected first, so a line that breaks off early leaves the marker's fields
    // as they were; only position may have moved on.
    int values[4] = {};
    for (int &value : values)
        if (!ReadDVFInteger(line, position, value))
            return false;
    ListNo = values[0];
    Level = values[1];
    StartFrom = values[2];
    Reset = values[3] != 0;
    return true;
}

int TDVMarkerItemInfo::GetDVFExtraPropertyCount() const
{
    // The header states this count before the properties are written, so it must equal what
    // SaveDVFExtraProperties writes. A property added there needs the same condition here.
    return TDVRectItemInfo::GetDVFExtraPropertyCount() + (NoHTMLImageSize ? 1 : 0);
}

void TDVMarkerItemInfo::SaveDVFExtraProperties(QIODevice &stream) const
{
    TDVRectItemInfo::SaveDVFExtraProperties(stream);
    if (NoHTMLImageSize)
        WriteDVFIntProperty(stream, dvepNoHTMLImageSize, 1);
}

void TDVMarkerItemInfo::SaveDVF(QIODevice &stream, TCustomDVData *document, int, int paraNo, const QByteArray &, int,
                                bool forceSameAsPrev) const
{
    // MarkerText is not passed on for saving, since UpdateMarkerText can build it again from the
    // list style and the marker's position.
    WriteItemDVFHeader(stream, *this, document, GetDVFExtraPropertyCount(), paraNo, dvfrtText, forceSameAsPrev,
                       TDVFOptionsRule::AsTheyAre);
    SaveDVFExtraProperties(stream);
}

void TDVMarkerItemInfo::AssignProperties(const TCustomDVItemInfo &source)
{
    // A source of another kind passes on only its base properties. The text and counter are not
    // copied, because they follow from the marker's place in its list.
    if (const auto *marker = dynamic_cast<const TDVMarkerItemInfo *>(&source)) {
        ListNo = marker->ListNo;
        Level = marker->Level;
        StartFrom = marker->StartFrom;
        Reset = marker->Reset;
        NoHTMLImageSize = marker->NoHTMLImageSize;
    }
    TDVRectItemInfo::AssignProperties(source);
}

bool TDVMarkerItemInfo::SetIntProperty(int number, int value)
{
    if (number != dvepNoHTMLImageSize)
        return TDVRectItemInfo::SetIntProperty(number, value);
    // Any value other than 0 switches the flag on, and GetIntProperty reports it back as 1.
    NoHTMLImageSize = value != 0;
    return true;
}

bool TDVMarkerItemInfo::GetIntProperty(int number, int &value) const
{
    if (number != dvepNoHTMLImageSize)
        return TDVRectItemInfo::GetIntProperty(number, value);
    value = NoHTMLImageSize ? 1 : 0;
    return true;
}

void TDVMarkerItemInfo::MarkUsedStyles(TDVStyleUsage &usage) const
{
    TDVRectItemInfo::MarkUsedStyles(usage);
    // A marker without a list, numbered below 0, marks nothing.
    if (ListNo >= 0 && ListNo < usage.ListStyles.Count())
        usage.ListStyles.Put(ListNo, 1);
}

void TDVMarkerItemInfo::RenumberStyles(const TDVStyleRenumbering &renumbering)
{
    TDVRectItemInfo::RenumberStyles(renumbering);
    if (ListNo >= 0 && ListNo < renumbering.ListStyles.Count())
        ListNo = ListNo + 1 - renumbering.ListStyles.Get(ListNo);
}

void TDVMarkerItemInfo::AsText(int, TCustomDVData *document, QByteArray &text, bool unicode, bool, int,
                               const QByteArray &) const
{
    text.clear();
    const TDVStyle *style = DocumentStyle(document);
    const TDVListLevel *level = style != nullptr ? GetLevelInfo(*style) : nullptr;
    if (level == nullptr)
        return;
    const TDVListType type = level->ListType();
    if (type == dvlstUnicodeBullet) {
        const QByteArray raw = StringToRaw(level->FormatStringW() + QLatin1Char(' '));
        if (unicode) {
            text = raw;
            return;
        }
        // Characters the ANSI code page lacks become "*", not "?".
        text = ConvertUnicodeToAnsi(0, raw);
        // The converted text is compared with the original, so a question mark that really belongs
        // to the bullet is kept.
        const QString wide = level->FormatStringW() + QLatin1Char(' ');
        for (qsizetype i = 0; i < text.size() && i < wide.size(); ++i)
            if (text[i] == '?' && wide[i] != QLatin1Char('?'))
                text[i] = '*';
        return;
    }
    if (type == dvlstBullet || level->HasTextNumbering()) {
        const TDVMarkerFont *font = level->FontOrNull();
        const bool symbol = font != nullptr && font->Name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
        // Symbol characters are replaced while the text is still bytes, before any conversion to
        // Unicode, because SymbolMarkerToText looks for byte codes. The added space separates the
        // marker from the text after it.
        text = (symbol ? SymbolMarkerToText(MarkerText) : MarkerText) + ' ';
        if (unicode)
            text = ConvertAnsiToUnicode(CharsetToCodePage(font != nullptr ? font->Charset : 0), text);
        return;
    }
    // Types without text, such as pictures, are represented by an asterisk.
    text = unicode ? StringToRaw(QStringLiteral("* ")) : QByteArray("* ");
}

} // namespace dv
