#pragma once

#include <unistd.h>

namespace bv::platform {

// A file descriptor closed when it goes out of scope (a negative one is none).
class TFd
{
public:
    explicit TFd(int fd) : FFd(fd) {}
    ~TFd()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFd(const TFd &) = delete;
    TFd &operator=(const TFd &) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
};

} // namespace bv::platform
