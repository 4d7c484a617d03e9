#pragma once

#include "base/color.h"
#include "platform/canvas_types.h"

#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;

namespace bv::platform {
class Canvas;
}

namespace dv {

class TGraphic;

// A logical palette: the colours a palette-mode device may show.
using TDVLogPalette = QList<QRgb>;

// A graphic class as a value: its name (the name the native format stores) and its constructor, so that
// code holding one graphic can make another of the same class.
struct TGraphicClass
{
    QString Name;
    std::unique_ptr<TGraphic> (*Create)();
};

// A picture held as pixels. The classes differ in the stream format they read and write and in whether
// they let what lies under them show through.
class TGraphic
{
public:
    TGraphic() = default;
    TGraphic(const TGraphic &) = delete;
    TGraphic &operator=(const TGraphic &) = delete;
    virtual ~TGraphic() = default;

    virtual const TGraphicClass &GraphicClass() const = 0;
    QString ClassName() const { return GraphicClass().Name; }

    bool Empty() const { return Size().isEmpty(); }
    int Width() const { return Size().width(); }
    int Height() const { return Size().height(); }
    // Whether drawing lets what lies under the picture show.
    virtual bool Transparent() const { return FImage.hasAlphaChannel(); }

    // The pixels as they are drawn.
    virtual QImage DrawnImage() const { return Image(); }
    // The pixels; a class that draws them from data of its own draws them at this first request.
    const QImage &Image() const
    {
        MakeImage();
        return FImage;
    }
    // Replaces the pixels.
    virtual void SetImage(const QImage &image) { FImage = image; }

    // Copies the picture of another graphic: its pixels and what its class adds (TBitmap's transparency).
    virtual void Assign(const TGraphic &source);

    // Draws the picture at its own size, or stretched over rect; both keep its transparency.
    virtual void Draw(bv::platform::Canvas &canvas, int x, int y) const;
    virtual void StretchDraw(bv::platform::Canvas &canvas, const bv::platform::TRect &rect) const;

    // The picture in the class's stream format; LoadFromStream returns false (and leaves the picture
    // empty) when the data is not a picture of that format.
    virtual bool SaveToStream(QIODevice &stream) const;
    virtual bool LoadFromStream(QIODevice &stream);

    // The picture as a picture holder streams it after the class name: the stream form, preceded by its
    // 32-bit length for the classes that store one (bitmaps and JPEG pictures).
    QByteArray WriteData() const;
    // Reads that form from data; false (the picture left empty) for data that is short or no picture.
    bool ReadData(QByteArrayView data);

    // Reduces the picture to the colours of a palette (what a palette-mode device would show).
    virtual void SetPalette(const TDVLogPalette &palette);

protected:
    // The format name Qt's image readers and writers know the class's stream format by.
    virtual const char *StreamFormat() const = 0;
    // Whether the streamed form starts with the length of the picture data.
    virtual bool DataHasLength() const { return true; }
    // Whether that length counts its own four bytes too (as metafiles store it).
    virtual bool LengthCountsItself() const { return false; }
    // The picture's size in pixels: its image's, unless the class knows it without drawing the image.
    virtual QSize Size() const { return FImage.size(); }
    // Draws FImage where it has not been drawn yet, for a class that draws its pixels only when they are
    // first needed; the others hold their pixels from the start.
    virtual void MakeImage() const {}

    // Mutable: a class may draw its pixels the first time they are asked for.
    mutable QImage FImage;
};

// How a bitmap chooses its transparent colour: the colour of its bottom-left pixel, or a colour of its own.
enum TTransparentMode : int { tmAuto = 0, tmFixed = 1 };

// A device-independent bitmap. Transparent, it leaves out the pixels of its transparent colour.
class TBitmap : public TGraphic
{
public:
    // The file header that comes before the device-independent bitmap in the stream form.
    static constexpr int FileHeaderSize = 14;

    static const TGraphicClass &ClassInfo();
    const TGraphicClass &GraphicClass() const override { return ClassInfo(); }

    bool Transparent() const override { return FTransparent; }
    void SetTransparent(bool value) { FTransparent = value; }
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    // tmAuto lets the colour follow the bottom-left pixel again; tmFixed keeps the colour it has now.
    void SetTransparentMode(TTransparentMode value);
    // The colour left out: the fixed colour, or the bottom-left pixel's (clDefault for an empty bitmap).
    bv::TColor TransparentColor() const;
    // Fixes the colour (tmFixed); clDefault goes back to automatic mode.
    void SetTransparentColor(bv::TColor value);
    // Set on a palette copy: the bitmap never builds a palette of its own.
    bool IgnorePalette() const { return FIgnorePalette; }
    void SetIgnorePalette(bool value) { FIgnorePalette = value; }

    // An opaque white bitmap of that size (empty for a size of 0).
    void SetSize(int width, int height);
    // The pixels, for a canvas to draw on.
    QImage &Pixels() { return FImage; }

    QImage DrawnImage() const override;
    void Assign(const TGraphic &source) override;

protected:
    const char *StreamFormat() const override { return "BMP"; }

private:
    bool FTransparent = false;
    bool FIgnorePalette = false;
    TTransparentMode FTransparentMode = tmAuto;
    // clDefault: the bottom-left pixel's colour.
    bv::TColor FTransparentColor = bv::clDefault;
};

// A picture kept as the bytes of its compressed file (JPEG, PNG). Loading reads the file's header alone: the
// size and whether the picture has an alpha channel come from it, and the pixels are decoded when they are
// first asked for (the first paint), so that reading a document costs little for the photos it holds. A file
// whose header does not give its size is decoded while it is loaded. Saving writes the file back unchanged
// for as long as the pixels are the ones it gave, so that saving a document again never re-encodes (and so
// never degrades) it.
class TCompressedImage : public TGraphic
{
public:
    bool Transparent() const override;
    // Whether the pixels have been decoded (or set) rather than only the file's header read.
    bool Decoded() const { return !FPending; }

    void SetImage(const QImage &image) override;
    void Assign(const TGraphic &source) override;
    bool SaveToStream(QIODevice &stream) const override;
    bool LoadFromStream(QIODevice &stream) override;

protected:
    QSize Size() const override { return FPending ? FFileSize : FImage.size(); }
    void MakeImage() const override;

private:
    // Drops the file: the pixels are the picture from now on.
    void ForgetFile();

    QByteArray FFileBytes;
    // The size and pixel format the file's header gives.
    QSize FFileSize;
    QImage::Format FFileFormat = QImage::Format_Invalid;
    // The file has not been decoded yet.
    mutable bool FPending = false;
    // The cache key of the pixels FFileBytes gave; any change to the pixels gives them another key.
    mutable qint64 FFileImageKey = 0;
};

// A JPEG picture: never transparent.
class TJPEGImage : public TCompressedImage
{
public:
    static const TGraphicClass &ClassInfo();
    const TGraphicClass &GraphicClass() const override { return ClassInfo(); }
    bool Transparent() const override { return false; }
    // Whether the picture has been switched to 8 bits per pixel (for a palette).
    bool Is8Bit() const { return FImage.format() == QImage::Format_Indexed8; }

protected:
    const char *StreamFormat() const override { return "JPEG"; }
};

// An icon: transparent where its mask is.
class TIcon : public TGraphic
{
public:
    static const TGraphicClass &ClassInfo();
    const TGraphicClass &GraphicClass() const override { return ClassInfo(); }
    bool Transparent() const override { return true; }

protected:
    const char *StreamFormat() const override { return "ICO"; }
    bool DataHasLength() const override { return false; }
};

// A PNG picture: its pixels with their alpha channel, streamed as a PNG file.
class TPngImage : public TCompressedImage
{
public:
    static const TGraphicClass &ClassInfo();
    const TGraphicClass &GraphicClass() const override { return ClassInfo(); }

protected:
    const char *StreamFormat() const override { return "PNG"; }
    bool DataHasLength() const override { return false; }
};

// The graphic classes known by name, as the native format and the key-value form of list levels create
// pictures by class name. TBitmap, TJPEGImage, TIcon, TPngImage and TMetafile are known from the start; a
// host may add its own.
void RegisterGraphicClass(const TGraphicClass &graphicClass);
// The known class of that name (compared ignoring case), or nullptr.
const TGraphicClass *FindGraphicClass(const QString &name);

// Makes a new, empty graphic of the class (the class's own constructor).
std::unique_ptr<TGraphic> CreateGraphicOfClass(const TGraphicClass &graphicClass);

// The library-wide graphic factory hook: every place that makes a new picture of the same class as an
// existing one calls it. A host may replace it; InitializeDrawingHelpers sets it to CreateGraphicOfClass.
extern std::function<std::unique_ptr<TGraphic>(const TGraphicClass &)> GraphicFactoryHook;
// The library-wide graphic import hook: the RTF reader calls it after it has read a picture, so that a
// host may adjust it. Empty by default, which does nothing.
extern std::function<void(TGraphic &)> GraphicImportHook;

// A new graphic of the class through the factory hook (CreateGraphicOfClass when the hook is empty or
// makes nothing).
std::unique_ptr<TGraphic> NewGraphicOfClass(const TGraphicClass &graphicClass);
// A copy of a graphic: a new one of its class, assigned from it.
std::unique_ptr<TGraphic> CopyGraphic(const TGraphic &graphic);
// Runs the import hook on a graphic when one is set.
void CallGraphicImportHook(TGraphic &graphic);

// Start-up of the drawing helpers: both picture hooks to their defaults.
void InitializeDrawingHelpers();

} // namespace dv
