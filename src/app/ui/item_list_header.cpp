/*
 * Paints the item list's column header from the kit palette and keeps a small button at its right
 * end. QHeaderView still does the layout, resizing, moving and clicks; paintSection replaces the
 * look of one section, and paintEvent then fills what the sections leave empty. With the palette
 * in Windows style both leave the painting to QHeaderView. A click on the button goes out through
 * OnColButtonClick, and a resize puts the button back in its corner.
 */
#include "app/ui/item_list_header.h"

#include "kit/color_math.h"
#include "kit/drawn_picture.h"
#include "kit/kit_draw.h"
#include "kit/kit_palette.h"
#include "kit/mm_button.h"
#include "platform/sys_color.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace bv {

namespace {

using kit::KitColor;

// The square the sort glyph is centred in; the triangle takes about half of it.
constexpr int GlyphSize = 16;
constexpr int TextMargin = 4;

// A small picture of three columns, for ColButton, drawn for the sharpest screen.
QImage ColumnsGlyph()
{
    return kit::KitDrawnImage(QSize(11, 9), kit::KitScreenPixelRatio(), [](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        const QColor ink = platform::ToQColor(KitColor(kit::kcBtnText));
        painter.setPen(ink);
        // The pen adds one pixel to the rectangle's width and height, so 10 by 8 fills the 11 by 9
        // picture.
        painter.drawRect(0, 0, 10, 8);
        painter.fillRect(1, 1, 9, 2, ink);
        painter.drawLine(4, 3, 4, 8);
        painter.drawLine(7, 3, 7, 8);
    });
}

// A section's face: a frame, then a vertical gradient that darkens while pressed and lightens
// while the pointer is over it.
void PaintFace(QPainter &painter, const QRect &rect, bool pressed, bool hot)
{
    kit::KitDrawFrame(painter, rect, KitColor(kit::kcBtnHighlight), KitColor(kit::kcBtnShadow));
    const QRect inner = rect.adjusted(1, 1, -1, -1);
    const bv::TColor face = KitColor(kit::kcBtnFace);
    // Pressed is tested first because a section held down under the pointer is also hot.
    if (pressed)
        kit::KitGradientFill(painter, inner, kit::ShiftColor(face, 16), kit::ShiftColor(face, -16), true);
    else if (hot)
        kit::KitGradientFill(painter, inner, kit::ShiftColor(face, 32), face, true);
    else
        kit::KitGradientFill(painter, inner, kit::ShiftColor(face, 32), kit::ShiftColor(face, 16), true);
}

} // namespace

TItemListHeader::TItemListHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setObjectName(QStringLiteral("vdtHeader"));
    setFixedHeight(HeaderHeight);
    setSectionsClickable(true);
    setSectionsMovable(true);
    setSectionResizeMode(QHeaderView::Interactive);
    setSortIndicatorShown(true);
    setHighlightSections(false);
    setStretchLastSection(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setContextMenuPolicy(Qt::CustomContextMenu);

    FColButton = new kit::TMMButton(this);
    FColButton->setObjectName(QStringLiteral("ColButton"));
    FColButton->setToolTip(QStringLiteral("Show or Hide selective columns"));
    FColButton->setAccessibleName(FColButton->toolTip());
    FColButton->FlatButton = true;
    FColButton->SetBitmapUp(ColumnsGlyph());
    FColButton->setFixedSize(HeaderHeight - 2, HeaderHeight - 2);
    FColButton->OnClick = [this](kit::TMMButton *) {
        if (OnColButtonClick)
            OnColButtonClick();
    };
    PlaceColButton();
}

void TItemListHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (kit::KitIsWindowsStyle()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    QStyleOptionHeader option;
    initStyleOption(&option);
    // Adds this section's text, state and sort indicator to the header-wide values set by the call
    // before.
    initStyleOptionForIndex(&option, logicalIndex);
    painter->save();
    PaintFace(*painter, rect, option.state.testFlag(QStyle::State_Sunken),
              option.state.testFlag(QStyle::State_MouseOver));

    QRect text = rect.adjusted(TextMargin, 0, -TextMargin, 0);
    if (option.sortIndicator != QStyleOptionHeader::None) {
        // QRect's right() is the last pixel inside, hence the + 1. For a section 100 wide and 19
        // high at 0, 0 the text runs from 4 to 95, the glyph takes 80 to 95 from y 1 down, and the
        // text then ends at 76.
        const QRect glyph(text.right() - GlyphSize + 1, rect.top() + (rect.height() - GlyphSize) / 2, GlyphSize,
                          GlyphSize);
        // Up for ascending, as the list's users know it (the style option names it the other way).
        const int direction = sortIndicatorOrder() == Qt::AscendingOrder ? kit::kadUp : kit::kadDown;
        kit::KitDrawArrow(*painter, glyph, direction, KitColor(kit::kcBtnShadow));
        text.setRight(glyph.left() - TextMargin);
    }
    painter->setPen(platform::ToQColor(KitColor(kit::kcBtnText)));
    painter->setFont(font());
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      fontMetrics().elidedText(option.text, Qt::ElideRight, text.width()));
    painter->restore();
}

void TItemListHeader::paintEvent(QPaintEvent *event)
{
    QHeaderView::paintEvent(event);
    if (kit::KitIsWindowsStyle())
        return;
    // The area right of the last section: the same frame, filled with the face colour.
    const int end = length() - offset();
    // Sections 300 wide in total, scrolled by 50 in a viewport of 400, end at 250 and leave 150 to
    // fill; once they reach the right edge nothing is left.
    const QRect empty(end, 0, viewport()->width() - end, viewport()->height());
    if (empty.width() <= 0)
        return;
    QPainter painter(viewport());
    kit::KitDrawFrame(painter, empty, KitColor(kit::kcBtnHighlight), KitColor(kit::kcBtnShadow));
    kit::KitFillRect(painter, empty.adjusted(1, 1, -1, -1), KitColor(kit::kcBtnFace));
}

void TItemListHeader::resizeEvent(QResizeEvent *event)
{
    QHeaderView::resizeEvent(event);
    PlaceColButton();
}

void TItemListHeader::PlaceColButton()
{
    // One pixel stays free above, below and to the right: the button is 17 high in a header of 19.
    // It is a sibling of the viewport, so it is raised to stay visible over the sections.
    FColButton->move(width() - FColButton->width() - 1, 1);
    FColButton->raise();
}

} // namespace bv
