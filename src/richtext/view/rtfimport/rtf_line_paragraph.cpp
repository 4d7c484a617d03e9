/*
 * Recognises a horizontal line in the reader's current group state and turns its bottom border
 * into a break item. The state is read afresh on each call, so the paragraph's properties must
 * still be current when the run is handled.
 */
#include "richtext/view/rtfimport/rtf_line_paragraph.h"

#include "base/delphi_math.h"
#include "richtext/model/items/kinds/break_item_info.h"
#include "richtext/model/rtf/rtf_border.h"
#include "richtext/model/rtf/rtf_color_table.h"

#include <algorithm>

namespace dv {

namespace {

constexpr int LineTextPoints = 3;
constexpr int BottomSide = 3;

// A side that is missing and one whose border type is 0 both count as not shown.
bool SideShown(const TDVRTFParaBorder &border, int side)
{
    const TDVRTFBorderSide *found = border.FindSide(side);
    return found != nullptr && found->BorderType != 0;
}

} // namespace

bool IsLineParagraph(const TDVRTFReader &reader)
{
    const TDVRTFReaderState &state = reader.GroupState();
    const TDVRTFParaBorder *border = state.ParaProps.Border();
    if (border == nullptr || state.CharProps.Size != LineTextPoints || !SideShown(*border, BottomSide))
        return false;
    for (int side = 0; side < BottomSide; ++side)
        if (SideShown(*border, side))
            return false;
    return true;
}

std::unique_ptr<TDVBreakItemInfo> LineOfParagraph(const TDVRTFReader &reader, bool emptyRun, TDVRTFPosition position,
                                                  TCustomDVData *owner)
{
    // Passing this check also guarantees that the border and its bottom side exist, so the
    // dereferences below need no null test.
    if (!emptyRun || position != rtf_ts_NewPara || !IsLineParagraph(reader))
        return nullptr;
    const TDVRTFBorderSide &bottom = *reader.GroupState().ParaProps.Border()->FindSide(BottomSide);
    auto line = std::make_unique<TDVBreakItemInfo>(owner);
    const int pixelsPerInch = reader.PixelsPerInch > 0 ? reader.PixelsPerInch : 96;
    // Border widths are in twips, 1440 to the inch: 30 at 96 pixels per inch gives 2. The clamp
    // keeps hairlines at 1 pixel and stops the cast to a byte from wrapping.
    line->LineWidth = static_cast<uint8_t>(std::clamp(bv::Round(bottom.Width * pixelsPerInch / 1440.0), 1, 255));
    // The automatic colour is the line's own default: the colour of the text.
    line->Color = bottom.Color == TDVRTFColorList::rtf_DefaultColor ? bv::clNone : bottom.Color;
    // The source paragraph's own formatting is not carried over.
    line->ParaNo = 0;
    return line;
}

} // namespace dv
