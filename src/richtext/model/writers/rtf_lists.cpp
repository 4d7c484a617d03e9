#include "richtext/model/writers/rtf_lists.h"

#include "base/delphi_math.h"
#include "platform/font.h"
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/document/nested_documents.h"
#include "richtext/model/items/markers/list_numbering.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/writers/rtf_text.h"
#include "richtext/model/writers/rtf_writer.h"
#include "richtext/model/writers/writer_helpers.h"

#include <QRandomGenerator>

#include <set>
#include <vector>

namespace dv {

namespace {

// The list markers of the document and of its nested documents (table cells) in document order: the order in
// which the body opens their overrides. Taken from the items rather than from the document's marker list, which a
// document that only borrows the items (a printed page) does not keep.
void CollectMarkers(const TCustomDVData &document, std::vector<const TDVMarkerItemInfo *> &markers)
{
    for (int i = 0; i < document.GetItemCount(); ++i) {
        const TCustomDVItemInfo &item = *document.GetItem(i);
        if (const auto *marker = dynamic_cast<const TDVMarkerItemInfo *>(&item))
            markers.push_back(marker);
        ForEachNestedDocument(item, [&markers](TCustomDVData *nested) {
            CollectMarkers(*nested, markers);
            return true;
        });
    }
}

QByteArray HexByte(int value)
{
    return "\\'" + QByteArray::number(value & 0xFF, 16).rightJustified(2, '0');
}

int NumberFormat(TDVListType type)
{
    switch (type) {
    case dvlstDecimal:
    case dvlstImageListCounter:
        return 0;
    case dvlstUpperRoman:
        return 1;
    case dvlstLowerRoman:
        return 2;
    case dvlstUpperAlpha:
        return 3;
    case dvlstLowerAlpha:
        return 4;
    case dvlstBullet:
    case dvlstPicture:
    case dvlstImageList:
    case dvlstUnicodeBullet:
        return 23;
    default:
        return 255;
    }
}

int AlignmentNumber(TDVMarkerAlignment alignment)
{
    return alignment == dvmaRight ? 2 : alignment == dvmaCenter ? 1 : 0;
}

// Random ids in 0 .. 2147483646, each different from every id chosen before in this write.
class RTFListIds
{
public:
    int Next()
    {
        int id;
        do
            id = static_cast<int>(QRandomGenerator::global()->bounded(2147483647u));
        while (!FUsed.insert(id).second);
        return id;
    }

private:
    std::set<int> FUsed;
};

// The code page of the level's marker text: its font's.
int MarkerCodePage(const TDVListLevel &level)
{
    const TDVMarkerFont *font = level.FontOrNull();
    return CharsetToCodePage(font != nullptr ? font->Charset : TDVMarkerFont().Charset);
}

// "{\leveltext..;}{\levelnumbers..;}" of a level.
QByteArray LevelTextAndNumbers(const TDVListLevel &level, const TDVStyle &style, bool duplicateUnicode)
{
    QByteArray text, numbers;
    if (ListTypeHasNumbering(level.ListType())) {
        TDVMarkerArguments raw;
        for (int i = 0; i < 9; ++i)
            raw[static_cast<size_t>(i)] = QByteArray(1, static_cast<char>(i));
        const QByteArray rawText = FormatMarkerString(level.FormatString(), raw);
        // The level numbers (bytes 0 to 8) come out as "\'00" to "\'08"; braces and backslashes of the text
        // are escaped, so that they stay text.
        text = HexByte(static_cast<int>(rawText.size())) + RTFEscapeText(rawText, false, false, MarkerCodePage(level));
        for (qsizetype i = 0; i < rawText.size(); ++i)
            if (static_cast<uint8_t>(rawText[i]) < 9)
                numbers += HexByte(static_cast<int>(i) + 1);
    } else if (level.ListType() == dvlstUnicodeBullet) {
        text = HexByte(static_cast<int>(level.FormatStringW().size())) +
               RTFUnicodeText(TextToUTF16(level.FormatStringW()), style.DefCodePage, false, duplicateUnicode, 1);
    } else if (level.ListType() == dvlstBullet) {
        text = HexByte(static_cast<int>(level.FormatString().size())) +
               RTFEscapeText(level.FormatString(), false, true, MarkerCodePage(level));
    } else {
        text = "\\'00";
    }
    return "{\\leveltext" + text + ";}{\\levelnumbers" + numbers + ";}";
}

// Other readers draw a number in its level's character properties over those of the item's text (or of its
// paragraph mark): the styles the marker font lacks are switched off, so that a bold item's number stays as plain
// as its marker.
QByteArray StylesSwitchedOff(const bv::platform::TFont &font)
{
    QByteArray out;
    if ((font.Style & bv::platform::fsBold) == 0)
        out += "\\b0";
    if ((font.Style & bv::platform::fsItalic) == 0)
        out += "\\i0";
    if ((font.Style & bv::platform::fsUnderline) == 0)
        out += "\\ulnone";
    if ((font.Style & bv::platform::fsStrikeOut) == 0)
        out += "\\strike0";
    return out;
}

// The levels of a list in the list table: what follows the list's template id up to its list id.
QByteArray RTFListLevels(TDVListInfo &list, TDVStyle &style, const TDVRTFTables &tables, bool duplicateUnicode)
{
    const int levelCount = list.Levels.Count();
    QByteArray out = levelCount == 1 ? QByteArray("\\listsimple1\r\n") : QByteArray("\r\n");
    for (int k = 0; k < (levelCount == 1 ? 1 : 9) && levelCount > 0; ++k) {
        TDVListLevel &level = *list.Levels[std::min(k, levelCount - 1)];
        const int format = NumberFormat(level.ListType());
        out += "{\\listlevel\\levelnfc" + RTFNumber(format) + "\\leveljc" +
               RTFNumber(AlignmentNumber(level.MarkerAlignment())) + RTFListLevelIndents(level, tables.TwipsPerPixel);
        if (format != 23)
            out += "\\levelstartat" + RTFNumber(level.StartFrom());
        if (level.Options().Contains(dvloLegalStyleNumbering))
            out += "\\levellegal1";
        if (!level.Options().Contains(dvloLevelReset))
            out += "\\levelnorestart1";
        out += LevelTextAndNumbers(level, style, duplicateUnicode);
        if (level.UsesFont())
            out += RTFMarkerFontKeywords(level.GetFont(), tables, style) + StylesSwitchedOff(level.GetFont());
        out += "}\r\n";
    }
    return out;
}

} // namespace

QByteArray RTFMarkerFontKeywords(const bv::platform::TFont &font, const TDVRTFTables &tables, const TDVStyle &style)
{
    QByteArray out;
    const int fontNo = tables.Fonts.Find(font.Name, font.Charset);
    if (fontNo >= 0)
        out += "\\f" + RTFNumber(fontNo);
    out += RTFFontStyleKeywords(font.Style & bv::platform::fsBold, font.Style & bv::platform::fsItalic,
                                font.Style & bv::platform::fsUnderline, font.Style & bv::platform::fsStrikeOut);
    out += "\\fs" + RTFNumber(font.Size() * 2);
    if (font.Charset != DEFAULT_CHARSET && font.Charset != style.TextStyles()[0]->Charset)
        out += "\\lang" + RTFNumber(CharsetToLanguage(font.Charset));
    if (font.Color != bv::clWindowText)
        out += "\\cf" + RTFNumber(tables.Colors.IndexOf(font.Color));
    return out;
}

QByteArray RTFListLevelIndents(const TDVListLevel &level, double twipsPerPixel)
{
    const auto twips = [twipsPerPixel](int pixels) { return RTFNumber(bv::Round(pixels * twipsPerPixel)); };
    return "\\li" + twips(level.LeftIndent()) + "\\fi" + twips(level.MarkerIndent() - level.LeftIndent()) +
           "\\jclisttab\\tx" + twips(level.LeftIndent() + level.FirstIndent());
}

void WriteRTFListTables(QIODevice &stream, TCustomDVData &document, TDVStyle &style, TDVRTFTables &tables,
                        bool duplicateUnicode)
{
    TDVListInfos &lists = style.ListStyles();
    if (lists.Count() == 0) {
        WriteToStream(stream, "\r\n");
        return;
    }
    // The markers that restart their list's numbering, per list, in the order the body opens their overrides.
    std::vector<std::vector<const TDVMarkerItemInfo *>> restarts(static_cast<size_t>(lists.Count()));
    std::vector<const TDVMarkerItemInfo *> markers;
    CollectMarkers(document, markers);
    for (const TDVMarkerItemInfo *marker : markers)
        if (marker->ListNo >= 0 && marker->ListNo < lists.Count() && tables.ListOverrides[marker->ListNo] > 1 &&
            marker->Level >= 0 && marker->HasOwnRTFListOverride(style))
            restarts[static_cast<size_t>(marker->ListNo)].push_back(marker);

    // Every list once, then a copy of it for each restart of its first level: readers that take all overrides of
    // one list as one sequence pass over an override's start value and would number such a paragraph on after
    // the list's earlier ones; a list of its own starts afresh there too. A restart of a deeper level refers to
    // the list itself, so that the levels above it number on through it.
    RTFListIds ids;
    std::vector<int> listIds;
    std::vector<std::vector<int>> restartIds(restarts.size());
    QByteArray out = "{\\*\\listtable";
    for (int i = 0; i < lists.Count(); ++i) {
        const QByteArray levels = RTFListLevels(*lists[i], style, tables, duplicateUnicode);
        out += "{\\list\\listtemplateid" + RTFNumber(ids.Next()) + levels;
        listIds.push_back(ids.Next());
        out += "\\listid" + RTFNumber(listIds.back()) + "}\r\n";
        for (const TDVMarkerItemInfo *marker : restarts[static_cast<size_t>(i)]) {
            if (marker->Level > 0) {
                restartIds[static_cast<size_t>(i)].push_back(listIds.back());
                continue;
            }
            out += "{\\list\\listtemplateid" + RTFNumber(ids.Next()) + levels;
            restartIds[static_cast<size_t>(i)].push_back(ids.Next());
            out += "\\listid" + RTFNumber(restartIds[static_cast<size_t>(i)].back()) + "}\r\n";
        }
    }
    out += "}\r\n{\\*\\listoverridetable\r\n";
    int overrideNo = 1;
    for (int i = 0; i < lists.Count(); ++i) {
        out += "{\\listoverride\\listid" + RTFNumber(listIds[static_cast<size_t>(i)]) + "\\listoverridecount0\\ls" +
               RTFNumber(overrideNo++) + "}\r\n";
        const std::vector<const TDVMarkerItemInfo *> &listRestarts = restarts[static_cast<size_t>(i)];
        for (size_t r = 0; r < listRestarts.size(); ++r) {
            const TDVMarkerItemInfo &marker = *listRestarts[r];
            out += "{\\listoverride\\listid" + RTFNumber(restartIds[static_cast<size_t>(i)][r]) +
                   "\\listoverridecount" + RTFNumber(marker.Level + 1);
            for (int k = 0; k < marker.Level; ++k)
                out += "{\\lfolevel}";
            out += "{\\lfolevel\\listoverridestartat\\levelstartat" + RTFNumber(marker.StartFrom) + "}\\ls" +
                   RTFNumber(overrideNo++) + "}\r\n";
        }
    }
    out += "}\r\n";
    WriteToStream(stream, out);
    // From override counts to each list's plain override number.
    int previousCount = 0;
    for (int i = 0; i < tables.ListOverrides.Count(); ++i) {
        const int count = tables.ListOverrides[i];
        tables.ListOverrides.Put(i, i == 0 ? 1 : tables.ListOverrides[i - 1] + previousCount);
        previousCount = count;
    }
}

} // namespace dv
