#pragma once

#include <QPageLayout>

namespace dv {

class TDVRTFDocProperties;

// The page an RTF document asks to be printed on: its paper (\paperw, \paperh), orientation (\landscape, or paper
// wider than high) and margins (\margl, \margt, \margr, \margb), each taken from fallback where the document
// gives none or gives one no paper can have (a side under an inch or over 200 inches, margins that leave no
// room). The paper is matched to a standard size where it is one, so that a print dialog names it.
QPageLayout RTFPageLayout(const TDVRTFDocProperties &document, const QPageLayout &fallback);

} // namespace dv
