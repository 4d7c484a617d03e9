#pragma once

#include "richtext/view/edit/style_apply_converters.h"

namespace dv {

class TDVEditDVData;

// An item position of a restyled range; it follows the items as they are split and joined.
struct TDVStyledPosition
{
    int ItemNo = -1;
    int Offset = 0;
};

// Gives the text items of one range of an editing document new text styles through the recording
// primitives, splitting items where the range starts or ends inside them and joining neighbours that end
// up alike. It counts the items it adds (negative when joining removed more).
class TDVTextRangeRestyler
{
public:
    TDVTextRangeRestyler(TDVEditDVData &data, int userData, bool toWholeParagraphs);

    // Restyles start .. end (ordered; offsets are caret offsets of the items) from the end towards the start;
    // the two positions then bound the restyled text in the items as they are now.
    void ConvertRange(TDVStyledPosition &start, TDVStyledPosition &end);
    // Joins text items of firstItemNo - 1 .. lastItemNo + 1 that may be joined; the positions move with
    // their items.
    void JoinAround(int firstItemNo, int lastItemNo, TDVStyledPosition &start, TDVStyledPosition &end);

    // The whole text item.
    void ConvertWhole(int itemNo);
    // A non-text item: its own text style or its nested documents.
    void ConvertNonText(int itemNo);

    int AddedItems() const { return FAddedItems; }

private:
    // The characters before offset, as a new item before itemNo; true when it was made.
    bool ConvertHead(int itemNo, int offset);
    // The characters from offset on, as a new item after itemNo; true when it was made.
    bool ConvertTail(int itemNo, int offset);
    // The characters from startOffset up to endOffset; answers the item that holds them afterwards.
    int ConvertMiddle(int itemNo, int startOffset, int endOffset);
    // The converter's answer for a text item (its own StyleNo when nothing is to change).
    int ConvertedStyleOf(int itemNo) const;
    // Restyles the whole item to newStyleNo: tag, text encoding, style.
    void Restyle(int itemNo, int newStyleNo);
    // Cuts the characters before offset into a new item of styleNo before itemNo, which then continues the
    // line; the checkpoint and page break move to the new item. Nothing (false) for an empty head.
    bool SplitHead(int itemNo, int offset, int styleNo);
    // Cuts the characters from offset on into a new item of styleNo after itemNo; false for an empty tail.
    bool SplitTail(int itemNo, int offset, int styleNo);
    // The piece of item text recoded for a new item of styleNo and the tag it takes.
    QByteArray TextFor(int itemNo, const QByteArray &piece, int styleNo) const;

    TDVEditDVData &FData;
    int FUserData;
    bool FToWholeParagraphs;
    int FAddedItems = 0;
};

} // namespace dv
