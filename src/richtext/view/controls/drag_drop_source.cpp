/*
 * Offers a view's selection as MIME data and renders it on demand. The accessors of QMimeData end
 * in retrieveData, which uses RenderToStream and the view's save methods, so the bytes show the
 * selection at the time of the request, not at the start of the drag. CacheData makes an exception
 * for one request. Once the view is destroyed its guarded pointer is null and nothing more is
 * rendered.
 */
#include "richtext/view/controls/drag_drop_source.h"

#include "platform/clipboard_formats.h"
#include "richtext/view/controls/clipboard_copy.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"

#include <QBuffer>
#include <QImage>

namespace dv {

namespace {

const QString kTextMimeType = QStringLiteral("text/plain");
const QString kImageMimeType = QStringLiteral("application/x-qt-image");

QString RegisteredMimeType(const QString &name)
{
    return bv::platform::ClipboardFormatMimeType(bv::platform::RegisterClipboardFormat(name));
}

QString Utf16ToString(const QByteArray &bytes)
{
    // Two bytes make one code unit: 10 bytes give 5 units, and an odd last byte is left out.
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
}

} // namespace

TDVDropSource::TDVDropSource(TCustomDocView &control) : FControl(&control) {}

QString TDVDropSource::DVFMimeType()
{
    return dv::DVFMimeType();
}

QString TDVDropSource::RTFMimeType()
{
    return RegisteredMimeType(QStringLiteral("Rich Text Format"));
}

QStringList TDVDropSource::formats() const
{
    QStringList result{DVFMimeType(), RTFMimeType(), kTextMimeType};
    if (FControl && FControl->DVData().GetSelectedImage() != nullptr)
        result.append(kImageMimeType);
    return result;
}

bool TDVDropSource::hasFormat(const QString &mimeType) const
{
    // While a cache waits, any format counts as present, because the next request receives the
    // cached bytes whatever it asks for.
    return FCache.has_value() || formats().contains(mimeType);
}

std::optional<QByteArray> TDVDropSource::RenderToStream(const QString &mimeType) const
{
    if (!FControl || !formats().contains(mimeType))
        return std::nullopt;
    // The length prefix has to match what TDVDropTarget::GetDataStream expects for this format.
    if (mimeType == DVFMimeType())
        return LengthPrefixedDVF([this](QIODevice &stream) { FControl->SaveDVFToStream(stream, true); });
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    // What remains after these two branches is the picture, which has no byte form here;
    // retrieveData hands it out as an image before it would come to this method.
    if (mimeType == RTFMimeType())
        FControl->SaveRTFToStream(stream, true);
    else if (mimeType == kTextMimeType)
        FControl->SaveTextToStreamW(QByteArray(), stream, true, false);
    else
        return QByteArray();
    return stream.data();
}

bool TDVDropSource::CacheData(const QString &mimeType)
{
    // A failed render also discards an earlier cache, since the empty result is assigned over it.
    FCache = RenderToStream(mimeType);
    FCacheFormat = mimeType;
    return FCache.has_value();
}

QVariant TDVDropSource::retrieveData(const QString &mimeType, QMetaType type) const
{
    if (FCache) {
        // The copy is taken before the reset, so the cache serves exactly one request and later
        // ones render again.
        const QByteArray cached = *FCache;
        FCache.reset();
        // Cached text is UTF-16, as rendered: it goes out as a string like text rendered on request.
        return FCacheFormat == kTextMimeType ? QVariant(Utf16ToString(cached)) : QVariant(cached);
    }
    if (mimeType == kImageMimeType) {
        const TGraphic *image = FControl ? FControl->DVData().GetSelectedImage() : nullptr;
        return image != nullptr ? QVariant(image->DrawnImage()) : QVariant();
    }
    const std::optional<QByteArray> bytes = RenderToStream(mimeType);
    if (!bytes)
        return QMimeData::retrieveData(mimeType, type);
    if (mimeType == kTextMimeType)
        return Utf16ToString(*bytes);
    return *bytes;
}

} // namespace dv
