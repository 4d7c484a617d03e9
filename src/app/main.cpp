#include "kit/message_dialog.h"
#include "platform/help.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brimvane"));

    // Every message box of the program is the kit's dialog; its Help button opens our help pages.
    kit::InstallMessageDialogService();
    kit::TteDynaMess::SetHelpHandler([](const QString &topic) { bv::platform::Help::ShowTopic(topic); });

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Nolt - Brimvane"));
    window.resize(800, 560);
    window.show();
    return app.exec();
}
