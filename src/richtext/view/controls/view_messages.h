#pragma once

#include <QByteArray>
#include <QEvent>

#include <cstdint>
#include <memory>

class QObject;

namespace dv {

// Kinds of the event records that nested editors post to the view holding them.
enum TDVMessageKind : uint8_t {
    dvmkDblClick = 0,
    dvmkJump = 1,
    dvmkMouseUp = 2,
    dvmkMouseDown = 3,
    dvmkClick = 4,
    dvmkControlDblClick = 5,
    dvmkMouseMove = 6,
    dvmkDragDrop = 7,
    dvmkEndDrag = 8,
};

// An event of a nested editor (a table cell's in-place editor) for the outer view. The sender makes it with
// its kind set and posts it; the receiving view runs the event after the editor finished its own message
// (the editor may be gone by then) and frees the record.
class TDVMessageData
{
public:
    explicit TDVMessageData(TDVMessageKind kind) : Kind(kind) {}
    virtual ~TDVMessageData() = default;

    TDVMessageKind Kind;
};

// dvmkClick and dvmkControlDblClick.
class TDVClickMessageData : public TDVMessageData
{
public:
    using TDVMessageData::TDVMessageData;
};

class TDVDblClickMessageData : public TDVMessageData
{
public:
    TDVDblClickMessageData() : TDVMessageData(dvmkDblClick) {}

    QByteArray ClickedWord;
    int32_t StyleNo = 0;
};

class TDVJumpMessageData : public TDVMessageData
{
public:
    TDVJumpMessageData() : TDVMessageData(dvmkJump) {}

    int32_t Id = 0;
};

// dvmkMouseMove. X and Y are client coordinates of the receiving view; Shift a set of the ss* bits.
class TDVMouseMoveMessageData : public TDVMessageData
{
public:
    using TDVMessageData::TDVMessageData;

    int32_t X = 0;
    int32_t Y = 0;
    int32_t ItemNo = -1;
    int Shift = 0;
};

// dvmkMouseUp and dvmkMouseDown; Button is a TMouseButton.
class TDVMouseUpDownMessageData : public TDVMouseMoveMessageData
{
public:
    using TDVMouseMoveMessageData::TDVMouseMoveMessageData;

    int Button = 0;
};

// dvmkDragDrop and dvmkEndDrag: Obj is the drag source (a drop) or the drop target (the end of a drag).
class TDVDNDMessageData : public TDVMessageData
{
public:
    using TDVMessageData::TDVMessageData;

    int32_t X = 0;
    int32_t Y = 0;
    QObject *Obj = nullptr;
};

// The queued event that carries a record to the view; it owns the record.
class TDVMessageEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = static_cast<QEvent::Type>(QEvent::User + 0x40F);

    explicit TDVMessageEvent(std::unique_ptr<TDVMessageData> data);
    ~TDVMessageEvent() override;

    const TDVMessageData &Data() const { return *FData; }

private:
    std::unique_ptr<TDVMessageData> FData;
};

// Queues data for receiver; the queue frees it when receiver goes first.
void PostDVMessage(QObject *receiver, std::unique_ptr<TDVMessageData> data);

} // namespace dv
