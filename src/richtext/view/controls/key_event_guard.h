#pragma once

#include "richtext/model/document/custom_dv_data.h"

#include <QtGlobal>

#include <exception>
#include <utility>

namespace dv {

// Runs an input handler of an editor (a key, a typed text, a paste, a drop): an exception it throws is logged
// and answered with the document's beep, and goes no further than the handler.
template <class Action> void RunInputHandler(const TCustomDVData &document, Action &&action)
{
    try {
        std::forward<Action>(action)();
    } catch (const std::exception &error) {
        qWarning("%s", error.what());
        document.Beep();
    }
}

} // namespace dv
