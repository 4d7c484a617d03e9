#pragma once

#include "platform/visual_styles.h"
#include "richtext/model/draw/background.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/styles/font_info_types.h"
#include "richtext/view/controls/chosen_link.h"
#include "richtext/view/controls/scroller_types.h"

#include <QAbstractScrollArea>
#include <QPoint>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QMimeData;

namespace dv {

// The scrolling base of the library's controls: a large virtual canvas behind a viewport, with the
// two scroll bars, their ranges, positions and pages, scrolling by bar, keyboard and wheel, embedded
// child controls that move with the content, the themed border and the palette for palette-based
// displays. It paints no content: descendants paint the viewport (paintEvent) and report the size
// of their content through UpdateScrollBars.
//
// Horizontal positions are pixels; vertical positions are steps of VSmallStep pixels. Whatever the
// step, the scrolling follows lines of text: an arrow of the bar (or an arrow key) moves LineScrollCount
// lines, a wheel notch as many arrow moves as the desktop's wheel lines, scaled by WheelStep / 2 (the
// default WheelStep is 2).
//
// The control's window comes into being with HandleNeeded (at the latest when it is first shown):
// that sets the step, resets the positions, opens the theme and sets up the bars through the
// virtual hooks, so descendants' overrides take part. Until then the scrolling calls do nothing.
class TDVScroller : public QAbstractScrollArea
{
    // The drop target of a control calls its drop hooks.
    friend class TDVDropTarget;

public:
    explicit TDVScroller(QWidget *parent = nullptr);
    ~TDVScroller() override;

    // Window lifetime.
    void HandleNeeded();
    bool HandleAllocated() const { return FHandleAllocated; }
    // Destroys the window and creates it again (border, reading order and 3-D look changes).
    void RecreateWnd();
    // True from the start of the destructor.
    bool Destroying() const { return FDestroying; }

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    // The sunken-edge look of a single border.
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);
    TDVBiDiMode BiDiMode() const { return FBiDiMode; }
    virtual void SetBiDiMode(TDVBiDiMode value);

    int32_t VSmallStep() const { return FVSmallStep; }
    virtual void SetVSmallStep(int32_t value);
    bool Tracking() const { return FTracking; }
    void SetTracking(bool value);
    bool FullRedrawOnScroll() const { return FFullRedrawOnScroll; }
    void SetFullRedrawOnScroll(bool value) { FFullRedrawOnScroll = value; }
    bool VScrollVisible() const { return FVScrollVisible; }
    void SetVScrollVisible(bool value);
    bool HScrollVisible() const { return FHScrollVisible; }
    void SetHScrollVisible(bool value);
    bool KeepVScrollBar() const { return FKeepVScrollBar; }
    void SetKeepVScrollBar(bool value) { FKeepVScrollBar = value; }
    bool KeyboardScroll() const { return FKeyboardScroll; }
    void SetKeyboardScroll(bool value) { FKeyboardScroll = value; }
    int32_t LineScrollCount() const { return FLineScrollCount; }
    void SetLineScrollCount(int32_t value) { FLineScrollCount = value; }
    int WheelStep() const { return FWheelStep; }
    void SetWheelStep(int value) { FWheelStep = value; }
    bool UseXPThemes() const { return FUseXPThemes; }
    void SetUseXPThemes(bool value);
    bv::platform::HTHEME ThemeHandle() const { return FTheme; }

    TDVPaletteAction DoInPaletteMode() const { return FDoInPaletteMode; }
    void SetDoInPaletteMode(TDVPaletteAction value);
    // The logical palette the control realises on a palette-based display, and the palette made from
    // it (the same colours: the colour table pictures are reduced to); nullptr when none.
    const TDVLogPalette *GetLogPalette() const { return FLogPalette.get(); }
    const TDVLogPalette *GetPalette() const { return FLogPalette.get(); }

    int32_t HPos() const { return FHPos; }
    int32_t VPos() const { return FVPos; }
    int32_t HRange() const { return FHRange; }
    int32_t VRange() const { return FVRange; }

    // Sets the ranges: xSize is the content width in pixels, ySize its height in steps. A bar that comes or
    // goes resizes the client area at once; when the content asks again for its new size meanwhile, that
    // request is carried out once this one ends, so the last one counts.
    void UpdateScrollBars(int32_t xSize, int32_t ySize, bool updateH, bool allowDisableNoScroll);
    virtual void ScrollToY(int32_t y, bool redraw);
    virtual void ScrollToX(int32_t x);
    // Moves the content to vertical step y (what the kit's own bars call).
    void SetVScrollPos(int32_t y);
    // The largest vertical and horizontal positions.
    int32_t GetVScrollMax() const;
    int32_t GetHScrollMax() const;
    void ScrollToYPixels(int32_t y, bool redraw);

    // Moves every child control of the viewport by dx, dy pixels (see SetTopFromTag).
    void MoveChildControls(int dx, int dy);
    // A child control's Tag holds its unclamped top; its top is kept within +-10000 pixels.
    static int GetTopFromTag(const QWidget *control);
    static void SetTopFromTag(QWidget *control);
    static int ControlTag(const QWidget *control);
    static void SetControlTag(QWidget *control, int tag);

    // The in-place editor link: the nested document and item whose editor is open inside the control.
    // A new document closes the old one's editor and lets the old one go; the open editor's Tag takes
    // its top so that it scrolls with the content.
    void AssignChosenDVData(TDVChosenData *dvData, TDVChosenItem *item);
    // Sets the chosen document without closing or telling anything; nullptr also forgets the item.
    void SilentUnassignChosenDVData(TDVChosenData *dvData);
    // Lets the chosen document (given as itself or its content document) go: its content loses its
    // selection unless the control is being destroyed, and the chosen item is told.
    void UnassignChosenDVData(TDVChosenData *dvData);
    // Frees the open in-place editor.
    void DestroyInplaceEditor();
    QWidget *GetInplaceEditor() const;
    // The content document of the chosen document; nullptr when none.
    TDVChosenData *GetChosenDVData() const;
    TDVChosenItem *GetChosenItem() const { return FChosenItem; }
    // True when the control or an in-place editor open inside it (at any depth) has the focus.
    bool IsFocusedEx() const;

    std::function<void(TDVScroller *sender)> OnVScrolled;
    std::function<void(TDVScroller *sender)> OnHScrolled;
    std::function<void(TDVScroller *sender)> OnResize;
    // Before the control's own handling; setting key to 0 stops it.
    std::function<void(TDVScroller *sender, int &key, Qt::KeyboardModifiers shift)> OnKeyDown;
    std::function<void(TDVScroller *sender, Qt::KeyboardModifiers shift, QPoint pos, bool &handled)> OnMouseWheelDown;
    std::function<void(TDVScroller *sender, Qt::KeyboardModifiers shift, QPoint pos, bool &handled)> OnMouseWheelUp;

protected:
    virtual void OpenTheme();
    virtual void CloseTheme();
    virtual void VScrolled();
    virtual void HScrolled();
    virtual void ResetScrollPosition();
    virtual void InitScrollBars();
    virtual int32_t GetDefVSmallStep() const;
    // Pixels of one line of text: the control font's line spacing unless the content says otherwise.
    virtual int32_t LineHeight() const;
    virtual std::unique_ptr<TDVLogPalette> BuildLogPalette() const;
    virtual void UpdatePaletteInfo();
    // Whether the screen shows colours through a palette (8 bits per pixel or fewer).
    virtual bool DisplayUsesPalette() const;

    // Drop-target hooks of the controls: a control accepts no drops unless it overrides them.
    virtual bool OleDragEnter(int x, int y);
    virtual void CallOleDragEnterEvent(const QMimeData *dataObject, uint32_t keyState, Qt::DropAction &effect,
                                       Qt::DropActions possibleEffects, QPoint pt);
    virtual void OleDragLeave();
    virtual bool OleDragOver(int x, int y);
    virtual void CallOleDragOverEvent(uint32_t keyState, QPoint pt, Qt::DropAction &effect,
                                      Qt::DropActions possibleEffects);
    virtual void ForgetOleDropTarget();
    virtual Qt::DropAction OleDrop(const QMimeData *dataObject, bool move, Qt::DropActions possibleEffects, QPoint pt,
                                   uint32_t keyState);
    virtual bool OleCanAcceptFormat(const QString &format);

    // The window's style from the properties: border, reading order of the bars. Clears
    // KeepVScrollBar; a descendant that keeps its bar sets it again after calling this.
    virtual void CreateParams();
    virtual void CreateWnd();
    virtual void DestroyWnd();
    // A shown control lays its bars and viewport out as they change, a hidden one only once it is shown: laid
    // out now, a hidden control's client area is the one it will show with (its size, its frame, the bars that
    // are switched on). Nothing for a shown control.
    void LayOutHiddenClientArea();
    // The client area changed size (or UpdateScrollBars ran): fires OnResize.
    virtual void Resize();
    // Key handling: fires OnKeyDown, then turns the scrolling keys into scroll requests when
    // KeyboardScroll is set. True when the key was used.
    virtual bool KeyDown(int &key, Qt::KeyboardModifiers shift);
    // One wheel notch; true when the wheel counts as handled.
    virtual bool DoMouseWheelDown(Qt::KeyboardModifiers shift, QPoint pos);
    virtual bool DoMouseWheelUp(Qt::KeyboardModifiers shift, QPoint pos);

    // Scroll requests as a bar reports them (SB_* codes; pos is the thumb position for the
    // thumb codes).
    void WMVScroll(int code, int16_t pos);
    void WMHScroll(int code, int16_t pos);

    // Draws the themed border over the frame; false when there is no theme or no single border.
    bool DrawThemedBorder();

    // Qt's entries for the control's and its viewport's events run HandleEvent and HandleViewportEvent (the
    // ones descendants override), wheel turns over the bars included: an exception a handler throws goes no
    // further than here (the event loop would end the program); it is logged and answered with HandlerFailed.
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual bool HandleEvent(QEvent *event);
    virtual bool HandleViewportEvent(QEvent *event);
    // An event handler failed: the beep (a document view beeps through its document).
    virtual void HandlerFailed();
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Passes the focus on to an open in-place editor.
    void focusInEvent(QFocusEvent *event) override;

private:
    // Runs handler as the event entries do; answers its result (true when it failed).
    bool RunGuarded(const std::function<bool()> &handler);
    void ApplyBar(int bar, uint32_t mask, int32_t max, int32_t page, int32_t pos);
    void HideBar(int bar);
    // What UpdateScrollBars was asked for.
    struct TBarSizes
    {
        int32_t XSize;
        int32_t YSize;
        bool UpdateH;
        bool AllowDisableNoScroll;
    };
    // UpdateScrollBars' work for one request.
    void ApplyBarSizes(const TBarSizes &sizes);
    int32_t ClientWidth() const;
    int32_t ClientHeight() const;
    // Pixels per vertical step, at least 1 so that a step of 0 never divides.
    int32_t StepPixels() const;
    // Vertical steps of one line of text (at least one), and of what LineScrollCount lines move.
    int32_t LineSteps() const;
    int32_t LineScrollSteps() const { return LineSteps() * FLineScrollCount; }
    // Moves a bar to pos and answers where it ended: the bar clamps a shown bar, hiddenLargest a
    // hidden one.
    int32_t MoveBarTo(int bar, int32_t pos, int32_t hiddenLargest);
    // The largest position of a bar: from the bar when shown, else from max and page.
    int32_t BarLargest(int bar, int32_t max, int32_t page) const;
    // Step 5 of a scroll: the content moves by dx, dy pixels and is repainted as asked.
    void ScrollContent(int dx, int dy, bool redraw);
    // Where a scroll request moves a bar that stands at current; nothing for a request that does not
    // scroll (an unknown code, or the thumb being dragged without Tracking).
    std::optional<int32_t> ScrollTarget(int code, int16_t pos, int32_t current, int32_t line, int32_t page,
                                        int32_t range) const;
    void ThemeChanged();
    bool MouseWheel(bool down, Qt::KeyboardModifiers shift, QPoint pos);
    void SyncBarSteps();

    TBorderStyle FBorderStyle = bsNone;
    bool FCtl3D = true;
    int32_t FVSmallStep = 1;
    bool FTracking = true;
    bool FFullRedrawOnScroll = false;
    bool FVScrollVisible = true;
    bool FHScrollVisible = true;
    bool FUpdatingScrollBars = false;
    // A request to UpdateScrollBars made while it ran.
    std::optional<TBarSizes> FPendingBarSizes;
    int32_t FVMax = 0;
    int32_t FVPage = 0;
    int32_t FHMax = 0;
    int32_t FHPage = 0;
    TDVPaletteAction FDoInPaletteMode = dvpaCreateCopies;
    TDVBiDiMode FBiDiMode = dvbdUnspecified;
    bool FUseXPThemes = true;
    bool FKeepVScrollBar = false;
    int32_t FHPos = 0;
    int32_t FVPos = 0;
    int32_t FHRange = 0;
    int32_t FVRange = 0;
    bool FKeyboardScroll = true;
    bv::platform::HTHEME FTheme = nullptr;
    int32_t FLineScrollCount = 1;
    int FWheelStep = 2;
    TDVChosenData *FChosenDVData = nullptr;
    TDVChosenItem *FChosenItem = nullptr;
    std::unique_ptr<TDVLogPalette> FLogPalette;

    bool FHandleAllocated = false;
    bool FDestroying = false;
    // Set while the control itself writes its bars, so that their value changes are not taken for
    // the user's scrolling.
    bool FWritingBars = false;
    int FWheelAccumulator = 0;
};

// Makes control the focused control of its window, unless the library's focus switch is set or the
// control cannot take the focus.
void FocusInplaceControl(QWidget *control);

} // namespace dv
