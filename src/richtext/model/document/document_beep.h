#pragma once

#include <functional>

namespace dv {

// The system's beep for refused edits. The model has no sound of its own: the view sets this at start-up;
// while it is empty nothing sounds.
extern std::function<void()> DVBeepHook;

} // namespace dv
