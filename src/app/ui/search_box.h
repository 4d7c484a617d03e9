#pragma once

#include "kit/nolt_combo_box.h"

namespace bv {

// The search box of the search toolbar: a kit combo box whose list is the search history. With
// no history there is nothing to choose, so the list does not open as an empty box.
class TSearchBox : public kit::TnoltComboBox
{
    Q_OBJECT

public:
    using kit::TnoltComboBox::TnoltComboBox;

    void DropDown() override;
};

} // namespace bv
