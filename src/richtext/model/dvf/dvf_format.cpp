/*
 * Converts the pieces of a DVF stream between memory and bytes: the layout block, text lines,
 * hexadecimal data and the space-separated fields of a header line. Writers and readers mirror one
 * another, so a change to quoting, escaping or field order on one side needs the same change on
 * the other. The header readers share a line and a position: they are called in field order, and
 * each call starts where the one before stopped. Text and paragraph style fields go through one
 * pair of templates, which take the collection's getter as a parameter.
 */
#include "richtext/model/dvf/dvf_format.h"

#include "base/byte_io.h"
#include "richtext/model/base/dv_error.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/item_tag.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/list_hex_text.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/code_page_conversion.h"

#include <QBuffer>
#include <QtEndian>

namespace dv {

namespace {

// Six 32-bit values and one direction byte make 25; the extension's four 32-bit values make 16.
// Both must change together with the fields written and read below.
constexpr int32_t LayoutBaseSize = 25;
constexpr int32_t LayoutExtensionSize = 16;

// Reads the 32-bit little-endian values of a block, refusing to read past its end.
class BlockCursor
{
public:
    explicit BlockCursor(const QByteArray &data) : FData(data) {}
    qsizetype Left() const { return FData.size() - FPosition; }
    int32_t Int32()
    {
        Need(4);
        const int32_t value = qFromLittleEndian<int32_t>(FData.constData() + FPosition);
        FPosition += 4;
        return value;
    }
    uint8_t Byte()
    {
        Need(1);
        return static_cast<uint8_t>(FData[FPosition++]);
    }

private:
    void Need(qsizetype count) const
    {
        if (Left() < count)
            RaiseInvalidDVF();
    }
    // A reference to the caller's array, which must outlive the cursor.
    const QByteArray &FData;
    qsizetype FPosition = 0;
};

bool AtFieldEnd(const QByteArray &line, int position)
{
    return AtDVFLineEnd(line, position) || line[position] == ' ';
}

template <class Collection>
QByteArray FormatStyleField(const TDVStyle *style, bool useNames, int index,
                            const Collection &(TDVStyle::*styles)() const)
{
    if (style == nullptr || !useNames || index < 0)
        return QByteArray::number(index);
    return QuoteDVFString(DVFStyleNameBytes(*style, (style->*styles)().GetItem(index)->StyleName));
}

template <class Collection>
bool ReadStyleField(const TDVStyle *style, const QByteArray &line, int &position, int &index,
                    const Collection &(TDVStyle::*styles)() const)
{
    // The integer is tried first, so a number is used as it stands, without a check against the
    // collection's count; DVFApplier::MapStyle does that later.
    if (ReadDVFInteger(line, position, index))
        return true;
    QByteArray name;
    ReadDVFQuotedString(line, position, name);
    index = 0;
    if (style == nullptr)
        return true;
    const Collection &collection = (style->*styles)();
    // Names are compared in their 8-bit form, as the header holds them. When several styles share
    // a name, the lowest index wins. A name without a match leaves index 0 and still returns true.
    for (int i = 0; i < collection.Count(); ++i)
        if (DVFStyleNameBytes(*style, collection.GetItem(i)->StyleName) == name) {
            index = i;
            return true;
        }
    return true;
}

QByteArray ReplaceBytes(QByteArray text, char from1, char to1, char from2, char to2)
{
    // One pass with else-if, so a byte that was just replaced is not replaced again by the second
    // pair.
    for (char &c : text)
        if (c == from1)
            c = to1;
        else if (c == from2)
            c = to2;
    return text;
}

} // namespace

void RaiseInvalidDVF()
{
    throw EDocViewError("Invalid DVF format");
}

void WriteDVFLayout(const TDVLayoutInfo &layout, QIODevice &stream, bool withCount)
{
    // Without a partial flag the marker list number and level are not stored, and a reader keeps
    // their defaults of -1 and 0.
    const bool extended = layout.FirstParaAborted || layout.LastParaAborted;
    const int32_t size = extended ? LayoutBaseSize + LayoutExtensionSize : LayoutBaseSize;
    bv::ByteWriter data;
    // The extra 8 bytes are the two 32-bit values that follow the count, so it is 33 for a plain
    // block and 49 for an extended one.
    if (withCount)
        data.WriteInt32(size + 8);
    data.WriteInt32(0);
    data.WriteInt32(size);
    for (int32_t value : {layout.LeftMargin, layout.RightMargin, layout.TopMargin, layout.BottomMargin,
                          layout.MinTextWidth, layout.MaxTextWidth})
        data.WriteInt32(value);
    data.WriteUInt8(static_cast<uint8_t>(layout.BiDiMode));
    if (extended)
        for (int32_t value : {int32_t{layout.FirstParaAborted}, int32_t{layout.LastParaAborted},
                              layout.FirstMarkerListNo, layout.FirstMarkerLevel})
            data.WriteInt32(value);
    stream.write(data.Data());
}

void ReadDVFLayout(TDVLayoutInfo &layout, const QByteArray &data, bool withCount)
{
    BlockCursor cursor(data);
    if (withCount)
        cursor.Int32();
    cursor.Int32();
    const int32_t size = cursor.Int32();
    // The declared size is checked against the bytes left before any field is read.
    if (size < LayoutBaseSize || size > cursor.Left())
        RaiseInvalidDVF();
    // Fields go into a local object first, so a throw part way leaves the caller's layout
    // unchanged.
    TDVLayoutInfo read;
    read.LeftMargin = cursor.Int32();
    read.RightMargin = cursor.Int32();
    read.TopMargin = cursor.Int32();
    read.BottomMargin = cursor.Int32();
    read.MinTextWidth = cursor.Int32();
    read.MaxTextWidth = cursor.Int32();
    const uint8_t biDi = cursor.Byte();
    // A byte above the last known direction is read as unspecified instead of being cast to a
    // value outside the enumeration.
    read.BiDiMode = biDi <= dvbdRightToLeft ? static_cast<TDVBiDiMode>(biDi) : dvbdUnspecified;
    // A block of 41 bytes or more has the extension. Sizes from 26 to 40 are accepted with their
    // extra bytes ignored, as are bytes past 41.
    if (size - LayoutBaseSize >= LayoutExtensionSize) {
        read.FirstParaAborted = cursor.Int32() != 0;
        read.LastParaAborted = cursor.Int32() != 0;
        read.FirstMarkerListNo = cursor.Int32();
        read.FirstMarkerLevel = cursor.Int32();
    }
    read.Loaded = true;
    layout = read;
}

void WriteStringToStream(QIODevice &stream, const QByteArray &text)
{
    stream.write(text);
}

void WriteDVFTextLine(QIODevice &stream, const QByteArray &text, bool unicode, bool hex)
{
    if (unicode && hex) {
        WriteLineToStream(stream, StringToHex(text));
    } else if (unicode) {
        // The text is written as it is, so it must have passed FitsRawUnicodeLine; a U+2029 inside
        // it would end the line early on reading.
        stream.write(text);
        stream.write("\x29\x20", 2);
    } else {
        WriteLineToStream(stream, text);
    }
}

bool FitsRawUnicodeLine(const QByteArray &utf16)
{
    // Steps by whole code units, so the bytes 29 20 lying across two neighbouring units do not
    // count as a separator.
    for (qsizetype i = 0; i + 1 < utf16.size(); i += 2) {
        const char low = utf16[i];
        const char high = utf16[i + 1];
        if ((low == '\x29' && high == '\x20') || (low == '\0' && high == '\0'))
            return false;
    }
    return true;
}

QByteArray StreamToHex(const QBuffer &stream)
{
    return StringToHex(stream.data());
}

bool HexToStream(const QByteArray &text, QBuffer &stream)
{
    if (text.size() % 2 != 0)
        return false;
    QByteArray decoded = HexToString(text);
    // Must be worked out before the resize, which pads with zero bytes and would make the lengths
    // agree. "41ZZ43" decodes to one byte, becomes 41 00 00 and returns false.
    const bool complete = decoded.size() * 2 == text.size();
    decoded.resize(text.size() / 2, '\0');
    stream.setData(decoded);
    return complete;
}

QByteArray DVFStyleNameBytes(const TDVStyle &style, const QString &name)
{
    const QByteArray raw(reinterpret_cast<const char *>(name.utf16()), name.size() * 2);
    return ConvertUnicodeToAnsi(static_cast<int>(style.DefCodePage), raw);
}

QByteArray FormatDVFTextStyle(const TDVStyle *style, bool useNames, int styleNo)
{
    // The paragraph's default style has no name of its own; the number keeps it.
    if (styleNo == DVStyleNoParaDefault)
        return QByteArray::number(styleNo);
    return FormatStyleField(style, useNames, styleNo, &TDVStyle::TextStyles);
}

QByteArray FormatDVFParaStyle(const TDVStyle *style, bool useNames, int paraNo)
{
    return FormatStyleField(style, useNames, paraNo, &TDVStyle::ParaStyles);
}

bool ReadDVFWord(const QByteArray &line, int &position, QByteArray &text)
{
    const int start = position;
    while (!AtFieldEnd(line, position))
        ++position;
    text = line.mid(start, position - start);
    // Steps over one space only. From position 0, "ab cd" gives "ab" and position 3; a second
    // space in a row would be read as an empty word, which returns false.
    if (!AtDVFLineEnd(line, position))
        ++position;
    return !text.isEmpty();
}

void ReadDVFQuotedString(const QByteArray &line, int &position, QByteArray &text)
{
    text.clear();
    if (AtDVFLineEnd(line, position) || line[position] != '"')
        return;
    ++position;
    while (!AtDVFLineEnd(line, position)) {
        if (line[position] == '"') {
            // A doubled quote has to be tested before the closing one. The field "a""b" followed
            // by a space and 5 gives a"b, and the position moves from 0 to 7, onto the 5.
            if (position + 1 < line.size() && line[position + 1] == '"') {
                text += '"';
                position += 2;
                continue;
            }
            ++position;
            if (!AtDVFLineEnd(line, position) && line[position] == ' ')
                ++position;
            return;
        }
        text += line[position++];
    }
}

bool ReadDVFTag(const QByteArray &line, int &position, bool stringTags, bool quotedAllowed, TDVTag &tag)
{
    QByteArray text;
    if (quotedAllowed && !AtDVFLineEnd(line, position) && line[position] == '"') {
        ReadDVFQuotedString(line, position, text);
        // A quoted "0" stays a string tag with the text 0, unlike the bare word 0 below. For
        // integer tags, quoted text that is not a number gives 0 and still succeeds.
        tag = stringTags ? TDVTag::FromString(text) : TDVTag::FromInteger(text.toInt());
        return true;
    }
    if (!stringTags)
        return ReadDVFInteger(line, position, tag.Value) && (tag.Text.reset(), true);
    if (!ReadDVFWord(line, position, text))
        return false;
    tag = text == "0" ? TDVTag{} : TDVTag::FromString(text);
    return true;
}

bool ReadDVFTextStyle(const TDVStyle *style, const QByteArray &line, int &position, int &styleNo)
{
    return ReadStyleField(style, line, position, styleNo, &TDVStyle::TextStyles);
}

bool ReadDVFParaStyle(const TDVStyle *style, const QByteArray &line, int &position, int &paraNo)
{
    return ReadStyleField(style, line, position, paraNo, &TDVStyle::ParaStyles);
}

QByteArray QuoteDVFString(const QByteArray &text)
{
    // ReadDVFQuotedString undoes this: a"b is written as "a""b".
    QByteArray quoted = text;
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

QByteArray EscapeDVFLineBreaks(const QByteArray &text)
{
    // DVFParser takes one property string per text line, so a CR or LF left in the text would
    // split it in two.
    return ReplaceBytes(text, '\r', '\x01', '\n', '\x02');
}

QByteArray UnescapeDVFLineBreaks(const QByteArray &text)
{
    return ReplaceBytes(text, '\x01', '\r', '\x02', '\n');
}

} // namespace dv
