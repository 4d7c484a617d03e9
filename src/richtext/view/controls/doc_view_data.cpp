/*
 * Answers a document's questions out of the view control it belongs to: settings, geometry and
 * scroll state are read from DocView at the moment of the call, so no copy here can go stale.
 * Content, save and mouse requests become calls of the control's handlers, and a handler that is
 * not assigned leaves the preset or incoming result standing. Animation, list markers, hyperlink
 * writing and document properties first ask IsRoot, because a document without that flag leaves
 * them to the inherited code or has none. The font cache, marker list and style maps are owned
 * here and lent out as raw pointers, so their create and destroy methods must be used in pairs.
 */
#include "richtext/view/controls/doc_view_data.h"

#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/dvf_extra_properties.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/nt_platform.h"
#include "richtext/model/writers/hint_attribute.h"
#include "richtext/view/controls/animation.h"
#include "richtext/view/controls/animation_timer.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_accessible_announcer.h"
#include "richtext/view/controls/live_spelling_control.h"
#include "richtext/view/controls/selection_offer.h"

#include <QScrollBar>

namespace dv {

namespace {

// Pixels per vertical scroll step in the normal case; AdjustVStep leaves this value only for
// documents too tall for it and later returns to it.
constexpr int DefaultVSmallStep = 10;

// Item types that links read from a file turn into: a bullet becomes a hot spot, a picture a hot picture.
constexpr int BulletStyleNo = -6;
constexpr int HotspotStyleNo = -4;
constexpr int PictureStyleNo = -3;
constexpr int HotPictureStyleNo = -10;

} // namespace

TDocViewDVData::TDocViewDVData(TCustomDocView &docView) : DocView(docView)
{
    InstallAnimatorFactory();
}

TDocViewDVData::~TDocViewDVData()
{
    // Both are released here in the body, while the other members and the inherited document still
    // exist; left to the implicit destruction, they would go after this body has ended.
    MarkerList.reset();
    FontInfoCache.reset();
}

bool TDocViewDVData::IsRoot() const
{
    // Read from the control on each call, so changing DocumentFlags switches the branches below at
    // once, even for an object already in use.
    return (GetDocumentFlags() & dvflRoot) != 0;
}

void TDocViewDVData::Clear()
{
    // Both calls have to precede the inherited Clear: the spelling worker must have stopped
    // reading the items before they go.
    ViewLiveSpelling(DocView).StopLiveSpelling();
    ViewAnimation(DocView).Cleared();
    TDVControlData::Clear();
}

bool TDocViewDVData::AllowAnimation()
{
    return IsRoot() ? ViewAnimation(DocView).AllowAnimation() : TDVControlData::AllowAnimation();
}

void TDocViewDVData::InsertAnimator(TDVAnimator *animator)
{
    if (IsRoot())
        ViewAnimation(DocView).InsertAnimator(animator);
    else
        TDVControlData::InsertAnimator(animator);
}

void TDocViewDVData::ResetAnimation()
{
    if (IsRoot())
        ViewAnimation(DocView).ResetAnimation();
    else
        TDVControlData::ResetAnimation();
}

TDVOptions TDocViewDVData::GetOptions() const
{
    return DocView.Options;
}

void TDocViewDVData::SetOptions(TDVOptions value)
{
    DocView.Options = value;
}

TDVFOptions TDocViewDVData::GetDVFOptions() const
{
    return DocView.DVFOptions;
}

void TDocViewDVData::SetDVFOptions(TDVFOptions value)
{
    DocView.DVFOptions = value;
}

TDVRTFOptions TDocViewDVData::GetRTFOptions() const
{
    return DocView.RTFOptions;
}

void TDocViewDVData::SetRTFOptions(TDVRTFOptions value)
{
    DocView.RTFOptions = value;
}

TDVFWarnings TDocViewDVData::GetDVFWarnings() const
{
    return DocView.DVFWarnings;
}

void TDocViewDVData::SetDVFWarnings(TDVFWarnings value)
{
    DocView.DVFWarnings = value;
}

TDVFReaderStyleMode TDocViewDVData::GetDVFTextStylesReadMode() const
{
    return DocView.DVFTextStylesReadMode;
}

TDVFReaderStyleMode TDocViewDVData::GetDVFParaStylesReadMode() const
{
    return DocView.DVFParaStylesReadMode;
}

uint16_t TDocViewDVData::GetDocumentFlags() const
{
    return DocView.DocumentFlags;
}

void TDocViewDVData::SetDocumentFlags(uint16_t value)
{
    DocView.DocumentFlags = value;
}

TDVStyle *TDocViewDVData::GetStyle() const
{
    return DocView.Style();
}

const TDVLogPalette *TDocViewDVData::GetLogPalette() const
{
    return DocView.GetLogPalette();
}

TDVPaletteAction TDocViewDVData::GetDoInPaletteMode() const
{
    return DocView.DoInPaletteMode();
}

TDVBiDiMode TDocViewDVData::GetBiDiMode() const
{
    return DocView.BiDiMode();
}

// Returns true only when a handler ran and cleared doDefault, meaning that text already holds the
// result. With no handler, or one that leaves doDefault alone, the answer is false and the caller
// does its own saving.
bool TDocViewDVData::SaveItemToFile(const QByteArray &path, TCustomDVData *document, int itemNo, int saveFormat,
                                    bool unicode, QByteArray &text)
{
    if (!DocView.OnSaveItemToFile)
        return false;
    bool doDefault = true;
    DocView.OnSaveItemToFile(&DocView, path, document, itemNo, saveFormat, unicode, text, doDefault);
    return !doDefault;
}

void TDocViewDVData::ItemAction(int itemAction, TCustomDVItemInfo *item, QByteArray &text, TCustomDVData *document)
{
    if (DocView.OnItemAction)
        DocView.OnItemAction(&DocView, itemAction, item, text, document);
}

void TDocViewDVData::SaveComponentToFile(const QByteArray &path, QObject *component, int saveFormat, QByteArray &text)
{
    if (DocView.OnSaveComponentToFile)
        DocView.OnSaveComponentToFile(&DocView, path, component, saveFormat, text);
}

int TDocViewDVData::GetAreaTop() const
{
    // Negative when the document is taller than the viewport. For a viewport of 400 and a document
    // of 300, spare is 100, which gives a top of 50 when centred and 100 at the bottom.
    const int spare = GetHeight() - DocumentHeight;
    int top = 0;
    switch (DocView.VAlign) {
    case tlTop:
        break;
    case tlCenter:
        top = spare / 2;
        break;
    case tlBottom:
        top = spare;
        break;
    }
    // A document of 500 in a viewport of 400 would get -50 or -100 here; clamping to 0 keeps its
    // beginning reachable by scrolling.
    return top < 0 ? 0 : top;
}

void TDocViewDVData::GetOrigin(int &x, int &y) const
{
    x = 0;
    y = GetAreaTop();
}

void TDocViewDVData::GetAbsoluteOrigin(int &x, int &y) const
{
    // No outer offset is added: the coordinates are those of this control's own viewport.
    GetOrigin(x, y);
}

int TDocViewDVData::GetAreaWidth() const
{
    return DocView.HRange();
}

int TDocViewDVData::GetLeftMargin() const
{
    return DocView.LeftMargin;
}

int TDocViewDVData::GetRightMargin() const
{
    return DocView.RightMargin;
}

int TDocViewDVData::GetTopMargin() const
{
    return DocView.TopMargin;
}

int TDocViewDVData::GetBottomMargin() const
{
    return DocView.BottomMargin;
}

int TDocViewDVData::GetMinTextWidth() const
{
    return DocView.MinTextWidth;
}

int TDocViewDVData::GetMaxTextWidth() const
{
    return DocView.MaxTextWidth;
}

int TDocViewDVData::GetWidth() const
{
    // The viewport's width, not the widget's: it leaves out a visible scroll bar, so it changes
    // when the bar comes or goes.
    return DocView.viewport()->width();
}

int TDocViewDVData::GetHeight() const
{
    return DocView.viewport()->height();
}

// The horizontal range is handed over in pixels but the vertical one in scroll steps. The redraw
// argument is ignored, and the control is always given true for both of its flags.
void TDocViewDVData::AdjustScrollBars(int width, int height, bool)
{
    // A step of 0 or less would break the division below, so 1 stands in for it.
    const int step = GetVSmallStep() > 0 ? GetVSmallStep() : 1;
    // Rounded up so that a last partial step can still be reached: with a step of 10, a height of
    // 95 gives 104 / 10 = 10 steps, where plain division would give 9 and cut off 5 pixels.
    DocView.UpdateScrollBars(width, (height + step - 1) / step, true, true);
}

// True only while a vertical bar is wanted but not yet showing, when laying out at the present
// width would soon be out of date. Without a window, or with the bar already there, the width will
// not shrink.
bool TDocViewDVData::VScrollBarWouldNarrow() const
{
    // A view with a window lays its viewport out again when the bar comes, shown or hidden.
    return DocView.VScrollVisible() && DocView.HandleAllocated() && !DocView.verticalScrollBar()->isVisibleTo(&DocView);
}

// Changes the step size, not the scroll range, so the range has to be computed from the new step
// afterwards. Between the two conditions lies a state where an enlarged step is simply kept.
void TDocViewDVData::AdjustVStep()
{
    const int height = DocumentHeight;
    const int step = DocView.VSmallStep();
    if (DocView.VScrollVisible() && step > 0 && height / step > MaxVerticalSteps) {
        // Cannot be 0, since the condition above already means that height exceeds
        // MaxVerticalSteps. With a limit of 32000, a height of 1000000 gives 31.
        int newStep = height / MaxVerticalSteps;
        // The division above rounds down, so the step may be one too small: 1000000 / 31 is 32258,
        // still over 32000, while 1000000 / 32 is 31250. One increment is always enough.
        if (height / newStep > MaxVerticalSteps)
            ++newStep;
        DocView.SetVSmallStep(newStep);
    } else if (step > DefaultVSmallStep && height / DefaultVSmallStep <= MaxVerticalSteps) {
        // Reached only from an enlarged step, and without asking whether the bar is visible. With
        // a limit of 32000, heights up to 320009 go back to the default.
        DocView.SetVSmallStep(DefaultVSmallStep);
    }
}

int TDocViewDVData::GetHOffs() const
{
    return DocView.HPos();
}

int TDocViewDVData::GetVOffs() const
{
    // VPos counts steps, so 12 steps of 10 pixels make 120. A short document that is not scrolled
    // gives a negative offset: with an area top of 50 the result is -50, which moves the content
    // down by 50.
    return DocView.VPos() * DocView.VSmallStep() - GetAreaTop();
}

void TDocViewDVData::ScrollTo(int y, bool redraw)
{
    // While the state flag is set the request is dropped, not postponed: nothing here repeats it
    // once the lock is lifted.
    if ((State & dvstScrollingLocked) == 0)
        DocView.ScrollToYPixels(y, redraw);
}

void TDocViewDVData::HScrollTo(int x)
{
    if ((State & dvstScrollingLocked) == 0)
        DocView.ScrollToX(x);
}

int TDocViewDVData::GetVSmallStep() const
{
    return DocView.VSmallStep();
}

TDVBackground *TDocViewDVData::GetBackground()
{
    return &DocView.Background();
}

bv::platform::Canvas *TDocViewDVData::GetCanvas() const
{
    return &DocView.GetCanvas();
}

bv::TColor TDocViewDVData::GetColor() const
{
    return DocView.GetEffectiveColor();
}

void TDocViewDVData::GetJumpURL(int jumpId, QByteArray &url)
{
    url.clear();
    if (DocView.OnURLNeeded)
        DocView.OnURLNeeded(&DocView, jumpId, url);
}

void TDocViewDVData::WriteHyperlink(int jumpId, TCustomDVData *document, int itemNo, int saveFormat, QByteArray &target,
                                    QByteArray &extras)
{
    // Only the root asks the control's handlers; an in-place editor's document lets the inherited
    // code pass the question on.
    if (!IsRoot()) {
        TCustomDVFormattedData::WriteHyperlink(jumpId, document, itemNo, saveFormat, target, extras);
        return;
    }
    target.clear();
    extras.clear();
    QByteArray hint;
    // With no document or an index out of range the hint stays empty, and the link is still
    // written.
    if (document != nullptr && itemNo >= 0 && itemNo < document->GetItemCount())
        document->GetItem(itemNo)->GetStringProperty(dvespHint, hint);
    // Filled in before the handler is called, so that a handler sees the hint attribute and can
    // extend or replace it.
    extras = FormatHintAttribute(saveFormat, hint);
    if (DocView.OnWriteHyperlink)
        DocView.OnWriteHyperlink(&DocView, jumpId, document, itemNo, saveFormat, target, extras);
    else
        GetJumpURL(jumpId, target);
}

void TDocViewDVData::ReadHyperlink(const QByteArray &target, const QByteArray &extras, int docFormat, int &styleNo,
                                   TDVTag &itemTag, QByteArray &itemName)
{
    // The conversion comes before the event, so the handler receives the hot type and has the last
    // word on it. Other style numbers pass through unchanged.
    if (styleNo == BulletStyleNo)
        styleNo = HotspotStyleNo;
    else if (styleNo == PictureStyleNo)
        styleNo = HotPictureStyleNo;
    if (DocView.OnReadHyperlink)
        DocView.OnReadHyperlink(&DocView, target, extras, docFormat, styleNo, itemTag, itemName);
}

void TDocViewDVData::GetRTFExtra(int area, void *object, int index1, int index2, bool inStyleSheet, QByteArray &code)
{
    // Unlike the list item code below, code is not cleared first: without a handler the caller's
    // content stays as it was.
    if (DocView.OnSaveRTFExtra)
        DocView.OnSaveRTFExtra(&DocView, area, object, index1, index2, inStyleSheet, code);
}

void TDocViewDVData::GetHTMLExtra(int area, int cssVersion, QByteArray &code)
{
    if (DocView.OnSaveHTMLExtra)
        DocView.OnSaveHTMLExtra(&DocView, area, cssVersion, code);
}

void TDocViewDVData::GetListItemHTMLCode(TCustomDVData *document, int itemNo, bool opening, bool flag, QByteArray &code)
{
    code.clear();
    if (DocView.OnListItemHTML)
        DocView.OnListItemHTML(&DocView, document, itemNo, opening, flag, code);
}

void TDocViewDVData::HTMLSaveImage(TCustomDVData *document, int itemNo, const QByteArray &path,
                                   uint32_t backgroundColor, QByteArray &location, bool &doDefault)
{
    // Preset so that a missing handler, or one that ignores the argument, leaves the saving to the
    // caller. The location is not cleared.
    doDefault = true;
    if (DocView.OnHTMLSaveImage)
        DocView.OnHTMLSaveImage(&DocView, document, itemNo, path, backgroundColor, location, doDefault);
}

void TDocViewDVData::SaveImage(const TGraphic &graphic, int saveFormat, const QByteArray &path,
                               const QByteArray &imagePrefix, int &imageSaveNo, QByteArray &location, bool &doDefault)
{
    doDefault = true;
    if (DocView.OnSaveImage2)
        DocView.OnSaveImage2(&DocView, graphic, saveFormat, path, imagePrefix, imageSaveNo, location, doDefault);
}

std::unique_ptr<TGraphic> TDocViewDVData::DVFPictureNeeded(const QByteArray &name, const TDVTag &tag)
{
    // The handler fills this pointer and ownership goes on to the caller; nullptr means that no
    // picture was supplied.
    std::unique_ptr<TGraphic> graphic;
    if (DocView.OnDVFPictureNeeded)
        DocView.OnDVFPictureNeeded(&DocView, name, tag, graphic);
    return graphic;
}

QObject *TDocViewDVData::DVFControlNeeded(const QByteArray &name, const TDVTag &tag)
{
    QObject *control = nullptr;
    if (DocView.OnDVFControlNeeded)
        DocView.OnDVFControlNeeded(&DocView, name, tag, control);
    return control;
}

TCustomImageList *TDocViewDVData::DVFImageListNeeded(int imageListTag)
{
    TCustomImageList *imageList = nullptr;
    if (DocView.OnDVFImageListNeeded)
        DocView.OnDVFImageListNeeded(&DocView, imageListTag, imageList);
    return imageList;
}

std::unique_ptr<TGraphic> TDocViewDVData::ImportPicture(const QByteArray &location, int width, int height)
{
    bool invalid = false;
    return ImportPicture(location, width, height, invalid);
}

std::unique_ptr<TGraphic> TDocViewDVData::ImportPicture(const QByteArray &location, int width, int height,
                                                        bool &invalid)
{
    if (!DocView.OnImportPicture)
        return nullptr;
    std::unique_ptr<TGraphic> graphic;
    // The handler reports a bad picture through this flag on the control, not through an argument.
    // It is cleared before the call so that an earlier report is not taken for this one, and again
    // afterwards so that none is left behind.
    DocView.InvalidPicture = false;
    DocView.OnImportPicture(&DocView, location, width, height, graphic);
    invalid = DocView.InvalidPicture;
    DocView.InvalidPicture = false;
    return graphic;
}

void TDocViewDVData::GetItemHint(TCustomDVData *document, int itemNo, const QByteArray &defaultText, QByteArray &text)
{
    // Set before the range check, so an invalid item still yields the default text.
    text = defaultText;
    if (document == nullptr || itemNo < 0 || itemNo >= document->GetItemCount())
        return;
    QByteArray hint;
    document->GetItem(itemNo)->GetStringProperty(dvespHint, hint);
    // The handler gets the item's own hint, not the default text. If the hint is empty afterwards,
    // the default stands, so a handler cannot suppress it by clearing the hint.
    if (DocView.OnItemHint)
        DocView.OnItemHint(&DocView, document, itemNo, hint);
    if (!hint.isEmpty())
        text = hint;
}

void TDocViewDVData::ControlAction(int controlAction, int itemNo, QObject *&control)
{
    // The control pointer is passed by reference, so a handler can change what the caller goes on
    // with.
    if (DocView.OnControlAction)
        DocView.OnControlAction(&DocView, controlAction, itemNo, control);
}

bool TDocViewDVData::HasProgressHook()
{
    return static_cast<bool>(DocView.OnProgress);
}

void TDocViewDVData::DoProgress(int operation, int stage, int percentDone)
{
    if (DocView.OnProgress)
        DocView.OnProgress(&DocView, operation, stage, percentDone);
}

void TDocViewDVData::GetDelimiters(QByteArray &text)
{
    text = DocView.Delimiters;
}

TDVRTFReaderProperties *TDocViewDVData::GetRTFReadProperties()
{
    return &DocView.GetRTFReadProperties();
}

TCPEventKind TDocViewDVData::GetCPEventKind()
{
    return DocView.CPEventKind;
}

TCursor TDocViewDVData::GetNormalCursor()
{
    return DocView.Cursor;
}

void TDocViewDVData::GetDVFStyleMaps(TDVIntegerList *&textMap, TDVIntegerList *&paraMap, TDVIntegerList *&listMap)
{
    // Creates a map only when there is none, so repeated calls during one read give the same maps
    // with their contents. The pointers are borrowed and stay valid until FreeDVFStyleMaps.
    auto place = [](std::unique_ptr<TDVIntegerList> &map) {
        if (map == nullptr)
            map = std::make_unique<TDVIntegerList>();
        return map.get();
    };
    textMap = place(DVFTextStyleMap);
    paraMap = place(DVFParaStyleMap);
    listMap = place(DVFListStyleMap);
}

void TDocViewDVData::FreeDVFStyleMaps(TDVIntegerList *&textMap, TDVIntegerList *&paraMap, TDVIntegerList *&listMap)
{
    DVFTextStyleMap.reset();
    DVFParaStyleMap.reset();
    DVFListStyleMap.reset();
    // The caller's pointers are cleared together with the maps, as they would otherwise point to
    // freed lists.
    textMap = paraMap = listMap = nullptr;
}

TDVMarkerList *TDocViewDVData::GetMarkerList(bool create)
{
    if (!IsRoot())
        return TDVControlData::GetMarkerList(create);
    // With create false a missing list is answered with nullptr, so merely asking never makes one.
    if (MarkerList == nullptr && create) {
        MarkerList = std::make_unique<TDVMarkerList>();
        // Linked only at creation: a later change of the preceding list is not picked up until
        // this one is destroyed and made again.
        MarkerList->PrevMarkerList = GetPrevMarkerList();
    }
    return MarkerList.get();
}

void TDocViewDVData::DestroyMarkerList()
{
    if (IsRoot())
        MarkerList.reset();
    else
        TDVControlData::DestroyMarkerList();
}

QList<QByteArray> *TDocViewDVData::GetDocProperties()
{
    return IsRoot() ? &DocView.DocProperties : nullptr;
}

bool TDocViewDVData::IsJumpAssigned()
{
    return static_cast<bool>(DocView.OnJump);
}

bool TDocViewDVData::IsDVMouseDownAssigned()
{
    return static_cast<bool>(DocView.OnDVMouseDown);
}

bool TDocViewDVData::IsDVMouseUpAssigned()
{
    return static_cast<bool>(DocView.OnDVMouseUp);
}

bool TDocViewDVData::IsDVRightClickAssigned()
{
    return static_cast<bool>(DocView.OnDVRightClick);
}

bool TDocViewDVData::IsDVDblClickAssigned()
{
    return static_cast<bool>(DocView.OnDVDblClick);
}

bool TDocViewDVData::IsCheckpointVisibleAssigned()
{
    return static_cast<bool>(DocView.OnCheckpointVisible);
}

bool TDocViewDVData::IsCopyAssigned()
{
    return static_cast<bool>(DocView.OnCopy);
}

void TDocViewDVData::DoJump(int id)
{
    if (DocView.OnJump)
        DocView.OnJump(&DocView, id);
}

void TDocViewDVData::DoDVMouseMove(int id)
{
    if (DocView.OnDVMouseMove)
        DocView.OnDVMouseMove(&DocView, id);
}

void TDocViewDVData::DoDVMouseDown(int button, int shift, int itemNo, int x, int y)
{
    if (DocView.OnDVMouseDown)
        DocView.OnDVMouseDown(&DocView, button, shift, itemNo, x, y);
}

void TDocViewDVData::DoDVMouseUp(int button, int shift, int itemNo, int x, int y)
{
    if (DocView.OnDVMouseUp)
        DocView.OnDVMouseUp(&DocView, button, shift, itemNo, x, y);
}

void TDocViewDVData::DoDVRightClick(const QByteArray &clickedWord, int styleNo, int x, int y)
{
    if (DocView.OnDVRightClick)
        DocView.OnDVRightClick(&DocView, clickedWord, styleNo, x, y);
}

void TDocViewDVData::DoDVDblClick(const QByteArray &clickedWord, int styleNo)
{
    if (DocView.OnDVDblClick)
        DocView.OnDVDblClick(&DocView, clickedWord, styleNo);
}

void TDocViewDVData::DoCheckpointVisible(TDVCPInfo *checkpoint)
{
    if (DocView.OnCheckpointVisible)
        DocView.OnCheckpointVisible(&DocView, checkpoint);
}

void TDocViewDVData::DoCopy()
{
    if (DocView.OnCopy)
        DocView.OnCopy(&DocView);
}

void TDocViewDVData::DoSelect()
{
    // Telling assistive technology and offering the selected text need no window, so unlike
    // OnSelect they also happen before the control has one. The announcement itself is queued and
    // goes out after the current event.
    if (!DocView.IsDestroying()) {
        AnnounceAccessibleChange(DocView);
        OfferSelectedText(*this);
    }
    // The destroying state is asked again rather than carried over from the test above, so the
    // handler runs only if the control is still not being destroyed after those calls.
    if (DocView.OnSelect && !DocView.IsDestroying() && DocView.HandleAllocated())
        DocView.OnSelect(&DocView);
}

QObject *TDocViewDVData::GetParentControl()
{
    return &DocView;
}

QWidget *TDocViewDVData::GetInplaceEditor()
{
    return DocView.GetInplaceEditor();
}

void TDocViewDVData::DestroyInplaceEditor()
{
    DocView.DestroyInplaceEditor();
}

std::unique_ptr<TDVFontInfoCache> TDocViewDVData::CreateFontInfoCacheFor(bv::platform::Canvas &canvas,
                                                                         TCustomDVFormattedData *forData)
{
    const bool useStyleResolution = (GetDocumentFlags() & dvflStyleResolution) != 0;
    // Dereferenced without a test: both callers make sure first that there is a style sheet.
    const TDVStyle &style = *GetStyle();
    if ((GetOptions() & dvoFastFormatting) != 0 && DVIsNTPlatform)
        return std::make_unique<TDVFontInfoCacheFast>(forData, useStyleResolution, canvas, style);
    return std::make_unique<TDVFontInfoCacheLowResource>(forData, useStyleResolution, canvas, style);
}

void TDocViewDVData::CreateFontInfoCache(bv::platform::Canvas &canvas)
{
    // Dropped before the style test, so that without a style sheet no cache from an earlier pass
    // stays in use.
    FontInfoCache.reset();
    if (GetStyle() != nullptr)
        FontInfoCache = CreateFontInfoCacheFor(canvas, this);
}

// Lends the shared cache while a pass has one, whatever forData is. Otherwise it makes a separate
// cache for forData and gives up ownership of it, so the caller must hand it back for destruction.
// Without a style sheet the result is nullptr, which callers have to expect.
TDVFontInfoCache *TDocViewDVData::GetFontInfoCache(bv::platform::Canvas &canvas, TCustomDVFormattedData *forData)
{
    if (FontInfoCache != nullptr)
        return FontInfoCache.get();
    if (GetStyle() == nullptr)
        return nullptr;
    return CreateFontInfoCacheFor(canvas, forData).release();
}

void TDocViewDVData::DestroyFontInfoCache(TDVFontInfoCache *&cache)
{
    // Tells the shared cache from a separate one by its address. The unique_ptr must let go before
    // the inherited code deletes the object, or it would delete it a second time at its next
    // reset.
    if (cache != nullptr && cache == FontInfoCache.get()) {
        // The inherited rule frees it: its owner is this document.
        (void)FontInfoCache.release();
    }
    // Reached for separate caches and nullptr as well, which the test above leaves untouched.
    TDVControlData::DestroyFontInfoCache(cache);
}

} // namespace dv
