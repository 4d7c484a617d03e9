/*
 * Checks single items, mostly created without an owning document: their option bits, numbered
 * yes-or-no questions, tag and hint, style numbers, and the text they read and write in DVF
 * records. TDVTextItemInfo stands for the plain item, while TestObjectItem and TestTableItem show
 * what non-text items add or refuse. SavedExtraProperties captures the property lines of an item,
 * and ReadDVFExtraProperty takes such lines back one at a time without their line ends. Several
 * tests start fields at odd values so that a default written by the code can be told from a field
 * left untouched.
 */
#include "richtext/model/document/test_document.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/draw_line_info.h"
#include "richtext/model/items/dvf_extra_properties.h"
#include "richtext/model/items/rect_item_info.h"
#include "richtext/model/styles/style_sheet.h"

#include <QBuffer>

#include <optional>

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::TestObjectItem;
using testing::TestTableItem;

TEST(TCustomDVItemInfo, JoiningOptionsExcludeEachOther)
{
    struct Case
    {
        uint8_t before;
        // A pointer to member lets one table drive the three setters.
        void (TCustomDVItemInfo::*setter)(bool);
        bool value;
        uint8_t after;
    };
    // Rows start with bits the setter must clear, and dvioUnicode shows that unrelated bits
    // survive. Continuing a paragraph drops both breaks. The breaks are not symmetric: setting the
    // line break keeps a page break, but setting the page break drops a line break. Passing false
    // clears the setter's own bit and turns nothing else on.
    const Case cases[] = {
        {dvioPageBreakBefore | dvioLineBreakBefore | dvioUnicode, &TCustomDVItemInfo::SetContinuesPara, true,
         dvioContinuesPara | dvioUnicode},
        {dvioContinuesPara | dvioUnicode, &TCustomDVItemInfo::SetContinuesPara, false, dvioUnicode},
        {dvioContinuesPara | dvioPageBreakBefore, &TCustomDVItemInfo::SetLineBreakBefore, true,
         dvioLineBreakBefore | dvioPageBreakBefore},
        {dvioLineBreakBefore, &TCustomDVItemInfo::SetLineBreakBefore, false, 0},
        {dvioContinuesPara | dvioLineBreakBefore, &TCustomDVItemInfo::SetPageBreakBefore, true, dvioPageBreakBefore},
        {dvioPageBreakBefore | dvioUnicode, &TCustomDVItemInfo::SetPageBreakBefore, false, dvioUnicode},
    };
    for (const Case &c : cases) {
        TDVTextItemInfo item(nullptr);
        item.ItemOptions = c.before;
        (item.*c.setter)(c.value);
        EXPECT_EQ(item.ItemOptions, c.after) << int(c.before);
    }
}

TEST(TCustomDVItemInfo, AWholeLineItemNeverGetsALineBreakBefore)
{
    TestTableItem table(nullptr);
    table.ItemOptions = dvioContinuesPara;
    // The call changes nothing at all on a full-width item. A text item would have lost
    // dvioContinuesPara here, as the third row of the table above shows, but the table keeps it.
    table.SetLineBreakBefore(true);
    EXPECT_FALSE(table.GetLineBreakBefore());
    EXPECT_TRUE(table.GetContinuesPara());
    EXPECT_TRUE(table.GetBoolProperty(dvbpFullWidth));
    EXPECT_FALSE(TDVTextItemInfo(nullptr).GetBoolProperty(dvbpFullWidth));
}

TEST(TCustomDVItemInfo, DefaultAnswersToTheNumberedQuestions)
{
    TDVTextItemInfo item(nullptr);
    for (int code = 0; code <= 15; ++code) {
        // Walking the codes by number catches a changed default for a code that has no test of its
        // own. Codes 13 to 15 answer true along with the two named ones.
        const bool expected = code == dvbpValid || code == dvbpRequiresDVFLines || code >= 13;
        EXPECT_EQ(item.GetBoolProperty(code), expected) << code;
    }
    for (int code = 0; code <= 5; ++code)
        EXPECT_EQ(item.GetBoolPropertyEx(code, nullptr), code == dvbpPrintToBMP) << code;
}

TEST(TCustomDVItemInfo, LayoutDefaultsOfAnItemWithoutContent)
{
    TDVTextItemInfo item(nullptr);
    EXPECT_EQ(item.GetMinWidth(nullptr, nullptr, nullptr), 20);
    TDVDeviceResolution printer;
    printer.DevicePpiX = 600;
    // The default of 20 is meant for 96 pixels per inch and is scaled to the device: 20 * 600 / 96
    // = 125.
    EXPECT_EQ(item.GetMinWidth(&printer, nullptr, nullptr), 125);
    TDVDrawLineInfo drawItem;
    // Starting at -5 proves that UpdateSize writes both outputs, since neither expected default is
    // -5.
    int descent = -5;
    int shift = -5;
    item.UpdateSize(100, drawItem, 0, 0, descent, shift, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(descent, 1);
    EXPECT_EQ(shift, 0);
    EXPECT_NE(item.CreatePrintingDrawItem(nullptr, printer), nullptr);
    // The base reads every data line as an extra property line.
    QByteArray name;
    int readMode = 0;
    int readState = 0;
    EXPECT_TRUE(item.ReadDVFLine("hint=x", nullptr, 0, 0, 1, name, readMode, readState));
    EXPECT_EQ(item.Hint(), "x");
}

TEST(TDVTextItemInfo, HyperlinkQuestionsFollowItsTextStyle)
{
    TDVStyle sheet;
    // A new style sheet already has a text style at index 1, so it can become a jump while style 0
    // stays ordinary.
    sheet.TextStyles()[1]->Jump = true;
    TDVTextItemInfo text(nullptr);
    text.StyleNo = 0;
    for (int code : {dvbpJump, dvbpAllowsFocus, dvbpHotColdJump, dvbpXORFocus})
        EXPECT_FALSE(text.GetBoolPropertyEx(code, &sheet)) << code;
    EXPECT_TRUE(text.GetBoolPropertyEx(dvbpPrintToBMP, &sheet));
    text.StyleNo = 1;
    for (int code : {dvbpJump, dvbpAllowsFocus, dvbpXORFocus})
        EXPECT_TRUE(text.GetBoolPropertyEx(code, &sheet)) << code;
    EXPECT_FALSE(text.GetBoolPropertyEx(dvbpActualPrintSize, &sheet));
    // Without a style sheet there is no style to ask, so the answer is false even though StyleNo
    // still names the jump style.
    EXPECT_FALSE(text.GetBoolPropertyEx(dvbpJump, nullptr));
}

TEST(TDVTextItemInfo, ReadsItsHintFromTheHeaderLine)
{
    struct Case
    {
        QByteArray rest;
        QByteArray hint;
    };
    // Nothing after the tag field leaves the old hint in place. A doubled quote reads as one, and
    // a missing closing quote lets the hint run to the end of the line. Text without an opening
    // quote does not keep the old hint but empties it. The read reports success in all five cases.
    const Case cases[] = {
        {"", "old"}, {"\r\n", "old"}, {" \"say \"\"hi\"\"\"", "say \"hi\""}, {"\"open", "open"}, {"bare", ""}};
    for (const Case &c : cases) {
        TDVTextItemInfo text(nullptr);
        text.SetHint("old");
        const QByteArray line = "0 0 0 0 0 0 " + c.rest;
        // Six one-digit fields with a space after each take 12 characters, so reading starts right
        // behind the tag field.
        int position = 12;
        EXPECT_TRUE(text.ReadDVFHeaderExtra(line, position, nullptr)) << c.rest.constData();
        EXPECT_EQ(text.Hint(), c.hint) << c.rest.constData();
    }
}

// An item keeps its tag and its hint together: setting or clearing one leaves the other as it was, and an
// empty string tag is a tag, not the absence of one.
TEST(TCustomDVItemInfo, TagAndHintAreSetAndClearedApart)
{
    struct Case
    {
        const char *name;
        // The lambdas in the table capture nothing, which is what lets them convert to a plain
        // function pointer.
        void (*edit)(TCustomDVItemInfo &);
        int32_t tagValue;
        // nullopt stands for no string tag and "" for an empty one; comparing the optional itself
        // keeps the two apart.
        std::optional<QByteArray> tagText;
        QByteArray hint;
    };
    const Case cases[] = {
        {"hint, then no tag",
         [](TCustomDVItemInfo &item) {
             item.SetHint("h");
             item.SetTag({});
         },
         0, std::nullopt, "h"},
        {"tag, then no hint",
         [](TCustomDVItemInfo &item) {
             item.SetTag(TDVTag::FromInteger(5));
             // For a hint, empty and absent are the same, unlike for a string tag.
             item.SetHint({});
         },
         5, std::nullopt, ""},
        {"both, then the tag cleared",
         [](TCustomDVItemInfo &item) {
             item.SetTag(TDVTag::FromInteger(5));
             item.SetHint("h");
             // An empty TDVTag carries value 0 and no text, so this removes the tag of either
             // kind.
             item.SetTag({});
         },
         0, std::nullopt, "h"},
        {"both, then the hint cleared",
         [](TCustomDVItemInfo &item) {
             item.SetTag(TDVTag::FromString("t"));
             item.SetHint("h");
             item.SetHint({});
         },
         0, "t", ""},
        {"an empty string tag", [](TCustomDVItemInfo &item) { item.SetTag(TDVTag::FromString("")); }, 0, "", ""},
        {"both cleared, then a hint again",
         [](TCustomDVItemInfo &item) {
             // Emptying both and then setting a hint shows that the item can start over, and that
             // the old tag "t" does not come back with it.
             item.SetTag(TDVTag::FromString("t"));
             item.SetHint("h");
             item.SetTag({});
             item.SetHint({});
             item.SetHint("again");
         },
         0, std::nullopt, "again"},
    };
    for (const Case &c : cases) {
        // The three expectations below print no row name, so the trace has to say which case
        // failed.
        SCOPED_TRACE(c.name);
        TDVTextItemInfo item(nullptr);
        c.edit(item);
        EXPECT_EQ(item.Tag().Value, c.tagValue);
        EXPECT_EQ(item.Tag().Text, c.tagText);
        EXPECT_EQ(item.Hint(), c.hint);
    }
}

TEST(TCustomDVItemInfo, ResolvesTheParagraphDefaultTextStyle)
{
    TDVStyle sheet;
    // Removing the styles a new sheet comes with makes the two added here indexes 0 and 1.
    sheet.ParaStyles().Clear();
    sheet.ParaStyles().Add()->DefStyleNo = 2;
    // -1 means the paragraph style names no text style, and resolving then falls back to text
    // style 0.
    sheet.ParaStyles().Add()->DefStyleNo = -1;
    TDVTextItemInfo item(nullptr);
    item.StyleNo = DVStyleNoParaDefault;
    item.ParaNo = 0;
    EXPECT_EQ(item.ResolveStyleNo(sheet), 2);
    item.ParaNo = 1;
    EXPECT_EQ(item.ResolveStyleNo(sheet), 0);
    // A real style number is returned as it stands; the paragraph is consulted only for
    // DVStyleNoParaDefault.
    item.StyleNo = 1;
    EXPECT_EQ(item.ResolveStyleNo(sheet), 1);
}

TEST(TCustomDVItemInfo, ReadsExtraPropertyLines)
{
    TestObjectItem item(nullptr);
    // The line is split at its first "=", so a value may contain more of them.
    item.ReadDVFExtraProperty("hint=a=b");
    EXPECT_EQ(item.Hint(), "a=b");
    // Negative spacing becomes 0, whereas the vertical shift further down may be negative.
    item.ReadDVFExtraProperty("spacing=-4");
    EXPECT_EQ(item.Spacing, 0);
    // Flags count a nonzero number as true, not just 1.
    item.ReadDVFExtraProperty("vshiftabs=7");
    EXPECT_TRUE(item.VShiftAbs);
    item.ReadDVFExtraProperty("vshift=abc");
    EXPECT_EQ(item.VShift, 0);
    item.ReadDVFExtraProperty("vshift=-25");
    EXPECT_EQ(item.VShift, -25);
    item.ReadDVFExtraProperty("unremovable=1");
    EXPECT_TRUE(item.DeleteProtect);
    // Without "=" nothing happens; unknown and case-changed names are dropped.
    item.ReadDVFExtraProperty("spacing");
    item.ReadDVFExtraProperty("Spacing=9");
    item.ReadDVFExtraProperty("colour=5");
    EXPECT_EQ(item.Spacing, 0);
    // A text item takes the hint but no integer property.
    TDVTextItemInfo text(nullptr);
    text.ReadDVFExtraProperty("hint=");
    text.ReadDVFExtraProperty("spacing=3");
    int value = 0;
    // A false return says that the class has no such property, so value carries no meaning here.
    EXPECT_FALSE(text.GetIntProperty(dvepSpacing, value));
}

// Returns what SaveDVFExtraProperties writes, one "name=value" line per property, each ended by CR
// LF. The buffer keeps its own array, and the returned copy outlives it.
QByteArray SavedExtraProperties(const TCustomDVItemInfo &item)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    item.SaveDVFExtraProperties(buffer);
    return buffer.data();
}

TEST(TDVRectItemInfo, WritesOnlyPropertiesThatDifferFromTheirDefaults)
{
    TestObjectItem item(nullptr);
    EXPECT_EQ(SavedExtraProperties(item), "");
    // The count has to match the number of lines written, because a record's header announces its
    // lines; the bullet tests show a 3 there for the name line plus two properties.
    EXPECT_EQ(item.GetDVFExtraPropertyCount(), 0);

    item.SetHint("tip");
    EXPECT_EQ(SavedExtraProperties(item), "hint=tip\r\n");
    EXPECT_EQ(item.GetDVFExtraPropertyCount(), 1);

    item.DeleteProtect = true;
    item.VShift = -3;
    item.VShiftAbs = true;
    // Zero is written because the default spacing of this class is 1. A zero shift, by contrast,
    // is the default and stays out.
    item.Spacing = 0;
    EXPECT_EQ(SavedExtraProperties(item), "hint=tip\r\nunremovable=1\r\nvshift=-3\r\nvshiftabs=1\r\nspacing=0\r\n");
    EXPECT_EQ(item.GetDVFExtraPropertyCount(), 5);
}

TEST(TDVRectItemInfo, ExtraPropertiesRoundTripThroughTheirLines)
{
    TestObjectItem source(nullptr);
    source.SetHint("x=y");
    source.VShift = 40;
    source.Spacing = 7;
    TestObjectItem copy(nullptr);
    // Splitting at LF leaves a CR on each line and an empty piece after the last one. The CR has
    // to go or it would end up in the hint, and the empty piece has no "=" and is ignored.
    for (const QByteArray &line : SavedExtraProperties(source).split('\n'))
        copy.ReadDVFExtraProperty(line.chopped(line.endsWith('\r') ? 1 : 0));
    EXPECT_EQ(copy.Hint(), "x=y");
    EXPECT_EQ(copy.VShift, 40);
    EXPECT_EQ(copy.Spacing, 7);
    EXPECT_FALSE(copy.VShiftAbs);
}

TEST(TDVRectItemInfo, HeaderExtraHoldsTheVerticalAlignment)
{
    TestObjectItem item(nullptr);
    item.VAlign = 1;
    QByteArray text;
    item.GetDVFHeaderExtra(nullptr, text);
    EXPECT_EQ(text, "1");

    struct Case
    {
        QByteArray line;
        // Index 13 is just past the space after the sixth field; 12 is the end of a line that has
        // no such space.
        int position;
        bool ok;
        int align;
    };
    const Case cases[] = {{"-3 0 0 0 0 0 1", 13, true, 1},
                          {"-3 0 0 0 0 0 \r\n", 13, true, 0},
                          {"-3 0 0 0 0 0", 12, true, 0},
                          {"-3 0 0 0 0 0 x", 13, false, 5}};
    for (const Case &c : cases) {
        TestObjectItem reader(nullptr);
        // Starting at 5 separates the outcomes: a missing number resets the alignment to 0, while
        // a malformed one fails and leaves the 5.
        reader.VAlign = 5;
        int position = c.position;
        EXPECT_EQ(reader.ReadDVFHeaderExtra(c.line, position, nullptr), c.ok) << c.line.constData();
        EXPECT_EQ(reader.VAlign, c.align) << c.line.constData();
    }
}

// Gives the image height a settable value, since a percentage shift can be turned into pixels only
// with a height to apply it to.
class PictureLike : public TestObjectItem
{
public:
    using TestObjectItem::TestObjectItem;
    int Height = 0;
    int GetImageHeight(const TDVStyle *) const override { return Height; }
};

TEST(TDVRectItemInfo, VerticalShiftAsCSS)
{
    PictureLike item(nullptr);
    item.Height = 50;
    EXPECT_EQ(item.GetVShiftCSS(nullptr), "");
    item.VShift = 30;
    // A relative shift is a percentage of the image height: 30% of 50 is 15. With VShiftAbs the 30
    // is used as it is.
    EXPECT_EQ(item.GetVShiftCSS(nullptr), "vertical-align : 15");
    item.VShiftAbs = true;
    EXPECT_EQ(item.GetVShiftCSS(nullptr), "vertical-align : 30");
    item.VAlign = 1;
    // Another alignment than 0 suppresses the shift, although VShift is still 30.
    EXPECT_EQ(item.GetVShiftCSS(nullptr), "");
    item.VAlign = 0;
    item.Height = 0;
    // Without an image height nothing is written, even though the shift is absolute at this point
    // and needs no percentage.
    EXPECT_EQ(item.GetVShiftCSS(nullptr), "");
}

TEST(TCustomDVItemInfo, AssignPropertiesCopiesWhatTheTargetClassHolds)
{
    TestObjectItem source(nullptr);
    source.StyleNo = -3;
    source.ParaNo = 4;
    source.ItemOptions = dvioLineBreakBefore;
    source.SetHint("h");
    source.SetTag(TDVTag::FromInteger(9));
    source.DeleteProtect = true;
    source.VShift = 12;
    // Differs from the class default of 1, so finding 0 in the target proves the field was copied.
    source.Spacing = 0;

    TestObjectItem rect(nullptr);
    rect.AssignProperties(source);
    EXPECT_EQ(rect.StyleNo, -3);
    EXPECT_EQ(rect.ParaNo, 4);
    EXPECT_EQ(rect.ItemOptions, dvioLineBreakBefore);
    EXPECT_EQ(rect.Hint(), "h");
    // The tag stays behind: AssignProperties leaves it out, and CreateItemCopy is the call that
    // carries it over.
    EXPECT_EQ(rect.Tag().Value, 0);
    EXPECT_TRUE(rect.DeleteProtect);
    EXPECT_EQ(rect.VShift, 12);
    EXPECT_EQ(rect.Spacing, 0);

    // A text source leaves the non-text fields of the target alone.
    TDVTextItemInfo text(nullptr);
    text.StyleNo = 2;
    // The common fields still follow the source, so StyleNo turns from -3 into 2 while the shift
    // and protection stay.
    rect.AssignProperties(text);
    EXPECT_EQ(rect.StyleNo, 2);
    EXPECT_TRUE(rect.DeleteProtect);
    EXPECT_EQ(rect.VShift, 12);
}

TEST(TCustomDVItemInfo, StyleUsageMarksAndRenumbersTheItemsStyles)
{
    TDVStyleUsage usage;
    // One entry per style, 0 for unused and 1 for used. The lists must be long enough for the
    // highest number marked, here text style 2 and paragraph style 2.
    usage.TextStyles = TDVIntegerList::CreateFilled(4, 0);
    usage.ParaStyles = TDVIntegerList::CreateFilled(3, 0);
    TDVTextItemInfo text(nullptr);
    text.StyleNo = 2;
    text.ParaNo = 1;
    text.MarkUsedStyles(usage);
    TDVTextItemInfo paraDefault(nullptr);
    paraDefault.StyleNo = DVStyleNoParaDefault;
    // Marks paragraph style 0 but no text style, because DVStyleNoParaDefault is not an index into
    // the list. The object's -3 is left out of the text styles for the same reason.
    paraDefault.MarkUsedStyles(usage);
    TestObjectItem object(nullptr);
    object.StyleNo = -3;
    object.ParaNo = 2;
    object.MarkUsedStyles(usage);
    EXPECT_EQ(usage.TextStyles.Values(), (std::vector<int32_t>{0, 0, 1, 0}));
    EXPECT_EQ(usage.ParaStyles.Values(), (std::vector<int32_t>{1, 1, 1}));

    // After style 0 of each kind was deleted, entries give ParaNo + 1 - entry: the maps hold 2 there.
    TDVStyleRenumbering renumbering;
    renumbering.TextStyles.InitWith(2, 4);
    renumbering.ParaStyles.InitWith(2, 3);
    text.RenumberStyles(renumbering);
    paraDefault.RenumberStyles(renumbering);
    // Text style 2 + 1 - 2 = 1 and paragraph style 1 + 1 - 2 = 0.
    EXPECT_EQ(text.StyleNo, 1);
    EXPECT_EQ(text.ParaNo, 0);
    // The marker must pass through unchanged, since it names no entry of the map.
    EXPECT_EQ(paraDefault.StyleNo, DVStyleNoParaDefault);
}

} // namespace
} // namespace dv
