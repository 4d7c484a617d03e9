#pragma once

#include "base/code_page.h"
#include "richtext/model/text/text_run_widths.h"
#include "richtext/view/format/word_context.h"

#include <QByteArray>
#include <cstdint>

namespace bv::platform {
class Canvas;
}

namespace dv {

// A run of an item's text as the line builder fits it onto a line: the text as shown (capitals, soft hyphens
// as U+200B) and as stored (soft hyphens as U+00AD), both the same length, with the item options that tell
// whether they are raw Unicode.
struct TDVTextRun
{
    const QByteArray *Display = nullptr;
    const QByteArray *Stored = nullptr;
    uint8_t ItemOptions = 0;
    // The characters of 8-bit text of a multi-byte code page, which a line never parts; nullptr when every byte
    // is one.
    const bv::TCodePageText *Characters = nullptr;
    // The letters of the words the run shares with the items beside it, which shape its first and last words.
    TDVWordContext Context;
    // The stored text may hold characters that read right to left (false: it holds none), so that only the
    // lines of such text are searched for them.
    bool MayReadRightToLeft = false;
    // The widths of pieces of the text, from the shown text measured once for the run's font.
    mutable TTextRunWidths Widths;

    bool Unicode() const;
    int Length() const;
    // Code unit (Unicode) or byte of the stored or shown text at 1-based position index.
    char16_t StoredAt(int index) const;
    char16_t DisplayAt(int index) const;
    bool IsSpaceAt(int index) const;
    // The shown character at index belongs to the character cluster of the one before it (a combining mark, a
    // low surrogate): no line may break before it. False past the end.
    bool ContinuesClusterAt(int index) const;
    // Width on the canvas's current font of count shown characters from 1-based position first (zero-width
    // characters take no room): the difference of the pen positions of the whole text measured once (TTextRunWidths),
    // as wide as the characters measured alone where first begins a word.
    int Width(const bv::platform::Canvas &canvas, int first, int count) const;
};

// How the characters of a run are fitted.
struct TDVFitOptions
{
    // The paragraph does not wrap: every character fits.
    bool NoWrap = false;
    // Measure with the device's text-fit call (a printer target) instead of searching between measured
    // prefixes.
    bool UseTextFit = false;
    // Width of the style's hyphen, added to a prefix that ends with a soft hyphen.
    int HyphenWidth = 0;
};

// How many of the count characters of run from 1-based position first fit into avail pixels. The search
// interpolates between measured prefixes; a prefix that ends with a soft hyphen is measured with the hyphen
// it would show; a soft hyphen cannot begin the part that does not fit (one character less fits); the
// count never ends inside a surrogate pair, before a combining mark or inside a multi-byte character. Where all
// count characters fit as measured together (without a hyphen), *width, when given, becomes their width
// (run.Width of them), so that the caller need not measure them again; otherwise -1.
int FitCharacters(const bv::platform::Canvas &canvas, const TDVTextRun &run, int first, int count, int avail,
                  const TDVFitOptions &options, int *width = nullptr);

// Where a line that takes fit of the count characters from first may break: the 1-based position (relative to
// first) of the last character that stays on the line, or 0 when there is no break. Unicode text follows the
// line-breaking pairs; single-byte text breaks at the last space among the first fit + 1 characters (fit when
// that is the end). With trimSpace, a space right after the fitting part counts as a break when more
// characters follow it or nextContinues (the next item continues the line).
int FindBreak(const TDVTextRun &run, int first, int count, int fit, bool trimSpace, bool nextContinues);

// The characters of one whole character cluster from 1-based position first (a surrogate pair, a base with its
// combining marks, the bytes of a multi-byte character), at most count.
int ClusterLength(const TDVTextRun &run, int first, int count);

// U+00AD, the soft hyphen as it is stored.
constexpr char16_t SoftHyphen = 0x00AD;

} // namespace dv
