#include "platform/file_write_device.h"

#include "base/file_error.h"
#include "platform/file_calls.h"

#include <algorithm>
#include <cerrno>

namespace bv::platform {

TFileWriteDevice::TFileWriteDevice(int fd) : FFd(fd)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 TFileWriteDevice::readData(char *, qint64)
{
    return -1;
}

qint64 TFileWriteDevice::writeData(const char *data, qint64 size)
{
    if (FFailure != 0)
        return -1;
    const qint64 at = pos();
    for (qint64 done = 0; done < size;) {
        const ssize_t put = FileCalls().Write(FFd, data + done, size_t(size - done), off_t(at + done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            // A write that takes nothing without a reason is no progress either.
            FFailure = put < 0 ? errno : EIO;
            setErrorString(ErrnoText(FFailure));
            return -1;
        }
        done += put;
    }
    FEnd = std::max(FEnd, at + size);
    return size;
}

} // namespace bv::platform
