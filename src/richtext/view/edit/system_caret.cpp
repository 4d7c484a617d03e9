#include "richtext/view/edit/system_caret.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QTimer>
#include <QWidget>

namespace dv {

namespace {

// The caret's bar paints itself in its palette's window colour (the text colour of the window it stands on)
// instead of filling its background. A filled background takes the colour of the background role the bar
// inherits, the base colour over an editor's client area, where the caret then did not show; and a child that
// fills its background counts as opaque, so the window paints around it with a clip of several rectangles,
// which takes the slow way for every fill and copy of the window's paint.
class TCaretBar : public QWidget
{
public:
    explicit TCaretBar(QWidget &window) : QWidget(&window) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
    }
};

} // namespace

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
    FBar = new TCaretBar(FWindow);
    FBar->setAttribute(Qt::WA_TransparentForMouseEvents);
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
