#pragma once

#include "app/core/item_type_table.h"

#include <QString>

namespace bv {

// How the item editor moves values between an item and its controls, without the controls.

// Stored text keeps Windows line breaks (CR LF); the editor's memos use LF alone.
QString StoredToMemoText(const QString &stored);
QString MemoToStoredText(const QString &memo);

// What the control of a field shows: the text widened (line breaks turned into LF for a memo),
// or a date as short date text (empty for no date).
QString EditorFieldText(const TItem &item, TItemField field, TEditorControlKind kind);

// Stores what the control of a field holds: a text converted to 8-bit and cut to the field's
// width at a character boundary, a date parsed (0 when it does not parse). False when a character
// had to be stored as "?".
bool StoreEditorFieldText(TItem &item, TItemField field, TEditorControlKind kind, const QString &text);

// Whether a date edit's text can be stored: empty (no date) or a date after 1899-12-31, the first
// day the stored files tell from "no date".
bool IsStorableDateText(const QString &text);

// A date edit's text once it loses the focus: the date it names as short date text; a text that
// names no storable date stays as typed, for the editor to refuse (DateTextError).
QString TidyDateText(const QString &text);

// The message that refuses a date edit's text, naming the field by its caption; empty when the
// text can be stored. today is the example date the message gives.
QString DateTextError(const QString &text, const QString &caption, TDateTime today);

} // namespace bv
