#include "richtext/model/writers/rtf_writer.h"

#include "base/code_page.h"
#include "base/delphi_math.h"
#include "platform/sys_color.h"
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/items/store_sub_dv_data.h"
#include "richtext/model/items/style_sheet_queries.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/writers/rtf_lists.h"
#include "richtext/model/writers/rtf_text.h"
#include "richtext/model/writers/save_range.h"
#include "richtext/model/writers/writer_helpers.h"

#include <QIODevice>

#include <algorithm>
#include <exception>
#include <map>
#include <memory>

namespace dv {

namespace {

// The automatic colour and the 16 colours RTF numbers for highlighting.
constexpr bv::TColor FixedRTFColors[] = {bv::clWindowText, 0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF,
                                         0x0000FF,         0x00FFFF, 0xFFFFFF, 0x800000, 0x808000, 0x008000,
                                         0x800080,         0x000080, 0x008080, 0x808080, 0xC0C0C0};

const char *AlignmentLetter(TDVAlignment alignment)
{
    switch (alignment) {
    case dvaRight:
        return "r";
    case dvaCenter:
        return "c";
    case dvaJustify:
        return "j";
    default:
        return "l";
    }
}

// The border style keyword; the two thick styles swap on the right and bottom sides.
const char *BorderStyleKeyword(TDVBorderStyle style, bool rightOrBottom)
{
    switch (style) {
    case dvbDouble:
        return "\\brdrdb";
    case dvbTriple:
        return "\\brdrtriple";
    case dvbThickInside:
        return rightOrBottom ? "\\brdrtnthmg" : "\\brdrthtnmg";
    case dvbThickOutside:
        return rightOrBottom ? "\\brdrthtnmg" : "\\brdrtnthmg";
    default:
        return "\\brdrs";
    }
}

const char *TabLeaderKeyword(const QString &leader)
{
    const QChar first = leader.at(0);
    if (first == u'-')
        return "\\tlhyph";
    if (first == u'=')
        return "\\tleq";
    if (first == u'_')
        return "\\tlul";
    if (first == QChar(0xB7))
        return "\\tlmdot";
    return "\\tldot";
}

// The code page most 8-bit text items of the document that go beyond ASCII are in; fallback without such text.
int DocumentTextCodePage(const TCustomDVData &document, int fallback)
{
    std::map<int, int> counts;
    const TDVStyleSheetQueries &queries = *document.GetStyleSheetQueries();
    for (int i = 0; i < document.GetItemCount(); ++i) {
        const TCustomDVItemInfo &item = *document.GetItem(i);
        const QByteArray &text = document.GetItemTextRaw(i);
        if (item.StyleNo < 0 || (item.ItemOptions & dvioUnicode) ||
            std::all_of(text.begin(), text.end(), [](char ch) { return static_cast<uint8_t>(ch) < 128; }))
            continue;
        const int codePage = EffectiveCodePage(queries.TextStyleCodePage(document.GetItemStyle(i)));
        ++counts[codePage == bv::CP_ACP ? bv::CP_WINDOWS_1252 : codePage];
    }
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto &a, const auto &b) { return a.second < b.second; });
    return most == counts.end() ? fallback : most->first;
}

class RTFWriter
{
public:
    RTFWriter(TCustomDVData &document, QIODevice &stream, const QByteArray &path, TDVRTFTables &tables, int level,
              int rangeKind)
        : FDoc(document), FStream(stream), FPath(path), FTables(tables), FLevel(level), FRangeKind(rangeKind),
          FStyle(RequireStyleSheet(document)), FOptions(document.GetRTFOptions())
    {
    }

    void WriteHeader(bv::TColor color);
    // A selection that starts inside a list paragraph begins with the paragraph's marker.
    void WriteSelectionMarker();
    // Readers take a "\\plain" after a paragraph's list reference for the end of the list: the character
    // formatting is reset before the marker, so that the paragraph's first run needs no "\\plain".
    void WriteListMarker(const TCustomDVItemInfo &marker);
    void WriteBody();
    void WriteEnd() { Write("}"); }

private:
    void Write(const QByteArray &text) { WriteToStream(FStream, text); }
    // "\\plain", ended so that every reader sees a super- or subscript end with it.
    void WritePlain(const char *plain);
    // Ends a paragraph; a super- or subscript still on is closed first.
    void WriteParagraphEnd(const char *par);
    int Twips(int pixels) const { return bv::Round(pixels * FTables.TwipsPerPixel); }
    int ColorIndex(bv::TColor color) const { return FTables.Colors.IndexOf(color); }
    int ParaCount() const { return FStyle.ParaStyles().Count(); }
    QByteArray Ansi(const QString &text) const { return TextToCodePage(text, FStyle.DefCodePage); }
    void WriteStyleSheet();
    // first: the item that starts the paragraph (nullptr in the style sheet).
    void WriteParaFormatting(int paraNo, bool styleSheetMode, const TCustomDVItemInfo *first);
    const TDVListLevel *ListLevelOf(const TCustomDVItemInfo *item) const
    {
        const auto *marker = dynamic_cast<const TDVMarkerItemInfo *>(item);
        return marker != nullptr ? marker->GetLevelInfo(FStyle) : nullptr;
    }
    void WriteCharFormatting(int styleNo, bool styleSheetMode);
    void WriteBorder(const TDVBorder &border);
    void WriteExtra(int area, void *object, int index, bool inStyleSheet);
    void WriteBookmark(const TDVCPInfo &checkpoint);
    // A whole-line item ends its line and paragraph itself: a line after one is written as a paragraph, so that
    // no reader starts it with an empty line.
    bool StartsParagraph(int itemNo) const
    {
        return FDoc.IsParaStart(itemNo) || (itemNo > 0 && FDoc.GetItem(itemNo)->GetLineBreakBefore() &&
                                            FDoc.GetItem(itemNo - 1)->GetBoolProperty(dvbpFullWidth));
    }
    // Whether the first cell of a table (its first nested document) starts with a table of its own.
    static bool StartsInNestedTable(const TCustomDVItemInfo &table);
    void WriteParagraphStart(int itemNo);
    void WriteItem(int itemNo);
    void WriteItemContent(int itemNo);

    TCustomDVData &FDoc;
    QIODevice &FStream;
    const QByteArray &FPath;
    TDVRTFTables &FTables;
    int FLevel;
    // The range the writer saves (TCustomDVData::GetSaveRange).
    int FRangeKind;
    TDVStyle &FStyle;
    uint8_t FOptions;
    TDVSaveRange FRange;
    int FLastParaNo = -1;
    int FLastStyleNo = -1;
    const TDVListLevel *FLastListLevel = nullptr;
    // "\\plain" was written and no character formatting since.
    bool FCharsPlain = false;
    // The character formatting in force shifts the text up or down.
    bool FShifted = false;
    int FBookmarkCounter = 0;
    // No paragraph is open, so the next one starts without "\par": at the start, and after an item (a table)
    // that ended its own paragraph.
    bool FFirstParagraph = true;
    // The last item written ended its own paragraph (a table's rows).
    bool FItemEndedParagraph = false;
    // The paragraph being written follows an item that ended its own paragraph.
    bool FParagraphAfterItemEnd = false;
};

void RTFWriter::WriteHeader(bv::TColor color)
{
    const TFontInfo &style0 = *FStyle.TextStyles()[0];
    const int language = CharsetToLanguage(style0.Charset);
    // Fonts without a character set are written in the document's default code page (code page 0, and one this
    // build does not know, being the ANSI code page); \ansicpg names the code page of the text.
    const int defCodePage = EffectiveCodePage(FStyle.DefCodePage);
    const int ansiCodePage = defCodePage == bv::CP_ACP ? bv::CP_WINDOWS_1252 : defCodePage;
    FTables.CodePage = DocumentTextCodePage(FDoc, ansiCodePage);
    FTables.UCValue = (FOptions & dvrtfDuplicateUnicode) ? 1 : 0;
    Write("{\\rtf1\\ansi\\ansicpg" + RTFNumber(FTables.CodePage) + "\\uc1\\deff0\\deflang" + RTFNumber(language) +
          "\\deflangfe" + RTFNumber(language));
    const TDVBiDiMode bidi = FDoc.GetBiDiMode();
    if (bidi == dvbdLeftToRight)
        Write("\\ltrdoc");
    else if (bidi == dvbdRightToLeft)
        Write("\\rtldoc");

    BuildRTFFontTable(FStyle, FTables.Fonts, FTables.StyleFonts);
    Write("{\\fonttbl");
    for (int i = 0; i < FTables.Fonts.Count(); ++i) {
        const TDVRTFFontTable::Entry &font = FTables.Fonts.At(i);
        // The default character set is no RTF character set: such fonts are written in the code page's.
        const int charset = font.Charset == DEFAULT_CHARSET ? CodePageToCharset(ansiCodePage) : font.Charset;
        // The name in the font's own code page, as readers decode it.
        const int codePage = CharsetToCodePage(static_cast<uint8_t>(charset));
        Write("{\\f" + RTFNumber(i) + "\\fnil\\fcharset" + RTFNumber(charset) + ' ' +
              RTFEscapeText(TextToCodePage(font.FontName, codePage), false, false, codePage) + ";}");
    }
    Write("}");

    BuildRTFColorTable(FDoc, FTables.Colors, FTables.ListOverrides, true);
    if (color != bv::clWindow)
        FTables.Colors.AddColor(color);
    Write("{\\colortbl;");
    for (int i = 1; i < FTables.Colors.Count(); ++i) {
        const bv::TColor rgb = bv::platform::ColorToRGB(static_cast<bv::TColor>(FTables.Colors[i]));
        Write("\\red" + RTFNumber(rgb & 0xFF) + "\\green" + RTFNumber((rgb >> 8) & 0xFF) + "\\blue" +
              RTFNumber((rgb >> 16) & 0xFF) + ";");
    }
    Write("}");

    if (FOptions & dvrtfSaveStyleSheet)
        WriteStyleSheet();
    WriteRTFListTables(FStream, FDoc, FStyle, FTables, (FOptions & dvrtfDuplicateUnicode) != 0);
    FTables.RunningOverrides.Assign(FTables.ListOverrides);
    QByteArray extra;
    FDoc.GetRTFExtra(4, nullptr, -1, -1, false, extra);
    Write(extra + "\r\n");
    Write("\\uc" + RTFNumber(FTables.UCValue));
    WriteSelectionMarker();
}

void RTFWriter::WritePlain(const char *plain)
{
    // Some readers take "\\plain" alone for no end of a super- or subscript and lose the rest of the paragraph.
    if (FShifted)
        Write("\\nosupersub");
    FShifted = false;
    Write(plain);
}

void RTFWriter::WriteParagraphEnd(const char *par)
{
    // Some readers drop the text of a paragraph whose mark comes while a super- or subscript is on; the next
    // run states its shift again.
    if (FShifted) {
        Write("\\nosupersub");
        FShifted = false;
        FLastStyleNo = -1;
    }
    Write(par);
}

void RTFWriter::WriteSelectionMarker()
{
    if (FRangeKind == TCustomDVData::SaveRangeKind(false))
        return;
    const TDVSaveRange range = TDVSaveRange::Get(FDoc, FRangeKind);
    if (range.IsEmpty())
        return;
    const int paraStart = FDoc.FindParaStart(range.StartNo);
    const TCustomDVItemInfo &first = *FDoc.GetItem(paraStart);
    if (paraStart != range.StartNo && first.StyleNo == dvsListMarker)
        WriteListMarker(first);
}

void RTFWriter::WriteListMarker(const TCustomDVItemInfo &marker)
{
    WritePlain("\\plain ");
    marker.SaveRTF(FStream, FDoc, FPath, FTables, FLevel);
    FCharsPlain = true;
}

void RTFWriter::WriteStyleSheet()
{
    Write("{\\stylesheet");
    for (int i = 0; i < ParaCount(); ++i) {
        const TParaInfo &para = *FStyle.ParaStyles()[i];
        if (!para.Standard)
            continue;
        Write("{\\s" + RTFNumber(i));
        WriteParaFormatting(i, true, nullptr);
        Write(RTFEscapeStyleName(Ansi(para.StyleName), FStyle.DefCodePage) + ";}");
    }
    for (int i = 0; i < FStyle.TextStyles().Count(); ++i) {
        const TFontInfo &font = *FStyle.TextStyles()[i];
        if (!font.Standard)
            continue;
        Write("{\\*\\cs" + RTFNumber(i + ParaCount()));
        WriteCharFormatting(i, true);
        Write(RTFEscapeStyleName(Ansi(font.StyleName), FStyle.DefCodePage) + ";}");
    }
    Write("}");
}

void RTFWriter::WriteParaFormatting(int paraNo, bool styleSheetMode, const TCustomDVItemInfo *first)
{
    const TParaInfo &para = *FStyle.ParaStyles()[paraNo];
    if (!styleSheetMode)
        FLastParaNo = paraNo;
    if (para.LineSpacingType == dvlsPercent && para.LineSpacing > 100)
        Write("\\sl" + RTFNumber(para.LineSpacing * 240 / 100) + "\\slmult1");
    if (para.HasOption(dvpaoKeepLinesTogether))
        Write("\\keep");
    if (para.HasOption(dvpaoKeepWithNext))
        Write("\\keepn");
    FLastListLevel = nullptr;
    const TDVListLevel *level = ListLevelOf(first);
    int tabThreshold = 0;
    if (level != nullptr) {
        FLastListLevel = level;
        Write(RTFListLevelIndents(*level, FTables.TwipsPerPixel));
        tabThreshold = level->LeftIndent() + level->FirstIndent();
    } else {
        Write("\\fi" + RTFNumber(Twips(para.FirstIndent)) + "\\li" + RTFNumber(Twips(para.LeftIndent)));
    }
    for (int i = 0; i < para.Tabs.Count(); ++i) {
        const TDVTabInfo &tab = *para.Tabs[i];
        if (tab.Position() <= tabThreshold)
            continue;
        if (tab.Align() == dvtaRight)
            Write("\\tqr");
        else if (tab.Align() == dvtaCenter)
            Write("\\tqc");
        if (!tab.Leader().isEmpty())
            Write(TabLeaderKeyword(tab.Leader()));
        Write("\\tx" + RTFNumber(Twips(tab.Position())));
    }
    Write(QByteArray("\\q") + AlignmentLetter(para.Alignment) + "\\ri" + RTFNumber(Twips(para.RightIndent)) + "\\sb" +
          RTFNumber(Twips(para.SpaceBefore)) + "\\sa" + RTFNumber(Twips(para.SpaceAfter)));
    if (para.BiDiMode == dvbdLeftToRight)
        Write("\\ltrpar");
    else if (para.BiDiMode == dvbdRightToLeft)
        Write("\\rtlpar");
    if (para.Background.Color != bv::clNone)
        Write("\\cbpat" + RTFNumber(ColorIndex(para.Background.Color)));
    if (para.Border.Style != dvbNone && para.Border.Color != bv::clNone)
        WriteBorder(para.Border);
    if (!styleSheetMode) {
        Write("\\itap" + RTFNumber(FLevel));
        if (FLevel == 1)
            Write("\\intbl");
    }
    WriteExtra(1, const_cast<TParaInfo *>(&para), paraNo, styleSheetMode);
}

void RTFWriter::WriteBorder(const TDVBorder &border)
{
    const bool thick = border.Style == dvbThickInside || border.Style == dvbThickOutside;
    const QByteArray colorAndWidth = "\\brdrcf" + RTFNumber(ColorIndex(border.Color)) + "\\brdrw" +
                                     RTFNumber(Twips(thick ? border.Width * 2 : border.Width));
    const struct
    {
        bool Visible;
        const char *Keyword;
        int Offset;
        bool RightOrBottom;
    } sides[] = {{border.VisibleBorders.Left, "\\brdrl", border.BorderOffsets.Left, false},
                 {border.VisibleBorders.Top, "\\brdrt", border.BorderOffsets.Top, false},
                 {border.VisibleBorders.Right, "\\brdrr", border.BorderOffsets.Right, true},
                 {border.VisibleBorders.Bottom, "\\brdrb", border.BorderOffsets.Bottom, true}};
    Write("\\brdrbtw");
    for (const auto &side : sides) {
        if (!side.Visible)
            continue;
        Write(side.Keyword + ("\\brsp" + RTFNumber(Twips(side.Offset))) +
              BorderStyleKeyword(border.Style, side.RightOrBottom) + colorAndWidth);
    }
}

void RTFWriter::WriteCharFormatting(int styleNo, bool styleSheetMode)
{
    if (styleNo < 0 || styleNo >= FStyle.TextStyles().Count())
        styleNo = 0;
    const TFontInfo &font = *FStyle.TextStyles()[styleNo];
    if (!styleSheetMode) {
        FLastStyleNo = styleNo;
        FShifted = font.VShift != 0;
    }
    QByteArray out = "\\f" + RTFNumber(FTables.StyleFonts[styleNo]);
    out += RTFFontStyleKeywords(font.Style.Contains(fsBold), font.Style.Contains(fsItalic),
                                font.Style.Contains(fsUnderline), font.Style.Contains(fsStrikeOut));
    if (font.VShift < 0)
        out += "\\sub";
    else if (font.VShift > 0)
        out += "\\super";
    if (font.CharScale != 100)
        out += "\\charscalex" + RTFNumber(font.CharScale);
    if (font.CharSpacing != 0)
        out += "\\expndtw" + RTFNumber(Twips(font.CharSpacing));
    if (font.StyleEx.Contains(dvfsAllCaps))
        out += "\\caps";
    if (font.BiDiMode == dvbdLeftToRight)
        out += "\\ltrch";
    else if (font.BiDiMode == dvbdRightToLeft)
        out += "\\rtlch";
    const int language = CharsetToLanguage(font.Charset);
    if (font.Charset != DEFAULT_CHARSET && font.Charset != FStyle.TextStyles()[0]->Charset && language != 0)
        out += "\\lang" + RTFNumber(language);
    out += "\\fs" + RTFNumber(font.VShift != 0 ? font.Size * 4 : font.Size * 2);
    if (font.BackColor != bv::clNone)
        out += "\\chcbpat" + RTFNumber(ColorIndex(font.BackColor));
    if (font.Color != bv::clWindowText)
        out += "\\cf" + RTFNumber(ColorIndex(font.Color));
    Write(out);
    WriteExtra(0, const_cast<TFontInfo *>(&font), styleNo, styleSheetMode);
}

void RTFWriter::WriteExtra(int area, void *object, int index, bool inStyleSheet)
{
    QByteArray extra;
    FDoc.GetRTFExtra(area, object, -1, index, inStyleSheet, extra);
    Write(extra + ' ');
}

void RTFWriter::WriteBookmark(const TDVCPInfo &checkpoint)
{
    QByteArray name = checkpoint.Name.isEmpty() ? "DocViewCheckpoint" + RTFNumber(FBookmarkCounter)
                                                : RTFEscapeText(RTFBookmarkName(checkpoint.Name), true, false);
    ++FBookmarkCounter;
    Write("{\\*\\bkmkstart " + name + "}{\\*\\bkmkend " + name + "}");
}

bool RTFWriter::StartsInNestedTable(const TCustomDVItemInfo &table)
{
    std::unique_ptr<TDVStoreSubDVData> store;
    TCustomDVData *cell = table.GetNestedDocument(store, dvndFirst);
    // A cell being edited holds its items in its editor.
    const TCustomDVData *content = cell != nullptr ? cell->GetContentData() : nullptr;
    return content != nullptr && content->GetItemCount() > 0 && content->GetItem(0)->StyleNo == dvsTable;
}

void RTFWriter::WriteParagraphStart(int itemNo)
{
    const TCustomDVItemInfo &item = *FDoc.GetItem(itemNo);
    const bool fullLine = item.GetBoolProperty(dvbpFullWidth);
    Write("\r\n");
    if (fullLine && item.GetPageBreakBefore())
        Write("\\page ");
    if (!StartsParagraph(itemNo)) {
        Write("\\line ");
        return;
    }
    // Rows right after rows make one table in every reader: a hidden empty paragraph between two tables keeps
    // them apart (the form word processors write), and reading passes over it. Some readers lose the outer table
    // when the document's first paragraph lies in a nested table: a table that starts the document so gets one
    // before it too.
    if (item.StyleNo == dvsTable &&
        (FItemEndedParagraph || (FLevel == 0 && FFirstParagraph && StartsInNestedTable(item))))
        Write("{\\pard\\plain" + QByteArray(FLevel > 0 ? "\\intbl" : "") + "\\itap" + RTFNumber(FLevel) + "\\v\\par}");
    if (!FFirstParagraph) {
        if (itemNo > 0 && FDoc.GetItem(FDoc.FindParaStart(itemNo - 1))->StyleNo == dvsListMarker) {
            WritePlain("\\plain");
            FLastStyleNo = -1;
        }
        WriteParagraphEnd("\\par ");
    }
    if (!fullLine && item.GetPageBreakBefore())
        Write("\\page ");
    const TDVListLevel *level = ListLevelOf(&item);
    if (item.ParaNo == FLastParaNo && level != nullptr && level == FLastListLevel)
        return;
    Write("\\pard");
    if ((FOptions & dvrtfSaveStyleSheet) && FStyle.ParaStyles()[item.ParaNo]->Standard)
        Write("\\s" + RTFNumber(item.ParaNo));
    WriteParaFormatting(item.ParaNo, false, &item);
}

void RTFWriter::WriteItemContent(int itemNo)
{
    const TCustomDVItemInfo &item = *FDoc.GetItem(itemNo);
    int styleNo = item.StyleNo >= 0 ? FDoc.GetItemStyle(itemNo) : item.GetAssociatedTextStyleNo();
    const TFontInfo *font = styleNo >= 0 ? FStyle.TextStyles()[styleNo] : nullptr;
    const bool rtfCode = font != nullptr && font->Options.Contains(dvteoRTFCode);
    const bool htmlOnly = font != nullptr && font->Options.Contains(dvteoHTMLCode) && !rtfCode;
    QByteArray supplied;
    if (font == nullptr || htmlOnly) {
        if (FDoc.SaveItemToFile(FPath, &FDoc, itemNo, 2, false, supplied))
            Write(supplied);
        else if (item.StyleNo == dvsListMarker)
            WriteListMarker(item);
        else
            FItemEndedParagraph = FFirstParagraph =
                item.SaveRTFPart(FStream, FDoc, FPath, FTables, FLevel, FRange.NestedRange(itemNo));
        FLastStyleNo = -1;
        return;
    }
    if (styleNo >= FStyle.TextStyles().Count())
        styleNo = 0;
    if (styleNo != FLastStyleNo) {
        if (!FCharsPlain)
            WritePlain("\\plain ");
        FCharsPlain = false;
        if ((FOptions & dvrtfSaveStyleSheet) && font->Standard)
            Write("\\cs" + RTFNumber(styleNo + ParaCount()));
        WriteCharFormatting(styleNo, false);
    }
    if (FDoc.SaveItemToFile(FPath, &FDoc, itemNo, 2, false, supplied))
        Write(supplied);
    else if (item.StyleNo < 0)
        FItemEndedParagraph = FFirstParagraph =
            item.SaveRTFPart(FStream, FDoc, FPath, FTables, FLevel, FRange.NestedRange(itemNo));
    else if (item.ItemOptions & dvioUnicode)
        Write(RTFUnicodeText(FRange.ItemText(FDoc, itemNo), FDoc.GetStyleSheetQueries()->TextStyleCodePage(styleNo),
                             rtfCode, (FOptions & dvrtfDuplicateUnicode) != 0, FTables.UCValue));
    else
        Write(FTables.Text(FRange.ItemText(FDoc, itemNo), FDoc.GetStyleSheetQueries()->TextStyleCodePage(styleNo),
                           rtfCode));
}

void RTFWriter::WriteItem(int itemNo)
{
    const TCustomDVItemInfo &item = *FDoc.GetItem(itemNo);
    if (!item.GetContinuesPara()) {
        FParagraphAfterItemEnd = FItemEndedParagraph;
        WriteParagraphStart(itemNo);
    }
    FFirstParagraph = false;
    FItemEndedParagraph = false;
    if (item.Checkpoint)
        WriteBookmark(*item.Checkpoint);

    const bool hypertext = item.StyleNo >= 0 ? FStyle.TextStyles()[FDoc.GetItemStyle(itemNo)]->Jump
                                             : item.GetBoolPropertyEx(dvbpJump, &FStyle);
    bool fieldOpened = false;
    const bool shiftedOutside = FShifted;
    if (hypertext) {
        QByteArray target, extras;
        FDoc.WriteHyperlink(item.JumpId + FDoc.FirstJumpNo, &FDoc, itemNo, 2, target, extras);
        target = RTFEscapeFieldString(target);
        extras = RTFEscapeText(extras, false, false);
        if (!target.isEmpty() || !extras.isEmpty()) {
            // Each part in a group of its own, the form other readers look for.
            Write("{\\field{\\*\\fldinst{HYPERLINK \"" + target + '"' + (extras.isEmpty() ? "" : " " + extras) +
                  "}}{\\fldrslt{");
            FLastStyleNo = -1;
            fieldOpened = true;
        }
    }
    WriteItemContent(itemNo);
    if (fieldOpened) {
        Write("}}}");
        FLastStyleNo = -1;
        FShifted = shiftedOutside;
    }
}

void RTFWriter::WriteBody()
{
    FRange = TDVSaveRange::Get(FDoc, FRangeKind);
    if (FRange.IsEmpty())
        return;
    for (int i = FRange.StartNo; i <= FRange.EndNo; ++i)
        if (FRange.Covers(FDoc, i))
            WriteItem(i);
    if (const TDVCPInfo *pending = FDoc.GetPendingCheckpoint())
        WriteBookmark(*pending);
    const int last = FRange.EndNo;
    const bool endsWithEmptyParagraph = last > FRange.StartNo && StartsParagraph(last) &&
                                        FDoc.GetItem(last)->StyleNo >= 0 && FDoc.GetItemTextRaw(last).isEmpty();
    if (FLevel == 0 && endsWithEmptyParagraph) {
        WriteParagraphEnd("\\par");
    } else if (endsWithEmptyParagraph && FParagraphAfterItemEnd) {
        // The cell's end ends its last paragraph. Readers take what stands between a nested table and the cell's
        // end for the end mark that other writers put after the table, not for a paragraph: an empty paragraph
        // of the cell's own there is marked as one.
        Write("\\docviewcellpar");
    }
}

template <typename Write> bool CatchingWrite(Write &&write)
{
    try {
        write();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

QByteArray TDVRTFTables::Text(const QByteArray &text, int codePage, bool rtfCode) const
{
    // \'hh alone only where every reader agrees on what it means: Windows-1252 text under \ansicpg1252.
    const int effective = EffectiveCodePage(codePage);
    const bool windows1252 = effective == bv::CP_ACP || effective == bv::CP_WINDOWS_1252;
    if (windows1252 && CodePage == bv::CP_WINDOWS_1252)
        return RTFEscapeText(text, rtfCode, true);
    return RTFCodePageText(text, windows1252 ? bv::CP_WINDOWS_1252 : codePage, rtfCode, UCValue);
}

double RTFTwipsPerPixel()
{
    return 1440.0 / GetScreenPixelsPerInch();
}

void BuildRTFColorTable(TCustomDVData &document, TDVColorList &colors, TDVIntegerList &listOverrides, bool starting)
{
    if (starting) {
        TDVStyle &style = RequireStyleSheet(document);
        colors.Clear();
        listOverrides.Clear();
        for (const bv::TColor color : FixedRTFColors)
            colors.Add(static_cast<int32_t>(color));
        for (int i = 0; i < style.TextStyles().Count(); ++i) {
            const TFontInfo &font = *style.TextStyles()[i];
            for (const bv::TColor color : {font.Color, font.BackColor, font.HoverColor, font.HoverBackColor})
                colors.AddColor(color);
        }
        for (int i = 0; i < style.ParaStyles().Count(); ++i) {
            const TParaInfo &para = *style.ParaStyles()[i];
            if (para.Border.Style != dvbNone)
                colors.AddColor(para.Border.Color);
            colors.AddColor(para.Background.Color);
        }
        for (int i = 0; i < style.ListStyles().Count(); ++i) {
            listOverrides.Add(1);
            TDVListInfo &list = *style.ListStyles()[i];
            for (int k = 0; k < list.Levels.Count(); ++k)
                if (list.Levels[k]->UsesFont())
                    colors.AddColor(list.Levels[k]->GetFont().Color);
        }
    }
    for (int i = 0; i < document.GetItemCount(); ++i)
        if (document.GetItem(i)->StyleNo < 0)
            document.GetItem(i)->FillRTFTables(colors, listOverrides, &document);
}

void BuildRTFFontTable(TDVStyle &style, TDVRTFFontTable &fonts, TDVIntegerList &styleFonts)
{
    fonts.Clear();
    styleFonts.Clear();
    for (int i = 0; i < style.TextStyles().Count(); ++i) {
        const TFontInfo &font = *style.TextStyles()[i];
        styleFonts.Add(fonts.Add(font.FontName, font.Charset));
    }
    for (int i = 0; i < style.ListStyles().Count(); ++i) {
        TDVListInfo &list = *style.ListStyles()[i];
        for (int k = 0; k < list.Levels.Count(); ++k)
            if (list.Levels[k]->UsesFont()) {
                const bv::platform::TFont &font = list.Levels[k]->GetFont();
                fonts.Add(font.Name, font.Charset);
            }
    }
}

bool SaveRTFToStream(TCustomDVData &document, QIODevice &stream, const QByteArray &path, bool selectionOnly,
                     bv::TColor color)
{
    if (selectionOnly)
        if (TCustomDVData *chosen = document.GetChosenSelectionData())
            return SaveRTFToStream(*chosen, stream, path, selectionOnly, color);
    return SaveRTFRangeToStream(document, stream, path, TCustomDVData::SaveRangeKind(selectionOnly), color);
}

bool SaveRTFRangeToStream(TCustomDVData &document, QIODevice &stream, const QByteArray &path, int rangeKind,
                          bv::TColor color)
{
    return CatchingWrite([&] {
        TDVRTFTables tables;
        tables.TwipsPerPixel = RTFTwipsPerPixel();
        RTFWriter writer(document, stream, path, tables, 0, rangeKind);
        writer.WriteHeader(color);
        writer.WriteBody();
        writer.WriteEnd();
    });
}

bool SaveRTFBodyToStream(TCustomDVData &document, QIODevice &stream, const QByteArray &path, TDVRTFTables &tables,
                         int level, bool selectionOnly)
{
    if (selectionOnly)
        if (TCustomDVData *chosen = document.GetChosenSelectionData())
            return SaveRTFBodyToStream(*chosen, stream, path, tables, level, selectionOnly);
    return CatchingWrite([&] {
        RTFWriter(document, stream, path, tables, level, TCustomDVData::SaveRangeKind(selectionOnly)).WriteBody();
    });
}

} // namespace dv
