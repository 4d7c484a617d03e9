/*
 * Checks the functions that turn list counters and marker formats into text: number formatting,
 * argument substitution, and the replacement of Wingdings and Symbol characters. They are called
 * directly, without a document or style sheet, and compared with literal results.
 */
#include "richtext/model/items/markers/list_numbering.h"
#include "richtext/model/streaming/persistent.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

// Letters count without a zero digit: 26 single letters, then 676 pairs up to 702, so 703 is
// "aaa". Zero and negative numbers give no letters, and bullet or picture types give an empty text
// whatever the number.
TEST(FormatListNumber, LettersRomanAndDecimal)
{
    struct Case
    {
        int Number;
        TDVListType Type;
        const char *Text;
    };
    for (const Case &c :
         {Case{1, dvlstLowerAlpha, "a"}, Case{26, dvlstLowerAlpha, "z"}, Case{27, dvlstLowerAlpha, "aa"},
          Case{52, dvlstLowerAlpha, "az"}, Case{53, dvlstLowerAlpha, "ba"}, Case{702, dvlstUpperAlpha, "ZZ"},
          Case{703, dvlstLowerAlpha, "aaa"}, Case{0, dvlstLowerAlpha, ""}, Case{-3, dvlstUpperAlpha, ""},
          Case{0, dvlstUpperRoman, "?"}, Case{4, dvlstUpperRoman, "IV"}, Case{1999, dvlstUpperRoman, "MCMXCIX"},
          Case{4000, dvlstUpperRoman, "MMMM"}, Case{14, dvlstLowerRoman, "xiv"}, Case{-5, dvlstDecimal, "-5"},
          Case{12, dvlstImageListCounter, "12"}, Case{3, dvlstBullet, ""}, Case{3, dvlstPicture, ""},
          Case{3, dvlstUnicodeBullet, ""}})
        EXPECT_EQ(FormatListNumber(c.Number, c.Type), c.Text) << c.Number << " " << c.Type;
}

TEST(FormatMarkerString, IndexedAndSequentialArguments)
{
    TDVMarkerArguments arguments;
    arguments[0] = "1";
    arguments[1] = "b";
    arguments[2] = "iii";
    EXPECT_EQ(FormatMarkerString("%0:s.%1:s.%2:s.", arguments), "1.b.iii.");
    // An index also moves the running position: after %1 the next plain %s takes argument 2, and
    // the last one takes an unset argument, which is empty.
    EXPECT_EQ(FormatMarkerString("%1:s-%s-%s", arguments), "b-iii-");
    EXPECT_EQ(FormatMarkerString("%s%%", arguments), "1%");
    // A width pads on the left, a negative width on the right, and a precision cuts: "iii" becomes
    // "i".
    EXPECT_EQ(FormatMarkerString("[%3s][%-3s][%.1s]", arguments), "[  1][b  ][i]");
    EXPECT_EQ(FormatMarkerString("(%5:s)", arguments), "()");
    // Malformed formats throw instead of yielding partial text. An index of 999 counts as
    // malformed, while 5 above gives just an empty text.
    for (const char *bad : {"%d", "%0:", "%", "%1:x", "%999:s"})
        EXPECT_THROW(FormatMarkerString(bad, arguments), EConvertError) << bad;
}

TEST(WingdingsToUnicode, TableAndDefault)
{
    EXPECT_EQ(WingdingsToUnicode(108), 9679);
    EXPECT_EQ(WingdingsToUnicode(162), 9675);
    EXPECT_EQ(WingdingsToUnicode(128), 48);
    EXPECT_EQ(WingdingsToUnicode(149), 58);
    EXPECT_EQ(WingdingsToUnicode(175), 9733);
    EXPECT_EQ(WingdingsToUnicode(250), 9643);
    EXPECT_EQ(WingdingsToUnicode(255), 9633);
    // A code outside the table falls back to the ordinary bullet, U+2022.
    EXPECT_EQ(WingdingsToUnicode(65), 8226);
}

TEST(SymbolMarkerToText, BulletsAndArrows)
{
    EXPECT_EQ(SymbolMarkerToText("\xB7\xA7x"), "**x");
    // The six bytes give "<=>", "<=", "=>", "<->", "<-" and "->", run together.
    EXPECT_EQ(SymbolMarkerToText("\xDB\xDC\xDE\xAB\xAC\xAE"), "<=><==><-><-->");
}

} // namespace
} // namespace dv
