#include "richtext/model/dvf/dvf_reader.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/base/dv_integer_list.h"
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/draw/background.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/dvf/dvf_format.h"
#include "richtext/model/dvf/dvf_line_source.h"
#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/item_registry.h"
#include "richtext/model/items/item_tag.h"
#include "richtext/model/items/kinds/item_control.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/items/markers/marker_list.h"
#include "richtext/model/items/style_sheet_queries.h"
#include "richtext/model/streaming/collection_stream.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/list_hex_text.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/text/item_text.h"

#include <QBuffer>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace dv {

namespace {

constexpr char CollectionValue = 14;

void Require(bool condition)
{
    if (!condition)
        RaiseInvalidDVF();
}

struct ReadCheckpoint
{
    QByteArray Name;
    TDVTag Tag;
    bool RaiseEvent = false;
    bool Persistent = false;
};

std::unique_ptr<TDVCPInfo> MakeCheckpoint(const ReadCheckpoint &read)
{
    auto checkpoint = std::make_unique<TDVCPInfo>();
    checkpoint->Name = read.Name;
    checkpoint->Tag = read.Tag;
    checkpoint->RaiseEvent = read.RaiseEvent;
    checkpoint->Persistent = read.Persistent;
    return checkpoint;
}

// An item read from the stream, waiting to be put into the document.
struct ReadItem
{
    std::unique_ptr<TCustomDVItemInfo> Item;
    QByteArray Text;
    // The header's paragraph field: -1 continues the item before.
    int ParaNo = 0;
    std::optional<ReadCheckpoint> Checkpoint;
    // A list marker's list number as the stream gives it (before mapping).
    int StreamListNo = -1;
};

// Restores the style sheet's collections unless the reading that changed them succeeded. The copy is taken
// when a style block is first brought in, so readings without style blocks copy nothing.
class StyleSheetSnapshot
{
public:
    explicit StyleSheetSnapshot(TDVStyle *style) : FStyle(style) {}
    ~StyleSheetSnapshot()
    {
        if (FStyle == nullptr || FKept || !FText)
            return;
        FStyle->TextStyles().Assign(*FText);
        FStyle->ParaStyles().Assign(*FPara);
        FStyle->ListStyles().Assign(*FList);
    }
    StyleSheetSnapshot(const StyleSheetSnapshot &) = delete;
    StyleSheetSnapshot &operator=(const StyleSheetSnapshot &) = delete;
    // Copies the sheet's collections, once, before the reading changes them.
    void Capture()
    {
        if (FStyle == nullptr || FText)
            return;
        FText = std::make_unique<TFontInfos>(nullptr, FStyle->GetTextStyleClass());
        FText->Assign(FStyle->TextStyles());
        FPara = std::make_unique<TParaInfos>(nullptr, FStyle->GetParaStyleClass());
        FPara->Assign(FStyle->ParaStyles());
        FList = std::make_unique<TDVListInfos>(nullptr);
        FList->Assign(FStyle->ListStyles());
    }
    void Keep() { FKept = true; }

private:
    TDVStyle *FStyle;
    std::unique_ptr<TFontInfos> FText;
    std::unique_ptr<TParaInfos> FPara;
    std::unique_ptr<TDVListInfos> FList;
    bool FKept = false;
};

// The maps from the style numbers of a stream to those of the style sheet, made when a style block is merged
// into the sheet. They are kept by the root document, so that the documents of table cells, read inside the
// same stream, map their items through them too. A map exists when it has entries (a merge gives one per
// read style, and empty blocks are not merged). The reading of the stream itself - not that of a cell inside
// it - starts and ends with no maps.
class DVFStyleMaps
{
public:
    DVFStyleMaps(TCustomDVData &document, bool outermost) : FDoc(document), FOutermost(outermost)
    {
        FDoc.GetDVFStyleMaps(FText, FPara, FList);
        // A document whose root keeps no maps reads with maps of its own.
        if (FText == nullptr || FPara == nullptr || FList == nullptr) {
            FText = &FOwn[0];
            FPara = &FOwn[1];
            FList = &FOwn[2];
            FShared = false;
        }
        if (FOutermost)
            Clear();
    }
    ~DVFStyleMaps()
    {
        if (!FOutermost)
            return;
        Clear();
        if (FShared)
            FDoc.FreeDVFStyleMaps(FText, FPara, FList);
    }
    DVFStyleMaps(const DVFStyleMaps &) = delete;
    DVFStyleMaps &operator=(const DVFStyleMaps &) = delete;

    // The map of a style block's kind, empty when no block of that kind was merged.
    TDVIntegerList &Of(int blockKind)
    {
        return blockKind == dvfbTextStyles ? *FText : blockKind == dvfbParaStyles ? *FPara : *FList;
    }
    // The map to use for a kind; nullptr when there is none (the numbers are taken as they are).
    const TDVIntegerList *Used(int blockKind)
    {
        const TDVIntegerList &map = Of(blockKind);
        return map.Count() > 0 ? &map : nullptr;
    }

private:
    void Clear()
    {
        FText->Clear();
        FPara->Clear();
        FList->Clear();
    }

    TCustomDVData &FDoc;
    bool FOutermost;
    bool FShared = true;
    TDVIntegerList *FText = nullptr;
    TDVIntegerList *FPara = nullptr;
    TDVIntegerList *FList = nullptr;
    TDVIntegerList FOwn[3];
};

// The parsed header line and the state of the current record.
struct Header
{
    int StyleNo = 0;
    int ParaNo = 0;
    int ReadType = 0;
    int BlockKind = 0;
    int LineCount = 0;
    int LineIndex = 0;
    int Options = 0;
    std::unique_ptr<TCustomDVItemInfo> Item;
    QByteArray Name;
    TDVTag CheckpointTag;
    bool RaiseEvent = false;
    bool Persistent = false;
};

// Everything a stream holds, parsed and checked, before the document is touched.
struct ParsedStream
{
    std::vector<ReadItem> Items;
    std::optional<ReadCheckpoint> EndCheckpoint;
    std::optional<TDVLayoutInfo> Layout;
    // The numbering of the list markers before the stream's part (a marker-list block), checked.
    std::optional<QByteArray> MarkerNumbering;
    std::optional<QList<QByteArray>> DocProperties;
    std::optional<bv::TColor> Color;
    std::optional<TBackgroundStyle> BackgroundStyle;
    std::optional<QByteArray> BackgroundPicture;
    QByteArray BackgroundClass; // the picture's class name as written, empty for a bitmap
};

class DVFParser
{
public:
    DVFParser(TCustomDVData &document, QByteArray data, bool loadMode, bool wantLayout, bool wantBackground,
              bool outermost, DVFStyleMaps &maps, StyleSheetSnapshot &snapshot)
        : FDoc(document), FSource(std::move(data)), FLoadMode(loadMode), FWantLayout(wantLayout),
          FWantBackground(wantBackground), FOutermost(outermost), FOptions(document.GetDVFOptions()),
          FStyle(document.GetStyle()), FStringTags(document.TagsAreStrings()), FMaps(maps), FSnapshot(snapshot)
    {
    }

    ParsedStream Parse();

private:
    enum RecordState { ExpectHeader = 0, ReadingLines = 1, SkippingLines = 2 };

    void ParseHeader(const QByteArray &line);
    void ReadLine(const QByteArray &line);
    void ReadBlockLine(const QByteArray &line);
    void ReadBackgroundLine(const QByteArray &line);
    void ReadTextLine(const QByteArray &line);
    void ReadStyleBlock(const QByteArray &line);
    void Finish(std::unique_ptr<TCustomDVItemInfo> item, const QByteArray &text);
    QByteArray DecodeHex(const QByteArray &line) const;
    bool Binary() const { return FHeader.ReadType == dvfrtBinary; }

    TCustomDVData &FDoc;
    TDVFLineSource FSource;
    bool FLoadMode;
    bool FWantLayout;
    bool FWantBackground;
    bool FOutermost;
    TDVFOptions FOptions;
    TDVStyle *FStyle;
    bool FStringTags;
    DVFStyleMaps &FMaps;
    StyleSheetSnapshot &FSnapshot;
    // The kinds of style blocks that replaced the sheet's collections (loading).
    std::vector<int> FAssignedKinds;
    int FVersionMajor = 1;
    int FVersionMinor = 0;
    RecordState FState = ExpectHeader;
    Header FHeader;
    std::optional<ReadCheckpoint> FPending;
    ParsedStream FResult;
};

ParsedStream DVFParser::Parse()
{
    while (!FSource.AtEnd()) {
        const QByteArray line = FSource.TakeLine();
        switch (FState) {
        case ExpectHeader:
            ParseHeader(line);
            break;
        case ReadingLines:
            ReadLine(line);
            break;
        case SkippingLines:
            ++FHeader.LineIndex;
            if (FHeader.LineIndex == FHeader.LineCount - 1 && Binary())
                FSource.LineMode = TDVFLineSource::BeforeBinary;
            if (FHeader.LineIndex >= FHeader.LineCount) {
                // An item that does not read its lines is complete now; other records end here.
                if (FHeader.Item && FHeader.Item->GetBoolProperty(dvbpRequiresDVFLines))
                    FHeader.Item.reset();
                if (FHeader.StyleNo != dvfrBackground)
                    Finish(std::move(FHeader.Item), QByteArray());
                FState = ExpectHeader;
            }
            break;
        }
        FSource.FinishLine();
    }
    Require(FState == ExpectHeader);
    FResult.EndCheckpoint = std::move(FPending);
    return std::move(FResult);
}

void DVFParser::ParseHeader(const QByteArray &line)
{
    FHeader = Header();
    int pos = 0;
    Require(ReadDVFTextStyle(FStyle, line, pos, FHeader.StyleNo));
    if (FHeader.StyleNo == dvfrVersion) {
        Require(ReadDVFInteger(line, pos, FVersionMajor) && ReadDVFInteger(line, pos, FVersionMinor));
        return;
    }
    // Every data line takes at least one byte, so a count beyond what is left cannot be right.
    Require(ReadDVFInteger(line, pos, FHeader.LineCount) && FHeader.LineCount >= 0 &&
            FHeader.LineCount <= FSource.Left());
    Require(ReadDVFParaStyle(FStyle, line, pos, FHeader.ParaNo));
    const int styleNo = FHeader.StyleNo;
    const bool record = styleNo == dvfrDocBlock || styleNo == dvfrBackground || styleNo == dvfrCheckpoint;
    if (!record) {
        FHeader.Item = CreateItem(styleNo, &FDoc);
        if (FHeader.Item)
            FHeader.Item->BeforeLoading(dvlkDVF);
    }
    if (FVersionMajor > 0 && FVersionMinor > 1)
        Require(ReadDVFInteger(line, pos, FHeader.Options));
    FHeader.Options &= 15;
    Require(ReadDVFInteger(line, pos, FHeader.ReadType) && FHeader.ReadType >= dvfrtText &&
            FHeader.ReadType <= dvfrtUnicodeHex);
    TDVTag tag;
    Require(ReadDVFTag(line, pos, FStringTags, FVersionMajor > 1 || FVersionMinor > 2, tag));
    if (styleNo == dvfrDocBlock)
        Require(ReadDVFInteger(line, pos, FHeader.BlockKind));
    if (styleNo == dvfrCheckpoint)
        FHeader.CheckpointTag = tag;
    else if (FHeader.Item)
        FHeader.Item->SetTag(tag);
    if (FHeader.Item)
        FHeader.Item->ItemOptions = static_cast<uint8_t>(FHeader.Options);

    if (styleNo == dvfrBackground) {
        int backStyle = 0;
        int color = 0;
        Require(ReadDVFInteger(line, pos, backStyle) && ReadDVFInteger(line, pos, color));
        if ((FOptions & dvfoLoadBack) != 0) {
            FResult.Color = color;
            if (FWantBackground && backStyle >= bsNoBitmap && backStyle <= bsBottomRight) {
                FResult.BackgroundStyle = static_cast<TBackgroundStyle>(backStyle);
                FResult.BackgroundPicture = QByteArray();
            }
        }
    } else if (styleNo == dvfrCheckpoint) {
        int flag = 0;
        if (!AtDVFLineEnd(line, pos)) {
            Require(ReadDVFInteger(line, pos, flag));
            FHeader.RaiseEvent = flag != 0;
        }
        if (!AtDVFLineEnd(line, pos)) {
            Require(ReadDVFInteger(line, pos, flag));
            FHeader.Persistent = flag != 0;
        }
    } else if (FHeader.Item && styleNo >= 0) {
        // A text record's header may end with the items' hint.
        QByteArray hint = FHeader.Item->Hint();
        ReadDVFQuotedString(line, pos, hint);
        FHeader.Item->SetHint(hint);
    } else if (FHeader.Item) {
        Require(FHeader.Item->ReadDVFHeaderExtra(line, pos, &FDoc));
    }

    if (FHeader.LineCount == 0) {
        // A text record without lines has no items; a record of another kind is complete.
        if (styleNo >= 0)
            FHeader.Item.reset();
        if (styleNo != dvfrBackground)
            Finish(std::move(FHeader.Item), QByteArray());
        return;
    }
    if (FHeader.Item || record) {
        FState = !FHeader.Item || FHeader.Item->GetBoolProperty(dvbpRequiresDVFLines) ? ReadingLines : SkippingLines;
        if (FHeader.Item && styleNo >= 0 && IsUnicodeItem(FHeader.Item->ItemOptions) &&
            FHeader.ReadType != dvfrtUnicodeHex)
            FSource.LineMode = TDVFLineSource::BeforeUnicode;
    } else {
        FState = SkippingLines;
    }
    if (FState == SkippingLines && FHeader.LineCount == 1 && Binary())
        FSource.LineMode = TDVFLineSource::BeforeBinary;
}

QByteArray DVFParser::DecodeHex(const QByteArray &line) const
{
    bool decoded = false;
    QByteArray data = ReadDVFData(line, Binary(), decoded);
    // A line that is not all pairs of hexadecimal digits would give data of unknown content.
    Require(decoded);
    return data;
}

void DVFParser::ReadLine(const QByteArray &line)
{
    const int styleNo = FHeader.StyleNo;
    const bool last = FHeader.LineIndex + 1 >= FHeader.LineCount;
    if (styleNo == dvfrDocBlock) {
        ReadBlockLine(line);
    } else if (styleNo == dvfrBackground) {
        ReadBackgroundLine(line);
    } else if (styleNo == dvfrCheckpoint) {
        if (!FPending)
            FPending = ReadCheckpoint{line, FHeader.CheckpointTag, FHeader.RaiseEvent, FHeader.Persistent};
    } else if (styleNo >= 0) {
        ReadTextLine(line);
    } else {
        // The item answers through mode: its next line is a binary block, or its data is complete and the
        // record's remaining lines are skipped.
        int mode = TDVFLineSource::Text;
        int state = FState;
        Require(FHeader.Item->ReadDVFLine(line, &FDoc, FHeader.ReadType, FHeader.LineIndex, FHeader.LineCount,
                                          FHeader.Name, mode, state));
        if (mode == dvfrmBinary)
            FSource.LineMode = TDVFLineSource::BeforeBinary;
        const bool skipRest = mode == dvfrmSkipRest || state == SkippingLines;
        if (skipRest || last)
            Finish(std::move(FHeader.Item), FHeader.Name);
        if (skipRest)
            FState = SkippingLines;
    }
    ++FHeader.LineIndex;
    if (FHeader.LineIndex >= FHeader.LineCount) {
        FState = ExpectHeader;
        FHeader.Item.reset();
        if (FSource.LineMode == TDVFLineSource::Unicode)
            FSource.LineMode = TDVFLineSource::AfterUnicode;
    } else if (FState == SkippingLines && FHeader.LineIndex == FHeader.LineCount - 1 && Binary()) {
        FSource.LineMode = TDVFLineSource::BeforeBinary;
    }
}

void DVFParser::ReadTextLine(const QByteArray &line)
{
    auto item = CreateItem(FHeader.StyleNo, &FDoc);
    Require(item != nullptr);
    item->BeforeLoading(dvlkDVF);
    item->AssignProperties(*FHeader.Item);
    item->SetTag(CopyTag(FHeader.Item->Tag(), FStringTags));
    QByteArray text = line;
    if (IsUnicodeItem(item->ItemOptions) && FHeader.ReadType == dvfrtUnicodeHex) {
        text = HexToString(line);
        Require(text.size() * 2 == line.size());
    }
    // UTF-16 text is whole code units.
    if (IsUnicodeItem(item->ItemOptions))
        Require(text.size() % 2 == 0);
    Finish(std::move(item), text);
}

void DVFParser::ReadStyleBlock(const QByteArray &line)
{
    const TDVFReaderStyleMode mode =
        FHeader.BlockKind == dvfbTextStyles ? FDoc.GetDVFTextStylesReadMode() : FDoc.GetDVFParaStylesReadMode();
    const QByteArray data = DecodeHex(line);
    // A cell's document takes the styles of the stream that holds it, brought in already.
    if (FStyle == nullptr || mode == dvf_sIgnore || data.isEmpty() || !FOutermost)
        return;
    Require(data[0] == CollectionValue);
    const int kind = FHeader.BlockKind;
    TDVIntegerList &map = FMaps.Of(kind);
    if (map.Count() > 0 || std::find(FAssignedKinds.begin(), FAssignedKinds.end(), kind) != FAssignedKinds.end())
        return;
    std::unique_ptr<TCustomDVInfos> styles;
    if (kind == dvfbTextStyles)
        styles = std::make_unique<TFontInfos>(nullptr, FStyle->GetTextStyleClass());
    else if (kind == dvfbParaStyles)
        styles = std::make_unique<TParaInfos>(nullptr, FStyle->GetParaStyleClass());
    else
        styles = std::make_unique<TDVListInfos>(nullptr);
    auto *lists = dynamic_cast<TDVListInfos *>(styles.get());
    if (lists != nullptr)
        lists->StreamingDocument = &FDoc;
    try {
        ReadCollectionFromBytes(data, *styles, [this](const QString &) {
            AddDVFWarning(&FDoc, dvfwStyleReadError);
            return true;
        });
    } catch (const std::exception &) {
        RaiseInvalidDVF();
    }
    if (lists != nullptr)
        lists->StreamingDocument = nullptr;
    if (styles->Count() == 0)
        return;
    // The styles take effect at once: the records after the block (table cells among them) use them.
    FSnapshot.Capture();
    TCustomDVInfos &target = kind == dvfbTextStyles   ? static_cast<TCustomDVInfos &>(FStyle->TextStyles())
                             : kind == dvfbParaStyles ? static_cast<TCustomDVInfos &>(FStyle->ParaStyles())
                                                      : static_cast<TCustomDVInfos &>(FStyle->ListStyles());
    if (FLoadMode) {
        target.Assign(*styles);
        FAssignedKinds.push_back(kind);
        return;
    }
    try {
        target.MergeStyles(*styles, mode == dvf_sInsertMap ? MergeMap : MergeSmart, map,
                           kind == dvfbTextStyles ? nullptr : FMaps.Used(dvfbTextStyles));
    } catch (const std::exception &) {
        RaiseInvalidDVF();
    }
}

void DVFParser::ReadBlockLine(const QByteArray &line)
{
    const int kind = FHeader.BlockKind;
    if (kind == dvfbDocProperties) {
        if (FLoadMode && (FOptions & dvfoLoadDocProperties) != 0 && FDoc.GetDocProperties() != nullptr) {
            if (!FResult.DocProperties)
                FResult.DocProperties.emplace();
            FResult.DocProperties->append(UnescapeDVFLineBreaks(line));
        }
        return;
    }
    if (FHeader.LineIndex == 0) {
        if (Binary())
            FSource.LineMode = TDVFLineSource::BeforeBinary;
        return;
    }
    if (FHeader.LineIndex != 1)
        return;
    if (kind == dvfbTextStyles || kind == dvfbParaStyles || kind == dvfbListStyles) {
        ReadStyleBlock(line);
    } else if (kind == dvfbLayout && FWantLayout && FLoadMode && (FOptions & dvfoLoadLayout) != 0) {
        TDVLayoutInfo layout;
        // A binary line comes without its count already.
        ReadDVFLayout(layout, DecodeHex(line), false);
        FResult.Layout = layout;
    } else if (kind == dvfbListNumbering && FLoadMode && (FOptions & dvfoLoadLayout) != 0 &&
               FDoc.GetPrevMarkerList() != nullptr) {
        const QByteArray data = DecodeHex(line);
        TDVMarkerList check;
        Require(ReadMarkerList(check, data, &FDoc, false));
        FResult.MarkerNumbering = data;
    }
}

void DVFParser::ReadBackgroundLine(const QByteArray &line)
{
    if (FHeader.LineIndex == 0) {
        FResult.BackgroundClass = line;
        if (Binary())
            FSource.LineMode = TDVFLineSource::BeforeBinary;
        return;
    }
    const QByteArray data = DecodeHex(line);
    if (FResult.BackgroundPicture)
        FResult.BackgroundPicture = data;
    FState = SkippingLines;
}

// An item is complete: it joins the parsed items with the pending checkpoint. Without an item (a skipped or
// unknown record) the pending checkpoint is dropped.
void DVFParser::Finish(std::unique_ptr<TCustomDVItemInfo> item, const QByteArray &text)
{
    if (!item) {
        FPending.reset();
        return;
    }
    ReadItem read;
    read.Item = std::move(item);
    read.Text = text;
    read.ParaNo = FHeader.ParaNo;
    read.Checkpoint = std::move(FPending);
    FPending.reset();
    FResult.Items.push_back(std::move(read));
}

} // namespace

namespace {

// Puts a parsed stream into the document.
class DVFApplier
{
public:
    DVFApplier(TCustomDVData &document, ParsedStream &parsed, bool editing, bool loadMode, DVFStyleMaps &maps)
        : FDoc(document), FParsed(parsed), FEditing(editing), FLoadMode(loadMode), FOptions(document.GetDVFOptions()),
          FStyle(document.GetStyle()), FMaps(maps)
    {
    }

    // Maps and checks every style reference of the read items through the maps the style blocks made; raises
    // EDocViewError before any item is inserted.
    void PrepareStyles();
    // Fills the document's previous marker list from a marker-list block, its list numbers mapped like those of
    // the markers read; a number that names no list style becomes -1 (it then continues no list).
    void ReadMarkerNumbering(const QByteArray &data);
    bool Insert(int insertPos, TDVFReadResult &result);

private:
    bool ConvertUnknown() const { return (FOptions & dvfoConvUnknownStylesToZero) != 0; }
    int StyleCount(TDVStyleKind kind) const
    {
        const TDVStyleSheetQueries *queries = FDoc.GetStyleSheetQueries();
        return queries != nullptr ? queries->StyleCount(kind) : 0;
    }
    // The index a stream's style number stands for; -1 when it cannot be used.
    int MapStyle(int index, const TDVIntegerList *map, TDVStyleKind kind);
    void ConvertText(TCustomDVItemInfo &item, QByteArray &text) const;
    // True when the document's pending checkpoint is to go to the item.
    bool AttachCheckpoint(ReadItem &read, bool first, bool atEnd);
    void AfterInsert(TCustomDVItemInfo &item, int itemNo, bool attachPending);

    TCustomDVData &FDoc;
    ParsedStream &FParsed;
    bool FEditing;
    bool FLoadMode;
    TDVFOptions FOptions;
    TDVStyle *FStyle;
    DVFStyleMaps &FMaps;
};

int DVFApplier::MapStyle(int index, const TDVIntegerList *map, TDVStyleKind kind)
{
    if (map != nullptr) {
        if (index >= map->Count()) {
            AddDVFWarning(&FDoc, dvfwUnknownStyleNo);
            return ConvertUnknown() ? 0 : -1;
        }
        index = (*map)[index];
    }
    if (index < 0 || index >= StyleCount(kind)) {
        AddDVFWarning(&FDoc, dvfwUnknownStyleNo);
        return ConvertUnknown() ? 0 : -1;
    }
    return index;
}

void DVFApplier::PrepareStyles()
{
    const TDVIntegerList *textMap = FMaps.Used(dvfbTextStyles);
    const TDVIntegerList *paraMap = FMaps.Used(dvfbParaStyles);
    const TDVIntegerList *listMap = FMaps.Used(dvfbListStyles);
    const int listCount = StyleCount(TDVStyleKind::List);
    std::vector<ReadItem> kept;
    for (ReadItem &read : FParsed.Items) {
        TCustomDVItemInfo &item = *read.Item;
        if (item.StyleNo >= 0 && item.StyleNo != DVStyleNoParaDefault) {
            item.StyleNo = MapStyle(item.StyleNo, textMap, TDVStyleKind::Text);
            Require(item.StyleNo >= 0);
        }
        if (read.ParaNo >= 0) {
            read.ParaNo = MapStyle(read.ParaNo, paraMap, TDVStyleKind::Para);
            Require(read.ParaNo >= 0);
        }
        if (auto *marker = item.StyleNo == dvsListMarker ? dynamic_cast<TDVMarkerItemInfo *>(&item) : nullptr;
            marker != nullptr && marker->ListNo >= 0) {
            read.StreamListNo = marker->ListNo;
            if (listMap != nullptr)
                marker->ListNo = marker->ListNo < listMap->Count() ? (*listMap)[marker->ListNo] : -2;
            if (marker->ListNo < 0 || marker->ListNo >= listCount) {
                AddDVFWarning(&FDoc, dvfwUnknownStyleNo);
                marker->ListNo = listCount > 0 ? 0 : -1;
            }
        }
        const int associated = item.GetAssociatedTextStyleNo();
        const bool styleOk = associated < 0 || MapStyle(associated, textMap, TDVStyleKind::Text) == associated;
        // An item whose text style cannot be used, or that lacks what it needs, is left out.
        if (!styleOk || !item.GetBoolProperty(dvbpValid))
            continue;
        kept.push_back(std::move(read));
    }
    FParsed.Items = std::move(kept);
}

void DVFApplier::ReadMarkerNumbering(const QByteArray &data)
{
    TDVMarkerList *previous = FDoc.GetPrevMarkerList();
    if (previous == nullptr || !ReadMarkerList(*previous, data, &FDoc, false))
        return;
    const TDVIntegerList *listMap = FMaps.Used(dvfbListStyles);
    const int listCount = StyleCount(TDVStyleKind::List);
    for (int i = 0; i < previous->Count(); ++i) {
        TDVMarkerItemInfo &marker = *previous->Items(i);
        if (listMap != nullptr && marker.ListNo >= 0)
            marker.ListNo = marker.ListNo < listMap->Count() ? (*listMap)[marker.ListNo] : -1;
        if (marker.ListNo >= listCount)
            marker.ListNo = -1;
    }
}

void DVFApplier::ConvertText(TCustomDVItemInfo &item, QByteArray &text) const
{
    if (item.StyleNo < 0)
        return;
    const TDVStyleSheetQueries *queries = FDoc.GetStyleSheetQueries();
    if (queries == nullptr)
        return;
    const int styleNo = FDoc.ResolveStyleNo(item.StyleNo, item.ParaNo);
    const bool styleUnicode = queries->TextStyleUnicode(styleNo);
    const bool itemUnicode = IsUnicodeItem(item.ItemOptions);
    if (itemUnicode && !styleUnicode) {
        text = ConvertUnicodeToAnsi(queries->TextStyleCodePage(styleNo), text);
        item.ItemOptions &= static_cast<uint8_t>(~dvioUnicode);
        AddDVFWarning(&FDoc, dvfwConvFromUnicode);
    } else if (!itemUnicode && styleUnicode) {
        text = ConvertAnsiToUnicode(queries->TextStyleCodePage(styleNo), text);
        item.ItemOptions |= dvioUnicode;
        AddDVFWarning(&FDoc, dvfwConvToUnicode);
    }
}

bool DVFApplier::AttachCheckpoint(ReadItem &read, bool first, bool atEnd)
{
    TCustomDVItemInfo &item = *read.Item;
    // Reading at the end continues the document: its pending checkpoint goes to the first item read.
    if (first && atEnd && !FEditing && FDoc.GetPendingCheckpoint() != nullptr)
        return true;
    if (!read.Checkpoint)
        return false;
    if (FEditing) {
        item.Checkpoint = MakeCheckpoint(*read.Checkpoint);
        read.Checkpoint.reset();
        return false;
    }
    // The document's own end checkpoint is pending and stays so: the read checkpoint is put on its item
    // once the item is in the document.
    if (FDoc.GetPendingCheckpoint() != nullptr)
        return false;
    FDoc.AddCheckpoint(read.Checkpoint->Name, read.Checkpoint->RaiseEvent, read.Checkpoint->Tag);
    FDoc.GetPendingCheckpoint()->Persistent = read.Checkpoint->Persistent;
    read.Checkpoint.reset();
    return true;
}

void DVFApplier::AfterInsert(TCustomDVItemInfo &item, int itemNo, bool attachPending)
{
    if (attachPending) {
        FDoc.AttachPendingCheckpoint(item);
        // Linked after the chain's last checkpoint; move it to its item's place.
        if (itemNo < FDoc.GetItemCount() - 1) {
            TDVCPInfo *checkpoint = item.Checkpoint.get();
            FDoc.UnlinkCheckpoint(checkpoint, false);
            FDoc.LinkCheckpoint(checkpoint, itemNo);
            checkpoint->ItemInfo = &item;
        }
    }
    FDoc.DoControlAction(dvcaAfterInsert, itemNo, &item);
    if ((FDoc.State & dvstLoadingBlock) == 0)
        item.AfterLoading(dvlkDVF);
}

bool DVFApplier::Insert(int insertPos, TDVFReadResult &result)
{
    if (FLoadMode && FParsed.DocProperties)
        if (QList<QByteArray> *properties = FDoc.GetDocProperties())
            *properties = *FParsed.DocProperties;
    int pos = insertPos;
    const bool atEnd = insertPos == FDoc.GetItemCount();
    bool first = true;
    for (ReadItem &read : FParsed.Items) {
        TCustomDVItemInfo &item = *read.Item;
        if (FEditing && item.StyleNo >= 0 && FStyle != nullptr &&
            FStyle->TextStyles()
                .GetItem(FDoc.ResolveStyleNo(item.StyleNo, read.ParaNo))
                ->Protection.Contains(dvprDVFInsertProtect))
            continue;
        const bool afterAnItem = FDoc.GetItemCount() > 0 && pos > 0;
        const bool goesOnAParagraph = afterAnItem && !FDoc.GetItem(pos - 1)->GetBoolProperty(dvbpFullWidth);
        if (read.ParaNo == -1 && goesOnAParagraph) {
            item.ItemOptions |= dvioContinuesPara;
            item.ParaNo = FDoc.GetItem(pos - 1)->ParaNo;
        } else {
            item.ItemOptions &= static_cast<uint8_t>(~dvioContinuesPara);
            item.ParaNo = read.ParaNo < 0 ? 0 : read.ParaNo;
            // A new line of a paragraph has that paragraph's style, also where the stream's paragraph goes on
            // one the document already had. Inserted after a whole-line item (a table, a break line), it has
            // no paragraph to go on and starts one. A document is read as it was written.
            if (item.GetLineBreakBefore() && goesOnAParagraph)
                item.ParaNo = FDoc.GetItem(pos - 1)->ParaNo;
            else if (FEditing && item.GetLineBreakBefore() && afterAnItem)
                item.SetLineBreakBefore(false);
        }
        item.UpdatePaletteInfo(FDoc.GetDoInPaletteMode(), false, FDoc.GetLogPalette());
        ConvertText(item, read.Text);
        const bool attachPending = AttachCheckpoint(read, first, atEnd);
        int listNo = -1;
        bool flag = false;
        TCustomDVItemInfo *raw = read.Item.get();
        int itemNo = pos;
        if (!FDoc.InsertItem(itemNo, read.Text, listNo, flag, FEditing && first, read.Item)) {
            if (first)
                return false;
            continue;
        }
        // The editor dropped the item (a list marker where none can go) and freed it: the next item is the
        // first again.
        if (itemNo < 0)
            continue;
        // The editor put a marker into another list: the markers of the same stream list follow it.
        if (listNo >= 0 && read.StreamListNo >= 0) {
            TDVIntegerList &listMap = FMaps.Of(dvfbListStyles);
            if (read.StreamListNo < listMap.Count())
                listMap.Put(read.StreamListNo, listNo);
        }
        if (first) {
            result.InsertPos = itemNo;
            result.FirstItemFlag = flag;
        } else {
            ++result.ItemCount;
        }
        first = false;
        pos = itemNo + 1;
        if (!attachPending && !FEditing && read.Checkpoint)
            FDoc.AttachCheckpoint(itemNo, MakeCheckpoint(*read.Checkpoint));
        AfterInsert(*raw, itemNo, attachPending);
    }
    if (FParsed.EndCheckpoint && !FEditing && pos == FDoc.GetItemCount() && FDoc.GetPendingCheckpoint() == nullptr) {
        FDoc.AddCheckpoint(FParsed.EndCheckpoint->Name, FParsed.EndCheckpoint->RaiseEvent, FParsed.EndCheckpoint->Tag);
        FDoc.GetPendingCheckpoint()->Persistent = FParsed.EndCheckpoint->Persistent;
    }
    // A list marker needs a text after it in its paragraph.
    if (pos > 0 && FDoc.GetItem(pos - 1)->StyleNo == dvsListMarker &&
        (pos == FDoc.GetItemCount() || FDoc.IsParaStart(pos))) {
        auto empty = CreateItem(0, &FDoc);
        empty->ParaNo = FDoc.GetItem(pos - 1)->ParaNo;
        empty->ItemOptions = dvioContinuesPara;
        QByteArray text;
        ConvertText(*empty, text);
        int listNo = -1;
        bool flag = false;
        int itemNo = pos;
        FDoc.InsertItem(itemNo, text, listNo, flag, false, empty);
    }
    if (!FEditing)
        FDoc.SpreadParaNo(insertPos);
    return true;
}

} // namespace

bool ReadDVF(TCustomDVData &document, QIODevice &stream, int insertPos, TDVLayoutInfo *layout,
             TDVBackground *background, bv::TColor &color, bool editing, bool loadMode, TDVFReadResult &result,
             bool clearFirst)
{
    result = TDVFReadResult();
    // A table cell's document is read while the stream holding its table is: it shares that reading's maps and
    // adds to its warnings.
    const bool outermost = (document.State & dvstLoadingBlock) == 0;
    if (outermost)
        document.SetDVFWarnings(0);
    DVFStyleMaps maps(document, outermost);
    StyleSheetSnapshot snapshot(document.GetStyle());
    ParsedStream parsed;
    try {
        parsed = DVFParser(document, stream.readAll(), loadMode, layout != nullptr, background != nullptr, outermost,
                           maps, snapshot)
                     .Parse();
    } catch (const EDocViewError &) {
        throw;
    } catch (const std::exception &) {
        // Whatever an item or style class raised over the data, the stream is unusable.
        RaiseInvalidDVF();
    }
    // The background picture is of the class the writer named (a metafile background stays a metafile); a
    // name no class has, or none, is read as a bitmap.
    std::unique_ptr<TGraphic> picture;
    if (parsed.BackgroundPicture && !parsed.BackgroundPicture->isEmpty()) {
        const TGraphicClass *graphicClass = FindGraphicClass(QString::fromLatin1(parsed.BackgroundClass));
        picture = graphicClass != nullptr ? NewGraphicOfClass(*graphicClass) : std::make_unique<TBitmap>();
        Require(picture != nullptr && LoadGraphicFromData(*parsed.BackgroundPicture, *picture));
    }
    DVFApplier applier(document, parsed, editing, loadMode, maps);
    applier.PrepareStyles();
    snapshot.Keep();
    if (clearFirst)
        document.Clear();
    if (insertPos < 0)
        insertPos = 0;
    if (insertPos > document.GetItemCount())
        insertPos = document.GetItemCount();
    if (parsed.MarkerNumbering)
        applier.ReadMarkerNumbering(*parsed.MarkerNumbering);
    result.InsertPos = insertPos;
    if (!applier.Insert(insertPos, result))
        return false;
    if (parsed.Layout && layout != nullptr)
        *layout = *parsed.Layout;
    if (parsed.Color)
        color = *parsed.Color;
    if (parsed.BackgroundStyle && background != nullptr) {
        background->Style = *parsed.BackgroundStyle;
        if (picture)
            background->SetImage(std::move(picture), dvpaDoNothing, nullptr);
        else if (background->GetImage() != nullptr)
            background->SetImage(TBitmap(), dvpaDoNothing, nullptr);
    }
    return true;
}

bool ReadDVFAt(TCustomDVData &document, QIODevice &stream, int insertPos, bool loadMode, TDVLayoutInfo *layout,
               TDVBackground *background, bv::TColor &color)
{
    TDVFReadResult result;
    try {
        return ReadDVF(document, stream, insertPos, layout, background, color, false, loadMode, result, false);
    } catch (const std::exception &) {
        return false;
    }
}

bool LoadDVF(TCustomDVData &document, QIODevice &stream, bv::TColor &color, TDVLayoutInfo *layout,
             TDVBackground *background)
{
    TDVFReadResult result;
    try {
        return ReadDVF(document, stream, 0, layout, background, color, false, true, result, true);
    } catch (const std::exception &) {
        return false;
    }
}

bool ReadDVFBlock(TCustomDVData &document, QIODevice &stream)
{
    const QByteArray countBytes = stream.read(4);
    if (countBytes.size() != 4)
        return false;
    const quint32 count = qFromLittleEndian<quint32>(countBytes.constData());
    if (count > static_cast<quint64>(stream.bytesAvailable()))
        return false;
    QByteArray data = stream.read(static_cast<qint64>(count));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const uint32_t savedState = document.State;
    document.State |= dvstLoadingBlock;
    bv::TColor color = bv::clNone;
    const bool ok = LoadDVF(document, buffer, color, nullptr, nullptr);
    document.State = (document.State & ~dvstLoadingBlock) | (savedState & dvstLoadingBlock);
    return ok;
}

} // namespace dv
