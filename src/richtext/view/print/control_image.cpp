#include "richtext/view/print/control_image.h"

#include "richtext/view/print/edge_drawing.h"

#include <QFrame>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace dv {

namespace {

// A panel is a plain frame used as a container: a QFrame, or a class of ours derived from it
// directly, rather than one of the library's specialised frames (labels, scroll areas, ...).
bool IsPanel(const QWidget *control)
{
    if (qobject_cast<const QFrame *>(control) == nullptr)
        return false;
    const QMetaObject *meta = control->metaObject();
    // The first of the framework's own classes on the way up decides.
    while (meta != &QFrame::staticMetaObject) {
        if (QByteArray(meta->className()).startsWith('Q'))
            return false;
        meta = meta->superClass();
    }
    return true;
}

// The frame's text colour and font, as the canvas takes them from the control.
void TakeFont(QPainter &canvas, const QWidget *control, QPalette::ColorRole textRole)
{
    canvas.setFont(control->font());
    canvas.setPen(control->palette().color(textRole));
    canvas.setBrush(Qt::NoBrush);
}

// The edit-box part shared by edits and memos: frame, then the font.
QRect DrawEditBox(QWidget *control, QPainter &canvas, int x, int y, bool hasBorder)
{
    QRect rect(x, y, control->width(), control->height());
    DrawEditFrame(canvas, rect, control->palette().color(QPalette::Base), true, hasBorder);
    TakeFont(canvas, control, QPalette::Text);
    return rect;
}

} // namespace

std::unique_ptr<TBitmap> GetControlImage(QWidget *control, QSize size)
{
    if (control == nullptr)
        return nullptr;
    if (size.isEmpty())
        size = control->size();
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(size.width(), size.height());
    if (bitmap->Empty() || control->width() <= 0 || control->height() <= 0)
        return bitmap;
    QPainter canvas(&bitmap->Pixels());
    // Text and frames are drawn through the scaling, at the bitmap's own resolution.
    canvas.scale(static_cast<qreal>(size.width()) / control->width(),
                 static_cast<qreal>(size.height()) / control->height());
    DrawControlImage(control, canvas, 0, 0);
    return bitmap;
}

void DrawControlImage(QWidget *control, QPainter &canvas, int x, int y)
{
    if (control == nullptr)
        return;
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        DrawButtonImage(button, canvas, x, y);
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        DrawEditImage(edit, canvas, x, y);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        DrawMemoImage(memo, canvas, x, y);
    } else if (IsPanel(control)) {
        DrawPanelImage(control, canvas, x, y);
    } else {
        CreateChildHandles(control);
        control->render(&canvas, QPoint(x, y), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
}

void DrawButtonImage(QPushButton *button, QPainter &canvas, int x, int y)
{
    const QRect rect(x, y, button->width(), button->height());
    DrawPushButtonFrame(canvas, rect);
    TakeFont(canvas, button, QPalette::ButtonText);
    canvas.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, button->text());
}

void DrawEditFrame(QPainter &canvas, QRect &rect, const QColor &color, bool ctl3D, bool hasBorder)
{
    canvas.fillRect(rect, color);
    if (hasBorder) {
        if (ctl3D) {
            DrawEdge(canvas, rect, TDVEdge::Sunken);
        } else {
            // A one-pixel outline in the canvas's pen.
            canvas.setBrush(Qt::NoBrush);
            canvas.drawRect(rect.adjusted(0, 0, -1, -1));
            rect.adjust(1, 1, -1, -1);
        }
    }
    rect.adjust(1, 1, -1, -1);
}

void DrawEditImage(QLineEdit *edit, QPainter &canvas, int x, int y)
{
    const QRect rect = DrawEditBox(edit, canvas, x, y, edit->hasFrame());
    // What the edit shows: a password stays masked on paper too.
    canvas.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, edit->displayText());
}

void DrawMemoImage(QPlainTextEdit *memo, QPainter &canvas, int x, int y)
{
    const QRect rect = DrawEditBox(memo, canvas, x, y, memo->frameShape() != QFrame::NoFrame);
    const Qt::Alignment alignment = memo->document()->defaultTextOption().alignment();
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment & Qt::AlignRight)
        horizontal = Qt::AlignRight;
    else if (alignment & Qt::AlignHCenter)
        horizontal = Qt::AlignHCenter;
    canvas.drawText(rect, horizontal | Qt::AlignTop, memo->toPlainText());
}

void DrawPanelImage(QWidget *panel, QPainter &canvas, int x, int y)
{
    CreateChildHandles(panel);
    panel->render(&canvas, QPoint(x, y), QRegion(), QWidget::DrawWindowBackground);
    const QList<QWidget *> children = panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        // Hidden controls are not on the screen, so they stay off the paper too.
        if (child->isWindow() || !child->isVisibleTo(panel))
            continue;
        DrawControlImage(child, canvas, x + child->x(), y + child->y());
    }
}

void CreateChildHandles(QWidget *control)
{
    control->ensurePolished();
    if (QLayout *layout = control->layout())
        layout->activate();
    const QList<QWidget *> children = control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        if (!child->isWindow())
            CreateChildHandles(child);
}

} // namespace dv
