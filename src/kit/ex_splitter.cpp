/*
 * A splitter bar with a button that collapses the control on one side to kShrunkSize and later
 * gives it its old size back. FAlign names that side, and the neighbour, the arrow and the
 * resizing follow from it. A press on the button goes to SetShrunken; a press elsewhere on an
 * expanded bar starts a drag, which the base class carries out. FShrunken and FDragging keep the
 * two apart. OnMoved reports a collapse, an expansion or a finished drag that changed the
 * neighbour's size. TExSplitterBox is the splitter that creates these bars.
 */
#include "kit/ex_splitter.h"

#include "base/color.h"
#include "kit/kit_draw.h"
#include "kit/kit_palette.h"
#include "platform/sys_color.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>

namespace kit {

using bv::platform::ToQColor;

namespace {

// Hit testing and the cursor use the button grown by this much on every side.
constexpr int kHitMargin = 2;

} // namespace

TExSplitter::TExSplitter(Qt::Orientation orientation, QSplitter *parent)
    : QSplitterHandle(orientation, parent), FAlign(orientation == Qt::Horizontal ? alLeft : alTop)
{
    // Delivers moves without a pressed button too, which mouseMoveEvent needs to change the cursor
    // over the button.
    setMouseTracking(true);
}

void TExSplitter::SetAlign(TAlign align)
{
    FAlign = align;
    update();
}

// A horizontal splitter sets its controls side by side, so only left and right make sense there.
// With an align that does not fit, FindNeighbour gives null and GetButtonRect an empty rectangle,
// which leaves the bar without a button.
bool TExSplitter::FitsOrientation() const
{
    if (orientation() == Qt::Horizontal)
        return FAlign == alLeft || FAlign == alRight;
    return FAlign == alTop || FAlign == alBottom;
}

QWidget *TExSplitter::FindNeighbour() const
{
    QSplitter *box = splitter();
    if (!box || !FitsOrientation())
        return nullptr;
    const int bar = box->indexOf(const_cast<TExSplitter *>(this));
    // Bar i stands between controls i - 1 and i: bar 1 has control 0 on its left or top and
    // control 1 on the other side. Bar 0 has nothing before it, hence the test for a negative
    // index.
    const int index = (FAlign == alLeft || FAlign == alTop) ? bar - 1 : bar;
    if (bar < 0 || index < 0 || index >= box->count())
        return nullptr;
    return box->widget(index);
}

QRect TExSplitter::GetButtonRect() const
{
    const int w = width(), h = height();
    if (!FitsOrientation())
        return {};
    if (IsVerticalBar()) {
        // The button takes the last fifth of the bar less 2 pixels: at height 200, c is 40 and the
        // button runs from 160 to 198. Below 15 pixels c is at most 2 and no button is left.
        const int c = static_cast<int>(std::trunc(0.2 * h));
        return KitRect(1, h - c, w - 1, h - 2);
    }
    const int c = static_cast<int>(std::trunc(0.2 * w));
    return KitRect(w - c, 1, w - 2, h - 1);
}

// The arrow shows where the next click sends the bar: towards the neighbour while it is expanded,
// away from it while collapsed.
int TExSplitter::ArrowDirection() const
{
    switch (FAlign) {
    case alTop:
        return FShrunken ? kadDown : kadUp;
    case alBottom:
        return FShrunken ? kadUp : kadDown;
    case alLeft:
        return FShrunken ? kadRight : kadLeft;
    case alRight:
        return FShrunken ? kadLeft : kadRight;
    default:
        return -1;
    }
}

bool TExSplitter::OverButton(const QPoint &pos) const
{
    const QRect button = GetButtonRect();
    // Emptiness is tested before growing, since the margin would turn an empty rectangle into one
    // that can be hit.
    return !KitIsRectEmpty(button) && button.adjusted(-kHitMargin, -kHitMargin, kHitMargin, kHitMargin).contains(pos);
}

int TExSplitter::NeighbourSize(QWidget *neighbour) const
{
    return IsVerticalBar() ? neighbour->width() : neighbour->height();
}

void TExSplitter::SetNeighbourSize(QWidget *neighbour, int size)
{
    QSplitter *box = splitter();
    const int index = box->indexOf(neighbour);
    const int bar = box->indexOf(this);
    // The control on the other side of the bar takes up the difference.
    const int other = index < bar ? bar : bar - 1;
    QList<int> sizes = box->sizes();
    if (other < 0 || other >= sizes.size())
        return;
    // Keeps the total unchanged: sizes of 100 and 300 with the first set to 20 become 20 and 380.
    // The difference must be taken before the neighbour's old size is overwritten.
    sizes[other] += sizes[index] - size;
    sizes[index] = size;
    box->setSizes(sizes);
}

void TExSplitter::SetShrunken(bool value)
{
    // Collapsing twice would otherwise save the collapsed size and the lowered minimum over the
    // real ones.
    if (value == FShrunken)
        return;
    FShrunken = value;
    update();
    if (QWidget *neighbour = FindNeighbour()) {
        const bool vertical = IsVerticalBar();
        if (value) {
            FRestoreSize = NeighbourSize(neighbour);
            // A splitter never makes a control smaller than its minimum: lower it while collapsed.
            FSavedMinimum = vertical ? neighbour->minimumWidth() : neighbour->minimumHeight();
            if (vertical)
                neighbour->setMinimumWidth(kShrunkSize);
            else
                neighbour->setMinimumHeight(kShrunkSize);
            SetNeighbourSize(neighbour, kShrunkSize);
            // The pixel left of the neighbour shows none of its clipped content: it is masked off whole.
            neighbour->setMask(QRegion(-1, -1, 1, 1));
        } else {
            neighbour->clearMask();
            SetNeighbourSize(neighbour, FRestoreSize);
            if (vertical)
                neighbour->setMinimumWidth(FSavedMinimum);
            else
                neighbour->setMinimumHeight(FSavedMinimum);
        }
    }
    // Runs after the sizes are set, so a handler sees the new layout; it also runs when no
    // neighbour was found.
    if (OnMoved)
        OnMoved(this);
}

void TExSplitter::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (OverButton(event->position().toPoint())) {
        SetShrunken(!FShrunken);
        return;
    }
    if (FShrunken)
        return; // a collapsed neighbour cannot be dragged open
    // Kept so that the release can tell whether the drag changed anything.
    if (QWidget *neighbour = FindNeighbour())
        FSizeAtPress = NeighbourSize(neighbour);
    FDragging = true;
    QSplitterHandle::mousePressEvent(event);
}

void TExSplitter::mouseMoveEvent(QMouseEvent *event)
{
    // The base class gets moves only after it has seen the press, so dragging away from the button
    // does not move the bar.
    if (FDragging)
        QSplitterHandle::mouseMoveEvent(event);
    // Off the button of a collapsed bar the cursor is left as it was, since the bar cannot be
    // dragged then.
    if (OverButton(event->position().toPoint()))
        setCursor(Qt::ArrowCursor);
    else if (!FShrunken)
        setCursor(orientation() == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
}

void TExSplitter::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!FDragging)
        return;
    FDragging = false;
    QSplitterHandle::mouseReleaseEvent(event);
    QWidget *neighbour = FindNeighbour();
    // A drag that ends at the size it started from is not reported.
    if (neighbour && NeighbourSize(neighbour) != FSizeAtPress && OnMoved)
        OnMoved(this);
}

void TExSplitter::paintEvent(QPaintEvent *)
{
    // The bar is the splitter's plain background with the button and its grip dots: no stock grip.
    if (!ShrinkButton || KitIsRectEmpty(GetButtonRect()))
        return;
    QPainter painter(this);
    PaintButton(painter);
}

void TExSplitter::PaintButton(QPainter &painter) const
{
    // Undoes the one-pixel inset of GetButtonRect, so the painted button spans the full thickness
    // of the bar: 1 to w - 1 becomes 0 to w.
    const QRect b = GetButtonRect().adjusted(-1, -1, 1, 1);
    const bool vertical = IsVerticalBar();
    KitGradientFill(painter, b, KitColor(kcBtnHighlight), KitColor(kcBtnFaceDark), !vertical);

    const QColor shadow = ToQColor(bv::clBtnShadow);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(shadow);
    painter.setBrush(shadow);
    auto triangle = [&painter](QPoint a, QPoint c, QPoint d) {
        const QPoint points[3] = {a, c, d};
        painter.drawPolygon(points, 3);
    };
    auto dot = [&painter](int x, int y, bv::TColor color) { painter.fillRect(x, y, 1, 1, ToQColor(color)); };

    const int left = b.x(), top = b.y(), right = KitRight(b), bottom = KitBottom(b);
    const int direction = ArrowDirection();
    if (!vertical) {
        const int m = top + (bottom - top) / 2;
        const bool up = direction == kadUp;
        // y0 is the base and y1 the tip of both arrows, which swap sides of the middle line with
        // the direction.
        const int y0 = up ? m + 1 : m - 1;
        const int y1 = up ? m - 1 : m + 1;
        triangle({left + 4, y0}, {left + 6, y1}, {left + 8, y0});
        triangle({right - 4, y0}, {right - 6, y1}, {right - 8, y0});
        // The grip lies between the two arrows, 15 pixels clear of each end: a button 60 long
        // gives last = 10, so 11 columns from 15 to 45.
        const int last = (right - left - 30) / 3;
        for (int i = 0; i <= last; ++i) {
            const int x = left + 15 + 3 * i;
            dot(x, m - 1, bv::clBtnHighlight);
            dot(x, m, bv::clBtnShadow);
            dot(x, m + 1, bv::cl3DDkShadow);
        }
    } else {
        const int m = left + (right - left) / 2;
        const bool pointsRight = direction == kadRight;
        const int x0 = pointsRight ? m - 2 : m;
        const int x1 = pointsRight ? m : m - 2;
        triangle({x0, top + 4}, {x1, top + 6}, {x0, top + 8});
        triangle({x0, bottom - 4}, {x1, bottom - 6}, {x0, bottom - 8});
        // The dots are 2 apart here: a length of 60 gives last = 15, so 16 rows from 15 to 45.
        const int last = (bottom - top - 30) / 2;
        for (int l = 0; l <= last; ++l) {
            const int y = top + 15 + 2 * l;
            dot(m - 2, y, bv::clBtnShadow);
            dot(m - 1, y, bv::cl3DDkShadow);
        }
    }
}

TExSplitterBox::TExSplitterBox(Qt::Orientation orientation, QWidget *parent) : QSplitter(orientation, parent) {}

// Bar index stands before the control of the same index; bar 0 exists but QSplitter keeps it
// hidden. An index out of range gives null.
TExSplitter *TExSplitterBox::Splitter(int index) const
{
    return qobject_cast<TExSplitter *>(handle(index));
}

// QSplitter calls this for the controls it takes in, which is how the bars of this box come to be
// TExSplitter objects.
QSplitterHandle *TExSplitterBox::createHandle()
{
    return new TExSplitter(orientation(), this);
}

} // namespace kit
