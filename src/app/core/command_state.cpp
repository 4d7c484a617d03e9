/*
 * Turns the window's inputs into enabled flags without side effects, so equal inputs give equal
 * states.
 */
#include "app/core/command_state.h"

namespace bv {

TCommandState ComputeCommandState(const TCommandInputs &inputs)
{
    TCommandState state;
    state.FileCommands = inputs.LoggedIn;
    state.Save = inputs.Modified;
    state.FolderCommands = inputs.FolderFocused && !inputs.HomeFocused;
    // Reuses FolderCommands, which therefore has to be assigned first.
    state.ItemCommands = state.FolderCommands && inputs.ItemSelection;
    state.SelectAll = state.FolderCommands && inputs.ListHasEntries;
    state.PrintListed = state.FolderCommands && state.ItemCommands;
    return state;
}

} // namespace bv
