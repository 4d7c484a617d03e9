/*
 * Runs and paints a button that works as a push button, can repeat while held, or latches as one
 * of a group of siblings with the same non-zero group index. Mouse, keyboard and mnemonic events
 * change the press, hot and down states, and the painting code picks pictures and colours from
 * them. SetDown latches: it tells the siblings through ButtonPressed, which brings a down one up,
 * and then UpdateTabStops settles which member the Tab key reaches. Click just runs the handler,
 * so the paths that latch call SetDown before it.
 */
#include "kit/mm_button.h"

#include "kit/color_math.h"
#include "kit/image_list.h"
#include "kit/kit_control_paint.h"
#include "kit/kit_draw.h"
#include "kit/kit_palette.h"
#include "kit/kit_property.h"
#include "kit/mm_button_accessible.h"
#include "platform/sys_color.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <exception>

namespace kit {

using bv::platform::FromQColor;
using bv::platform::ToQColor;

namespace {

// Tells assistive technology that a button's down state (its checked state) changed.
void AnnounceChecked(QWidget *button)
{
    // The flag says that the checked state changed, not what it is now, so the same event serves
    // for going down and for coming up.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
}

constexpr int kHotTimerInterval = 200;
// Both sides must be larger than this before the style draws the button, so 13 by 13 is the
// smallest themed size.
constexpr int kThemedMinimumSize = 12;
constexpr int kShadeAmount = 64;

TColor Lighter(TColor color)
{
    return ShiftColor(color, kShadeAmount);
}

TColor Darker(TColor color)
{
    return ShiftColor(color, -kShadeAmount);
}

} // namespace

TMMButton::TMMButton(QWidget *parent) : QWidget(parent)
{
    InstallMMButtonAccessibility();
    // Qt does not clear the background of such a widget, so paintEvent has to cover the whole
    // rectangle itself; it does so with its first fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    resize(80, 30);
}

TMMButton::~TMMButton() = default;

void TMMButton::SetBitmapUp(const QImage &bitmap)
{
    FBitmapUp = bitmap;
    // The disabled picture is derived with the transparent colour of this moment and replaces the
    // one held before. A caller therefore sets the transparent colour first and a disabled picture
    // of its own last.
    if (!FBitmapUp.isNull())
        FBitmapDisabled = BuildDisabledBitmap(FBitmapUp, FTransparentColor);
    update();
}

void TMMButton::SetBitmapDown(const QImage &bitmap)
{
    FBitmapDown = bitmap;
    update();
}

void TMMButton::SetBitmapHigh(const QImage &bitmap)
{
    FBitmapHigh = bitmap;
    update();
}

void TMMButton::SetBitmapDisabled(const QImage &bitmap)
{
    FBitmapDisabled = bitmap;
    update();
}

void TMMButton::SetBitmapPosition(TMMButtonElementPosition value)
{
    if (KitAssign(FBitmapPosition, value))
        Paint();
}

void TMMButton::SetCaptionPosition(TMMButtonElementPosition value)
{
    if (KitAssign(FCaptionPosition, value))
        Paint();
}

void TMMButton::SetBitmapOffset(int value)
{
    if (KitAssign(FBitmapOffset, value))
        Paint();
}

void TMMButton::SetCaptionOffset(int value)
{
    if (KitAssign(FCaptionOffset, value))
        Paint();
}

void TMMButton::SetTransparentColor(TColor value)
{
    if (KitAssign(FTransparentColor, value))
        update();
}

void TMMButton::SetTransparent(bool value)
{
    if (KitAssign(FTransparent, value))
        Paint();
}

void TMMButton::SetGroupIndex(int value)
{
    if (KitAssign(FGroupIndex, value)) {
        // The index is already the new one, so this reaches the group being joined: if this button
        // is down, a down member there comes up, and the members take over its FAllowAllUp.
        BroadcastButtonPressed();
        UpdateTabStops();
    }
}

void TMMButton::SetAllowAllUp(bool value)
{
    // Each member holds its own copy of this setting, and ButtonPressed copies it from the sender.
    if (KitAssign(FAllowAllUp, value))
        BroadcastButtonPressed();
}

void TMMButton::SetDown(bool value)
{
    // A button outside a group cannot latch, so a request to go down becomes a request to come up.
    if (FGroupIndex == 0)
        value = false;
    // With FAllowAllUp off, a down member refuses to come up by itself; it is released through
    // ButtonPressed when another member goes down. This is what keeps one choice standing in the
    // group.
    if (value == FDown || (FDown && !FAllowAllUp))
        return;
    // Must be set before the broadcast, because ButtonPressed reads the sender's FDown to decide
    // whether to come up.
    FDown = value;
    FPressState = value ? 1 : 0;
    Paint();
    AnnounceChecked(this);
    BroadcastButtonPressed();
    BroadcastGroupRepaint();
    // Comes after the broadcast, when the member that was down before has been released and the
    // search for the down one finds this button.
    UpdateTabStops();
}

void TMMButton::SetTabStop(bool value)
{
    if (!KitAssign(FTabStop, value))
        return;
    // UpdateTabStops skips buttons without a tab stop, so the focus policy has to be taken away
    // here.
    if (!value)
        setFocusPolicy(Qt::NoFocus);
    UpdateTabStops();
}

void TMMButton::SetCaption(const QString &caption)
{
    if (caption == FCaption)
        return;
    FCaption = caption;
    // A name set through accessibleName does not change with the caption, so there is a new name
    // to report only when none is set.
    if (accessibleName().isEmpty()) {
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
    // The old mnemonic has to go first, or its key would stay grabbed by this button. An id of 0
    // means no shortcut: "&Play" grabs Alt+P, while "Play" yields an empty sequence and 0.
    if (FShortcutId != 0)
        releaseShortcut(FShortcutId);
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    FShortcutId = mnemonic.isEmpty() ? 0 : grabShortcut(mnemonic);
    update();
}

TColor TMMButton::Color() const
{
    // Read from the palette at each call, so the button follows a changed window colour without a
    // copy to refresh.
    if (FParentColor)
        return FromQColor(palette().color(QPalette::Window));
    return FColor;
}

void TMMButton::SetColor(TColor color)
{
    FColor = color;
    FParentColor = false;
    update();
}

void TMMButton::SetParentColor(bool value)
{
    if (KitAssign(FParentColor, value))
        update();
}

TColor TMMButton::FontColor() const
{
    return FromQColor(palette().color(QPalette::WindowText));
}

void TMMButton::Click()
{
    // Runs the handler and nothing else: the down state is the caller's business. A disabled
    // button, or one without a handler, does nothing.
    if (isEnabled() && OnClick)
        OnClick(this);
}

// ---- groups -------------------------------------------------------------------------------

QList<TMMButton *> TMMButton::GroupMembers() const
{
    QList<TMMButton *> members = WholeGroup();
    members.removeOne(const_cast<TMMButton *>(this));
    return members;
}

QList<TMMButton *> TMMButton::WholeGroup() const
{
    // Without an index or a parent the button is a group of one, so GroupMembers is empty and the
    // broadcasts reach nobody.
    if (FGroupIndex == 0 || !parentWidget())
        return {const_cast<TMMButton *>(this)};
    QList<TMMButton *> group;
    // Only direct children of the same parent count, so the same index under another parent is a
    // separate group. The order of this list is also the order in which the arrow keys step.
    for (TMMButton *button : parentWidget()->findChildren<TMMButton *>(QString(), Qt::FindDirectChildrenOnly))
        if (button->FGroupIndex == FGroupIndex)
            group.append(button);
    return group;
}

void TMMButton::UpdateTabStops()
{
    // With a member down, Tab reaches that one alone; with none down, it reaches every member that
    // has a tab stop. An ungrouped button passes through here as a group of one.
    const QList<TMMButton *> group = WholeGroup();
    TMMButton *down = nullptr;
    for (TMMButton *button : group)
        if (button->FDown)
            down = button;
    bool focusLost = false;
    for (TMMButton *button : group) {
        if (!button->FTabStop)
            continue;
        const bool stop = !down || button == down;
        button->setFocusPolicy(stop ? Qt::TabFocus : Qt::NoFocus);
        focusLost = focusLost || (!stop && button->hasFocus());
    }
    // Done after the loop, when all policies are settled. If A has the focus and B goes down, A
    // loses its stop and the focus moves on to B, provided B has a tab stop.
    if (focusLost && down && down->FTabStop)
        down->setFocus(Qt::OtherFocusReason);
}

void TMMButton::BroadcastButtonPressed()
{
    for (TMMButton *member : GroupMembers())
        member->ButtonPressed(this);
}

void TMMButton::BroadcastGroupRepaint()
{
    for (TMMButton *member : GroupMembers())
        member->Paint();
}

void TMMButton::ButtonPressed(TMMButton *sender)
{
    // Changes the fields directly instead of calling SetDown, which would refuse the release while
    // FAllowAllUp is off and would broadcast back to the sender. A sender that came up releases
    // nobody.
    if (sender->FDown && FDown) {
        FDown = false;
        FPressState = 0;
        AnnounceChecked(this);
    }
    Paint();
    FAllowAllUp = sender->FAllowAllUp;
}

// ---- hot tracking -------------------------------------------------------------------------

void TMMButton::MouseEnter()
{
    if (!isEnabled())
        return;
    // In FHotState 0 stands for hot and 1 for not hot, the reverse of what a flag would suggest.
    FHotState = 0;
    FMouseInside = true;
    Paint();
    BroadcastGroupRepaint();
    // The timer is made at the first entry and belongs to the button. It looks at the cursor every
    // 200 ms, so the hot look ends even when no leave event arrives.
    if (!FHotTimer) {
        FHotTimer = new QTimer(this);
        FHotTimer->setInterval(kHotTimerInterval);
        connect(FHotTimer, &QTimer::timeout, this, &TMMButton::HotTimerTick);
    }
    if (!FHotTimer->isActive())
        FHotTimer->start();
    if (OnHighLighted)
        OnHighLighted(this);
}

void TMMButton::MouseLeave()
{
    // A push button drops its press when the pointer goes; a group member keeps its press state,
    // since that may be showing that it is down.
    if (FPressState == 1 && FGroupIndex == 0)
        FPressState = 0;
    FHotState = 1;
    FMouseInside = false;
    Paint();
    BroadcastGroupRepaint();
    if (OnDeHighLighted)
        OnDeHighLighted(this);
}

void TMMButton::HotTimerTick()
{
    // widgetAt gives the topmost widget under the cursor, so a window that covers the button
    // counts as having left it.
    if (QApplication::widgetAt(QCursor::pos()) == this)
        return;
    MouseLeave();
    if (FHotTimer)
        FHotTimer->stop();
}

bool TMMButton::HotTimerActive() const
{
    return FHotTimer && FHotTimer->isActive();
}

void TMMButton::PointerTest(QPoint pos)
{
    // This area ends one row above that of InsideForRelease: on a button 30 high, a release at y
    // 30 still clicks, yet leaves the button not hot.
    if (isEnabled() && rect().contains(pos))
        MouseEnter();
    else
        MouseLeave();
}

void TMMButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    MouseEnter();
}

void TMMButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    MouseLeave();
}

// ---- pressing and auto-repeat -------------------------------------------------------------

bool TMMButton::InsideForRelease(QPoint pos) const
{
    // The row just below the button still counts, as it always has for this button.
    return pos.x() >= 0 && pos.x() < width() && pos.y() >= 0 && pos.y() <= height();
}

void TMMButton::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    // A button that is already down keeps its press state here; a move or the release settles it.
    if (!FDown)
        FPressState = 1;
    // Marks a press that began on this button; the release handler ignores a release without it.
    FHeld = true;
    Paint();
    if (Style & rfAllowTimer) {
        if (!FRepeatTimer) {
            FRepeatTimer = new QTimer(this);
            connect(FRepeatTimer, &QTimer::timeout, this, &TMMButton::RepeatTimerTick);
        }
        // Starting with InitialDelay again is needed for every press, because the first tick
        // changes the interval to Delay.
        FRepeatTimer->start(InitialDelay);
    }
}

void TMMButton::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    if (FHeld) {
        // While the button is held the mouse is grabbed, so enter and leave arrive only after
        // the release; the position tells whether the pointer is inside.
        const bool inside = InsideForRelease(pos);
        FMouseInside = inside;
        // While held, an up button has state 1 with the pointer inside and 0 outside; a down
        // button has 2 inside and 1 outside. Dragging off and back thus switches the look without
        // touching FDown.
        const int state = inside ? (FDown ? 2 : 1) : (FDown ? 1 : 0);
        if (state != FPressState) {
            FPressState = state;
            Paint();
        }
    } else if (!FMouseInside) {
        PointerTest(pos);
    }
}

void TMMButton::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Stopped before the test of FHeld, so a release of the left button ends the repeat in either
    // case.
    if (FRepeatTimer)
        FRepeatTimer->stop();
    if (!FHeld)
        return;
    FHeld = false;
    const QPoint pos = event->position().toPoint();
    const bool inside = InsideForRelease(pos);
    // A group member toggles only if released inside. With FAllowAllUp off, SetDown leaves a down
    // member as it is, but the click below still runs the handler.
    if (FGroupIndex != 0) {
        if (inside)
            SetDown(!FDown);
        else if (FDown)
            FPressState = 2;
        Paint();
    } else {
        // A push button comes up and counts as not hot until PointerTest below has looked where
        // the pointer is; after a release outside, that call also does the repaint.
        FPressState = 0;
        FHotState = 1;
        FMouseInside = false;
        if (inside)
            Paint();
    }
    PointerTest(pos);
    // Last, so that the handler finds the press, hot and group states settled. A repeating button
    // gets this click on top of its ticks: with an InitialDelay of 400 and a Delay of 100, holding
    // it for 650 ms gives ticks at 400, 500 and 600 and then this one, four in all.
    if (inside)
        Click();
}

void TMMButton::RepeatTimerTick()
{
    if (!FRepeatTimer)
        return;
    FRepeatTimer->setInterval(Delay);
    // The tick is skipped but the timer runs on, so a push button dragged off and back while held
    // resumes its repeat.
    if (FPressState != 1 || !FMouseInside)
        return;
    try {
        Click();
    } catch (const std::exception &) {
        // A failing handler ends the repeat; the button stays pressed until released.
        FRepeatTimer->stop();
    }
}

bool TMMButton::RepeatTimerActive() const
{
    return FRepeatTimer && FRepeatTimer->isActive();
}

int TMMButton::RepeatTimerInterval() const
{
    // Gives InitialDelay until the first tick of a press, Delay after it, and 0 while no timer has
    // been made yet.
    return FRepeatTimer ? FRepeatTimer->interval() : 0;
}

// ---- events -------------------------------------------------------------------------------

bool TMMButton::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        if (static_cast<QShortcutEvent *>(event)->shortcutId() == FShortcutId && isEnabled()) {
            // With a tab stop, the mnemonic acts as Space does, latching a group member too, and
            // then brings the focus. Without one it just runs the handler.
            if (FTabStop) {
                KeyboardClick();
                // Asked after the click, because the handler may have put another group member
                // down, which takes the Tab focus policy from this button.
                if (focusPolicy() != Qt::NoFocus)
                    setFocus(Qt::ShortcutFocusReason);
            } else {
                Click();
            }
            return true;
        }
    }
    return QWidget::event(event);
}

// ---- keyboard -----------------------------------------------------------------------------

void TMMButton::KeyboardClick()
{
    // Same order as for the mouse: the handler sees the new down state.
    if (FGroupIndex != 0)
        SetDown(!FDown);
    Click();
}

void TMMButton::StepThroughGroup(int step)
{
    const QList<TMMButton *> group = WholeGroup();
    const qsizetype count = group.size();
    const qsizetype at = group.indexOf(this);
    // Starts at 1 and ends before count, so it tries each other member once and never comes back
    // to this one. If none is enabled and visible, nothing changes.
    for (qsizetype i = 1; i < count; ++i) {
        // The remainder of a negative number is negative in C++, hence the added count: from index
        // 0 of three with step -1, -1 becomes 2, the last member.
        TMMButton *next = group[((at + step * i) % count + count) % count];
        if (next->isEnabled() && next->isVisible()) {
            // The focus moves before SetDown, so this button no longer has it when UpdateTabStops
            // takes away its tab stop.
            next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            next->SetDown(true);
            next->Click();
            return;
        }
    }
}

void TMMButton::keyPressEvent(QKeyEvent *event)
{
    // Keys of the numeric keypad carry this modifier, and its Enter should work like the main one.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (!FTabStop || modifiers != Qt::NoModifier) {
        // The base class ignores the event, which sends the key on to the parent widget; the other
        // early returns below rely on the same.
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Space:
        // The repeats of a held key are accepted but do nothing, so one press gives one click.
        if (!event->isAutoRepeat())
            KeyboardClick();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A push button takes Enter as it takes Space; a group member is a choice, like a radio
        // button, and leaves Enter to the dialog's default button.
        if (FGroupIndex != 0) {
            QWidget::keyPressEvent(event);
            return;
        }
        if (!event->isAutoRepeat())
            KeyboardClick();
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (FGroupIndex == 0) {
            QWidget::keyPressEvent(event);
            return;
        }
        StepThroughGroup(event->key() == Qt::Key_Right || event->key() == Qt::Key_Down ? 1 : -1);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TMMButton::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void TMMButton::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TMMButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        Paint();
        break;
    case QEvent::PaletteChange:
    case QEvent::FontChange:
        update();
        break;
    default:
        break;
    }
}

// ---- state colours and pictures -----------------------------------------------------------

const QImage &TMMButton::StateBitmap() const
{
    // The later tests win: disabled over pressed over hot over up. A state without a picture of
    // its own keeps the choice made so far. The result refers to a member and may be a null image.
    const QImage *bitmap = &FBitmapUp;
    if (!FBitmapHigh.isNull() && FHotState == 0)
        bitmap = &FBitmapHigh;
    if (!FBitmapDown.isNull() && Pressed())
        bitmap = &FBitmapDown;
    if (!FBitmapDisabled.isNull() && !isEnabled())
        bitmap = &FBitmapDisabled;
    return *bitmap;
}

int TMMButton::StateImageIndex() const
{
    // Ranks the states as StateBitmap does, with -1 for no image; if the up index is -1 too,
    // DrawPictures leaves the image list out.
    int index = ImgIndexUp;
    if (ImgIndexHigh != -1 && FHotState == 0)
        index = ImgIndexHigh;
    if (ImgIndexDown != -1 && Pressed())
        index = ImgIndexDown;
    if (ImgIndexDisabled != -1 && !isEnabled())
        index = ImgIndexDisabled;
    return index;
}

TColor TMMButton::FrameColor() const
{
    if (!isEnabled())
        return FrameDisabledColor;
    if (Pressed())
        return FrameDownColor;
    return FHotState == 0 ? FrameHotColor : FrameUpColor;
}

TColor TMMButton::FaceColor() const
{
    if (!isEnabled())
        return ColorDisabled;
    if (Pressed())
        return ColorDown;
    return FHotState == 0 ? ColorHot : Color();
}

TColor TMMButton::TextColor() const
{
    if (!isEnabled())
        return FontDisabledColor;
    if (Pressed())
        return FontDownColor;
    return FHotState == 0 ? FontHotColor : FontColor();
}

TColor TMMButton::CaptionColor() const
{
    const TColor text = TextColor();
    // In these states the style paints the face instead of ColorDown or ColorHot, so the text
    // colour has to suit the palette's button colour.
    const bool styleFace = UsesThemedFrame() && isEnabled() && (Pressed() || FHotState == 0);
    if (!styleFace)
        return text;
    return ReadableTextColor(text, FromQColor(palette().color(QPalette::Button)));
}

bool TMMButton::UsesThemedFrame() const
{
    return KitIsWindowsStyle() && width() > kThemedMinimumSize && height() > kThemedMinimumSize;
}

// ---- painting -----------------------------------------------------------------------------

void TMMButton::Paint()
{
    // repaint draws at once, while update waits for the event loop, so a new state is visible
    // before a handler that runs next. It must not be reached from paintEvent, which would
    // recurse.
    repaint();
}

void TMMButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A transparent button lets the face colour show where its pictures leave pixels out; an
    // opaque one starts from the transparent colour, as its pictures do.
    painter.fillRect(rect(), ToQColor(FTransparent ? Color() : FTransparentColor));
    if (UsesThemedFrame())
        PaintThemed(painter);
    else if (FlatButton)
        PaintFlat(painter);
    else
        PaintPlain(painter);
    // Drawn after the pictures and the caption, so that they cannot cover it.
    if (hasFocus())
        KitPaintFocusRect(painter, KitButtonFocusRect(rect()), CaptionColor());
}

void TMMButton::PaintThemed(QPainter &painter)
{
    painter.fillRect(rect(), ToQColor(Color()));
    const bool hot = FHotState == 0 && !Pressed();
    QStyle::State state = isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
    if (Pressed())
        state |= QStyle::State_Sunken;
    else
        state |= QStyle::State_Raised;
    if (hot)
        state |= QStyle::State_MouseOver;
    if (Framed3d) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = rect();
        option.state = state;
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    } else if (Pressed() || hot) {
        // Without Framed3d the style's panel appears only while the button is pressed or hot; at
        // rest the plain colour shows.
        QStyleOptionToolButton option;
        option.initFrom(this);
        option.rect = rect();
        option.state = state | QStyle::State_AutoRaise;
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
    }
    DrawPictures(painter, isEnabled());
    DrawCaption(painter);
}

void TMMButton::PaintFlat(QPainter &painter)
{
    const QRect r = rect();
    // The width of the frame drawn so far: 0 without a frame, 1 for a single line, 2 for the
    // double 3D frame. The face is filled inside it.
    int inset = 0;
    if (Framed) {
        const TColor frame = FrameColor();
        if (Framed3d) {
            if (FramedOuter)
                KitDrawFrame(painter, r, FrameOuterColor, FrameOuterColor);
            else
                KitDrawFrame(painter, r, Darker(FrameOuterColor), Lighter(FrameOuterColor));
            const QRect inner = r.adjusted(1, 1, -1, -1);
            // Pressing swaps the two shades of the inner line, which turns the raised edge into a
            // sunken one.
            if (Pressed())
                KitDrawFrame(painter, inner, Darker(frame), Lighter(frame));
            else
                KitDrawFrame(painter, inner, Lighter(frame), Darker(frame));
            KitFillRect(painter, r.adjusted(2, 2, -2, -2), Color());
            inset = 2;
        } else {
            KitDrawFrame(painter, r, frame, frame);
            inset = 1;
        }
    }
    KitFillRect(painter, r.adjusted(inset, inset, -inset, -inset), FaceColor());
    DrawPictures(painter, true);
    DrawCaption(painter);
}

void TMMButton::PaintPlain(QPainter &painter)
{
    // Here the picture is the whole button: it sits at the top left corner, without caption, image
    // list or position setting. A missing down or high picture falls back to the up one.
    const QImage *bitmap = &FBitmapUp;
    if (Pressed() && !FBitmapDown.isNull())
        bitmap = &FBitmapDown;
    else if (!Pressed() && FHotState == 0 && !FBitmapHigh.isNull())
        bitmap = &FBitmapHigh;
    DrawStateBitmap(painter, *bitmap, QPoint(0, 0));
}

void TMMButton::DrawStateBitmap(QPainter &painter, const QImage &bitmap, QPoint at)
{
    if (bitmap.isNull())
        return;
    if (FTransparent)
        painter.drawImage(at, MaskTransparentColor(bitmap, FTransparentColor));
    else
        painter.drawImage(at, bitmap);
}

void TMMButton::DrawPictures(QPainter &painter, bool imageEnabled)
{
    // The up picture is the condition for all the others: without it, no down, high or disabled
    // picture is drawn here.
    if (!FBitmapUp.isNull()) {
        const QImage &bitmap = StateBitmap();
        // A picture of several device pixels per pixel (drawn for a 200 % screen) takes its logical size.
        const QSize logical = bitmap.deviceIndependentSize().toSize();
        DrawStateBitmap(painter, bitmap, PlaceElement(FBitmapPosition, logical, size(), FBitmapOffset));
    }
    const int index = StateImageIndex();
    // Independent of the picture above: with both set, the image is drawn over it, placed by the
    // same position and offset.
    if (BitmapImgList && index != -1) {
        const QSize imageSize(BitmapImgList->Width(), BitmapImgList->Height());
        const QPoint at = PlaceElement(FBitmapPosition, imageSize, size(), FBitmapOffset);
        BitmapImgList->Draw(painter, at.x(), at.y(), index, imageEnabled);
    }
}

void TMMButton::DrawCaption(QPainter &painter)
{
    if (FCaption.isEmpty())
        return;
    painter.setFont(font());
    painter.setPen(ToQColor(CaptionColor()));
    painter.setBrush(Qt::NoBrush);
    const QFontMetrics metrics(font());
    const int W = width(), H = height(), o = FCaptionOffset;
    if (FCaptionPosition == bgpLeft) {
        const int textHeight = metrics.height();
        // A left caption stays on one line and is centred in height only: text 14 high in a button
        // 30 high starts at y 8.
        painter.drawText(QRect(o, (H - textHeight) / 2, W - o, textHeight),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic, FCaption);
        return;
    }
    QRect area;
    Qt::Alignment align = Qt::AlignLeft;
    switch (FCaptionPosition) {
    case bgpRight:
        area = KitRect(0, 0, W - o, H);
        align = Qt::AlignRight;
        break;
    case bgpTop:
        area = KitRect(0, o, W, H);
        break;
    case bgpBottom:
        area = KitRect(0, 0, W, H - o);
        break;
    default:
        area = KitRect(0, 0, W, H);
        align = Qt::AlignHCenter;
        break;
    }
    // Measure the wrapped text from the area's top-left corner, then centre what was measured
    // in the button, as the button has always placed its caption.
    const int flags = Qt::TextWordWrap | Qt::TextShowMnemonic;
    const QRect measured = metrics.boundingRect(area, Qt::AlignLeft | Qt::AlignTop | flags, FCaption);
    QRect text(area.topLeft(), measured.size());
    // A text of 40 by 14 in a button of 80 by 30 moves by (20, 8). A top caption with an offset of
    // 4 starts at y 4 and moves by 6 to y 10, so half of the offset remains.
    text.translate((W - KitRight(text)) / 2, (H - KitBottom(text)) / 2);
    painter.drawText(text, static_cast<int>(align | Qt::AlignTop) | flags, FCaption);
}

} // namespace kit
