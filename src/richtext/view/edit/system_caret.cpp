#include "richtext/view/edit/system_caret.h"

#include <QApplication>
#include <QPalette>
#include <QTimer>
#include <QWidget>

namespace dv {

TDVSystemCaret::TDVSystemCaret(QWidget &window) : QObject(&window), FWindow(window)
{
    FTimer = new QTimer(this);
    connect(FTimer, &QTimer::timeout, this, &TDVSystemCaret::Blink);
}

TDVSystemCaret::~TDVSystemCaret()
{
    Destroy();
}

void TDVSystemCaret::Create(int width, int height)
{
    Destroy();
    FBar = new QWidget(&FWindow);
    FBar->setAttribute(Qt::WA_TransparentForMouseEvents);
    FBar->setAutoFillBackground(true);
    QPalette palette = FBar->palette();
    palette.setColor(QPalette::Window, FWindow.palette().color(QPalette::WindowText));
    FBar->setPalette(palette);
    FBar->resize(width, height);
    FHideCount = 1;
    FBlinkOn = true;
    Apply();
}

void TDVSystemCaret::SetPos(int x, int y)
{
    if (FBar != nullptr)
        FBar->move(x, y);
}

void TDVSystemCaret::Show()
{
    if (FBar == nullptr || FHideCount == 0)
        return;
    --FHideCount;
    FBlinkOn = true;
    Apply();
}

void TDVSystemCaret::Hide()
{
    if (FBar == nullptr)
        return;
    ++FHideCount;
    Apply();
}

void TDVSystemCaret::Destroy()
{
    FTimer->stop();
    delete FBar;
    FHideCount = 0;
}

bool TDVSystemCaret::IsShown() const
{
    return FBar != nullptr && FHideCount == 0 && FBlinkOn;
}

void TDVSystemCaret::Blink()
{
    FBlinkOn = !FBlinkOn;
    Apply();
}

void TDVSystemCaret::Apply()
{
    if (FBar == nullptr)
        return;
    FBar->setVisible(FHideCount == 0 && FBlinkOn);
    // A flash time of 0 or less means the caret does not blink.
    const int flashTime = QApplication::cursorFlashTime();
    if (FHideCount == 0 && flashTime > 0) {
        if (!FTimer->isActive())
            FTimer->start(flashTime / 2);
    } else {
        FTimer->stop();
    }
}

} // namespace dv
