#pragma once

#include "caret_test_fixture.h"
#include "item_shape.h"

#include <QByteArray>

#include <string>
#include <vector>

namespace dv_test {

// An editing document with a caret host for the insertion tests: the items as a shape, and a start with one
// paragraph per text and the caret at an item position.
class InsertFixture : public CaretFixture
{
protected:
    std::string Shape() { return ItemShape(Edit()); }
    void Start(const std::vector<QByteArray> &texts, int itemNo, int offs)
    {
        Fill(texts);
        PutCaret(itemNo, offs);
    }
};

} // namespace dv_test
