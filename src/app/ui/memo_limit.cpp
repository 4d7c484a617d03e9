/*
 * Caps the text of a plain text editor by its stored length, cutting the excess from the end of
 * what was just inserted. The document's change signal records where an insertion ended and how
 * long it was, and the editor's later signal does the trimming. Text set through SetText is
 * exempt.
 */
#include "app/ui/memo_limit.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace bv {

int StoredMemoLength(const QString &text)
{
    // Each line break counts twice: "a\nb" has three characters but a stored length of 4.
    return static_cast<int>(text.size() + text.count(QLatin1Char('\n')));
}

TMemoLimit::TMemoLimit(QPlainTextEdit *memo, int maxStored) : QObject(memo), FMemo(memo), FMaxStored(maxStored)
{
    connect(memo->document(), &QTextDocument::contentsChange, this, &TMemoLimit::ContentsChanged);
    connect(memo, &QPlainTextEdit::textChanged, this, &TMemoLimit::TextChanged);
}

void TMemoLimit::SetText(const QString &text)
{
    FSetting = true;
    FMemo->setPlainText(text);
    FSetting = false;
}

void TMemoLimit::ContentsChanged(int position, int, int added)
{
    // The document is trimmed once the change is complete (TextChanged), not while it is made.
    FInsertedEnd = position + added;
    FInserted = added;
}

void TMemoLimit::TextChanged()
{
    const int inserted = std::exchange(FInserted, 0);
    if (FSetting || inserted <= 0)
        return;
    const int excess = StoredMemoLength(FMemo->toPlainText()) - FMaxStored;
    if (excess <= 0)
        return;
    QTextCursor cursor(FMemo->document());
    // With a limit of 100, pasting 5 plain letters into 98 leaves an excess of 3, so the last 3
    // go. The minimum keeps older text untouched when it was already over the limit.
    cursor.setPosition(FInsertedEnd - std::min(excess, inserted));
    cursor.setPosition(FInsertedEnd, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    FMemo->setTextCursor(cursor);
}

} // namespace bv
