/*
 * Resets and copies the state of an RTF group, sharing the row definition until one state has to
 * write. Assign may leave two states on one row record, and GetRowProps splits them before
 * returning a writable pointer. Row changes made any other way would show in both.
 */
#include "richtext/model/rtf/rtf_reader_state.h"

namespace dv {

TDVRTFReaderState::TDVRTFReaderState() = default;

TDVRTFReaderState::~TDVRTFReaderState() = default;

TDVRTFRowProperties *TDVRTFReaderState::GetRowProps()
{
    if (!FRowProps) {
        FRowProps = std::make_shared<TDVRTFRowProperties>();
    } else if (FRowProps.use_count() > 1) {
        // At a count of 2 the other holder keeps the old record and drops to 1, so its next call
        // copies nothing.
        auto own = std::make_shared<TDVRTFRowProperties>();
        own->AssignAll(*FRowProps);
        FRowProps = std::move(own);
    }
    return FRowProps.get();
}

void TDVRTFReaderState::Reset()
{
    CharProps.Reset(0);
    ParaProps.Reset();
    SectProps.Reset();
    DocProps.Reset();
    // Drops only this state's reference; a state sharing the record keeps it.
    FRowProps.reset();
    FieldCode.clear();
    FieldPictureIncluded = false;
    FieldPicture.reset();
    Destination = 0;
    InputState = rtf_is_Normal;
    BorderTarget = rtf_bt_Para;
    DefFontNumber = 0;
    DefFontIndex = -1;
    HFType = 0;
    UCValue = 1;
}

void TDVRTFReaderState::Assign(const TDVRTFReaderState &source)
{
    CharProps.Assign(source.CharProps);
    ParaProps.Assign(source.ParaProps);
    SectProps.Assign(source.SectProps);
    DocProps.Assign(source.DocProps);
    if (!source.FRowProps) {
        FRowProps.reset();
    } else if (source.FRowProps != FRowProps) {
        // The copy keeps this state's percent and header flags and clears those of the cells; the
        // source is shared whenever that changes nothing.
        const bool widthInPercent = FRowProps && FRowProps->WidthInPercent;
        const bool heading = FRowProps && FRowProps->Heading;
        // A state without a record counts as false for both flags, so a source with Heading set is
        // then copied, not shared.
        if (source.FRowProps->WidthInPercent == widthInPercent && source.FRowProps->Heading == heading &&
            !source.FRowProps->HasCellsInPercent()) {
            FRowProps = source.FRowProps;
        } else {
            auto own = std::make_shared<TDVRTFRowProperties>();
            own->WidthInPercent = widthInPercent;
            own->Heading = heading;
            own->Assign(*source.FRowProps);
            FRowProps = std::move(own);
        }
    }
    BorderTarget = source.BorderTarget;
    Destination = source.Destination;
    InputState = source.InputState;
    HFType = source.HFType;
    UCValue = source.UCValue;
}

} // namespace dv
