/*
 * Converts collections and the stored properties of single objects to bytes and back, by joining
 * the property stream reader and writer with the functions that turn objects into values.
 */
#include "richtext/model/streaming/collection_stream.h"

#include "richtext/model/streaming/property_stream.h"

namespace dv {

QByteArray WriteCollectionToBytes(const TDVCollection &collection)
{
    TDVPropertyStreamWriter writer;
    writer.WriteValue(CollectionToValue(collection));
    return writer.Data();
}

void ReadCollectionFromBytes(QByteArrayView data, TDVCollection &collection, const TDVStreamErrorHandler &onError)
{
    TDVPropertyStreamReader reader(data);
    if (reader.NextValue() != vaCollection)
        throw EDVStreamError("Invalid stream format");
    // The value is read completely before it is applied, so malformed data raises its error while
    // the collection still has its old items.
    ApplyCollectionValue(collection, reader.ReadValue(), onError);
}

QByteArray WritePropertiesToBytes(const TDVPersistent &object)
{
    TDVPropertyStreamWriter writer;
    writer.WriteProperties(StoredProperties(object));
    return writer.Data();
}

void ReadPropertiesFromBytes(QByteArrayView data, TDVPersistent &object, const TDVStreamErrorHandler &onError)
{
    TDVPropertyStreamReader reader(data);
    ApplyProperties(object, reader.ReadProperties(), onError);
}

} // namespace dv
