// Moving the pixels of lines that an edit pushed up or down, instead of painting them again.
#include "richtext/model/draw/background.h"
#include "richtext/view/controls/dv_scroller.h"
#include "richtext/view/format/formatted_data.h"

#include <QRect>
#include <QWidget>

namespace dv {

bool TCustomDVFormattedData::MoveClientLines(int top, int dy)
{
    QWidget *window = ControlWindow();
    if (window == nullptr || !window->isVisible() || GetRootData() != this)
        return false;
    // A picture behind the text stays where it is while the lines move over it.
    const TDVBackground *background = GetBackground();
    if (background != nullptr && background->HasVisibleImage())
        return false;
    const auto *scroller = dynamic_cast<const TDVScroller *>(GetParentControl());
    if (scroller != nullptr && scroller->FullRedrawOnScroll())
        return false;
    const QRect area = QRect(0, top, window->width(), window->height() - top) & window->rect();
    if (area.isEmpty())
        return true;
    // A control shown in the area is a window of its own: its pixels would move without it.
    const QList<QWidget *> children = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *child : children)
        if (!child->isWindow() && child->isVisible() && child->geometry().intersects(area))
            return false;
    // The window repaints what the move uncovers, and moves what it was to paint there along.
    window->scroll(0, dy, area);
    return true;
}

} // namespace dv
