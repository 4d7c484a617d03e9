#pragma once

namespace dv {

// An existing style of styles equal to wanted in every property (suggested looked at first), else a new
// non-standard copy of wanted appended to styles.
template <class TStyles, class TStyleInfo, class TMask>
int FindOrAddStyle(TStyles &styles, int suggested, const TStyleInfo &wanted, TMask everyProperty)
{
    const int found = styles.FindMatchingStyle(suggested, wanted, everyProperty);
    if (found >= 0)
        return found;
    TStyleInfo *added = styles.Add();
    added->Assign(wanted);
    added->Standard = false;
    return styles.Count() - 1;
}

} // namespace dv
