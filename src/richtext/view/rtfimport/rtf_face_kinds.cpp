/*
 * Walks the font table of an RTF file that has been read and hands the font engine a family and a
 * pitch for each face. Numbers outside the known ones turn into neutral values, so an odd table
 * entry is passed on as "don't care" instead of failing.
 */
#include "richtext/view/rtfimport/rtf_face_kinds.h"

#include "platform/face_kind.h"
#include "richtext/model/rtf/rtf_font_table.h"
#include "richtext/view/rtfimport/rtf_style_matching.h"

namespace dv {

namespace {

using bv::platform::TFontFamilyKind;
using bv::platform::TFontPitch;

// The reader's family numbers: 1 roman, 2 swiss, 3 modern, 4 script, 5 decor; the others say nothing of
// the look.
TFontFamilyKind FamilyKindOf(uint8_t family)
{
    switch (family) {
    case 1:
        return TFontFamilyKind::ffRoman;
    case 2:
        return TFontFamilyKind::ffSwiss;
    case 3:
        return TFontFamilyKind::ffModern;
    case 4:
        return TFontFamilyKind::ffScript;
    case 5:
        return TFontFamilyKind::ffDecorative;
    default:
        return TFontFamilyKind::ffDontCare;
    }
}

TFontPitch PitchOf(uint8_t pitch)
{
    switch (pitch) {
    case 1:
        return TFontPitch::fpFixed;
    case 2:
        return TFontPitch::fpVariable;
    default:
        return TFontPitch::fpDefault;
    }
}

} // namespace

void RememberRTFFaceKinds(const TDVRTFFontList &fonts)
{
    for (int i = 0; i < fonts.Count(); ++i) {
        const TDVRTFFont &font = *fonts.GetFont(i);
        // The face is registered under the name RTFFontName makes from name and charset, not under
        // the raw name of the table.
        bv::platform::RememberFaceKind(RTFFontName(font.Name, font.Charset),
                                       {FamilyKindOf(font.Family), PitchOf(font.Pitch)});
    }
}

} // namespace dv
