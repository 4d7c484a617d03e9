#include "richtext/model/text/text_run_widths.h"

#include "richtext/model/text/item_text.h"
#include "richtext/model/text/text_measure.h"

#include <QString>

#include <gtest/gtest.h>

namespace dv {
namespace {

using bv::platform::Canvas;
using bv::platform::TextMetricsSource;

// Text of scripts whose letters join, stack or carry marks, beside Latin text: with the piece widths of one
// measurement of the whole text, a line is fitted and its carets placed as if each line were measured alone.
struct ScriptText
{
    const char *Name;
    QString Text;
};

std::vector<ScriptText> ScriptTexts()
{
    return {
        {"Devanagari", QString::fromUtf16(u"\u0928\u092e\u0938\u094d\u0924\u0947 \u0926\u0941\u0928\u093f\u092f\u093e "
                                          u"\u0915\u094d\u0937\u0924\u094d\u0930\u093f\u092f \u0939\u093f\u0928\u094d"
                                          u"\u0926\u0940 \u092d\u093e\u0937\u093e")},
        {"Latin with combining marks", QString::fromUtf16(u"A\u0308kn e\u0301te\u0301 o\u0302\u0323 na\u0303o plain")},
        {"Thai", QString::fromUtf16(u"\u0e20\u0e32\u0e29\u0e32\u0e44\u0e17\u0e22 \u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35 "
                                    u"\u0e04\u0e23\u0e31\u0e1a")},
        {"Bengali", QString::fromUtf16(u"\u09ac\u09be\u0982\u09b2\u09be \u09ad\u09be\u09b7\u09be \u0995\u09cd\u09b7")},
        {"mixed scripts, a space carrying a mark, two spaces",
         QString::fromUtf16(u"abc \u0915 \u0308x  two  spaces \u0924\u0947abc mixed\u0915\u094d")},
        {"zero-width characters and a surrogate pair",
         QString::fromUtf16(u"a\u200B\u0915\u094d\u200D\u0937 \U0001F600\uFE0F b\u2060c\u0301")},
        // Longer than a word is measured in one piece: measured in pieces cut between letters that do not join.
        {"a long run without spaces", QString::fromUtf16(u"\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35").repeated(20) +
                                          QString::fromUtf16(u" \u0915\u093f")},
    };
}

// Where pieces of text may start as lines do: at its start, and after its spaces (a space carrying a mark
// is a letter).
std::vector<int> WordStarts(const QString &text)
{
    std::vector<int> starts{0};
    for (int i = 1; i < text.size(); ++i)
        if (text[i - 1] == u' ' && text[i] != u' ' && !text[i].isMark())
            starts.push_back(i);
    return starts;
}

// Measured on a canvas of its own, in the font of like: a fresh font, nothing measured before.
struct AloneCanvas : Canvas
{
    explicit AloneCanvas(const Canvas &like) : Canvas(nullptr, TextMetricsSource::Qt)
    {
        Font() = like.Font();
        SetTextCharacterExtra(like.GetTextCharacterExtra());
    }
};

// The pieces of text from every place a line can start, at every length, from one measurement of the whole
// text, against the rest of the text from there measured alone: where the carets of a line holding it stand
// (its extents), and, where a word ends, the width of the piece measured alone (the width a line is given).
void ExpectPiecesMeasureAsAlone(const Canvas &canvas, const QString &text)
{
    const QByteArray raw = WideStringToRawUnicode(text);
    const int length = static_cast<int>(text.size());
    TTextRunWidths widths;
    for (int start : WordStarts(text)) {
        std::vector<int> carets(static_cast<size_t>(length - start));
        int fit = 0;
        GetItemTextFit(AloneCanvas(canvas), CopyItemText(raw, start + 1, length - start, dvioUnicode), 1 << 30, fit,
                       carets.data(), dvioUnicode);
        for (int count = 1; start + count <= length; ++count) {
            const int width = widths.Width(canvas, raw, dvioUnicode, start + 1, count);
            ASSERT_EQ(width, carets[static_cast<size_t>(count - 1)])
                << "from " << start << ", " << count << " characters";
            const int end = start + count;
            if (end == length || text[end] == u' ' || text[end - 1] == u' ') {
                ASSERT_EQ(width, GetItemTextWidth(CopyItemText(raw, start + 1, count, dvioUnicode), AloneCanvas(canvas),
                                                  dvioUnicode))
                    << "from " << start << ", the word ending after " << count << " characters";
            }
        }
    }
}

void UseDejaVu(Canvas &canvas, int height)
{
    canvas.Font().Name = QStringLiteral("DejaVu Sans");
    canvas.Font().Height = height;
}

TEST(TextRunWidths, PiecesOfShapedTextAreAsWideAsMeasuredAlone)
{
    for (int height : {-13, -20}) {
        Canvas canvas(nullptr, TextMetricsSource::Qt);
        UseDejaVu(canvas, height);
        for (const ScriptText &script : ScriptTexts()) {
            SCOPED_TRACE(::testing::Message() << script.Name << " at height " << height);
            ExpectPiecesMeasureAsAlone(canvas, script.Text);
        }
    }
    Canvas spaced(nullptr, TextMetricsSource::Qt);
    UseDejaVu(spaced, -16);
    spaced.SetTextCharacterExtra(2);
    for (const ScriptText &script : ScriptTexts()) {
        SCOPED_TRACE(::testing::Message() << script.Name << " with a character extra");
        ExpectPiecesMeasureAsAlone(spaced, script.Text);
    }
}

// Every piece of 8-bit text, from any character for any length, is as wide as measured alone: Latin text in a
// single-byte code page from one measurement of the whole text, and text whose bytes are not one character each
// (a multi-byte code page) or whose letters join (Thai) measured piece by piece; with a character extra too.
TEST(TextRunWidths, PiecesOf8BitTextAreAsWideAsMeasuredAlone)
{
    struct Case
    {
        const char *Name;
        uint8_t Charset;
        QByteArray Text;
    };
    const Case cases[] = {
        {"Western", 0, QByteArray("Caf\xe9 na\xefve  two spaces, \x93quoted\x94 W\xf6rter")},
        {"Shift-JIS", 128, QByteArray("abc \x82\xa0\x82\xa2 def \x93\xfa\x96\x7b x")},
        {"Thai", 222, QByteArray("\xca\xc7\xd1\xca\xb4\xd5 \xa4\xc3\xd1\xba ok")},
    };
    for (const Case &c : cases) {
        for (int extra : {0, 2}) {
            SCOPED_TRACE(::testing::Message() << c.Name << ", character extra " << extra);
            Canvas canvas(nullptr, TextMetricsSource::Qt);
            UseDejaVu(canvas, -15);
            canvas.Font().Charset = c.Charset;
            canvas.SetTextCharacterExtra(extra);
            TTextRunWidths widths;
            const int length = static_cast<int>(c.Text.size());
            for (int first = 1; first <= length; ++first)
                for (int count = 1; first + count - 1 <= length; ++count)
                    ASSERT_EQ(widths.Width(canvas, c.Text, 0, first, count),
                              GetItemTextWidth(CopyItemText(c.Text, first, count, 0), AloneCanvas(canvas), 0))
                        << "from " << first << ", " << count << " characters";
        }
    }
}

// The widths belong to one text in one font: a text changed in place, another font or another character
// extra is measured again.
TEST(TextRunWidths, AChangedTextFontOrExtraIsMeasuredAgain)
{
    Canvas canvas(nullptr, TextMetricsSource::Qt);
    UseDejaVu(canvas, -16);
    QByteArray text = WideStringToRawUnicode(ScriptTexts()[0].Text);
    const int length = GetItemTextLength(text, dvioUnicode);
    TTextRunWidths widths;
    const auto expectAsAlone = [&](const char *what) {
        // Each count ends a word.
        for (int count : {6, 13, 22, length})
            EXPECT_EQ(widths.Width(canvas, text, dvioUnicode, 1, count),
                      GetItemTextWidth(CopyItemText(text, 1, count, dvioUnicode), AloneCanvas(canvas), dvioUnicode))
                << what << ", " << count << " characters";
    };
    expectAsAlone("first measured");
    // The same number of characters: a vowel sign for the virama of the first word, a wide letter for the
    // first one.
    SetRawUnicodeUnit(text, 3, u'\u093e');
    SetRawUnicodeUnit(text, 0, u'\u0918');
    expectAsAlone("the text changed in place");
    canvas.Font().Height = -24;
    expectAsAlone("another font height");
    canvas.Font().Name = QStringLiteral("DejaVu Serif");
    expectAsAlone("another font");
    canvas.SetTextCharacterExtra(3);
    expectAsAlone("a character extra");
}

} // namespace
} // namespace dv
