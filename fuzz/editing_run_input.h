#pragma once

// The inputs of the editing-run target: every 4 bytes are one editing step.

#include <cstddef>

namespace fuzz {

// At most this many steps are taken from an input; the seeds are shorter. Every step is undone and redone at
// the end, each time laid out, painted and written, so a step of an input costs some tens of milliseconds under
// the sanitizers: short inputs keep the fuzzer at about an input a second or more and let it combine the steps
// that matter, while the tests' random runs cover long histories.
constexpr std::size_t EditingRunMaxSteps = 40;
constexpr std::size_t EditingRunStepBytes = 4;
constexpr std::size_t EditingRunSeedSteps = 24;

} // namespace fuzz
