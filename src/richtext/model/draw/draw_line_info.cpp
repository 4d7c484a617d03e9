#include "richtext/model/draw/draw_line_info.h"

namespace dv {

TDVDrawLineInfo::TDVDrawLineInfo(int32_t left, int32_t top, int32_t width, int32_t height, int32_t itemNo,
                                 bool fromNewLine)
{
    // The virtual setters of a derived class are not reached from here; derived constructors that need
    // them call them again.
    TDVDrawLineInfo::SetData(left, top, itemNo, fromNewLine);
    TDVDrawLineInfo::SetSize(width, height);
}

void TDVDrawLineInfo::SetData(int32_t left, int32_t top, int32_t itemNo, bool fromNewLine)
{
    Left = left;
    Top = top;
    ItemNo = itemNo;
    FromNewLine = fromNewLine;
}

void TDVDrawLineInfo::SetSize(int32_t width, int32_t height)
{
    Width = width;
    Height = height;
}

bool TDVDrawLineInfo::StartParts()
{
    return false;
}

bool TDVDrawLineInfo::CanBreakAt(int32_t)
{
    return false;
}

bool TDVDrawLineInfo::BreakLastPartAt(int32_t)
{
    return false;
}

} // namespace dv
