/*
 * Holds section settings that can be reset or copied between objects, plus a list of default
 * numbering levels that is built only when asked for and stays with its own object.
 */
#include "richtext/model/rtf/rtf_section_props.h"

namespace dv {

TDVList<TDVRTFMarkerProperties> *TDVRTFSectionProperties::GetDefaultLevels()
{
    if (!FDefaultLevels) {
        FDefaultLevels = std::make_unique<TDVList<TDVRTFMarkerProperties>>();
        for (int i = 0; i < rtf_DefaultLevelCount; ++i)
            FDefaultLevels->Add(std::make_unique<TDVRTFMarkerProperties>());
    }
    return FDefaultLevels.get();
}

void TDVRTFSectionProperties::Reset()
{
    ColumnCount = 1;
    SectionBreak = 4;
    PageNumberX = 720;
    PageNumberY = 720;
    PageNumberFormat = 0;
    HeaderY = 720;
    FooterY = 720;
    // This destroys the list, so pointers obtained earlier from GetDefaultLevels become invalid;
    // the next call there builds eleven fresh levels.
    FDefaultLevels.reset();
}

void TDVRTFSectionProperties::Assign(const TDVRTFSectionProperties &source)
{
    if (&source == this)
        return;
    ColumnCount = source.ColumnCount;
    SectionBreak = source.SectionBreak;
    PageNumberX = source.PageNumberX;
    PageNumberY = source.PageNumberY;
    PageNumberFormat = source.PageNumberFormat;
}

} // namespace dv
