#pragma once

#include <QString>

#include <vector>

namespace dv {
class TCustomDVData;
}

namespace dv_run {

// A document read as plain text, the way a person reads it off the screen: a line feed before every item that
// starts a line (paragraphs and line breaks, not before the first item), the characters of text items, a TAB
// for a tab and U+FFFC for any other item. Positions are 0-based UTF-16 indices into Text.
struct TPlainDocument
{
    QString Text;
    // Where each item's characters begin in Text.
    std::vector<int> ItemStart;

    static TPlainDocument Read(dv::TCustomDVData &document);
    // The index of an item position (a text item's 1-based offset, 0 or 1 for other items).
    int Index(dv::TCustomDVData &document, int itemNo, int offs) const;
};

// The expected text of the document, caret and selection, kept by what the keys a person presses do to plain
// text: no code of the editor decides it. The anchor is the selection's fixed end (equal to the caret without a
// selection).
class TPlainTextModel
{
public:
    QString Text;
    int Caret = 0;
    int Anchor = 0;

    bool HasSelection() const { return Caret != Anchor; }
    int SelStart() const { return std::min(Caret, Anchor); }
    int SelEnd() const { return std::max(Caret, Anchor); }
    QString Selected() const { return Text.mid(SelStart(), SelEnd() - SelStart()); }

    // Typing, pasting and Enter: the selection is replaced by text; the caret goes after it.
    void Replace(const QString &text);
    // Typing (one key per character) and pasting: as Replace, but where the text ends before a mark it now
    // carries (a mark that had no letter of its own), the caret stands after that mark.
    void Type(const QString &text);
    void Paste(const QString &text);
    // Backspace without a selection removes the UTF-16 unit before the caret (a line feed joins the lines);
    // Delete removes the character cluster after it, and at the end of an empty last paragraph that paragraph.
    void Backspace();
    void Delete();

    // Character-cluster boundaries of Text, by the Unicode grapheme rules (a line feed is a cluster of its own;
    // a mark stays with what comes before it, also a space), except that a virama followed by a letter ends a
    // cluster: a person types a conjunct one consonant at a time and the caret stands after each.
    bool IsClusterBoundary(int index) const;
    int PrevCluster(int index) const;
    int NextCluster(int index) const;
};

} // namespace dv_run
