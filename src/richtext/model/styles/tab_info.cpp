#include "richtext/model/styles/tab_info.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/base/similarity.h"

#include <algorithm>

namespace dv {

void TDVTabInfo::SetPosition(int32_t value)
{
    if (value == FPosition)
        return;
    FPosition = value;
    if (FCollection)
        FCollection->SortByPosition();
}

void TDVTabInfo::Assign(const TDVTabInfo &source)
{
    SetPosition(source.FPosition);
    FAlign = source.FAlign;
    FLeader = source.FLeader;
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

int TDVTabInfo::Index() const
{
    return FCollection ? FCollection->IndexOf(this) : -1;
}

TDVTabInfo *TDVTabInfos::GetItem(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    return FItems[static_cast<size_t>(index)].get();
}

TDVTabInfo *TDVTabInfos::Add()
{
    FItems.push_back(std::make_unique<TDVTabInfo>());
    FItems.back()->FCollection = this;
    return FItems.back().get();
}

void TDVTabInfos::Delete(int index)
{
    GetItem(index);
    FItems.erase(FItems.begin() + index);
}

void TDVTabInfos::Assign(const TDVTabInfos &source)
{
    if (&source == this)
        return;
    Clear();
    for (const auto &item : source.FItems)
        Add()->Assign(*item);
}

bool TDVTabInfos::IsEqual(const TDVTabInfos &value) const
{
    if (Count() != value.Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!GetItem(i)->IsEqual(*value.GetItem(i)))
            return false;
    return true;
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
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const auto &a, const auto &b) { return a->Position() < b->Position(); });
}

int TDVTabInfos::IndexOf(const TDVTabInfo *item) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

} // namespace dv
