// Feeds arbitrary bytes to the users-file reader. Whatever users it reads must write back into a
// file that reads cleanly with the same records.
#include "app/core/users_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::TInputDevice in(fuzz::Bytes(data, size));
    const bv::TUsersLoad load = bv::ReadUsers(in);
    fuzz::Check(load.State != bv::TUsersFileState::Missing);
    fuzz::Check(load.Problem.isEmpty() == (load.State == bv::TUsersFileState::Read));

    fuzz::TInputDevice again(bv::UsersFileBytes(load.Users));
    const bv::TUsersLoad reloaded = bv::ReadUsers(again);
    fuzz::Check(reloaded.State == bv::TUsersFileState::Read);
    fuzz::Check(reloaded.Users.Count() == load.Users.Count());
    for (int i = 0; i < load.Users.Count(); ++i)
        fuzz::Check(bv::RecordToBytes(reloaded.Users[i]) == bv::RecordToBytes(load.Users[i]));
    return 0;
}
