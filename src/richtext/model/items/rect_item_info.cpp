/*
 * Holds the properties that items other than text share, and their storing, copying and access by
 * number. Each class handles the properties it declares and hands the rest to its base class, so a
 * call walks up the class chain. The vertical alignment travels in the header line, while shift,
 * spacing and delete protection are written as extra properties, and only when they differ from
 * their defaults.
 */
#include "richtext/model/items/rect_item_info.h"

#include "base/delphi_math.h"
#include "richtext/model/items/dvf_extra_properties.h"

namespace dv {

// Each record points to the record of its base class. Only addresses are taken, so the order in
// which the records are initialised does not matter.
const TDVItemClassInfo TDVNonTextItemInfo::ClassInfo{"TDVNonTextItemInfo", &TCustomDVItemInfo::ClassInfo, nullptr};
const TDVItemClassInfo TDVFullLineItemInfo::ClassInfo{"TDVFullLineItemInfo", &TDVNonTextItemInfo::ClassInfo, nullptr};
const TDVItemClassInfo TDVRectItemInfo::ClassInfo{"TDVRectItemInfo", &TDVNonTextItemInfo::ClassInfo, nullptr};

void TDVNonTextItemInfo::MoveTo(int, int) {}

int TDVNonTextItemInfo::GetDVFExtraPropertyCount() const
{
    // The condition must match the one in SaveDVFExtraProperties, so that the announced count
    // equals the number of properties written.
    return TCustomDVItemInfo::GetDVFExtraPropertyCount() + (DeleteProtect ? 1 : 0);
}

void TDVNonTextItemInfo::SaveDVFExtraProperties(QIODevice &stream) const
{
    TCustomDVItemInfo::SaveDVFExtraProperties(stream);
    if (DeleteProtect)
        WriteDVFIntProperty(stream, dvepDeleteProtect, 1);
}

void TDVNonTextItemInfo::AssignProperties(const TCustomDVItemInfo &source)
{
    // A source of an unrelated class leaves DeleteProtect as it is; the base class still copies
    // its share.
    if (const auto *nonText = dynamic_cast<const TDVNonTextItemInfo *>(&source))
        DeleteProtect = nonText->DeleteProtect;
    TCustomDVItemInfo::AssignProperties(source);
}

bool TDVNonTextItemInfo::SetIntProperty(int number, int value)
{
    if (number != dvepDeleteProtect)
        return TCustomDVItemInfo::SetIntProperty(number, value);
    // Any value but 0 switches protection on, and GetIntProperty then reports it as 1.
    DeleteProtect = value != 0;
    return true;
}

bool TDVNonTextItemInfo::GetIntProperty(int number, int &value) const
{
    if (number != dvepDeleteProtect)
        return TCustomDVItemInfo::GetIntProperty(number, value);
    value = DeleteProtect ? 1 : 0;
    return true;
}

bool TDVFullLineItemInfo::GetBoolProperty(int code) const
{
    // The full-width question is answered here for every item of this class; other codes go to the
    // base class.
    return code == dvbpFullWidth || TDVNonTextItemInfo::GetBoolProperty(code);
}

TDVRectItemInfo::TDVRectItemInfo(TCustomDVData *document) : TDVNonTextItemInfo(document) {}

QByteArray TDVRectItemInfo::GetVShiftCSS(const TDVStyle *style) const
{
    if (VShift == 0 || VAlign != 0)
        return {};
    const int imageHeight = GetImageHeight(style);
    if (imageHeight <= 0)
        return {};
    // With an image height of 40, a VShift of 25 gives 10 as a percentage, but 25 when VShiftAbs
    // is set.
    const int shift = VShiftAbs ? VShift : bv::MulDiv(imageHeight, VShift, 100);
    return "vertical-align : " + QByteArray::number(shift);
}

void TDVRectItemInfo::GetDVFHeaderExtra(TCustomDVData *, QByteArray &text) const
{
    text = QByteArray::number(VAlign);
}

bool TDVRectItemInfo::ReadDVFHeaderExtra(const QByteArray &line, int &position, TCustomDVData *)
{
    // The alignment is the rest of the header line; its end (a zero, line feed or carriage return byte, or
    // the end of the text) means the baseline.
    qsizetype end = position;
    while (end < line.size() && line[end] != '\0' && line[end] != '\n' && line[end] != '\r')
        ++end;
    const QByteArray field = line.mid(position, end - position).trimmed();
    // The position moves to the terminator, not past it, and does so even when the field is then
    // rejected. For " 1" followed by a carriage return, read from 0, it ends at 2.
    position = static_cast<int>(end);
    if (field.isEmpty()) {
        VAlign = 0;
        return true;
    }
    bool ok = false;
    const int value = field.toInt(&ok, 10);
    // The range check keeps the cast to 8 bits lossless: 255 is accepted, 256 is refused. A
    // refused field leaves VAlign unchanged.
    if (!ok || value < 0 || value > 255)
        return false;
    VAlign = static_cast<uint8_t>(value);
    return true;
}

int TDVRectItemInfo::GetDVFExtraPropertyCount() const
{
    // Each term repeats a condition of SaveDVFExtraProperties, so change both together. A VShift
    // of 5 with VShiftAbs set and Spacing 1 adds 2 to the base count.
    return TDVNonTextItemInfo::GetDVFExtraPropertyCount() + (VShift != 0 ? 1 : 0) + (VShiftAbs ? 1 : 0) +
           (Spacing != 1 ? 1 : 0);
}

void TDVRectItemInfo::SaveDVFExtraProperties(QIODevice &stream) const
{
    TDVNonTextItemInfo::SaveDVFExtraProperties(stream);
    if (VShift != 0)
        WriteDVFIntProperty(stream, dvepVShift, VShift);
    if (VShiftAbs)
        WriteDVFIntProperty(stream, dvepVShiftAbs, 1);
    // The default is 1, so a Spacing of 0 is written too. An omitted property relies on the
    // reading item still having its default.
    if (Spacing != 1)
        WriteDVFIntProperty(stream, dvepSpacing, Spacing);
}

void TDVRectItemInfo::AssignProperties(const TCustomDVItemInfo &source)
{
    // The copy takes the fields directly, so it bypasses the clamping in SetIntProperty.
    if (const auto *rect = dynamic_cast<const TDVRectItemInfo *>(&source)) {
        MinHeightOnPage = rect->MinHeightOnPage;
        VAlign = rect->VAlign;
        VShift = rect->VShift;
        VShiftAbs = rect->VShiftAbs;
        Spacing = rect->Spacing;
    }
    TDVNonTextItemInfo::AssignProperties(source);
}

bool TDVRectItemInfo::SetIntProperty(int number, int value)
{
    switch (number) {
    case dvepVShift:
        VShift = value;
        return true;
    case dvepVShiftAbs:
        VShiftAbs = value != 0;
        return true;
    case dvepSpacing:
        // Negative spacing is stored as 0, so a value of -3 reads back as 0.
        Spacing = value < 0 ? 0 : value;
        return true;
    default:
        return TDVNonTextItemInfo::SetIntProperty(number, value);
    }
}

bool TDVRectItemInfo::GetIntProperty(int number, int &value) const
{
    switch (number) {
    case dvepVShift:
        value = VShift;
        return true;
    case dvepVShiftAbs:
        value = VShiftAbs ? 1 : 0;
        return true;
    case dvepSpacing:
        value = Spacing;
        return true;
    default:
        // Numbers unknown to this class get their result from the base class, which also decides
        // whether value is set.
        return TDVNonTextItemInfo::GetIntProperty(number, value);
    }
}

} // namespace dv
