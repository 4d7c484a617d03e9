#pragma once

#include "app/core/item.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace bv {

// The members of an item that the editor, the details pane and the printout show.
enum class TItemField : uint8_t {
    Description,
    FieldA,
    FieldB,
    FieldC,
    FieldD,
    FieldE,
    FieldF,
    FieldG,
    FieldH,
    FieldI,
    DateAdded,
    ExpiryDate,
    Notes,
    SecondText,
};

// DateAdded and ExpiryDate hold dates; every other field holds text.
bool IsDateField(TItemField field);

// Bytes a text field holds at most: 128 for Description, 255 for FieldA..FieldI; -1 for Notes and
// SecondText, which have no limit; 0 for the dates.
int FieldCapacity(TItemField field);

// The stored 8-bit text of a text field (empty for a date field).
QByteArray FieldText(const TItem &item, TItemField field);
// Stores text cut to the field's capacity; a date field is left alone. The description and the
// generic fields drop zero bytes, which no typed text holds and the file reader takes for damage.
void SetFieldText(TItem &item, TItemField field, const QByteArray &text);

// The same through the ANSI code page. Setting cuts at a character boundary; false when a
// character had to be replaced by "?".
QString FieldWideText(const TItem &item, TItemField field);
bool SetFieldWideText(TItem &item, TItemField field, const QString &text);

// The date of DateAdded or ExpiryDate (0 for a text field).
TDateTime FieldDate(const TItem &item, TItemField field);
// Stores a date; a text field is left alone.
void SetFieldDate(TItem &item, TItemField field, TDateTime date);

} // namespace bv
