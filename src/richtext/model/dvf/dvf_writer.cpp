/*
 * Turns a document, or the selected part of it, into the DVF line format, where a header line of
 * space-separated fields announces how many lines follow and how they are encoded. DVFWriter does
 * the work in a fixed order: version line, background, style blocks, document properties, layout,
 * then the items. The item pass gathers neighbouring text items that agree in style, paragraph,
 * options, tag and hint under one shared header, and cuts the first and last item where the range
 * starts or ends inside them. Its methods share the saved range, the open group and a pending list
 * marker, so the order in which they run matters. WriteDVFBlock wraps the same output in a byte
 * count so that it can be embedded in a larger stream.
 */
#include "richtext/model/dvf/dvf_writer.h"

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/draw/background.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/dvf/dvf_format.h"
#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/item_tag.h"
#include "richtext/model/items/store_sub_dv_data.h"
#include "richtext/model/items/style_sheet_queries.h"
#include "richtext/model/streaming/collection_stream.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/item_text.h"

#include <QBuffer>
#include <QtEndian>

#include <algorithm>
#include <exception>

namespace dv {

namespace {

// Joins the fields with single spaces, so "3", "0" and "-1" give "3 0 -1". The separator depends
// on the line so far being non-empty, so an empty first field would vanish without leaving a
// space, and every later field would move up by one.
QByteArray Fields(std::initializer_list<QByteArray> fields)
{
    QByteArray line;
    for (const QByteArray &field : fields) {
        if (!line.isEmpty())
            line += ' ';
        line += field;
    }
    return line;
}

QByteArray N(int value)
{
    return QByteArray::number(value);
}

// Brings its own leading space and is appended after Fields, so a header without a hint ends right
// after the tag instead of with a trailing blank.
QByteArray HintField(const QByteArray &hint)
{
    return hint.isEmpty() ? QByteArray() : ' ' + QuoteDVFString(hint);
}

// Resets the list styles' streaming document however the writing of the block ends.
class StreamingDocumentScope
{
public:
    StreamingDocumentScope(TDVListInfos &lists, TCustomDVData *document) : FLists(lists)
    {
        FLists.StreamingDocument = document;
    }
    // Runs on an exception too, so the shared style sheet is not left pointing at a document after
    // the write is over.
    ~StreamingDocumentScope() { FLists.StreamingDocument = nullptr; }
    // A copy would clear the pointer when it died, while the first scope was still in use.
    StreamingDocumentScope(const StreamingDocumentScope &) = delete;
    StreamingDocumentScope &operator=(const StreamingDocumentScope &) = delete;

private:
    TDVListInfos &FLists;
};

// Holds the state of a single write. The range, group and marker fields are never reset as a
// whole, so a writer serves for one call of Write only.
class DVFWriter
{
public:
    DVFWriter(TCustomDVData &document, QIODevice &stream, int kind)
        : FDoc(document), FStream(stream), FKind(kind), FOptions(document.GetDVFOptions()),
          FBinary((FOptions & dvfoSaveBinary) != 0), FStringTags(document.TagsAreStrings()),
          FUseNames((FOptions & dvfoUseStyleNames) != 0), FStyle(document.GetStyle())
    {
    }

    bool Write(const TDVLayoutInfo *layout, const TDVBackground *background, bv::TColor color);

private:
    int BinaryReadType() const { return FBinary ? dvfrtBinary : dvfrtText; }
    const TCustomDVItemInfo &Item(int itemNo) const { return *FDoc.GetItem(itemNo); }
    bool IsText(int itemNo) const { return Item(itemNo).StyleNo >= 0; }
    // -1 marks an item that continues the current paragraph; otherwise the field holds the
    // paragraph style number.
    int GroupPara(int itemNo) const { return Item(itemNo).GetContinuesPara() ? -1 : Item(itemNo).ParaNo; }

    void WriteBackground(const TDVBackground &background, bv::TColor color);
    void WriteStyleBlock(int blockKind, const TDVCollection &collection);
    void WriteDocProperties();
    void WriteLayout(const TDVLayoutInfo &layout);
    void WriteItems();
    bool CanJoin(int itemNo) const;
    bool IsStartEdge() const;
    bool IsEndEdge() const;
    void WriteTextHeader(int styleNo, int lineCount, const QByteArray &paraField, int options, int readType,
                         const TCustomDVItemInfo &item);
    void WriteGroup(int count);
    void WritePartial(int itemNo, int from, int to);
    void WriteNonText(int itemNo, int paraNo);

    TCustomDVData &FDoc;
    QIODevice &FStream;
    int FKind;
    // Must stay declared before FBinary and FUseNames: members are initialised in declaration
    // order, and both are computed from it.
    TDVFOptions FOptions;
    bool FBinary;
    bool FStringTags;
    bool FUseNames;
    TDVStyle *FStyle;
    // The range is inclusive: items FStartNo to FEndNo, with FStartOffs applying to the first and
    // FEndOffs to the last. -1 means that there is nothing to save.
    int FStartNo = -1;
    int FEndNo = -1;
    int FStartOffs = 0;
    int FEndOffs = 0;
    // The first item of the open text group, or the last non-text item reached. It stays -1 after
    // a cut first item, which keeps the next item from joining it.
    int FTemplate = -1;
    int FGroupCount = 0;
    // Set while a list marker has been written but the item after it has not; the next item
    // written consumes it.
    int FSavedMarker = -1;
};

bool DVFWriter::Write(const TDVLayoutInfo *layout, const TDVBackground *background, bv::TColor color)
{
    // An empty document succeeds without output, not even a version line.
    if (FDoc.GetItemCount() == 0)
        return true;
    WriteLineToStream(FStream, Fields({N(dvfrVersion), N(dvfVersionMajor), N(dvfVersionMinor)}));
    if (FKind == 0 && (FOptions & dvfoSaveBack) != 0 && background != nullptr)
        WriteBackground(*background, color);
    // Paragraph and list styles and the layout are written only for a document that is its own
    // root; text styles do not depend on this.
    const bool ownRoot = FDoc.GetRootData() == &FDoc;
    if (((FDoc.GetDocumentFlags() & 256) != 0 || FKind == 1) && FStyle != nullptr) {
        if ((FOptions & dvfoSaveTextStyles) != 0)
            WriteStyleBlock(dvfbTextStyles, FStyle->TextStyles());
        if ((FOptions & dvfoSaveParaStyles) != 0 && ownRoot) {
            WriteStyleBlock(dvfbParaStyles, FStyle->ParaStyles());
            StreamingDocumentScope scope(FStyle->ListStyles(), &FDoc);
            WriteStyleBlock(dvfbListStyles, FStyle->ListStyles());
        }
    }
    if (((FDoc.GetDocumentFlags() & 256) != 0 || FKind == 1) && (FOptions & dvfoSaveDocProperties) != 0)
        WriteDocProperties();
    if ((FOptions & dvfoSaveLayout) != 0 && ownRoot && layout != nullptr && FKind == 0)
        WriteLayout(*layout);
    // A selection inside a nested document is written by a second writer into the same stream. Its
    // output, with a version line and style blocks of its own, follows what has been written here.
    if (FKind == 1)
        if (TCustomDVData *chosen = FDoc.GetChosenSelectionData())
            return WriteDVF(*chosen, FStream, 1, nullptr, nullptr, bv::clNone);
    // Filled by GetSaveRange and kept in this scope, so that they live until the items have been
    // written.
    std::unique_ptr<TDVStoreSubDVData> startStore;
    std::unique_ptr<TDVStoreSubDVData> endStore;
    FDoc.GetSaveRange(FKind, FStartNo, FEndNo, FStartOffs, FEndOffs, startStore, endStore);
    if (FStartNo < 0 || FEndNo < FStartNo)
        return true;
    // A range within one item that leaves out part of it needs no grouping. With item offsets 1 to
    // 6, a selection from 2 to 4 takes this path, while 1 to 6 goes on to WriteItems.
    if (FStartNo == FEndNo &&
        (FStartOffs > FDoc.GetItemStartOffset(FStartNo) || FEndOffs < FDoc.GetItemEndOffset(FStartNo))) {
        WritePartial(FStartNo, FStartOffs, FEndOffs);
        return true;
    }
    WriteItems();
    return true;
}

void DVFWriter::WriteBackground(const TDVBackground &background, bv::TColor color)
{
    const TGraphic *image = background.GetImage();
    // Without a usable image the header announces 0 lines, but the style and colour are still
    // saved.
    if (image == nullptr || image->Empty() || background.Style == bsNoBitmap) {
        WriteLineToStream(FStream,
                          Fields({N(dvfrBackground), N(0), N(-1), N(0), N(0), N(0), N(background.Style), N(color)}));
        return;
    }
    // Announces 2 lines: the graphic's class name, then its data.
    WriteLineToStream(FStream, Fields({N(dvfrBackground), N(2), N(0), N(0), N(BinaryReadType()), N(0),
                                       N(background.Style), N(color)}));
    WriteLineToStream(FStream, image->ClassName().toLatin1());
    WriteDVFData(FStream, GraphicStreamData(*image), FBinary);
}

void DVFWriter::WriteStyleBlock(int blockKind, const TDVCollection &collection)
{
    WriteLineToStream(FStream, Fields({N(dvfrDocBlock), N(2), N(0), N(0), N(BinaryReadType()), N(0), N(blockKind)}));
    // The sheet is no named component here; readers ignore this line.
    WriteLineToStream(FStream, QByteArray());
    WriteDVFData(FStream, WriteCollectionToBytes(collection), FBinary);
}

void DVFWriter::WriteDocProperties()
{
    // The properties are taken from the absolute root, so a nested document writes those of the
    // outermost one.
    const QList<QByteArray> *properties = FDoc.GetAbsoluteRootData()->GetDocProperties();
    if (properties == nullptr || properties->isEmpty())
        return;
    WriteLineToStream(FStream, Fields({N(dvfrDocBlock), N(static_cast<int>(properties->size())), N(0), N(0), N(0), N(0),
                                       N(dvfbDocProperties)}));
    // Line breaks are escaped because the header's count promises exactly one line per property.
    for (const QByteArray &property : *properties)
        WriteLineToStream(FStream, EscapeDVFLineBreaks(property));
}

void DVFWriter::WriteLayout(const TDVLayoutInfo &layout)
{
    WriteLineToStream(FStream, Fields({N(dvfrDocBlock), N(2), N(0), N(0), N(BinaryReadType()), N(0), N(dvfbLayout)}));
    WriteLineToStream(FStream, QByteArray());
    if (FBinary) {
        WriteDVFLayout(layout, FStream, true);
        return;
    }
    // In text mode the layout is first collected in memory, because it has to go out as a single
    // line of hex digits.
    QByteArray block;
    QBuffer buffer(&block);
    buffer.open(QIODevice::WriteOnly);
    WriteDVFLayout(layout, buffer, false);
    WriteLineToStream(FStream, StreamToHex(buffer));
}

// An item joins only if the group's single header would describe it fully. A checkpoint also
// prevents joining, since it has to be written before a header. A template that continues a
// paragraph compares as -1, not by its own paragraph number.
bool DVFWriter::CanJoin(int itemNo) const
{
    if (FTemplate < 0 || !IsText(FTemplate) || !IsText(itemNo))
        return false;
    const TCustomDVItemInfo &item = Item(itemNo);
    const TCustomDVItemInfo &first = Item(FTemplate);
    return !item.GetContinuesPara() && item.StyleNo == first.StyleNo && item.ParaNo == GroupPara(FTemplate) &&
           (item.ItemOptions & 15) == (first.ItemOptions & 15) && CompareTags(item.Tag(), first.Tag(), FStringTags) &&
           item.Hint() == first.Hint() && !item.Checkpoint;
}

// A selection that starts after the last item of a line, or ends before the first, starts or ends with the
// line's break; an empty text stands for that item, so that the break is pasted too.
bool DVFWriter::IsStartEdge() const
{
    return FKind == 1 && FStartOffs >= FDoc.GetItemEndOffset(FStartNo) &&
           (FStartNo == FDoc.GetItemCount() - 1 || FDoc.IsLineStart(FStartNo + 1));
}

bool DVFWriter::IsEndEdge() const
{
    return FKind == 1 && FEndOffs <= FDoc.GetItemStartOffset(FEndNo) && FDoc.IsLineStart(FEndNo);
}

void DVFWriter::WriteItems()
{
    if (FKind == 1) {
        // A selection that starts later in a list paragraph would lose its marker, so the marker
        // is written first.
        const int paraStart = FDoc.FindParaStart(FStartNo);
        if (paraStart != FStartNo && Item(paraStart).StyleNo == dvsListMarker) {
            WriteNonText(paraStart, Item(paraStart).ParaNo);
            // Has to come after WriteNonText, which sets the field back to -1.
            FSavedMarker = paraStart;
        }
    }
    for (int i = FStartNo; i <= FEndNo; ++i) {
        if (i == FStartNo) {
            const bool after = FStartOffs > FDoc.GetItemStartOffset(i);
            if ((IsText(i) || IsStartEdge()) && after) {
                WritePartial(i, FStartOffs, FDoc.GetItemEndOffset(i));
                continue;
            }
            // A non-text item that the selection starts behind, with no line break to carry over,
            // is left out.
            if (after)
                continue;
        } else if (CanJoin(i)) {
            ++FGroupCount;
            continue;
        }
        // The group is located through FTemplate, so it must be written before FTemplate moves to
        // the new item.
        if (FGroupCount > 0)
            WriteGroup(FGroupCount);
        FTemplate = i;
        // Text is only counted here and written later, whereas a non-text item goes out at once.
        // The last one is included only if the range ends behind it, at offset 1.
        if (IsText(i))
            FGroupCount = 1;
        else if (i < FEndNo || FEndOffs == 1)
            WriteNonText(i, GroupPara(i));
    }
    if (FTemplate >= 0 && !IsText(FTemplate) && IsEndEdge()) {
        WritePartial(FEndNo, FDoc.GetItemStartOffset(FEndNo), FEndOffs);
    } else if (FTemplate >= 0 && IsText(FTemplate) && FEndOffs < FDoc.GetItemEndOffset(FEndNo)) {
        // The cut last item was already counted into the group, so it is split off. With three
        // joined items and an end inside the third, a group of 2 lines is followed by a partial
        // item.
        if (FGroupCount > 1)
            WriteGroup(FGroupCount - 1);
        WritePartial(FEndNo, FDoc.GetItemStartOffset(FEndNo), FEndOffs);
    } else {
        if (FGroupCount > 0)
            WriteGroup(FGroupCount);
        // The pending checkpoint belongs behind the last item, so it is saved only when the range
        // reaches the very end of the document.
        if (FEndNo == FDoc.GetItemCount() - 1 && FEndOffs >= FDoc.GetItemEndOffset(FEndNo))
            WriteDVFCheckpoint(FStream, FStringTags, FDoc.GetPendingCheckpoint());
    }
}

void DVFWriter::WriteTextHeader(int styleNo, int lineCount, const QByteArray &paraField, int options, int readType,
                                const TCustomDVItemInfo &item)
{
    WriteLineToStream(FStream, Fields({FormatDVFTextStyle(FStyle, FUseNames, styleNo), N(lineCount), paraField,
                                       N(options & 15), N(readType), FormatDVFTag(FStringTags, item.Tag())}) +
                                   HintField(item.Hint()));
}

// Writes count items starting at FTemplate, which must be consecutive text items accepted by
// CanJoin. The first item's checkpoint goes ahead of the header.
void DVFWriter::WriteGroup(int count)
{
    int first = FTemplate;
    const TCustomDVItemInfo &templ = Item(first);
    WriteDVFCheckpoint(FStream, FStringTags, templ.Checkpoint.get());
    const bool unicode = IsUnicodeItem(templ.ItemOptions);
    // One header carries one read type for the whole group, so a single line that does not fit the
    // raw form switches all Unicode lines to hex.
    bool rawLines = FBinary;
    for (int i = first; rawLines && i < first + count; ++i)
        rawLines = FitsRawUnicodeLine(FDoc.GetItemTextRaw(i));
    const int readType = unicode && !rawLines ? dvfrtUnicodeHex : dvfrtText;
    const auto writeLine = [&](int itemNo) {
        WriteDVFTextLine(FStream, FDoc.GetItemTextRaw(itemNo), IsUnicodeItem(Item(itemNo).ItemOptions),
                         readType == dvfrtUnicodeHex);
    };
    // The first item after a saved marker has to stay on the marker's line. It gets a header of
    // its own with paragraph -1 and without the break options, so a group of 3 becomes one header
    // for 1 line and another for 2.
    if (FSavedMarker >= 0) {
        const int options = (templ.ItemOptions | dvioContinuesPara) & ~(dvioPageBreakBefore | dvioLineBreakBefore);
        WriteTextHeader(templ.StyleNo, 1, "-1", options, readType, templ);
        writeLine(first);
        FSavedMarker = -1;
        ++first;
        --count;
    }
    if (count > 0) {
        WriteTextHeader(templ.StyleNo, count, FormatDVFParaStyle(FStyle, FUseNames, GroupPara(FTemplate)),
                        templ.ItemOptions, readType, templ);
        for (int i = first; i < first + count; ++i)
            writeLine(i);
    }
    FGroupCount = 0;
}

// Writes the part of an item between two offsets as a one-line text item; from 2 to 5 copies 3
// characters. A non-text item comes out as empty text, which is how the line break at a
// selection's edge is carried.
void DVFWriter::WritePartial(int itemNo, int from, int to)
{
    const TCustomDVItemInfo &item = Item(itemNo);
    const int start = FDoc.GetItemStartOffset(itemNo);
    // A checkpoint stands before its item, so a piece that starts further in does not take it
    // along.
    if (from <= start)
        WriteDVFCheckpoint(FStream, FStringTags, item.Checkpoint.get());
    const bool text = item.StyleNo >= 0;
    // An edge item without a text style of its own is empty text of the first style.
    const int styleNo = text ? item.StyleNo : std::max(item.GetAssociatedTextStyleNo(), 0);
    // A text item's bytes decide how its line is written; a styled edge item is empty text of its style.
    const TDVStyleSheetQueries *queries = FDoc.GetStyleSheetQueries();
    const bool unicode =
        text ? IsUnicodeItem(item.ItemOptions)
             : queries != nullptr && queries->TextStyleUnicode(FDoc.ResolveStyleNo(styleNo, item.ParaNo));
    const QByteArray line =
        text ? CopyItemText(FDoc.GetItemTextRaw(itemNo), from, to - from, item.ItemOptions) : QByteArray();
    const int readType = unicode && !(FBinary && FitsRawUnicodeLine(line)) ? dvfrtUnicodeHex : dvfrtText;
    // A piece cut from the middle of an item no longer starts a paragraph and is written as
    // continuing one.
    const int paraNo = from > start || item.GetContinuesPara() ? -1 : item.ParaNo;
    const int options = FDoc.GetItemOptions(itemNo) | (unicode ? dvioUnicode : 0);
    WriteTextHeader(styleNo, 1, FormatDVFParaStyle(FStyle, FUseNames, paraNo), options, readType, item);
    WriteDVFTextLine(FStream, line, unicode, readType == dvfrtUnicodeHex);
    FSavedMarker = -1;
}

// Tells the item whether a list marker was written just before it, then clears the marker so that
// this holds for one item only.
void DVFWriter::WriteNonText(int itemNo, int paraNo)
{
    const TCustomDVItemInfo &item = Item(itemNo);
    WriteDVFCheckpoint(FStream, FStringTags, item.Checkpoint.get());
    item.SaveDVF(FStream, &FDoc, itemNo, paraNo, FDoc.GetItemTextRaw(itemNo), -1, FSavedMarker >= 0);
    FSavedMarker = -1;
}

} // namespace

bool WriteDVF(TCustomDVData &document, QIODevice &stream, int kind, const TDVLayoutInfo *layout,
              const TDVBackground *background, bv::TColor color)
{
    // A failure becomes a false result, but whatever was already written stays in the stream.
    try {
        return DVFWriter(document, stream, kind).Write(layout, background, color);
    } catch (const std::exception &) {
        return false;
    }
}

bool SaveDVF(TCustomDVData &document, QIODevice &stream, bool selectionOnly, const TDVLayoutInfo *layout,
             const TDVBackground *background, bv::TColor color)
{
    return WriteDVF(document, stream, TCustomDVData::SaveRangeKind(selectionOnly), layout, background, color);
}

// Needs a seekable stream: four bytes are reserved, the content is written, and the count is
// filled in afterwards.
void WriteDVFBlock(TCustomDVData &document, QIODevice &stream)
{
    const qint64 countPos = stream.pos();
    stream.write(QByteArray(4, '\0'));
    const TDVFOptions options = document.GetDVFOptions();
    const bool hadBack = (options & dvfoSaveBack) != 0;
    if (hadBack)
        document.SetDVFOptions(options & ~dvfoSaveBack);
    SaveDVF(*document.GetContentData(), stream, false, nullptr, nullptr, bv::clNone);
    // Adds the flag to the options as they are now, instead of restoring the earlier copy.
    if (hadBack)
        document.SetDVFOptions(document.GetDVFOptions() | dvfoSaveBack);
    const qint64 endPos = stream.pos();
    // The count leaves out its own four bytes: a block from position 100 to 350 stores 246, in
    // little-endian order on every platform.
    const quint32 count = qToLittleEndian(static_cast<quint32>(endPos - countPos - 4));
    stream.seek(countPos);
    stream.write(reinterpret_cast<const char *>(&count), sizeof count);
    // Goes back to the end, as the caller's next write would otherwise overwrite the block.
    stream.seek(endPos);
}

void WriteDVFCheckpoint(QIODevice &stream, bool stringTags, const TDVCPInfo *checkpoint)
{
    // Callers pass an item's checkpoint unchecked; null means that there is none and writes
    // nothing.
    if (checkpoint == nullptr)
        return;
    WriteLineToStream(stream,
                      Fields({N(dvfrCheckpoint), N(1), N(0), N(0), N(0), FormatDVFTag(stringTags, checkpoint->Tag),
                              N(checkpoint->RaiseEvent ? 1 : 0), N(checkpoint->Persistent ? 1 : 0)}));
    WriteLineToStream(stream, checkpoint->Name);
}

} // namespace dv
