/*
 * Turns paste formats into MIME types and back, and decides which format a paste or a drop takes
 * from the data on offer. The choosers ask HasPasteFormat, which for formats carried as bytes asks
 * OfferedMimeType to try each name MimeTypesOf lists. Drops are also filtered by the
 * accepted-formats mask through DropBit. The remaining functions read small pieces of dropped or
 * pasted data and translate between Qt's and the drop events' bits. The functions keep no changing
 * state of their own here, so they need no order of calls.
 */
#include "richtext/view/controls/doc_view_edit_paste_formats.h"

#include "platform/clipboard_formats.h"
#include "richtext/view/controls/clipboard_copy.h"
#include "richtext/view/controls/drag_drop_target.h"
#include "richtext/view/controls/mouse_types.h"

#include <QFileInfo>
#include <QMimeData>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace dv {

namespace {

// The file group descriptor: a 4-byte count, then descriptors whose file name (260 single-byte characters)
// starts 72 bytes into each.
constexpr qsizetype DescriptorNameOffset = 76;
constexpr qsizetype DescriptorNameLength = 260;
// The dot is counted, so a dot and three letters make up the four characters.
constexpr qsizetype ShortcutExtensionLength = 4;

// The name is first registered to get its id, and the id then gives the MIME type; the result is
// not kept, so each call repeats both steps.
QString NamedFormatMimeType(const QString &name)
{
    return bv::platform::ClipboardFormatMimeType(bv::platform::RegisterClipboardFormat(name));
}

QString ImageMimeType()
{
    // Qt's own type for image data held by QMimeData, not the name of a picture file format.
    return QStringLiteral("application/x-qt-image");
}

// RTF comes as the usual MIME type or under its registered clipboard name (the editor's own drags).
QStringList RTFMimeTypes()
{
    return {QStringLiteral("text/rtf"), NamedFormatMimeType(QStringLiteral("Rich Text Format"))};
}

// Enhanced and Windows metafiles under the names programs give them.
QStringList MetafileMimeTypes()
{
    return {QStringLiteral("image/x-emf"), QStringLiteral("image/emf"), QStringLiteral("image/x-wmf"),
            QStringLiteral("image/wmf")};
}

// The MIME types a format may come under, the usual one first.
QStringList MimeTypesOf(TDVPasteFormat format)
{
    // RTF and metafiles must be answered here, as PasteFormatMimeType gives only the first of
    // their names. For None the list holds one empty string, which OfferedMimeType skips.
    if (format == TDVPasteFormat::RTF)
        return RTFMimeTypes();
    if (format == TDVPasteFormat::Metafile)
        return MetafileMimeTypes();
    return {PasteFormatMimeType(format)};
}

// The accepted-formats bit of a format the drop tries; 0 for the others.
TDVDragDropFormats DropBit(TDVPasteFormat format)
{
    switch (format) {
    case TDVPasteFormat::DVF:
        return dvddDVF;
    case TDVPasteFormat::RTF:
        return dvddRTF;
    case TDVPasteFormat::Text:
        return dvddText;
    case TDVPasteFormat::UnicodeText:
        return dvddUnicodeText;
    case TDVPasteFormat::Bitmap:
        return dvddBitmap;
    case TDVPasteFormat::Metafile:
        return dvddMetafile;
    case TDVPasteFormat::URL:
        return dvddURL;
    case TDVPasteFormat::Files:
        return dvddFiles;
    // None, HTML and FileGroupDescriptor end here; their 0 makes DropFormatOrder remove them even
    // when preferred.
    default:
        return 0;
    }
}

bool StartsWithCaseless(const QString &text, QLatin1StringView prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

// Up to and including the last separator (a slash, a backslash or a drive colon); empty without one.
QString FolderPart(const QString &path)
{
    // A missing separator gives -1, so with none at all the result is left(0), an empty string. In
    // "C:\docs\a.htm" the last separator is at index 7, and the first 8 characters, "C:\docs\",
    // are returned.
    const qsizetype last = std::max({path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'), path.lastIndexOf(u':')});
    return path.left(last + 1);
}

} // namespace

QString PasteFormatMimeType(TDVPasteFormat format)
{
    switch (format) {
    case TDVPasteFormat::DVF:
        return DVFMimeType();
    case TDVPasteFormat::RTF:
        return RTFMimeTypes().front();
    case TDVPasteFormat::Metafile:
        return MetafileMimeTypes().front();
    case TDVPasteFormat::HTML:
        return QStringLiteral("text/html");
    case TDVPasteFormat::URL:
        return NamedFormatMimeType(QStringLiteral("UniformResourceLocator"));
    case TDVPasteFormat::FileGroupDescriptor:
        return NamedFormatMimeType(QStringLiteral("FileGroupDescriptor"));
    case TDVPasteFormat::Text:
    case TDVPasteFormat::UnicodeText:
        return QStringLiteral("text/plain");
    case TDVPasteFormat::Bitmap:
        return ImageMimeType();
    case TDVPasteFormat::Files:
        return QStringLiteral("text/uri-list");
    // With no default label, a compiler can warn when a new format has no case here.
    case TDVPasteFormat::None:
        break;
    }
    return {};
}

QString OfferedMimeType(const QMimeData &data, TDVPasteFormat format)
{
    // The first name that matches wins, so the order of the list matters when the data carries
    // several.
    for (const QString &type : MimeTypesOf(format))
        if (!type.isEmpty() && data.hasFormat(type))
            return type;
    return {};
}

bool HasPasteFormat(const QMimeData &data, TDVPasteFormat format)
{
    switch (format) {
    case TDVPasteFormat::None:
        return false;
    case TDVPasteFormat::Text:
    case TDVPasteFormat::UnicodeText:
        // Dragged files carry their addresses as text too; that text is not taken for dropped text.
        return data.hasText() && TDVDropTarget::GetFileNames(data).isEmpty();
    case TDVPasteFormat::Bitmap:
        return data.hasImage();
    case TDVPasteFormat::Files:
        return !TDVDropTarget::GetFileNames(data).isEmpty();
    // The formats left over count as offered when the data has bytes under one of their names.
    default:
        return !OfferedMimeType(data, format).isEmpty();
    }
}

bool CanAcceptMimeType(const QString &mimeType, TDVDragDropFormats accepted)
{
    // Plain text stands for both text formats, so either bit is enough.
    if (mimeType == PasteFormatMimeType(TDVPasteFormat::Text))
        return (accepted & (dvddText | dvddUnicodeText)) != 0;
    // Metafile types also begin with "image/", so they must be tested before the general picture
    // test; otherwise "image/x-emf" would be judged by dvddBitmap.
    if (MetafileMimeTypes().contains(mimeType))
        return (accepted & dvddMetafile) != 0;
    if (mimeType == ImageMimeType() || mimeType.startsWith(QLatin1StringView("image/")))
        return (accepted & dvddBitmap) != 0;
    if (RTFMimeTypes().contains(mimeType))
        return (accepted & dvddRTF) != 0;
    for (const TDVPasteFormat format : {TDVPasteFormat::DVF, TDVPasteFormat::URL, TDVPasteFormat::Files})
        if (mimeType == PasteFormatMimeType(format))
            return (accepted & DropBit(format)) != 0;
    // Types without a drop format, such as "text/html", are refused whatever the mask holds.
    return false;
}

TDVPasteFormat ChoosePasteFormat(const QMimeData &data, bool unicodeStyle)
{
    if (HasPasteFormat(data, TDVPasteFormat::DVF))
        return TDVPasteFormat::DVF;
    if (HasPasteFormat(data, TDVPasteFormat::RTF))
        return TDVPasteFormat::RTF;
    return ChoosePasteTextFormat(data, unicodeStyle);
}

TDVPasteFormat ChoosePasteTextFormat(const QMimeData &data, bool unicodeStyle)
{
    // Both text formats are the data's plain text, so the style alone chooses between them.
    if (HasPasteFormat(data, TDVPasteFormat::UnicodeText))
        return unicodeStyle ? TDVPasteFormat::UnicodeText : TDVPasteFormat::Text;
    // A bitmap wins when the data carries both kinds of picture.
    for (const TDVPasteFormat picture : {TDVPasteFormat::Bitmap, TDVPasteFormat::Metafile})
        if (HasPasteFormat(data, picture))
            return picture;
    return TDVPasteFormat::None;
}

std::vector<TDVPasteFormat> DropFormatOrder(const QMimeData &data, TDVDragDropFormats accepted, bool unicodeStyle,
                                            TDVPasteFormat preferred)
{
    std::vector<TDVPasteFormat> order;
    if (preferred != TDVPasteFormat::None) {
        // The preferred format passes through the same filter below, so the list is empty when it
        // is not accepted or not offered; no other format takes its place.
        order.push_back(preferred);
    } else {
        const auto [firstText, secondText] = unicodeStyle
                                                 ? std::pair{TDVPasteFormat::UnicodeText, TDVPasteFormat::Text}
                                                 : std::pair{TDVPasteFormat::Text, TDVPasteFormat::UnicodeText};
        order = {TDVPasteFormat::DVF, TDVPasteFormat::RTF,    TDVPasteFormat::URL,      firstText,
                 secondText,          TDVPasteFormat::Bitmap, TDVPasteFormat::Metafile, TDVPasteFormat::Files};
    }
    // Filtering keeps the order of what remains. With a Unicode style, dvddRTF and dvddText
    // accepted and only plain text in the data, RTF goes because it is not offered and UnicodeText
    // because its bit is off, leaving just Text.
    std::erase_if(order, [&](TDVPasteFormat format) {
        return (accepted & DropBit(format)) == 0 || !HasPasteFormat(data, format);
    });
    return order;
}

TDVPasteFormat PreferredOwnDropFormat(TDVDragDropFormats accepted, bool selectionIsPicture)
{
    if ((accepted & dvddDVF) != 0)
        return TDVPasteFormat::DVF;
    if ((accepted & dvddRTF) != 0)
        return TDVPasteFormat::RTF;
    // A picture comes before text only when the selection is one: with dvddBitmap and dvddText
    // accepted, a picture selection gives Bitmap and any other gives Text.
    if (selectionIsPicture && (accepted & dvddBitmap) != 0)
        return TDVPasteFormat::Bitmap;
    if ((accepted & dvddUnicodeText) != 0)
        return TDVPasteFormat::UnicodeText;
    if ((accepted & dvddText) != 0)
        return TDVPasteFormat::Text;
    // DropFormatOrder reads None as no preference.
    return TDVPasteFormat::None;
}

QString HTMLSourceBase(const QByteArray &html)
{
    static const QByteArray marker = QByteArrayLiteral("SourceURL:");
    const qsizetype start = html.indexOf(marker);
    if (start < 0)
        return {};
    const qsizetype from = start + marker.size();
    qsizetype to = from;
    // The value ends at a line break, a zero byte or the end of the data, so an unterminated last
    // line is still read within bounds.
    while (to < html.size() && html[to] != '\0' && html[to] != '\n' && html[to] != '\r')
        ++to;
    QString value = QString::fromUtf8(html.mid(from, to - from));
    if (StartsWithCaseless(value, QLatin1StringView("http://")) ||
        StartsWithCaseless(value, QLatin1StringView("https://"))) {
        // A web address keeps its scheme; its folder ends at the last slash.
        value.replace(u'\\', u'/');
        // The scheme itself holds slashes, so the search cannot fail here.
        return value.left(value.lastIndexOf(u'/') + 1);
    }
    if (StartsWithCaseless(value, QLatin1StringView("file://")))
        value.remove(0, 7);
    return FolderPart(value);
}

std::optional<QByteArray> ShortcutTitle(const QByteArray &fileGroupDescriptor)
{
    // 76 + 260 = 336 bytes are needed, so the name field below is always complete.
    if (fileGroupDescriptor.size() < DescriptorNameOffset + DescriptorNameLength)
        return std::nullopt;
    QByteArray name = fileGroupDescriptor.mid(DescriptorNameOffset, DescriptorNameLength);
    // A name that fills the whole field has no closing zero and is kept at full length.
    const qsizetype zero = name.indexOf('\0');
    if (zero >= 0)
        name.truncate(zero);
    // A title is never empty: "News.url" gives "News", while ".url" alone gives nothing.
    if (name.size() <= ShortcutExtensionLength)
        return std::nullopt;
    name.chop(ShortcutExtensionLength);
    return name;
}

int ShiftOfKeyState(uint32_t keyState)
{
    // Each flag is translated by itself, so combinations carry over and key state bits not listed
    // here are dropped.
    int shift = 0;
    shift |= (keyState & MK_SHIFT) != 0 ? ssShift : 0;
    shift |= (keyState & MK_CONTROL) != 0 ? ssCtrl : 0;
    shift |= (keyState & MK_LBUTTON) != 0 ? ssLeft : 0;
    shift |= (keyState & MK_RBUTTON) != 0 ? ssRight : 0;
    shift |= (keyState & MK_MBUTTON) != 0 ? ssMiddle : 0;
    return shift;
}

TDVOleDropEffects BitsOfEffects(Qt::DropActions effects)
{
    // The mask makes the value fit eight bits: Qt::TargetMoveAction is 0x8002, and only its move
    // bit, 2, is kept.
    return static_cast<TDVOleDropEffects>(effects.toInt() & (Qt::CopyAction | Qt::MoveAction | Qt::LinkAction));
}

Qt::DropAction EffectOfBits(TDVOleDropEffects bits)
{
    // The order of the list settles several set bits: 6, move and link, gives MoveAction.
    for (const Qt::DropAction effect : {Qt::CopyAction, Qt::MoveAction, Qt::LinkAction})
        if ((bits & effect) != 0)
            return effect;
    return Qt::IgnoreAction;
}

TDVFileKind FileKindOfName(const QString &fileName)
{
    // Only the part after the last dot counts, so "notes.txt.rtf" is RTF; a name without a dot has
    // an empty suffix and ends as None.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"rtf")
        return TDVFileKind::RTF;
    if (suffix == u"dvf" || suffix == u"vqk" || suffix == u"wzb")
        return TDVFileKind::DVF;
    if (suffix == u"txt")
        return TDVFileKind::Text;
    return TDVFileKind::None;
}

} // namespace dv
