/*
 * Implements list styles and their collection: identity, comparison, similarity scoring and the
 * hooks used in merging. Comparison and scoring combine the style's own flag and identity with
 * results from its levels. The identity is created lazily, so even a const comparison may draw one
 * and store it.
 */
#include "richtext/model/styles/list_info.h"

#include <QRandomGenerator>

#include <algorithm>
#include <memory>

namespace dv {

bool OmitListIds = false;

TDVListInfo::TDVListInfo() : TCustomDVInfo(QStringLiteral("List Style")), Levels(this) {}

int32_t TDVListInfo::GetListId() const
{
    // 0 means that no identity exists yet. The generator's upper bound is exclusive and 0 can come
    // up, hence the loop.
    while (FListId == 0)
        FListId = QRandomGenerator::global()->bounded(0x7FFFFFFF);
    return FListId;
}

bool TDVListInfo::AnyLevel(bool (TDVListLevel::*question)() const) const
{
    for (int i = 0; i < Levels.Count(); ++i)
        if ((Levels[i]->*question)())
            return true;
    return false;
}

bool TDVListInfo::HasNumberedLevels() const
{
    return AnyLevel(&TDVListLevel::HasNumbering);
}

bool TDVListInfo::HasTextNumberedLevels() const
{
    return AnyLevel(&TDVListLevel::HasTextNumbering);
}

void TDVListInfo::Assign(const TDVPersistent &source)
{
    if (const auto *list = dynamic_cast<const TDVListInfo *>(&source)) {
        Levels.Assign(list->Levels);
        OneLevelPreview = list->OneLevelPreview;
    }
    // The base part runs for a source of any type; the levels and the preview flag are taken only
    // from another list style.
    TCustomDVInfo::Assign(source);
}

bool TDVListInfo::IsSimilarList(const TDVListInfo &other, bool ignoreIds) const
{
    // The identities are compared only after the cheap checks pass. Unless ignoreIds is set, a
    // list without an identity receives one here, so two such lists normally compare as different.
    return OneLevelPreview == other.OneLevelPreview && Levels.Count() == other.Levels.Count() &&
           (ignoreIds || GetListId() == other.GetListId()) && Levels.IsEqual(other.Levels);
}

bool TDVListInfo::EqualsStyle(const TCustomDVInfo &value, bool, bool ignoreId) const
{
    const auto *list = dynamic_cast<const TDVListInfo *>(&value);
    return list && IsSimilarList(*list, ignoreId) && StyleNamesAgree(value);
}

bool TDVListInfo::EqualsStyleMapped(const TCustomDVInfo &value, const TDVIntegerList &)
{
    // The mapping is not needed, and the identity is compared because ignoreId is false.
    return EqualsStyle(value, true, false);
}

int32_t TDVListInfo::SimilarityTo(const TCustomDVInfo &value) const
{
    const auto *list = dynamic_cast<const TDVListInfo *>(&value);
    if (!list)
        return 0;
    int32_t score = 0;
    if (GetListId() == list->GetListId())
        score += 50;
    if (OneLevelPreview == list->OneLevelPreview)
        score += 100;
    const int common = std::min(Levels.Count(), list->Levels.Count());
    for (int i = 0; i < common; ++i)
        score += Levels[i]->SimilarityTo(*list->Levels[i]);
    // With three levels against two, the two common levels are scored and 100 is taken off for the
    // third. The result can be negative.
    return score - 100 * (std::max(Levels.Count(), list->Levels.Count()) - common);
}

TDVListInfos::TDVListInfos(TDVStyle *owner, ItemFactory itemClass) : TCustomDVInfos(std::move(itemClass), owner) {}

TDVCollection::ItemFactory TDVListInfos::DefaultItemClass()
{
    return [] { return std::make_unique<TDVListInfo>(); };
}

void TDVListInfos::RemoveImageList(const TCustomImageList *imageList)
{
    for (int i = 0; i < Count(); ++i) {
        const TDVListLevelCollection &levels = GetItem(i)->Levels;
        // Only the pointers are compared, and the matching levels are changed in place.
        for (int j = 0; j < levels.Count(); ++j)
            if (levels[j]->ImageList() == imageList)
                levels[j]->SetImageList(nullptr);
    }
}

bool TDVListInfos::ClaimsMergeMatch(const TCustomDVInfo &incoming) const
{
    return static_cast<const TDVListInfo &>(incoming).HasNumberedLevels();
}

void TDVListInfos::AdoptMergedStyle(TCustomDVInfo &added, TCustomDVInfo &incoming) const
{
    // GetListId draws an identity for an incoming list that has none, so both lists end up with
    // the same one.
    static_cast<TDVListInfo &>(added).SetListId(static_cast<TDVListInfo &>(incoming).GetListId());
}

} // namespace dv
