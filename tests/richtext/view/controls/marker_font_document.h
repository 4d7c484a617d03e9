#pragma once

#include "platform/font.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"

#include <memory>

namespace dv_test {

// A list whose marker font and item text differ: what the number of a list item looks like in other programs.
struct MarkerFontCase
{
    const char *Name;
    // The level's marker font: DejaVu Sans 10 points (the size and face of text style 0) with these styles
    // (bv::platform::fs* bits) and this colour.
    int MarkerStyles;
    bv::TColor MarkerColor;
    // The text style of the items' text (0 normal, 1 bold in the fixture's sheet).
    int ItemStyle;
};

// The marker fonts and item texts the writers are tried with: bold, italic and coloured markers, and a plain
// marker before bold text.
inline const MarkerFontCase MarkerFontCases[] = {
    {"bold marker, plain text", bv::platform::fsBold, bv::clWindowText, 0},
    {"plain marker, bold text", 0, bv::clWindowText, 1},
    {"italic underlined marker", bv::platform::fsItalic | bv::platform::fsUnderline, bv::clWindowText, 0},
    {"red marker, bold text", 0, 0x0000FF, 1},
};

// One numbered list of one level in the case's marker font, holding two items.
inline void FillMarkerFontDocument(dv::TDVStyle &style, dv::TCustomDVData &data, const MarkerFontCase &c)
{
    dv::TDVListLevel &level = *style.ListStyles().Add()->Levels.Add();
    level.SetListType(dv::dvlstDecimal);
    level.SetFormatString("%0:s.");
    level.SetLeftIndent(24);
    dv::TDVMarkerFont &font = level.GetFont();
    font.Name = QStringLiteral("DejaVu Sans");
    font.SetSize(10);
    font.Style = static_cast<bv::platform::TFontStyles>(c.MarkerStyles);
    font.Color = c.MarkerColor;
    for (const char *text : {"first item", "second item"}) {
        auto marker = std::make_unique<dv::TDVMarkerItemInfo>(&data, style.ListStyles().Count() - 1, 0, 1, false);
        data.AddItem(QByteArray(), std::move(marker));
        data.AddMarkerToList(data.GetItemCount() - 1);
        data.AddTextItem(text, c.ItemStyle, -1);
    }
}

} // namespace dv_test
