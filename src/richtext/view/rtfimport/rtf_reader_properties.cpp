/*
 * Describes the RTF import options to the streaming code, copies them between objects and runs an
 * import with them. One property table serves all instances: it reaches plain options through
 * member pointers and the two style numbers through their getters and setters, so streamed style
 * numbers meet the same check as those set from code. ReadRTF hands this object to a temporary
 * import, runs it and passes back the result code and the first item index.
 */
#include "richtext/view/rtfimport/rtf_reader_properties.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/streaming/property_table.h"
#include "richtext/view/rtfimport/rtf_import_engine.h"

namespace dv {

namespace {

// The names stand in the order of the enum values, so dvruNoUnicode (1) comes second; a reordered
// enum needs its names reordered too.
constexpr const char *UnicodeModeNames[] = {"dvruMixed", "dvruNoUnicode", "dvruOnlyUnicode"};
constexpr const char *StyleModeNames[] = {"dvrsUseSpecified", "dvrsUseClosest", "dvrsAddIfNeeded"};
constexpr const char *HighlightNames[] = {"rtfhlIgnore", "rtfhlFixedColors", "rtfhlColorTable"};

using Props = TDVRTFReaderProperties;

// A style number stored through its checked setter and written only when not 0.
TDVPropertyList<Props> &StyleNumber(TDVPropertyList<Props> &list, const char *name, int32_t (Props::*get)() const,
                                    void (Props::*set)(int32_t))
{
    return list.Custom(
        name,
        [get](const Props &p) -> std::optional<TDVStreamValue> {
            const int32_t value = (p.*get)();
            if (value == 0)
                return std::nullopt;
            return TDVStreamValue::Integer(value);
        },
        [set](Props &p, const TDVStreamValue &value) {
            (p.*set)(static_cast<int32_t>(StreamValueToInt(value, {}, INT32_MIN, INT32_MAX)));
        });
}

void CheckNotNegative(int32_t value)
{
    if (value < 0)
        throw EDocViewError("Value must not be negative");
}

} // namespace

const TDVPropertyTable *TDVRTFReaderProperties::PropertyTable() const
{
    // Built on the first call and kept until the program ends, so the returned pointer stays valid
    // and can be shared by all instances.
    static const TDVPropertyTable table = [] {
        TDVPropertyList<Props> list;
        list.Enum("UnicodeMode", &Props::UnicodeMode, UnicodeModeNames, std::optional(dvruMixed))
            .Enum("TextStyleMode", &Props::TextStyleMode, StyleModeNames, std::optional(dvrsUseClosest))
            .Enum("ParaStyleMode", &Props::ParaStyleMode, StyleModeNames, std::optional(dvrsUseClosest))
            .Bool("IgnorePictures", &Props::IgnorePictures, false)
            .Bool("IgnoreTables", &Props::IgnoreTables, false)
            .Bool("UseHypertextStyles", &Props::UseHypertextStyles, false);
        StyleNumber(list, "TextStyleNo", &Props::GetTextStyleNo, &Props::SetTextStyleNo);
        StyleNumber(list, "ParaStyleNo", &Props::GetParaStyleNo, &Props::SetParaStyleNo);
        list.Bool("SkipHiddenText", &Props::SkipHiddenText, true)
            .Bool("AutoHideTableGridLines", &Props::AutoHideTableGridLines, false)
            .Bool("LineBreaksAsParagraphs", &Props::LineBreaksAsParagraphs, false)
            .Bool("StoreImagesFileNames", &Props::StoreImagesFileNames, false)
            .Bool("ExtractMetafileBitmaps", &Props::ExtractMetafileBitmaps, true)
            .Enum("ConvertHighlight", &Props::ConvertHighlight, HighlightNames, std::optional(rtfhlColorTable));
        return TDVPropertyTable(nullptr, list.Take());
    }();
    return &table;
}

void TDVRTFReaderProperties::Assign(const TDVPersistent &source)
{
    // The pointer form of the cast gives null for another type instead of throwing, which leaves
    // such a source to the base class.
    const auto *other = dynamic_cast<const TDVRTFReaderProperties *>(&source);
    if (other == nullptr) {
        TDVPersistent::Assign(source);
        return;
    }
    UnicodeMode = other->UnicodeMode;
    TextStyleMode = other->TextStyleMode;
    ParaStyleMode = other->ParaStyleMode;
    IgnorePictures = other->IgnorePictures;
    IgnoreTables = other->IgnoreTables;
    SkipHiddenText = other->SkipHiddenText;
    // Copied without the setters' check, since the source's numbers either passed it already or
    // are the default 0.
    FParaStyleNo = other->FParaStyleNo;
    FTextStyleNo = other->FTextStyleNo;
    UseHypertextStyles = other->UseHypertextStyles;
    LineBreaksAsParagraphs = other->LineBreaksAsParagraphs;
    ExtractMetafileBitmaps = other->ExtractMetafileBitmaps;
    ConvertHighlight = other->ConvertHighlight;
}

void TDVRTFReaderProperties::SetTextStyleNo(int32_t value)
{
    CheckNotNegative(value);
    FTextStyleNo = value;
}

void TDVRTFReaderProperties::SetParaStyleNo(int32_t value)
{
    CheckNotNegative(value);
    FParaStyleNo = value;
}

uint8_t TDVRTFReaderProperties::ReadRTF(QIODevice &stream, TCustomDVData &document, int &itemNo)
{
    TDVRTFImport import(*this, document, itemNo);
    const uint8_t result = import.Run(stream);
    // Known only once Run has returned; if Run throws, this line is not reached.
    itemNo = import.FirstPlacedItemNo();
    return result;
}

} // namespace dv
