#pragma once

#include <cstdint>

namespace dv {

// Line-break classes of the Unicode line-breaking algorithm, numbered as the break pair table counts them.
enum TDVLineBreakClass : uint8_t {
    lbOP, // opening punctuation
    lbCL, // closing punctuation
    lbQU, // quotation
    lbGL, // glue (non-breaking)
    lbNS, // non-starter
    lbEX, // exclamation and interrogation
    lbSY, // symbol allowing a break after
    lbIS, // infix separator
    lbPR, // prefix
    lbPO, // postfix
    lbNU, // numeric
    lbAL, // alphabetic, and every code unit not classed otherwise (the space among them)
    lbID, // ideographic
    lbIN, // inseparable
    lbHY, // hyphen
    lbBA, // break after
    lbBB, // break before
    lbB2, // break before and after
    lbZW, // zero width space
    lbCM, // combining mark
};

TDVLineBreakClass UnicodeLineBreakClass(char16_t unit);

// Where a line of UTF-16 text may end, searching back from index, the 0-based index of the first character
// that no longer fits: the index of the last character that stays on the line (spaces after a break
// opportunity stay on the line, but never index itself), or -1 when there is no break. atEnd tells that
// index is the last character of the text.
int FindUnicodeBreak(const char16_t *text, int index, bool atEnd);

} // namespace dv
