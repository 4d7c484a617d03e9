/*
 * Applies style templates to plain text and paragraph styles and checks which source supplied each
 * value: the template's own chain, the paragraph's template, the default template or style 0 of
 * the sheet. A template passes on just the properties marked in its valid sets, and parents are
 * stored as Ids that are turned into pointers. The sheet's loading flag suspends automatic names
 * and parent linking, so a load ends with clearing the flag and calling ResolveParents. The
 * remaining tests follow names, Ids and parent links through deletion, copying and streaming.
 */
#include "richtext/model/styles/style_template.h"

#include "platform/random_source.h"
#include "richtext/model/streaming/collection_stream.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/para_infos.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

// A style sheet as far as templates see it: styles 0 and a loading flag.
class TTestSheet : public TDVStyleTemplateSheet
{
public:
    TTestSheet()
    {
        TFontInfo *text = TextStyles.Add();
        // A fresh TFontInfo has the face Arial, so Georgia in a result shows that style 0 was
        // consulted.
        text->FontName = "Georgia";
        text->Size = 11;
        text->Color = bv::clGreen;
        ParaStyles.Add()->SpaceAfter = 6;
    }
    bool IsStyleSheetLoading() const override { return Loading; }
    const TCustomDVFontInfo &TemplateBaseTextStyle() const override { return *TextStyles[0]; }
    const TCustomDVParaInfo &TemplateBaseParaStyle() const override { return *ParaStyles[0]; }

    // Read through IsStyleSheetLoading while templates are added and given parents, so a test may
    // switch it between two calls.
    bool Loading = false;
    TFontInfos TextStyles;
    TParaInfos ParaStyles;
};

class StyleTemplateTest : public ::testing::Test
{
protected:
    // Declared before Templates, which takes its address; members are destroyed in reverse order,
    // so the sheet outlives the collection.
    TTestSheet Sheet;
    TDVStyleTemplateCollection Templates{&Sheet};

    // A: bold, red. B (child of A): blue.
    std::pair<TDVStyleTemplate *, TDVStyleTemplate *> MakeChain()
    {
        TDVStyleTemplate *a = Templates.Add();
        a->TextStyle().Style = {fsBold};
        a->TextStyle().Color = bv::clRed;
        // A value set in TextStyle() counts only if its property is listed here. The face and size
        // of both templates stay undefined and must come from elsewhere.
        a->ValidTextProperties = {dvfiBold, dvfiColor};
        TDVStyleTemplate *b = Templates.Add();
        b->TextStyle().Color = bv::clBlue;
        b->ValidTextProperties = {dvfiColor};
        // GetId draws the Id on its first call. Outside loading the parent pointer and the
        // parent's child list are updated at once.
        b->SetParentId(a->GetId());
        return {a, b};
    }
};

TEST_F(StyleTemplateTest, GeneratedNamesAndTheDefaultTemplate)
{
    TDVStyleTemplate *first = Templates.Add();
    Templates.Add();
    TDVStyleTemplate *third = Templates.Add();
    EXPECT_EQ(first->Name(), "Style 1");
    EXPECT_EQ(third->Name(), "Style 3");
    // Taking a number by hand does not move the counter: the next template is still 4, and only
    // the one after it has to skip 5.
    third->SetName("Style 5");
    EXPECT_EQ(Templates.Add()->Name(), "Style 4");
    EXPECT_EQ(Templates.Add()->Name(), "Style 6"); // Style 5 is taken
    Templates.Clear();
    EXPECT_EQ(Templates.Add()->Name(), "Style 1"); // alone in the collection: the counter restarts

    // Clear removed every template, and the one added since is called "Style 1", so nobody holds
    // the role.
    EXPECT_EQ(Templates.DefaultTemplate(), nullptr);
    TDVStyleTemplate *normal = Templates.Items(0);
    normal->SetName("Normal");
    EXPECT_EQ(Templates.DefaultTemplate(), normal);
    TDVStyleTemplate *second = Templates.Add();
    second->SetName("Normal"); // a second "Normal" takes the role
    EXPECT_EQ(Templates.DefaultTemplate(), second);
    // The role is not handed back: item 0 is still named "Normal" at this point, yet there is no
    // default until a template is given that name again.
    second->SetName("Body");
    EXPECT_EQ(Templates.DefaultTemplate(), nullptr);
    normal->SetName("normal"); // names are case-sensitive
    EXPECT_EQ(Templates.DefaultTemplate(), nullptr);
    normal->SetName("Normal");
    // Item 0 holds the role here, and deleting it must also clear the pointer to it.
    Templates.Delete(0);
    EXPECT_EQ(Templates.DefaultTemplate(), nullptr);

    Sheet.Loading = true;
    EXPECT_EQ(Templates.Add()->Name(), ""); // not named while the sheet loads
}

TEST_F(StyleTemplateTest, IdsAreDrawnOnceAndRedrawnOnCollision)
{
    // The script holds four draws. 0 counts as "no Id yet", which is why b draws again after
    // receiving it.
    bv::platform::ScriptedRandomSource random{7, 7, 0, 9};
    Templates.IdSource = &random;
    TDVStyleTemplate *a = Templates.Add();
    TDVStyleTemplate *b = Templates.Add();
    // a draws 7 and asks b for its Id to rule out a collision: b draws 7 (taken by a), then 0, which it keeps
    // as drawn ...
    EXPECT_EQ(a->GetId(), 7);
    EXPECT_EQ(random.Pending(), 1u);
    EXPECT_EQ(b->GetId(), 9); // ... and replaces at its next call
    // A settled Id is returned without a draw. The four bounds checked below are those of the
    // draws made so far, so a fifth would show up there.
    EXPECT_EQ(b->GetId(), 9);
    EXPECT_EQ(random.Bounds(), (std::vector<uint32_t>{0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF}));
    EXPECT_EQ(Templates.IndexOfId(9), 1);
    EXPECT_EQ(Templates.IndexOfId(8), -1);
}

TEST_F(StyleTemplateTest, ChainsSupplyTheNearestDefinition)
{
    auto [a, b] = MakeChain();
    EXPECT_EQ(b->ParentTemplate(), a);
    EXPECT_EQ(a->ChildTemplates(), std::vector<TDVStyleTemplate *>{b});

    TFontInfo style;
    // The null argument means there is no paragraph whose template could help, and false means
    // that the style is filled without being overridden.
    b->ApplyToTextStyle(style, nullptr, false);
    // Bold is missing from b's valid set and so comes from a, while b's own blue hides a's red.
    EXPECT_EQ(style.Style, TFontStyles{fsBold});
    EXPECT_EQ(style.Color, bv::clBlue);
    // Without a default template the rest comes from text style 0.
    EXPECT_EQ(style.FontName, "Georgia");
    EXPECT_EQ(style.Size, 11);
    EXPECT_EQ(style.StyleTemplateId, -1); // only overriding makes it the style's template

    TFontInfo other;
    a->ApplyToTextStyle(other, nullptr, true);
    EXPECT_EQ(other.Style, TFontStyles{fsBold});
    EXPECT_EQ(other.Color, bv::clRed);
    EXPECT_EQ(other.StyleTemplateId, a->GetId());
}

TEST_F(StyleTemplateTest, CyclesAreRefused)
{
    auto [a, b] = MakeChain();
    // Expects the refusal and then looks at the link. Both calls use a template that had no parent
    // before, so -1 is also its earlier state.
    const auto refuses = [](TDVStyleTemplate *t, TDVStyleTemplateId parent) {
        try {
            t->SetParentId(parent);
            // This records a failure without throwing, so the handler is not entered and the
            // parent checks below still run.
            ADD_FAILURE() << "cycle accepted";
        } catch (const EDocViewError &e) {
            EXPECT_STREQ(e.what(), "Circular references are not allowed");
        }
        EXPECT_EQ(t->ParentId(), -1);
        EXPECT_EQ(t->ParentTemplate(), nullptr);
    };
    refuses(a, b->GetId());
    // A template that is its own parent is the shortest cycle.
    refuses(a, a->GetId());
    EXPECT_EQ(b->ParentTemplate(), a);

    // -1 stands for no parent; setting it also takes b off a's list of children.
    b->SetParentId(-1);
    EXPECT_TRUE(a->ChildTemplates().empty());
    b->SetParentId(12345); // no such template: kept as a number
    EXPECT_EQ(b->ParentId(), 12345);
    EXPECT_EQ(b->ParentTemplate(), nullptr);
}

TEST_F(StyleTemplateTest, WhileLoadingParentsAreNumbersUntilResolved)
{
    TDVStyleTemplate *a = Templates.Add();
    TDVStyleTemplate *b = Templates.Add();
    Sheet.Loading = true;
    b->SetParentId(a->GetId());
    // Outside loading this second link would raise the circular reference error, as it closes the
    // ring a, b, a.
    a->SetParentId(b->GetId()); // not checked while loading
    EXPECT_EQ(b->ParentTemplate(), nullptr);
    Sheet.Loading = false;
    // Turns the stored Ids into pointers and fills the child lists. It does not refuse the ring
    // either.
    Templates.ResolveParents();
    EXPECT_EQ(b->ParentTemplate(), a);
    EXPECT_EQ(a->ParentTemplate(), b);
    Templates.ResolveParents(); // resolving again does not list a child twice
    EXPECT_EQ(a->ChildTemplates().size(), 1u);
    // A cyclic chain still ends when applied.
    TFontInfo style;
    // The walk must notice that it has come back to a template it has visited. Without that this
    // line would hang instead of failing.
    EXPECT_NO_THROW(a->ApplyToTextStyle(style, nullptr, false));
}

TEST_F(StyleTemplateTest, HandChangesAreKeptUnlessOverriding)
{
    auto [a, b] = MakeChain();
    TFontInfo style;
    style.Color = bv::clYellow;
    style.Size = 30;
    // Only the color is marked as changed by hand. The size of 30 carries no mark, so it counts as
    // replaceable and becomes 11.
    style.ModifiedProperties = {dvfiColor};
    b->ApplyToTextStyle(style, nullptr, false);
    EXPECT_EQ(style.Color, bv::clYellow);
    EXPECT_EQ(style.Size, 11); // from text style 0
    EXPECT_TRUE(style.Style.Contains(fsBold));

    style.ModifiedProperties = {dvfiColor, dvfiSize};
    // Overriding drops a hand change only where the chain defines the property. Color is defined,
    // so it turns blue and loses its mark; size is defined by neither a nor b, so its mark stays.
    b->ApplyToTextStyle(style, nullptr, true);
    EXPECT_EQ(style.Color, bv::clBlue);
    EXPECT_EQ(style.ModifiedProperties, TDVFontInfoProperties{dvfiSize}); // still changed by hand: kept
    // Style 0 has the same size, so it is the mark checked above, not this value, that shows the
    // hand change was kept.
    EXPECT_EQ(style.Size, 11);
    EXPECT_EQ(style.StyleTemplateId, b->GetId());
}

TEST_F(StyleTemplateTest, TheParagraphsTemplateFillsWhatTheTextsLeavesOpen)
{
    auto [a, b] = MakeChain();
    TDVStyleTemplate *p = Templates.Add();
    p->TextStyle().FontName = "Courier New";
    p->TextStyle().Color = bv::clMaroon;
    p->ValidTextProperties = {dvfiFontName, dvfiColor};
    TParaInfo para;
    // The paragraph refers to its template by Id, which is looked up in the collection.
    para.StyleTemplateId = p->GetId();
    TFontInfo style;
    // The sources are used in order: b's chain gives bold and blue, p gives the face it alone
    // defines, and style 0 gives the size.
    b->ApplyToTextStyle(style, &para, false);
    EXPECT_EQ(style.FontName, "Courier New");
    EXPECT_EQ(style.Color, bv::clBlue); // the text's own chain wins
    EXPECT_EQ(style.Size, 11);

    TDVStyleTemplate *normal = Templates.Add();
    // From here on a default template exists and replaces style 0 as the last source.
    normal->SetName("Normal");
    normal->TextStyle().Size = 9;
    normal->ValidTextProperties = {dvfiSize};
    TFontInfo withDefault;
    // Bold and red come from a and the size from "Normal". The face keeps the fresh record's
    // value, not the Georgia of style 0.
    a->ApplyToTextStyle(withDefault, nullptr, false);
    EXPECT_EQ(withDefault.Size, 9);
    EXPECT_EQ(withDefault.FontName, "Arial"); // the default defines no face: nothing else is copied
}

TEST_F(StyleTemplateTest, ParagraphTemplatesAndTheirModifiedSets)
{
    TDVStyleTemplate *t = Templates.Add();
    t->ParaStyle().LeftIndent = 20;
    // Bits of the first set are shifted by hand from the property's number, while those of the
    // second set come from ParaProperty.
    t->ValidParaProperties1 = TDVParaInfoProperties1::FromBits(1u << dvpiLeftIndent);
    TParaInfo para;
    para.Options.Include(dvpaoKeepWithNext);
    para.ModifiedProperties2 = TDVParaInfoProperties2::FromBits(ParaProperty(dvpiKeepWithNext));
    // The template does not define keep-with-next, so the hand change and its mark survive even
    // though this call overrides.
    t->ApplyToParaStyle(para, true);
    EXPECT_EQ(para.LeftIndent, 20);
    EXPECT_EQ(para.SpaceAfter, 6); // from paragraph style 0
    EXPECT_TRUE(para.Options.Contains(dvpaoKeepWithNext));
    EXPECT_EQ(para.ModifiedProperties2.Bits(), ParaProperty(dvpiKeepWithNext));
    EXPECT_EQ(para.StyleTemplateId, t->GetId());

    // Now the template defines the option, and its own ParaStyle has it off. A valid property that
    // is off is a definition too, so applying it clears both the option and the mark.
    t->ValidParaProperties2 = TDVParaInfoProperties2::FromBits(ParaProperty(dvpiKeepWithNext));
    t->ApplyToParaStyle(para, true);
    EXPECT_FALSE(para.Options.Contains(dvpaoKeepWithNext));
    EXPECT_EQ(para.ModifiedProperties2.Bits(), 0u);
}

TEST_F(StyleTemplateTest, ResettingStyles)
{
    // Without a sheet there is no style 0 to reset to, so the style is left untouched, including
    // its template Id.
    TDVStyleTemplateCollection lonely;
    TFontInfo style;
    style.Size = 40;
    style.StyleTemplateId = 5;
    lonely.ResetTextStyle(style, nullptr);
    EXPECT_EQ(style.Size, 40);
    EXPECT_EQ(style.StyleTemplateId, 5);

    style.ModifiedProperties = {dvfiSize};
    // With a sheet the values of style 0 return and the hand marks are dropped. The Id becomes -1,
    // as there is no default template yet.
    Templates.ResetTextStyle(style, nullptr);
    EXPECT_EQ(style.Size, 11);
    EXPECT_EQ(style.FontName, "Georgia");
    EXPECT_TRUE(style.ModifiedProperties.Empty());
    EXPECT_EQ(style.StyleTemplateId, -1);

    TParaInfo para;
    para.StyleTemplateId = 3;
    Templates.ResetParaStyle(para);
    EXPECT_EQ(para.SpaceAfter, 6);
    EXPECT_EQ(para.StyleTemplateId, -1);

    TDVStyleTemplate *normal = Templates.Add();
    normal->SetName("Normal");
    // Once a default template exists, a reset style is attached to it.
    Templates.ResetParaStyle(para);
    EXPECT_EQ(para.StyleTemplateId, normal->GetId());
}

TEST_F(StyleTemplateTest, DeletingAParentDetachesItsChildren)
{
    auto [a, b] = MakeChain();
    // The collection owns its templates, so a must not be used after this; b stays in the
    // collection without a parent.
    Templates.Delete(Templates.IndexOf(a));
    EXPECT_EQ(b->ParentId(), -1);
    EXPECT_EQ(b->ParentTemplate(), nullptr);

    auto [c, d] = MakeChain();
    // The other direction: a deleted child has to leave its parent's list, or c would keep a
    // pointer to a destroyed template.
    Templates.Delete(Templates.IndexOf(d));
    EXPECT_TRUE(c->ChildTemplates().empty());
}

TEST_F(StyleTemplateTest, CopyingCollectionsKeepsTheTree)
{
    auto [a, b] = MakeChain();
    // Gives the source a default template, so the copy has to find its own holder of the role.
    a->SetName("Normal");
    TTestSheet otherSheet;
    TDVStyleTemplateCollection copy(&otherSheet);
    copy.Assign(Templates);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Items(1)->Name(), b->Name());
    EXPECT_EQ(copy.DefaultTemplate(), copy.Items(0));
    // The link must lead to the copy's own first template, not back into the source collection.
    EXPECT_EQ(copy.Items(1)->ParentTemplate(), copy.Items(0));
    EXPECT_EQ(copy.Items(1)->TextStyle().Color, bv::clBlue);

    TDVStyleTemplateCollection same(&otherSheet);
    // With true the Ids are taken over as well, so the parent Ids match those of the source.
    same.AssignTemplates(Templates, true);
    EXPECT_EQ(same.Items(0)->GetId(), a->GetId());
    EXPECT_EQ(same.Items(1)->ParentId(), a->GetId());
    EXPECT_EQ(same.Items(1)->ParentTemplate(), same.Items(0));
}

TEST_F(StyleTemplateTest, TemplatesStreamTheirPartsNamesAndIds)
{
    auto [a, b] = MakeChain();
    b->SetName("Heading");
    b->ParaStyle().SpaceBefore = 12;
    b->ValidParaProperties2 = TDVParaInfoProperties2::FromBits(ParaProperty(dvpiKeepWithNext));
    const QByteArray bytes = WriteCollectionToBytes(Templates);

    // The same properties as single entries with dotted names. The style name and the Standard
    // flag of the inner text style are hidden, so neither may be written.
    const std::vector<TDVStreamProperty> props = b->PropertyTable()->Write(*b);
    for (const TDVStreamProperty &p : props)
        EXPECT_FALSE(p.Name.startsWith("TextStyle.StyleName") || p.Name == "TextStyle.Standard") << p.Name.data();

    TTestSheet loadingSheet;
    // While the flag is set, a parent Id is kept as a number, so it does not matter whether that
    // parent has been read yet.
    loadingSheet.Loading = true;
    TDVStyleTemplateCollection read(&loadingSheet);
    ReadCollectionFromBytes(bytes, read);
    loadingSheet.Loading = false;
    read.ResolveParents();
    ASSERT_EQ(read.Count(), 2);
    const TDVStyleTemplate &rb = *read.Items(1);
    EXPECT_EQ(rb.Name(), "Heading");
    EXPECT_EQ(rb.GetId(), b->GetId());
    EXPECT_EQ(rb.ParentTemplate(), read.Items(0));
    EXPECT_EQ(rb.TextStyle().Color, bv::clBlue);
    EXPECT_EQ(rb.ValidTextProperties, TDVFontInfoProperties{dvfiColor});
    EXPECT_EQ(rb.ValidParaProperties2.Bits(), ParaProperty(dvpiKeepWithNext));
    EXPECT_TRUE(read.Items(0)->TextStyle().Style.Contains(fsBold));

    TDVStyleTemplate t;
    try {
        // A hidden property is not skipped in reading but refused with an error.
        t.PropertyTable()->Read(t, {{"TextStyle.StyleName", TDVStreamValue::String("x")}});
        ADD_FAILURE() << "a hidden property was accepted";
    } catch (const EDocViewError &e) {
        EXPECT_STREQ(e.what(), "This property is not valid here");
    }
}

} // namespace
} // namespace dv
