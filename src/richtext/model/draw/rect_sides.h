#pragma once

#include <QString>

namespace dv {

// Side-by-side operations shared by the records that hold one value per side (Left, Top, Right, Bottom).

template <class Sides>
void CopyFlaggedSides(Sides &dest, const Sides &source, bool useLeft, bool useTop, bool useRight, bool useBottom)
{
    if (useLeft)
        dest.Left = source.Left;
    if (useTop)
        dest.Top = source.Top;
    if (useRight)
        dest.Right = source.Right;
    if (useBottom)
        dest.Bottom = source.Bottom;
}

template <class Sides>
bool SidesMatchExcept(const Sides &a, const Sides &b, bool ignoreLeft, bool ignoreTop, bool ignoreRight,
                      bool ignoreBottom)
{
    return (ignoreLeft || a.Left == b.Left) && (ignoreTop || a.Top == b.Top) && (ignoreRight || a.Right == b.Right) &&
           (ignoreBottom || a.Bottom == b.Bottom);
}

// Calls fn(name, side) for the sides in the order of their key-value keys: Left, Right, Top, Bottom.
template <class Sides, class Fn> void ForSidesInKeyOrder(Sides &sides, Fn fn)
{
    fn(QStringLiteral("Left"), sides.Left);
    fn(QStringLiteral("Right"), sides.Right);
    fn(QStringLiteral("Top"), sides.Top);
    fn(QStringLiteral("Bottom"), sides.Bottom);
}

} // namespace dv
