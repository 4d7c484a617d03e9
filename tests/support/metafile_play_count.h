#pragma once

// Counts the plays of the metafile player while it lives, through the player's play hook.

#include "platform/metafile/metafile_player.h"

namespace bv::testing {

class MetafilePlayCount
{
public:
    MetafilePlayCount()
    {
        bv::platform::MetafilePlayHook = [this](QByteArrayView) { ++FPlays; };
    }
    ~MetafilePlayCount() { bv::platform::MetafilePlayHook = nullptr; }
    MetafilePlayCount(const MetafilePlayCount &) = delete;
    MetafilePlayCount &operator=(const MetafilePlayCount &) = delete;

    int Plays() const { return FPlays; }

private:
    int FPlays = 0;
};

} // namespace bv::testing
