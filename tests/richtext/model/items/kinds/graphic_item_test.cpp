/*
 * Exercises the picture items: their sizes, painting, printing, native records, RTF and HTML. Most
 * tests hand a small one-colour graphic to an item, change a few properties and check the result
 * as pixels, record lines or markup, so that single pixels can prove positions. Records are saved
 * and read into a fresh item, with a KindsDocument holding the options, the host's answers and the
 * warnings between the two steps. One test swaps the global PNG class used for RTF and must put it
 * back, because the other RTF output depends on it.
 */
#include "kinds_test_document.h"

#include "support/metafile_bytes.h"

#include "platform/canvas.h"
#include "richtext/model/document/graphic_formats.h"
#include "richtext/model/draw/draw_line_info.h"
#include "richtext/model/draw/metafile.h"
#include "richtext/model/draw/metafile_recording.h"
#include "richtext/model/draw/picture.h"
#include "richtext/model/items/dvf_extra_properties.h"
#include "richtext/model/items/kinds/dvf_item_record.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/model/items/kinds/html_item_helpers.h"
#include "richtext/model/items/kinds/picture_rtf.h"
#include "richtext/model/items/kinds/rect_item_drawing.h"
#include "richtext/model/items/page_split.h"

#include <QBuffer>
#include <QPainter>
#include <QtEndian>

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::KindsDocument;
using testing::Lines;

// Makes a bitmap filled with one colour, so that one pixel tells whether the picture covers a
// spot. The result is typed as TGraphic but is a TBitmap, which the static casts in later tests
// rely on.
std::unique_ptr<TGraphic> Bitmap(int width, int height, QColor color = Qt::red)
{
    auto bitmap = std::make_unique<TBitmap>();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    bitmap->SetImage(image);
    return bitmap;
}

// The picture's own RTF written with those RTF options.
QByteArray PictureRTF(const TDVGraphicItemInfo &picture, uint8_t rtfOptions = 0)
{
    KindsDocument document;
    document.RTFOptions = rtfOptions;
    TDVRTFTables tables;
    return testing::ItemRTF(picture, document, tables);
}

// Collects what a writer callback sends to a device, for item methods that write to a stream
// instead of returning bytes.
QByteArray Written(const std::function<void(QIODevice &)> &write)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    write(buffer);
    return data;
}

TEST(TDVGraphicItemInfo, SizesFollowTheStretchedValuesThatAreSet)
{
    TDVGraphicItemInfo picture(nullptr, Bitmap(100, 50), 0);
    EXPECT_EQ(picture.StyleNo, dvsPicture);
    EXPECT_EQ(picture.Spacing, 0);
    // Width and height are stretched separately: a value left at 0 means the picture's own size,
    // so the height stays 50.
    picture.StretchedWidth = 200;
    EXPECT_EQ(picture.GetImageWidth(nullptr), 200);
    EXPECT_EQ(picture.GetImageHeight(nullptr), 50);
    picture.Spacing = 3;
    // Spacing counts on both sides: 200 + 2 x 3 = 206 and 50 + 2 x 3 = 56.
    EXPECT_EQ(picture.GetWidth(), 206);
    EXPECT_EQ(picture.GetHeight(), 56);
    TDVDeviceResolution printer;
    printer.DevicePpiX = 192;
    EXPECT_EQ(picture.GetMinWidth(nullptr, nullptr, nullptr), 206);
    // Without a device the minimum is in screen pixels. At 192 dots per inch the 206 doubles to
    // 412.
    EXPECT_EQ(picture.GetMinWidth(&printer, nullptr, nullptr), 412);
    TDVGraphicItemInfo empty(nullptr);
    EXPECT_EQ(empty.GetImageWidth(nullptr), 0);
    // The default spacing is 1, and only the constructor that takes a graphic was given 0 above.
    // The record tests depend on this difference.
    EXPECT_EQ(empty.Spacing, 1);
}

TEST(TDVGraphicItemInfo, AnswersItsQuestions)
{
    TDVGraphicItemInfo picture(nullptr, Bitmap(10, 10), 0);
    TDVGraphicItemInfo empty(nullptr);
    TDVGraphicItemInfo icon(nullptr, std::make_unique<TIcon>(), 0);
    TDVHotGraphicItemInfo hot(nullptr, Bitmap(10, 10), 0);
    EXPECT_TRUE(picture.GetBoolProperty(dvbpValid));
    EXPECT_FALSE(empty.GetBoolProperty(dvbpValid));
    EXPECT_TRUE(picture.GetBoolProperty(dvbpClickSelect));
    EXPECT_TRUE(picture.GetBoolProperty(dvbpResizable));
    // An icon refuses resizing although it is a picture item like the bitmap.
    EXPECT_FALSE(icon.GetBoolProperty(dvbpResizable));
    EXPECT_FALSE(picture.GetBoolProperty(dvbpResizeHandlesOutside));
    EXPECT_TRUE(picture.GetBoolPropertyEx(dvbpPrintToBMP, nullptr));
    // These three answers are what sets a hot picture apart from a plain one here.
    for (int code : {dvbpJump, dvbpAllowsFocus, dvbpXORFocus}) {
        EXPECT_FALSE(picture.GetBoolPropertyEx(code, nullptr)) << code;
        EXPECT_TRUE(hot.GetBoolPropertyEx(code, nullptr)) << code;
    }
    EXPECT_EQ(hot.StyleNo, dvsHotPicture);
    EXPECT_TRUE(hot.InheritsFrom(&TDVGraphicItemInfo::ClassInfo));
}

TEST(TDVGraphicItemInfo, PaintsStretchedPictureAndItsFrames)
{
    QImage target(300, 100, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    bv::platform::Canvas canvas(&painter);
    TDVStyle style;
    // Three different colours let a pixel tell which frame was drawn. The active colour applies
    // with the focus, the inactive one without it.
    style.CurrentItemColor = bv::clLime;
    style.SelColor = bv::clBlue;
    style.InactiveSelColor = bv::clNone;
    TDVGraphicItemInfo picture(nullptr, Bitmap(100, 50), 0);
    picture.StretchedWidth = 200;
    picture.Spacing = 2;
    TDVDrawLineInfo drawItem;
    picture.Paint(10, 10, canvas, dvisCurrent | dvisSelected | dvisFocused, &style, drawItem);
    // Ending the painter finishes the drawing before the pixels are read.
    painter.end();
    // The picture box starts at (12, 12) and is 200 x 50.
    EXPECT_EQ(target.pixelColor(12, 12), QColor(Qt::red));
    // The last picture pixel is 12 + 200 - 1 = 211 across and 12 + 50 - 1 = 61 down. Columns 212
    // and 213 are the spacing on the right.
    EXPECT_EQ(target.pixelColor(211, 61), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(212, 30), QColor(Qt::white));
    // Current-item frame one pixel outside the item, selection frame on its edge.
    EXPECT_EQ(target.pixelColor(9, 30), QColor(0, 255, 0));
    // The item covers columns 10 to 213, so a frame one pixel outside it lies on 9 and 214, and a
    // frame on its edge on 10 and 213.
    EXPECT_EQ(target.pixelColor(214, 30), QColor(0, 255, 0));
    EXPECT_EQ(target.pixelColor(10, 30), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(213, 30), QColor(Qt::blue));

    // Without the focus the inactive colour counts: clNone draws no selection frame.
    QImage second(300, 100, QImage::Format_RGB32);
    second.fill(Qt::white);
    QPainter painter2(&second);
    bv::platform::Canvas canvas2(&painter2);
    picture.Paint(10, 10, canvas2, dvisSelected, &style, drawItem);
    painter2.end();
    EXPECT_EQ(second.pixelColor(10, 30), QColor(Qt::white));
}

TEST(TDVGraphicItemInfo, PrintsIntoBitmapWholeOrByPagePart)
{
    TDVGraphicItemInfo picture(nullptr, Bitmap(20, 40), 0);
    QImage bitmap(20, 40, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    // A part number of -1 asks for the whole picture, and no print info is needed then.
    EXPECT_TRUE(picture.PrintToBitmap(bitmap, false, nullptr, dvcmColor, -1, nullptr));
    EXPECT_EQ(bitmap.pixelColor(19, 39), QColor(Qt::red));

    // A stretched size that differs: the bitmap takes the picture's own size, the painter scales it.
    picture.StretchedHeight = 80;
    QImage small(5, 5, QImage::Format_RGB32);
    EXPECT_TRUE(picture.PrintToBitmap(small, false, nullptr, dvcmColor, -1, nullptr));
    EXPECT_EQ(small.size(), QSize(20, 40));

    // The second page part shows the slice below the first part's image top.
    picture.StretchedHeight = 0;
    QImage source(20, 40, QImage::Format_RGB32);
    source.fill(Qt::red);
    // The temporary painter ends with this statement, so the image is finished before it is handed
    // to the picture. Rows 0 to 19 stay red and rows 20 to 39 turn green.
    QPainter(&source).fillRect(0, 20, 20, 20, Qt::green);
    picture.GetGraphic()->SetImage(source);
    TDVMultiImagePrintInfo info(TDVDeviceResolution{}, &picture);
    auto first = std::make_unique<TDVImagePrintPart>();
    auto second = std::make_unique<TDVImagePrintPart>();
    // Part 1 starts 20 rows down in the image, so the picture is drawn at -20 and its green half
    // lands at the top of the 20-row bitmap.
    second->ImageTop = 20;
    info.PartsList.Add(std::move(first));
    info.PartsList.Add(std::move(second));
    QImage part(20, 20, QImage::Format_RGB32);
    EXPECT_TRUE(picture.PrintToBitmap(part, false, nullptr, dvcmColor, 1, &info));
    EXPECT_EQ(part.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(ImagePartTop(&info, 1), -20);
    EXPECT_EQ(ImagePartTop(&info, -1), 0);

    // A whole picture given a smaller bitmap (the page shows it shrunk) is drawn into it whole, scaled.
    QImage shrunk(10, 20, QImage::Format_RGB32);
    shrunk.fill(Qt::white);
    // With no stretched size set, the bitmap keeps the size it came with, unlike the stretched
    // case above where it was resized.
    EXPECT_TRUE(picture.PrintToBitmap(shrunk, false, nullptr, dvcmColor, -1, nullptr));
    EXPECT_EQ(shrunk.size(), QSize(10, 20));
    // At half size, row 2 shows source row 4 or so, in the red half, and row 17 shows about row
    // 34, in the green half.
    EXPECT_EQ(shrunk.pixelColor(9, 2), QColor(Qt::red));
    EXPECT_EQ(shrunk.pixelColor(9, 17), QColor(Qt::green));
}

TEST(TDVGraphicItemInfo, PrintingDrawItemMayBeCutOnlyWithMinimumHeight)
{
    TDVGraphicItemInfo picture(nullptr, Bitmap(20, 40), 0);
    TDVDeviceResolution printer;
    printer.DevicePpiX = 192;
    printer.DevicePpiY = 288;
    // With no minimum height on a page the picture gets an ordinary draw item that cannot be
    // split.
    EXPECT_EQ(dynamic_cast<TDVMultiImagePrintInfo *>(picture.CreatePrintingDrawItem(nullptr, printer).get()), nullptr);
    picture.MinHeightOnPage = 10;
    // The draw item is held in a variable because multi points into it. The null checks before and
    // after can use a temporary, as they never look inside.
    auto drawItem = picture.CreatePrintingDrawItem(nullptr, printer);
    auto *multi = dynamic_cast<TDVMultiImagePrintInfo *>(drawItem.get());
    ASSERT_NE(multi, nullptr);
    // The device size is scaled on each axis by itself: 20 x 192 / 96 = 40 across and 40 x 288 /
    // 96 = 120 down.
    EXPECT_EQ(multi->Width, 40);
    EXPECT_EQ(multi->Height, 120);
    // A stretched height rules out cutting even though the minimum height is still set.
    picture.StretchedHeight = 30;
    EXPECT_EQ(dynamic_cast<TDVMultiImagePrintInfo *>(picture.CreatePrintingDrawItem(nullptr, printer).get()), nullptr);
}

TEST(TDVGraphicItemInfo, MetafilePrintsItselfWholeInsteadOfThroughABitmap)
{
    // A metafile of 20 x 40 pixels (at 96 per inch) that draws a red picture.
    const std::unique_ptr<TMetafile> metafile = DrawIntoMetafile(*Bitmap(20, 40), 20, 40, 529, 1058, true);
    ASSERT_NE(metafile, nullptr);
    // The item takes ownership of its graphic, so each item gets a copy and the original remains
    // for the next one.
    TDVGraphicItemInfo picture(nullptr, CopyGraphic(*metafile), 0);
    EXPECT_FALSE(picture.GetBoolPropertyEx(dvbpPrintToBMP, nullptr));
    TDVHotGraphicItemInfo hot(nullptr, CopyGraphic(*metafile), 0);
    EXPECT_FALSE(hot.GetBoolPropertyEx(dvbpPrintToBMP, nullptr));
    // Never cut over pages, whatever its minimum height on a page.
    picture.MinHeightOnPage = 10;
    TDVDeviceResolution printer;
    printer.ScreenPpiX = printer.ScreenPpiY = 96;
    printer.DevicePpiX = printer.DevicePpiY = 192;
    EXPECT_EQ(dynamic_cast<TDVMultiImagePrintInfo *>(picture.CreatePrintingDrawItem(nullptr, printer).get()), nullptr);

    // Printed at twice the screen's resolution: spacing and size doubled, nothing outside its box.
    picture.Spacing = 2;
    // Spacing 2 becomes 4, so the box starts at 10 + 4 = 14. The size 20 x 40 becomes 40 x 80,
    // which puts the last pixel at (53, 93).
    QImage page(100, 120, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The inner block destroys canvas and painter before the page is read.
        QPainter painter(&page);
        bv::platform::Canvas canvas(&painter);
        picture.Print(canvas, 10, 10, 0, false, false, printer, nullptr, -1, dvcmColor, nullptr);
    }
    EXPECT_EQ(page.pixelColor(14, 14), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(53, 93), QColor(Qt::red));
    // One pixel beyond the left, right and bottom edges must be white, which catches a metafile
    // drawn too large or out of place.
    EXPECT_EQ(page.pixelColor(13, 30), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(54, 30), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(30, 94), QColor(Qt::white));
}

TEST(TDVGraphicItemInfo, AssignCopiesThePictureButKeepsTheAnimationInterval)
{
    TDVGraphicItemInfo source(nullptr, Bitmap(30, 10), 1);
    source.Alt = "alt";
    source.ImageFileName = "a.bmp";
    source.StretchedWidth = 60;
    source.NoHTMLImageSize = true;
    source.AnimationInterval = 100;
    TDVGraphicItemInfo target(nullptr);
    // The target starts with an interval of its own, so that both a copied value (100) and a reset
    // one would be noticed.
    target.AnimationInterval = 7;
    target.AssignProperties(source);
    EXPECT_EQ(target.Alt, "alt");
    EXPECT_EQ(target.ImageFileName, "a.bmp");
    EXPECT_EQ(target.StretchedWidth, 60);
    EXPECT_TRUE(target.NoHTMLImageSize);
    EXPECT_EQ(target.AnimationInterval, 7);
    EXPECT_EQ(target.VAlign, 1);
    ASSERT_NE(target.GetGraphic(), nullptr);
    // The picture itself is duplicated: the target owns a different object with the same width, so
    // the two items can change or die independently.
    EXPECT_NE(target.GetGraphic(), source.GetGraphic());
    EXPECT_EQ(target.GetGraphic()->Width(), 30);
}

TEST(TDVGraphicItemInfo, ExtraPropertiesCountWhatIsWrittenAndReadBack)
{
    // A picture made with its graphic has spacing 0, which differs from the rect item's default.
    TDVGraphicItemInfo picture(nullptr, Bitmap(10, 10), 0);
    // The one line is the spacing, written because 0 differs from the default of 1.
    EXPECT_EQ(picture.GetDVFExtraPropertyCount(), 1);
    picture.StretchedWidth = 20;
    picture.StretchedHeight = 30;
    picture.MinHeightOnPage = 5;
    picture.NoHTMLImageSize = true;
    picture.AnimationInterval = 40;
    // Transparency brings two lines, the flag and the mode. Together with the other eight
    // properties that makes the ten lines below, and the reported count must match because the
    // record header is built on such counts.
    static_cast<TBitmap *>(picture.GetGraphic())->SetTransparent(true);
    picture.ImageFileName = "f.png";
    picture.Alt = "a";
    picture.Spacing = 4;
    const QByteArray data = Written([&](QIODevice &stream) { picture.SaveDVFExtraProperties(stream); });
    const auto lines = Lines(data);
    EXPECT_EQ(static_cast<int>(lines.size()), picture.GetDVFExtraPropertyCount());
    EXPECT_EQ(lines, (std::vector<QByteArray>{"spacing=4", "width=20", "height=30", "minheightonpage=5", "nohtmlsize=1",
                                              "ainterval=40", "transparent=1", "tmode=0", "filename=f.png", "alt=a"}));
    // The reader already holds a bitmap, since the transparency lines are accepted only by a
    // bitmap.
    TDVGraphicItemInfo read(nullptr, Bitmap(10, 10), 0);
    for (const QByteArray &line : lines)
        read.ReadDVFExtraProperty(line);
    EXPECT_EQ(read.GetDVFExtraPropertyCount(), picture.GetDVFExtraPropertyCount());
    EXPECT_TRUE(static_cast<TBitmap *>(read.GetGraphic())->Transparent());
    // A fixed colour adds its line.
    static_cast<TBitmap *>(picture.GetGraphic())->SetTransparentColor(0x123456);
    const auto fixedLines = Lines(Written([&](QIODevice &stream) { picture.SaveDVFExtraProperties(stream); }));
    EXPECT_EQ(static_cast<int>(fixedLines.size()), picture.GetDVFExtraPropertyCount());
    // Six lines, spacing to ainterval, come before the transparency lines, hence the range from
    // index 6 up to but not including 9.
    EXPECT_EQ(std::vector<QByteArray>(fixedLines.begin() + 6, fixedLines.begin() + 9),
              (std::vector<QByteArray>{"transparent=1", "tmode=1", "tcolor=1193046"}));
}

TEST(TDVGraphicItemInfo, TransparencyLinesAreRefusedWhenTheyDoNotFitThePicture)
{
    // One property set on one kind of picture. Accepted is the result expected from setting it,
    // and for a bitmap the property can be read back even when the new value was refused.
    struct Case
    {
        int Number;
        int Value;
        bool Bitmap;
        bool Accepted;
    };
    const Case cases[] = {
        {dvepTransparentMode, tmFixed, true, true},   {dvepTransparentMode, tmAuto, true, true},
        {dvepTransparentMode, 2, true, false},        {dvepTransparentMode, -1, true, false},
        {dvepTransparentColor, 0x00FF00, true, true}, {dvepTransparent, 1, false, false},
        {dvepTransparentMode, tmFixed, false, false}, {dvepTransparentColor, 0x00FF00, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.Number) + "=" + std::to_string(c.Value) + (c.Bitmap ? " bitmap" : " jpeg"));
        TDVGraphicItemInfo picture(nullptr, c.Bitmap ? Bitmap(2, 2) : std::make_unique<TJPEGImage>(), 0);
        EXPECT_EQ(picture.SetIntProperty(c.Number, c.Value), c.Accepted);
        // Starts at a value none of the cases uses, so that an answer left unwritten would not
        // pass for a correct one.
        int value = -5;
        EXPECT_EQ(picture.GetIntProperty(c.Number, value), c.Bitmap);
        if (c.Accepted) {
            EXPECT_EQ(value, c.Value);
        } else if (c.Bitmap) {
            // A refused mode leaves the bitmap in automatic mode.
            EXPECT_EQ(static_cast<TBitmap *>(picture.GetGraphic())->TransparentMode(), tmAuto);
        }
    }
}

TEST(TDVGraphicItemInfo, NativeRecordRoundTripsThePictureAsHexOrWithoutBody)
{
    KindsDocument document;
    document.DVFOptions = dvfoSavePicturesBody;
    TDVGraphicItemInfo picture(nullptr, Bitmap(4, 3, Qt::blue), 1);
    picture.Alt = "x";
    picture.SetContinuesPara(true);
    const QByteArray data = testing::SavedRecord(picture, document, 2, "pic");
    const auto lines = Lines(data);
    ASSERT_EQ(lines.size(), 6u);
    // The header's second number counts the five lines after it: name, class, two extra properties
    // and the picture data. The 2 is the paragraph number passed to SavedRecord.
    EXPECT_EQ(lines[0], "-3 5 2 1 0 0 1");
    EXPECT_EQ(lines[1], "pic");
    EXPECT_EQ(lines[2], "TBitmap");
    EXPECT_EQ(lines[3], "spacing=0");
    EXPECT_EQ(lines[4], "alt=x");
    TDVGraphicItemInfo read(nullptr);
    ASSERT_TRUE(testing::ReadRecord(read, document, lines, dvfrtText));
    ASSERT_NE(read.GetGraphic(), nullptr);
    // The last pixel of the 4 x 3 picture proves that the whole image came back, not just its
    // first rows.
    EXPECT_EQ(read.GetGraphic()->Image().pixelColor(3, 2), QColor(Qt::blue));
    EXPECT_EQ(read.Alt, "x");
    EXPECT_EQ(document.Warnings, 0);

    // Without the body option: name and extra properties, read type 1; continuing records keep option 1 only.
    document.DVFOptions = 0;
    // The item continues its paragraph, so the page break must not show up: the options number
    // stays 1, and the paragraph is written as -1.
    picture.SetPageBreakBefore(true);
    const auto bodyless = Lines(testing::SavedRecord(picture, document, 2, "pic", true));
    EXPECT_EQ(bodyless, (std::vector<QByteArray>{"-3 3 -1 1 1 0 1", "pic", "spacing=0", "alt=x"}));
    // Read back, the host supplies the picture by the name; a file name read while it is missing is asked too.
    TDVGraphicItemInfo supplied(nullptr);
    // The record's name is asked for first. As it yields no picture, the filename line leads to a
    // second request, and order matters because the second depends on the first having failed.
    ASSERT_TRUE(testing::ReadRecord(supplied, document, {"", "unknown", "filename=known", "alt=x"}, dvfrtNoBody));
    EXPECT_EQ(document.PicturesAsked, (std::vector<QByteArray>{"unknown", "known"}));
    ASSERT_NE(supplied.GetGraphic(), nullptr);
    EXPECT_EQ(supplied.GetGraphic()->Width(), 3);
}

TEST(TDVGraphicItemInfo, NativeRecordInBinaryBlock)
{
    KindsDocument document;
    document.DVFOptions = dvfoSavePicturesBody | dvfoSaveBinary;
    TDVGraphicItemInfo picture(nullptr, Bitmap(2, 2, Qt::green), 0);
    // Spacing at its default writes no line, which leaves exactly three after the header: an empty
    // name, the class and the block.
    picture.Spacing = 1;
    const QByteArray data = testing::SavedRecord(picture, document);
    const QByteArray prefix = "-3 3 0 0 2 0 0\r\n\r\nTBitmap\r\n";
    ASSERT_TRUE(data.startsWith(prefix));
    const QByteArray block = data.mid(prefix.size());
    // The block opens with a four-byte little-endian length that does not count itself, hence the
    // + 4 in the size check.
    const quint32 size = qFromLittleEndian<quint32>(block.constData());
    ASSERT_EQ(block.size(), static_cast<qsizetype>(size) + 4);
    TDVGraphicItemInfo read(nullptr);
    QByteArray name;
    // Name, mode and state are passed by reference and carry the progress from one line to the
    // next, so the three calls must share them and come in record order.
    int readMode = 0;
    int readState = 0;
    EXPECT_TRUE(read.ReadDVFLine("", &document, dvfrtBinary, 0, 3, name, readMode, readState));
    EXPECT_TRUE(read.ReadDVFLine("TBitmap", &document, dvfrtBinary, 1, 3, name, readMode, readState));
    // After the class line the mode tells the caller that the next piece is raw bytes and not a
    // text line.
    EXPECT_EQ(readMode, dvfrmBinary);
    // The item gets the data without its length field. Once it is read, the mode asks the caller
    // to skip what is left of the record.
    EXPECT_TRUE(read.ReadDVFLine(block.mid(4), &document, dvfrtBinary, 2, 3, name, readMode, readState));
    EXPECT_EQ(readMode, dvfrmSkipRest);
    EXPECT_EQ(read.GetGraphic()->Image().pixelColor(1, 1), QColor(Qt::green));
}

// Every graphic class the library registers comes back from a native record as the same class with the same
// picture.
TEST(TDVGraphicItemInfo, NativeRecordKeepsEveryRegisteredPictureClass)
{
    // Alpha 40 makes the PNG partly transparent, so a class that lost the alpha channel on the way
    // would give different stream data.
    QImage translucent(3, 2, QImage::Format_ARGB32);
    translucent.fill(QColor(10, 20, 30, 40));
    std::vector<std::unique_ptr<TGraphic>> graphics;
    graphics.push_back(std::make_unique<TPngImage>());
    graphics.back()->SetImage(translucent);
    for (const QByteArray &bytes : {testing::EnhancedMetafileBytes(), testing::WindowsMetafileBytes()}) {
        graphics.push_back(std::make_unique<TMetafile>());
        ASSERT_TRUE(LoadGraphicFromData(bytes, *graphics.back()));
    }
    for (const std::unique_ptr<TGraphic> &graphic : graphics) {
        SCOPED_TRACE(graphic->ClassName().toStdString());
        KindsDocument document;
        document.DVFOptions = dvfoSavePicturesBody;
        TDVGraphicItemInfo picture(nullptr, CopyGraphic(*graphic), 0);
        const auto lines = Lines(testing::SavedRecord(picture, document));
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[2], graphic->ClassName().toLatin1());
        TDVGraphicItemInfo read(nullptr);
        ASSERT_TRUE(testing::ReadRecord(read, document, lines, dvfrtText));
        EXPECT_EQ(document.Warnings, 0);
        ASSERT_NE(read.GetGraphic(), nullptr);
        EXPECT_EQ(read.GetGraphic()->ClassName(), graphic->ClassName());
        // Comparing the stream bytes is stricter than comparing pixels: the data must come back
        // unchanged, metafile records included.
        EXPECT_EQ(GraphicStreamData(*read.GetGraphic()), GraphicStreamData(*graphic));
    }
}

TEST(TDVGraphicItemInfo, ReadingUnknownClassesAndBadDataWarns)
{
    KindsDocument document;
    QByteArray name;
    int readMode = 0;
    int readState = 0;
    TDVGraphicItemInfo unknown(nullptr);
    EXPECT_FALSE(unknown.ReadDVFLine("TMetafileX", &document, dvfrtText, 1, 3, name, readMode, readState));
    EXPECT_EQ(document.Warnings, dvfwUnknownPicFmt);
    document.DVFOptions = dvfoIgnoreUnknownPicFmt;
    // With the option set, the class line is accepted and the data line after it is swallowed, so
    // the rest of the record can be read while the item stays without a picture.
    EXPECT_TRUE(unknown.ReadDVFLine("TMetafileX", &document, dvfrtText, 1, 3, name, readMode, readState));
    EXPECT_TRUE(unknown.ReadDVFLine("00FF", &document, dvfrtText, 2, 3, name, readMode, readState));
    EXPECT_EQ(unknown.GetGraphic(), nullptr);

    // Data that is no bitmap: the style sheet's invalid picture stands in.
    document.Warnings = 0;
    TPicture invalid;
    invalid.TakeGraphic(Bitmap(7, 7));
    document.Style.SetInvalidPicture(&invalid);
    TDVGraphicItemInfo bad(nullptr);
    // The lower-case name still finds the bitmap class: class names in records are matched without
    // regard to case.
    EXPECT_TRUE(bad.ReadDVFLine("tbitmap", &document, dvfrtText, 1, 3, name, readMode, readState));
    // Bad picture data is a warning and not a failure, so the line still returns true.
    EXPECT_TRUE(bad.ReadDVFLine("4142ZZ", &document, dvfrtText, 2, 3, name, readMode, readState));
    EXPECT_EQ(document.Warnings, dvfwInvalidPicture);
    ASSERT_NE(bad.GetGraphic(), nullptr);
    EXPECT_EQ(bad.GetGraphic()->Width(), 7);
}

TEST(TDVGraphicItemInfo, RTFPictureGroups)
{
    TDVGraphicItemInfo picture(nullptr, Bitmap(100, 2), 0);
    // Only the width is stretched. The scale is 150 x 100 / 100 = 150 per cent, and no vertical
    // scale is written at the start of the group.
    picture.StretchedWidth = 150;
    const QByteArray rtf = PictureRTF(picture);
    EXPECT_TRUE(rtf.startsWith("{\\pict\\picscalex150\\dibitmap0\\wbmwidthbytes")) << rtf.left(60).constData();
    // The goal sizes are in twips, 1440 / 96 = 15 for each pixel: 100 x 15 = 1500 and 2 x 15 = 30.
    // They use the picture's own size, as the stretching is in the scale.
    EXPECT_TRUE(rtf.contains("\\picw100\\pich2\\picwgoal1500\\pichgoal30 ")) << rtf.left(120).constData();
    EXPECT_TRUE(rtf.endsWith('}'));
    // The file header (14 bytes) is left out: the data starts with the info header's size, 40 or more.
    const qsizetype dataStart = rtf.indexOf("pichgoal30 ") + 11;
    // Eight hex digits are four bytes, the little-endian size that opens the info header. With the
    // file header still in place, the bytes here would be its BM signature.
    const QByteArray infoSize = QByteArray::fromHex(rtf.mid(dataStart, 8));
    EXPECT_GE(qFromLittleEndian<quint32>(infoSize.constData()), 40u);

    TDVGraphicItemInfo jpeg(nullptr, std::make_unique<TJPEGImage>(), 0);
    jpeg.GetGraphic()->SetImage(Bitmap(8, 8)->Image());
    // FFD8 is the marker that starts JPEG data, so the file's own bytes were written and not a
    // converted picture.
    EXPECT_TRUE(PictureRTF(jpeg, dvrtfSaveJpegAsJpeg).startsWith("{\\pict\\jpegblip\\picw8\\pich8 FFD8"));
    // Without the JPEG option: drawn into a Windows metafile of its pixel size, or into a bitmap.
    EXPECT_TRUE(PictureRTF(jpeg).startsWith("{\\pict\\wmetafile1\\picw8\\pich8\\picwgoal120\\pichgoal120 0100090000"));
    EXPECT_TRUE(PictureRTF(jpeg, dvrtfSaveBitmapDefault).startsWith("{\\pict\\dibitmap0"));
    // An item without a graphic writes nothing at all, not even an empty group.
    TDVGraphicItemInfo none(nullptr);
    EXPECT_TRUE(PictureRTF(none).isEmpty());
}

TEST(TDVGraphicItemInfo, RTFMetafilePicturesKeepTheirRecords)
{
    // The expected groups are built from the same bytes the metafiles are loaded from, so a record
    // that was redrawn or reordered on the way would fail. The Windows metafile is compared with
    // its bare records.
    const struct
    {
        const char *Name;
        QByteArray Bytes;
        QByteArray Group;
    } cases[] = {
        {"enhanced", testing::EnhancedMetafileBytes(),
         "{\\pict\\emfblip\\picw2646\\pich1323 " + testing::EnhancedMetafileBytes().toHex().toUpper() + "}"},
        {"Windows metafile without its placeable header", testing::WindowsMetafileBytes(),
         "{\\pict\\wmetafile8\\picw2540\\pich1270 " + testing::WindowsMetafileRecords().toHex().toUpper() + "}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        auto metafile = std::make_unique<TMetafile>();
        ASSERT_TRUE(LoadGraphicFromData(c.Bytes, *metafile));
        TDVGraphicItemInfo picture(nullptr, std::move(metafile), 0);
        EXPECT_EQ(PictureRTF(picture, 0), c.Group);
        // The options that choose a format for other pictures have no effect on a metafile, which
        // already has a form that RTF can hold.
        EXPECT_EQ(PictureRTF(picture, dvrtfSaveEMFDefault | dvrtfSaveBitmapDefault), c.Group);
    }
}

// A PNG picture class as a host may register it for RTF.
class TPngGraphic : public TGraphic
{
public:
    // The class record is a static made on first use, so its address stays the same for the whole
    // run. The test below stores that address in a global pointer.
    static const TGraphicClass &ClassInfo()
    {
        static const TGraphicClass info{QStringLiteral("TPngGraphic"),
                                        [] { return std::unique_ptr<TGraphic>(std::make_unique<TPngGraphic>()); }};
        return info;
    }
    const TGraphicClass &GraphicClass() const override { return ClassInfo(); }

protected:
    // Makes the class stream its image as PNG, which shows in the RTF below as the PNG signature
    // 89504E47.
    const char *StreamFormat() const override { return "PNG"; }
};

TEST(TDVGraphicItemInfo, RTFPNGPicturesAreThoseOfThePNGClassInForce)
{
    auto own = std::make_unique<TPngImage>();
    own->SetImage(Bitmap(5, 4)->Image());
    TDVGraphicItemInfo ownPicture(nullptr, std::move(own), 0);
    auto hosts = std::make_unique<TPngGraphic>();
    hosts->SetImage(Bitmap(5, 4)->Image());
    TDVGraphicItemInfo hostPicture(nullptr, std::move(hosts), 0);
    const auto rtfOf = [](const TDVGraphicItemInfo &picture) { return PictureRTF(picture); };

    // The library's own PNG class is in force from the start.
    EXPECT_TRUE(rtfOf(ownPicture).startsWith("{\\pict\\pngblip\\picw5\\pich4 89504E47"))
        << rtfOf(ownPicture).left(40).constData();
    // A host class that is not in force counts as an ordinary picture and is drawn into a
    // metafile, even though its data is PNG.
    EXPECT_TRUE(rtfOf(hostPicture).startsWith("{\\pict\\wmetafile1"));

    // A host that names its own class replaces it.
    const TGraphicClass *saved = RTFPNGGraphicClass;
    RTFPNGGraphicClass = &TPngGraphic::ClassInfo();
    // Both groups are written while the replacement is in force, and the global is restored before
    // anything is checked.
    const QByteArray hostRtf = rtfOf(hostPicture);
    const QByteArray ownRtf = rtfOf(ownPicture);
    RTFPNGGraphicClass = saved;
    EXPECT_TRUE(hostRtf.startsWith("{\\pict\\pngblip\\picw5\\pich4 89504E47")) << hostRtf.left(40).constData();
    // One PNG class is in force at a time, so the library's own class now takes the metafile
    // route.
    EXPECT_TRUE(ownRtf.startsWith("{\\pict\\wmetafile1"));
}

TEST(TDVGraphicItemInfo, HTMLImageElement)
{
    // Quotes appear only when the XHTML option and the last argument are both set. Alignment 0 is
    // the default and gives no attribute.
    EXPECT_EQ(GetHTMLAlignAttribute(1, dvsoXHTML, true), " align=\"middle\"");
    EXPECT_EQ(GetHTMLAlignAttribute(1, 0, true), " align=middle");
    EXPECT_EQ(GetHTMLAlignAttribute(1, dvsoXHTML, false), " align=middle");
    EXPECT_EQ(GetHTMLAlignAttribute(0, dvsoXHTML, true), "");

    TDVGraphicItemInfo picture(nullptr, Bitmap(30, 20), 1);
    // The attributes alone are a single blank although the alignment is 1: the align attribute is
    // added by the whole element, not here.
    EXPECT_EQ(picture.GetPictureHTMLAttributes(nullptr, 0, false, 1252), " ");
    // No location means no element, so a page never gets an image tag without a source.
    EXPECT_EQ(picture.HTMLImageElement("", nullptr, 0, false, 1252), "");
    picture.Spacing = 2;
    picture.SetHint("say \"hi\"");
    // Double quotes in the hint turn into single ones, as they would end the title attribute, and
    // the backslash in the location becomes a slash for use in a URL.
    EXPECT_EQ(picture.HTMLImageElement("img\\a.png", nullptr, dvsoNoBorderAttribute | dvsoImageSizes, false, 1252),
              "<img align=middle border=0 width=30 height=20 hspace=2 vspace=2 title=\"say 'hi'\" src=\"img/a.png\">");
    // The item's own flag wins over the option for image sizes, so width and height disappear.
    picture.NoHTMLImageSize = true;
    picture.SetHint({});
    // XHTML quotes every value, closes the element and writes alt even when it is empty. Clearing
    // the hint has removed the title.
    EXPECT_EQ(picture.HTMLImageElement("a.png", nullptr, dvsoImageSizes | dvsoXHTML, true, 1252),
              "<img align=\"middle\" alt=\"\" hspace=\"2\" vspace=\"2\" src=\"a.png\" />");
}

TEST(TDVGraphicItemInfo, PaletteCopiesComeAndGoWithTheAction)
{
    const TDVLogPalette palette{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->SetImage(Bitmap(4, 4)->Image());
    TDVGraphicItemInfo picture(nullptr, std::move(jpeg), 0);
    picture.UpdatePaletteInfo(dvpaCreateCopies, false, &palette);
    ASSERT_NE(picture.GetImageCopy(), nullptr);
    // The first kind of copy keeps the picture's own class, here JPEG.
    EXPECT_NE(dynamic_cast<TJPEGImage *>(picture.GetImageCopy()), nullptr);
    // A copy that exists stays unless a copy is forced.
    TGraphic *copy = picture.GetImageCopy();
    picture.UpdatePaletteInfo(dvpaCreateCopies, false, &palette);
    EXPECT_EQ(picture.GetImageCopy(), copy);
    // Forcing replaces the existing copy. This action makes a bitmap whatever the picture's class,
    // so the pointer kept above is not used after it.
    picture.UpdatePaletteInfo(dvpaCreateCopiesEx, true, &palette);
    auto *bitmap = dynamic_cast<TBitmap *>(picture.GetImageCopy());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(bitmap->IgnorePalette());
    // Assigning a palette needs no separate copy, so the one in place is dropped.
    picture.UpdatePaletteInfo(dvpaAssignPalette, false, &palette);
    EXPECT_EQ(picture.GetImageCopy(), nullptr);
    // Without a palette there is nothing to adapt the picture to, and the request leaves the item
    // without a copy.
    picture.UpdatePaletteInfo(dvpaCreateCopies, false, nullptr);
    EXPECT_EQ(picture.GetImageCopy(), nullptr);
}

// A host that can answer in both ways: with HostLocation empty it leaves saving to the default,
// otherwise it supplies that location and no file is written for it.
class HTMLImageDocument : public KindsDocument
{
public:
    QByteArray HostLocation;
    void HTMLSaveImage(TCustomDVData *, int, const QByteArray &, uint32_t, QByteArray &location,
                       bool &doDefault) override
    {
        doDefault = HostLocation.isEmpty();
        if (!doDefault)
            location = HostLocation;
    }
};

TEST(TDVGraphicItemInfo, HTMLLocationFromTheFileNameTheHostOrASavedFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The trailing slash makes this a folder prefix that can be cut from file names to get a path
    // relative to the page.
    const QByteArray path = folder.path().toLocal8Bit() + '/';
    HTMLImageDocument document;
    TDVGraphicItemInfo picture(nullptr, Bitmap(10, 10), 0);
    // The file need not exist: with the option set, the name alone gives the location, and
    // img/a.png is what remains after the page's folder.
    picture.ImageFileName = path + "img/a.png";
    EXPECT_EQ(ItemHTML(picture, &document, path, dvsoUseItemImageFileNames), "<img src=\"img/a.png\">");
    // Without the option and without a host the picture is saved beside the page.
    EXPECT_EQ(ItemHTML(picture, &document, path, 0), "<img src=\"img1.jpg\">");
    // The default saving must leave a real file under the name the page refers to. The temporary
    // folder is removed when the test ends.
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("img1.jpg")));
    document.HostLocation = "pics\\b.png";
    // The host's answer comes before the default saving, and its backslash is turned into a slash
    // as well.
    EXPECT_EQ(ItemHTML(picture, &document, path, 0), "<img src=\"pics/b.png\">");
    // A double quote in the alt text or the location cannot end the attribute.
    picture.Alt = "say \"hi\"";
    document.HostLocation = "a\".png";
    // Here the quotes are written as entities and keep their meaning, where the hint's quotes are
    // changed to single ones.
    EXPECT_EQ(ItemHTML(picture, &document, path, 0), "<img alt=\"say &quot;hi&quot;\" src=\"a&quot;.png\">");
}

} // namespace
} // namespace dv
