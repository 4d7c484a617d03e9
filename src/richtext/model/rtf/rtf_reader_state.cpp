#include "richtext/model/rtf/rtf_reader_state.h"

namespace dv {

TDVRTFReaderState::TDVRTFReaderState() = default;

TDVRTFReaderState::~TDVRTFReaderState() = default;

TDVRTFRowProperties *TDVRTFReaderState::GetRowProps()
{
    if (!FRowProps)
        FRowProps = std::make_unique<TDVRTFRowProperties>();
    return FRowProps.get();
}

void TDVRTFReaderState::Reset()
{
    CharProps.Reset(0);
    ParaProps.Reset();
    SectProps.Reset();
    DocProps.Reset();
    FRowProps.reset();
    FieldCode.clear();
    FieldPictureIncluded = false;
    Destination = 0;
    InputState = rtf_is_Normal;
    BorderTarget = rtf_bt_Para;
    DefFontNumber = 0;
    DefFontIndex = -1;
    HFType = 0;
}

void TDVRTFReaderState::Assign(const TDVRTFReaderState &source)
{
    CharProps.Assign(source.CharProps);
    ParaProps.Assign(source.ParaProps);
    SectProps.Assign(source.SectProps);
    DocProps.Assign(source.DocProps);
    if (source.FRowProps)
        GetRowProps()->Assign(*source.FRowProps);
    else
        FRowProps.reset();
    BorderTarget = source.BorderTarget;
    Destination = source.Destination;
    InputState = source.InputState;
    HFType = source.HFType;
}

} // namespace dv
