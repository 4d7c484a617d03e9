#include "platform/metafile/metafile_player.h"

#include "base/code_page.h"
#include "platform/dib_image.h"
#include "platform/metafile/metafile_decoding.h"
#include "platform/symbol_font.h"

#include <QPainter>

namespace bv::platform {

QColor ColorFromRef(uint32_t ref)
{
    return QColor(static_cast<int>(ref & 0xFF), static_cast<int>((ref >> 8) & 0xFF),
                  static_cast<int>((ref >> 16) & 0xFF));
}

QString DecodeMetafileText(QByteArrayView bytes, const MetafileFont &font)
{
    const QByteArray text = bytes.toByteArray();
    // A font of symbols keeps its character codes, whatever character set it declares; the canvas maps
    // them to what the font shows.
    if (font.CharSet == SYMBOL_CHARSET || SymbolFontOf(font.Face) != SymbolFontKind::None)
        return QString::fromLatin1(text);
    const int codePage = CharsetToCodePage(font.CharSet);
    return IsSupportedCodePage(codePage) ? CodePageToWide(text, codePage) : AnsiToWide(text);
}

QImage ImageFromPackedDIB(QByteArrayView dib, MetafileWork &work)
{
    const qsizetype headerSize = PackedDIBHeaderSize(dib);
    if (headerSize < 0)
        return {};
    return DecodedDIB(dib.first(headerSize), dib.sliced(headerSize), work);
}

QImage DecodedDIB(QByteArrayView info, QByteArrayView bits, MetafileWork &work)
{
    QImage image = ImageFromDIB(info, bits);
    work.AddImage(image);
    return image;
}

QRectF DIBSourceRect(QByteArrayView info, const QImage &image, QRectF source)
{
    const MetafileRecord header(info);
    const bool bottomUp = header.Has(0, 12) && (header.U32(0) == 12 || (header.Has(8, 4) && header.I32(8) > 0));
    if (bottomUp)
        source.moveTop(image.height() - source.top() - source.height());
    return source;
}

MetafileBrush PatternBrush(const QImage &pattern, uint32_t style)
{
    MetafileBrush brush;
    if (pattern.isNull()) {
        // A pattern that cannot be read paints a middle grey, about what an average pattern shows.
        brush.Color = QColor(0x80, 0x80, 0x80);
        return brush;
    }
    brush.Style = style;
    brush.Pattern = pattern;
    brush.MonochromePattern = style == MetafileBrush::BS_PATTERN && pattern.colorCount() == 2;
    return brush;
}

std::function<void(QByteArrayView data)> MetafilePlayHook;

MetafilePlayback PlayMetafile(QPainter &painter, QByteArrayView data, const QRectF &target)
{
    if (MetafilePlayHook)
        MetafilePlayHook(data);
    if (!painter.isActive() || !target.isValid())
        return MetafilePlayback::NotMetafile;
    if (IsEnhancedMetafileData(data))
        return PlayEnhancedMetafile(painter, data, target);
    return PlayWindowsMetafile(painter, data, target);
}

} // namespace bv::platform
