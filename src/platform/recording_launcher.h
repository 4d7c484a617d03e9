#pragma once

#include "platform/launcher.h"

#include <vector>

namespace bv::platform {

// A launcher for tests: records every request and starts nothing.
class RecordingLauncher : public Launcher
{
public:
    struct ProgramStart
    {
        QString Program;
        QStringList Arguments;
    };

    bool StartProgram(const QString &program, const QStringList &arguments) override;
    bool OpenUrl(const QUrl &url) override;

    // What the next requests report back (true by default).
    void SetResult(bool result) { FResult = result; }

    const std::vector<ProgramStart> &Programs() const { return FPrograms; }
    const std::vector<QUrl> &Urls() const { return FUrls; }

private:
    bool FResult = true;
    std::vector<ProgramStart> FPrograms;
    std::vector<QUrl> FUrls;
};

} // namespace bv::platform
