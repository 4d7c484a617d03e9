#pragma once

namespace kit {

// Sets a flag for the lifetime of the guard and gives it back its former value afterwards,
// also when the guarded code throws.
class TScopedFlag
{
public:
    TScopedFlag(bool &flag, bool value) : FFlag(flag), FFormer(flag) { flag = value; }
    ~TScopedFlag() { FFlag = FFormer; }
    TScopedFlag(const TScopedFlag &) = delete;
    TScopedFlag &operator=(const TScopedFlag &) = delete;

private:
    bool &FFlag;
    bool FFormer;
};

} // namespace kit
