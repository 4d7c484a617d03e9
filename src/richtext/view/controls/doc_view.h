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
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QIODevice;
class QObject;

namespace dv {

class TCustomDVData;
class TCustomDVItemInfo;
class TCustomImageList;
class TDocViewDVData;
class TDVCPInfo;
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
    void SetTabNavigation(TDVTabNavigationType value);
    bool AllowSelection() const { return (Options & dvoAllowSelection) != 0; }
    void SetAllowSelection(bool value);
    bool SingleClick() const { return (Options & dvoSingleClick) != 0; }
    void SetSingleClick(bool value);

    void SetBiDiMode(TDVBiDiMode value) override;
    // Accepted only above 0 and, with a visible vertical bar, when the document stays within 32000 steps.
    void SetVSmallStep(int32_t value) override;

    // The RTF import options, made on first use.
    TDVRTFReaderProperties &GetRTFReadProperties();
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

    // Loading and saving. The loaders replace the document and leave it unformatted (call Format); they
    // answer false for input that is not valid, the document then being left as it was.
    bool LoadDVFFromStream(QIODevice &stream);
    // RTF through the RTF import with the view's RTFReadProperties.
    bool LoadRTFFromStream(QIODevice &stream);
    // Single-byte text: every line a paragraph of paraNo in text style styleNo.
    bool LoadTextFromStream(QIODevice &stream, int styleNo, int paraNo);
    // Appends text whose line breaks start paragraphs (the first line joins firstParaNo; a negative one
    // continues the last paragraph).
    bool AddMultilineText(const QByteArray &text, int styleNo, int firstParaNo, int paraNo);
    bool SaveDVFToStream(QIODevice &stream, bool selectionOnly);
    bool SaveRTFToStream(QIODevice &stream, bool selectionOnly);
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
    void CreateWnd() override;
    void Resize() override;
    // Repaints at once when refresh; an in-place editor that is itself a view follows when the control
    // repaints fully on scroll.
    virtual void RedrawNested(bool refresh);
    void paintEvent(QPaintEvent *event) override;
    // Keyboard walk through links and embedded controls: Enter runs the framed link; Ctrl+Tab moves with
    // dvtnCtrlTab (Tab itself arrives through focusNextPrevChild).
    bool KeyDown(int &key, Qt::KeyboardModifiers shift) override;
    bool focusNextPrevChild(bool next) override;
    // The focus arriving by Tab moves on to the first (last) link or embedded control.
    void focusInEvent(QFocusEvent *event) override;

private:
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
protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool EnableMouseTracking();
    const bool FMouseTracking = EnableMouseTracking();
};

// The view with its properties published: the same class.
class TDocView : public TCustomDocView
{
public:
    using TCustomDocView::TCustomDocView;
};

} // namespace dv
