#pragma once

// Generated documents for the rich-text benchmarks: paragraphs of varied words in three text styles (a serif,
// a sans serif and a bold sans serif), given to the rich-text view and, with the same fonts, to QTextDocument.

#include "platform/font_engine_qt.h"
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/styles/font_info.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/item_text.h"

#include <QByteArray>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <vector>

namespace bvbench {

constexpr int DocumentTextStyles = 3;

// Normal DejaVu Sans 10 pt, bold DejaVu Sans 12 pt and DejaVu Serif 11 pt; one left-aligned paragraph style.
inline void SetUpDocumentStyle(dv::TDVStyle &style)
{
    auto addFont = [&style](const char *name, int size, bool bold) {
        dv::TFontInfo &font = *style.TextStyles().Add();
        font.FontName = QString::fromLatin1(name);
        font.Size = size;
        if (bold)
            font.Style = {dv::fsBold};
    };
    style.TextStyles().Clear();
    addFont("DejaVu Sans", 10, false);
    addFont("DejaVu Sans", 12, true);
    addFont("DejaVu Serif", 11, false);
    style.ParaStyles().Clear();
    style.ParaStyles().Add();
}

// Paragraph number i: 12 to 27 words, so that paragraphs take one or two lines at the benchmarks' widths.
inline QByteArray ParagraphText(int i)
{
    static const char *const words[] = {"lorem",      "ipsum", "dolor",  "sit", "amet",    "consectetur",
                                        "adipiscing", "elit",  "sed",    "do",  "eiusmod", "tempor",
                                        "incididunt", "ut",    "labore", "et",  "dolore",  "magna"};
    QByteArray text;
    const int count = 12 + i % 16;
    for (int w = 0; w < count; ++w) {
        if (w > 0)
            text += ' ';
        text += words[(i * 7 + w * 5) % 18];
    }
    return text;
}

// ParagraphText and the text style repeat every this many paragraphs.
constexpr int ParagraphPeriod = 144;

// paragraphs paragraphs, paragraph i in text style i % 3.
inline void FillDocument(dv::TCustomDVData &data, int paragraphs)
{
    for (int i = 0; i < paragraphs; ++i)
        data.AddTextItem(ParagraphText(i), i % DocumentTextStyles, 0);
}

// Paragraph i of paragraphs of text, in text style i % 3.
using ParagraphSource = std::function<QString(int i)>;

inline QString LatinParagraph(int i)
{
    return QString::fromLatin1(ParagraphText(i));
}

// The same paragraphs in the same fonts as character formats of a QTextDocument.
inline void FillTextDocument(QTextDocument &document, const dv::TDVStyle &style, int paragraphs,
                             const ParagraphSource &text = LatinParagraph)
{
    std::vector<QTextCharFormat> formats(DocumentTextStyles);
    for (int s = 0; s < DocumentTextStyles; ++s) {
        bv::platform::TFont font;
        style.TextStyles().GetItem(s)->AssignToFont(font);
        formats[size_t(s)].setFont(bv::platform::ToQFont(font));
    }
    document.setDocumentMargin(0);
    QTextCursor cursor(&document);
    for (int i = 0; i < paragraphs; ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(text(i), formats[size_t(i % DocumentTextStyles)]);
    }
}

// The text styles of SetUpDocumentStyle as Unicode styles, for paragraphs of any script.
inline void SetUpUnicodeDocumentStyle(dv::TDVStyle &style)
{
    SetUpDocumentStyle(style);
    for (int s = 0; s < DocumentTextStyles; ++s)
        style.TextStyles().GetItem(s)->Unicode = true;
}

// paragraphs paragraphs of text into a document with the styles of SetUpUnicodeDocumentStyle.
inline void FillUnicodeDocument(dv::TCustomDVData &data, int paragraphs, const ParagraphSource &text)
{
    for (int i = 0; i < paragraphs; ++i)
        data.AddTextItem(dv::WideStringToRawUnicode(text(i)), i % DocumentTextStyles, 0);
}

// Paragraph i as Unicode text with a combining acute accent (U+0301) on the first letter of its middle word:
// one word to shape in every paragraph.
inline QString MarkedParagraph(int i)
{
    QString text = LatinParagraph(i);
    text.insert(text.indexOf(u' ', text.size() / 2) + 2, QChar(0x0301));
    return text;
}

// Paragraph i in Arabic: 12 to 27 words, as ParagraphText makes them of Latin words.
inline QString ArabicParagraph(int i)
{
    static const char16_t *const words[] = {u"\u0627\u0644\u0633\u0644\u0627\u0645",
                                            u"\u0639\u0644\u064a\u0643\u0645",
                                            u"\u0643\u062a\u0627\u0628",
                                            u"\u0627\u0644\u0623\u0648\u0644",
                                            u"\u0627\u0644\u062b\u0627\u0646\u064a",
                                            u"\u0627\u0644\u062b\u0627\u0644\u062b",
                                            u"\u0645\u0631\u062d\u0628\u0627",
                                            u"\u0634\u0643\u0631\u0627",
                                            u"\u0627\u0644\u0639\u0631\u0628\u064a\u0629",
                                            u"\u0645\u062f\u064a\u0646\u0629",
                                            u"\u0641\u064a",
                                            u"\u0645\u0646",
                                            u"\u0627\u0644\u0645\u0643\u062a\u0628\u0629",
                                            u"\u0643\u0644\u0645\u0629",
                                            u"\u0627\u0644\u0633\u0631",
                                            u"\u062d\u0641\u0638",
                                            u"\u0628\u064a\u0627\u0646\u0627\u062a",
                                            u"\u0622\u0645\u0646\u0629"};
    constexpr int count = sizeof(words) / sizeof(words[0]);
    QString text;
    const int length = 12 + i % 16;
    for (int w = 0; w < length; ++w) {
        if (w > 0)
            text += u' ';
        text += QString::fromUtf16(words[(i * 7 + w * 5) % count]);
    }
    return text;
}

// words words of Devanagari joined by spaces, each of two to four syllables drawn from conjuncts, vowel signs
// and nasal marks, so that few words repeat.
inline QString DevanagariText(int words)
{
    static const char16_t *const syllables[] = {u"\u0915",
                                                u"\u0915\u093f",
                                                u"\u092e\u093e",
                                                u"\u0938\u094d\u0924\u0947",
                                                u"\u0926\u0941",
                                                u"\u0928\u093f",
                                                u"\u092f\u093e",
                                                u"\u0915\u094d\u0937",
                                                u"\u0924\u094d\u0930\u093f",
                                                u"\u0939\u093f",
                                                u"\u0928\u094d\u0926\u0940",
                                                u"\u092d\u093e",
                                                u"\u0937\u093e",
                                                u"\u0935\u093f",
                                                u"\u0926\u094d\u092f\u093e",
                                                u"\u0932\u092f",
                                                u"\u092a\u094d\u0930",
                                                u"\u0936\u094d\u0928",
                                                u"\u0930\u094d\u092e",
                                                u"\u0936\u092c\u094d\u0926",
                                                u"\u092e\u0947\u0902",
                                                u"\u0915\u0940",
                                                u"\u092a\u0941",
                                                u"\u0938\u094d\u0924",
                                                u"\u0930\u093e",
                                                u"\u0937\u094d\u091f\u094d\u0930",
                                                u"\u091c\u094d\u091e\u093e",
                                                u"\u0926\u0943"};
    constexpr unsigned count = sizeof(syllables) / sizeof(syllables[0]);
    QString text;
    unsigned draw = 12345;
    const auto next = [&draw] {
        draw = draw * 1103515245u + 12345u;
        return draw >> 16;
    };
    for (int w = 0; w < words; ++w) {
        if (w > 0)
            text += u' ';
        for (unsigned s = 2 + next() % 3; s > 0; --s)
            text += QString::fromUtf16(syllables[next() % count]);
    }
    return text;
}

} // namespace bvbench
