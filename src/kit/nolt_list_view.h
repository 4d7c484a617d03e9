#pragma once

#include "kit/scroll_host.h"

#include <QTreeWidget>

namespace kit {

// A list view in report style (rows of columns under a header) with kit scroll bars and a
// palette border.
class TnoltListView : public TKitScrollHost<QTreeWidget>
{
    Q_OBJECT

public:
    explicit TnoltListView(QWidget *parent = nullptr);
};

} // namespace kit
