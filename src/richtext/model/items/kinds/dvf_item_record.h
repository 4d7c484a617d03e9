#pragma once

#include "richtext/model/document/document_settings.h"

#include <QByteArray>

#include <memory>

class QIODevice;

namespace dv {

class TCustomDVData;
class TCustomDVItemInfo;
class TGraphic;
struct TDVTag;

// The native-format options and warnings that the item records read and set (bit values of the format).
constexpr TDVFOptions dvfoSavePicturesBody = 1;
constexpr TDVFOptions dvfoSaveControlsBody = 2;
constexpr TDVFOptions dvfoIgnoreUnknownPicFmt = 4;
constexpr TDVFOptions dvfoIgnoreUnknownCtrls = 8;
constexpr TDVFOptions dvfoConvLargeImageIdxToZero = 32;
constexpr TDVFOptions dvfoSaveBinary = 64;
constexpr TDVFOptions dvfoUseStyleNames = 128;

constexpr TDVFWarnings dvfwUnknownPicFmt = 1;
constexpr TDVFWarnings dvfwUnknownCtrls = 2;
constexpr TDVFWarnings dvfwConvLargeImageIdx = 8;
constexpr TDVFWarnings dvfwInvalidPicture = 0x40;

// Read types of a record: data as text lines (binary data as hexadecimal lines), body left to the host,
// binary data as length-prefixed blocks.
constexpr int dvfrtText = 0;
constexpr int dvfrtNoBody = 1;
constexpr int dvfrtBinary = 2;

// Read modes a record line hands back to the reader: the next line is a binary block; skip to the end of
// the record.
constexpr int dvfrmBinary = 1;
constexpr int dvfrmSkipRest = 2;

// The bytes of text and CR LF.
void WriteLineToStream(QIODevice &stream, const QByteArray &text);

// The tag field of a record header: the decimal value, or with string tags "0" for none and else the text in
// double quotes with inner double quotes doubled.
QByteArray FormatDVFTag(bool stringTags, const TDVTag &tag);

// The paragraph field of an item's record header: -1 when the item is written as continuing the previous
// item, else ParaNo (as a quoted style name with dvfoUseStyleNames and a style sheet).
QByteArray FormatDVFItemParaStyle(int paraNo, TCustomDVData *document, bool forceSameAsPrev);

// How a non-text item's record header writes the item options.
enum class TDVFOptionsRule {
    // As they are.
    AsTheyAre,
    // A record that continues the previous item gets option 1 set and options 2 and 4 cleared.
    ContinuationRule
};

// The header line "StyleNo lineCount para options readType tag extra" of a non-text item's record; the
// options are masked to 15; the extra field is the item's GetDVFHeaderExtra.
void WriteItemDVFHeader(QIODevice &stream, const TCustomDVItemInfo &item, TCustomDVData *document, int lineCount,
                        int paraNo, int readType, bool forceSameAsPrev, TDVFOptionsRule rule);

// The start of a picture's or control's record: the header (options by the continuation rule), the name line and,
// when the record carries a body (className not empty), the class-name line; the extra property lines and the
// data follow from the item. True when the body is written, in binary when binary is set.
bool WriteBodyRecordStart(QIODevice &stream, const TCustomDVItemInfo &item, TCustomDVData *document, int paraNo,
                          const QByteArray &name, bool forceSameAsPrev, const QByteArray &className, bool &binary);

// What a data line of such a record holds, by its number; sets the read mode for a binary block to come
// (the line before the data in binary reading) and for the rest of the record after the data.
enum class TDVBodyRecordLine { Name, ClassName, ExtraProperty, Data };
TDVBodyRecordLine ClassifyBodyRecordLine(int readType, int lineNo, int lineCount, int &readMode);

// The document's DVF options and warnings through its root (0 without a document).
TDVFOptions DocumentDVFOptions(const TCustomDVData *document);
void AddDVFWarning(TCustomDVData *document, TDVFWarnings warning);

// Binary data of a record (a picture or a control): a binary block (32-bit little-endian byte count, then the
// bytes, no line end) or one hexadecimal line.
void WriteDVFData(QIODevice &stream, const QByteArray &data, bool binary);
// The bytes of a data line read as a binary block or as hexadecimal text; decoded is False when the text holds
// anything but pairs of hexadecimal digits (the bytes before the first bad pair are kept).
QByteArray ReadDVFData(const QByteArray &line, bool binary, bool &decoded);

// A graphic's stream data, and a graphic loaded from such data (False when it is no picture of the
// graphic's class).
QByteArray GraphicStreamData(const TGraphic &graphic);
bool LoadGraphicFromData(const QByteArray &data, TGraphic &graphic);

// An integer field of a header line at position: an optional "-" and decimal digits, ended by a space
// (consumed) or the end of the line. False (position unchanged) for anything else.
bool ReadDVFInteger(const QByteArray &line, int &position, int &value);
// True when nothing but the line's end follows position.
bool AtDVFLineEnd(const QByteArray &line, int position);

} // namespace dv
