/*
 * Supplies the default behaviour of a laid-out document. Requests about dragging, events,
 * animation and fonts go up to a root document, and a fixed fallback is the answer when there is
 * none. The chain ends at a root because a root finds no further root to ask, so an override there
 * decides the real answer. Mouse and capture state lives in an object made on demand, and reading
 * or resetting it is arranged not to create it. Clearing works from the dependent data inwards:
 * selection first, then draw items and the pointers kept with them, then the items of the base
 * class.
 */
#include "richtext/view/format/formatted_data.h"

#include "platform/screen_cursors.h"
#include "richtext/model/draw/background.h"
#include "richtext/view/controls/dv_scroller.h"

#include <QAbstractScrollArea>
#include <QWidget>

namespace dv {

namespace {

// Calls ask on the document when there is one, else gives fallback.
template <class T, class Ask> T AskDocument(TCustomDVFormattedData *document, T fallback, Ask ask)
{
    // The call to ask finishes before this returns, so callers may capture their locals and
    // reference parameters by reference.
    return document != nullptr ? ask(*document) : fallback;
}

} // namespace

TCustomDVFormattedData::TCustomDVFormattedData() = default;

// The draw items and the jump areas go with their lists.
TCustomDVFormattedData::~TCustomDVFormattedData() = default;

// Calling this on a non-const document creates the state even for a mere read. Code that only
// wants to look or reset tests FInteraction first or goes through a const method such as
// CurrentItem().
TDVInteractionState &TCustomDVFormattedData::Interaction()
{
    if (FInteraction == nullptr)
        FInteraction = std::make_unique<TDVInteractionState>();
    return *FInteraction;
}

void TCustomDVFormattedData::SetCurrentItem(TCustomDVItemInfo *item)
{
    // Clearing the current item of a document without interaction state changes nothing, since the
    // start value already reads as none.
    if (FInteraction != nullptr || item != nullptr)
        Interaction().CurrentItem = item;
}

void TCustomDVFormattedData::SetPlacedOffs(int32_t hOffs, int32_t vOffs)
{
    // Without a state, PlacedHOffs and PlacedVOffs give the start values, so storing those same
    // values would only allocate an object that reads the same.
    if (FInteraction == nullptr && hOffs == PlacedHOffs() && vOffs == PlacedVOffs())
        return;
    Interaction().PlacedHOffs = hOffs;
    Interaction().PlacedVOffs = vOffs;
}

const TDVInteractionState &TCustomDVFormattedData::Interaction() const
{
    // One read-only instance serves all documents that have no state yet. A reference to it does
    // not follow the document once a real state is made, so callers should ask again rather than
    // keep it.
    static const TDVInteractionState unmade;
    return FInteraction != nullptr ? *FInteraction : unmade;
}

TCustomDVFormattedData *TCustomDVFormattedData::FormattedRoot() const
{
    // The cast also turns a missing root into nullptr, so callers have a single test for both
    // cases.
    return dynamic_cast<TCustomDVFormattedData *>(ForwardRoot());
}

TCustomDVFormattedData *TCustomDVFormattedData::FormattedOutermost()
{
    return dynamic_cast<TCustomDVFormattedData *>(ForwardOutermost());
}

QWidget *TCustomDVFormattedData::ControlWindow()
{
    QObject *control = GetParentControl();
    // A scrolling control shows its contents in the viewport, whose origin differs from the
    // control's own when there are frames or headers. Mapping points against the control itself
    // would shift them.
    if (auto *scrollArea = qobject_cast<QAbstractScrollArea *>(control))
        return scrollArea->viewport();
    return qobject_cast<QWidget *>(control);
}

bool TCustomDVFormattedData::IsControlDestroying()
{
    auto *scroller = dynamic_cast<TDVScroller *>(GetParentControl());
    return scroller != nullptr && scroller->Destroying();
}

void TCustomDVFormattedData::FreeItem(std::unique_ptr<TCustomDVItemInfo> item, bool clearing)
{
    // This must come before the base call: the move hands the item over, and item.get() could no
    // longer be compared afterwards.
    if (FInteraction != nullptr && item.get() == FInteraction->CaptureItem)
        FInteraction->CaptureItem = nullptr;
    TCustomDVData::FreeItem(std::move(item), clearing);
}

void TCustomDVFormattedData::PaintOverlay(bv::platform::Canvas &, int, int, int, int) {}

void TCustomDVFormattedData::SetSelectionHolder(TCustomDVItemInfo *item)
{
    // Setting the same holder again must neither drop its selection nor raise a selection event.
    if (item == SelectionHolder)
        return;
    // Deselect is told the coming holder while SelectionHolder still names the old one, so both
    // are known when the old selection is dropped.
    Deselect(item, true);
    SelectionHolder = item;
    DoSelect();
}

void TCustomDVFormattedData::GetDeviceResolution(const bv::platform::Canvas &canvas, TDVDeviceResolution &res)
{
    FillDeviceResolution(res, canvas);
}

bool TCustomDVFormattedData::GetContinuedMarker(int &listNo, int &level)
{
    listNo = -1;
    level = -1;
    return false;
}

void TCustomDVFormattedData::UpdateBackgroundPalette(TDVBackground &background)
{
    State |= dvstBackgroundPaletteUpdate;
    try {
        background.UpdatePalette(GetDoInPaletteMode(), GetLogPalette());
    } catch (...) {
        // The bit has to go on the failure path too. Left set, it would make
        // IsUpdatingBackgroundPalette answer true long after the update ended.
        State &= ~dvstBackgroundPaletteUpdate;
        throw;
    }
    State &= ~dvstBackgroundPaletteUpdate;
}

bool TCustomDVFormattedData::IsUpdatingBackgroundPalette() const
{
    return (State & dvstBackgroundPaletteUpdate) != 0;
}

void TCustomDVFormattedData::DropFormatting()
{
    DrawItemList.Clear();
    ClearJumps();
    JumpCount = 0;
    // These pointers and indices refer to the old layout or to items that Clear is about to free.
    // The placed offsets and the XOR drawer are not reset here.
    if (FInteraction != nullptr) {
        FInteraction->CurrentItem = nullptr;
        FInteraction->CaptureItem = nullptr;
        FInteraction->CaptureData = nullptr;
        FInteraction->VisibleCheckpoint = nullptr;
        FInteraction->HotDrawItemNo = -1;
        FInteraction->PressedDrawItemNo = -1;
        FInteraction->SelectingInfo.reset();
    }
    // With -1 a following pass that lays out only the tail starts at item 0, because no item
    // counts as laid out.
    LastFormattedItem = -1;
    State &= ~dvstMouseStates;
    // An empty layout still occupies its margins: with 5 above and 5 below, the height becomes 10,
    // not 0.
    DocumentHeight = GetTopMargin() + GetBottomMargin();
}

void TCustomDVFormattedData::GetOrigin(int &x, int &y) const
{
    x = 0;
    y = 0;
}

bv::platform::Canvas *TCustomDVFormattedData::GetCanvas() const
{
    TCustomDVFormattedData *root = FormattedRoot();
    return root != nullptr ? root->GetCanvas() : nullptr;
}

// Drawing twice at one position with XOR restores the pixels, so the same call both shows and
// erases the feedback. XorX and XorY must therefore stay unchanged between the two calls, and
// XorDrawn tells which of them is next.
void TCustomDVFormattedData::XorDraw()
{
    if (FInteraction == nullptr || FInteraction->XorCallback == nullptr)
        return;
    TDVInteractionState &state = *FInteraction;
    state.XorCallback(state.XorOwner, *this, false, state.XorX, state.XorY);
    state.XorDrawn = !state.XorDrawn;
}

void TCustomDVFormattedData::ReleaseSelectionHolder(TCustomDVItemInfo *newHolder)
{
    // A holder that stays the holder keeps its own selection, so changing the selection inside one
    // table does not wipe it first.
    if (SelectionHolder != nullptr && SelectionHolder != newHolder) {
        SelectionHolder->ClearOwnSelection();
        SelectionHolder = nullptr;
    }
    TCustomDVItemInfo *edited = GetChosenItem();
    // The in-place editor stays open when its item is the new holder. It is also left alone while
    // the control is being destroyed, when its windows are already on their way out.
    if (edited != nullptr && edited != newHolder && !IsControlDestroying())
        CloseInplaceEditor(dynamic_cast<TCustomDVFormattedData *>(GetChosenDVData()));
}

bool TCustomDVFormattedData::CanStartDrag()
{
    return AskDocument(FormattedOutermost(), false, [](TCustomDVFormattedData &root) { return root.CanStartDrag(); });
}

// Without an outermost document the answer is false and neither source nor created is written, so
// callers must set both beforehand.
bool TCustomDVFormattedData::CreateDropSource(TDVDropSource *&source, bool &created)
{
    return AskDocument(FormattedOutermost(), false,
                       [&](TCustomDVFormattedData &root) { return root.CreateDropSource(source, created); });
}

void TCustomDVFormattedData::ReleaseDropSource(bool moved)
{
    if (TCustomDVFormattedData *root = FormattedOutermost())
        root->ReleaseDropSource(moved);
}

bool TCustomDVFormattedData::IsDragging()
{
    return AskDocument(FormattedOutermost(), false, [](TCustomDVFormattedData &root) { return root.IsDragging(); });
}

void TCustomDVFormattedData::AfterFormatting(int, int, bool) {}

void TCustomDVFormattedData::CreateFontInfoCache(bv::platform::Canvas &) {}

void TCustomDVFormattedData::DestroyFontInfoCache(TDVFontInfoCache *&cache)
{
    // A cache made for another document, such as one borrowed from the root, is only forgotten
    // here; deleting it would leave its owner with a dangling pointer.
    if (cache != nullptr && cache->Owner == this)
        delete cache;
    cache = nullptr;
}

TDVFontInfoCache *TCustomDVFormattedData::GetFontInfoCache(bv::platform::Canvas &canvas,
                                                           TCustomDVFormattedData *forData)
{
    // forData is passed on unchanged, so the root still learns which document asked.
    return AskDocument(FormattedRoot(), static_cast<TDVFontInfoCache *>(nullptr),
                       [&](TCustomDVFormattedData &root) { return root.GetFontInfoCache(canvas, forData); });
}

void TCustomDVFormattedData::BeginSelectionChange()
{
    if (TCustomDVFormattedData *root = FormattedOutermost())
        root->BeginSelectionChange();
}

bool TCustomDVFormattedData::AllowAnimation()
{
    return AskDocument(FormattedOutermost(), false, [](TCustomDVFormattedData &root) { return root.AllowAnimation(); });
}

void TCustomDVFormattedData::InsertAnimator(TDVAnimator *animator)
{
    if (TCustomDVFormattedData *root = FormattedOutermost())
        root->InsertAnimator(animator);
}

void TCustomDVFormattedData::ResetAnimation()
{
    if (TCustomDVFormattedData *root = FormattedOutermost())
        root->ResetAnimation();
}

void TCustomDVFormattedData::GetAbsoluteOrigin(int &x, int &y) const
{
    x = 0;
    y = 0;
}

// Without a window the point comes back unchanged, so the result is then still in client
// coordinates. ScreenToClient behaves the same way in the other direction.
bv::platform::TPoint TCustomDVFormattedData::ClientToScreen(bv::platform::TPoint point)
{
    if (QWidget *window = ControlWindow()) {
        const QPoint global = window->mapToGlobal(QPoint(point.X, point.Y));
        return {global.x(), global.y()};
    }
    return point;
}

bv::platform::TPoint TCustomDVFormattedData::ScreenToClient(bv::platform::TPoint point)
{
    if (QWidget *window = ControlWindow()) {
        const QPoint local = window->mapFromGlobal(QPoint(point.X, point.Y));
        return {local.x(), local.y()};
    }
    return point;
}

// Handles the two directions independently, and scrolls only in a direction where the rectangle
// sticks out.
void TCustomDVFormattedData::ShowRectangle(int left, int top, int width, int height)
{
    const int hOffs = GetHOffs();
    const int clientWidth = GetWidth();
    if (left < hOffs || left + width > hOffs + clientWidth)
        HScrollTo(left - clientWidth / 4);
    const int step = GetVSmallStep();
    const int vOffs = GetVOffs();
    const int clientHeight = GetHeight();
    const int bottom = top + height;
    // A rectangle that about fills the view or exceeds it at both ends is left where it is, since
    // scrolling would only swap one hidden end for the other. With offset 100, height 200 and step
    // 10, this holds for a bottom beyond 280 together with a top before 110.
    if (bottom > vOffs + clientHeight - 2 * step && top < vOffs + step)
        return;
    if (bottom > vOffs + clientHeight)
        ScrollTo(bottom + step - clientHeight, true);
    else if (top < vOffs)
        ScrollTo(top, true);
}

void TCustomDVFormattedData::DoCopy()
{
    if (TCustomDVFormattedData *root = FormattedRoot())
        root->DoCopy();
}

bool TCustomDVFormattedData::IsCopyAssigned()
{
    return AskDocument(FormattedRoot(), false, [](TCustomDVFormattedData &root) { return root.IsCopyAssigned(); });
}

bool TCustomDVFormattedData::IsDVRightClickAssigned()
{
    return AskDocument(FormattedOutermost(), false,
                       [](TCustomDVFormattedData &root) { return root.IsDVRightClickAssigned(); });
}

bool TCustomDVFormattedData::IsDVDblClickAssigned()
{
    return AskDocument(FormattedOutermost(), false,
                       [](TCustomDVFormattedData &root) { return root.IsDVDblClickAssigned(); });
}

void TCustomDVFormattedData::DoDVRightClick(const QByteArray &clickedWord, int styleNo, int x, int y)
{
    if (TCustomDVFormattedData *root = FormattedOutermost())
        root->DoDVRightClick(clickedWord, styleNo, x, y);
}

void TCustomDVFormattedData::DoDVDblClick(const QByteArray &clickedWord, int styleNo)
{
    if (TCustomDVFormattedData *root = FormattedOutermost())
        root->DoDVDblClick(clickedWord, styleNo);
}

void TCustomDVFormattedData::DoSelect()
{
    if (TCustomDVFormattedData *root = FormattedOutermost())
        root->DoSelect();
}

TCPEventKind TCustomDVFormattedData::GetCPEventKind()
{
    return AskDocument(FormattedOutermost(), cpeNone,
                       [](TCustomDVFormattedData &root) { return root.GetCPEventKind(); });
}

TDVDragDropCaretInfo *TCustomDVFormattedData::GetDragDropCaretInfo()
{
    return AskDocument(FormattedOutermost(), static_cast<TDVDragDropCaretInfo *>(nullptr),
                       [](TCustomDVFormattedData &root) { return root.GetDragDropCaretInfo(); });
}

void TCustomDVFormattedData::EditorNotification(TCustomDVFormattedData &sender, TDVEditorNotification notification)
{
    if (TCustomDVFormattedData *root = FormattedOutermost())
        root->EditorNotification(sender, notification);
}

void TCustomDVFormattedData::SetControlCursor(TCursor cursor)
{
    if (QWidget *window = ControlWindow())
        window->setCursor(bv::platform::ScreenCursor(cursor));
}

// The base ends no editor and ignores the document passed; it only records in State that a closing
// was asked for.
void TCustomDVFormattedData::CloseInplaceEditor(TCustomDVFormattedData *)
{
    State |= dvstClosingCellEditor;
}

void TCustomDVFormattedData::SelectionChanged(bool)
{
    ResetAnimation();
}

void TCustomDVFormattedData::Clear()
{
    // Clear can be entered while a clearing is already under way. Only the call that set the bit
    // removes it, so the outer one still sees it afterwards.
    const bool wasClearing = (State & dvstClearing) != 0;
    State |= dvstClearing;
    ClearSoftPageBreaks();
    // The selection goes while its draw items and its holder item still exist; the steps below
    // free them.
    Deselect(nullptr, true);
    DropFormatting();
    TCustomDVData::Clear();
    if (!wasClearing)
        State &= ~dvstClearing;
}

void TCustomDVFormattedData::DeleteItems(int firstItemNo, int count)
{
    // The whole selection is dropped, even when it lies outside the deleted range, because its
    // anchors are draw-item positions that the deletion can make stale.
    Deselect(nullptr, true);
    TCustomDVData::DeleteItems(firstItemNo, count);
}

void TCustomDVFormattedData::AfterDeleteStyles(const TDVStyleRenumbering &renumbering)
{
    TCustomDVData::AfterDeleteStyles(renumbering);
    TCustomDVData *chosen = GetChosenDVData();
    if (chosen == nullptr)
        return;
    // The items of a cell edited in place live in the editor's own document, which the walk over the
    // document tree does not reach.
    TCustomDVData *editorDocument = chosen->GetContentData();
    // When both are the same document, the base call has already dealt with it. Renumbering twice
    // would map new numbers again: if 5 becomes 4 and 4 becomes 3, a style 5 would end as 3.
    if (editorDocument != chosen) {
        editorDocument->RenumberItemStyles(renumbering);
        editorDocument->AfterDeleteStyles(renumbering);
    }
}

bool TCustomDVFormattedData::ClearSoftPageBreaks()
{
    // The test is for the list itself, so an existing but empty list also answers true.
    const bool had = SoftPageBreaks != nullptr;
    SoftPageBreaks.reset();
    return had;
}

} // namespace dv
