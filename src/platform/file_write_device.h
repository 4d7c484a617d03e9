#pragma once

#include <QIODevice>

namespace bv::platform {

// A write-only device over an open file descriptor (not owned). Every write goes to the system at
// once, at the device's position (there is no buffer that a later flush could fail to empty), and
// goes on after a short write until all of it is written or the system gives a reason. The first
// failure sticks: later writes are refused, and Failure() keeps the reason ("No space left on
// device"), so that a writer which ignores one failed write cannot make the file pass as whole.
// Seeking moves the position, as writers that fill in a length afterwards need.
class TFileWriteDevice : public QIODevice
{
public:
    explicit TFileWriteDevice(int fd);

    // The errno of the first write that failed; 0 while none has.
    int Failure() const { return FFailure; }
    // The end of the furthest write.
    qint64 size() const override { return FEnd; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    int FFd;
    int FFailure = 0;
    qint64 FEnd = 0;
};

} // namespace bv::platform
