/*
 * Reads a document into one string and applies to such a string the edits the editor is expected
 * to make. TPlainDocument maps item offsets to string indices, and the editing methods of
 * TPlainTextModel change Text, Caret and Anchor through Replace or directly. Where a caret may
 * stand is decided by IsClusterBoundary, on which PrevCluster and NextCluster are built.
 */
#include "plain_text_model.h"

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/text/item_text.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace dv_run {

// Items "ab" and a tab, then "c" in a new paragraph, read as "ab\t\nc" with starts 0, 2 and 4. A
// list marker adds no text but still gets a start, keeping ItemStart aligned with the item
// numbers.
TPlainDocument TPlainDocument::Read(dv::TCustomDVData &document)
{
    TPlainDocument plain;
    for (int i = 0; i < document.GetItemCount(); ++i) {
        const dv::TCustomDVItemInfo &item = *document.GetItem(i);
        if (i > 0 && !item.GetContinuesPara())
            plain.Text += u'\n';
        plain.ItemStart.push_back(static_cast<int>(plain.Text.size()));
        if (item.StyleNo >= 0) {
            const QByteArray &raw = document.GetItemTextRaw(i);
            plain.Text +=
                dv::IsUnicodeItem(item.ItemOptions) ? dv::RawUnicodeToWideString(raw) : QString::fromLatin1(raw);
        } else if (item.StyleNo == dv::dvsTab) {
            plain.Text += u'\t';
        } else if (item.StyleNo != dv::dvsListMarker) {
            plain.Text += QChar(0xFFFC);
        }
    }
    return plain;
}

int TPlainDocument::Index(dv::TCustomDVData &document, int itemNo, int offs) const
{
    if (itemNo < 0 || itemNo >= static_cast<int>(ItemStart.size()))
        return -1;
    const int start = ItemStart[static_cast<std::size_t>(itemNo)];
    // Offsets in a text item count from 1, in other items from 0.
    return document.GetItem(itemNo)->StyleNo >= 0 ? start + offs - 1 : start + offs;
}

void TPlainTextModel::Replace(const QString &text)
{
    const int start = SelStart();
    Text.replace(start, SelEnd() - start, text);
    Caret = Anchor = start + static_cast<int>(text.size());
}

void TPlainTextModel::Type(const QString &text)
{
    // The first key replaces the selection.
    Replace(QString());
    // Characters go in singly because the caret may move past a following mark: typing "ab" before
    // U+0301 gives a, the mark, b, whereas one paste gives a, b, the mark.
    for (const QChar ch : text)
        Paste(QString(ch));
}

void TPlainTextModel::Paste(const QString &text)
{
    Replace(text);
    if (!IsClusterBoundary(Caret))
        Caret = Anchor = NextCluster(Caret);
}

void TPlainTextModel::Backspace()
{
    if (HasSelection())
        return Replace(QString());
    if (Caret == 0)
        return;
    // Takes one UTF-16 unit, so an accent goes and its letter stays; Delete takes the whole
    // cluster.
    Text.remove(Caret - 1, 1);
    Anchor = --Caret;
}

void TPlainTextModel::Delete()
{
    if (HasSelection())
        return Replace(QString());
    if (Caret < Text.size()) {
        Text.remove(Caret, NextCluster(Caret) - Caret);
    } else if (Caret > 0 && Text[Caret - 1] == u'\n') {
        // At the end of an empty last paragraph Delete removes that paragraph, as Backspace does.
        Text.remove(Caret - 1, 1);
        --Caret;
    }
    Anchor = Caret;
}

namespace {

// Whether a virama (a mark of combining class 9) ends at index and a letter starts there.
bool ViramaBeforeLetter(const QString &text, int index)
{
    if (index <= 0 || index >= text.size())
        return false;
    // Two units are enough for a surrogate pair; the last code point counts.
    const QList<uint> before = text.left(index).right(2).toUcs4();
    const QList<uint> after = text.mid(index, 2).toUcs4();
    return !before.isEmpty() && !after.isEmpty() && QChar::combiningClass(before.back()) == 9 &&
           QChar::isLetter(after.front());
}

// Whether a mark or zero-width (non-)joiner starts at index after anything but a line end: it belongs to the
// cluster before it, whatever text of other scripts is around.
bool MarkOnPrevious(const QString &text, int index)
{
    const uint ch = text.mid(index, 2).toUcs4().front();
    return (QChar::isMark(ch) || ch == 0x200C || ch == 0x200D) && text[index - 1] != u'\n';
}

} // namespace

bool TPlainTextModel::IsClusterBoundary(int index) const
{
    // The ends count as boundaries, which stops the loops of PrevCluster and NextCluster.
    if (index <= 0 || index >= Text.size())
        return true;
    if (MarkOnPrevious(Text, index))
        return false;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, Text);
    clusters.setPosition(index);
    // In U+0915 U+094D U+0937 index 2 is a boundary by the virama rule, whatever the finder says;
    // index 1 was already refused as a mark.
    return clusters.isAtBoundary() || ViramaBeforeLetter(Text, index);
}

int TPlainTextModel::PrevCluster(int index) const
{
    int previous = std::max(index - 1, 0);
    while (!IsClusterBoundary(previous))
        --previous;
    return previous;
}

int TPlainTextModel::NextCluster(int index) const
{
    int next = std::min(index + 1, static_cast<int>(Text.size()));
    while (!IsClusterBoundary(next))
        ++next;
    return next;
}

} // namespace dv_run
