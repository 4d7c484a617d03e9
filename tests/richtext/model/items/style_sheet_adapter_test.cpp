/*
 * Asks a document about its styles when they live in a TDVStyle sheet, reached through the queries
 * object that TCustomDVData supplies. SheetDocument replaces the sheet's styles with a known set
 * and exposes the sheet through GetStyle. The tests change the sheet directly, then check usage
 * marking, style resolution, merging and text conversion. Answers must follow the sheet's current
 * contents, and marking usage may correct the sheet itself.
 */
#include "richtext/model/document/test_document.h"
#include "richtext/model/items/style_sheet_adapter.h"
#include "richtext/model/styles/style_sheet.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

// A document reading a real style sheet of four text, three paragraph and two list styles, none standard.
class SheetDocument : public testing::TestDocument
{
public:
    TDVStyle Sheet;

    SheetDocument()
    {
        // Emptying the collections first makes the indexes used in the tests start at 0, whatever
        // a new sheet contains.
        Sheet.TextStyles().Clear();
        Sheet.ParaStyles().Clear();
        Sheet.ListStyles().Clear();
        for (int i = 0; i < 4; ++i)
            Sheet.TextStyles().Add()->Standard = false;
        for (int i = 0; i < 3; ++i)
            Sheet.ParaStyles().Add()->Standard = false;
        for (int i = 0; i < 2; ++i)
            Sheet.ListStyles().Add()->Standard = false;
    }
    // Hands out the member itself rather than a copy, so edits through the document and through
    // Sheet meet in one object.
    TDVStyle *GetStyle() const override { return const_cast<TDVStyle *>(&Sheet); }
    // Names the base class explicitly to bypass any override in testing::TestDocument; otherwise
    // the sheet might not be what answers.
    TDVStyleSheetQueries *GetStyleSheetQueries() const override { return TCustomDVData::GetStyleSheetQueries(); }
};

TEST(TDVStyleSheetAdapter, StyleUsageFollowsTheSheetsReferences)
{
    SheetDocument document;
    TDVStyle &sheet = document.Sheet;
    sheet.TextStyles()[0]->Standard = true;
    sheet.TextStyles()[1]->NextStyleNo = 2;
    // Index 11 is beyond the four text styles, so marking resets it to -1 in the sheet.
    sheet.TextStyles()[3]->BaseStyleNo = 11;
    sheet.ParaStyles()[1]->NextParaNo = 2;
    sheet.ParaStyles()[2]->DefStyleNo = 3;
    sheet.ListStyles()[1]->BaseStyleNo = 0;
    sheet.DefUnicodeStyle = 9;
    // The single item starts two chains: text style 1 to 2, and paragraph style 1 to 2 and on to
    // text style 3.
    document.AddText("a", 1, 1);

    TDVStyleUsage usage;
    usage.CheckTextStyles = usage.CheckParaStyles = usage.CheckListStyles = true;
    document.MarkStylesInUse(usage);
    EXPECT_EQ(usage.TextStyles.Values(), (std::vector<int32_t>{1, 1, 1, 1}));
    // Paragraph style 0 is neither standard nor referred to, so it stays unmarked.
    EXPECT_EQ(usage.ParaStyles.Values(), (std::vector<int32_t>{0, 1, 1}));
    EXPECT_EQ(usage.ListStyles.Values(), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(sheet.TextStyles()[3]->BaseStyleNo, -1);
    EXPECT_EQ(sheet.DefUnicodeStyle, -1);
}

TEST(TDVStyleSheetAdapter, AnswersTheMergeAndResolveQuestions)
{
    SheetDocument document;
    TDVStyle &sheet = document.Sheet;
    sheet.ParaStyles()[2]->DefStyleNo = 1;
    sheet.TextStyles()[1]->Unicode = true;
    sheet.TextStyles()[2]->Protection.Include(dvprConcateProtect);
    sheet.TextStyles()[3]->Protection.Include(dvprModifyProtect);
    // The paragraph-default style number is replaced by the DefStyleNo of paragraph style 2, which
    // is 1.
    EXPECT_EQ(document.ResolveStyleNo(DVStyleNoParaDefault, 2), 1);
    // A number outside the collection reads the placeholder style.
    EXPECT_EQ(document.ResolveStyleNo(DVStyleNoParaDefault, 40), 0);
    TDVStyleSheetQueries &queries = *document.GetStyleSheetQueries();
    EXPECT_TRUE(queries.TextStyleUnicode(1));
    // Style 1 has Unicode set but no protection, showing that the two answers are independent.
    EXPECT_FALSE(queries.TextStyleJoinProtected(1));
    EXPECT_TRUE(queries.TextStyleJoinProtected(2));
    EXPECT_TRUE(queries.TextStyleJoinProtected(3));

    document.AddText("ab", 2, 0);
    document.AddText("cd", 2, -1);
    EXPECT_FALSE(document.CanMergeTextItems(0, document.GetItem(0), false, document.GetItem(1)));
    // Removing the option from the sheet changes the next merge answer, with no need to rebuild
    // the document or its items.
    sheet.TextStyles()[2]->Protection.Exclude(dvprConcateProtect);
    EXPECT_TRUE(document.CanMergeTextItems(0, document.GetItem(0), false, document.GetItem(1)));
}

TEST(TDVStyleSheetAdapter, UnicodeItemsReadAsTextOfTheirStylesCodePage)
{
    SheetDocument document;
    document.Sheet.TextStyles()[1]->Charset = 204; // Cyrillic: code page 1251
    document.Sheet.DefCodePage = 1250;
    TDVStyleSheetQueries &queries = *document.GetStyleSheetQueries();
    EXPECT_EQ(queries.TextStyleCodePage(1), 1251);
    EXPECT_EQ(queries.TextStyleCodePage(0), 1250);
    // Negative numbers are accepted too and get the sheet's default code page.
    EXPECT_EQ(queries.TextStyleCodePage(-3), 1250);

    const QByteArray yaUnicode("\x2F\x04", 2); // U+042F
    for (int styleNo : {0, 1}) {
        auto item = CreateItem(styleNo, nullptr);
        // Marks the two raw bytes as one UTF-16 character; the style then decides which code page
        // it is converted to.
        item->ItemOptions = dvioUnicode;
        document.AddItem(yaUnicode, std::move(item));
    }
    document.AddText("plain", 0, 0);
    EXPECT_EQ(document.GetItemTextA(0), "?");
    EXPECT_EQ(document.GetItemTextA(1), "\xDF");
    // An item without the Unicode option comes back with its text unchanged.
    EXPECT_EQ(document.GetItemTextA(2), "plain");
}

} // namespace
} // namespace dv
