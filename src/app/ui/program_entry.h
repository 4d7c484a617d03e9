#pragma once

#include <QString>

#include <memory>

class QApplication;

namespace bv {

namespace platform {
class SingleInstance;
}

class TMain;

// The single-instance guard, run when "OnlyAllowOneInstance" is set under the common key. In the
// first copy Guard holds the lock and listens for later copies; with the setting off there is no
// guard. AnotherRuns: a copy is running already, has been told so, and this one must end.
struct TInstanceCheck
{
    bool AnotherRuns = false;
    std::unique_ptr<platform::SingleInstance> Guard;
};
TInstanceCheck CheckSingleInstance();

// Makes the guard hand a later copy's message to the main window (WM_ALREADYRUNNING).
void ForwardInstanceMessages(platform::SingleInstance &guard, TMain *main);

// False, after an error box, when the program file lies on an optical disc's file system or
// when the data folder cannot be written (ReadOnlyDataText, with the system's reason).
bool CheckNotReadOnlyDrive(const QString &programFile);
QString ReadOnlyDataText(const QString &dataDir, const QString &reason);

// The program: the checks above, then the hidden main window, its start-up and the event loop.
// Returns the exit code.
int RunProgram(QApplication &app);

} // namespace bv
