#pragma once

// The inputs of the editing-run target: every 4 bytes are one editing step.

#include "edit_run.h"

#include <cstddef>

namespace fuzz {

// At most this many steps are taken from an input; the seeds have as many. Every step is undone and redone at
// the end, each time laid out, painted and written, so a step of an input costs some tens of milliseconds under
// the sanitizers whatever it does: short inputs keep the fuzzer at about an input a second and let it combine
// the steps that matter, while the tests' random runs cover long histories.
constexpr std::size_t EditingRunMaxSteps = 24;
// A run takes no further step from its input once the sizes of its document after each step, added up, exceed
// this (TEditRun::Run). What the steps and the checks at the end cost grows with that sum, and steps can grow a
// document fast (a paste doubles it, inserted rows and columns square a table): without the bound a few steps
// that do so would make the rest of the input cost seconds each. The seeds stay far below (some hundreds of
// items in all).
constexpr dv_run::TDocumentSize EditingRunMaxTotalSize{1024, 32768};
constexpr std::size_t EditingRunStepBytes = 4;
constexpr std::size_t EditingRunSeedSteps = EditingRunMaxSteps;

} // namespace fuzz
