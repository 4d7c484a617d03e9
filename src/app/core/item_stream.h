#pragma once

#include "app/core/item.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace bv {

// The item stream of a folder: its items back to back, each as the 3320-byte record, then the
// notes and the second text, each as an int32 length and that many bytes. No header, count or end
// marker.

// Bytes of the length field before each of an entry's texts.
inline constexpr qsizetype ItemLengthFieldSize = 4;

// Bytes one item takes in a stream.
qsizetype ItemEntrySize(const TItem &item);

// Appends one item to a stream. Throws std::runtime_error for a text longer than an int32 length
// can say.
void AppendItem(QByteArray &stream, const TItem &item);

// Appends a list of items to a stream.
void AppendItems(QByteArray &stream, const TItemList &items);

// The stream of a list of items.
QByteArray PackItems(const TItemList &items);

// The items of a stream. Never fails: an entry cut short inside its record reads the missing bytes
// as zero, a text length of 0 or less is an empty text, and a length or a length field that runs
// past the end takes only the bytes that are there.
TItemList UnpackItems(QByteArrayView stream);

// One entry of a stream where it lies, read as UnpackItems reads it: the record's bytes (fewer
// than RecordSize when the stream ends inside it) and the two texts.
struct TItemEntryView
{
    QByteArrayView Record;
    QByteArrayView Notes;
    QByteArrayView SecondText;
};

// Reads the entries of a stream one after the other without copying them.
class TItemStreamReader
{
public:
    explicit TItemStreamReader(QByteArrayView stream) : FStream(stream) {}
    // The next entry; false at the end of the stream.
    bool Next(TItemEntryView &entry);

private:
    QByteArrayView ReadText();

    QByteArrayView FStream;
    qsizetype FPos = 0;
};

} // namespace bv
