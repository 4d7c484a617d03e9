/*
 * Turns numeric list types and tab alignments into fixed names by table lookup; the enumeration
 * value is the table index, so the order of each table must follow its enumeration.
 */
#include "richtext/model/base/display_names.h"

#include <array>

namespace dv {

namespace {

template <size_t N> QString NameAt(const std::array<const char *, N> &names, int index)
{
    // With the three alignment names, -1 and 3 both end here and give a null QString.
    if (index < 0 || static_cast<size_t>(index) >= N)
        return {};
    return QString::fromLatin1(names[static_cast<size_t>(index)]);
}

} // namespace

QString ListTypeDisplayName(int listType)
{
    static constexpr std::array<const char *, 10> kNames = {
        "bullet",   "pic",      "image-list",         "1,2,3",         "a,b,c", "A,B,C",
        "i,ii,iii", "I,II,III", "image-list counter", "unicode bullet"};
    return NameAt(kNames, listType);
}

QString TabAlignDisplayName(int align)
{
    static constexpr std::array<const char *, 3> kNames = {"left", "right", "center"};
    return NameAt(kNames, align);
}

} // namespace dv
