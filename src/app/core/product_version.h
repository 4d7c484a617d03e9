#pragma once

namespace bv {

// The version the About box shows ("Brimvane 2.10"). The login window's picture carries its own,
// shorter label.
inline constexpr char ProductVersion[] = "2.10";

} // namespace bv
