/*
 * Formats the rejected index into the exception text at construction.
 */
#include "richtext/model/base/dv_error.h"

namespace dv {

EListError::EListError(long long index) : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")")
{
}

} // namespace dv
