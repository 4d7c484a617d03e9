// Pictures, embedded objects and fields. The reader has no picture or object events yet, so it reads
// them as for a consumer that takes neither: a picture group is passed over (its data is not even
// checked), an object group is read as text so that its result shows, and a field is read through its
// result while its instruction is collected into the group state.
#include "richtext/model/rtf/rtf_reader.h"

namespace dv {

uint8_t TDVRTFReader::StartPicture()
{
    FState->Destination = rtf_ds_Picture;
    return rtf_ec_OK;
}

uint8_t TDVRTFReader::EndPicture()
{
    // Text before the picture ends its run where the picture would stand.
    return DeliverPending(true);
}

uint8_t TDVRTFReader::StartObject()
{
    FState->Destination = rtf_ds_Main;
    return rtf_ec_OK;
}

void TDVRTFReader::EndField()
{
    FState->FieldCode.clear();
    FState->FieldPictureIncluded = false;
}

} // namespace dv
