#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

namespace dv {

// Finds the styles of a style collection that share a key, so that an import adding many styles does not
// compare every new run with every style. Styles are indexed in collection order; those appended since the
// last look-up are indexed by the next one, and another collection (or a shrunk one) starts the index anew.
// TKey is a value type with == and a hash (THash).
template <class TKey, class THash = std::hash<TKey>> class TDVStyleLookup
{
public:
    using TKeyOf = std::function<TKey(int index)>;

    // The indices, ascending, of the styles among the first count styles of collection whose key is key.
    const std::vector<int> &Candidates(const void *collection, int count, const TKey &key, const TKeyOf &keyOf)
    {
        if (collection != FCollection || count < FIndexed) {
            FCollection = collection;
            FIndexed = 0;
            FMap.clear();
        }
        for (; FIndexed < count; ++FIndexed)
            FMap[keyOf(FIndexed)].push_back(FIndexed);
        const auto found = FMap.find(key);
        return found != FMap.end() ? found->second : FNone;
    }

private:
    const void *FCollection = nullptr;
    int FIndexed = 0;
    std::unordered_map<TKey, std::vector<int>, THash> FMap;
    std::vector<int> FNone;
};

} // namespace dv
