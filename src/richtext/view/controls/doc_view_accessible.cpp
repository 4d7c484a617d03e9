/*
 * Answers Qt accessibility queries about a document view, and lets an editor's text be changed
 * through the same channel. Qt reaches this code through a factory that asks the view for its own
 * interface object. Reads go through a few helpers that turn the view's data into linear character
 * offsets, so text, caret and selection share one numbering. Screen geometry goes from a linear
 * offset to an item, then to a draw item, then to pixels, and hit testing runs the other way.
 * Edits first set the selection and then insert over it or delete it, so they move the user's
 * caret. No document state is cached here.
 */
#include "richtext/view/controls/doc_view_accessible.h"

#include "richtext/model/text/item_text.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_accessible_announcer.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/controls/linear_positions.h"
#include "richtext/view/edit/caret_stops.h"

#include <QAccessible>

#include <algorithm>

namespace dv {

namespace {

// Caret equals either Start or End, which tells a forward selection from a backward one; all three
// are equal when nothing is selected.
struct LinearSelection
{
    int Caret = 0; // where the selection ends (an editor's caret)
    int Start = 0; // the smaller end
    int End = 0;   // the larger end
};

LinearSelection ReadSelection(TCustomDocView &view)
{
    LinearSelection result;
    if (view.ItemCount() == 0)
        return result;
    int start = 0;
    int length = 0;
    // The length is signed: a selection made backwards from 8 to 5 arrives as start 8, length -3,
    // giving Caret 5, Start 5 and End 8.
    GetLinearSelection(view.DVData(), start, length);
    result.Caret = start + length;
    result.Start = std::min(start, start + length);
    result.End = std::max(start, start + length);
    return result;
}

int CharacterCount(TCustomDocView &view)
{
    return view.ItemCount() == 0 ? 0 : GetLinearTextLength(view.DVData());
}

QString ReadText(TCustomDocView &view, int startOffset, int endOffset)
{
    if (view.ItemCount() == 0 || endOffset <= startOffset)
        return {};
    // The call takes a count, not an end, so the start is clamped in both places: -2 to 5 reads 5
    // characters from 0.
    QString result = GetLinearTextW(view.DVData(), std::max(startOffset, 0), endOffset - std::max(startOffset, 0));
    // A break is "\r" (or "\r\n"); readers look for "\n" between lines.
    if (ParaBreakLength == 1)
        result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Replacing one character by one keeps the length, so offsets into this string still match the
    // view's linear positions.
    return result;
}

// The x of a caret standing at draw-item offset dOffs of draw item dNo (document coordinates), measured as the
// editor measures its caret stops; the draw item's left edge when no stop matches.
int CaretStopX(const TCustomDVFormattedData &document, int dNo, int dOffs)
{
    TDVCaretPlace caret;
    caret.DrawIndex = dNo;
    TDVCharPosCollection stops;
    BuildCaretStops(document, dOffs - 2, caret, stops);
    // DrawIndex went in as the request and Stop comes back as an index into stops, so it is
    // range-checked before use.
    if (caret.Stop >= 0 && caret.Stop < stops.Count())
        return stops.GetItem(caret.Stop)->StopX;
    return document.DrawItem(dNo).Left;
}

QAccessibleInterface *DocViewAccessibleFactory(const QString &, QObject *object)
{
    // The class name is ignored and the object's real type decides. Null for other objects lets Qt
    // go on to its other factories.
    auto *view = dynamic_cast<TCustomDocView *>(object);
    return view != nullptr ? view->CreateAccessible() : nullptr;
}

} // namespace

TDVAccessibleState ReadAccessibleState(TCustomDocView &view)
{
    // Copies the whole document text on each call, so the cost grows with the document.
    const LinearSelection selected = ReadSelection(view);
    return {ReadText(view, 0, CharacterCount(view)), selected.Caret, selected.Start, selected.End};
}

TDocViewAccessible::TDocViewAccessible(TCustomDocView &view) : QAccessibleWidget(&view, QAccessible::EditableText) {}

TCustomDocView &TDocViewAccessible::View() const
{
    // The unchecked cast holds because the constructor accepts nothing but a TCustomDocView; the
    // widget must still be alive.
    return *static_cast<TCustomDocView *>(widget());
}

void *TDocViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TDocViewAccessible::state() const
{
    QAccessible::State result = QAccessibleWidget::state();
    result.readOnly = true;
    result.multiLine = true;
    result.selectableText = true;
    return result;
}

QString TDocViewAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return text(0, characterCount());
    return QAccessibleWidget::text(kind);
}

void TDocViewAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    const LinearSelection selected = ReadSelection(View());
    const bool exists = selectionIndex == 0 && selected.Start != selected.End;
    *startOffset = exists ? selected.Start : 0;
    *endOffset = exists ? selected.End : 0;
}

int TDocViewAccessible::selectionCount() const
{
    const LinearSelection selected = ReadSelection(View());
    return selected.Start != selected.End ? 1 : 0;
}

void TDocViewAccessible::addSelection(int startOffset, int endOffset)
{
    // The document holds one selection: a new one takes its place.
    setSelection(0, startOffset, endOffset);
}

void TDocViewAccessible::removeSelection(int selectionIndex)
{
    // Collapses the selection onto the caret: with 3 to 8 selected and the caret at 8, the caret
    // stays at 8.
    if (selectionIndex == 0)
        setCursorPosition(cursorPosition());
}

void TDocViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0 || View().ItemCount() == 0)
        return;
    const int count = characterCount();
    // Each end is clamped but their order is kept: in a text of 10, 4 to 50 becomes start 4,
    // length 6, while 8 to 3 becomes start 8, length -5.
    startOffset = std::clamp(startOffset, 0, count);
    endOffset = std::clamp(endOffset, 0, count);
    SetLinearSelection(View().DVData(), startOffset, endOffset - startOffset);
}

int TDocViewAccessible::cursorPosition() const
{
    return ReadSelection(View()).Caret;
}

void TDocViewAccessible::setCursorPosition(int position)
{
    setSelection(0, position, position);
}

QString TDocViewAccessible::text(int startOffset, int endOffset) const
{
    return ReadText(View(), startOffset, endOffset);
}

int TDocViewAccessible::characterCount() const
{
    return CharacterCount(View());
}

QRect TDocViewAccessible::characterRect(int offset) const
{
    if (View().ItemCount() == 0 || offset < 0 || offset >= characterCount())
        return {};
    TDocViewDVData &root = View().DVData();
    int linear = offset;
    int offs = 0;
    int itemNo = 0;
    TCustomDVData *document = nullptr;
    // A position inside a table cell resolves to another document than the root and gets an empty
    // rectangle.
    if (!LinearToItemPos(root, linear, offs, itemNo, document) || document != &root)
        return {};
    // At the item's end offset there is no character left in the item to measure.
    if (root.GetItemStyle(itemNo) >= 0 && offs >= root.GetItemEndOffset(itemNo))
        return {};
    int dNo = -1;
    int dOffs = 0;
    root.Item2DrawItem(itemNo, offs, dNo, dOffs);
    if (dNo < 0 || dNo >= root.DrawItemList.Count())
        return {};
    const TDVDrawLineInfo &drawItem = root.DrawItem(dNo);
    // The whole draw item's box serves items with a negative style; the others are narrowed below
    // to the caret stops on either side of the character.
    int left = drawItem.Left;
    int right = drawItem.Left + drawItem.Width;
    if (root.GetItemStyle(itemNo) >= 0) {
        left = CaretStopX(root, dNo, dOffs);
        right = CaretStopX(root, dNo, dOffs + 1);
    }
    const bv::platform::TPoint topLeft = root.ClientToScreen({left - root.GetHOffs(), drawItem.Top - root.GetVOffs()});
    // The width is at least 1 even when the two stops coincide or the second lies to the left, so
    // such a character is not taken for an empty rectangle.
    return {topLeft.X, topLeft.Y, std::max(right - left, 1), drawItem.Height};
}

int TDocViewAccessible::offsetAtPoint(const QPoint &point) const
{
    if (View().ItemCount() == 0)
        return -1;
    TDocViewDVData &root = View().DVData();
    const bv::platform::TPoint client = root.ScreenToClient({point.x(), point.y()});
    int dNo = -1;
    int dOffs = 0;
    // Kept in document coordinates, scroll offset included, because the caret stops compared with
    // it below are too. With stops at 20 and 30 and x at 27, a hit on the stop at 30 steps back to
    // the character starting at 20.
    const int x = client.X + root.GetHOffs();
    root.FindPositionAtPoint(x, client.Y + root.GetVOffs(), dNo, dOffs, true);
    if (dNo < 0)
        return -1;
    // The nearest caret position may lie after the character under the point: the character is the one that
    // begins left of the point.
    if (CaretStopX(root, dNo, dOffs) > x && dOffs > root.GetDrawItemStartOffs(dNo))
        --dOffs;
    int itemNo = 0;
    int offs = 0;
    root.DrawItem2Item(dNo, dOffs, itemNo, offs);
    int linear = 0;
    if (!ItemPosToLinear(root, &root, linear, offs, itemNo))
        return -1;
    // The inner maximum keeps the upper bound from dropping below 0 on an empty text, which
    // std::clamp does not allow.
    return std::clamp(linear - ParaBreakLength, 0, std::max(characterCount() - 1, 0));
}

void TDocViewAccessible::scrollToSubstring(int startIndex, int)
{
    // Only the first character is brought into view. Its rectangle is in screen coordinates, so it
    // is converted back to document coordinates before scrolling.
    const QRect rect = characterRect(startIndex);
    if (rect.isEmpty())
        return;
    TDocViewDVData &root = View().DVData();
    const bv::platform::TPoint client = root.ScreenToClient({rect.left(), rect.top()});
    root.ShowRectangle(client.X + root.GetHOffs(), client.Y + root.GetVOffs(), rect.width(), rect.height());
}

QString TDocViewAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // No text attributes are reported; the whole text is one run.
    *startOffset = offset < 0 ? -1 : 0;
    *endOffset = offset < 0 ? -1 : characterCount();
    return {};
}

TDocViewEditAccessible::TDocViewEditAccessible(TCustomDocViewEdit &editor) : TDocViewAccessible(editor) {}

TCustomDocViewEdit &TDocViewEditAccessible::Editor() const
{
    return static_cast<TCustomDocViewEdit &>(View());
}

void *TDocViewEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return TDocViewAccessible::interface_cast(type);
}

QAccessible::State TDocViewEditAccessible::state() const
{
    QAccessible::State result = TDocViewAccessible::state();
    // Overrides the fixed read-only flag of the plain view; reading it on each query follows later
    // changes of the editor's mode.
    result.readOnly = Editor().GetReadOnly();
    result.editable = !Editor().GetReadOnly();
    return result;
}

void TDocViewEditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void TDocViewEditAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void TDocViewEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // Deletion and insertion both come through here, so this one check covers all three editing
    // calls.
    if (Editor().GetReadOnly())
        return;
    // An empty document has no position to select, yet insertion still goes ahead.
    if (View().ItemCount() > 0)
        setSelection(0, startOffset, endOffset);
    // The insertion deletes the selection first, in the same undo group; an empty text only deletes it.
    if (!text.isEmpty())
        Editor().InsertTextW(WideStringToRawUnicode(text));
    else if (startOffset != endOffset)
        Editor().DeleteSelection();
}

void InstallDocViewAccessibility()
{
    // The static's initializer runs once per process, so later calls neither register the factory
    // nor start the watch again.
    static const bool installed = [] {
        QAccessible::installFactory(&DocViewAccessibleFactory);
        WatchAccessibilityActivation();
        return true;
    }();
    (void)installed;
}

} // namespace dv
