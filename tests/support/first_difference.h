#pragma once

#include <QByteArray>

#include <algorithm>
#include <string>

namespace bvtest {

// Where two files part: the offset and the bytes around it in each (empty when they are equal).
inline std::string FirstDifference(const QByteArray &a, const QByteArray &b)
{
    qsizetype at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    if (at == a.size() && at == b.size())
        return {};
    const qsizetype from = std::max<qsizetype>(0, at - 40);
    return "at byte " + std::to_string(at) + ":\n" + a.mid(from, 120).toStdString() + "\n---\n" +
           b.mid(from, 120).toStdString();
}

} // namespace bvtest
