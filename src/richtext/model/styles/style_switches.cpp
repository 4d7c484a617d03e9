/*
 * Defines the style switches with their startup values.
 */
#include "richtext/model/styles/style_switches.h"

namespace dv {

bool StyleNamesMatter = false;
bool MergedStylesNotStandard = true;
// 15 = 1 + 2 + 4 + 8.
uint8_t SpecialCharacterDisplay = 15;

} // namespace dv
