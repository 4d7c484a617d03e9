#pragma once

// The application's hints ("showhints"): while they are off, no widget of the program shows a
// tool tip. Hints are on until the setting turns them off.
namespace bv {

void SetShowHints(bool show);
bool ShowHints();

} // namespace bv
