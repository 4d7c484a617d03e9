#include "app/ui/application.h"
#include "app/ui/program_entry.h"
#include "kit/message_dialog.h"
#include "platform/help.h"
#include "richtext/model/base/library_globals.h"

int main(int argc, char **argv)
{
    bv::TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brimvane"));
    // The rich-text library's start-up: its clipboard formats are registered for the whole run.
    dv::InitializeLibraryBase();

    // Every message box of the program is the kit's dialog; its Help button opens our help pages.
    kit::InstallMessageDialogService();
    kit::TteDynaMess::SetHelpHandler([](const QString &topic) { bv::platform::Help::ShowTopic(topic); });

    const int result = bv::RunProgram(app);
    dv::FinalizeLibraryBase();
    return result;
}
