#pragma once

#include "platform/font.h"
#include "richtext/model/streaming/persistent.h"

#include <QString>

namespace dv {

// The font of the text markers of a list level (bullets and numbers): a canvas font that starts as Arial,
// 8 points, and streams itself as a nested object of its level.
class TDVMarkerFont : public TDVPersistent, public bv::platform::TFont
{
public:
    static constexpr int DefaultSize = 8;

    TDVMarkerFont();

    QString ClassName() const override { return QStringLiteral("TDVMarkerFont"); }
    // Charset, Color, Name (unless exactly "Arial"), Style, Height (unless the size is 8).
    const TDVPropertyTable *PropertyTable() const override;

    // From another marker font: every font property; anything else raises EConvertError.
    void Assign(const TDVPersistent &source) override;
    // Takes every property of a canvas font.
    void AssignFont(const bv::platform::TFont &source) { static_cast<bv::platform::TFont &>(*this) = source; }
};

// Size 8, colour clWindowText, charset 1, no style and the name Arial in any case.
bool IsDefaultMarkerFont(const bv::platform::TFont &font);
// Equal Height, Style, colour and charset, and names equal ignoring case.
bool SameMarkerFont(const bv::platform::TFont &a, const bv::platform::TFont &b);

} // namespace dv
