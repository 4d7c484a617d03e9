#pragma once

#include "app/ui/layout_check.h"
#include "kit/kit_palette.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/launcher.h"
#include "platform/message_service.h"
#include "platform/recording_help.h"
#include "platform/recording_launcher.h"
#include "platform/registry.h"
#include "platform/scripted_dialogs.h"
#include "platform/service_slot.h"
#include "support/qt_string_print.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace bvtest {

// The services a dialog reaches, replaced for one test: an empty registry in memory, scripted
// message boxes and common dialogs, and a help viewer and launcher that only record.
class DialogTest : public ::testing::Test
{
protected:
    DialogTest() : FPreviousRegistry(bv::platform::SetAppRegistry(bv::platform::Registry::InMemory())) {}
    ~DialogTest() override { bv::platform::SetAppRegistry(std::move(FPreviousRegistry)); }

    bv::platform::Registry &Registry() { return bv::platform::AppRegistry(); }

    std::unique_ptr<bv::platform::Registry> FPreviousRegistry;
    bv::platform::ScriptedMessageService FMessages;
    bv::platform::ScopedMessageService FMessageScope{FMessages};
    bv::platform::ScopedService<bv::platform::Dialogs, bv::platform::ScriptedDialogs> FDialogs{
        bv::platform::SetAppDialogs, std::make_unique<bv::platform::ScriptedDialogs>()};
    bv::platform::ScopedService<bv::platform::HelpViewer, bv::platform::RecordingHelp> FHelp{
        bv::platform::SetAppHelpViewer, std::make_unique<bv::platform::RecordingHelp>()};
    bv::platform::ScopedService<bv::platform::Launcher, bv::platform::RecordingLauncher> FLauncher{
        bv::platform::SetAppLauncher, std::make_unique<bv::platform::RecordingLauncher>()};
};

// Handles events until `done` holds or the time runs out; true when it holds.
inline bool WaitUntil(const std::function<bool()> &done, int msecs = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > msecs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Runs `act` on the modal window once it is up, inside its event loop; `open` opens it.
inline void WithModal(const std::function<void()> &open, const std::function<void(QWidget *)> &act)
{
    QTimer::singleShot(0, [act] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(modal);
        if (modal->isVisible())
            modal->close();
    });
    open();
}

// The kit's default blue for the life of the object, so that pictures show the program's look.
class DefaultBlue
{
public:
    DefaultBlue() { kit::KitSetBaseColor(kit::KitDefaultBlue); }
    ~DefaultBlue() { kit::KitResetPalette(); }
};

} // namespace bvtest
