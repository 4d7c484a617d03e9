#pragma once

#include "base/color.h"
#include "richtext/model/base/dv_list.h"
#include "richtext/model/rtf/rtf_border.h"
#include "richtext/model/rtf/rtf_marker_props.h"

#include <cstdint>
#include <memory>

namespace dv {

class TDVRTFCharProperties;

// A tab stop of a paragraph, or the definition of one whose position is still to come.
class TDVRTFTab
{
public:
    int32_t Position = 0; // twips
    uint8_t Align = 0;    // 0 left, 1 right, 2 centre, 3 decimal
    uint8_t Leader = 0;   // 0 none, 1 dots, 2 middle dots, 3 hyphens, 4 underline, 5 equal signs
    bool IsListTab = false;
};

// Tab stops by ascending position, at most one at a position.
class TDVRTFTabList : public TDVList<TDVRTFTab>
{
public:
    // A paragraph holds at most this many tab stops; every group copies them, so an unbounded list would make
    // nesting quadratic.
    static constexpr int rtf_MaxTabs = 256;

    TDVRTFTab *GetTab(int index) const { return Items(index); }
    void Assign(const TDVRTFTabList &source);
    // Sets the stop: it replaces a stop at the same position (paragraphs that repeat their tab keywords
    // without \pard set the same stops again), else it joins at its place while the list has room.
    void SetStop(const TDVRTFTab &tab);
};

// Paragraph properties of a group.
class TDVRTFParaProperties
{
public:
    TDVRTFParaProperties() { Reset(); }
    TDVRTFParaProperties(const TDVRTFParaProperties &) = delete;
    TDVRTFParaProperties &operator=(const TDVRTFParaProperties &) = delete;

    int32_t LeftIndent = 0; // twips
    int32_t RightIndent = 0;
    int32_t FirstIndent = 0;
    int32_t SpaceBefore = 0;
    int32_t SpaceAfter = 0;
    uint8_t Alignment = 0; // 0 left, 1 right, 2 centre, 3 justify
    uint8_t CurBorderSide = 0;
    int32_t LineSpacing = 240; // twips
    uint8_t LineSpacingMulti = 1;
    bv::TColor Color = bv::clNone; // background
    int32_t NestingLevel = 1;
    bool InTable = false;
    int32_t Shading = 0; // hundredths of a percent of the shading colour over the background
    bv::TColor ShadingColor = 0;
    int32_t ListOverrideIndex = -1;
    int32_t ListLevel = 0;
    bool KeepLinesTogether = false;
    bool KeepWithNext = false;
    bool PageBreakBefore = false; // the paragraph begins a new page
    bool RightToLeft = false;     // the paragraph reads right to left (\rtlpar; \ltrpar is the default)
    // The paragraph style (\s) and whether its spaces before and after are left out next to a paragraph of
    // the same style (\contextualspacing).
    int32_t StyleNumber = 0;
    bool ContextualSpacing = false;
    bool NoTableEv = false;   // while set, text does not close open tables
    bool KeepNesting = false; // the next reset keeps the nesting level and the in-table flag
    // Alignment, leader and list-tab flag given for the next tab position.
    TDVRTFTab PendingTab;

    // The border, numbering and tab list for changes: each is created when missing and made this object's
    // own when shared with a copy.
    TDVRTFParaBorder *GetBorder();
    TDVRTFMarkerProperties *GetMarkerProps();
    TDVRTFTabList *GetTabs();
    bool HasBorder() const;
    bool HasMarkerProps() const { return FMarkerProps != nullptr; }
    bool HasTabs() const;
    const TDVRTFParaBorder *Border() const { return FBorder.get(); }
    const TDVRTFMarkerProperties *MarkerProps() const { return FMarkerProps.get(); }
    const TDVRTFTabList *Tabs() const { return FTabs.get(); }

    // Ends the pending tab definition at a position: a tab stop there unless it is a list tab (the list's
    // marker gap, not a stop of the text).
    void AddTabStop(int32_t position);
    // Ends the pending tab definition with a bar tab: a line drawn at a position, no stop for text.
    void AddBarTab() { PendingTab = TDVRTFTab(); }

    void Reset();
    void Assign(const TDVRTFParaProperties &source);
    // Before the paragraph's text is reported: a shading is mixed into the background.
    void Finish();
    // The numbering takes colour, font, size, bold, italic and strike-out from the text, except what
    // its fixed set holds.
    void UpdateMarker(const TDVRTFCharProperties &charProps);

private:
    // Shared between the copies that groups make until one of them changes them: every open group holds a
    // copy, and deep nesting must stay cheap per level.
    std::shared_ptr<TDVRTFParaBorder> FBorder;
    std::shared_ptr<TDVRTFMarkerProperties> FMarkerProps;
    std::shared_ptr<TDVRTFTabList> FTabs;
};

} // namespace dv
