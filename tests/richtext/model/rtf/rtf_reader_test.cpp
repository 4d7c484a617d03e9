/*
 * Checks what the RTF reader delivers for well-formed and slightly broken input: text runs, table,
 * page, header and progress events, result codes, and two conversion helpers. Most tests are
 * tables of cases read through a TRTFRecorder, whose log lines are compared with the expected
 * ones. A line such as "b@0" is the run's text and its position: 2 for a run that opens a
 * paragraph, 1 for one after \line, 0 for one that goes on. Order matters in these lists, as they
 * also pin down when pending text is delivered relative to other events. Where a recorder is
 * reused, its Log is cleared between reads, because only the reader starts afresh.
 */
#include "rtf_reader_recorder.h"

#include <gtest/gtest.h>

#include <span>

namespace dv {
namespace {

// An RTF text and the runs and events its read gives.
struct RunsCase
{
    const char *rtf;
    QStringList runs;
};

// Uses a new recorder for each case, so no log lines carry over, and names the RTF text in the
// trace of a failure.
void ExpectRuns(std::span<const RunsCase> cases)
{
    for (const RunsCase &c : cases) {
        SCOPED_TRACE(c.rtf);
        TRTFRecorder recorder;
        EXPECT_EQ(recorder.Read(c.rtf), rtf_ec_OK);
        EXPECT_EQ(recorder.Runs(), c.runs);
    }
}

TEST(RTFReader, DeliversRunsWithTheirPositions)
{
    struct Case
    {
        const char *Rtf;
        QStringList Runs;
    };
    const Case cases[] = {
        {R"({\rtf1 Hello\par World})", {"Hello@2", "World@2"}},
        {R"({\rtf1 A\par\par B})", {"A@2", "@2", "B@2"}},
        {R"({\par First})", {"@2", "First@2"}},
        {R"({a\line b})", {"a@2", "b@1"}},
        {"{a\\\nb\\\rc}", {"a@2", "b@2", "c@2"}},
        {"{a\r\nb}", {"ab@2"}},
        {R"({x{\b y}z})", {"x@2", "y@0", "z@0"}},
        {R"({\{\}\\\~\tab})", {"{}\\<a0><09>@2"}},
        {R"({caf\'e9 \'41\'4a})", {"caf<e9> AJ@2"}},
        {R"({\ldblquote q\rdblquote\endash})", {"\"q\"-@2"}},
    };
    for (const Case &c : cases) {
        TRTFRecorder recorder;
        EXPECT_EQ(recorder.Read(c.Rtf), rtf_ec_OK) << c.Rtf;
        EXPECT_EQ(recorder.Runs(), c.Runs) << c.Rtf;
    }
}

TEST(RTFReader, ReportsStructuralErrorsAsResultCodes)
{
    struct Case
    {
        QByteArray Rtf;
        uint8_t Result;
    };
    // A lone backslash at the end gives rtf_ec_EndOfFile, but an escape cut off after one digit
    // counts as an unclosed group. The \li pair sits on either side of the smallest 32-bit number;
    // both read on without an error.
    const Case cases[] = {
        {"{a}}b", rtf_ec_OK}, // stops at the brace that closes the outermost group
        {"{a{b}", rtf_ec_UnmatchedBrace},
        {"}", rtf_ec_StackUnderflow},
        {"{a\\", rtf_ec_EndOfFile},
        {"{\\'4g}", rtf_ec_OK}, // a damaged escape is skipped, the g read as text
        {"{\\'4", rtf_ec_UnmatchedBrace},
        {"{\\fs99999999999}", rtf_ec_OK}, // a number beyond 32 bits: the keyword is skipped
        {"{\\li-2147483648 \\fs2147483647 x}", rtf_ec_OK},
        {"{\\li-2147483649}", rtf_ec_OK},
        {"", rtf_ec_OK},
    };
    for (const Case &c : cases) {
        TRTFRecorder recorder;
        EXPECT_EQ(recorder.Read(c.Rtf), c.Result) << c.Rtf.constData();
    }
}

TEST(RTFReader, StopsAtTheOutermostGroupAndSignalsTheEnd)
{
    TRTFRecorder recorder;
    EXPECT_EQ(recorder.Read("{a}}b"), rtf_ec_OK);
    // Compares Log itself, since Runs drops the "end" line. The end event comes before the last
    // run, because the text still pending is delivered after it; a handler for the end must not
    // assume that all text has arrived.
    EXPECT_EQ(recorder.Log, QStringList({"end", "a@2"}));
}

TEST(RTFReader, KeepsUnicodeCharactersAndSkipsTheirFallback)
{
    struct Case
    {
        const char *Rtf;
        QStringList Unicode;  // with the Unicode text event
        QStringList AnsiOnly; // with only the 8-bit text event
    };
    const Case cases[] = {
        {R"({\u8364?})", {QString("u:") + QChar(0x20AC) + "@2"}, {"?@2"}},
        // ASCII around Unicode characters joins their run; other 8-bit text makes a run of its own.
        {R"({\uc2\u8364\'80?x})", {QString("u:") + QChar(0x20AC) + "x@2"}, {"<80>?x@2"}},
        {R"({a\u-3913?b})", {QString("u:a") + QChar(0xF0B7) + "b@2"}, {"a?b@2"}},
        // A control symbol after \u is not one of the skipped characters.
        {R"({\u8364\~?})", {QString("u:") + QChar(0x20AC) + "@2", "<a0>@0"}, {"<a0>?@2"}},
        // The fallback may be a control word.
        {R"({\u8364\par x})", {QString("u:") + QChar(0x20AC) + "x@2"}, {"@2", "x@2"}},
        {R"({\rquote})", {QString("u:") + QChar(0x2019) + "@2"}, {"'@2"}},
    };
    for (const Case &c : cases) {
        TRTFRecorder unicode(true);
        EXPECT_EQ(unicode.Read(c.Rtf), rtf_ec_OK);
        EXPECT_EQ(unicode.Runs(), c.Unicode) << c.Rtf;
        // Without the Unicode event the same input must give the fallback instead, so here \par
        // does take effect and leaves an empty first paragraph.
        TRTFRecorder ansi;
        EXPECT_EQ(ansi.Read(c.Rtf), rtf_ec_OK);
        EXPECT_EQ(ansi.Runs(), c.AnsiOnly) << c.Rtf;
    }
}

TEST(RTFReader, DeliversTabsAsRunsOfTheirOwnWhenAsked)
{
    TRTFRecorder recorder;
    recorder.Reader.TabsAsSeparateText = true;
    EXPECT_EQ(recorder.Read(R"({a\tab b})"), rtf_ec_OK);
    // By default the tab would stay inside the surrounding run.
    EXPECT_EQ(recorder.Runs(), QStringList({"a@2", "<09>@0", "b@0"}));
}

TEST(RTFReader, GivesHiddenTextRunsOfTheirOwn)
{
    TRTFRecorder recorder;
    // Describe is called while the run is being delivered, so it shows the state that belongs to
    // that run, not the one reached at the end.
    recorder.Describe = [](const TDVRTFReaderState &state) {
        return QString(state.CharProps.Hidden ? "hidden" : "shown");
    };
    EXPECT_EQ(recorder.Read(R"({{\v hidden}shown})"), rtf_ec_OK);
    // Hidden text at the start of a paragraph is preceded by an empty run that takes the paragraph
    // position, so the hidden run itself only continues. In the second read a has already opened
    // the paragraph and no empty run is needed.
    EXPECT_EQ(recorder.Runs(), QStringList({"@2 hidden", "hidden@0 hidden", "shown@0 shown"}));

    recorder.Log.clear();
    EXPECT_EQ(recorder.Read(R"({a\v b\v0 c})"), rtf_ec_OK);
    EXPECT_EQ(recorder.Runs(), QStringList({"a@2 shown", "b@0 hidden", "c@0 shown"}));
}

TEST(RTFReader, ReportsRunsWithTheCharacterFormattingTheyWereReadWith)
{
    TRTFRecorder recorder;
    recorder.Describe = [](const TDVRTFReaderState &state) {
        return QString("b%1 fs%2").arg(state.CharProps.FontStyle & rtf_fs_Bold).arg(state.CharProps.Size);
    };
    // \fs counts half points and the size is cut to whole points: 21 gives 10. \plain returns to
    // regular 12 point. \qc changes only the paragraph, so it does not split d from e.
    EXPECT_EQ(recorder.Read(R"({a\b b\fs21 c\plain d\qc e})"), rtf_ec_OK);
    EXPECT_EQ(recorder.Runs(), QStringList({"a@2 b0 fs12", "b@0 b1 fs12", "c@0 b1 fs10", "de@0 b0 fs12"}));
}

TEST(RTFReader, ReadsBinaryDataAndSkipsItsBytesAsText)
{
    TRTFRecorder recorder;
    // A count of zero takes no bytes; the blank only ends the keyword.
    EXPECT_EQ(recorder.Read("{\\bin0 ab}"), rtf_ec_OK);
    EXPECT_EQ(recorder.Runs(), QStringList({"ab@2"}));

    // Binary data in the text is skipped whole, braces and backslashes included.
    struct Case
    {
        const char *rtf;
        QStringList runs;
    };
    // The count starts after the blank that ends the keyword. In the first case the two bytes "}{"
    // are swallowed, so c is still in the outer group. Skipped data does not split a run, as
    // "beforeafter" shows.
    const Case cases[] = {
        {"{\\bin2 }{c}", {"c@2"}},
        {"{before\\bin3 abcafter\\par}", {"beforeafter@2"}},
        {"{a{\\*\\shprslt\\bin4 \\par}b\\par}", {"a@2", "b@0"}},
    };
    for (const Case &c : cases) {
        recorder.Log.clear();
        EXPECT_EQ(recorder.Read(c.rtf), rtf_ec_OK) << c.rtf;
        EXPECT_EQ(recorder.Runs(), c.runs) << c.rtf;
    }

    recorder.Log.clear();
    // Of the four braces three are data and the fourth closes the unknown group, so x is text of
    // the outer one.
    EXPECT_EQ(recorder.Read("{{\\*\\unknown\\bin3 }}}}x}"), rtf_ec_OK);
    EXPECT_EQ(recorder.Runs(), QStringList({"x@2"}));
}

TEST(RTFReader, FiresProgressOnlyForLargeStreams)
{
    for (const int size : {20000, 30000}) {
        TRTFRecorder recorder;
        QList<int> stages;
        QList<int> percents;
        recorder.Reader.OnProgress = [&](TDVRTFReader *, TDVRTFProgressStage stage, uint8_t percent) {
            stages << stage;
            percents << percent;
        };
        // The two braces bring the length to exactly size.
        QByteArray rtf = "{" + QByteArray(size - 2, 'x') + "}";
        EXPECT_EQ(recorder.Read(rtf), rtf_ec_OK);
        if (size == 20000) {
            EXPECT_TRUE(stages.isEmpty());
        } else {
            // Start, one per 4096-byte block (8 blocks), end.
            EXPECT_EQ(stages, QList<int>({0, 1, 1, 1, 1, 1, 1, 1, 1, 2}));
            EXPECT_EQ(percents.mid(1, 3), QList<int>({0, 14, 27}));
        }
    }
}

TEST(RTFReader, TurnsExceptionsOfTextHandlersIntoResultEleven)
{
    TDVRTFReader reader;
    reader.OnNewText = [](TDVRTFReader *, const QByteArray &, TDVRTFPosition) { throw std::runtime_error("x"); };
    QByteArray data = "{a\\par b}";
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(reader.ReadFromStream(buffer), rtf_ec_HandlerException);

    // With the text handler gone, only the table event can throw. It ends the read with
    // rtf_ec_Exception, a different code from that of the text handler.
    reader.OnNewText = nullptr;
    reader.OnTable = [](TDVRTFReader *, TDVRTFTableEventKind) { throw std::runtime_error("x"); };
    QByteArray table = "{\\intbl a}";
    QBuffer tableBuffer(&table);
    tableBuffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(reader.ReadFromStream(tableBuffer), rtf_ec_Exception);
}

TEST(RTFReader, ReadsFromTheStreamsCurrentPositionAndStartsEachReadAfresh)
{
    TRTFRecorder recorder;
    QByteArray data = "junk{\\fonttbl{\\f1 Arial;}}{x}";
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // Skips "junk". The read ends with the group of the font table, so {x} is never reached and
    // adds no run.
    buffer.seek(4);
    EXPECT_EQ(recorder.Reader.ReadFromStream(buffer), rtf_ec_OK);
    EXPECT_EQ(recorder.Reader.Fonts().Count(), 1);
    EXPECT_EQ(recorder.Read("{y}"), rtf_ec_OK);
    EXPECT_EQ(recorder.Reader.Fonts().Count(), 0);
    // The font count of 0 shows that the table of the previous read is gone; the log, which the
    // recorder owns, was not cleared and still holds no run but y.
    EXPECT_EQ(recorder.Runs(), QStringList({"y@2"}));
}

TEST(RTFReader, ReportsTablesAsTheParagraphsNestingChanges)
{
    TRTFRecorder recorder;
    const char *rtf = R"({\trowd\cellx1000\cellx2000\pard\intbl a\cell b\cell\row)"
                      R"(\pard\intbl\itap2 c\nestcell\nestrow\itap1 d\cell\row\pard e})";
    // Kind 3 ends a cell and 2 ends a row. Going from level 1 to 2 opens the inner table while the
    // outer one stays open; \itap1 closes just the inner one before d, and \pard without \intbl
    // closes the outer one before e.
    EXPECT_EQ(recorder.Read(rtf), rtf_ec_OK);
    EXPECT_EQ(recorder.Runs(),
              QStringList({"table:0", "a@2", "table:3", "b@2", "table:3", "table:2", "table:0", "c@2", "table:3",
                           "table:2", "table:1", "d@2", "table:3", "table:2", "table:1", "e@2"}));
}

// Some writers give the cell paragraphs of a row no \intbl: what follows \trowd up to \row fills the row's
// cells, the rows one after another stay one table, and \itap0 keeps a paragraph out of any table.
TEST(RTFReader, ReportsCellsOfADefinedRowWithoutInTable)
{
    // The empty second cell gives only its cell end, with no text run. There is one table:0 for
    // both rows, since the \pard between them does not close the table.
    const RunsCase cases[] = {
        {R"({\trowd\cellx1000\cellx2000\pard a\cell\pard\cell\intbl\row\pard)"
         R"(\trowd\cellx1000\pard c\cell\intbl\row\pard e})",
         {"table:0", "a@2", "table:3", "table:3", "table:2", "c@2", "table:3", "table:2", "table:1", "e@2"}},
        {R"({\trowd\cellx1000\pard\itap0 x\par})", {"x@2"}},
    };
    ExpectRuns(cases);
}

TEST(RTFReader, LeavesTablesOpenOverNoOverlapParagraphsAndClosesThemAtTheEnd)
{
    TRTFRecorder recorder;
    // \absnoovrlp keeps the table open across b although b is not in it, so table:1 comes only at
    // the end of the input.
    EXPECT_EQ(recorder.Read(R"({\intbl a\cell\row\pard\absnoovrlp b})"), rtf_ec_OK);
    EXPECT_EQ(recorder.Runs(), QStringList({"table:0", "a@2", "table:3", "table:2", "b@2", "table:1"}));

    // A table left open over such a paragraph goes on afterwards: no second start nests a new one in it.
    recorder.Log.clear();
    EXPECT_EQ(recorder.Read(R"({\intbl\itap2 a\par\pard\absnoovrlp b\par\pard\intbl\itap2 c})"), rtf_ec_OK);
    EXPECT_EQ(recorder.Runs(), QStringList({"table:0", "table:0", "a@2", "b@2", "c@2", "table:1", "table:1"}));

    recorder.Log.clear();
    // Going straight to level 3 opens all three tables before the text, and the end of the input
    // closes all three.
    EXPECT_EQ(recorder.Read(R"({\intbl\itap3 a})"), rtf_ec_OK);
    EXPECT_EQ(recorder.Runs(), QStringList({"table:0", "table:0", "table:0", "a@2", "table:1", "table:1", "table:1"}));
}

TEST(RTFReader, FiresPageBreaksAfterThePendingText)
{
    TRTFRecorder recorder;
    EXPECT_EQ(recorder.Read(R"({a\page b})"), rtf_ec_OK);
    EXPECT_EQ(recorder.Runs(), QStringList({"a@2", "page", "b@0"}));
}

// The page number of the main text is the first page number plus the page breaks before it, in the
// section's number format; roman numerals only where they are written.
TEST(RTFReader, GivesThePageNumberAsText)
{
    // In the second case page 4 is written IV, and after the break page 5 becomes the fifth
    // letter. The third starts at the largest 32-bit number, which the page break must not
    // overflow, so it stays as it is. That number and -5 have no roman form here and come out in
    // decimal.
    const RunsCase cases[] = {
        {R"({a\chpgn\page b{\chpgn}})", {"a1@2", "page", "b2@0"}},
        {R"({\pgnstart4\sectd\pgnucrm x\chpgn\par\sectd\pgnlcltr\page\chpgn})", {"xIV@2", "page", "e@2"}},
        {R"({\pgnstart2147483647\pgnucrm\page\chpgn})", {"page", "2147483647@2"}},
        {R"({\pgnstart-5\pgnlcrm\chpgn})", {"-5@2"}},
    };
    ExpectRuns(cases);
}

TEST(RTFReader, LetsTheConsumerReadHeadersAndFootersAsText)
{
    for (const bool supported : {false, true}) {
        TRTFRecorder recorder;
        QStringList events;
        // Called twice for each header or footer, at its start and at its end, even when the
        // consumer refuses it. accept decides whether the content is read as text or skipped.
        recorder.Reader.OnHeaderFooter = [&](TDVRTFReader *, TDVRTFHeaderFooterType type, bool starting, bool &accept) {
            events << QString("%1:%2").arg(type).arg(starting);
            accept = supported;
        };
        EXPECT_EQ(recorder.Read(R"({a{\header h\par}{\footer f}b})"), rtf_ec_OK);
        EXPECT_EQ(events, QStringList({"1:1", "1:0", "2:1", "2:0"}));
        if (supported)
            EXPECT_EQ(recorder.Runs(), QStringList({"a@2", "h@0", "f@2", "b@0"}));
        else
            EXPECT_EQ(recorder.Runs(), QStringList({"a@2", "b@0"}));
    }
}

TEST(RTFFieldArgument, ExtractsTheFirstArgumentOfAnInstruction)
{
    struct Case
    {
        QByteArray Instruction;
        QByteArray Argument;
        int Position;
    };
    // The position is 1-based and lies just past the argument, including a closing quote: in the
    // first case the quote is character 37, which gives 38. Without an argument it is the length
    // plus one. Switches before the argument are passed over, a missing closing quote is
    // tolerated, and doubled backslashes are returned still doubled.
    const Case cases[] = {
        {"INCLUDEPICTURE \"c:\\\\my pics\\\\a b.png\" \\d", "c:\\\\my pics\\\\a b.png", 38},
        {"INCLUDEPICTURE \\d pic.png \\* MERGEFORMAT", "pic.png", 26},
        {"IMPORT file.wmf", "file.wmf", 16},
        {"INCLUDEPICTURE \"open", "open", 21},
        {"SYMBOL", "", 7},
        {"X", "", 2},
        {"", "", 1},
    };
    for (const Case &c : cases) {
        // Starts at a value no case expects, so a position that is left unset shows up.
        int position = -1;
        EXPECT_EQ(TDVRTFReader::ExtractFieldArgument(c.Instruction, position), c.Argument) << c.Instruction.data();
        EXPECT_EQ(position, c.Position) << c.Instruction.data();
    }
}

TEST(RTFCodePages, ConvertThroughTheCurrentCodePageWithFallbacks)
{
    TDVRTFReader reader;
    reader.CurrentCodePage = 1251;
    EXPECT_EQ(reader.ConvertWideToAnsi(QString::fromUtf8("Жx")), QByteArray("\xc6x"));
    // A character the code page lacks becomes a question mark.
    EXPECT_EQ(reader.ConvertWideToAnsi(QString(QChar(0x4E2D))), QByteArray("?"));
    reader.CurrentCodePage = 12345; // unknown pages fall back to the ANSI code page
    EXPECT_EQ(reader.ConvertWideToAnsi(QString::fromUtf8("é")), QByteArray("\xe9"));
    EXPECT_EQ(reader.ConvertWideToAnsi(QString()), QByteArray());
    // This direction is static and takes the code page as an argument, so the reader's
    // CurrentCodePage has no part in it.
    EXPECT_EQ(TDVRTFReader::ConvertAnsiToWide("\xc6", 1251), QString::fromUtf8("Ж"));
    EXPECT_EQ(TDVRTFReader::ConvertAnsiToWide("\xe9", 99999), QString::fromUtf8("é"));
}

} // namespace
} // namespace dv
