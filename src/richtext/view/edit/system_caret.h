#pragma once

#include <QObject>
#include <QPointer>

class QTimer;
class QWidget;

namespace dv {

// The blinking caret of a window: a solid bar over the window that blinks at the platform's cursor flash
// rate. As the system caret of a window it is created with a size (hidden), placed, and shown and hidden
// with a count: each Hide needs a Show before it shows again. Destroy removes it.
class TDVSystemCaret : public QObject
{
public:
    explicit TDVSystemCaret(QWidget &window);
    ~TDVSystemCaret() override;

    void Create(int width, int height);
    void SetPos(int x, int y);
    void Show();
    void Hide();
    void Destroy();

    // Created and neither hidden nor in the off phase of its blink.
    bool IsShown() const;
    bool Exists() const { return FBar != nullptr; }

private:
    void Blink();
    void Apply();

    QWidget &FWindow;
    QPointer<QWidget> FBar;
    QTimer *FTimer = nullptr;
    int FHideCount = 0;
    bool FBlinkOn = true;
};

} // namespace dv
