/*
 * Maps the paragraph properties of the reader's current group to the index of a paragraph style in
 * FStyle. Depending on FOptions.ParaStyleMode, the answer is a fixed style, the best-scoring one,
 * or an equal one that is added when none is found. Scoring tolerates differences, while the
 * equality search narrows the styles by a hash key and then checks what the key leaves out. Both
 * compare in pixels, after conversion with FX. Finding and adding must derive their values in the
 * same way, or a style added for one paragraph would not be found for the next. Two further
 * methods derive style variants for tables and for paragraphs without spacing.
 */
#include "richtext/model/base/similarity.h"
#include "richtext/model/rtf/rtf_reader.h"
#include "richtext/model/styles/find_or_add_style.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"
#include "richtext/view/rtfimport/rtf_style_matching.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace dv {

namespace {

// Line spacing of an RTF paragraph in percent (\sl in twips over 240 twips of a single line); the
// 64-bit product keeps a hostile \sl from overflowing.
int32_t LineSpacingPercent(int32_t sl)
{
    // The sign of \sl is dropped and the division truncates: 360 and -360 both give 150, and 250
    // gives 104.
    const int64_t percent = std::llabs(static_cast<int64_t>(sl)) * 100 / 240;
    return static_cast<int32_t>(std::min<int64_t>(percent, std::numeric_limits<int32_t>::max()));
}

const TDVRTFParaProperties &ParaOf(const TDVRTFReader &reader)
{
    // These are the properties of the group the reader is in now, so the matcher has to be asked
    // before the reader leaves that group or changes them.
    return reader.GroupState().ParaProps;
}

// Sides are numbered 0 left, 1 top, 2 right, 3 bottom, the same order as the Visible and Offsets
// arrays of an imported border. Any other number is taken as bottom.
bool SideVisible(const TDVBooleanRect &visible, int side)
{
    switch (side) {
    case 0:
        return visible.Left;
    case 1:
        return visible.Top;
    case 2:
        return visible.Right;
    default:
        return visible.Bottom;
    }
}

int32_t OffsetOf(const TDVRect &offsets, int side)
{
    switch (side) {
    case 0:
        return offsets.Left;
    case 1:
        return offsets.Top;
    case 2:
        return offsets.Right;
    default:
        return offsets.Bottom;
    }
}

// Adds nothing when the paragraph has no multiple line spacing, so that every style is equal in
// this respect.
int32_t ScoreLineSpacing(const TParaInfo &style, const TDVRTFParaProperties &para)
{
    if (para.LineSpacingMulti == 0)
        return 0;
    // Spacing below a single line counts as single here: \sl120 gives 50 and is scored as 100.
    const int32_t percent = std::max(LineSpacingPercent(para.LineSpacing), 100);
    if (style.LineSpacingType == dvlsSpaceBetween) {
        // A style with a real gap between lines can't stand for a percentage, so the penalty
        // pushes it behind styles that are otherwise similar. A gap of 0 or 1 passes as single
        // spacing and earns the 5000 only when the paragraph is single spaced too.
        if (style.LineSpacing > 1)
            return -20000;
        return percent <= 100 ? 5000 : 0;
    }
    return ScoreValueSimilarity(percent, std::max(style.LineSpacing, 100), 5000);
}

// Stricter than ScoreLineSpacing: apart from values below 100, which all count as the same, the
// percentages must agree exactly. A style of 90 equals a paragraph of 80, but 104 does not equal
// 100.
bool IsEqualLineSpacing(const TParaInfo &style, const TDVRTFParaProperties &para)
{
    if (para.LineSpacingMulti == 0)
        return true;
    const int32_t percent = LineSpacingPercent(para.LineSpacing);
    // A gap of 0 or 1 between lines looks like single spacing, so it matches any percentage up to
    // 100.
    if (style.LineSpacingType == dvlsSpaceBetween)
        return style.LineSpacing < 2 && percent < 101;
    return style.LineSpacing == percent || (style.LineSpacing <= 99 && percent <= 99);
}

// One side of an RTF border against the style's border.
int32_t ScoreBorderSide(const TDVBorder &border, bool styleSideVisible, const TDVRTFBorderSide *side, double x,
                        bool rightOrBottom)
{
    // When the paragraph has no line on this side, a style that shows none there either gets the
    // full 20000. That is more than the base of 5000 for two visible lines, whose remaining points
    // depend on how alike they are.
    if (side == nullptr || side->BorderType == 0)
        return border.Style == dvbNone || !styleSideVisible ? 20000 : 0;
    if (border.Style == dvbNone || !styleSideVisible)
        return 0;
    const TDVImportedBorderLine line = ConvertRTFBorder(side->BorderType, side->LineWidth(), rightOrBottom, x);
    int32_t score = 5000 + ScoreValueSimilarity(line.Width, border.Width, 1000) +
                    ScoreValueSimilarity(line.InternalWidth, border.InternalWidth, 1000) +
                    ScoreColorSimilarity(border.Color, side->Color, 3333, 3000);
    if (line.Style == border.Style)
        score += 1000;
    return score;
}

// A paragraph without a border equals only a style whose border style is dvbNone; a border with
// all its sides hidden does not count as none.
bool IsEqualParaBorder(const TDVBorder &border, const TDVImportedParaBorder &imported)
{
    if (!imported.HasBorder)
        return border.Style == dvbNone;
    if (border.Style != imported.Line.Style || border.Width != imported.Line.Width || border.Color != imported.Color)
        return false;
    // The inner width separates the lines of a multiple border, so it is not compared for
    // dvbSingle.
    if (border.Style != dvbSingle && border.InternalWidth != imported.Line.InternalWidth)
        return false;
    // Offsets are compared on hidden sides too, so two borders that look alike can still be
    // different here.
    for (int side = 0; side < 4; ++side)
        if (SideVisible(border.VisibleBorders, side) != imported.Visible[side] ||
            OffsetOf(border.BorderOffsets, side) != imported.Offsets[side])
            return false;
    return true;
}

} // namespace

// Kinds 1 and 3 both become right-aligned tabs, and unknown kinds become left-aligned. Scoring,
// comparing, hashing and adding all go through this function, so a tab of kind 3 finds the style
// that was added for it.
TDVTabAlign GetTabAlign(uint8_t kind)
{
    switch (kind) {
    case 1:
    case 3:
        return dvtaRight;
    case 2:
        return dvtaCenter;
    default:
        return dvtaLeft;
    }
}

// An unknown leader gives an empty text, the same as no leader.
QString GetTabLeaderText(uint8_t leader)
{
    switch (leader) {
    case 1:
        return QStringLiteral(".");
    case 2:
        return QString(QChar(0xB7));
    case 3:
        return QStringLiteral("-");
    case 4:
        return QStringLiteral("_");
    case 5:
        return QStringLiteral("=");
    default:
        return QString();
    }
}

// Since the lengths are converted before any comparison, indents that differ in twips but give the
// same pixel value share one style.
TDVRTFStyleMatcher::ParaLengths TDVRTFStyleMatcher::ReadParaLengths(const TDVRTFReader &reader) const
{
    const TDVRTFParaProperties &para = ParaOf(reader);
    return ParaLengths{TwipsToPixels(para.LeftIndent, FX), TwipsToPixels(para.RightIndent, FX),
                       TwipsToPixels(para.FirstIndent, FX), TwipsToPixels(para.SpaceBefore, FX),
                       TwipsToPixels(para.SpaceAfter, FX)};
}

// Raises each indent and space to at least the border's offset on that side plus its total width
// less one, so that the border has room. With a total width of 3 and a left offset of 4, a left
// indent of 2 becomes 6, while one of 10 stays. FindEqualParaStyle and AddImportedParaStyle must
// both apply this, because the added style stores the raised values.
void TDVRTFStyleMatcher::FitIndentsToBorder(ParaLengths &lengths, const TDVImportedParaBorder &border)
{
    if (!border.HasBorder)
        return;
    const int32_t d = border.TotalWidth() - 1;
    lengths.Left = std::max(lengths.Left, border.Offsets[0] + d);
    lengths.Before = std::max(lengths.Before, border.Offsets[1] + d);
    lengths.Right = std::max(lengths.Right, border.Offsets[2] + d);
    lengths.After = std::max(lengths.After, border.Offsets[3] + d);
}

int TDVRTFStyleMatcher::GetImportParaStyle(TDVRTFReader &reader)
{
    switch (FOptions.ParaStyleMode) {
    case dvrsUseSpecified:
        return FOptions.GetParaStyleNo();
    case dvrsUseClosest:
        return FindClosestParaStyle(reader);
    case dvrsAddIfNeeded:
        break;
    }
    // The border is converted once and handed to both steps, so the search and the new style work
    // from the same values.
    const TDVImportedParaBorder border = GetImportParaBorder(ParaOf(reader).Border(), FX);
    const int found = FindEqualParaStyle(reader, border);
    return found >= 0 ? found : AddImportedParaStyle(reader, border);
}

// Compares tabs by their place in the two lists, not by nearest position, so one extra tab at the
// front shifts all the pairs after it. When the style sheet replaces tabs by spaces (SpacesInTab
// above 0), tab stops don't matter and the score is 0.
int32_t TDVRTFStyleMatcher::ScoreTabs(const TParaInfo &style, const TDVRTFReader &reader) const
{
    if (FStyle->SpacesInTab > 0)
        return 0;
    const TDVRTFTabList *tabs = ParaOf(reader).Tabs();
    const int rtfCount = tabs != nullptr ? tabs->Count() : 0;
    const int styleCount = style.Tabs.Count();
    const int n = std::min(rtfCount, styleCount);
    int32_t score = 0;
    for (int i = 0; i < n; ++i) {
        const TDVRTFTab &tab = *tabs->GetTab(i);
        const TDVTabInfo &own = *style.Tabs.GetItem(i);
        score += ScoreValueSimilarity(TwipsToPixels(tab.Position, FX), own.Position(), 200);
        if (GetTabAlign(tab.Align) == own.Align())
            score += 100;
        if (GetTabLeaderText(tab.Leader) == own.Leader())
            score += 50;
    }
    // Each tab without a partner costs 400. With three tabs in the style and one in the paragraph,
    // n is 1 and 800 is taken off.
    return score - 400 * (styleCount - n) - 400 * (rtfCount - n);
}

// Confirms what TabsKey only suggests, since different tab lists can have the same hash.
bool TDVRTFStyleMatcher::IsEqualTabs(const TParaInfo &style, const TDVRTFReader &reader) const
{
    if (FStyle->SpacesInTab > 0)
        return true;
    const TDVRTFTabList *tabs = ParaOf(reader).Tabs();
    const int rtfCount = tabs != nullptr ? tabs->Count() : 0;
    if (rtfCount != style.Tabs.Count())
        return false;
    for (int i = 0; i < rtfCount; ++i) {
        const TDVRTFTab &tab = *tabs->GetTab(i);
        const TDVTabInfo &own = *style.Tabs.GetItem(i);
        if (own.Position() != TwipsToPixels(tab.Position, FX) || own.Align() != GetTabAlign(tab.Align) ||
            own.Leader() != GetTabLeaderText(tab.Leader))
            return false;
    }
    return true;
}

// Folds the tabs into one hash, each result seeding the next, so their order counts. Both
// overloads must feed the same values in the same order; otherwise equal tabs would get different
// keys and FindEqualParaStyle would miss the style.
std::size_t TDVRTFStyleMatcher::TabsKey(const TParaInfo &style) const
{
    std::size_t key = 0;
    if (FStyle->SpacesInTab > 0)
        return key;
    for (int i = 0; i < style.Tabs.Count(); ++i) {
        const TDVTabInfo &tab = *style.Tabs.GetItem(i);
        key = qHashMulti(key, tab.Position(), static_cast<int>(tab.Align()), tab.Leader());
    }
    return key;
}

std::size_t TDVRTFStyleMatcher::TabsKey(const TDVRTFReader &reader) const
{
    std::size_t key = 0;
    const TDVRTFTabList *tabs = ParaOf(reader).Tabs();
    // A missing tab list gives 0, the same key as a style without tabs.
    if (FStyle->SpacesInTab > 0 || tabs == nullptr)
        return key;
    for (int i = 0; i < tabs->Count(); ++i) {
        const TDVRTFTab &tab = *tabs->GetTab(i);
        key = qHashMulti(key, TwipsToPixels(tab.Position, FX), static_cast<int>(GetTabAlign(tab.Align)),
                         GetTabLeaderText(tab.Leader));
    }
    return key;
}

// Alignment and text direction weigh 50000 each, so that they outweigh small differences in
// indents and spacing, which have a weight of 1000 each.
int32_t TDVRTFStyleMatcher::ScoreParaStyle(const TParaInfo &style, const TDVRTFReader &reader) const
{
    const TDVRTFParaProperties &para = ParaOf(reader);
    const ParaLengths lengths = ReadParaLengths(reader);
    // The style's border width is added to the paragraph's four outer distances before they are
    // compared with the style's. The first-line indent is relative to the left one and is compared
    // as it is.
    const int32_t b = style.Border.GetTotalWidth();
    int32_t score = 0;
    if (style.Alignment == para.Alignment)
        score += 50000;
    if ((style.BiDiMode == dvbdRightToLeft) == para.RightToLeft)
        score += 50000;
    score += ScoreValueSimilarity(lengths.Left + b, style.LeftIndent, 1000);
    score += ScoreValueSimilarity(lengths.Right + b, style.RightIndent, 1000);
    score += ScoreValueSimilarity(lengths.First, style.FirstIndent, 1000);
    score += ScoreValueSimilarity(lengths.Before + b, style.SpaceBefore, 1000);
    score += ScoreValueSimilarity(lengths.After + b, style.SpaceAfter, 1000);
    score += ScoreColorSimilarity(style.Background.Color, para.Color, 10000, 50000);
    if (style.HasOption(dvpaoKeepLinesTogether) == para.KeepLinesTogether)
        score += 500;
    if (style.HasOption(dvpaoKeepWithNext) == para.KeepWithNext)
        score += 500;
    score += ScoreLineSpacing(style, para);
    if (!para.HasBorder())
        return style.Border.Style == dvbNone ? score + 20000 : score;
    const TDVRTFParaBorder &border = *para.Border();
    for (int side = 0; side < 4; ++side) {
        const TDVRTFBorderSide *s = border.FindSide(side);
        score += ScoreValueSimilarity(s != nullptr ? TwipsToPixels(s->Spacing, FX) : 0,
                                      OffsetOf(style.Border.BorderOffsets, side), 1000);
    }
    for (int side = 0; side < 4; ++side)
        score += ScoreBorderSide(style.Border, SideVisible(style.Border.VisibleBorders, side), border.FindSide(side),
                                 FX, side >= 2);
    return score + ScoreTabs(style, reader);
}

// Only a score above 0 replaces the start value, so style 0 is the answer when no allowed style
// reaches one, even if style 0 itself is not allowed. On a tie the earlier style wins.
int TDVRTFStyleMatcher::FindClosestParaStyle(TDVRTFReader &reader) const
{
    const TParaInfos &styles = FStyle->ParaStyles();
    int best = 0;
    int32_t bestScore = 0;
    for (int i = 0; i < styles.Count(); ++i) {
        if (!IsStyleAllowed(i, false))
            continue;
        const int32_t score = ScoreParaStyle(*styles.GetItem(i), reader);
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

std::size_t TDVRTFStyleMatcher::ParaKey::Hash::operator()(const ParaKey &key) const
{
    const ParaLengths &lengths = key.Lengths;
    return qHashMulti(0, key.Alignment, key.RightToLeft, lengths.Left, lengths.Right, lengths.First, lengths.Before,
                      lengths.After, key.Color, key.Keep, key.KeepNext, key.Tabs);
}

// Line spacing and border are not part of the key: different spacings below 100 count as equal,
// which a hash can't express, and the border has its own comparison rules. They are checked on
// each candidate instead. Answers -1 when no candidate passes.
int TDVRTFStyleMatcher::FindEqualParaStyle(TDVRTFReader &reader, const TDVImportedParaBorder &border) const
{
    const TDVRTFParaProperties &para = ParaOf(reader);
    ParaLengths lengths = ReadParaLengths(reader);
    FitIndentsToBorder(lengths, border);
    const TParaInfos &styles = FStyle->ParaStyles();
    const ParaKey key{para.Alignment,         para.RightToLeft,  lengths,        para.Color,
                      para.KeepLinesTogether, para.KeepWithNext, TabsKey(reader)};
    // Must list the style's values in the same order and meaning as key above. The style's own
    // indents are taken unchanged, because key already holds the ones raised for the border.
    const auto keyOf = [this, &styles](int i) {
        const TParaInfo &style = *styles.GetItem(i);
        const ParaLengths own{style.LeftIndent, style.RightIndent, style.FirstIndent, style.SpaceBefore,
                              style.SpaceAfter};
        return ParaKey{
            style.Alignment,        style.BiDiMode == dvbdRightToLeft,       own,
            style.Background.Color, style.HasOption(dvpaoKeepLinesTogether), style.HasOption(dvpaoKeepWithNext),
            TabsKey(style)};
    };
    for (int i : FParaLookup.Candidates(&styles, styles.Count(), key, keyOf)) {
        const TParaInfo &style = *styles.GetItem(i);
        if (IsEqualLineSpacing(style, para) && IsEqualTabs(style, reader) && IsEqualParaBorder(style.Border, border))
            return i;
    }
    return -1;
}

// Copies what FindEqualParaStyle compares; whatever the paragraph leaves open keeps the default of
// a new style. Call it only after that search has failed, or the sheet gets duplicates.
int TDVRTFStyleMatcher::AddImportedParaStyle(TDVRTFReader &reader, const TDVImportedParaBorder &border)
{
    const TDVRTFParaProperties &para = ParaOf(reader);
    ParaLengths lengths = ReadParaLengths(reader);
    FitIndentsToBorder(lengths, border);
    TParaInfo *style = FStyle->ParaStyles().Add();
    style->Standard = false;
    style->Alignment = static_cast<TDVAlignment>(para.Alignment);
    if (para.RightToLeft)
        style->BiDiMode = dvbdRightToLeft;
    style->FirstIndent = lengths.First;
    style->LeftIndent = lengths.Left;
    style->RightIndent = lengths.Right;
    style->SpaceBefore = lengths.Before;
    style->SpaceAfter = lengths.After;
    if (para.LineSpacingMulti != 0)
        style->LineSpacing = LineSpacingPercent(para.LineSpacing);
    style->Background.Color = para.Color;
    style->Options.Set(dvpaoKeepLinesTogether, para.KeepLinesTogether);
    style->Options.Set(dvpaoKeepWithNext, para.KeepWithNext);
    // Tabs are copied even when SpacesInTab makes the comparison ignore them.
    if (const TDVRTFTabList *tabs = para.Tabs()) {
        for (int i = 0; i < tabs->Count(); ++i) {
            const TDVRTFTab &tab = *tabs->GetTab(i);
            TDVTabInfo *own = style->Tabs.Add();
            own->SetPosition(TwipsToPixels(tab.Position, FX));
            own->SetLeader(GetTabLeaderText(tab.Leader));
            own->SetAlign(GetTabAlign(tab.Align));
        }
    }
    if (border.HasBorder) {
        style->Border.Style = border.Line.Style;
        style->Border.Width = border.Line.Width;
        style->Border.InternalWidth = border.Line.InternalWidth;
        style->Border.Color = border.Color;
        style->Border.VisibleBorders.Left = border.Visible[0];
        style->Border.VisibleBorders.Top = border.Visible[1];
        style->Border.VisibleBorders.Right = border.Visible[2];
        style->Border.VisibleBorders.Bottom = border.Visible[3];
        style->Border.BorderOffsets.Left = border.Offsets[0];
        style->Border.BorderOffsets.Top = border.Offsets[1];
        style->Border.BorderOffsets.Right = border.Offsets[2];
        style->Border.BorderOffsets.Bottom = border.Offsets[3];
    }
    return FStyle->ParaStyles().Count() - 1;
}

// The plain case, left-aligned without indent, is remembered in FLeftTableParaStyle after the
// first call; other combinations are worked out on each call. Alignment and indent affect the
// result only in the dvrsAddIfNeeded mode; the specified style or style 0 is used as it is.
int TDVRTFStyleMatcher::GetTableParaStyle(TDVAlignment alignment, int32_t leftIndent)
{
    const bool plainLeft = alignment == dvaLeft && leftIndent == 0;
    if (plainLeft && FLeftTableParaStyle >= 0)
        return FLeftTableParaStyle;
    int result = 0;
    switch (FOptions.ParaStyleMode) {
    case dvrsUseSpecified:
        result = FOptions.GetParaStyleNo();
        break;
    case dvrsUseClosest:
        break;
    case dvrsAddIfNeeded: {
        TParaInfos &styles = FStyle->ParaStyles();
        const TParaInfo &first = *styles.GetItem(0);
        // Style 0 itself serves when it already has the wanted alignment and indents, which avoids
        // a needless copy.
        if (first.LeftIndent == leftIndent && first.RightIndent == 0 && first.FirstIndent == 0 &&
            first.Alignment == alignment)
            break;
        // The rest, such as spacing and background, comes from style 0, so table paragraphs differ
        // from it only in alignment and indents.
        TParaInfo wanted;
        wanted.Assign(first);
        wanted.LeftIndent = leftIndent;
        wanted.RightIndent = 0;
        wanted.FirstIndent = 0;
        wanted.Alignment = alignment;
        result = FindOrAddStyle(FStyle->ParaStyles(), 0, wanted, dvpiAllProperties);
        break;
    }
    }
    if (plainLeft)
        FLeftTableParaStyle = result;
    return result;
}

// Answers paraNo itself when there is nothing to remove. With before set, after not set, and a
// style whose SpaceBefore is 0 and SpaceAfter is 8, no style is looked for or added.
int TDVRTFStyleMatcher::ParaStyleWithoutSpace(int paraNo, bool before, bool after)
{
    const TParaInfos &styles = FStyle->ParaStyles();
    // Only dvrsAddIfNeeded may add styles; in the other modes the paragraph keeps its spaces. An
    // index outside the sheet is handed back unchanged.
    if (FOptions.ParaStyleMode != dvrsAddIfNeeded || paraNo < 0 || paraNo >= styles.Count())
        return paraNo;
    const TParaInfo &style = *styles.GetItem(paraNo);
    // A border keeps its spaces: they hold the border's distance from the text.
    if (style.Border.Style != dvbNone || (!(before && style.SpaceBefore != 0) && !(after && style.SpaceAfter != 0)))
        return paraNo;
    // The change is made on a copy, because other paragraphs may use the same style and must keep
    // their spaces.
    TParaInfo wanted;
    wanted.Assign(style);
    if (before)
        wanted.SpaceBefore = 0;
    if (after)
        wanted.SpaceAfter = 0;
    return FindOrAddStyle(FStyle->ParaStyles(), 0, wanted, dvpiAllProperties);
}

} // namespace dv
