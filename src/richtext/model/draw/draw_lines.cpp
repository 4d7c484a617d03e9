#include "richtext/model/draw/draw_lines.h"

#include "richtext/model/base/dv_error.h"

#include <algorithm>

namespace dv {

namespace {

// count characters of an item text from the 0-based character first; characters outside the text are left
// out rather than read past its end.
QByteArray CopyItemChars(const QByteArray &text, bool unicode, qsizetype first, qsizetype count)
{
    const qsizetype charSize = unicode ? 2 : 1;
    const qsizetype chars = text.size() / charSize;
    const qsizetype from = std::clamp<qsizetype>(first, 0, chars);
    const qsizetype to = std::clamp<qsizetype>(first + std::max<qsizetype>(count, 0), from, chars);
    return text.mid(from * charSize, (to - from) * charSize);
}

} // namespace

void TDVDrawLines::CheckIndex(int index, int limit) const
{
    if (index < 0 || index >= limit)
        throw EListError(index);
}

TDVDrawLineInfo *TDVDrawLines::GetDrawItem(int index) const
{
    CheckIndex(index, Count());
    if (!FOwed.Empty())
        FOwed.Settle(index, [this](int i, const TOwedMoves::Values &owed) {
            if (TDVDrawLineInfo *item = FItems[i].get()) {
                item->Top += owed[0];
                item->ItemNo += owed[1];
            }
        });
    return FItems[index].get();
}

int TDVDrawLines::Add(std::unique_ptr<TDVDrawLineInfo> item)
{
    FItems.Insert(Count(), std::move(item));
    FOwed.Inserted(Count() - 1, 1);
    return Count() - 1;
}

void TDVDrawLines::MoveFrom(int first, int top, int itemShift)
{
    FOwed.Shift(first, {top, itemShift});
}

void TDVDrawLines::Insert(int index, std::unique_ptr<TDVDrawLineInfo> item)
{
    if (FReusableCount > 0 && index == FFirstReusable) {
        FItems[index] = std::move(item);
        ++FFirstReusable;
        --FReusableCount;
        return;
    }
    CheckIndex(index, Count() + 1);
    FItems.Insert(index, std::move(item));
    FOwed.Inserted(index, 1);
    if (FReusableCount > 0 && index < FFirstReusable)
        ++FFirstReusable;
}

void TDVDrawLines::Delete(int index)
{
    CheckIndex(index, Count());
    if (FReusableCount > 0 && index == FFirstReusable - 1) {
        FItems[index].reset();
        FOwed.Forget(index, index);
        --FFirstReusable;
        ++FReusableCount;
        return;
    }
    if (FReusableCount > 0 && index == FFirstReusable + FReusableCount) {
        FItems[index].reset();
        FOwed.Forget(index, index);
        ++FReusableCount;
        return;
    }
    const bool insideRange = FReusableCount > 0 && index >= FFirstReusable && index < FFirstReusable + FReusableCount;
    FItems.Erase(index, 1);
    FOwed.Removed(index, 1);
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
    for (int i = first; i <= last; ++i)
        FItems[i].reset();
    FOwed.Forget(first, last);
    FFirstReusable = first;
    FReusableCount = last - first + 1;
}

void TDVDrawLines::DeleteMarked()
{
    if (FReusableCount > 0) {
        FItems.Erase(FFirstReusable, FReusableCount);
        FOwed.Removed(FFirstReusable, FReusableCount);
    }
    CloseReusableRange();
}

void TDVDrawLines::Clear()
{
    FItems.Clear();
    FOwed.Clear();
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
    if (qsizetype{item->Length} + 1 < qsizetype{start} + count)
        count = item->Length - start + 1;
    return CopyItemChars(itemText, unicode, qsizetype{item->Offs} + start - 2, count);
}

} // namespace dv
