#include "richtext/view/print/print_preview_shadow.h"

#include <QImage>
#include <QPainter>

#include <array>

namespace dv {

namespace {

constexpr int kPieceSize = 4;

using TAlphaRows = std::array<std::array<uint8_t, kPieceSize>, kPieceSize>;

// The alpha of every pixel of the five pieces, rows top to bottom.
constexpr std::array<TAlphaRows, 5> kPieceAlpha{{
    // Top-right corner.
    {{{10, 7, 4, 1}, {30, 22, 11, 4}, {60, 45, 22, 7}, {80, 60, 30, 10}}},
    // Right edge, stretched downwards.
    {{{90, 68, 34, 11}, {90, 68, 34, 11}, {90, 68, 34, 11}, {90, 68, 34, 11}}},
    // Bottom-right corner.
    {{{80, 60, 30, 10}, {60, 45, 22, 7}, {30, 22, 11, 4}, {10, 7, 4, 1}}},
    // Bottom edge, stretched sideways.
    {{{90, 90, 90, 90}, {68, 68, 68, 68}, {34, 34, 34, 34}, {11, 11, 11, 11}}},
    // Bottom-left corner.
    {{{10, 30, 60, 80}, {7, 22, 45, 60}, {4, 11, 22, 30}, {1, 4, 7, 10}}},
}};

// A black piece with per-pixel alpha (premultiplied black is black at any alpha).
QImage MakeShadowBitmap(const TAlphaRows &alpha)
{
    QImage piece(kPieceSize, kPieceSize, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < kPieceSize; ++y)
        for (int x = 0; x < kPieceSize; ++x)
            piece.setPixel(x, y, qRgba(0, 0, 0, alpha[static_cast<size_t>(y)][static_cast<size_t>(x)]));
    return piece;
}

// The pieces are made once and shared by every preview.
const std::array<QImage, 5> &ShadowPieces()
{
    static const std::array<QImage, 5> pieces{MakeShadowBitmap(kPieceAlpha[0]), MakeShadowBitmap(kPieceAlpha[1]),
                                              MakeShadowBitmap(kPieceAlpha[2]), MakeShadowBitmap(kPieceAlpha[3]),
                                              MakeShadowBitmap(kPieceAlpha[4])};
    return pieces;
}

} // namespace

void DrawPageShadow(QPainter &painter, const bv::platform::TRect &page)
{
    const std::array<QImage, 5> &pieces = ShadowPieces();
    const int right = page.Right;
    const int bottom = page.Bottom;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QRect(right, page.Top, kPieceSize, kPieceSize), pieces[0]);
    painter.drawImage(QRect(right, page.Top + kPieceSize, kPieceSize, page.Height() - kPieceSize), pieces[1]);
    painter.drawImage(QRect(right, bottom, kPieceSize, kPieceSize), pieces[2]);
    painter.drawImage(QRect(page.Left + kPieceSize, bottom, page.Width() - kPieceSize, kPieceSize), pieces[3]);
    painter.drawImage(QRect(page.Left, bottom, kPieceSize, kPieceSize), pieces[4]);
    painter.restore();
}

} // namespace dv
