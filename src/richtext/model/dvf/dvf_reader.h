#pragma once

#include "base/color.h"

#include <cstdint>

class QIODevice;

namespace dv {

class TCustomDVData;
class TDVBackground;
class TDVLayoutInfo;

// How a reading treats the style blocks of a stream (the document's read modes): skip them, map every read
// style onto the closest existing one, or reuse equal styles and add the others.
constexpr uint8_t dvf_sIgnore = 0;
constexpr uint8_t dvf_sInsertMap = 1;
constexpr uint8_t dvf_sInsertMerge = 2;

struct TDVFReadResult
{
    // Index of the first inserted item.
    int InsertPos = 0;
    // Items inserted after the first.
    int ItemCount = 0;
    // What the editor's insertion of the first item gave back.
    bool FirstItemFlag = false;
};

// Reads the native format from the stream's position to its end into document at insertPos (cut to the
// item count). The whole stream is parsed and checked first - every count and length against what is left
// of the input - and the document is changed only when that succeeded: invalid input raises EDocViewError
// ("Invalid DVF format" unless a more specific message applies) and leaves the document, its style sheet,
// layout, background and colour as they were. With loadMode the document's content is replaced (its items
// cleared, style blocks replace the sheet's collections, layout and document properties are taken);
// otherwise the items are inserted and read styles are merged and mapped.
// False (nothing changed) when the editor's insertion refused the first item. With clearFirst the
// document is emptied once the stream has proved valid.
bool ReadDVF(TCustomDVData &document, QIODevice &stream, int insertPos, TDVLayoutInfo *layout,
             TDVBackground *background, bv::TColor &color, bool editing, bool loadMode, TDVFReadResult &result,
             bool clearFirst);

// The document operations: false for a stream that is not valid (the document is left unchanged).
bool LoadDVF(TCustomDVData &document, QIODevice &stream, bv::TColor &color, TDVLayoutInfo *layout,
             TDVBackground *background);
bool ReadDVFAt(TCustomDVData &document, QIODevice &stream, int insertPos, bool loadMode, TDVLayoutInfo *layout,
               TDVBackground *background, bv::TColor &color);
// A table cell's "Data" form: a 32-bit byte count and that much DVF, loaded while the document's state
// holds dvstLoadingBlock. A count beyond the stream is invalid.
bool ReadDVFBlock(TCustomDVData &document, QIODevice &stream);

} // namespace dv
