// The two cursors of the table's selection zones: a thick arrow pointing right (left of a row) and one
// pointing down (above a column), with the tip as the hot spot.
#include "richtext/view/table/table_mouse_support.h"

#include "platform/screen_cursors.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>
#include <QTransform>

namespace dv {

namespace {

constexpr TCursor RowSelectCursorId = 104;
constexpr TCursor ColSelectCursorId = 105;

// The arrow pointing down, turned by quarterTurns quarters clockwise; black with a white edge.
QCursor SelectArrow(int quarterTurns)
{
    const QPolygon down({{5, 0}, {10, 0}, {10, 8}, {15, 8}, {7, 15}, {0, 8}, {5, 8}});
    QTransform turn;
    turn.translate(7.5, 7.5).rotate(90.0 * quarterTurns).translate(-7.5, -7.5);
    const QPolygon arrow = turn.map(down);
    QBitmap shape(16, 16);
    QBitmap mask(16, 16);
    shape.fill(Qt::color0);
    mask.fill(Qt::color0);
    for (QBitmap *bitmap : {&shape, &mask}) {
        QPainter painter(bitmap);
        painter.setPen(Qt::color1);
        painter.setBrush(Qt::color1);
        painter.drawPolygon(arrow);
    }
    const QPoint tip = turn.map(QPoint(7, 15));
    return QCursor(shape, mask, tip.x(), tip.y());
}

// Cursors are pixmaps, which exist only in a GUI application; elsewhere the ids stay the standard arrow.
void InstallSelectCursors()
{
    static const bool installed = [] {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
            return false;
        bv::platform::SetScreenCursor(RowSelectCursorId, SelectArrow(3));
        bv::platform::SetScreenCursor(ColSelectCursorId, SelectArrow(0));
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace

TCursor RowSelectCursor()
{
    InstallSelectCursors();
    return RowSelectCursorId;
}

TCursor ColSelectCursor()
{
    InstallSelectCursors();
    return ColSelectCursorId;
}

} // namespace dv
