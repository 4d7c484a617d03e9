/*
 * Escapes item text so that a browser shows its markup characters and its blanks as they were
 * typed. Text in 8 bits is handled by replacing whole strings. UTF-16 text goes through
 * EscapeUnits, which treats blanks and markup itself and leaves the encoding of the other units to
 * the function passed in. Raw text is HTML code already, so its markup and blanks stay untouched.
 */
#include "richtext/model/writers/html_text.h"

#include <QString>

#include <cstdint>

namespace dv {

namespace {

QString UnitsToString(const QByteArray &utf16)
{
    // Takes the bytes as units in the machine's own order; an odd last byte is left out.
    return QString(reinterpret_cast<const QChar *>(utf16.constData()), utf16.size() / 2);
}

const char *NoBreakSpace(bool xml)
{
    return xml ? "&#160;" : "&nbsp;";
}

// The entity of an ASCII markup character or of the no-break space; nullptr for any other unit.
const char *MarkupEntity(char16_t unit, bool xml)
{
    switch (unit) {
    case u'&':
        return "&amp;";
    case u'<':
        return "&lt;";
    case u'>':
        return "&gt;";
    case 0x00A0:
        return NoBreakSpace(xml);
    default:
        return nullptr;
    }
}

// Writes the text unit by unit: blanks alternate between "&nbsp;" and a blank, markup characters become entities
// and every other unit goes through other().
template <typename Other> QByteArray EscapeUnits(const QString &text, bool xml, Other &&other)
{
    QByteArray out;
    bool previousBlankKept = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        // Browsers fold runs of blanks and may drop those at the edges, so a plain blank is
        // written only inside the text and not after another plain one. With three blanks between
        // "a" and "b" the first and third stay plain and the middle one becomes a no-break space.
        const bool blankKept = unit == u' ' && i > 0 && i + 1 < text.size() && !previousBlankKept;
        if (unit == u' ')
            out.append(blankKept ? " " : NoBreakSpace(xml));
        else if (const char *entity = MarkupEntity(unit, xml))
            out.append(entity);
        else
            other(out, text, i);
        // Set for every unit, so any other character resets it and the next inner blank is plain
        // again.
        previousBlankKept = blankKept;
    }
    return out;
}

} // namespace

QByteArray HTMLEscapeMarkup(const QByteArray &text)
{
    QByteArray out = text;
    // The ampersand comes first, so that those of the new entities are not escaped again.
    return out.replace("&", "&amp;").replace(">", "&gt;").replace("<", "&lt;");
}

QByteArray HTMLEscapeText(const QByteArray &text, bool raw, bool xml)
{
    if (raw)
        return text;
    QByteArray out = HTMLEscapeMarkup(text);
    const QByteArray blanks = QByteArray(NoBreakSpace(xml)) + ' ';
    // One pass can leave pairs behind: three blanks become an entity and two blanks, and the
    // second pass turns these into an entity and one blank. Each pass shortens the runs, so the
    // loop ends.
    while (out.contains("  "))
        out.replace("  ", blanks);
    return out;
}

QByteArray HTMLUnicodeEntities(const QByteArray &utf16, bool raw, bool xml)
{
    const QString text = UnitsToString(utf16);
    if (raw) {
        QByteArray out;
        for (const QChar ch : text) {
            if (ch.unicode() < 128)
                out.append(static_cast<char>(ch.unicode()));
            else if (ch.unicode() == 0x00A0)
                out.append(NoBreakSpace(xml));
            else
                out.append("&#" + QByteArray::number(ch.unicode()) + ';');
        }
        return out;
    }
    return EscapeUnits(text, xml, [](QByteArray &out, const QString &units, qsizetype i) {
        const char16_t unit = units.at(i).unicode();
        if (unit < 128)
            out.append(static_cast<char>(unit));
        else
            out.append("&#" + QByteArray::number(unit) + ';');
    });
}

QByteArray HTMLUnicodeUTF8(const QByteArray &utf16, bool raw, bool xml)
{
    const QString text = UnitsToString(utf16);
    if (raw)
        return text.toUtf8();
    return EscapeUnits(text, xml, [](QByteArray &out, const QString &units, qsizetype i) {
        // A surrogate pair is encoded when its second unit comes, as one code point.
        const QChar ch = units.at(i);
        // U+1F600 arrives as D83D and DE00: the first adds nothing, the second adds the four bytes
        // of the pair.
        if (ch.isHighSurrogate() && i + 1 < units.size() && units.at(i + 1).isLowSurrogate())
            return;
        if (ch.isLowSurrogate() && i > 0 && units.at(i - 1).isHighSurrogate())
            out.append(units.mid(i - 1, 2).toUtf8());
        else
            out.append(QString(ch).toUtf8());
    });
}

} // namespace dv
