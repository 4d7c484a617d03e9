#pragma once

#include "richtext/model/styles/font_info.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/para_info.h"

#include <memory>
#include <vector>

namespace bv::platform {
class RandomSource;
}

namespace dv {

class TDVStyleTemplate;
class TDVStyleTemplateCollection;

using TDVStyleTemplateName = QString;

// What style templates need of the style sheet that owns their collection.
class TDVStyleTemplateSheet
{
public:
    virtual ~TDVStyleTemplateSheet() = default;
    // True while the sheet is being loaded: templates then neither link to their parents nor name themselves.
    virtual bool IsStyleSheetLoading() const = 0;
    // Text style 0 and paragraph style 0 of the sheet (its placeholders when it has none): they supply what no
    // template defines when there is no default template.
    virtual const TCustomDVFontInfo &TemplateBaseTextStyle() const = 0;
    virtual const TCustomDVParaInfo &TemplateBaseParaStyle() const = 0;
};

// A part of a style template: a style that knows its template (its owner) and belongs to no collection.
template <class Base> class TDVTemplatePart : public Base
{
public:
    explicit TDVTemplatePart(TDVStyleTemplate *owner) : FOwner(owner) {}
    TDVStyleTemplate *GetOwner() const { return FOwner; }

private:
    TDVStyleTemplate *FOwner;
};

// The text part of a style template. The common style properties (name, base style, standard flag,
// template id) mean nothing here: they are not streamed, and a stream that sets them is refused with
// "This property is not valid here".
class TDVSTFontInfo : public TDVTemplatePart<TCustomDVFontInfo>
{
public:
    using TDVTemplatePart::TDVTemplatePart;
    QString ClassName() const override { return QStringLiteral("TDVSTFontInfo"); }
    const TDVPropertyTable *PropertyTable() const override;
};

// The paragraph part of a style template; the common style properties as in TDVSTFontInfo.
class TDVSTParaInfo : public TDVTemplatePart<TCustomDVParaInfo>
{
public:
    using TDVTemplatePart::TDVTemplatePart;
    QString ClassName() const override { return QStringLiteral("TDVSTParaInfo"); }
    const TDVPropertyTable *PropertyTable() const override;
};

// The list part of a style template, reserved (not streamed).
class TDVSTListInfo : public TDVTemplatePart<TDVListInfo>
{
public:
    using TDVTemplatePart::TDVTemplatePart;
    QString ClassName() const override { return QStringLiteral("TDVSTListInfo"); }
};

// A named, inheritable set of text and paragraph formatting. It defines the properties listed in its valid
// sets; a parent template (ParentId) supplies those it leaves open, and the collection's "Normal" template
// the rest.
class TDVStyleTemplate : public TDVCollectionItem
{
public:
    TDVStyleTemplate();
    ~TDVStyleTemplate() override;

    QString ClassName() const override { return QStringLiteral("TDVStyleTemplate"); }
    QString GetDisplayName() const override { return FName; }
    const TDVPropertyTable *PropertyTable() const override;
    // The collection of templates this one belongs to, if any.
    TDVStyleTemplateCollection *Templates() const;

    // The parts; assigning to them copies into the template's own objects.
    TDVSTFontInfo &TextStyle() { return *FTextStyle; }
    const TDVSTFontInfo &TextStyle() const { return *FTextStyle; }
    TDVSTParaInfo &ParaStyle() { return *FParaStyle; }
    const TDVSTParaInfo &ParaStyle() const { return *FParaStyle; }
    TDVSTListInfo &ListStyle() { return *FListStyle; }

    TDVFontInfoProperties ValidTextProperties;
    TDVParaInfoProperties1 ValidParaProperties1;
    TDVParaInfoProperties2 ValidParaProperties2;

    const TDVStyleTemplateName &Name() const { return FName; }
    // Renames; "Normal" makes the template its collection's default, and a default renamed otherwise stops
    // being the default.
    void SetName(const TDVStyleTemplateName &value);

    // The template's identity in its collection, drawn at random (0 .. 2147483646) the first time it is
    // asked for, again while another template of the collection has it.
    TDVStyleTemplateId GetId() const;
    // Sets the identity as stored (the stream's "IDProp").
    void SetId(TDVStyleTemplateId value) { FId = value; }

    TDVStyleTemplateId ParentId() const { return FParentId; }
    // Sets the parent by its Id and, while the collection's sheet is not loading, links the templates.
    // Raises EDocViewError "Circular references are not allowed" for a parent that descends from this
    // template (or is this template), leaving the template without parent.
    void SetParentId(TDVStyleTemplateId value);
    TDVStyleTemplate *ParentTemplate() const { return FParentTemplate; }
    // The templates whose parent this is, in the order they were linked; empty when there are none.
    std::vector<TDVStyleTemplate *> ChildTemplates() const;
    // Links to the template ParentId names, without checking for cycles (after loading).
    void ResolveParent();
    // Whether this template is on the parent chain that starts at start (start itself included).
    bool IsInParentChain(const TDVStyleTemplate *start) const;

    // Copies the formatting of the template chain into textStyle: every property comes from the nearest
    // template that defines it; then what the template of paraStyle defines (when it has one); then, for a
    // TFontInfo, the rest from the default template or the sheet's text style 0. Properties changed by hand
    // (ModifiedProperties) are kept unless overriding; overriding also makes this the style's template.
    void ApplyToTextStyle(TCustomDVFontInfo &textStyle, const TCustomDVParaInfo *paraStyle, bool override) const;
    // The same for a paragraph style, without the step through another template.
    void ApplyToParaStyle(TCustomDVParaInfo &paraStyle, bool override) const;

    // The text properties of mask that the chain from start defines, copied into style; returns them.
    static TDVFontInfoProperties ApplyTextChain(const TDVStyleTemplate *start, TCustomDVFontInfo &style,
                                                TDVFontInfoProperties mask);
    static TDVParaInfoProperties ApplyParaChain(const TDVStyleTemplate *start, TCustomDVParaInfo &style,
                                                TDVParaInfoProperties mask);
    // The paragraph properties this template defines, as one set.
    TDVParaInfoProperties ValidParaProperties() const;

    // From a TDVStyleTemplate: both parts, the valid sets, the name, and the parent Id when both templates lie
    // in the same collection.
    void Assign(const TDVPersistent &source) override;

private:
    friend class TDVStyleTemplateCollection;
    bool LinkingActive() const;
    void AddChild(TDVStyleTemplate *child);
    void RemoveChild(TDVStyleTemplate *child);

    TDVStyleTemplateName FName;
    mutable TDVStyleTemplateId FId = 0;
    mutable bool FDrawingId = false;
    TDVStyleTemplateId FParentId = -1;
    std::unique_ptr<TDVSTFontInfo> FTextStyle;
    std::unique_ptr<TDVSTParaInfo> FParaStyle;
    std::unique_ptr<TDVSTListInfo> FListStyle;
    TDVStyleTemplate *FParentTemplate = nullptr;
    std::unique_ptr<std::vector<TDVStyleTemplate *>> FChildTemplates;
};

// The style templates of a style sheet.
class TDVStyleTemplateCollection : public TDVCollection
{
public:
    explicit TDVStyleTemplateCollection(TDVStyleTemplateSheet *sheet = nullptr);
    ~TDVStyleTemplateCollection() override;

    QString ClassName() const override { return QStringLiteral("TDVStyleTemplateCollection"); }
    const TDVPropertyTable *PropertyTable() const override;

    TDVStyleTemplateSheet *Sheet() const { return FSheet; }
    TDVStyleTemplate *Add() { return static_cast<TDVStyleTemplate *>(AddItem()); }
    TDVStyleTemplate *Items(int index) const { return static_cast<TDVStyleTemplate *>(GetItem(index)); }
    // The template named "Normal", if any.
    TDVStyleTemplate *DefaultTemplate() const { return FDefaultTemplate; }

    int32_t NameCounter = 0;
    // The pattern of generated names; "%d" stands for the counter.
    QString DefStyleName = QStringLiteral("Style %d");
    // Where template Ids are drawn from; the process-wide generator when nullptr.
    bv::platform::RandomSource *IdSource = nullptr;

    // Gives template the next generated name that no other template has.
    void MakeUniqueName(TDVStyleTemplate &item);
    // The index of the first template with that Id (every template passed gets an Id), or -1.
    int IndexOfId(TDVStyleTemplateId id) const;
    // Back to the default formatting: the default template applied with override, or else the sheet's style 0
    // with the template bookkeeping cleared (nothing without a sheet).
    void ResetTextStyle(TCustomDVFontInfo &textStyle, const TCustomDVParaInfo *paraStyle) const;
    void ResetParaStyle(TCustomDVParaInfo &paraStyle) const;
    // Links every template to its parent (after loading).
    void ResolveParents();

    // From a TDVStyleTemplateCollection: AssignTemplates(source, false).
    void Assign(const TDVPersistent &source) override;
    // Copies source's templates. copyIds: with their Ids and parent Ids (links checked); otherwise with new Ids
    // and the same parent tree.
    void AssignTemplates(const TDVStyleTemplateCollection &source, bool copyIds);

protected:
    void ItemAdded(TDVCollectionItem &item) override;

private:
    friend class TDVStyleTemplate;
    int32_t DrawId() const;

    TDVStyleTemplateSheet *FSheet;
    TDVStyleTemplate *FDefaultTemplate = nullptr;
};

} // namespace dv
