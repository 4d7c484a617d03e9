#pragma once

#include "richtext/model/streaming/collection.h"
#include "richtext/model/streaming/dv_set.h"
#include "richtext/model/streaming/ident_maps.h"
#include "richtext/model/streaming/stream_value.h"

#include <concepts>
#include <functional>
#include <limits>
#include <span>
#include <type_traits>

namespace dv {

// Asked about a property that could not be read (its message); true lets the reading go on without it.
using TDVStreamErrorHandler = std::function<bool(const QString &message)>;

// One streamed property of a class.
struct TDVProperty
{
    // The value to write, or nothing when the property is not stored (equal to its default, or a stored test
    // says no). Empty for a property that is only read (never written).
    using Getter = std::function<std::optional<TDVStreamValue>(const TDVPersistent &)>;
    // Takes a value read from a stream; raises EDVStreamError ("Invalid property value") for a value of the
    // wrong kind or range.
    using Setter = std::function<void(TDVPersistent &, const TDVStreamValue &, const TDVStreamErrorHandler &)>;
    // A nested object whose properties are streamed as Name.Property; nullptr when there is none.
    using ObjectAccess = std::function<TDVPersistent *(TDVPersistent &)>;
    // The nested object to write, or nullptr when it is not to be written; asking must not create it.
    using ObjectToWrite = std::function<const TDVPersistent *(const TDVPersistent &)>;

    QByteArray Name;
    Getter Get;
    Setter Set;
    ObjectAccess Object;
    ObjectToWrite Written;
};

// The streamed properties of a class, in streaming order, after those of its parent class's table.
class TDVPropertyTable
{
public:
    TDVPropertyTable(const TDVPropertyTable *parent, std::vector<TDVProperty> properties);

    // The property of that name (ignoring case), in this table or its parents.
    const TDVProperty *Find(const QByteArray &name) const;
    // Every property, parents' first, except those named in except (a class that hides inherited ones).
    std::vector<TDVProperty> AllProperties(std::span<const char *const> except = {}) const;

    // The stored properties of object, parents' first; nested objects' properties under dotted names.
    std::vector<TDVStreamProperty> Write(const TDVPersistent &object) const;
    // Sets the properties read for object. A property that does not exist or cannot take its value raises
    // EDVStreamError, unless onError is given and answers true for it.
    void Read(TDVPersistent &object, const std::vector<TDVStreamProperty> &properties,
              const TDVStreamErrorHandler &onError = {}) const;

private:
    void Collect(const TDVPersistent &object, const QByteArray &prefix, std::vector<TDVStreamProperty> &out) const;

    const TDVPropertyTable *FParent;
    std::vector<TDVProperty> FProperties;
};

// The stored properties of object (none for a class without a table).
std::vector<TDVStreamProperty> StoredProperties(const TDVPersistent &object);
// Sets properties read for object as TDVPropertyTable::Read does; for a class without a table any property
// does not exist.
void ApplyProperties(TDVPersistent &object, const std::vector<TDVStreamProperty> &properties,
                     const TDVStreamErrorHandler &onError);

// A collection as a collection value: each item with the properties of its own table.
TDVStreamValue CollectionToValue(const TDVCollection &collection);
// Replaces the items of collection by those of a collection value, created with the collection's item
// class; raises EDVStreamError for a value of another kind.
void ApplyCollectionValue(TDVCollection &collection, const TDVStreamValue &value, const TDVStreamErrorHandler &onError);

// A text as an 8-bit string in the ANSI code page when that keeps every character, else as a wide string.
TDVStreamValue TextToStreamValue(const QString &text);

// The integer of an integer value, or of an identifier of idents; raises EDVStreamError for anything else or
// a value outside minimum .. maximum.
int64_t StreamValueToInt(const TDVStreamValue &value, TDVIdentMap idents, int64_t minimum, int64_t maximum);
bool StreamValueToBool(const TDVStreamValue &value);

// Builds the properties of class T from its fields. Defaults: a property equal to its default is not
// written; without a default it is always written.
template <class T> class TDVPropertyList
{
public:
    // An integer field, as a number, or as a name of idents when it has one.
    template <std::integral M>
    TDVPropertyList &Int(const char *name, M T::*field, std::optional<int64_t> defaultValue, TDVIdentMap idents = {})
    {
        using Limits = std::numeric_limits<M>;
        AddValue(
            name,
            [field, defaultValue, idents](const TDVPersistent &o) -> std::optional<TDVStreamValue> {
                const auto v = static_cast<int64_t>(static_cast<const T &>(o).*field);
                if (defaultValue && v == *defaultValue)
                    return std::nullopt;
                if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                    if (auto ident = IntToIdent(idents, static_cast<int32_t>(v)))
                        return TDVStreamValue::Ident(*ident);
                return TDVStreamValue::Integer(v);
            },
            [field, idents](TDVPersistent &o, const TDVStreamValue &value, const TDVStreamErrorHandler &) {
                static_cast<T &>(o).*field =
                    static_cast<M>(StreamValueToInt(value, idents, Limits::min(), Limits::max()));
            });
        return *this;
    }

    TDVPropertyList &Bool(const char *name, bool T::*field, std::optional<bool> defaultValue)
    {
        AddValue(
            name,
            [field, defaultValue](const TDVPersistent &o) -> std::optional<TDVStreamValue> {
                const bool v = static_cast<const T &>(o).*field;
                if (defaultValue && v == *defaultValue)
                    return std::nullopt;
                return TDVStreamValue::Boolean(v);
            },
            [field](TDVPersistent &o, const TDVStreamValue &value, const TDVStreamErrorHandler &) {
                static_cast<T &>(o).*field = StreamValueToBool(value);
            });
        return *this;
    }

    // An enumeration field written as the name of its value; names[i] names value i.
    template <class E>
    TDVPropertyList &Enum(const char *name, E T::*field, std::span<const char *const> names,
                          std::optional<E> defaultValue)
    {
        AddValue(
            name,
            [field, names, defaultValue](const TDVPersistent &o) -> std::optional<TDVStreamValue> {
                const E v = static_cast<const T &>(o).*field;
                const auto index = static_cast<size_t>(v);
                if ((defaultValue && v == *defaultValue) || index >= names.size())
                    return std::nullopt;
                return TDVStreamValue::Ident(names[index]);
            },
            [field, names](TDVPersistent &o, const TDVStreamValue &value, const TDVStreamErrorHandler &) {
                static_cast<T &>(o).*field = static_cast<E>(IdentIndex(value, names));
            });
        return *this;
    }

    // A set field written as the names of its members (names[i] names member i; an empty name is a member
    // the set cannot hold), unless it equals its default (the empty set unless given).
    template <class E, class S>
    TDVPropertyList &Set(const char *name, TDVSet<E, S> T::*field, std::span<const char *const> names,
                         TDVSet<E, S> defaultValue = {})
    {
        AddValue(
            name,
            [field, names, defaultValue](const TDVPersistent &o) -> std::optional<TDVStreamValue> {
                const S bits = (static_cast<const T &>(o).*field).Bits();
                if (bits == defaultValue.Bits())
                    return std::nullopt;
                QList<QByteArray> members;
                for (size_t i = 0; i < names.size() && i < sizeof(S) * 8; ++i)
                    if ((bits >> i) & 1u)
                        members.append(names[i]);
                return TDVStreamValue::Set(members);
            },
            [field, names](TDVPersistent &o, const TDVStreamValue &value, const TDVStreamErrorHandler &) {
                if (value.Type != vaSet)
                    RaiseInvalidPropertyValue();
                S bits = 0;
                for (const QByteArray &member : value.SetMembers)
                    bits = static_cast<S>(bits | (S(1) << IdentIndex(TDVStreamValue::Ident(member), names)));
                static_cast<T &>(o).*field = TDVSet<E, S>::FromBits(bits);
            });
        return *this;
    }

    // A text field: written always without a default, else only when it differs.
    TDVPropertyList &String(const char *name, QString T::*field, std::optional<QString> defaultValue = std::nullopt)
    {
        AddValue(
            name,
            [field, defaultValue](const TDVPersistent &o) -> std::optional<TDVStreamValue> {
                const QString &v = static_cast<const T &>(o).*field;
                if (defaultValue && v == *defaultValue)
                    return std::nullopt;
                return TextToStreamValue(v);
            },
            [field](TDVPersistent &o, const TDVStreamValue &value, const TDVStreamErrorHandler &) {
                static_cast<T &>(o).*field = value.Text();
            });
        return *this;
    }

    // A nested object owned by T, its properties streamed under Name.Property. access gives the object to read
    // into (it may create it); existing, when given, gives the object to write or nullptr to write none (it
    // must not create it); without it the object access gives is written.
    TDVPropertyList &Object(const char *name, std::function<TDVPersistent *(T &)> access,
                            std::function<const TDVPersistent *(const T &)> existing = {})
    {
        TDVProperty::ObjectToWrite written;
        if (existing)
            written = [existing](const TDVPersistent &o) { return existing(static_cast<const T &>(o)); };
        else
            written = [access](const TDVPersistent &o) { return access(const_cast<T &>(static_cast<const T &>(o))); };
        FProperties.push_back(
            {name, {}, {}, [access](TDVPersistent &o) { return access(static_cast<T &>(o)); }, written});
        return *this;
    }

    // A collection owned by T, streamed as a collection value (always written).
    TDVPropertyList &Collection(const char *name, std::function<TDVCollection *(T &)> access)
    {
        AddValue(
            name,
            [access](const TDVPersistent &o) -> std::optional<TDVStreamValue> {
                return CollectionToValue(*access(const_cast<T &>(static_cast<const T &>(o))));
            },
            [access](TDVPersistent &o, const TDVStreamValue &value, const TDVStreamErrorHandler &onError) {
                ApplyCollectionValue(*access(static_cast<T &>(o)), value, onError);
            });
        return *this;
    }

    // A property with its own writing and reading (the class library's defined properties). An empty get
    // makes a property that is read but never written.
    TDVPropertyList &Custom(const char *name, std::function<std::optional<TDVStreamValue>(const T &)> get,
                            std::function<void(T &, const TDVStreamValue &)> set)
    {
        TDVProperty::Getter getter;
        if (get)
            getter = [get](const TDVPersistent &o) { return get(static_cast<const T &>(o)); };
        AddValue(name, getter, [set](TDVPersistent &o, const TDVStreamValue &value, const TDVStreamErrorHandler &) {
            set(static_cast<T &>(o), value);
        });
        return *this;
    }

    std::vector<TDVProperty> Take() { return std::move(FProperties); }

private:
    void AddValue(const char *name, TDVProperty::Getter get, TDVProperty::Setter set)
    {
        FProperties.push_back({name, std::move(get), std::move(set), {}, {}});
    }

    static int IdentIndex(const TDVStreamValue &value, std::span<const char *const> names)
    {
        if (value.Type == vaIdent)
            for (size_t i = 0; i < names.size(); ++i)
                if (value.Bytes.compare(names[i], Qt::CaseInsensitive) == 0)
                    return static_cast<int>(i);
        RaiseInvalidPropertyValue();
    }

    std::vector<TDVProperty> FProperties;
};

} // namespace dv
