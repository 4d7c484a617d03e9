#pragma once

#include "richtext/model/rtf/rtf_reader.h"
#include "richtext/view/rtfimport/rtf_contextual_spacing.h"
#include "richtext/view/rtfimport/rtf_hyperlink_field.h"
#include "richtext/view/rtfimport/rtf_list_import.h"
#include "richtext/view/rtfimport/rtf_style_matching.h"
#include "richtext/view/rtfimport/rtf_table_import.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdint>
#include <memory>

namespace dv {

class TCustomDVData;
class TCustomDVItemInfo;
class TDVRTFReaderProperties;

// The progress operation the import reports to its document.
constexpr int dvpoRTFReading = 0;
// The document format the import reports to the document's hyperlink reading.
constexpr int dvdfRTF = 2;

// One RTF import: reads RTF through the reader and turns its events into items of the target document,
// inserted from an item index on, with styles chosen by the options (or into the header and footer
// documents of the options). Made and dropped by TDVRTFReaderProperties::ReadRTF.
class TDVRTFImport : private TDVRTFTableHost
{
public:
    TDVRTFImport(TDVRTFReaderProperties &options, TCustomDVData &target, int itemNo);

    // Reads the stream; the reader's result code. The options receive the results of the import.
    uint8_t Run(QIODevice &stream);
    // The index of the first item placed into the target, -1 while none was.
    int FirstPlacedItemNo() const { return FFirstPlaced; }

private:
    // Raised when the target refuses the first item: it ends the reading.
    class EAbortImport
    {
    };

    void AttachHandlers();
    void ImportText(const QByteArray &ansi, const QString *wide, TDVRTFPosition position);
    void MakeImportedTextItem(const QByteArray &ansi, const QString *wide, bool wideText, int styleNo,
                              TDVRTFPosition position);
    void ImportPicture(TDVRTFPicture *picture, std::unique_ptr<TGraphic> &graphic, TDVRTFPosition position,
                       const QString &fileName, bool &inserted);
    // The host's picture for a linked picture file, and whether the host reported it invalid.
    void ImportLinkedPicture(const QString &location, std::unique_ptr<TGraphic> &graphic, bool &invalid);
    std::unique_ptr<TCustomDVItemInfo> MakePictureItem(std::unique_ptr<TGraphic> graphic,
                                                       const TDVHyperlinkField &field);
    void ImportHeaderFooter(TDVRTFHeaderFooterType kind, bool starting, bool &supported);
    // Places an item by its position: into the target at the insertion position, or at the end of another
    // document. True when the item was placed (the target may merge a first text item away).
    bool InsertImportedItem(const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item, TDVRTFPosition position);
    // Places a list marker item as a new paragraph (for the list import).
    TCustomDVData *PlaceMarker(std::unique_ptr<TCustomDVItemInfo> item, int &itemNo);
    // Puts an item into the current document; its joining flags are settled. itemNo receives its index.
    bool PutItem(const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item, int &itemNo);
    int GetItemParaNo(TDVRTFPosition position);
    // The paragraph style of the item the next one follows in the current document, 0 when none.
    int PreviousParaNo() const;
    // Whether an item placed now starts a paragraph whatever its position says.
    bool MustStartParagraph() const;
    // The position of a run or picture: a new paragraph where an item must start one (the first item of a
    // document, or after a full-line item), so that it gets its paragraph style and list marker.
    TDVRTFPosition StartingPosition(TDVRTFPosition position) const;
    TDVHyperlinkField CurrentHyperlink() const;
    void SetCurrentDocument(TCustomDVData *document) override;

    // What the table import asks of the import (TDVRTFTableHost).
    TCustomDVData *CurrentDocument() const override { return FCurrent; }
    TCustomDVData *DestinationDocument() const override { return FDestination; }
    void AddEmptyText() override;
    void CompleteListMarker() override;
    TCustomDVData *PageBreakDocument() const override { return FPageBreakPending ? FPageBreakDocument : nullptr; }
    void SetPageBreakDocument(TCustomDVData *document) override;
    void PlaceItem(const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item, TDVRTFPosition position,
                   bool movingContent) override;

    TDVRTFReaderProperties &FOptions;
    TCustomDVData &FTarget;
    TCustomDVData *FCurrent;
    // The target, or the header or footer document while its group is read.
    TCustomDVData *FDestination;
    double FX;
    TDVRTFReader FReader;
    TDVRTFStyleMatcher FMatcher;
    TDVRTFListImporter FLists;
    TDVRTFTableImporter FTables;
    TDVRTFContextualSpacing FSpacing;
    // Items moved out of a table keep their own list markers.
    bool FMovingTableContent = false;
    int FInsertPos;
    bool FFirstItem = true;
    int FFirstPlaced = -1;
    bool FPageBreakPending = false;
    TCustomDVData *FPageBreakDocument = nullptr;
    // A break of a run left out (hidden text) that the next run takes over.
    TDVRTFPosition FDroppedBreak = rtf_ts_ContinuePara;
};

} // namespace dv
