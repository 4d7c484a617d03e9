#pragma once

#include "richtext/model/base/dv_list.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/rtf/rtf_color_table.h"
#include "richtext/model/rtf/rtf_font_table.h"
#include "richtext/model/rtf/rtf_list_tables.h"
#include "richtext/model/rtf/rtf_picture.h"
#include "richtext/model/rtf/rtf_reader_state.h"
#include "richtext/model/rtf/rtf_style_sheet.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QIODevice;

namespace dv {

// Where a delivered run of text starts.
enum TDVRTFPosition : uint8_t {
    rtf_ts_ContinuePara = 0, // continues the current line
    rtf_ts_NewLine = 1,      // starts a new line of the current paragraph
    rtf_ts_NewPara = 2,      // starts a new paragraph
};

enum TDVRTFTableEventKind : uint8_t {
    rtf_te_Start = 0,   // a table (one nesting level) starts
    rtf_te_End = 1,     // a table ends
    rtf_te_EndRow = 2,  // a row ends
    rtf_te_EndCell = 3, // a cell ends
};

enum TDVRTFProgressStage : uint8_t { rtf_ps_Starting = 0, rtf_ps_Running = 1, rtf_ps_Ending = 2 };

enum TDVRTFHeaderFooterType : uint8_t { rtf_hf_MainText = 0, rtf_hf_Header = 1, rtf_hf_Footer = 2 };

// How highlight is read: ignored, as an index into a fixed table of 16 colours, or as an index into the
// colour table.
enum TDVRTFHighlightConvert : uint8_t { rtf_hl_Ignore = 0, rtf_hl_FixedColors = 1, rtf_hl_ColorTable = 2 };

// Result codes of a read.
enum TDVRTFErrorCode : uint8_t {
    rtf_ec_OK = 0,
    rtf_ec_StackUnderflow = 1,   // a closing brace without an open group
    rtf_ec_StackOverflow = 2,    // a group state could not be created (nesting too deep)
    rtf_ec_UnmatchedBrace = 3,   // the input ended while groups were open
    rtf_ec_InvalidHex = 4,       // kept for its number: a damaged \' escape is skipped (SkippedParts)
    rtf_ec_BadTable = 5,         // a keyword of an unknown kind
    rtf_ec_Assertion = 6,        // an unknown input state
    rtf_ec_EndOfFile = 7,        // the input ended right after a backslash
    rtf_ec_Exception = 9,        // an exception escaped the parse loop
    rtf_ec_InvalidPicture = 10,  // kept for its number: a damaged picture or object is skipped
    rtf_ec_HandlerException = 11 // a text handler raised an exception
};

// Internal destinations: which kind of group the reader is in.
enum TDVRTFDestination : uint8_t {
    rtf_ds_Main = 0,
    rtf_ds_Skip = 1,
    rtf_ds_FontTable = 2,
    rtf_ds_StyleSheet = 3,
    rtf_ds_ColorTable = 4,
    rtf_ds_StyleEntry = 5,
    rtf_ds_Picture = 6,
    rtf_ds_ShpPict = 7,
    rtf_ds_Object = 8,
    rtf_ds_ObjData = 9,
    rtf_ds_Field = 10,
    rtf_ds_FieldInst = 11,
    rtf_ds_Pn = 12,
    rtf_ds_PnTextAfter = 13,
    rtf_ds_PnTextBefore = 14,
    rtf_ds_PnSectionLevel = 15,
    rtf_ds_ListTable = 16,
    rtf_ds_List = 17,
    rtf_ds_ListLevel = 18,
    rtf_ds_ListName = 19,
    rtf_ds_LevelText = 20,
    rtf_ds_LevelNumbers = 21,
    rtf_ds_ListOverrideTable = 22,
    rtf_ds_ListOverride = 23,
    rtf_ds_ListOverrideLevel = 24,
    rtf_ds_Shape = 25,         // a drawing shape's properties: nothing shows but the picture of its "pib"
    rtf_ds_ShapePropName = 26, // the name of a shape property
    rtf_ds_ListText = 27,      // the drawn number of a list paragraph: only its character format is kept
};

class TDVRTFReader;

using TDVRTFNewTextEvent = std::function<void(TDVRTFReader *sender, const QByteArray &text, TDVRTFPosition position)>;
using TDVRTFNewUnicodeTextEvent =
    std::function<void(TDVRTFReader *sender, const QString &text, TDVRTFPosition position)>;
using TDVRTFNotifyEvent = std::function<void(TDVRTFReader *sender)>;
using TDVRTFTableEvent = std::function<void(TDVRTFReader *sender, TDVRTFTableEventKind whatHappens)>;
using TDVRTFHeaderFooterEvent =
    std::function<void(TDVRTFReader *sender, TDVRTFHeaderFooterType hfType, bool starting, bool &supported)>;
// A picture is ready. picture is nullptr for a picture that a field links to; graphic may be empty (a
// kind of picture that cannot be shown here). The handler takes the graphic by moving it out; what it
// leaves is freed by the reader. It sets inserted when it placed the picture.
using TDVRTFNewPictureEvent =
    std::function<void(TDVRTFReader *sender, TDVRTFPicture *picture, std::unique_ptr<TGraphic> &graphic,
                       TDVRTFPosition position, const QString &fileName, bool &inserted)>;
using TDVRTFNewObjectEvent =
    std::function<void(TDVRTFReader *sender, TDVRTFObject *object, TDVRTFPosition position, bool &inserted)>;
// Asked for the graphic of a linked picture file; a graphic left empty makes the reader load the file.
using TDVRTFImportPictureEvent = std::function<void(TDVRTFReader *sender, const QString &location,
                                                    std::unique_ptr<TGraphic> &graphic, bool &invalid)>;
using TDVRTFProgressEvent = std::function<void(TDVRTFReader *sender, TDVRTFProgressStage stage, uint8_t percentDone)>;

// Reads an RTF byte stream and reports it as events: runs of text with the character and paragraph
// properties in force (readable from GroupState during the event), breaks, table structure, page breaks,
// header and footer groups, numbering updates and progress. It builds no document itself.
//
// Pictures and embedded objects are reported while their events are assigned; otherwise picture groups
// are skipped and the result of an object is read as text. Fields are read through their results; a
// field that links a picture file and a symbol field are carried out.
//
// The input is untrusted: group nesting, table nesting, cells per row and tab stops per paragraph are
// bounded and parameters are checked. A damaged part (see SkippedParts) is passed over and the read goes
// on; input that cannot be read on ends the read with a result code.
class TDVRTFReader
{
public:
    // Each open group keeps one saved state on the heap (what it shares with its neighbours is not
    // copied), a few hundred bytes; nesting beyond this depth is refused so that a hostile file cannot
    // make the saved states take more than some hundred megabytes.
    static constexpr int rtf_MaxGroupDepth = 1000000;
    static constexpr int32_t rtf_MaxTableNesting = 64;

    TDVRTFReader();
    TDVRTFReader(const TDVRTFReader &) = delete;
    TDVRTFReader &operator=(const TDVRTFReader &) = delete;
    ~TDVRTFReader();

    TDVRTFNewTextEvent OnNewText;
    // While assigned, the characters of \u are kept as UTF-16 and reported here.
    TDVRTFNewUnicodeTextEvent OnNewUnicodeText;
    // The paragraph's old-style numbering may have changed.
    TDVRTFNewPictureEvent OnNewPicture;
    TDVRTFNewObjectEvent OnNewObject;
    TDVRTFImportPictureEvent OnImportPicture;
    TDVRTFNotifyEvent OnUpdateMarker;
    TDVRTFTableEvent OnTable;
    TDVRTFNotifyEvent OnRequiredPageBreak;
    TDVRTFHeaderFooterEvent OnHeaderFooter;
    TDVRTFProgressEvent OnProgress;
    // The outermost group is being closed.
    TDVRTFNotifyEvent OnEndParsing;

    uint32_t DefCodePage = 0; // the code page a read starts with (0: the ANSI code page)
    // Groups nested deeper end the read with rtf_ec_StackOverflow (what was read before stays delivered).
    int32_t MaxGroupDepth = rtf_MaxGroupDepth;
    TDVRTFHighlightConvert ConvertHighlight = rtf_hl_FixedColors;
    // When true, each TAB of the main text is reported as a run of its own.
    bool TabsAsSeparateText = false;
    // A metafile picture that only shows one bitmap is delivered as that bitmap.
    bool ExtractMetafileBitmaps = true;
    // The resolution picture sizes are converted to; 0 is replaced by the screen's at each read.
    int32_t PixelsPerInch = 0;
    // Put in front of relative file names of linked pictures.
    QString PictureBasePath;
    // The graphic class that PNG picture data is loaded into; none leaves PNG pictures without graphic.
    const TGraphicClass *PNGGraphicClass = nullptr;

    // Reads the rest of the stream from its current position, firing the events; returns a
    // TDVRTFErrorCode. Each read starts from a reset.
    uint8_t ReadFromStream(QIODevice &stream);
    // Whether the stream, from its current position, starts as RTF does ("{\rtf" after blanks and line
    // breaks); the position is left as it was.
    static bool StartsAsRTF(QIODevice &stream);
    // Damaged parts the latest read passed over and went on after: a number beyond 32 bits, a font entry
    // with such a number, a picture or object whose data is damaged (a picture keeps its place without a
    // graphic), a \bin run longer than the input, a \' escape without two hexadecimal digits, a symbol
    // field whose code or size is no number, a cell beyond a row's bound.
    int SkippedParts() const { return FSkippedParts; }

    TDVRTFReaderState &GroupState() const { return *FState; }
    // The document's properties (paper, margins) as the outermost group left them: read when it closes, or at
    // the end of a read that leaves groups open; reset values before.
    const TDVRTFDocProperties &DocumentProperties() const { return FDocumentProperties; }
    TDVRTFFontList &Fonts() { return FFonts; }
    TDVRTFColorList &Colors() { return FColors; }
    TDVRTFStyleSheet &StyleEntries() { return FStyles; }
    TDVRTFListTable97 &Lists() { return FLists; }
    TDVRTFListOverrideTable97 &ListOverrides() { return FOverrides; }
    // The character format of the last \listtext group (the number the writing program drew before a list
    // paragraph) when no text or picture was delivered after it; nullptr otherwise. A group that held a
    // destination of its own is not kept.
    const TDVRTFCharProperties *ListText() const { return FListText.get(); }
    uint32_t CurrentCodePage = 0;
    uint8_t RowAlignment = 0; // trql 0, trqr 1, trqc 2
    bool RowAlignmentGiven = false;

    // The charset that 8-bit text of the current group is written in: its font's, or for a font without a
    // charset and text outside any font, the charset of the document's code page (ansicpg; for a DOS code page
    // the charset of its script, see CharsetOfCodePage); the default charset while that is the code page the
    // read started with.
    uint8_t TextCharset() const;
    // The code page that 8-bit text of the current group is written in: its font's \cpg, else its font's
    // charset, else the document's code page.
    int TextCodePage() const;
    // The code page that TextCharset names (DefCodePage for the default charset).
    int TextCharsetCodePage() const;
    // True when the two differ (a font's \cpg866, the DOS code pages of \pc, \pca and \ansicpg437/850/866,
    // which no charset names): such text must be decoded with TextCodePage.
    bool TextNeedsDecoding() const;
    // 8-bit text of TextCodePage as 8-bit text of TextCharsetCodePage; "?" for what that lacks.
    QByteArray RecodeTextForCharset(const QByteArray &text) const;
    // 8-bit text of the current code page; "?" for what it cannot hold.
    QByteArray ConvertWideToAnsi(const QString &text) const;
    static QString ConvertAnsiToWide(const QByteArray &text, uint32_t codePage);
    // A list level's bytes in codePage, where a byte that the code page cannot convert (Windows-1252's bullet
    // \'95 in a Big5 document, where it starts no character) is read in Windows-1252: the code page of the
    // Symbol and Latin fonts that writers give such levels, whose font is named only after the level's text.
    static QString LevelTextToWide(const QByteArray &bytes, uint32_t codePage);
    // The first argument of a field instruction after the field name and its switches (a word, or a
    // double-quoted text without its quotes), and in position the 1-based index after it.
    static QByteArray ExtractFieldArgument(const QByteArray &instruction, int &position);

private:
    // The font of the current group's text; nullptr when it has none.
    const TDVRTFFont *TextFont() const;
    void Reset();

    // Input.
    bool AtEnd();
    uint8_t GetByte();
    void Refill();

    // Tokens and groups.
    uint8_t ParseLoop();
    uint8_t ParseKeyword();
    uint8_t SkipOverflowingKeyword(QByteArrayView keyword);
    // Input bytes not read yet.
    int64_t BytesLeft() const;
    uint8_t ReadHexDigit(uint8_t ch);
    uint8_t OpenGroup();
    uint8_t CloseGroup();
    uint8_t EndStep();
    void CloseOpenTables();
    // Ends a read that stops inside open groups: the text read so far is delivered and open tables are
    // closed, so that what was read stays.
    uint8_t StopWithOpenGroups();
    // Ends the read at a group that would nest too deep.
    uint8_t StopOverflowing();

    // Keywords.
    uint8_t Dispatch(QByteArrayView keyword, int32_t parameter, bool hasParameter);
    uint8_t ChangeDestination(int32_t code, int32_t value);
    uint8_t EnterNumberingText(uint8_t destination);
    uint8_t EndDestination(uint8_t destination);
    uint8_t ApplyProperty(int32_t code, int32_t value);
    uint8_t ApplyMainProperty(int32_t code, int32_t value);
    void ApplyCharProperty(int32_t code, int32_t value);
    void ApplyParaProperty(int32_t code, int32_t value);
    void ApplyBorderProperty(int32_t code, int32_t value);
    void ApplyDocProperty(int32_t code, int32_t value);
    void ApplyRowProperty(int32_t code, int32_t value);
    void ApplyCellProperty(int32_t code, int32_t value);
    void ApplyFontTableProperty(int32_t code, int32_t value);
    void ApplyColorTableProperty(int32_t code, int32_t value);
    uint8_t ApplyStyleEntryProperty(int32_t code, int32_t value);
    void ApplyNumberingProperty(int32_t code, int32_t value);
    void ApplyListProperty(int32_t code, int32_t value);
    void ApplyListLevelProperty(int32_t code, int32_t value);
    void ApplyOverrideProperty(int32_t code, int32_t value);
    uint8_t ApplyListTextProperty(int32_t code, int32_t value);
    bool ColorAt(int32_t index, bv::TColor &color) const;
    // As ColorAt, but an entry without colour words is no background (clNone).
    bool BackColorAt(int32_t index, bv::TColor &color) const;
    TDVRTFBorderSide *CurrentBorderSide();

    // Characters handed to the current destination.
    uint8_t HandleChar(uint8_t ch);
    uint8_t HandleUnicodeKeyword(int32_t value);
    // A character keyword (\endash, \bullet, ...): its UTF-16 character in main text read as Unicode and in a
    // list level's text, else its 8-bit code.
    uint8_t HandleCharacterKeyword(char16_t wide, uint8_t code);
    // Appends a UTF-16 character to the text of the list level being read.
    void AddLevelTextWideChar(char16_t ch);
    TDVRTFMarkerProperties *NumberingTarget(bool sectionLevel);
    TDVRTFListLevel97 *LastListLevel() const;

    // Main text.
    uint8_t AddMainChar(uint8_t ch);
    uint8_t AddMainWideChar(char16_t ch);
    // Characters of the main text, one by one as if read.
    uint8_t AddMainText(const QByteArray &text);
    // A footnote reference mark: the number of the footnote as text.
    uint8_t AddFootnoteMark();
    // The current page number (\chpgn) of the main text as text: the first page number plus the page breaks
    // read so far, in the section's page number format. The document has no item that the printer fills
    // with its page number, so the number the file's own breaks give keeps the place.
    uint8_t AddPageNumber();
    uint8_t Deliver(uint8_t &breakValue, bool syncTables);
    uint8_t DeliverPending(bool syncTables);
    uint8_t SetHidden(bool hidden);
    void SyncTables(bool closingAllowed);
    // The table nesting level of a paragraph: its \itap level when it says \intbl or stands in a row whose
    // \trowd was read, else 0.
    int32_t TableLevelOf(const TDVRTFParaProperties &para) const;
    void FireTable(TDVRTFTableEventKind kind);
    void UpdateMarker();
    // A \cell or \row met outside the in-table state while a table is open: it ends a cell or row of that
    // table.
    bool EndsCellOfOpenTable() const;
    // Ends a row; the end of a top-level row (not nested) also ends the row that \trowd defined.
    uint8_t EndRow(bool nested);
    uint8_t EndCell();
    uint8_t PageBreak();
    // Content is about to begin a paragraph: readies the paragraph's properties and, when they ask for a new
    // page before the paragraph, announces the page break first.
    void StartParagraphContent();

    // Pictures, objects and fields.
    uint8_t StartPicture();
    uint8_t EndPicture();
    uint8_t StartObject();
    uint8_t StartObjectData();
    uint8_t EndObjectData();
    void ApplyPictureProperty(int32_t code, int32_t value);
    void ApplyObjectProperty(int32_t code, int32_t value);
    uint8_t CollectData(uint8_t ch);
    std::unique_ptr<TGraphic> MakePictureGraphic(TDVRTFPicture &picture);
    bool LoadPictureGraphic(TDVRTFPicture &picture, std::unique_ptr<TGraphic> &graphic);
    // The picture's graphic made and loaded; false (and no graphic) when its data is damaged.
    bool LoadGraphicOf(TDVRTFPicture &picture, std::unique_ptr<TGraphic> &graphic);
    // The picture's Windows metafile records as a metafile graphic of the picture's size; nullptr when the
    // picture gives no usable size. sizedInMM: the extent is in hundredths of a millimetre.
    std::unique_ptr<TGraphic> WindowsMetafileGraphic(const TDVRTFPicture &picture, bool sizedInMM) const;
    // Reports a picture: finishes the paragraph properties, runs the import hook and fires OnNewPicture.
    uint8_t FirePicture(TDVRTFPicture *picture, std::unique_ptr<TGraphic> &graphic, const QString &fileName,
                        bool &inserted);
    // Reports a graphic that does not come from a picture group; the text continues after it.
    uint8_t OfferPicture(std::unique_ptr<TGraphic> &graphic, const QString &fileName);
    uint8_t EndFieldInstruction();
    void IncludePictureField(const QByteArray &instruction);
    std::unique_ptr<TGraphic> ImportPicture(const QString &location, bool &invalid);
    uint8_t SymbolField(const QByteArray &instruction);
    uint8_t EndField();
    // An equation field whose stored result is empty shows the characters of its arguments.
    uint8_t EquationFieldText(const QByteArray &instruction);

    QIODevice *FStream = nullptr;
    int64_t FStreamSize = 0;
    int64_t FStreamPos = 0;
    QByteArray FBuffer;
    int FBufferLength = 0;
    int FBufferIndex = 0;
    uint8_t FLastByte = 0;
    bool FPutBack = false;
    bool FStreamFailed = false;
    bool FProgress = false;

    QByteArray FPendingText;
    QString FPendingTextW;
    TDVRTFDocProperties FDocumentProperties;
    uint8_t FPosition = rtf_ts_NewPara;
    // A \par or \line (or our writer's \docviewcellpar) came after the last cell end: a cell ending now ends a
    // paragraph or line of its own.
    bool FBreakSinceCellEnd = false;
    bool FForceFlush = false;

    std::unique_ptr<TDVRTFReaderState> FState;
    TDVList<TDVRTFReaderState> FStack;
    int FDepth = 0;

    int32_t FFootnoteCount = 0; // footnote reference marks of the main text so far
    // The last field started in the main text and nothing was added to the main text since.
    bool FFieldShowsNothing = false;
    int64_t FPageBreaks = 0; // page breaks of the main text so far
    int32_t FSkipCount = 0;
    int FSkippedParts = 0;
    // The group depth of a font entry whose number was damaged: its name and settings are dropped until
    // the next font number or the end of that group; -1 when none.
    int FDamagedFontDepth = -1;
    int32_t FTableLevels = 0;
    // A \trowd was read and its \row not yet: a \cell ends a cell of that row with or without \intbl.
    bool FRowDefined = false;
    int64_t FBinaryCount = 0;
    bool FSkipDestIfUnknown = false;
    uint8_t FHexValue = 0;
    bool FHexSecondDigit = false;

    std::unique_ptr<TDVRTFPicture> FPicture; // picture group under construction
    std::unique_ptr<TDVRTFObject> FObject;   // object group under construction
    uint8_t FDataByte = 0;                   // picture and object data: the byte being collected
    bool FDataLowDigit = false;              // the next hexadecimal digit is the byte's low digit
    bool FShpPictInserted = false;           // the picture of the last shppict group was inserted
    bool FObjectInserted = false;            // the last object was inserted
    QByteArray FShapePropName;               // the name of the shape property read last

    std::unique_ptr<TDVRTFMarkerProperties> FMarkerProps; // old-style numbering under construction
    std::unique_ptr<TDVRTFCharProperties> FListText;      // see ListText
    bool FListTextSpoiled = false;                        // the \listtext group being read held a destination
    int32_t FSectionLevel = 0;                            // the level that pnseclvl addresses
    bool FPnTextOfSection = false;                        // the numbering text group lies in a section level, not in pn

    TDVRTFFontList FFonts;
    TDVRTFColorList FColors;
    TDVRTFStyleSheet FStyles;
    TDVRTFListTable97 FLists;
    TDVRTFListOverrideTable97 FOverrides;
};

} // namespace dv
