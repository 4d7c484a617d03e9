#include "app/ui/item_list_delegate.h"

#include "app/ui/area_preview.h"
#include "app/ui/cut_off_text_tip.h"
#include "app/ui/item_list_cell.h"
#include "app/ui/item_list_icons.h"
#include "kit/kit_palette.h"
#include "platform/paint_surface.h"
#include "platform/sys_color.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QIcon>
#include <QPainter>

namespace bv {

TItemListDelegate::TItemListDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
    SetStyle(DefaultListStyle());
}

void TItemListDelegate::SetStyle(const TAreaStyle &style)
{
    FStyle = style;
    FFont = AreaStyleFont(style);
}

void TItemListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect cell = option.rect;
    const TCellLook look = CellLookFor(FStyle, option);
    painter->fillRect(cell, look.Background);

    // Grid lines on the right and bottom edge of every cell.
    painter->setPen(platform::ToQColor(kit::KitColor(kit::kcBtnFace)));
    painter->drawLine(cell.topRight(), cell.bottomRight());
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());

    const QVariant decoration = index.data(Qt::DecorationRole);
    const bool hasPicture = decoration.canConvert<QIcon>();
    if (hasPicture) {
        // Centred in the row in logical pixels, drawn with the device's own pixel density.
        const QRect picture(cell.left() + 2, cell.top() + (cell.height() - ItemTypePictureSize) / 2,
                            ItemTypePictureSize, ItemTypePictureSize);
        painter->drawPixmap(picture,
                            decoration.value<QIcon>().pixmap(picture.size(), platform::PaintSurfaceRatio(*painter)));
    }
    const QRect content = TextArea(cell, hasPicture);
    painter->setFont(FFont);
    painter->setPen(look.Text);
    DrawCellText(*painter, content, index.data(Qt::DisplayRole).toString(), Qt::ElideRight);
}

QRect TItemListDelegate::TextArea(const QRect &cell, bool hasPicture)
{
    QRect content = cell;
    // Right of the type picture in a cell that has one.
    if (hasPicture)
        content.setLeft(cell.left() + 2 + ItemTypePictureSize + 2);
    // Top down 1, right and bottom in by 1.
    return content.adjusted(0, 1, -1, -1);
}

bool TItemListDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                  const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // A text shown shortened shows whole in its tool tip, in every column.
    const QRect area = TextArea(option.rect, index.data(Qt::DecorationRole).canConvert<QIcon>());
    const QString text = SingleLineText(index.data(Qt::DisplayRole).toString());
    const QRect drawn(area.left() + CellTextIndent, area.top(), QFontMetrics(FFont).horizontalAdvance(text),
                      area.height());
    ShowCutOffTextTip(*event, view, drawn, area & view->viewport()->rect(), text);
    return true;
}

QSize TItemListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), RowHeight};
}

} // namespace bv
