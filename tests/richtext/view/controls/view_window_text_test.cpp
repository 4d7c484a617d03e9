/*
 * Uses the view as a plain text window: setting and reading its whole text, its selection and
 * ranges of it by linear position. Most tests put a short text in through SetText and then compare
 * both the returned count and the bytes in a buffer. Returned lengths leave out the terminating
 * zero, while buffer sizes include it. The last test clears dvflWindowText and expects the same
 * calls to answer 0 and change nothing.
 */
#include "richtext/view/controls/doc_view.h"

#include "doc_view_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace dv {
namespace {

using dv_test::NormalStyle;

class ViewWindowTextTest : public dv_test::DocViewFixture
{
protected:
    ViewWindowTextTest() { Show(); }

    // A failed assertion leaves this helper only; the test that called it runs on.
    void SetText(const char *text) { ASSERT_EQ(View->SetTextBuf(text), 1); }
};

TEST_F(ViewWindowTextTest, GetTextCopiesWhatFitsWithATerminatingZero)
{
    SetText("abcdef");
    struct Case
    {
        int textMax;
        int result;
        std::string copied;
    };
    // The limit counts the zero: 4 leaves room for "abc", 7 just holds all six letters, and 1
    // holds the zero alone. With 0 nothing is written, so the buffer keeps its old content.
    const Case cases[] = {{4, 3, "abc"}, {7, 6, "abcdef"}, {20, 6, "abcdef"}, {1, 0, ""}, {0, 0, "untouched"}};
    for (const Case &c : cases) {
        std::array<char, 32> buffer{};
        // Ten characters are the nine letters and their terminating zero.
        std::copy_n("untouched", 10, buffer.begin());
        EXPECT_EQ(View->GetTextBuf(buffer.data(), c.textMax), c.result) << c.textMax;
        EXPECT_EQ(std::string(buffer.data()), c.copied) << c.textMax;
    }
    // Without a buffer the answer is still the count that would fit, 3 for a limit of 4.
    EXPECT_EQ(View->GetTextBuf(nullptr, 4), 3);
    EXPECT_EQ(View->GetTextLen(), 6);
}

TEST_F(ViewWindowTextTest, SetTextReplacesTheDocumentWithOneParagraphPerLine)
{
    Data().AddTextItem("old", NormalStyle, 0);
    SetText("one\r\ntwo");
    // The pair "\r\n" is one break; taken as two it would give an empty third item.
    ASSERT_EQ(View->ItemCount(), 2);
    EXPECT_EQ(Data().GetItemTextRaw(0), QByteArray("one"));
    EXPECT_EQ(Data().GetItemTextRaw(1), QByteArray("two"));
    EXPECT_TRUE(View->IsLineStart(1));
    EXPECT_GT(Data().DrawItemCount(), 0); // formatted

    // Null is refused and the document stays as it was.
    EXPECT_EQ(View->SetTextBuf(nullptr), 0);
    EXPECT_EQ(View->ItemCount(), 2);

    std::array<char, 16> buffer{};
    View->Clear();
    EXPECT_EQ(View->GetTextLen(), 0);
    EXPECT_EQ(View->GetTextBuf(buffer.data(), 16), 0);
}

TEST_F(ViewWindowTextTest, SelectionAndRangesInLinearPositions)
{
    SetText("Hello world");
    View->SetSel(6, 11);
    int start = -1;
    int end = -1;
    const uint32_t packed = View->GetSel(&start, &end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 11);
    // The end is in the high 16 bits and the start in the low ones: 11 * 65536 + 6 = 720902.
    EXPECT_EQ(packed, (11u << 16) | 6u);
    EXPECT_EQ(View->GetSel(nullptr, nullptr), packed);

    View->SetSel(11, 6); // made backwards: the smaller end still comes first
    EXPECT_EQ(View->GetSel(&start, &end), packed);

    struct Case
    {
        int cpMin, cpMax, bufferSize;
        std::string text;
    };
    // A cpMax of -1 means up to the end of the text. In the third row five characters are asked
    // for, but a buffer of 4 holds three and the zero.
    const Case cases[] = {
        {0, 5, 32, "Hello"},
        {6, -1, 32, "world"},
        {6, 11, 4, "wor"}, // cut to the buffer
        {5, 2, 32, ""},    // ends before it starts
    };
    for (const Case &c : cases) {
        std::array<char, 32> buffer{};
        EXPECT_EQ(View->GetTextRange(c.cpMin, c.cpMax, buffer.data(), c.bufferSize), static_cast<int>(c.text.size()))
            << c.cpMin << ".." << c.cpMax;
        EXPECT_EQ(std::string(buffer.data()), c.text) << c.cpMin << ".." << c.cpMax;
    }
    // Unlike GetTextBuf, a range without a buffer answers 0.
    EXPECT_EQ(View->GetTextRange(0, 5, nullptr, 32), 0);
}

TEST_F(ViewWindowTextTest, WithoutTheWindowTextFlagNothingIsAnswered)
{
    SetText("abc");
    // Cleared after the text is set, so that there is something the calls could have answered.
    View->DocumentFlags &= ~dvflWindowText;
    std::array<char, 8> buffer{};
    EXPECT_EQ(View->GetTextBuf(buffer.data(), 8), 0);
    EXPECT_EQ(View->GetTextLen(), 0);
    EXPECT_EQ(View->SetTextBuf("xyz"), 0);
    EXPECT_EQ(Data().GetItemTextRaw(0), QByteArray("abc"));
    EXPECT_EQ(View->GetSel(nullptr, nullptr), 0u);
    EXPECT_EQ(View->GetTextRange(0, 2, buffer.data(), 8), 0);
}

} // namespace
} // namespace dv
