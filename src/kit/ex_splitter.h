#pragma once

#include <QSplitter>
#include <QSplitterHandle>
#include <functional>

namespace kit {

// Which side of its bar a control sits on; the splitter's neighbour is the control on the
// bar's own side (alLeft and alTop: before the bar, alRight and alBottom: after it).
enum TAlign : int { alNone, alTop, alBottom, alLeft, alRight };

// A splitter bar with a small button near its end. Clicking the button collapses the
// neighbour to one pixel, clicking again gives it back its former size; while the neighbour is
// not collapsed the bar drags as usual. The bar is one handle of a TExSplitterBox.
class TExSplitter : public QSplitterHandle
{
    Q_OBJECT

public:
    TExSplitter(Qt::Orientation orientation, QSplitter *parent);

    // alLeft by default on a side-by-side splitter, alTop on a stacked one. An alignment that
    // does not fit the orientation leaves the bar without button and without neighbour.
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);

    bool ShrinkButton = true; // paint the button (no repaint when changed)
    bool Shrunken() const { return FShrunken; }
    void SetShrunken(bool value);
    // The size the neighbour gets back when the bar is opened again; a stored layout sets it after
    // SetShrunken(true).
    int RestoreSize() const { return FRestoreSize; }
    void SetRestoreSize(int size) { FRestoreSize = size; }

    QWidget *FindNeighbour() const;
    // The button, in bar coordinates (Right and Bottom exclusive); empty without one.
    QRect GetButtonRect() const;
    // The way the neighbour moves on the next click (a kit arrow direction).
    int ArrowDirection() const;

    // Runs after a drag of the bar and after every change of Shrunken.
    std::function<void(TExSplitter *)> OnMoved;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool IsVerticalBar() const { return FAlign == alLeft || FAlign == alRight; }
    bool FitsOrientation() const;
    bool OverButton(const QPoint &pos) const;
    int NeighbourSize(QWidget *neighbour) const;
    void SetNeighbourSize(QWidget *neighbour, int size);
    void PaintButton(QPainter &painter) const;

    static constexpr int kShrunkSize = 1;

    TAlign FAlign;
    bool FShrunken = false;
    int FRestoreSize = 0;
    int FSizeAtPress = 0;
    int FSavedMinimum = 0; // the neighbour's own minimum, lowered while it is collapsed
    bool FDragging = false;
};

// A splitter whose bars are TExSplitter handles.
class TExSplitterBox : public QSplitter
{
    Q_OBJECT

public:
    explicit TExSplitterBox(Qt::Orientation orientation, QWidget *parent = nullptr);

    // The bar before widget index (1 .. count() - 1).
    TExSplitter *Splitter(int index) const;

protected:
    QSplitterHandle *createHandle() override;
};

} // namespace kit
