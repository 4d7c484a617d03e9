/*
 * Covers items that show a picture from an image list: the bullet, and the hotspot, which adds a
 * second picture for its hot state. An item holds a pointer to its list, but a record stores the
 * list's tag number, and on reading the document's DVFImageListNeeded turns that number back into
 * a pointer. The tests save a record, split it with Lines, pass the header to ReadHeaderExtra and,
 * for the bullet, the lines to ReadRecord. Painting, HTML and RTF output are checked directly on
 * pixels and text.
 */
#include "kinds_test_document.h"

#include "platform/canvas.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/draw_line_info.h"
#include "richtext/model/items/kinds/bullet_item_info.h"
#include "richtext/model/items/kinds/dvf_item_record.h"
#include "richtext/model/items/kinds/html_item_helpers.h"
#include "richtext/model/items/kinds/image_list.h"
#include "richtext/model/items/kinds/picture_rtf.h"
#include "richtext/model/items/kinds/rect_item_drawing.h"

#include <QBuffer>
#include <QPainter>

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::KindsDocument;
using testing::Lines;

// A document that hands out one image list by its Tag.
class ImageListDocument : public KindsDocument
{
public:
    TCustomImageList List{16, 12};
    TCustomImageList *DVFImageListNeeded(int imageListTag) override
    {
        // The list belongs to the document, so the items that receive this pointer must not use it
        // after the document is gone. An unknown tag gives null.
        return imageListTag == List.Tag ? &List : nullptr;
    }
};

QImage Filled(QColor color)
{
    QImage image(16, 12, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The name "b" becomes the line that follows the header.
QByteArray SavedRecord(const TDVBulletItemInfo &item, TCustomDVData &document)
{
    return testing::SavedRecord(item, document, 0, "b");
}

// The header line's fields after the tag, read back into item.
bool ReadHeaderExtra(TCustomDVItemInfo &item, TCustomDVData &document, const QByteArray &header)
{
    const QByteArrayList fields = header.split(' ');
    // Drops the six fields common to the records, so "-6 1 0 0 0 0 0 5" leaves "0 5": the list's
    // tag and the image index.
    const QByteArray extra = fields.mid(6).join(' ');
    int position = 0;
    return item.ReadDVFHeaderExtra(extra, position, &document);
}

TEST(TDVBulletItemInfo, SizesQuestionsAndPainting)
{
    TCustomImageList list(16, 12);
    list.Add(Filled(Qt::red));
    list.Add(Filled(Qt::green));
    TDVHotspotItemInfo hotspot(nullptr);
    // Without an image list the hotspot has nothing to draw and does not count as valid.
    EXPECT_FALSE(hotspot.GetBoolProperty(dvbpValid));
    hotspot.ImageList = &list;
    hotspot.ImageIndex = 0;
    hotspot.HotImageIndex = 1;
    hotspot.Spacing = 2;
    EXPECT_TRUE(hotspot.GetBoolProperty(dvbpValid));
    // Spacing is added on both sides: 16 + 2 * 2 = 20 wide and 12 + 2 * 2 = 16 high. At 192 pixels
    // per inch the width doubles to 40.
    EXPECT_EQ(hotspot.GetWidth(), 20);
    EXPECT_EQ(hotspot.GetHeight(), 16);
    TDVDeviceResolution printer;
    printer.DevicePpiX = 192;
    EXPECT_EQ(hotspot.GetMinWidth(&printer, nullptr, nullptr), 40);
    EXPECT_TRUE(hotspot.GetBoolPropertyEx(dvbpJump, nullptr));
    EXPECT_TRUE(hotspot.GetBoolPropertyEx(dvbpHotColdJump, nullptr));
    // With equal indexes the picture would not change under the mouse, so the hot and cold states
    // count as the same.
    hotspot.HotImageIndex = 0;
    EXPECT_FALSE(hotspot.GetBoolPropertyEx(dvbpHotColdJump, nullptr));
    hotspot.HotImageIndex = 1;

    TDVStyle style;
    style.CurrentItemColor = bv::clBlue;
    QImage target(40, 30, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    bv::platform::Canvas canvas(&painter);
    TDVDrawLineInfo drawItem;
    // dvisHot selects the green picture at index 1, and dvisCurrent draws the frame in
    // CurrentItemColor within the spacing.
    hotspot.Paint(0, 0, canvas, dvisHot | dvisCurrent, &style, drawItem);
    // Painting has to end before the pixels are read.
    painter.end();
    // The picture starts at the spacing, (2, 2), and its last pixel is (2 + 15, 2 + 11) = (17,
    // 13). Columns 0 and 19 are the outer edges of the 20 pixel width and show the frame.
    EXPECT_EQ(target.pixelColor(2, 2), QColor(Qt::green));
    EXPECT_EQ(target.pixelColor(17, 13), QColor(Qt::green));
    EXPECT_EQ(target.pixelColor(0, 5), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(19, 5), QColor(Qt::blue));
}

TEST(TDVBulletItemInfo, AltTextAddsOneExtraLineAndReadsBack)
{
    ImageListDocument document;
    document.List.Tag = 7;
    document.List.Add(Filled(Qt::red));
    document.List.Add(Filled(Qt::red));
    TDVBulletItemInfo bullet(nullptr);
    bullet.ImageList = &document.List;
    bullet.ImageIndex = 1;
    // Taken as a baseline, so the test does not depend on how many properties a bullet writes by
    // default.
    const int withoutAlt = bullet.GetDVFExtraPropertyCount();
    bullet.Alt = "dot";
    bullet.NoHTMLImageSize = true;
    EXPECT_EQ(bullet.GetDVFExtraPropertyCount(), withoutAlt + 2);
    const auto lines = Lines(SavedRecord(bullet, document));
    // The 3 counts the name line and two property lines; 7 and 1 at the end are the list's tag and
    // the image index.
    EXPECT_EQ(lines, (std::vector<QByteArray>{"-6 3 0 0 0 0 7 1", "b", "nohtmlsize=1", "alt=dot"}));

    TDVBulletItemInfo read(nullptr);
    ASSERT_TRUE(ReadHeaderExtra(read, document, lines[0]));
    ASSERT_TRUE(testing::ReadRecord(read, document, lines, dvfrtText));
    // The pointer comes back through the document, which matched tag 7 to its own list.
    EXPECT_EQ(read.ImageList, &document.List);
    EXPECT_EQ(read.ImageIndex, 1);
    EXPECT_EQ(read.Alt, "dot");
    EXPECT_TRUE(read.NoHTMLImageSize);
}

TEST(TDVBulletItemInfo, ImageIndexBeyondTheListWarnsAndFailsUnlessConverted)
{
    ImageListDocument document;
    document.List.Add(Filled(Qt::red));
    TDVBulletItemInfo bullet(nullptr);
    EXPECT_FALSE(ReadHeaderExtra(bullet, document, "-6 1 0 0 0 0 0 5"));
    // The list holds a single image, so index 5 is out of range: the read fails and the document
    // records the reason. With dvfoConvLargeImageIdxToZero the same header is accepted and the
    // index becomes 0.
    EXPECT_EQ(document.Warnings, dvfwConvLargeImageIdx);
    document.DVFOptions = dvfoConvLargeImageIdxToZero;
    EXPECT_TRUE(ReadHeaderExtra(bullet, document, "-6 1 0 0 0 0 0 5"));
    EXPECT_EQ(bullet.ImageIndex, 0);
    // A missing or malformed number fails the read.
    EXPECT_FALSE(ReadHeaderExtra(bullet, document, "-6 1 0 0 0 0 0"));
    EXPECT_FALSE(ReadHeaderExtra(bullet, document, "-6 1 0 0 0 0 0 x"));
    // Without an image list from the host the index is not checked; such a bullet is not valid.
    EXPECT_TRUE(ReadHeaderExtra(bullet, document, "-6 1 0 0 0 0 9 5"));
    EXPECT_FALSE(bullet.GetBoolProperty(dvbpValid));
}

TEST(TDVHotspotItemInfo, RecordHasOnlyTheNameLineAndTheHotIndex)
{
    ImageListDocument document;
    document.List.Add(Filled(Qt::red));
    document.List.Add(Filled(Qt::red));
    TDVHotspotItemInfo hotspot(nullptr);
    hotspot.ImageList = &document.List;
    hotspot.ImageIndex = 0;
    hotspot.HotImageIndex = 1;
    // The hint and the spacing have no place in a hotspot's record, which consists of the header
    // and the name line, so both are gone after saving.
    hotspot.SetHint("lost");
    hotspot.Spacing = 5;
    const auto lines = Lines(SavedRecord(hotspot, document));
    // The last three fields are the list's tag, the image index and the hot index.
    EXPECT_EQ(lines, (std::vector<QByteArray>{"-4 1 0 0 0 0 0 0 1", "b"}));
    TDVHotspotItemInfo read(nullptr);
    ASSERT_TRUE(ReadHeaderExtra(read, document, lines[0]));
    EXPECT_EQ(read.HotImageIndex, 1);
    // At the line's end the hot index equals the image index; the hot index is range-checked too.
    ASSERT_TRUE(ReadHeaderExtra(read, document, "-4 1 0 0 0 0 0 1"));
    EXPECT_EQ(read.HotImageIndex, 1);
    EXPECT_FALSE(ReadHeaderExtra(read, document, "-4 1 0 0 0 0 0 1 2"));
    // The failed read has already stored the index that is out of range, so a caller must not go
    // on using the item after a false result.
    EXPECT_EQ(read.GetImageIndex(true), 2);
    EXPECT_EQ(read.GetImageIndex(false), 1);
}

TEST(TDVBulletItemInfo, HTMLAndRTF)
{
    // Even with no attributes a space comes back, which keeps the neighbouring parts of the
    // element apart.
    EXPECT_EQ(GetBulletHTMLSizeAttributes(0, 16, 12, false, false), " ");
    EXPECT_EQ(GetBulletHTMLSizeAttributes(dvsoNoBorderAttribute | dvsoImageSizes, 16, 12, false, false),
              " border=0 width=16 height=12 ");
    // The fourth argument suppresses the sizes although the option asks for them.
    EXPECT_EQ(GetBulletHTMLSizeAttributes(dvsoImageSizes, 16, 12, true, false), " ");
    TCustomImageList list(16, 12);
    list.Add(Filled(Qt::red));
    TDVBulletItemInfo bullet(nullptr);
    bullet.ImageList = &list;
    bullet.Alt = "a";
    // Without a location from the host's image hook the image is saved beside the page, once per page.
    QTemporaryDir folder;
    // The images are written to disk, so the rest makes no sense without a folder. It is removed
    // along with its contents when the object goes out of scope.
    ASSERT_TRUE(folder.isValid());
    KindsDocument document;
    QByteArray html;
    QBuffer htmlBuffer(&html);
    htmlBuffer.open(QIODevice::WriteOnly);
    TDVHTMLBulletList bullets;
    TDVHTMLSaveContext context;
    context.Path = folder.path().toLocal8Bit();
    context.ImagePrefix = "b";
    // Remembers the images already saved for the page. The second SaveHTML finds its picture here,
    // reuses "b1.jpg" and leaves ImageNumber at 1.
    context.Bullets = &bullets;
    bullet.SaveHTML(htmlBuffer, &document, 0, {}, context);
    bullet.SaveHTML(htmlBuffer, &document, 0, {}, context);
    EXPECT_EQ(html,
              "<img  alt=\"a\" hspace=1 vspace=1 src=\"b1.jpg\"><img  alt=\"a\" hspace=1 vspace=1 src=\"b1.jpg\">");
    EXPECT_EQ(context.ImageNumber, 1);
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("b1.jpg")));
    // The location is text, not a format: "%s" in it stays.
    EXPECT_EQ(bullet.HTMLImageElement("x%s.png", nullptr, dvsoImageSizes, false, 1252),
              "<img width=16 height=12  alt=\"a\" hspace=1 vspace=1 src=\"x%s.png\">");

    TDVRTFTables tables;
    QByteArray rtf = testing::ItemRTF(bullet, document, tables);
    QBuffer buffer(&rtf);
    // Append puts new output behind the bullet's RTF instead of overwriting it from the start.
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    // Drawn into a Windows metafile of the image's size; a bitmap with the bitmap option.
    EXPECT_TRUE(rtf.startsWith("{\\pict\\wmetafile1\\picw16\\pich12\\picwgoal240\\pichgoal180 0100090000"))
        << rtf.left(40).constData();
    // Marks where the bitmap form begins, since both forms end up in one array.
    const qsizetype before = rtf.size();
    // The last argument is the number of twips per pixel: 16 * 15 = 240 and 12 * 15 = 180 give the
    // goal sizes.
    WriteImageListRTF(buffer, &list, 0, dvrtfSaveBitmapDefault, 15);
    EXPECT_TRUE(rtf.mid(before).startsWith("{\\pict\\dibitmap0\\wbmwidthbytes")) << rtf.mid(before, 40).constData();
    EXPECT_TRUE(rtf.contains("\\picw16\\pich12\\picwgoal240\\pichgoal180 "));
    const qsizetype after = rtf.size();
    // An index past the single image and a null list both write nothing, so the size stays as it
    // was.
    WriteImageListRTF(buffer, &list, 1, 0, 15);
    WriteImageListRTF(buffer, nullptr, 0, 0, 15);
    EXPECT_EQ(rtf.size(), after);
}

} // namespace
} // namespace dv
