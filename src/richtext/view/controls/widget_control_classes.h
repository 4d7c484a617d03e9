#pragma once

#include "richtext/model/streaming/component_stream.h"

#include <QString>

#include <functional>
#include <memory>

class QMetaObject;
class QWidget;

namespace dv {

// The largest width and height an embedded control takes from a stream.
constexpr int MaxStreamedControlSize = 10000;

// A widget seen as a streamed component: the properties of its class's table are read from the widget and
// written into it. The component only borrows the widget.
class TDVWidgetComponent : public TDVComponent
{
public:
    TDVWidgetComponent(QWidget &widget, QString className, const TDVPropertyTable *properties);

    QWidget &Widget() const { return FWidget; }
    QString ClassName() const override { return FClassName; }
    const TDVPropertyTable *PropertyTable() const override { return FProperties; }

    // The properties every widget streams: Width, Height, Enabled, TabStop.
    static const TDVPropertyTable &ControlProperties();

private:
    QWidget &FWidget;
    QString FClassName;
    const TDVPropertyTable *FProperties;
};

// A widget class the native format stores with its state and reads back as the same widget.
struct TDVWidgetControlClass
{
    // The class name the format stores (the standard controls keep the class library's names: "TButton").
    QString ClassName;
    // The widgets of the class; a host's widget class derived from it is stored as this class too.
    const QMetaObject *WidgetClass = nullptr;
    // A new widget of the class (without parent).
    std::function<QWidget *()> Create;
    // The component that streams a widget of the class.
    std::function<std::unique_ptr<TDVComponent>(QWidget &widget)> Component;
};

// Registers a class (a name registered again takes the new entry). The standard classes: TButton
// (QPushButton: Caption), TCheckBox (QCheckBox: Caption, Checked), TEdit (QLineEdit: Text, ReadOnly), TMemo
// (QPlainTextEdit: Lines.Strings, ReadOnly, WantTabs; Tab leaves a new memo) and TPanel (a plain QFrame); each also
// with the properties every widget streams. Set up at start-up, from the GUI thread.
void RegisterWidgetControlClass(TDVWidgetControlClass widgetClass);
// The registered class of that name (ignoring case), or nullptr.
const TDVWidgetControlClass *FindWidgetControlClass(const QString &className);
// The class a widget is stored as: the registered class nearest to the widget's own on the way to QWidget;
// nullptr when none is found before the first of the framework's own classes that is not registered (a
// QLabel is not stored as a panel although it is a QFrame).
const TDVWidgetControlClass *WidgetControlClassOf(const QWidget &widget);

// Sets up embedded controls for the library: the standard classes, and the item-control hooks of the
// document model (a widget a host gives is wrapped as a TDVWidgetControl; a class name read from the native
// format makes a widget of the registered class). Running it again changes nothing.
void RegisterEmbeddedControls();

} // namespace dv
