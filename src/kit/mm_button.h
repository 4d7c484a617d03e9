#pragma once

#include "base/color.h"
#include "kit/bitmap_faces.h"

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

class QTimer;

namespace kit {

class TImageList;

using bv::TColor;

// Auto-repeat options of TMMButton; only rfAllowTimer has an effect.
enum TRapidFireStyle : unsigned { rfFocusRect = 0x01, rfAllowTimer = 0x02 };
using TRapidFireStyles = unsigned;

// A push or toggle button drawn entirely by itself: up, hot, down and disabled pictures from
// four owned bitmaps or from an image list, an optional caption, flat or three-dimensional frames
// with per-state colours, hot tracking, radio-style groups (buttons of one parent with the same
// non-zero GroupIndex) and optional auto-repeat while held.
//
// Three ways of drawing: in Windows style (and larger than 12 x 12) the platform's button or
// tool-button frame; otherwise with FlatButton the button's own frames and colours; otherwise
// the plain state bitmap alone.
//
// Plain fields are stored only (the next paint shows them); the setters repaint or notify the
// group as noted.
class TMMButton : public QWidget
{
    Q_OBJECT

public:
    // The colour a control has before it takes its parent's: the initial value of the state
    // colours below.
    static constexpr TColor ConstructionColor = bv::clWindow;

    explicit TMMButton(QWidget *parent = nullptr);
    ~TMMButton() override;

    // Pictures, copied in. A non-empty BitmapUp also rebuilds BitmapDisabled from it. A picture with a
    // device pixel ratio (drawn for a 200 % screen) is placed and drawn at its logical size.
    const QImage &BitmapUp() const { return FBitmapUp; }
    const QImage &BitmapDown() const { return FBitmapDown; }
    const QImage &BitmapHigh() const { return FBitmapHigh; }
    const QImage &BitmapDisabled() const { return FBitmapDisabled; }
    void SetBitmapUp(const QImage &bitmap);
    void SetBitmapDown(const QImage &bitmap);
    void SetBitmapHigh(const QImage &bitmap);
    void SetBitmapDisabled(const QImage &bitmap);

    TImageList *BitmapImgList = nullptr; // not owned
    int ImgIndexUp = -1;
    int ImgIndexDown = -1;
    int ImgIndexHigh = -1;
    int ImgIndexDisabled = -1;

    TMMButtonElementPosition BitmapPosition() const { return FBitmapPosition; }
    void SetBitmapPosition(TMMButtonElementPosition value);
    TMMButtonElementPosition CaptionPosition() const { return FCaptionPosition; }
    void SetCaptionPosition(TMMButtonElementPosition value);
    int BitmapOffset() const { return FBitmapOffset; }
    void SetBitmapOffset(int value);
    int CaptionOffset() const { return FCaptionOffset; }
    void SetCaptionOffset(int value);

    TColor FontDisabledColor = 0x808080;
    TColor FontDownColor = 0xC0C0C0;
    TColor FontHotColor = 0xFF0000;
    bool FramedOuter = true;
    bool Framed3d = false;
    bool Framed = true;
    bool FlatButton = false;
    TColor FrameDisabledColor = ConstructionColor;
    TColor FrameDownColor = ConstructionColor;
    TColor FrameHotColor = ConstructionColor;
    TColor FrameUpColor = ConstructionColor;
    TColor ColorDisabled = ConstructionColor;
    TColor ColorDown = ConstructionColor;
    TColor ColorHot = ConstructionColor;
    TColor FrameOuterColor = bv::clBlack;

    TColor TransparentColor() const { return FTransparentColor; }
    void SetTransparentColor(TColor value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

    // Group membership; changing either tells the other members.
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool value);
    // Only a group member can be down. A down member of a group without AllowAllUp stays down
    // until another member goes down.
    bool Down() const { return FDown; }
    void SetDown(bool value);

    // Keyboard use (off at first: the button takes no focus). A tab stop takes the focus by Tab and
    // by its accelerator, shows it as a dotted rectangle and clicks on Space and on Enter (a group
    // member leaves Enter to the dialog's default button). In a group only the
    // down member is a tab stop (every member while none is down), so that the group is one stop
    // in the Tab order, and the arrow keys move the focus and the down state through the group,
    // the way they move through radio buttons.
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value);

    uint16_t InitialDelay = 400; // milliseconds before the first repeated click
    uint16_t Delay = 100;        // milliseconds between repeated clicks
    TRapidFireStyles Style = rfFocusRect;

    std::function<void(TMMButton *)> OnClick;
    std::function<void(TMMButton *)> OnHighLighted;
    std::function<void(TMMButton *)> OnDeHighLighted;

    // The caption; an ampersand marks the accelerator letter (Alt+letter clicks the button).
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &caption);

    // The face colour; the parent's background while ParentColor is set (as it is initially).
    TColor Color() const;
    void SetColor(TColor color);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);
    // The caption's normal colour: the widget's text colour.
    TColor FontColor() const;

    // Runs OnClick while enabled.
    void Click();

    // Hot tracking: the steps taken when the mouse enters or leaves the button.
    void MouseEnter();
    void MouseLeave();

    // Run-time state. Hot state 0 hot, 1 normal; press state 0 up, 1 pressed, 2 down while held
    // outside (1 and 2 look the same).
    int HotState() const { return FHotState; }
    int PressState() const { return FPressState; }
    bool MouseInside() const { return FMouseInside; }
    bool Held() const { return FHeld; }

    // What the next paint uses for the current state.
    const QImage &StateBitmap() const;
    int StateImageIndex() const;
    TColor FrameColor() const;
    TColor FaceColor() const;
    TColor TextColor() const;
    // The colour the caption is drawn in: TextColor, except where the platform's style paints the
    // face (a themed frame that is pressed or hot), whose colour that style chooses; there the
    // caption keeps TextColor only when it reads on the style's button colour, else black or white.
    TColor CaptionColor() const;
    // Whether the platform's button frame is drawn (Windows style and larger than 12 x 12).
    bool UsesThemedFrame() const;

    // The two timers, exposed so that their ticks can be run without waiting. The hot timer
    // (200 ms) catches a mouse that left without a leave event; the repeat timer clicks while the
    // button is held with rfAllowTimer.
    void HotTimerTick();
    bool HotTimerActive() const;
    void RepeatTimerTick();
    bool RepeatTimerActive() const;
    int RepeatTimerInterval() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool Pressed() const { return FPressState == 1 || FPressState == 2; }
    bool InsideForRelease(QPoint pos) const;
    void Paint();
    void PointerTest(QPoint pos);
    QList<TMMButton *> GroupMembers() const;
    void BroadcastButtonPressed();
    void BroadcastGroupRepaint();
    void ButtonPressed(TMMButton *sender);
    // The group's members (this one too) in the order of their parent's children.
    QList<TMMButton *> WholeGroup() const;
    // Gives each tab stop of the group its focus policy; a member that had the focus and is no
    // longer a stop hands it to the down member.
    void UpdateTabStops();
    // What a click does, from the keyboard: a group member goes down, then OnClick.
    void KeyboardClick();
    // Arrow keys: the next (step 1) or previous (step -1) enabled member takes the focus and goes down.
    void StepThroughGroup(int step);

    void PaintThemed(QPainter &painter);
    void PaintFlat(QPainter &painter);
    void PaintPlain(QPainter &painter);
    void DrawStateBitmap(QPainter &painter, const QImage &bitmap, QPoint at);
    void DrawPictures(QPainter &painter, bool imageEnabled);
    void DrawCaption(QPainter &painter);

    QImage FBitmapUp, FBitmapDown, FBitmapHigh, FBitmapDisabled;
    TMMButtonElementPosition FBitmapPosition = bgpCentre;
    TMMButtonElementPosition FCaptionPosition = bgpCentre;
    int FBitmapOffset = 4;
    int FCaptionOffset = 4;
    TColor FTransparentColor = bv::clWhite;
    bool FTransparent = false;
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    bool FDown = false;
    bool FTabStop = false;
    QString FCaption;
    int FShortcutId = 0;
    TColor FColor = ConstructionColor;
    bool FParentColor = true;

    int FHotState = 1;
    int FPressState = 0;
    bool FMouseInside = false;
    bool FHeld = false;
    QTimer *FHotTimer = nullptr;
    QTimer *FRepeatTimer = nullptr;
};

} // namespace kit
