#include "richtext/model/styles/unicode_twin.h"

#include "richtext/model/styles/font_infos.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

// A bold red hyperlink style in a Central European charset, with protection and a next style: everything a twin
// must keep.
TFontInfo &AddLinkStyle(TFontInfos &styles)
{
    TFontInfo &link = *styles.Add();
    link.FontName = QStringLiteral("DejaVu Serif");
    link.Size = 13;
    link.Style.Include(fsBold);
    link.Color = bv::clRed;
    link.Jump = true;
    link.HoverColor = bv::clBlue;
    link.Charset = 238;
    link.Protection.Include(dvprDoNotAutoSwitch);
    link.NextStyleNo = 0;
    link.StyleName = QStringLiteral("Link");
    return link;
}

TEST(UnicodeTwinTest, ATwinKeepsEveryPropertyButTheEncodingAndIsAddedOnce)
{
    TFontInfos styles;
    styles.Add();
    const TFontInfo &link = AddLinkStyle(styles);

    const int twin = FindOrAddUnicodeTwin(styles, 1);
    ASSERT_EQ(twin, 2);
    const TFontInfo &added = *styles[twin];
    EXPECT_TRUE(added.Unicode);
    EXPECT_FALSE(added.Standard);
    EXPECT_TRUE(added.EqualsStyleExcept(link, {dvfiUnicode}));
    EXPECT_EQ(added.NextStyleNo, link.NextStyleNo);
    // Asked again, from the 8-bit style or from the twin itself, the twin is found.
    EXPECT_EQ(FindOrAddUnicodeTwin(styles, 1), twin);
    EXPECT_EQ(FindOrAddUnicodeTwin(styles, twin), twin);
    EXPECT_EQ(styles.Count(), 3);
}

TEST(UnicodeTwinTest, AUnicodeStyleOfAnotherCharsetServesAndAnotherLookDoesNot)
{
    TFontInfos styles;
    styles.Add();
    AddLinkStyle(styles);
    TFontInfo &unicodeLink = AddLinkStyle(styles);
    unicodeLink.Unicode = true;
    unicodeLink.Charset = 1;
    // Unicode text does not use the charset, so a style differing only there is the twin.
    EXPECT_EQ(FindOrAddUnicodeTwin(styles, 1), 2);

    unicodeLink.Style.Exclude(fsBold);
    EXPECT_EQ(FindOrAddUnicodeTwin(styles, 1), 3);
    EXPECT_EQ(styles.Count(), 4);
}

TEST(UnicodeTwinTest, ANumberOfNoStyleHasNoTwin)
{
    TFontInfos styles;
    styles.Add();
    EXPECT_EQ(FindOrAddUnicodeTwin(styles, -1), -1);
    EXPECT_EQ(FindOrAddUnicodeTwin(styles, 1), -1);
    EXPECT_EQ(styles.Count(), 1);
}

} // namespace
} // namespace dv
