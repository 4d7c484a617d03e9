/*
 * Moves the keyboard focus through the links and embedded controls of a formatted document, frames
 * a focused link and paints everything through a reused off-screen buffer. FocusedItemNo names the
 * top-level item, while TabNavData and TabNavItemNo name the item that really has the focus,
 * perhaps inside a table cell. The frame's rectangles are computed from that pair and the scroll
 * position, so a move of the frame is invalidated once before the change, for the old place, and
 * once after it, for the new one.
 */
#include "richtext/view/controls/control_data.h"

#include "platform/canvas.h"
#include "platform/paint_surface.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/view/controls/state_bit_guard.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QtMath>

#include <exception>

namespace dv {

using bv::platform::Canvas;
using bv::platform::TRect;

namespace {

bool ValidItemNo(const TCustomDVData &document, int itemNo)
{
    return itemNo >= 0 && itemNo < document.GetItemCount();
}

// The item of document that draws the keyboard focus frame drops its focus look.
void ClearFocusFrameOf(TCustomDVFormattedData &document)
{
    if (ValidItemNo(document, document.FocusedItemNo))
        document.GetItem(document.FocusedItemNo)->LeaveFocus();
}

// The dotted frame of a focused link: every other pixel of the rectangle's outline inverted, so that
// drawing it twice restores the picture.
void DrawFocusRect(Canvas &canvas, const TRect &rect)
{
    QPainter *painter = canvas.Painter();
    if (painter == nullptr || rect.IsEmpty())
        return;
    painter->save();
    // XOR with white flips every colour bit, so a second pass gives the first colour back.
    painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::NoBrush);
    const QColor invert(Qt::white);
    auto dot = [&](int x, int y) {
        // The parity of x + y picks the pixels: (3, 5) is inverted and (4, 5) is not, so the dots
        // alternate along all four sides.
        if (((x + y) & 1) == 0)
            painter->fillRect(x, y, 1, 1, invert);
    };
    for (int x = rect.Left; x < rect.Right; ++x) {
        dot(x, rect.Top);
        // In a rectangle one pixel high both rows are the same, and inverting it twice would erase
        // the dots.
        if (rect.Bottom - 1 > rect.Top)
            dot(x, rect.Bottom - 1);
    }
    // The corners belong to the horizontal sides; covering them here again would undo their dots.
    for (int y = rect.Top + 1; y < rect.Bottom - 1; ++y) {
        dot(rect.Left, y);
        if (rect.Right - 1 > rect.Left)
            dot(rect.Right - 1, y);
    }
    painter->restore();
}

bool TakesTabFocus(const QWidget *widget)
{
    // Testing the bit also accepts Qt::StrongFocus and Qt::WheelFocus, which contain Qt::TabFocus.
    return widget->isEnabled() && widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus) != 0;
}

} // namespace

TDVControlData::TDVControlData() = default;

QWidget *TDVControlData::ParentWidget()
{
    return qobject_cast<QWidget *>(GetParentControl());
}

void TDVControlData::DropFormatting()
{
    if (DrawItemCount() > 0) {
        TabNavItemNo = -1;
        TabNavData = nullptr;
    }
    TCustomDVFormattedData::DropFormatting();
}

void TDVControlData::SetFocusedItemNo(int itemNo)
{
    SetFocusedItemNo(itemNo, nullptr, -1);
}

void TDVControlData::SetFocusedItemNo(int itemNo, TCustomDVFormattedData *tabData, int tabItemNo)
{
    // Has to run while TabNavData and TabNavItemNo still name the old item, or its frame would
    // stay on the screen.
    InvalidateFocusFrame();
    if (TabNavData != nullptr && ValidItemNo(*TabNavData, TabNavItemNo))
        TabNavData->GetItem(TabNavItemNo)->LeaveFocus();
    TCustomDVFormattedData::SetFocusedItemNo(itemNo);
    TabNavItemNo = tabItemNo;
    TabNavData = tabData;
    InvalidateFocusFrame();
}

void TDVControlData::Deselect(TCustomDVItemInfo *newHolder, bool makeEvent)
{
    // A call that arrives while the focus is being cleared below returns at once, without reaching
    // the base class.
    if ((State & dvstInsideDeselect) != 0)
        return;
    {
        // The guard covers this block only, so the base Deselect runs with the bit no longer held.
        TStateBitGuard guard(State, dvstInsideDeselect);
        ClearFocusFrame();
        if (TabNavItemNo != -1)
            InvalidateDocView();
        TabNavItemNo = -1;
        TabNavData = nullptr;
    }
    TCustomDVFormattedData::Deselect(newHolder, makeEvent);
}

void TDVControlData::MouseUp(int button, int shift, int x, int y)
{
    InvalidateFocusFrame();
    TCustomDVFormattedData::MouseUp(button, shift, x, y);
    InvalidateFocusFrame();
}

void TDVControlData::ClearFocusFrame()
{
    ClearFocusFrameOf(*this);
}

int TDVControlData::FindFocusableItem(int itemNo, bool forward, TCustomDVFormattedData *&document, int &foundNo)
{
    // An index that no longer fits the document, for example after items were removed, counts as
    // no focus.
    if (!ValidItemNo(*this, FocusedItemNo))
        FocusedItemNo = -1;
    return FindFocusableItemIn(*this, itemNo, forward, document, foundNo);
}

// Returns the index of the item in document itself, while found and foundNo tell where the
// focusable item lies. When it returns -1, both are left as they were, so a caller that passes its
// own state has to reset it.
int FindFocusableItemIn(TCustomDVFormattedData &document, int itemNo, bool forward, TCustomDVFormattedData *&found,
                        int &foundNo)
{
    const int count = document.GetItemCount();
    const TDVStyle *style = document.GetStyle();
    const int step = forward ? 1 : -1;
    int i = itemNo;
    // With 5 items, -1 starts at 0 going forward and at 4 going backward. From a focusable item 2
    // the forward search starts at 3, but from a table at 2 that takes no focus itself it starts
    // at 2, so that its cells are asked again.
    if (itemNo < 0 || itemNo >= count)
        i = forward ? 0 : count - 1;
    else if (document.GetItem(itemNo)->GetBoolPropertyEx(dvbpAllowsFocus, style))
        i += step;
    for (; i >= 0 && i < count; i += step) {
        TCustomDVItemInfo *item = document.GetItem(i);
        if (item->GetBoolPropertyEx(dvbpAllowsFocus, style)) {
            found = &document;
            foundNo = i;
            return i;
        }
        TCustomDVData *inner = nullptr;
        int innerNo = -1;
        if (item->GetBoolProperty(dvbpHasSubDocuments) && item->FindFocusableInside(forward, inner, innerNo)) {
            // An inner document that is not a formatted one is passed over and the search goes on
            // with the next item.
            if (auto *formatted = dynamic_cast<TCustomDVFormattedData *>(inner)) {
                found = formatted;
                foundNo = innerNo;
                return i;
            }
        }
    }
    return -1;
}

void TDVControlData::DoTabNavigation(bool backward, QWidget *fromControl)
{
    QWidget *own = ParentWidget();
    // Focus that comes from another window is not a Tab step, so the current item is kept.
    if (fromControl != nullptr && own != nullptr && fromControl->window() != own->window())
        return;
    const int oldFocused = FocusedItemNo;
    if (oldFocused != -1 && fromControl == nullptr)
        return;

    // Focus that comes from an embedded control continues from that control's item. The control
    // may have been entered by a mouse click, so the stored state is first moved to it.
    if (fromControl != nullptr) {
        int start = -1;
        if (ValidItemNo(*this, FocusedItemNo) && GetItem(FocusedItemNo)->OwnsControl(fromControl))
            start = FocusedItemNo;
        else
            start = FindControlItemNo(fromControl);
        if (start != -1) {
            InvalidateFocusFrame();
            if (TabNavData != nullptr)
                ClearFocusFrameOf(*TabNavData);
            FocusedItemNo = start;
            TCustomDVItemInfo *item = GetItem(start);
            // The current pair goes in as the starting value and is replaced only if the item
            // reports that it contains the control.
            TCustomDVData *inner = TabNavData;
            int innerNo = TabNavItemNo;
            if (item->FindControl(fromControl, inner, innerNo)) {
                TabNavData = dynamic_cast<TCustomDVFormattedData *>(inner);
                TabNavItemNo = TabNavData != nullptr ? innerNo : -1;
            }
            // An item that owns the control directly is itself the focused one, in this document,
            // whatever FindControl gave.
            if (item->GetBoolProperty(dvbpImmediateControlOwner)) {
                TabNavItemNo = start;
                TabNavData = this;
            }
            InvalidateFocusFrame();
        }
    }

    InvalidateFocusFrame();
    if (TabNavData != nullptr)
        ClearFocusFrameOf(*TabNavData);
    // The search writes straight into TabNavData and TabNavItemNo, so the old frame has to be
    // invalidated and the old item's look cleared before this.
    const int next = FindFocusableItem(FocusedItemNo, !backward, TabNavData, TabNavItemNo);
    if (next == -1) {
        TabNavItemNo = -1;
        TabNavData = nullptr;
    }
    // Nothing here can take the focus and nothing had it, so the view keeps the focus itself. When
    // fromControl is the view, the focus must move on instead, and the code below looks for the
    // next control.
    if (fromControl != own && next == -1 && FocusedItemNo == -1) {
        if (own != nullptr)
            own->setFocus(Qt::TabFocusReason);
        return;
    }
    FocusedItemNo = next;
    if (TabNavItemNo != -1 && TabNavData != nullptr) {
        TCustomDVItemInfo *item = TabNavData->GetItem(TabNavItemNo);
        item->Focus();
        // A framed link shows the focus of the view: Tab pressed in an embedded control brings it back there,
        // so that Enter runs the link and the next Tab goes on from it.
        if (own != nullptr && !own->hasFocus() && item->GetBoolPropertyEx(dvbpXORFocus, TabNavData->GetStyle()))
            own->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        InvalidateFocusFrame();
        // An item without a valid draw item is not laid out and cannot be shown. One that wraps
        // over several lines is shown by its first draw item.
        const int dNo = item->DrawItemNo;
        if (dNo >= 0 && dNo < TabNavData->DrawItemCount()) {
            const TDVDrawLineInfo &drawItem = TabNavData->DrawItem(dNo);
            TabNavData->ShowRectangle(drawItem.Left, drawItem.Top, drawItem.Width, drawItem.Height);
        }
        return;
    }
    if (own == nullptr)
        return;
    // If the view is a window of its own, its parent's tab order is used; without a parent,
    // FindNextTabControl gets nullptr and finds nothing.
    QWidget *form = own->window() != own ? own->window() : own->parentWidget();
    if (QWidget *target = FindNextTabControl(form, own, !backward)) {
        target->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return;
    }
    // No other control takes the focus, so navigation wraps round inside the view. FocusedItemNo
    // is now -1, so the search restarts at the first or last item, and the inner call sees no old
    // focus and cannot recurse again.
    if (oldFocused != -1)
        DoTabNavigation(backward, own);
}

template <class Visit> void TDVControlData::ForEachFrameRect(Visit visit)
{
    if (TabNavData == nullptr || !ValidItemNo(*TabNavData, TabNavItemNo))
        return;
    const TCustomDVItemInfo *item = TabNavData->GetItem(TabNavItemNo);
    if (!item->GetBoolPropertyEx(dvbpXORFocus, TabNavData->GetStyle()))
        return;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    // Both origins are needed because the framed item may lie in a nested document, while the
    // result must be in client coordinates.
    TabNavData->GetAbsoluteOrigin(x1, y1);
    GetAbsoluteOrigin(x2, y2);
    // The draw items of one item follow each other, so the first one of another item ends the
    // walk. A link wrapped over three lines gives three rectangles.
    for (int d = item->DrawItemNo; d >= 0 && d < TabNavData->DrawItemCount(); ++d) {
        const TDVDrawLineInfo &drawItem = TabNavData->DrawItem(d);
        if (drawItem.ItemNo != TabNavItemNo)
            break;
        // The frame lies one pixel outside the text. With x1 100, Left 20, a scroll offset of 30,
        // x2 0 and Width 50, the text covers 90 to 140 and the rectangle 89 to 141.
        const int left = x1 + drawItem.Left - GetHOffs() - x2 - 1;
        const int top = y1 + drawItem.Top - GetVOffs() - y2 - 1;
        visit(TRect{left, top, left + drawItem.Width + 2, top + drawItem.Height + 2});
    }
}

void TDVControlData::DrawFocusFrame(Canvas &canvas)
{
    ForEachFrameRect([&](const TRect &rect) { DrawFocusRect(canvas, rect); });
}

void TDVControlData::InvalidateFocusFrame()
{
    ForEachFrameRect([&](const TRect &rect) { InvalidateClientRect(rect); });
}

void TDVControlData::ActivateFocusedItem()
{
    if (TabNavData == nullptr || !ValidItemNo(*TabNavData, TabNavItemNo))
        return;
    TCustomDVItemInfo *item = TabNavData->GetItem(TabNavItemNo);
    // JumpId counts within the document and FirstJumpNo shifts it: with 100 and 3, jump 103 is
    // fired. Items that are not links are executed instead.
    if (item->GetBoolPropertyEx(dvbpJump, TabNavData->GetStyle()))
        DoJump(FirstJumpNo + item->JumpId);
    else
        item->Execute(this);
}

void TDVControlData::ShowPaintFailure(Canvas &canvas, const QString &message)
{
    canvas.Font().Name = QStringLiteral("Arial");
    canvas.Font().SetSize(10);
    canvas.Font().Color = 255;
    canvas.Font().Style = 0;
    canvas.Brush().Color = bv::clWhite;
    canvas.Brush().Style = bv::platform::TBrushStyle::bsSolid;
    canvas.TextOut(0, 0, QStringLiteral("Error:") + message);
}

void TDVControlData::PaintBuffered()
{
    Canvas *canvas = GetCanvas();
    if (canvas == nullptr || canvas->Painter() == nullptr)
        return;
    const TRect clip = canvas->ClipRect().value_or(TRect{0, 0, GetWidth(), GetHeight()});
    if (clip.IsEmpty())
        return;
    // The buffer has the device pixels of the surface painted on, so that text and lines stay sharp on a
    // high-density screen; its painter works in the same logical pixels as the target's.
    const qreal ratio = bv::platform::PaintSurfaceRatio(*canvas->Painter());
    // Rounded up so that a partly covered last pixel has room: 101 logical pixels at a ratio of
    // 1.5 need 152 device pixels, or 608 bytes a line.
    const int width = qCeil(clip.Width() * ratio);
    const int height = qCeil(clip.Height() * ratio);
    const qsizetype bytesPerLine = static_cast<qsizetype>(width) * 4;
    const auto needed = static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(height);
    if (needed > FPaintBufferSize) {
        FPaintBuffer.reset();
        // The new memory is not initialised, and a reused buffer holds the previous paint, so
        // PaintBackground has to fill the whole clip area first.
        FPaintBuffer = std::make_unique_for_overwrite<uchar[]>(needed);
        FPaintBufferSize = needed;
        ++FPaintBufferGrowths;
    }
    // The image only borrows the memory, so the buffer must not be replaced while the image is in
    // use.
    QImage buffer(FPaintBuffer.get(), width, height, bytesPerLine, QImage::Format_RGB32);
    buffer.setDevicePixelRatio(ratio);
    QString failure;
    bool failed = false;
    {
        // The inner block ends the painter before the image is drawn on the target.
        QPainter painter(&buffer);
        // Taking the metrics source and resolution from the target keeps text the same size as
        // when painted directly.
        Canvas bufferCanvas(&painter, canvas->MetricsSource());
        bufferCanvas.SetPixelsPerInch(canvas->PixelsPerInchX(), canvas->PixelsPerInchY());
        bufferCanvas.Font().PixelsPerInch = canvas->Font().PixelsPerInch;
        PaintBackground(bufferCanvas, clip);
        try {
            PaintDocument(bufferCanvas, clip);
        } catch (const std::exception &error) {
            // Only noted here: the message is drawn after the image has been copied, which would
            // otherwise cover it.
            failure = QString::fromUtf8(error.what());
            failed = true;
        }
    }
    canvas->Painter()->drawImage(clip.Left, clip.Top, buffer);
    if (failed)
        ShowPaintFailure(*canvas, failure);
    // Drawn on the target and not in the buffer, because its rectangles are in client coordinates
    // and it inverts the finished pixels.
    DrawFocusFrame(*canvas);
}

QWidget *FindNextTabControl(QWidget *form, QWidget *current, bool forward)
{
    if (form == nullptr)
        return nullptr;
    // The form's tab order: its focus chain, restricted to the form's own descendants.
    QList<QWidget *> list;
    // Qt's focus chain is a ring, so coming back to form ends the walk.
    for (QWidget *w = form->nextInFocusChain(); w != nullptr && w != form; w = w->nextInFocusChain()) {
        if (form->isAncestorOf(w) && !list.contains(w))
            list.append(w);
    }
    if (list.isEmpty())
        return nullptr;
    const int n = static_cast<int>(list.size());
    const int found = static_cast<int>(list.indexOf(current));
    // If current is not in the list, the start is chosen so that the first step lands on the
    // proper end: with 4 controls, forward goes from 3 to 0 and backward from 0 to 3.
    const int start = found >= 0 ? found : (forward ? n - 1 : 0);
    int i = start;
    for (;;) {
        i = forward ? (i + 1) % n : (i + n - 1) % n;
        QWidget *candidate = list[i];
        // Controls embedded in current are skipped too, or leaving a view would lead back into it.
        const bool insideCurrent = current != nullptr && (candidate == current || current->isAncestorOf(candidate));
        if (!insideCurrent && TakesTabFocus(candidate))
            return candidate;
        // The start is tested last, so by now the whole list has been tried once.
        if (i == start)
            return nullptr;
    }
}

} // namespace dv
