#pragma once

#include "richtext/model/draw/graphic.h"
#include "richtext/model/rtf/rtf_section_props.h"
#include "richtext/model/streaming/persistent.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace dv {

class TCustomDVData;
class TCustomDVItemInfo;
class TDVRTFPicture;

// How imported text chooses between 8-bit and Unicode text styles.
enum TDVReaderUnicode : uint8_t {
    // Text the current font's code page can hold becomes 8-bit text, other text stays Unicode.
    dvruMixed = 0,
    // All text arrives as 8-bit text; only non-Unicode text styles are used.
    dvruNoUnicode = 1,
    // All text is Unicode; only Unicode text styles are used.
    dvruOnlyUnicode = 2,
};

// How a text or paragraph style is chosen for imported formatting.
enum TDVReaderStyleMode : uint8_t {
    // Always the fixed style number of the options.
    dvrsUseSpecified = 0,
    // The most similar existing style.
    dvrsUseClosest = 1,
    // An exactly equal style, added to the style sheet when missing.
    dvrsAddIfNeeded = 2,
};

// How \highlight is read: ignored, from the fixed highlight colours or from the colour table.
enum TDVRTFHighlight : uint8_t { rtfhlIgnore = 0, rtfhlFixedColors = 1, rtfhlColorTable = 2 };

// Consulted by the closest-style searches for every candidate; a refused style is not considered.
using TDVStyleFilterEvent = std::function<void(int styleNo, bool isTextStyle, bool &allowed)>;

// Makes the item of an imported picture instead of the import. The hook may take the graphic (by moving
// it out) and sets item to what it made; text is the item's text. hyperlink tells that the picture lies in
// a hyperlink field.
using TDVPictureItemEvent =
    std::function<void(TCustomDVData *document, std::unique_ptr<TGraphic> &graphic, QByteArray &text,
                       const TDVRTFPicture *picture, std::unique_ptr<TCustomDVItemInfo> &item, bool hyperlink)>;

// The options of the RTF import of a view, and the entry that runs one import with them (ReadRTF). The
// published options stream with the view; the unpublished fields are set by the code that inserts RTF.
class TDVRTFReaderProperties : public TDVPersistent
{
public:
    TDVRTFReaderProperties() = default;

    QString ClassName() const override { return QStringLiteral("TDVRTFReaderProperties"); }
    // The published options, each written only when it differs from its default.
    const TDVPropertyTable *PropertyTable() const override;
    // From another TDVRTFReaderProperties the import options; AutoHideTableGridLines, StoreImagesFileNames
    // and the unpublished fields stay. Any other source raises EConvertError.
    void Assign(const TDVPersistent &source) override;

    // Published options. Unicode text stays Unicode where the font's code page cannot hold it, so that what the
    // RTF writer wrote as \uN (text of Unicode styles) reads back.
    TDVReaderUnicode UnicodeMode = dvruMixed;
    TDVReaderStyleMode TextStyleMode = dvrsUseClosest;
    // Lists are imported only with dvrsAddIfNeeded.
    TDVReaderStyleMode ParaStyleMode = dvrsUseClosest;
    bool IgnorePictures = false;
    bool IgnoreTables = false;
    // Ordinary text may also get a hyperlink (Jump) style; hyperlink text always gets one.
    bool UseHypertextStyles = false;
    bool SkipHiddenText = true;
    bool AutoHideTableGridLines = false;
    bool LineBreaksAsParagraphs = false;
    // A picture keeps the file name the reader reports for it.
    bool StoreImagesFileNames = false;
    bool ExtractMetafileBitmaps = true;
    TDVRTFHighlight ConvertHighlight = rtfhlColorTable;

    int32_t GetTextStyleNo() const { return FTextStyleNo; }
    int32_t GetParaStyleNo() const { return FParaStyleNo; }
    // The style of all text (paragraphs) with dvrsUseSpecified; a negative value raises EDocViewError
    // "Value must not be negative" and keeps the old value.
    void SetTextStyleNo(int32_t value);
    void SetParaStyleNo(int32_t value);

    // Unpublished fields.
    // The folder of an inserted RTF file: linked pictures and relative hyperlink targets are found there.
    QString BasePath;
    // When false every paragraph break is imported as a line break.
    bool ParagraphBreaksAllowed = true;
    // A table that states no width gets the distance between its outer cell boundaries.
    bool TableWidthFromBounds = false;
    // When either is set, the RTF header (footer) text is imported into it.
    TCustomDVData *HeaderData = nullptr;
    TCustomDVData *FooterData = nullptr;
    TDVStyleFilterEvent OnStyleFilter;
    TDVPictureItemEvent OnPictureItem;

    // Results of the latest import.
    // The reader's result code (0 success); the code inserting an RTF file stores 8 when it cannot read it.
    uint8_t LastResult = 0;
    // The target refused the first item and the import stopped.
    bool Aborted = false;
    // Damaged parts of the RTF that the import passed over and read on after (the reader's SkippedParts): a
    // damaged picture keeps its place as an empty picture, a damaged font entry is left out.
    int SkippedParts = 0;
    // Items placed into the target after the first one.
    int InsertedCount = 0;
    // The target asked for the whole document to be formatted again (set by its first insertion).
    bool FullReformat = false;
    // The RTF header and footer distances in millimetres, -1 when the RTF gives none.
    int HeaderY = -1;
    int FooterY = -1;
    // The document's paper, orientation and margins (twips), with the ones it gave marked: for the host to lay
    // its pages out as the document asks (the library prints on the page set-up its caller gives).
    TDVRTFDocProperties DocProperties;

    // Imports the RTF of stream into document at item index itemNo. itemNo receives the index of the first
    // item placed, -1 when none was; the result is the reader's result code. One import at a time.
    uint8_t ReadRTF(QIODevice &stream, TCustomDVData &document, int &itemNo);

private:
    int32_t FTextStyleNo = 0;
    int32_t FParaStyleNo = 0;
};

} // namespace dv
