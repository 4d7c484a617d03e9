#pragma once

#include "richtext/model/base/dv_list.h"
#include "richtext/model/rtf/rtf_reader.h"
#include "richtext/view/rtfimport/rtf_table_info.h"

#include <QByteArray>

#include <memory>

namespace dv {

class TCustomDVData;
class TCustomDVItemInfo;
class TDVRTFReaderProperties;
class TDVRTFStyleMatcher;

// What the table import needs of the running RTF import.
class TDVRTFTableHost
{
public:
    virtual ~TDVRTFTableHost() = default;

    // The document that imported items go to now, and switching it.
    virtual TCustomDVData *CurrentDocument() const = 0;
    virtual void SetCurrentDocument(TCustomDVData *document) = 0;
    // The document of the text being read outside tables: the target, or the header or footer document.
    virtual TCustomDVData *DestinationDocument() const = 0;
    // Adds an empty text item to the current document as imported text is added.
    virtual void AddEmptyText() = 0;
    virtual void CompleteListMarker() = 0;
    // The document a page break is pending for (nullptr: none), and setting it.
    virtual TCustomDVData *PageBreakDocument() const = 0;
    virtual void SetPageBreakDocument(TCustomDVData *document) = 0;
    // Places item into the current document as imported items are placed. Content moved out of a table
    // (movingContent) gets no list markers: it has its own already.
    virtual void PlaceItem(const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item, TDVRTFPosition position,
                           bool movingContent) = 0;
};

// Builds tables from the reader's table events: one table per nesting level on a stack, each row read into a
// row buffer and committed into the table's grid at its end, the finished table placed as an item into the
// document that encloses it.
class TDVRTFTableImporter
{
public:
    // A row buffer takes at most this many cells; text of further cells of the row joins the last one.
    static constexpr int MaxBufferCells = 257;

    TDVRTFTableImporter(const TDVRTFReaderProperties &options, TDVRTFReader &reader, TDVRTFStyleMatcher &matcher,
                        TDVRTFTableHost &host, double x);
    TDVRTFTableImporter(const TDVRTFTableImporter &) = delete;
    TDVRTFTableImporter &operator=(const TDVRTFTableImporter &) = delete;
    // Tables still open (a read that stopped early) are dropped innermost first: an inner table belongs to a
    // cell of the row buffer of the table around it.
    ~TDVRTFTableImporter();

    void ImportTableEvent(TDVRTFTableEventKind kind);
    // An item went into the current document while it is a row buffer cell.
    void ContentAdded();

private:
    void StartTable();
    void EndTable();
    void EndRow();
    void EndCell();
    TDVImportedCellStyles CellStyles() const;
    // The current document becomes buffer cell (0, index) of the open table, emptied.
    void UseBufferCell(int index);
    bool IsBufferCell(const TTableInfo &info, const TCustomDVData *document) const;
    // Places the finished table into parent (nothing for a table without rows or columns).
    void PlaceTable(TTableInfo &info, TCustomDVData *parent);
    // Text read after the last row end leaves the table for parent, cell after cell.
    void MoveUnfinishedRow(TTableInfo &info);

    const TDVRTFReaderProperties &FOptions;
    TDVRTFReader &FReader;
    TDVRTFStyleMatcher &FMatcher;
    TDVRTFTableHost &FHost;
    double FX;
    TDVList<TTableInfo> FStack;
    int FRowIndex = -1;
    int FCellIndex = -1;
};

} // namespace dv
