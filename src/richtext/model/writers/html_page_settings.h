#pragma once

#include "base/color.h"

#include <QByteArray>

namespace dv {

class TDVBackground;

// The page an HTML writer produces around a document.
struct TDVHTMLPageSettings
{
    QByteArray Title;
    // The page colour; clNone for none.
    bv::TColor Color = bv::clNone;
    // Page margins in pixels.
    int LeftMargin = 0;
    int TopMargin = 0;
    int RightMargin = 0;
    int BottomMargin = 0;
    // The view's background; nullptr for none.
    const TDVBackground *Background = nullptr;
    // CSS writer: CSS added to the page's style element after the generated sheet.
    QByteArray ExtraStyles;
    // CSS writer: a style sheet file linked instead of the generated sheet.
    QByteArray ExternalCSS;
    // CSS writer: prefix of generated anchor names; empty for "DocViewCheckpoint".
    QByteArray CheckpointPrefix;
    // The items written: a kind of TCustomDVData::GetSaveRange (0 the whole document; one printed page ...).
    int RangeKind = 0;
};

} // namespace dv
