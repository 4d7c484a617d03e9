#pragma once

#include "richtext/model/streaming/property_table.h"

#include <QByteArrayView>

namespace dv {

// A collection as the class library's writer writes it on its own: the collection value (first byte 14),
// each item with its stored properties.
QByteArray WriteCollectionToBytes(const TDVCollection &collection);
// Replaces the items of collection by those of data, which must start with a collection value. Malformed
// data raises EDVStreamError (also when it does not start with 14) and leaves the collection unchanged;
// properties that do not exist or cannot take their values raise it too, unless onError answers true for
// them. Bytes after the collection value are not looked at.
void ReadCollectionFromBytes(QByteArrayView data, TDVCollection &collection, const TDVStreamErrorHandler &onError = {});

// The stored properties of object as a property list (names and values, then 0).
QByteArray WritePropertiesToBytes(const TDVPersistent &object);
// Sets object's properties from a property list; errors as ReadCollectionFromBytes.
void ReadPropertiesFromBytes(QByteArrayView data, TDVPersistent &object, const TDVStreamErrorHandler &onError = {});

} // namespace dv
