#pragma once

#include "richtext/model/document/document_settings.h"
#include "richtext/model/document/item_list.h"
#include "richtext/model/draw/background.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/style_usage.h"
#include "richtext/model/styles/font_info_types.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <functional>
#include <memory>

class QObject;

namespace dv {

class TDVStyle;
class TCustomImageList;
class TDVItemControl;
class TDVMarkerList;
class TDVRTFReaderProperties;
class TDVStoreSubDVData;
struct TDVHTMLSaveContext;
class TDVStyleSheetAdapter;
class TDVStyleSheetQueries;

// The document of the rich-text library: an ordered list of items with their texts, the paragraph
// structure the items' options express, the chain of checkpoints sitting on items, and the links to the
// style sheet and to the hosting control. Documents nest: a table item holds one document per cell.
//
// Many operations are answered by the root document ("root": GetRootData, "outermost":
// GetAbsoluteRootData); the view's document answers them from its control. A document that is its own
// root and does not answer them gives the neutral value (0, empty, nullptr) instead of asking itself
// again.
class TCustomDVData
{
public:
    TCustomDVData();
    virtual ~TCustomDVData();
    TCustomDVData(const TCustomDVData &) = delete;
    TCustomDVData &operator=(const TCustomDVData &) = delete;

    // Added to an item's hyperlink number to give its jump id; set by formatting.
    int32_t FirstJumpNo = 0;
    // Flags shared with the view; see dvst* for those the store sets.
    uint32_t State = 0;

    // Virtual operations, in the order of the document's method table.
    virtual TDVOptions GetOptions() const;
    virtual void SetOptions(TDVOptions value);
    virtual TDVFOptions GetDVFOptions() const;
    virtual void SetDVFOptions(TDVFOptions value);
    virtual TDVRTFOptions GetRTFOptions() const;
    virtual void SetRTFOptions(TDVRTFOptions value);
    virtual TDVFWarnings GetDVFWarnings() const;
    virtual void SetDVFWarnings(TDVFWarnings value);
    virtual TDVFReaderStyleMode GetDVFTextStylesReadMode() const;
    virtual TDVFReaderStyleMode GetDVFParaStylesReadMode() const;
    // Frees one item object: marker registry, its checkpoint (unlinked and uncounted), the object.
    virtual void FreeItem(std::unique_ptr<TCustomDVItemInfo> item, bool clearing);
    virtual uint16_t GetDocumentFlags() const = 0;
    virtual void SetDocumentFlags(uint16_t value) = 0;
    virtual TCustomDVData *GetContentData() { return this; }
    virtual TCustomDVData *GetSourceData() { return this; }
    virtual TDVStyle *GetStyle() const;
    virtual TCustomDVData *GetParentData() const { return nullptr; }
    virtual TCustomDVData *GetRootData();
    virtual TCustomDVData *GetAbsoluteParentData() const { return nullptr; }
    virtual TCustomDVData *GetAbsoluteRootData();
    // True when the host supplied the item's text for a save format (0 text, 1 HTML, 2 RTF).
    virtual bool SaveItemToFile(const QByteArray &path, TCustomDVData *document, int itemNo, int saveFormat,
                                bool unicode, QByteArray &text);
    // Reports an item action (dviaInserting, dviaInserted, dviaRemoving, ...); the host may change text.
    virtual const TDVLogPalette *GetLogPalette() const;
    virtual TDVPaletteAction GetDoInPaletteMode() const;
    virtual TDVBiDiMode GetBiDiMode() const;
    virtual void ItemAction(int itemAction, TCustomDVItemInfo *item, QByteArray &text, TCustomDVData *document);
    virtual void SaveComponentToFile(const QByteArray &path, QObject *component, int saveFormat, QByteArray &text);
    // What the document reads of its style sheet: by default the questions answered from GetStyle() (a
    // nested document with its parent's sheet gives its parent's answer); nullptr without a style sheet.
    virtual TDVStyleSheetQueries *GetStyleSheetQueries() const;

    // Dynamic operations.
    virtual bool ShareItems() const { return false; }
    virtual bool IsViewDocument() const { return false; }
    virtual void GetJumpURL(int jumpId, QByteArray &url) = 0;
    virtual void GetDelimiters(QByteArray &text);
    // The item range a writer saves: kind 0 the whole document, 1 the selection (formatted documents).
    virtual void GetSaveRange(int kind, int &startNo, int &endNo, int &startOffs, int &endOffs,
                              std::unique_ptr<TDVStoreSubDVData> &startStore,
                              std::unique_ptr<TDVStoreSubDVData> &endStore);
    virtual TDVRTFReaderProperties *GetRTFReadProperties();
    virtual void GetDVFStyleMaps(TDVIntegerList *&textMap, TDVIntegerList *&paraMap, TDVIntegerList *&listMap);
    virtual void FreeDVFStyleMaps(TDVIntegerList *&textMap, TDVIntegerList *&paraMap, TDVIntegerList *&listMap);
    virtual bool AllowsPageBreaks() const { return true; }
    virtual void DestroyMarkerList();
    virtual void AfterDeleteStyles(const TDVStyleRenumbering &renumbering);
    // Restyling a range reached item itemNo, a non-text item whose own text style is styleNo (a tab's
    // font): the editing document converts that style; nothing here.
    virtual void ConvertAssociatedTextStyle(int styleNo, int paraNo, int itemNo, int userData);
    virtual QObject *GetParentControl();
    // The index of this nested document's item in its parent and its place inside that item; -1 and
    // nullptr for a document that is not nested.
    virtual void GetParentInfo(int &itemNo, std::unique_ptr<TDVStoreSubDVData> &store);
    virtual TCustomDVData *GetChosenDVData() const { return nullptr; }
    // Where a selection-only write goes instead of this document: the document the selection lies in while a
    // nested document is edited in place (a table cell's content lives in its in-place editor then), else
    // nullptr.
    TCustomDVData *GetChosenSelectionData() const;
    virtual TCustomDVItemInfo *GetChosenItem() const { return nullptr; }
    virtual void Clear();
    virtual void DeleteItems(int firstItemNo, int count);
    virtual bool HasProgressHook();
    virtual void DoProgress(int operation, int stage, int percentDone);
    virtual void GetRTFExtra(int area, void *object, int index1, int index2, bool inStyleSheet, QByteArray &code);
    virtual void GetHTMLExtra(int area, int cssVersion, QByteArray &code);
    virtual void ReadHyperlink(const QByteArray &target, const QByteArray &extras, int docFormat, int &styleNo,
                               TDVTag &itemTag, QByteArray &itemName);
    virtual void WriteHyperlink(int jumpId, TCustomDVData *document, int itemNo, int saveFormat, QByteArray &target,
                                QByteArray &extras);
    virtual void GetItemHint(TCustomDVData *document, int itemNo, const QByteArray &defaultText, QByteArray &text);
    // A picture for a file reference met while reading (nullptr when none).
    virtual std::unique_ptr<TGraphic> ImportPicture(const QByteArray &location, int width, int height);
    virtual void ControlAction(int controlAction, int itemNo, QObject *&control) = 0;
    // A picture for an item saved without its picture body.
    virtual std::unique_ptr<TGraphic> DVFPictureNeeded(const QByteArray &name, const TDVTag &tag);
    virtual QObject *DVFControlNeeded(const QByteArray &name, const TDVTag &tag);
    // The picture that prints for an embedded control (nullptr: nothing prints): what the root answers, the
    // control's own image in a document without one. A document laid out for printing asks its print job.
    virtual std::unique_ptr<TGraphic> GetPrintedControlImage(const TDVItemControl &control);
    // The image list of a bullet or hot spot read from the native format.
    virtual TCustomImageList *DVFImageListNeeded(int imageListTag);
    virtual void HTMLSaveImage(TCustomDVData *document, int itemNo, const QByteArray &path, uint32_t backgroundColor,
                               QByteArray &location, bool &doDefault);
    // Lets the host save a picture; doDefault starts true and stays so without a host.
    virtual void SaveImage(const TGraphic &graphic, int saveFormat, const QByteArray &path,
                           const QByteArray &imagePrefix, int &imageSaveNo, QByteArray &location, bool &doDefault);
    // Inserts item with text at itemNo without applying the paragraph rule; see the editor's document
    // for what editing, listNo and flag mean there.
    virtual bool InsertItem(int &itemNo, QByteArray &text, int &listNo, bool &flag, bool editing,
                            std::unique_ptr<TCustomDVItemInfo> &item);
    virtual void MarkStylesInUse(TDVStyleUsage &usage);
    virtual TDVMarkerList *GetMarkerList(bool create);
    virtual TDVMarkerList *GetPrevMarkerList() { return nullptr; }
    virtual TCustomDVData *Edit() { return this; }
    virtual QList<QByteArray> *GetDocProperties() { return nullptr; }

    // HTML pages: the host's paragraph hook and how pictures are saved beside a page (defined with the HTML
    // writers, writers/html_*.cpp).
    // Text written just before a paragraph or list-item start tag (opening) or just after its end tag; asks the
    // outermost document, empty without a host.
    virtual void GetParaHTML(TCustomDVData *document, int itemNo, QByteArray &code, bool cssDialect, bool opening);
    // Text written just after the start tag (opening) or the end tag of the list item of marker itemNo; asks the
    // root document, empty without a host.
    virtual void GetListItemHTMLCode(TCustomDVData *document, int itemNo, bool opening, bool flag, QByteArray &code);
    // A file name for a picture that does not exist yet (unless overwriting is allowed and the file is not
    // read-only): the image prefix (relative to path unless absolute), the next image number and extension.
    virtual void GetHTMLImageFileName(const QByteArray &imagePrefix, const QByteArray &path, QByteArray &fileName,
                                      bool overwrite, int &imageNumber, const QByteArray &extension);
    // Saves a picture beside the page (the host's SaveImage first) and gives its location for the page.
    // saveFormat 1 saves JPEG, any other a bitmap; backgroundColor fills what the picture leaves transparent.
    virtual QByteArray SaveHTMLImage(const TGraphic &graphic, int saveFormat, bv::TColor backgroundColor,
                                     TDVHTMLSaveContext &context);

    // Adding, inserting and removing.
    void AddItem(const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item);
    void AddItemAsIs(const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item);
    // Appends a text item of TextItemClass without tag. text is in the item's form already (raw Unicode for
    // a Unicode text style); its TABs become the style sheet's SpacesInTab spaces (8 without a sheet).
    void AddTextItem(const QByteArray &text, int styleNo, int paraNo);
    void MoveItemsFrom(TCustomDVData *source);
    // Moves count items from firstItemNo on to the end of target as they are (AddItemAsIs), removing
    // them here without freeing them; their checkpoints move with them.
    void MoveItemsTo(int firstItemNo, int count, TCustomDVData &target);
    void NotifyItemsInserting(TCustomDVData *owner, bool safe);
    // Gives every item (unless the list is borrowed) the document's palette settings.
    void UpdateItemsPalette();
    // Frees the item object of an entry, leaving the entry; the host sees item action "removing" first.
    void FreeItemAt(int itemNo, bool clearing);
    void ShareItemsFrom(TCustomDVData *source);
    // Ends the borrowing of ShareItemsFrom: the document holds its own, empty, item list again. For a borrower
    // whose source is going away; the borrowed list is not touched.
    void StopSharingItems() { FItems = &FOwnItems; }
    // Removes the entry of item itemNo and hands its object to the caller, telling nobody (the item moves
    // into an undo record); document_item_detach.cpp.
    std::unique_ptr<TCustomDVItemInfo> DetachItem(int itemNo);
    // Puts a checkpoint on item itemNo (-1: the pending checkpoint at the document end), counted and linked
    // into the chain; takes one off, unlinked and uncounted. EDocViewError "Checkpoint error" when the place
    // is taken (attaching) or empty (detaching).
    void AttachCheckpoint(int itemNo, std::unique_ptr<TDVCPInfo> checkpoint);
    std::unique_ptr<TDVCPInfo> DetachCheckpoint(int itemNo);
    static void AttachItemList(TCustomDVData *target, TCustomDVData *source);

    // Accessors. An index outside the items raises EListError unless said otherwise.
    int GetItemCount() const { return FItems->Count(); }
    TCustomDVItemInfo *GetItem(int itemNo) const { return FItems->Item(itemNo); }
    // GetItem for a reader on another thread: the item as stored, its DrawItemNo possibly behind.
    TCustomDVItemInfo *GetItemAsStored(int itemNo) const { return FItems->ItemAsStored(itemNo); }
    int GetItemNo(const TCustomDVItemInfo *item) const { return FItems->IndexOf(item); }
    // Whether an item is placed on screen (a control, a table's cell editor).
    bool HoldsPlacedItems() const { return FItems->HoldsPlacedItems(); }
    // The items from firstItemNo on have their first draw items shift places further on; an item takes the
    // change up when GetItem hands it out next.
    void MoveFirstDrawItems(int firstItemNo, int shift) { FItems->MoveDrawItemNumbers(firstItemNo, shift); }
    // Writes every such change into its item now, for a reader that holds an item rather than its index.
    void SettleFirstDrawItems() const { FItems->SettleDrawItemNumbers(); }
    const QByteArray &GetItemTextRaw(int itemNo) const { return FItems->Text(itemNo); }
    // The text as 8-bit text: a Unicode text item converted to its text style's code page.
    QByteArray GetItemTextA(int itemNo) const;
    // The text as Unicode: an 8-bit text item converted from its text style's code page.
    QString GetItemTextW(int itemNo) const;
    void SetItemTextRaw(int itemNo, const QByteArray &text) { FItems->SetText(itemNo, text); }
    int GetItemStyle(int itemNo) const { return ResolveItemStyle(*GetItem(itemNo)); }
    int ResolveItemStyle(const TCustomDVItemInfo &item) const { return ResolveStyleNo(item.StyleNo, item.ParaNo); }
    // DVStyleNoParaDefault becomes the paragraph style's DefStyleNo (0 when negative or no style sheet).
    int ResolveStyleNo(int styleNo, int paraNo) const;
    int GetItemPara(int itemNo) const { return GetItem(itemNo)->ParaNo; }
    const TDVTag &GetItemTag(int itemNo) const { return GetItem(itemNo)->Tag(); }
    uint8_t GetItemOptions(int itemNo) const { return GetItem(itemNo)->ItemOptions; }
    TDVCPInfo *GetItemCheckpoint(int itemNo) const { return GetItem(itemNo)->Checkpoint.get(); }
    // True when the item is of itemClass; otherwise raises EDocViewError.
    bool CheckItemClass(int itemNo, TDVItemClass itemClass) const;
    bool GetItemExtraIntProperty(int itemNo, int number, int &value) const;
    int FindControlItemNo(const QObject *control) const;
    bool IsParaStart(int itemNo) const { return GetItem(itemNo)->IsParaStart(); }
    bool IsLineStart(int itemNo) const { return !GetItem(itemNo)->GetContinuesPara(); }
    // Of the item, or of the list marker before it; "Item index is out of bounds" for a bad index.
    bool GetPageBreakBefore(int itemNo) const;
    void SetPageBreakBefore(int itemNo, bool value);
    void ClampItemNo(int &itemNo) const;
    void SpreadParaNo(int itemNo);
    int FindParaStart(int itemNo) const;
    int FindLineStart(int itemNo) const;
    void ExpandToLines(int first, int last, int &newFirst, int &newLast) const;
    void ExpandToParas(int first, int last, int &newFirst, int &newLast) const;
    // Caret offsets: 1 .. characters + 1 in a text item, 0 .. 1 in a non-text item.
    int GetItemStartOffset(int itemNo) const;
    int GetItemEndOffset(int itemNo) const;
    // The item's length in character positions: 1 for a non-text item, the characters of a text item's text.
    int GetItemLength(int itemNo) const;
    static int SaveRangeKind(bool selectionOnly) { return selectionOnly ? 1 : 0; }
    bool TagsAreStrings() const { return (GetOptions() & dvoTagsArePChars) != 0; }

    // Checkpoints.
    int AddCheckpoint(const QByteArray &name, bool raiseEvent, const TDVTag &tag);
    void AttachPendingCheckpoint(TCustomDVItemInfo &item);
    void LinkCheckpoint(TDVCPInfo *checkpoint, int itemNo);
    void UnlinkCheckpoint(TDVCPInfo *checkpoint, bool decCount);
    void FreeCheckpoint(std::unique_ptr<TDVCPInfo> &checkpoint, bool unlink, bool decCount);
    void UpdateCheckpointItemNumbers();
    TDVCPInfo *FindCheckpointBefore(int itemNo);
    TDVCPInfo *GetFirstCheckpoint() const { return FCheckpoints ? FCheckpoints->FirstCP : nullptr; }
    TDVCPInfo *GetLastCheckpoint() const { return FCheckpoints ? FCheckpoints->LastCP : nullptr; }
    TDVCPInfo *GetPendingCheckpoint() const { return FCheckpoints ? FCheckpoints->NotAddedCP.get() : nullptr; }
    int GetCheckpointCount() const { return FCheckpoints ? FCheckpoints->CPCount : 0; }
    // The index from startNo on of the item that is item or holds it in its nested documents; -1 if none.
    int FindItemContaining(int startNo, const TCustomDVItemInfo *item);
    using TDVEnumItemsProc = std::function<void(QObject *view, TCustomDVData *document, int itemNo, bool &doContinue,
                                                void *userData1, void *userData2)>;
    bool EnumItems(const TDVEnumItemsProc &callback, void *userData1, void *userData2, QObject *view);

    // The nearest list marker at or before itemNo in document order across the whole document tree
    // (nested documents of earlier items and the documents around this one included); nullptr if none.
    TCustomDVItemInfo *FindPreviousMarker(int itemNo);

    // The marker registry of the document tree. Registers item itemNo when it is a list marker the
    // registry does not hold yet, right after the previous marker in document order, and renumbers from there.
    void AddMarkerToList(int itemNo);
    // Takes a list marker out of the registry; an emptied registry is destroyed, otherwise the markers
    // from its old place on are renumbered unless noRenumber.
    void RemoveMarkerFromList(TCustomDVItemInfo *item, bool noRenumber);
    void RenumberMarkersFrom(int itemNo, bool create);
    // The highest registry position above from whose marker's list number is in listNumbers; -1 if none.
    int FindLastMarkerOfLists(int from, const TDVIntegerList &listNumbers);
    // Reports a control action to the host for an embedded-control item; nothing for other items.
    void DoControlAction(int controlAction, int itemNo, TCustomDVItemInfo *item);

    // Text merging and style usage.
    bool CanMergeTextItems(int itemNo, const TCustomDVItemInfo *item1, bool force,
                           const TCustomDVItemInfo *item2) const;
    // Joins item itemNo + 1 onto item itemNo. When the first text is empty the second item survives in the
    // first one's place; a checkpoint of the dropped item moves to the survivor.
    void MergeTextItems(int itemNo);
    void NormalizeRange(int firstNo, int lastNo);
    void NormalizeSubDocuments(int itemNo);
    void MarkItemStyles(TDVStyleUsage &usage) const;
    void RenumberItemStyles(const TDVStyleRenumbering &renumbering);
    static void ReplaceNulCharacters(QByteArray &text);

    // Text input and the style sheet's answers about item text (document_text_input.cpp).
    // The Add*Tagged variants expand TABs to spaces, the KeepTabs variants keep them; the Ansi variants take
    // single-byte text and convert it for a Unicode text style, the others take text in the item's form.
    void AddTextTagged(const QByteArray &text, int styleNo, const TDVTag &tag, int paraNo);
    void AddAnsiTextTagged(const QByteArray &text, int styleNo, const TDVTag &tag, int paraNo);
    void AddTextKeepTabs(const QByteArray &text, int styleNo, const TDVTag &tag, int paraNo);
    void AddAnsiTextKeepTabs(const QByteArray &text, int styleNo, const TDVTag &tag, int paraNo);
    // Single-byte text with line breaks (CR, LF, CR LF, LF CR), form feeds and TABs; the first line joins
    // paragraph style firstParaNo (continues the last paragraph when negative), the others start paragraphs
    // of paraNo. False when adding failed; what was added before stays.
    bool AddMultilineText(const QByteArray &text, int styleNo, int firstParaNo, int paraNo, const TDVTag &tag);
    // Caret steps in item itemNo whose text is text; a Unicode item steps over whole character clusters.
    int GetNextCharOffset(const QByteArray &text, int itemNo, int offset) const;
    int GetPrevCharOffset(const QByteArray &text, int itemNo, int offset) const;
    // The caret offset moved out of a character cluster of a Unicode item (to the cluster's end when forward,
    // else to its start); a base character and its combining marks are never parted. Any offset of other
    // items, and one at a cluster boundary, stays.
    int SnapToCharBoundary(const QByteArray &text, int itemNo, int offset, bool forward) const;
    int GetStyleCodePage(int styleNo) const;
    uint32_t GetStyleLocale(int styleNo) const;
    int GetDefCodePage() const;
    void ExpandTabsForStyle(const QByteArray &text, int styleNo, QByteArray &result, bool unicodeIfNoStyle) const;
    TDVBiDiMode GetItemBiDiMode(int itemNo) const;
    TDVBiDiMode GetParaBiDiMode(int paraNo) const;
    bool IsDelimiterA(char ch);
    bool IsDelimiterW(char16_t ch);
    // The character at 1-based position of an item text (raw Unicode when itemOptions holds the Unicode bit).
    bool IsDelimiterAt(const QByteArray &text, int position, uint8_t itemOptions);
    // Sounds the library's beep when the style sheet wants sounds.
    void Beep() const;

protected:
    // Runs the same operation on the root (or outermost) document unless this document is its own root.
    TCustomDVData *ForwardRoot();
    TCustomDVData *ForwardRoot() const;
    TCustomDVData *ForwardOutermost();

private:
    // The chain of checkpoints on the items, the pending checkpoint for the next item added and how many
    // checkpoints the document holds. Most documents (a table's cells) never get one: the chain is made
    // by the first change to it, and a document without it reads as one with an empty chain.
    struct TCheckpointChain
    {
        TDVCPInfo *FirstCP = nullptr;
        TDVCPInfo *LastCP = nullptr;
        std::unique_ptr<TDVCPInfo> NotAddedCP;
        int CPCount = 0;
    };

    // The document uses another document's item list (a printed copy of a table cell); it never frees
    // or empties that list, not even while being destroyed.
    bool BorrowsItems() const { return FItems != &FOwnItems; }
    // The checkpoint chain, made on first use.
    TCheckpointChain &Checkpoints();
    // Forgets the chain and the pending checkpoint without freeing the chain's checkpoints.
    void ResetCheckpoints();
    // Marks the items' references and the references between styles.
    static void CloseOverReferences(TDVStyleSheetQueries &style, TDVStyleKind kind, TDVIntegerList &used);

    // Answers the style questions from the sheet GetStyle() gave last.
    mutable std::unique_ptr<TDVStyleSheetAdapter> FStyleAdapter;
    // The document's own item list, kept in the object: every document has one, so it costs no
    // allocation of its own.
    TDVItemList FOwnItems;
    TDVItemList *FItems = &FOwnItems;
    std::unique_ptr<TCheckpointChain> FCheckpoints;
    // Set by the destructor: the host's part of the object is gone, so freed controls are not reported.
    bool FDestroying = false;
};

// Below 0 when position 1 comes before position 2 in the document tree, 0 when equal, above 0 after.
// "Error when comparing positions in the document" when the two documents share no document.
int CompareDocumentPositions(TCustomDVData *document1, int itemNo1, TCustomDVData *document2, int itemNo2);

} // namespace dv
