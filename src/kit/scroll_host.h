#pragma once

#include "kit/kit_draw.h"
#include "kit/kit_palette.h"
#include "kit/range_bar_model.h"
#include "kit/sub_scroll_bar.h"
#include "platform/sys_color.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QPalette>

namespace kit {

// Which scroll bars a host may show (each only while its content needs it).
enum TScrollStyle : int { ssNone, ssHorizontal, ssVertical, ssBoth };

// What the kit's host controls add to a standard scrolling control: in-place range bars in
// place of its native scroll bars, a two-pixel border in palette colours (none with bsNone),
// a palette colour taken at creation, and mouse enter and leave hooks for descendants.
template <class Base> class TKitScrollHost : public Base
{
public:
    // The pair goes first, so that it never sees the events of a half-destroyed host.
    ~TKitScrollHost() override { delete FSubScrollBar; }

    TnoltSubScrollBar *SubScrollBar() const { return FSubScrollBar; }

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value)
    {
        FBorderStyle = value;
        ApplyFrame();
    }

    TScrollStyle ScrollBars() const
    {
        const bool vertical = this->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        const bool horizontal = this->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        return vertical ? (horizontal ? ssBoth : ssVertical) : (horizontal ? ssHorizontal : ssNone);
    }
    void SetScrollBars(TScrollStyle value)
    {
        auto policy = [](bool shown) { return shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff; };
        this->setVerticalScrollBarPolicy(policy(value == ssVertical || value == ssBoth));
        this->setHorizontalScrollBarPolicy(policy(value == ssHorizontal || value == ssBoth));
    }

protected:
    TKitScrollHost(TScrollHostKind kind, TKitColor color, QWidget *parent)
        : Base(parent), FSubScrollBar(new TnoltSubScrollBar(this, kind))
    {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Base, bv::platform::ToQColor(KitColor(color)));
        this->setPalette(palette);
        ApplyFrame();
    }

    // The border inside r: a light-edged outer frame and a dark inner one.
    virtual void PaintBorder(QPainter &painter, QRect r)
    {
        KitDrawFrame(painter, r, KitColor(kcBtnShadow), KitColor(kcBtnHighlight));
        KitDrawFrame(painter, r.adjusted(1, 1, -1, -1), KitColor(kc3DDkShadow), KitColor(kcBtnFace));
    }
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}

    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Paint: {
            // The host itself only shows its frame; viewport, bars and corner cover the rest.
            if (FBorderStyle == bsSingle) {
                QPainter painter(this);
                PaintBorder(painter, this->rect());
            }
            return true;
        }
        case QEvent::Enter: {
            const bool handled = Base::event(event);
            MouseEnter();
            return handled;
        }
        case QEvent::Leave: {
            const bool handled = Base::event(event);
            MouseLeave();
            return handled;
        }
        default:
            return Base::event(event);
        }
    }

private:
    void ApplyFrame()
    {
        if (FBorderStyle == bsSingle) {
            this->setFrameStyle(QFrame::Box | QFrame::Plain);
            this->setLineWidth(kBorderWidth);
        } else {
            this->setFrameStyle(QFrame::NoFrame);
        }
    }

    static constexpr int kBorderWidth = 2;

    TnoltSubScrollBar *FSubScrollBar;
    TBorderStyle FBorderStyle = bsSingle;
};

} // namespace kit
