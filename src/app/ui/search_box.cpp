#include "app/ui/search_box.h"

namespace bv {

void TSearchBox::DropDown()
{
    if (Count() == 0) {
        CloseUp();
        return;
    }
    kit::TnoltComboBox::DropDown();
}

} // namespace bv
