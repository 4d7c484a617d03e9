/*
 * Writes a tree of components to bytes and rebuilds it from them. Reading has two stages:
 * ReadStream parses the whole input into plain ComponentData records, then Apply sets names and
 * properties and creates the children. Classes are found by name in a shared registry, so the
 * class of each child, and of a root created from the stream, must be registered before reading.
 */
#include "richtext/model/streaming/component_stream.h"

#include "base/code_page.h"
#include "richtext/model/streaming/property_stream.h"

#include <map>

namespace dv {

namespace {

const QByteArray Signature("TPF0");
// A prefix byte before the class name: its high nibble is all ones, the low nibble holds flags.
constexpr uint8_t PrefixMask = 0xF0;
constexpr uint8_t ChildPosFlag = 0x02;

// A component as read, before anything is made of it.
struct ComponentData
{
    QByteArray ClassName;
    QByteArray Name;
    std::vector<TDVStreamProperty> Properties;
    std::vector<ComponentData> Children;
};

std::map<QString, TDVComponentFactory> &ComponentRegistry()
{
    // As a local static the map is built on first use, so classes can be registered from other
    // static initialisers whatever their order.
    static std::map<QString, TDVComponentFactory> registry;
    return registry;
}

QString RegistryKey(const QString &className)
{
    // Lower-casing the key in registration, removal and lookup alike makes class names
    // case-insensitive.
    return className.toLower();
}

void WriteComponent(TDVPropertyStreamWriter &writer, const TDVComponent &component)
{
    writer.WriteStr(bv::WideToAnsi(component.ClassName()));
    writer.WriteStr(bv::WideToAnsi(component.Name));
    writer.WriteProperties(StoredProperties(component));
    for (const TDVComponent *child : component.StreamedChildren())
        WriteComponent(writer, *child);
    // Ends the list of children; a component without children still needs this byte, because the
    // reader looks for children until it meets it.
    writer.WriteByte(vaNull);
}

ComponentData ReadComponentData(TDVPropertyStreamReader &reader, int depth)
{
    // The root has depth 0 and each child one more; the limit bounds the recursion that input data
    // can cause.
    if (depth > TDVPropertyStreamReader::MaxNesting)
        throw EDVStreamError("Property stream is nested too deeply");
    const auto prefix = static_cast<uint8_t>(reader.NextValue());
    if ((prefix & PrefixMask) == PrefixMask) {
        reader.ReadRaw(1);
        // With a first byte of 0xF2 the high nibble marks a prefix and bit 0x02 announces a
        // position. The position is checked to be an integer and then dropped; children keep their
        // stream order.
        if (prefix & ChildPosFlag) {
            const TDVStreamValue position = reader.ReadValue();
            if (!position.IsInteger())
                throw EDVStreamError("Invalid stream format");
        }
    }
    ComponentData data;
    data.ClassName = reader.ReadStr();
    data.Name = reader.ReadStr();
    data.Properties = reader.ReadProperties();
    while (reader.NextValue() != vaNull)
        data.Children.push_back(ReadComponentData(reader, depth + 1));
    // NextValue only looked at the end marker, so it is consumed here; otherwise the parent's loop
    // would take it for its own end.
    reader.ReadRaw(1);
    return data;
}

ComponentData ReadStream(QByteArrayView data)
{
    TDVPropertyStreamReader reader(data);
    if (reader.ReadRaw(Signature.size()) != Signature)
        throw EDVStreamError("Invalid stream format");
    return ReadComponentData(reader, 0);
}

std::unique_ptr<TDVComponent> CreateOrRefuse(const QByteArray &className)
{
    std::unique_ptr<TDVComponent> component = CreateComponentByClassName(bv::AnsiToWide(className));
    if (!component)
        throw EDVStreamError("Class " + className.toStdString() + " not found");
    return component;
}

void Apply(const ComponentData &data, TDVComponent &component, const TDVStreamErrorHandler &onError)
{
    component.Name = bv::AnsiToWide(data.Name);
    ApplyProperties(component, data.Properties, onError);
    for (const ComponentData &childData : data.Children) {
        std::unique_ptr<TDVComponent> child = CreateOrRefuse(childData.ClassName);
        // The child is complete, its own children included, before the parent receives it. An
        // exception in here leaves the parent with what was applied so far.
        Apply(childData, *child, onError);
        component.AddStreamedChild(std::move(child));
    }
}

} // namespace

void TDVComponent::AddStreamedChild(std::unique_ptr<TDVComponent> child)
{
    // The default refuses children, so a class that holds streamed components has to override
    // this.
    throw EDVStreamError(
        QStringLiteral("%1 cannot hold the component %2").arg(ClassName(), child->ClassName()).toStdString());
}

void RegisterComponentClass(const QString &className, TDVComponentFactory factory)
{
    // Registering a name again replaces its earlier factory.
    ComponentRegistry()[RegistryKey(className)] = std::move(factory);
}

void UnregisterComponentClass(const QString &className)
{
    ComponentRegistry().erase(RegistryKey(className));
}

std::unique_ptr<TDVComponent> CreateComponentByClassName(const QString &className)
{
    const auto it = ComponentRegistry().find(RegistryKey(className));
    return it == ComponentRegistry().end() ? nullptr : it->second();
}

QByteArray WriteComponentToBytes(const TDVComponent &component)
{
    TDVPropertyStreamWriter writer;
    writer.WriteRaw(Signature);
    WriteComponent(writer, component);
    return writer.Data();
}

void ReadComponentFromBytes(QByteArrayView data, TDVComponent &component, const TDVStreamErrorHandler &onError)
{
    // The class name in the stream is not compared with the given component's class. Parsing ends
    // before Apply starts, so malformed bytes leave the component untouched, while an unregistered
    // child class shows up only during Apply.
    Apply(ReadStream(data), component, onError);
}

std::unique_ptr<TDVComponent> ReadComponentFromBytes(QByteArrayView data, const TDVStreamErrorHandler &onError)
{
    const ComponentData read = ReadStream(data);
    std::unique_ptr<TDVComponent> component = CreateOrRefuse(read.ClassName);
    Apply(read, *component, onError);
    return component;
}

} // namespace dv
