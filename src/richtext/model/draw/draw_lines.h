#pragma once

#include "richtext/model/base/block_array.h"
#include "richtext/model/base/deferred_shifts.h"
#include "richtext/model/draw/draw_line_info.h"

#include <QByteArray>
#include <memory>

namespace dv {

// The draw items of a formatted document in document order. The list owns them.
//
// Reformatting a range of paragraphs reuses slots: MarkForDelete frees the old draw items of the range but
// keeps their slots as the reusable range, Insert fills those slots in order, and DeleteMarked drops the
// slots left over, so that the entries behind the range move once instead of at every insertion. The
// entries lie in blocks (see TDVBlockArray): an edit moves only the entries of one block, not every entry
// behind it.
//
// MoveFrom moves the draw items behind an edit without visiting them: each draw item takes up the moves it
// missed when it is next read (see TDVDeferredShifts), so every reader sees the moved values.
class TDVDrawLines
{
public:
    TDVDrawLines() = default;
    TDVDrawLines(const TDVDrawLines &) = delete;
    TDVDrawLines &operator=(const TDVDrawLines &) = delete;

    int Count() const { return FStore != nullptr ? FStore->Items.Count() : 0; }
    // The draw item at index; nullptr for a slot of the reusable range. Raises EListError outside the list.
    TDVDrawLineInfo *GetDrawItem(int index) const;
    TDVDrawLineInfo *operator[](int index) const { return GetDrawItem(index); }

    int Add(std::unique_ptr<TDVDrawLineInfo> item);
    // With a reusable range open, an insertion at its first slot fills that slot (no shift) and shrinks the
    // range from the front; any other insertion shifts the entries behind index.
    void Insert(int index, std::unique_ptr<TDVDrawLineInfo> item);
    // Frees the draw item at index. With a reusable range open, the slot just before the range or just
    // behind it joins the range and stays in the list; any other entry is removed.
    void Delete(int index);
    // Frees the draw items first..last and keeps their slots as the reusable range (nothing when
    // last < first).
    void MarkForDelete(int first, int last);
    // Removes the slots of the reusable range that were not filled again and closes the range.
    void DeleteMarked();
    // Frees every draw item and closes the reusable range.
    void Clear();
    // The draw items from first to the last move down by top pixels and name items itemShift further on.
    void MoveFrom(int first, int top, int itemShift);

    int FirstReusable() const { return FFirstReusable; }
    int ReusableCount() const { return FReusableCount; }

    // The characters that draw item index shows of its item's text: its Length characters from its Offs,
    // two bytes a character when the item holds UTF-16 text (unicode).
    QByteArray GetDrawItemText(int index, const QByteArray &itemText, bool unicode) const;
    // count characters of that text from 1-based position start, cut at the draw item's end.
    QByteArray GetDrawItemSubText(int index, const QByteArray &itemText, bool unicode, int start, int count) const;

private:
    void CheckIndex(int index, int limit) const;
    void CloseReusableRange();

    // Moves owed: Top and ItemNo.
    using TOwedMoves = TDVDeferredShifts<2>;

    // The entries and the moves they owe; made by the first insertion and freed by Clear, so that a
    // document never laid out (a table cell read from a file and not shown yet) keeps only a pointer.
    struct TStore
    {
        TDVBlockArray<std::unique_ptr<TDVDrawLineInfo>> Items;
        mutable TOwedMoves Owed;
    };
    TStore &Store();

    std::unique_ptr<TStore> FStore;
    int FFirstReusable = -1;
    int FReusableCount = 0;
};

} // namespace dv
