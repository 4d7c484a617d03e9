/*
 * Implements inheritable formatting: templates form a tree by parent Id, and applying one walks
 * from it towards the root, taking a property from the nearest template that defines it. Parent
 * and child pointers are plain links without ownership, so a template that goes must clear them on
 * both sides. FDefaultTemplate follows the name "Normal" through SetName and supplies what a chain
 * leaves open. While the sheet is loading only parent Ids are stored, and ResolveParents must run
 * afterwards to set the pointers.
 */
#include "richtext/model/styles/style_template.h"

#include "platform/random_source.h"

#include <QRandomGenerator>

#include <algorithm>
#include <limits>
#include <set>

namespace dv {

namespace {

constexpr char NormalName[] = "Normal";

} // namespace

TDVStyleTemplate::TDVStyleTemplate()
    : FTextStyle(std::make_unique<TDVSTFontInfo>(this)), FParaStyle(std::make_unique<TDVSTParaInfo>(this)),
      FListStyle(std::make_unique<TDVSTListInfo>(this))
{
}

TDVStyleTemplate::~TDVStyleTemplate()
{
    if (FParentTemplate)
        FParentTemplate->RemoveChild(this);
    if (FChildTemplates) {
        // Iterates over a copy because SetParentId may find this template by its Id and call
        // RemoveChild on it, which changes or even frees the list.
        const std::vector<TDVStyleTemplate *> children = *FChildTemplates;
        for (TDVStyleTemplate *child : children) {
            child->FParentTemplate = nullptr;
            child->SetParentId(-1);
        }
    }
    // The collection keeps a bare pointer to its default, which would dangle after this.
    if (TDVStyleTemplateCollection *templates = Templates(); templates && templates->FDefaultTemplate == this)
        templates->FDefaultTemplate = nullptr;
}

TDVStyleTemplateCollection *TDVStyleTemplate::Templates() const
{
    // The cast is unchecked: a template may only be put into a TDVStyleTemplateCollection. Without
    // a collection the result is null.
    return static_cast<TDVStyleTemplateCollection *>(Collection());
}

std::vector<TDVStyleTemplate *> TDVStyleTemplate::ChildTemplates() const
{
    return FChildTemplates ? *FChildTemplates : std::vector<TDVStyleTemplate *>();
}

void TDVStyleTemplate::AddChild(TDVStyleTemplate *child)
{
    if (!FChildTemplates)
        FChildTemplates = std::make_unique<std::vector<TDVStyleTemplate *>>();
    FChildTemplates->push_back(child);
}

void TDVStyleTemplate::RemoveChild(TDVStyleTemplate *child)
{
    if (!FChildTemplates)
        return;
    std::erase(*FChildTemplates, child);
    // An emptied list is freed, so a null FChildTemplates means no children and the others test
    // for that.
    if (FChildTemplates->empty())
        FChildTemplates.reset();
}

void TDVStyleTemplate::SetName(const TDVStyleTemplateName &value)
{
    if (value == FName)
        return;
    TDVStyleTemplateCollection *templates = Templates();
    if (templates && FName == QLatin1String(NormalName) && templates->FDefaultTemplate == this)
        templates->FDefaultTemplate = nullptr;
    FName = value;
    // The latest template to take the name becomes the default, even if another one held that
    // place.
    if (templates && FName == QLatin1String(NormalName))
        templates->FDefaultTemplate = this;
}

TDVStyleTemplateId TDVStyleTemplate::GetId() const
{
    // The flag ends a recursion that FId > 0 misses when the number just drawn is 0: the test for
    // taken Ids calls GetId on the other templates, and one without an Id draws its own and asks
    // this one in turn.
    if (FId > 0 || FDrawingId)
        return FId;
    const TDVStyleTemplateCollection *templates = Templates();
    FDrawingId = true;
    const auto taken = [this, templates](TDVStyleTemplateId id) {
        for (int i = 0; templates && i < templates->Count(); ++i)
            if (templates->Items(i) != this && templates->Items(i)->GetId() == id)
                return true;
        return false;
    };
    // The candidate is put into FId before it is tested, so the others see it. If this template
    // draws 5 and a second one, asked for the first time, also draws 5, the second finds it taken
    // and draws again.
    do
        FId = templates ? templates->DrawId() : QRandomGenerator::global()->bounded(0x7FFFFFFF);
    while (taken(FId));
    FDrawingId = false;
    return FId;
}

bool TDVStyleTemplate::LinkingActive() const
{
    const TDVStyleTemplateCollection *templates = Templates();
    return templates && templates->Sheet() && !templates->Sheet()->IsStyleSheetLoading();
}

void TDVStyleTemplate::SetParentId(TDVStyleTemplateId value)
{
    // An unchanged Id returns before any linking, so calling this again with a stored Id does not
    // create a missing link; ResolveParent does.
    if (value == FParentId)
        return;
    const bool linking = LinkingActive();
    TDVStyleTemplateCollection *templates = Templates();
    if (linking && FParentId > 0) {
        const int oldParent = templates->IndexOfId(FParentId);
        if (oldParent >= 0)
            templates->Items(oldParent)->RemoveChild(this);
    }
    // The Id is kept even when no template has it or linking is off; only the pointer then stays
    // null.
    FParentId = value;
    FParentTemplate = nullptr;
    if (!linking || value <= 0)
        return;
    const int parent = templates->IndexOfId(value);
    if (parent < 0)
        return;
    FParentTemplate = templates->Items(parent);
    // The walk starts at the new parent itself, so naming this template as its own parent is
    // caught too. If B's parent is A, giving A the parent B walks B, then A, and throws. AddChild
    // comes after the test, so a refused parent has no child entry to undo.
    if (IsInParentChain(FParentTemplate)) {
        FParentId = -1;
        FParentTemplate = nullptr;
        throw EDocViewError("Circular references are not allowed");
    }
    FParentTemplate->AddChild(this);
}

void TDVStyleTemplate::ResolveParent()
{
    // Taking the old link out first lets this run repeatedly without listing the child twice.
    if (FParentTemplate)
        FParentTemplate->RemoveChild(this);
    FParentTemplate = nullptr;
    TDVStyleTemplateCollection *templates = Templates();
    if (FParentId <= 0 || !templates)
        return;
    const int parent = templates->IndexOfId(FParentId);
    if (parent < 0)
        return;
    FParentTemplate = templates->Items(parent);
    FParentTemplate->AddChild(this);
}

bool TDVStyleTemplate::IsInParentChain(const TDVStyleTemplate *start) const
{
    // ResolveParent can link a cycle, so the walk stops at the first template it meets again. The
    // two Apply chains below do the same.
    std::set<const TDVStyleTemplate *> visited;
    for (const TDVStyleTemplate *t = start; t && visited.insert(t).second; t = t->FParentTemplate)
        if (t == this)
            return true;
    return false;
}

TDVParaInfoProperties TDVStyleTemplate::ValidParaProperties() const
{
    // Both sets keep their bits at their places in the combined mask, so they join without a
    // shift.
    return ValidParaProperties1.Bits() | ValidParaProperties2.Bits();
}

TDVFontInfoProperties TDVStyleTemplate::ApplyTextChain(const TDVStyleTemplate *start, TCustomDVFontInfo &style,
                                                       TDVFontInfoProperties mask)
{
    TDVFontInfoProperties applied;
    std::set<const TDVStyleTemplate *> visited;
    for (const TDVStyleTemplate *t = start; t && visited.insert(t).second; t = t->FParentTemplate) {
        // What a nearer template has supplied is taken out. If the child defines size and its
        // parent size and color, the child gives size, the parent only color, and both are
        // returned.
        const TDVFontInfoProperties props = (t->ValidTextProperties & mask) - applied;
        style.CopyProperties(*t->FTextStyle, props);
        applied = applied | props;
    }
    return applied;
}

TDVParaInfoProperties TDVStyleTemplate::ApplyParaChain(const TDVStyleTemplate *start, TCustomDVParaInfo &style,
                                                       TDVParaInfoProperties mask)
{
    TDVParaInfoProperties applied = 0;
    std::set<const TDVStyleTemplate *> visited;
    for (const TDVStyleTemplate *t = start; t && visited.insert(t).second; t = t->FParentTemplate) {
        const TDVParaInfoProperties props = t->ValidParaProperties() & mask & ~applied;
        style.CopyProperties(*t->FParaStyle, props);
        applied |= props;
    }
    return applied;
}

void TDVStyleTemplate::ApplyToTextStyle(TCustomDVFontInfo &textStyle, const TCustomDVParaInfo *paraStyle,
                                        bool override) const
{
    // Only a TFontInfo records hand changes and a template Id; any other style gets the template
    // chains and no fallback.
    auto *font = dynamic_cast<TFontInfo *>(&textStyle);
    TDVFontInfoProperties mask = DVAllFontInfoProperties;
    if (!override && font)
        mask = mask - font->ModifiedProperties;
    TDVFontInfoProperties applied = ApplyTextChain(this, textStyle, mask);

    const TDVStyleTemplateCollection *templates = Templates();
    if (paraStyle && paraStyle->StyleTemplateId > 0 && templates) {
        const int index = templates->IndexOfId(paraStyle->StyleTemplateId);
        if (index >= 0) {
            const TDVStyleTemplate *paraTemplate = templates->Items(index);
            TDVFontInfoProperties mask2 = DVAllFontInfoProperties - applied;
            // StyleTemplateId is still the one from before this call, as it is set further down.
            // If it differs from the paragraph's template, hand changes are kept from this step
            // even when overriding.
            if (font && font->StyleTemplateId != paraTemplate->GetId())
                mask2 = mask2 - font->ModifiedProperties;
            applied = applied | ApplyTextChain(paraTemplate, textStyle, mask2);
        }
    }
    if (!font)
        return;
    if (override) {
        // Overriding drops the hand-change mark only from properties a template supplied. With
        // size and bold marked and a chain that defines size, size is replaced and loses its mark,
        // while bold keeps both value and mark, since rest leaves it out.
        font->ModifiedProperties = font->ModifiedProperties - applied;
        font->StyleTemplateId = GetId();
    }
    const TDVFontInfoProperties rest = DVAllFontInfoProperties - applied - font->ModifiedProperties;
    if (rest.Empty())
        return;
    if (templates && templates->DefaultTemplate())
        ApplyTextChain(templates->DefaultTemplate(), textStyle, rest);
    else if (templates && templates->Sheet())
        textStyle.CopyProperties(templates->Sheet()->TemplateBaseTextStyle(), rest);
}

void TDVStyleTemplate::ApplyToParaStyle(TCustomDVParaInfo &paraStyle, bool override) const
{
    auto *para = dynamic_cast<TParaInfo *>(&paraStyle);
    // A lambda, because the marks are read again for rest after overriding has cleared some of
    // them.
    const auto modified = [para] { return para->ModifiedProperties1.Bits() | para->ModifiedProperties2.Bits(); };
    TDVParaInfoProperties mask = dvpiAllProperties;
    if (!override && para)
        mask &= ~modified();
    const TDVParaInfoProperties applied = ApplyParaChain(this, paraStyle, mask);
    if (!para)
        return;
    if (override) {
        para->ModifiedProperties1 =
            TDVParaInfoProperties1::FromBits(static_cast<uint32_t>(para->ModifiedProperties1.Bits() & ~applied));
        para->ModifiedProperties2 = TDVParaInfoProperties2::FromBits(para->ModifiedProperties2.Bits() & ~applied);
        para->StyleTemplateId = GetId();
    }
    const TDVParaInfoProperties rest = dvpiAllProperties & ~applied & ~modified();
    if (rest == 0)
        return;
    const TDVStyleTemplateCollection *templates = Templates();
    if (templates && templates->DefaultTemplate())
        ApplyParaChain(templates->DefaultTemplate(), paraStyle, rest);
    else if (templates && templates->Sheet())
        paraStyle.CopyProperties(templates->Sheet()->TemplateBaseParaStyle(), rest);
}

void TDVStyleTemplate::Assign(const TDVPersistent &source)
{
    const auto *other = dynamic_cast<const TDVStyleTemplate *>(&source);
    if (!other) {
        TDVCollectionItem::Assign(source);
        return;
    }
    FTextStyle->Assign(*other->FTextStyle);
    FParaStyle->Assign(*other->FParaStyle);
    // An Id names a template only within its own collection, so a parent Id from elsewhere is not
    // taken over.
    if (Collection() && other->Collection() == Collection())
        FParentId = other->FParentId;
    // Goes through SetName so that the collection's default follows the copied name.
    SetName(other->FName);
    ValidTextProperties = other->ValidTextProperties;
    ValidParaProperties1 = other->ValidParaProperties1;
    ValidParaProperties2 = other->ValidParaProperties2;
}

TDVStyleTemplateCollection::TDVStyleTemplateCollection(TDVStyleTemplateSheet *sheet)
    : TDVCollection([] { return std::make_unique<TDVStyleTemplate>(); }), FSheet(sheet)
{
}

TDVStyleTemplateCollection::~TDVStyleTemplateCollection()
{
    // The templates reach into this collection while they are destroyed.
    Clear();
}

int32_t TDVStyleTemplateCollection::DrawId() const
{
    if (IdSource)
        return static_cast<int32_t>(IdSource->Bounded(0x7FFFFFFF));
    return static_cast<int32_t>(QRandomGenerator::global()->bounded(0x7FFFFFFF));
}

void TDVStyleTemplateCollection::ItemAdded(TDVCollectionItem &item)
{
    if (!FSheet || !FSheet->IsStyleSheetLoading())
        MakeUniqueName(static_cast<TDVStyleTemplate &>(item));
}

void TDVStyleTemplateCollection::MakeUniqueName(TDVStyleTemplate &item)
{
    // Numbering restarts for a collection's only template, and at the largest value, where the
    // increment would overflow.
    if ((Count() == 1 && Items(0) == &item) || NameCounter == std::numeric_limits<int32_t>::max())
        NameCounter = 0;
    QString name;
    const auto taken = [this, &item](const QString &candidate) {
        for (int i = 0; i < Count(); ++i)
            if (Items(i) != &item && Items(i)->Name() == candidate)
                return true;
        return false;
    };
    // With the default pattern and the counter at 1, "Style 2" is tried next, then "Style 3" if
    // that is taken. The counter keeps its place between calls.
    do {
        ++NameCounter;
        name = DefStyleName;
        const qsizetype at = name.indexOf(QLatin1String("%d"));
        if (at >= 0)
            name.replace(at, 2, QString::number(NameCounter));
    } while (taken(name));
    item.SetName(name);
}

int TDVStyleTemplateCollection::IndexOfId(TDVStyleTemplateId id) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->GetId() == id)
            return i;
    return -1;
}

void TDVStyleTemplateCollection::ResetTextStyle(TCustomDVFontInfo &textStyle, const TCustomDVParaInfo *paraStyle) const
{
    if (FDefaultTemplate) {
        FDefaultTemplate->ApplyToTextStyle(textStyle, paraStyle, true);
        return;
    }
    if (!FSheet)
        return;
    textStyle.Assign(FSheet->TemplateBaseTextStyle());
    if (auto *font = dynamic_cast<TFontInfo *>(&textStyle)) {
        // Cleared after Assign, so nothing it brought along counts as a hand change or a template
        // link.
        font->ModifiedProperties = TDVFontInfoProperties();
        font->StyleTemplateId = -1;
    }
}

void TDVStyleTemplateCollection::ResetParaStyle(TCustomDVParaInfo &paraStyle) const
{
    if (FDefaultTemplate) {
        FDefaultTemplate->ApplyToParaStyle(paraStyle, true);
        return;
    }
    if (!FSheet)
        return;
    paraStyle.Assign(FSheet->TemplateBaseParaStyle());
    if (auto *para = dynamic_cast<TParaInfo *>(&paraStyle)) {
        para->ModifiedProperties1 = TDVParaInfoProperties1();
        para->ModifiedProperties2 = TDVParaInfoProperties2();
        para->StyleTemplateId = -1;
    }
}

void TDVStyleTemplateCollection::ResolveParents()
{
    // Needs the whole collection in place, since a parent may stand after its child.
    for (int i = 0; i < Count(); ++i)
        Items(i)->ResolveParent();
}

void TDVStyleTemplateCollection::Assign(const TDVPersistent &source)
{
    if (const auto *other = dynamic_cast<const TDVStyleTemplateCollection *>(&source))
        AssignTemplates(*other, false);
    else
        TDVCollection::Assign(source);
}

void TDVStyleTemplateCollection::AssignTemplates(const TDVStyleTemplateCollection &source, bool copyIds)
{
    if (&source == this)
        return;
    TDVCollection::Assign(source);
    // All Ids are set before the first parent, because SetParentId looks the parent up by Id and a
    // child may come before it.
    if (copyIds) {
        for (int i = 0; i < Count(); ++i)
            Items(i)->FId = source.Items(i)->GetId();
        for (int i = 0; i < Count(); ++i)
            Items(i)->SetParentId(source.Items(i)->ParentId());
        return;
    }
    // New Ids differ from the source's, so parents are matched by position: if source item 2 has
    // item 0 as parent, item 2 here gets the Id of item 0 here. This relies on both collections
    // having the same order.
    for (int i = 0; i < source.Count(); ++i)
        if (const TDVStyleTemplate *parent = source.Items(i)->ParentTemplate())
            Items(i)->SetParentId(Items(source.IndexOf(parent))->GetId());
}

} // namespace dv
