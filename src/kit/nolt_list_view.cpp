/*
 * Sets a QTreeWidget up as a flat list whose rows share one height.
 */
#include "kit/nolt_list_view.h"

namespace kit {

TnoltListView::TnoltListView(QWidget *parent) : TKitScrollHost(TScrollHostKind::ListView, kcWindow, parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
}

} // namespace kit
