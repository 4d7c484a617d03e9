/*
 * Writes and reads the shared parts of item records: header fields, the opening lines of a picture
 * or control record, and its data as hexadecimal text or a binary block. WriteBodyRecordStart and
 * ClassifyBodyRecordLine are two sides of one layout, in which lines are known only by their
 * number, so a change to one needs the same change to the other. The writer announces the line
 * count in the header before the item adds its own lines. The helpers taking a document pointer
 * accept null and then work with options 0 and numeric fields.
 */
#include "richtext/model/items/kinds/dvf_item_record.h"

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/styles/list_hex_text.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/code_page_conversion.h"

#include <QBuffer>
#include <QtEndian>

#include <limits>

namespace dv {

namespace {

// Doubling inner quotes lets a reader tell them from the closing one: a"b becomes "a""b".
QByteArray QuotedText(const QByteArray &text)
{
    QByteArray quoted = text;
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

bool IsLineEnd(char c)
{
    return c == '\0' || c == '\r' || c == '\n';
}

} // namespace

void WriteLineToStream(QIODevice &stream, const QByteArray &text)
{
    stream.write(text);
    stream.write("\r\n", 2);
}

// A string tag whose text is 0 is written in quotes, so it stays distinct from the bare 0 that
// stands for no tag.
QByteArray FormatDVFTag(bool stringTags, const TDVTag &tag)
{
    if (!stringTags)
        return QByteArray::number(tag.Value);
    if (tag.IsNil() || tag.Text->isEmpty())
        return "0";
    return QuotedText(*tag.Text);
}

QByteArray FormatDVFItemParaStyle(int paraNo, TCustomDVData *document, bool forceSameAsPrev)
{
    // Setting -1 first also keeps the style-name branch from being taken, so a continued item
    // always gets a number.
    if (forceSameAsPrev)
        paraNo = -1;
    const TDVStyle *style = document != nullptr ? document->GetStyle() : nullptr;
    // paraNo must be a valid index into the paragraph styles when names are used. The name is
    // converted from UTF-16, two bytes per unit, to the style sheet's default code page.
    if (paraNo >= 0 && style != nullptr && (DocumentDVFOptions(document) & dvfoUseStyleNames) != 0) {
        const QString &name = style->ParaStyles()[paraNo]->StyleName;
        const QByteArray raw(reinterpret_cast<const char *>(name.utf16()), name.size() * 2);
        return QuotedText(ConvertUnicodeToAnsi(static_cast<int>(style->DefCodePage), raw));
    }
    return QByteArray::number(paraNo);
}

void WriteItemDVFHeader(QIODevice &stream, const TCustomDVItemInfo &item, TCustomDVData *document, int lineCount,
                        int paraNo, int readType, bool forceSameAsPrev, TDVFOptionsRule rule)
{
    int options = item.ItemOptions & 15;
    // Options 6 become 1 for a continuing item: it cannot start a paragraph, so its page and line
    // break flags are dropped.
    if (rule == TDVFOptionsRule::ContinuationRule && forceSameAsPrev)
        options = (options | dvioContinuesPara) & ~(dvioPageBreakBefore | dvioLineBreakBefore);
    QByteArray extra;
    item.GetDVFHeaderExtra(document, extra);
    const bool stringTags = document != nullptr && document->TagsAreStrings();
    // The fields are separated by single spaces. The extra field comes last and is preceded by its
    // space even when it is empty.
    WriteLineToStream(stream, QByteArray::number(item.StyleNo) + ' ' + QByteArray::number(lineCount) + ' ' +
                                  FormatDVFItemParaStyle(paraNo, document, forceSameAsPrev) + ' ' +
                                  QByteArray::number(options) + ' ' + QByteArray::number(readType) + ' ' +
                                  FormatDVFTag(stringTags, item.Tag()) + ' ' + extra);
}

bool WriteBodyRecordStart(QIODevice &stream, const TCustomDVItemInfo &item, TCustomDVData *document, int paraNo,
                          const QByteArray &name, bool forceSameAsPrev, const QByteArray &className, bool &binary)
{
    const bool body = !className.isEmpty();
    binary = (DocumentDVFOptions(document) & dvfoSaveBinary) != 0;
    const int readType = body ? (binary ? dvfrtBinary : dvfrtText) : dvfrtNoBody;
    // The 3 stands for the name, class-name and data lines, the 1 for the name alone. An item with
    // two extra properties and a body announces 5 lines, and the caller must then write exactly
    // those two property lines before the data. A binary block counts as one line.
    WriteItemDVFHeader(stream, item, document, item.GetDVFExtraPropertyCount() + (body ? 3 : 1), paraNo, readType,
                       forceSameAsPrev, TDVFOptionsRule::ContinuationRule);
    WriteLineToStream(stream, name);
    if (body)
        WriteLineToStream(stream, className);
    return body;
}

TDVBodyRecordLine ClassifyBodyRecordLine(int readType, int lineNo, int lineCount, int &readMode)
{
    if (lineNo == 0)
        return TDVBodyRecordLine::Name;
    if (readType == dvfrtNoBody)
        return TDVBodyRecordLine::ExtraProperty;
    if (lineNo == lineCount - 1) {
        readMode = dvfrmSkipRest;
        return TDVBodyRecordLine::Data;
    }
    if (readType == dvfrtBinary && lineNo == lineCount - 2)
        readMode = dvfrmBinary;
    return lineNo == 1 ? TDVBodyRecordLine::ClassName : TDVBodyRecordLine::ExtraProperty;
}

TDVFOptions DocumentDVFOptions(const TCustomDVData *document)
{
    return document != nullptr ? document->GetDVFOptions() : 0;
}

void AddDVFWarning(TCustomDVData *document, TDVFWarnings warning)
{
    // The new warning is added to those already set, so earlier ones are kept. Without a document
    // it is dropped.
    if (document != nullptr)
        document->SetDVFWarnings(static_cast<TDVFWarnings>(document->GetDVFWarnings() | warning));
}

void WriteDVFData(QIODevice &stream, const QByteArray &data, bool binary)
{
    if (!binary) {
        WriteLineToStream(stream, StringToHex(data));
        return;
    }
    // The count has a fixed byte order whatever the machine: 300 is written as the bytes 2C 01 00
    // 00.
    const quint32 size = qToLittleEndian(static_cast<quint32>(data.size()));
    stream.write(reinterpret_cast<const char *>(&size), sizeof size);
    stream.write(data);
}

QByteArray ReadDVFData(const QByteArray &line, bool binary, bool &decoded)
{
    if (binary) {
        decoded = true;
        // The line must hold only the block's bytes; no byte count is removed here.
        return line;
    }
    QByteArray data = HexToString(line);
    // Each decoded byte accounts for two characters, so any leftover shows as a difference: 4A4
    // yields at most one byte, and 2 is not 3. An empty line counts as decoded.
    decoded = data.size() * 2 == line.size();
    return data;
}

QByteArray GraphicStreamData(const TGraphic &graphic)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    graphic.SaveToStream(buffer);
    return data;
}

bool LoadGraphicFromData(const QByteArray &data, TGraphic &graphic)
{
    // QBuffer needs a modifiable array, hence the copy of the const argument.
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return graphic.LoadFromStream(buffer);
}

// Reading 12 7 from position 0 gives 12 and moves position to 3, the start of the next field.
// Position and value are written only on success, so a caller can try another reading of the same
// field.
bool ReadDVFInteger(const QByteArray &line, int &position, int &value)
{
    int p = position;
    const bool negative = p < line.size() && line[p] == '-';
    if (negative)
        ++p;
    const int digitsStart = p;
    qint64 number = 0;
    while (p < line.size() && line[p] >= '0' && line[p] <= '9') {
        number = number * 10 + (line[p] - '0');
        // The limit is one above the largest int so that the digits of -2147483648 pass; the sign
        // is applied later. Checking after each digit also keeps number from overflowing on a long
        // run of digits.
        if (number > std::numeric_limits<int32_t>::max() + qint64{1})
            return false;
        ++p;
    }
    if (p == digitsStart)
        return false;
    if (p < line.size() && !IsLineEnd(line[p])) {
        if (line[p] != ' ')
            return false;
        ++p;
    }
    if (negative)
        number = -number;
    // Rejects 2147483648 without a minus sign, which the check in the loop let through.
    if (number > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int>(number);
    position = p;
    return true;
}

bool AtDVFLineEnd(const QByteArray &line, int position)
{
    // A space is not a line end, so blanks left after the last field give false.
    return position >= line.size() || IsLineEnd(line[position]);
}

} // namespace dv
