#pragma once

#include "richtext/model/styles/custom_info.h"
#include "richtext/model/styles/list_level.h"

#include <QString>
#include <cstdint>

namespace dv {

class TCustomDVData;

// Library switch, set by a host before use: true leaves the list identity ("LstID") out of the stream form.
extern bool OmitListIds;

// A list style: the levels of a bulleted or numbered list and an identity that tells lists with equal
// levels apart (a document's numbering continues only within one list).
class TDVListInfo : public TCustomDVInfo
{
public:
    TDVListInfo();

    QString ClassName() const override { return QStringLiteral("TDVListInfo"); }
    // After the common style properties: Levels, OneLevelPreview and, unless OmitListIds, "LstID".
    const TDVPropertyTable *PropertyTable() const override;

    TDVListLevelCollection Levels;
    // Editors preview only one level.
    bool OneLevelPreview = false;

    // The list's identity: drawn at random from 1 .. 2147483646 the first time it is asked for, then kept.
    int32_t GetListId() const;
    // Gives the list an identity (read from a stream, or carried over by a merge); 0 makes it draw anew.
    void SetListId(int32_t value) { FListId = value; }
    // Whether the identity was drawn or set already; asking this draws nothing.
    bool HasListId() const { return FListId != 0; }

    bool HasNumberedLevels() const;
    bool HasTextNumberedLevels() const;

    // From another list style: the levels (recreated) and OneLevelPreview, then the common style part;
    // the identity is not copied.
    void Assign(const TDVPersistent &source) override;

    // Equal OneLevelPreview, level count, identity unless ignoreId, equal levels; and StyleName when
    // StyleNamesMatter. ignoreReferences does not apply: a list style links to no other style.
    bool EqualsStyle(const TCustomDVInfo &value, bool ignoreReferences, bool ignoreId) const override;
    // A list style merges only into an existing one with the same identity.
    bool EqualsStyleMapped(const TCustomDVInfo &value, const TDVIntegerList &mapping) override;
    // 50 for the same identity, 100 for the same OneLevelPreview, the level similarities of the common
    // levels, and -100 for each level that only one of them has.
    int32_t SimilarityTo(const TCustomDVInfo &value) const override;
    // The same preview flag and levels, and unless ignoreIds the same identity; style names do not matter.
    bool IsSimilarList(const TDVListInfo &other, bool ignoreIds) const;

    // The key-value form: the common style keys, IniKey(pattern, "LevelsCount") when there are levels, the key
    // "OneLevelPreview" as it stands (not made with pattern) when set, then level i under the pattern
    // IniKey(pattern, "") + "Lvl%s" + i. Reading replaces every level.
    void WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const;
    void ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern);

private:
    // Some level answers the question.
    bool AnyLevel(bool (TDVListLevel::*question)() const) const;

    mutable int32_t FListId = 0;
};

// The list styles of a style sheet. Unlike text and paragraph styles, an index outside the collection fails.
class TDVListInfos : public TCustomDVInfos
{
public:
    // itemClass makes the styles (the style sheet's class for list styles); it must make TDVListInfo objects.
    explicit TDVListInfos(TDVStyle *owner = nullptr, ItemFactory itemClass = DefaultItemClass());

    QString ClassName() const override { return QStringLiteral("TDVListInfos"); }

    static ItemFactory DefaultItemClass();

    // Raises EListError for an index outside the collection.
    TDVListInfo *GetItem(int index) const { return static_cast<TDVListInfo *>(TDVCollection::GetItem(index)); }
    TDVListInfo *operator[](int index) const { return GetItem(index); }
    TDVListInfo *Add() { return static_cast<TDVListInfo *>(AddItem()); }

    // Every level that shows images of imageList forgets it (the image list is going away).
    void RemoveImageList(const TCustomImageList *imageList);

    // The document on whose behalf the collection is being written or read in the native format; set by
    // the writer and reader around the list-style block only.
    TCustomDVData *StreamingDocument = nullptr;

protected:
    // A numbered incoming list claims its match, so that no later numbered list is merged onto it.
    bool ClaimsMergeMatch(const TCustomDVInfo &incoming) const override;
    // A list added for an incoming one keeps its identity.
    void AdoptMergedStyle(TCustomDVInfo &added, TCustomDVInfo &incoming) const override;
};

} // namespace dv
