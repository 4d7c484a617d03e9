#pragma once

#include <stdexcept>
#include <string>

namespace dv {

// The rich-text library's own failure: a fixed English message such as "Item index is out of bounds".
class EDocViewError : public std::runtime_error
{
public:
    explicit EDocViewError(const std::string &message) : std::runtime_error(message) {}
};

// An index outside a list of the library: the message names the index, as the class library's list
// error does ("List index out of bounds (5)").
class EListError : public std::out_of_range
{
public:
    explicit EListError(long long index);
};

} // namespace dv
