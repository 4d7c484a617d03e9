/*
 * Appends each request to a list and answers with the preset result, so a test can simulate
 * failure.
 */
#include "platform/recording_launcher.h"

namespace bv::platform {

bool RecordingLauncher::StartProgram(const QString &program, const QStringList &arguments)
{
    FPrograms.push_back({program, arguments});
    return FResult;
}

bool RecordingLauncher::OpenUrl(const QUrl &url)
{
    FUrls.push_back(url);
    return FResult;
}

} // namespace bv::platform
