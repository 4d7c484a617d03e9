#include "richtext/model/text/nt_platform.h"

namespace dv {

bool DVIsNTPlatform = true;

} // namespace dv
