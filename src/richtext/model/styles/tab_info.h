#pragma once

#include "richtext/model/base/display_names.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace dv {

class TDVTabInfos;

// One tab stop of a paragraph style: a position in pixels from the paragraph's left text edge, how text
// lines up there, and the characters that fill the space before it.
class TDVTabInfo
{
public:
    TDVTabInfo() = default;
    TDVTabInfo(const TDVTabInfo &) = delete;
    TDVTabInfo &operator=(const TDVTabInfo &) = delete;

    int32_t Position() const { return FPosition; }
    // A new position re-sorts the collection that holds the stop; the same position changes nothing.
    void SetPosition(int32_t value);
    TDVTabAlign Align() const { return FAlign; }
    void SetAlign(TDVTabAlign value) { FAlign = value; }
    const QString &Leader() const { return FLeader; }
    void SetLeader(const QString &value) { FLeader = value; }

    // Copies Position (re-sorting like SetPosition), Align and Leader.
    void Assign(const TDVTabInfo &source);
    // Equal Position, Align and Leader (case-sensitive).
    bool IsEqual(const TDVTabInfo &value) const;
    // Position closeness (weight 200, this stop's position as the reference), +100 for equal Align,
    // +50 for equal Leader.
    int32_t SimilarityTo(const TDVTabInfo &value) const;
    // "left at 96", or with a leader "left at 96 (......)": the leader six times.
    QString GetDisplayName() const;

    TDVTabInfos *Collection() const { return FCollection; }
    // The stop's place in its collection; -1 when it belongs to none.
    int Index() const;

private:
    friend class TDVTabInfos;

    TDVTabInfos *FCollection = nullptr;
    int32_t FPosition = 0;
    TDVTabAlign FAlign = dvtaLeft;
    QString FLeader;
};

// The tab stops of a paragraph style, kept in ascending Position order as long as positions change through
// TDVTabInfo::SetPosition; a stop added by Add stays last until its position is set to a new value.
class TDVTabInfos
{
public:
    TDVTabInfos() = default;
    TDVTabInfos(const TDVTabInfos &) = delete;
    TDVTabInfos &operator=(const TDVTabInfos &) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError for an index outside the collection.
    TDVTabInfo *GetItem(int index) const;
    TDVTabInfo *operator[](int index) const { return GetItem(index); }

    // Appends a stop at position 0, left-aligned, without leader.
    TDVTabInfo *Add();
    void Delete(int index);
    void Clear() { FItems.clear(); }
    // Replaces the stops by copies of source's.
    void Assign(const TDVTabInfos &source);

    // Equal counts and equal stops at every index.
    bool IsEqual(const TDVTabInfos &value) const;
    // The scores of the first m pairs (m the smaller count) + 800 m - 400 for every stop of either side.
    int32_t SimilarityTo(const TDVTabInfos &value) const;
    // Orders the stops by ascending Position.
    void SortByPosition();

    int IndexOf(const TDVTabInfo *item) const;

private:
    std::vector<std::unique_ptr<TDVTabInfo>> FItems;
};

} // namespace dv
