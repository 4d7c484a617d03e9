#pragma once

namespace bv {

// The version the program shows: in the login window ("Brimvane v. 2.10") and in the About box
// ("Brimvane 2.10"). One text, so the two always agree.
inline constexpr char ProductVersion[] = "2.10";

} // namespace bv
