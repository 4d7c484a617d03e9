#pragma once

#include <QByteArray>

#include <memory>
#include <vector>

class QIODevice;

namespace dv {

class TCustomDVData;
class TDVListLevel;
class TDVMarkerItemInfo;
class TDVStyle;

// The list markers of one document in document order. The list does not own the markers of its document;
// it owns only markers it made itself when reading a stored marker list.
class TDVMarkerList
{
public:
    TDVMarkerList();
    ~TDVMarkerList();
    TDVMarkerList(const TDVMarkerList &) = delete;
    TDVMarkerList &operator=(const TDVMarkerList &) = delete;

    // The marker list of the preceding document part (not owned); the parent-marker search goes on there.
    TDVMarkerList *PrevMarkerList = nullptr;

    int Count() const { return static_cast<int>(FItems.size()); }
    // The marker at index; EListError outside the list.
    TDVMarkerItemInfo *Items(int index) const;
    void Insert(int index, TDVMarkerItemInfo *marker);
    void Add(TDVMarkerItemInfo *marker) { Insert(Count(), marker); }
    void Delete(int index);
    int IndexOf(const TDVMarkerItemInfo *marker) const;
    // Removes the marker when the list holds it; its index or -1.
    int Remove(const TDVMarkerItemInfo *marker);
    void Clear();

    // Adds a marker the list owns from now on.
    void AddOwned(std::unique_ptr<TDVMarkerItemInfo> marker);

private:
    std::vector<TDVMarkerItemInfo *> FItems;
    std::vector<std::unique_ptr<TDVMarkerItemInfo>> FOwned;
};

// Inserts marker right after previous (at the start when previous is nullptr); caches and returns its position.
int InsertMarkerAfter(TDVMarkerList &list, TDVMarkerItemInfo &marker, TDVMarkerItemInfo *previous);
// Numbers the markers of the list of the marker at from, from there to the end, and updates their texts.
void RenumberMarkers(TDVMarkerList &list, int from, TDVStyle &style);
// The nearest marker before position of marker's list at a lower level, searched backwards and on through the
// preceding marker lists; false when there is none.
bool FindParentMarker(TDVMarkerList &list, int position, const TDVMarkerItemInfo &marker, int &parentPosition,
                      TDVMarkerList *&parentList);
// The marker text of a numbered marker at position: its level's format string with the numbers of its level
// and of the levels above it.
QByteArray BuildMarkerText(TDVMarkerItemInfo &marker, TDVMarkerList &list, int position, TDVStyle &style);
// The level of a list style: nullptr for a negative list or level number; a level past the last takes the last.
TDVListLevel *GetListLevel(const TDVStyle &style, int listNo, int level);

// The marker-list block of the native format: (with withLength a 32-bit length first) a reserved 32-bit 0,
// the count n and per marker ListNo, Level, reset byte, start from and counter, little-endian.
void WriteMarkerList(const TDVMarkerList &list, QIODevice &stream, int count, bool withLength);
// The block without the length as one hexadecimal line (CR LF ended).
void WriteMarkerListHex(const TDVMarkerList &list, QIODevice &stream, int count);
// Empties the list and reads the block, adding new markers (owned by the list) for document. False (the list
// left empty) when the data is shorter than the block it announces.
bool ReadMarkerList(TDVMarkerList &list, const QByteArray &data, TCustomDVData *document, bool withLength);
bool ReadMarkerListHex(TDVMarkerList &list, const QByteArray &hexText, TCustomDVData *document);

} // namespace dv
