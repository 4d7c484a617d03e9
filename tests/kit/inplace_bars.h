#pragma once

#include "kit/inplace_scroll_bar.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

// The kit's own scroll bars that a scroll host puts in place of Qt's.
namespace kit_test {

inline kit::TnoltInplaceScrollBar *VBar(QAbstractScrollArea &host)
{
    return qobject_cast<kit::TnoltInplaceScrollBar *>(host.verticalScrollBar());
}

inline kit::TnoltInplaceScrollBar *HBar(QAbstractScrollArea &host)
{
    return qobject_cast<kit::TnoltInplaceScrollBar *>(host.horizontalScrollBar());
}

} // namespace kit_test
