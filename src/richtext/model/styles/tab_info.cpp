#include "richtext/model/styles/tab_info.h"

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
    SortItems([](const TDVTabInfo &a, const TDVTabInfo &b) { return a.Position() < b.Position(); });
}

} // namespace dv
