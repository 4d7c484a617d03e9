/*
 * Keeps the draw items in a store that the first insertion makes. Each change of the entries is
 * reported to the store's owed moves as well, so that both count the same indices. GetDrawItem
 * settles what an entry owes before handing it out, and the text getters go through it.
 * Reformatting calls MarkForDelete, then Insert at the first free slot, then DeleteMarked.
 */
#include "richtext/model/draw/draw_lines.h"

#include "richtext/model/base/dv_error.h"

#include <algorithm>

namespace dv {

namespace {

// count characters of an item text from the 0-based character first; characters outside the text are left
// out rather than read past its end.
QByteArray CopyItemChars(const QByteArray &text, bool unicode, qsizetype first, qsizetype count)
{
    // With 10 bytes of UTF-16 text (5 characters), first 3 and count 4 give from 3 and to 5, so
    // bytes 6 to 9 are returned.
    const qsizetype charSize = unicode ? 2 : 1;
    const qsizetype chars = text.size() / charSize;
    const qsizetype from = std::clamp<qsizetype>(first, 0, chars);
    const qsizetype to = std::clamp<qsizetype>(first + std::max<qsizetype>(count, 0), from, chars);
    return text.mid(from * charSize, (to - from) * charSize);
}

} // namespace

void TDVDrawLines::CheckIndex(int index, int limit) const
{
    // Access passes Count() as the limit; Insert passes Count() + 1, so that an index equal to
    // Count() appends.
    if (index < 0 || index >= limit)
        throw EListError(index);
}

TDVDrawLines::TStore &TDVDrawLines::Store()
{
    if (FStore == nullptr)
        FStore = std::make_unique<TStore>();
    return *FStore;
}

TDVDrawLineInfo *TDVDrawLines::GetDrawItem(int index) const
{
    // Without a store Count() is 0, so this check throws before FStore is dereferenced.
    CheckIndex(index, Count());
    TStore &store = *FStore;
    if (!store.Owed.Empty())
        store.Owed.Settle(index, [&store](int i, const TOwedMoves::Values &owed) {
            // Slots of the reusable range hold no item and take up nothing.
            if (TDVDrawLineInfo *item = store.Items[i].get()) {
                item->Top += owed[0];
                item->ItemNo += owed[1];
            }
        });
    return store.Items[index].get();
}

int TDVDrawLines::Add(std::unique_ptr<TDVDrawLineInfo> item)
{
    TStore &store = Store();
    store.Items.Insert(Count(), std::move(item));
    store.Owed.Inserted(Count() - 1, 1);
    return Count() - 1;
}

void TDVDrawLines::MoveFrom(int first, int top, int itemShift)
{
    if (FStore != nullptr)
        FStore->Owed.Shift(first, {top, itemShift});
}

void TDVDrawLines::Insert(int index, std::unique_ptr<TDVDrawLineInfo> item)
{
    TStore &store = Store();
    // Filling a slot leaves the other indices as they are, so the owed moves are not told of an
    // insertion.
    if (FReusableCount > 0 && index == FFirstReusable) {
        store.Items[index] = std::move(item);
        ++FFirstReusable;
        --FReusableCount;
        return;
    }
    CheckIndex(index, Count() + 1);
    store.Items.Insert(index, std::move(item));
    store.Owed.Inserted(index, 1);
    if (FReusableCount > 0 && index < FFirstReusable)
        ++FFirstReusable;
}

void TDVDrawLines::Delete(int index)
{
    CheckIndex(index, Count());
    TStore &store = *FStore;
    // With slots 5 and 6 reusable, deleting 4 makes the range 4 to 6, and deleting 7 makes it 5 to
    // 7. Nothing behind them moves.
    if (FReusableCount > 0 && index == FFirstReusable - 1) {
        store.Items[index].reset();
        store.Owed.Forget(index, index);
        --FFirstReusable;
        ++FReusableCount;
        return;
    }
    if (FReusableCount > 0 && index == FFirstReusable + FReusableCount) {
        store.Items[index].reset();
        store.Owed.Forget(index, index);
        ++FReusableCount;
        return;
    }
    const bool insideRange = FReusableCount > 0 && index >= FFirstReusable && index < FFirstReusable + FReusableCount;
    store.Items.Erase(index, 1);
    // The indices behind the entry drop by one here too, or later items would settle moves owed by
    // their neighbours.
    store.Owed.Removed(index, 1);
    if (insideRange)
        --FReusableCount;
    else if (FReusableCount > 0 && index < FFirstReusable)
        --FFirstReusable;
    if (FReusableCount == 0)
        CloseReusableRange();
}

void TDVDrawLines::MarkForDelete(int first, int last)
{
    if (last < first)
        return;
    CheckIndex(first, Count());
    CheckIndex(last, Count());
    TStore &store = *FStore;
    for (int i = first; i <= last; ++i)
        store.Items[i].reset();
    // The freed items take their owed moves with them; new items put into these slots must not
    // inherit them.
    store.Owed.Forget(first, last);
    FFirstReusable = first;
    FReusableCount = last - first + 1;
}

void TDVDrawLines::DeleteMarked()
{
    if (FReusableCount > 0) {
        FStore->Items.Erase(FFirstReusable, FReusableCount);
        FStore->Owed.Removed(FFirstReusable, FReusableCount);
    }
    CloseReusableRange();
}

void TDVDrawLines::Clear()
{
    FStore.reset();
    CloseReusableRange();
}

void TDVDrawLines::CloseReusableRange()
{
    FFirstReusable = -1;
    FReusableCount = 0;
}

QByteArray TDVDrawLines::GetDrawItemText(int index, const QByteArray &itemText, bool unicode) const
{
    const TDVDrawLineInfo *item = GetDrawItem(index);
    if (!item)
        return {};
    return CopyItemChars(itemText, unicode, qsizetype{item->Offs} - 1, item->Length);
}

QByteArray TDVDrawLines::GetDrawItemSubText(int index, const QByteArray &itemText, bool unicode, int start,
                                            int count) const
{
    const TDVDrawLineInfo *item = GetDrawItem(index);
    if (!item)
        return {};
    // With Length 5, start 4 and count 4, 6 is less than 8 and count becomes 2. A start beyond the
    // end gives a count of 0 or less, which CopyItemChars turns into empty text.
    if (qsizetype{item->Length} + 1 < qsizetype{start} + count)
        count = item->Length - start + 1;
    // Offs and start are both 1-based, hence the 2: Offs 11 and start 4 give the 0-based position
    // 13.
    return CopyItemChars(itemText, unicode, qsizetype{item->Offs} + start - 2, count);
}

} // namespace dv
