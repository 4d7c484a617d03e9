#pragma once

#include <QByteArray>

#include <cstdint>

namespace bv::platform {
struct TFont;
}

namespace dv {

class TCustomDVFontInfo;

// How font tags describe a font against a base font.
enum class THTMLFontTags : uint8_t {
    Absolute, // everything about the font
    Relative, // only what differs from the base
    // Only what differs from the base, but never the face (list markers whose face the page cannot show).
    RelativeWithoutFace,
};

// The font tags that open and close text of text style font on a page whose text is in text style base (text
// style 0). Face names are written in the system code page, or in UTF-8 under the UTF-8 option.
QByteArray HTMLOpenFontTags(const TCustomDVFontInfo &font, const TCustomDVFontInfo &base, THTMLFontTags kind,
                            uint16_t options);
QByteArray HTMLCloseFontTags(const TCustomDVFontInfo &font, const TCustomDVFontInfo &base, THTMLFontTags kind);

// The same for the font of a list marker against the text style of its paragraph (always relative).
QByteArray HTMLOpenMarkerFontTags(const bv::platform::TFont &font, const TCustomDVFontInfo &base, bool withFace,
                                  uint16_t options);
QByteArray HTMLCloseMarkerFontTags(const bv::platform::TFont &font, const TCustomDVFontInfo &base, bool withFace);

// The font of a list marker as CSS declarations joined by blanks; withFamily adds its family (symbol fonts
// name fonts that hold the symbols as Unicode characters).
QByteArray HTMLMarkerFontCSS(const bv::platform::TFont &font, bool withFamily, bool utf8);

// A browser draws a list item's number or bullet in the font of the <li> element, and the item's text inherits
// from that element too. ItemCSS puts the marker's weight, style, size, family and colour on the <li>: against
// base, the font the text around the list has, only what differs; without a base (text that states its whole
// font itself) everything. ContentCSS gives the text inside the item back what ItemCSS changed, for a span around
// it; empty without a base. Underlines stay off the <li>: no child could take them away from its text.
struct THTMLListItemFont
{
    QByteArray ItemCSS;
    QByteArray ContentCSS;
};
THTMLListItemFont HTMLListItemFont(const bv::platform::TFont &marker, const TCustomDVFontInfo *base, bool utf8);

} // namespace dv
