#pragma once

namespace dv {

// Collects the full-format answers of several recording primitives: each primitive overwrites the flag it
// is given, so every call gets a fresh one and the answers are or-ed.
class TDVFullFormatFlags
{
public:
    bool &Next()
    {
        FValue = FValue || FLast;
        FLast = false;
        return FLast;
    }
    bool Value() const { return FValue || FLast; }

private:
    bool FValue = false;
    bool FLast = false;
};

} // namespace dv
