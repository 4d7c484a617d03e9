#pragma once

#include <memory>

namespace dv {

class TGraphic;
class TMetafile;

// A new metafile holding a graphic drawn over width x height pixels (at least 1 x 1), shown mmWidth x
// mmHeight hundredths of a millimetre; an enhanced metafile or a Windows one. nullptr when the sizes give
// no metafile.
std::unique_ptr<TMetafile> DrawIntoMetafile(const TGraphic &graphic, int width, int height, int mmWidth, int mmHeight,
                                            bool enhanced);

// A Windows metafile of the same picture and size as a metafile: its records played into a recorder of
// the older format.
std::unique_ptr<TMetafile> CopyToWindowsMetafile(const TMetafile &metafile);

} // namespace dv
