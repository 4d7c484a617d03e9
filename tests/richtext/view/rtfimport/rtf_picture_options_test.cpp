#include "import_test_document.h"

#include "support/drawn_graphic.h"
#include "support/metafile_records.h"
#include "support/metafile_writer.h"
#include "support/pixel_count.h"
#include "support/qt_string_print.h"

#include "platform/metafile/metafile_recorder.h"
#include "richtext/model/draw/metafile.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/model/items/kinds/picture_rtf.h"
#include "richtext/model/rtf/rtf_reader.h"
#include "richtext/model/writers/rtf_writer.h"
#include "richtext/view/controls/view_options.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace dv {
namespace {

using bv::platform::MetafileKind;
using bv::platform::MetafileRecorder;
using testing::Import;
using testing::ImportDocument;

// An import document whose RTF options a test sets.
class OptionsDocument : public ImportDocument
{
public:
    TDVRTFOptions Options = 0;
    TDVRTFOptions GetRTFOptions() const override { return Options; }
};

// A picture of 100 x 50 pixels (2646 x 1323 hundredths of a millimetre at 96 per inch): a red left half,
// a blue ellipse on the right and a line of text.
QByteArray RecordedPicture(MetafileKind kind)
{
    MetafileRecorder recorder(kind, {100, 50}, {2646, 1323});
    {
        QPainter painter(&recorder);
        painter.fillRect(QRect(0, 0, 50, 50), Qt::red);
        painter.setBrush(Qt::blue);
        painter.drawEllipse(QRect(55, 5, 40, 40));
        painter.setFont(QFont("DejaVu Sans", 8));
        painter.drawText(QPointF(5, 45), "Chart");
    }
    return recorder.Finish();
}

QImage JpegPixels()
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    image.setPixelColor(0, 0, Qt::black);
    return image;
}

QByteArray JpegHex()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    JpegPixels().save(&buffer, "JPEG", 100);
    return bytes.toHex();
}

// The document the round trips start from: an enhanced metafile shown 200 pixels wide, a Windows metafile and
// a JPEG picture, with text between them.
void BuildDocument(OptionsDocument &document, TDVRTFReaderProperties &options)
{
    const QByteArray wmf = RecordedPicture(MetafileKind::Windows);
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}A{\\pict\\emfblip\\picw2646\\pich1323 " +
                           RecordedPicture(MetafileKind::Enhanced).toHex() +
                           "}B{\\pict\\wmetafile8\\picw2646\\pich1323 " + wmf.toHex() +
                           "}C{\\pict\\jpegblip\\picw6\\pich4 " + JpegHex() + "}D\\par}";
    ASSERT_EQ(Import(document, rtf, options), rtf_ec_OK);
    ASSERT_EQ(document.GetItemCount(), 7);
    auto *emf = dynamic_cast<TDVGraphicItemInfo *>(document.GetItem(1));
    ASSERT_NE(emf, nullptr);
    emf->StretchedWidth = 200;
}

QByteArray Saved(TCustomDVData &document)
{
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    EXPECT_TRUE(SaveRTFToStream(document, out, {}, false, bv::clWindow));
    return written;
}

// The picture groups of an RTF text: their keywords after the scaling, up to the data.
QStringList PictureHeads(const QByteArray &rtf)
{
    QStringList heads;
    const QRegularExpression pict(R"(\{\\pict(\\picscalex\d+)?(\\picscaley\d+)?((\\[a-z]+-?\d*)+) )");
    for (auto match = pict.globalMatch(QString::fromLatin1(rtf)); match.hasNext();)
        heads.append(match.next().captured(3));
    return heads;
}

const TGraphic *GraphicAt(const TCustomDVData &document, int itemNo)
{
    return document.GetItem(itemNo)->GetGraphic();
}

TEST(RTFPictureOptions, EachOptionWritesItsKeywordsAndReadsBack)
{
    const struct
    {
        const char *Name;
        TDVRTFOptions Options;
        // The groups of the enhanced metafile (shown twice its width), the Windows metafile, the JPEG picture.
        QStringList Heads;
    } cases[] = {
        {"no picture option",
         0,
         {"\\emfblip\\picw2646\\pich1323", "\\wmetafile8\\picw2646\\pich1323",
          "\\wmetafile1\\picw6\\pich4\\picwgoal90\\pichgoal60"}},
        {"enhanced metafiles as Windows metafiles",
         dvrtfSaveEMFAsWMF,
         {"\\wmetafile8\\picw2646\\pich1323", "\\wmetafile8\\picw2646\\pich1323",
          "\\wmetafile1\\picw6\\pich4\\picwgoal90\\pichgoal60"}},
        {"other pictures as enhanced metafiles",
         dvrtfSaveEMFDefault,
         {"\\emfblip\\picw2646\\pich1323", "\\wmetafile8\\picw2646\\pich1323", "\\emfblip\\picw159\\pich106"}},
        {"other pictures as bitmaps",
         dvrtfSaveBitmapDefault,
         {"\\emfblip\\picw2646\\pich1323", "\\wmetafile8\\picw2646\\pich1323",
          "\\dibitmap0\\wbmwidthbytes20\\picw6\\pich4\\picwgoal90\\pichgoal60"}},
        {"JPEG as JPEG",
         dvrtfSaveJpegAsJpeg | dvrtfSaveEMFAsWMF,
         {"\\wmetafile8\\picw2646\\pich1323", "\\wmetafile8\\picw2646\\pich1323", "\\jpegblip\\picw6\\pich4"}},
    };
    TDVRTFReaderProperties keepMetafiles;
    keepMetafiles.ExtractMetafileBitmaps = false;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        OptionsDocument document;
        BuildDocument(document, keepMetafiles);
        document.Options = c.Options;
        const QByteArray written = Saved(document);
        EXPECT_EQ(PictureHeads(written), c.Heads);
        // The enhanced metafile's natural width: 100 pixels, from its size when written as a Windows metafile.
        EXPECT_TRUE(written.contains("{\\pict\\picscalex200\\picscaley100\\"));

        OptionsDocument again;
        ASSERT_EQ(Import(again, written, keepMetafiles), rtf_ec_OK);
        ASSERT_EQ(again.GetItemCount(), 7);
        const auto *emf = dynamic_cast<const TMetafile *>(GraphicAt(again, 1));
        const auto *wmf = dynamic_cast<const TMetafile *>(GraphicAt(again, 3));
        const auto *original = dynamic_cast<const TMetafile *>(GraphicAt(document, 1));
        ASSERT_NE(emf, nullptr);
        ASSERT_NE(wmf, nullptr);
        // The Windows metafile's records come back as they were, the enhanced one whole or as a valid copy of
        // the same size.
        EXPECT_EQ(wmf->Records(), dynamic_cast<const TMetafile *>(GraphicAt(document, 3))->Records());
        EXPECT_EQ(emf->MMWidth(), 2646);
        EXPECT_EQ(emf->MMHeight(), 1323);
        if ((c.Options & dvrtfSaveEMFAsWMF) != 0) {
            EXPECT_FALSE(emf->Enhanced());
            EXPECT_EQ(bv::testing::WalkWindowsMetafile(emf->Records().toByteArray()).Error, "");
        } else {
            EXPECT_EQ(emf->Data(), original->Data());
        }
        // The stretched picture keeps its shown width.
        EXPECT_EQ(again.GetItem(1)->GetImageWidth(nullptr), 200);
        const TGraphic *jpeg = GraphicAt(again, 5);
        ASSERT_NE(jpeg, nullptr);
        EXPECT_EQ(jpeg->Width(), 6);
        EXPECT_EQ(jpeg->Height(), 4);
        if (const auto *drawn = dynamic_cast<const TMetafile *>(jpeg)) {
            EXPECT_EQ(drawn->Enhanced() ? bv::testing::WalkEnhancedMetafile(drawn->Data()).Error
                                        : bv::testing::WalkWindowsMetafile(drawn->Records().toByteArray()).Error,
                      "");
        }
    }
}

TEST(RTFPictureOptions, APictureDrawnIntoAMetafileComesBackWithItsPixels)
{
    // The reader takes a metafile that only wraps a bitmap as that bitmap: the JPEG picture's pixels,
    // drawn into a metafile and written, read back unchanged.
    for (const TDVRTFOptions options : {TDVRTFOptions{0}, dvrtfSaveEMFDefault}) {
        SCOPED_TRACE(options);
        TDVRTFReaderProperties read;
        OptionsDocument document;
        BuildDocument(document, read);
        document.Options = options;
        OptionsDocument again;
        ASSERT_EQ(Import(again, Saved(document), read), rtf_ec_OK);
        const TGraphic *picture = GraphicAt(again, 5);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->ClassName(), "TBitmap");
        EXPECT_EQ(picture->Image().convertToFormat(QImage::Format_RGB32),
                  GraphicAt(document, 5)->Image().convertToFormat(QImage::Format_RGB32));
    }
}

TEST(RTFPictureOptions, AnEnhancedMetafileComesBackAsAMetafileThatDrawsTheSamePicture)
{
    // Read with metafiles that only wrap a bitmap unwrapped: a copy that were a picture of the drawing would
    // come back as a bitmap.
    TDVRTFReaderProperties read;
    read.ExtractMetafileBitmaps = true;
    const struct
    {
        const char *Name;
        TDVRTFOptions Options;
        bool Enhanced;
    } cases[] = {
        {"enhanced metafile kept", 0, true},
        {"copied into a Windows metafile", dvrtfSaveEMFAsWMF, false},
        {"the view's default options", DVDefaultRTFOptions, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        OptionsDocument document;
        BuildDocument(document, read);
        document.Options = c.Options;
        OptionsDocument again;
        ASSERT_EQ(Import(again, Saved(document), read), rtf_ec_OK);
        const auto *original = dynamic_cast<const TMetafile *>(GraphicAt(document, 1));
        const auto *back = dynamic_cast<const TMetafile *>(GraphicAt(again, 1));
        ASSERT_NE(original, nullptr);
        ASSERT_NE(back, nullptr) << GraphicAt(again, 1)->ClassName().toStdString();
        EXPECT_EQ(back->Enhanced(), c.Enhanced);
        // Drawn at twice its size: the red left half, the blue ellipse and the text over the red where they were.
        const QImage before = bv::testing::DrawnOnWhite(*original, QSize(200, 100), 1);
        const QImage after = bv::testing::DrawnOnWhite(*back, QSize(200, 100), 1);
        EXPECT_LT(bv::testing::DifferingShare(before, after, 60), 0.03);
        EXPECT_EQ(bv::testing::CountNear(after, QRectF(2, 2, 96, 56), 0xFFFF0000), 96 * 56);
        EXPECT_EQ(bv::testing::CountNear(after, QRectF(140, 40, 20, 20), 0xFF0000FF), 400);
        EXPECT_GT(bv::testing::CountNear(after, QRectF(0, 60, 100, 40), 0xFF000000), 20);
    }
}

TEST(RTFPictureOptions, AWindowsMetafileWithoutAWindowDrawsOverItsPictureSizeWrittenOrNot)
{
    // Records that never set a window, drawing a red rectangle over the top right quarter in the units of
    // the group's size: pixels in the text mapping mode, hundredths of a millimetre in the anisotropic one.
    const struct
    {
        const char *Name;
        QByteArray Group;
        QRect Quarter;
    } cases[] = {
        {"text mapping mode", "\\wmetafile1\\picw200\\pich100", QRect(100, 0, 100, 50)},
        {"anisotropic mapping mode", "\\wmetafile8\\picw5292\\pich2646", QRect(2646, 0, 2646, 1323)},
    };
    TDVRTFReaderProperties read;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        bv::testing::WmfWriter wmf(QRect(), 0);
        wmf.CreatePen(5, 0, 0xFF000000).SelectObject(0).CreateBrush(0xFFFF0000).SelectObject(1).Rectangle(c.Quarter);
        OptionsDocument document;
        ASSERT_EQ(Import(document, "{\\rtf1\\ansi A{\\pict" + c.Group + " " + wmf.Records().toHex() + "}B\\par}", read),
                  rtf_ec_OK);
        ASSERT_EQ(document.GetItemCount(), 3);
        const TGraphic *picture = GraphicAt(document, 1);
        ASSERT_NE(picture, nullptr);
        const QImage drawn = bv::testing::DrawnOnWhite(*picture, QSize(200, 100), 1);
        EXPECT_EQ(bv::testing::CountNear(drawn, QRectF(101, 1, 98, 48), 0xFFFF0000), 98 * 48);
        EXPECT_NEAR(bv::testing::CountNear(drawn, QRectF(0, 0, 200, 100), 0xFFFF0000), 100 * 50, 150);
        // Written and read again: the same picture.
        OptionsDocument again;
        ASSERT_EQ(Import(again, Saved(document), read), rtf_ec_OK);
        ASSERT_NE(GraphicAt(again, 1), nullptr);
        EXPECT_EQ(bv::testing::DrawnOnWhite(*GraphicAt(again, 1), QSize(200, 100), 1), drawn);
    }
}

} // namespace
} // namespace dv
