#pragma once

#include <QByteArray>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace dv {

class TCustomDVData;
class TCustomDVItemInfo;
class TDVListInfo;
class TDVMarkerItemInfo;
class TDVRTFList97;
class TDVRTFMarkerProperties;
class TDVRTFReader;
class TDVRTFReaderProperties;
class TDVRTFStyleMatcher;

// Turns the numbering of imported paragraphs into list markers and list styles: old-style paragraph
// numbering (\pn) and the list table (\listtable, \ls, \ilvl). Active only while paragraph styles are
// added when needed; with the other modes numbered paragraphs come without markers.
class TDVRTFListImporter
{
public:
    // Places a marker item as a new paragraph of the current document; answers the document and the index
    // it went to, or nullptr when it was not placed.
    using TPlaceMarker = std::function<TCustomDVData *(std::unique_ptr<TCustomDVItemInfo> item, int &itemNo)>;

    TDVRTFListImporter(const TDVRTFReaderProperties &options, TDVRTFStyleMatcher &matcher, double x)
        : FOptions(options), FMatcher(matcher), FX(x)
    {
        FPnCache.fill(-1);
    }

    // Before the first item of a new paragraph (of paragraph style paraNo): places the paragraph's marker
    // when it is numbered. True when one was placed.
    bool InsertParagraphMarker(TDVRTFReader &reader, int paraNo, const TPlaceMarker &place);
    // The marker placed last gets its list style from the numbering read since (old-style numbering) or
    // its marker size from the text that follows (a list style this import made).
    void CompleteListMarker(TDVRTFReader &reader);

    // The list style for the paragraph's old-style numbering, found or added; -1 when there is none.
    int FindOrAddPnListStyle(TDVRTFReader &reader);
    // Maps every list of the list table to a list style: an equal one not mapped yet, else a new one.
    void BuildListMap(TDVRTFReader &reader);
    // The list style a list of the list table maps to (after BuildListMap); -1 for an unknown list.
    int MappedListStyle(int listIndex) const;
    // The number of list styles before the import made its own.
    int FirstNewListStyle() const { return FFirstNewListStyle; }

private:
    enum class PendingKind { None, OldStyle, ListTable };

    bool ActiveMode() const;
    void InsertListTableMarker(TDVRTFReader &reader, int paraNo, const TPlaceMarker &place);
    void PlaceMarker(std::unique_ptr<TDVMarkerItemInfo> marker, PendingKind kind, const TPlaceMarker &place);
    TDVMarkerItemInfo *PendingMarker() const;
    int FindUnusedEqualListStyle(TDVRTFReader &reader, const TDVRTFList97 &list) const;
    bool IsEqualListStyle(TDVRTFReader &reader, const TDVListInfo &style, const TDVRTFList97 &list) const;
    int FindPnListStyle(TDVRTFReader &reader, const TDVRTFMarkerProperties &numbering) const;
    int AddPnListStyle(TDVRTFReader &reader, const TDVRTFMarkerProperties &numbering);

    const TDVRTFReaderProperties &FOptions;
    TDVRTFStyleMatcher &FMatcher;
    double FX;
    // List styles of old-style numbering levels 1 to 11, -1 while unknown.
    std::array<int, 11> FPnCache;
    bool FListMapBuilt = false;
    std::vector<int> FListMap;
    // Which of the list styles that existed before the map was built are mapped.
    std::vector<bool> FStyleMapped;
    int FFirstNewListStyle = 0;
    TCustomDVData *FPendingDocument = nullptr;
    int FPendingItemNo = -1;
    PendingKind FPendingKind = PendingKind::None;
};

} // namespace dv
