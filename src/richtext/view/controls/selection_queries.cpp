// What the selection holds: tests, bounds, words, the selected text and picture.
#include "richtext/view/format/formatted_data.h"

#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/bidi_text.h"
#include "richtext/model/text/display_text.h"
#include "richtext/model/text/item_text.h"
#include "richtext/model/text/text_measure.h"
#include "richtext/model/writers/text_writer.h"
#include "richtext/view/controls/editor_document.h"

#include <QBuffer>
#include <QWidget>

#include <cstdlib>
#include <vector>

namespace dv {

namespace {

// (item1, offs1) at or before (item2, offs2).
bool NotAfter(int item1, int offs1, int item2, int offs2)
{
    return item1 < item2 || (item1 == item2 && offs1 <= offs2);
}

} // namespace

// Gives the document of the chosen nested data, or null when nothing is chosen or its content is
// not a formatted document. The document itself also gives null: the callers repeat their own call
// on the result and would otherwise recurse without end.
TCustomDVFormattedData *OpenEditorDocument(TCustomDVFormattedData &document)
{
    TCustomDVData *chosen = document.GetChosenDVData();
    if (chosen == nullptr)
        return nullptr;
    auto *editorDocument = dynamic_cast<TCustomDVFormattedData *>(chosen->GetContentData());
    return editorDocument != &document ? editorDocument : nullptr;
}

// An open editor's document answers first, then the selection holder if asked for, then this
// document's own fields. This is more than a query: with dropEmpty it removes an empty selection.
bool TCustomDVFormattedData::SelectionExists(bool dropEmpty, bool useHolder)
{
    if (TCustomDVFormattedData *editorDocument = OpenEditorDocument(*this))
        return editorDocument->SelectionExists(dropEmpty, useHolder);
    if (useHolder && SelectionHolder != nullptr && SelectionHolder->HasOwnSelection())
        return true;
    if (SelStartDrawItem < 0)
        return false;
    if (SelStartDrawItem != SelEndDrawItem || SelStartOffs != SelEndOffs)
        return true;
    // During a mouse selection the two ends may meet, as they do at the press, so the empty
    // selection is kept as the anchor of the drag.
    if (dropEmpty && (State & dvstMakingSelection) == 0)
        Deselect(SelectionHolder, true);
    return false;
}

void TCustomDVFormattedData::GetSelectionBoundsEx(int &startItemNo, int &endItemNo, int &startOffs, int &endOffs,
                                                  bool normalize)
{
    GetSelectionBoundsItems(startItemNo, endItemNo, startOffs, endOffs, normalize);
}

void TCustomDVFormattedData::GetSelStartPos(int &dNo, int &dOffs)
{
    // Called for its side effect, the result being ignored: an empty selection is dropped before
    // the fields are read. With an editor open the call goes to the editor's document, and this
    // document's fields are returned as they stand.
    SelectionExists(true, false);
    dNo = SelStartDrawItem;
    dOffs = SelStartOffs;
}

// Both edges count as inside: a selection from 3 to 7 in one draw item contains 3 and 7 but not 8.
// The bounds are fetched normalized because the comparison needs them in document order.
bool TCustomDVFormattedData::IsPositionInSelection(int dNo, int dOffs)
{
    if (!SelectionExists(false, false))
        return false;
    int startDNo = 0, endDNo = 0, startOffs = 0, endOffs = 0;
    GetSelectionBounds(startDNo, endDNo, startOffs, endOffs, true);
    return NotAfter(startDNo, startOffs, dNo, dOffs) && NotAfter(dNo, dOffs, endDNo, endOffs);
}

bool TCustomDVFormattedData::IsItemPositionInSelection(int itemNo, int offs)
{
    if (auto *parent = dynamic_cast<TCustomDVFormattedData *>(GetParentData())) {
        // A nested document is selected as a part of its item: the whole item lies in the parent's selection.
        int parentItemNo = -1;
        std::unique_ptr<TDVStoreSubDVData> store;
        GetParentInfo(parentItemNo, store);
        // Offsets 0 and 1 are the two sides of the parent's item, and both must be selected. The
        // parent asks its own parent in turn, so the answer comes from the outermost document; a
        // parent item that stays at -1 gives false.
        return parentItemNo >= 0 && parent->IsItemPositionInSelection(parentItemNo, 0) &&
               parent->IsItemPositionInSelection(parentItemNo, 1);
    }
    // The fields are read directly, since SelectionExists would answer for an open editor's
    // document instead of this one.
    if (SelStartDrawItem < 0 || (SelStartDrawItem == SelEndDrawItem && SelStartOffs == SelEndOffs))
        return false;
    int startItemNo = 0, endItemNo = 0, startOffs = 0, endOffs = 0;
    GetSelectionBoundsItems(startItemNo, endItemNo, startOffs, endOffs, true);
    return NotAfter(startItemNo, startOffs, itemNo, offs) && NotAfter(itemNo, offs, endItemNo, endOffs);
}

// True just when the characters on both sides of the position belong to a word. Items that are not
// text and the two edges of a draw item give false, which also keeps both lookups below inside the
// text.
bool TCustomDVFormattedData::IsPositionInWord(int dNo, int dOffs)
{
    if (GetDrawItemStyle(dNo) < 0 || dOffs <= GetDrawItemStartOffs(dNo) || dOffs >= GetDrawItemEndOffs(dNo))
        return false;
    const int itemNo = DrawItem(dNo).ItemNo;
    const uint8_t options = GetItemOptions(itemNo);
    const QByteArray text = DrawItemList.GetDrawItemText(dNo, GetItemTextRaw(itemNo), IsUnicodeItem(options));
    // Characters count from 1 and position n lies before character n. In "ab cd", position 2 has a
    // and b beside it and is in a word; position 3 has the space after it and is not.
    return !IsDelimiterAt(text, dOffs - 1, options) && !IsDelimiterAt(text, dOffs, options);
}

// Expects a position for which IsPositionInWord holds. The search runs in the draw item's text, so
// a word that wraps is cut at the line's end. Note the order of the results: end first, then
// start.
void TCustomDVFormattedData::GetWordBounds(int dNo, int dOffs, int &wordEnd, int &wordStart)
{
    const int itemNo = DrawItem(dNo).ItemNo;
    const uint8_t options = GetItemOptions(itemNo);
    const QByteArray text = DrawItemList.GetDrawItemText(dNo, GetItemTextRaw(itemNo), IsUnicodeItem(options));
    const int length = GetItemTextLength(text, options);
    // In "ab cde" at position 5, the start is character 4, because character 3 is the space. The
    // end runs over 5 and 6 and stops at 7, the position after the last letter.
    wordStart = dOffs - 1;
    while (wordStart >= 2 && !IsDelimiterAt(text, wordStart - 1, options))
        --wordStart;
    wordEnd = dOffs;
    while (wordEnd <= length && !IsDelimiterAt(text, wordEnd, options))
        ++wordEnd;
    // A word that begins or ends with a combining mark takes in the whole cluster of that mark.
    wordStart = SnapToCharBoundary(text, itemNo, wordStart, false);
    wordEnd = SnapToCharBoundary(text, itemNo, wordEnd, true);
}

QByteArray TCustomDVFormattedData::GetSelText(bool unicode)
{
    if (TCustomDVFormattedData *editorDocument = OpenEditorDocument(*this))
        return editorDocument->GetSelText(unicode);
    // Counts a selection kept by the holder too; with none at all the result is empty bytes and
    // the text writer is not run.
    if (!SelectionExists(false, true))
        return {};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    constexpr int RuleWidth = 80;
    SaveTextToStream(*this, QByteArray(), buffer, RuleWidth, true, false, unicode, false);
    return buffer.data();
}

TGraphic *TCustomDVFormattedData::GetSelectedImage()
{
    if (TCustomDVFormattedData *editorDocument = OpenEditorDocument(*this))
        return editorDocument->GetSelectedImage();
    int s = 0, e = 0, sOffs = 0, eOffs = 0;
    GetSelectionBoundsItems(s, e, sOffs, eOffs, true);
    if (s < 0 || e < 0)
        return nullptr;
    // Finds the one item that the selection covers whole. The bounds may lie in that item, or
    // touch a neighbour at the edge next to it: from the end of item 4 to the start of item 6
    // picks item 5.
    int picked = -1;
    if (e == s) {
        if (sOffs <= 0 && 0 < eOffs)
            picked = s;
    } else if (e == s + 1) {
        if (sOffs == GetItemEndOffset(s) && eOffs == GetItemEndOffset(e))
            picked = e;
        else if (sOffs == GetItemStartOffset(s) && eOffs == GetItemStartOffset(e))
            picked = s;
    } else if (e == s + 2) {
        if (sOffs == GetItemEndOffset(s) && eOffs == GetItemStartOffset(e))
            picked = s + 1;
    }
    return picked >= 0 ? GetItem(picked)->GetGraphic() : nullptr;
}

// Finds the word under a point given in the coordinates of this document's window. False means
// that no draw item lies there or that style or canvas is missing; a hit on a delimiter returns
// true with an empty word.
bool TCustomDVFormattedData::GetWordAt(int x, int y, QByteArray &word, TCustomDVData *&document, int &offs, int &itemNo,
                                       int &styleNo)
{
    const int dNo = FindDrawItemAtPoint(x + GetScrollX(), y + GetScrollY());
    if (dNo < 0)
        return false;
    const TDVDrawLineInfo &d = DrawItem(dNo);
    itemNo = d.ItemNo;
    styleNo = GetItemStyle(itemNo);
    const QByteArray &itemText = GetItemTextRaw(itemNo);
    // The recursive call below overwrites this and the other results, so the caller gets the
    // innermost document with item number, offset and style that belong to it.
    document = this;
    if (styleNo < 0) {
        int itemLeft = 0;
        int itemTop = 0;
        GetItemClientCoords(itemNo, itemLeft, itemTop);
        TCustomDVData *nested = GetItem(itemNo)->GetNestedDocumentAt(x - itemLeft, y - itemTop);
        auto *content = nested != nullptr ? dynamic_cast<TCustomDVFormattedData *>(nested->GetContentData()) : nullptr;
        // An item without a formatted document at the point yields its own text as the word, with
        // offset 0.
        if (content == nullptr || content == this) {
            word = itemText;
            offs = 0;
            return true;
        }
        // A cell edited in place shows its document in the editor's window, a child of this window.
        QWidget *ownWindow = ControlWindow();
        QWidget *innerWindow = content->ControlWindow();
        if (ownWindow != nullptr && innerWindow != nullptr && innerWindow != ownWindow &&
            ownWindow->isAncestorOf(innerWindow)) {
            const QPoint inner = innerWindow->mapFrom(ownWindow, QPoint(x, y));
            x = inner.x();
            y = inner.y();
        }
        return content->GetWordAt(x, y, word, document, offs, itemNo, styleNo);
    }
    TDVStyle *style = GetStyle();
    bv::platform::Canvas *canvas = GetCanvas();
    const uint8_t options = GetItemOptions(itemNo);
    word.clear();
    if (style == nullptr || canvas == nullptr)
        return false;
    // The measuring below depends on the font, so the item's style must be on the canvas first.
    style->ApplyStyle(*canvas, styleNo, GetParaBiDiMode(GetItemPara(itemNo)),
                      (GetDocumentFlags() & dvflStyleResolution) != 0);
    // Measures the text as it is displayed, special characters included when they are shown,
    // because that is what the pointer is over.
    const QByteArray shown = PrepareDisplayText(DrawItemList.GetDrawItemText(dNo, itemText, IsUnicodeItem(options)),
                                                *style->TextStyles().GetItem(styleNo), IsDrawItemWrapEnd(dNo), false,
                                                (GetOptions() & dvoShowSpecialCharacters) != 0);
    const int dx = x + GetScrollX() - d.Left - d.JustifyExtra;
    int fit = 0;
    std::vector<int> carets;
    if (GetItemBiDiMode(itemNo) != dvbdUnspecified &&
        GetBiDiCaretPositions(*canvas, shown, carets, d.Width - d.JustifyExtra, options)) {
        // In bidirectional text the caret positions need not rise from left to right, so the
        // search goes through the whole list. With carets at 0, 10 and 20, a pointer at 13 gives
        // 1.
        for (int k = 1; k < static_cast<int>(carets.size()); ++k)
            if (std::abs(dx - carets[static_cast<size_t>(k)]) < std::abs(dx - carets[static_cast<size_t>(fit)]))
                fit = k;
    } else {
        GetItemTextFit(*canvas, shown, dx, fit, nullptr, options);
    }
    const int length = GetItemTextLength(itemText, options);
    // Turns the place in the draw item into a character of the whole item: a draw item that begins
    // at character 11 with a fit of 3 gives 14. A point past the text stays on the last character.
    offs = std::min(fit + d.Offs, length);
    if (offs < 1 || IsDelimiterAt(itemText, offs, options))
        return true;
    // Grows the word in the item's full text rather than the draw item's, so a word that wraps
    // over two lines comes back whole. Both first and last are characters of the word, hence the +
    // 1 in the length.
    int first = offs;
    while (first > 1 && !IsDelimiterAt(itemText, first - 1, options))
        --first;
    int last = offs;
    while (last < length && !IsDelimiterAt(itemText, last + 1, options))
        ++last;
    word = CopyItemText(itemText, first, last - first + 1, options);
    return true;
}

} // namespace dv
