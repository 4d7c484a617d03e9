#pragma once

#include "richtext/model/items/store_sub_dv_data.h"

#include <cstdint>
#include <memory>

namespace dv {

// The place of a cell document in its table: the row and column of the cell's top-left slot.
class TDVTableStoreSubDVData : public TDVStoreSubDVData
{
public:
    TDVTableStoreSubDVData(int row, int col) : Row(row), Col(col) {}

    int32_t Row;
    int32_t Col;

    std::unique_ptr<TDVStoreSubDVData> Duplicate() const override
    {
        return std::make_unique<TDVTableStoreSubDVData>(Row, Col);
    }
    // Row-major order; a place of another kind compares equal.
    int Compare(const TDVStoreSubDVData &other) const override
    {
        const auto *place = dynamic_cast<const TDVTableStoreSubDVData *>(&other);
        if (place == nullptr)
            return 0;
        return Row != place->Row ? Row - place->Row : Col - place->Col;
    }
};

} // namespace dv
