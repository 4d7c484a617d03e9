#pragma once

#include "base/color.h"

#include <QByteArray>

namespace dv {

class TCustomDVData;
class TCustomImageList;
class TDVBackground;
class TGraphic;
struct TDVHTMLSaveContext;

// The save format of pictures written beside an HTML page.
constexpr int dvhtmlSaveBitmap = 0;
constexpr int dvhtmlSaveJPEG = 1;

// The extension of a picture file: the graphic's own for a class the host keeps in its own format (see
// HTMLGraphicFormats), else ".jpg" for JPEG and ".bmp" for a bitmap.
QByteArray HTMLPictureExtension(const TGraphic &graphic, int saveFormat);

// Saves the picture as a file beside the page under a unique name and returns its location relative to the
// page (the folder part of the image prefix and the file name). A class the host keeps in its own format and a
// JPEG picture saved as JPEG save themselves; any other picture is drawn on backgroundColor (clNone: white) and
// saved as JPEG or bitmap. Raises EDocViewError when the file cannot be written.
QByteArray SaveHTMLPictureFile(TCustomDVData &document, const TGraphic &graphic, int saveFormat,
                               bv::TColor backgroundColor, TDVHTMLSaveContext &context);

// The location of the page background's picture (empty without one): the host's picture-location hook for
// item -1, else the picture saved as JPEG; in page form (MakeHTMLPath).
QByteArray SaveHTMLBackgroundImage(TCustomDVData &document, const TDVBackground &background, bv::TColor color,
                                   TDVHTMLSaveContext &context);

// The location (in page form) of an image of an image list, or of a picture when imageList is nullptr, drawn
// on backColor: saved once per page, the context's bullet list remembering the files written. Empty for an
// index outside the list.
QByteArray SaveBulletImage(TCustomDVData &document, const TCustomImageList *imageList, int imageIndex,
                           const TGraphic *picture, bv::TColor backColor, TDVHTMLSaveContext &context);

} // namespace dv
