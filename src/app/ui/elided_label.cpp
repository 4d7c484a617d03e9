#include "app/ui/elided_label.h"

#include <algorithm>

namespace bv {

namespace {

// The width a label asks for: some characters' worth.
constexpr int kHintCharacters = 12;

} // namespace

TElidedLabel::TElidedLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    SetFullText(text);
}

void TElidedLabel::SetFullText(const QString &text)
{
    FFullText = text;
    Elide();
}

QSize TElidedLabel::sizeHint() const
{
    return minimumSizeHint();
}

QSize TElidedLabel::minimumSizeHint() const
{
    const QSize hint = QLabel::minimumSizeHint();
    const int few = fontMetrics().averageCharWidth() * kHintCharacters + 2 * margin();
    return {std::min(hint.width(), few), hint.height()};
}

void TElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    Elide();
}

void TElidedLabel::Elide()
{
    // Until a layout has given the label its width, there is nothing to cut the text to.
    const int room = contentsRect().width() - 2 * margin();
    const QString shown = testAttribute(Qt::WA_Resized)
                              ? fontMetrics().elidedText(FFullText, Qt::ElideMiddle, std::max(room, 0))
                              : FFullText;
    const bool cut = shown != FFullText;
    if (shown != text())
        setText(shown);
    setToolTip(cut ? FFullText : QString());
}

} // namespace bv
