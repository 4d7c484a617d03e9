#pragma once

#include "tools/file_dump/json_writer.h"

#include "app/core/folder_node_data.h"
#include "app/core/item.h"
#include "app/core/user_record.h"

namespace bvinspect {

// The stored records as JSON objects, every member under its own name in the order of the record;
// texts decoded from Windows-1252, padding left out.
TJson FolderJson(const bv::TFolderNodeData &folder);
TJson ItemJson(const bv::TItem &item);
TJson UserJson(const bv::TUserRecord &user);

// 8-bit text decoded from Windows-1252.
TJson AnsiJson(const QByteArray &text);
// Bytes as lower-case hexadecimal digits.
TJson HexJson(const QByteArray &bytes);

} // namespace bvinspect
