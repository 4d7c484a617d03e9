#pragma once

#include "richtext/view/rtfimport/rtf_style_lookup.h"

#include <QByteArray>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dv {

class TCustomDVData;
class TCustomDVItemInfo;
class TDVListInfo;
class TDVListLevel;
class TDVMarkerItemInfo;
class TDVRTFList97;
class TDVRTFMarkerProperties;
class TDVRTFReader;
class TDVRTFReaderProperties;
class TDVRTFStyleMatcher;
class TDVStyle;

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
    }

    // Before the first item of a new paragraph (of paragraph style paraNo): places the paragraph's marker
    // when it is numbered. True when one was placed.
    bool InsertParagraphMarker(TDVRTFReader &reader, int paraNo, const TPlaceMarker &place);
    // The marker placed last gets its list style from the numbering read since (old-style numbering) or
    // its marker size from the text that follows (a list style this import made).
    void CompleteListMarker(TDVRTFReader &reader);

private:
    enum class PendingKind { None, OldStyle, ListTable };

    // What the import keeps for the list styles of one style sheet (the header and footer documents may have
    // sheets of their own).
    struct TSheetLists
    {
        TDVStyle *Sheet = nullptr;
        // List styles of old-style numbering levels 1 to 11, -1 while unknown.
        std::array<int, 11> PnCache;
        bool ListMapBuilt = false;
        // The list style of every list of the list table.
        std::vector<int> ListMap;
        // Which of the list styles that existed before the map was built are mapped.
        std::vector<bool> StyleMapped;
        // The number of list styles before the map was built; later ones were made by this import.
        int FirstNewListStyle = 0;
        // List styles by the type, alignment and indents of their first level.
        TDVStyleLookup<std::string> PnLookup;
        // The levels (list index, level) of the list table whose first paragraph was met: it decided
        // what the level takes from its drawn number.
        std::set<std::pair<int, int>> NumberedLevels;
    };

    // Makes the lists of a style sheet the ones in use.
    void Use(TDVStyle *sheet);
    // The list style for the paragraph's old-style numbering, found or added; -1 when there is none.
    int FindOrAddPnListStyle(TDVRTFReader &reader);
    // Maps every list of the list table to a list style: an equal one not mapped yet, else a new one; a list that
    // only restarts numbering shares the style of an equal list before it.
    void BuildListMap(TDVRTFReader &reader);
    // The list style a list of the list table maps to (after BuildListMap); -1 for an unknown list.
    int MappedListStyle(int listIndex) const;

    bool ActiveMode() const;
    void InsertListTableMarker(TDVRTFReader &reader, int paraNo, const TPlaceMarker &place);
    // At the first paragraph of a level of a list style this import made: what the level's own properties
    // leave open of the marker font is taken from the number the writing program drew (its \listtext).
    void TakeDrawnNumberFormat(TDVRTFReader &reader, int listIndex, int levelIndex, TDVListLevel &target);
    void PlaceMarker(std::unique_ptr<TDVMarkerItemInfo> marker, PendingKind kind, const TPlaceMarker &place);
    TDVMarkerItemInfo *PendingMarker() const;
    int FindUnusedEqualListStyle(TDVRTFReader &reader, const TDVRTFList97 &list) const;
    // The style of an earlier list of the list table that equals list; -1 when there is none.
    int FindMappedEqualListStyle(TDVRTFReader &reader, const TDVRTFList97 &list) const;
    bool IsEqualListStyle(TDVRTFReader &reader, const TDVListInfo &style, const TDVRTFList97 &list) const;
    int FindPnListStyle(TDVRTFReader &reader, const TDVRTFMarkerProperties &numbering) const;
    int AddPnListStyle(TDVRTFReader &reader, const TDVRTFMarkerProperties &numbering);

    const TDVRTFReaderProperties &FOptions;
    TDVRTFStyleMatcher &FMatcher;
    double FX;
    std::unordered_map<const TDVStyle *, TSheetLists> FSheets;
    TSheetLists *FLists = nullptr;
    TCustomDVData *FPendingDocument = nullptr;
    int FPendingItemNo = -1;
    PendingKind FPendingKind = PendingKind::None;
    // The list-override levels (override index, level) whose start value has restarted their numbering.
    std::set<std::pair<int, int>> FRestartedLevels;
};

} // namespace dv
