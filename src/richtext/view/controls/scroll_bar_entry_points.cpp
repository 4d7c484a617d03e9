#include "richtext/view/controls/scroll_bar_entry_points.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace dv {

namespace {

Qt::ScrollBarPolicy PolicyOf(QAbstractScrollArea *control, int bar)
{
    return bar == SB_VERT ? control->verticalScrollBarPolicy() : control->horizontalScrollBarPolicy();
}

void SetPolicy(QAbstractScrollArea *control, int bar, Qt::ScrollBarPolicy policy)
{
    if (bar == SB_VERT)
        control->setVerticalScrollBarPolicy(policy);
    else
        control->setHorizontalScrollBarPolicy(policy);
}

// The bar's state in scroll-info terms: the slider's maximum is the largest position, so the range
// ends one page less one above it.
TDVScrollInfo ReadInfo(const QScrollBar &scrollBar)
{
    TDVScrollInfo info;
    info.fMask = SIF_ALL;
    info.nMin = scrollBar.minimum();
    info.nPage = static_cast<uint32_t>(std::max(scrollBar.pageStep(), 0));
    info.nMax = scrollBar.maximum() + std::max<int32_t>(static_cast<int32_t>(info.nPage), 1) - 1;
    info.nPos = scrollBar.value();
    info.nTrackPos = scrollBar.sliderPosition();
    return info;
}

// Copies the fields that mask names from source to target.
void CopyFields(uint32_t mask, const TDVScrollInfo &source, TDVScrollInfo &target)
{
    if (mask & SIF_RANGE) {
        target.nMin = source.nMin;
        target.nMax = source.nMax;
    }
    if (mask & SIF_PAGE)
        target.nPage = source.nPage;
    if (mask & SIF_POS)
        target.nPos = source.nPos;
    if (mask & SIF_TRACKPOS)
        target.nTrackPos = source.nTrackPos;
}

bool ShowBar(QAbstractScrollArea *control, int bar, bool show)
{
    QScrollBar *scrollBar = ScrollBarOf(control, bar);
    if (scrollBar == nullptr)
        return false;
    SetPolicy(control, bar, show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    return true;
}

bool GetInfo(QAbstractScrollArea *control, int bar, TDVScrollInfo &info)
{
    const QScrollBar *scrollBar = ScrollBarOf(control, bar);
    if (scrollBar == nullptr)
        return false;
    CopyFields(info.fMask, ReadInfo(*scrollBar), info);
    return true;
}

int GetPos(QAbstractScrollArea *control, int bar)
{
    const QScrollBar *scrollBar = ScrollBarOf(control, bar);
    return scrollBar == nullptr ? 0 : scrollBar->value();
}

int SetPos(QAbstractScrollArea *control, int bar, int pos, bool)
{
    QScrollBar *scrollBar = ScrollBarOf(control, bar);
    if (scrollBar == nullptr)
        return 0;
    const int previous = scrollBar->value();
    scrollBar->setValue(pos);
    return previous;
}

int SetInfo(QAbstractScrollArea *control, int bar, const TDVScrollInfo &info, bool)
{
    QScrollBar *scrollBar = ScrollBarOf(control, bar);
    if (scrollBar == nullptr)
        return 0;
    TDVScrollInfo next = ReadInfo(*scrollBar);
    // The tracking position is the thumb's own; a write never sets it.
    CopyFields(info.fMask & ~SIF_TRACKPOS, info, next);
    // The page never exceeds the range; the largest position is the last one that shows a full page.
    const int64_t span = std::max<int64_t>(int64_t(next.nMax) - next.nMin + 1, 0);
    const int64_t page = std::min<int64_t>(next.nPage, span);
    const int64_t largest = std::max<int64_t>(next.nMin, int64_t(next.nMax) - std::max<int64_t>(page, 1) + 1);
    scrollBar->setRange(next.nMin, static_cast<int>(largest));
    scrollBar->setPageStep(static_cast<int>(page));
    scrollBar->setValue(next.nPos);
    if (info.fMask & (SIF_RANGE | SIF_PAGE)) {
        // The bar is switched on or off outright: the control lays its viewport out again at once, so the
        // caller reads the new client size on return. A bar "as needed" would only come or go once events
        // are processed.
        const bool nothingToScroll = largest <= next.nMin;
        const bool shownDisabled = nothingToScroll && (info.fMask & SIF_DISABLENOSCROLL) != 0;
        scrollBar->setEnabled(!shownDisabled);
        const Qt::ScrollBarPolicy policy =
            nothingToScroll && !shownDisabled ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn;
        if (PolicyOf(control, bar) != policy)
            SetPolicy(control, bar, policy);
    }
    return scrollBar->value();
}

bool EnableBar(QAbstractScrollArea *control, int bar, uint32_t arrows)
{
    QScrollBar *scrollBar = ScrollBarOf(control, bar);
    if (scrollBar == nullptr)
        return false;
    scrollBar->setEnabled(arrows != ESB_DISABLE_BOTH);
    return true;
}

} // namespace

TDVScrollBarEntryPoints DVScrollBarEntryPoints{&ShowBar, &GetInfo, &GetPos, &SetPos, &SetInfo, &EnableBar};

QScrollBar *ScrollBarOf(QAbstractScrollArea *control, int bar)
{
    if (control == nullptr)
        return nullptr;
    if (bar == SB_VERT)
        return control->verticalScrollBar();
    if (bar == SB_HORZ)
        return control->horizontalScrollBar();
    return nullptr;
}

} // namespace dv
