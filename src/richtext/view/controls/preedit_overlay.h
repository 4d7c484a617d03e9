#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace dv {

// The text an input method is composing, shown at the caret over the document until it is committed or
// cancelled: in the font the text will have, on the editor's background, underlined, with the composition's
// own cursor. It is no part of the document.
class TDVPreeditOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit TDVPreeditOverlay(QWidget &window);

    // Shows text with its top-left at position (in the window's coordinates), at least lineHeight high; the
    // composition's cursor stands before character cursor (-1: no cursor).
    void ShowText(const QString &text, int cursor, QPoint position, int lineHeight, const QFont &font,
                  const QColor &textColor, const QColor &background);
    const QString &Text() const { return FText; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString FText;
    int FCursor = -1;
    QColor FTextColor;
    QColor FBackground;
};

} // namespace dv
