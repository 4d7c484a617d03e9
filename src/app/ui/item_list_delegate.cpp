#include "app/ui/item_list_delegate.h"

#include "app/ui/area_preview.h"
#include "app/ui/item_list_cell.h"
#include "app/ui/item_list_icons.h"
#include "kit/kit_palette.h"
#include "platform/paint_surface.h"
#include "platform/sys_color.h"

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

    QRect content = cell;
    const QVariant decoration = index.data(Qt::DecorationRole);
    if (decoration.canConvert<QIcon>()) {
        // Centred in the row in logical pixels, drawn with the device's own pixel density.
        const QRect picture(cell.left() + 2, cell.top() + (cell.height() - ItemTypePictureSize) / 2,
                            ItemTypePictureSize, ItemTypePictureSize);
        painter->drawPixmap(picture,
                            decoration.value<QIcon>().pixmap(picture.size(), platform::PaintSurfaceRatio(*painter)));
        content.setLeft(picture.right() + 1 + 2);
    }
    // The text area: top down 1, right and bottom in by 1.
    content.adjust(0, 1, -1, -1);
    painter->setFont(FFont);
    painter->setPen(look.Text);
    DrawCellText(*painter, content, index.data(Qt::DisplayRole).toString());
}

QSize TItemListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), RowHeight};
}

} // namespace bv
