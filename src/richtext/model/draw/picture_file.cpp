#include "richtext/model/draw/picture_file.h"

#include "richtext/model/draw/graphic.h"
#include "richtext/model/draw/metafile.h"

#include <QFile>
#include <QFileInfo>

namespace dv {

namespace {

// Larger picture files are not loaded.
constexpr qint64 MaxPictureFileSize = qint64{256} << 20;

const TGraphicClass *GraphicClassOfFile(const QString &fileName, const TGraphicClass *pngClass)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"bmp")
        return &TBitmap::ClassInfo();
    if (suffix == u"jpg" || suffix == u"jpeg" || suffix == u"jpe" || suffix == u"jfif")
        return &TJPEGImage::ClassInfo();
    if (suffix == u"ico")
        return &TIcon::ClassInfo();
    if (suffix == u"wmf" || suffix == u"emf")
        return &TMetafile::ClassInfo();
    if (suffix == u"png")
        return pngClass;
    return nullptr;
}

} // namespace

std::unique_ptr<TGraphic> LoadPictureFile(const QString &fileName, const TGraphicClass *pngClass)
{
    const TGraphicClass *graphicClass = GraphicClassOfFile(fileName, pngClass);
    const QFileInfo info(fileName);
    if (!graphicClass || !info.isFile() || info.size() > MaxPictureFileSize)
        return nullptr;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const std::unique_ptr<TGraphic> loaded = CreateGraphicOfClass(*graphicClass);
    if (!loaded->LoadFromStream(file))
        return nullptr;
    std::unique_ptr<TGraphic> graphic = NewGraphicOfClass(*graphicClass);
    graphic->Assign(*loaded);
    return graphic;
}

} // namespace dv
