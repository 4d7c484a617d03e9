/*
 * Feeds small RTF texts to the reader and checks what its destinations leave behind: colour, font,
 * style and list tables, and the character, paragraph, row, section and document properties.
 * Properties that end with their group are sampled inside the reader's events, since they are gone
 * or restored after the read. Tables are mostly inspected once the read is over. StatesAtRuns
 * covers the common case by describing the group state at each delivered text run, so its result
 * has one string per run.
 */
#include "platform/sys_color.h"
#include "rtf_reader_recorder.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

// Reads rtf and returns what describe makes of the group state at each text run.
QStringList StatesAtRuns(const QByteArray &rtf, std::function<QString(const TDVRTFReaderState &)> describe,
                         TDVRTFHighlightConvert highlight = rtf_hl_FixedColors)
{
    TRTFRecorder recorder;
    // Has to be set before Read, as the highlight keywords are converted during it.
    recorder.Reader.ConvertHighlight = highlight;
    QStringList states;
    // Takes the place of a handler set earlier, so Runs() of this recorder is no record of the
    // text here; the described states are collected instead.
    recorder.Reader.OnNewText = [&](TDVRTFReader *reader, const QByteArray &, TDVRTFPosition) {
        states << describe(reader->GroupState());
    };
    EXPECT_EQ(recorder.Read(rtf), rtf_ec_OK) << rtf.constData();
    return states;
}

// Colours hold blue in the high byte and red in the low one, so pure red prints as "ff" and pure
// blue as "ff0000". The cast keeps values with the top bit set, such as 80000008, from printing as
// negative numbers.
QString Hex(bv::TColor color)
{
    return QString::number(static_cast<uint32_t>(color), 16);
}

TEST(RTFDestinations, SkipsGroupsOfUnknownIgnorableDestinations)
{
    TRTFRecorder recorder;
    EXPECT_EQ(recorder.Read(R"({a{\*\unknowndest b{\b c}}{\*\listtable{\list\listid5}}{\unknown d}{\info x}e})"),
              rtf_ec_OK);
    // Text of skipped groups is dropped without ending the run around them.
    EXPECT_EQ(recorder.Runs(), QStringList({"ad@2", "e@0"}));
    EXPECT_EQ(recorder.Reader.Lists().Count(), 1);
    EXPECT_EQ(recorder.Reader.Lists().GetList(0)->ListId(), 5);
}

TEST(RTFDestinations, ReadsTheColourTableWithASpareEntryUntilTheEnd)
{
    TRTFRecorder recorder;
    std::vector<bv::TColor> during;
    recorder.Reader.OnNewText = [&](TDVRTFReader *reader, const QByteArray &, TDVRTFPosition) {
        // Copied at the run, because the table differs between this moment and the end of the
        // read.
        during = reader->Colors().Values();
    };
    EXPECT_EQ(recorder.Read(R"({{\colortbl;\red255\green0\blue0;\blue128;}x})"), rtf_ec_OK);
    const std::vector<bv::TColor> expected = {bv::clWindowText, 0x0000FF, 0x800000};
    // Each semicolon closes an entry and a fresh one follows it, so three semicolons show four
    // entries during the read. The unfilled last one is gone afterwards. The empty first entry
    // stands for the window text colour.
    EXPECT_EQ(during, std::vector<bv::TColor>({bv::clWindowText, 0x0000FF, 0x800000, bv::clWindowText}));
    EXPECT_EQ(recorder.Reader.Colors().Values(), expected);
}

TEST(RTFDestinations, ReadsCharacterColoursAndHighlights)
{
    // Entry 0 is the automatic colour, 1 red, 2 blue, 3 empty and 4 is 1, 2, 3, which prints as
    // 30201.
    const QByteArray table = R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;;\red1\green2\blue3;})";
    const auto describe = [](const TDVRTFReaderState &state) {
        return Hex(state.CharProps.Color) + "/" + Hex(state.CharProps.BackColor);
    };
    // \cf9 lies beyond the table and leaves the red of \cf1 in place. An empty entry (\chcbpat3)
    // and a highlight number outside the fixed colours (17) both clear the background to 1fffffff.
    EXPECT_EQ(StatesAtRuns("{" + table + R"(\cf1 a\cf9 b\chcbpat2 c\chcbpat3 d\highlight4 e\highlight17 f})", describe),
              QStringList({"ff/1fffffff", "ff/1fffffff", "ff/ff0000", "ff/1fffffff", "ff/ff00", "ff/1fffffff"}));
    // The same \highlight4 now picks entry 4 of the document's table instead of the fixed green
    // ff00 above.
    EXPECT_EQ(StatesAtRuns("{" + table + R"(\highlight4 e})", describe, rtf_hl_ColorTable),
              QStringList({"80000008/30201"}));
    EXPECT_EQ(StatesAtRuns("{" + table + R"(\highlight4 e})", describe, rtf_hl_Ignore),
              QStringList({"80000008/1fffffff"}));
}

TEST(RTFDestinations, ConvertsHalfPointSizesRoundingHalvesToEven)
{
    const auto size = [](const TDVRTFReaderState &state) { return QString::number(state.CharProps.Size); };
    // 23 half points are 11.5 and go up to 12, 21 are 10.5 and go down to 10, and 25 are 12.5 and
    // go down to 12. \fs without a number takes its default of 24, which is 12 points.
    EXPECT_EQ(StatesAtRuns(R"({\fs23 a\fs21 b\fs25 c\fs e})", size), QStringList({"12", "10", "12", "12"}));
}

TEST(RTFDestinations, ReadsFontsAndRemovesCharsetSuffixesAtTheEndOfTheTable)
{
    TRTFRecorder recorder;
    QStringList fonts;
    recorder.Reader.OnNewText = [&](TDVRTFReader *reader, const QByteArray &, TDVRTFPosition) {
        // Logs the position of the font in the table, not its RTF number: \f5 is the third font
        // defined, so it gives 2.
        fonts << QString::number(reader->GroupState().CharProps.FontIndex);
    };
    // The default font is named before the table that defines it, so number 2 can't be resolved
    // yet when \deff2 is read.
    const char *rtf = R"({\deff2{\fonttbl{\f0\froman\fcharset204 Times CYR;}{\f2\fswiss\fcharset0 Arial CYR;})"
                      R"({\f5\fcharset300 Odd;}}a\f5 b\f7 c\plain d})";
    EXPECT_EQ(recorder.Read(rtf), rtf_ec_OK);
    TDVRTFFontList &table = recorder.Reader.Fonts();
    ASSERT_EQ(table.Count(), 3);
    // " CYR" goes because the charset of this font is 204; the Arial entry has charset 0 and keeps
    // the same ending.
    EXPECT_EQ(table.GetFont(0)->Name, "Times");
    EXPECT_EQ(table.GetFont(0)->Family, 1);
    EXPECT_EQ(table.GetFont(1)->Name, "Arial CYR");
    // 300 does not fit in a byte, and the result is 77 rather than the low byte of 300, which
    // would be 44.
    EXPECT_EQ(table.GetFont(2)->Charset, 77);
    // \f7 is unknown and falls back to the default font (number 2, index 1); plain takes the default too.
    EXPECT_EQ(fonts, QStringList({"0", "2", "1", "1"}));
}

TEST(RTFDestinations, ReadsTheStyleSheet)
{
    TRTFRecorder recorder;
    // Mixes the three forms \s, \cs and \ds, with numbers (0, 10, 1, 3) that differ from their
    // positions in the sheet, so the two ways of access below can be told apart.
    const char *rtf = R"({{\stylesheet{\s0 Normal;}{\*\cs10\additive Default Font;}{\s1\sbasedon0\snext0\shidden )"
                      R"(Heading;}{\ds3 Section;}}x})";
    EXPECT_EQ(recorder.Read(rtf), rtf_ec_OK);
    TDVRTFStyleSheet &sheet = recorder.Reader.StyleEntries();
    ASSERT_EQ(sheet.Count(), 4);
    EXPECT_EQ(sheet.Items(0)->Name, "Normal");
    EXPECT_EQ(sheet.Items(1)->StyleNumber(), 10);
    EXPECT_EQ(sheet.Items(1)->Kind, 0);
    EXPECT_TRUE(sheet.Items(1)->Additive);
    // GetEntry goes by style number and Items by position: style 1 is the third entry, at position
    // 2.
    TDVRTFStyleSheetEntry *heading = sheet.GetEntry(1);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->Name, "Heading");
    EXPECT_EQ(heading->BasedOn, sheet.Items(0));
    EXPECT_EQ(heading->Next, sheet.Items(0));
    EXPECT_TRUE(heading->Hidden);
    EXPECT_EQ(sheet.GetEntry(3)->Kind, 2);
    // No \snext was given for this style, so it is followed by itself.
    EXPECT_EQ(sheet.Items(0)->Next, sheet.Items(0));
}

TEST(RTFDestinations, KeepsTheFirstBorderStyleOfASide)
{
    const auto border = [](const TDVRTFReaderState &state) {
        // Side 1 is the one \brdrt selects; the border keywords after it apply to that side.
        const TDVRTFBorderSide *side = state.ParaProps.Border()->FindSide(1);
        return QString("%1/%2/%3/%4").arg(side->BorderType).arg(side->Width).arg(Hex(side->Color)).arg(side->Spacing);
    };
    // \brdrs sets type 1 and the \brdrdb after it is ignored, while width, colour and spacing are
    // still taken from the keywords that follow.
    EXPECT_EQ(
        StatesAtRuns(R"({{\colortbl;\red255\green0\blue0;}\brdrt\brdrs\brdrdb\brdrw15\brdrcf1\brsp40 a})", border),
        QStringList({"1/15/ff/40"}));
}

TEST(RTFDestinations, MixesParagraphShadingWhenTextIsDelivered)
{
    // The second case below gives no background, so its result depends on a system colour. Fixing
    // the source makes it the same on every machine.
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    const auto color = [](const TDVRTFReaderState &state) { return Hex(state.ParaProps.Color); };
    const QByteArray table = R"({\colortbl;\red255\green255\blue255;\red0\green0\blue0;})";
    // Shading is in hundredths of a percent, so 5000 mixes black and white half and half: 255 / 2
    // = 127.5 is cut to 127, or 7f. The keywords come in any order, which is why the mix has to
    // wait until text is delivered.
    EXPECT_EQ(StatesAtRuns("{" + table + R"(\shading5000\cbpat1\cfpat2 a})", color), QStringList({"7f7f7f"}));
    // Without \cbpat the pattern is mixed with the default window background, white, and the
    // result is the same grey.
    EXPECT_EQ(StatesAtRuns("{" + table + R"(\shading5000\cfpat2 a})", color), QStringList({"7f7f7f"}));
}

TEST(RTFDestinations, BuildsOneTabStopPerPositionWithoutListOrBarTabs)
{
    const auto tabs = [](const TDVRTFReaderState &state) {
        QStringList result;
        // Tabs() can be null for a paragraph without stops, which then gives an empty string.
        for (int i = 0; state.ParaProps.Tabs() && i < state.ParaProps.Tabs()->Count(); ++i) {
            const TDVRTFTab *tab = state.ParaProps.Tabs()->GetTab(i);
            result << QString("%1:%2:%3").arg(tab->Position).arg(tab->Align).arg(tab->Leader);
        }
        return result.join(",");
    };
    // Alignment prints as 0 left, 1 right and 2 centred, and leader 1 is dots. Both apply to the
    // next stop and are then reset: after \tqc\tx1440 the stop at 2880 is left-aligned again.
    // Stops print in order of position, whatever order they were given in, and carry on over \par
    // until \pard.
    const struct
    {
        const char *Name;
        const char *Rtf;
        QStringList Stops; // at each run: position:alignment:leader of every stop
    } cases[] = {
        {"kinds and leaders, kept until \\pard",
         R"({\tqc\tx1440\tldot\tx2880 a\par b\par\pard c})",
         {"1440:2:0,2880:0:1", "1440:2:0,2880:0:1", ""}},
        {"a list tab is no stop", R"({\jclisttab\tx360\tqr\tx1440 a})", {"1440:1:0"}},
        {"a group's stops and the outer paragraph's", R"({\tx100 {\b a}b})", {"100:0:0", "100:0:0"}},
        {"stops given again without \\pard are set again, not added",
         R"({\tx1000\tqr\tx2000 a\par\tx1000\tqr\tx2000 b\par\tx1000\tqr\tx2000 c})",
         {"1000:0:0,2000:1:0", "1000:0:0,2000:1:0", "1000:0:0,2000:1:0"}},
        {"a stop at a position already set replaces it, kind and leader too",
         R"({\tqr\tx2880\tx4000 a\par\tldot\tx2880 b\par\tqc\tx4000\tx1000 c\par\pard\tx4000\tx2000 d})",
         {"2880:1:0,4000:0:0", "2880:0:1,4000:0:0", "1000:0:0,2880:0:1,4000:2:0", "2000:0:0,4000:0:0"}},
        {"a bar tab sets no stop and takes the leader given before it",
         R"({\tldot\tb1440\tx2880 a\par\pard\tb1440\tqr\tx2880 b})",
         {"2880:0:0", "2880:1:0"}},
    };
    // StatesAtRuns gives a string per run, so a run split or joined differently fails here as well
    // as a wrong stop.
    for (const auto &c : cases)
        EXPECT_EQ(StatesAtRuns(c.Rtf, tabs), c.Stops) << c.Name;
}

TEST(RTFDestinations, ReadsRowsAndCells)
{
    TRTFRecorder recorder;
    QStringList rows;
    recorder.Reader.OnTable = [&](TDVRTFReader *reader, TDVRTFTableEventKind kind) {
        // Alignment is read from the reader itself, together with the flag that the file gave one.
        // The start is expected once although there are two rows.
        if (kind == rtf_te_Start)
            rows << QString("start al%1/%2").arg(reader->RowAlignment).arg(reader->RowAlignmentGiven);
        // The cells are complete at the end of the row; the other events of a table are passed
        // over.
        if (kind != rtf_te_EndRow)
            return;
        // Still the properties of the row just ended: the next \trowd, which clears them, has not
        // been read yet.
        TDVRTFRowProperties *row = reader->GroupState().GetRowProps();
        QStringList cells;
        for (int i = 0; i < row->Cells.Count(); ++i) {
            const TDVRTFCellProperties *cell = row->Cells.GetCellProps(i);
            cells << QString("%1 w%2 m%3/%4 c%5")
                         .arg(cell->RightBoundary)
                         .arg(cell->BestWidth)
                         .arg(cell->HMerge)
                         .arg(cell->VMerge)
                         .arg(Hex(cell->Color));
        }
        rows << QString("row w%1 l%2 pad%3/%4 own%5: %6")
                    .arg(row->BestWidth)
                    .arg(row->Left)
                    .arg(row->GetPadding(2))
                    .arg(row->GetUsePadding(2))
                    .arg(row->OwnKeywords)
                    .arg(cells.join("; "));
    };
    // \cellx closes a cell definition, so the keywords before it belong to that cell and the next
    // one starts from defaults. In the second cell both vertical merge keywords are given and the
    // first, \clvmgf, wins with 1. \clcbpat0 names the automatic entry and leaves the cell without
    // a colour.
    const char *rtf =
        R"({{\colortbl;\red255\green0\blue0;})"
        R"(\trowd\trqc\trleft-108\trpaddr55\trpaddfr3\trftsWidth2\trwWidth5000)"
        R"(\clmgf\clcbpat1\clftsWidth2\clwWidth2500\cellx1000\clmrg\clvmgf\clvmrg\cellx2000\clcbpat0\cellx3000)"
        R"(\pard\intbl a\cell b\cell c\cell\row)"
        R"(\trowd\trwWidth3000\trftsWidth3\docviewcbw77\cellx500\pard\intbl d\cell\row})";
    EXPECT_EQ(recorder.Read(rtf), rtf_ec_OK);
    // Width unit 2 is a percentage and stored as a negative number, so 5000 becomes -5000, while
    // unit 3 keeps 3000 positive. \trowd clears the left edge and padding of the first row. The 77
    // comes from \docviewcbw, which also marks the second row as using own keywords.
    EXPECT_EQ(rows, QStringList({"start al2/1",
                                 "row w-5000 l-108 pad55/1 own0: 1000 w-2500 m1/0 cff; 2000 w0 m2/1 c1fffffff; "
                                 "3000 w0 m0/0 c1fffffff",
                                 "row w3000 l0 pad0/0 own1: 500 w77 m0/0 c1fffffff"}));
}

TEST(RTFDestinations, GivesTheSameWidthWhicheverUnitComesFirst)
{
    const auto width = [](const TDVRTFReaderState &state) {
        // The callback gets a const state; the cast lets it ask for the row properties, which this
        // test leaves unchanged.
        return QString::number(const_cast<TDVRTFReaderState &>(state).GetRowProps()->BestWidth);
    };
    // The unit may come before or after the number it applies to. The third form repeats the unit
    // after \trowd, since the reset drops the first one.
    for (const char *row : {R"(\trftsWidth2\trwWidth5000)", R"(\trwWidth5000\trftsWidth2)",
                            R"(\trftsWidth2\trowd\trftsWidth2\trwWidth5000)"})
        EXPECT_EQ(StatesAtRuns(QByteArray("{") + row + " x}", width), QStringList({"-5000"})) << row;
    // The percent flag holds across groups until the next row reset.
    EXPECT_EQ(StatesAtRuns(R"({\trftsWidth2{\trwWidth3000 x}\trowd\trwWidth3000 y})", width),
              QStringList({"-3000", "3000"}));
}

TEST(RTFDestinations, KeepsReadWidePropertiesAcrossGroups)
{
    TRTFRecorder recorder;
    // The keywords stand in an inner group. The header and footer distances outlive its closing
    // brace, while bold and the left margin go back to their values outside it: 0 and the default
    // 1800.
    EXPECT_EQ(recorder.Read(R"({{\headery1000\footery500\b\margl100 x}})"), rtf_ec_OK);
    const TDVRTFReaderState &state = recorder.Reader.GroupState();
    EXPECT_EQ(state.SectProps.HeaderY, 1000);
    EXPECT_EQ(state.SectProps.FooterY, 500);
    EXPECT_EQ(state.CharProps.FontStyle, 0);
    EXPECT_EQ(state.DocProps.LeftMargin, 1800);
}

// The document's paper and margins reach the reader's user after the read, with the keywords given marked: as
// the outermost group left them (a group's own values end with it), also in a file that ends with groups open.
TEST(RTFDestinations, KeepsTheDocumentsPaperAndMarginsForAfterTheRead)
{
    using Doc = TDVRTFDocProperties;
    // Values not given keep the defaults 12240, 15480, 1800 and 1440 and have no bit in Given, so
    // a default can be told from a value the file states. In the third case the 100 ends with its
    // group and 3330 remains.
    const struct
    {
        const char *Rtf;
        int32_t Width, Height, Left, Top;
        bool Landscape;
        uint8_t Given;
    } cases[] = {
        {R"({\rtf1 x})", 12240, 15480, 1800, 1440, false, 0},
        {R"({\rtf1\paperw16840\paperh11907\margl567\margt600\landscape x})", 16840, 11907, 567, 600, true,
         Doc::rtf_dp_PaperWidth | Doc::rtf_dp_PaperHeight | Doc::rtf_dp_LeftMargin | Doc::rtf_dp_TopMargin |
             Doc::rtf_dp_Landscape},
        {R"({\rtf1\margl3330{\margl100 x} y})", 12240, 15480, 3330, 1440, false, Doc::rtf_dp_LeftMargin},
        {R"({\rtf1\paperw11906\paperh16838{\b x)", 11906, 16838, 1800, 1440, false,
         Doc::rtf_dp_PaperWidth | Doc::rtf_dp_PaperHeight},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Rtf);
        TRTFRecorder recorder;
        // The result is not checked, because the last case ends with two groups open and its
        // properties must be kept whatever code the read returns.
        recorder.Read(c.Rtf);
        const Doc &doc = recorder.Reader.DocumentProperties();
        EXPECT_EQ(doc.PaperWidth, c.Width);
        EXPECT_EQ(doc.PaperHeight, c.Height);
        EXPECT_EQ(doc.LeftMargin, c.Left);
        EXPECT_EQ(doc.TopMargin, c.Top);
        EXPECT_EQ(doc.Landscape, c.Landscape);
        EXPECT_EQ(doc.Given, c.Given);
    }
    // Each read starts from the reset values.
    TRTFRecorder recorder;
    // The same recorder reads twice, so a paper width left over from the first text would show up
    // in Given after the second.
    recorder.Read(R"({\rtf1\paperw16840 x})");
    recorder.Read(R"({\rtf1 x})");
    EXPECT_EQ(recorder.Reader.DocumentProperties().Given, 0);
}

TEST(RTFDestinations, ReadsOldStyleNumberingAndFollowsTheTextFont)
{
    TRTFRecorder recorder;
    QStringList markers;
    // The marker is sampled whenever the reader reports a change, which can be more than once in a
    // paragraph.
    recorder.Reader.OnUpdateMarker = [&](TDVRTFReader *reader) {
        const TDVRTFParaProperties &para = reader->GroupState().ParaProps;
        // A paragraph without numbering has no marker; the check comes before GetMarkerProps is
        // asked for it.
        if (!para.HasMarkerProps())
            return;
        TDVRTFMarkerProperties *marker = const_cast<TDVRTFParaProperties &>(para).GetMarkerProps();
        markers << QString("%1 t%2 f%3 s%4 %5|%6|")
                       .arg(marker->Level)
                       .arg(marker->ListType)
                       .arg(marker->FontIndex)
                       .arg(marker->Size)
                       .arg(QString::fromLatin1(marker->TextBefore))
                       .arg(QString::fromLatin1(marker->TextAfter));
    };
    // The numbering group comes before \f1\fs20, so the marker has to pick up the size of 10
    // points afterwards while \pnf2 keeps font 2. In the second paragraph the bullet is given as
    // -3913, which is 0xF0B7 as an unsigned 16-bit number; its low byte b7 is the marker text.
    const char *rtf = R"({{\fonttbl{\f0 Arial;}{\f1 Symbol;}{\f2 Times;}})"
                      R"({\*\pn\pnlvlbody\pndec\pnf2\pnstart1{\pntxtb (}{\pntxta )}}\f1\fs20 a\par)"
                      R"(\pard{\*\pn\pnlvlblt\pnf1{\pntxtb\u-3913 ?}}\f0 b\par})";
    EXPECT_EQ(recorder.Read(rtf), rtf_ec_OK);
    // Two paragraphs give at least three updates, so the first and the last are compared and the
    // ones between are left open.
    ASSERT_GE(markers.size(), 3);
    // pnf fixes the font; the size follows the text.
    EXPECT_EQ(markers[0], "10 t1 f2 s10 (|)|");
    // \pard ends the paragraph's numbering but not the character size, so the bullet still has 10
    // points. Its font stays 1 although the text changes to \f0.
    EXPECT_EQ(markers.last(), QString::fromLatin1("11 t0 f1 s10 \xb7||"));
}

TEST(RTFDestinations, TakesSectionNumberingLevelsOverIntoParagraphNumbering)
{
    const auto numbering = [](const TDVRTFReaderState &constState) {
        auto &state = const_cast<TDVRTFReaderState &>(constState);
        // Both checks come first, so the levels and the marker are read below where they exist;
        // otherwise "none" fails the comparison.
        if (!state.SectProps.HasDefaultLevels() || !state.ParaProps.HasMarkerProps())
            return QString("none");
        const TDVRTFMarkerProperties *marker = state.ParaProps.GetMarkerProps();
        // The first two values are the same text from the section's level and the paragraph's
        // marker. Items counts from 0, so Items(1) is level 2.
        return QString("%1|%2 l%3 t%4 s%5 i%6 h%7 b%8/%9")
            .arg(QString::fromLatin1(state.SectProps.GetDefaultLevels()->Items(1)->TextAfter),
                 QString::fromLatin1(marker->TextAfter))
            .arg(marker->Level)
            .arg(marker->ListType)
            .arg(marker->Start)
            .arg(marker->Indent)
            .arg(marker->Hanging)
            .arg(marker->FontStyle)
            .arg(marker->FixedSet);
    };
    // The paragraph names just level 2 and bold. Its text, type 2, start 3, indent 360 and hanging
    // flag come from the section's definition, and \pnb then adds bold and marks it as fixed for
    // the marker.
    EXPECT_EQ(StatesAtRuns(R"({{\*\pnseclvl2\pnlcltr\pnstart3\pnindent360\pnhang{\pntxta .}}{\*\pn\pnlvl2\pnb} x})",
                           numbering),
              QStringList({QString(".|. l2 t2 s3 i360 h1 b%1/%2").arg(rtf_fs_Bold).arg(rtf_mf_Bold)}));
}

TEST(RTFDestinations, ReadsTheListTableAndOverrides)
{
    TRTFRecorder recorder;
    QList<int> overrideIndexes;
    recorder.Reader.OnNewText = [&](TDVRTFReader *reader, const QByteArray &, TDVRTFPosition) {
        // Two numbers are logged per run, so the expected list reads in pairs of override index
        // and level.
        overrideIndexes << reader->GroupState().ParaProps.ListOverrideIndex << reader->GroupState().ParaProps.ListLevel;
    };
    // The lists have ids 7 and 9, at positions 0 and 1. One override refers to id 9 and the other
    // to id 8, which no list has. The overrides are numbered \ls3 and \ls1 against their order in
    // the table, so number and position can't be mixed up unnoticed.
    const char *rtf =
        R"({{\*\listtable{\list\listsimple1{\listlevel\levelnfc4\leveljc1\levelstartat2\levelfollow1\fi-360\li720)"
        R"({\leveltext\'02\'00.extra;}{\levelnumbers\'01;}\b\fs18}{\listlevel\levelnfc23{\leveltext\'01\u8226 ?;}})"
        R"({\listname Bullets;}\listid7}{\list\listid9}})"
        R"({\*\listoverridetable{\listoverride\listid9\listoverridecount1{\lfolevel\listoverridestartat\levelstartat4})"
        R"(\ls3}{\listoverride\listid8\ls1}})"
        R"(\ls1\ilvl2 a\par\ls3 b\par\ls5 c})";
    EXPECT_EQ(recorder.Read(rtf), rtf_ec_OK);
    TDVRTFListTable97 &lists = recorder.Reader.Lists();
    ASSERT_EQ(lists.Count(), 2);
    TDVRTFList97 *list = lists.GetList(0);
    EXPECT_EQ(list->ListId(), 7);
    EXPECT_TRUE(list->Simple);
    // The closing semicolon stays part of the name.
    EXPECT_EQ(list->Name, "Bullets;");
    ASSERT_EQ(list->Levels.Count(), 2);
    TDVRTFListLevel97 *level = list->GetLevel(0);
    // The stored type is the reader's own numbering: \levelnfc4 becomes 2 here and \levelnfc23
    // becomes 6 below.
    EXPECT_EQ(level->ListType, 2);
    EXPECT_EQ(level->Alignment, 2);
    EXPECT_EQ(level->Start, 2);
    EXPECT_EQ(level->Follow, 1);
    EXPECT_EQ(level->FirstIndent, -360);
    EXPECT_EQ(level->LeftIndent, 720);
    // The first byte gives the length: 2 means two more bytes, the level number 0 and the dot, and
    // "extra;" is cut off. The length of 3 is passed because the text holds a zero byte.
    EXPECT_EQ(level->Text, QByteArray("\x02\x00.", 3));
    EXPECT_TRUE(level->TextW.isEmpty());
    EXPECT_EQ(level->Numbers, QByteArray("\x01;"));
    EXPECT_EQ(level->FontStyle, rtf_fs_Bold);
    // \fs18 is in half points, which makes 9 points.
    EXPECT_EQ(level->Size, 9);
    EXPECT_TRUE(level->SizeGiven);
    TDVRTFListLevel97 *bullet = list->GetLevel(1);
    EXPECT_EQ(bullet->ListType, 6);
    EXPECT_EQ(bullet->TextW, QString(QChar(1)) + QChar(0x2022));
    // The byte form holds the same bullet as 0x95, its code in Windows-1252.
    EXPECT_EQ(bullet->Text, QByteArray("\x01\x95"));

    TDVRTFListOverrideTable97 &overrides = recorder.Reader.ListOverrides();
    ASSERT_EQ(overrides.Count(), 2);
    // The index is the position of the list with id 9, not the id itself.
    EXPECT_EQ(overrides.GetOverride(0)->ListIndex, 1);
    EXPECT_EQ(overrides.GetOverride(0)->OverrideCount, 1);
    // 4 replaces the start for this override, and the flag tells that it was given.
    EXPECT_EQ(overrides.GetOverride(0)->GetLevel(0)->Start, 4);
    EXPECT_TRUE(overrides.GetOverride(0)->GetLevel(0)->UseStart);
    EXPECT_EQ(overrides.GetOverride(1)->ListIndex, -1);
    // \ls1 finds the second override, \ls3 the first, and \ls5 finds none and gives -1. The level
    // 2 of \ilvl2 lasts through all three paragraphs, as no \pard comes between.
    EXPECT_EQ(overrideIndexes, QList<int>({1, 2, 0, 2, -1, 2}));
}

TEST(RTFDestinations, SkipsListGroupsOutsideTheirTables)
{
    TRTFRecorder recorder;
    // These destinations are known but have no table or numbering group around them here. They are
    // dropped with their text, so a and g form a single run.
    EXPECT_EQ(recorder.Read(R"({a{\list\listid3 b}{\listlevel c}{\leveltext d}{\lfolevel e}{\pntxta f}g})"), rtf_ec_OK);
    EXPECT_EQ(recorder.Runs(), QStringList({"ag@2"}));
    EXPECT_EQ(recorder.Reader.Lists().Count(), 0);
}

TEST(RTFDestinations, ReadsFieldResultsAndObjectResultsAsTextAndSkipsPictures)
{
    TRTFRecorder recorder;
    QByteArray instruction;
    // Replaces the recorder's own handler, so the runs below are logged as bare text without the
    // position.
    recorder.Reader.OnNewText = [&](TDVRTFReader *reader, const QByteArray &text, TDVRTFPosition) {
        recorder.Log << QString::fromLatin1(text);
        instruction = reader->GroupState().FieldCode;
    };
    // The picture data holds "zz", which is no hex, and must not surface as text either. Of the
    // object just the \result group is read, and it joins the c before it; \shppict is skipped
    // while \nonshppict is read.
    const char *rtf = R"({a{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}b{\pict\wmetafile8 0102zz}c)"
                      R"({\object\objemb{\*\objdata 0102}{\result shown}}{\shppict{\pict 00}}{\nonshppict fallback}})";
    EXPECT_EQ(recorder.Read(rtf), rtf_ec_OK);
    EXPECT_EQ(recorder.Runs(), QStringList({"a", "link", "b", "cshown", "fallback"}));
    // The instruction belongs to the field's group and is gone once that group has closed.
    EXPECT_TRUE(recorder.Reader.GroupState().FieldCode.isEmpty());
}

TEST(RTFDestinations, KeepsTheFieldInstructionWhileItsResultIsRead)
{
    TRTFRecorder recorder;
    QByteArray instruction;
    recorder.Reader.OnNewText = [&](TDVRTFReader *reader, const QByteArray &, TDVRTFPosition) {
        // Taken while the run of \fldrslt is delivered, the moment a handler needs to know what
        // the text links to.
        instruction = reader->GroupState().FieldCode;
    };
    EXPECT_EQ(recorder.Read(R"({{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})"), rtf_ec_OK);
    // The quotes are kept as written, and the space that ends the keyword \fldinst is not part of
    // the instruction.
    EXPECT_EQ(instruction, "HYPERLINK \"x\"");
}

} // namespace
} // namespace dv
