#include "richtext/model/styles/tab_info.h"

#include "richtext/model/styles/list_collection.h"

#include "richtext/model/base/similarity.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace dv {

void TDVTabInfo::SetPosition(int32_t value)
{
    if (value == FPosition)
        return;
    FPosition = value;
    if (auto *tabs = dynamic_cast<TDVTabInfos *>(Collection()))
        tabs->SortByPosition();
}

void TDVTabInfo::Assign(const TDVPersistent &source)
{
    const auto *tab = dynamic_cast<const TDVTabInfo *>(&source);
    if (!tab) {
        TDVCollectionItem::Assign(source);
        return;
    }
    SetPosition(tab->FPosition);
    FAlign = tab->FAlign;
    FLeader = tab->FLeader;
}

bool TDVTabInfo::IsEqual(const TDVTabInfo &value) const
{
    return FPosition == value.FPosition && FAlign == value.FAlign && FLeader == value.FLeader;
}

int32_t TDVTabInfo::SimilarityTo(const TDVTabInfo &value) const
{
    int32_t score = ScoreValueSimilarity(FPosition, value.FPosition, 200);
    if (FAlign == value.FAlign)
        score += 100;
    if (FLeader == value.FLeader)
        score += 50;
    return score;
}

QString TDVTabInfo::GetDisplayName() const
{
    QString name = TabAlignDisplayName(FAlign) + QStringLiteral(" at ") + QString::number(FPosition);
    if (!FLeader.isEmpty())
        name += QStringLiteral(" (") + FLeader.repeated(6) + QStringLiteral(")");
    return name;
}

TDVTabInfos::TDVTabInfos() : TDVCollection([] { return std::make_unique<TDVTabInfo>(); }) {}

bool TDVTabInfos::IsEqual(const TDVTabInfos &value) const
{
    return CollectionItemsEqual<TDVTabInfo>(*this, value);
}

int32_t TDVTabInfos::SimilarityTo(const TDVTabInfos &value) const
{
    const int common = std::min(Count(), value.Count());
    int32_t score = 0;
    for (int i = 0; i < common; ++i)
        score += GetItem(i)->SimilarityTo(*value.GetItem(i));
    return score + 800 * common - 400 * Count() - 400 * value.Count();
}

void TDVTabInfos::SortByPosition()
{
    std::vector<TDVTabInfo *> sorted;
    for (int i = 0; i < Count(); ++i)
        sorted.push_back(GetItem(i));
    // Stops are mostly set in ascending order (a style built stop by stop): nothing to move then, and the moves
    // below, which look up each stop's index, would make building a style of n stops cubic.
    const auto byPosition = [](const TDVTabInfo *a, const TDVTabInfo *b) { return a->Position() < b->Position(); };
    if (std::is_sorted(sorted.begin(), sorted.end(), byPosition))
        return;
    std::stable_sort(sorted.begin(), sorted.end(), byPosition);
    BeginUpdate();
    for (int i = 0; i < Count(); ++i)
        Move(sorted[static_cast<size_t>(i)]->Index(), i);
    EndUpdate();
}

} // namespace dv
