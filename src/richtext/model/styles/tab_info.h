#pragma once

#include "richtext/model/base/display_names.h"
#include "richtext/model/streaming/collection.h"

#include <QString>
#include <cstdint>

namespace dv {

class TDVCustomIniFile;
class TDVTabInfos;

// One tab stop of a paragraph style: a position in pixels from the paragraph's left text edge, how text
// lines up there, and the characters that fill the space before it.
class TDVTabInfo : public TDVCollectionItem
{
public:
    TDVTabInfo() = default;

    QString ClassName() const override { return QStringLiteral("TDVTabInfo"); }
    // Align, Position (always), Leader (when not empty).
    const TDVPropertyTable *PropertyTable() const override;

    int32_t Position() const { return FPosition; }
    // A new position re-sorts the collection that holds the stop; the same position changes nothing.
    void SetPosition(int32_t value);
    TDVTabAlign Align() const { return FAlign; }
    void SetAlign(TDVTabAlign value) { FAlign = value; }
    const QString &Leader() const { return FLeader; }
    void SetLeader(const QString &value) { FLeader = value; }

    // From another tab stop: Position (re-sorting like SetPosition), Align and Leader; anything else raises
    // EConvertError.
    void Assign(const TDVPersistent &source) override;
    // Equal Position, Align and Leader (case-sensitive).
    bool IsEqual(const TDVTabInfo &value) const;
    // Position closeness (weight 200, this stop's position as the reference), +100 for equal Align,
    // +50 for equal Leader.
    int32_t SimilarityTo(const TDVTabInfo &value) const;
    // "left at 96", or with a leader "left at 96 (......)": the leader six times.
    QString GetDisplayName() const override;

    // Key-value form under the keys Format(pattern, "Pos" / "Align" / "Leader"); a value equal to its
    // default (0, left, empty) is not written, a missing key reads as its default.
    void WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const;
    void ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern);

private:
    int32_t FPosition = 0;
    TDVTabAlign FAlign = dvtaLeft;
    QString FLeader;
};

// The tab stops of a paragraph style, kept in ascending Position order as long as positions change through
// TDVTabInfo::SetPosition; a stop added by Add stays last until its position is set to a new value.
class TDVTabInfos : public TDVCollection
{
public:
    TDVTabInfos();

    QString ClassName() const override { return QStringLiteral("TDVTabInfos"); }

    // Raises EListError for an index outside the collection.
    TDVTabInfo *GetItem(int index) const { return static_cast<TDVTabInfo *>(TDVCollection::GetItem(index)); }
    TDVTabInfo *operator[](int index) const { return GetItem(index); }
    // Appends a stop at position 0, left-aligned, without leader.
    TDVTabInfo *Add() { return static_cast<TDVTabInfo *>(AddItem()); }

    // Equal counts and equal stops at every index.
    bool IsEqual(const TDVTabInfos &value) const;
    // The scores of the first m pairs (m the smaller count) + 800 m - 400 for every stop of either side.
    int32_t SimilarityTo(const TDVTabInfos &value) const;
    // Orders the stops by ascending Position.
    void SortByPosition();

    // Key-value form: the count under Format(pattern, "TabCount") (written when not 0), then stop i under the
    // pattern Format(pattern, "") + "Tab%s" + i. Reading replaces every stop.
    void WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const;
    void ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern);
};

} // namespace dv
