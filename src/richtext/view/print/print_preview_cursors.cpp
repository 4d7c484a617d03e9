#include "richtext/view/print/print_preview_cursors.h"

#include "platform/screen_cursors.h"

#include <QBitmap>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>

namespace dv {

namespace {

constexpr int kCursorSize = 32;
// The lens: its centre is the hot spot.
constexpr int kLensCentre = 10;
constexpr int kLensRadius = 8;

// A magnifying glass with a plus (zoom in) or a minus (zoom out) in its lens, black on a white lens with
// a white outline so that it shows on dark and light backgrounds.
QCursor MagnifierCursor(bool plus)
{
    QBitmap shape(kCursorSize, kCursorSize);
    shape.fill(Qt::color0);
    QBitmap mask(kCursorSize, kCursorSize);
    mask.fill(Qt::color0);
    const QPoint centre(kLensCentre, kLensCentre);
    {
        // The mask: everything drawn, one pixel wider all round.
        QPainter painter(&mask);
        painter.setPen(QPen(Qt::color1, 5, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::color1);
        painter.drawEllipse(centre, kLensRadius + 1, kLensRadius + 1);
        painter.drawLine(QPoint(16, 16), QPoint(27, 27));
    }
    {
        QPainter painter(&shape);
        painter.setPen(QPen(Qt::color1, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, kLensRadius, kLensRadius);
        painter.setPen(QPen(Qt::color1, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPoint(17, 17), QPoint(26, 26));
        painter.setPen(QPen(Qt::color1, 2));
        painter.drawLine(QPoint(kLensCentre - 4, kLensCentre), QPoint(kLensCentre + 4, kLensCentre));
        if (plus)
            painter.drawLine(QPoint(kLensCentre, kLensCentre - 4), QPoint(kLensCentre, kLensCentre + 4));
    }
    return QCursor(shape, mask, kLensCentre, kLensCentre);
}

} // namespace

void InstallZoomCursors()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    bv::platform::SetScreenCursor(DefaultZoomInCursor, MagnifierCursor(true));
    bv::platform::SetScreenCursor(DefaultZoomOutCursor, MagnifierCursor(false));
}

} // namespace dv
