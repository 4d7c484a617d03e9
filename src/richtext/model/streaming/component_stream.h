#pragma once

#include "richtext/model/streaming/property_table.h"

#include <QByteArrayView>

#include <memory>

namespace dv {

// An object that streams as a component (an embedded control): a class name, its own name, its properties
// and its child components.
class TDVComponent : public TDVPersistent
{
public:
    QString Name;

    // The children written after the properties, in order; none by default.
    virtual std::vector<const TDVComponent *> StreamedChildren() const { return {}; }
    // Takes a child read from a stream. The default refuses: a component without children cannot take one.
    virtual void AddStreamedChild(std::unique_ptr<TDVComponent> child);
};

using TDVComponentFactory = std::function<std::unique_ptr<TDVComponent>()>;

// The registry of component classes that streams may name (the class library's class registration).
// Registering a name again replaces its factory. Set up at start-up; not for use from several threads.
void RegisterComponentClass(const QString &className, TDVComponentFactory factory);
void UnregisterComponentClass(const QString &className);
// A new component of the registered class of that name (ignoring case), or nullptr.
std::unique_ptr<TDVComponent> CreateComponentByClassName(const QString &className);

// The class library's component stream: the signature "TPF0", the class name, the name, the properties
// (ended by 0), the children each in the same form without signature, and 0.
QByteArray WriteComponentToBytes(const TDVComponent &component);
// Reads a component stream into component (its own class name in the stream is not looked at); children are
// made by their registered classes. Malformed data, unknown child classes and, unless onError answers true,
// bad properties raise EDVStreamError.
void ReadComponentFromBytes(QByteArrayView data, TDVComponent &component, const TDVStreamErrorHandler &onError = {});
// Reads a component stream into a new component of the registered class the stream names; raises
// EDVStreamError "Class X not found" for a class that is not registered.
std::unique_ptr<TDVComponent> ReadComponentFromBytes(QByteArrayView data, const TDVStreamErrorHandler &onError = {});

} // namespace dv
