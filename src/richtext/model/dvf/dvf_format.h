#pragma once

#include "richtext/model/document/document_settings.h"
#include "richtext/model/items/kinds/dvf_item_record.h"
#include "richtext/model/styles/font_info_types.h"

#include <QByteArray>

class QBuffer;
class QIODevice;

namespace dv {

class TDVStyle;

// The native format's options not already named by the item records.
constexpr TDVFOptions dvfoConvUnknownStylesToZero = 16;
constexpr TDVFOptions dvfoSaveBack = 256;
constexpr TDVFOptions dvfoLoadBack = 512;
constexpr TDVFOptions dvfoSaveTextStyles = 1024;
constexpr TDVFOptions dvfoSaveParaStyles = 2048;
constexpr TDVFOptions dvfoSaveLayout = 4096;
constexpr TDVFOptions dvfoLoadLayout = 8192;
constexpr TDVFOptions dvfoSaveDocProperties = 16384;
constexpr TDVFOptions dvfoLoadDocProperties = 32768;
// What a view starts with: picture and control bodies, binary data, document properties both ways.
constexpr TDVFOptions dvfoDefault = 49219;

constexpr TDVFWarnings dvfwUnknownStyleNo = 4;
constexpr TDVFWarnings dvfwConvToUnicode = 16;
constexpr TDVFWarnings dvfwConvFromUnicode = 32;
constexpr TDVFWarnings dvfwStyleReadError = 128;

// Read type of a text record whose UTF-16 lines are hexadecimal.
constexpr int dvfrtUnicodeHex = 3;

// StyleNo codes of the records that are not items.
constexpr int dvfrCheckpoint = -2;
constexpr int dvfrBackground = -7;
constexpr int dvfrVersion = -8;
constexpr int dvfrDocBlock = -9;

// Kinds of document block (-9 records).
constexpr int dvfbTextStyles = 1;
constexpr int dvfbParaStyles = 2;
constexpr int dvfbLayout = 3;
constexpr int dvfbListStyles = 4;
constexpr int dvfbDocProperties = 5;
constexpr int dvfbListNumbering = 6;

// The version this writer puts first in every stream.
constexpr int dvfVersionMajor = 1;
constexpr int dvfVersionMinor = 3;

// The view's page layout as the format carries it.
class TDVLayoutInfo
{
public:
    bool Loaded = false;
    int32_t LeftMargin = 0;
    int32_t RightMargin = 0;
    int32_t TopMargin = 0;
    int32_t BottomMargin = 0;
    int32_t MinTextWidth = 0;
    int32_t MaxTextWidth = 0;
    TDVBiDiMode BiDiMode = dvbdUnspecified;
    bool FirstParaAborted = false;
    bool LastParaAborted = false;
    int32_t FirstMarkerListNo = -1;
    int32_t FirstMarkerLevel = 0;
};

// Raises EDocViewError "Invalid DVF format": the message of every structural fault in DVF data.
[[noreturn]] void RaiseInvalidDVF();

// The layout block: with withCount its 32-bit byte count (the block's size + 8) comes first. The extension
// (partial flags, list number and level) is written only when a partial flag is set.
void WriteDVFLayout(const TDVLayoutInfo &layout, QIODevice &stream, bool withCount);
// Reads a layout block from data (with withCount a 32-bit count is skipped first) and sets the loaded flag.
// A size below 25, or data shorter than the block says, raises EDocViewError "Invalid DVF format".
void ReadDVFLayout(TDVLayoutInfo &layout, const QByteArray &data, bool withCount);

void WriteStringToStream(QIODevice &stream, const QByteArray &text);
// The data line of one text item: hexadecimal UTF-16 with unicode and hex, raw UTF-16 ended by U+2029 with
// unicode alone, else the bytes and CR LF.
void WriteDVFTextLine(QIODevice &stream, const QByteArray &text, bool unicode, bool hex);
// Whether UTF-16 text can be a raw line: a raw line ends at the first U+2029 and may not hold U+0000, so text
// holding either is written as a hexadecimal line instead.
bool FitsRawUnicodeLine(const QByteArray &utf16);

// Every byte of the buffer's data, from its start, as two upper-case hexadecimal digits.
QByteArray StreamToHex(const QBuffer &stream);
// Odd length: false, stream untouched. Else the stream's data becomes half the length, decoded from its
// start; false when a pair is not two hexadecimal digits (decoding stops there), true otherwise.
bool HexToStream(const QByteArray &text, QBuffer &stream);

// The text-style and paragraph-style fields of a header: the quoted StyleName with useNames and an index
// of 0 or above, else the number (always for the paragraph default style, DVStyleNoParaDefault).
QByteArray FormatDVFTextStyle(const TDVStyle *style, bool useNames, int styleNo);
QByteArray FormatDVFParaStyle(const TDVStyle *style, bool useNames, int paraNo);

// Header fields read from line at position (a space after the field is consumed).
bool ReadDVFWord(const QByteArray &line, int &position, QByteArray &text);
// A double-quoted string with doubled inner quotes: empty when the field does not start with a quote, the
// rest of the line when the closing quote is missing.
void ReadDVFQuotedString(const QByteArray &line, int &position, QByteArray &text);
// A tag field: quoted (when allowed) or a word; string tags take the word "0" as no tag, integer tags need
// an integer.
bool ReadDVFTag(const QByteArray &line, int &position, bool stringTags, bool quotedAllowed, TDVTag &tag);
// A style field: an integer, else a quoted name looked up among the styles (0 when none has it).
bool ReadDVFTextStyle(const TDVStyle *style, const QByteArray &line, int &position, int &styleNo);
bool ReadDVFParaStyle(const TDVStyle *style, const QByteArray &line, int &position, int &paraNo);

// Text in double quotes with inner double quotes doubled.
QByteArray QuoteDVFString(const QByteArray &text);

// Document-property strings keep their line breaks as the bytes 1 (CR) and 2 (LF).
QByteArray EscapeDVFLineBreaks(const QByteArray &text);
QByteArray UnescapeDVFLineBreaks(const QByteArray &text);

// The style's StyleName in the 8-bit form a header carries (the sheet's default code page).
QByteArray DVFStyleNameBytes(const TDVStyle &style, const QString &name);

} // namespace dv
