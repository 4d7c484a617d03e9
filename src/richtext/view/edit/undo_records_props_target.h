#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace dv {

// The ordinal properties of one class that can be read and written by name (integers, colours,
// enumerations and Booleans as 32-bit values). Writing by name stores the value plainly, with the work the
// class does for a change of that property but without recording undo; the undoable property store of the
// editor goes through it.
class TDVNamedProperties
{
public:
    struct Property
    {
        QByteArray Name;
        std::function<int32_t(const void *)> Get;
        std::function<void(void *, int32_t)> Set;
    };

    // afterWrite runs after every write by name (the owner of the object lays it out again).
    TDVNamedProperties(std::vector<Property> properties, std::function<void(void *)> afterWrite)
        : FProperties(std::move(properties)), FAfterWrite(std::move(afterWrite))
    {
    }

    // The property of that name (ignoring case); nullptr when the class has none.
    const Property *Find(const QByteArray &name) const;
    void AfterWrite(void *object) const;

private:
    std::vector<Property> FProperties;
    std::function<void(void *)> FAfterWrite;
};

// Builds the named properties of class T from its fields and its plain stores.
template <class T> class TDVNamedPropertyList
{
public:
    // A field written by assignment.
    template <class M> TDVNamedPropertyList &Field(const char *name, M T::*field)
    {
        FProperties.push_back(
            {name, [field](const void *o) { return static_cast<int32_t>(static_cast<const T *>(o)->*field); },
             [field](void *o, int32_t v) { static_cast<T *>(o)->*field = static_cast<M>(v); }});
        return *this;
    }

    // A field written through store (extra work of the class for a change of that property).
    template <class M> TDVNamedPropertyList &Stored(const char *name, M T::*field, void (*store)(T &, M))
    {
        FProperties.push_back(
            {name, [field](const void *o) { return static_cast<int32_t>(static_cast<const T *>(o)->*field); },
             [store](void *o, int32_t v) { store(*static_cast<T *>(o), static_cast<M>(v)); }});
        return *this;
    }

    // A property read and written through functions (a value that is not a plain field).
    template <class M> TDVNamedPropertyList &Accessed(const char *name, M (*get)(const T &), void (*set)(T &, M))
    {
        FProperties.push_back({name,
                               [get](const void *o) { return static_cast<int32_t>(get(*static_cast<const T *>(o))); },
                               [set](void *o, int32_t v) { set(*static_cast<T *>(o), static_cast<M>(v)); }});
        return *this;
    }

    TDVNamedProperties Build(void (*afterWrite)(T &))
    {
        return TDVNamedProperties(std::move(FProperties), [afterWrite](void *o) { afterWrite(*static_cast<T *>(o)); });
    }

private:
    std::vector<TDVNamedProperties::Property> FProperties;
};

// An object together with the description of its named properties.
struct TDVPropertyObject
{
    void *Object = nullptr;
    const TDVNamedProperties *Properties = nullptr;

    // The property's current value; EDocViewError "Unknown property <name>" when the class has none.
    int32_t Get(const QByteArray &name) const;
    // Stores value plainly (the class's extra work included); the same error for an unknown name.
    void Set(const QByteArray &name, int32_t value) const;
    // The class's work after a series of writes.
    void AfterWrite() const { Properties->AfterWrite(Object); }

private:
    const TDVNamedProperties::Property &Find(const QByteArray &name) const;
};

} // namespace dv
