#pragma once

#include "app/core/record_bytes.h"
#include "base/date_time.h"

#include <cstddef>
#include <cstdint>

namespace bv {

// The stored record of one user account (496 bytes). Padding is written as zero; reserved members
// are kept as read. Dates are 0 for never.
struct TUserRecord
{
    static constexpr int RecordSize = 496;
    static constexpr int UserNameLength = 64;
    static constexpr int PasswordLength = 255;

    uint8_t Flags; // 1 for every user created
    uint8_t Padding1[3];
    int32_t Reserved4;
    ShortString<UserNameLength> UserName;
    ShortString<PasswordLength> Password; // the master password as typed
    ShortString<128> Reserved329;
    uint8_t Padding458[6];
    TDateTime LastLogin;
    TDateTime LastLogoff;
    TDateTime LoginTime;
    int32_t Reserved488;
    uint8_t Padding492[4];

    void Normalize()
    {
        std::memset(Padding1, 0, sizeof Padding1);
        std::memset(Padding458, 0, sizeof Padding458);
        std::memset(Padding492, 0, sizeof Padding492);
        NormalizeField(UserName);
        NormalizeField(Password);
        NormalizeField(Reserved329);
    }
};

static_assert(offsetof(TUserRecord, Reserved4) == 4);
static_assert(offsetof(TUserRecord, UserName) == 8);
static_assert(offsetof(TUserRecord, Password) == 73);
static_assert(offsetof(TUserRecord, Reserved329) == 329);
static_assert(offsetof(TUserRecord, LastLogin) == 464);
static_assert(offsetof(TUserRecord, LastLogoff) == 472);
static_assert(offsetof(TUserRecord, LoginTime) == 480);
static_assert(offsetof(TUserRecord, Reserved488) == 488);
static_assert(sizeof(TUserRecord) == TUserRecord::RecordSize);

} // namespace bv
