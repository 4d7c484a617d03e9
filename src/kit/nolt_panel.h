#pragma once

#include "base/color.h"
#include "kit/kit_alignment.h"
#include "kit/range_bar_model.h"

#include <QFrame>

namespace kit {

using bv::TColor;

// How one of a panel's bevels is drawn.
enum TBevelCut : int { bvNone, bvLowered, bvRaised, bvSpace };

// A panel that paints everything from its own colour: an optional two-pixel border (bsSingle),
// an outer and an inner one-pixel bevel (each taking BevelWidth pixels), the fill and a caption
// centred vertically. Children and layouts sit inside the border and the bevels.
class TnoltPanel : public QFrame
{
    Q_OBJECT

public:
    static constexpr int BorderWidth = 2;

    explicit TnoltPanel(QWidget *parent = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);

    // The panel's colour: its parent's background while ParentColor is set (as it is initially).
    TColor Color() const;
    void SetColor(TColor value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);

    // The area inside the border, where bevels, fill and caption are painted.
    QRect ClientRect() const;
    // The rectangle left inside the border and the bevels.
    QRect InnerRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void ApplyInsets();
    void PaintCaption(QPainter &painter, const QRect &inner);

    QString FCaption;
    TAlignment FAlignment = taCenter;
    TBevelCut FBevelOuter = bvRaised;
    TBevelCut FBevelInner = bvNone;
    int FBevelWidth = 1;
    TBorderStyle FBorderStyle = bsNone;
    TColor FColor = bv::clBtnFace;
    bool FParentColor = true;
};

} // namespace kit
