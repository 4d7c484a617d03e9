#pragma once

#include "base/color.h"
#include "platform/canvas.h"
#include "richtext/model/draw/background.h"
#include "richtext/model/dvf/dvf_format.h"
#include "richtext/model/items/item_tag.h"
#include "richtext/view/controls/dv_scroller.h"
#include "richtext/view/controls/view_options.h"
#include "richtext/view/format/formatted_types.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QAccessibleInterface;
class QContextMenuEvent;
class QIODevice;
class QMenu;
class QObject;
class QTimerEvent;

namespace dv {

// The most vertical scroll steps a document may have: a longer document gets a larger step.
constexpr int MaxVerticalSteps = 32000;

class TCustomDocViewEdit;
class TCustomDVData;
class TCustomDVItemInfo;
class TCustomImageList;
class TDocViewDVData;
class TDVCPInfo;
class TDVMessageData;
class TDVStyle;
class TDVRTFReaderProperties;
class TGraphic;

// The read-only rich-text view: a scrolling control that owns a document (its document data), formats it
// for its window, paints it and fires the application's events. The document's settings (margins, options,
// style sheet, read modes, delimiters) live here; the document data asks for them.
//
// The window's own canvas measures text between paints (GetCanvas); while the viewport paints, the paint
// canvas takes its place. The metrics come from real fonts unless SetTextMetricsSource chooses the
// fixed-metrics fake (layout tests).
class TCustomDocView : public TDVScroller
{
public:
    // Makes the document data a view (or a descendant control) uses.
    using TDVDataFactory = std::function<std::unique_ptr<TDocViewDVData>(TCustomDocView &view)>;

    explicit TCustomDocView(QWidget *parent = nullptr);
    ~TCustomDocView() override;

    // True from the start of the destructor (the scroller's own flag is set only after this class's part).
    bool IsDestroying() const;

    // The document data: the items, their layout and the selection.
    TDocViewDVData &DVData() const { return *FDVData; }

    // Settings read by the document data (plain stores; they take effect at the next format).
    TCursor Cursor = 0;
    TDVOptions Options = DVDefaultOptions;
    TDVRTFOptions RTFOptions = DVDefaultRTFOptions;
    QByteArray Delimiters = DVDefaultDelimiters();
    TCPEventKind CPEventKind = cpeNone;
    int32_t MaxTextWidth = 0;
    int32_t MinTextWidth = 0;
    int32_t LeftMargin = 5;
    int32_t RightMargin = 5;
    int32_t TopMargin = 5;
    int32_t BottomMargin = 5;
    TDVFOptions DVFOptions = dvfoDefault;
    // Warnings the native-format reader met (bits it ORs in).
    TDVFWarnings DVFWarnings = 0;
    TDVFReaderStyleMode DVFTextStylesReadMode = 2;
    TDVFReaderStyleMode DVFParaStylesReadMode = 2;
    // Saved and loaded with the native format's document-properties record.
    QList<QByteArray> DocProperties;
    TDVLiveSpellingMode LiveSpellingMode = dvlspManualStart;
    TTextLayout VAlign = tlTop;
    uint16_t DocumentFlags = DVDefaultDocumentFlags;
    // An OnImportPicture handler sets it to report the picture it gave as invalid.
    bool InvalidPicture = false;
    // True while the auto-scroll timer of mouse selection runs.
    bool AutoScrollTimerOn = false;

    TDVAnimationMode AnimationMode() const { return FAnimationMode; }
    // Stores the mode; dvaniDisabled frees every animator (their pictures stay on the current frame).
    void SetAnimationMode(TDVAnimationMode value);
    TDVStyle *Style() const { return FStyle; }
    // Stores the style sheet and invalidates with dvoFormatInvalidate; it does not reformat.
    virtual void SetStyle(TDVStyle *value);
    // clNone: the style sheet's colour.
    bv::TColor Color() const { return FColor; }
    void SetColor(bv::TColor value);
    // Color, or the style sheet's colour when that is clNone, or clWindow without a style sheet.
    bv::TColor GetEffectiveColor() const;
    TDVBackground &Background() { return FBackground; }
    const TDVBackground &Background() const { return FBackground; }
    TBackgroundStyle BackgroundStyle() const { return FBackground.Style; }
    void SetBackgroundStyle(TBackgroundStyle value);
    // Takes a copy of the picture for the background.
    void SetBackgroundBitmap(const TGraphic *graphic);
    int FirstJumpNo() const;
    void SetFirstJumpNo(int value);
    TDVTabNavigationType TabNavigation() const;
    virtual void SetTabNavigation(TDVTabNavigationType value);
    bool AllowSelection() const { return (Options & dvoAllowSelection) != 0; }
    void SetAllowSelection(bool value);
    bool SingleClick() const { return (Options & dvoSingleClick) != 0; }
    void SetSingleClick(bool value);

    void SetBiDiMode(TDVBiDiMode value) override;
    // Accepted only above 0 and, with a visible vertical bar, when the document stays within 32000 steps.
    void SetVSmallStep(int32_t value) override;

    // The RTF import options, made on first use.
    virtual TDVRTFReaderProperties &GetRTFReadProperties();
    // nullptr frees the options; anything else is copied into them.
    void SetRTFReadProperties(const TDVRTFReaderProperties *value);

    // Where text metrics come from (real fonts, or the fixed-metrics fake of layout tests).
    void SetTextMetricsSource(bv::platform::TextMetricsSource source);
    // The canvas the document is formatted for (the paint canvas while painting).
    bv::platform::Canvas &GetCanvas() const;

    // A complete format for the window (the scroll position is not kept); in dvaniOnFormat mode the image
    // animation starts.
    void Format();
    // Formats again keeping the scroll position.
    void Reformat();
    void FormatDocument(bool onlyResized, bool forceFormat, bv::platform::Canvas &canvas, bool onlyTail,
                        bool layoutFlag1, bool layoutFlag2);
    virtual void DropFormatting();
    void Clear();
    void Deselect();
    bool SelectAll();
    void SetSelectionBounds(int startItemNo, int startOffs, int endItemNo, int endOffs);
    int ItemCount() const;
    TCustomDVItemInfo *GetItem(int itemNo) const;
    int GetItemStyle(int itemNo) const;
    int GetItemStartOffset(int itemNo) const;
    int GetItemEndOffset(int itemNo) const;
    bool IsLineStart(int itemNo) const;
    bool GetItemExtraIntProperty(int itemNo, int prop, int &value) const;
    int DocumentHeight() const;
    // Invalidates the control and each in-place editor open below it, down to one without a window or
    // being destroyed.
    void InvalidateChain();
    // A selection that is not empty, also one held by an item (table cells) or made in an open cell editor;
    // an empty selection is dropped on the way.
    bool SelectionExists();
    // The picture of the one picture item the selection covers exactly (also in an open cell editor), else
    // nullptr.
    TGraphic *GetSelectedImage();
    // Frees the drop caret of a drag over the control and repaints where it was; nothing without one.
    void FreeDropCaret();
    // Takes the event handlers the view shares with the cell editors inside editor (the in-place editor of a
    // table cell takes those of the editor that shows the table); an editor also takes its own editing
    // events (doc_view_edit.h).
    virtual void AssignEvents(const TCustomDocViewEdit &editor);
    // What Qt's accessibility answers for this control (its text, caret and selection); the caller owns it.
    virtual QAccessibleInterface *CreateAccessible();

    // Pictures of pages written beside an HTML file by SaveHTMLImageFile: file names start with
    // HTMLImagePrefix (relative to the page's folder unless absolute) and go on with HTMLImageCounter + 1,
    // the next number that names no file; HTMLSaveJPEG saves JPEG instead of bitmap files, and a picture that
    // is not an opaque bitmap is drawn on HTMLImageBackColor (clNone: white) first. The library itself sets
    // none of them.
    QByteArray HTMLImagePrefix;
    bool HTMLSaveJPEG = false;
    bv::TColor HTMLImageBackColor = 0;
    int32_t HTMLImageCounter = 0;
    // Saves graphic as a picture file beside an HTML file in the folder path and answers its location
    // relative to the page; the counter keeps the number used. EDocViewError when the file cannot be written.
    virtual QByteArray SaveHTMLImageFile(const QByteArray &path, const TGraphic &graphic);

    // Loading and saving. The loaders replace the document and leave it unformatted (call Format); they
    // answer false for input that is not valid, the document then being left as it was.
    bool LoadDVFFromStream(QIODevice &stream);
    // RTF through the RTF import with the view's RTFReadProperties: damaged parts of a file are passed over
    // (RTFReadProperties' SkippedParts counts them); only input that is not RTF, or that the import cannot
    // read on from, is refused.
    bool LoadRTFFromStream(QIODevice &stream);
    // Single-byte text: every line a paragraph of paraNo in text style styleNo.
    bool LoadTextFromStream(QIODevice &stream, int styleNo, int paraNo);
    // Appends text whose line breaks start paragraphs (the first line joins firstParaNo; a negative one
    // continues the last paragraph).
    bool AddMultilineText(const QByteArray &text, int styleNo, int firstParaNo, int paraNo);
    bool SaveDVFToStream(QIODevice &stream, bool selectionOnly);
    virtual bool SaveRTFToStream(QIODevice &stream, bool selectionOnly);
    bool SaveTextToStream(const QByteArray &path, QIODevice &stream, bool selectionOnly, bool textOnly);
    bool SaveTextToStreamW(const QByteArray &path, QIODevice &stream, bool selectionOnly, bool textOnly);
    // The layout record of the native format: margins, text widths and reading order.
    TDVLayoutInfo CreateLayoutInfo() const;
    // Takes margins and widths from the record, then its reading order without reformatting.
    virtual void ApplyLayoutInfo(const TDVLayoutInfo &layout);

    // Events (fired only when assigned).
    std::function<void(TCustomDocView *sender, TDVCPInfo *checkpoint)> OnCheckpointVisible;
    std::function<void(TCustomDocView *sender, int controlAction, int itemNo, QObject *&control)> OnControlAction;
    std::function<void(TCustomDocView *sender)> OnCopy;
    std::function<void(TCustomDocView *sender, TCustomDVData *document, int itemNo, const QByteArray &path,
                       bv::TColor backgroundColor, QByteArray &location, bool &doDefault)>
        OnHTMLSaveImage;
    std::function<void(TCustomDocView *sender, const QByteArray &location, int width, int height,
                       std::unique_ptr<TGraphic> &graphic)>
        OnImportPicture;
    std::function<void(TCustomDocView *sender, int itemAction, TCustomDVItemInfo *item, QByteArray &text,
                       TCustomDVData *document)>
        OnItemAction;
    std::function<void(TCustomDocView *sender, TCustomDVData *document, int itemNo, QByteArray &hintText)> OnItemHint;
    std::function<void(TCustomDocView *sender, int id)> OnJump;
    std::function<void(TCustomDocView *sender, bv::platform::Canvas &canvas, bool prepaint)> OnPaint;
    std::function<void(TCustomDocView *sender, int operation, int stage, int percentDone)> OnProgress;
    std::function<void(TCustomDocView *sender, const QByteArray &target, const QByteArray &extras, int docFormat,
                       int &styleNo, TDVTag &itemTag, QByteArray &itemName)>
        OnReadHyperlink;
    std::function<void(TCustomDocView *sender, const QByteArray &clickedWord, int style)> OnDVDblClick;
    std::function<void(TCustomDocView *sender, const QByteArray &name, const TDVTag &tag, QObject *&control)>
        OnDVFControlNeeded;
    std::function<void(TCustomDocView *sender, int imageListTag, TCustomImageList *&imageList)> OnDVFImageListNeeded;
    std::function<void(TCustomDocView *sender, const QByteArray &name, const TDVTag &tag,
                       std::unique_ptr<TGraphic> &graphic)>
        OnDVFPictureNeeded;
    std::function<void(TCustomDocView *sender, int button, int shift, int itemNo, int x, int y)> OnDVMouseDown;
    std::function<void(TCustomDocView *sender, int button, int shift, int itemNo, int x, int y)> OnDVMouseUp;
    std::function<void(TCustomDocView *sender, int id)> OnDVMouseMove;
    std::function<void(TCustomDocView *sender, const QByteArray &clickedWord, int style, int x, int y)> OnDVRightClick;
    std::function<void(TCustomDocView *sender, const QByteArray &path, QObject *saveMe, int saveFormat,
                       QByteArray &outStr)>
        OnSaveComponentToFile;
    std::function<void(TCustomDocView *sender, int area, int cssVersion, QByteArray &htmlCode)> OnSaveHTMLExtra;
    std::function<void(TCustomDocView *sender, const TGraphic &graphic, int saveFormat, const QByteArray &path,
                       const QByteArray &imagePrefix, int &imageSaveNo, QByteArray &location, bool &doDefault)>
        OnSaveImage2;
    std::function<void(TCustomDocView *sender, const QByteArray &path, TCustomDVData *document, int itemNo,
                       int saveFormat, bool unicode, QByteArray &outStr, bool &doDefault)>
        OnSaveItemToFile;
    std::function<void(TCustomDocView *sender, int area, void *obj, int index1, int index2, bool inStyleSheet,
                       QByteArray &rtfCode)>
        OnSaveRTFExtra;
    std::function<void(TCustomDocView *sender)> OnSelect;
    std::function<void(TCustomDocView *sender, const QString &word, int styleNo, bool &misspelled)> OnSpellingCheck;
    std::function<void(TCustomDocView *sender, int id, QByteArray &url)> OnURLNeeded;
    std::function<void(TCustomDocView *sender, int id, TCustomDVData *document, int itemNo, int saveFormat,
                       QByteArray &target, QByteArray &extras)>
        OnWriteHyperlink;
    std::function<void(TCustomDocView *sender, TCustomDVData *document, int itemNo, bool opening, bool flag,
                       QByteArray &htmlCode)>
        OnListItemHTML;

protected:
    // For descendants that use another document data class.
    TCustomDocView(QWidget *parent, const TDVDataFactory &dataClass);

    // The view: TDocViewDVData.
    static TDVDataFactory GetDataClass();
    void VScrolled() override;
    void HScrolled() override;
    void UpdatePaletteInfo() override;
    // A window made for a filled document keeps the scroll position and formats the document for its size
    // instead of setting up empty bars.
    void ResetScrollPosition() override;
    void InitScrollBars() override;
    void Resize() override;
    // A line of the first text style as the document is formatted (the control font's without a sheet).
    int32_t LineHeight() const override;
    // Repaints at once when refresh; an in-place editor that is itself a view follows when the control
    // repaints fully on scroll.
    virtual void RedrawNested(bool refresh);
    void paintEvent(QPaintEvent *event) override;
    // The window goes: the auto-scroll timer stops.
    void DestroyWnd() override;

private:
    // Empties the document and runs load; when load fails (or throws) the document is put back as it was.
    bool ReplaceDocument(const std::function<bool()> &load);
    // What a background change needs: the full-redraw flag, the picture's palette, a repaint.
    void BackgroundChanged();
    // Paints a message over the client area (the missing style sheet).
    void PaintMessage(bv::platform::Canvas &canvas, const QString &text);
    void Invalidate();
    void SetOption(TDVOptions option, bool value);

    std::unique_ptr<TDocViewDVData> FDVData;
    std::unique_ptr<TDVRTFReaderProperties> FRTFReadProperties;
    TDVStyle *FStyle = nullptr;
    bv::TColor FColor = bv::clNone;
    TDVBackground FBackground{true};
    TDVAnimationMode FAnimationMode = dvaniManualStart;
    std::unique_ptr<bv::platform::Canvas> FCanvas;
    bv::platform::Canvas *FPaintCanvas = nullptr;
    bool FDestroyingView = false;
    // The viewport width after the last format (-1 before the first).
    int FFormattedWidth = -1;

    // The mouse (mouse_view_events.cpp): presses, moves, releases and double clicks on the window go to the
    // document data; leaving the control puts out the lit hyperlink. The window reports moves without a
    // button from construction on.
public:
    // The framework's mouse and click events of the control (shift: ss* bits of mouse_types.h).
    std::function<void(TCustomDocView *sender)> OnClick;
    std::function<void(TCustomDocView *sender)> OnDblClick;
    std::function<void(TCustomDocView *sender, int button, int shift, int x, int y)> OnMouseDown;
    std::function<void(TCustomDocView *sender, int shift, int x, int y)> OnMouseMove;
    std::function<void(TCustomDocView *sender, int button, int shift, int x, int y)> OnMouseUp;

    // A press at the client point: the press gives the focus by mouse (no tab navigation follows), goes to
    // the document, fires OnMouseDown; the left button starts the auto-scroll timer.
    virtual void MouseDown(int button, int shift, int x, int y);
    // Sets the auto-scroll direction from how far outside the client area the point lies, fires OnMouseMove
    // and hands the move to the document.
    virtual void MouseMove(int shift, int x, int y);
    // OnMouseUp (the left button stops the auto-scroll timer), the document's release, then for the right
    // button the context popup.
    virtual void MouseUp(int button, int shift, int x, int y);
    // Fires OnClick.
    virtual void Click();
    // Fires OnDblClick, then the document's double click at the client point (word selection, OnDVDblClick).
    virtual void DblClick(int x, int y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool EnableMouseTracking();
    const bool FMouseTracking = EnableMouseTracking();
    // A left press inside the window waits for its release there to count as a click.
    bool FClickPending = false;

    // Timers (view_timers.cpp): auto-scroll while selecting with the mouse; the image animation has its own
    // timer (animation_timer.h).
public:
    // What each auto-scroll tick moves: vertical steps and horizontal pixels (negative: up and left).
    int AutoScrollDX = 0;
    int AutoScrollDY = 0;

    // Runs the auto-scroll timer every 100 ms (300 ms when slow) unless it runs already.
    void StartAutoScrollTimer(bool slow);
    void StopAutoScrollTimer();
    // The auto-scroll timer's interval in milliseconds; 0 while it does not run.
    int AutoScrollTimerInterval() const;
    // A mouse move at the cursor with the keys and buttons held now, when the cursor lies in the client area:
    // what the mouse would report had it moved (a selection follows scrolled content, links light up).
    void GenerateMouseMove();

protected:
    // The cursor (screen coordinates), the keys and the buttons held now.
    struct TInputState
    {
        QPoint Cursor;
        Qt::KeyboardModifiers Keys;
        Qt::MouseButtons Buttons;
    };
    virtual TInputState CurrentInputState() const;
    // One auto-scroll tick: the content moves by AutoScrollDY steps and AutoScrollDX pixels, and a mouse move
    // follows when it moved.
    void AutoScrollStep();
    void timerEvent(QTimerEvent *event) override;

private:
    int FAutoScrollTimerId = 0;
    int FAutoScrollInterval = 0;

    // Keyboard, focus, context menu and the posted events of nested editors (view_input.cpp).
public:
    // The menu of a right click on this view or on a nested editor inside it (the nearest view from the
    // clicked one outwards that has one); nullptr: none.
    QMenu *PopupMenu = nullptr;
    // Before the popup menu: a handler that shows its own menu sets handled.
    std::function<void(TCustomDocView *sender, QPoint mousePos, bool &handled)> OnContextPopup;
    // A drop of the framework's own drag (source: the dragged object) and the end of a drag the view started
    // (target: where it was dropped, nullptr when nowhere), at client points.
    std::function<void(TCustomDocView *sender, QObject *source, int x, int y)> OnDragDrop;
    std::function<void(TCustomDocView *sender, QObject *target, int x, int y)> OnEndDrag;

    // Key tests of the view and the editor. Copy: Ctrl without Alt with C or Insert. Cut: Ctrl without Alt
    // with X, or Shift with Delete. Paste: Ctrl without Alt with V, or Shift with Insert.
    static bool IsCopyShortcut(Qt::KeyboardModifiers shift, int key);
    static bool IsCutShortcut(Qt::KeyboardModifiers shift, int key);
    static bool IsPasteShortcut(Qt::KeyboardModifiers shift, int key);
    // True when the RTF read options exist (they are made on first use).
    virtual bool HasRTFReadProperties() const { return FRTFReadProperties != nullptr; }

    // The copy request (the copy keys reach it): with an in-place editor open inside the view, the editor
    // copies after the current event; otherwise CopyDef.
    void Copy();
    // Copies the selection in the formats of Options with the view's effective colour and background
    // (clipboard_copy.h); false when copying is not configured at all.
    virtual bool CopyDef();
    // The view that receives the events of nested editors: the control of the outermost document.
    TCustomDocView &OutermostView();

protected:
    // Moves the point (client coordinates) where a mouse popup menu appears; the view keeps it.
    virtual void AdjustPopupMenuPos(QPoint &point);
    // Fires OnContextPopup with the client point; true when the handler handled it.
    virtual bool DoContextPopup(QPoint mousePos);
    virtual void DragDrop(QObject *source, int x, int y);
    virtual void DoEndDrag(QObject *target, int x, int y);
    // Runs a posted event record of a nested editor (kinds above 8 run nothing).
    void DispatchMessageData(const TDVMessageData &data);
    bool HandleEvent(QEvent *event) override;
    // The document's beep.
    void HandlerFailed() override;
    // The keyboard after the scroller's scrolling keys: the copy keys copy; Ctrl+Tab walks through links and
    // embedded controls with dvtnCtrlTab (Tab itself arrives through focusNextPrevChild); Enter runs the
    // framed link.
    bool KeyDown(int &key, Qt::KeyboardModifiers shift) override;
    bool focusNextPrevChild(bool next) override;
    // The focus arriving by Tab moves on to the first (last) link or embedded control.
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // The menu key opens the outermost view's popup menu at KeyboardPopupMenuPos; a mouse popup menu waits for
    // the button's release.
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The popup menu of a right click at the client point, for the outermost view.
    void ContextPopup(QPoint point);
    // OnContextPopup with mousePos (client point, (-1, -1) for the menu key); unless handled, the nearest
    // popup menu at the screen point.
    void ShowContextPopup(QPoint mousePos, QPoint screenPos);
    // Repaints when the selection looks different with and without the focus.
    void InvalidateForFocusChange();

    // Window text (view_window_text.cpp): the view's text and selection as edit-box clients see them, in
    // linear positions (linear_positions.h). Answered only with document flag dvflWindowText; without it
    // every call answers 0 and changes nothing.
public:
    // Copies at most textMax - 1 characters of the text and a terminating zero into buffer (nothing when
    // buffer is nullptr); answers the characters copied, 0 for textMax < 1 or an empty document.
    int GetTextBuf(char *buffer, int textMax);
    int GetTextLen();
    // Replaces the document by the zero-terminated text (a paragraph per line, text style 0, paragraph style 0)
    // and formats it; 1, or 0 for a null text.
    int SetTextBuf(const char *text);
    // The selection's smaller and larger end, written where given; answers both packed: the smaller in the
    // low 16 bits, the larger in the high 16 bits.
    uint32_t GetSel(int *start, int *end);
    // Selects from start to end and repaints.
    void SetSel(int start, int end);
    // The text from cpMin to cpMax (to the end when cpMax < 0; empty when cpMax lies before cpMin) and a
    // terminating zero into buffer, cut to its bufferSize; answers the characters copied, 0 without a buffer.
    int GetTextRange(int cpMin, int cpMax, char *buffer, int bufferSize);

private:
    bool AnswersWindowText() const { return (DocumentFlags & dvflWindowText) != 0; }

    // Where the menu key opens the popup menu (popup_menu_position.cpp).
protected:
    // The screen point of a popup menu opened with the keyboard: the view has no caret, so its menu opens at
    // the outermost view's top-left corner.
    virtual QPoint KeyboardPopupMenuPos();
};

// The view with its properties published: the same class.
class TDocView : public TCustomDocView
{
public:
    using TCustomDocView::TCustomDocView;
};

} // namespace dv
