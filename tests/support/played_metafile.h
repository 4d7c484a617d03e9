#pragma once

// Metafiles played onto a white image, for tests that check what they draw by its pixels.

#include "platform/metafile/metafile_player.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include <gtest/gtest.h>

namespace bv::testing {

constexpr QRgb RedPixel = 0xFFFF0000;
constexpr QRgb GreenPixel = 0xFF00FF00;
constexpr QRgb BluePixel = 0xFF0000FF;
constexpr QRgb YellowPixel = 0xFFFFFF00;
constexpr QRgb WhitePixel = 0xFFFFFFFF;
constexpr QRgb BlackPixel = 0xFF000000;

// The metafile played over target on a white image of size; every record must play.
inline QImage PlayedOnWhite(const QByteArray &metafile, QSize size, const QRectF &target)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_EQ(bv::platform::PlayMetafile(painter, metafile, target), bv::platform::MetafilePlayback::Played);
    return image;
}

} // namespace bv::testing
