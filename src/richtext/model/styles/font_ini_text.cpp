/*
 * Turns a font into one line of comma-separated text and back, so that it fits in a single value
 * of a key-value store. Writing and reading share the letter table for the styles and the colour
 * identifier map for named colours. The fields have no labels, so both directions must keep the
 * same order.
 */
#include "richtext/model/styles/font_ini_text.h"

#include "richtext/model/streaming/ident_maps.h"
#include "richtext/model/streaming/persistent.h"
#include "richtext/model/styles/int_text.h"

#include <QStringList>

namespace dv {

namespace {

struct StyleLetter
{
    char16_t Letter;
    TFontStyle Member;
};
// The table order is the order of the letters written: bold with underline gives BU. Reading
// accepts them in any order.
constexpr StyleLetter StyleLetters[] = {{u'B', fsBold}, {u'I', fsItalic}, {u'U', fsUnderline}, {u'S', fsStrikeOut}};

int32_t FieldToInt(const QString &field)
{
    if (std::optional<int32_t> value = TryStrToInt(field))
        return *value;
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(field));
}

} // namespace

QString FontStylesToLetters(TFontStyles styles)
{
    QString letters;
    for (const StyleLetter &s : StyleLetters)
        if (styles.Contains(s.Member))
            letters += QChar(s.Letter);
    return letters;
}

TFontStyles LettersToFontStyles(const QString &text)
{
    TFontStyles styles;
    for (QChar c : text)
        for (const StyleLetter &s : StyleLetters)
            if (c.toUpper() == QChar(s.Letter))
                styles.Include(s.Member);
    return styles;
}

QString FontToIniText(const bv::platform::TFont &font)
{
    // A colour without a name is written as its 32-bit pattern; the cast to unsigned keeps a
    // negative value at eight digits, so -1 becomes $FFFFFFFF.
    const std::optional<QByteArray> name = IntToIdent(ColorIdents(), font.Color);
    const QString color =
        name ? QString::fromLatin1(*name)
             : QStringLiteral("$%1").arg(static_cast<uint32_t>(font.Color), 8, 16, QChar(u'0')).toUpper();
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(font.Name)
        .arg(font.Height)
        .arg(FontStylesToLetters(TFontStyles::FromBits(font.Style)))
        .arg(static_cast<int>(font.Pitch))
        .arg(color)
        .arg(font.Charset);
}

void IniTextToFont(const QString &text, bv::platform::TFont &font)
{
    const QStringList fields = text.split(u',');
    // Text with fewer than six fields leaves the remaining members of font as they were.
    for (qsizetype i = 0; i < fields.size() && i < 6; ++i) {
        const QString &field = fields[i];
        switch (i) {
        case 0:
            font.Name = field;
            break;
        case 1:
            font.Height = FieldToInt(field);
            break;
        case 2:
            font.Style = LettersToFontStyles(field).Bits();
            break;
        case 3:
            font.Pitch = static_cast<bv::platform::TFontPitch>(FieldToInt(field));
            break;
        case 4: {
            // The name is tried first; otherwise TryStrToInt reads the dollar form, and $FFFFFFFF
            // comes back as -1.
            const std::optional<int32_t> named = IdentToInt(ColorIdents(), field.toLatin1());
            font.Color = named ? *named : FieldToInt(field);
            break;
        }
        default:
            font.Charset = static_cast<uint8_t>(FieldToInt(field));
            break;
        }
    }
}

} // namespace dv
