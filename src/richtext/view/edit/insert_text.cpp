/*
 * Puts plain text into the document at the caret, from 8-bit strings, UTF-16 bytes, streams or
 * files. The entry points bring their input to one code unit per QChar and end in InsertTextUnits,
 * which splits it into runs and tabs and makes an item of each. InsertTextPiece places the first
 * item at the caret and each later one behind the last, while a TDVTextInsertionRun carries
 * positions and counts from piece to piece. CompleteTextInsertion then records the later items for
 * undo, joins the ends with their neighbours, lays out and sets the caret. The caret paragraph's
 * draw range must be taken before the first item goes in.
 */
#include "base/code_page.h"
#include "richtext/model/base/dv_error.h"
#include "richtext/model/document/text_helpers.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/kinds/tab_item_info.h"
#include "richtext/model/items/style_sheet_queries.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/live_spelling_control.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/insert_text_split.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <exception>

namespace dv {

namespace {

// The code page of the OEM text a console program writes.
constexpr int OemCodePage = 437;

} // namespace

// The state of one text insertion while its pieces go in.
struct TDVEditDVData::TDVTextInsertionRun
{
    // What comes before the next piece.
    bool BreakPending = false;
    // Counts only together with BreakPending: the break stays inside the paragraph instead of
    // starting a new one.
    bool LineBreak = false;
    bool PageBreak = false;
    // The list marker that starts the paragraph of the first piece, -1: none.
    int MarkerNo = -1;
    // The first and last inserted item, -1 before the first.
    int FirstNo = -1;
    // Moves on with each piece; a copied list marker lies between the pieces, so LastNo - FirstNo
    // can exceed the number of pieces that followed the first.
    int LastNo = -1;
    // The change of the item count.
    int ItemsAdded = 0;
    // Gathered with "or" over all steps: once one step asks for a complete layout, no later step
    // takes that back.
    bool FullFormat = false;
    // The draw items of the caret's paragraph before the insertion, -1: none.
    int ParaFirstDNo = -1;
    int ParaLastDNo = -1;
};

// The tag is cleared first, so that an old one doesn't survive when the caret is on no item or on
// one of another text style.
void TDVEditDVData::CaptureCurTag()
{
    ClearCurTag();
    int itemNo = -1;
    int offset = 0;
    if (CaretOnItem(itemNo, offset) && GetItem(itemNo)->StyleNo == CurTextStyleNo)
        CurrentTag = CopyTag(GetItemTag(itemNo), TagsAreStrings());
}

void TDVEditDVData::ClearCurTag()
{
    CurrentTag = TDVTag{};
}

// Latin-1 maps each byte to the code unit of the same value, so toLatin1 in InsertTextUnits gets
// the bytes back unchanged: 0xE9 becomes U+00E9 and then 0xE9 again. No code page is applied here.
void TDVEditDVData::InsertAnsiText(const QByteArray &text, bool caretBefore)
{
    if (text.isEmpty()) {
        InvalidateDocView();
        return;
    }
    InsertTextUnits(QString::fromLatin1(text), false, caretBefore);
}

void TDVEditDVData::InsertUnicodeText(const QByteArray &text, bool caretBefore)
{
    CheckUnicodeByteLength(text.size());
    QString units = RawUnicodeToWideString(text);
    // The skip moves start past a byte order mark; its distance from begin is the number of units
    // to remove. Text that holds nothing but the mark then counts as empty.
    char16_t *start = reinterpret_cast<char16_t *>(units.data());
    char16_t *const begin = start;
    SkipUnicodeBOM(start, static_cast<int>(units.size()));
    units.remove(0, start - begin);
    if (units.isEmpty()) {
        InvalidateDocView();
        return;
    }
    InsertTextUnits(units, true, caretBefore);
}

void TDVEditDVData::InsertTextUnits(const QString &units, bool unicode, bool caretBefore)
{
    TDVTextInsertionRun run;
    // Taken before any item is inserted, because the later reformatting needs the paragraph's draw
    // items as they were.
    GetCaretParaDrawRange(run.ParaFirstDNo, run.ParaLastDNo);
    const TDVStyleSheetQueries *style = GetStyleSheetQueries();
    const int spacesInTab = style != nullptr ? style->SpacesInTab() : 8;
    // A style sheet value below 1 makes each TAB an item. With 4, say, TABs stay in their runs and
    // go to ExpandTabs with that count.
    const bool tabsAsItems = style != nullptr && spacesInTab < 1;
    // The actual style decides the encoding and code page of the text, while the items themselves
    // carry CurTextStyleNo.
    const int textStyleNo = GetActualCurTextStyleNo();
    const bool unicodeStyle = style != nullptr && style->TextStyleUnicode(textStyleNo);
    const int codePage = GetStyleCodePage(textStyleNo);
    // The pieces hold only positions into units, so units must not change while the loop runs.
    for (const TDVTextPiece &piece : SplitInsertedText(units, unicode, tabsAsItems, AllowsPageBreaks())) {
        run.BreakPending = piece.BreakBefore;
        run.LineBreak = piece.LineBreak;
        run.PageBreak = piece.PageBreak;
        std::unique_ptr<TCustomDVItemInfo> item;
        QByteArray text;
        if (piece.IsTab) {
            auto tab = std::make_unique<TDVTabItemInfo>(this);
            tab->TextStyleNo = CurTextStyleNo;
            tab->ParaNo = CurParaStyleNo;
            item = std::move(tab);
        } else {
            const QString part = units.mid(piece.Start, piece.Length);
            // The text must end in the encoding of its style. TABs are expanded first, in the
            // encoding of the input, and a conversion follows only where the two differ.
            if (unicode) {
                text = ExpandTabsW(WideStringToRawUnicode(part), spacesInTab);
                if (!unicodeStyle)
                    text = ConvertUnicodeToAnsi(codePage, text);
            } else {
                text = ExpandTabs(part.toLatin1(), spacesInTab);
                if (unicodeStyle)
                    text = ConvertAnsiToUnicode(codePage, text);
            }
            item = CreateTextItem(CopyTag(CurrentTag, TagsAreStrings()), CurParaStyleNo, false, false, CurTextStyleNo);
        }
        // Only the first piece can be refused, so there are no earlier pieces to complete when the
        // loop is left here.
        if (!InsertTextPiece(std::move(item), std::move(text), run))
            return;
    }
    if (run.FirstNo >= 0)
        CompleteTextInsertion(run, caretBefore);
}

bool TDVEditDVData::InsertTextPiece(std::unique_ptr<TCustomDVItemInfo> item, QByteArray text, TDVTextInsertionRun &run)
{
    if (run.PageBreak)
        item->SetPageBreakBefore(true);
    if (run.FirstNo < 0) {
        int reusedListNo = -1;
        int itemsAdded = 0;
        int itemNo = -1;
        bool fullFormat = false;
        if (!InsertItemAtCaretRaw(item, text, reusedListNo, fullFormat, itemsAdded, itemNo, true)) {
            Beep();
            return false;
        }
        run.FullFormat = run.FullFormat || fullFormat;
        run.ItemsAdded += itemsAdded;
        run.FirstNo = itemNo;
        run.LastNo = itemNo;
        // If the paragraph that took the first piece starts with a list marker, that marker is the
        // pattern for the paragraphs that follow.
        const int paraStart = FindParaStart(itemNo);
        run.MarkerNo = GetItem(paraStart)->StyleNo == dvsListMarker ? paraStart : -1;
        return true;
    }
    int at = run.LastNo + 1;
    // Both cases stay in the paragraph and take its style from the item before. Text after a tab
    // item continues the line (true, false); text after a line break gets (false, true).
    if (!run.BreakPending || run.LineBreak) {
        item->SetContinuesPara(!run.BreakPending);
        item->SetLineBreakBefore(run.BreakPending);
        item->ParaNo = GetItemPara(run.LastNo);
    } else if (run.MarkerNo >= 0) {
        // A new paragraph of a list paragraph is another item of that list.
        bool fullFormat = false;
        // The marker takes position at and the text goes behind it as a continuation, so this
        // piece adds two items to the count.
        CopyListMarker(run.MarkerNo, at, false, fullFormat);
        run.FullFormat = run.FullFormat || fullFormat;
        ++run.ItemsAdded;
        item->SetContinuesPara(true);
        item->ParaNo = GetItemPara(at);
        ++at;
    }
    InsertItemSteps(at, std::move(text), std::move(item), false);
    ++run.ItemsAdded;
    run.LastNo = at;
    return true;
}

void TDVEditDVData::CompleteTextInsertion(TDVTextInsertionRun &run, bool caretBefore)
{
    bool fullFormat = false;
    // Leaves out the first item: with items 5 to 7 inserted, the record starts at 6 and holds 2. A
    // single piece gives 0.
    const int count = run.LastNo - run.FirstNo;
    TDVUndoInsertItemsInfo *record = BeginInsertItems(run.FirstNo + 1, count);
    EndInsertItems(run.FirstNo + 1, count, fullFormat, record);
    run.FullFormat = run.FullFormat || fullFormat;
    // Read before the joins: after the following text is joined on, the end of the last item would
    // lie behind that text too.
    int caretOffset = caretBefore ? GetItemStartOffset(run.FirstNo) : GetItemEndOffset(run.LastNo);
    const int next = run.LastNo + 1;
    if (next < GetItemCount() && CanMergeTextItems(run.LastNo, GetItem(run.LastNo), false, GetItem(next))) {
        DoJoinItems(run.LastNo);
        GetItem(run.LastNo)->ClearWordPaintersAfter(0);
        --run.ItemsAdded;
    }
    int changedFrom = 0;
    const int previous = run.FirstNo - 1;
    if (previous >= 0 && CanMergeTextItems(previous, GetItem(previous), false, GetItem(run.FirstNo))) {
        const int oldLength = GetItemLength(previous);
        // The join moves only offsets in the first inserted item. If the caret is there at 3 and
        // the previous item has length 3, it goes to 6; in a later item it stays.
        if (caretBefore || run.FirstNo == run.LastNo)
            caretOffset += oldLength;
        DoJoinItems(previous);
        --run.FirstNo;
        --run.LastNo;
        --run.ItemsAdded;
        GetItem(previous)->ClearWordPaintersAfter(oldLength);
        changedFrom = oldLength + 1;
    }
    // The lower bound of LastNo is the FirstNo just clamped, so this order keeps the range valid.
    run.FirstNo = std::clamp(run.FirstNo, 0, GetItemCount() - 1);
    run.LastNo = std::clamp(run.LastNo, run.FirstNo, GetItemCount() - 1);
    run.FullFormat = run.FullFormat || GetMinWidthOfChange(run.FirstNo, run.LastNo) > DocumentWidth;
    // Without a caret paragraph there is no range to reformat, so the whole document is laid out.
    if (run.ParaFirstDNo < 0) {
        FormatForced();
        InvalidateDocView();
    } else {
        ReformatAfterEdit(run.FullFormat, run.ParaFirstDNo, run.ParaLastDNo, run.ItemsAdded);
    }
    PutCaretAtItem(caretBefore ? run.FirstNo : run.LastNo, caretOffset, false);
    if (!run.FullFormat && GetItem(FindParaStart(run.FirstNo))->StyleNo == dvsListMarker)
        RefreshListsAfter(run.FirstNo, run.LastNo);
    // changedFrom is 0 for an item of its own, or the first position behind the old text after a
    // join, so words before it keep their results.
    ItemTextChanged(run.FirstNo, changedFrom, true);
}

void TDVEditDVData::GetCaretParaDrawRange(int &firstDNo, int &lastDNo)
{
    firstDNo = -1;
    lastDNo = -1;
    if (CaretDrawIndex >= 0 && CaretDrawIndex < DrawItemCount())
        CaretParaRange(firstDNo, lastDNo);
}

void TDVEditDVData::ItemTextChanged(int itemNo, int offset, bool clearResults)
{
    if (clearResults)
        GetItem(itemNo)->ClearWordPaintersAfter(offset - 1);
    ViewLiveSpelling(DocView).LiveSpellingSetRestart(GetSourceData(), itemNo, offset);
}

// An exhausted stream counts as success. False stands for an exception; a caret position that
// refuses the text only beeps.
bool TDVEditDVData::InsertTextFromStream(QIODevice &stream, bool oem, bool caretBefore)
{
    if (stream.atEnd())
        return true;
    try {
        QByteArray text = stream.readAll();
        ReplaceNulCharacters(text);
        if (oem)
            text = bv::WideToAnsi(bv::CodePageToWide(text, OemCodePage));
        InsertAnsiText(text, caretBefore);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool TDVEditDVData::InsertTextFromFile(const QString &fileName, bool oem, bool caretBefore)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return InsertTextFromStream(file, oem, caretBefore);
}

} // namespace dv
