#pragma once

#include <exception>
#include <utility>

// The program's default error report: an exception that reaches an event handler is shown in an
// error box with its message, and the program goes on.
namespace bv {

// Shows the error box for an exception.
void ReportException(const std::exception &error);

// Runs action; an exception it throws is reported and goes no further. True when action ended
// normally.
template <class Action> bool RunReportingErrors(Action &&action)
{
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const std::exception &error) {
        ReportException(error);
        return false;
    }
}

} // namespace bv
