#pragma once

// The names under which streamed style sheets keep the values of the enums and sets that text styles,
// paragraph styles and list levels share, spelled as the stored files spell them.
namespace dv {

inline constexpr const char *BiDiModeNames[] = {"dvbdUnspecified", "dvbdLeftToRight", "dvbdRightToLeft"};
inline constexpr const char *FontStyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

} // namespace dv
