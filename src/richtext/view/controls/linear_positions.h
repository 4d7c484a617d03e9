#pragma once

#include <QByteArray>
#include <QString>

namespace dv {

class TCustomDVData;
class TCustomDVFormattedData;

// A document tree read as one flat string, as edit-box clients (window-text messages, automation) see it:
// a break before every item that starts a line (not before the root's first item), the characters of text
// items, one character for other items ("\t" for a tab), and for an item with nested documents each nested
// document after a break of its own and one more break after the last. Indices are 0-based character
// boundaries.

// Length of a break: "\r" when 1, "\r\n" otherwise.
extern int ParaBreakLength;
// The character that stands for a non-text item other than a tab.
extern char NonTextChar;

// Items counted with the break before them when they start a line.
int LinearLengthOfDocument(TCustomDVData &document);
int LinearLengthOfItem(TCustomDVData &document, int itemNo);
// The linear index of (itemNo, offs) of target counted from the start of from, the break before from's first
// item included; false when target is not inside from.
bool ItemPosToLinear(TCustomDVData &from, TCustomDVData *target, int &result, int offs, int itemNo);
// The item position at a linear index counted from the start of from (without the break of its first item);
// an index on a break gives the end of the item before it. linear is used up as the walk proceeds.
bool LinearToItemPos(TCustomDVData &from, int &linear, int &offs, int &itemNo, TCustomDVData *&document);

// The selection of the document that holds it (an in-place editor's when one is open) as a linear start and a
// length, negative for a backward selection; 0, 0 without a selection.
void GetLinearSelection(TCustomDVFormattedData &root, int &selStart, int &selLength);
// Selects from selStart over selLength characters when both ends lie in the same document.
void SetLinearSelection(TCustomDVFormattedData &root, int selStart, int selLength);
// length characters (all to the end when below 0) from start, breaks included, as 8-bit text.
QByteArray GetLinearText(TCustomDVFormattedData &root, int start, int length);
// The same range as Unicode text, each 8-bit text item converted from its code page.
QString GetLinearTextW(TCustomDVFormattedData &root, int start, int length);
// The linear index of the end of the document.
int GetLinearTextLength(TCustomDVFormattedData &root);

} // namespace dv
