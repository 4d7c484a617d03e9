#pragma once

#include <QString>

#include <memory>

namespace dv {

class TGraphic;
struct TGraphicClass;

// Loads a picture file the way the class library's picture loader does: the graphic class comes from the
// extension (bmp, jpg/jpeg/jpe/jfif, ico, wmf/emf; png into pngClass when one is given), the file is read into a
// graphic of that class, and the result is a new graphic of the class (through the factory hook) assigned
// from it. Only regular files up to a size limit are opened. nullptr when the extension is not a picture's
// or the file cannot be read as one.
std::unique_ptr<TGraphic> LoadPictureFile(const QString &fileName, const TGraphicClass *pngClass);

} // namespace dv
