#pragma once

#include "app/core/record_bytes.h"
#include "base/color.h"

#include <cstddef>
#include <cstdint>

namespace bv {

// The stored record of one folder of the vault (132 bytes). Padding is written as zero; reserved
// members are kept as read.
struct TFolderNodeData
{
    static constexpr int RecordSize = 132;
    static constexpr int NameLength = 80;

    uint8_t Expanded; // 1 when the folder was expanded in the navigator
    uint8_t Padding1[3];
    int32_t FolderId; // 0 for the home folder, else a positive id unique in the vault
    int32_t Reserved8;
    ShortString<NameLength> Name;
    uint8_t Padding93[3];
    int32_t Level;     // depth in the tree, 0 for the home folder
    int32_t ItemCount; // items in the folder's item stream
    int32_t Reserved104[2];
    int32_t FlagMarker; // 0 none, 1..20 a marker picture
    int32_t FolderIcon; // 1..79 a folder picture; anything else shows picture 1
    int32_t Reserved120[2];
    TColor TextColor; // colour of the name; 0 = the window text colour

    void Normalize()
    {
        std::memset(Padding1, 0, sizeof Padding1);
        std::memset(Padding93, 0, sizeof Padding93);
        NormalizeField(Name);
    }
};

static_assert(offsetof(TFolderNodeData, FolderId) == 4);
static_assert(offsetof(TFolderNodeData, Reserved8) == 8);
static_assert(offsetof(TFolderNodeData, Name) == 12);
static_assert(offsetof(TFolderNodeData, Level) == 96);
static_assert(offsetof(TFolderNodeData, ItemCount) == 100);
static_assert(offsetof(TFolderNodeData, Reserved104) == 104);
static_assert(offsetof(TFolderNodeData, FlagMarker) == 112);
static_assert(offsetof(TFolderNodeData, FolderIcon) == 116);
static_assert(offsetof(TFolderNodeData, Reserved120) == 120);
static_assert(offsetof(TFolderNodeData, TextColor) == 128);
static_assert(sizeof(TFolderNodeData) == TFolderNodeData::RecordSize);

} // namespace bv
