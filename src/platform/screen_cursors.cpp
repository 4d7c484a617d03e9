/*
 * Resolves a cursor number first in a process-wide table filled at run time, then in a fixed
 * mapping to Qt's standard shapes. An entry in the table therefore overrides the built-in shape of
 * its number, and setting that number again replaces the entry.
 */
#include "platform/screen_cursors.h"

#include <QHash>

namespace bv::platform {

namespace {

QHash<int16_t, QCursor> &Registered()
{
    // Built on the first call, so a caller does not depend on the order in which static objects
    // are initialised.
    static QHash<int16_t, QCursor> cursors;
    return cursors;
}

Qt::CursorShape BuiltInShape(int16_t id)
{
    switch (id) {
    case -1: // crNone
        return Qt::BlankCursor;
    case -3:
        return Qt::CrossCursor;
    case -4:
        return Qt::IBeamCursor;
    case -5:
    case -22:
        return Qt::SizeAllCursor;
    case -6:
        return Qt::SizeBDiagCursor;
    case -7:
        return Qt::SizeVerCursor;
    case -8:
        return Qt::SizeFDiagCursor;
    case -9:
        return Qt::SizeHorCursor;
    case -10:
        return Qt::UpArrowCursor;
    case -11:
    case -17:
        return Qt::WaitCursor;
    case -12:
    case -16:
        return Qt::DragMoveCursor;
    case -13:
    case -18:
        return Qt::ForbiddenCursor;
    case -14:
        return Qt::SplitHCursor;
    case -15:
        return Qt::SplitVCursor;
    case -19:
        return Qt::BusyCursor;
    case -20:
        return Qt::WhatsThisCursor;
    case -21:
        return Qt::PointingHandCursor;
    default:
        // 0 and -2 end up here, and so does a number that is neither set nor listed: an unknown
        // one gives the arrow, not an error.
        return Qt::ArrowCursor;
    }
}

} // namespace

QCursor ScreenCursor(int16_t id)
{
    const auto found = Registered().constFind(id);
    return found != Registered().constEnd() ? *found : QCursor(BuiltInShape(id));
}

void SetScreenCursor(int16_t id, const QCursor &cursor)
{
    Registered().insert(id, cursor);
}

} // namespace bv::platform
