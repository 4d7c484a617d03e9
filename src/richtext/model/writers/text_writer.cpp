/*
 * Saves a document range as plain text in one encoding, 8-bit or UTF-16, chosen for the whole
 * output. SaveTextToStream first descends into the nested document that holds the selection, then
 * SaveTextRangeToStream fetches the range and runs a TextWriter over it. The writer walks the
 * items in order, puts a separator between them and sends text items to WriteItemText and others
 * to WriteObject. Failures below travel as exceptions and become a false result at the outer
 * function.
 */
#include "richtext/model/writers/text_writer.h"

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/style_sheet_queries.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/text/item_text.h"
#include "richtext/model/writers/save_range.h"
#include "richtext/model/writers/writer_helpers.h"

#include <exception>

namespace dv {

bool PlainTextPageBreaks = false;

namespace {

class TextWriter
{
public:
    TextWriter(TCustomDVData &document, const QByteArray &path, QIODevice &stream, int lineWidth, bool textOnly,
               bool unicode)
        : FDoc(document), FPath(path), FStream(stream), FLineWidth(lineWidth), FTextOnly(textOnly), FUnicode(unicode),
          FCodePage(RequireStyleSheet(document).DefCodePage)
    {
    }

    // partial: the range is not the whole document, so a list line it begins inside starts with its marker's
    // text, as the RTF of the same range starts with the marker.
    void Write(const TDVSaveRange &range, bool withBOM, bool partial);

private:
    // Separators and the pieces of non-text items that give 8-bit text.
    void WriteAnsi(const QByteArray &text)
    {
        // The text must be in FCodePage, because that is the page it is converted from for UTF-16
        // output.
        WriteToStream(FStream, FUnicode ? ConvertAnsiToUnicode(FCodePage, text) : text);
    }
    void WriteItemText(const TDVSaveRange &range, int itemNo);
    void WriteObject(const TDVSaveRange &range, int itemNo);

    TCustomDVData &FDoc;
    const QByteArray &FPath;
    QIODevice &FStream;
    int FLineWidth;
    bool FTextOnly;
    bool FUnicode;
    int FCodePage;
};

void TextWriter::WriteItemText(const TDVSaveRange &range, int itemNo)
{
    QByteArray supplied;
    // Text supplied by this call replaces the item's own and goes out unconverted, so it must
    // already be in the output's encoding.
    if (FDoc.SaveItemToFile(FPath, &FDoc, itemNo, 0, FUnicode, supplied)) {
        WriteToStream(FStream, supplied);
        return;
    }
    const QByteArray text = range.ItemText(FDoc, itemNo);
    const bool itemUnicode = (FDoc.GetItem(itemNo)->ItemOptions & dvioUnicode) != 0;
    // Conversion happens only when the item and the output differ. 8-bit text is read in the code
    // page of its own text style, while UTF-16 text is reduced to the style sheet's default page.
    if (itemUnicode == FUnicode)
        WriteToStream(FStream, text);
    else if (FUnicode)
        WriteToStream(FStream, ConvertAnsiToUnicode(
                                   FDoc.GetStyleSheetQueries()->TextStyleCodePage(FDoc.GetItemStyle(itemNo)), text));
    else
        WriteToStream(FStream, ConvertUnicodeToAnsi(FCodePage, text));
}

void TextWriter::WriteObject(const TDVSaveRange &range, int itemNo)
{
    const TCustomDVItemInfo &item = *FDoc.GetItem(itemNo);
    QByteArray text;
    if (FDoc.SaveItemToFile(FPath, &FDoc, itemNo, 0, FUnicode, text)) {
        WriteToStream(FStream, text);
        return;
    }
    // An item that cannot give UTF-16 is asked for 8-bit text even in Unicode output, and
    // WriteAnsi then converts it.
    const bool givesUnicode = FUnicode && item.GetBoolProperty(dvbpCanSaveUnicode);
    item.AsTextPart(FLineWidth, &FDoc, text, givesUnicode, FTextOnly, itemNo, FDoc.GetItemTextRaw(itemNo),
                    range.NestedRange(itemNo));
    if (givesUnicode)
        WriteToStream(FStream, text);
    else
        WriteAnsi(text);
}

void TextWriter::Write(const TDVSaveRange &range, bool withBOM, bool partial)
{
    if (FUnicode && withBOM)
        WriteToStream(FStream, QByteArray("\xFF\xFE", 2));
    if (partial) {
        // The marker lies before StartNo, so the loop below would not reach it. It is written even
        // when FTextOnly is set.
        const int lineStart = FDoc.FindLineStart(range.StartNo);
        if (lineStart != range.StartNo && FDoc.GetItem(lineStart)->StyleNo == dvsListMarker)
            WriteObject(range, lineStart);
    }
    for (int i = range.StartNo; i <= range.EndNo; ++i) {
        const TCustomDVItemInfo &item = *FDoc.GetItem(i);
        // Separators go before an item, not after it: the first item's own break is dropped and
        // the loop adds none after the last. A form feed takes the place of CR LF.
        if (i > range.StartNo) {
            if (item.GetPageBreakBefore() && PlainTextPageBreaks)
                WriteAnsi("\f");
            else if (!item.GetContinuesPara())
                WriteAnsi("\r\n");
        }
        // A text item may be cut to the range, but another item is written whole or not at all.
        // One left out here has still had its separator written above.
        if (item.StyleNo >= 0)
            WriteItemText(range, i);
        else if ((!FTextOnly || item.GetBoolProperty(dvbpAlwaysInText)) && range.CoversWhole(FDoc, i))
            WriteObject(range, i);
    }
}

} // namespace

bool SaveTextToStream(TCustomDVData &document, const QByteArray &path, QIODevice &stream, int lineWidth,
                      bool selectionOnly, bool textOnly, bool unicode, bool withBOM)
{
    // The call repeats on the chosen document until one has no further chosen document inside it,
    // and that one's selection is saved.
    if (selectionOnly)
        if (TCustomDVData *chosen = document.GetChosenSelectionData())
            return SaveTextToStream(*chosen, path, stream, lineWidth, selectionOnly, textOnly, unicode, withBOM);
    return SaveTextRangeToStream(document, path, stream, lineWidth, TCustomDVData::SaveRangeKind(selectionOnly),
                                 textOnly, unicode, withBOM);
}

bool SaveTextRangeToStream(TCustomDVData &document, const QByteArray &path, QIODevice &stream, int lineWidth,
                           int rangeKind, bool textOnly, bool unicode, bool withBOM)
{
    try {
        const TDVSaveRange range = TDVSaveRange::Get(document, rangeKind);
        // An empty range is a success that writes nothing, not even the byte-order mark.
        if (range.IsEmpty())
            return true;
        TextWriter(document, path, stream, lineWidth, textOnly, unicode)
            .Write(range, withBOM, rangeKind != TCustomDVData::SaveRangeKind(false));
        return true;
    } catch (const std::exception &) {
        // Bytes written before the exception remain in the stream.
        return false;
    }
}

} // namespace dv
