/*
 * Exercises the rules shared by all style kinds, using a small kind whose equality and similarity
 * rest on one number. The central subject is MergeStyles, which brings the styles of one
 * collection into another and fills a mapping: entry i holds the target index that stands for
 * incoming style i. The modes differ in when a style is added, when an existing one is reused, and
 * whether a style can be used twice. Assigning, listing names and index checks are covered first.
 */
#include "richtext/model/styles/custom_info.h"

#include "richtext/model/styles/style_switches.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace dv {
namespace {

// A minimal style kind: equal when Value agrees, similarity falls with the distance of Value.
class TTestInfo : public TCustomDVInfo
{
public:
    TTestInfo() : TCustomDVInfo(QStringLiteral("Test Style")) {}
    QString ClassName() const override { return QStringLiteral("TTestInfo"); }

    int Value = 0;
    bool Numbered = false;

    void Assign(const TDVPersistent &source) override
    {
        // A foreign source fails the cast and changes nothing here. The inherited Assign, called
        // last, copies the common properties or raises EConvertError with both class names, so the
        // call must stay outside the if.
        if (const auto *other = dynamic_cast<const TTestInfo *>(&source)) {
            Value = other->Value;
            Numbered = other->Numbered;
        }
        TCustomDVInfo::Assign(source);
    }
    bool EqualsStyle(const TCustomDVInfo &value, bool, bool) const override
    {
        return Value == static_cast<const TTestInfo &>(value).Value && StyleNamesAgree(value);
    }
    bool EqualsStyleMapped(const TCustomDVInfo &value, const TDVIntegerList &) override
    {
        // This kind holds no style number of its own that would need translating, so the mapping
        // is ignored and the plain comparison serves.
        return EqualsStyle(value, true, false);
    }
    int32_t SimilarityTo(const TCustomDVInfo &value) const override
    {
        // 0 is the best score and larger distances go below it: against 5, a style of 4 gives -1
        // and one of 12 gives -7.
        return -std::abs(Value - static_cast<const TTestInfo &>(value).Value);
    }
};

class TTestInfos : public TCustomDVInfos
{
public:
    explicit TTestInfos(bool claims = false)
        : TCustomDVInfos([] { return std::make_unique<TTestInfo>(); }, nullptr), FClaims(claims)
    {
    }
    TTestInfo *Add(int value)
    {
        auto *info = static_cast<TTestInfo *>(AddItem());
        info->Value = value;
        return info;
    }
    TTestInfo *At(int index) const { return static_cast<TTestInfo *>(Info(index)); }

protected:
    bool ClaimsMergeMatch(const TCustomDVInfo &incoming) const override
    {
        // A claim reserves the matched target style, so that no later incoming style can share it.
        // It takes both the collection's switch and the Numbered flag of the incoming style.
        return FClaims && static_cast<const TTestInfo &>(incoming).Numbered;
    }

private:
    bool FClaims;
};

class TForeign : public TDVPersistent
{
public:
    QString ClassName() const override { return QStringLiteral("TForeign"); }
};

TEST(TCustomDVInfo, AssignCopiesTheCommonPropertiesAndRefusesForeignSources)
{
    TTestInfo source, dest;
    source.StyleName = QStringLiteral("Heading");
    source.BaseStyleNo = 3;
    source.Standard = false;
    source.StyleTemplateId = 17;
    dest.Assign(source);
    EXPECT_EQ(dest.StyleName, QStringLiteral("Heading"));
    EXPECT_EQ(dest.BaseStyleNo, 3);
    EXPECT_FALSE(dest.Standard);
    EXPECT_EQ(dest.StyleTemplateId, 17);
    EXPECT_EQ(dest.GetDisplayName(), QStringLiteral("Heading"));

    try {
        dest.Assign(TForeign());
        FAIL() << "a foreign source was accepted";
    } catch (const EConvertError &e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TForeign to a TTestInfo");
    }
}

TEST(TCustomDVInfos, ListsStyleNamesAndKnowsItemIndices)
{
    TTestInfos infos;
    infos.Add(1)->StyleName = QStringLiteral("A");
    infos.Add(2)->StyleName = QStringLiteral("B");
    // The old entry must be gone afterwards: AssignToStrings replaces the list and does not append
    // to it.
    QStringList names{QStringLiteral("old")};
    infos.AssignToStrings(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(infos.At(1)->Index(), 1);
    EXPECT_EQ(infos.At(1)->Collection(), &infos);
    EXPECT_THROW(infos.Info(2), EListError);
}

TEST(TCustomDVInfos, MergeAppendAddsEveryStyleAndTranslatesItsLinks)
{
    TTestInfos target, source;
    target.Add(1);
    target.Add(2);
    target.Add(3);
    source.Add(7);
    // The link is a number within the source, where style 0 is the 7. That style lands at index 3
    // of the target, so the copied link must become 3.
    source.Add(8)->BaseStyleNo = 0;
    // Five stale entries go in and exactly two come out, one for each incoming style, which shows
    // that the merge rebuilds the mapping.
    TDVIntegerList mapping = TDVIntegerList::CreateFilled(5, 9);
    target.MergeStyles(source, MergeAppend, mapping);
    EXPECT_EQ(mapping.Values(), (std::vector<int32_t>{3, 4}));
    ASSERT_EQ(target.Count(), 5);
    EXPECT_EQ(target.At(4)->Value, 8);
    EXPECT_EQ(target.At(4)->BaseStyleNo, 3);
    EXPECT_FALSE(target.At(3)->Standard);
    EXPECT_TRUE(target.At(0)->Standard);
    EXPECT_TRUE(source.At(0)->Standard);
}

TEST(TCustomDVInfos, MergedStylesStayStandardWhenTheSwitchIsOff)
{
    TTestInfos target, source;
    source.Add(1);
    TDVIntegerList mapping;
    MergedStylesNotStandard = false;
    target.MergeStyles(source, MergeAppend, mapping);
    // The switch is global to the process, so it is set back to true here; left off, it would
    // change the outcome of other merge tests.
    MergedStylesNotStandard = true;
    EXPECT_TRUE(target.At(0)->Standard);
}

TEST(TCustomDVInfos, MergeMapPicksTheMostSimilarStyleAndAddsNothing)
{
    TTestInfos target, source;
    source.Add(5);
    source.Add(11);
    TDVIntegerList mapping;
    target.MergeStyles(source, MergeMap, mapping);
    // With no style to choose from, each entry becomes -1.
    EXPECT_EQ(mapping.Values(), (std::vector<int32_t>{-1, -1}));
    EXPECT_EQ(target.Count(), 0);

    target.Add(0);
    target.Add(4);
    target.Add(6); // as close to 5 as 4 is: the earlier one wins
    target.Add(12);
    // For 5 the scores are -5, -1, -1 and -7, so index 1 wins; for 11 they are -11, -7, -5 and -1,
    // giving index 3.
    target.MergeStyles(source, MergeMap, mapping);
    EXPECT_EQ(mapping.Values(), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(target.Count(), 4);
}

TEST(TCustomDVInfos, MergeSmartReusesEqualStylesAndAddsTheOthers)
{
    TTestInfos target, source;
    target.Add(1);
    target.Add(2);
    source.Add(2);
    source.Add(2);
    source.Add(9);
    TDVIntegerList mapping;
    target.MergeStyles(source, MergeSmart, mapping);
    // Both incoming 2s share target style 1, as nothing is claimed here. Only the 9 is new and
    // goes to index 2; the reused style keeps its Standard flag, the added one loses it.
    EXPECT_EQ(mapping.Values(), (std::vector<int32_t>{1, 1, 2}));
    ASSERT_EQ(target.Count(), 3);
    EXPECT_EQ(target.At(2)->Value, 9);
    EXPECT_FALSE(target.At(2)->Standard);
    EXPECT_TRUE(target.At(1)->Standard);
}

TEST(TCustomDVInfos, MergeSmartPrefersTheSameIndexAndHonoursClaims)
{
    TTestInfos target(true), source;
    target.Add(4);
    target.Add(4);
    source.Add(4)->Numbered = true;
    source.Add(4)->Numbered = true;
    source.Add(4)->Numbered = true;
    source.Add(4);
    TDVIntegerList mapping;
    target.MergeStyles(source, MergeSmart, mapping);
    // The first two claim 0 and 1, the third finds both claimed and adds style 2, which it claims too; the
    // fourth claims nothing but finds every equal style claimed.
    EXPECT_EQ(mapping.Values(), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(target.Count(), 4);

    // Same source, but a target that never claims: its single equal style serves all four incoming
    // ones and nothing is added.
    TTestInfos plain;
    plain.Add(4);
    plain.MergeStyles(source, MergeSmart, mapping);
    EXPECT_EQ(mapping.Values(), (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST(TCustomDVInfos, UnknownModeAndDamagedLinks)
{
    TTestInfos target, source;
    source.Add(1);
    TDVIntegerList mapping = TDVIntegerList::CreateFilled(2, 0);
    // A mode number that is not known still empties the mapping, and no style is added.
    target.MergeStyles(source, 7, mapping);
    EXPECT_EQ(mapping.Count(), 0);
    EXPECT_EQ(target.Count(), 0);

    source.Add(2)->BaseStyleNo = 5; // names no incoming style
    EXPECT_THROW(target.MergeStyles(source, MergeAppend, mapping), EListError);
    // Both incoming styles are already in the target when the bad link raises the error, and they
    // stay there.
    EXPECT_EQ(target.Count(), 2);
}

} // namespace
} // namespace dv
