#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QObject;

namespace dv {

// Control actions reported through the document.
enum TDVControlAction : int {
    // A control item arrived: read from the native format, pasted, dropped or inserted by the editor.
    dvcaAfterInsert = 0,
    // The document frees the item and its control.
    dvcaRemoving = 1,
    dvcaMoveToUndo = 2,
    dvcaMoveFromUndo = 3,
    // An item kept for undo or redo is freed with its control.
    dvcaDestroy = 4,
    dvcaBeforeDVFSave = 5,
    dvcaAfterDVFSave = 6,
};

// What a control item needs of the window control it embeds. The document model never sees the widget
// classes: the view wraps each of its controls (a QWidget) in an implementation of this interface and
// hands the model the wrapper; Object() leads back to the widget for the document's hooks (control actions,
// saving a component, finding the item of a control). The wrapper owns its control.
class TDVItemControl
{
public:
    virtual ~TDVItemControl() = default;

    // The control itself.
    virtual QObject *Object() const = 0;
    // Its registered class name (what the native format stores).
    virtual QString ClassName() const = 0;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int value) = 0;
    virtual void SetLeft(int value) = 0;
    // The control's Tag: the document position of its top.
    virtual int Tag() const = 0;
    virtual void SetTag(int value) = 0;
    // Places the control's top from its Tag and the view's scroll position.
    virtual void SetTopFromTag() = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool value) = 0;
    virtual QObject *ParentControl() const = 0;
    virtual void SetParentControl(QObject *parent) = 0;

    // A window control (one with a window of its own) that stops on Tab and can take the focus now.
    virtual bool CanTakeFocus() const = 0;
    // A window control takes the focus; other controls ignore it.
    virtual void SetFocus() = 0;

    // The control drawn into a new image of its size (what printing shows).
    virtual QImage Image() const = 0;
    // The control's published properties in the class library's component stream form.
    virtual bool SaveToStream(QIODevice &stream) const = 0;
    virtual bool LoadFromStream(QIODevice &stream) = 0;
};

// Library-wide hooks the view sets at start-up: a new control of a registered class by its name (nullptr
// for an unknown class), and the wrapper of a control the host supplied (nullptr when it cannot wrap it).
extern std::function<std::unique_ptr<TDVItemControl>(const QString &className)> ItemControlClassHook;
extern std::function<std::unique_ptr<TDVItemControl>(QObject *control)> ItemControlWrapHook;

std::unique_ptr<TDVItemControl> NewItemControlOfClass(const QString &className);
std::unique_ptr<TDVItemControl> WrapItemControl(QObject *control);

} // namespace dv
