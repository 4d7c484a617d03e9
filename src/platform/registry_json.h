#pragma once

#include "platform/registry_tree.h"

#include <QByteArray>
#include <stdexcept>

namespace bv::platform {

class RegistryFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The settings file: JSON that lists every key by its full path, each after its parent and
// its older siblings, with its values in order, one value to a line:
//   { "format": "Brimvane settings", "version": 1, "keys": [
//     {"path": "Software"},
//     {"path": "Software\\Brimvane 1.90", "values": [
//       {"name": "LastUser", "string": "alice"}]},
//     ...
// A value carries exactly one of "integer" (a 32-bit signed number), "string" or "binary"
// (hex digits). The root key is listed (as path "") only when it has values.
QByteArray EncodeRegistryJson(const RegistryKey &root);

// Reads a settings file, checking its structure, types, names and limits, that every key comes
// after its parent, and that no key or value appears twice. Throws RegistryFormatError saying
// what is wrong.
RegistryKey DecodeRegistryJson(const QByteArray &bytes);

} // namespace bv::platform
