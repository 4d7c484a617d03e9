#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace dv {

// The fonts of one RTF write; an entry's index is its font number (\fN).
class TDVRTFFontTable
{
public:
    struct Entry
    {
        QString FontName;
        uint8_t Charset = 0;
    };

    int Count() const { return static_cast<int>(FEntries.size()); }
    const Entry &At(int index) const { return FEntries.at(static_cast<size_t>(index)); }
    void Clear() { FEntries.clear(); }
    // The entry with this name (compared without regard to case) and exactly this charset; -1 if none.
    int Find(const QString &fontName, uint8_t charset) const;
    // The index of an equal entry, or of the new entry appended.
    int Add(const QString &fontName, uint8_t charset);

private:
    std::vector<Entry> FEntries;
};

} // namespace dv
