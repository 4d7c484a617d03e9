// Letters of every script, typed on the keyboard into the gallery's editor, land as they were typed: in the
// document, in its DVF and in its RTF (opened again as a person opens a file, and checked escape by escape),
// whatever language the keyboard types in. A letter the current style's code page lacks goes into a Unicode twin
// of that style, which the sheet gains once; the letters are undone one keystroke at a time, as any typing.
#include "rich_text_page.h"
#include "support/qt_string_print.h"
#include "support/temp_dir.h"

#include "platform/input_language.h"
#include "platform/service_slot.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/controls/doc_view_data.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

using gallery::RichTextPage;
using ScopedInputLanguage = bv::platform::ScopedService<bv::platform::InputLanguage, bv::platform::FixedInputLanguage>;

// The text of the first paragraph.
QString FirstParagraph(dv::TCustomDocView &control)
{
    const dv::TDocViewDVData &data = control.DVData();
    QString text;
    for (int i = 0; i < control.ItemCount() && (i == 0 || !data.IsParaStart(i)); ++i)
        text += data.GetItemTextW(i);
    return text;
}

// The text style of the item holding the first character of text in the first paragraph (-1 when none does).
int StyleOfText(dv::TCustomDocView &control, const QString &text)
{
    for (int i = 0; i < control.ItemCount() && (i == 0 || !control.DVData().IsParaStart(i)); ++i)
        if (control.DVData().GetItemTextW(i).contains(text.front()))
            return control.GetItemStyle(i);
    return -1;
}

// Each character pressed and released as a key that carries it, with the key code a keyboard gives a letter
// (its capital).
void TypeKeys(QWidget &target, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    for (const QChar c : text) {
        const auto key = static_cast<Qt::Key>(c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode()));
        QTest::sendKeyEvent(QTest::Click, &target, key, QString(c), modifiers);
    }
}

// The code units an RTF file writes as \uN escapes, in order, read without the library: N is a signed 16-bit
// number.
QString UnicodeEscapes(const QByteArray &rtf)
{
    static const QRegularExpression escape(QStringLiteral("\\\\u(-?[0-9]+)"));
    QString units;
    for (const QRegularExpressionMatch &match : escape.globalMatch(QString::fromLatin1(rtf)))
        units += QChar(static_cast<char16_t>(match.captured(1).toInt()));
    return units;
}

QString NonAscii(const QString &text)
{
    QString result;
    for (const QChar c : text)
        if (c.unicode() > 0x7F)
            result += c;
    return result;
}

QByteArray ReadFile(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TypingScriptsTest : public ::testing::Test
{
protected:
    TypingScriptsTest()
    {
        Page.resize(900, 700);
        Page.show();
        QApplication::processEvents();
        Editor().setFocus();
        // The caret at the start of the sample's title.
        Editor().SetSelectionBounds(0, 1, 0, 1);
        Title = FirstParagraph(Editor());
        StyleCount = TextStyles().Count();
    }

    dv::TDocViewEdit &Editor() { return Page.Editor(); }
    dv::TFontInfos &TextStyles() { return Editor().Style()->TextStyles(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&Editor(), key, modifiers);
    }

    bvtest::TempDir Dir;
    RichTextPage Page;
    QString Title;
    int StyleCount = 0;
};

struct TypingCase
{
    const char *Name;
    QString Text;
    // The keyboard's language; none: the machine's.
    std::optional<QLocale> Keyboard;
    // Ctrl+Alt: AltGr as the Parts' keyboards report it.
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
};

void PrintTo(const TypingCase &c, std::ostream *os)
{
    *os << c.Name;
}

class TypingScriptsCaseTest : public TypingScriptsTest, public ::testing::WithParamInterface<TypingCase>
{
};

TEST_P(TypingScriptsCaseTest, TypedLettersLandInTheDocumentItsDVFAndItsRTFAndUndoKeyByKey)
{
    const TypingCase &c = GetParam();
    std::optional<ScopedInputLanguage> keyboard;
    if (c.Keyboard)
        keyboard.emplace(&bv::platform::SetAppInputLanguage,
                         std::make_unique<bv::platform::FixedInputLanguage>(*c.Keyboard));
    TypeKeys(Editor(), c.Text, c.Modifiers);
    const QString typed = c.Text + Title;
    EXPECT_EQ(FirstParagraph(Editor()), typed);
    // The title's Unicode twin, added once for all the letters.
    EXPECT_EQ(TextStyles().Count(), StyleCount + 1);

    const QString dvf = Dir.file(QStringLiteral("typed.dvf"));
    const QString rtf = Dir.file(QStringLiteral("typed.rtf"));
    {
        QFile dvfFile(dvf);
        QFile rtfFile(rtf);
        ASSERT_TRUE(dvfFile.open(QIODevice::WriteOnly) && Editor().SaveDVFToStream(dvfFile, false));
        ASSERT_TRUE(rtfFile.open(QIODevice::WriteOnly) && Editor().SaveRTFToStream(rtfFile, false));
    }
    EXPECT_TRUE(UnicodeEscapes(ReadFile(rtf)).contains(NonAscii(c.Text))) << ReadFile(rtf).left(4000).data();
    RichTextPage reader;
    for (const QString &file : {dvf, rtf}) {
        ASSERT_EQ(reader.OpenFile(file), QString());
        EXPECT_EQ(FirstParagraph(reader.Editor()), typed) << file.toStdString();
    }

    // One undo per key, the first letter going last; redo types them again.
    const auto length = static_cast<int>(c.Text.size());
    for (int i = 1; i < length; ++i)
        Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(FirstParagraph(Editor()), c.Text.left(1) + Title);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(FirstParagraph(Editor()), Title);
    for (int i = 0; i < length; ++i)
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(FirstParagraph(Editor()), typed);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, TypingScriptsCaseTest,
    ::testing::Values(TypingCase{"LatinExtended", QStringLiteral("zażółć gęślą jaźń řő"), std::nullopt},
                      // A Central European keyboard (code page 1250) typing into the sample's Western styles.
                      TypingCase{"PolishKeyboard", QStringLiteral("zażółć gęślą jaźń"), QLocale(QLocale::Polish)},
                      TypingCase{"PolishKeyboardAltGr", QStringLiteral("ąęółśżźćń"), QLocale(QLocale::Polish),
                                 Qt::ControlModifier | Qt::AltModifier},
                      TypingCase{"Greek", QStringLiteral("Ωμέγα ζωή"), QLocale(QLocale::Greek)},
                      TypingCase{"Cyrillic", QStringLiteral("жёлтый щит"), QLocale(QLocale::Russian)},
                      TypingCase{"CJK", QStringLiteral("漢字かな한글"), QLocale(QLocale::Japanese)}),
    [](const ::testing::TestParamInfo<TypingCase> &info) { return std::string(info.param.Name); });

TEST_F(TypingScriptsTest, TheUnicodeTwinIsReusedWhereverTheStyleNeedsIt)
{
    TypeKeys(Editor(), QStringLiteral("ż"));
    const int twin = StyleOfText(Editor(), QStringLiteral("ż"));
    EXPECT_EQ(twin, StyleCount);
    // Back in the title's 8-bit text, another letter it lacks goes into the same twin.
    Key(Qt::Key_End);
    TypeKeys(Editor(), QStringLiteral(" ś"));
    EXPECT_EQ(FirstParagraph(Editor()), QStringLiteral("ż") + Title + QStringLiteral(" ś"));
    EXPECT_EQ(StyleOfText(Editor(), QStringLiteral("ś")), twin);
    EXPECT_EQ(TextStyles().Count(), StyleCount + 1);
}

TEST_F(TypingScriptsTest, TheSheetsDefaultUnicodeStyleTakesTheLettersWhenOneIsSet)
{
    dv::TFontInfo &unicodeStyle = *TextStyles().Add();
    unicodeStyle.Unicode = true;
    unicodeStyle.FontName = QStringLiteral("DejaVu Sans");
    const int unicodeStyleNo = TextStyles().Count() - 1;
    Editor().Style()->DefUnicodeStyle = unicodeStyleNo;
    TypeKeys(Editor(), QStringLiteral("Ωμέγα"));
    EXPECT_EQ(FirstParagraph(Editor()), QStringLiteral("Ωμέγα") + Title);
    EXPECT_EQ(StyleOfText(Editor(), QStringLiteral("Ω")), unicodeStyleNo);
    EXPECT_EQ(TextStyles().Count(), unicodeStyleNo + 1);
}

TEST_F(TypingScriptsTest, PastedPlainTextKeepsEveryLetterAndIsUndoneInOneStep)
{
    const QString text = QStringLiteral("ř Ωμέγα жёлтый 漢字");
    QGuiApplication::clipboard()->setText(text);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(FirstParagraph(Editor()), text + Title);
    EXPECT_EQ(TextStyles().Count(), StyleCount + 1);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(FirstParagraph(Editor()), Title);

    // Text the title's style holds stays 8-bit text of that style.
    QGuiApplication::clipboard()->setText(QStringLiteral("é"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(FirstParagraph(Editor()), QStringLiteral("é") + Title);
    EXPECT_FALSE(TextStyles()[StyleOfText(Editor(), QStringLiteral("é"))]->Unicode);
}

} // namespace
