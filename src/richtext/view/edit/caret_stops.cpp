#include "richtext/view/edit/caret_stops.h"

#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/text/bidi_text.h"
#include "richtext/model/text/text_measure.h"
#include "richtext/view/format/draw_item_text.h"
#include "richtext/view/format/formatted_data.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace dv {

namespace {

// Builds the stops of one screen line and picks the caret's stop among them.
class TDVCaretStopBuilder
{
public:
    TDVCaretStopBuilder(const TCustomDVFormattedData &document, int wanted, TDVCaretPlace &caret,
                        TDVCharPosCollection &stops)
        : FDocument(document), FWanted(wanted), FCaret(caret), FStops(stops)
    {
    }

    void Build()
    {
        FStops.Clear();
        if (FCaret.DrawIndex == -1)
            return;
        FCaret.Stop = NoMatchingCaretStop;
        int last = 0;
        FDocument.GetLineBounds(FCaret.DrawIndex, FFirst, last);
        if (FFirst < last && FDocument.GetDrawItemStyle(FFirst) == dvsListMarker) {
            if (FCaret.DrawIndex == FFirst) {
                FCaret.DrawIndex = FFirst + 1;
                FWanted = FDocument.GetDrawItemStartOffs(FFirst + 1) - 2;
            }
            ++FFirst;
        }
        for (int dNo = FFirst; dNo <= last; ++dNo) {
            if (FDocument.GetItemBiDiMode(FDocument.DrawItem(dNo).ItemNo) == dvbdUnspecified || !AddRightToLeft(dNo))
                AddLeftToRight(dNo);
        }
    }

private:
    const TCustomDVFormattedData &FDocument;
    int FWanted;
    TDVCaretPlace &FCaret;
    TDVCharPosCollection &FStops;
    int FFirst = 0;

    void Add(int dNo, int offs, int x, int shift)
    {
        TDVCharPos &stop = *FStops.AddNew(std::make_unique<TDVCharPos>());
        stop.StopX = x;
        stop.StopDrawIndex = dNo;
        stop.StopOffset = offs;
        stop.StopShift = shift;
    }
    void SelectLast() { FCaret.Stop = FStops.Count() - 1; }
    bool IsText(int dNo) const { return FDocument.GetItemStyle(FDocument.DrawItem(dNo).ItemNo) >= 0; }
    TDVBiDiMode ParaBiDiMode(int dNo) const
    {
        return FDocument.GetParaBiDiMode(FDocument.GetItemPara(FDocument.DrawItem(dNo).ItemNo));
    }
    // Sets the style of text draw item dNo on the canvas and answers its shown characters; false without a
    // canvas or a style sheet to measure with.
    bool PrepareText(int dNo, QByteArray &shown) const
    {
        bv::platform::Canvas *canvas = FDocument.GetCanvas();
        if (canvas == nullptr || FDocument.GetStyle() == nullptr)
            return false;
        shown = ApplyDrawItemTextStyle(FDocument, dNo, *canvas, ParaBiDiMode(dNo));
        return true;
    }

    void AddLeftToRight(int dNo)
    {
        const TDVDrawLineInfo &d = FDocument.DrawItem(dNo);
        const bool text = IsText(dNo);
        // A non-text item in a right-to-left paragraph is entered from its right edge.
        const bool mirrored = !text && ParaBiDiMode(dNo) == dvbdRightToLeft;
        const bool onCaret = FCaret.DrawIndex == dNo;
        if (dNo == FFirst && !(text && d.Length == 0)) {
            if (mirrored)
                Add(dNo, 0, d.Left + d.Width, 2);
            else
                Add(dNo, text ? 1 : 0, d.Left, 1);
            if (onCaret && FWanted < 0)
                SelectLast();
        }
        const int measured = text && d.Length > 0 ? AddInnerStops(dNo) : 0;
        const int endOffs = FDocument.GetDrawItemEndOffs(dNo);
        if (mirrored)
            Add(dNo, endOffs, d.Left, 1);
        else
            Add(dNo, endOffs, d.Left + d.Width, text ? 1 : 2);
        if ((FCaret.DrawIndex == dNo + 1 && FWanted < 0) || (onCaret && FWanted > measured - 2))
            SelectLast();
    }

    // The stops after each character cluster of text draw item dNo except its last (the end stop follows);
    // answers the number of characters measured.
    int AddInnerStops(int dNo)
    {
        const TDVDrawLineInfo &d = FDocument.DrawItem(dNo);
        QByteArray shown;
        if (!PrepareText(dNo, shown))
            return 0;
        const uint8_t options = FDocument.GetItemOptions(d.ItemNo);
        std::vector<int> extents(static_cast<size_t>(d.Length), 0);
        int measured = 0;
        GetItemTextFit(*FDocument.GetCanvas(), shown, 10 * d.Width, measured, extents.data(), options);
        const int left = d.Left + d.JustifyExtra;
        const bool onCaret = FCaret.DrawIndex == dNo;
        // Each cluster starting at 0-based position p gets a stop after its last character p..next - 1.
        for (int p = 0; p < measured;) {
            const int next = std::max(FDocument.GetNextCharOffset(shown, d.ItemNo, p + 1) - 1, p + 1);
            const int end = std::min(next, measured);
            Add(dNo, end + 1, left + extents[static_cast<size_t>(end - 1)], 1);
            if (onCaret && FWanted >= p && FWanted < end)
                SelectLast();
            p = next;
        }
        // The stop after the last cluster is the end stop; a caret selected on it moves there.
        if (measured > 0)
            FStops.Delete(FStops.Count() - 1);
        return measured;
    }

    // The stops of a text with a BiDi mode at the boundaries of its placed characters; false (nothing added)
    // for other items and when the characters cannot be placed.
    bool AddRightToLeft(int dNo)
    {
        const TDVDrawLineInfo &d = FDocument.DrawItem(dNo);
        QByteArray shown;
        if (!IsText(dNo) || d.Length == 0 || !PrepareText(dNo, shown))
            return false;
        std::vector<int> positions;
        const int margin = d.JustifyExtra;
        if (!GetBiDiCaretPositions(*FDocument.GetCanvas(), shown, positions, d.Width - margin,
                                   FDocument.GetItemOptions(d.ItemNo)))
            return false;
        const int length = static_cast<int>(positions.size()) - 1;
        const bool onCaret = FCaret.DrawIndex == dNo;
        // The start of a draw item that does not begin the line is the stop before it.
        int previousStop = FStops.Count() - 1;
        int previous = -1;
        for (int o = 0; o <= length;) {
            // A wanted boundary strictly inside the previous cluster takes the cluster's first stop.
            if (onCaret && previousStop >= 0 && FWanted + 1 > previous && FWanted + 1 < o)
                FCaret.Stop = previousStop;
            if (o > 0 || dNo == FFirst) {
                Add(dNo, o + 1, positions[static_cast<size_t>(o)] + d.Left + margin, 0);
                const bool selected =
                    onCaret ? (FWanted < 0 && o == 0) || o == FWanted + 1 || (FWanted > length - 2 && o == length)
                            : FCaret.DrawIndex == dNo + 1 && FWanted < 0 && o == length;
                if (selected)
                    SelectLast();
                previousStop = FStops.Count() - 1;
            }
            previous = o;
            if (o == length)
                break;
            o = std::min(std::max(FDocument.GetNextCharOffset(shown, d.ItemNo, o + 1) - 1, o + 1), length);
        }
        return true;
    }
};

} // namespace

void BuildCaretStops(const TCustomDVFormattedData &document, int wanted, TDVCaretPlace &caret,
                     TDVCharPosCollection &stops)
{
    TDVCaretStopBuilder(document, wanted, caret, stops).Build();
}

} // namespace dv
