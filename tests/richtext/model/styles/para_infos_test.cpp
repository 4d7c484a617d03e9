/*
 * Covers the collection of paragraph styles: what an index outside it yields, how a matching style
 * is looked up, and how another collection is merged in. Both merge modes fill a mapping from
 * incoming index to index in the receiving collection. Appending adds the styles and translates
 * their links, whereas mapping adds nothing and picks the closest existing style.
 */
#include "richtext/model/styles/para_infos.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(TParaInfos, AnIndexOutsideGivesOnePlaceholderMadeFromStyleZero)
{
    TParaInfos styles;
    styles.Add()->Alignment = dvaCenter;
    styles.Add();
    // Indexes 5, -1 and 2 are all outside a collection of two and share one object. It is not
    // counted and belongs to no collection.
    TParaInfo *placeholder = styles.GetItem(5);
    EXPECT_EQ(styles.GetItem(-1), placeholder);
    EXPECT_EQ(styles[2], placeholder);
    EXPECT_EQ(styles.Count(), 2);
    // The alignment comes from style zero, while the spacing and the red border below are fixed
    // values.
    EXPECT_EQ(placeholder->Alignment, dvaCenter);
    EXPECT_EQ(placeholder->SpaceBefore, 1);
    EXPECT_EQ(placeholder->SpaceAfter, 1);
    EXPECT_EQ(placeholder->LeftIndent, 1);
    EXPECT_EQ(placeholder->RightIndent, 1);
    EXPECT_EQ(placeholder->Border.Style, dvbSingle);
    EXPECT_EQ(placeholder->Border.Color, bv::clRed);
    EXPECT_EQ(placeholder->Border.Width, 2);
    EXPECT_EQ(placeholder->Border.BorderOffsets.Left, 1);
    EXPECT_EQ(placeholder->Border.BorderOffsets.Bottom, 1);
    EXPECT_EQ(placeholder->Collection(), nullptr);

    TParaInfos empty;
    // With no style zero to copy from, the placeholder has the default alignment.
    EXPECT_EQ(empty.GetItem(0)->Alignment, dvaLeft);
}

TEST(TParaInfos, FindMatchingStyleTriesTheBaseFirst)
{
    TParaInfos styles;
    styles.Add()->LeftIndent = 10;
    styles.Add()->LeftIndent = 20;
    TParaInfo *twin = styles.Add();
    twin->LeftIndent = 20;
    twin->Alignment = dvaRight;

    TParaInfo wanted;
    wanted.LeftIndent = 20;
    EXPECT_EQ(styles.FindMatchingStyle(0, wanted, ParaProperty(dvpiLeftIndent)), 1);
    // Style 1 fits as well and comes earlier, but the base fits and is tried before the search.
    EXPECT_EQ(styles.FindMatchingStyle(2, wanted, ParaProperty(dvpiLeftIndent)), 2);
    // With all properties compared, the right alignment rules out the base, and the search finds
    // style 1.
    EXPECT_EQ(styles.FindMatchingStyle(2, wanted, dvpiAllProperties), 1);
    wanted.LeftIndent = 30;
    EXPECT_EQ(styles.FindMatchingStyle(0, wanted, ParaProperty(dvpiLeftIndent)), -1);
}

TEST(TParaInfos, MergeAppendTranslatesParagraphAndTextLinks)
{
    TParaInfos existing;
    existing.Add();
    TParaInfos incoming;
    incoming.Add()->NextParaNo = 1;
    TParaInfo *second = incoming.Add();
    second->DefStyleNo = 1;
    TDVIntegerList textMapping;
    textMapping.Add(4);
    textMapping.Add(6);
    TDVIntegerList mapping;
    existing.MergeStyles(incoming, MergeAppend, mapping, &textMapping);
    // One style was there before, so incoming 0 and 1 land at 1 and 2. The link to 1 therefore
    // becomes 2, and text style 1 becomes 6.
    EXPECT_EQ(mapping.Values(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(existing[1]->NextParaNo, 2);
    EXPECT_EQ(existing[2]->DefStyleNo, 6);
    EXPECT_FALSE(existing[2]->Standard);
}

TEST(TParaInfos, MergeMapPicksTheMostSimilarStyle)
{
    TParaInfos existing;
    existing.Add()->LeftIndent = 0;
    existing.Add()->LeftIndent = 40;
    existing.Add()->Alignment = dvaCenter;
    TParaInfos incoming;
    incoming.Add()->LeftIndent = 36;
    incoming.Add()->Alignment = dvaCenter;
    TDVIntegerList mapping;
    existing.MergeStyles(incoming, MergeMap, mapping);
    // An indent of 36 is closer to 40 than to 0, and the centred style finds its equal at index 2.
    EXPECT_EQ(mapping.Values(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(existing.Count(), 3);
}

} // namespace
} // namespace dv
