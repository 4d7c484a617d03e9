#pragma once

// RTF of one paragraph of many runs of text that a style sheet reads as one text style: the runs switch between
// font-table entries that all name DejaVu Sans, so that the closest text style of a sheet with a DejaVu Sans
// style is the same for every run and a pasting editor joins all of them into one text.

#include <QByteArray>

namespace bvtest {

// runs runs of "word ", over a font table of fontCount entries (run i takes font i * 7919 mod fontCount, so that
// consecutive runs differ and a large table is used all over).
inline QByteArray FontRunsRTF(int runs, int fontCount)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl";
    rtf.reserve(qsizetype{fontCount} * 32 + qsizetype{runs} * 16);
    for (int i = 0; i < fontCount; ++i)
        rtf += "{\\f" + QByteArray::number(i) + (i % 2 == 0 ? "\\fswiss" : "\\fnil") + " DejaVu Sans;}";
    rtf += "}\\fs20 ";
    for (int i = 0; i < runs; ++i)
        rtf += "\\f" + QByteArray::number(static_cast<qint64>(i) * 7919 % fontCount) + " word ";
    return rtf + "\\par}";
}

// The text of FontRunsRTF (runs).
inline QByteArray FontRunsText(int runs)
{
    return QByteArrayLiteral("word ").repeated(runs);
}

} // namespace bvtest
