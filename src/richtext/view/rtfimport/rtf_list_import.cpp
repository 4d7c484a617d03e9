#include "richtext/view/rtfimport/rtf_list_import.h"

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/rtf/rtf_reader.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/rtfimport/rtf_list_levels.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"
#include "richtext/view/rtfimport/rtf_style_matching.h"

#include <algorithm>
#include <string>

namespace dv {

namespace {

constexpr int PnLevelCount = 11;
constexpr int PnLastCachedLookup = 10;

// The indents of the one level that old-style numbering makes, in pixels.
struct PnIndents
{
    int32_t Left;
    int32_t First;
    int32_t Marker;
};

PnIndents PnIndentsOf(const TDVRTFParaProperties &para, const TDVRTFMarkerProperties &numbering, double x)
{
    const int32_t li = TwipsToPixels(para.LeftIndent, x);
    const int32_t fi = TwipsToPixels(para.FirstIndent, x);
    const int32_t in = TwipsToPixels(numbering.Indent, x);
    const int32_t sp = TwipsToPixels(numbering.Space, x);
    const int32_t first = numbering.Hanging ? std::max(sp, fi + in) : std::max(0, std::max(in, sp) + fi);
    int32_t marker = li + fi;
    if (numbering.Alignment == dvmaRight)
        marker = first + li;
    else if (numbering.Alignment == dvmaCenter)
        marker = (li + fi + first + li) / 2;
    return PnIndents{li, first, marker};
}

// What the first level of a list style made for old-style numbering is looked up by.
std::string FirstLevelKey(TDVListType type, TDVMarkerAlignment alignment, const PnIndents &indents)
{
    return std::to_string(type) + "|" + std::to_string(alignment) + "|" + std::to_string(indents.Left) + "|" +
           std::to_string(indents.First) + "|" + std::to_string(indents.Marker);
}

TDVMarkerAlignment PnAlignment(const TDVRTFMarkerProperties &numbering)
{
    constexpr int32_t BulletLevel = 11;
    return numbering.Level == BulletLevel ? dvmaLeft : static_cast<TDVMarkerAlignment>(numbering.Alignment);
}

// Whether the list has overrides and every one of them gives its first level a start value: the list restarts
// numbering wherever it is used (as the copy of a list that writers make for readers that pass over the start
// value of an override of the list itself).
bool OnlyRestartsFirstLevel(const TDVRTFListOverrideTable97 &overrides, int listIndex)
{
    bool used = false;
    for (int i = 0; i < overrides.Count(); ++i) {
        const TDVRTFListOverride97 &override = *overrides.GetOverride(i);
        if (override.ListIndex != listIndex)
            continue;
        if (override.Levels.Count() == 0 || !override.GetLevel(0)->UseStart)
            return false;
        used = true;
    }
    return used;
}

} // namespace

void TDVRTFListImporter::Use(TDVStyle *sheet)
{
    TSheetLists &lists = FSheets[sheet];
    if (lists.Sheet == nullptr) {
        lists.Sheet = sheet;
        lists.PnCache.fill(-1);
    }
    FLists = &lists;
}

bool TDVRTFListImporter::ActiveMode() const
{
    return FOptions.ParaStyleMode == dvrsAddIfNeeded;
}

TDVMarkerItemInfo *TDVRTFListImporter::PendingMarker() const
{
    if (FPendingKind == PendingKind::None || FPendingDocument == nullptr || FPendingItemNo < 0 ||
        FPendingItemNo >= FPendingDocument->GetItemCount())
        return nullptr;
    return dynamic_cast<TDVMarkerItemInfo *>(FPendingDocument->GetItem(FPendingItemNo));
}

void TDVRTFListImporter::PlaceMarker(std::unique_ptr<TDVMarkerItemInfo> marker, PendingKind kind,
                                     const TPlaceMarker &place)
{
    int itemNo = -1;
    TCustomDVData *document = place(std::move(marker), itemNo);
    FPendingDocument = document;
    FPendingItemNo = itemNo;
    FPendingKind = document != nullptr ? kind : PendingKind::None;
}

bool TDVRTFListImporter::InsertParagraphMarker(TDVRTFReader &reader, int paraNo, const TPlaceMarker &place)
{
    if (!ActiveMode())
        return false;
    Use(FMatcher.StyleSheet());
    TDVRTFParaProperties &para = reader.GroupState().ParaProps;
    if (!para.HasMarkerProps())
        FLists->PnCache.fill(-1);
    if (para.HasMarkerProps() && para.GetMarkerProps()->Level > 0) {
        const TDVRTFMarkerProperties &numbering = *para.GetMarkerProps();
        const int level = numbering.Level;
        // A level beyond the bullet level can never get a list style: no marker.
        if (level > PnLevelCount)
            return false;
        const bool reset = FLists->PnCache[static_cast<size_t>(level - 1)] < 0;
        auto marker = std::make_unique<TDVMarkerItemInfo>(nullptr, -1, -1, numbering.Start, reset);
        marker->ParaNo = paraNo;
        PlaceMarker(std::move(marker), PendingKind::OldStyle, place);
        return FPendingKind != PendingKind::None;
    }
    if (para.ListOverrideIndex < 0)
        return false;
    InsertListTableMarker(reader, paraNo, place);
    return FPendingKind == PendingKind::ListTable;
}

void TDVRTFListImporter::InsertListTableMarker(TDVRTFReader &reader, int paraNo, const TPlaceMarker &place)
{
    FPendingKind = PendingKind::None;
    const TDVRTFParaProperties &para = reader.GroupState().ParaProps;
    if (para.ListOverrideIndex >= reader.ListOverrides().Count())
        return;
    BuildListMap(reader);
    const TDVRTFListOverride97 &override = *reader.ListOverrides().GetOverride(para.ListOverrideIndex);
    const int listNo = MappedListStyle(override.ListIndex);
    if (listNo < 0)
        return;
    // A level beyond the list style's levels would be drawn with its last one; it is stored as that level.
    // A list without levels has nothing to number with: its paragraphs get no marker.
    const int levelCount = FLists->Sheet->ListStyles().GetItem(listNo)->Levels.Count();
    if (levelCount == 0)
        return;
    const int level = std::clamp(para.ListLevel, 0, std::max(levelCount - 1, 0));
    if (listNo >= FLists->FirstNewListStyle && level == para.ListLevel)
        TakeDrawnNumberFormat(reader, override.ListIndex, level,
                              *FLists->Sheet->ListStyles().GetItem(listNo)->Levels.GetItem(level));
    int startFrom = 1;
    bool reset = false;
    if (para.ListLevel >= 0 && para.ListLevel < override.Levels.Count()) {
        const TDVRTFListOverrideLevel97 &overrideLevel = *override.GetLevel(para.ListLevel);
        startFrom = overrideLevel.Start;
        // The override's start value restarts the numbering once, at its first marker of the level; the
        // markers after it count on.
        reset = overrideLevel.UseStart && FRestartedLevels.emplace(para.ListOverrideIndex, para.ListLevel).second;
    }
    auto marker = std::make_unique<TDVMarkerItemInfo>(nullptr, listNo, level, startFrom, reset);
    marker->ParaNo = paraNo;
    PlaceMarker(std::move(marker), PendingKind::ListTable, place);
}

void TDVRTFListImporter::TakeDrawnNumberFormat(TDVRTFReader &reader, int listIndex, int levelIndex,
                                               TDVListLevel &target)
{
    if (listIndex < 0 || listIndex >= reader.Lists().Count())
        return;
    TDVRTFList97 &list = *reader.Lists().GetList(listIndex);
    if (levelIndex >= list.Levels.Count())
        return;
    const bool firstNumber = FLists->NumberedLevels.emplace(listIndex, levelIndex).second;
    const TDVRTFCharProperties *drawn = reader.ListText();
    if (drawn == nullptr)
        return;
    // Word processors draw a number in its level's format over the paragraph's own and write what they drew.
    // The marker font here is one per level: the first paragraph's number gives its size and colour, and a
    // font style the level leaves open stays only while every number of the level was drawn with it, so that
    // a bold first item does not make the numbers of plain, italic or struck-out items bold.
    TDVRTFListLevel97 &rtfLevel = *list.GetLevel(levelIndex);
    TDVMarkerFont &font = target.GetFont();
    if (!firstNumber) {
        for (const uint8_t style : {rtf_fs_Bold, rtf_fs_Italic, rtf_fs_Underline, rtf_fs_StrikeOut})
            if (!(rtfLevel.FixedSet & MarkerFixedBitOf(style)) && !(drawn->FontStyle & style))
                SetFontStyleBit(rtfLevel.FontStyle, style, false);
        font.Style = rtfLevel.FontStyle & 0x0F;
        return;
    }
    rtfLevel.TakeUnfixedFormat(*drawn, rtf_fs_Bold | rtf_fs_Italic | rtf_fs_Underline | rtf_fs_StrikeOut);
    rtfLevel.SizeGiven = true;
    font.Style = rtfLevel.FontStyle & 0x0F;
    font.Color = rtfLevel.Color;
    font.SetSize(rtfLevel.Size);
}

void TDVRTFListImporter::CompleteListMarker(TDVRTFReader &reader)
{
    if (!ActiveMode())
        return;
    TDVMarkerItemInfo *marker = PendingMarker();
    const PendingKind kind = FPendingKind;
    FPendingKind = PendingKind::None;
    if (marker == nullptr)
        return;
    // The marker's list styles belong to the style sheet of its own document.
    TDVStyle *sheet = FPendingDocument->GetStyle();
    Use(sheet != nullptr ? sheet : FMatcher.StyleSheet());
    if (kind == PendingKind::OldStyle) {
        const int listNo = FindOrAddPnListStyle(reader);
        if (listNo >= 0) {
            marker->ListNo = listNo;
            marker->Level = 0;
            FPendingDocument->RenumberMarkersFrom(FPendingItemNo, true);
        }
        return;
    }
    // A level this import made takes its marker size from the first text after its first marker.
    const TDVRTFParaProperties &para = reader.GroupState().ParaProps;
    if (para.ListOverrideIndex < 0 || para.ListOverrideIndex >= reader.ListOverrides().Count() ||
        marker->ListNo < FLists->FirstNewListStyle)
        return;
    const int listIndex = reader.ListOverrides().GetOverride(para.ListOverrideIndex)->ListIndex;
    if (listIndex < 0 || listIndex >= reader.Lists().Count())
        return;
    TDVRTFList97 &list = *reader.Lists().GetList(listIndex);
    if (para.ListLevel < 0 || para.ListLevel >= list.Levels.Count())
        return;
    TDVRTFListLevel97 &rtfLevel = *list.GetLevel(para.ListLevel);
    const TDVListLevelCollection &levels = FLists->Sheet->ListStyles().GetItem(marker->ListNo)->Levels;
    if (rtfLevel.SizeGiven || marker->Level < 0 || marker->Level >= levels.Count())
        return;
    const int32_t size = reader.GroupState().CharProps.Size;
    levels.GetItem(marker->Level)->GetFont().SetSize(size);
    rtfLevel.Size = size;
    rtfLevel.SizeGiven = true;
}

int TDVRTFListImporter::FindPnListStyle(TDVRTFReader &reader, const TDVRTFMarkerProperties &numbering) const
{
    const TDVRTFParaProperties &para = reader.GroupState().ParaProps;
    const TDVImportedLevelFormat format = GetPnListTypeAndFormat(numbering);
    const TDVMarkerAlignment alignment = PnAlignment(numbering);
    const PnIndents indents = PnIndentsOf(para, numbering, FX);
    const QString fontName = GetMarkerFontName(reader.Fonts(), numbering.FontIndex);
    const uint8_t charset = GetMarkerFontCharset(reader.Fonts(), numbering.FontIndex);
    const TDVListInfos &styles = FLists->Sheet->ListStyles();
    const auto keyOf = [&styles](int i) {
        const TDVListInfo &style = *styles.GetItem(i);
        if (style.Levels.Count() == 0)
            return std::string();
        const TDVListLevel &level = *style.Levels.GetItem(0);
        return FirstLevelKey(level.ListType(), level.MarkerAlignment(),
                             PnIndents{level.LeftIndent(), level.FirstIndent(), level.MarkerIndent()});
    };
    const TDVMarkerFont defaultFont;
    for (int i : FLists->PnLookup.Candidates(&styles, styles.Count(),
                                             FirstLevelKey(format.ListType, alignment, indents), keyOf)) {
        const TDVListLevel &level = *styles.GetItem(i)->Levels.GetItem(0);
        const bv::platform::TFont &font = level.FontOrNull() != nullptr ? *level.FontOrNull() : defaultFont;
        if (font.Size() == numbering.Size && font.Style == (numbering.FontStyle & 0x0F) &&
            font.Color == numbering.Color && font.Name.compare(fontName, Qt::CaseInsensitive) == 0 &&
            font.Charset == charset &&
            (level.FormatString() == format.FormatA || level.FormatString() == format.FormatB))
            return i;
    }
    return -1;
}

int TDVRTFListImporter::AddPnListStyle(TDVRTFReader &reader, const TDVRTFMarkerProperties &numbering)
{
    const TDVRTFParaProperties &para = reader.GroupState().ParaProps;
    const TDVImportedLevelFormat format = GetPnListTypeAndFormat(numbering);
    const PnIndents indents = PnIndentsOf(para, numbering, FX);
    TDVListInfos &styles = FLists->Sheet->ListStyles();
    TDVListInfo *style = styles.Add();
    style->Standard = false;
    TDVListLevel *level = style->Levels.Add();
    level->SetListType(format.ListType);
    level->SetLeftIndent(indents.Left);
    level->SetMarkerIndent(indents.Marker);
    level->SetFirstIndent(indents.First);
    level->SetMarkerAlignment(PnAlignment(numbering));
    TDVMarkerFont &font = level->GetFont();
    font.SetSize(numbering.Size);
    font.Style = numbering.FontStyle & 0x0F;
    font.Color = numbering.Color;
    font.Name = GetMarkerFontName(reader.Fonts(), numbering.FontIndex);
    // The texts before and after the number are bytes of the numbering font's charset.
    font.Charset = GetMarkerFontCharset(reader.Fonts(), numbering.FontIndex);
    level->SetFormatString(format.FormatA);
    return styles.Count() - 1;
}

int TDVRTFListImporter::FindOrAddPnListStyle(TDVRTFReader &reader)
{
    TDVRTFParaProperties &para = reader.GroupState().ParaProps;
    if (!ActiveMode() || !para.HasMarkerProps())
        return -1;
    // Numbering in no font of the font table (a file without one) shows in the default marker font, as other
    // readers show it, rather than leaving its marker without a list.
    const TDVRTFMarkerProperties &numbering = *para.GetMarkerProps();
    if (numbering.Level <= 0 || numbering.Level > PnLevelCount)
        return -1;
    int &cached = FLists->PnCache[static_cast<size_t>(numbering.Level - 1)];
    if (numbering.Level <= PnLastCachedLookup && cached >= 0)
        return cached;
    int found = FindPnListStyle(reader, numbering);
    if (found < 0)
        found = AddPnListStyle(reader, numbering);
    cached = found;
    return found;
}

bool TDVRTFListImporter::IsEqualListStyle(TDVRTFReader &reader, const TDVListInfo &style,
                                          const TDVRTFList97 &list) const
{
    if (style.Levels.Count() < list.Levels.Count())
        return false;
    for (int i = 0; i < list.Levels.Count(); ++i)
        if (!IsEqualListLevel(*style.Levels.GetItem(i), *list.GetLevel(i), reader.Fonts(), FX))
            return false;
    return true;
}

int TDVRTFListImporter::FindUnusedEqualListStyle(TDVRTFReader &reader, const TDVRTFList97 &list) const
{
    // The styles this import added are all mapped already; only the earlier ones can be unused.
    const TDVListInfos &styles = FLists->Sheet->ListStyles();
    for (int i = 0; i < FLists->FirstNewListStyle; ++i)
        if (!FLists->StyleMapped[static_cast<size_t>(i)] && IsEqualListStyle(reader, *styles.GetItem(i), list))
            return i;
    return -1;
}

int TDVRTFListImporter::FindMappedEqualListStyle(TDVRTFReader &reader, const TDVRTFList97 &list) const
{
    const TDVListInfos &styles = FLists->Sheet->ListStyles();
    for (const int index : FLists->ListMap)
        if (IsEqualListStyle(reader, *styles.GetItem(index), list))
            return index;
    return -1;
}

void TDVRTFListImporter::BuildListMap(TDVRTFReader &reader)
{
    if (FLists->ListMapBuilt || !ActiveMode())
        return;
    FLists->ListMapBuilt = true;
    TDVListInfos &styles = FLists->Sheet->ListStyles();
    FLists->FirstNewListStyle = styles.Count();
    FLists->StyleMapped.assign(static_cast<size_t>(FLists->FirstNewListStyle), false);
    for (int i = 0; i < reader.Lists().Count(); ++i) {
        const TDVRTFList97 &list = *reader.Lists().GetList(i);
        // A list that is only used to start another one afresh numbers with that list's style: its overrides
        // restart the numbering at their first paragraphs.
        int index = OnlyRestartsFirstLevel(reader.ListOverrides(), i) ? FindMappedEqualListStyle(reader, list) : -1;
        if (index >= 0) {
            FLists->ListMap.push_back(index);
            continue;
        }
        index = FindUnusedEqualListStyle(reader, list);
        if (index < 0) {
            TDVListInfo *style = styles.Add();
            style->Standard = false;
            for (int j = 0; j < list.Levels.Count(); ++j)
                FillListLevel(*style->Levels.Add(), *list.GetLevel(j), reader.Fonts(), FX);
            index = styles.Count() - 1;
        } else {
            FLists->StyleMapped[static_cast<size_t>(index)] = true;
        }
        FLists->ListMap.push_back(index);
    }
}

int TDVRTFListImporter::MappedListStyle(int listIndex) const
{
    if (listIndex < 0 || listIndex >= static_cast<int>(FLists->ListMap.size()))
        return -1;
    return FLists->ListMap[static_cast<size_t>(listIndex)];
}

} // namespace dv
