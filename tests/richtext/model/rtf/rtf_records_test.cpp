/*
 * Checks the records an RTF reader fills: paragraph, border, marker, row, section and reader-state
 * properties, and the font and style tables. The property tests mostly fill a source, Assign it to
 * a target that already holds other values, and check what was copied, kept or freed. Finish is
 * called once the raw values are in and turns them into final ones, for example shading into a
 * plain colour, and a second call must do no harm. The table tests look entries up by number while
 * numbers and positions change.
 */
#include "platform/sys_color.h"
#include "richtext/model/rtf/rtf_font_table.h"
#include "richtext/model/rtf/rtf_reader_state.h"
#include "richtext/model/rtf/rtf_style_sheet.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(RTFShading, MixesTheShadingColourOverTheBackground)
{
    // The last case expects clWindow to come out white, which needs a known set of system colours,
    // so the source is chosen before any mixing.
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    struct Case
    {
        bv::TColor Background, Shading;
        int32_t Percent;
        bv::TColor Expected;
    };
    // Percent counts hundredths of a percent, so 10000 is full shading. Colours hold blue in the
    // high byte and red in the low one: at 2500, blue is 255 * 0.25 = 63 (3F) and red is 255 *
    // 0.75 = 191 (BF), both rounded down.
    const Case cases[] = {
        {bv::clWhite, bv::clBlack, 5000, 0x7F7F7F},
        {bv::clNone, bv::clBlack, 5000, 0x7F7F7F}, // no background counts as white
        {bv::clBlack, bv::clWhite, 10000, 0xFFFFFF},
        {0x0000FF, 0xFF0000, 2500, 0x3F00BF},
        {bv::clWindow, bv::clBlack, 0, 0xFFFFFF}, // system colours are resolved first
    };
    for (const Case &c : cases)
        EXPECT_EQ(MixShadingColor(c.Background, c.Shading, c.Percent), c.Expected) << c.Percent;
}

TEST(RTFParaProperties, FinishingMixesShadingOnce)
{
    TDVRTFParaProperties para;
    para.Shading = 5000;
    para.ShadingColor = bv::clBlack;
    para.Finish();
    EXPECT_EQ(para.Color, 0x7F7F7F);
    EXPECT_EQ(para.Shading, 0);
    // The zeroed Shading makes this second call harmless. Had 5000 remained, black would be mixed
    // in again and 7F would drop to 3F.
    para.Finish();
    EXPECT_EQ(para.Color, 0x7F7F7F);
}

TEST(RTFParaProperties, CopiesBorderNumberingAndTabsAndFreesWhatTheSourceLacks)
{
    TDVRTFParaProperties source;
    // GetBorder, GetMarkerProps and GetTabs create their object on first use, so calling them is
    // enough to give the source one of each.
    source.GetBorder()->GetSide(1)->BorderType = 3;
    source.GetMarkerProps()->Level = 4;
    source.GetMarkerProps()->TextAfter = ".";
    source.GetTabs()->Add(std::make_unique<TDVRTFTab>());
    source.PendingTab.Align = 2;
    source.LeftIndent = 720;

    TDVRTFParaProperties target;
    // Side 0 exists in the target alone. Assign must replace the border as a whole, not merge the
    // sides, so this one has to be gone afterwards.
    target.GetBorder()->GetSide(0)->BorderType = 1;
    target.Assign(source);
    EXPECT_EQ(target.LeftIndent, 720);
    EXPECT_TRUE(target.HasBorder());
    EXPECT_EQ(target.Border()->FindSide(0), nullptr);
    EXPECT_EQ(target.Border()->FindSide(1)->BorderType, 3);
    EXPECT_EQ(target.GetMarkerProps()->Level, 4);
    EXPECT_EQ(target.GetMarkerProps()->TextAfter, ".");
    EXPECT_TRUE(target.HasTabs());
    EXPECT_EQ(target.PendingTab.Align, 2);

    // Absence has to be tested with the Has calls and Tabs(), because a Get call would create the
    // object it is asked about.
    TDVRTFParaProperties empty;
    target.Assign(empty);
    EXPECT_FALSE(target.HasBorder());
    EXPECT_FALSE(target.HasMarkerProps());
    EXPECT_FALSE(target.HasTabs());
    EXPECT_EQ(target.Tabs(), nullptr);
}

TEST(RTFParaProperties, ResetKeepsTheTableNestingOnlyWhenAskedTo)
{
    TDVRTFParaProperties para;
    para.NestingLevel = 3;
    para.InTable = true;
    para.Reset();
    EXPECT_EQ(para.NestingLevel, 1);
    EXPECT_FALSE(para.InTable);

    para.NestingLevel = 3;
    para.InTable = true;
    // The flag lasts for one Reset, which clears it after sparing the nesting. The next Reset
    // would go back to level 1 outside a table.
    para.KeepNesting = true;
    para.Reset();
    EXPECT_EQ(para.NestingLevel, 3);
    EXPECT_TRUE(para.InTable);
    EXPECT_FALSE(para.KeepNesting);
}

TEST(RTFBorder, SidesStartEmptyAndResetOnlyWhenTheyExist)
{
    TDVRTFParaBorder border;
    EXPECT_FALSE(border.IsVisible());
    TDVRTFBorderSide *top = border.GetSide(1);
    EXPECT_EQ(top->Color, 0);
    EXPECT_FALSE(border.IsVisible()); // a side of type none does not make a border
    top->BorderType = 1;
    top->Width = 15;
    EXPECT_TRUE(border.IsVisible());
    // Reset clears existing sides in place, so the pointer in top stays usable, and it must not
    // create side 0. A reset side has colour clNone, unlike a new one, which has 0.
    border.Reset();
    EXPECT_EQ(top->BorderType, 0);
    EXPECT_EQ(top->Width, 0);
    EXPECT_EQ(top->Color, bv::clNone);
    EXPECT_EQ(border.FindSide(0), nullptr);
}

TEST(RTFMarkerProperties, TakesTheTextFormattingExceptWhatIsFixed)
{
    TDVRTFParaProperties para;
    TDVRTFMarkerProperties *marker = para.GetMarkerProps();
    marker->FontIndex = 2;
    // FixedSet names the attributes that belong to the marker itself. Font 2 therefore survives
    // the text's font 5, while size and colour are not fixed and are taken over.
    marker->FixedSet = rtf_mf_Font | rtf_mf_Bold;
    marker->FontStyle = rtf_fs_Bold;

    TDVRTFCharProperties text;
    text.FontIndex = 5;
    text.Size = 20;
    text.Color = bv::clRed;
    text.FontStyle = rtf_fs_Italic | rtf_fs_Underline | rtf_fs_StrikeOut;
    para.UpdateMarker(text);
    EXPECT_EQ(marker->FontIndex, 2);
    EXPECT_EQ(marker->Size, 20);
    EXPECT_EQ(marker->Color, bv::clRed);
    // Bold stays as fixed, italic and strike-out follow the text, underline is never taken over.
    EXPECT_EQ(marker->FontStyle, rtf_fs_Bold | rtf_fs_Italic | rtf_fs_StrikeOut);
}

TEST(RTFMarkerProperties, LevelKeepingCopyTakesFontPropertiesOnlyWhenFixedInTheSource)
{
    TDVRTFMarkerProperties level;
    level.ListType = 5;
    level.TextAfter = ")";
    level.FontIndex = 3;
    level.Size = 8;
    level.FontStyle = rtf_fs_Italic;
    // Size and italic are fixed here, the font index is not. The copy therefore takes size 8 and
    // italic, but leaves the target its font 1 and its bold.
    level.FixedSet = rtf_mf_Size | rtf_mf_Italic;
    level.Level = 2;

    TDVRTFMarkerProperties target;
    target.Level = 7;
    target.FontIndex = 1;
    target.FontStyle = rtf_fs_Bold;
    target.AssignKeepingLevel(level);
    EXPECT_EQ(target.Level, 7);
    EXPECT_EQ(target.ListType, 5);
    EXPECT_EQ(target.TextAfter, ")");
    EXPECT_EQ(target.FixedSet, rtf_mf_Size | rtf_mf_Italic);
    EXPECT_EQ(target.Size, 8);
    EXPECT_EQ(target.FontIndex, 1);
    EXPECT_EQ(target.FontStyle, rtf_fs_Bold | rtf_fs_Italic);

    // The plain Assign ignores FixedSet and copies level, font and style outright, so the bold
    // that survived the other copy disappears.
    target.Assign(level);
    EXPECT_EQ(target.Level, 2);
    EXPECT_EQ(target.FontIndex, 3);
    EXPECT_EQ(target.FontStyle, rtf_fs_Italic);
}

TEST(RTFRowProperties, CopyKeepsThePercentAndHeaderFlagsAndClearsThoseOfCells)
{
    TDVRTFRowProperties source;
    source.Left = 108;
    source.SetPadding(2, 55);
    source.SetUseSpacing(3, true);
    // A row starts with one open cell, and LastCell refers to it. Its properties must be set
    // before AddCellBoundary, which closes that cell at 1000 and appends a new open one, giving
    // the count of 2.
    source.LastCell()->WidthInPercent = true;
    source.LastCell()->BestWidth = -2500;
    source.AddCellBoundary(1000);
    source.WidthInPercent = true;

    TDVRTFRowProperties target;
    // Heading is set in the target and WidthInPercent in the source. Neither row flag is touched
    // by the copy, so Heading stays true and WidthInPercent stays false.
    target.Heading = true;
    target.Assign(source);
    EXPECT_EQ(target.Left, 108);
    EXPECT_EQ(target.GetPadding(2), 55);
    EXPECT_TRUE(target.GetUseSpacing(3));
    EXPECT_FALSE(target.WidthInPercent);
    EXPECT_TRUE(target.Heading);
    ASSERT_EQ(target.Cells.Count(), 2);
    EXPECT_EQ(target.Cells.GetCellProps(0)->RightBoundary, 1000);
    EXPECT_EQ(target.Cells.GetCellProps(0)->BestWidth, -2500);
    EXPECT_FALSE(target.Cells.GetCellProps(0)->WidthInPercent);

    target.Reset();
    EXPECT_FALSE(target.Heading);
    EXPECT_EQ(target.Cells.Count(), 1);
}

TEST(RTFRowProperties, FinishDropsThePlaceholderAndShadesCellsOnce)
{
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    TDVRTFRowProperties row;
    // Three boundaries give four cells, the fourth being the open one that Finish removes.
    for (const int32_t boundary : {1000, 2000, 3000})
        row.AddCellBoundary(boundary);
    row.Cells.GetCellProps(1)->Shading = 5000;
    row.Cells.GetCellProps(1)->ShadingColor = bv::clBlack;
    EXPECT_EQ(row.Cells.Count(), 4);
    row.Finish();
    ASSERT_EQ(row.Cells.Count(), 3);
    EXPECT_EQ(row.Cells.GetCellProps(2)->RightBoundary, 3000);
    EXPECT_EQ(row.Cells.GetCellProps(1)->Color, 0x7F7F7F);
    // Finish must see that the last cell now has a real boundary, 3000. Dropping the last cell
    // blindly would leave two.
    row.Finish(); // nothing left to drop
    EXPECT_EQ(row.Cells.Count(), 3);
}

TEST(RTFRowProperties, HoldsABoundedNumberOfCells)
{
    TDVRTFRowProperties row;
    // The open cell counts towards the limit, so rtf_MaxCells - 1 boundaries are stored and later
    // ones are ignored. After Finish the last cell therefore ends at rtf_MaxCells - 1.
    for (int i = 0; i < TDVRTFRowProperties::rtf_MaxCells + 10; ++i)
        row.AddCellBoundary(i + 1);
    EXPECT_EQ(row.Cells.Count(), TDVRTFRowProperties::rtf_MaxCells);
    row.Finish();
    EXPECT_EQ(row.Cells.Last()->RightBoundary, TDVRTFRowProperties::rtf_MaxCells - 1);
}

TEST(RTFReaderState, CopiesTheGroupPropertiesButNotWhatHoldsForTheWholeRead)
{
    TDVRTFReaderState outer;
    outer.SectProps.HeaderY = 1000;
    outer.CharProps.FontStyle = rtf_fs_Bold;
    outer.Destination = 4;
    outer.GetRowProps()->Left = 50;

    TDVRTFReaderState inner;
    // The field code and default font number are set in the target beforehand, to show that Assign
    // leaves them alone. HeaderY likewise stays at 720 instead of taking 1000.
    inner.FieldCode = "SYMBOL 183";
    inner.DefFontNumber = 3;
    inner.Assign(outer);
    EXPECT_EQ(inner.CharProps.FontStyle, rtf_fs_Bold);
    EXPECT_EQ(inner.Destination, 4);
    EXPECT_EQ(inner.GetRowProps()->Left, 50);
    EXPECT_EQ(inner.SectProps.HeaderY, 720);
    EXPECT_EQ(inner.FieldCode, "SYMBOL 183");
    EXPECT_EQ(inner.DefFontNumber, 3);

    // A source without row properties makes Assign free those of the target.
    TDVRTFReaderState plain;
    inner.Assign(plain);
    EXPECT_FALSE(inner.HasRowProps());

    inner.Reset();
    EXPECT_TRUE(inner.FieldCode.isEmpty());
    EXPECT_EQ(inner.DefFontIndex, -1);
}

TEST(RTFSectionProperties, CopyKeepsDefaultLevelsAndDistancesOfTheTarget)
{
    TDVRTFSectionProperties source;
    source.ColumnCount = 2;
    source.FooterY = 400;
    TDVRTFSectionProperties target;
    // The first GetDefaultLevels call creates the full set of levels. Unlike a paragraph's border
    // or tabs, it survives an Assign from a source that has none.
    target.GetDefaultLevels()->Items(3)->TextBefore = "(";
    target.Assign(source);
    EXPECT_EQ(target.ColumnCount, 2);
    EXPECT_EQ(target.FooterY, 720);
    ASSERT_TRUE(target.HasDefaultLevels());
    EXPECT_EQ(target.GetDefaultLevels()->Count(), TDVRTFSectionProperties::rtf_DefaultLevelCount);
    EXPECT_EQ(target.GetDefaultLevels()->Items(3)->TextBefore, "(");
    target.Reset();
    EXPECT_FALSE(target.HasDefaultLevels());
}

TEST(RTFFontList, FindsFontsByNumberFallingBackToTheDefaultFont)
{
    TDVRTFFontList fonts;
    // The second argument of GetFontIndex is the number to fall back on. With 4, 7, 4 in the list,
    // 9 falls back to 7 at index 1, and if 8 is missing as well the result is index 0.
    fonts.AddEntry(4);
    fonts.AddEntry(7);
    fonts.AddEntry(4);
    EXPECT_EQ(fonts.GetFontIndex(4, 7), 0); // the first font with the number
    EXPECT_EQ(fonts.GetFontIndex(9, 7), 1);
    EXPECT_EQ(fonts.GetFontIndex(9, 8), 0);
    // The list is now 9, 7, 4, so number 4 is found at index 2. Deleting the first entry leaves 7,
    // 4 and moves it to index 1.
    fonts.SetNumber(0, 9);
    EXPECT_EQ(fonts.GetFontIndex(4, 7), 2);
    EXPECT_EQ(fonts.GetFontIndex(9, 7), 0);
    fonts.Delete(0); // a deletion through the base list rebuilds the look-up
    EXPECT_EQ(fonts.GetFontIndex(4, 9), 1);
    EXPECT_EQ(fonts.GetFontIndex(7, 9), 0);
    fonts.Clear();
    EXPECT_EQ(fonts.IndexOfNumber(7), -1);
}

TEST(RTFFontList, RemovesTheSuffixOfTheFontsCharacterSet)
{
    struct Case
    {
        const char *Name;
        uint8_t Charset;
        const char *Expected;
    };
    // A suffix goes only if it matches the font's own character set and follows a space: CE
    // belongs to 238, so it stays under 204, and ArialCYR stays whole.
    const Case cases[] = {
        {"Arial CYR", 204, "Arial"},
        {"Arial CYR", 0, "Arial CYR"},
        {"Times New Roman CE", 238, "Times New Roman"},
        {"Courier Greek", 161, "Courier"},
        {"Tahoma Tur", 162, "Tahoma"},
        {"Arial Baltic", 186, "Arial"},
        {"ArialCYR", 204, "ArialCYR"},
        {"Arial CE", 204, "Arial CE"},
    };
    TDVRTFFontList fonts;
    for (const Case &c : cases) {
        TDVRTFFont *font = fonts.AddEntry(0);
        font->Name = c.Name;
        font->Charset = c.Charset;
    }
    fonts.RemoveCharsetSuffixes();
    for (int i = 0; i < fonts.Count(); ++i)
        EXPECT_EQ(fonts.GetFont(i)->Name, cases[i].Expected) << cases[i].Name;
}

TEST(RTFStyleSheet, FindsEntriesByTheirCurrentStyleNumber)
{
    TDVRTFStyleSheet sheet;
    TDVRTFStyleSheetEntry *first = sheet.AddEntry(0);
    TDVRTFStyleSheetEntry *second = sheet.AddEntry(0);
    // A new entry names itself as the next style.
    EXPECT_EQ(first->Next, first);
    // The first argument is the position, the second the new number. An unknown number gives null
    // here, with no fallback as in the font list.
    sheet.SetNumber(1, 15);
    EXPECT_EQ(sheet.GetEntry(15), second);
    EXPECT_EQ(sheet.GetEntry(0), first);
    EXPECT_EQ(sheet.GetEntry(3), nullptr);
}

} // namespace
} // namespace dv
