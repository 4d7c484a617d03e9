#include "kit/win_magnet.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kit {

WinMagnet::WinMagnet(QWidget *window) : FWindow(window)
{
    UpdateWorkArea();
}

WinMagnet::~WinMagnet()
{
    QObject::disconnect(FScreenConnection);
}

bool WinMagnet::PlatformPlacesWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void WinMagnet::FollowScreen(QScreen *screen)
{
    if (screen == FScreen)
        return;
    QObject::disconnect(FScreenConnection);
    FScreen = screen;
    if (screen)
        FScreenConnection = QObject::connect(screen, &QScreen::availableGeometryChanged, FWindow,
                                             [this](const QRect &area) { WorkArea = area; });
}

void WinMagnet::UpdateWorkArea()
{
    QScreen *screen = FWindow->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    FollowScreen(screen);
    if (screen)
        WorkArea = screen->availableGeometry();
}

void WinMagnet::FitIntoWorkArea()
{
    const QRect frame = FWindow->frameGeometry();
    const QRect client = FWindow->geometry();
    const QRect fitted = FitRectIntoWorkArea(frame, WorkArea);
    // The window is placed by its client rectangle: keep the frame's margins around it.
    FWindow->setGeometry(fitted.adjusted(client.left() - frame.left(), client.top() - frame.top(),
                                         client.right() - frame.right(), client.bottom() - frame.bottom()));
}

void WinMagnet::FitOntoScreen()
{
    const QRect frame = FWindow->frameGeometry();
    QScreen *screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    FollowScreen(screen);
    WorkArea = screen->availableGeometry();
    // The minimum size is the client's; the frame's margins take their share of the work area.
    const QSize room = WorkArea.size() - (frame.size() - FWindow->size());
    FWindow->setMinimumSize(FWindow->minimumSize().boundedTo(room));
    FitIntoWorkArea();
}

void WinMagnet::WindowMoved()
{
    const QRect frame = FWindow->frameGeometry();
    // A move this object made comes back as events (from the toolkit and again from the window
    // system): take them as they are, so that rules which are not idempotent (a window larger
    // than the work area) cannot bounce the window between two places.
    if (FPlacedAt && *FPlacedAt == frame.topLeft())
        return;
    FPlacedAt.reset();
    if (!FWindow->isWindow() || !FWindow->isVisible() || !PlatformPlacesWindows())
        return;
    if (FWindow->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    if (FWindow->screen() != FScreen)
        UpdateWorkArea();
    const QPoint target = SnapWindowPosition(frame, WorkArea, *this);
    if (target != frame.topLeft()) {
        FPlacedAt = target;
        FWindow->move(target);
    }
}

} // namespace kit
