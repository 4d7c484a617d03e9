/*
 * Moves property values between objects and stream form by way of tables chained from derived
 * class to parent. Writing goes from StoredProperties through Write to Collect, which flattens
 * nested objects into dotted names; reading goes from ApplyProperties through Read to Resolve,
 * which follows those names back to the owning object. Collections nest the same two paths once
 * per item. The remaining functions convert single values and refuse those of the wrong kind or
 * range.
 */
#include "richtext/model/streaming/property_table.h"

#include "base/code_page.h"

#include <algorithm>

namespace dv {

TDVPropertyTable::TDVPropertyTable(const TDVPropertyTable *parent, std::vector<TDVProperty> properties)
    : FParent(parent), FProperties(std::move(properties))
{
}

// Searches the class's own properties before the parent's, so a redeclared name hides the
// inherited one.
const TDVProperty *TDVPropertyTable::Find(const QByteArray &name) const
{
    for (const TDVProperty &p : FProperties)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return FParent ? FParent->Find(name) : nullptr;
}

// Inherited properties come first, and the exclusions apply at every level. A name declared at two
// levels appears twice.
std::vector<TDVProperty> TDVPropertyTable::AllProperties(std::span<const char *const> except) const
{
    std::vector<TDVProperty> all = FParent ? FParent->AllProperties(except) : std::vector<TDVProperty>();
    for (const TDVProperty &p : FProperties)
        if (std::none_of(except.begin(), except.end(),
                         [&p](const char *name) { return p.Name.compare(name, Qt::CaseInsensitive) == 0; }))
            all.push_back(p);
    return all;
}

// Inherited properties are written before the class's own. A property "Font" whose object has a
// property "Size" yields the single flat name "Font.Size"; the nested object gets no entry of its
// own.
void TDVPropertyTable::Collect(const TDVPersistent &object, const QByteArray &prefix,
                               std::vector<TDVStreamProperty> &out) const
{
    if (FParent)
        FParent->Collect(object, prefix, out);
    for (const TDVProperty &p : FProperties) {
        if (p.Object) {
            const TDVPersistent *nested = p.Written(object);
            if (nested && nested->PropertyTable())
                nested->PropertyTable()->Collect(*nested, prefix + p.Name + '.', out);
        } else if (p.Get) {
            // An empty optional from Get leaves the property out of the stream.
            if (std::optional<TDVStreamValue> value = p.Get(object))
                out.push_back({prefix + p.Name, std::move(*value)});
        }
    }
}

std::vector<TDVStreamProperty> TDVPropertyTable::Write(const TDVPersistent &object) const
{
    std::vector<TDVStreamProperty> out;
    Collect(object, QByteArray(), out);
    return out;
}

namespace {

// The property that a possibly dotted name reaches from object, and the object it belongs to.
std::pair<const TDVProperty *, TDVPersistent *> Resolve(const TDVPropertyTable &table, TDVPersistent &object,
                                                        const QByteArray &name)
{
    // Only the first part is looked up here: for "A.B.C", A is found in this table and "B.C" is
    // resolved in the nested object's table. The last part needs a Set and each earlier one an
    // Object; otherwise the result is a null pair, which Read reports as a property that does not
    // exist.
    const qsizetype dot = name.indexOf('.');
    const TDVProperty *property = table.Find(dot < 0 ? name : name.left(dot));
    if (property && dot < 0 && property->Set)
        return {property, &object};
    if (property && dot >= 0 && property->Object) {
        TDVPersistent *nested = property->Object(object);
        if (nested && nested->PropertyTable())
            return Resolve(*nested->PropertyTable(), *nested, name.mid(dot + 1));
    }
    return {nullptr, nullptr};
}

} // namespace

void TDVPropertyTable::Read(TDVPersistent &object, const std::vector<TDVStreamProperty> &properties,
                            const TDVStreamErrorHandler &onError) const
{
    for (const TDVStreamProperty &p : properties) {
        // The try block covers one property, so when onError answers true only that property is
        // skipped and the loop goes on. Otherwise the exception leaves, and properties set earlier
        // keep their new values.
        try {
            const auto [property, owner] = Resolve(*this, object, p.Name);
            if (!property)
                throw EDVStreamError("Property " + p.Name.toStdString() + " does not exist");
            property->Set(*owner, p.Value, onError);
        } catch (const EDocViewError &e) {
            if (!onError || !onError(QString::fromStdString(e.what())))
                throw;
        }
    }
}

std::vector<TDVStreamProperty> StoredProperties(const TDVPersistent &object)
{
    const TDVPropertyTable *table = object.PropertyTable();
    return table ? table->Write(object) : std::vector<TDVStreamProperty>();
}

void ApplyProperties(TDVPersistent &object, const std::vector<TDVStreamProperty> &properties,
                     const TDVStreamErrorHandler &onError)
{
    // An object without a table accepts an empty list; any property raises at once, without asking
    // onError.
    if (const TDVPropertyTable *table = object.PropertyTable())
        table->Read(object, properties, onError);
    else if (!properties.empty())
        throw EDVStreamError("Property " + properties.front().Name.toStdString() + " does not exist");
}

TDVStreamValue CollectionToValue(const TDVCollection &collection)
{
    TDVStreamValue value;
    value.Type = vaCollection;
    // Items are written without an order number; their position alone carries the order.
    for (int i = 0; i < collection.Count(); ++i)
        value.Items.push_back({std::nullopt, StoredProperties(*collection.GetItem(i))});
    return value;
}

void ApplyCollectionValue(TDVCollection &collection, const TDVStreamValue &value, const TDVStreamErrorHandler &onError)
{
    // Tested before anything changes, so a value of the wrong type leaves the collection's
    // contents alone.
    if (value.Type != vaCollection)
        RaiseInvalidPropertyValue();
    collection.BeginUpdate();
    try {
        collection.Clear();
        for (const TDVStreamItem &streamed : value.Items)
            ApplyProperties(*collection.AddItem(), streamed.Properties, onError);
    } catch (...) {
        // EndUpdate must match BeginUpdate on failure too. Items added before the failure are not
        // removed, and the old ones are already cleared.
        collection.EndUpdate();
        throw;
    }
    collection.EndUpdate();
}

// Uses the ANSI form when the conversion loses nothing, and the wide form otherwise.
TDVStreamValue TextToStreamValue(const QString &text)
{
    bool lossy = false;
    const QByteArray ansi = bv::WideToAnsi(text, &lossy);
    return lossy ? TDVStreamValue::WideString(text) : TDVStreamValue::String(ansi);
}

// Both bounds are inclusive and apply to identifiers as well: with the cursor names, "crHandPoint"
// gives -21, which is refused if minimum is 0.
int64_t StreamValueToInt(const TDVStreamValue &value, TDVIdentMap idents, int64_t minimum, int64_t maximum)
{
    int64_t result = 0;
    if (value.IsInteger())
        result = value.Int;
    else if (value.Type == vaIdent && IdentToInt(idents, value.Bytes))
        result = *IdentToInt(idents, value.Bytes);
    else
        RaiseInvalidPropertyValue();
    if (result < minimum || result > maximum)
        RaiseInvalidPropertyValue();
    return result;
}

// Accepts the two boolean types and the identifiers True and False in any case; integers are
// refused, even 0 and 1.
bool StreamValueToBool(const TDVStreamValue &value)
{
    if (value.Type == vaFalse || value.Type == vaTrue)
        return value.Type == vaTrue;
    if (value.Type == vaIdent) {
        if (value.Bytes.compare("True", Qt::CaseInsensitive) == 0)
            return true;
        if (value.Bytes.compare("False", Qt::CaseInsensitive) == 0)
            return false;
    }
    RaiseInvalidPropertyValue();
}

} // namespace dv
