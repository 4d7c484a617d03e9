/*
 * Pulls typed content out of a drag's MIME data for the drop target. GetDataStream strips the
 * length prefix of the native format and passes other formats through whole; GetAnsiString builds
 * on it, while the text, picture, metafile and file readers go straight to the MIME data. The
 * readers share no state and may be called in any order.
 */
#include "richtext/view/controls/drag_drop_source.h"
#include "richtext/view/controls/drag_drop_target.h"

#include "richtext/model/draw/metafile.h"
#include "richtext/view/controls/doc_view_edit_paste_formats.h"

#include <QBuffer>

#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <QtEndian>

namespace dv {

bool TDVDropTarget::HasFormat(const QMimeData &data, const QString &format)
{
    return data.hasFormat(format);
}

std::optional<QByteArray> TDVDropTarget::GetDataStream(const QMimeData &data, const QString &format)
{
    if (!data.hasFormat(format))
        return std::nullopt;
    const QByteArray bytes = data.data(format);
    if (format != TDVDropSource::DVFMimeType())
        return bytes;
    // A block too short for its length holds nothing.
    if (bytes.size() < 4)
        return QByteArray();
    const quint32 length = qFromLittleEndian<quint32>(bytes.constData());
    // The length comes from another program: a block announcing more than it holds is refused.
    if (length > static_cast<quint32>(bytes.size() - 4))
        return std::nullopt;
    // Bytes after the announced block are dropped: 10 bytes with a prefix of 3 give the bytes at
    // offsets 4 to 6.
    return bytes.mid(4, static_cast<qsizetype>(length));
}

QByteArray TDVDropTarget::GetAnsiString(const QMimeData &data, const QString &format)
{
    // A missing format and a refused native block both read as an empty string here.
    const QByteArray bytes = GetDataStream(data, format).value_or(QByteArray());
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

QString TDVDropTarget::GetUnicodeString(const QMimeData &data)
{
    const QString text = data.text();
    const qsizetype zero = text.indexOf(QChar(0));
    return zero < 0 ? text : text.left(zero);
}

std::optional<QImage> TDVDropTarget::GetBitmap(const QMimeData &data)
{
    if (!data.hasImage())
        return std::nullopt;
    // hasImage only tells that a picture is offered; the conversion can still give a null image,
    // which counts as none.
    const QImage image = qvariant_cast<QImage>(data.imageData());
    return image.isNull() ? std::nullopt : std::optional<QImage>(image);
}

std::unique_ptr<TMetafile> TDVDropTarget::GetMetafile(const QMimeData &data)
{
    const QString type = OfferedMimeType(data, TDVPasteFormat::Metafile);
    if (type.isEmpty())
        return nullptr;
    QByteArray bytes = data.data(type);
    // The buffer reads from bytes without owning it, so bytes has to outlive the load.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    auto metafile = std::make_unique<TMetafile>();
    if (!metafile->LoadFromStream(buffer))
        return nullptr;
    return metafile;
}

QStringList TDVDropTarget::GetFileNames(const QMimeData &data)
{
    QStringList names;
    const QList<QUrl> urls = data.urls();
    for (const QUrl &url : urls)
        if (url.isLocalFile())
            names.append(url.toLocalFile());
    return names;
}

} // namespace dv
