#pragma once

#include "richtext/model/items/kinds/item_control.h"

#include <QPointer>
#include <QWidget>

namespace dv {

// Any widget embedded in a document: the control item's view of it. The wrapper owns the widget and deletes
// it with itself (unless its parent window deleted it first). Its parent control is the view that shows the
// document; the widget itself lives on that view's viewport, where the view scrolls it with the content.
// The native format stores the widget under the class name and with the properties of its registered class
// (widget_control_classes.h); a widget of no registered class is stored under its own class name with the
// size, enabled state and tab stop that every widget has.
class TDVWidgetControl : public TDVItemControl
{
public:
    explicit TDVWidgetControl(QWidget *widget);
    ~TDVWidgetControl() override;
    TDVWidgetControl(const TDVWidgetControl &) = delete;
    TDVWidgetControl &operator=(const TDVWidgetControl &) = delete;

    // The widget; nullptr once something else deleted it.
    QWidget *Widget() const { return FWidget; }

    QObject *Object() const override { return FWidget; }
    QString ClassName() const override;
    int Width() const override;
    int Height() const override;
    void SetWidth(int value) override;
    void SetLeft(int value) override;
    int Tag() const override;
    void SetTag(int value) override;
    void SetTopFromTag() override;
    // The widget's own visibility (a widget inside a hidden window still counts as visible).
    bool Visible() const override;
    // A widget without a parent stays hidden: shown, it would become a window of its own.
    void SetVisible(bool value) override;
    // The view whose viewport holds the widget (or the widget's parent when it is not a view's viewport).
    QObject *ParentControl() const override;
    // A view puts the widget on its viewport; any other widget takes it as it is; nullptr takes it out of every
    // window (hidden).
    void SetParentControl(QObject *parent) override;
    // Enabled and stopping on Tab.
    bool CanTakeFocus() const override;
    void SetFocus() override;
    // The widget rendered into an image of its size.
    QImage Image() const override;
    // The component stream of the widget's class: class name, properties; a stream that cannot be read (or
    // names properties the class does not have, or values out of range) leaves false.
    bool SaveToStream(QIODevice &stream) const override;
    bool LoadFromStream(QIODevice &stream) override;

private:
    QPointer<QWidget> FWidget;
};

} // namespace dv
