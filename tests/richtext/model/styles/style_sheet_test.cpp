/*
 * Covers the style sheet object itself: the styles and settings it starts with, the classes its
 * styles are made from, copying of its collections, hover rules, template loading and the picture
 * shown for invalid images. Most tests create a sheet, change a little and check what the
 * accessors return. The cursor test also touches the screen cursor table, which lives outside the
 * sheet.
 */
#include "richtext/model/styles/style_sheet.h"

#include "platform/screen_cursors.h"
#include "platform/sys_color.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(TDVStyle, NewSheetHasTheDefaultStylesAndSettings)
{
    const TDVStyle sheet;
    const TFontInfos &text = sheet.TextStyles();
    ASSERT_EQ(text.Count(), 6);
    struct Expected
    {
        const char *name;
        bool bold, italic, underline, jump;
        // Colour numbers hold red in the lowest byte and blue in the highest, so 0xFF0000 for
        // "Heading" is blue and 0x000080 for "Keywords" is dark red.
        bv::TColor color;
    };
    const Expected expected[] = {
        {"Normal text", false, false, false, false, bv::clWindowText},
        {"Heading", true, false, false, false, 0xFF0000},
        {"Subheading", true, false, false, false, 0x800000},
        {"Keywords", false, true, false, false, 0x000080},
        {"Jump 1", false, false, true, true, 0x008000},
        {"Jump 2", false, false, true, true, 0x008000},
    };
    // The order matters as much as the contents, since text refers to its style by index.
    for (int i = 0; i < 6; ++i) {
        const TFontInfo *s = text[i];
        EXPECT_EQ(s->StyleName, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(s->Style.Contains(fsBold), expected[i].bold) << i;
        EXPECT_EQ(s->Style.Contains(fsItalic), expected[i].italic) << i;
        EXPECT_EQ(s->Style.Contains(fsUnderline), expected[i].underline) << i;
        EXPECT_EQ(s->Jump, expected[i].jump) << i;
        EXPECT_EQ(s->Color, expected[i].color) << i;
    }
    EXPECT_EQ(text[4]->JumpCursor, 101);

    ASSERT_EQ(sheet.ParaStyles().Count(), 2);
    EXPECT_EQ(sheet.ParaStyles()[0]->StyleName, "Paragraph Style");
    EXPECT_EQ(sheet.ParaStyles()[0]->Alignment, dvaLeft);
    EXPECT_EQ(sheet.ParaStyles()[1]->StyleName, "Centered");
    EXPECT_EQ(sheet.ParaStyles()[1]->Alignment, dvaCenter);
    EXPECT_EQ(sheet.ListStyles().Count(), 0);

    EXPECT_EQ(sheet.DefTabWidth, 48);
    EXPECT_EQ(sheet.Color, bv::clWindow);
    EXPECT_EQ(sheet.CheckpointColor, 0x008000);
    EXPECT_EQ(sheet.CheckpointEvColor, 0x00FF00);
    // With red in the lowest byte, this is pure red.
    EXPECT_EQ(sheet.LiveSpellingColor, 0x0000FF);
    EXPECT_EQ(sheet.PageBreakColor, bv::clBtnShadow);
    EXPECT_EQ(sheet.SoftPageBreakColor, bv::clBtnFace);
    EXPECT_EQ(sheet.LineSelectCursor, 106);
    EXPECT_EQ(sheet.DefUnicodeStyle, -1);
    EXPECT_EQ(sheet.SelectionMode, dvsmWord);
    EXPECT_TRUE(sheet.UseSound);
    EXPECT_EQ(sheet.TextStyles().GetOwner(), &sheet);
}

TEST(TDVStyle, CreatingASheetSetsTheLinkAndLineSelectionCursors)
{
    // An arrow is put in the slot first. Otherwise a hand left there by a sheet created earlier
    // would let the test pass even if this constructor set nothing.
    bv::platform::SetScreenCursor(DefaultJumpCursor, QCursor(Qt::ArrowCursor));
    const TDVStyle sheet;
    EXPECT_EQ(bv::platform::ScreenCursor(DefaultJumpCursor).shape(), Qt::PointingHandCursor);
    const QCursor flip = bv::platform::ScreenCursor(sheet.LineSelectCursor);
    EXPECT_EQ(flip.shape(), Qt::BitmapCursor);
    // The hot spot lies away from the left edge, at x 11 in the top row.
    EXPECT_EQ(flip.hotSpot(), QPoint(11, 0));
}

// The three descendants add nothing. They exist so that dynamic_cast can tell which factory made a
// style.
class OwnTextStyle : public TFontInfo
{
};
class OwnParaStyle : public TParaInfo
{
};
class OwnListStyle : public TDVListInfo
{
};

TEST(TDVStyle, DescendantStyleClassesMakeEveryStyleAndPlaceholder)
{
    TDVStyleItemClasses classes;
    classes.TextStyle = [] { return std::make_unique<OwnTextStyle>(); };
    classes.ParaStyle = [] { return std::make_unique<OwnParaStyle>(); };
    classes.ListStyle = [] { return std::make_unique<OwnListStyle>(); };
    // The factories go in through the constructor because the default styles are created there;
    // set later, they would miss those styles.
    TDVStyle sheet(classes);
    EXPECT_NE(dynamic_cast<OwnTextStyle *>(sheet.TextStyles()[5]), nullptr);
    // An index past the end gives the placeholder style instead of null, and it has to come from
    // the same factory as the real styles.
    EXPECT_NE(dynamic_cast<OwnTextStyle *>(sheet.TextStyles()[50]), nullptr); // the placeholder
    EXPECT_NE(dynamic_cast<OwnParaStyle *>(sheet.ParaStyles()[1]), nullptr);
    EXPECT_NE(dynamic_cast<OwnListStyle *>(sheet.ListStyles().Add()), nullptr);
    // The first call returns the factory and the second runs it. The new style is a temporary that
    // lasts until the end of this statement, long enough for the cast.
    EXPECT_NE(dynamic_cast<OwnTextStyle *>(sheet.GetTextStyleClass()().get()), nullptr);
}

TEST(TDVStyle, LinkStylesTakeTheSheetsJumpCursorWhenReset)
{
    TDVStyle sheet;
    // The cursor has to be set before the reset, which passes the sheet's current value on to the
    // link styles it creates.
    sheet.JumpCursor = 7;
    // The seventh style must be gone after the reset, which shows that the list is rebuilt and not
    // merely extended.
    sheet.TextStyles().Add();
    sheet.ResetTextStyles();
    EXPECT_EQ(sheet.TextStyles().Count(), 6);
    EXPECT_EQ(sheet.TextStyles()[5]->JumpCursor, 7);
}

TEST(TDVStyle, CollectionSettersCopyAndIgnoreTheirOwnCollection)
{
    TDVStyle sheet;
    TDVStyle other;
    other.TextStyles().Add()->StyleName = "Extra";
    sheet.SetTextStyles(other.TextStyles());
    ASSERT_EQ(sheet.TextStyles().Count(), 7);
    EXPECT_EQ(sheet.TextStyles()[6]->StyleName, "Extra");
    // Equal contents at different addresses: the sheet owns copies, so later changes in one sheet
    // do not reach the other.
    EXPECT_NE(sheet.TextStyles()[6], other.TextStyles()[6]);
    // Assigning a collection to itself has to be recognised, because emptying the target before
    // copying would also empty the source.
    sheet.SetTextStyles(sheet.TextStyles());
    EXPECT_EQ(sheet.TextStyles().Count(), 7);
    sheet.SetParaStyles(sheet.ParaStyles());
    EXPECT_EQ(sheet.ParaStyles().Count(), 2);
}

TEST(TDVStyle, HoverSensitivityFollowsHoverColoursAndTheEvent)
{
    TDVStyle sheet;
    EXPECT_FALSE(sheet.IsStyleHoverSensitive(0));
    // A background colour under the mouse is enough; the text colour need not change.
    sheet.TextStyles()[2]->HoverBackColor = bv::clYellow;
    EXPECT_TRUE(sheet.IsStyleHoverSensitive(2));
    sheet.HoverColor = bv::clRed; // now every style changes colour under the mouse
    EXPECT_TRUE(sheet.IsStyleHoverSensitive(0));
    EXPECT_TRUE(sheet.IsStyleHoverSensitive(99)); // the placeholder style too
    EXPECT_EQ(sheet.GetStyleHoverColor(0), bv::clRed);
    // The style's own hover colour wins over the sheet's, which is only the fallback. The next
    // check shows the fallback for clNone.
    sheet.TextStyles()[0]->HoverColor = bv::clBlue;
    EXPECT_EQ(sheet.GetStyleHoverColor(0), bv::clBlue);
    EXPECT_EQ(sheet.ResolveHoverColor(bv::clNone), bv::clRed);

    int asked = -1;
    sheet.OnStyleHoverSensitive = [&](TDVStyle &, int styleNo, bool &sensitive) {
        asked = styleNo;
        // The handler has the last word: style 3 would count as sensitive through the sheet's
        // HoverColor, yet the answer is false.
        sensitive = false;
    };
    EXPECT_FALSE(sheet.IsStyleHoverSensitive(3));
    EXPECT_EQ(asked, 3);
}

TEST(TDVStyle, TemplatesLinkToTheirParentsOnlyOnceLoadingEnds)
{
    TDVStyle sheet;
    EXPECT_EQ(sheet.StyleTemplates().Count(), 0);
    EXPECT_EQ(sheet.StyleTemplates().DefStyleName, "Style %d");
    EXPECT_EQ(&sheet.TemplateBaseTextStyle(), sheet.TextStyles()[0]);
    EXPECT_EQ(&sheet.TemplateBaseParaStyle(), sheet.ParaStyles()[0]);

    // Until Loaded is called, a parent id is only stored, because the template it names may not
    // have been read yet. Loaded then resolves the ids into links.
    sheet.Loading();
    EXPECT_TRUE(sheet.IsStyleSheetLoading());
    TDVStyleTemplate *parent = sheet.StyleTemplates().Add();
    // Fixed ids stand in for those a stored sheet would bring along, so the child can name its
    // parent by number.
    parent->SetId(10);
    TDVStyleTemplate *child = sheet.StyleTemplates().Add();
    child->SetId(11);
    child->SetParentId(10);
    EXPECT_EQ(child->ParentTemplate(), nullptr); // not linked while loading
    sheet.Loaded();
    EXPECT_FALSE(sheet.IsStyleSheetLoading());
    EXPECT_EQ(child->ParentTemplate(), parent);

    TDVStyle copy;
    copy.SetStyleTemplates(sheet.StyleTemplates());
    EXPECT_EQ(copy.StyleTemplates().Count(), 2);
    // As with the other collections, passing the sheet its own templates must leave them in place.
    copy.SetStyleTemplates(copy.StyleTemplates()); // its own collection: unchanged
    EXPECT_EQ(copy.StyleTemplates().Count(), 2);
}

TEST(TDVStyle, InvalidPictureIsMadeOnFirstUseAndCopiedWhenSet)
{
    TDVStyle sheet;
    TPicture &bad = sheet.InvalidPicture();
    ASSERT_NE(bad.Graphic(), nullptr);
    EXPECT_EQ(bad.Width(), 32);
    EXPECT_EQ(bad.Height(), 32);
    // The second call returns the same object, so the picture is made once and references to it
    // stay usable between calls.
    EXPECT_EQ(&sheet.InvalidPicture(), &bad);

    // Setting the picture from itself must not drop the graphic before it is copied.
    sheet.SetInvalidPicture(&bad); // its own picture: unchanged
    EXPECT_EQ(sheet.InvalidPicture().Graphic(), bad.Graphic());

    TPicture replacement;
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(5, 6);
    replacement.TakeGraphic(std::move(bitmap));
    sheet.SetInvalidPicture(&replacement);
    EXPECT_EQ(sheet.InvalidPicture().Width(), 5);
    // The sheet holds its own copy of the graphic, so the caller keeps the replacement and may
    // destroy it.
    EXPECT_NE(sheet.InvalidPicture().Graphic(), replacement.Graphic());

    // Null discards the custom picture. The 32 pixel default is not kept aside but created when it
    // is next asked for.
    sheet.SetInvalidPicture(nullptr);
    EXPECT_EQ(sheet.InvalidPicture().Width(), 32); // made again on the next use
}

} // namespace
} // namespace dv
