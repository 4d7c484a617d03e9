#pragma once

#include <QByteArray>

#include <random>

namespace bvtest {

// Reproducible noise for cipher and file tests.
inline QByteArray RandomBytes(qsizetype size, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(random());
    return bytes;
}

} // namespace bvtest
