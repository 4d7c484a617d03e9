#pragma once

#include "richtext/model/base/dv_integer_list.h"
#include "richtext/model/streaming/collection.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace dv {

class TDVStyle;
class TDVCustomIniFile;

// Id of a style template; -1 for none.
using TDVStyleTemplateId = int32_t;

// How TCustomDVInfos::MergeStyles brings incoming styles in.
enum TDVStyleMergeMode {
    // Reuse an equal existing style, add the others.
    MergeSmart = 0,
    // Add nothing: map every incoming style onto the most similar existing one.
    MergeMap = 1,
    // Add every incoming style.
    MergeAppend = 2
};

// The common base of text, paragraph and list styles: the name, the style it derives from, whether it
// belongs to the sheet's own repertoire and the template last applied to it; and the comparison family
// that find-or-add and merging rest on, which every style kind overrides.
class TCustomDVInfo : public TDVCollectionItem
{
public:
    int32_t BaseStyleNo = -1;
    QString StyleName;
    bool Standard = true;
    TDVStyleTemplateId StyleTemplateId = -1;

    // From another TCustomDVInfo: StyleName, BaseStyleNo, Standard, StyleTemplateId. Anything else raises
    // EConvertError.
    void Assign(const TDVPersistent &source) override;
    QString GetDisplayName() const override { return StyleName; }
    // BaseStyleNo, StyleName, Standard, StyleTemplateId; style kinds add theirs after these.
    const TDVPropertyTable *PropertyTable() const override;

    // This style equals value in every compared property. ignoreReferences leaves out the links to other
    // styles of the sheet, ignoreId the list id. The base answers false.
    virtual bool EqualsStyle(const TCustomDVInfo &value, bool ignoreReferences, bool ignoreId) const;
    // While merging: this incoming style equals the existing style value, its links compared through
    // mapping (incoming index -> index in the collection merged into). A link not yet mapped may be cleared
    // in this style. The base answers false.
    virtual bool EqualsStyleMapped(const TCustomDVInfo &value, const TDVIntegerList &mapping);
    // Higher for closer styles. The base answers 0.
    virtual int32_t SimilarityTo(const TCustomDVInfo &value) const;

    // The preference passes of MergeMap before the pass over all styles: the number of passes, and whether
    // candidate takes part in a pass. The base has none.
    virtual int MergeMapPassCount() const { return 0; }
    virtual bool MergeMapPassAccepts(int pass, const TCustomDVInfo &candidate) const;
    // A style just added by MergeStyles: its links given in the incoming numbering are translated into the
    // numbering of the collection merged into. The base translates BaseStyleNo (when 0 or above).
    // Raises EListError for a link that mapping does not cover.
    virtual void TranslateMergedReferences(const TDVIntegerList &mapping, const TDVIntegerList *textStyleMapping);

    // The key-value form of the common properties, each key IniKey(pattern, name): "StyleName" always,
    // "BaseStyleNo" when not -1, "Standard" as 0 when not set. Reading takes defaultName for a missing name.
    void WriteInfoToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const;
    void ReadInfoFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern,
                         const QString &defaultName);

protected:
    explicit TCustomDVInfo(const QString &defaultStyleName) : StyleName(defaultStyleName) {}

    // Equal StyleName when StyleNamesMatter is set; true otherwise.
    bool StyleNamesAgree(const TCustomDVInfo &value) const;
};

// The base of the style collections (text, paragraph and list styles): owned by a style sheet, listing
// its style names, and merging another collection of the same kind into itself.
class TCustomDVInfos : public TDVCollection
{
public:
    TCustomDVInfos(ItemFactory itemClass, TDVStyle *owner);

    QString ClassName() const override { return QStringLiteral("TCustomDVInfos"); }
    // The style sheet that owns the collection (may be nullptr).
    TDVStyle *GetOwner() const { return FOwner; }
    TCustomDVInfo *Info(int index) const { return static_cast<TCustomDVInfo *>(GetItem(index)); }

    // Assignment to a string list: clears names and adds every style's StyleName in order.
    void AssignToStrings(QStringList &names) const;

    // Merges source (styles of the same kind) into this collection. mapping receives, for every source
    // index, the index in this collection that the source style now stands for (-1 when MergeMap finds
    // none). textStyleMapping, when given, is the mapping already made for the text styles. Styles added by
    // the call get their links translated; a link that names no source index raises EListError, and the
    // styles added so far stay.
    void MergeStyles(TCustomDVInfos &source, int mode, TDVIntegerList &mapping,
                     const TDVIntegerList *textStyleMapping = nullptr);

protected:
    // The style at index, or for an index outside 0 .. Count - 1 the collection's placeholder: made once with
    // the item class, assigned from style 0 when there is one, then given its marks by MarkPlaceholder. For
    // collections that answer a placeholder instead of failing.
    TCustomDVInfo *ItemOrPlaceholder(int index) const;
    virtual void MarkPlaceholder(TCustomDVInfo &) const {}
    // The first index whose style matches, trying baseIndex (a valid index) first and then the others in
    // order; -1 when none does.
    int FindStyle(int baseIndex, const std::function<bool(const TCustomDVInfo &)> &matches) const;

    // MergeSmart: whether the match of an incoming style is claimed, so that no later incoming style is
    // mapped onto it. No claims by default.
    virtual bool ClaimsMergeMatch(const TCustomDVInfo &incoming) const;
    // MergeSmart: a style added for incoming, after it was assigned from it.
    virtual void AdoptMergedStyle(TCustomDVInfo &added, TCustomDVInfo &incoming) const;

private:
    void MergeSmartly(TCustomDVInfos &source, TDVIntegerList &mapping);
    void MergeByMapping(const TCustomDVInfos &source, TDVIntegerList &mapping) const;
    void MergeByAppending(const TCustomDVInfos &source, TDVIntegerList &mapping);
    int MostSimilar(const TCustomDVInfo &incoming) const;
    TCustomDVInfo *AddAssigned(const TCustomDVInfo &incoming);

    TDVStyle *FOwner;
    mutable std::unique_ptr<TCustomDVInfo> FPlaceholder;
};

} // namespace dv
