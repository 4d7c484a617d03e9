/*
 * Converts between positions in a document tree (document, item, offset) and one linear index over
 * its text, and extracts text by that index. Lengths, both conversions and the collector must
 * count alike: a text item counts its characters, another item without nested documents counts 1,
 * a line start adds a break, and an item with nested documents adds a closing break after their
 * contents. ItemPosToLinear also counts the break before the first item, which the public
 * selection functions and LinearToItemPos leave out, so callers subtract one ParaBreakLength.
 */
#include "richtext/view/controls/linear_positions.h"

#include "richtext/model/document/nested_documents.h"
#include "richtext/view/format/formatted_data.h"

#include <algorithm>
#include <limits>

namespace dv {

// Units that one line break takes in a linear index. The collector writes CR for 1 and CR LF
// otherwise, so only 1 and 2 agree with the text it returns. Changing the value makes indexes
// computed earlier point elsewhere.
int ParaBreakLength = 1;
char NonTextChar = ' ';

namespace {

bool HasNestedDocuments(const TCustomDVItemInfo &item)
{
    std::unique_ptr<TDVStoreSubDVData> store;
    return item.GetNestedDocument(store, dvndFirst) != nullptr;
}

// Calls visit with the content (an in-place editor's document for a cell edited in place) of every nested
// document of the item until visit answers false; false when it stopped early.
template <class Visit> bool ForEachNestedContent(const TCustomDVItemInfo &item, Visit visit)
{
    return ForEachNestedDocument(item, [&](TCustomDVData *nested) { return visit(*nested->GetContentData()); });
}

int LineBreakBefore(TCustomDVData &document, int itemNo)
{
    return document.IsLineStart(itemNo) ? ParaBreakLength : 0;
}

// The unnamed last parameter only selects the overload, so the collector gets 8-bit or Unicode
// text according to its String type.
QByteArray LinearItemText(TCustomDVData &document, int itemNo, const QByteArray &)
{
    return document.GetItemTextA(itemNo);
}

QString LinearItemText(TCustomDVData &document, int itemNo, const QString &)
{
    return document.GetItemTextW(itemNo);
}

// Walks a document tree collecting the linear text from a start index over a length, as 8-bit text
// (QByteArray) or as Unicode (QString).
template <class String> class LinearTextCollector
{
public:
    // FCounter first counts down the units to skip, then, once collecting starts, the units still
    // to take. For "abc" and "de" on two lines with one-unit breaks, start 1 and length 3 skip
    // "a", take "bc" and the break, and stop.
    LinearTextCollector(int start, int length) : FCounter(start), FLength(length) {}

    String Text;

    void Collect(TCustomDVData &document)
    {
        for (int i = 0; i < document.GetItemCount() && !FComplete; ++i) {
            TCustomDVItemInfo &item = *document.GetItem(i);
            // The first item gets no break here: in the root none is counted before it, and for a
            // nested document the caller has already emitted one.
            const bool breakBefore = i > 0 && document.IsLineStart(i);
            if (HasNestedDocuments(item)) {
                if (breakBefore)
                    EmitBreak();
                LimitCheck();
                ForEachNestedContent(item, [&](TCustomDVData &nested) {
                    if (FComplete)
                        return false;
                    EmitBreak();
                    Collect(nested);
                    return !FComplete;
                });
                if (FComplete)
                    return;
                // Closing break after the nested documents, the counterpart of the final
                // ParaBreakLength in LinearLengthOfItem.
                EmitBreak();
                LimitCheck();
                continue;
            }
            LimitCheck();
            if (breakBefore && !FComplete) {
                EmitBreak();
                LimitCheck();
            }
            if (FComplete)
                return;
            if (document.GetItemStyle(i) < 0) {
                --FCounter;
                if (FCollecting)
                    Text += document.GetItemStyle(i) == dvsTab ? '\t' : NonTextChar;
                LimitCheck();
            } else {
                CollectText(LinearItemText(document, i, Text));
            }
        }
    }

private:
    void EmitBreak()
    {
        FCounter -= ParaBreakLength;
        if (FCollecting)
            Text += ParaBreakLength == 1 ? "\r" : "\r\n";
    }
    // Past the start the collector begins to collect; past the end the walk is complete.
    void LimitCheck()
    {
        if (FCounter >= 1 || FComplete)
            return;
        if (FCollecting) {
            FComplete = true;
        } else {
            FCollecting = true;
            // A length below 1 means no limit, so collecting runs to the end of the tree.
            FCounter = FLength < 1 ? std::numeric_limits<int>::max() : FLength;
        }
    }
    void CollectText(const String &text)
    {
        const int length = static_cast<int>(text.size());
        if (length < FCounter) {
            if (FCollecting)
                Text += text;
            FCounter -= length;
            return;
        }
        // The current phase ends within this text or exactly at its end. When skipping, the
        // remainder after taken opens the collected text; when collecting, the first taken units
        // finish it and LimitCheck completes the walk.
        const int taken = FCounter;
        if (FCollecting)
            Text += text.left(taken);
        FCounter = 0;
        LimitCheck();
        if (FComplete)
            return;
        const int rest = length - taken;
        if (rest < FCounter) {
            Text += text.mid(taken);
            FCounter -= rest;
        } else {
            Text += text.mid(taken, FCounter);
            FComplete = true;
        }
    }

    int FCounter;
    int FLength;
    bool FCollecting = false;
    bool FComplete = false;
};

// The document that holds the control's selection: an open in-place editor's, else the root.
TCustomDVFormattedData &SelectionDocument(TCustomDVFormattedData &root)
{
    // Follows chosen items down through nested editors. The comparison with document stops the
    // loop when the content is the document itself.
    TCustomDVFormattedData *document = &root;
    for (;;) {
        TCustomDVData *chosen = document->GetChosenDVData();
        auto *editor = chosen != nullptr ? dynamic_cast<TCustomDVFormattedData *>(chosen->GetContentData()) : nullptr;
        if (editor == nullptr || editor == document)
            return *document;
        document = editor;
    }
}

} // namespace

int LinearLengthOfDocument(TCustomDVData &document)
{
    int length = 0;
    for (int i = 0; i < document.GetItemCount(); ++i)
        length += LinearLengthOfItem(document, i);
    return length;
}

int LinearLengthOfItem(TCustomDVData &document, int itemNo)
{
    int length = LineBreakBefore(document, itemNo);
    const TCustomDVItemInfo &item = *document.GetItem(itemNo);
    // Text offsets start at 1 and the end offset lies after the last character, so "abc" ends at 4
    // and counts 3.
    if (document.GetItemStyle(itemNo) >= 0)
        return length + document.GetItemEndOffset(itemNo) - 1;
    if (!HasNestedDocuments(item))
        return length + 1;
    // Each nested document brings its own leading break through the line start of its first item,
    // so none is added between them here.
    ForEachNestedContent(item, [&](TCustomDVData &nested) {
        length += LinearLengthOfDocument(nested);
        return true;
    });
    return length + ParaBreakLength;
}

// The index includes the break before the first item. With one-unit breaks and lines "abc" and
// "de", item 1 at offset 2 gives 4 for the first item plus 1 + 2 - 1, which is 6. When target is
// not in the tree under from, the answer is false and result holds the full length of from, which
// the recursive caller adds before trying the next nested document.
bool ItemPosToLinear(TCustomDVData &from, TCustomDVData *target, int &result, int offs, int itemNo)
{
    result = 0;
    if (&from == target) {
        for (int i = 0; i < itemNo; ++i)
            result += LinearLengthOfItem(from, i);
        // An item that is not text has just two positions: offset 0 before it and a larger offset
        // after it.
        if (from.GetItemStyle(itemNo) >= 0)
            result += LineBreakBefore(from, itemNo) + offs - 1;
        else if (offs > 0)
            result += LinearLengthOfItem(from, itemNo);
        else
            result += LineBreakBefore(from, itemNo);
        return true;
    }
    for (int i = 0; i < from.GetItemCount(); ++i) {
        const TCustomDVItemInfo &item = *from.GetItem(i);
        if (!HasNestedDocuments(item)) {
            result += LinearLengthOfItem(from, i);
            continue;
        }
        result += LineBreakBefore(from, i);
        bool found = false;
        ForEachNestedContent(item, [&](TCustomDVData &nested) {
            int count = 0;
            found = ItemPosToLinear(nested, target, count, offs, itemNo);
            result += count;
            return !found;
        });
        if (found)
            return true;
        result += ParaBreakLength;
    }
    return false;
}

// Uses up linear as it walks, so on failure it holds what is left beyond this document and the
// recursive caller continues from there. With lines "abc" and "de", 5 passes the first item's 3,
// leaves 2, loses 1 for the break and lands on item 1 at offset 2.
bool LinearToItemPos(TCustomDVData &from, int &linear, int &offs, int &itemNo, TCustomDVData *&document)
{
    for (int i = 0; i < from.GetItemCount(); ++i) {
        const TCustomDVItemInfo &item = *from.GetItem(i);
        const bool breakBefore = i > 0 && from.IsLineStart(i);
        if (HasNestedDocuments(item)) {
            if (breakBefore)
                linear -= ParaBreakLength;
            // Index 0 is the place before the whole item; the first nested document begins one
            // break later.
            if (linear == 0) {
                itemNo = i;
                offs = 0;
                document = &from;
                return true;
            }
            bool found = false;
            ForEachNestedContent(item, [&](TCustomDVData &nested) {
                linear -= ParaBreakLength;
                found = LinearToItemPos(nested, linear, offs, itemNo, document);
                return !found;
            });
            if (found)
                return true;
            const int before = linear;
            linear -= ParaBreakLength;
            // Exactly one break left means the place just after the item, at offset 1.
            if (before == ParaBreakLength) {
                itemNo = i;
                offs = 1;
                document = &from;
                return true;
            }
            continue;
        }
        int length = LinearLengthOfItem(from, i);
        // The break before the first item is not part of linear: the count starts after it, or the
        // caller has taken it off before descending.
        if (i == 0)
            length -= LineBreakBefore(from, i);
        // The strict comparison puts an index on the border of two items at the end of the earlier
        // one.
        if (length < linear) {
            linear -= length;
            continue;
        }
        if (breakBefore)
            linear -= ParaBreakLength;
        itemNo = i;
        // The clamp also covers an index inside a two-unit break, where linear has become -1 and
        // the offset would fall before the item.
        offs = std::clamp(linear + (from.GetItemStyle(i) >= 0 ? 1 : 0), from.GetItemStartOffset(i),
                          from.GetItemEndOffset(i));
        document = &from;
        return true;
    }
    return false;
}

void GetLinearSelection(TCustomDVFormattedData &root, int &selStart, int &selLength)
{
    TCustomDVFormattedData &document = SelectionDocument(root);
    int startItemNo = -1, endItemNo = -1, startOffs = 0, endOffs = 0;
    document.GetSelectionBoundsEx(startItemNo, endItemNo, startOffs, endOffs, false);
    selStart = 0;
    selLength = 0;
    if (startItemNo < 0)
        return;
    int start = 0;
    int end = 0;
    // Both ends are measured from the root, even for a selection inside a cell editor, so the
    // start is an index into the whole text.
    if (!ItemPosToLinear(root, &document, start, startOffs, startItemNo) ||
        !ItemPosToLinear(root, &document, end, endOffs, endItemNo))
        return;
    selStart = start - ParaBreakLength;
    selLength = end - start;
}

void SetLinearSelection(TCustomDVFormattedData &root, int selStart, int selLength)
{
    // Copies, because LinearToItemPos changes the index it is given.
    int start = selStart;
    int end = selStart + selLength;
    int startItemNo = -1, startOffs = 0, endItemNo = -1, endOffs = 0;
    TCustomDVData *startDocument = nullptr;
    TCustomDVData *endDocument = nullptr;
    // A selection cannot span two documents: ends that fall in different cells, or an index past
    // the text, leave the current selection as it is.
    if (!LinearToItemPos(root, start, startOffs, startItemNo, startDocument) ||
        !LinearToItemPos(root, end, endOffs, endItemNo, endDocument) || startDocument != endDocument)
        return;
    // The selection goes to the document that Edit returns, which need not be startDocument
    // itself, for instance when a cell is opened for editing.
    auto *document = dynamic_cast<TCustomDVFormattedData *>(startDocument->Edit());
    if (document == nullptr)
        return;
    document->SelectInDocument(startItemNo, startOffs, endItemNo, endOffs);
    document->InvalidateDocView();
}

QByteArray GetLinearText(TCustomDVFormattedData &root, int start, int length)
{
    // Must be caught here, since the collector would take 0 as no limit and return everything from
    // start on.
    if (length == 0)
        return {};
    LinearTextCollector<QByteArray> collector(start, length);
    collector.Collect(root);
    return collector.Text;
}

QString GetLinearTextW(TCustomDVFormattedData &root, int start, int length)
{
    if (length == 0)
        return {};
    LinearTextCollector<QString> collector(start, length);
    collector.Collect(root);
    return collector.Text;
}

int GetLinearTextLength(TCustomDVFormattedData &root)
{
    const int last = root.GetItemCount() - 1;
    if (last < 0)
        return 0;
    int result = 0;
    ItemPosToLinear(root, &root, result, root.GetItemEndOffset(last), last);
    // Takes off the break counted before the first item, but never more than was counted, so the
    // length cannot become negative.
    return result - std::min(result, ParaBreakLength);
}

} // namespace dv
