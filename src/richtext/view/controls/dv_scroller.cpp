#include "richtext/view/controls/dv_scroller.h"

#include "base/delphi_math.h"
#include "richtext/model/base/library_globals.h"
#include "richtext/view/controls/dv_scroll_bar.h"
#include "richtext/view/controls/scroll_bar_entry_points.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QVariant>
#include <QWheelEvent>

#include <algorithm>
#include <exception>
#include <optional>

namespace dv {

namespace {

constexpr int kParkedTop = 10000;
constexpr int kWheelNotch = 120;
constexpr int kDefaultWheelLines = 3;
constexpr const char *kTagProperty = "Tag";
// Set on a scroller from the start of its destruction; a property, so that it still reads while the
// framework destroys the children.
constexpr const char *kDestroyingProperty = "dvScrollerDestroying";

// Places the input method's item at a widget: Qt places it at every widget that gets a focus-in event once its
// handler returns, also at one that handed the focus on to a widget inside it while handling the event. The input
// method maps the caret rectangle from the focus widget's coordinates with this placement, and shows its windows
// there.
void PlaceInputItemAt(const QWidget &widget)
{
    QInputMethod *inputMethod = QGuiApplication::inputMethod();
    const QPoint origin = widget.mapTo(widget.window(), QPoint(0, 0));
    inputMethod->setInputItemTransform(QTransform::fromTranslate(origin.x(), origin.y()));
    inputMethod->setInputItemRectangle(widget.rect());
    inputMethod->update(Qt::ImInputItemClipRectangle);
}

// Sets a flag for the length of a scope and clears it on every way out.
class TFlagGuard
{
public:
    explicit TFlagGuard(bool &flag) : FFlag(flag) { FFlag = true; }
    ~TFlagGuard() { FFlag = false; }
    TFlagGuard(const TFlagGuard &) = delete;
    TFlagGuard &operator=(const TFlagGuard &) = delete;

private:
    bool &FFlag;
};

// Lines per wheel notch from the desktop settings; negative means a page per notch.
int WheelScrollLines()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr)
        return kDefaultWheelLines;
    return QApplication::wheelScrollLines();
}

// True when control or one of its parents is a scroller being destroyed.
bool InsideDestroyedScroller(const QWidget *control)
{
    for (const QWidget *widget = control; widget != nullptr; widget = widget->parentWidget())
        if (widget->property(kDestroyingProperty).toBool())
            return true;
    return false;
}

} // namespace

TDVScroller::TDVScroller(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::NoFrame);
    setVerticalScrollBar(new TDVScrollBar(Qt::Vertical));
    setHorizontalScrollBar(new TDVScrollBar(Qt::Horizontal));
    // Nothing to scroll until the window exists and a descendant reports its content.
    for (int bar : {SB_HORZ, SB_VERT})
        ScrollBarOf(this, bar)->setRange(0, 0);
}

TDVScroller::~TDVScroller()
{
    FDestroying = true;
    setProperty(kDestroyingProperty, true);
    if (FHandleAllocated)
        DestroyWnd();
}

void TDVScroller::HandleNeeded()
{
    if (!FHandleAllocated)
        CreateWnd();
}

void TDVScroller::RecreateWnd()
{
    if (!FHandleAllocated)
        return;
    DestroyWnd();
    CreateWnd();
}

void TDVScroller::CreateParams()
{
    if (FBorderStyle == bsNone) {
        setFrameStyle(QFrame::NoFrame);
    } else if (FCtl3D) {
        // The sunken client edge of a 3-D single border.
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    } else {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    }
    // Right-to-left puts the vertical bar on the left; the content and the horizontal bar keep
    // their direction.
    if (FBiDiMode == dvbdRightToLeft) {
        setLayoutDirection(Qt::RightToLeft);
        viewport()->setLayoutDirection(Qt::LeftToRight);
        horizontalScrollBar()->setLayoutDirection(Qt::LeftToRight);
    } else {
        unsetLayoutDirection();
        viewport()->unsetLayoutDirection();
        horizontalScrollBar()->unsetLayoutDirection();
    }
    FKeepVScrollBar = false;
}

void TDVScroller::CreateWnd()
{
    CreateParams();
    LayOutHiddenClientArea();
    FHandleAllocated = true;
    FVSmallStep = GetDefVSmallStep();
    ResetScrollPosition();
    OpenTheme();
    InitScrollBars();
}

void TDVScroller::LayOutHiddenClientArea()
{
    // Setting the margins lays the bars and the viewport out at once, whether the control shows or not.
    if (!isVisible())
        setViewportMargins(viewportMargins());
}

void TDVScroller::DestroyWnd()
{
    FHandleAllocated = false;
    CloseTheme();
}

void TDVScroller::SetBorderStyle(TBorderStyle value)
{
    if (FBorderStyle == value)
        return;
    FBorderStyle = value;
    RecreateWnd();
}

void TDVScroller::SetCtl3D(bool value)
{
    if (FCtl3D == value)
        return;
    FCtl3D = value;
    if (FBorderStyle == bsSingle)
        RecreateWnd();
}

void TDVScroller::SetBiDiMode(TDVBiDiMode value)
{
    if (FBiDiMode == value)
        return;
    FBiDiMode = value;
    RecreateWnd();
}

void TDVScroller::SetVSmallStep(int32_t value)
{
    FVSmallStep = value;
}

void TDVScroller::SetTracking(bool value)
{
    FTracking = value;
    SyncBarSteps();
}

void TDVScroller::SetVScrollVisible(bool value)
{
    const bool switchedOn = value && !FVScrollVisible;
    FVScrollVisible = value;
    if (!FHandleAllocated)
        return;
    UpdateScrollBars(FHRange, FVRange, true, false);
    if (switchedOn && FKeepVScrollBar) {
        UpdateScrollBars(FHRange, FVRange, true, true);
        DVScrollBarEntryPoints.ShowScrollBar(this, SB_VERT, true);
    }
}

void TDVScroller::SetHScrollVisible(bool value)
{
    FHScrollVisible = value;
    UpdateScrollBars(FHRange, FVRange, true, true);
}

void TDVScroller::SetUseXPThemes(bool value)
{
    if (FUseXPThemes == value)
        return;
    FUseXPThemes = value;
    if (FHandleAllocated)
        ThemeChanged();
}

void TDVScroller::SetDoInPaletteMode(TDVPaletteAction value)
{
    if (FDoInPaletteMode == value)
        return;
    FDoInPaletteMode = value;
    UpdatePaletteInfo();
}

int32_t TDVScroller::ClientWidth() const
{
    return viewport()->width();
}

int32_t TDVScroller::ClientHeight() const
{
    return viewport()->height();
}

int32_t TDVScroller::StepPixels() const
{
    return std::max<int32_t>(FVSmallStep, 1);
}

int32_t TDVScroller::LineSteps() const
{
    return std::max(1, bv::Round(static_cast<double>(LineHeight()) / StepPixels()));
}

int32_t TDVScroller::LineHeight() const
{
    return fontMetrics().lineSpacing();
}

void TDVScroller::SyncBarSteps()
{
    QScrollBar *vertical = ScrollBarOf(this, SB_VERT);
    QScrollBar *horizontal = ScrollBarOf(this, SB_HORZ);
    vertical->setSingleStep(LineScrollSteps());
    horizontal->setSingleStep(StepPixels() * FLineScrollCount);
    vertical->setTracking(FTracking);
    horizontal->setTracking(FTracking);
    // The bars belong to the control: the wheel over them scrolls as over the content. Installing
    // again only moves the filter to the front.
    vertical->installEventFilter(this);
    horizontal->installEventFilter(this);
}

bool TDVScroller::RunGuarded(const std::function<bool()> &handler)
{
    // A handler may free the control (a cell editor closing itself).
    const QPointer<TDVScroller> self(this);
    try {
        return handler();
    } catch (const std::exception &error) {
        qWarning("%s", error.what());
        if (self != nullptr)
            self->HandlerFailed();
    }
    return true;
}

void TDVScroller::HandlerFailed()
{
    QApplication::beep();
}

bool TDVScroller::event(QEvent *event)
{
    return RunGuarded([this, event] { return HandleEvent(event); });
}

bool TDVScroller::viewportEvent(QEvent *event)
{
    return RunGuarded([this, event] { return HandleViewportEvent(event); });
}

bool TDVScroller::eventFilter(QObject *watched, QEvent *event)
{
    return RunGuarded([&] {
        const bool ownBar = watched == ScrollBarOf(this, SB_VERT) || watched == ScrollBarOf(this, SB_HORZ);
        if (ownBar && event->type() == QEvent::Wheel) {
            auto *wheel = static_cast<QWheelEvent *>(event);
            if (wheel->angleDelta().y() != 0) {
                wheelEvent(wheel);
                return wheel->isAccepted();
            }
        }
        return QAbstractScrollArea::eventFilter(watched, event);
    });
}

void TDVScroller::ApplyBar(int bar, uint32_t mask, int32_t max, int32_t page, int32_t pos)
{
    TDVScrollInfo info;
    info.fMask = mask;
    info.nMin = 0;
    info.nMax = max;
    info.nPage = static_cast<uint32_t>(std::max<int32_t>(page, 0));
    info.nPos = pos;
    TFlagGuard writing(FWritingBars);
    DVScrollBarEntryPoints.SetScrollInfo(this, bar, info, true);
    // A bar switched on or off changes the client area at once, also while the control is hidden.
    LayOutHiddenClientArea();
}

void TDVScroller::HideBar(int bar)
{
    // A page of 2 over the range 0 .. 1 leaves nothing to scroll, so the bar goes; a bar that already
    // reads so is left alone.
    constexpr uint32_t kCoveringPage = 2;
    TDVScrollInfo current;
    current.fMask = SIF_ALL;
    DVScrollBarEntryPoints.GetScrollInfo(this, bar, current);
    if (current.nMin == 0 && current.nMax == 1 && current.nPage == kCoveringPage && current.nPos == 0)
        return;
    ApplyBar(bar, SIF_ALL, 1, kCoveringPage, 0);
}

void TDVScroller::UpdateScrollBars(int32_t xSize, int32_t ySize, bool updateH, bool allowDisableNoScroll)
{
    if (!FHandleAllocated)
        return;
    const TBarSizes sizes{xSize, ySize, updateH, allowDisableNoScroll};
    if (FUpdatingScrollBars) {
        FPendingBarSizes = sizes;
        return;
    }
    TFlagGuard updating(FUpdatingScrollBars);
    FPendingBarSizes.reset();
    ApplyBarSizes(sizes);
    // A bar that came narrowed the client area and the content measured itself again (and so on when that
    // took the bar away again): a few rounds settle it without swinging for ever.
    constexpr int kMaxRounds = 3;
    for (int round = 0; round < kMaxRounds && FPendingBarSizes; ++round) {
        const TBarSizes next = *FPendingBarSizes;
        FPendingBarSizes.reset();
        ApplyBarSizes(next);
    }
    FPendingBarSizes.reset();
}

void TDVScroller::ApplyBarSizes(const TBarSizes &sizes)
{
    const auto [xSize, ySize, updateH, allowDisableNoScroll] = sizes;
    SyncBarSteps();
    if (updateH) {
        FHRange = xSize;
        FHPage = ClientWidth();
        FHMax = xSize - 1;
        if (FHScrollVisible) {
            FHPos = std::max(std::min(FHPos, xSize - ClientWidth()), 0);
            ApplyBar(SB_HORZ, SIF_ALL, xSize - 1, ClientWidth(), FHPos);
        } else {
            HideBar(SB_HORZ);
        }
    }
    FVRange = ySize;
    FVPage = ClientHeight() / StepPixels();
    FVMax = ySize - 1;
    FVPos = std::max(std::min(FVPos, ySize - FVPage), 0);
    if (FVScrollVisible) {
        const uint32_t keep = allowDisableNoScroll && FKeepVScrollBar ? SIF_DISABLENOSCROLL : 0;
        ApplyBar(SB_VERT, SIF_ALL | keep, ySize - 1, FVPage, FVPos);
    } else {
        HideBar(SB_VERT);
    }
    if (OnResize)
        OnResize(this);
}

void TDVScroller::ScrollContent(int dx, int dy, bool redraw)
{
    // What the scroll changes is painted with the next paint event, together with whatever else the change
    // that scrolled (an edit, a caret move) marked, rather than at once and then again.
    if (redraw && FFullRedrawOnScroll) {
        MoveChildControls(dx, dy);
        viewport()->update();
    } else if (redraw) {
        // Moves the pixels only, and marks the strip they uncovered; the children follow through their tags.
        // The children's pixels move with the rest: their places are marked first, so that the marks move
        // along and the copies are painted over (a child that moves to the same place paints itself there).
        for (const QWidget *child : viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow() && child->isVisible())
                viewport()->update(child->geometry());
        viewport()->scroll(dx, dy, viewport()->rect());
        MoveChildControls(dx, dy);
    } else {
        MoveChildControls(dx, dy);
    }
}

int32_t TDVScroller::MoveBarTo(int bar, int32_t pos, int32_t hiddenLargest)
{
    const bool visible = bar == SB_VERT ? FVScrollVisible : FHScrollVisible;
    if (!visible)
        return std::max(std::min(pos, hiddenLargest), 0);
    ApplyBar(bar, SIF_POS, 0, 0, pos);
    TDVScrollInfo info;
    info.fMask = SIF_POS;
    DVScrollBarEntryPoints.GetScrollInfo(this, bar, info);
    return info.nPos;
}

void TDVScroller::ScrollToY(int32_t y, bool redraw)
{
    if (!FHandleAllocated)
        return;
    const int32_t old = FVPos;
    FVPos = y;
    FVPos = MoveBarTo(SB_VERT, y, FVMax - FVPage + 1);
    if (FVPos == old)
        return;
    ScrollContent(0, (old - FVPos) * StepPixels(), redraw);
    VScrolled();
}

void TDVScroller::ScrollToX(int32_t x)
{
    if (!FHandleAllocated)
        return;
    const int32_t old = FHPos;
    FHPos = x;
    FHPos = MoveBarTo(SB_HORZ, x, FHMax - FHPage + 1);
    if (FHPos == old)
        return;
    ScrollContent(old - FHPos, 0, true);
    HScrolled();
}

void TDVScroller::SetVScrollPos(int32_t y)
{
    ScrollToY(y, true);
}

int32_t TDVScroller::BarLargest(int bar, int32_t max, int32_t page) const
{
    const bool visible = bar == SB_VERT ? FVScrollVisible : FHScrollVisible;
    if (!visible)
        return max - page + 1;
    TDVScrollInfo info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    DVScrollBarEntryPoints.GetScrollInfo(const_cast<TDVScroller *>(this), bar, info);
    return info.nMax - static_cast<int32_t>(info.nPage) + 1;
}

int32_t TDVScroller::GetVScrollMax() const
{
    return BarLargest(SB_VERT, FVMax, FVPage);
}

int32_t TDVScroller::GetHScrollMax() const
{
    return BarLargest(SB_HORZ, FHMax, FHPage);
}

void TDVScroller::ScrollToYPixels(int32_t y, bool redraw)
{
    ScrollToY(y / StepPixels(), redraw);
}

void TDVScroller::VScrolled()
{
    if (OnVScrolled)
        OnVScrolled(this);
}

void TDVScroller::HScrolled()
{
    if (OnHScrolled)
        OnHScrolled(this);
}

void TDVScroller::MoveChildControls(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    const QList<QWidget *> children = viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (child->isWindow())
            continue;
        if (dy != 0 && child->property(kTagProperty).isValid()) {
            SetControlTag(child, ControlTag(child) + dy);
            SetTopFromTag(child);
        } else if (dy != 0) {
            // A child the layout does not place (the caret's bar) moves with the pixels it stands on.
            child->move(child->x(), child->y() + dy);
        }
        if (dx != 0)
            child->move(child->x() + dx, child->y());
    }
}

int TDVScroller::ControlTag(const QWidget *control)
{
    return control->property(kTagProperty).toInt();
}

void TDVScroller::SetControlTag(QWidget *control, int tag)
{
    control->setProperty(kTagProperty, tag);
}

int TDVScroller::GetTopFromTag(const QWidget *control)
{
    return std::clamp(ControlTag(control), -kParkedTop, kParkedTop);
}

void TDVScroller::SetTopFromTag(QWidget *control)
{
    control->move(control->x(), GetTopFromTag(control));
}

void TDVScroller::ResetScrollPosition()
{
    FHPos = 0;
    FVPos = 0;
}

void TDVScroller::InitScrollBars()
{
    UpdateScrollBars(ClientWidth(), ClientHeight() / StepPixels(), true, true);
}

int32_t TDVScroller::GetDefVSmallStep() const
{
    return 10;
}

std::optional<int32_t> TDVScroller::ScrollTarget(int code, int16_t pos, int32_t current, int32_t line, int32_t page,
                                                 int32_t range) const
{
    switch (code) {
    case SB_LINEUP:
        return current - line;
    case SB_LINEDOWN:
        return current + line;
    case SB_PAGEUP:
        return current - page;
    case SB_PAGEDOWN:
        return current + page;
    case SB_THUMBTRACK:
        return FTracking ? std::optional<int32_t>(pos) : std::nullopt;
    case SB_THUMBPOSITION:
        return pos;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return range;
    default:
        return std::nullopt;
    }
}

void TDVScroller::WMVScroll(int code, int16_t pos)
{
    const std::optional<int32_t> target =
        ScrollTarget(code, pos, FVPos, LineScrollSteps(), ClientHeight() / StepPixels(), FVRange);
    if (target)
        SetVScrollPos(*target);
}

void TDVScroller::WMHScroll(int code, int16_t pos)
{
    const std::optional<int32_t> target =
        ScrollTarget(code, pos, FHPos, StepPixels() * FLineScrollCount, ClientWidth(), FHRange);
    if (target)
        ScrollToX(*target);
}

void TDVScroller::scrollContentsBy(int dx, int dy)
{
    // The bars' own moves (arrows, page clicks, the thumb, bars that replaced the standard ones)
    // arrive here with the new position already in the bar.
    if (FWritingBars)
        return;
    if (dy != 0)
        ScrollToY(ScrollBarOf(this, SB_VERT)->value(), true);
    if (dx != 0)
        ScrollToX(ScrollBarOf(this, SB_HORZ)->value());
}

bool TDVScroller::KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
    if (key == 0)
        return true;
    if (!FKeyboardScroll)
        return false;
    switch (key) {
    case Qt::Key_PageUp:
        WMVScroll(SB_PAGEUP, 0);
        break;
    case Qt::Key_PageDown:
        WMVScroll(SB_PAGEDOWN, 0);
        break;
    case Qt::Key_End:
        WMVScroll(SB_BOTTOM, 0);
        break;
    case Qt::Key_Home:
        WMVScroll(SB_TOP, 0);
        break;
    case Qt::Key_Left:
        WMHScroll(SB_LINELEFT, 0);
        break;
    case Qt::Key_Up:
        WMVScroll(SB_LINEUP, 0);
        break;
    case Qt::Key_Right:
        WMHScroll(SB_LINERIGHT, 0);
        break;
    case Qt::Key_Down:
        WMVScroll(SB_LINEDOWN, 0);
        break;
    default:
        return false;
    }
    return true;
}

void TDVScroller::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    event->setAccepted(KeyDown(key, event->modifiers()));
}

bool TDVScroller::MouseWheel(bool down, Qt::KeyboardModifiers shift, QPoint pos)
{
    bool eventHandled = false;
    const auto &handler = down ? OnMouseWheelDown : OnMouseWheelUp;
    if (handler)
        handler(this, shift, pos, eventHandled);
    const int lines = WheelScrollLines();
    const int32_t amount =
        lines < 0
            ? ClientHeight() / StepPixels()
            : bv::Round(static_cast<double>(LineHeight()) * FLineScrollCount * lines * FWheelStep / 2.0 / StepPixels());
    SetVScrollPos(down ? FVPos + amount : FVPos - amount);
    return FWheelStep != 0;
}

bool TDVScroller::DoMouseWheelDown(Qt::KeyboardModifiers shift, QPoint pos)
{
    return MouseWheel(true, shift, pos);
}

bool TDVScroller::DoMouseWheelUp(Qt::KeyboardModifiers shift, QPoint pos)
{
    return MouseWheel(false, shift, pos);
}

void TDVScroller::wheelEvent(QWheelEvent *event)
{
    if (event->angleDelta().y() == 0) {
        // A sideways wheel moves the horizontal bar.
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Whole notches only; a finer wheel adds up until it makes one.
    FWheelAccumulator += event->angleDelta().y();
    const QPoint pos = event->position().toPoint();
    bool handled = FWheelStep != 0;
    while (FWheelAccumulator >= kWheelNotch) {
        FWheelAccumulator -= kWheelNotch;
        handled = DoMouseWheelUp(event->modifiers(), pos);
    }
    while (FWheelAccumulator <= -kWheelNotch) {
        FWheelAccumulator += kWheelNotch;
        handled = DoMouseWheelDown(event->modifiers(), pos);
    }
    event->setAccepted(handled);
}

void TDVScroller::AssignChosenDVData(TDVChosenData *dvData, TDVChosenItem *item)
{
    if (dvData != FChosenDVData) {
        DestroyInplaceEditor();
        UnassignChosenDVData(FChosenDVData);
        FChosenDVData = dvData;
        FChosenItem = item;
    }
    if (QWidget *editor = GetInplaceEditor())
        SetControlTag(editor, editor->y());
}

void TDVScroller::SilentUnassignChosenDVData(TDVChosenData *dvData)
{
    FChosenDVData = dvData;
    if (dvData == nullptr)
        FChosenItem = nullptr;
}

void TDVScroller::UnassignChosenDVData(TDVChosenData *dvData)
{
    if (FChosenDVData == nullptr || dvData == nullptr)
        return;
    if (dvData != FChosenDVData && dvData != FChosenDVData->GetContentData())
        return;
    if (!FDestroying)
        FChosenDVData->GetContentData()->DeselectWithoutEvent();
    FChosenDVData = nullptr;
    if (FChosenItem != nullptr) {
        FChosenItem->Unchoose();
        FChosenItem = nullptr;
    }
}

void TDVScroller::DestroyInplaceEditor()
{
    delete GetInplaceEditor();
}

QWidget *TDVScroller::GetInplaceEditor() const
{
    return FChosenDVData == nullptr ? nullptr : FChosenDVData->GetInplaceEditor();
}

TDVChosenData *TDVScroller::GetChosenDVData() const
{
    return FChosenDVData == nullptr ? nullptr : FChosenDVData->GetContentData();
}

bool TDVScroller::IsFocusedEx() const
{
    if (hasFocus())
        return true;
    for (QWidget *editor = GetInplaceEditor(); editor != nullptr;) {
        if (editor->hasFocus())
            return true;
        const auto *nested = dynamic_cast<const TDVScroller *>(editor);
        editor = nested == nullptr ? nullptr : nested->GetInplaceEditor();
    }
    return false;
}

void TDVScroller::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    if (DVFocusSwitch || InsideDestroyedScroller(this))
        return;
    if (QWidget *editor = GetInplaceEditor())
        editor->setFocus();
}

void FocusInplaceControl(QWidget *control)
{
    if (DVFocusSwitch || control == nullptr)
        return;
    if (control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
        control->setFocus();
}

void TDVScroller::OpenTheme()
{
    FTheme = nullptr;
    if (!FHandleAllocated || !FUseXPThemes || DVThemes.IsAppThemed == nullptr || DVThemes.IsThemeActive == nullptr ||
        DVThemes.OpenThemeData == nullptr)
        return;
    if (DVThemes.IsAppThemed() && DVThemes.IsThemeActive())
        FTheme = DVThemes.OpenThemeData(QStringLiteral("Edit"));
}

void TDVScroller::CloseTheme()
{
    if (FTheme != nullptr && DVThemes.CloseThemeData != nullptr)
        DVThemes.CloseThemeData(FTheme);
    FTheme = nullptr;
}

void TDVScroller::ThemeChanged()
{
    CloseTheme();
    OpenTheme();
    // The frame is drawn anew in its new look.
    update();
}

bool TDVScroller::DrawThemedBorder()
{
    if (FTheme == nullptr || FBorderStyle != bsSingle || DVThemes.DrawThemeBackground == nullptr)
        return false;
    QPainter painter(this);
    // The client area, the bars and the corner between them are not part of the border.
    painter.setClipRegion(QRegion(rect()).subtracted(QRegion(contentsRect())));
    DVThemes.DrawThemeBackground(FTheme, &painter, 0, 0, rect(), nullptr);
    return true;
}

bool TDVScroller::HandleEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        if (DrawThemedBorder())
            return true;
        break;
    case QEvent::Show:
        HandleNeeded();
        break;
    case QEvent::StyleChange: {
        const bool result = QAbstractScrollArea::event(event);
        if (FHandleAllocated)
            ThemeChanged();
        return result;
    }
    case QEvent::PaletteChange: {
        const bool result = QAbstractScrollArea::event(event);
        viewport()->update();
        return result;
    }
    case QEvent::FocusIn: {
        // The focus handed on to the in-place editor keeps the input method at that editor.
        const bool result = QAbstractScrollArea::event(event);
        if (QWidget *focus = QApplication::focusWidget(); focus != nullptr && focus != this && isAncestorOf(focus))
            PlaceInputItemAt(*focus);
        return result;
    }
    default:
        break;
    }
    return QAbstractScrollArea::event(event);
}

bool TDVScroller::HandleViewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        const bool result = QAbstractScrollArea::viewportEvent(event);
        Resize();
        return result;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TDVScroller::Resize()
{
    if (OnResize)
        OnResize(this);
}

std::unique_ptr<TDVLogPalette> TDVScroller::BuildLogPalette() const
{
    // Six levels of each primary: colour 36 b + 6 g + r.
    constexpr int kLevels = 6;
    constexpr int kLevelStep = 51;
    auto palette = std::make_unique<TDVLogPalette>();
    palette->reserve(kLevels * kLevels * kLevels);
    for (int b = 0; b < kLevels; ++b)
        for (int g = 0; g < kLevels; ++g)
            for (int r = 0; r < kLevels; ++r)
                palette->append(qRgb(kLevelStep * r, kLevelStep * g, kLevelStep * b));
    return palette;
}

bool TDVScroller::DisplayUsesPalette() const
{
    constexpr int kPaletteDepth = 8;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen != nullptr && screen->depth() <= kPaletteDepth;
}

void TDVScroller::UpdatePaletteInfo()
{
    if (FDoInPaletteMode == dvpaDoNothing || !DisplayUsesPalette()) {
        FLogPalette.reset();
        return;
    }
    if (FLogPalette == nullptr)
        FLogPalette = BuildLogPalette();
}

bool TDVScroller::OleDragEnter(int, int)
{
    return false;
}

void TDVScroller::CallOleDragEnterEvent(const QMimeData *, uint32_t, Qt::DropAction &, Qt::DropActions, QPoint) {}

void TDVScroller::OleDragLeave() {}

bool TDVScroller::OleDragOver(int, int)
{
    return false;
}

void TDVScroller::CallOleDragOverEvent(uint32_t, QPoint, Qt::DropAction &, Qt::DropActions) {}

void TDVScroller::ForgetOleDropTarget() {}

Qt::DropAction TDVScroller::OleDrop(const QMimeData *, bool, Qt::DropActions, QPoint, uint32_t)
{
    return Qt::IgnoreAction;
}

bool TDVScroller::OleCanAcceptFormat(const QString &)
{
    return false;
}

} // namespace dv
