/*
 * Adapts a QWidget to the interface through which a document handles its embedded controls. The
 * widget is held by a QPointer, which Qt clears when something else destroys the widget; from then
 * on the getters answer empty values and the setters do nothing. Saving and loading build a
 * short-lived component around the widget, and that component's property table decides what is
 * written and read.
 */
#include "richtext/view/controls/widget_control.h"

#include "richtext/view/controls/dv_scroller.h"
#include "richtext/view/controls/widget_control_classes.h"

#include <QIODevice>

namespace dv {

namespace {

// The component that streams the widget: its registered class's, else the properties every widget has under
// the widget's own class name.
std::unique_ptr<TDVComponent> WidgetComponent(QWidget &widget)
{
    if (const TDVWidgetControlClass *widgetClass = WidgetControlClassOf(widget))
        return widgetClass->Component(widget);
    return std::make_unique<TDVWidgetComponent>(widget, QString::fromLatin1(widget.metaObject()->className()),
                                                &TDVWidgetComponent::ControlProperties());
}

} // namespace

TDVWidgetControl::TDVWidgetControl(QWidget *widget) : FWidget(widget) {}

TDVWidgetControl::~TDVWidgetControl()
{
    // The pointer is null when a parent has deleted the widget already, and deleting null does
    // nothing.
    delete FWidget.data();
}

QString TDVWidgetControl::ClassName() const
{
    return FWidget != nullptr ? WidgetComponent(*FWidget)->ClassName() : QString();
}

int TDVWidgetControl::Width() const
{
    return FWidget != nullptr ? FWidget->width() : 0;
}

int TDVWidgetControl::Height() const
{
    return FWidget != nullptr ? FWidget->height() : 0;
}

void TDVWidgetControl::SetWidth(int value)
{
    if (FWidget != nullptr)
        FWidget->resize(value, FWidget->height());
}

void TDVWidgetControl::SetLeft(int value)
{
    if (FWidget != nullptr)
        FWidget->move(value, FWidget->y());
}

int TDVWidgetControl::Tag() const
{
    return FWidget != nullptr ? TDVScroller::ControlTag(FWidget) : 0;
}

void TDVWidgetControl::SetTag(int value)
{
    if (FWidget != nullptr)
        TDVScroller::SetControlTag(FWidget, value);
}

void TDVWidgetControl::SetTopFromTag()
{
    if (FWidget != nullptr)
        TDVScroller::SetTopFromTag(FWidget);
}

bool TDVWidgetControl::Visible() const
{
    return FWidget != nullptr && !FWidget->isHidden();
}

void TDVWidgetControl::SetVisible(bool value)
{
    // Hiding works without a parent; only showing needs one.
    if (FWidget != nullptr && (!value || FWidget->parentWidget() != nullptr))
        FWidget->setVisible(value);
}

QObject *TDVWidgetControl::ParentControl() const
{
    QWidget *parent = FWidget != nullptr ? FWidget->parentWidget() : nullptr;
    // A viewport is a child of its view, so the view is the widget's grandparent. The comparison
    // below rules out a widget that sits on some other child of the view; there the direct parent
    // is the answer.
    auto *view = parent != nullptr ? dynamic_cast<TDVScroller *>(parent->parentWidget()) : nullptr;
    if (view != nullptr && view->viewport() == parent)
        return view;
    return parent;
}

void TDVWidgetControl::SetParentControl(QObject *parent)
{
    if (FWidget == nullptr)
        return;
    auto *view = dynamic_cast<TDVScroller *>(parent);
    // An object that is neither a view nor a widget gives a null target, so it takes the widget
    // out of its parent just as nullptr does.
    QWidget *target = view != nullptr ? view->viewport() : qobject_cast<QWidget *>(parent);
    // Changing the parent hides the widget; the same parent keeps it as it is.
    if (FWidget->parentWidget() != target)
        FWidget->setParent(target);
}

bool TDVWidgetControl::CanTakeFocus() const
{
    return FWidget != nullptr && FWidget->isEnabled() && (FWidget->focusPolicy() & Qt::TabFocus) != 0;
}

void TDVWidgetControl::SetFocus()
{
    // The reason makes the widget act as if Tab had reached it; a QLineEdit, for one, selects its
    // text.
    if (FWidget != nullptr)
        FWidget->setFocus(Qt::TabFocusReason);
}

QImage TDVWidgetControl::Image() const
{
    return FWidget != nullptr ? FWidget->grab().toImage() : QImage();
}

bool TDVWidgetControl::SaveToStream(QIODevice &stream) const
{
    if (FWidget == nullptr)
        return false;
    const QByteArray data = WriteComponentToBytes(*WidgetComponent(*FWidget));
    // A short write and the -1 of a failed one both differ from the size, so both answer false.
    return stream.write(data) == data.size();
}

bool TDVWidgetControl::LoadFromStream(QIODevice &stream)
{
    if (FWidget == nullptr)
        return false;
    try {
        std::unique_ptr<TDVComponent> component = WidgetComponent(*FWidget);
        // readAll takes everything from the current position to the end, so the stream must hold
        // nothing else after the component.
        ReadComponentFromBytes(stream.readAll(), *component);
    } catch (const EDocViewError &) {
        return false;
    }
    return true;
}

} // namespace dv
