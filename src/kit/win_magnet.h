#pragma once

#include "kit/snap_rules.h"

#include <QMetaObject>
#include <QPoint>
#include <QRect>
#include <optional>

class QScreen;
class QWidget;

namespace kit {

// Edge snapping and keeping inside the work area for one top-level window. The window's
// moveEvent calls WindowMoved, which moves the window to where the rules put it.
//
// The rules need the window's real position on the desktop: X11 (with or without a window
// manager) and the offscreen platform report and accept it. Wayland compositors neither tell
// a client where its window is nor let it move there, so on Wayland nothing is adjusted.
class WinMagnet : public SnapSettings
{
public:
    explicit WinMagnet(QWidget *window);
    ~WinMagnet();
    WinMagnet(const WinMagnet &) = delete;
    WinMagnet &operator=(const WinMagnet &) = delete;

    // The desktop work area (the screen less panels and docks) as last read.
    QRect WorkArea;

    // Reads the work area of the window's screen; runs again when that area changes.
    void UpdateWorkArea();
    // Moves and shrinks the window, in one step, so that it lies inside the work area.
    void FitIntoWorkArea();
    // Puts a window that is opening wholly on a screen: the screen under the middle of its frame
    // keeps it, a window on no screen goes to the primary one. The work area is read from that
    // screen and the window fitted into it; a minimum size the work area cannot hold is lowered.
    void FitOntoScreen();
    // Applies snapping and keeping inside to the window's new position.
    void WindowMoved();

    // False on platforms where windows cannot be placed by the program (Wayland).
    static bool PlatformPlacesWindows();

private:
    void FollowScreen(QScreen *screen);

    QWidget *FWindow;
    QScreen *FScreen = nullptr;
    QMetaObject::Connection FScreenConnection;
    std::optional<QPoint> FPlacedAt; // the position this object last moved the window to
};

} // namespace kit
