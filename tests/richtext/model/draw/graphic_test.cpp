/*
 * Checks the graphic classes and the helpers around them: transparency, copying through a
 * replaceable factory, lookup by class name, loading and saving, palettes and drawing to a device.
 * Drawing is verified by reading single pixels after painting. A graphic loaded from a JPEG or PNG
 * file keeps that file's bytes until its pixels change, so several tests compare saved data byte
 * for byte and depend on the order of their steps. The hooks are global and are reset around each
 * test.
 */
#include "richtext/model/draw/graphic.h"
#include "richtext/model/draw/paint_fixture.h"
#include "richtext/model/draw/picture.h"
#include "richtext/model/draw/picture_helpers.h"

#include "richtext/model/draw/device_resolution.h"
#include "support/heap_in_use.h"
#include "support/photo_file.h"

#include <QBuffer>

namespace dv {
namespace {

using paint_test::MarkedBitmap;

// Hooks are set to lambdas inside the tests, one of which refers to a local variable. Resetting
// them both before and after a test keeps such a hook from being called once its variable is gone.
class GraphicTest : public paint_test::PaintTest
{
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        InitializeDrawingHelpers();
        Reset(60, 40);
    }
    void TearDown() override { InitializeDrawingHelpers(); }
};

TEST_F(GraphicTest, TransparencyByClass)
{
    TBitmap bitmap;
    // A bitmap follows its own flag, whereas the JPEG counts as opaque and the icon as transparent
    // even when empty.
    EXPECT_FALSE(IsTransparentGraphic(bitmap));
    bitmap.SetTransparent(true);
    EXPECT_TRUE(IsTransparentGraphic(bitmap));
    EXPECT_FALSE(IsTransparentGraphic(TJPEGImage()));
    EXPECT_TRUE(IsTransparentGraphic(TIcon()));
}

TEST_F(GraphicTest, TransparentBitmapLeavesOutItsBottomLeftColour)
{
    // A blue square with one red pixel at the top left. The red pixel lands on 10, 10 and a blue
    // one on 11, 11.
    auto bitmap = MarkedBitmap(4, 4, qRgb(0, 0, 255), qRgb(255, 0, 0));
    bitmap->SetTransparent(true);
    PaintWith([&](bv::platform::Canvas &canvas) { bitmap->Draw(canvas, 10, 10); });
    EXPECT_EQ(At(10, 10), 0xFF0000u);
    EXPECT_EQ(At(11, 11), 0xFFFFFFu); // blue, the bottom-left colour, is left out

    bitmap->SetTransparent(false);
    PaintWith([&](bv::platform::Canvas &canvas) { bitmap->Draw(canvas, 10, 10); });
    EXPECT_EQ(At(11, 11), 0x0000FFu);
}

TEST_F(GraphicTest, AFixedTransparentColourIsLeftOutInsteadOfTheBottomLeftOne)
{
    // Blue with a red top-left pixel: the bottom-left colour is blue.
    auto bitmap = MarkedBitmap(4, 4, qRgb(0, 0, 255), qRgb(255, 0, 0));
    bitmap->SetTransparent(true);
    EXPECT_EQ(bitmap->TransparentMode(), tmAuto);
    EXPECT_EQ(bitmap->TransparentColor(), bv::clBlue);

    // Choosing a colour also switches the mode to fixed, with no separate call.
    bitmap->SetTransparentColor(bv::clRed);
    EXPECT_EQ(bitmap->TransparentMode(), tmFixed);
    PaintWith([&](bv::platform::Canvas &canvas) { bitmap->Draw(canvas, 10, 10); });
    EXPECT_EQ(At(10, 10), 0xFFFFFFu);
    EXPECT_EQ(At(11, 11), 0x0000FFu);
    // The bottom-left pixel itself, which is drawn now that red is the colour left out.
    EXPECT_EQ(At(10, 13), 0x0000FFu);
    // A copy has to carry the mode and the colour along, or it would go back to leaving out blue.
    const std::unique_ptr<TGraphic> copy = CopyGraphic(*bitmap);
    EXPECT_EQ(static_cast<const TBitmap &>(*copy).TransparentMode(), tmFixed);
    EXPECT_EQ(static_cast<const TBitmap &>(*copy).TransparentColor(), bv::clRed);

    // Automatic mode follows the bottom-left pixel; fixing it keeps the colour of that moment.
    bitmap->SetTransparentMode(tmAuto);
    EXPECT_EQ(bitmap->TransparentColor(), bv::clBlue);
    bitmap->SetTransparentMode(tmFixed);
    // Recolours the bottom-left pixel directly. The fixed colour must not follow this change.
    bitmap->Pixels().setPixel(0, 3, qRgb(0, 255, 0));
    EXPECT_EQ(bitmap->TransparentColor(), bv::clBlue);
    // The default colour switches back to automatic mode, which picks up the green pixel set just
    // before.
    bitmap->SetTransparentColor(bv::clDefault);
    EXPECT_EQ(bitmap->TransparentMode(), tmAuto);
    EXPECT_EQ(bitmap->TransparentColor(), bv::clLime);
    // An empty bitmap has no bottom-left pixel to take a colour from.
    EXPECT_EQ(TBitmap().TransparentColor(), bv::clDefault);
}

TEST_F(GraphicTest, FactoryHookMakesEveryCopyAndImportHookIsOptional)
{
    int made = 0;
    // The hook creates the object through the function that does not consult the hook itself, so
    // one copy counts as one call.
    GraphicFactoryHook = [&](const TGraphicClass &cls) {
        ++made;
        return CreateGraphicOfClass(cls);
    };
    const auto source = MarkedBitmap(3, 2, qRgb(1, 2, 3), qRgb(4, 5, 6));
    source->SetTransparent(true);
    const std::unique_ptr<TGraphic> copy = CopyGraphic(*source);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(copy->ClassName(), "TBitmap");
    EXPECT_EQ(copy->Image(), source->Image());
    EXPECT_TRUE(copy->Transparent());

    // Replaces the counting hook by one that returns null. Creation then has to fall back to the
    // class's own way of making an object.
    GraphicFactoryHook = [](const TGraphicClass &) { return std::unique_ptr<TGraphic>(); };
    EXPECT_EQ(NewGraphicOfClass(TJPEGImage::ClassInfo())->ClassName(), "TJPEGImage"); // a hook making nothing

    TBitmap imported;
    CallGraphicImportHook(imported); // no hook: nothing happens
    GraphicImportHook = [](TGraphic &g) { g.SetImage(QImage(7, 7, QImage::Format_RGB32)); };
    CallGraphicImportHook(imported);
    EXPECT_EQ(imported.Width(), 7);

    InitializeDrawingHelpers();
    // Resetting empties the import hook but leaves a factory hook in place, so callers can count
    // on having one.
    EXPECT_FALSE(GraphicImportHook);
    EXPECT_TRUE(GraphicFactoryHook);
}

TEST_F(GraphicTest, ClassesAreFoundByNameIgnoringCase)
{
    EXPECT_EQ(FindGraphicClass("TBitmap"), &TBitmap::ClassInfo());
    EXPECT_EQ(FindGraphicClass("tjpegimage"), &TJPEGImage::ClassInfo());
    EXPECT_EQ(FindGraphicClass("TIcon"), &TIcon::ClassInfo());
    EXPECT_EQ(FindGraphicClass("TNoSuchGraphic"), nullptr);

    // Lookup returns the address of this very object, so it is static and outlives the test along
    // with its registration.
    static const TGraphicClass own{QStringLiteral("TOwnGraphic"), TBitmap::ClassInfo().Create};
    RegisterGraphicClass(own);
    RegisterGraphicClass(own); // once only
    EXPECT_EQ(FindGraphicClass("TOwnGraphic"), &own);
    // Differs from the known bitmap class in letter case alone, which counts as the same name.
    static const TGraphicClass clash{QStringLiteral("TBITMAP"), TIcon::ClassInfo().Create};
    RegisterGraphicClass(clash); // a known name keeps its class
    EXPECT_EQ(FindGraphicClass("TBitmap"), &TBitmap::ClassInfo());
}

TEST_F(GraphicTest, StreamsRoundTripAndRefuseForeignData)
{
    const auto source = MarkedBitmap(5, 3, qRgb(10, 20, 30), qRgb(200, 100, 50));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    ASSERT_TRUE(source->SaveToStream(buffer));
    // Writing leaves the position at the end, so it has to go back to the start before reading.
    buffer.seek(0);
    TBitmap back;
    ASSERT_TRUE(back.LoadFromStream(buffer));
    // The decoded image may use another pixel format, so it is converted before the comparison.
    EXPECT_EQ(back.Image().convertToFormat(QImage::Format_RGB32), source->Image());

    QBuffer junk;
    junk.setData("not a picture at all");
    junk.open(QIODevice::ReadOnly);
    TJPEGImage jpeg;
    EXPECT_FALSE(jpeg.LoadFromStream(junk));
    // A failed load must leave the graphic without an image.
    EXPECT_TRUE(jpeg.Empty());
}

TEST_F(GraphicTest, AJpegIsWrittenBackAsTheFileItCameFromUntilItsPixelsChange)
{
    QImage pixels(16, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            pixels.setPixel(x, y, qRgb(x * 16, y * 30, 128));
    TJPEGImage original;
    original.SetImage(pixels);
    const QByteArray file = original.WriteData();

    // Decoding and encoding again would give other bytes (and lose quality each time).
    TJPEGImage read;
    // From here on the graphic holds the file as well as the picture, and writing returns these
    // bytes unchanged.
    ASSERT_TRUE(read.ReadData(file));
    EXPECT_EQ(read.WriteData(), file);
    TJPEGImage copy;
    copy.Assign(read);
    EXPECT_EQ(copy.WriteData(), file);

    // Changed pixels are encoded anew: reduced to a palette, or replaced.
    TJPEGImage reduced;
    reduced.Assign(read);
    const TDVLogPalette palette{qRgb(255, 0, 0), qRgb(0, 0, 255)};
    SetGraphicPalette(reduced, &palette);
    EXPECT_NE(reduced.WriteData(), file);
    // Replacing the pixels drops the kept file. The new data is decoded again to show that it
    // holds the 4 x 4 image.
    read.SetImage(QImage(4, 4, QImage::Format_RGB32));
    TJPEGImage replaced;
    ASSERT_TRUE(replaced.ReadData(read.WriteData()));
    EXPECT_EQ(replaced.Width(), 4);
}

// A photo is read as its file: its size and transparency come from the file's header, and its pixels (12 MB
// here, against a file of some kilobytes) are decoded when first asked for. Until its pixels change, saving
// and copying keep the file as it is.
TEST_F(GraphicTest, JpegAndPngFilesAreDecodedWhenTheirPixelsAreFirstAskedFor)
{
    // Alpha says both how the test file is made and what transparency is expected of the loaded
    // graphic.
    struct Case
    {
        const char *Name;
        std::unique_ptr<TGraphic> Graphic;
        bool Alpha;
    };
    Case cases[] = {{"JPEG", std::make_unique<TJPEGImage>(), false},
                    {"PNG", std::make_unique<TPngImage>(), false},
                    {"PNG with alpha", std::make_unique<TPngImage>(), true}};
    for (Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The first letter of the name selects the format, so a JPEG entry has to start with J and
        // a PNG entry must not.
        const QByteArray file = dv_test::PhotoFile(c.Name[0] == 'J' ? "JPEG" : "PNG", 2000, 1500, c.Alpha);
        TGraphic &graphic = *c.Graphic;
        QByteArray bytes = file;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // Memory is measured around the load alone, so the file and its buffer, allocated earlier,
        // are not counted.
        const int64_t before = dv_test::HeapInUse();
        ASSERT_TRUE(graphic.LoadFromStream(buffer));
        const int64_t kept = dv_test::HeapInUse() - before;
#if !defined(__SANITIZE_ADDRESS__)
        // Allows for one copy of the file and 64 KB besides. Decoded pixels would take 2000 x 1500
        // x 4 = 12,000,000 bytes and break the limit. The address sanitizer replaces the
        // allocator, so the figure is not checked there.
        EXPECT_LT(kept, file.size() + 64 * 1024);
#endif
        // Size, transparency, copying and saving are checked before the image is asked for,
        // because that request decodes the pixels.
        EXPECT_EQ(QSize(graphic.Width(), graphic.Height()), QSize(2000, 1500));
        EXPECT_EQ(graphic.Transparent(), c.Alpha);
        const std::unique_ptr<TGraphic> copy = CopyGraphic(graphic);
        EXPECT_EQ(copy->WriteData(), graphic.WriteData());
        QBuffer saved;
        saved.open(QIODevice::WriteOnly);
        ASSERT_TRUE(graphic.SaveToStream(saved));
        EXPECT_EQ(saved.data(), file);

        // The first request for the pixels. What was read from the header must still hold
        // afterwards.
        EXPECT_EQ(graphic.Image().size(), QSize(2000, 1500));
        const QRgb red = graphic.Image().pixel(10, 10);
        // JPEG loses precision, so the red is checked within a margin and not for an exact value.
        EXPECT_TRUE(qRed(red) > 240 && qGreen(red) < 16 && qBlue(red) < 16) << std::hex << red;
        EXPECT_EQ(graphic.Transparent(), c.Alpha);
        // This point near the right edge is fully transparent in the file with alpha and opaque in
        // the others.
        EXPECT_EQ(qAlpha(graphic.Image().pixel(1900, 10)), c.Alpha ? 0 : 255);
        EXPECT_EQ(QSize(copy->Width(), copy->Height()), QSize(2000, 1500));
        // Emptying the buffer does not move its position, so it is also set back to the start
        // before the second save.
        saved.buffer().clear();
        saved.seek(0);
        ASSERT_TRUE(graphic.SaveToStream(saved));
        EXPECT_EQ(saved.data(), file);

        // New pixels replace the file.
        graphic.SetImage(QImage(4, 2, QImage::Format_RGB32));
        EXPECT_EQ(QSize(graphic.Width(), graphic.Height()), QSize(4, 2));
        // The copy still holds the original file, so it serves as the reference for the changed
        // graphic.
        EXPECT_NE(graphic.WriteData(), copy->WriteData());
    }
}

TEST_F(GraphicTest, PaletteReducesTheColoursAndJpegGoesToEightBits)
{
    TJPEGImage jpeg;
    QImage pixels(2, 1, QImage::Format_RGB32);
    pixels.setPixel(0, 0, qRgb(250, 10, 10));
    pixels.setPixel(1, 0, qRgb(10, 10, 240));
    jpeg.SetImage(pixels);
    // Without a palette the image keeps its colours and its depth.
    SetGraphicPalette(jpeg, nullptr);
    EXPECT_FALSE(jpeg.Is8Bit());
    const TDVLogPalette palette{qRgb(255, 0, 0), qRgb(0, 0, 255)};
    SetGraphicPalette(jpeg, &palette);
    EXPECT_TRUE(jpeg.Is8Bit());
    // Each pixel takes the nearest palette entry: 250, 10, 10 becomes pure red and 10, 10, 240
    // pure blue.
    EXPECT_EQ(jpeg.Image().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(jpeg.Image().pixel(1, 0), qRgb(0, 0, 255));
}

TEST_F(GraphicTest, DrawToDeviceScalesAndDrawsOnlyBitmapsWithoutStretchDraw)
{
    TDVDeviceResolution res;
    // Twice the default screen resolution of 96, so each screen pixel covers 2 x 2 device pixels.
    res.DevicePpiX = res.DevicePpiY = 192;
    const auto bitmap = MarkedBitmap(4, 3, qRgb(0, 128, 0), qRgb(0, 128, 0));
    bitmap->SetTransparent(true); // a device-independent copy ignores transparency
    // With -1 for width and height the graphic's own size is used: 8 x 6 device pixels, covering x
    // from 2 to 9 and y from 2 to 7.
    PaintWith([&](bv::platform::Canvas &canvas) { DrawGraphicToDevice(canvas, 2, 2, false, *bitmap, res, -1, -1); });
    EXPECT_EQ(At(2, 2), 0x008000u);
    EXPECT_EQ(At(9, 7), 0x008000u); // 4 x 3 screen pixels are 8 x 6 on the device
    EXPECT_FALSE(IsInk(10, 7));
    EXPECT_FALSE(IsInk(9, 8));

    TIcon icon;
    icon.SetImage(bitmap->Image());
    PaintWith([&](bv::platform::Canvas &canvas) { DrawGraphicToDevice(canvas, 30, 2, false, icon, res, 5, 5); });
    EXPECT_FALSE(IsInk(31, 3)); // skipped without stretch drawing
    // The given size of 5 x 5 is in screen pixels and is doubled, so the icon ends at x 39 and y
    // 11.
    PaintWith([&](bv::platform::Canvas &canvas) { DrawGraphicToDevice(canvas, 30, 2, true, icon, res, 5, 5); });
    EXPECT_TRUE(IsInk(39, 11)); // stretched over 10 x 10
    EXPECT_FALSE(IsInk(40, 12));
}

TEST_F(GraphicTest, PictureHoldsCopies)
{
    TPicture picture;
    EXPECT_EQ(picture.Graphic(), nullptr);
    const auto bitmap = MarkedBitmap(3, 3, qRgb(1, 1, 1), qRgb(2, 2, 2));
    picture.SetGraphic(bitmap.get());
    ASSERT_NE(picture.Graphic(), nullptr);
    // The picture holds an object of its own, and the caller's bitmap stays with the caller.
    EXPECT_NE(picture.Graphic(), bitmap.get());
    EXPECT_EQ(picture.Width(), 3);
    TGraphic *held = picture.Graphic();
    // Handing back the held graphic must not replace it, so the pointer taken before stays valid.
    picture.SetGraphic(held); // its own graphic: unchanged
    EXPECT_EQ(picture.Graphic(), held);

    TPicture other;
    other.Assign(picture);
    EXPECT_EQ(other.Graphic()->Image(), bitmap->Image());
    // Null empties the picture, whose size then reads as 0.
    other.SetGraphic(nullptr);
    EXPECT_EQ(other.Graphic(), nullptr);
    EXPECT_EQ(other.Height(), 0);
}

} // namespace
} // namespace dv
