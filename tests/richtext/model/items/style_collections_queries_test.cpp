/*
 * Runs the document's style questions against real text, paragraph and list style collections
 * through TDVStyleCollectionsQueries. CollectionsDocument owns the collections and two default
 * values, and returns its query object from GetStyleSheetQueries. A test edits the collections,
 * adds items, then checks both the document's answers and those of the query object. Marking used
 * styles also writes back, clearing references that point nowhere.
 */
#include "richtext/model/document/test_document.h"
#include "richtext/model/items/style_collections_queries.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/para_infos.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

// A document reading real style collections.
class CollectionsDocument : public testing::TestDocument
{
public:
    TFontInfos TextStyles;
    TParaInfos ParaStyles;
    TDVListInfos ListStyles;
    int32_t DefUnicodeStyle = -1;
    int32_t DefCodePage = 1252;
    // Declared last because members are initialised in order and this one is built from those
    // above. It sees later changes to both defaults, which the tests set after construction.
    TDVStyleCollectionsQueries Queries{TextStyles, ParaStyles, ListStyles, DefUnicodeStyle, DefCodePage};

    CollectionsDocument()
    {
        // Non-standard styles count as used just when something refers to them; a standard one is
        // marked without any reference.
        for (int i = 0; i < 4; ++i)
            TextStyles.Add()->Standard = false;
        for (int i = 0; i < 3; ++i)
            ParaStyles.Add()->Standard = false;
        for (int i = 0; i < 2; ++i)
            ListStyles.Add()->Standard = false;
    }
    TDVStyleSheetQueries *GetStyleSheetQueries() const override
    {
        // The accessor is const but returns a mutable pointer, since marking usage may change the
        // styles.
        return const_cast<TDVStyleCollectionsQueries *>(&Queries);
    }
};

TEST(TDVStyleCollectionsQueries, StyleUsageFollowsTheCollectionsReferences)
{
    CollectionsDocument document;
    document.TextStyles[0]->Standard = true;
    document.TextStyles[1]->NextStyleNo = 2;
    // There are four text styles, so 11 points nowhere and is expected to be reset to -1, like the
    // 9 in DefUnicodeStyle below.
    document.TextStyles[3]->BaseStyleNo = 11;
    document.ParaStyles[1]->NextParaNo = 2;
    document.ParaStyles[2]->DefStyleNo = 3;
    document.ListStyles[1]->BaseStyleNo = 0;
    document.DefUnicodeStyle = 9;
    // Text style 1 leads to 2, and paragraph style 1 leads to 2, whose default text style is 3.
    // With standard style 0, that marks all four text styles.
    document.AddText("a", 1, 1);

    TDVStyleUsage usage;
    usage.CheckTextStyles = usage.CheckParaStyles = usage.CheckListStyles = true;
    document.MarkStylesInUse(usage);
    EXPECT_EQ(usage.TextStyles.Values(), (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(usage.ParaStyles.Values(), (std::vector<int32_t>{0, 1, 1}));
    // List style 1 refers to 0, but no item uses either, so the reference marks nothing.
    EXPECT_EQ(usage.ListStyles.Values(), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(document.TextStyles[3]->BaseStyleNo, -1);
    EXPECT_EQ(document.DefUnicodeStyle, -1);
}

TEST(TDVStyleCollectionsQueries, AnswersTheMergeAndResolveQuestions)
{
    CollectionsDocument document;
    document.ParaStyles[2]->DefStyleNo = 1;
    document.TextStyles[1]->Unicode = true;
    document.TextStyles[2]->Protection.Include(dvprConcateProtect);
    document.TextStyles[3]->Protection.Include(dvprModifyProtect);
    EXPECT_EQ(document.ResolveStyleNo(DVStyleNoParaDefault, 2), 1);
    // A number outside the collection reads the placeholder style.
    EXPECT_EQ(document.ResolveStyleNo(DVStyleNoParaDefault, 40), 0);
    EXPECT_TRUE(document.Queries.TextStyleUnicode(1));
    EXPECT_FALSE(document.Queries.TextStyleJoinProtected(1));
    EXPECT_TRUE(document.Queries.TextStyleJoinProtected(2));
    // Either protection option is enough to block joining.
    EXPECT_TRUE(document.Queries.TextStyleJoinProtected(3));

    document.AddText("ab", 2, 0);
    document.AddText("cd", 2, -1);
    EXPECT_FALSE(document.CanMergeTextItems(0, document.GetItem(0), false, document.GetItem(1)));
    document.TextStyles[2]->Protection.Exclude(dvprConcateProtect);
    // Both items use text style 2, so lifting its protection is all the merge needed.
    EXPECT_TRUE(document.CanMergeTextItems(0, document.GetItem(0), false, document.GetItem(1)));
}

TEST(TDVStyleCollectionsQueries, UnicodeItemsReadAsTextOfTheirStylesCodePage)
{
    CollectionsDocument document;
    document.TextStyles[1]->Charset = 204; // Cyrillic: code page 1251
    document.DefCodePage = 1250;
    EXPECT_EQ(document.Queries.TextStyleCodePage(1), 1251);
    EXPECT_EQ(document.Queries.TextStyleCodePage(0), 1250);
    // A number outside the collection falls back to the default code page, as does style 0, whose
    // charset was left alone.
    EXPECT_EQ(document.Queries.TextStyleCodePage(-3), 1250);

    // Low byte first: 2F 04 reads as 042F.
    const QByteArray yaUnicode("\x2F\x04", 2); // U+042F
    for (int styleNo : {0, 1}) {
        auto item = CreateItem(styleNo, nullptr);
        item->ItemOptions = dvioUnicode;
        document.AddItem(yaUnicode, std::move(item));
    }
    document.AddText("plain", 0, 0);
    // Code page 1250 has no Cyrillic letters, so the character becomes a question mark, while 1251
    // holds it at DF.
    EXPECT_EQ(document.GetItemTextA(0), "?");
    EXPECT_EQ(document.GetItemTextA(1), "\xDF");
    EXPECT_EQ(document.GetItemTextA(2), "plain");
}

} // namespace
} // namespace dv
