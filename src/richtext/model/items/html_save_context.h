#pragma once

#include "base/color.h"
#include "richtext/model/base/dv_list.h"

#include <QByteArray>

#include <cstdint>

namespace dv {

class TCustomImageList;
class TGraphic;

// HTML save options: one set passed to both HTML writers and to every item that writes its own HTML.
constexpr uint16_t dvsoOverrideImages = 0x0001;     // an existing picture file may be overwritten
constexpr uint16_t dvsoFirstOnly = 0x0002;          // only the head
constexpr uint16_t dvsoMiddleOnly = 0x0004;         // only the body contents
constexpr uint16_t dvsoLastOnly = 0x0008;           // only the tail
constexpr uint16_t dvsoNoDefaultFont = 0x0010;      // font tags: no font tag of text style 0 around the body
constexpr uint16_t dvsoNoBorderAttribute = 0x0020;  // images: "border=0"
constexpr uint16_t dvsoImageSizes = 0x0040;         // images: their sizes
constexpr uint16_t dvsoUseStyleSheets = 0x0080;     // items: style-sheet attributes; font tags: page breaks
constexpr uint16_t dvsoUseCheckpointNames = 0x0100; // named checkpoints become anchors with their names
constexpr uint16_t dvsoListMarkers = 0x0200;        // list paragraphs as ordinary paragraphs with their markers
constexpr uint16_t dvsoInlineCSS = 0x0400;          // CSS: style attributes instead of a style sheet
constexpr uint16_t dvsoDefault0Style = 0x0800;      // CSS: style 0 gets classes too
constexpr uint16_t dvsoUseItemImageFileNames = 0x1000;
constexpr uint16_t dvsoXHTML = 0x2000;
constexpr uint16_t dvsoUTF8 = 0x4000;

// A picture an HTML page shows for a bullet, a hot spot or a list marker, saved once per page.
struct TDVHTMLBulletInfo
{
    QByteArray FileName;
    bv::TColor BackColor = bv::clNone;
    const TCustomImageList *ImageList = nullptr;
    int32_t ImageIndex = 0;
    // nullptr for an image of an image list.
    const TGraphic *Graphic = nullptr;
};
using TDVHTMLBulletList = TDVList<TDVHTMLBulletInfo>;

// What one HTML write hands to every item that writes its own HTML (and a table to its cells' writers).
struct TDVHTMLSaveContext
{
    // The folder of the page; pictures are saved there.
    QByteArray Path;
    // The beginning of picture file names: relative to Path unless it is an absolute path.
    QByteArray ImagePrefix;
    // The running number of saved pictures.
    int ImageNumber = 0;
    uint16_t Options = 0;
    // The CSS writer is writing (XHTML is possible there).
    bool CSS = false;
    // The background colour of the paragraph being written.
    bv::TColor BackgroundColor = bv::clNone;
    // The pictures of bullets, hot spots and markers saved for this page; set by the writer for the call.
    TDVHTMLBulletList *Bullets = nullptr;
};

} // namespace dv
