/*
 * Checks the RTF keyword table and the lookup over it against each other. Order, total and count
 * per kind are pinned first, then every entry is looked up by its own name and must give back its
 * index. The last test reaches sample entries through the lookup and compares their stored values.
 * Adding a keyword to the table changes the total and one of the counts per kind.
 */
#include "richtext/model/rtf/rtf_keywords.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace dv {
namespace {

TEST(RTFKeywordTable, IsSortedInByteOrderWithEveryKind)
{
    const auto table = RTFKeywordTable();
    ASSERT_EQ(table.size(), 381u);
    // Indexed by the number of the kind; at() throws on a kind above 4 instead of counting outside
    // the array. The five expected counts add up to the 381 entries.
    std::array<int, 5> kinds{};
    for (size_t i = 0; i < table.size(); ++i) {
        ++kinds.at(table[i].Kind);
        if (i > 0) {
            // Strictly less, so a keyword entered twice fails as well as one out of order.
            EXPECT_LT(std::strcmp(table[i - 1].Keyword, table[i].Keyword), 0) << table[i].Keyword;
        }
    }
    EXPECT_EQ(kinds, (std::array<int, 5>{10, 8, 62, 298, 3}));
}

TEST(RTFKeywordTable, LookUpFindsEveryKeywordAndNothingElse)
{
    const auto table = RTFKeywordTable();
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(FindRTFKeyword(table[i].Keyword), static_cast<int>(i)) << table[i].Keyword;
    // Near misses count here: "pa" is a prefix of "par" and "parx" extends it, so neither may
    // match.
    for (const char *unknown : {"", "rtf", "B", "pa", "parx", "zzz", "\t", "absnoovrlpx", "a"})
        EXPECT_EQ(FindRTFKeyword(unknown), -1) << unknown;
}

TEST(RTFKeywordTable, CarriesTheValuesOfTheKeywords)
{
    struct Case
    {
        const char *Keyword;
        uint8_t Kind;
        int32_t Code;
        int32_t DefValue;
        bool Forced;
    };
    const Case cases[] = {
        {"par", rtf_kwd_Char, 10, 0, false},
        {"\n", rtf_kwd_Char, 10, 0, false},
        {"line", rtf_kwd_Char, 13, 0, false},
        {"~", rtf_kwd_Char, 160, 0, false},
        {"rquote", rtf_kwd_WideChar, 39, 0x2019, false},
        {"-", rtf_kwd_WideChar, 173, 0xAD, false},
        {"fonttbl", rtf_kwd_Dest, rtf_dc_FontTable, 0, false},
        {"xe", rtf_kwd_Dest, rtf_dc_Skip, 0, false},
        {"fs", rtf_kwd_Prop, rtf_ipFontSize, 24, false},
        {"ulnone", rtf_kwd_Prop, rtf_ipUnderline, 0, true},
        {"brdrdashdotstr", rtf_kwd_Prop, rtf_ipBorderType, 23, true},
        {"pnlvlblt", rtf_kwd_Prop, rtf_ipPnLevel, 11, true},
        {"docviewtbw", rtf_kwd_Prop, rtf_ipOwnRowWidth, 0, false},
        {"docviewcellpar", rtf_kwd_Prop, rtf_ipOwnCellParagraph, 0, false},
        {"'", rtf_kwd_Control, rtf_ctl_Hex, 0, false},
    };
    const auto table = RTFKeywordTable();
    for (const Case &c : cases) {
        const int index = FindRTFKeyword(c.Keyword);
        // Ends the test before the cast below could turn -1 into a huge index.
        ASSERT_GE(index, 0) << c.Keyword;
        const TDVRTFsymbol &symbol = table[static_cast<size_t>(index)];
        EXPECT_EQ(symbol.Kind, c.Kind) << c.Keyword;
        EXPECT_EQ(symbol.Code, c.Code) << c.Keyword;
        EXPECT_EQ(symbol.DefValue, c.DefValue) << c.Keyword;
        EXPECT_EQ(symbol.ForceDefault, c.Forced) << c.Keyword;
    }
}

} // namespace
} // namespace dv
