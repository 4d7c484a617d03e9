#include "rtf_picture_data.h"
#include "rtf_reader_recorder.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <stdexcept>

namespace dv {
namespace {

using namespace rtf_test;

// A PNG graphic class such as a host registers.
class TTestPNG : public TGraphic
{
public:
    static const TGraphicClass &ClassInfo()
    {
        static const TGraphicClass info{"TTestPNG", [] { return std::unique_ptr<TGraphic>(new TTestPNG); }};
        return info;
    }
    const TGraphicClass &GraphicClass() const override { return ClassInfo(); }

protected:
    const char *StreamFormat() const override { return "PNG"; }
};

QByteArray ImageBytes(const char *format)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// What one OnNewPicture reported.
struct TSeenPicture
{
    bool HasRecord = false;
    uint8_t Kind = 0;
    QByteArray Data;
    int DisplayWidth = 0;
    int DisplayHeight = 0;
    bool FromShpPict = false;
    QString GraphicClass; // empty: no graphic
    QSize GraphicSize;
    QString FileName;
    TDVRTFPosition Position = rtf_ts_ContinuePara;
};

// A recorder that takes pictures: each is logged as "pict" in the text log and kept in Pictures.
class TPictureRecorder : public TRTFRecorder
{
public:
    explicit TPictureRecorder(bool insert = false)
    {
        Reader.PixelsPerInch = 96;
        Reader.OnNewPicture = [this, insert](TDVRTFReader *, TDVRTFPicture *picture, std::unique_ptr<TGraphic> &graphic,
                                             TDVRTFPosition position, const QString &fileName, bool &inserted) {
            TSeenPicture seen;
            if (picture) {
                seen.HasRecord = true;
                seen.Kind = picture->Kind;
                seen.Data = picture->Data.readAll();
                seen.DisplayWidth = picture->DisplayWidth;
                seen.DisplayHeight = picture->DisplayHeight;
                seen.FromShpPict = picture->FromShpPict;
            }
            if (graphic) {
                seen.GraphicClass = graphic->ClassName();
                seen.GraphicSize = QSize(graphic->Width(), graphic->Height());
            }
            seen.FileName = fileName;
            seen.Position = position;
            Pictures.push_back(seen);
            Log << "pict";
            inserted = insert && (graphic != nullptr || !DeclineWithoutGraphic);
        };
    }
    std::vector<TSeenPicture> Pictures;
    // Pictures without a graphic are declined even when inserting, as the import declines shape pictures.
    bool DeclineWithoutGraphic = false;
};

QByteArray PictGroup(const QByteArray &keywords, const QByteArray &data)
{
    return "{\\pict" + keywords + " " + data.toHex() + "}";
}

TEST(RTFReaderPicture, TurnsPictureKindsIntoGraphics)
{
    struct Case
    {
        QByteArray Keywords;
        QByteArray Data;
        QString GraphicClass;
        QSize Size;
    };
    const QByteArray png = ImageBytes("PNG");
    const Case cases[] = {
        {"\\pngblip", png, "", {}}, // no PNG class registered
        {"\\jpegblip", ImageBytes("JPEG"), "TJPEGImage", {3, 2}},
        {"\\emfblip", EnhancedMetafile(), "TBitmap", {2, 2}},
        {"\\wmetafile8", WindowsMetafile(), "TBitmap", {2, 2}},
        {"\\macpict", png, "", {}},
        {"\\pmmetafile", png, "", {}},
    };
    for (const Case &c : cases) {
        TPictureRecorder recorder;
        EXPECT_EQ(recorder.Read("{a" + PictGroup(c.Keywords, c.Data) + "b}"), rtf_ec_OK) << c.Keywords.data();
        ASSERT_EQ(recorder.Pictures.size(), 1u) << c.Keywords.data();
        const TSeenPicture &seen = recorder.Pictures[0];
        EXPECT_TRUE(seen.HasRecord);
        EXPECT_EQ(seen.Data, c.Data) << c.Keywords.data();
        EXPECT_EQ(seen.GraphicClass, c.GraphicClass) << c.Keywords.data();
        EXPECT_EQ(seen.GraphicSize, c.Size) << c.Keywords.data();
        EXPECT_TRUE(seen.FileName.isEmpty());
        EXPECT_EQ(recorder.Runs(), QStringList({"a@2", "pict", "b@0"})) << c.Keywords.data();
    }

    TPictureRecorder withClass;
    withClass.Reader.PNGGraphicClass = &TTestPNG::ClassInfo();
    EXPECT_EQ(withClass.Read("{" + PictGroup("\\pngblip", png) + "}"), rtf_ec_OK);
    ASSERT_EQ(withClass.Pictures.size(), 1u);
    EXPECT_EQ(withClass.Pictures[0].GraphicClass, "TTestPNG");
    EXPECT_EQ(withClass.Pictures[0].GraphicSize, QSize(3, 2));
}

TEST(RTFReaderPicture, MetafilesStayMetafilesWithoutBitmapExtraction)
{
    TPictureRecorder recorder;
    recorder.Reader.ExtractMetafileBitmaps = false;
    EXPECT_EQ(recorder.Read("{" + PictGroup("\\emfblip", EnhancedMetafile()) +
                            PictGroup("\\wmetafile8\\picw2540\\pich1270", WindowsMetafile()) +
                            PictGroup("\\wmetafile8", WindowsMetafile()) + "}"),
              rtf_ec_OK);
    ASSERT_EQ(recorder.Pictures.size(), 3u);
    EXPECT_EQ(recorder.Pictures[0].GraphicClass, "TMetafile");
    EXPECT_EQ(recorder.Pictures[1].GraphicClass, "TMetafile");
    // A Windows metafile whose group gives it no size cannot be placed.
    EXPECT_EQ(recorder.Pictures[2].GraphicClass, "");
}

TEST(RTFReaderPicture, DeviceIndependentBitmapGetsItsFileHeader)
{
    const QByteArray dib = DIBHeader() + DIBBits();
    TPictureRecorder recorder;
    EXPECT_EQ(recorder.Read("{" + PictGroup("\\dibitmap0\\picw2\\pich2", dib) + "}"), rtf_ec_OK);
    ASSERT_EQ(recorder.Pictures.size(), 1u);
    const TSeenPicture &seen = recorder.Pictures[0];
    EXPECT_EQ(seen.Data.size(), 14 + dib.size());
    EXPECT_TRUE(seen.Data.startsWith("BM"));
    EXPECT_EQ(qFromLittleEndian<uint32_t>(seen.Data.constData() + 2), 14u + dib.size());
    EXPECT_EQ(seen.Data.mid(14), dib);
    EXPECT_EQ(seen.GraphicClass, "TBitmap");
    EXPECT_EQ(seen.GraphicSize, QSize(2, 2));
}

TEST(RTFReaderPicture, DeviceDependentBitmapFromItsRows)
{
    TPictureRecorder recorder;
    // 2 x 1 pixels of 24 bits (rows padded to 16 bits), 16 x 2 monochrome, an 8-bit one (device palette).
    EXPECT_EQ(recorder.Read("{{\\pict\\wbitmap0\\picw2\\pich1\\wbmbitspixel24 0000ffff0000}"
                            "{\\pict\\wbitmap0\\picw16\\pich2 f00f0ff0}"
                            "{\\pict\\wbitmap0\\picw2\\pich1\\wbmbitspixel8 0102}"
                            "{\\pict\\wbitmap0\\picw4000\\pich4000\\wbmbitspixel24 00}}"),
              rtf_ec_OK);
    ASSERT_EQ(recorder.Pictures.size(), 4u);
    EXPECT_EQ(recorder.Pictures[0].GraphicSize, QSize(2, 1));
    EXPECT_EQ(recorder.Pictures[1].GraphicSize, QSize(16, 2));
    EXPECT_EQ(recorder.Pictures[2].GraphicClass, "");
    EXPECT_EQ(recorder.Pictures[3].GraphicClass, ""); // rows longer than the data
}

TEST(RTFReaderPicture, WorksOutDisplaySizes)
{
    struct Case
    {
        QByteArray Keywords;
        int Width, Height;
    };
    const Case cases[] = {
        {"\\wmetafile8\\picw2540\\pich1270", 96, 48},
        {"\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720", 96, 48},
        {"\\wmetafile8\\picw2540\\pich1270\\picwgoal2880\\pichgoal720", 192, 48},
        {"\\wmetafile1\\picw2540\\pich1270", 0, 0},                 // mapping mode without a physical size
        {"\\wmetafile8\\picw2540\\pich1270\\picwgoal2880", 96, 48}, // one goal size is not enough
        {"\\jpegblip\\picwgoal720\\pichgoal360", 48, 24},
    };
    for (const Case &c : cases) {
        TPictureRecorder recorder;
        const QByteArray data = c.Keywords.contains("jpeg") ? ImageBytes("JPEG") : WindowsMetafile();
        EXPECT_EQ(recorder.Read("{" + PictGroup(c.Keywords, data) + "}"), rtf_ec_OK) << c.Keywords.data();
        ASSERT_EQ(recorder.Pictures.size(), 1u);
        EXPECT_EQ(recorder.Pictures[0].DisplayWidth, c.Width) << c.Keywords.data();
        EXPECT_EQ(recorder.Pictures[0].DisplayHeight, c.Height) << c.Keywords.data();
    }
}

TEST(RTFReaderPicture, BadPictureDataKeepsItsPlaceAndTheReadGoesOn)
{
    struct Case
    {
        QByteArray Rtf;
        size_t Pictures; // reported, each without a graphic
    };
    const Case cases[] = {
        {"{\\pict\\pngblip 89 50}", 1},                // a blank inside the hexadecimal data
        {"{\\pict\\pngblip 8g}", 1},                   // not a digit
        {"{\\pict\\jpegblip 0102030405}", 1},          // not a JPEG picture
        {"{\\pict\\wmetafile8 0102030405}", 1},        // not a metafile
        {"{\\pict\\emfblip 0102030405}", 1},           // not an enhanced metafile
        {"{\\pict\\pngblip{\\pict\\pngblip 00}}", 1},  // a picture inside a picture: the inner one is left out
        {"{\\object\\objemb{\\*\\objdata 01 02}}", 0}, // a blank inside object data: the object is dropped
    };
    for (const Case &c : cases) {
        TPictureRecorder recorder;
        bool objectSeen = false;
        recorder.Reader.OnNewObject = [&](TDVRTFReader *, TDVRTFObject *, TDVRTFPosition, bool &) {
            objectSeen = true;
        };
        EXPECT_EQ(recorder.Read("{a" + c.Rtf + "b}"), rtf_ec_OK) << c.Rtf.data();
        EXPECT_EQ(recorder.Reader.SkippedParts(), 1) << c.Rtf.data();
        ASSERT_EQ(recorder.Pictures.size(), c.Pictures) << c.Rtf.data();
        for (const TSeenPicture &seen : recorder.Pictures)
            EXPECT_EQ(seen.GraphicClass, "") << c.Rtf.data();
        EXPECT_FALSE(objectSeen) << c.Rtf.data();
        const QStringList runs = c.Pictures == 0 ? QStringList{"a@2", "b@0"} : QStringList{"a@2", "pict", "b@0"};
        EXPECT_EQ(recorder.Runs(), runs) << c.Rtf.data();
    }
    // Without the picture event the same data is not even looked at.
    for (const QByteArray &rtf : {cases[0].Rtf, cases[2].Rtf, cases[5].Rtf}) {
        TRTFRecorder plain;
        EXPECT_EQ(plain.Read(rtf), rtf_ec_OK) << rtf.data();
        EXPECT_EQ(plain.Reader.SkippedParts(), 0) << rtf.data();
    }
}

TEST(RTFReaderPicture, BinaryDataIsTakenAsItIs)
{
    const QByteArray png = ImageBytes("PNG");
    TPictureRecorder recorder;
    recorder.Reader.PNGGraphicClass = &TTestPNG::ClassInfo();
    EXPECT_EQ(recorder.Read("{\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "}"), rtf_ec_OK);
    ASSERT_EQ(recorder.Pictures.size(), 1u);
    EXPECT_EQ(recorder.Pictures[0].Data, png);
    EXPECT_EQ(recorder.Pictures[0].GraphicSize, QSize(3, 2));
}

TEST(RTFReaderPicture, ShapePictureReplacesItsFallbackWhenInserted)
{
    const QByteArray rtf = "{a{\\*\\shppict" + PictGroup("\\jpegblip", ImageBytes("JPEG")) + "}{\\nonshppict" +
                           PictGroup("\\wmetafile8", WindowsMetafile()) + "}b}";
    TPictureRecorder inserting(true);
    EXPECT_EQ(inserting.Read(rtf), rtf_ec_OK);
    ASSERT_EQ(inserting.Pictures.size(), 1u);
    EXPECT_TRUE(inserting.Pictures[0].FromShpPict);
    EXPECT_EQ(inserting.Runs(), QStringList({"a@2", "pict", "b@0"}));

    TPictureRecorder declining(false);
    EXPECT_EQ(declining.Read(rtf), rtf_ec_OK);
    ASSERT_EQ(declining.Pictures.size(), 2u);
    EXPECT_FALSE(declining.Pictures[1].FromShpPict);
    EXPECT_EQ(declining.Pictures[1].Kind, rtf_pk_WindowsMetafile);
}

// Of a shppict picture and the nonshppict copy after it, exactly one is shown: the shape's picture when it
// can be read into a graphic, else the plain copy. A shape picture that cannot be read does not end the read.
TEST(RTFReaderPicture, ShapePictureOrItsFallbackIsShownButNeverBoth)
{
    const QByteArray fallback = "{\\nonshppict" + PictGroup("\\jpegblip", ImageBytes("JPEG")) + "}";
    struct Case
    {
        QByteArray shape;
        QString shown; // the class of the graphic shown
    };
    const Case cases[] = {
        {PictGroup("\\pngblip", ImageBytes("PNG")), "TTestPNG"},
        // No graphic class for the kind: the consumer declines the picture.
        {PictGroup("\\macpict", "0011"), "TJPEGImage"},
        // Damaged: not a picture of its kind, or data that is no hexadecimal digits.
        {PictGroup("\\pngblip", "not a picture"), "TJPEGImage"},
        {PictGroup("\\emfblip", "not a metafile"), "TJPEGImage"},
        {"{\\pict\\pngblip 89 50}", "TJPEGImage"},
        {"{\\pict\\pngblip 8g{\\*\\blipuid 01}0102}", "TJPEGImage"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shape.toStdString());
        TPictureRecorder recorder(true);
        recorder.DeclineWithoutGraphic = true;
        recorder.Reader.PNGGraphicClass = &TTestPNG::ClassInfo();
        EXPECT_EQ(recorder.Read("{a{\\*\\shppict" + c.shape + "}" + fallback + "b}"), rtf_ec_OK);
        std::vector<QString> shown;
        for (const TSeenPicture &seen : recorder.Pictures)
            if (seen.GraphicClass != "")
                shown.push_back(seen.GraphicClass);
        EXPECT_EQ(shown, std::vector<QString>{c.shown});
        EXPECT_EQ(recorder.Runs().first(), "a@2");
        EXPECT_EQ(recorder.Runs().last(), "b@0");
    }
}

TEST(RTFReaderPicture, HandlerExceptionsGiveResult11)
{
    TRTFRecorder recorder;
    recorder.Reader.OnNewPicture = [](TDVRTFReader *, TDVRTFPicture *, std::unique_ptr<TGraphic> &, TDVRTFPosition,
                                      const QString &, bool &) { throw std::runtime_error("no"); };
    EXPECT_EQ(recorder.Read("{\\pict\\macpict}"), rtf_ec_HandlerException);
    recorder.Reader.OnNewObject = [](TDVRTFReader *, TDVRTFObject *, TDVRTFPosition, bool &) {
        throw std::runtime_error("no");
    };
    EXPECT_EQ(recorder.Read("{\\object{\\*\\objdata 00}}"), rtf_ec_HandlerException);
}

TEST(RTFReaderPicture, ImportHookSeesEveryGraphic)
{
    int seen = 0;
    GraphicImportHook = [&seen](TGraphic &) { ++seen; };
    TPictureRecorder recorder;
    EXPECT_EQ(recorder.Read("{" + PictGroup("\\jpegblip", ImageBytes("JPEG")) + PictGroup("\\macpict", "x") + "}"),
              rtf_ec_OK);
    GraphicImportHook = nullptr;
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(recorder.Pictures.size(), 2u);
}

// Objects: the data is handed over, the result is read as text unless the consumer took the object.
TEST(RTFReaderObject, ReportsObjectsAndSkipsTheResultOfAnInsertedOne)
{
    const QByteArray rtf = "{a{\\object\\objhtml\\objw100\\objh50{\\*\\objclass Box}{\\*\\objdata 0102ff}"
                           "{\\result r}}b}";
    for (const bool insert : {false, true}) {
        TRTFRecorder recorder;
        QByteArray data;
        int type = -1;
        QSize size;
        recorder.Reader.OnNewObject = [&](TDVRTFReader *, TDVRTFObject *object, TDVRTFPosition, bool &inserted) {
            data = object->Data.readAll();
            type = object->ObjectType;
            size = QSize(object->Width, object->Height);
            recorder.Log << "object";
            inserted = insert;
        };
        EXPECT_EQ(recorder.Read(rtf), rtf_ec_OK);
        EXPECT_EQ(data, QByteArray::fromHex("0102ff"));
        EXPECT_EQ(type, rtf_ot_HTML);
        EXPECT_EQ(size, QSize(100, 50));
        if (insert)
            EXPECT_EQ(recorder.Runs(), QStringList({"a@2", "object", "b@0"}));
        else
            EXPECT_EQ(recorder.Runs(), QStringList({"a@2", "object", "r@0", "b@0"}));
    }
    TRTFRecorder withoutEvent;
    EXPECT_EQ(withoutEvent.Read(rtf), rtf_ec_OK);
    EXPECT_EQ(withoutEvent.Runs(), QStringList({"ar@2", "b@0"}));
}

} // namespace
} // namespace dv

namespace dv {
namespace {

TEST(RTFReaderPictureHostile, SizesAndCountsFromTheDataAreBounded)
{
    struct Case
    {
        QByteArray Rtf;
        uint8_t Result;
    };
    const Case cases[] = {
        // Sizes far beyond the data: no graphic, no allocation of that size.
        {"{\\pict\\wbitmap0\\picw2147483647\\pich2147483647\\wbmbitspixel32 00}", rtf_ec_OK},
        {"{\\pict\\wbitmap0\\picw-5\\pich-5\\wbmbitspixel24 00}", rtf_ec_OK},
        {"{\\pict\\wmetafile8\\picw-2540\\pich2147483647\\picwgoal-2147483648\\pichgoal2147483647 "
         "01000900000300000000000000000000000003000000000000}",
         rtf_ec_OK},
        // A binary count beyond the input is skipped: what follows is read as the picture's (damaged) data.
        {"{\\pict\\jpegblip\\bin2147483647 abc}", rtf_ec_OK},
        // A bitmap header that claims a huge picture: damaged, the picture keeps its place without graphic.
        {"{\\pict\\dibitmap0 28000000ffffff7fffffff7f01001800000000000000000000000000000000000000000000000000}",
         rtf_ec_OK},
        {"{\\pict\\dibitmap0}", rtf_ec_OK},
    };
    for (const Case &c : cases) {
        TPictureRecorder recorder;
        EXPECT_EQ(recorder.Read(c.Rtf), c.Result) << c.Rtf.data();
        for (const TSeenPicture &seen : recorder.Pictures)
            EXPECT_EQ(seen.GraphicClass, "") << c.Rtf.data();
    }
}

} // namespace
} // namespace dv
