#pragma once

#include <QLabel>

namespace bv {

// A one-line label for texts that hold a file name: it shows its text whole when it fits, and
// otherwise with its middle cut out ("Encrypting report-20…-final.docx..."), the whole text then
// being its tool tip. It asks for the room of a few characters only, so a long text never widens
// the window that holds it.
class TElidedLabel : public QLabel
{
public:
    explicit TElidedLabel(const QString &text = {}, QWidget *parent = nullptr);

    // The text to show; text() is what fits of it.
    void SetFullText(const QString &text);
    const QString &FullText() const { return FFullText; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Elide();

    QString FFullText;
};

} // namespace bv
