#pragma once

#include "platform/help.h"

#include <QStringList>

namespace bv::platform {

// A help viewer for tests: records the topics asked for and shows nothing.
class RecordingHelp : public HelpViewer
{
public:
    void ShowTopic(const QString &topic) override { FTopics << topic; }
    void CloseWindows() override { ++FCloseCount; }

    const QStringList &Topics() const { return FTopics; }
    int CloseCount() const { return FCloseCount; }

private:
    QStringList FTopics;
    int FCloseCount = 0;
};

} // namespace bv::platform
