#pragma once

#include "richtext/model/base/dv_list.h"
#include "richtext/model/rtf/rtf_marker_props.h"

#include <cstdint>
#include <memory>

namespace dv {

// Section properties of a group.
class TDVRTFSectionProperties
{
public:
    // Levels 1-9, the body level (10) and the bullet level (11) of section-wide old-style numbering.
    static constexpr int rtf_DefaultLevelCount = 11;

    TDVRTFSectionProperties() { Reset(); }
    TDVRTFSectionProperties(const TDVRTFSectionProperties &) = delete;
    TDVRTFSectionProperties &operator=(const TDVRTFSectionProperties &) = delete;

    int32_t ColumnCount = 1;
    uint8_t SectionBreak = 4;  // 0 none, 1 column, 2 even page, 3 odd page, 4 page
    int32_t PageNumberX = 720; // twips
    int32_t PageNumberY = 720;
    uint8_t PageNumberFormat = 0; // 0 decimal, 1 upper roman, 2 lower roman, 3 upper letter, 4 lower letter
    int32_t HeaderY = 720;        // twips; holds for the whole read
    int32_t FooterY = 720;

    // The eleven default levels, created on first use.
    TDVList<TDVRTFMarkerProperties> *GetDefaultLevels();
    bool HasDefaultLevels() const { return FDefaultLevels != nullptr; }

    void Reset();
    // Everything but the header and footer distances and the default numbering levels. Like the
    // distances, the levels hold across groups until the next reset: they are always given in a group
    // of their own, and copying them back at its end would lose them.
    void Assign(const TDVRTFSectionProperties &source);

private:
    std::unique_ptr<TDVList<TDVRTFMarkerProperties>> FDefaultLevels;
};

// Document properties (paper, margins, first page number).
class TDVRTFDocProperties
{
public:
    // Which of the paper's properties the document gave (bits of Given); the others keep their reset values.
    enum TGiven : uint8_t {
        rtf_dp_PaperWidth = 1,
        rtf_dp_PaperHeight = 2,
        rtf_dp_LeftMargin = 4,
        rtf_dp_TopMargin = 8,
        rtf_dp_RightMargin = 16,
        rtf_dp_BottomMargin = 32,
        rtf_dp_Landscape = 64,
    };

    int32_t PaperWidth = 12240; // twips
    int32_t PaperHeight = 15480;
    int32_t LeftMargin = 1800;
    int32_t TopMargin = 1440;
    int32_t RightMargin = 1800;
    int32_t BottomMargin = 1440;
    int32_t PageNumberStart = 1;
    bool FacingPages = false;
    bool Landscape = false;
    uint8_t Given = 0;

    bool IsGiven(TGiven property) const { return (Given & property) != 0; }
    void Reset() { *this = TDVRTFDocProperties(); }
    void Assign(const TDVRTFDocProperties &source) { *this = source; }
};

} // namespace dv
