/*
 * Keeps a registry that ties a streamed class name to a Qt widget class, a function that creates
 * the widget and a function that makes the component to save and load it with. The property tables
 * form a chain: each refers to a parent table and adds its own entries, with size, enabled state
 * and tab stop at the root. RegisterEmbeddedControls adds the standard classes once and installs
 * two hooks, one to wrap an existing widget and one to make a widget from a class name. Until it
 * has run, neither the standard classes nor the hooks are in place.
 */
#include "richtext/view/controls/widget_control_classes.h"

#include "richtext/model/items/kinds/item_control.h"
#include "richtext/view/controls/widget_control.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include <algorithm>
#include <vector>

namespace dv {

namespace {

// The static is made on first use, so a registration that runs during another source file's static
// initialisation finds a live vector. The lookups answer pointers into this vector, and a later
// registration can move its elements.
std::vector<TDVWidgetControlClass> &WidgetClassRegistry()
{
    static std::vector<TDVWidgetControlClass> registry;
    return registry;
}

// The widget of a component as the class its table was made for.
template <class W> W &WidgetAs(const TDVWidgetComponent &component)
{
    // qobject_cast accepts derived classes too, which lets one table for QAbstractButton serve
    // both QPushButton and QCheckBox. Any other widget throws instead of being called through a
    // wrong type.
    auto *widget = qobject_cast<W *>(&component.Widget());
    if (widget == nullptr)
        throw EDVStreamError("Control is not of the streamed class");
    return *widget;
}

int StreamedSize(const TDVStreamValue &value)
{
    // The range is applied here because the setters of Width and Height hand the result straight
    // to resize.
    return static_cast<int>(StreamValueToInt(value, {}, 0, MaxStreamedControlSize));
}

// A widget property kept as text: written when not empty.
template <class W>
TDVPropertyList<TDVWidgetComponent> &TextProperty(TDVPropertyList<TDVWidgetComponent> &list, const char *name,
                                                  QString (W::*get)() const, void (W::*set)(const QString &))
{
    // The member pointers are captured by value because the list keeps these functions after this
    // call has returned. Each use binds them to the widget of the component it is given.
    return list.Custom(
        name,
        [get](const TDVWidgetComponent &c) -> std::optional<TDVStreamValue> {
            const QString text = (WidgetAs<W>(c).*get)();
            // An omitted property is not set on loading, so an empty text comes back as empty only
            // in a widget that had no text before.
            if (text.isEmpty())
                return std::nullopt;
            return TextToStreamValue(text);
        },
        [set](TDVWidgetComponent &c, const TDVStreamValue &value) { (WidgetAs<W>(c).*set)(value.Text()); });
}

// A widget property kept as a Boolean: written when it differs from the default.
template <class W>
TDVPropertyList<TDVWidgetComponent> &BoolProperty(TDVPropertyList<TDVWidgetComponent> &list, const char *name,
                                                  bool (W::*get)() const, void (W::*set)(bool), bool defaultValue)
{
    return list.Custom(
        name,
        [get, defaultValue](const TDVWidgetComponent &c) -> std::optional<TDVStreamValue> {
            const bool value = (WidgetAs<W>(c).*get)();
            // The default has to be the state in which the class's widget is created, because
            // loading does not set an omitted property. Checked uses false, as a new QCheckBox is
            // unchecked.
            if (value == defaultValue)
                return std::nullopt;
            return TDVStreamValue::Boolean(value);
        },
        [set](TDVWidgetComponent &c, const TDVStreamValue &value) { (WidgetAs<W>(c).*set)(StreamValueToBool(value)); });
}

// The lines of a memo as the class library streams a string list: a nested object with one property, Strings,
// a list of strings.
class TDVMemoLines : public TDVPersistent
{
public:
    // The memo is held by reference, so it must outlive this object.
    explicit TDVMemoLines(QPlainTextEdit &memo) : FMemo(memo) {}
    QString ClassName() const override { return QStringLiteral("TStrings"); }
    const TDVPropertyTable *PropertyTable() const override
    {
        static const TDVPropertyTable table(
            nullptr, TDVPropertyList<TDVMemoLines>()
                         .Custom(
                             "Strings",
                             [](const TDVMemoLines &lines) -> std::optional<TDVStreamValue> {
                                 const QTextDocument &document = *lines.FMemo.document();
                                 // An empty QTextDocument still has one block; without this test
                                 // an empty memo would be written as a list of one empty string.
                                 if (document.isEmpty())
                                     return std::nullopt;
                                 TDVStreamValue list;
                                 list.Type = vaList;
                                 // Blocks follow the line breaks in the text, not the wrapping on
                                 // screen: a text of two paragraphs gives two strings, however
                                 // narrow the memo is.
                                 for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
                                     list.List.push_back(TextToStreamValue(block.text()));
                                 return list;
                             },
                             [](TDVMemoLines &lines, const TDVStreamValue &value) {
                                 // The type is checked before List is read, so a single string or
                                 // a number is refused and the memo keeps its text.
                                 if (value.Type != vaList)
                                     RaiseInvalidPropertyValue();
                                 QStringList text;
                                 for (const TDVStreamValue &line : value.List)
                                     text.append(line.Text());
                                 // setPlainText replaces the whole text. Joining with a line feed
                                 // restores the blocks: the strings "a" and "b" become "a\nb",
                                 // which is two blocks again.
                                 lines.FMemo.setPlainText(text.join(QLatin1Char('\n')));
                             })
                         .Take());
        return &table;
    }

private:
    QPlainTextEdit &FMemo;
};

// Holds the Lines object as a member, so that the object which MemoProperties hands out lives as
// long as the component does.
class TDVMemoComponent : public TDVWidgetComponent
{
public:
    TDVMemoComponent(QPlainTextEdit &memo, const TDVPropertyTable *properties)
        : TDVWidgetComponent(memo, QStringLiteral("TMemo"), properties), Lines(memo)
    {
    }
    TDVMemoLines Lines;
};

// The table is built on the first call and stays at one address until the program ends, which
// matters because the components and the check box table are given that address.
const TDVPropertyTable &ButtonProperties()
{
    static const TDVPropertyTable table = [] {
        TDVPropertyList<TDVWidgetComponent> list;
        TextProperty<QAbstractButton>(list, "Caption", &QAbstractButton::text, &QAbstractButton::setText);
        return TDVPropertyTable(&TDVWidgetComponent::ControlProperties(), list.Take());
    }();
    return table;
}

// A check box streams what a button does, and its check mark.
const TDVPropertyTable &CheckBoxProperties()
{
    static const TDVPropertyTable table = [] {
        TDVPropertyList<TDVWidgetComponent> list;
        // setChecked works only on a checkable button, which a QCheckBox is from the start.
        // Caption comes from the parent table and is not repeated here.
        BoolProperty<QAbstractButton>(list, "Checked", &QAbstractButton::isChecked, &QAbstractButton::setChecked,
                                      false);
        return TDVPropertyTable(&ButtonProperties(), list.Take());
    }();
    return table;
}

const TDVPropertyTable &EditProperties()
{
    static const TDVPropertyTable table = [] {
        TDVPropertyList<TDVWidgetComponent> list;
        TextProperty<QLineEdit>(list, "Text", &QLineEdit::text, &QLineEdit::setText);
        // A new QLineEdit can be edited, so false is the value left out.
        BoolProperty<QLineEdit>(list, "ReadOnly", &QLineEdit::isReadOnly, &QLineEdit::setReadOnly, false);
        return TDVPropertyTable(&TDVWidgetComponent::ControlProperties(), list.Take());
    }();
    return table;
}

const TDVPropertyTable &MemoProperties()
{
    static const TDVPropertyTable table = [] {
        TDVPropertyList<TDVWidgetComponent> list;
        // The nested object reads and writes itself through its own table. The static_cast is
        // unchecked, so this table may be given only to a TDVMemoComponent, never to a plain
        // TDVWidgetComponent.
        list.Object("Lines",
                    [](TDVWidgetComponent &c) -> TDVPersistent * { return &static_cast<TDVMemoComponent &>(c).Lines; });
        BoolProperty<QPlainTextEdit>(list, "ReadOnly", &QPlainTextEdit::isReadOnly, &QPlainTextEdit::setReadOnly,
                                     false);
        // A memo that wants tabs types them; otherwise Tab moves on to the next control.
        list.Custom(
            "WantTabs",
            [](const TDVWidgetComponent &c) -> std::optional<TDVStreamValue> {
                // WantTabs is the inverse of tabChangesFocus. The TMemo factory turns
                // tabChangesFocus on, so a memo loaded without this property has Tab moving the
                // focus, the same state that left it out.
                if (WidgetAs<QPlainTextEdit>(c).tabChangesFocus())
                    return std::nullopt;
                return TDVStreamValue::Boolean(true);
            },
            [](TDVWidgetComponent &c, const TDVStreamValue &value) {
                WidgetAs<QPlainTextEdit>(c).setTabChangesFocus(!StreamValueToBool(value));
            });
        return TDVPropertyTable(&TDVWidgetComponent::ControlProperties(), list.Take());
    }();
    return table;
}

// A component of a standard class over a widget of that class.
std::function<std::unique_ptr<TDVComponent>(QWidget &)> StandardComponent(const char *className,
                                                                          const TDVPropertyTable &(*properties)())
{
    // The name is copied so that the returned function does not depend on the caller's pointer.
    // The table is passed as a function and called only when a component is made, so registering a
    // class does not build its table.
    const QString name = QString::fromLatin1(className);
    return [name, properties](QWidget &widget) -> std::unique_ptr<TDVComponent> {
        return std::make_unique<TDVWidgetComponent>(widget, name, &properties());
    };
}

void RegisterStandardClasses()
{
    // The class name appears twice, as the registry key and as the name the component streams. The
    // two must agree, or a saved control would not be found again by its name.
    RegisterWidgetControlClass({QStringLiteral("TButton"), &QPushButton::staticMetaObject,
                                [] { return new QPushButton; }, StandardComponent("TButton", ButtonProperties)});
    RegisterWidgetControlClass({QStringLiteral("TCheckBox"), &QCheckBox::staticMetaObject, [] { return new QCheckBox; },
                                StandardComponent("TCheckBox", CheckBoxProperties)});
    RegisterWidgetControlClass({QStringLiteral("TEdit"), &QLineEdit::staticMetaObject, [] { return new QLineEdit; },
                                StandardComponent("TEdit", EditProperties)});
    RegisterWidgetControlClass({QStringLiteral("TMemo"), &QPlainTextEdit::staticMetaObject,
                                [] {
                                    auto *memo = new QPlainTextEdit;
                                    // A new QPlainTextEdit types tabs, so this sets the state that
                                    // an omitted WantTabs stands for.
                                    memo->setTabChangesFocus(true);
                                    return memo;
                                },
                                [](QWidget &widget) -> std::unique_ptr<TDVComponent> {
                                    // The cast holds for widgets found through
                                    // WidgetControlClassOf, which gives this entry only to a
                                    // QPlainTextEdit or a class derived from it.
                                    return std::make_unique<TDVMemoComponent>(static_cast<QPlainTextEdit &>(widget),
                                                                              &MemoProperties());
                                }});
    // A panel adds no properties of its own and uses the root table directly.
    RegisterWidgetControlClass({QStringLiteral("TPanel"), &QFrame::staticMetaObject,
                                [] {
                                    auto *panel = new QFrame;
                                    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
                                    return panel;
                                },
                                StandardComponent("TPanel", &TDVWidgetComponent::ControlProperties)});
}

} // namespace

TDVWidgetComponent::TDVWidgetComponent(QWidget &widget, QString className, const TDVPropertyTable *properties)
    : FWidget(widget), FClassName(std::move(className)), FProperties(properties)
{
}

const TDVPropertyTable &TDVWidgetComponent::ControlProperties()
{
    static const TDVPropertyTable table(
        nullptr, TDVPropertyList<TDVWidgetComponent>()
                     .Custom(
                         "Width",
                         [](const TDVWidgetComponent &c) -> std::optional<TDVStreamValue> {
                             // Width and Height are written whatever their value, as there is no
                             // default size to compare them with.
                             return TDVStreamValue::Integer(c.Widget().width());
                         },
                         [](TDVWidgetComponent &c, const TDVStreamValue &value) {
                             // Each of the two setters keeps the other dimension as it is, so
                             // Width and Height can be read in either order.
                             c.Widget().resize(StreamedSize(value), c.Widget().height());
                         })
                     .Custom(
                         "Height",
                         [](const TDVWidgetComponent &c) -> std::optional<TDVStreamValue> {
                             return TDVStreamValue::Integer(c.Widget().height());
                         },
                         [](TDVWidgetComponent &c, const TDVStreamValue &value) {
                             c.Widget().resize(c.Widget().width(), StreamedSize(value));
                         })
                     .Custom(
                         "Enabled",
                         [](const TDVWidgetComponent &c) -> std::optional<TDVStreamValue> {
                             // A new widget is enabled, so only the disabled state needs to be
                             // written.
                             if (c.Widget().isEnabled())
                                 return std::nullopt;
                             return TDVStreamValue::Boolean(false);
                         },
                         [](TDVWidgetComponent &c, const TDVStreamValue &value) {
                             c.Widget().setEnabled(StreamValueToBool(value));
                         })
                     .Custom(
                         "TabStop",
                         [](const TDVWidgetComponent &c) -> std::optional<TDVStreamValue> {
                             // TabFocus is a single bit of the policy: StrongFocus contains it,
                             // ClickFocus and NoFocus do not.
                             return TDVStreamValue::Boolean((c.Widget().focusPolicy() & Qt::TabFocus) != 0);
                         },
                         [](TDVWidgetComponent &c, const TDVStreamValue &value) {
                             QWidget &widget = c.Widget();
                             const bool tabStop = StreamValueToBool(value);
                             // The policy is replaced only when the tab stop really changes. A
                             // widget with WheelFocus that is loaded with True keeps WheelFocus
                             // instead of dropping to StrongFocus, and one with NoFocus loaded
                             // with False does not start to take clicks.
                             if (tabStop != ((widget.focusPolicy() & Qt::TabFocus) != 0))
                                 widget.setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
                         })
                     .Take());
    return table;
}

void RegisterWidgetControlClass(TDVWidgetControlClass widgetClass)
{
    std::vector<TDVWidgetControlClass> &registry = WidgetClassRegistry();
    // Names are compared without regard to case, so registering "tedit" replaces the TEdit entry
    // in its place. That keeps each name unique, and FindWidgetControlClass can stop at its first
    // match.
    const auto same = std::find_if(registry.begin(), registry.end(), [&widgetClass](const TDVWidgetControlClass &c) {
        return c.ClassName.compare(widgetClass.ClassName, Qt::CaseInsensitive) == 0;
    });
    if (same != registry.end())
        *same = std::move(widgetClass);
    else
        registry.push_back(std::move(widgetClass));
}

// Answers nullptr for an unknown name. The pointer leads into the registry, so use it before
// another class is registered.
const TDVWidgetControlClass *FindWidgetControlClass(const QString &className)
{
    const std::vector<TDVWidgetControlClass> &registry = WidgetClassRegistry();
    const auto found = std::find_if(registry.begin(), registry.end(), [&className](const TDVWidgetControlClass &c) {
        return c.ClassName.compare(className, Qt::CaseInsensitive) == 0;
    });
    return found != registry.end() ? &*found : nullptr;
}

const TDVWidgetControlClass *WidgetControlClassOf(const QWidget &widget)
{
    const std::vector<TDVWidgetControlClass> &registry = WidgetClassRegistry();
    // The walk starts at the widget's own class, so the nearest registered class wins: a
    // QPlainTextEdit finds TMemo and does not get as far as QFrame, its distant base. An
    // application's own class derived from QLineEdit, with a name not starting with Q, goes one
    // step up and finds TEdit. A QLabel ends with nullptr, although its base QFrame is registered.
    for (const QMetaObject *meta = widget.metaObject(); meta != nullptr; meta = meta->superClass()) {
        // Two names may share one widget class; the entry that stands first in the registry is
        // then the one a widget is saved under.
        const auto found = std::find_if(registry.begin(), registry.end(),
                                        [meta](const TDVWidgetControlClass &c) { return c.WidgetClass == meta; });
        if (found != registry.end())
            return &*found;
        // The framework's own classes start with Q: a framework class that is not registered ends the search.
        if (QByteArrayView(meta->className()).startsWith('Q'))
            return nullptr;
    }
    return nullptr;
}

void RegisterEmbeddedControls()
{
    // The comma expression runs the registration once, however often this function is called. A
    // class registered under a standard name after the first call is therefore not overwritten by
    // a later one.
    static const bool standardClasses = (RegisterStandardClasses(), true);
    (void)standardClasses;
    // An object that is not a widget gets nullptr. Otherwise the wrapper takes over the widget
    // passed in and deletes it with itself.
    ItemControlWrapHook = [](QObject *control) -> std::unique_ptr<TDVItemControl> {
        auto *widget = qobject_cast<QWidget *>(control);
        if (widget == nullptr)
            return nullptr;
        return std::make_unique<TDVWidgetControl>(widget);
    };
    // The new widget comes straight from the class's factory function; its streamed properties are
    // applied separately, through LoadFromStream. An unregistered name answers nullptr and creates
    // nothing.
    ItemControlClassHook = [](const QString &className) -> std::unique_ptr<TDVItemControl> {
        const TDVWidgetControlClass *widgetClass = FindWidgetControlClass(className);
        if (widgetClass == nullptr)
            return nullptr;
        return std::make_unique<TDVWidgetControl>(widgetClass->Create());
    };
}

} // namespace dv
