#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/items/kinds/image_list.h"
#include "richtext/model/streaming/ident_maps.h"
#include "richtext/model/streaming/property_table.h"
#include "richtext/model/styles/list_hex_text.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/style_value_names.h"

#include <limits>

namespace dv {

namespace {

constexpr const char *ListTypeNames[] = {
    "dvlstBullet",     "dvlstPicture",    "dvlstImageList",  "dvlstDecimal",          "dvlstLowerAlpha",
    "dvlstUpperAlpha", "dvlstLowerRoman", "dvlstUpperRoman", "dvlstImageListCounter", "dvlstUnicodeBullet"};
constexpr const char *MarkerAlignmentNames[] = {"dvmaLeft", "dvmaRight", "dvmaCenter"};
constexpr const char *ListLevelOptionNames[] = {"dvloContinuous", "dvloLevelReset", "dvloLegalStyleNumbering"};

int32_t StreamValueToInt32(const TDVStreamValue &value, TDVIdentMap idents = {})
{
    return static_cast<int32_t>(
        StreamValueToInt(value, idents, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A byte set as a set value of member names (names[i] names bit i) and back.
TDVStreamValue ByteSetToValue(uint8_t bits, std::span<const char *const> names)
{
    QList<QByteArray> members;
    for (size_t i = 0; i < names.size(); ++i)
        if ((bits >> i) & 1u)
            members.append(names[i]);
    return TDVStreamValue::Set(members);
}

uint8_t ValueToByteSet(const TDVStreamValue &value, std::span<const char *const> names)
{
    if (value.Type != vaSet)
        RaiseInvalidPropertyValue();
    uint8_t bits = 0;
    for (const QByteArray &member : value.SetMembers) {
        size_t i = 0;
        while (i < names.size() && member.compare(names[i], Qt::CaseInsensitive) != 0)
            ++i;
        if (i == names.size())
            RaiseInvalidPropertyValue();
        bits = static_cast<uint8_t>(bits | (1u << i));
    }
    return bits;
}

// An 8-bit string value holding text that is ASCII by construction (hexadecimal digits).
TDVStreamValue AsciiValue(const QByteArray &text)
{
    return TDVStreamValue::String(text);
}

} // namespace

const TDVPropertyTable *TDVMarkerFont::PropertyTable() const
{
    using F = TDVMarkerFont;
    static const TDVPropertyTable table(
        nullptr,
        TDVPropertyList<F>()
            .Int("Charset", static_cast<uint8_t F::*>(&F::Charset), bv::platform::DEFAULT_CHARSET, CharsetIdents())
            .Int("Color", static_cast<bv::TColor F::*>(&F::Color), bv::clWindowText, ColorIdents())
            .String("Name", static_cast<QString F::*>(&F::Name), QStringLiteral("Arial"))
            .Custom(
                "Style",
                [](const F &font) -> std::optional<TDVStreamValue> {
                    if (font.Style == 0)
                        return std::nullopt;
                    return ByteSetToValue(font.Style, FontStyleNames);
                },
                [](F &font, const TDVStreamValue &value) { font.Style = ValueToByteSet(value, FontStyleNames); })
            .Custom(
                "Height",
                [](const F &font) -> std::optional<TDVStreamValue> {
                    if (font.Size() == DefaultSize)
                        return std::nullopt;
                    return TDVStreamValue::Integer(font.Height);
                },
                [](F &font, const TDVStreamValue &value) { font.Height = StreamValueToInt32(value); })
            .Take());
    return &table;
}

TCustomDVData *TDVListLevel::StreamingDocument() const
{
    const auto *levels = static_cast<const TDVListLevelCollection *>(Collection());
    const TDVListInfo *list = levels != nullptr ? levels->Owner() : nullptr;
    const auto *lists = list != nullptr ? dynamic_cast<const TDVListInfos *>(list->Collection()) : nullptr;
    return lists != nullptr ? lists->StreamingDocument : nullptr;
}

const TDVPropertyTable *TDVListLevel::PropertyTable() const
{
    using L = TDVListLevel;
    static const TDVPropertyTable table(
        nullptr, TDVPropertyList<L>()
                     .Enum("ListType", &L::FListType, ListTypeNames, std::optional(dvlstBullet))
                     .Int("StartFrom", &L::FStartFrom, 1)
                     .Custom(
                         "ImageList",
                         // Outside a document the level refers to its image list by the list's name.
                         [](const L &level) -> std::optional<TDVStreamValue> {
                             if (level.FImageList == nullptr || level.FImageList->Name.isEmpty() ||
                                 level.StreamingDocument() != nullptr)
                                 return std::nullopt;
                             return TDVStreamValue::Ident(level.FImageList->Name.toUtf8());
                         },
                         [](L &level, const TDVStreamValue &value) {
                             if (value.Type != vaIdent)
                                 RaiseInvalidPropertyValue();
                             level.FImageList = TCustomImageList::FindByName(QString::fromUtf8(value.Bytes));
                         })
                     .Int("ImageIndex", &L::FImageIndex, 0)
                     .Int("LeftIndent", &L::FLeftIndent, 0)
                     .Int("FirstIndent", &L::FFirstIndent, 10)
                     .Int("MarkerIndent", &L::FMarkerIndent, 0)
                     .Enum("MarkerAlignment", &L::FMarkerAlignment, MarkerAlignmentNames, std::optional(dvmaLeft))
                     .Object(
                         "Picture", [](L &level) -> TDVPersistent * { return &level.GetPicture(); },
                         [](const L &level) -> const TDVPersistent * { return level.FPicture.get(); })
                     .Object(
                         "Font", [](L &level) -> TDVPersistent * { return &level.GetFont(); },
                         [](const L &level) -> const TDVPersistent * { return level.FFont.get(); })
                     .Set("Options", &L::FOptions, ListLevelOptionNames, dvloDefaultOptions)
                     .Custom(
                         "ILTag",
                         // A document stores the application's number of the image list; reading asks the
                         // document for the list of that number.
                         [](const L &level) -> std::optional<TDVStreamValue> {
                             if (level.FImageList == nullptr || level.StreamingDocument() == nullptr)
                                 return std::nullopt;
                             return TDVStreamValue::Integer(level.FImageList->Tag);
                         },
                         [](L &level, const TDVStreamValue &value) {
                             TCustomDVData *document = level.StreamingDocument();
                             const int32_t tag = StreamValueToInt32(value);
                             level.FImageList = document != nullptr ? document->DVFImageListNeeded(tag) : nullptr;
                         })
                     .Custom(
                         "FormatStringWCode",
                         [](const L &level) -> std::optional<TDVStreamValue> {
                             if (level.FFormatStringW.isEmpty())
                                 return std::nullopt;
                             return AsciiValue(WideStringToHex(level.FFormatStringW));
                         },
                         [](L &level, const TDVStreamValue &value) {
                             level.FFormatStringW = HexToWideString(value.Text().toLatin1());
                         })
                     .Custom(
                         "FormatStringCode",
                         [](const L &level) -> std::optional<TDVStreamValue> {
                             if (level.FFormatString == DefaultFormatString())
                                 return std::nullopt;
                             return AsciiValue(StringToHex(level.FFormatString));
                         },
                         [](L &level, const TDVStreamValue &value) {
                             level.FFormatString = HexToString(value.Text().toLatin1());
                         })
                     .Take());
    return &table;
}

const TDVPropertyTable *TDVListInfo::PropertyTable() const
{
    using I = TDVListInfo;
    static const TDVPropertyTable table(
        TCustomDVInfo::PropertyTable(),
        TDVPropertyList<I>()
            .Collection("Levels", [](I &list) -> TDVCollection * { return &list.Levels; })
            .Bool("OneLevelPreview", &I::OneLevelPreview, false)
            .Custom(
                "LstID",
                [](const I &list) -> std::optional<TDVStreamValue> {
                    if (OmitListIds)
                        return std::nullopt;
                    return TDVStreamValue::Integer(list.GetListId());
                },
                [](I &list, const TDVStreamValue &value) { list.SetListId(StreamValueToInt32(value)); })
            .Take());
    return &table;
}

} // namespace dv
