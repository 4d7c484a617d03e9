#include "kit/nolt_combo_window.h"

#include "kit/nolt_combo_box.h"
#include "kit/nolt_list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace kit {

namespace {

// Rows of the window's row height.
class TRowHeightDelegate : public QStyledItemDelegate
{
public:
    explicit TRowHeightDelegate(TnoltComboWindow *window) : QStyledItemDelegate(window), FWindow(window) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), FWindow->RowHeight());
    }

private:
    TnoltComboWindow *FWindow;
};

bool IsListKey(int key)
{
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace

TnoltComboWindow::TnoltComboWindow(TnoltComboBox *comboBox)
    : QWidget(comboBox, Qt::Popup | Qt::FramelessWindowHint), FComboBox(comboBox), FListBox(new TnoltListBox(this))
{
    // A window of its own that still takes the combo box's font.
    setAttribute(Qt::WA_WindowPropagation);
    setAutoFillBackground(true);
    FListBox->SetBorderStyle(bsNone);
    FListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FListBox->setUniformItemSizes(true);
    FListBox->setItemDelegate(new TRowHeightDelegate(this));
    FListBox->installEventFilter(this);
    FListBox->viewport()->installEventFilter(this);
}

void TnoltComboWindow::SetRowHeight(int height)
{
    if (height == FRowHeight)
        return;
    FRowHeight = height;
    // Uniform rows are measured once; a new height needs a new layout.
    FListBox->doItemsLayout();
}

bool TnoltComboWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (FComboBox && watched == FListBox && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (IsListKey(key->key())) {
            FComboBox->ListKey(key->key());
            return true;
        }
    }
    if (FComboBox && watched == FListBox->viewport() && event->type() == QEvent::MouseButtonRelease) {
        FComboBox->ListMouseUp(static_cast<QMouseEvent *>(event)->position().toPoint());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TnoltComboWindow::mousePressEvent(QMouseEvent *event)
{
    // A press outside closes the pop-up; on the combo box it must not open it again.
    if (FComboBox) {
        const QPoint onCombo = FComboBox->mapFromGlobal(event->globalPosition().toPoint());
        if (!rect().contains(event->position().toPoint()) && FComboBox->rect().contains(onCombo))
            setAttribute(Qt::WA_NoMouseReplay);
    }
    QWidget::mousePressEvent(event);
}

void TnoltComboWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The list fills the frame, however few rows it has.
    FListBox->setGeometry(rect().adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth));
}

void TnoltComboWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (FComboBox)
        FComboBox->PopupHidden();
}

} // namespace kit
