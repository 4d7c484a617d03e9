/*
 * Turns a logical font record into a canvas font by overwriting a copy of a base font, so whatever
 * the record does not set keeps the base's value.
 */
#include "platform/font_log.h"

namespace bv::platform {

TFont FontFromLogFont(const TLogFont &logFont, const TFont &base)
{
    TFont font = base;
    font.Name = logFont.lfFaceName.left(LF_FACESIZE - 1);
    font.Height = logFont.lfHeight;
    font.Width = logFont.lfWidth;
    font.Style =
        static_cast<TFontStyles>((logFont.lfWeight >= FW_BOLD ? fsBold : 0) | (logFont.lfItalic ? fsItalic : 0) |
                                 (logFont.lfUnderline ? fsUnderline : 0) | (logFont.lfStrikeOut ? fsStrikeOut : 0));
    font.Charset = logFont.lfCharSet;
    // The low two bits hold the pitch and the family bits above are masked off: 0x31 & 3 is 1,
    // fixed pitch.
    switch (logFont.lfPitchAndFamily & 3) {
    case FIXED_PITCH:
        font.Pitch = TFontPitch::fpFixed;
        break;
    case VARIABLE_PITCH:
        font.Pitch = TFontPitch::fpVariable;
        break;
    default:
        font.Pitch = TFontPitch::fpDefault;
    }
    return font;
}

} // namespace bv::platform
