#include "real_input.h"
#include "support/qt_string_print.h"

#include <gtest/gtest.h>

namespace dv_test {
namespace {

// A conjunct joins consonants by a virama: क्ष is क, the virama U+094D and ष. The caret stands after the virama
// when a consonant follows, so that a person can type a conjunct one key at a time before other text.
class ConjunctCaretTest : public RealInputFixture
{
protected:
    // text typed into an empty editor, then the caret moved left by lefts presses from the end.
    void TypeAndGoLeft(const QString &text, int lefts)
    {
        ShowEmpty(480);
        Type(text);
        ASSERT_EQ(Text(), text);
        Key(Qt::Key_End);
        for (int i = 0; i < lefts; ++i)
            Key(Qt::Key_Left);
    }
};

// Each key of a conjunct typed inside a word or before another conjunct lands where the caret was, and the caret
// stands after it: after the virama too.
TEST_F(ConjunctCaretTest, AConjunctTypedKeyByKeyStaysInOrder)
{
    const struct
    {
        const char *Name;
        QString Text;
        int Lefts;
        QString Typed;
    } cases[] = {
        {"स्त between the letters of नम", QString::fromUtf16(u"\u0928\u092E"), 1,
         QString::fromUtf16(u"\u0938\u094D\u0924")},
        {"स्त before क्ष", QString::fromUtf16(u"\u0915\u094D\u0937"), 2, QString::fromUtf16(u"\u0938\u094D\u0924")},
        {"ष्ट्र between a and b", QStringLiteral("ab"), 1, QString::fromUtf16(u"\u0937\u094D\u091F\u094D\u0930")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Edit().Clear();
        TypeAndGoLeft(c.Text, c.Lefts);
        const int at = Caret();
        for (qsizetype typed = 1; typed <= c.Typed.size(); ++typed) {
            SCOPED_TRACE(typed);
            Type(c.Typed.mid(typed - 1, 1));
            EXPECT_EQ(Text(), QString(c.Text).insert(at, c.Typed.left(typed)));
            EXPECT_EQ(Caret(), at + typed);
        }
    }
}

// Right and Left step over a conjunct in two stops: after its virama and after the whole conjunct; a vowel sign
// stays with its consonant.
TEST_F(ConjunctCaretTest, ArrowsStopAfterTheVirama)
{
    // क्षि स्त्र: क्ष with the vowel sign ि, a space, स्त्र.
    TypeAndGoLeft(QString::fromUtf16(u"\u0915\u094D\u0937\u093F \u0938\u094D\u0924\u094D\u0930"), 0);
    const std::vector<int> stops{0, 2, 4, 5, 7, 9, 10};
    for (auto stop = stops.rbegin(); stop != stops.rend(); ++stop) {
        EXPECT_EQ(Caret(), *stop);
        Key(Qt::Key_Left);
    }
    EXPECT_EQ(Caret(), 0);
    for (const int stop : stops) {
        EXPECT_EQ(Caret(), stop);
        Key(Qt::Key_Right);
    }
    EXPECT_EQ(Caret(), 10);
}

// Backspace takes the character before the caret; Delete the cluster after it: after the virama that is the rest
// of the conjunct, before it the consonant with its virama.
TEST_F(ConjunctCaretTest, BackspaceAndDeleteAroundTheVirama)
{
    const QString conjunct = QString::fromUtf16(u"\u0915\u094D\u0937");
    const struct
    {
        int Lefts;
        Qt::Key Key;
        QString Text;
        int Caret;
    } cases[] = {
        {0, Qt::Key_Backspace, QString::fromUtf16(u"\u0915\u094D"), 2},
        {1, Qt::Key_Backspace, QString::fromUtf16(u"\u0915\u0937"), 1},
        {1, Qt::Key_Delete, QString::fromUtf16(u"\u0915\u094D"), 2},
        {2, Qt::Key_Delete, QString::fromUtf16(u"\u0937"), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.Lefts) + (c.Key == Qt::Key_Delete ? " Delete" : " Backspace"));
        Edit().Clear();
        TypeAndGoLeft(conjunct, c.Lefts);
        Key(c.Key);
        EXPECT_EQ(Text(), c.Text);
        EXPECT_EQ(Caret(), c.Caret);
    }
}

} // namespace
} // namespace dv_test
