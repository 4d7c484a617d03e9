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

#include <optional>

namespace kit {

// A base control that keeps its own border style (the rich-text controls).
template <class Base>
concept BaseKeepsBorderStyle = requires(const Base &base)
{
    base.BorderStyle();
};

// Which scroll bars a host may show (each only while its content needs it).
enum TScrollStyle : int { ssNone, ssHorizontal, ssVertical, ssBoth };

// The border style of a host whose base has none: single (a two-pixel frame) or none.
template <class Base> class TKitHostFrame : public Base
{
public:
    using Base::Base;

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value)
    {
        FBorderStyle = value;
        ApplyKitFrame();
    }

protected:
    bool KitFrameShown() const { return FBorderStyle == bsSingle; }
    void ApplyKitFrame()
    {
        if (FBorderStyle == bsSingle) {
            this->setFrameStyle(QFrame::Box | QFrame::Plain);
            this->setLineWidth(kBorderWidth);
        } else {
            this->setFrameStyle(QFrame::NoFrame);
        }
    }

private:
    static constexpr int kBorderWidth = 2;

    TBorderStyle FBorderStyle = bsSingle;
};

// A base that keeps its own border style: the kit's frame is painted over its border whenever it
// shows one.
template <class Base>
requires BaseKeepsBorderStyle<Base>
class TKitHostFrame<Base> : public Base
{
public:
    using Base::Base;

protected:
    bool KitFrameShown() const
    {
        const auto style = Base::BorderStyle();
        return style != decltype(style)::bsNone;
    }
    void ApplyKitFrame() {}
};

// What the kit's host controls add to a standard scrolling control: in-place range bars in
// place of its native scroll bars, a two-pixel border in palette colours (none with bsNone) that
// turns to the highlight colour while the control has the keyboard focus,
// a palette colour taken at creation, and mouse enter and leave hooks for descendants.
template <class Base> class TKitScrollHost : public TKitHostFrame<Base>
{
public:
    // The pair goes first, so that it never sees the events of a half-destroyed host.
    ~TKitScrollHost() override { delete FSubScrollBar; }

    TnoltSubScrollBar *SubScrollBar() const { return FSubScrollBar; }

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
    // Without a colour the base keeps its own.
    TKitScrollHost(TScrollHostKind kind, std::optional<TKitColor> color, QWidget *parent)
        : TKitHostFrame<Base>(parent), FSubScrollBar(new TnoltSubScrollBar(this, kind))
    {
        if (color) {
            QPalette palette = this->palette();
            palette.setColor(QPalette::Base, bv::platform::ToQColor(KitColor(*color)));
            this->setPalette(palette);
        }
        this->ApplyKitFrame();
    }

    // The border inside r: a light-edged outer frame and a dark inner one.
    virtual void PaintBorder(QPainter &painter, QRect r) { PaintFrames(painter, r, kc3DDkShadow); }
    // The outer frame, light at the bottom-right, and an inner one with the given top-left colour
    // over the face colour.
    static void PaintFrames(QPainter &painter, QRect r, TKitColor innerTopLeft)
    {
        KitDrawFrame(painter, r, KitColor(kcBtnShadow), KitColor(kcBtnHighlight));
        KitDrawFrame(painter, r.adjusted(1, 1, -1, -1), KitColor(innerTopLeft), KitColor(kcBtnFace));
    }
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}

    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Paint: {
            // The host itself only shows its frame; viewport, bars and corner cover the rest. A base
            // with a border of its own paints it first.
            if constexpr (BaseKeepsBorderStyle<Base>)
                Base::event(event);
            if (this->KitFrameShown()) {
                QPainter painter(this);
                PaintBorder(painter, this->rect());
                if (this->hasFocus())
                    KitDrawFocusBorder(painter, this->rect());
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
    TnoltSubScrollBar *FSubScrollBar;
};

} // namespace kit
