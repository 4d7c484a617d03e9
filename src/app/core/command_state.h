#pragma once

namespace bv {

// What the enabled state of the main window's commands depends on.
struct TCommandInputs
{
    bool LoggedIn = false;
    bool Modified = false;
    bool FolderFocused = false;
    bool HomeFocused = false;
    // The item list has a focused entry and at least one selected entry.
    bool ItemSelection = false;
    // The item list shows at least one entry.
    bool ListHasEntries = false;

    bool operator==(const TCommandInputs &) const = default;
};

// Which groups of commands are enabled.
struct TCommandState
{
    bool FileCommands = false;   // New, Open, Reopen, Save as, the file password, Log off
    bool Save = false;           // "Save", "Save File"
    bool FolderCommands = false; // rename, delete, cut and copy of a folder, its icon; "&Add a New item"
    bool ItemCommands = false;   // edit, delete, cut and copy of items; "D&e-select all", "Print selected items..."
    bool SelectAll = false;      // "Se&lect all"
    bool PrintListed = false;    // "Print all listed items..."

    bool operator==(const TCommandState &) const = default;
};

// The folder commands need a focused folder other than the home folder; the item commands a
// focused and selected entry of that folder's list. Selecting all needs an entry to select.
TCommandState ComputeCommandState(const TCommandInputs &inputs);

} // namespace bv
