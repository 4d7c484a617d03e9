#pragma once

// Generated documents for the rich-text benchmarks: paragraphs of varied words in three text styles (a serif,
// a sans serif and a bold sans serif), given to the rich-text view and, with the same fonts, to QTextDocument.

#include "platform/font_engine_qt.h"
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/styles/font_info.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"

#include <QByteArray>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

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

// The same paragraphs in the same fonts as character formats of a QTextDocument.
inline void FillTextDocument(QTextDocument &document, const dv::TDVStyle &style, int paragraphs)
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
        cursor.insertText(QString::fromLatin1(ParagraphText(i)), formats[size_t(i % DocumentTextStyles)]);
    }
}

} // namespace bvbench
