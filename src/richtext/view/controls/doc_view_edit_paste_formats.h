#pragma once

#include "richtext/view/controls/doc_view_edit_types.h"

#include <QByteArray>
#include <QString>
#include <Qt>

#include <cstdint>
#include <optional>
#include <vector>

class QMimeData;

namespace dv {

// The clipboard and drop formats the editor reads, as the MIME data of the clipboard and of drags carries
// them. Single-byte and UTF-16 text are both the data's plain text; a picture is the data's image.
enum class TDVPasteFormat {
    None,
    DVF,
    RTF,
    HTML,
    URL,
    FileGroupDescriptor,
    Text,
    UnicodeText,
    Bitmap,
    Metafile,
    Files
};

// The MIME type of a format (plain text for both text formats; the image type for Bitmap; the enhanced
// metafile type for Metafile; the URI list for Files).
QString PasteFormatMimeType(TDVPasteFormat format);
// The MIME type under which the data offers the format (RTF and metafiles have several); empty when it does
// not.
QString OfferedMimeType(const QMimeData &data, TDVPasteFormat format);
// Whether the data offers the format: plain text for the text formats (not the addresses that come with
// dragged files), an image for Bitmap, at least one
// local file for Files, the format's bytes for the others.
bool HasPasteFormat(const QMimeData &data, TDVPasteFormat format);
// The drop format of a MIME type, tested against the accepted formats: whether a drop offering that type
// can be taken.
bool CanAcceptMimeType(const QString &mimeType, TDVDragDropFormats accepted);

// What a paste tries first: DVF, else RTF, else the text step.
TDVPasteFormat ChoosePasteFormat(const QMimeData &data, bool unicodeStyle);
// The text step of a paste (also after RTF that could not be read): UTF-16 text when the current text style is
// Unicode (or no single-byte text is there), else single-byte text, else a picture, else a metafile; None when
// none is there.
TDVPasteFormat ChoosePasteTextFormat(const QMimeData &data, bool unicodeStyle);

// The formats a drop tries, in order, until one is inserted: with a preferred format only that one,
// without one DVF, RTF, URL, text (UTF-16 first when the current text style is Unicode), picture, metafile,
// files.
// Only formats that are accepted and that the data offers are listed.
std::vector<TDVPasteFormat> DropFormatOrder(const QMimeData &data, TDVDragDropFormats accepted, bool unicodeStyle,
                                            TDVPasteFormat preferred);
// The format a drop of the control's own selection prefers (rendered before a move deletes the selection):
// DVF, RTF, the picture when the selection is one, UTF-16 text, single-byte text, as far as accepted.
TDVPasteFormat PreferredOwnDropFormat(TDVDragDropFormats accepted, bool selectionIsPicture);

// The folder that relative links of RTF copied from a page are resolved against: from the "SourceURL:" line
// of the page's HTML. A web address keeps its scheme and everything up to its last "/"; a file address
// loses "file://" and keeps its folder with the trailing separator. Empty without that line.
QString HTMLSourceBase(const QByteArray &html);

// The title of a dropped internet shortcut: the first file name of a file group descriptor block without
// its 4-character extension; nothing when the block is too short or the name shorter than 5 characters.
std::optional<QByteArray> ShortcutTitle(const QByteArray &fileGroupDescriptor);

// The drop events' view of a drag: the shift set (ss* bits) of a drag's key state (MK_* bits), the effects a
// source offers as effect bits, and the effect a handler chose (the first of several; none for 0).
int ShiftOfKeyState(uint32_t keyState);
TDVOleDropEffects BitsOfEffects(Qt::DropActions effects);
Qt::DropAction EffectOfBits(TDVOleDropEffects bits);

// How a dropped file that is no picture is inserted, by its extension (any letter case).
enum class TDVFileKind { None, RTF, DVF, Text };
TDVFileKind FileKindOfName(const QString &fileName);

} // namespace dv
