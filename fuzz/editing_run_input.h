#pragma once

// The inputs of the editing-run target: every 4 bytes are one editing step.

#include "edit_run.h"

#include <cstddef>

namespace fuzz {

// At most this many steps are taken from an input; the seeds are shorter. Every step is undone and redone at
// the end, each time laid out, painted and written, so a step of an input costs some tens of milliseconds under
// the sanitizers: short inputs keep the fuzzer at about an input a second or more and let it combine the steps
// that matter, while the tests' random runs cover long histories.
constexpr std::size_t EditingRunMaxSteps = 40;
// A run takes no further step from its input once its document is larger than this. What a step costs at the
// end grows with the document, and steps can grow it fast (a paste doubles it, inserted rows and columns
// square a table); a step adds at most about as much again as the document held, so an input stays within about
// 1.5 seconds of processor time under the sanitizers. The seeds stay far below (about 30 items).
constexpr dv_run::TDocumentSize EditingRunMaxSize{256, 16384};
constexpr std::size_t EditingRunStepBytes = 4;
constexpr std::size_t EditingRunSeedSteps = 24;

} // namespace fuzz
