/*
 * Paints composed text in a child widget laid over its parent window. ShowText stores the text,
 * colours and font and fits the widget to them; paintEvent later draws from that stored state
 * alone.
 */
#include "richtext/view/controls/preedit_overlay.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace dv {

TDVPreeditOverlay::TDVPreeditOverlay(QWidget &window) : QWidget(&window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void TDVPreeditOverlay::ShowText(const QString &text, int cursor, QPoint position, int lineHeight, const QFont &font,
                                 const QColor &textColor, const QColor &background)
{
    FText = text;
    FCursor = cursor;
    FTextColor = textColor;
    FBackground = background;
    setFont(font);
    const QFontMetrics metrics(font);
    // One pixel more than the text for the cursor after its last character.
    setGeometry(position.x(), position.y(), metrics.horizontalAdvance(text) + 1,
                std::max(lineHeight, metrics.height()));
    raise();
    show();
    update();
}

void TDVPreeditOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), FBackground);
    QFont underlined = font();
    underlined.setUnderline(true);
    painter.setFont(underlined);
    painter.setPen(FTextColor);
    const QFontMetrics metrics(underlined);
    // Measured from the bottom, so extra line height ends up above the text: height 30 and descent
    // 4 put the baseline at 26.
    const int baseline = height() - metrics.descent();
    painter.drawText(0, baseline, FText);
    if (FCursor >= 0) {
        // A cursor past the end lands after the last character, since left() then returns the
        // whole text.
        const int x = metrics.horizontalAdvance(FText.left(FCursor));
        painter.fillRect(x, baseline - metrics.ascent(), 1, metrics.height(), FTextColor);
    }
}

} // namespace dv
