#pragma once

#include <QString>

namespace dv {

// What changed between two versions of a text: Removed gave way to Inserted at Position.
struct TDVTextChange
{
    int Position = 0;
    QString Removed;
    QString Inserted;
};

// The smallest change that makes after of before. A run of equal characters hides where one was typed or
// deleted: of the places that give the smallest change, the one at hint (where the caret or the selection began)
// is taken when it is one of them, else the last.
TDVTextChange TextChangeBetween(const QString &before, const QString &after, int hint);

} // namespace dv
