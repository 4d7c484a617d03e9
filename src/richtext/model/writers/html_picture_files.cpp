/*
 * Writes the pictures of an HTML page to files and returns the locations that the page refers to.
 * Background and bullet pictures go through SaveHTMLImage, which offers each one to the SaveImage
 * hook first and otherwise calls SaveHTMLPictureFile. That function takes a free name from
 * GetHTMLImageFileName and writes the graphic as it is or flattened onto a colour. The save
 * context is shared by these steps: its counter moves on with each name tried, and its bullet list
 * keeps a bullet picture from being written twice.
 */
#include "richtext/model/writers/html_picture_files.h"

#include "platform/canvas.h"
#include "platform/sys_color.h"
#include "richtext/model/base/dv_error.h"
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/document/graphic_formats.h"
#include "richtext/model/draw/background.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/items/html_save_context.h"
#include "richtext/model/items/kinds/html_item_helpers.h"
#include "richtext/model/items/kinds/image_list.h"
#include "richtext/model/styles/style_sheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace dv {

namespace {

QString FromBytes(const QByteArray &text)
{
    return QString::fromLocal8Bit(text);
}

// The length of the folder part of a file name (up to and including its last separator).
qsizetype FolderPartLength(const QByteArray &fileName)
{
    // lastIndexOf gives -1 when there is no separator, so a bare file name has a folder part of
    // length 0; "pics/img" gives 5.
    return std::max(fileName.lastIndexOf('/'), fileName.lastIndexOf('\\')) + 1;
}

// An image prefix naming a file outside the page's folder: a drive or an absolute path.
bool IsAbsolutePrefix(const QByteArray &prefix)
{
    return prefix.contains(':') || QDir::isAbsolutePath(FromBytes(prefix));
}

// The extension of a graphic class the host keeps in its own format, from the class name ("TPNGImage" ->
// "png"); the library's classes by their usual extensions.
QByteArray ClassExtension(const TGraphic &graphic)
{
    const QString name = graphic.ClassName();
    if (name == TBitmap::ClassInfo().Name)
        return "bmp";
    if (name == TJPEGImage::ClassInfo().Name)
        return "jpg";
    if (name == TIcon::ClassInfo().Name)
        return "ico";
    QString stem = name.startsWith(u'T') ? name.mid(1) : name;
    // The suffixes are tried one after another without stopping at a match. The size test keeps a
    // class named by the suffix alone from ending up with an empty extension: "TImage" gives
    // "image".
    for (const QLatin1String suffix : {QLatin1String("Image"), QLatin1String("Object"), QLatin1String("Graphic")})
        if (stem.size() > suffix.size() && stem.endsWith(suffix))
            stem.chop(suffix.size());
    return stem.toLower().toLocal8Bit();
}

void WriteFile(const QByteArray &fileName, const TGraphic &graphic)
{
    QFile file(FromBytes(fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !graphic.SaveToStream(file))
        throw EDocViewError("Can't save the picture file " + fileName.toStdString());
}

QColor FillColor(bv::TColor color)
{
    return bv::platform::ToQColor(color == bv::clNone ? bv::clWhite : color);
}

// The picture drawn over the colour (white for clNone) as an opaque bitmap.
void FlattenInto(TBitmap &bitmap, const TGraphic &graphic, bv::TColor backgroundColor)
{
    // An opaque bitmap is copied without painting. A transparent one goes on to be painted, so
    // that the colour shows through it.
    if (const auto *source = dynamic_cast<const TBitmap *>(&graphic); source != nullptr && !source->Transparent()) {
        bitmap.Assign(*source);
        return;
    }
    // At least one pixel each way, since a painter cannot work on an image without size.
    QImage image(std::max(graphic.Width(), 1), std::max(graphic.Height(), 1), QImage::Format_RGB32);
    image.fill(FillColor(backgroundColor));
    {
        // The inner scope ends the painter before the image is handed to the bitmap.
        QPainter painter(&image);
        painter.drawImage(0, 0, graphic.DrawnImage());
    }
    bitmap.SetImage(image);
}

} // namespace

void TCustomDVData::GetParaHTML(TCustomDVData *document, int itemNo, QByteArray &code, bool cssDialect, bool opening)
{
    // document and itemNo are passed on unchanged, so the receiver still knows which item of which
    // document is meant. With no document to forward to, code stays as it came.
    if (TCustomDVData *root = ForwardOutermost())
        root->GetParaHTML(document, itemNo, code, cssDialect, opening);
}

void TCustomDVData::GetListItemHTMLCode(TCustomDVData *document, int itemNo, bool opening, bool flag, QByteArray &code)
{
    if (TCustomDVData *root = ForwardRoot())
        root->GetListItemHTMLCode(document, itemNo, opening, flag, code);
}

void TCustomDVData::GetHTMLImageFileName(const QByteArray &imagePrefix, const QByteArray &path, QByteArray &fileName,
                                         bool overwrite, int &imageNumber, const QByteArray &extension)
{
    QByteArray base = imagePrefix;
    // An absolute prefix replaces the page's folder; any other is appended to it, with a separator
    // added when missing: path "/out" and prefix "pics/img" give "/out/pics/img".
    if (!IsAbsolutePrefix(imagePrefix)) {
        base = path;
        if (!base.isEmpty() && !base.endsWith('/') && !base.endsWith('\\'))
            base += '/';
        base += imagePrefix;
    }
    while (true) {
        // The counter holds the last number tried and is raised before use, so later pictures go
        // on from there. Starting at 0 with files 1 and 2 present and overwrite off, the result is
        // number 3. With overwrite on, an existing file is taken if it can be written and passed
        // over if not.
        ++imageNumber;
        fileName = base + QByteArray::number(imageNumber) + extension;
        const QFileInfo info(FromBytes(fileName));
        if (!info.exists() || (overwrite && info.isWritable()))
            return;
    }
}

QByteArray TCustomDVData::SaveHTMLImage(const TGraphic &graphic, int saveFormat, bv::TColor backgroundColor,
                                        TDVHTMLSaveContext &context)
{
    QByteArray location;
    bool doDefault = true;
    // The hook takes over by clearing doDefault; its location is then returned as it stands and no
    // file is written here.
    SaveImage(graphic, saveFormat, context.Path, context.ImagePrefix, context.ImageNumber, location, doDefault);
    return doDefault ? SaveHTMLPictureFile(*this, graphic, saveFormat, backgroundColor, context) : location;
}

QByteArray HTMLPictureExtension(const TGraphic &graphic, int saveFormat)
{
    if (IsSavedAsIsGraphic(graphic))
        return '.' + ClassExtension(graphic);
    return saveFormat == dvhtmlSaveJPEG ? ".jpg" : ".bmp";
}

QByteArray SaveHTMLPictureFile(TCustomDVData &document, const TGraphic &graphic, int saveFormat,
                               bv::TColor backgroundColor, TDVHTMLSaveContext &context)
{
    QByteArray fileName;
    document.GetHTMLImageFileName(context.ImagePrefix, context.Path, fileName,
                                  (context.Options & dvsoOverrideImages) != 0, context.ImageNumber,
                                  HTMLPictureExtension(graphic, saveFormat));
    const bool jpeg = saveFormat == dvhtmlSaveJPEG;
    // A JPEG saved as JPEG has no transparency to fill, so it needs no flattening. Any other
    // picture without a format of its own is first made opaque, because the colour behind it would
    // otherwise be lost.
    if (IsSavedAsIsGraphic(graphic) || (jpeg && dynamic_cast<const TJPEGImage *>(&graphic) != nullptr))
        WriteFile(fileName, graphic);
    else {
        TBitmap bitmap;
        FlattenInto(bitmap, graphic, backgroundColor);
        if (jpeg) {
            TJPEGImage picture;
            picture.SetImage(bitmap.Image());
            WriteFile(fileName, picture);
        } else
            WriteFile(fileName, bitmap);
    }
    // The folder comes from the prefix and the name from the file, which drops the page's own
    // folder: file "/out/pics/img3.jpg" with prefix "pics/img" gives "pics/img3.jpg".
    return context.ImagePrefix.left(FolderPartLength(context.ImagePrefix)) + fileName.mid(FolderPartLength(fileName));
}

QByteArray SaveHTMLBackgroundImage(TCustomDVData &document, const TDVBackground &background, bv::TColor color,
                                   TDVHTMLSaveContext &context)
{
    if (background.Style == bsNoBitmap || background.GetImage() == nullptr || background.GetImage()->Empty())
        return {};
    // A location given by the host, even an empty one, takes the place of the saved file; an empty
    // one leaves the page without a background picture.
    const std::optional<QByteArray> hostLocation = HostImageLocation(&document, -1, context.Path, color);
    const QByteArray location =
        hostLocation ? *hostLocation : document.SaveHTMLImage(*background.GetImage(), dvhtmlSaveJPEG, color, context);
    return location.isEmpty() ? QByteArray() : MakeHTMLPath(location, context.Options, DocumentCodePage(&document));
}

QByteArray SaveBulletImage(TCustomDVData &document, const TCustomImageList *imageList, int imageIndex,
                           const TGraphic *picture, bv::TColor backColor, TDVHTMLSaveContext &context)
{
    // The image list decides which source counts: with one, the index must lie within it and
    // picture is not tested; without one, picture must be given.
    if (imageList != nullptr ? imageIndex < 0 || imageIndex >= imageList->Count() : picture == nullptr)
        return {};
    if (context.Bullets != nullptr)
        for (int i = 0; i < context.Bullets->Count(); ++i) {
            // The colour belongs to the key because the picture is flattened onto it: one image on
            // two colours needs two files. Lists and graphics are compared by address, so they
            // must stay alive and in place while the bullet list is in use.
            const TDVHTMLBulletInfo &saved = *context.Bullets->Items(i);
            if (saved.ImageList == imageList && saved.ImageIndex == imageIndex && saved.Graphic == picture &&
                saved.BackColor == backColor)
                return saved.FileName;
        }
    TBitmap bitmap;
    if (imageList != nullptr) {
        bitmap.SetSize(imageList->Width(), imageList->Height());
        bitmap.Pixels().fill(FillColor(backColor));
        // The painter lives only in this block, so it has ended before the bitmap is saved below.
        QPainter painter(&bitmap.Pixels());
        bv::platform::Canvas canvas(&painter);
        imageList->Draw(canvas, 0, 0, imageIndex);
    } else
        FlattenInto(bitmap, *picture, backColor);
    const TDVStyle *style = document.GetStyle();
    const QByteArray location =
        MakeHTMLPath(document.SaveHTMLImage(bitmap, dvhtmlSaveJPEG, backColor, context), context.Options,
                     style != nullptr ? static_cast<int>(style->DefCodePage) : 0);
    // The location is stored in page form, so a later match can return it directly. Without a
    // bullet list nothing is remembered and each call saves the picture again.
    if (context.Bullets != nullptr)
        context.Bullets->Add(std::make_unique<TDVHTMLBulletInfo>(
            TDVHTMLBulletInfo{location, backColor, imageList, imageIndex, picture}));
    return location;
}

} // namespace dv
