#include "app/core/item_field.h"

#include "base/code_page.h"

namespace bv {

namespace {

// The member behind FieldA..FieldI, or null.
template <typename Data> auto *GenericField(Data &data, TItemField field)
{
    switch (field) {
    case TItemField::FieldA:
        return &data.FieldA;
    case TItemField::FieldB:
        return &data.FieldB;
    case TItemField::FieldC:
        return &data.FieldC;
    case TItemField::FieldD:
        return &data.FieldD;
    case TItemField::FieldE:
        return &data.FieldE;
    case TItemField::FieldF:
        return &data.FieldF;
    case TItemField::FieldG:
        return &data.FieldG;
    case TItemField::FieldH:
        return &data.FieldH;
    case TItemField::FieldI:
        return &data.FieldI;
    default:
        return static_cast<decltype(&data.FieldA)>(nullptr);
    }
}

template <typename Item> auto *DateMember(Item &item, TItemField field)
{
    if (field == TItemField::DateAdded)
        return &item.Data.DateAdded;
    if (field == TItemField::ExpiryDate)
        return &item.Data.ExpiryDate;
    return static_cast<decltype(&item.Data.DateAdded)>(nullptr);
}

} // namespace

bool IsDateField(TItemField field)
{
    return field == TItemField::DateAdded || field == TItemField::ExpiryDate;
}

int FieldCapacity(TItemField field)
{
    if (field == TItemField::Description)
        return TItemNodeData::DescriptionLength;
    if (field == TItemField::Notes || field == TItemField::SecondText)
        return -1;
    if (IsDateField(field))
        return 0;
    return TItemNodeData::FieldLength;
}

QByteArray FieldText(const TItem &item, TItemField field)
{
    switch (field) {
    case TItemField::Description:
        return item.Data.Description.value();
    case TItemField::Notes:
        return item.Notes;
    case TItemField::SecondText:
        return item.SecondText;
    default:
        const auto *member = GenericField(item.Data, field);
        return member ? member->value() : QByteArray();
    }
}

void SetFieldText(TItem &item, TItemField field, const QByteArray &text)
{
    QByteArray fixed = text;
    fixed.removeIf([](char byte) { return byte == '\0'; });
    switch (field) {
    case TItemField::Description:
        item.Data.Description.assign(fixed);
        break;
    case TItemField::Notes:
        item.Notes = text;
        break;
    case TItemField::SecondText:
        item.SecondText = text;
        break;
    default:
        if (auto *member = GenericField(item.Data, field))
            member->assign(fixed);
    }
}

QString FieldWideText(const TItem &item, TItemField field)
{
    return AnsiToWide(FieldText(item, field));
}

bool SetFieldWideText(TItem &item, TItemField field, const QString &text)
{
    bool lossy = false;
    const int capacity = FieldCapacity(field);
    SetFieldText(item, field, capacity < 0 ? WideToAnsi(text, &lossy) : WideToAnsiCut(text, capacity, &lossy));
    return !lossy;
}

TDateTime FieldDate(const TItem &item, TItemField field)
{
    const TDateTime *member = DateMember(item, field);
    return member ? *member : 0.0;
}

void SetFieldDate(TItem &item, TItemField field, TDateTime date)
{
    if (TDateTime *member = DateMember(item, field))
        *member = date;
}

} // namespace bv
