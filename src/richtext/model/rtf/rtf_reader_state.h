#pragma once

#include "richtext/model/draw/graphic.h"

#include "richtext/model/rtf/rtf_char_props.h"
#include "richtext/model/rtf/rtf_para_props.h"
#include "richtext/model/rtf/rtf_row_props.h"
#include "richtext/model/rtf/rtf_section_props.h"

#include <QByteArray>

#include <cstdint>
#include <memory>

namespace dv {

// Where the border keywords point.
enum TDVRTFBorderTarget : uint8_t { rtf_bt_Para = 0, rtf_bt_Row = 1, rtf_bt_Cell = 2 };

// The input state of a group.
enum TDVRTFInputState : uint8_t { rtf_is_Normal = 0, rtf_is_Binary = 1, rtf_is_Hex = 2 };

// The state of one RTF group: the reader keeps a current one and a saved copy per open group.
class TDVRTFReaderState
{
public:
    TDVRTFReaderState();
    TDVRTFReaderState(const TDVRTFReaderState &) = delete;
    TDVRTFReaderState &operator=(const TDVRTFReaderState &) = delete;
    ~TDVRTFReaderState();

    TDVRTFCharProperties CharProps;
    TDVRTFParaProperties ParaProps;
    TDVRTFSectionProperties SectProps;
    TDVRTFDocProperties DocProps;
    uint8_t BorderTarget = rtf_bt_Para;
    uint8_t Destination = 0; // internal destination 0-24
    uint8_t InputState = rtf_is_Normal;
    QByteArray FieldCode; // instruction of the current field
    bool FieldPictureIncluded = false;
    // A linked picture of the current field that its loader marked invalid: offered when the field ends
    // unless the field result brings a picture the consumer inserts.
    std::unique_ptr<TGraphic> FieldPicture;
    int32_t DefFontNumber = 0;
    int32_t DefFontIndex = -1; // index of the default font, -1 until first needed
    uint8_t HFType = 0;        // 0 main text, 1 header, 2 footer
    // Characters skipped after \u (from \uc): group state, so a count set inside a group ends with it.
    int32_t UCValue = 1;

    // The row definition for changes: created on first use, made this state's own when shared with a
    // copy. RowProps reads it without either (nullptr when there is none).
    TDVRTFRowProperties *GetRowProps();
    const TDVRTFRowProperties *RowProps() const { return FRowProps.get(); }
    bool HasRowProps() const { return FRowProps != nullptr; }

    void Reset();
    // What a group inherits: the property records, the border target, destination, input state,
    // header/footer type and \uc count. Field data and the default font hold for the whole read and are not copied.
    void Assign(const TDVRTFReaderState &source);

private:
    // Shared between the copies that groups make until one of them changes it: text inside a table opens
    // many groups, and copying every cell at each would make reading a table quadratic.
    std::shared_ptr<TDVRTFRowProperties> FRowProps;
};

} // namespace dv
