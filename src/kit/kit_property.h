#pragma once

namespace kit {

// Stores value in a property's field; true when it differed, so that the writer repaints or
// notifies only on a real change.
template <typename T> bool KitAssign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace kit
