#pragma once

namespace dv {

// The NT platform flag: true when the wide-character measuring, upper-casing and caret calls may be used.
// Every platform this library runs on has them, so it starts true; a host may clear it before the library
// is used to get the single-byte paths.
extern bool DVIsNTPlatform;

} // namespace dv
