/*
 * Paints a panel's border, fill and bevels from one colour and keeps its QFrame width in step with
 * them. Setters that change the geometry go through ApplyInsets, which turns border and bevel
 * widths into a frame line width; the others only repaint. Painting works from the outside in:
 * border, fill, outer bevel, inner bevel, caption, with each bevel handing on the rectangle left
 * inside it.
 */
#include "kit/nolt_panel.h"

#include "kit/color_math.h"
#include "kit/kit_draw.h"
#include "kit/kit_property.h"
#include "platform/sys_color.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace kit {

using bv::platform::FromQColor;
using bv::platform::ToQColor;

namespace {

constexpr QSize kDefaultSize(100, 90);

// One bevel inside r in its cut; the rectangle left inside it.
QRect DrawBevel(QPainter &painter, const QRect &r, TBevelCut cut, int width, TColor color)
{
    const TColor light = ShiftColor(color, 64);
    const TColor dark = ShiftColor(color, -48);
    switch (cut) {
    case bvLowered:
        KitDrawFrame(painter, r, dark, light);
        break;
    case bvRaised:
        KitDrawFrame(painter, r, light, dark);
        break;
    case bvSpace:
        KitDrawFrame(painter, r, color, color);
        break;
    default:
        // A bevel that is not drawn takes no room, in step with InnerRect, which adds no width for
        // bvNone.
        return r;
    }
    return r.adjusted(width, width, -width, -width);
}

} // namespace

TnoltPanel::TnoltPanel(QWidget *parent) : QFrame(parent)
{
    resize(kDefaultSize);
    ApplyInsets();
}

void TnoltPanel::SetCaption(const QString &value)
{
    if (KitAssign(FCaption, value))
        update();
}

void TnoltPanel::SetAlignment(TAlignment value)
{
    if (KitAssign(FAlignment, value))
        update();
}

void TnoltPanel::SetBevelOuter(TBevelCut value)
{
    if (KitAssign(FBevelOuter, value))
        ApplyInsets();
}

void TnoltPanel::SetBevelInner(TBevelCut value)
{
    if (KitAssign(FBevelInner, value))
        ApplyInsets();
}

void TnoltPanel::SetBevelWidth(int value)
{
    // Widths below 1 are stored as 1, so a bevel is removed with bvNone and not with a width of 0.
    if (KitAssign(FBevelWidth, std::max(value, 1)))
        ApplyInsets();
}

void TnoltPanel::SetBorderStyle(TBorderStyle value)
{
    if (KitAssign(FBorderStyle, value))
        ApplyInsets();
}

TColor TnoltPanel::Color() const
{
    // The palette is read on each call, so a new palette shows at the next paint. FColor stays
    // stored meanwhile and applies again once ParentColor is cleared.
    if (FParentColor)
        return FromQColor(palette().color(QPalette::Window));
    return FColor;
}

void TnoltPanel::SetColor(TColor value)
{
    FColor = value;
    // Without this, Color() would go on returning the palette's window colour and ignore the new
    // value.
    FParentColor = false;
    update();
}

void TnoltPanel::SetParentColor(bool value)
{
    if (KitAssign(FParentColor, value))
        update();
}

QRect TnoltPanel::ClientRect() const
{
    const int border = FBorderStyle == bsSingle ? BorderWidth : 0;
    return rect().adjusted(border, border, -border, -border);
}

QRect TnoltPanel::InnerRect() const
{
    // This must count the same bevels as paintEvent draws, because ApplyInsets takes the
    // children's margin from here. With bsSingle and two bevels of width 3 the margin is 2 + 3 + 3
    // = 8 pixels.
    const int inset = (FBevelOuter != bvNone ? FBevelWidth : 0) + (FBevelInner != bvNone ? FBevelWidth : 0);
    return ClientRect().adjusted(inset, inset, -inset, -inset);
}

void TnoltPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const TColor color = Color();
    if (FBorderStyle == bsSingle) {
        KitDrawFrame(painter, rect(), ShiftColor(color, -48), ShiftColor(color, 32));
        // The border's second pixel has the panel's own colour; with the ring above it fills
        // BorderWidth.
        KitDrawFrame(painter, rect().adjusted(1, 1, -1, -1), color, color);
    }
    QRect r = ClientRect();
    KitFillRect(painter, r, color);
    r = DrawBevel(painter, r, FBevelOuter, FBevelWidth, color);
    r = DrawBevel(painter, r, FBevelInner, FBevelWidth, color);
    PaintCaption(painter, r);
}

void TnoltPanel::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // The caption's colours depend on the enabled state, and an inherited fill depends on the
    // palette.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange)
        update();
}

void TnoltPanel::ApplyInsets()
{
    // The frame width keeps children and layouts inside the border and the bevels; the panel
    // paints the frame itself.
    const int inset = InnerRect().x();
    if (inset > 0) {
        // A plain box's frame width equals its line width, so contentsRect moves in by exactly the
        // inset.
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(inset);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    update();
}

void TnoltPanel::PaintCaption(QPainter &painter, const QRect &inner)
{
    if (FCaption.isEmpty())
        return;
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const QStringList lines = FCaption.split(QLatin1Char('\n'));
    QRect area = inner.adjusted(1, 0, 0, 0);
    const int height = metrics.height() * static_cast<int>(lines.size());
    // Centres the block of lines: a top of 2, a bottom of 88 and two lines of 15 give (88 + 2 -
    // 30) / 2 = 30. setTop moves only the top edge, so the height has to be set after it.
    area.setTop((KitBottom(area) + area.top() - height) / 2);
    area.setHeight(height);
    const int flags = KitHorizontalAlignment(FAlignment) | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextShowMnemonic;
    auto draw = [&](QPoint offset, TColor color) {
        painter.setPen(ToQColor(color));
        QRect line(area.topLeft() + offset, QSize(area.width(), metrics.height()));
        for (const QString &text : lines) {
            // Each line is shortened on its own. Passing the same flags keeps a mnemonic's
            // ampersand out of the measured width.
            painter.drawText(line, flags, metrics.elidedText(text, Qt::ElideRight, line.width(), flags));
            line.translate(0, metrics.height());
        }
    };
    if (isEnabled()) {
        draw(QPoint(), FromQColor(palette().color(QPalette::WindowText)));
    } else {
        // The highlight copy goes first, so that the grey text lies over it and looks engraved.
        draw(QPoint(1, 1), bv::clBtnHighlight);
        draw(QPoint(), bv::clGrayText);
    }
}

} // namespace kit
