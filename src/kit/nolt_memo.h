#pragma once

#include "kit/scroll_host.h"

#include <QPlainTextEdit>

namespace kit {

// A plain-text memo with kit scroll bars and the kit's edit border. A key with Alt as its only
// modifier is an accelerator: the memo passes it on and types nothing.
class TnoltMemo : public TKitScrollHost<QPlainTextEdit>
{
    Q_OBJECT

public:
    explicit TnoltMemo(QWidget *parent = nullptr);

protected:
    void PaintBorder(QPainter &painter, QRect r) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace kit
