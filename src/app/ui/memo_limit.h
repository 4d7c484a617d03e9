#pragma once

#include <QObject>
#include <QString>

class QPlainTextEdit;

namespace bv {

// The stored length of a memo text: its characters with every line break counted twice (it is
// stored as CR LF).
int StoredMemoLength(const QString &text);

// Keeps what the user types or pastes into a memo within a stored length: what does not fit is
// dropped from the end of the inserted text, as a one-line edit with a maximum length does. Text
// put in with SetText is taken whole, however long, so that loading a long stored text never cuts
// it. Owned by the memo.
class TMemoLimit : public QObject
{
    Q_OBJECT

public:
    TMemoLimit(QPlainTextEdit *memo, int maxStored);

    void SetText(const QString &text);

private:
    void ContentsChanged(int position, int removed, int added);
    void TextChanged();

    QPlainTextEdit *FMemo;
    int FMaxStored;
    bool FSetting = false;
    int FInsertedEnd = -1;
    int FInserted = 0;
};

} // namespace bv
