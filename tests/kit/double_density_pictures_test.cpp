#include "kit/drawn_picture.h"
#include "kit/image_list.h"
#include "kit/kit_palette.h"
#include "kit/mm_button.h"
#include "kit/nolt_png_image_list.h"
#include "platform/sys_color.h"
#include "support/double_density.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kit;

namespace {

constexpr QSize kPicture(16, 16);

// Black stripes half a pixel wide, one per pixel: at two device pixels per pixel every other device
// column is black; drawn at one it is a grey blur, and that enlarged is grey blocks.
void PaintStripes(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    for (int x = 0; x < kPicture.width(); ++x)
        painter.fillRect(QRectF(x, 0, 0.5, kPicture.height()), Qt::black);
}

QImage Stripes(qreal ratio)
{
    return KitDrawnImage(kPicture, ratio, PaintStripes, Qt::white);
}

// How many device columns of the picture at logical (left, top) alternate black and white as the
// double-density stripes do (checked along the picture's middle row).
int SharpColumns(const QImage &image, QPoint topLeft)
{
    int sharp = 0;
    const int y = 2 * (topLeft.y() + kPicture.height() / 2);
    for (int x = 0; x < 2 * kPicture.width(); x += 2) {
        const int black = qGray(image.pixel(2 * topLeft.x() + x, y));
        const int white = qGray(image.pixel(2 * topLeft.x() + x + 1, y));
        sharp += black < 40 && white > 215 ? 1 : 0;
    }
    return sharp;
}

// Every pixel of the picture at logical topLeft equals a uniform 2 x 2 block of device pixels.
bool IsEnlarged(const QImage &image, QPoint topLeft)
{
    return bvtest::IsEnlarged(image, QRect(topLeft, kPicture));
}

class DoubleDensityPictures : public ::testing::Test
{
protected:
    DoubleDensityPictures()
    {
        bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
        KitSetBaseColor(KitDefaultBlue);
    }
    ~DoubleDensityPictures() override { KitResetPalette(); }
};

} // namespace

TEST_F(DoubleDensityPictures, DrawnPicturesHaveTheirRatiosPixels)
{
    const QImage once = Stripes(1.0);
    const QImage twice = Stripes(2.0);
    EXPECT_EQ(once.size(), kPicture);
    EXPECT_EQ(twice.size(), kPicture * 2);
    EXPECT_EQ(twice.deviceIndependentSize().toSize(), kPicture);
    EXPECT_EQ(qGray(twice.pixel(0, 5)), 0);
    EXPECT_EQ(qGray(twice.pixel(1, 5)), 255);
    // One pixel cannot hold the stripe: it is grey.
    EXPECT_GT(qGray(once.pixel(0, 5)), 40);
    EXPECT_LT(qGray(once.pixel(0, 5)), 215);

    const QIcon icon = KitDrawnIcon(kPicture, PaintStripes);
    EXPECT_EQ(icon.pixmap(kPicture, 2.0).size(), kPicture * 2);
    EXPECT_EQ(icon.pixmap(kPicture, 1.0).size(), kPicture);
}

// A bitmap button's picture drawn for two device pixels per pixel shows sharp at 200 % and takes its
// logical size and place; a list's double-density picture is drawn in the place of the normal one.
TEST_F(DoubleDensityPictures, ButtonPicturesAndImageListsAreSharpAt200Percent)
{
    TMMButton own;
    own.resize(40, 40);
    own.FlatButton = true;
    own.SetBitmapUp(Stripes(2.0));

    TImageList pictures(kPicture.width(), kPicture.height());
    pictures.Add(Stripes(1.0), Stripes(2.0));
    TMMButton listed;
    listed.resize(40, 40);
    listed.FlatButton = true;
    listed.BitmapImgList = &pictures;
    listed.ImgIndexUp = 0;

    const QPoint topLeft(12, 12); // centred in the button
    for (TMMButton *button : {&own, &listed}) {
        SCOPED_TRACE(button == &own ? "own picture" : "image list");
        const QImage at200 = bvtest::RenderedAt(*button, 2.0);
        EXPECT_EQ(SharpColumns(at200, topLeft), kPicture.width());
        EXPECT_FALSE(IsEnlarged(at200, topLeft));
        // At 100 % the same place shows the picture (dark columns at the picture's left edge only).
        const QImage at100 = bvtest::RenderedAt(*button, 1.0);
        EXPECT_LT(qGray(at100.pixel(topLeft.x(), topLeft.y() + 8)), 215);
        EXPECT_GT(qGray(at100.pixel(topLeft.x() - 1, topLeft.y() + 8)), 100);
    }

    // Without a double-density picture the list draws its normal one enlarged, as before.
    TImageList plain(kPicture.width(), kPicture.height());
    plain.Add(Stripes(1.0));
    listed.BitmapImgList = &plain;
    EXPECT_TRUE(IsEnlarged(bvtest::RenderedAt(listed, 2.0), topLeft));
}

// A PNG file with an "@2x" file beside it: the list draws the double-density one at 200 % in the same
// place and size, and the normal one at 100 %.
TEST_F(DoubleDensityPictures, APngListTakesTheDoubleDensityFileBesideAPicture)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("stripes.png"));
    ASSERT_TRUE(Stripes(1.0).save(path, "PNG"));
    ASSERT_TRUE(Stripes(2.0).save(folder.filePath(QStringLiteral("stripes@2x.png")), "PNG"));
    const QString single = folder.filePath(QStringLiteral("single.png"));
    ASSERT_TRUE(Stripes(1.0).save(single, "PNG"));

    TNoltPngImageList list(kPicture.width(), kPicture.height());
    ASSERT_EQ(list.AddPngFile(path), 0);
    ASSERT_EQ(list.AddPngFile(single), 1);
    EXPECT_EQ(list.Bitmap32(0, 2.0).size(), kPicture * 2);
    EXPECT_EQ(list.Bitmap32(1, 2.0).size(), kPicture);

    auto draw = [&list](int index, qreal ratio) {
        QImage surface(QSize(32, 32) * ratio, QImage::Format_RGB32);
        surface.setDevicePixelRatio(ratio);
        surface.fill(Qt::white);
        QPainter painter(&surface);
        list.Draw(painter, 4, 4, index);
        painter.end();
        return surface;
    };
    const QImage sharp = draw(0, 2.0);
    EXPECT_EQ(SharpColumns(sharp, QPoint(4, 4)), kPicture.width());
    EXPECT_EQ(qGray(sharp.pixel(2 * (4 + kPicture.width()), 2 * 12)), 255); // nothing beyond its size
    EXPECT_TRUE(IsEnlarged(draw(1, 2.0), QPoint(4, 4)));
    const QImage normal = draw(0, 1.0);
    EXPECT_EQ(normal.pixel(4, 10), Stripes(1.0).pixel(0, 6));
}
