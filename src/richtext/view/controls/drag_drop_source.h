#pragma once

#include <QMimeData>
#include <QPointer>

#include <optional>

namespace dv {

class TCustomDocView;

// The data of a drag of a view's selection: the native "DocView Format" (a 4-byte little-endian length,
// then the DVF bytes), "Rich Text Format", plain text and, when the selection is exactly one picture, the
// picture. Each format is rendered from the selection when the drop target asks for it.
class TDVDropSource : public QMimeData
{
public:
    explicit TDVDropSource(TCustomDocView &control);

    // What a drop may do with the data: a copy; the editor adds a move when the selection may be deleted.
    Qt::DropActions AllowedEffects = Qt::CopyAction;

    // The MIME types of the formats, in the order they are offered.
    QStringList formats() const override;
    bool hasFormat(const QString &mimeType) const override;
    // The bytes of a format from the selection; nothing for a format that is not offered.
    std::optional<QByteArray> RenderToStream(const QString &mimeType) const;
    // Renders the format now: the next request, for whatever format, receives these bytes (so that a drop
    // into the dragging editor reads the selection before it moves). False when the format is not offered.
    bool CacheData(const QString &mimeType);

    // The MIME types of the native and the RTF format.
    static QString DVFMimeType();
    static QString RTFMimeType();

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    QPointer<TCustomDocView> FControl;
    mutable std::optional<QByteArray> FCache;
    // The format the cache was rendered in.
    QString FCacheFormat;
};

} // namespace dv
