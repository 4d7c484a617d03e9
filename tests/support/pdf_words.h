#pragma once

// The words of a PDF file as poppler's pdftotext reads them (-bbox-layout): each word with its page and its
// box in points, and the size of every page. Tests read what they printed back through it, a reader that
// shares nothing with the program.

#include <QMarginsF>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <vector>

namespace bvtest {

struct PdfWord
{
    QString Text;
    int Page = 0; // 0-based
    QRectF Box;   // points, from the page's top-left corner
};

struct PdfWords
{
    std::vector<QSizeF> Pages;
    std::vector<PdfWord> Words;
    // Why the file could not be read; empty when it was.
    QString Error;

    // Every word's text, in the reader's order.
    QStringList Texts() const
    {
        QStringList texts;
        for (const PdfWord &word : Words)
            texts.append(word.Text);
        return texts;
    }
};

// Whether pdftotext (poppler-utils) is installed.
inline bool HasPdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

inline PdfWords ReadPdfWords(const QString &pdfFile)
{
    PdfWords result;
    QProcess reader;
    reader.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                 {QStringLiteral("-bbox-layout"), pdfFile, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        result.Error = QStringLiteral("pdftotext failed: ") + QString::fromUtf8(reader.readAllStandardError());
        return result;
    }
    const QString html = QString::fromUtf8(reader.readAllStandardOutput());
    static const QRegularExpression element(QStringLiteral(
        "<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"|"
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = element.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            result.Pages.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        PdfWord word;
        word.Page = static_cast<int>(result.Pages.size()) - 1;
        word.Box = QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                          QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()));
        word.Text = m.captured(7)
                        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        result.Words.push_back(word);
    }
    if (result.Pages.empty())
        result.Error = QStringLiteral("no page in ") + pdfFile;
    return result;
}

// The words of printed that lie outside the rectangle margins points inside their page's edges (with a point of
// slack for rounding), as "text (page n)".
inline QStringList WordsOutsideMargins(const PdfWords &printed, const QMarginsF &margins)
{
    QStringList outside;
    for (const PdfWord &word : printed.Words) {
        const QSizeF page = printed.Pages.at(static_cast<size_t>(word.Page));
        const QRectF area = QRectF(QPointF(0, 0), page).marginsRemoved(margins - QMarginsF(1, 1, 1, 1));
        if (!area.contains(word.Box))
            outside.append(QStringLiteral("%1 (page %2)").arg(word.Text).arg(word.Page + 1));
    }
    return outside;
}

inline QStringList WordsOutsideMargins(const PdfWords &printed, double margin)
{
    return WordsOutsideMargins(printed, QMarginsF(margin, margin, margin, margin));
}

} // namespace bvtest
