/*
 * Holds a paragraph's formatting while it is copied, changed and reset. Assign shares the border,
 * numbering and tab objects between copies, and the non-const getters detach them through OwnCopy
 * before a change. Tab settings gather in PendingTab until AddTabStop files them by position.
 * Finish and UpdateMarker then settle values that depend on other settings.
 */
#include "richtext/model/rtf/rtf_para_props.h"

#include "richtext/model/rtf/rtf_char_props.h"

namespace dv {

void TDVRTFTabList::Assign(const TDVRTFTabList &source)
{
    Clear();
    for (int i = 0; i < source.Count(); ++i)
        Add(std::make_unique<TDVRTFTab>(*source.GetTab(i)));
}

void TDVRTFTabList::SetStop(const TDVRTFTab &tab)
{
    // Binary search for the first stop not left of the new one. With stops at 100, 200 and 300, a
    // new 200 ends with low at 1 and replaces that stop; a new 250 ends at 2 and is inserted
    // before 300.
    int low = 0;
    int high = Count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (GetTab(middle)->Position < tab.Position)
            low = middle + 1;
        else
            high = middle;
    }
    // In a full list a stop at a new position is dropped silently, while replacing an existing one
    // still works.
    if (low < Count() && GetTab(low)->Position == tab.Position)
        *GetTab(low) = tab;
    else if (Count() < rtf_MaxTabs)
        Insert(low, std::make_unique<TDVRTFTab>(tab));
}

namespace {

// The object for changes: created when missing, copied first when another holder shares it.
template <typename T> T *OwnCopy(std::shared_ptr<T> &shared)
{
    if (!shared) {
        shared = std::make_shared<T>();
    } else if (shared.use_count() > 1) {
        // The other holders keep the old object; only this pointer moves to the copy.
        auto own = std::make_shared<T>();
        own->Assign(*shared);
        shared = std::move(own);
    }
    return shared.get();
}

} // namespace

TDVRTFParaBorder *TDVRTFParaProperties::GetBorder()
{
    return OwnCopy(FBorder);
}

TDVRTFMarkerProperties *TDVRTFParaProperties::GetMarkerProps()
{
    return OwnCopy(FMarkerProps);
}

TDVRTFTabList *TDVRTFParaProperties::GetTabs()
{
    return OwnCopy(FTabs);
}

bool TDVRTFParaProperties::HasBorder() const
{
    return FBorder && FBorder->IsVisible();
}

bool TDVRTFParaProperties::HasTabs() const
{
    return FTabs && !FTabs->IsEmpty();
}

void TDVRTFParaProperties::AddTabStop(int32_t position)
{
    PendingTab.Position = position;
    if (!PendingTab.IsListTab)
        GetTabs()->SetStop(PendingTab);
    // Alignment and leader hold for one position, so the next definition starts from defaults,
    // after a list tab too.
    PendingTab = TDVRTFTab();
}

void TDVRTFParaProperties::Reset()
{
    LeftIndent = 0;
    RightIndent = 0;
    FirstIndent = 0;
    SpaceBefore = 0;
    SpaceAfter = 0;
    Alignment = 0;
    CurBorderSide = 0;
    LineSpacing = 240;
    LineSpacingMulti = 1;
    Color = bv::clNone;
    // The flag spares these two for a single reset, as it is cleared further down.
    if (!KeepNesting) {
        NestingLevel = 1;
        InTable = false;
    }
    Shading = 0;
    ShadingColor = 0;
    ListOverrideIndex = -1;
    ListLevel = 0;
    KeepLinesTogether = false;
    KeepWithNext = false;
    RightToLeft = false;
    PageBreakBefore = false;
    StyleNumber = 0;
    ContextualSpacing = false;
    NoTableEv = false;
    KeepNesting = false;
    PendingTab = TDVRTFTab();
    FBorder.reset();
    FMarkerProps.reset();
    FTabs.reset();
}

void TDVRTFParaProperties::Assign(const TDVRTFParaProperties &source)
{
    if (&source == this)
        return;
    LeftIndent = source.LeftIndent;
    RightIndent = source.RightIndent;
    FirstIndent = source.FirstIndent;
    SpaceBefore = source.SpaceBefore;
    SpaceAfter = source.SpaceAfter;
    Alignment = source.Alignment;
    CurBorderSide = source.CurBorderSide;
    LineSpacing = source.LineSpacing;
    LineSpacingMulti = source.LineSpacingMulti;
    Color = source.Color;
    NestingLevel = source.NestingLevel;
    InTable = source.InTable;
    Shading = source.Shading;
    ShadingColor = source.ShadingColor;
    ListOverrideIndex = source.ListOverrideIndex;
    ListLevel = source.ListLevel;
    KeepLinesTogether = source.KeepLinesTogether;
    KeepWithNext = source.KeepWithNext;
    RightToLeft = source.RightToLeft;
    PageBreakBefore = source.PageBreakBefore;
    StyleNumber = source.StyleNumber;
    ContextualSpacing = source.ContextualSpacing;
    NoTableEv = source.NoTableEv;
    KeepNesting = source.KeepNesting;
    PendingTab = source.PendingTab;
    FBorder = source.FBorder;
    FMarkerProps = source.FMarkerProps;
    // An empty list is not shared: the copy holds none, and GetTabs creates one when a stop is
    // added.
    if (source.HasTabs())
        FTabs = source.FTabs;
    else
        FTabs.reset();
}

void TDVRTFParaProperties::Finish()
{
    if (Shading != 0) {
        Color = MixShadingColor(Color, ShadingColor, Shading);
        // Zero marks the mixing as done, so a second call does not tint the colour again.
        Shading = 0;
    }
}

void TDVRTFParaProperties::UpdateMarker(const TDVRTFCharProperties &charProps)
{
    // Tested on the field, since GetMarkerProps would create numbering for a paragraph that has
    // none.
    if (!FMarkerProps)
        return;
    TDVRTFMarkerProperties &marker = *GetMarkerProps();
    if (!(marker.FixedSet & rtf_mf_Font))
        marker.FontIndex = charProps.FontIndex;
    marker.TakeUnfixedFormat(charProps, rtf_fs_Bold | rtf_fs_Italic | rtf_fs_StrikeOut);
}

} // namespace dv
