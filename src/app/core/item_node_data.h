#pragma once

#include "app/core/record_bytes.h"
#include "base/date_time.h"

#include <cstddef>
#include <cstdint>

namespace bv {

// The stored record of one item (3320 bytes). The meaning of FieldA..FieldI depends on ItemType
// (see item_type_table.h). Padding is written as zero; reserved members are kept as read.
struct TItemNodeData
{
    static constexpr int RecordSize = 3320;
    static constexpr int DescriptionLength = 128;
    static constexpr int FieldLength = 255;

    using Field = ShortString<FieldLength>;

    uint8_t Selected; // 1 when the item was selected in the list
    uint8_t Padding1[3];
    int32_t Reserved4;
    int32_t ItemType; // a TItemType code
    ShortString<DescriptionLength> Description;
    Field Reserved141;
    Field FieldA;
    Field FieldB;
    Field FieldC;
    uint8_t Padding1165[3];
    TDateTime DateAdded;  // 0 = none
    TDateTime ExpiryDate; // 0 = none
    int32_t Reserved1184;
    Field FieldD;
    Field FieldE;
    Field FieldF;
    Field FieldG;
    Field FieldH;
    Field FieldI;
    ShortString<128> Reserved2724[4];
    int32_t Reserved3240[15];
    int32_t HotMark; // 1 = marked "hot or important"
    int32_t Reserved3304[4];

    void Normalize()
    {
        std::memset(Padding1, 0, sizeof Padding1);
        std::memset(Padding1165, 0, sizeof Padding1165);
        NormalizeField(Description);
        NormalizeField(Reserved141);
        for (Field *field : {&FieldA, &FieldB, &FieldC, &FieldD, &FieldE, &FieldF, &FieldG, &FieldH, &FieldI})
            NormalizeField(*field);
        for (ShortString<128> &reserved : Reserved2724)
            NormalizeField(reserved);
    }
};

static_assert(offsetof(TItemNodeData, Reserved4) == 4);
static_assert(offsetof(TItemNodeData, ItemType) == 8);
static_assert(offsetof(TItemNodeData, Description) == 12);
static_assert(offsetof(TItemNodeData, Reserved141) == 141);
static_assert(offsetof(TItemNodeData, FieldA) == 397);
static_assert(offsetof(TItemNodeData, FieldB) == 653);
static_assert(offsetof(TItemNodeData, FieldC) == 909);
static_assert(offsetof(TItemNodeData, DateAdded) == 1168);
static_assert(offsetof(TItemNodeData, ExpiryDate) == 1176);
static_assert(offsetof(TItemNodeData, Reserved1184) == 1184);
static_assert(offsetof(TItemNodeData, FieldD) == 1188);
static_assert(offsetof(TItemNodeData, FieldE) == 1444);
static_assert(offsetof(TItemNodeData, FieldF) == 1700);
static_assert(offsetof(TItemNodeData, FieldG) == 1956);
static_assert(offsetof(TItemNodeData, FieldH) == 2212);
static_assert(offsetof(TItemNodeData, FieldI) == 2468);
static_assert(offsetof(TItemNodeData, Reserved2724) == 2724);
static_assert(offsetof(TItemNodeData, Reserved3240) == 3240);
static_assert(offsetof(TItemNodeData, HotMark) == 3300);
static_assert(offsetof(TItemNodeData, Reserved3304) == 3304);
static_assert(sizeof(TItemNodeData) == TItemNodeData::RecordSize);

} // namespace bv
