/*
 * Builds document items from the events of an RTF reader while it goes through one stream. Run
 * resets the results, sets up the reader and attaches handlers. Text and pictures become items
 * that pass through InsertImportedItem, which settles breaks and list markers, to PutItem, which
 * places them. FCurrent is the document being filled, and items are appended to it unless it is
 * the target, where FInsertPos says where the next one goes. Dropped breaks and page breaks wait
 * in fields until an item can take them.
 */
#include "richtext/view/rtfimport/rtf_import_engine.h"

#include "base/delphi_math.h"
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/document/graphic_formats.h"
#include "richtext/model/document/text_helpers.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/items/dvf_extra_properties.h"
#include "richtext/model/items/item_registry.h"
#include "richtext/model/items/kinds/break_item_info.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/model/items/kinds/tab_item_info.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/rtfimport/rtf_face_kinds.h"
#include "richtext/view/rtfimport/rtf_line_paragraph.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"

#include <QScopeGuard>

#include <algorithm>

namespace dv {

namespace {

// A picture is shown at most this many pixels wide or high: a hostile scale or goal size must not make a
// drawing size that no device can take.
constexpr int32_t MaxPictureSide = 32767;

// Relies on the order of the TDVRTFPosition values: a stronger break must have the larger value,
// and rtf_ts_ContinuePara must be the lowest so that it changes nothing.
TDVRTFPosition LaterBreak(TDVRTFPosition a, TDVRTFPosition b)
{
    return std::max(a, b);
}

// The shown length of one side of a picture: the goal length (or the picture's own when no goal is
// given) scaled by a percentage; 0 (natural size) when that leaves nothing to show.
int32_t ScaledSide(int32_t goalPixels, int32_t ownPixels, int32_t scalePercent)
{
    // Computed in floating point and capped before rounding, so a huge goal or scale cannot
    // overflow the integer. A goal of 200 at 50 percent gives 100; no goal and an own width of 300
    // at 50 percent give 150; a goal of 40000 at 100 percent gives 32767.
    const double goal = goalPixels >= 1 ? goalPixels : ownPixels;
    const double side = goal / 100.0 * scalePercent;
    if (side < 1)
        return 0;
    return side >= MaxPictureSide ? MaxPictureSide : bv::Round(side);
}

} // namespace

// FX turns twips into pixels: at 96 dpi, 1440 twips make 96. FMatcher, FLists and FTables are
// built from it, and C++ initialises members in the order of their declaration, so the class must
// declare FX before them. The options and the target are used by reference and must outlive the
// import.
TDVRTFImport::TDVRTFImport(TDVRTFReaderProperties &options, TCustomDVData &target, int itemNo)
    : FOptions(options), FTarget(target), FCurrent(&target), FDestination(&target),
      FX(GetScreenPixelsPerInch() / 1440.0), FMatcher(options, FX), FLists(options, FMatcher, FX),
      FTables(options, FReader, FMatcher, *this, FX), FInsertPos(itemNo)
{
}

void TDVRTFImport::SetCurrentDocument(TCustomDVData *document)
{
    FCurrent = document;
    // The matcher looks styles up in the sheet of the document being filled, so the two change
    // together; a document without a sheet keeps the one in use.
    if (TDVStyle *style = document->GetStyle())
        FMatcher.SetStyleSheet(style);
}

uint8_t TDVRTFImport::Run(QIODevice &stream)
{
    // Cleared before the style sheet is tested, so that the early return below leaves no results
    // of an earlier run. HeaderY and FooterY stay -1 unless a header or footer is taken in.
    FOptions.Aborted = false;
    FOptions.SkippedParts = 0;
    FOptions.InsertedCount = 0;
    FOptions.FullReformat = false;
    FOptions.HeaderY = -1;
    FOptions.FooterY = -1;
    FOptions.DocProperties.Reset();
    TDVStyle *style = FTarget.GetStyle();
    if (style == nullptr) {
        // Without a style sheet no item can get a style: nothing is read.
        FOptions.LastResult = rtf_ec_Exception;
        return FOptions.LastResult;
    }
    FMatcher.SetStyleSheet(style);
    if (FOptions.HeaderData != nullptr)
        FOptions.HeaderData->Clear();
    if (FOptions.FooterData != nullptr)
        FOptions.FooterData->Clear();

    // The reader must have its settings and handlers before ReadFromStream, as the items are made
    // during that call.
    FReader.PixelsPerInch = GetScreenPixelsPerInch();
    FReader.ConvertHighlight = static_cast<TDVRTFHighlightConvert>(FOptions.ConvertHighlight);
    FReader.PictureBasePath = FOptions.BasePath;
    FReader.ExtractMetafileBitmaps = FOptions.ExtractMetafileBitmaps;
    FReader.DefCodePage = style->DefCodePage;
    // Goes together with ImportText: with SpacesInTab at 0 a tab must arrive as a run of its own
    // there to become a tab item, otherwise tabs are expanded to spaces inside the text.
    FReader.TabsAsSeparateText = style->SpacesInTab == 0;
    FReader.PNGGraphicClass = RTFPNGGraphicClass;
    AttachHandlers();

    const uint8_t result = FReader.ReadFromStream(stream);
    // Done after reading, when the font table is complete.
    RememberRTFFaceKinds(FReader.Fonts());
    FOptions.DocProperties = FReader.DocumentProperties();
    FOptions.LastResult = result;
    FOptions.SkippedParts = FReader.SkippedParts();
    // A list marker still open at the end of the file is completed here, whatever result the
    // reader gave.
    FLists.CompleteListMarker(FReader);
    return result;
}

void TDVRTFImport::AttachHandlers()
{
    FReader.OnNewText = [this](TDVRTFReader *, const QByteArray &text, TDVRTFPosition position) {
        ImportText(text, nullptr, position);
    };
    // Here and below, an option that switches a feature off works by leaving the handler unset.
    if (FOptions.UnicodeMode != dvruNoUnicode)
        FReader.OnNewUnicodeText = [this](TDVRTFReader *, const QString &text, TDVRTFPosition position) {
            ImportText(QByteArray(), &text, position);
        };
    if (!FOptions.IgnorePictures) {
        FReader.OnNewPicture = [this](TDVRTFReader *, TDVRTFPicture *picture, std::unique_ptr<TGraphic> &graphic,
                                      TDVRTFPosition position, const QString &fileName, bool &inserted) {
            ImportPicture(picture, graphic, position, fileName, inserted);
        };
        FReader.OnImportPicture = [this](TDVRTFReader *, const QString &location, std::unique_ptr<TGraphic> &graphic,
                                         bool &invalid) { ImportLinkedPicture(location, graphic, invalid); };
    }
    if (!FOptions.IgnoreTables)
        FReader.OnTable = [this](TDVRTFReader *, TDVRTFTableEventKind kind) { FTables.ImportTableEvent(kind); };
    FReader.OnUpdateMarker = [this](TDVRTFReader *) { FLists.CompleteListMarker(FReader); };
    FReader.OnRequiredPageBreak = [this](TDVRTFReader *) {
        // The break is remembered with its document: an item that goes into another one, such as a
        // header, must not use it up.
        FPageBreakPending = true;
        FPageBreakDocument = FCurrent;
    };
    if (FOptions.HeaderData != nullptr || FOptions.FooterData != nullptr)
        FReader.OnHeaderFooter = [this](TDVRTFReader *, TDVRTFHeaderFooterType kind, bool starting, bool &supported) {
            ImportHeaderFooter(kind, starting, supported);
        };
    if (FTarget.HasProgressHook())
        FReader.OnProgress = [this](TDVRTFReader *, TDVRTFProgressStage stage, uint8_t percent) {
            FTarget.DoProgress(dvpoRTFReading, stage, percent);
        };
}

TDVHyperlinkField TDVRTFImport::CurrentHyperlink() const
{
    return ParseHyperlinkField(FReader.GroupState().FieldCode, FOptions.BasePath.toUtf8());
}

void TDVRTFImport::ImportText(const QByteArray &ansi, const QString *wide, TDVRTFPosition position)
{
    if (FOptions.SkipHiddenText && FReader.GroupState().CharProps.Hidden) {
        // The break the hidden run would have made is kept for the next run.
        FDroppedBreak = LaterBreak(FDroppedBreak, position);
        return;
    }
    // A break dropped with hidden text is merged in: hidden text that began a paragraph, followed
    // by a visible run that continues it, makes the visible run start the paragraph. The kept
    // break is then set back to the neutral value so that it counts once.
    position = StartingPosition(LaterBreak(position, FDroppedBreak));
    FDroppedBreak = rtf_ts_ContinuePara;
    if (FOptions.LineBreaksAsParagraphs && position == rtf_ts_NewLine)
        position = rtf_ts_NewPara;
    if (std::unique_ptr<TDVBreakItemInfo> line =
            LineOfParagraph(FReader, ansi.isEmpty() && (wide == nullptr || wide->isEmpty()), position, FCurrent)) {
        InsertImportedItem(QByteArray(), std::move(line), position);
        return;
    }

    // 8-bit text of a code page that no charset names (a font's \cpg, the DOS code pages) goes on as Unicode
    // text, or without Unicode styles as text of the code page its charset names.
    QByteArray ansiText = ansi;
    // Declared outside the branch because wide may point to it until the end of the method.
    QString decoded;
    if (wide == nullptr && FReader.TextNeedsDecoding()) {
        if (FOptions.UnicodeMode == dvruNoUnicode) {
            ansiText = FReader.RecodeTextForCharset(ansi);
        } else {
            decoded = TDVRTFReader::ConvertAnsiToWide(ansi, static_cast<uint32_t>(FReader.TextCodePage()));
            wide = &decoded;
        }
    }
    // Two separate questions: wideText tells which buffer holds the text, unicode which kind of
    // style to ask for. With dvruOnlyUnicode, 8-bit text asks for a Unicode style and is converted
    // later, in MakeImportedTextItem.
    bool wideText = wide != nullptr;
    bool unicode = wideText || FOptions.UnicodeMode == dvruOnlyUnicode;
    if (wideText && FOptions.UnicodeMode == dvruMixed) {
        // In mixed mode a run goes back to 8-bit text when its code page can hold it: an e with an
        // acute accent fits code page 1252, a Chinese character does not and stays Unicode. A
        // charset that names no code page falls back to the reader's default one.
        int codePage = CharsetToCodePage(FReader.TextCharset());
        if (codePage == 0)
            codePage = static_cast<int>(FReader.DefCodePage);
        const QByteArray raw = WideStringToRawUnicode(*wide);
        if (CanConvertUnicodeToAnsi(codePage, raw)) {
            ansiText = ConvertUnicodeToAnsi(codePage, raw);
            wideText = false;
            unicode = false;
        }
    }
    const int styleNo =
        FMatcher.GetImportTextStyle(FReader, unicode, IsHyperlinkInstruction(FReader.GroupState().FieldCode));
    const bool singleTab = wideText ? *wide == QStringLiteral("\t") : ansiText == "\t";
    if (FMatcher.StyleSheet()->SpacesInTab == 0 && singleTab) {
        auto tab = std::make_unique<TDVTabItemInfo>(FCurrent);
        tab->StyleNo = dvsTab;
        // The item's own StyleNo has to say that it is a tab, so the matched text style is kept in
        // TextStyleNo.
        tab->TextStyleNo = styleNo;
        tab->ParaNo = GetItemParaNo(position);
        InsertImportedItem(QByteArray(), std::move(tab), position);
        return;
    }
    MakeImportedTextItem(ansiText, wide, wideText, styleNo, position);
}

void TDVRTFImport::MakeImportedTextItem(const QByteArray &ansi, const QString *wide, bool wideText, int styleNo,
                                        TDVRTFPosition position)
{
    std::unique_ptr<TCustomDVItemInfo> item = TextItemClass->Construct(FCurrent);
    TDVStyle &style = *FMatcher.StyleSheet();
    // The style found, not the one asked for, decides how the text is stored, so both kinds of
    // input can be converted either way. The text and the dvioUnicode flag must agree.
    const bool unicodeStyle = style.TextStyles().GetItem(styleNo)->Unicode;
    QByteArray text;
    if (unicodeStyle) {
        item->ItemOptions |= dvioUnicode;
        if (wideText) {
            text = WideStringToRawUnicode(*wide);
        } else {
            text = ConvertAnsiToUnicode(CharsetToCodePage(FReader.TextCharset()), ansi);
        }
        text = ExpandTabsW(text, style.SpacesInTab);
    } else {
        text = wideText ? FReader.ConvertWideToAnsi(*wide) : ansi;
        text = ExpandTabs(text, style.SpacesInTab);
    }
    const TDVHyperlinkField field = CurrentHyperlink();
    if (field.IsHyperlink) {
        // Starts as the matched style, so a ReadHyperlink that leaves it alone changes nothing,
        // and a negative answer keeps the matched style as well. The text is passed as a variable,
        // before the item is placed, so that it can be replaced too.
        int linkStyle = styleNo;
        TDVTag tag;
        FTarget.ReadHyperlink(field.Target, field.Extras, dvdfRTF, linkStyle, tag, text);
        if (linkStyle >= 0)
            styleNo = linkStyle;
        item->SetTag(tag);
    }
    item->StyleNo = styleNo;
    item->ParaNo = GetItemParaNo(position);
    item->SetHint(field.Hint);
    InsertImportedItem(text, std::move(item), position);
}

int TDVRTFImport::PreviousParaNo() const
{
    // In the target the neighbour is the item before the insert position, as the document's own
    // text may follow; elsewhere items are appended, so it is the last one. Without a neighbour
    // the answer is 0.
    if (FCurrent == &FTarget)
        return FInsertPos > 0 && FInsertPos <= FTarget.GetItemCount() ? FTarget.GetItemPara(FInsertPos - 1) : 0;
    const int count = FCurrent->GetItemCount();
    return count > 0 ? FCurrent->GetItemPara(count - 1) : 0;
}

// Call this once for an item, just before it is placed: for a new paragraph it records the
// paragraph as the one started last and may change the style of the paragraph before. A second
// call would take the new paragraph for its own predecessor.
int TDVRTFImport::GetItemParaNo(TDVRTFPosition position)
{
    if (position != rtf_ts_NewPara)
        return PreviousParaNo();
    const int paraNo = FMatcher.GetImportParaStyle(FReader);
    // In the target only the items placed by this import follow one another as its paragraphs.
    const bool inTarget = FCurrent == &FTarget;
    const int at = inTarget ? FInsertPos : FCurrent->GetItemCount();
    // Before the first item is placed this equals at, which leaves StartParagraph nothing it may
    // change. With FFirstPlaced = 3 and at = 5, items 3 and 4 may get another style, while the
    // target's own items before them may not.
    const int firstOwn = !inTarget ? 0 : FFirstPlaced >= 0 ? FFirstPlaced : at;
    return FSpacing.StartParagraph(*FCurrent, at, firstOwn, FReader.GroupState().ParaProps, paraNo, FMatcher);
}

// True at the start of a document and after a full-width item, which shares its line with nothing,
// so that the next item cannot continue there.
bool TDVRTFImport::MustStartParagraph() const
{
    if (FCurrent == &FTarget) {
        return FInsertPos == 0 || FTarget.GetItem(FInsertPos - 1)->GetBoolProperty(dvbpFullWidth);
    }
    const int count = FCurrent->GetItemCount();
    return count == 0 || FCurrent->GetItem(count - 1)->GetBoolProperty(dvbpFullWidth);
}

TDVRTFPosition TDVRTFImport::StartingPosition(TDVRTFPosition position) const
{
    return MustStartParagraph() ? rtf_ts_NewPara : position;
}

// Turns the break into flags on the item. Where paragraph breaks are not allowed, a new paragraph
// becomes a line break. Only a real new paragraph can get a list marker; markers, tables and moved
// table content are left out, the first so that a marker does not ask for another. When a marker
// was placed it starts the paragraph, and the item continues it.
bool TDVRTFImport::InsertImportedItem(const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item,
                                      TDVRTFPosition position)
{
    if (position == rtf_ts_ContinuePara) {
        item->SetContinuesPara(true);
    } else if (position == rtf_ts_NewLine || !FOptions.ParagraphBreaksAllowed) {
        item->SetLineBreakBefore(true);
    } else if (item->StyleNo != dvsListMarker && item->StyleNo != dvsTable && !FMovingTableContent) {
        const bool markerPlaced = FLists.InsertParagraphMarker(
            FReader, item->ParaNo, [this](std::unique_ptr<TCustomDVItemInfo> marker, int &itemNo) {
                return PlaceMarker(std::move(marker), itemNo);
            });
        if (markerPlaced)
            item->SetContinuesPara(true);
    }
    // Comes after the marker, which may now be the previous item: an item behind it then takes the
    // marker's paragraph style.
    if (!item->IsParaStart())
        item->ParaNo = PreviousParaNo();
    if (FPageBreakPending && FPageBreakDocument == FCurrent) {
        item->SetPageBreakBefore(true);
        FPageBreakPending = false;
    }
    int itemNo = -1;
    return PutItem(text, std::move(item), itemNo);
}

TCustomDVData *TDVRTFImport::PlaceMarker(std::unique_ptr<TCustomDVItemInfo> item, int &itemNo)
{
    // The marker is the first item of its paragraph, so it takes the pending page break; clearing
    // the flag keeps the text behind it from breaking the page again.
    if (FPageBreakPending && FPageBreakDocument == FCurrent) {
        item->SetPageBreakBefore(true);
        FPageBreakPending = false;
    }
    return PutItem(QByteArray(), std::move(item), itemNo) ? FCurrent : nullptr;
}

bool TDVRTFImport::PutItem(const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item, int &itemNo)
{
    // Repeated for whatever arrives here, markers and moved content included: an item with nothing
    // to continue must start a paragraph, whatever its break asked for.
    if (MustStartParagraph()) {
        item->SetContinuesPara(false);
        item->SetLineBreakBefore(false);
    }
    // Ownership moves away with item below; this pointer is kept to finish the item and to
    // recognise it in the target.
    TCustomDVItemInfo *raw = item.get();
    QByteArray itemText = text;
    if (FCurrent != &FTarget) {
        FCurrent->AddItemAsIs(itemText, std::move(item));
        itemNo = FCurrent->GetItemCount() - 1;
        if (FCurrent == FOptions.HeaderData || FCurrent == FOptions.FooterData)
            raw->AfterLoading(dvlkRTF);
        else
            FTables.ContentAdded();
        FCurrent->AddMarkerToList(itemNo);
        return true;
    }
    // The first item goes through the target's full InsertItem, which may refuse it, shift the
    // position or join the text onto its own. A refusal ends the whole import: the exception
    // leaves the handler and goes up through the reader.
    if (FFirstItem) {
        FFirstItem = false;
        int listNo = -1;
        int position = FInsertPos;
        bool fullReformat = false;
        if (!FTarget.InsertItem(position, itemText, listNo, fullReformat, true, item)) {
            FOptions.Aborted = true;
            throw EAbortImport();
        }
        FOptions.FullReformat = fullReformat;
        // The range is tested before GetItem, and raw is only compared, not followed, because a
        // joined item may no longer exist.
        if (position < 0 || position >= FTarget.GetItemCount() || FTarget.GetItem(position) != raw) {
            // The target joined the item onto its own text: the next item is the first again.
            FFirstItem = true;
            FInsertPos = std::clamp(position, 0, FTarget.GetItemCount());
            return false;
        }
        raw->AfterLoading(dvlkRTF);
        itemNo = position;
        FFirstPlaced = position;
        FInsertPos = position + 1;
        return true;
    }
    int listNo = -1;
    bool flag = false;
    itemNo = FInsertPos;
    // The qualified name bypasses any override in the target's class, so later items go in by the
    // base insertion alone. Each moves FInsertPos on by one, which keeps them in reading order.
    FTarget.TCustomDVData::InsertItem(itemNo, itemText, listNo, flag, false, item);
    raw->AfterLoading(dvlkRTF);
    ++FInsertPos;
    ++FOptions.InsertedCount;
    return true;
}

std::unique_ptr<TCustomDVItemInfo> TDVRTFImport::MakePictureItem(std::unique_ptr<TGraphic> graphic,
                                                                 const TDVHyperlinkField &field)
{
    if (field.IsHyperlink) {
        int styleNo = dvsPicture;
        TDVTag tag;
        QByteArray name;
        FTarget.ReadHyperlink(field.Target, field.Extras, dvdfRTF, styleNo, tag, name);
        std::unique_ptr<TCustomDVItemInfo> item = CreateItem(styleNo, FCurrent);
        // Only a picture class can take the picture; any other answer keeps the plain picture item.
        if (auto *picture = dynamic_cast<TDVGraphicItemInfo *>(item.get())) {
            // The graphic is moved only once the class is known to take it, so the plain item at
            // the end still has it otherwise.
            picture->SetGraphic(std::move(graphic));
            picture->SetTag(tag);
            return item;
        }
    }
    return std::make_unique<TDVGraphicItemInfo>(FCurrent, std::move(graphic), 0);
}

void TDVRTFImport::ImportLinkedPicture(const QString &location, std::unique_ptr<TGraphic> &graphic, bool &invalid)
{
    // A view's document tells whether its handler reported the picture invalid; any other host gives only
    // the picture.
    if (auto *view = dynamic_cast<TDocViewDVData *>(FCurrent->GetAbsoluteRootData()))
        graphic = view->ImportPicture(location.toUtf8(), 0, 0, invalid);
    else
        graphic = FCurrent->ImportPicture(location.toUtf8(), 0, 0);
}

void TDVRTFImport::ImportPicture(TDVRTFPicture *picture, std::unique_ptr<TGraphic> &graphic, TDVRTFPosition position,
                                 const QString &fileName, bool &inserted)
{
    position = StartingPosition(position);
    const TDVHyperlinkField field = CurrentHyperlink();
    std::unique_ptr<TCustomDVItemInfo> item;
    QByteArray text;
    if (FOptions.OnPictureItem) {
        FOptions.OnPictureItem(FCurrent, graphic, text, picture, item, field.IsHyperlink);
        // No item from the handler means no picture; inserted then stays as the reader set it.
        if (!item)
            return;
        TDVTag tag = item->Tag();
        FTarget.ReadHyperlink(field.Target, field.Extras, dvdfRTF, item->StyleNo, tag, text);
        item->SetTag(std::move(tag));
    } else {
        if (!graphic) {
            // A shape picture without a graphic leaves its place to the plain alternative that follows.
            if (picture != nullptr && picture->FromShpPict)
                return;
            const TGraphic *invalid = FMatcher.StyleSheet()->InvalidPicture().Graphic();
            if (invalid == nullptr)
                return;
            // A copy, because the item owns its graphic and the style sheet keeps its own.
            graphic = CopyGraphic(*invalid);
        }
        item = MakePictureItem(std::move(graphic), field);
    }
    auto *pictureItem = dynamic_cast<TDVGraphicItemInfo *>(item.get());
    if (picture != nullptr && pictureItem != nullptr && pictureItem->GetGraphic() != nullptr) {
        const TGraphic &shown = *pictureItem->GetGraphic();
        // The file asks for a size through its goal sizes and scales; a picture that asks for none (and is no
        // metafile, which has no pixel size of its own) keeps its natural size.
        const bool metafile = picture->Kind == rtf_pk_WindowsMetafile || picture->Kind == rtf_pk_EnhancedMetafile;
        // Each side is decided by itself. At 96 dpi a goal of 1440 twips is 96 pixels and with a
        // scale of 50 is shown 48 wide; without a goal, a picture 30 pixels wide at a scale of 200
        // is shown 60 wide.
        if (metafile || picture->ScaleX != 100 || picture->GoalWidth > 0)
            pictureItem->StretchedWidth =
                ScaledSide(TwipsToPixels(picture->GoalWidth, FX), shown.Width(), picture->ScaleX);
        if (metafile || picture->ScaleY != 100 || picture->GoalHeight > 0)
            pictureItem->StretchedHeight =
                ScaledSide(TwipsToPixels(picture->GoalHeight, FX), shown.Height(), picture->ScaleY);
    }
    // Left until no early return can follow, since asking for the style of a new paragraph records
    // it as started.
    item->ParaNo = GetItemParaNo(position);
    item->SetHint(field.Hint);
    if (FOptions.StoreImagesFileNames && !fileName.isEmpty())
        item->SetStringProperty(dvespImageFileName, fileName.toUtf8());
    InsertImportedItem(text, std::move(item), position);
    inserted = true;
}

void TDVRTFImport::ImportHeaderFooter(TDVRTFHeaderFooterType kind, bool starting, bool &supported)
{
    // A marker of the document being left is completed with the numbering of its own paragraph.
    FLists.CompleteListMarker(FReader);
    // At the end of a header or footer the import goes back to the target, where FInsertPos still
    // marks the place it left.
    if (!starting) {
        FDestination = &FTarget;
        SetCurrentDocument(&FTarget);
        return;
    }
    const TDVRTFSectionProperties &section = FReader.GroupState().SectProps;
    TCustomDVData *document = nullptr;
    if (kind == rtf_hf_Header && FOptions.HeaderData != nullptr) {
        document = FOptions.HeaderData;
        // Twips to whole millimetres, as 127 / 7200 equals 25.4 / 1440: 720 twips are 12.7 and
        // give 13.
        FOptions.HeaderY = bv::Round(section.HeaderY * 127.0 / 7200.0);
    } else if (kind == rtf_hf_Footer && FOptions.FooterData != nullptr) {
        document = FOptions.FooterData;
        FOptions.FooterY = bv::Round(section.FooterY * 127.0 / 7200.0);
    }
    if (document == nullptr)
        return;
    // Emptied at each start, so when a file has several of one kind the last one read remains.
    document->Clear();
    FDestination = document;
    SetCurrentDocument(document);
    supported = true;
}

void TDVRTFImport::AddEmptyText()
{
    // Takes the way of an ordinary run, so the empty paragraph gets the styles of the reader's
    // current group and, where due, its list marker.
    ImportText(QByteArray(), nullptr, rtf_ts_NewPara);
}

void TDVRTFImport::CompleteListMarker()
{
    FLists.CompleteListMarker(FReader);
}

void TDVRTFImport::SetPageBreakDocument(TCustomDVData *document)
{
    // A null document cancels a page break that is still waiting.
    FPageBreakPending = document != nullptr;
    FPageBreakDocument = document;
}

void TDVRTFImport::PlaceItem(const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item, TDVRTFPosition position,
                             bool movingContent)
{
    FMovingTableContent = movingContent;
    // The flag holds back list markers for this one item only; the guard clears it even when the
    // insertion throws.
    const auto restore = qScopeGuard([this] { FMovingTableContent = false; });
    InsertImportedItem(text, std::move(item), position);
}

} // namespace dv
