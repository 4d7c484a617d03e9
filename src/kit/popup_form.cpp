#include "kit/popup_form.h"

#include "base/color.h"
#include "kit/kit_draw.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace kit {

TPopupForm::TPopupForm(const QString &caption) : QDialog(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setWindowTitle(caption);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPopupForm::Hold(QWidget *content)
{
    content->setParent(this);
    content->move(BorderWidth, BorderWidth);
    content->show();
    setFixedSize(content->width() + 2 * BorderWidth, content->height() + 2 * BorderWidth);
}

void TPopupForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    KitDrawFrame(painter, rect(), bv::clWindowFrame, bv::clWindowFrame);
}

void TPopupForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QRect frame = frameGeometry();
    const QScreen *screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const int left = std::clamp(frame.left(), area.left(), std::max(area.left(), KitRight(area) - frame.width()));
    const int top = std::clamp(frame.top(), area.top(), std::max(area.top(), KitBottom(area) - frame.height()));
    if (left != frame.left() || top != frame.top())
        move(left, top);
}

} // namespace kit
