#include "app/ui/application.h"
#include "app/ui/program_entry.h"
#include "kit/message_dialog.h"
#include "platform/help.h"

int main(int argc, char **argv)
{
    bv::TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brimvane"));

    // Every message box of the program is the kit's dialog; its Help button opens our help pages.
    kit::InstallMessageDialogService();
    kit::TteDynaMess::SetHelpHandler([](const QString &topic) { bv::platform::Help::ShowTopic(topic); });

    return bv::RunProgram(app);
}
