#include "kit/noltgray_floating_caption.h"

#include "kit/kit_draw.h"
#include "kit/noltgray_paint.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QToolBar>
#include <algorithm>

namespace kit {

namespace {

constexpr int kMinCaptionHeight = 15;

// The button at the right end of the caption band.
class CaptionCloseButton : public QAbstractButton
{
public:
    explicit CaptionCloseButton(QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("nolt_caption_closebutton"));
        // It shows a cross only: the name and tip say what it does.
        setAccessibleName(QStringLiteral("Close"));
        setToolTip(accessibleName());
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        TNoltStates states = NoltStatesIf(!isEnabled(), nsDisabled);
        states |= NoltStatesIf(underMouse(), nsHot) | NoltStatesIf(isDown(), nsPressed);
        NoltPaintCaptionCloseButton(painter, rect(), states);
    }
    void enterEvent(QEnterEvent *event) override
    {
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }
};

} // namespace

NoltFloatingCaption::NoltFloatingCaption(QToolBar *toolbar) : QObject(toolbar), FToolbar(toolbar)
{
    setObjectName(QStringLiteral("nolt_floating_caption"));
    auto *close = new CaptionCloseButton(toolbar);
    close->hide();
    connect(close, &QAbstractButton::clicked, toolbar, &QWidget::hide);
    FClose = close;
    connect(toolbar, &QToolBar::topLevelChanged, this, &NoltFloatingCaption::Update);
    toolbar->installEventFilter(this);
    for (QWidget *item : toolbar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (item != close)
            item->installEventFilter(this);
    Update();
}

NoltFloatingCaption::~NoltFloatingCaption()
{
    delete FClose;
}

NoltFloatingCaption *NoltFloatingCaption::Of(const QWidget *widget)
{
    return widget ? widget->findChild<NoltFloatingCaption *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QRect NoltFloatingCaption::BandRect(const QWidget *widget)
{
    const auto *toolbar = qobject_cast<const QToolBar *>(widget);
    if (!toolbar || !toolbar->isWindow())
        return {};
    const int frame = toolbar->style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, toolbar);
    const int height = std::max(kMinCaptionHeight, toolbar->fontMetrics().height() + 4);
    return {frame, frame, toolbar->width() - 2 * frame, height};
}

void NoltFloatingCaption::Detach()
{
    if (FToolbar) {
        FToolbar->removeEventFilter(this);
        disconnect(FToolbar, nullptr, this, nullptr);
        for (QWidget *item : FToolbar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            item->removeEventFilter(this);
        FToolbar->setContentsMargins(0, 0, 0, 0);
    }
    delete FClose;
}

bool NoltFloatingCaption::eventFilter(QObject *watched, QEvent *event)
{
    // The toolbar is this helper's parent. Comparing with parent() rather than FToolbar keeps a
    // toolbar that is being destroyed (its children leaving it) from being cast to QToolBar.
    if (watched != parent()) {
        // The toolbar's layout places its items from the top edge whatever the margins are, so
        // an item placed there while the toolbar floats moves down below the caption band.
        if (event->type() == QEvent::Move)
            if (auto *item = qobject_cast<QWidget *>(watched)) {
                const QRect band = BandRect(FToolbar);
                if (!band.isEmpty() && item->y() < KitBottom(band))
                    item->move(item->x(), item->y() + band.height());
            }
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()); child && child != FClose)
            child->installEventFilter(this);
        break;
    case QEvent::Resize:
    case QEvent::FontChange:
        Update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void NoltFloatingCaption::Update()
{
    if (!FToolbar || !FClose)
        return;
    const QRect band = BandRect(FToolbar);
    // The band's height on top of the toolbar's size; equal margins again change nothing, so
    // this settles.
    FToolbar->setContentsMargins(0, band.height(), 0, 0);
    FClose->setVisible(!band.isEmpty());
    if (!band.isEmpty()) {
        FClose->setGeometry(NoltCaptionCloseRect(band));
        FClose->raise();
    }
}

} // namespace kit
