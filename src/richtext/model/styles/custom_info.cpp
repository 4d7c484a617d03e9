/*
 * Holds what the style kinds share: copying, default comparisons and key-value storage for one
 * style, and finding and merging for a collection. MergeStyles lets the chosen mode fill mapping
 * and add styles, and only then translates the links of the added ones. The collection decides
 * what to match or add, while virtual methods of the styles judge equality and similarity, so a
 * style kind changes merging by overriding those.
 */
#include "richtext/model/styles/custom_info.h"

#include "richtext/model/styles/style_ini.h"
#include "richtext/model/styles/style_switches.h"

#include <vector>

namespace dv {

void TCustomDVInfo::Assign(const TDVPersistent &source)
{
    const auto *info = dynamic_cast<const TCustomDVInfo *>(&source);
    if (!info) {
        TDVPersistent::Assign(source);
        return;
    }
    StyleName = info->StyleName;
    BaseStyleNo = info->BaseStyleNo;
    Standard = info->Standard;
    StyleTemplateId = info->StyleTemplateId;
}

bool TCustomDVInfo::EqualsStyle(const TCustomDVInfo &, bool, bool) const
{
    return false;
}

// With this answer a style kind that does not override it never matches in MergeSmart, so its
// incoming styles are added.
bool TCustomDVInfo::EqualsStyleMapped(const TCustomDVInfo &, const TDVIntegerList &)
{
    return false;
}

int32_t TCustomDVInfo::SimilarityTo(const TCustomDVInfo &) const
{
    return 0;
}

bool TCustomDVInfo::MergeMapPassAccepts(int, const TCustomDVInfo &) const
{
    return true;
}

void TCustomDVInfo::TranslateMergedReferences(const TDVIntegerList &mapping, const TDVIntegerList *)
{
    if (BaseStyleNo >= 0)
        BaseStyleNo = mapping[BaseStyleNo];
}

void TCustomDVInfo::WriteInfoToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const
{
    ini.WriteString(section, IniKey(pattern, QStringLiteral("StyleName")), StyleName);
    // The defaults -1 and 1 must stay the ones ReadInfoFromIni uses, since a value equal to its
    // default leaves no key behind. StyleTemplateId is not stored in this form.
    IniWriteIntIfChanged(ini, section, IniKey(pattern, QStringLiteral("BaseStyleNo")), BaseStyleNo, -1);
    IniWriteIntIfChanged(ini, section, IniKey(pattern, QStringLiteral("Standard")), Standard ? 1 : 0, 1);
}

void TCustomDVInfo::ReadInfoFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern,
                                    const QString &defaultName)
{
    StyleName = ini.ReadString(section, IniKey(pattern, QStringLiteral("StyleName")), defaultName);
    BaseStyleNo = ini.ReadInteger(section, IniKey(pattern, QStringLiteral("BaseStyleNo")), -1);
    Standard = ini.ReadInteger(section, IniKey(pattern, QStringLiteral("Standard")), 1) != 0;
}

bool TCustomDVInfo::StyleNamesAgree(const TCustomDVInfo &value) const
{
    return !StyleNamesMatter || StyleName == value.StyleName;
}

TCustomDVInfos::TCustomDVInfos(ItemFactory itemClass, TDVStyle *owner)
    : TDVCollection(std::move(itemClass)), FOwner(owner)
{
}

void TCustomDVInfos::AssignToStrings(QStringList &names) const
{
    names.clear();
    for (int i = 0; i < Count(); ++i)
        names.append(Info(i)->StyleName);
}

TCustomDVInfo *TCustomDVInfos::ItemOrPlaceholder(int index) const
{
    if (index >= 0 && index < Count())
        return Info(index);
    // Style 0 is copied only when the placeholder is first needed, so later changes to style 0 do
    // not reach it, and every outside index gets the same object.
    if (!FPlaceholder) {
        std::unique_ptr<TDVCollectionItem> item = CreateItem();
        auto *info = dynamic_cast<TCustomDVInfo *>(item.get());
        if (!info)
            throw EDocViewError("The style class does not make styles");
        // Ownership moves to FPlaceholder only after the cast has succeeded; until then item owns
        // the object and frees it if the throw above is taken.
        item.release();
        FPlaceholder.reset(info);
        if (Count() > 0)
            FPlaceholder->Assign(*Info(0));
        MarkPlaceholder(*FPlaceholder);
    }
    return FPlaceholder.get();
}

int TCustomDVInfos::FindStyle(int baseIndex, const std::function<bool(const TCustomDVInfo &)> &matches) const
{
    if (matches(*Info(baseIndex)))
        return baseIndex;
    for (int i = 0; i < Count(); ++i)
        if (i != baseIndex && matches(*Info(i)))
            return i;
    return -1;
}

bool TCustomDVInfos::ClaimsMergeMatch(const TCustomDVInfo &) const
{
    return false;
}

void TCustomDVInfos::AdoptMergedStyle(TCustomDVInfo &, TCustomDVInfo &) const {}

TCustomDVInfo *TCustomDVInfos::AddAssigned(const TCustomDVInfo &incoming)
{
    auto *added = static_cast<TCustomDVInfo *>(AddItem());
    added->Assign(incoming);
    return added;
}

void TCustomDVInfos::MergeStyles(TCustomDVInfos &source, int mode, TDVIntegerList &mapping,
                                 const TDVIntegerList *textStyleMapping)
{
    mapping.Clear();
    const int oldCount = Count();
    switch (mode) {
    case MergeSmart:
        MergeSmartly(source, mapping);
        break;
    case MergeMap:
        MergeByMapping(source, mapping);
        break;
    case MergeAppend:
        MergeByAppending(source, mapping);
        break;
    default:
        break;
    }
    // This waits until mapping is complete because a link may point to a later source style. With
    // 5 styles here and 3 appended, mapping is 5, 6, 7, and an added style with BaseStyleNo 2 ends
    // up with 7. MergeMap adds nothing, so the loop does not run.
    for (int i = oldCount; i < Count(); ++i) {
        TCustomDVInfo *added = Info(i);
        if (MergedStylesNotStandard)
            added->Standard = false;
        added->TranslateMergedReferences(mapping, textStyleMapping);
    }
}

void TCustomDVInfos::MergeSmartly(TCustomDVInfos &source, TDVIntegerList &mapping)
{
    std::vector<bool> claimed;
    const auto isFree = [&claimed](int index) {
        return index >= static_cast<int>(claimed.size()) || !claimed[static_cast<size_t>(index)];
    };
    for (int i = 0; i < source.Count(); ++i) {
        TCustomDVInfo *incoming = source.Info(i);
        int match = -1;
        // The same position is tried first, so among several equal styles the one at index i is
        // preferred. At this point mapping covers only source styles 0 .. i - 1.
        if (i < Count() && isFree(i) && incoming->EqualsStyleMapped(*Info(i), mapping))
            match = i;
        for (int k = 0; match < 0 && k < Count(); ++k)
            if (isFree(k) && incoming->EqualsStyleMapped(*Info(k), mapping))
                match = k;
        if (match < 0) {
            AdoptMergedStyle(*AddAssigned(*incoming), *incoming);
            match = Count() - 1;
        }
        mapping.Add(match);
        if (ClaimsMergeMatch(*incoming)) {
            if (match >= static_cast<int>(claimed.size()))
                claimed.resize(static_cast<size_t>(match) + 1, false);
            claimed[static_cast<size_t>(match)] = true;
        }
    }
}

int TCustomDVInfos::MostSimilar(const TCustomDVInfo &incoming) const
{
    int best = -1;
    int32_t bestScore = 0;
    const auto visit = [&](int pass) {
        for (int k = 0; k < Count(); ++k) {
            const TCustomDVInfo &candidate = *Info(k);
            if (pass >= 0 && !incoming.MergeMapPassAccepts(pass, candidate))
                continue;
            const int32_t score = incoming.SimilarityTo(candidate);
            // The first accepted style is taken whatever its score, even 0 or below; after that
            // only a strictly higher score wins, so the lowest index keeps a tie.
            if (best < 0 || score > bestScore) {
                best = k;
                bestScore = score;
            }
        }
    };
    // The first pass that accepts a style settles the result, even if a style it rejected would
    // score higher. Pass -1 skips the filter, so -1 is returned only for an empty collection.
    for (int pass = 0; best < 0 && pass < incoming.MergeMapPassCount(); ++pass)
        visit(pass);
    if (best < 0)
        visit(-1);
    return best;
}

void TCustomDVInfos::MergeByMapping(const TCustomDVInfos &source, TDVIntegerList &mapping) const
{
    for (int i = 0; i < source.Count(); ++i)
        mapping.Add(MostSimilar(*source.Info(i)));
}

void TCustomDVInfos::MergeByAppending(const TCustomDVInfos &source, TDVIntegerList &mapping)
{
    for (int i = 0; i < source.Count(); ++i) {
        // Count() before the add is the index the new style is about to get.
        mapping.Add(Count());
        AddAssigned(*source.Info(i));
    }
}

} // namespace dv
