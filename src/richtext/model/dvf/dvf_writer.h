#pragma once

#include "base/color.h"

class QIODevice;

namespace dv {

class TCustomDVData;
class TDVBackground;
class TDVCPInfo;
class TDVLayoutInfo;

// Writes document (kind 0) or its selection (kind 1) as the native format at the stream's position:
// version record, optional background, style and property blocks, layout, then the items. False when an
// exception ended the writing (what was written stays); an empty document writes nothing and answers true.
bool WriteDVF(TCustomDVData &document, QIODevice &stream, int kind, const TDVLayoutInfo *layout,
              const TDVBackground *background, bv::TColor color);
// The same with the kind of the whole document or of the selection.
bool SaveDVF(TCustomDVData &document, QIODevice &stream, bool selectionOnly, const TDVLayoutInfo *layout,
             const TDVBackground *background, bv::TColor color);
// A table cell's "Data" form: a 32-bit byte count, then the content document without background record
// (dvfoSaveBack is switched off meanwhile). The stream must be seekable; it is left after the data.
void WriteDVFBlock(TCustomDVData &document, QIODevice &stream);
// The checkpoint record of checkpoint (nothing for nullptr) and its name line.
void WriteDVFCheckpoint(QIODevice &stream, bool stringTags, const TDVCPInfo *checkpoint);

} // namespace dv
