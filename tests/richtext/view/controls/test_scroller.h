#pragma once

#include "richtext/view/controls/dv_scroller.h"

#include <QApplication>
#include <QColor>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <memory>

namespace dv_test {

// A scroller with a document of its own: DocWidth x DocHeight pixels of horizontal bands, 10 pixels
// each, in alternating colours, numbered at the left. It reports its size as a view does and keeps
// the regions it was asked to paint.
class TTestScroller : public dv::TDVScroller
{
public:
    using TDVScroller::BuildLogPalette;
    using TDVScroller::DoMouseWheelDown;
    using TDVScroller::DoMouseWheelUp;
    using TDVScroller::KeyDown;
    using TDVScroller::TDVScroller;
    using TDVScroller::UpdatePaletteInfo;
    using TDVScroller::WMHScroll;
    using TDVScroller::WMVScroll;

    int DocWidth = 1000;
    int DocHeight = 3000;
    // The document's lines of text are its bands.
    int LinePixels = 10;
    bool PaletteDisplay = false;
    QList<QRegion> Painted;

    // Reports the document's size: its height in whole steps, rounded up.
    void Reformat()
    {
        const int step = VSmallStep();
        UpdateScrollBars(DocWidth, (DocHeight + step - 1) / step, true, true);
    }

protected:
    int32_t LineHeight() const override { return LinePixels; }
    void InitScrollBars() override { Reformat(); }
    void Resize() override
    {
        TDVScroller::Resize();
        Reformat();
    }
    bool DisplayUsesPalette() const override { return PaletteDisplay; }

    void paintEvent(QPaintEvent *event) override
    {
        Painted.append(event->region());
        QPainter painter(viewport());
        const int top = VPos() * VSmallStep();
        const int first = top / 10;
        for (int band = first; band * 10 - top < viewport()->height(); ++band) {
            const QRect r(-HPos(), band * 10 - top, DocWidth, 10);
            painter.fillRect(r, band % 2 == 0 ? QColor(0xF0, 0xF0, 0xFF) : QColor(0xFF, 0xF0, 0xD0));
            if (band % 2 == 0) {
                painter.setPen(Qt::darkBlue);
                painter.drawText(r.adjusted(4, 0, 0, 0), Qt::AlignVCenter, QString::number(band));
            }
        }
    }
};

// A shown scroller of 220 x 120 pixels with the 1000 x 3000 pixel test document laid out.
inline std::unique_ptr<TTestScroller> ShownScroller()
{
    auto scroller = std::make_unique<TTestScroller>();
    scroller->resize(220, 120);
    scroller->show();
    QApplication::processEvents();
    scroller->Reformat();
    return scroller;
}

} // namespace dv_test
