/*
 * Drives PumpStretches, which moves a given number of bytes from one device to another in
 * stretches, applying a transformation to each and reporting progress. Most checks go through
 * Pump, which uses memory buffers and records stretch sizes and reports; the failure tests at the
 * end call the function directly to supply a refusing device or a throwing transformation.
 */
#include "app/core/stretch_pump.h"
#include "base/file_error.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Because 13 is odd, the byte values repeat only after 256 positions, so in these short inputs a
// swapped or repeated stretch is noticed.
QByteArray Counting(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 13);
    return bytes;
}

struct Pumped
{
    QByteArray Output;
    std::vector<std::size_t> Stretches;
    std::vector<qint64> Progress;
    bool Completed = false;
};

// The length may differ from the size of the input. With stopAt at -1 no report matches, as the
// counts are positive, and the run goes to its end.
Pumped Pump(const QByteArray &input, qint64 length, qint64 stretch, qint64 stopAt = -1)
{
    QBuffer in;
    in.setData(input);
    in.open(QIODevice::ReadOnly);
    Pumped result;
    QBuffer out(&result.Output);
    out.open(QIODevice::WriteOnly);
    auto transform = [&](std::span<std::uint8_t> data) {
        result.Stretches.push_back(data.size());
        // Inverting changes every byte, so data that skipped the transformation, or passed through
        // it twice, cannot match.
        for (std::uint8_t &b : data)
            b = std::uint8_t(~b);
    };
    auto progress = [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, length);
        result.Progress.push_back(done);
        return done != stopAt;
    };
    result.Completed = bv::PumpStretches(in, out, length, stretch, transform, progress);
    return result;
}

QByteArray Inverted(QByteArray bytes)
{
    for (char &c : bytes)
        c = char(~c);
    return bytes;
}

TEST(StretchPump, TransformsEveryStretchInOrder)
{
    const QByteArray input = Counting(100);
    const struct
    {
        qint64 length, stretch;
        std::vector<std::size_t> stretches;
    } cases[] = {
        {0, 7, {}}, {1, 7, {1}}, {7, 7, {7}}, {8, 7, {7, 1}}, {50, 7, {7, 7, 7, 7, 7, 7, 7, 1}}, {100, 100, {100}},
    };
    for (const auto &c : cases) {
        const Pumped p = Pump(input, c.length, c.stretch);
        EXPECT_TRUE(p.Completed) << c.length;
        EXPECT_EQ(p.Output, Inverted(input.left(c.length))) << c.length;
        EXPECT_EQ(p.Stretches, c.stretches) << c.length;
        // Each report is the running sum: stretches of 7 and 1 give 7 and 8. A length of 0 gives
        // no report at all.
        qint64 done = 0;
        std::vector<qint64> expected;
        for (std::size_t s : c.stretches)
            expected.push_back(done += qint64(s));
        EXPECT_EQ(p.Progress, expected) << c.length;
    }
}

TEST(StretchPump, StopsWhenProgressSaysSo)
{
    // The report of 20 returns false, so the third stretch is never transformed.
    const Pumped p = Pump(Counting(50), 50, 10, 20);
    EXPECT_FALSE(p.Completed);
    EXPECT_EQ(p.Progress, (std::vector<qint64>{10, 20}));
    EXPECT_EQ(p.Stretches.size(), 2u);
}

TEST(StretchPump, ShortInputIsAnError)
{
    // One byte is missing in both runs. Stretches of 4 come up short at the eighth, which wants 3
    // bytes and finds 2; with 64 the very first is short.
    for (qint64 stretch : {4, 64}) {
        try {
            Pump(Counting(30), 31, stretch);
            ADD_FAILURE() << "no error for input ending early, stretch " << stretch;
        } catch (const bv::EFileError &e) {
            EXPECT_STREQ(e.what(), "Stream read error: unexpected end of data");
        }
    }
}

TEST(StretchPump, WriteFailureOnTheHelperThreadReachesTheCaller)
{
    QBuffer in;
    in.setData(Counting(40));
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::ReadOnly); // refuses writes
    auto transform = [](std::span<std::uint8_t>) {};
    EXPECT_THROW(bv::PumpStretches(in, out, 40, 8, transform, {}), bv::EFileError);
    // A stretch of 0 could never advance and is refused as an argument error. Both calls also pass
    // an empty progress function.
    EXPECT_THROW(bv::PumpStretches(in, out, 40, 0, transform, {}), std::invalid_argument);
}

TEST(StretchPump, ErrorOfTheTransformationPassesThrough)
{
    QBuffer in;
    in.setData(Counting(100));
    in.open(QIODevice::ReadOnly);
    QByteArray output;
    QBuffer out(&output);
    out.open(QIODevice::WriteOnly);
    int calls = 0;
    auto failSecond = [&](std::span<std::uint8_t>) {
        if (++calls == 2)
            throw std::runtime_error("transformation failed");
    };
    // The transformation leaves the bytes alone, so the output must equal the first 10 input
    // bytes; the stretch that failed is not written.
    EXPECT_THROW(bv::PumpStretches(in, out, 100, 10, failSecond, {}), std::runtime_error);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(output, Counting(10)); // the first stretch went out while the second failed
}

} // namespace
