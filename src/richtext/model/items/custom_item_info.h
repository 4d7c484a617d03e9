#pragma once

#include "richtext/model/draw/graphic.h"
#include "richtext/model/draw/word_painter.h"
#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/conversion_mode.h"
#include "richtext/model/items/item_class.h"
#include "richtext/model/items/item_tag.h"
#include "richtext/model/items/style_usage.h"
#include "richtext/model/styles/font_info_types.h"
#include "richtext/model/text/item_text.h"

#include <QByteArray>

#include <cstdint>
#include <memory>

class QIODevice;
class QImage;
class QObject;

namespace bv::platform {
class Canvas;
struct TRect;
} // namespace bv::platform

namespace dv {

class TCustomDVData;
class TDVColorList;
class TDVJumpInfo;
template <class T> class TDVList;
class TGraphic;
class TDVDrawLineInfo;
class TDVIntegerList;
class TDVStoreSubDVData;
struct TDVNestedRange;
class TDVStyle;
class TDVStyleSheetQueries;
struct TDVDeviceResolution;
struct TDVHTMLSaveContext;
struct TDVRTFTables;
enum TDVColorMode : uint8_t;
enum TDVPaletteAction : uint8_t;

// The item options: how an item joins the line and paragraph before it.
enum TDVItemOption : uint8_t {
    // Continues the previous item's line and paragraph.
    dvioContinuesPara = 1,
    dvioPageBreakBefore = 2,
    // A new line inside the same paragraph.
    dvioLineBreakBefore = 4,
};
// Option 8, the item's text is UTF-16 (text items), is dvioUnicode of the item-text helpers.

// Item state bit: live spelling has checked the item's text.
constexpr uint8_t dvisSpellChecked = 1;

// StyleNo standing for the default text style of the item's paragraph style.
constexpr int32_t DVStyleNoParaDefault = 2147483647;

// Item type codes (StyleNo below 0).
constexpr int32_t dvsBreak = -1;
constexpr int32_t dvsPicture = -3;
constexpr int32_t dvsHotspot = -4;
constexpr int32_t dvsComponent = -5;
constexpr int32_t dvsBullet = -6;
constexpr int32_t dvsHotPicture = -10;
constexpr int32_t dvsListMarker = -11;
constexpr int32_t dvsTab = -12;
constexpr int32_t dvsTable = -60;

// Item actions reported through the document.
enum TDVItemAction : int {
    dviaInserting = 0,
    dviaInserted = 1,
    dviaTextModified = 2,
    dviaRemoving = 3,
    dviaMovingToUndo = 4
};

// Numbered yes/no questions of GetBoolProperty.
enum TDVItemBoolProperty : int {
    dvbpFullWidth = 0,
    dvbpValid = 1,
    dvbpRequiresDVFLines = 2,
    dvbpDrawingChangesFont = 4,
    dvbpCanSaveUnicode = 5,
    dvbpAlwaysInText = 6,
    dvbpImmediateControlOwner = 7,
    dvbpResizable = 8,
    dvbpResizeHandlesOutside = 9,
    dvbpHasSubDocuments = 10,
    dvbpClickSelect = 3,
    dvbpNoHTML_P = 12,
};

// Numbered yes/no questions of GetBoolPropertyEx (asked with the style sheet at hand).
enum TDVItemBoolPropertyEx : int {
    dvbpPrintToBMP = 0,
    dvbpJump = 1,
    dvbpAllowsFocus = 2,
    dvbpHotColdJump = 3,
    dvbpXORFocus = 4,
    dvbpActualPrintSize = 5,
};

// The loaders that report to BeforeLoading and AfterLoading.
enum TDVLoadingKind : int { dvlkRTF = 2, dvlkDVF = 3 };

// Nested-document positions of GetNestedDocument.
enum TDVNestedDocPosition : int {
    dvndFirst = 0,
    dvndLast = 1,
    dvndSelectionEnd = 2,
    dvndSelectionStart = 3,
    dvndNext = 4,
    dvndPrev = 5
};

// A piece of a rich-text document: a run of text in one text style, or a non-text object. The item's
// text is kept by the document, not by the item.
class TCustomDVItemInfo
{
public:
    static const TDVItemClassInfo ClassInfo;

    explicit TCustomDVItemInfo(TCustomDVData *document);
    virtual ~TCustomDVItemInfo();
    TCustomDVItemInfo(const TCustomDVItemInfo &) = delete;
    TCustomDVItemInfo &operator=(const TCustomDVItemInfo &) = delete;

    virtual TDVItemClass ClassType() const { return &ClassInfo; }
    bool InheritsFrom(TDVItemClass ancestor) const { return ClassType()->InheritsFrom(ancestor); }

    // 0 or above: the text style (DVStyleNoParaDefault: the paragraph style's default); below 0: the type.
    int32_t StyleNo = 0;
    int32_t ParaNo = 0;
    // The number formatting gave this item as a hyperlink.
    int32_t JumpId = 0;
    // Index of the item's first draw item; -1 until formatted.
    int32_t DrawItemNo = -1;
    uint8_t ItemOptions = 0;
    uint8_t ItemState = 0;
    // Decorations over ranges of the item's text (misspelt words); nullptr while there are none.
    std::unique_ptr<TDVWordPainterList> WordPainters;
    // The checkpoint sitting on this item; the document owns it.
    std::unique_ptr<TDVCPInfo> Checkpoint;

    // The item's tag, and its hint (the text shown while the mouse rests on it). Few items have either, so
    // both live in one object that the first of them to be set makes and that goes when both are cleared.
    const TDVTag &Tag() const;
    void SetTag(TDVTag tag);
    const QByteArray &Hint() const;
    void SetHint(const QByteArray &hint);

    // Item options. The three joining options exclude each other.
    bool GetContinuesPara() const { return (ItemOptions & dvioContinuesPara) != 0; }
    void SetContinuesPara(bool value);
    bool GetLineBreakBefore() const { return (ItemOptions & dvioLineBreakBefore) != 0; }
    // A full-line item never gets a line break before it: the option is cleared instead.
    void SetLineBreakBefore(bool value);
    bool GetPageBreakBefore() const { return (ItemOptions & dvioPageBreakBefore) != 0; }
    void SetPageBreakBefore(bool value);
    bool IsParaStart() const { return (ItemOptions & (dvioContinuesPara | dvioLineBreakBefore)) == 0; }

    // StyleNo, or for DVStyleNoParaDefault the paragraph style's DefStyleNo (0 when that is negative).
    int ResolveStyleNo(const TDVStyle &style) const;

    // Word painters; offsets are 1-based character positions in the item's text.
    void AddMisspelling(int start, int length);
    // Removes the misspelling painters (others stay) and the spell-checked state.
    void ClearMisspellings();
    // Removes the painters that end at or after offset (all of them for an offset of 1 or less) and the
    // spell-checked state.
    void ClearWordPaintersAfter(int offset);
    // After ch was typed at offset: painters of the word it touches go, later ones move right. True when
    // the word around offset must be checked again.
    bool ShiftWordPaintersOnInsert(int offset, char16_t ch, TCustomDVData *document);
    // After count characters were deleted at offset: painters the deletion touches go, later ones move
    // left. True when one went.
    bool ShiftWordPaintersOnDelete(int offset, int count);
    // Searching from the last painter: one whose word holds offset or ends right before it.
    bool FindWordPainterAt(int offset, int &start, int &length) const;
    bool HasWordPainterAt(int offset) const;

    // Reads one "name=value" line: integer properties take StrToIntDef(value, 0), string properties the
    // value, anything else goes to SetCustomProperty. A line without "=" is ignored.
    void ReadDVFExtraProperty(const QByteArray &line);

    // Virtual operations, in the order of the item's method table.
    virtual int GetAssociatedTextStyleNo() const { return -1; }
    virtual void SetAssociatedTextStyleNo(int value);
    // 20 pixels, scaled to the device when res is given.
    virtual int GetMinWidth(const TDVDeviceResolution *res, bv::platform::Canvas *canvas,
                            TCustomDVData *document) const;
    // The item's picture; nullptr for items without one.
    virtual TGraphic *GetGraphic() const { return nullptr; }
    virtual bool GetBoolProperty(int code) const;
    virtual bool GetBoolPropertyEx(int code, const TDVStyle *style) const;
    virtual void PaintFullWidth(int left, int right, int top, bv::platform::Canvas &canvas, int state,
                                const TDVStyle *style, TCustomDVData *document);
    virtual void Paint(int x, int y, bv::platform::Canvas &canvas, int state, const TDVStyle *style,
                       TDVDrawLineInfo &drawItem);
    // Draws the item, or its page part (-1 the whole item), into a bitmap of screen resolution; true when
    // it drew.
    virtual bool PrintToBitmap(QImage &bitmap, bool preview, TCustomDVData *document, TDVColorMode colorMode, int part,
                               TDVDrawLineInfo *drawItem);
    virtual void Print(bv::platform::Canvas &canvas, int x, int y, int rightEdge, bool preview, bool correction,
                       const TDVDeviceResolution &res, TDVDrawLineInfo *drawItem, int part, TDVColorMode colorMode,
                       TCustomDVData *document);
    virtual int GetImageWidth(const TDVStyle *style) const;
    virtual int GetImageHeight(const TDVStyle *style) const;
    virtual int GetBorderWidth() const { return 0; }
    virtual int GetBorderHeight() const { return 0; }
    virtual std::unique_ptr<TDVDrawLineInfo> CreatePrintingDrawItem(TCustomDVData *document,
                                                                    const TDVDeviceResolution &res);
    // Before the item enters document's item list (document nullptr when it leaves one): item action
    // "inserting" with its text, which the document's handler may change.
    virtual void Inserting(TCustomDVData *document, QByteArray &text, bool safe);
    // After the item entered the list at itemNo: UpdateAnimator, then item action "inserted".
    virtual void Inserted(TCustomDVData *document, int itemNo);
    // Called by formatting for every non-text item it places; the draw item's left moves by shift.
    virtual void UpdateSize(int availableWidth, TDVDrawLineInfo &drawItem, uint8_t lineState1, uint8_t lineState2,
                            int &descent, int &shift, const TDVDeviceResolution *res, TCustomDVData *document,
                            bv::platform::Canvas *canvas, bool keepControlSizes);
    virtual void PrintBackground(bv::platform::Canvas &canvas, const bv::platform::TRect &rect, int mode,
                                 TDVColorMode colorMode, const bv::platform::TRect &itemRect);

    // Dynamic methods: an item class overrides only those it needs.
    virtual void GetDVFHeaderExtra(TCustomDVData *document, QByteArray &text) const;
    // Counts exactly the lines SaveDVFExtraProperties writes.
    virtual int GetDVFExtraPropertyCount() const;
    virtual void SaveDVFExtraProperties(QIODevice &stream) const;
    // StyleNo, ParaNo, options and hint (not tag, checkpoint or word painters).
    virtual void AssignProperties(const TCustomDVItemInfo &source);
    virtual void TakeOverFrom(TCustomDVItemInfo &source, TCustomDVData *document);
    virtual TCustomDVData *GetNestedDocumentAt(int x, int y) const;
    virtual bool OwnsControl(const QObject *control) const;
    virtual bool OwnsInplaceEditor(const QObject *editor) const;
    // Prepares the item's picture for the document's palette mode.
    virtual void UpdatePaletteInfo(TDVPaletteAction action, bool forceCopy, const TDVLogPalette *logPalette);
    // The item's own HTML on the page being written (pictures, lines, bullets, markers, tabs, controls, tables);
    // nothing in the base. itemText is the item's stored text.
    virtual void SaveHTML(QIODevice &stream, TCustomDVData *document, int itemNo, const QByteArray &itemText,
                          TDVHTMLSaveContext &context) const;
    virtual void AsText(int lineWidth, TCustomDVData *document, QByteArray &text, bool unicode, bool textOnly,
                        int itemNo, const QByteArray &itemText) const;
    // The writers save the first and the last item of a range through these: the range may begin or end inside
    // the item's nested documents (a printed page that begins or ends inside a table), and part says where. An
    // item without nested documents writes all of itself (the base calls SaveHTML and AsText).
    virtual void SaveHTMLPart(QIODevice &stream, TCustomDVData *document, int itemNo, const QByteArray &itemText,
                              TDVHTMLSaveContext &context, const TDVNestedRange &part) const;
    virtual void AsTextPart(int lineWidth, TCustomDVData *document, QByteArray &text, bool unicode, bool textOnly,
                            int itemNo, const QByteArray &itemText, const TDVNestedRange &part) const;
    // Reads the rest of the DVF header line from position; True when that succeeded.
    virtual bool ReadDVFHeaderExtra(const QByteArray &line, int &position, TCustomDVData *document);
    // One data line of the item's native-format record; the base reads an extra property line.
    virtual bool ReadDVFLine(const QByteArray &line, TCustomDVData *document, int readType, int lineNo, int lineCount,
                             QByteArray &name, int &readMode, int &readState);
    virtual void SaveDVF(QIODevice &stream, TCustomDVData *document, int itemNo, int paraNo, const QByteArray &name,
                         int part, bool forceSameAsPrev) const;
    // Adds the colours (and list references) that the item's RTF needs.
    virtual void FillRTFTables(TDVColorList &colorList, TDVIntegerList &listOverrides, TCustomDVData *document);
    // Writes the item's own RTF (a picture, a line, a list marker, a table ...) with the writer's tables at
    // nesting level; true when the item ended its paragraph itself, so that the writer starts the next
    // paragraph without a paragraph end. The base writes nothing.
    virtual bool SaveRTF(QIODevice &stream, TCustomDVData &document, const QByteArray &path, TDVRTFTables &tables,
                         int level) const;
    // The same for the part of the item a range holds (see SaveHTMLPart); the base calls SaveRTF.
    virtual bool SaveRTFPart(QIODevice &stream, TCustomDVData &document, const QByteArray &path, TDVRTFTables &tables,
                             int level, const TDVNestedRange &part) const;
    virtual void BeforeMoveToUndo(int itemNo, TCustomDVData *document);
    virtual void AfterMoveFromUndo(int itemNo, TCustomDVData *document);
    // An item with an editor of its own (a table whose cell is edited in place) moves that editor's undo
    // history into the document's undo list before the document opens a group of its own; nothing here.
    virtual void FlushEditorUndo() {}
    virtual bool MouseDown(int button, int shift, int x, int y, int itemNo, TCustomDVData *document);
    virtual bool MouseUp(int button, int shift, int x, int y, int itemNo, TCustomDVData *document);
    // The mouse moved over the item (point relative to its draw item); true when the item set the cursor
    // itself. The document shows the item's hint before asking; the base does nothing more.
    virtual bool MouseMove(int /*shift*/, int /*x*/, int /*y*/, int /*itemNo*/, TCustomDVData * /*document*/)
    {
        return false;
    }
    // Loader notifications, with the loader's kind (dvlkRTF, dvlkDVF): BeforeLoading right after a loader
    // made the item, AfterLoading once the item read is in its document. Nothing in the base.
    virtual void BeforeLoading(TDVLoadingKind format);
    virtual void AfterLoading(TDVLoadingKind format);
    // Converts the styles inside the item's nested documents (only their selected parts when selectedOnly);
    // true when that changed any of them, so that the item needs laying out again. Nothing in the base.
    virtual bool ApplyStyleConversionToNested(TCustomDVData *document, int userData, bool selectedOnly,
                                              TDVConversionMode mode);
    // Converts the item's own text style when it lies in a restyled range (item itemNo of document); the
    // base converts all its nested documents by the host's text-style handler (cmTextConversion).
    virtual void ApplyStyleConversion(TCustomDVData *document, int itemNo, int userData);
    // The item has no inner caret unless it says so.
    virtual bool MoveCaret(int direction, int amount);
    // TakeCaret(direction, x): true when the item takes a caret that moves into it: direction 0 from its left
    // edge, 1 from its right edge, 2 from above, 3 from below (x: the caret's x relative to the item's left).
    // No item does here.
    virtual bool TakeCaret(int, int) { return false; }
    // An item that holds a selection of its own (a table with selected cells); none in the base.
    virtual bool HasOwnSelection() const { return false; }
    // Whether the item has something on screen to move with it when it is placed (a control, a cell
    // editor): the formatted document places only such items. None in the base.
    virtual bool IsPlacedOnScreen() const { return false; }
    // Drops the item's own selection when the document takes the selection back.
    virtual void ClearOwnSelection() {}
    // Adds the hyperlink areas of the item's nested documents to list, numbering from nextId on, which
    // grows by the ids used; left and top place the item's draw item. Nothing in the base.
    virtual void BuildJumps(int left, int top, int &nextId, TDVList<TDVJumpInfo> &list);
    // Looks inside the item's nested documents for an item that takes the focus, from the first (forward)
    // or the last; true with that document and item. False in the base.
    virtual bool FindFocusableInside(bool forward, TCustomDVData *&document, int &itemNo);
    // The cursor over the item as a hyperlink: the style sheet's JumpCursor.
    virtual TCursor GetJumpCursor(const TDVStyle &style) const;
    virtual void Focus();
    virtual bool EnterFocus(bool forward);
    virtual void LeaveFocus();
    virtual void Execute(TCustomDVData *document);
    virtual bool FindControl(const QObject *control, TCustomDVData *&document, int &itemNo);
    // Marks ParaNo used in the paragraph list.
    virtual void MarkUsedStyles(TDVStyleUsage &usage) const;
    // ParaNo := ParaNo + 1 - the paragraph map's entry at ParaNo.
    virtual void RenumberStyles(const TDVStyleRenumbering &renumbering);
    // A nested document by position code; store is reset to nullptr when there is none.
    virtual TCustomDVData *GetNestedDocument(std::unique_ptr<TDVStoreSubDVData> &store, int position) const;
    virtual bool SetIntProperty(int number, int value);
    virtual bool GetIntProperty(int number, int &value) const;
    virtual bool SetStringProperty(int number, const QByteArray &value);
    virtual bool GetStringProperty(int number, QByteArray &value) const;
    virtual bool SetCustomProperty(const QByteArray &name, const QByteArray &value);
    virtual int GetInnerTop(int index) const { return index; }
    // A picture's animation follows its frames, interval and size and document's animation switch (on
    // insertion, when it takes over another item's picture, when its size or interval is edited). Nothing in
    // the base.
    virtual void UpdateAnimator(TCustomDVData *document);

private:
    struct TTagAndHint
    {
        TDVTag Tag;
        QByteArray Hint;
    };
    // Drops FTagAndHint once neither is set.
    void DropEmptyTagAndHint();

    std::unique_ptr<TTagAndHint> FTagAndHint;
};

// A run of text in one text style.
class TDVTextItemInfo : public TCustomDVItemInfo
{
public:
    static const TDVItemClassInfo ClassInfo;
    using TCustomDVItemInfo::TCustomDVItemInfo;
    TDVItemClass ClassType() const override { return &ClassInfo; }

    // Codes 1, 2 and 4: the resolved text style is a hyperlink (Jump); code 3: a hyperlink whose style the
    // sheet reports as hover-sensitive.
    bool GetBoolPropertyEx(int code, const TDVStyle *style) const override;
    // The rest of the header line, when not empty, is the hint as a double-quoted string with inner quotes
    // doubled.
    bool ReadDVFHeaderExtra(const QByteArray &line, int &position, TCustomDVData *document) override;
    // The text style (unless it is the paragraph default), then the paragraph style.
    void MarkUsedStyles(TDVStyleUsage &usage) const override;
    void RenumberStyles(const TDVStyleRenumbering &renumbering) override;
};

} // namespace dv
