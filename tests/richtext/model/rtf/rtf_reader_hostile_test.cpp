/*
 * Feeds the RTF reader damaged, oversized and contradictory input and checks that each read comes
 * back with the expected result code, in several tests also that the text read up to the trouble
 * is still delivered. Most tests run the input through a TRTFRecorder, which turns the reader's
 * events into log lines, and compare what Read returns and what Runs lists. In those lines table:0
 * opens a table and table:1 closes one. The last test reads straight from a device that runs dry
 * early.
 */
#include "rtf_reader_recorder.h"

#include <QIODevice>

#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(RTFReaderHostile, NestsDeepAndRefusesBeyondItsLimitKeepingWhatWasRead)
{
    const int deep = 100000;
    TRTFRecorder recorder;
    EXPECT_EQ(recorder.Read("{a\\par" + QByteArray(deep, '{') + "x" + QByteArray(deep, '}') + "\\par b}"), rtf_ec_OK);
    EXPECT_EQ(recorder.Runs(), QStringList({"a@2", "x@2", "b@2"}));

    // At the limit the read ends; the text before the refused group and open tables are still reported.
    const int limit = 50;
    TRTFRecorder refused;
    refused.Reader.MaxGroupDepth = limit;
    // The outer group and the 49 braces after it make 50 open groups, so b is still read; the
    // brace before c would open the 51st and is refused. c is never delivered.
    EXPECT_EQ(refused.Read("{\\intbl a" + QByteArray(limit - 1, '{') + "b{c}}"), rtf_ec_StackOverflow);
    EXPECT_EQ(refused.Runs(), QStringList({"table:0", "ab@2", "table:1"}));
    TRTFRecorder atLimit;
    atLimit.Reader.MaxGroupDepth = limit;
    EXPECT_EQ(atLimit.Read(QByteArray(limit, '{') + "x" + QByteArray(limit, '}')), rtf_ec_OK);
    EXPECT_EQ(atLimit.Runs(), QStringList({"x@2"}));
}

TEST(RTFReaderHostile, InputEndingInsideGroupsKeepsItsLastText)
{
    TRTFRecorder recorder;
    // Three groups are open when the input ends. b and c share one run because the inner group
    // inherits the bold.
    EXPECT_EQ(recorder.Read("{a\\par{\\b b{c"), rtf_ec_UnmatchedBrace);
    EXPECT_EQ(recorder.Runs(), QStringList({"a@2", "bc@2"}));
}

TEST(RTFReaderHostile, BoundsTableNesting)
{
    const int limit = TDVRTFReader::rtf_MaxTableNesting;
    TRTFRecorder recorder;
    // Each nesting level fires its own start and end, so the huge level has to be cut to the
    // limit, and the two counts must balance.
    EXPECT_EQ(recorder.Read(R"({\intbl\itap2147483647 x})"), rtf_ec_OK);
    EXPECT_EQ(recorder.Runs().count("table:0"), limit);
    EXPECT_EQ(recorder.Runs().count("table:1"), limit);

    TRTFRecorder negative;
    // A negative level means no table even after \intbl, so x comes without a table event and
    // \itap1 opens the first one.
    EXPECT_EQ(negative.Read(R"({\intbl\itap-5 x\par\itap1 y})"), rtf_ec_OK);
    EXPECT_EQ(negative.Runs(), QStringList({"x@2", "table:0", "y@2", "table:1"}));
}

TEST(RTFReaderHostile, BoundsCellsAndTabStops)
{
    TRTFRecorder recorder;
    int cells = 0;
    int tabs = 0;
    // These two handlers replace the recorder's own, so cells and text are not logged here. They
    // take the counts inside the events, while the group state still belongs to the row or run
    // reported.
    recorder.Reader.OnTable = [&](TDVRTFReader *reader, TDVRTFTableEventKind kind) {
        if (kind == rtf_te_EndRow)
            cells = reader->GroupState().GetRowProps()->Cells.Count();
    };
    recorder.Reader.OnNewText = [&](TDVRTFReader *reader, const QByteArray &, TDVRTFPosition) {
        tabs = reader->GroupState().ParaProps.Tabs()->Count();
    };
    QByteArray rtf = "{\\trowd";
    // All positions differ, so the counts reached come from the limits and not from merged
    // duplicates.
    for (int i = 1; i <= 1000; ++i)
        rtf += "\\cellx" + QByteArray::number(i) + "\\tx" + QByteArray::number(i);
    rtf += "\\intbl a\\cell\\row}";
    EXPECT_EQ(recorder.Read(rtf), rtf_ec_OK);
    EXPECT_EQ(cells, TDVRTFRowProperties::rtf_MaxCells - 1);
    EXPECT_EQ(tabs, TDVRTFTabList::rtf_MaxTabs);
}

TEST(RTFReaderHostile, IgnoresWhatPointsOutsideItsTables)
{
    const char *inputs[] = {
        R"({\cf-1\cf99\chcbpat5\highlight-3\brdrcf7\clcbpat2 a})",
        R"({\stylesheet{\s1{\stylesheet}\s2\sbasedon1 x}})",
        R"({\fonttbl\fcharset0\froman Arial;{\f1 A;}})",
        R"({{\*\pnseclvl0\pnb{\pntxta x}}{\*\pnseclvl12\pndec}{\*\pn\pnlvl99\pnlvl-1{\pntxtb\u61623 ?}}b})",
        R"({\row\clmgf\clbrdrb\brdrs\trowd\row\row\clvmgf\clbrdrl\brdrw5\cell x})",
        R"({\listtable{\list{\listlevel{\leveltext\'ff;}{\levelnumbers;}}}{\listname n}{\listlevel}}{\ls9\ilvl-3 a})",
        R"({\listoverridetable{\listoverride\ls1{\lfolevel\levelstartat9}}{\lfolevel x}}\ls1 a})",
        R"({\colortbl\red999999\green-1\blue70000;}\cf0 a})",
        R"({\uc-5\u65 A\uc99\u66 xyz})",
        R"({\ansicpg-1{\*\listtable{\list{\listlevel{\leveltext\u-1 ?\'41}}}}}\u20320 x})",
    };
    for (const char *rtf : inputs) {
        TRTFRecorder recorder(true);
        EXPECT_EQ(recorder.Read(rtf), rtf_ec_OK) << rtf;
    }
}

TEST(RTFReaderHostile, StopsOnMalformedInputWithTheMatchingResult)
{
    struct Case
    {
        QByteArray Rtf;
        uint8_t Result;
    };
    // The result depends on where the outermost group closes: "{{}}}}}" is done at its fourth
    // brace and never sees the rest, while "}}}" closes a group that was never opened. The input
    // with a zero byte needs its explicit length, since a plain literal would end at that byte.
    const Case cases[] = {
        {"{\\bin2147483647 abc", rtf_ec_UnmatchedBrace},
        {"{\\" + QByteArray(100000, 'a') + " text}", rtf_ec_OK},
        {"{\\par" + QByteArray(100000, '9') + "}", rtf_ec_OK}, // a number beyond 32 bits: skipped
        {"{\\u-99999999999}", rtf_ec_OK},
        {"{\\'", rtf_ec_UnmatchedBrace},
        {"{\\'\xff\xff}", rtf_ec_OK}, // a damaged escape is skipped
        {QByteArray("{a\0b}", 5), rtf_ec_OK},
        {"{{}}}}}", rtf_ec_OK},
        {"}}}", rtf_ec_StackUnderflow},
    };
    for (const Case &c : cases) {
        TRTFRecorder recorder(true);
        EXPECT_EQ(recorder.Read(c.Rtf), c.Result) << c.Rtf.left(40).constData();
    }
}

// A device that announces more bytes than it can deliver, like a file cut short while being read.
class TShortDevice : public QIODevice
{
public:
    explicit TShortDevice(QByteArray data) : FData(std::move(data)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return false; }
    qint64 size() const override { return FData.size() + 100000; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // For "{a}" the first read gets 3 bytes although size() says 100003; at position 3 nothing
        // is left and -1 ends the delivery.
        const qint64 count = std::min<qint64>(maxSize, FData.size() - pos());
        if (count <= 0)
            return -1;
        std::memcpy(data, FData.constData() + pos(), static_cast<size_t>(count));
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray FData;
};

TEST(RTFReaderHostile, EndsTheInputWhereADeviceStopsDelivering)
{
    TShortDevice device("{a}");
    TDVRTFReader reader;
    EXPECT_EQ(reader.ReadFromStream(device), rtf_ec_OK);
    TShortDevice open("{a");
    EXPECT_EQ(reader.ReadFromStream(open), rtf_ec_UnmatchedBrace);
}

} // namespace
} // namespace dv
